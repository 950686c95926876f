// trelix: the desktop window.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <ctime>

#include "core/versao.h"
#include "shell/estilo.h"
#include "shell/janela_principal.h"
#include "shell/traducoes.h"

namespace {
QElapsedTimer& MedidaDaSaida() {
  static QElapsedTimer t;
  return t;
}

// TRELIX_MEDE_INICIO=1: prints the time from main() to the window's first paint, and the moment
// of that paint (ms since the epoch) so a script can add what came before main(); 2 also quits;
// 3 closes the window as its close button does and prints how long the exit took, to the end of
// main().
class PrimeiraPintura : public QObject {
 public:
  explicit PrimeiraPintura(const QElapsedTimer& desde) : desde_(desde) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (evento->type() == QEvent::Paint && alvo->isWidgetType() && !feito_) {
      feito_ = true;
      const qint64 ms = desde_.elapsed();
      // Processor time too: on a busy machine the wall clock mostly measures the others.
      const long long cpu = static_cast<long long>(std::clock() * 1000.0 / CLOCKS_PER_SEC);
      QTimer::singleShot(0, [ms, cpu] {
        std::fprintf(stderr,
                     "primeira pintura: %lld ms após main() (%lld ms de processador); "
                     "epoch_ms=%lld\n",
                     static_cast<long long>(ms), cpu,
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        const int modo = qEnvironmentVariableIntValue("TRELIX_MEDE_INICIO");
        if (modo == 2) QCoreApplication::quit();
        if (modo == 3) QTimer::singleShot(300, [] {
          MedidaDaSaida().start();
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QMainWindow")) w->close();
        });
      });
    }
    return false;
  }

 private:
  const QElapsedTimer& desde_;
  bool feito_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer inicio;
  inicio.start();
  QApplication app(argc, argv);
  // Numbers are read and written with "." whatever the user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Trelix"));
  QApplication::setApplicationVersion(QStringLiteral(TRELIX_VERSAO));
  trelix::shell::CarregaTraducoesDoQt(app);
  trelix::shell::AplicaEstiloSemFolha(app);
  PrimeiraPintura medida(inicio);
  if (qEnvironmentVariableIntValue("TRELIX_MEDE_INICIO")) app.installEventFilter(&medida);
  trelix::shell::JanelaPrincipal janela;
  trelix::shell::AplicaFolhaDeEstilo(app);
  janela.PosicionaNaTela();
  janela.show();
  const int r = app.exec();
  if (MedidaDaSaida().isValid()) {
    // What the window's destruction waits for counts too.
    struct AoSair {
      ~AoSair() {
        std::fprintf(stderr, "saída: %lld ms\n", static_cast<long long>(MedidaDaSaida().elapsed()));
      }
    };
    static AoSair aoSair;
  }
  return r;
}
