// Shared helpers of the shell tests: a temporary data folder, a window started on it, and ways
// to find and drive controls by component name.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "persistence/arquivos.h"
#include "shell/janela_principal.h"
#include "shell/lista.h"
#include "shell/notas.h"
#include "shell/sobreposicoes.h"

// Readable failures: gtest prints QString (and so QStringList) as its text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace trelix::shell::teste {

// A fresh folder, removed with everything in it. XDG_DATA_HOME points at it too, so nothing of
// the real home can be touched even by a path that forgets the override.
class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "trelix-shell-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    caminho_ = modelo;
    ::setenv("XDG_DATA_HOME", caminho_.c_str(), 1);
  }
  ~PastaTemporaria() {
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::filesystem::path& operator()() const { return caminho_; }
  std::filesystem::path Dados() const { return caminho_ / "Trelix14" / "DADOS.DAT"; }
  std::filesystem::path Padrao() const { return caminho_ / "Trelix14" / "DEFAULT.DAT"; }

 private:
  std::filesystem::path caminho_;
};

// Runs the window's events until `condicao` holds; false after `ms` (a generous bound: the
// conditions wait for timers of a few hundred milliseconds at most).
inline bool EsperaAte(const std::function<bool()>& condicao, int ms = 8000) {
  QElapsedTimer t;
  t.start();
  while (!condicao()) {
    if (t.elapsed() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

// Whether the screen's available area, in logical pixels, holds a window of `largura` × `altura`
// with its frame and menu (a few tests measure the window the program opens at 800 × 600; under
// QT_SCALE_FACTOR=2 the offscreen screen is 400 × 300 logical pixels).
inline bool TelaComporta(int largura, int altura) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  constexpr int kMolduraEMenu = 40;
  return area.width() >= largura + kMolduraEMenu && area.height() >= altura + kMolduraEMenu;
}

// The colour at logical point `p` of a grabbed image, whatever its device pixel ratio.
inline QColor CorEm(const QImage& imagem, QPoint p) {
  return imagem.pixelColor(p * imagem.devicePixelRatio());
}

struct JanelaDeTeste {
  std::unique_ptr<JanelaPrincipal> janela;

  explicit JanelaDeTeste(const PastaTemporaria& pasta, ConfiguracaoDaJanela cfg = {}) {
    cfg.pastaBase = pasta();
    cfg.pausaDeEncerramentoMs = 0;
    cfg.atrasoDaVerificacaoMs = -1;  // no update check on its own: a test asks for it
    janela = std::make_unique<JanelaPrincipal>(std::move(cfg));
    janela->show();
    EXPECT_TRUE(EsperaAte([&] { return janela->Pronta(); }));
  }
  ~JanelaDeTeste() { Fecha(); }

  // The exit sequence, as the window's close button runs it.
  void Fecha() {
    if (!janela) return;
    janela->close();
    janela.reset();
  }

  JanelaPrincipal* operator->() const { return janela.get(); }

  template <typename T = QWidget>
  T* Acha(const QString& nome) const {
    T* w = janela->findChild<T*>(nome);
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
  }
  QLineEdit* Edit(const char* nome) const { return Acha<QLineEdit>(QString::fromLatin1(nome)); }
  QComboBox* Combo(const char* nome) const { return Acha<QComboBox>(QString::fromLatin1(nome)); }
  QAbstractButton* Botao(const char* nome) const {
    return Acha<QAbstractButton>(QString::fromLatin1(nome));
  }

  void Clica(const char* nome) const {
    QAbstractButton* b = Botao(nome);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Types into an edit as a user would: focus, select all, keys.
  void Digita(const char* nome, const QString& texto) const {
    QLineEdit* e = Edit(nome);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
  }
  void Aciona(const char* nomeDaAcao) const {
    auto* a = janela->findChild<QAction*>(QString::fromLatin1(nomeDaAcao));
    ASSERT_NE(a, nullptr) << nomeDaAcao;
    a->trigger();
  }
  // Opens a module through its item in the module menu (a plain click).
  void AbreNoMenu(const char* item) const {
    QWidget* w = Acha<QWidget>(QString::fromLatin1(item));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(40, w->height() / 2));
  }
  QStringList Notas() const { return janela->Notas()->Textos(); }
  bool MensagemVisivel() const { return janela->CaixaMensagem()->isVisible(); }
  QString TextoDaMensagem() const { return janela->CaixaMensagem()->Texto(); }
  void EsperaCalculo() const {
    EXPECT_TRUE(EsperaAte([&] { return !janela->CalculoEmAndamento(); }));
  }
};

// The worked example of module 1: CA50, fck 250 kgf/cm², 20 x 50 cm, d1 5 cm, Mk 10000 kgf.m.
inline void DigitaExemploDoModulo1(const JanelaDeTeste& j) {
  j.Combo("FR_cTipoAco")->setCurrentIndex(1);
  j.Digita("FR_eFck", QStringLiteral("250"));
  j.Digita("FR_eBw", QStringLiteral("20"));
  j.Digita("FR_eH", QStringLiteral("50"));
  j.Digita("FR_eD1", QStringLiteral("5"));
  j.Digita("FR_eMk", QStringLiteral("10000"));
}

}  // namespace trelix::shell::teste
