// A run of the window from its "CALCULAR" to the delivery of its results: the panel's snapshot
// goes to the run controller; what the run rewrote and handed back goes to the module's screen;
// the memory is rendered when the summary has been read.
#include <QTimer>

#include "core/catalogo.h"
#include "core/relatorio.h"
#include "core/texto.h"
#include "shell/controle_do_calculo.h"
#include "shell/janela_principal.h"
#include "shell/painel_qt.h"
#include "shell/projeto_qt.h"
#include "shell/tela_projeto.h"
#include "shell/sobreposicoes.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_principal.h"

namespace trelix::shell {

// ---------------------------------------------------------------- the run

void JanelaPrincipal::Calcula(int modulo, int painel) {
  TelaDoModulo* t = Tela(modulo);
  if (!t || encerrando_ || painel < 0 || painel >= static_cast<int>(t->Paineis().size())) return;
  // One run at a time: a second one would share the memory list and the results state.
  if (CalculoEmAndamento() || conf_->Esperando()) return;
  estado_.ModuloAtual = modulo;
  moduloDoCalculo_ = modulo;
  // A panel holding a project element stores its fields before they run.
  projetos_->AntesDoCalculo(modulo, painel);
  BloqueiaDuranteCalculo(true);
  if (!controle_->Inicia(t->Definicao(), painel,
                         t->Paineis()[static_cast<size_t>(painel)]->Instantaneo()))
    BloqueiaDuranteCalculo(false);
}

void JanelaPrincipal::CalculoTerminado() {
  // The element the run was for keeps its outcome.
  projetos_->DepoisDoCalculo(controle_->UltimoFim(), estado_, controle_->NotasDoUltimo(),
                             controle_->MensagensDoUltimo());
  // What the run rewrote goes back to the panel, whether or not it finished.
  if (TelaDoModulo* t = Tela(moduloDoCalculo_)) {
    t->AplicaCamposReescritos(estado_.Resultado.camposReescritos);
    if (estado_.ResultadoPendente) {
      t->MostraResultado(estado_.Resultado);
    } else {
      // A run that stopped leaves nothing of the previous one on screen or to export: those
      // results belong to inputs the user has just changed, and the program refused the new ones.
      const size_t m = static_cast<size_t>(moduloDoCalculo_);
      t->MostraResultado({});
      t->LimpaRelatorio();
      estado_.UltimaMemoriaDoModulo[m].clear();
      estado_.MemoriaPendenteDoModulo[m].clear();
      resultadoDescartado_[m] = true;
    }
    if (estado_.ResultadoPendente)
      resultadoDescartado_[static_cast<size_t>(moduloDoCalculo_)] = false;
  }
  BloqueiaDuranteCalculo(false);
  if (entregaAdiada_) {
    entregaAdiada_ = false;
    tMudarTabAtualTimer();
  }
  emit calculoTerminado();
}

void JanelaPrincipal::BloqueiaDuranteCalculo(bool bloqueia) {
  for (auto& [n, t] : telas_) t->Bloqueia(bloqueia);
  for (int n = 1; n <= kUltimoModulo; ++n)
    acModulos_[static_cast<size_t>(n)]->setEnabled(!bloqueia && telas_.count(n) != 0);
  acTelaPrincipal_->setEnabled(!bloqueia);
  acAjustes_->setEnabled(!bloqueia);
  telaPrincipal_->Projeto()->setEnabled(!bloqueia);
}

void JanelaPrincipal::AoFecharMensagem() {
  if (CalculoEmAndamento() || estado_.ResultadoPendente) tMudarTabAtual_->start();
}

void JanelaPrincipal::tMudarTabAtualTimer() {
  tMudarTabAtual_->stop();
  if (CalculoEmAndamento()) {
    entregaAdiada_ = true;
    return;
  }
  if (!estado_.ResultadoPendente) return;
  estado_.ResultadoPendente = false;
  const int m = moduloDoCalculo_;
  TelaDoModulo* t = Tela(m);
  if (!t) return;
  // Results go to the module that produced them, even if another one is on screen by now.
  if (telaPrincipal_->Ligado(ajustes::kAlternarParaAba) && m == moduloAtual_) {
    const bool memoria = t->Definicao().memoriaNaEntrega;
    // A module that opens on its own results keeps its report for the results tab, which would
    // otherwise still show the previous run's.
    estado_.MemoriaPendenteDoModulo[static_cast<size_t>(m)] =
        memoria ? std::string() : JuntaLinhas(estado_.slMemoriaDeCalculo);
    if (const int aba = t->IndiceDaEntrega(); aba >= 0) t->setCurrentIndex(aba);
    if (memoria) RenderizaMemoria(m, "");
  } else {
    estado_.MemoriaPendenteDoModulo[static_cast<size_t>(m)] =
        JuntaLinhas(estado_.slMemoriaDeCalculo);
  }
}

void JanelaPrincipal::AbaDoModuloAlterada(int modulo, int indice) {
  if (!inicializado_ || CalculoEmAndamento()) return;
  TelaDoModulo* t = Tela(modulo);
  if (!t || t->tabText(indice).toUpper() != QStringLiteral("RESULTADOS")) return;
  const std::string& pendente = estado_.MemoriaPendenteDoModulo[static_cast<size_t>(modulo)];
  // Nothing stored: what is on the viewer stays (the list may hold another module's memory).
  if (!pendente.empty()) RenderizaMemoria(modulo, pendente);
}

void JanelaPrincipal::RenderizaMemoria(int modulo, const std::string& TextoAlternativo) {
  TelaDoModulo* t = Tela(modulo);
  if (!t) return;
  caixa_->hide();
  ConfiguracaoDaMemoria cfg;
  cfg.ListagemDeVariaveis = telaPrincipal_->Ligado(ajustes::kListarVariaveis);
  cfg.ComFormatacao = telaPrincipal_->Ligado(ajustes::kComFormatacao);
  cfg.relatorio.Cabecalho = telaPrincipal_->Ligado(ajustes::kCabecalho);
  cfg.relatorio.ID1 = telaPrincipal_->Texto(ajustes::kID[0]);
  cfg.relatorio.ID2 = telaPrincipal_->Texto(ajustes::kID[1]);
  cfg.relatorio.ID3 = telaPrincipal_->Texto(ajustes::kID[2]);
  estado_.ModuloAtual = modulo;
  auto r = GerarMemoriaDeCalculo(estado_, cfg, TextoAlternativo, servicos_.get());
  estado_.ModuloAtual = moduloAtual_;
  // A fresh run's report replaces whatever stored memory was shown before it, so the same
  // stored memory is rendered again if it comes back.
  if (TextoAlternativo.empty()) estado_.UltimoTextoAlternativo.clear();
  if (r) t->MostraRelatorio(*r);
}

}  // namespace trelix::shell
