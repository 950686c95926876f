// The Trelix window: start-up and exit, navigation between the main screen and the module
// screens, the services of a run, the delivery of results, the overlays and the desktop menu bar.
// The screens themselves (TelaPrincipal, TelaDoModulo) and the run off the window's thread
// (ControleDoCalculo) live in their own files.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/execucao.h"
#include "shell/formulario_janela.h"

class QAction;
class QMenu;
class QFrame;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace trelix::servicos {
class ColetorDeUso;
}

namespace trelix::shell {

class AreaDeNotas;
class CamadaDeAjuda;
class CamadaDeAtualizacao;
class CamadaDeEdicao;
class CaixaDeConfirmacao;
class CaixaDeMensagem;
class ControleDoCalculo;
class PainelQt;
class ProjetoNaJanela;
class Compartilhamento;
class Processamento;
class TelaDeSincronizacao;
class TelaDoModulo;
class TelaPrincipal;

struct ConfiguracaoDaJanela {
  // Base of the data folder ("Trelix14/" is added); empty: the user's data folder.
  std::filesystem::path pastaBase;
  // The engine of each module; empty: the registry of the modules that exist.
  std::function<const DefinicaoDoModulo*(int)> modulos;
  // Clock of the notices (ms); empty: the steady clock.
  std::function<std::int64_t()> relogio;
  // The two pauses of the exit sequence ("Encerrando...", "Encerrado"). Nothing waits on them
  // (the run and the save have finished before the first), so by default each only lets the
  // overlay paint: the window closes at once.
  int pausaDeEncerramentoMs = 0;
  // Delay before the processing overlay covers a run that is still going.
  int atrasoDoProcessamentoMs = 150;
  // Base URL of the service host (help pages, synchronisation); empty: the configured one.
  std::string hostDeServicos;
  // URL of the usage-event collector; empty: the configured one (usage events off without one).
  std::string coletorDeUso;
  // First update check after start-up (ms); -1: no automatic check.
  int atrasoDaVerificacaoMs = 5000;
  // Opens a verified package with the system's package installer; empty: the desktop's default.
  std::function<bool(const std::string&)> abrePacote;
};

class JanelaPrincipal : public QMainWindow {
  Q_OBJECT
 public:
  explicit JanelaPrincipal(ConfiguracaoDaJanela cfg = {});
  ~JanelaPrincipal() override;
  // The start size and place (also again once the style sheet is in force).
  void PosicionaNaTela();

  // Navigation.
  void ExecutaModulo(int Indice);
  int ModuloAtual() const { return moduloAtual_; }
  void EditarAjustes();
  void ExecModule(int numero);  // desktop menu: a module, or 0 for the main screen
  bool Pronta() const { return pronta_; }

  // Module menu order.
  std::vector<int> OrdemDoMenu() const;
  void CarregaOrdemDoMenuPrincipal();
  void AtualizaOrdemDoMenuPrincipal(int Primeiro);
  void ReorganizaMenu(bool SalvaConteudo);

  // Services of the window's thread.
  void Notifica(const Nota& nota);
  void Notifica(const std::string& texto, int tipo, int tempo = -1);
  void LimpaTodasAsNotas();
  void Mensagem(const std::string& texto, bool centralizar = false);
  bool MensagemConf(const std::string& texto, const std::string& tituloBotao = "",
                    bool centralizar = true);
  bool SalvaConteudo();
  void OcultaTodasJanelasPopup();
  void bSobreClick();
  // The information button of every toolbar: the help page of the module on screen.
  void QV_bInfoClick();
  // A usage event (-1: the module on screen); sent in the background, never waited for.
  void RegistraEventoDeUso(int PageIndex);
  TelaDeSincronizacao* Sincronizacao() const { return sincronizar_; }
  servicos::ColetorDeUso* Uso() const { return uso_.get(); }
  CamadaDeAtualizacao* Atualizacao() const { return atualizacao_; }

  // The open project: its tab on the main screen, the element a module screen holds.
  ProjetoNaJanela* Projetos() const { return projetos_; }
  Compartilhamento* Compartilhar() const { return compartilhamento_; }
  TelaPrincipal* Principal() const { return telaPrincipal_; }
  // The main screen with the project tab on it.
  void MostraProjeto();
  // A longer job (computing a project, composing its report) off the window's thread under the
  // processing overlay with its cancel; `aoTerminar` runs on the window's thread when it ends.
  // False when a run is going.
  bool ExecutaTarefa(
      std::function<void(const std::atomic<bool>& cancelar,
                         const std::function<void(double, const std::string&)>& progresso)>
          tarefa,
      std::function<void()> aoTerminar);

