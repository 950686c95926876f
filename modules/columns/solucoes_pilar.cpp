// What a column run hands back besides its memory: solution cards with their section drawings,
// details and quantities, the tables of bars and quantities, and the rosette.
#include "modules/columns/solucoes_pilar.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>

#include "core/formato.h"
#include "modules/columns/detalhamento.h"
#include "modules/columns/diagrama_interacao.h"
#include "modules/columns/roseta.h"

namespace trelix::pilares {

namespace {

// Total steel area in m² of n bars whose diameter is given in millimetres; for example, 4 bars of
// 10 mm give d = 0.01 m and 4·π·0.0001/4 ≈ 3.14e-4 m².
double AreaDeBarras(int n, double bitolaMm) {
  const double d = bitolaMm / 1000;
  return n * std::numbers::pi * d * d / 4;
}

// The interaction diagram of one arrangement under the run's design axial force; empty when its
// section cannot be read.
std::optional<ResultadoDiagrama> DiagramaDaSolucao(const TSolucaoFOC& s,
                                                   const CriteriosDeArranjo& k, double Nsd) {
  // The section is built from the run's rectangle and materials with this arrangement's bar
  // coordinates, but leitura_coordenadas leaves every bar area at zero.
  LeituraSecao l = leitura_coordenadas(k.Hx, k.Hy, k.fck, k.fyk, k.gamaC, k.gamaS, s.n,
                                       s.xBarrasFOC, s.yBarrasFOC);
  // A section that cannot be read yields no diagram, so the card simply gets no resisting values
  // and no failure is flagged.
  if (!l.ok) return std::nullopt;
  const double d = s.Bitola / 1000;
  // All bars of an arrangement share one diameter, so each gets π·d²/4 after the millimetre
  // diameter is converted to metres.
  for (double& a : l.poligono.a) a = std::numbers::pi * d * d / 4;
  // Only the axial force of the request is set; its other fields keep their defaults.
  PedidoDiagrama q;
  q.N = Nsd;
  return diagrama_interacao(l.poligono, l.concreto, l.aco, q);
}

// The named values of a card: the arrangement, its stirrups and its quantities.
std::vector<ValorNomeado> ValoresDoCartao(const TSolucaoFOC& s, const DadosDoDetalhe& dados,
                                          const QuantitativosDoPilar& q) {
  // Values are given in SI: bar and stirrup diameters are converted from millimetres to metres,
  // counts are cast to double, and dimensionless values carry an empty unit.
  return {{"n", static_cast<double>(s.n), ""},
          {"Bitola", s.Bitola / 1000, "m"},
          {"nXX", static_cast<double>(s.nXX), ""},
          {"nYY", static_cast<double>(s.nYY), ""},
          {"Taxa", s.Taxa, ""},
          {"AS", AreaDeBarras(s.n, s.Bitola), "m²"},
          {"ASnec", s.ASnec, "m²"},
          {"DistXX", s.DistXX, "m"},
          {"DistYY", s.DistYY, "m"},
          {"BitolaEstribo", dados.bitolaEstribo / 1000, "m"},
          {"EspacamentoEstribos", q.espacamento, "m"},
          {"NEstribos", static_cast<double>(q.nEstribos), ""},
          {"GramposHorizontais", static_cast<double>(q.gramposH), ""},
          {"GramposVerticais", static_cast<double>(q.gramposV), ""},
          {"ComprimentoEstribo", q.comprimentoEstribo, "m"},
          {"VolumeConcreto", q.volume, "m³"},
          {"PesoLongitudinal", q.pesoLongitudinal, "kgf"},
          {"PesoEstribos", q.pesoEstribos, "kgf"},
          {"PesoGanchos", q.pesoGrampos, "kgf"},
          {"PesoTotal", q.pesoTotal, "kgf"}};
}

// The resisting values of an arrangement under the design axial force on its card (detail lines,
// items, values) and its own rosette with the design points of the run, for its detail view.
void AcrescentaResistencias(Solucao& card, const ResultadoDiagrama& diagrama,
                            const EsforcosDoPilar& esf, const std::string& numero) {
  // Every line goes into the detail; a line containing ": " also becomes an item whose label runs
  // from the third character up to the colon and whose value is the text after ": ".
  for (const std::string& linha : LinhasEsforcosResistentes(diagrama)) {
    card.detalhe.push_back(linha);
    const auto doisPontos = linha.find(": ");
    if (doisPontos != std::string::npos)
      card.itens.emplace_back(linha.substr(2, doisPontos - 2), linha.substr(doisPontos + 2));
  }
  // The largest absolute moment over all angles of the diagram; starting from zero means an empty
  // diagram reports 0.
  double mx = 0, my = 0;
  for (double v : diagrama.md.Mx) mx = std::max(mx, std::abs(v));
  for (double v : diagrama.md.My) my = std::max(my, std::abs(v));
  card.valores.push_back({"MxrMaximo", mx, "N.m"});
  card.valores.push_back({"MyrMaximo", my, "N.m"});
  card.valores.push_back({"NdrMinimo", diagrama.Nmin, "N"});
  card.valores.push_back({"NdrMaximo", diagrama.Nmax, "N"});
  // The rosette is named with the card number so that the drawings of different cards keep
  // distinct names.
  PedidoDaRoseta pedido =
      RosetaDoPilar(diagrama, {esf.Nsd, esf.MdX, esf.MdY}, esf.M1DMinimoX, esf.M1DMinimoY);
  pedido.nome = "roseta-" + numero;
  pedido.titulo = "Diagrama de interação - " + card.titulo;
  card.diagrama = DesenhaRoseta(pedido);
}

}  // namespace

void EntregaSolucoes(Calculo& c, const std::vector<TSolucaoFOC>& solucoes,
                     const CriteriosDeArranjo& k, const EsforcosDoPilar& esf,
                     TabelaDeEstribos estribos) {
  // The area of the section as the analysis reads it: its sizes in single precision.
  const double areaLida =
      static_cast<double>(static_cast<float>(k.Hx)) * static_cast<double>(static_cast<float>(k.Hy));
  Tabela barras{"barras",
                "Locação das barras (origem no canto inferior esquerdo)",
                {"Solução", "Barra", "X (m)", "Y (m)", "Ø (mm)"},
                {}};
  Tabela quantidades{"quantitativos",
                     "Quantitativos por solução",
                     {"Solução", "Arranjo", "Transversal", "Aço longitudinal (kgf)",
                      "Estribos (kgf)", "Ganchos (kgf)", "Total (kgf)", "Densidade (kgf/m³)"},
                     {}};
  std::optional<ResultadoDiagrama> diagramaSugerido;
  bool diagramaFalhou = false;
  // Each solution produces one card, at most one section drawing, one quantities row and one bar
  // row per bar, all numbered from 1.
  for (size_t i = 0; i < solucoes.size(); ++i) {
    const TSolucaoFOC& s = solucoes[i];
    const std::string numero = std::to_string(i + 1);
    // The stirrup diameter is looked up in the table from the longitudinal bar diameter.
    DadosDoDetalhe dados{k.Hx, k.Hy, k.Cnom, esf.L, estribos.BitolaEstribo(s.Bitola), areaLida};
    Solucao card;
    card.titulo = TituloDoCartao(s);
    // Economy is rated from this rate against the first and last solutions' rates and the rate
    // limits, which relies on the solutions arriving sorted.
    card.economia = EconomiaDoCartao(s.Taxa, solucoes.front().Taxa, solucoes.back().Taxa,
                                     k.TaxaMinima, k.taxaMaxima);
    const auto detalhe =
        DetalhaSecaoPilarFM({.largura = k.Hx,
                             .altura = k.Hy,
                             .bitola = s.Bitola / 1000,
                             .x = s.xBarrasFOC,
                             .y = s.yBarrasFOC,
                             .bitolaEstribo = dados.bitolaEstribo / 1000,
                             .cobrimento = k.Cnom,
                             .gramposEnvolvemEstribos = k.grampos,
                             .cotas = UnidadeDeCotaDoPainel(c.entradas.UnidadesSI())});
    // When the section detail cannot be made, the tie counts fall back to zero and no section
    // drawing is added.
    const QuantitativosDoPilar q =
        CalculaQuantitativos(s, dados, detalhe ? detalhe->GramposHorizontais() : 0,
                             detalhe ? detalhe->GramposVerticais() : 0);
    if (detalhe) {
      Desenho d = detalhe->desenho;
      d.nome = "secao-" + numero;
      d.titulo = card.titulo;
      // The card stores the number of drawings present before this one is handed over, as the
      // position of its own drawing.
      card.desenho = static_cast<int>(c.Resultado().desenhos.size());
      c.Desenha(std::move(d));
    }
    card.itens = ItensDoDetalhe(s, dados, q);
    card.detalhe = LinhasDoDetalhe(s, dados, q);
    card.valores = ValoresDoCartao(s, dados, q);
    card.bitola = s.Bitola / 1000;
    // Each bar gives a point on the card, two named coordinates "x.k" and "y.k", and a row of the
    // bar table.
    for (size_t b = 0; b < s.xBarrasFOC.size(); ++b) {
      const std::string nb = std::to_string(b + 1);
      card.barras.push_back({s.xBarrasFOC[b], s.yBarrasFOC[b]});
      card.valores.push_back({"x." + nb, s.xBarrasFOC[b], "m"});
      card.valores.push_back({"y." + nb, s.yBarrasFOC[b], "m"});
      barras.linhas.push_back({numero, nb, QuatroCasas(s.xBarrasFOC[b]),
                               QuatroCasas(s.yBarrasFOC[b]), Ate1Casa(s.Bitola)});
    }
    // The resisting values of the arrangement under the design axial force.
    std::optional<ResultadoDiagrama> diagrama;
    // An exception is caught per solution so that the remaining cards are still delivered; only a
    // flag is kept for the single message at the end.
    try {
      diagrama = DiagramaDaSolucao(s, k, esf.Nsd);
    } catch (const std::exception&) {
      diagramaFalhou = true;
    }
    if (diagrama) {
      AcrescentaResistencias(card, *diagrama, esf, numero);
      // Only the first solution's diagram is kept for the run's rosette, so if it fails there is
      // no rosette even when later diagrams succeed.
      if (i == 0) diagramaSugerido = std::move(diagrama);
    }
    // The arrangement column takes the value of the second item, so ItensDoDetalhe must yield at
    // least two items.
    quantidades.linhas.push_back({numero, card.titulo, card.itens[1].second,
                                  Ate1Casa(q.pesoLongitudinal), Ate1Casa(q.pesoEstribos),
                                  Ate1Casa(q.pesoGrampos), Ate1Casa(q.pesoTotal),
                                  Ate1Casa(q.densidade)});
    c.AdicionaSolucao(std::move(card));
  }
  // The tables are handed over after the loop, once all their rows exist: quantities first, then
  // bars.
  c.AdicionaTabela(std::move(quantidades));
  c.AdicionaTabela(std::move(barras));

  // The rosette of the suggested arrangement with the design points of the three sections.
  if (diagramaSugerido) {
    // The run's rosette gets only a title and no name, unlike the per-card rosettes named
    // "roseta-k".
    PedidoDaRoseta pedido = RosetaDoPilar(*diagramaSugerido, {esf.Nsd, esf.MdX, esf.MdY},
                                          esf.M1DMinimoX, esf.M1DMinimoY);
    pedido.titulo = "Diagrama de interação - " + TituloDoCartao(solucoes.front());
    c.Desenha(DesenhaRoseta(pedido));
  }
  // One message is shown however many diagrams threw.
  if (diagramaFalhou) c.servicos.Mensagem("Instabilidade ao gerar o diagrama.");
}

}  // namespace trelix::pilares
