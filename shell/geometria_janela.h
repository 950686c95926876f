// Where the window opens and how big: the start size and placement when they fit the screen,
// the size and place the user left last time when those fit, and always inside the screen's
// available area, whatever the scale factor. The remembered geometry has its own small file next
// to the user content, whose format stays untouched.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace trelix::shell {

inline constexpr const char* kArquivoDaJanela = "JANELA.INI";

struct GeometriaSalva {
  QRect normal;  // client area when neither maximised nor minimised (logical pixels)
  bool maximizada = false;
};

// `desejada` moved and, when too big, shrunk so it lies inside `area`.
QRect LimitaAArea(QRect desejada, const QRect& area);
// The start size centred on `area`, 30 px above its middle, then limited to it.
QRect GeometriaPadrao(const QSize& tamanho, const QRect& area);
// The remembered geometry when there is one (limited to the screen it was on, or the first one
// when that screen is gone), otherwise the start size. `areas`: available areas of the screens,
// the primary first. `margens`: what the window frame adds around the client area.
QRect GeometriaInicial(const QSize& tamanhoPadrao, const std::optional<GeometriaSalva>& salva,
                       const QList<QRect>& areas, const QMargins& margens = {});

// The file's text and back. An unreadable, absurd or partial text gives nullopt.
std::string TextoDaGeometria(const GeometriaSalva& g);
std::optional<GeometriaSalva> GeometriaDoTexto(const std::string& texto);

// Reading never throws (a damaged file is as good as none); writing is atomic and returns false
// when the file could not be written.
std::optional<GeometriaSalva> LeGeometria(const std::filesystem::path& arquivo);
bool GravaGeometria(const std::filesystem::path& arquivo, const GeometriaSalva& g);

// The available areas of the screens, primary first.
QList<QRect> AreasDasTelas();
// The window as it is now, for the file.
GeometriaSalva GeometriaAtual(const QWidget& janela);
// Once shown, the frame is known: the whole window, frame included, is put back inside the
// screen it is on.
void LimitaJanelaATela(QWidget& janela);

}  // namespace trelix::shell
