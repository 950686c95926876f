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

const std::vector<std::string> kCabecalhoDaGrade = {"Nº", "X", "Y"};
constexpr const char* kCelulaNova = "0.0";

std::string TextoDaGradePadrao() {
  // One bar at the centroid: the header row and one row.
  return "2\r\n3\r\nNº\r\nX\r\nY\r\n1\r\n0.0\r\n0.0";
}

Painel CriaPainel() {
  Painel pn;
  pn.modulo = 10;
  pn.listaDeEntrada = fo::kLista;
  pn.unidadesSI = fo::kUnidadesSI;
  pn.exibirCriterios = fo::kExibirCriterios;
  pn.itens = {
      {.tipo = T::Cabecalho, .legenda = "Materiais", .tag = kTagCabecalho},
      {.tipo = T::Combo,
       .nome = fo::kTipoAco,
       .legenda = "Aço",
       .padrao = "-1",
       .itens = {"CA25", "CA50", "CA60"}},
      {.tipo = T::Edit,
       .nome = fo::kFck,
       .legenda = "Fck (kgf/cm²)",
       .prompt = "Concreto",
       .dica = "Resistência característica do concreto à compressão",
       .helpContext = 1001,
       .tag = 1,
       .unidade = Unidade::TensaoKgfCm2},
      {.tipo = T::Cabecalho, .legenda = "Seção", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = fo::kBw,
       .legenda = "Largura (cm)",
       .prompt = "Dimensão X",
       .dica = "Largura da seção (direção X)",
       .helpContext = 1002,
       .tag = 2,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = fo::kH,
       .legenda = "Altura (cm)",
       .prompt = "Dimensão Y",
       .dica = "Altura da seção (direção Y)",
       .helpContext = 1003,
       .tag = 3,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Cabecalho, .legenda = "Solicitação", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = fo::kFzk,
       .legenda = "Força (kgf)",
       .prompt = "Normal",
       .dica = "Força normal axial característica solicitante. Positivo comprime a seção. "
               "Negativo traciona a seção",
       .helpContext = 1004,
       .tag = 4,
       .unidade = Unidade::ForcaKgf},
      {.tipo = T::Edit,
       .nome = fo::kMx,
       .legenda = "Momento X (kgf.m)",
       .prompt = "Fletor X-X",
       .dica = "Vetor momento fletor característico na direção X (regra da mão direita). "
               "Positivo traciona fibras superiores. Negativo traciona fibras inferiores",
       .helpContext = 1005,
       .tag = 5,
       .unidade = Unidade::MomentoKgfM},
      {.tipo = T::Edit,
       .nome = fo::kMy,
       .legenda = "Momento Y (kgf.m)",
       .prompt = "Fletor Y-Y",
       .dica = "Vetor momento fletor característico na direção Y (regra da mão direita). "
               "Positivo traciona fibras da face esquerda. Negativo traciona fibras da face "
               "direita",
       .helpContext = 1006,
       .tag = 6,
       .unidade = Unidade::MomentoKgfM},
      {.tipo = T::Cabecalho, .legenda = "Armaduras", .tag = kTagCabecalho},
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
       .larguraDaColuna0 = 30},
      ChaveExibirCriterios(fo::kExibirCriterios),
      CabecalhoDeCriterios(),
      LinhaMinoradorConcreto(fo::kGamaC, 1007, 7),
      LinhaMinoradorAco(fo::kGamaS, 1008, 8),
      LinhaMajoradorEsforco(fo::kGamaF, 1009, 9, "Majorador dos esforços solicitantes"),
      {.tipo = T::Edit,
       .nome = fo::kAreaMinima,
       .legenda = "Taxa mínima arm. (%)",
       .padrao = "0.1",
       .prompt = "Taxa Mínima",
       .dica = "Área mínima de aço    admissível na seção",
       .helpContext = 1010,
       .tag = 10,
       .criterio = true},
      {.tipo = T::Edit,
       .nome = fo::kAreaMaxima,
       .legenda = "Taxa máxima arm. (%)",
       .padrao = "8.0",
       .prompt = "Taxa Máxima",
       .dica = "Área máxima de aço    admissível na seção",
       .helpContext = 1011,
       .tag = 11,
       .criterio = true},
      {.tipo = T::Switch,
       .nome = fo::kPlotarSecao,
       .legenda = "Seção no diagrama",
       .padrao = "1",
       .dica = "Se ativado, plota a seção em escala juntamente ao diagrama de roseta de "
               "resultados",
       .criterio = true},
      ChaveUnidadesSI(fo::kUnidadesSI),
  };
  return pn;
}

