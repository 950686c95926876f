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
  std::string obra;  // name of the work: the running header
  std::string cliente;
  std::string endereco;
  std::string engenheiro;
  std::string registro;  // CREA
  std::string notas;
  std::string data;  // date printed on the cover ("dd/mm/yyyy hh:nn:ss")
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

// The text of an outcome: "Concluído", "Interrompido" ...
std::string TextoDaSituacao(SituacaoDoElemento s);

// The module's menu caption from the catalogue ("Flexão Pura"); "Módulo N" outside 1..12.
std::string LegendaDoModulo(int modulo);

// An element's heading: "V101 — Flexão Pura".
std::string TituloDoElemento(const ElementoNoRelatorio& e);

// One of an element's main values as the summary table prints it, in the engineer's units.
struct ValorNoRelatorio {
  std::string nome;     // "AS", "AS.Mx+"
  std::string texto;    // "4.52"
  std::string unidade;  // "cm²"; empty for a ratio
};

// A value reported in SI with its unit text ("m²", "N.m", "Pa"...) in the units the report
// prints: usual units (cm², cm²/m, cm, kN, kN·m, MPa) or SI when `unidadesSI`.
ValorNoRelatorio ValorConvertido(const ValorNomeado& v, bool unidadesSI);

// The main values of an element for the summary table, in the order its module's design reads
// them (steel areas first, then dimensions and forces). Nothing when there are no values.
std::vector<ValorNoRelatorio> ValoresPrincipais(const ElementoNoRelatorio& e, bool unidadesSI);

// How the HTML carries what only the PDF renderer knows or can draw.
struct OpcoesDoRelatorioDoProjeto {
  // false: each drawing as inline SVG; true: as <img src="UrlDoDesenho(e, d)"> with its size,
  // which the PDF renderer supplies (it draws no SVG).
  bool desenhosComoRecursos = false;
  // The page of each element's heading, in element order, printed in the contents; empty: the
  // contents lists the headings as links with no page.
  std::vector<int> paginas;
};

// Name of the image resource of drawing `d` of element `e` (both from 0): "desenho:3-0".
std::string UrlDoDesenho(std::size_t e, std::size_t d);
// Anchor of element `e`'s heading (from 0): "elemento-3".
std::string AncoraDoElemento(std::size_t e);

// Size (CSS pixels) at which a drawing is shown: its view's proportions, at most 460 wide and
// 600 tall.
struct TamanhoDoDesenho {
  double largura = 0, altura = 0;
};
TamanhoDoDesenho TamanhoNoRelatorio(const Desenho& d);

// The whole report as one UTF-8 HTML document (lang="pt-BR"): cover, contents, summary table,
// then each element under its heading with its memory and drawings. Every text of the project
// and of the elements is escaped.
std::string RelatorioDoProjetoHTML(const DadosDoProjetoNoRelatorio& dados,
                                   const std::vector<ElementoNoRelatorio>& elementos,
                                   const OpcoesDoRelatorioDoProjeto& opcoes = {});

// The same report as plain text, "\r\n" line ends; drawings are named, not drawn.
std::string RelatorioDoProjetoTXT(const DadosDoProjetoNoRelatorio& dados,
                                  const std::vector<ElementoNoRelatorio>& elementos);

}  // namespace trelix
