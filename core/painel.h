// Declarative description of an input panel: one table per module is the single source for the
// widgets of the window, the persisted components, the field tips, the required-field check and
// the defaults of the command-line driver.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/desenho.h"
#include "core/unidades.h"

namespace trelix {

// Figura: a row showing a picture (a display list), such as the support cases of a slab; it
// holds no value and is not saved. Botao: a command button (its text in `padrao`); not saved.
enum class TipoDeControle { Cabecalho, Edit, Combo, Switch, CheckBox, SpinBox, Grade, Figura, Botao };

// Tag values with a meaning of their own.
inline constexpr int kTagCabecalho = -34;      // list group header (negated item height)
inline constexpr int kTagSalvaSemRestaurar = 999;  // "Exibir critérios" switches
inline constexpr int kHelpContextCriterio = -1;    // list item of the criteria group

struct ItemDoPainel {
  TipoDeControle tipo = TipoDeControle::Cabecalho;
  std::string nome;     // component name; empty for group headers
  std::string legenda;  // caption with the unit in usual units: "Fck (kgf/cm²)"
  std::string padrao;   // default: edit text; switch "0"/"1"; combo index ("-1": none chosen)
  std::string prompt;   // text prompt shown inside an empty edit
  std::string dica;     // field tip
  int helpContext = 0;  // edits: module * 100 + input position
  int tag = 0;
  bool criterio = false;           // shown only with "Exibir critérios"
  std::vector<std::string> itens;  // combo items
  int linhas = 0, colunas = 0;     // string grid default size
  std::string habilitadoPor;       // switch or check box that enables this control while on
  std::string textoDesabilitado;   // text an edit takes when it is disabled ("" keeps its text)
  bool desabilitado = false;       // shown but never editable
  bool oculto = false;             // the row starts hidden; a reaction of the panel shows it
  // Unit kind of an edit: the caption follows the units switch and Entradas::NumeroSI reads the
  // value in SI base units (Pa, N, N·m, m, N/m, N/m²).
  Unidade unidade = Unidade::Nenhuma;
  // Grids: the columns read in `unidade` (row 0 holds the column titles and is never converted).
  std::vector<int> colunasComUnidade;
  bool textoLivre = false;  // an edit that takes any text (report header lines), not a number
  std::shared_ptr<const Desenho> figura;  // Figura rows: the picture, drawn to the row's width
  double alturaDaFigura = 120;            // Figura rows: height in pixels at scale 1
  // An edit placed on a picture rather than in a list item of its own: the pending-field list
  // names it by its text prompt and does not skip it with a hidden or disabled row.
  bool foraDeItemDeLista = false;
  double minimo = 0, maximo = 9999;  // spin boxes: the range of the count
  int larguraDaColuna0 = 0;  // grids: fixed width (px) of a first column of row numbers; 0 none
};

// A picture that explains how some fields are measured and signed: while one of `campos` has the
// focus an "i" button inside it opens the picture with its notes.
struct ConvencaoDosCampos {
  std::string nome;    // component name of the panel that shows it: "tabP_lAjuda"
  std::string botao;   // component name of the "i" inside the fields: "bConvencaoPilar"
  std::string titulo;  // "Convenção de sinais"
  std::vector<std::string> campos;
  std::shared_ptr<const Desenho> desenho;
  std::vector<std::string> notas;  // one paragraph each, under the picture
};

struct Painel {
  int modulo = 0;
  std::string listaDeEntrada;   // "FR_lEntrada"
  std::string unidadesSI;       // units switch, "FR_cUnidadesSI"
  std::string exibirCriterios;  // criteria switch, "FR_cExibirCriterios"
  // Check boxes with the same non-zero Tag are exclusive: checking one unchecks the others.
  std::vector<ItemDoPainel> itens;
  // Usage event recorded when the user selects the panel's tab (0: none).
  int eventoDeUso = 0;
  std::optional<ConvencaoDosCampos> convencao;

