// One report for a whole project: a cover, the contents, a summary table of every element and
// then each element's own report with its drawings. The engine gives the data; the text and
// HTML forms are made here, the PDF by the local renderer (pdf/).
#pragma once

#include <string>
#include <vector>

#include "core/desenho.h"
#include "core/resultado.h"

namespace trelix {

// The project's own data, as printed on the cover and in the running header.
struct DadosDoProjetoNoRelatorio {
  std::string obra;        // name of the work: the running header
  std::string cliente;
  std::string endereco;
  std::string engenheiro;
  std::string registro;    // CREA
  std::string notas;
  std::string data;        // date printed on the cover ("dd/mm/yyyy hh:nn:ss")
  bool unidadesSI = false;
};

// Where an element's last result stands.
enum class SituacaoDoElemento {
  NaoCalculado,   // never computed
  Concluido,      // done: results ready
  Interrompido,   // stopped with a notice or a message (pending fields included)
  Instabilidade,  // an error ended the run
  Desatualizado,  // a field changed after the last result
};

// One element as the report shows it.
struct ElementoNoRelatorio {
  std::string nome;   // "V101"
  std::string grupo;  // "Térreo"; empty: no group
  int modulo = 0;     // 1 to 12
  int painel = 0;     // index into the module's panels
  SituacaoDoElemento situacao = SituacaoDoElemento::NaoCalculado;
  std::string motivo;                 // the notice or message that stopped it
  std::string resumo;                 // the summary of the last run
  std::vector<ValorNomeado> valores;  // SI, as the run reported them
  std::vector<std::string> memoria;   // the raw memory of the last run (glossary first)
  std::vector<Desenho> desenhos;      // the drawings of the last run
};

}  // namespace trelix