std::string Apara(std::string_view s) {
  const auto i = s.find_first_not_of(" \t");
  if (i == std::string_view::npos) return "";
  return std::string(s.substr(i, s.find_last_not_of(" \t") - i + 1));
}

std::string Junta(const std::vector<std::string>& partes, std::string_view separador) {
  std::string r;
  for (size_t i = 0; i < partes.size(); ++i) r += (i ? std::string(separador) : "") + partes[i];
  return r;
}

bool EhCabecalho(const std::vector<std::string>& linha) {
  if (linha.size() < 3) return false;
  return Maiusculas(Apara(linha[1])) == "X" && Maiusculas(Apara(linha[2])) == "Y";
}

bool Vazia(const std::vector<std::string>& linha) {
  return std::all_of(linha.begin(), linha.end(),
                     [](const std::string& s) { return Apara(s).empty(); });
}

}  // namespace

const Painel& PainelFlexaoObliqua() {
  static const Painel pn = CriaPainel();
  return pn;
}

std::vector<std::vector<std::string>> NormalizaGradeDeBarras(
    const std::vector<std::vector<std::string>>& celulas) {
  std::vector<std::vector<std::string>> r = {kCabecalhoDaGrade};
  size_t inicio = !celulas.empty() && EhCabecalho(celulas.front()) ? 1 : 0;
  // A grid typed with a trailing ";" (or a form's empty last row) has no bar there.
  size_t fim = celulas.size();
  while (fim > inicio && Vazia(celulas[fim - 1])) --fim;
  for (size_t i = inicio; i < fim; ++i) {
    const auto& l = celulas[i];
    std::vector<std::string> linha;
    if (l.size() == 2)
      linha = {"", l[0], l[1]};
    else if (l.size() == 3)
      linha = {"", l[1], l[2]};
    else  // neither "X,Y" nor "n,X,Y": the whole row as the X cell, which the run refuses
      linha = {"", Junta(l, ","), ""};
    linha[0] = std::to_string(r.size());
    r.push_back(std::move(linha));
  }
  return r;
}

std::vector<std::vector<std::string>> GradeComBarras(
    const std::vector<std::vector<std::string>>& celulas, int n) {
  n = std::clamp(n, 1, fo::kMaximoDeBarras);
  std::vector<std::vector<std::string>> r = celulas;
  if (r.empty() || !EhCabecalho(r.front())) r.insert(r.begin(), kCabecalhoDaGrade);
  r.front() = kCabecalhoDaGrade;
  r.resize(static_cast<size_t>(n) + 1);
  for (size_t i = 1; i < r.size(); ++i) {
    auto& linha = r[i];
    if (linha.size() < 3) linha.resize(3, kCelulaNova);
    if (linha.size() > 3) linha.resize(3);
    linha[0] = std::to_string(i);
  }
  return r;
}

void ReageFlexaoObliqua(Entradas& e, const std::string& campo) {
  if (!e.Existe(fo::kGrade) || !e.Existe(fo::kBarras)) return;
  EstadoDoCampo& grade = e.Campo(fo::kGrade);
  EstadoDoCampo& barras = e.Campo(fo::kBarras);
  if (campo == fo::kGrade) {
    grade.celulas = NormalizaGradeDeBarras(grade.celulas);
    const int n = static_cast<int>(grade.celulas.size()) - 1;
    barras.valor = std::clamp(n, 1, fo::kMaximoDeBarras);
  }
  const double v = std::isfinite(barras.valor) ? barras.valor : 1;
  grade.celulas = GradeComBarras(grade.celulas,
                                 static_cast<int>(std::clamp(v, 1.0, 1.0 * fo::kMaximoDeBarras)));
}

namespace {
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
