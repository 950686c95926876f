// The calculation run that every module's "CALCULAR" follows, and the run state the application
// owns. A module plugs in its algorithm (steps 4 to 8: reading, validation, design, memory lines
// and summary); the runner does the clearing, the required-field check, the save of the user
// content, the glossary, the results-ready state, the summary box and the failure path.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/entradas.h"
#include "core/painel.h"
#include "core/resultado.h"
#include "core/servicos.h"

namespace trelix {

inline constexpr int kNumeroDeModulos = 13;  // 0 (main screen) to 12

// Tolerance for comparing decimal quantities that the user types or the design derives (a factor
// equal to its standard value, a spacing equal to its maximum): 1.41 - 1.4 is 0.010000000000000009.
inline constexpr double kToleranciaDecimal = 1e-9;

struct EstadoDaExecucao {
  std::vector<std::string> slMemoriaDeCalculo;
  std::string TextoMensagem;
  bool ResultadoPendente = false;
  std::array<std::string, kNumeroDeModulos> MemoriaPendenteDoModulo;
  std::array<std::vector<std::string>, kNumeroDeModulos> UltimaMemoriaDoModulo;
  std::string UltimoTextoAlternativo;  // last stored memory rendered; the same text is not redone
  ResultadoDoModulo Resultado;         // values, drawings, tables and rewritten fields of the run
  int ModuloAtual = 0;
  std::atomic<bool> InterromperCalculos{false};
  std::atomic<bool> CalculoEmAndamento{false};
};

// Thrown by Calculo::Para...: the module has already told the user why it stops.
struct CalculoInterrompido {};

// Follows a long run: the fraction done (0 to 1) and a short text ("Ø 16 mm: 120 arranjos").
// Called on the run's thread.
using ProgressoDoCalculo = std::function<void(double fracao, const std::string& texto)>;

// What a module's algorithm works with during one run.
class Calculo {
 public:
  Calculo(const Entradas& entradas, Servicos& servicos, EstadoDaExecucao& estado,
          ProgressoDoCalculo progresso = {})
      : entradas(entradas), servicos(servicos), estado_(estado), progresso_(std::move(progresso)) {}

  const Entradas& entradas;
  Servicos& servicos;

  // Appends one memory line (an entry may hold "\r\n" line breaks).
  void Linha(std::string linha) { estado_.slMemoriaDeCalculo.push_back(std::move(linha)); }
  void LinhaVazia() { Linha(""); }
  // Appends to the result summary shown in the message box at the end.
  void Resumo(const std::string& texto) { estado_.TextoMensagem += texto; }
  // The variable glossary: symbol lines such as "Fck: tensão ..."; inserted first at the end.
  void Glossario(const std::vector<std::string>& linhas);
  // A glossary entry the module assembles itself (one whose ending differs from MontaGlossario's).
  void GlossarioPronto(std::string texto) { glossario_ = std::move(texto); }

  [[noreturn]] void ParaComNota(const std::string& texto, int tipo, int tempo = -1);
  [[noreturn]] void ParaComMensagem(const std::string& texto);
  [[noreturn]] void Para();
  // Values that cannot describe the element (a size, strength or factor of zero, a negative
  // load): the run stops with the notice "DADOS INVÁLIDOS" and the reason, in capitals.
  [[noreturn]] void ParaComDadosInvalidos(std::string_view motivo);
  // Stops with ParaComDadosInvalidos(motivo) unless `validos`.
  void ExigeDados(bool validos, std::string_view motivo) {
    if (!validos) ParaComDadosInvalidos(motivo);
  }

  // The cancel flag of long searches (raised by the window when it closes or the user cancels).
  bool Interrompido() const { return estado_.InterromperCalculos.load(); }
  // Reports how far a long search has gone; does nothing when nobody follows the run.
  void Progresso(double fracao, const std::string& texto) const {
    if (progresso_) progresso_(fracao, texto);
  }
  const ProgressoDoCalculo& Acompanhamento() const { return progresso_; }

  // A field the run changes on the panel: the window writes it back, the CLI echoes it. A later
  // rewrite of the same field replaces the earlier one. Kept even when the run stops afterwards.
  void ReescreveCampo(const std::string& nome, const std::string& texto);
  void ReescreveGrade(const std::string& nome, std::vector<std::vector<std::string>> celulas);

  // Typed results of the run.
  void Valor(std::string nome, double valor, std::string unidade);
  void Desenha(Desenho desenho) { estado_.Resultado.desenhos.push_back(std::move(desenho)); }
  void AdicionaTabela(Tabela tabela) { estado_.Resultado.tabelas.push_back(std::move(tabela)); }
  void AdicionaSolucao(Solucao s) { estado_.Resultado.solucoes.push_back(std::move(s)); }
  ResultadoDoModulo& Resultado() { return estado_.Resultado; }

