// Window size and placement.
#include "shell/geometria_janela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "persistence/arquivos.h"

namespace trelix::shell {

namespace {
// The distance GeometriaPadrao lifts the window's centre above the centre of the screen area.
constexpr int kAcimaDoCentro = 30;
// A saved width or height below this is rejected as unusable.
constexpr int kLadoMinimo = 300;
constexpr int kCoordenadaMaxima = 100000;  // beyond any screen: the file was damaged
// Caps how much of the geometry file is read; a longer file is treated as damaged.
constexpr std::size_t kTamanhoMaximoDoArquivo = 4096;

// The area whose screen holds most of `r`; the first one when it lies on none.
QRect AreaDe(const QRect& r, const QList<QRect>& areas) {
  // Requires `areas` to be non-empty. Only a strictly larger overlap replaces the current best, so
  // on a tie the earlier area, the primary one, wins. A rectangle touching no area gets the first
  // area.
  QRect melhor = areas.front();
  long long maior = 0;
  for (const QRect& a : areas) {
    const QRect comum = a.intersected(r);
    // The product is computed in 64 bits so the area of a large rectangle cannot overflow an int.
    const long long m = comum.isEmpty() ? 0 : 1LL * comum.width() * comum.height();
    if (m > maior) {
      maior = m;
      melhor = a;
    }
  }
  return melhor;
}
}  // namespace

QRect LimitaAArea(QRect desejada, const QRect& area) {
  // An empty area leaves the rectangle unchanged.
  if (area.isEmpty()) return desejada;
  desejada.setWidth(std::min(desejada.width(), area.width()));
  desejada.setHeight(std::min(desejada.height(), area.height()));
  // `right()` is left+width-1, hence the +1. With an area spanning x 0..1919 and a width of 800, x
  // is clamped to 0..1120. Shrinking the size first keeps the clamp's lower bound at or below its
  // upper bound.
  const int x = std::clamp(desejada.x(), area.left(), area.right() + 1 - desejada.width());
  const int y = std::clamp(desejada.y(), area.top(), area.bottom() + 1 - desejada.height());
  desejada.moveTo(x, y);
  return desejada;
}

QRect GeometriaPadrao(const QSize& tamanho, const QRect& area) {
  QRect r(QPoint(0, 0), tamanho);
  r.moveCenter(area.center() - QPoint(0, kAcimaDoCentro));
  return LimitaAArea(r, area);
}

QRect GeometriaInicial(const QSize& tamanhoPadrao, const std::optional<GeometriaSalva>& salva,
                       const QList<QRect>& areas, const QMargins& margens) {
  // With no screens, the saved client rectangle is returned as it is, or the start size at the
  // origin when nothing was saved.
  if (areas.isEmpty()) return salva ? salva->normal : QRect(QPoint(0, 0), tamanhoPadrao);
  // Worked out on the whole window, frame included, then back to the client area.
  QRect externa;
  // The saved rectangle is the client area. The frame is added first, and the result is limited to
  // the screen that holds most of it.
  if (salva && salva->normal.isValid()) {
    externa = salva->normal.marginsAdded(margens);
    externa = LimitaAArea(externa, AreaDe(externa, areas));
  } else {
    // With no usable saved geometry, the start size plus the frame is centred on the primary area.
    externa = GeometriaPadrao(
        tamanhoPadrao + QSize(margens.left() + margens.right(), margens.top() + margens.bottom()),
        areas.front());
  }
  return externa.marginsRemoved(margens);
}

std::string TextoDaGeometria(const GeometriaSalva& g) {
  std::ostringstream s;
  s << "[janela]\n"
    << "x=" << g.normal.x() << "\n"
    << "y=" << g.normal.y() << "\n"
    << "largura=" << g.normal.width() << "\n"
    << "altura=" << g.normal.height() << "\n"
    << "maximizada=" << (g.maximizada ? 1 : 0) << "\n";
  return s.str();
}

// Each line containing '=' must hold one whole integer after it; otherwise the entire text is
// rejected. Lines without '=', such as the section header, are skipped. When a key repeats, its
// last value wins. `from_chars` rejects spaces and a leading '+', so "x= 5" fails.
std::optional<GeometriaSalva> GeometriaDoTexto(const std::string& texto) {
  std::map<std::string, int> v;
  std::istringstream s(texto);
  std::string linha;
  while (std::getline(s, linha)) {
    // Strips the carriage return so files with Windows line endings parse the same way.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    const auto igual = linha.find('=');
    if (igual == std::string::npos) continue;
    const std::string chave = linha.substr(0, igual), valor = linha.substr(igual + 1);
    int n = 0;
    const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
    if (erro != std::errc() || fim != valor.data() + valor.size()) return std::nullopt;
    v[chave] = n;
  }
  for (const char* chave : {"x", "y", "largura", "altura", "maximizada"})
    if (!v.count(chave)) return std::nullopt;
  const int x = v["x"], y = v["y"], l = v["largura"], a = v["altura"];
  if (l < kLadoMinimo || a < kLadoMinimo || l > kCoordenadaMaxima || a > kCoordenadaMaxima ||
      std::abs(x) > kCoordenadaMaxima || std::abs(y) > kCoordenadaMaxima)
    return std::nullopt;
  // Any non-zero value of `maximizada` counts as maximised.
  return GeometriaSalva{QRect(x, y, l, a), v["maximizada"] != 0};
}

std::optional<GeometriaSalva> LeGeometria(const std::filesystem::path& arquivo) {
  try {
    const auto texto = LeArquivo(arquivo, kTamanhoMaximoDoArquivo);
    if (!texto || texto->size() > kTamanhoMaximoDoArquivo) return std::nullopt;
    return GeometriaDoTexto(*texto);
  } catch (...) {
    return std::nullopt;
  }
}

bool GravaGeometria(const std::filesystem::path& arquivo, const GeometriaSalva& g) {
  try {
    EscreveArquivoAtomicamente(arquivo, TextoDaGeometria(g));
    return true;
  } catch (...) {
    return false;
  }
}

// Lists the primary screen first; the loop skips it so it is not added twice. With no primary
// screen, only the other screens are listed.
QList<QRect> AreasDasTelas() {
  QList<QRect> r;
  if (QScreen* p = QGuiApplication::primaryScreen()) r << p->availableGeometry();
  for (QScreen* t : QGuiApplication::screens())
    if (t != QGuiApplication::primaryScreen()) r << t->availableGeometry();
  return r;
}

GeometriaSalva GeometriaAtual(const QWidget& janela) {
  // `normalGeometry` gives the restored size and place, so a maximised window still saves usable
  // numbers.
  return {janela.normalGeometry(), janela.isMaximized()};
}

// The frame margins are read from the difference between the frame geometry and the client
// geometry. The window is moved only when limiting actually changes its frame rectangle.
void LimitaJanelaATela(QWidget& janela) {
  if (janela.isMaximized() || janela.isFullScreen() || janela.isMinimized()) return;
  const QList<QRect> areas = AreasDasTelas();
  if (areas.isEmpty()) return;
  const QRect externa = janela.frameGeometry(), interna = janela.geometry();
  const QMargins margens(interna.left() - externa.left(), interna.top() - externa.top(),
                         externa.right() - interna.right(), externa.bottom() - interna.bottom());
  const QRect limitada = LimitaAArea(externa, AreaDe(externa, areas));
  if (limitada != externa) janela.setGeometry(limitada.marginsRemoved(margens));
}

}  // namespace trelix::shell