  const ItemDoPainel* Procura(std::string_view nome) const;
  // Input controls (items with a component name that hold a value), in panel order.
  std::vector<const ItemDoPainel*> Controles() const;
};

// A panel of module `modulo` with the component names of its input list, units switch and criteria
// switch ("" where it has none); the module adds the rows.
Painel NovoPainel(int modulo, std::string lista, std::string unidadesSI,
                  std::string exibirCriterios);

// The panel `Cria` builds, built once on first use and kept for the program's life (definitions
// and windows hold pointers to it).
template <Painel (*Cria)()>
const Painel& PainelUnico() {
  static const Painel p = Cria();
  return p;
}

// Rows every module panel shares, with their captions, prompts and tips.
// A group header of the input list: "Materiais", "Seção", "Carregamento"...
ItemDoPainel CabecalhoDoGrupo(std::string legenda);
// A plain numeric edit: the caption carries the unit in usual units ("Largura (cm)") and `unidade`
// says how the value is read; empty default.
ItemDoPainel CampoNumerico(std::string nome, std::string legenda, std::string prompt,
                           std::string dica, int helpContext, int tag,
                           Unidade unidade = Unidade::Nenhuma);
// The same row shown among the criteria (only with "Exibir critérios"), with its default value.
ItemDoPainel ComoCriterio(ItemDoPainel item, std::string padrao);
// The same row shown for reference only: never editable.
ItemDoPainel Desabilitado(ItemDoPainel item);
ItemDoPainel ChaveExibirCriterios(std::string nome);
ItemDoPainel CabecalhoDeCriterios();
ItemDoPainel LinhaMinoradorConcreto(std::string nome, int helpContext, int tag);
ItemDoPainel LinhaMinoradorAco(std::string nome, int helpContext, int tag);
ItemDoPainel LinhaMajoradorEsforco(std::string nome, int helpContext, int tag, std::string dica);
ItemDoPainel ChaveUnidadesSI(std::string nome);
// "Fck (kgf/cm²)", the concrete's characteristic strength, read in kgf/cm² or MPa.
ItemDoPainel LinhaFck(std::string nome, int helpContext);
// "Aço": CA25, CA50, CA60; `padrao` is the index chosen at first ("-1": none).
ItemDoPainel LinhaTipoDeAco(std::string nome, std::string dica = "", std::string padrao = "-1");
// The same choice of steel under another caption ("Aço flexão"), for a panel with two of them.
ItemDoPainel LinhaTipoDeAco(std::string nome, std::string legenda, std::string dica,
                            std::string padrao);
// The "Materiais" group: its header, the steel (with its tip, "" for none) and fck rows.
std::vector<ItemDoPainel> LinhasDosMateriais(std::string aco, std::string dicaDoAco,
                                             std::string fck, int helpContext);
// A combo of `itens` with the first one chosen at first.
ItemDoPainel CampoDeEscolha(std::string nome, std::string legenda, std::vector<std::string> itens);
// "D1 (cm)": the distance from the centre of the main reinforcement to the nearest face (cover plus
// half a bar); the tip names the face of the element.
ItemDoPainel LinhaD1(std::string nome, std::string dica, int helpContext, int tag);
// "D2 (cm)" of the slabs: between the centres of the main and the secondary reinforcement.
ItemDoPainel LinhaD2(std::string nome, int helpContext, int tag);
// Tips of the spans of a slab: which span is the main one is decided by the supports, not by the
// length alone.
inline constexpr const char* kDicaVaoPrincipalDaLaje =
    "Dimensão da laje na DIREÇÃO PRINCIPAL. Menor vão, em caso de simetria de engastes; vão com "
    "maior quantidade de engastes, em caso de assimetria de engastes";
inline constexpr const char* kDicaVaoSecundarioDaLaje =
    "Dimensão da laje na DIREÇÃO SECUNDÁRIA. Maior vão, em caso de simetria de engastes; vão com "
    "menor quantidade de engastes, em caso de assimetria de engastes";
// Loads per area of the slabs, in kgf/m² or N/m²: the permanent load without the self weight, and
// the live load.
ItemDoPainel LinhaCargaPermanente(std::string nome, int helpContext, int tag);
ItemDoPainel LinhaSobrecarga(std::string nome, int helpContext, int tag);
// A switch among the criteria (shown only with "Exibir critérios").
ItemDoPainel ChaveDeCriterio(std::string nome, std::string legenda, std::string padrao,
                             std::string dica);
// A criteria switch that adds bar sizes and spacings to the results report.
ItemDoPainel ChaveListarEspacamentos(std::string nome, std::string padrao,
                                     std::string legenda = "Listar espaçamentos");
// The criteria block of the design panels: "Exibir critérios", the "Critérios" header and the
// three partial factors γc, γs, γf, with consecutive help contexts and tags from the first ones.
// The pre-sizing panels caption γf "Majorador esforços".
std::vector<ItemDoPainel> LinhasDosPonderadores(
    std::string exibir, std::string gamaC, std::string gamaS, std::string gamaF, int primeiroHelp,
    int primeiraTag, std::string dicaDoMajorador,
    std::string legendaDoMajorador = "Majorador esforço");
// The rows of several groups, in order.
std::vector<ItemDoPainel> JuntaLinhas(std::initializer_list<std::vector<ItemDoPainel>> partes);

}  // namespace trelix