  const std::vector<std::string>& Memoria() const { return estado_.slMemoriaDeCalculo; }
  const std::string& GlossarioMontado() const { return glossario_; }

 private:
  EstadoDaExecucao& estado_;
  ProgressoDoCalculo progresso_;
  std::string glossario_;
};

using AlgoritmoDoModulo = std::function<void(Calculo&)>;

// The captions of the required fields still empty, joined by ", " (empty when nothing is
// pending), for a panel whose reaction fills fields from the others: when those others hold a
// value the run refuses, the fields left empty are not what the user must be told about.
using CamposPendentesDoPainel = std::function<std::string(const Entradas& entradas)>;

// Reaction of a panel to an edit, before any run (suggested values written while the user types).
// Receives the snapshot with the edit applied and the name of the edited field; changes the
// snapshot in place. The window applies what changed to its widgets; the CLI calls it after each
// --campo, in order.
using ReacaoAEdicao = std::function<void(Entradas& entradas, const std::string& campo)>;

// One input panel of a module with its own "CALCULAR".
struct PainelDoModulo {
  std::string aba;  // caption of its tab: "Dados" for a module with one panel
  const Painel* painel = nullptr;
  AlgoritmoDoModulo calcula;
  ReacaoAEdicao aoEditar;
  // The panel's run reads and judges every field itself: the runner neither checks the required
  // fields nor saves the user content before it (the pre-sizing tabs of beams and slabs).
  bool semVerificacaoDeCampos = false;
  // The required-field check of this panel when it is not CamposAPreencherNoObjeto.
  CamposPendentesDoPainel camposPendentes;
};

struct DefinicaoDoModulo {
  int numero = 0;
  const Painel* painel = nullptr;  // the first (usually only) panel
  AlgoritmoDoModulo calcula;
  // Main values the runs report (`Calculo::Valor`), for scripts and the conformance test.
  std::vector<ValorDeclarado> valores;
  ReacaoAEdicao aoEditar;                   // of the first panel
  CamposPendentesDoPainel camposPendentes;  // of the first panel; empty: the common check
  std::string abaDoPainel = "Dados";
  // Panels after the first, each with its own tab and "CALCULAR" (module 12 has three in all).
  std::vector<PainelDoModulo> outrosPaineis;
  // Whether delivering a run renders its memory in the results tab; off for modules whose
  // results tab shows their own results (a table, a diagram) first.
  bool memoriaNaEntrega = true;
  // Picture exports of its solution cards, file names before the time stamp: every section side
  // by side, and one card's diagram over its section.
  std::string exportaSolucoes = "Detalhamento-";
  std::string exportaSolucao = "ResultadoIndividual-";

  // Every panel in tab order, the first one included.
  std::vector<PainelDoModulo> Paineis() const;
  // Whether a run may report this value name (a declared "X.*" covers "X.anything").
  bool DeclaraValor(std::string_view nome) const;
};

// How a caller follows a run: which panel it runs and who hears its progress.
struct OpcoesDaExecucao {
  int painel = 0;  // index into DefinicaoDoModulo::Paineis()
  ProgressoDoCalculo progresso;
};

enum class FimDaExecucao {
  Concluida,        // results-ready state set
  CamposPendentes,  // stopped at the required-field check
  Interrompida,     // the module stopped with a notice or a message
  Instabilidade,    // an error ended the run ("INSTABILIDADE")
};

inline constexpr const char* kTextoInstabilidade = "INSTABILIDADE";
inline constexpr const char* kTextoCamposPendentes = "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: ";
inline constexpr const char* kTextoDadosInvalidos = "DADOS INVÁLIDOS\r\n";
inline constexpr const char* kTextoForaDoIntervalo =
    "DADOS INVÁLIDOS\r\nVALOR FORA DO INTERVALO ACEITO: ";

// One whole run of a module over a snapshot of its panel.
FimDaExecucao ExecutaCalculo(const DefinicaoDoModulo& modulo, const Entradas& entradas,
                             Servicos& servicos, EstadoDaExecucao& estado,
                             const OpcoesDaExecucao& opcoes = {});

// The partial factors differ from 1.4 / 1.15 / 1.4 by more than 0.01.
bool PonderadoresForaDoPadrao(double gamaC, double gamaS, double gamaF);

// One glossary entry: "::CONVENÇÃO DE VARIÁVEIS::\r\n", "  " + line + "\r\n" for each line, and
// "  Observação: unidades em S.I.\r\n".
std::string MontaGlossario(const std::vector<std::string>& linhas);

}  // namespace trelix