  // The run.
  void Calcula(int modulo, int painel = 0);  // X_bCalcularClick
  bool CalculoEmAndamento() const { return estado_.CalculoEmAndamento.load(); }
  EstadoDaExecucao& Estado() { return estado_; }
  // The module's last run stopped: its earlier results were taken off the screen.
  bool ResultadoDescartado(int modulo) const {
    return modulo >= 0 && modulo < kNumeroDeModulos && resultadoDescartado_[static_cast<size_t>(modulo)];
  }

  const std::filesystem::path& Pasta() const { return pasta_; }
  FormularioDaJanela& Formulario() { return form_; }
  AreaDeNotas* Notas() const { return notas_; }
  CamadaDeEdicao* Edicao() const { return edicao_; }
  CamadaDeAjuda* Ajuda() const { return ajuda_; }
  CaixaDeMensagem* CaixaMensagem() const { return caixa_; }
  CaixaDeConfirmacao* Confirmacao() const { return conf_; }
  Processamento* Processando() const { return processamento_; }
  ControleDoCalculo* Controle() const { return controle_; }
  TelaDoModulo* Tela(int modulo) const;

 signals:
  void calculoTerminado();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void CriaMenuAdicional(QWidget* centro);
  void CriaMenuDaJanela();
  void CriaMenuDeProjetos(QMenu* arquivo);
  void AtualizaProjetosRecentes();
  void AtualizaTitulo();
  void CriaCamadaDeEdicao(QWidget* centro);
  void RegistraPainelNaEdicao(PainelQt* painel);
  void CriaTimers();
  void CriaServicosRemotos(QWidget* centro);

  void MostraMenuAdicional(bool mostrar);
  void RemoverTudo();

  void CalculoTerminado();
  void BloqueiaDuranteCalculo(bool bloqueia);
  void AoFecharMensagem();
  void tMudarTabAtualTimer();
  void AbaDoModuloAlterada(int modulo, int indice);
  void RenderizaMemoria(int modulo, const std::string& TextoAlternativo);
  void Espera(int ms);

  ConfiguracaoDaJanela cfg_;
  std::filesystem::path pasta_;
  EstadoDaExecucao estado_;
  FormularioDaJanela form_;
  std::unique_ptr<Servicos> servicos_;  // the window's thread

  QStackedWidget* pilha_ = nullptr;
  TelaPrincipal* telaPrincipal_ = nullptr;
  QFrame* menuAdicional_ = nullptr;
  AreaDeNotas* notas_ = nullptr;
  CamadaDeEdicao* edicao_ = nullptr;
  CamadaDeAjuda* ajuda_ = nullptr;
  CaixaDeMensagem* caixa_ = nullptr;
  CaixaDeConfirmacao* conf_ = nullptr;
  Processamento* processamento_ = nullptr;
  ControleDoCalculo* controle_ = nullptr;
  std::map<int, TelaDoModulo*> telas_;
  TelaDeSincronizacao* sincronizar_ = nullptr;
  CamadaDeAtualizacao* atualizacao_ = nullptr;
  std::unique_ptr<servicos::ColetorDeUso> uso_;
  ProjetoNaJanela* projetos_ = nullptr;
  Compartilhamento* compartilhamento_ = nullptr;
  QMenu* recentes_ = nullptr;
  QAction* acFecharProjeto_ = nullptr;
  std::function<void()> aoTerminarTarefa_;

  QAction* acTelaPrincipal_ = nullptr;
  QAction* acAjustes_ = nullptr;
  std::array<QAction*, 13> acModulos_{};

  QTimer* tShow_ = nullptr;
  QTimer* tMudarTabAtual_ = nullptr;
  QTimer* tResize_ = nullptr;

  std::vector<int> ordemDoMenuSalva_;
  int moduloAtual_ = 0;
  int moduloDoCalculo_ = 0;
  bool inicializado_ = false;
  bool pronta_ = false;
  bool entregaAdiada_ = false;
  std::array<bool, kNumeroDeModulos> resultadoDescartado_{};
  bool encerrando_ = false;
  bool encerrado_ = false;
};

}  // namespace trelix::shell
