// The calculation run that every module's "CALCULAR" follows, and the run state the application
// owns. A module plugs in its algorithm (steps 4 to 8: reading, validation, design, memory lines and
// summary); the runner does the clearing, the required-field check, the save of the user content,
// the glossary, the results-ready state, the summary box and the failure path.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/entradas.h"
#include "core/painel.h"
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
  int ModuloAtual = 0;
  std::atomic<bool> InterromperCalculos{false};
  std::atomic<bool> CalculoEmAndamento{false};
};

// Thrown by Calculo::Para...: the module has already told the user why it stops.
struct CalculoInterrompido {};

// What a module's algorithm works with during one run.
class Calculo {
 public:
  Calculo(const Entradas& entradas, Servicos& servicos, EstadoDaExecucao& estado)
      : entradas(entradas), servicos(servicos), estado_(estado) {}

  const Entradas& entradas;
  Servicos& servicos;

  // Appends one memory line (an entry may hold "\r\n" line breaks).
  void Linha(std::string linha) { estado_.slMemoriaDeCalculo.push_back(std::move(linha)); }
  void LinhaVazia() { Linha(""); }
  // Appends to the result summary shown in the message box at the end.
  void Resumo(const std::string& texto) { estado_.TextoMensagem += texto; }
  // The variable glossary: symbol lines such as "Fck: tensão ..."; inserted first at the end.
  void Glossario(const std::vector<std::string>& linhas);

  [[noreturn]] void ParaComNota(const std::string& texto, int tipo, int tempo = -1);
  [[noreturn]] void ParaComMensagem(const std::string& texto);
  [[noreturn]] void Para();

  bool Interrompido() const { return estado_.InterromperCalculos.load(); }
  const std::vector<std::string>& Memoria() const { return estado_.slMemoriaDeCalculo; }
  const std::string& GlossarioMontado() const { return glossario_; }

 private:
  EstadoDaExecucao& estado_;
  std::string glossario_;
};

using AlgoritmoDoModulo = std::function<void(Calculo&)>;

struct DefinicaoDoModulo {
  int numero = 0;
  const Painel* painel = nullptr;
  AlgoritmoDoModulo calcula;
};

enum class FimDaExecucao {
  Concluida,        // results-ready state set
  CamposPendentes,  // stopped at the required-field check
  Interrompida,     // the module stopped with a notice or a message
  Instabilidade,    // an error ended the run ("INSTABILIDADE")
};

inline constexpr const char* kTextoInstabilidade = "INSTABILIDADE";
inline constexpr const char* kTextoCamposPendentes = "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: ";

// One whole run of a module over a snapshot of its panel.
FimDaExecucao ExecutaCalculo(const DefinicaoDoModulo& modulo, const Entradas& entradas,
                             Servicos& servicos, EstadoDaExecucao& estado);

// The partial factors differ from 1.4 / 1.15 / 1.4 by more than 0.01.
bool PonderadoresForaDoPadrao(double gamaC, double gamaS, double gamaF);

// One glossary entry: "::CONVENÇÃO DE VARIÁVEIS::\r\n", "  " + line + "\r\n" for each line, and
// "  Observação: unidades em S.I.\r\n".
std::string MontaGlossario(const std::vector<std::string>& linhas);

}  // namespace trelix
