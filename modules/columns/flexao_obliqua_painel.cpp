// Module 10: the panel, its bar grid that follows the bar count, and the module's definition.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/entradas.h"
#include "core/texto.h"
#include "modules/columns/flexao_obliqua.h"

namespace trelix::pilares {

namespace {

using T = TipoDeControle;

// The header every normalised or resized grid starts with.
const std::vector<std::string> kCabecalhoDaGrade = {"Nº", "X", "Y"};
// X and Y of a bar row that GradeComBarras adds.
constexpr const char* kCelulaNova = "0.0";

std::string TextoDaGradePadrao() {
  // One bar at the centroid: the header row and one row.
  return "2\r\n3\r\nNº\r\nX\r\nY\r\n1\r\n0.0\r\n0.0";
}

// Builds module 10's panel: materials, the two sizes, the three actions, the bar count and the bar
// grid, the factors, then the criteria and the SI switch, joined in display order by JuntaLinhas.
Painel CriaPainel() {
  Painel pn = NovoPainel(10, fo::kLista, fo::kUnidadesSI, fo::kExibirCriterios);
  pn.itens = JuntaLinhas({
      LinhasDosMateriais(fo::kTipoAco, "", fo::kFck, 1001),
      {CabecalhoDoGrupo("Seção"),
       CampoNumerico(fo::kBw, "Largura (cm)", "Dimensão X", "Largura da seção (direção X)", 1002, 2,
                     Unidade::ComprimentoCm),
       CampoNumerico(fo::kH, "Altura (cm)", "Dimensão Y", "Altura da seção (direção Y)", 1003, 3,
                     Unidade::ComprimentoCm),
       CabecalhoDoGrupo("Solicitação"),
       CampoNumerico(fo::kFzk, "Força (kgf)", "Normal",
                     "Força normal axial característica solicitante. Positivo comprime a seção. "
                     "Negativo traciona a seção",
                     1004, 4, Unidade::ForcaKgf),
       CampoNumerico(fo::kMx, "Momento X (kgf.m)", "Fletor X-X",
                     "Vetor momento fletor característico na direção X (regra da mão direita). "
                     "Positivo traciona fibras superiores. Negativo traciona fibras inferiores",
                     1005, 5, Unidade::MomentoKgfM),
       CampoNumerico(
           fo::kMy, "Momento Y (kgf.m)", "Fletor Y-Y",
           "Vetor momento fletor característico na direção Y (regra da mão direita). Positivo "
           "traciona fibras da face esquerda. Negativo traciona fibras da face direita",
           1006, 6, Unidade::MomentoKgfM),
       CabecalhoDoGrupo("Armaduras"),
       {.tipo = T::SpinBox,
        .nome = fo::kBarras,
        .legenda = "Quantidade de barras",
        .padrao = "1",
        .dica = "Quantidade de barras de aço na seção",
        .minimo = 1,
        .maximo = fo::kMaximoDeBarras},
       // Coordinates of the bar centres from the centroid, in the panel's length unit.
       {.tipo = T::Grade,
        .nome = fo::kGrade,
        .legenda = "Locação (cm)",
        .padrao = TextoDaGradePadrao(),
        .dica = "Coordenadas dos centros das barras a partir do centro da seção (0, 0)",
        .linhas = 2,
        .colunas = 3,
        .unidade = Unidade::ComprimentoCm,
        .colunasComUnidade = {1, 2},
        .larguraDaColuna0 = 30}},
      LinhasDosPonderadores(fo::kExibirCriterios, fo::kGamaC, fo::kGamaS, fo::kGamaF, 1007, 7,
                            "Majorador dos esforços solicitantes"),
      {ComoCriterio(CampoNumerico(fo::kAreaMinima, "Taxa mínima arm. (%)", "Taxa Mínima",
                                  "Área mínima de aço    admissível na seção", 1010, 10),
                    "0.1"),
       ComoCriterio(CampoNumerico(fo::kAreaMaxima, "Taxa máxima arm. (%)", "Taxa Máxima",
                                  "Área máxima de aço    admissível na seção", 1011, 11),
                    "8.0"),
       ChaveDeCriterio(
           fo::kPlotarSecao, "Seção no diagrama", "1",
           "Se ativado, plota a seção em escala juntamente ao diagrama de roseta de resultados"),
       ChaveUnidadesSI(fo::kUnidadesSI)},
  });
  return pn;
}

// Trims spaces and tabs at both ends; an all-blank text gives "", and "  x \t" gives "x".
std::string Apara(std::string_view s) {
  const auto i = s.find_first_not_of(" \t");
  if (i == std::string_view::npos) return "";
  return std::string(s.substr(i, s.find_last_not_of(" \t") - i + 1));
}

// Puts the separator between parts only, none before the first: {"1","2","3"} with "," gives
// "1,2,3"; no parts give "".
std::string Junta(const std::vector<std::string>& partes, std::string_view separador) {
  std::string r;
  for (size_t i = 0; i < partes.size(); ++i) r += (i ? std::string(separador) : "") + partes[i];
  return r;
}

// A header needs at least three cells whose second and third trim and uppercase to X and Y, so " x
// ","y" counts; the first cell is not checked.
bool EhCabecalho(const std::vector<std::string>& linha) {
  if (linha.size() < 3) return false;
  return Maiusculas(Apara(linha[1])) == "X" && Maiusculas(Apara(linha[2])) == "Y";
}

// A row is blank when every cell trims to empty; a row with no cells counts as blank too.
bool Vazia(const std::vector<std::string>& linha) {
  return std::all_of(linha.begin(), linha.end(),
                     [](const std::string& s) { return Apara(s).empty(); });
}

}  // namespace

const Painel& PainelFlexaoObliqua() {
  return PainelUnico<CriaPainel>();
}

// Rebuilds the grid under the canonical header: drops a leading header and trailing blank rows,
// keeps X and Y by row shape, and numbers each row by position. {"Nº","X","Y"}, {"5","1","2"},
// {"3","4"}, {"","",""} gives the header, {"1","1","2"} and {"2","3","4"}.
std::vector<std::vector<std::string>> NormalizaGradeDeBarras(
    const std::vector<std::vector<std::string>>& celulas) {
  std::vector<std::vector<std::string>> r = {kCabecalhoDaGrade};
  // Only the first row is tested as a header; a header farther down is read as a bar row.
  size_t inicio = !celulas.empty() && EhCabecalho(celulas.front()) ? 1 : 0;
  // A grid typed with a trailing ";" (or a form's empty last row) has no bar there.
  size_t fim = celulas.size();
  while (fim > inicio && Vazia(celulas[fim - 1])) --fim;
  for (size_t i = inicio; i < fim; ++i) {
    const auto& l = celulas[i];
    std::vector<std::string> linha;
    // Two cells are X and Y; three drop the typed number in front.
    if (l.size() == 2)
      linha = {"", l[0], l[1]};
    else if (l.size() == 3)
      linha = {"", l[1], l[2]};
    else  // neither "X,Y" nor "n,X,Y": the whole row as the X cell, which the run refuses
      linha = {"", Junta(l, ","), ""};
    // The result's size before the push is the row's 1-based position, since the header takes
    // index 0.
    linha[0] = std::to_string(r.size());
    r.push_back(std::move(linha));
  }
  return r;
}

// Resizes the grid to `n` bars without touching the X and Y already typed in the rows kept.
std::vector<std::vector<std::string>> GradeComBarras(
    const std::vector<std::vector<std::string>>& celulas, int n) {
  // Counts outside 1 … kMaximoDeBarras are pulled to the nearer bound, so a grid always keeps at
  // least one bar row.
  n = std::clamp(n, 1, fo::kMaximoDeBarras);
  std::vector<std::vector<std::string>> r = celulas;
  // A missing header is inserted, not written over the first row, so that bar is kept; the front
  // row is then made canonical either way.
  if (r.empty() || !EhCabecalho(r.front())) r.insert(r.begin(), kCabecalhoDaGrade);
  r.front() = kCabecalhoDaGrade;
  // Cuts the extra rows or adds empty ones, which the loop pads.
  r.resize(static_cast<size_t>(n) + 1);
  for (size_t i = 1; i < r.size(); ++i) {
    auto& linha = r[i];
    // Short rows are padded with "0.0": a new empty row gets it in all three cells, and
    // {"7","1.5"} becomes {"7","1.5","0.0"} before renumbering.
    if (linha.size() < 3) linha.resize(3, kCelulaNova);
    if (linha.size() > 3) linha.resize(3);
    linha[0] = std::to_string(i);
  }
  return r;
}

// Editing the grid sets the count from its rows; editing any field then fits the grid to the
// count, so the two always agree after an edit.
void ReageFlexaoObliqua(Entradas& e, const std::string& campo) {
  if (!e.Existe(fo::kGrade) || !e.Existe(fo::kBarras)) return;
  EstadoDoCampo& grade = e.Campo(fo::kGrade);
  EstadoDoCampo& barras = e.Campo(fo::kBarras);
  if (campo == fo::kGrade) {
    grade.celulas = NormalizaGradeDeBarras(grade.celulas);
    const int n = static_cast<int>(grade.celulas.size()) - 1;
    // A grid with no bar rows gives a count of 1, and the resize below adds a row of "0.0".
    barras.valor = std::clamp(n, 1, fo::kMaximoDeBarras);
  }
  // A count that is not finite is taken as 1.
  const double v = std::isfinite(barras.valor) ? barras.valor : 1;
  grade.celulas = GradeComBarras(grade.celulas,
                                 static_cast<int>(std::clamp(v, 1.0, 1.0 * fo::kMaximoDeBarras)));
}

namespace {
// The values the run publishes through Valor, with their units; the names match those calls.
std::vector<ValorDeclarado> ValoresDaFlexaoObliqua() {
  return {{"Nsd", "N", "força normal de cálculo (compressão positiva)"},
          {"Mxd", "N.m", "momento fletor de cálculo em X (vetor, regra da mão direita)"},
          {"Myd", "N.m", "momento fletor de cálculo em Y (vetor, regra da mão direita)"},
          {"AsMin", "m²", "área mínima de aço (taxa mínima)"},
          {"AsMax", "m²", "área máxima de aço (taxa máxima)"},
          {"AS", "m²", "área total de aço necessária"},
          {"ASExistente", "m²", "área total das barras com a bitola escolhida"},
          {"Bitola", "m", "bitola comercial escolhida"},
          {"nBarras", "", "quantidade de barras"},
          {"MxDMaximo", "N.m", "maior |Mx| resistente da roseta (ou o de cálculo)"},
          {"MyDMaximo", "N.m", "maior |My| resistente da roseta (ou o de cálculo)"},
          {"NdMinimo", "N", "força normal resistente de tração pura"},
          {"NdMaximo", "N", "força normal resistente de compressão pura"}};
}
}  // namespace

// Registers module 10 once, in a function-local static built on the first call; the report is not
// opened on delivery.
const DefinicaoDoModulo& ModuloFlexaoObliqua() {
  static const DefinicaoDoModulo m{.numero = 10,
                                   .painel = &PainelFlexaoObliqua(),
                                   .calcula = [](Calculo& c) { CalculaFlexaoObliqua(c); },
                                   .valores = ValoresDaFlexaoObliqua(),
                                   .aoEditar = ReageFlexaoObliqua,
                                   // Delivery opens its own results (tables, rosette); the
                                   // report waits in its tab.
                                   .memoriaNaEntrega = false};
  return m;
}

}  // namespace trelix::pilares
