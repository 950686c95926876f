// Spread footing module: the suggestion while typing, the worked footings, the imposed checks,
// the failure paths, the listings, the drawing and the command-line driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/comandos.h"
#include "core/armaduras.h"
#include "core/execucao.h"
#include "modules/foundations/sapata.h"
#include "modules/foundations/sugestao_sapata.h"
#include "modules/registro.h"
#include "tests/modules/foundations/sapata_teste.h"

using namespace trelix;
using namespace trelix::fundacoes;
using namespace sapata_teste;

namespace {

// The fixture keeps the inputs, the recorded services and the run state of the latest Calcula
// call. Memoria, TemLinha, Bloco, Valor and UltimaNota all read that state. Many tests call
// Calcula several times in a row, so each expectation checks the run just made, before the next
// call replaces it.
class Sapata : public ::testing::Test {
 protected:
  // Types the fields through Digita, then clears the services, the calculation memory, the result
  // and the pending flag before running the module. Without this reset, lines, values or notes
  // left by an earlier run in the same test could satisfy TemLinha, Valor or UltimaNota for the
  // next run. Returns how the run ended, which callers compare with Concluida, Interrompida or
  // CamposPendentes.
  FimDaExecucao Calcula(const Campos& campos) {
    entradas = Digita(campos);
    servicos = ServicosGravados();
    estado.slMemoriaDeCalculo.clear();
    estado.Resultado = {};
    estado.ResultadoPendente = false;
    // `entradas` is kept in the fixture after the run, so tests can read the dimension fields that
    // the suggestion wrote while typing.
    return ExecutaCalculo(ModuloSapata(), entradas, servicos, estado);
  }
  const std::vector<std::string>& Memoria() const { return estado.slMemoriaDeCalculo; }
  // An exact whole-line match. A line with other spacing, one more decimal or without its leading
  // ":::" marker does not count, so expected strings copy the memory text exactly.
  bool TemLinha(const std::string& l) const {
    return std::find(Memoria().begin(), Memoria().end(), l) != Memoria().end();
  }
  // The lines from `inicio` (included) up to the next empty line.
  std::vector<std::string> Bloco(const std::string& inicio) const {
    // If `inicio` is absent, the iterator starts at end and the block comes back empty, so a
    // comparison with an expected block fails instead of reading past the memory. If the heading
    // occurs more than once, only the first occurrence is used.
    auto it = std::find(Memoria().begin(), Memoria().end(), inicio);
    std::vector<std::string> r;
    // The block stops at the first empty string, so expected blocks end where the memory puts its
    // blank separator line.
    for (; it != Memoria().end() && !it->empty(); ++it) r.push_back(*it);
    return r;
  }
  // Looks up a named value of the last result. A missing name records a failure and yields NAN, so
  // the EXPECT_NEAR that follows also fails instead of dereferencing a null pointer.
  double Valor(const std::string& nome) const {
    const ValorNomeado* v = estado.Resultado.Valor(nome);
    EXPECT_NE(v, nullptr) << nome;
    return v ? v->valor : NAN;
  }
  // An empty string when the run issued no note, so a comparison with an expected text fails
  // cleanly on an empty note list.
  std::string UltimaNota() const {
    return servicos.notas.empty() ? "" : servicos.notas.back().Texto;
  }

  Entradas entradas;
  ServicosGravados servicos;
  EstadoDaExecucao estado;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Suggestion as a pure function

TEST(SugestaoDeSapata, ExemploResolvidoSemMomentos) {
  // SugereSapata returns something testable as a boolean that is false when no size fits or the
  // data are refused. ASSERT_TRUE stops here before it is dereferenced.
  const auto s = SugereSapata(DadosDoExemplo());
  ASSERT_TRUE(s);
  // The area is GamaSapata·Nk/Tadm of the worked data: 1.1 × 1 000 000 / 300 000 = 3.666667 m².
  // This is the same 3.667 m² that the imposed-size check prints as Área.Mínima.
  EXPECT_NEAR(s->area, 3.666667, 1e-5);
  // Equal overhangs with Xpil 0.2 and Ypil 0.5 give y = x + 0.3. Solving x·(x + 0.3) = 3.6667
  // gives x = 1.7707 m and y = 2.0707 m.
  EXPECT_NEAR(s->ysapBalancos, 2.0707, 1e-4);
  EXPECT_NEAR(s->xsapBalancos, 1.7707, 1e-4);
  // Equal overhangs before rounding.
  EXPECT_NEAR(s->xsapBalancos - 0.2, s->ysapBalancos - 0.5, 1e-12);
  EXPECT_EQ(s->ampliacoes, 0);
  // Both sides are rounded up to 5 cm: 177.07 cm becomes 180 and 207.07 cm becomes 210.
  EXPECT_DOUBLE_EQ(s->xsap, 1.8);
  EXPECT_DOUBLE_EQ(s->ysap, 2.1);
  // The overhangs are (1.8 - 0.2)/2 and (2.1 - 0.5)/2, both 0.8 m after rounding, even though the
  // two directions start from different column sides.
  EXPECT_NEAR(s->ca, 0.8, 1e-12);
  EXPECT_NEAR(s->cb, 0.8, 1e-12);
  // The rigidity height is (Xsap - Xpil)/3 = 1.6/3 = 0.5333 m. It exceeds the 0.2805 m shear
  // height, so it governs, and Ht is 0.5333 rounded up to 0.55 m.
  EXPECT_NEAR(s->hRigidezX, 0.53333, 1e-5);
  // Trd2 = 0.27·(1 - fck/250 MPa)·fcd with fcd = 25/1.4 = 17.857 MPa: 0.27 × 0.9 × 17.857 = 4.339
  // MPa. The tolerance is 50 Pa on a value in pascals.
  EXPECT_NEAR(s->tauRd2, 4.3393e6, 50);
  EXPECT_NEAR(s->hMinCis, 0.2805, 1e-4);
  EXPECT_DOUBLE_EQ(s->ht, 0.55);
  // H0a = Ht - tan 30°·Ca = 0.55 - 0.5774 × 0.8 = 0.0881 m. It lies below Ht/3 = 0.183 m, which
  // itself lies below 0.20 m, so H0 ends at 0.20 m.
  EXPECT_NEAR(s->h0a, 0.0881, 1e-4);
  EXPECT_DOUBLE_EQ(s->h0, 0.20);
}

// Each row starts from the worked data and changes only the moments, the load, the minimum stress
// and the two switches. Any difference from the worked result can therefore be traced to those
// fields.
TEST(SugestaoDeSapata, CasosDeValores) {
  struct Caso {
    const char* nome;
    double mkx, mky, nk, tadmMin;
    bool talude, biela45;
    int ampliacoes;
    double xsap, ysap, ht, h0;
  };
  // Moments row: 1.7707 × 1.1025 = 1.952 rounds up to 2.0, and 2.0707 × 1.1025 = 2.283 rounds up
  // to 2.3. Small load: 1.1 × 10 000 / 300 000 = 0.037 m² would give sides of about 19 cm, so both
  // sides go to the 60 cm floor. Cb = (0.6 - 0.5)/2 = 0.05 then gives H0b = 0.4 - 0.5774 × 0.05 =
  // 0.371 m, rounded up to 0.40. Struts row: 33.8 cm rounds up to 35.
  const Caso casos[] = {
      // Two 5 % steps (10.25 %), then 200 x 230; (2.3 - 0.5)/3 is 0.6 m, not 65 cm.
      {"momentos", 50000, 30000, 1e6, -0.01e6, true, false, 2, 2.0, 2.3, 0.60, 0.20},
      {"momentos negativos", -50000, -30000, 1e6, -0.01e6, true, false, 2, 2.0, 2.3, 0.60, 0.20},
      // A small load: 60 cm sides, Ht 40 cm; without the slope limit H0 is 20 cm.
      {"carga pequena", 0, 0, 1e4, -0.01e6, false, false, 0, 0.6, 0.6, 0.40, 0.20},
      // With it, the 5 cm overhang along Y leaves no room for a slope: H0 = Ht.
      {"carga pequena com talude", 0, 0, 1e4, -0.01e6, true, false, 0, 0.6, 0.6, 0.40, 0.40},
      // Struts at 45°: (2.1 - 0.5)/2 = 0.80 m; the 30° slope then needs 80 - 46.2 = 33.8 cm.
      {"bielas a 45", 0, 0, 1e6, -0.01e6, true, true, 0, 1.8, 2.1, 0.80, 0.35},
      // Without the slope limit H0 = Ht/3 = 18.3 cm, raised to 20.
      {"sem talude", 0, 0, 1e6, -0.01e6, false, false, 0, 1.8, 2.1, 0.55, 0.20},
  };
  // SCOPED_TRACE attaches the row name to every failure inside the loop body, so a missed
  // tolerance names its case.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosDaSapata d = DadosDoExemplo();
    d.mkx = c.mkx;
    d.mky = c.mky;
    d.nk = c.nk;
    d.tadmMin = c.tadmMin;
    d.talude = c.talude;
    d.biela45 = c.biela45;
    const auto s = SugereSapata(d);
    ASSERT_TRUE(s);
    // Each rounded output is compared to 1e-12, so the rounding must land exactly on the 5 cm
    // multiple, not a hair beside it.
    EXPECT_EQ(s->ampliacoes, c.ampliacoes);
    EXPECT_NEAR(s->xsap, c.xsap, 1e-12);
    EXPECT_NEAR(s->ysap, c.ysap, 1e-12);
    EXPECT_NEAR(s->ht, c.ht, 1e-12);
    EXPECT_NEAR(s->h0, c.h0, 1e-12);
  }
}

TEST(SugestaoDeSapata, MomentosAmpliamEEscrevemAFlexaoCompostaObliqua) {
  DadosDaSapata d = DadosDoExemplo();
  d.mkx = 50000;
  d.mky = 30000;
  const auto s = SugereSapata(d);
  ASSERT_TRUE(s);
  // Two enlargement steps of 5 % multiply each side by 1.05² = 1.1025, taking 1.7707 m to 1.952 m.
  // The fragment prints this as 1.95 m with a 10.3 % increase.
  EXPECT_NEAR(s->xsapAmpliado / s->xsapBalancos, 1.1025, 1e-12);
  // σmax = 1.1e6/(1.952 × 2.283) + 50 000/1.696 + 30 000/1.45 ≈ 246 840 + 29 480 + 20 690 ≈ 297
  // 000 Pa. This is just under the 300 000 Pa admissible stress, which is why the enlargement
  // stops after two steps.
  EXPECT_NEAR(s->sigmaMax, 0.297e6, 0.001e6);
  EXPECT_LE(s->sigmaMax, d.tadm);
  // The equivalent centred load spreads the peak stress over the enlarged base and divides out the
  // 1.1 factor: 4.456 × 296 983 / 1.1 ≈ 1 203 282 N, 20.3 % above Nk.
  EXPECT_NEAR(s->neq, s->xsapAmpliado * s->ysapAmpliado * s->sigmaMax / 1.1, 1e-6);
  const auto& m = s->fragmentoDimensoes;
  auto tem = [&m](const std::string& l) { return std::find(m.begin(), m.end(), l) != m.end(); };
  EXPECT_TRUE(tem("  Verificação de dimensões devido à FLEXÃO COMPOSTA OBLÍQUA:"));
  EXPECT_TRUE(tem("      :::Xsap = 1.95 m ( acréscimo de 10.3% )"));
  EXPECT_TRUE(tem("      :::Ysap = 2.28 m ( acréscimo de 10.3% )"));
  EXPECT_TRUE(tem("      Tensão.Máx = GamaSapata * Fzk / ( Xsap * Ysap ) + Mx / Wx + My / Wy"));
  EXPECT_TRUE(tem("         :::Tensão.Máx MENOR QUE tensão admissível no solo (0.3 MPa) : OK!"));
  EXPECT_TRUE(
      tem("         :::Tensão.Mín MAIOR QUE mínimo admitido em critério (-0.01 MPa) : OK!"));
  EXPECT_TRUE(tem("  Dimensões arredondadas para múltiplo de 5cm:"));
  EXPECT_TRUE(tem("    :::Xsap = 2 m"));
  EXPECT_TRUE(tem("    :::Ysap = 2.3 m"));
  // The rigidity line for Y is accepted in either the dimension fragment or the height fragment.
  // Its value here is (2.3 - 0.5)/3 = 0.6 m.
  EXPECT_TRUE(tem("    :::H.Mín.Rigidez.Y = 0.6 m") ||
              std::find(s->fragmentoAlturas.begin(), s->fragmentoAlturas.end(),
                        "    :::H.Mín.Rigidez.Y = 0.6 m") != s->fragmentoAlturas.end());
}

// The expected slice runs from the oblique-bending heading up to, but not including, the first
// standard-reference line. Lines outside that range may change without failing here. Both ends
// must be found, or the ASSERT_NE stops the test before the slice is built.
TEST(SugestaoDeSapata, FragmentosDoExemploComMomentos) {
  DadosDaSapata d = DadosDoExemplo();
  d.mkx = 50000;
  d.mky = -30000;  // printed by its size
  const auto s = SugereSapata(d);
  ASSERT_TRUE(s);
  const auto& m = s->fragmentoDimensoes;
  auto de =
      std::find(m.begin(), m.end(), "  Verificação de dimensões devido à FLEXÃO COMPOSTA OBLÍQUA:");
  auto ate = std::find(m.begin(), m.end(), "// NBR6122 , 6.4.1 ");
  ASSERT_NE(de, m.end());
  ASSERT_NE(ate, m.end());
  // With MkY negative, both the maximum and minimum formulas still show 30000 / 1.45 with the sign
  // the formula text gives it. So the sign of the typed moment does not reach the printed numbers.
  EXPECT_EQ(
      std::vector<std::string>(de, ate),
      (std::vector<std::string>{
          "  Verificação de dimensões devido à FLEXÃO COMPOSTA OBLÍQUA:",
          "    Dimensões aumentadas devido à excentricidade da carga:",
          "      :::Xsap = 1.95 m ( acréscimo de 10.3% )",
          "      :::Ysap = 2.28 m ( acréscimo de 10.3% )",
          "    Módulo de resistência da sapata, direção X:",
          "      Wx = Xsap * Ysap² / 6",
          "      Wx = 1.952 * 2.283² / 6",
          "      :::Wx = 1.696 m³",
          "    Módulo de resistência da sapata, direção Y:",
          "      Wy = Xsap² * Ysap / 6",
          "      Wy = 1.952² * 2.283 / 6",
          "      :::Wy = 1.45 m³",
          "    Tensão máxima na base da sapata, considerando momentos:",
          "      Tensão.Máx = GamaSapata * Fzk / ( Xsap * Ysap ) + Mx / Wx + My / Wy",
          "      Tensão.Máx = 1.1 * 1000000 / ( 1.952 * 2.283 ) + 50000 / 1.696 + 30000 / 1.45",
          "      :::Tensão.Máx = 0.297 MPa",
          "         :::Tensão.Máx MENOR QUE tensão admissível no solo (0.3 MPa) : OK!",
          "    Tensão mínima na base da sapata, considerando momentos:",
          "      Tensão.Mín = GamaSapata * Fzk / ( Xsap * Ysap ) - MkX / Wx - MkY / Wy",
          "      Tensão.Mín = 1.1 * 1000000 / ( 1.952 * 2.283 ) - 50000 / 1.696 - 30000 / 1.45",
          "      :::Tensão.Mín = 0.1966 MPa",
          "         :::Tensão.Mín MAIOR QUE mínimo admitido em critério (-0.01 MPa) : OK!",
          "    Força centrada equivalente:",
          "      Nk.Centrado.Equivalente = Xsap * Ysap * SigmaMax / GamaSapata",
          "      Nk.Centrado.Equivalente = 1.952 * 2.283 * 296983.009 / 1.1",
          "      :::Nk.Centrado.Equivalente = 1203282.345 N ( acréscimo de 20.3% )"}));
}

// The whole height fragment of the centred worked footing. It starts with an empty string, the
// same blank separator on which the fixture's Bloco stops.
TEST(SugestaoDeSapata, FragmentoDeAlturasDoExemplo) {
  const auto s = SugereSapata(DadosDoExemplo());
  ASSERT_TRUE(s);
  const std::vector<std::string> esperado = {
      "",
      "::ALTURAS DA SAPATA::",
      "  Balanço na direção X:",
      "    Ca = ( Xsap - Xpil ) / 2",
      "    Ca = ( 1.8 - 0.2 ) / 2",
      "    :::Ca = 0.8 m",
      "  Balanço na direção Y:",
      "    Cb = ( Ysap - Ypil ) / 2",
      "    Cb = ( 2.1 - 0.5 ) / 2",
      "    :::Cb = 0.8 m",
      "// NBR6118:2014 , 22.6.1",
      "  Altura mínima para sapata RÍGIDA - Direção X:",
      "    H.Mín.Rigidez.X = ( Xsap - Xpil ) / 3",
      "    H.Mín.Rigidez.X = ( 1.8 - 0.2 ) / 3",
      "    :::H.Mín.Rigidez.X = 0.533 m",
      "  Altura mínima para sapata RÍGIDA - Direção Y:",
      "    H.Mín.Rigidez.Y = ( Ysap - Ypil ) / 3",
      "    H.Mín.Rigidez.Y = ( 2.1 - 0.5 ) / 3",
      "    :::H.Mín.Rigidez.Y = 0.533 m",
      "// NBR6118:2014 , 19.5.3.1",
      "  Altura mínima para tensão resistente máxima na diagonal comprimida:",
      "    Tensão de cisalhamento solicitante:",
      "      Tsd = GamaF * Nk / [ 2 * ( Xpil + Ypil ) * Hsap ]",
      "    Tensão de cisalhamento máxima resistente:",
      "      Trd2 = 0.27 * ( 1 - (1e-6) * Fck / 250 ) * Fcd",
      "    Igualando Tsd = Trd2 e isolando H:",
      "      H.Mín.Cis = GamaF * Nk / [ 2 * ( Xpil + Ypil ) * 0.27 * ( 1 - 1e-6 * Fck / 250 ) * "
      "Fcd ]",
      "      H.Mín.Cis = 1.4 * 1000000 / [ 2 * ( 0.2 + 0.5 ) * 0.27 * ( 1 - 1e-6 * 2.50e7 / 250 ) "
      "* 1.79e7 ]",
      "      :::H.Mín.Cis = 0.28 m",
      "  Adota-se o maior valor calculado de altura total, em múltiplo de 5cm:",
      "    :::Ht = 0.55 m",
      "  Determinação da altura do prisma-base:",
      "    Altura ideal para talude natural de concreto - Direção A:",
      "      H0a = Ht - tan ( 30 ) * Ca",
      "      H0a = 0.55 - tan ( 30 ) * 0.8",
      "      :::H0a = 0.088 m",
      "    Altura ideal para talude natural de concreto - Direção B:",
      "      H0b = Ht - tan ( 30 ) * Cb",
      "      H0b = 0.55 - tan ( 30 ) * 0.8",
      "      :::H0b = 0.088 m",
      "    Maior valor obtido nas duas direções:",
      "      H0 = 0.088 m",
      "    Como H0 < Ht / 3 , faz-se:",
      "      H0 = Ht / 3",
      "      H0 = 0.55 / 3",
      "      :::H0 = 0.183 m",
      "    Como H0 < 0.2 m , faz-se:",
      "      :::H0 = 0.2 m",
      "  Adotando o maior valor calculado da altura do prisma, arrendondado para múltiplo de 5cm:",
      "    :::H0 = 0.2 m"};
  // Compared line by line, so any change of wording, spacing or decimals in this printout breaks
  // the expectation.
  EXPECT_EQ(s->fragmentoAlturas, esperado);
  // Without the slope limit the prism is a third of the height.
  DadosDaSapata d = DadosDoExemplo();
  d.talude = false;
  const auto t = SugereSapata(d);
  ASSERT_TRUE(t);
  // Only the last eight lines are compared. Without the slope limit, the H0a and H0b steps are
  // absent and H0 goes straight to Ht/3 = 0.55/3 = 0.183 m, then up to 0.20 m. The prism heading
  // is indented less than in the sloped version.
  const std::vector<std::string> cauda(t->fragmentoAlturas.end() - 8, t->fragmentoAlturas.end());
  EXPECT_EQ(cauda,
            (std::vector<std::string>{
                "  Determinação da altura do prisma-base:", "    H0 = Ht / 3", "    H0 = 0.55 / 3",
                "    :::H0 = 0.183 m", "    Como H0 < 0.2 m , faz-se:", "      :::H0 = 0.2 m",
                "  Adotando o maior valor calculado da altura do prisma, arrendondado para "
                "múltiplo de 5cm:",
                "    :::H0 = 0.2 m"}));
}

// With Nk = 10 000 N the computed heights fall under their floors. The rigidity height (0.6 -
// 0.2)/3 = 0.133 m prints as 0.15 m and is raised to 0.40 m. Ca = 0.2 and Cb = 0.05 come from the
// 60 cm sides.
TEST(SugestaoDeSapata, AlturasAbaixoDosMinimosNaMemoria) {
  DadosDaSapata d = DadosDoExemplo();
  d.nk = 1e4;
  const auto s = SugereSapata(d);
  ASSERT_TRUE(s);
  const auto& h = s->fragmentoAlturas;
  // The slice starts after the "Adota-se" heading, so the rigidity and shear lines above it are
  // not part of this comparison.
  auto it = std::find(h.begin(), h.end(),
                      "  Adota-se o maior valor calculado de altura total, em múltiplo de 5cm:");
  ASSERT_NE(it, h.end());
  EXPECT_EQ(
      std::vector<std::string>(it + 1, h.end()),
      (std::vector<std::string>{
          "    Ht = 0.15 m", "  Como altura obtida menor que 40cm, adota-se:", "    :::Ht = 0.4 m",
          "  Determinação da altura do prisma-base:",
          "    Altura ideal para talude natural de concreto - Direção A:",
          "      H0a = Ht - tan ( 30 ) * Ca", "      H0a = 0.4 - tan ( 30 ) * 0.2",
          "      :::H0a = 0.285 m", "    Altura ideal para talude natural de concreto - Direção B:",
          "      H0b = Ht - tan ( 30 ) * Cb", "      H0b = 0.4 - tan ( 30 ) * 0.05",
          "      :::H0b = 0.371 m",
          "    Maior valor obtido nas duas direções:", "      H0 = 0.371 m",
          "  Adotando o maior valor calculado da altura do prisma, arrendondado para múltiplo "
          "de 5cm:",
          "    :::H0 = 0.4 m"}));
  // The plan sides below 60 cm in the dimension fragment.
  const auto& m = s->fragmentoDimensoes;
  // Each side below 60 cm gets its own line, so both must be present when both are raised to the
  // floor.
  EXPECT_NE(std::find(m.begin(), m.end(), "    :::Xsap < 60cm      Será adotado Xsap = 60cm !"),
            m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "    :::Ysap < 60cm      Será adotado Ysap = 60cm !"),
            m.end());
}

TEST(SugestaoDeSapata, SemTamanhoQueAtendaAsTensoesOuComDadosInvalidos) {
  DadosDaSapata d = DadosDoExemplo();
  d.mkx = 50000;
  d.tadmMin = 0.29e6;  // σmin only falls as the base grows: never reached
  // No suggestion also results when the minimum stress cannot be met at any size. The table then
  // checks one refused datum at a time over otherwise valid worked data, each expecting no
  // suggestion at all.
  EXPECT_FALSE(SugereSapata(d));
  struct Caso {
    const char* nome;
    // A plain function pointer: the captureless lambdas of the table convert to it, and each one
    // alters a fresh copy of the worked data.
    void (*altera)(DadosDaSapata&);
  };
  const Caso casos[] = {
      {"tadm zero", [](DadosDaSapata& x) { x.tadm = 0; }},
      {"tadm negativa", [](DadosDaSapata& x) { x.tadm = -1e5; }},
      {"pilar nulo", [](DadosDaSapata& x) { x.xpil = 0; }},
      {"fck negativo", [](DadosDaSapata& x) { x.fck = -25e6; }},
      {"gama sapata nulo", [](DadosDaSapata& x) { x.gamaSapata = 0; }},
      {"d1 negativo", [](DadosDaSapata& x) { x.d1 = -0.01; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosDaSapata x = DadosDoExemplo();
    c.altera(x);
    EXPECT_FALSE(SugereSapata(x));
  }
}

// The core check uses MkY to size X and MkX to size Y: for example, 6 × 100 000 / 100 000 = 6 m
// along Y in the second row. The absolute value makes the negative-moment row face the same limits
// as positive moments. Rows with xsap 0 check only the limits, while the first two rows also pin
// the rounded sides.
TEST(SugestaoDeSapata, ResultanteDentroDoNucleoDaBase) {
  struct Caso {
    const char* nome;
    double nk, mkx, mky, tadmMin;  // N, N·m, Pa
    double xsap, ysap;             // expected suggestion, m (0: only the core is checked)
  };
  const Caso casos[] = {
      // 5 tf with 8 000 kgf·m: the stresses alone stopped at 1.25 x 2.48 m (130 x 250 cm) with
      // the resultant 1.6 m from the centre; the core asks Ysap >= 9.6 m.
      {"5 tf, MkX 8 000, mínima -0.5", 50000, 80000, 0, -0.05e6, 4.95, 9.75},
      // 10 tf with 10 000 kgf·m: Ysap >= 6 m instead of 0.2 MPa "OK!" on a base the load leaves.
      {"10 tf, MkX 10 000, mínima -1", 100000, 100000, 0, -0.1e6, 3.7, 6.05},
      {"MkY só", 300000, 0, 50000, -0.05e6, 0, 0},
      {"biaxial, mínima -3", 400000, 80000, 20000, -0.3e6, 0, 0},
      {"biaxial, mínima zero", 100000, 30000, 30000, 0, 0, 0},
      {"momentos negativos", 100000, -30000, -30000, -0.1e6, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosDaSapata d = DadosDoExemplo();
    d.nk = c.nk;
    d.mkx = c.mkx;
    d.mky = c.mky;
    d.tadmMin = c.tadmMin;
    const auto s = SugereSapata(d);
    ASSERT_TRUE(s);
    // The core is computed from the raw Nk and moments, without GamaSapata. The soil stresses, by
    // contrast, include it.
    const NucleoDaBase n = CalculaNucleoDaBase(c.nk, c.mkx, c.mky);
    EXPECT_NEAR(n.xMinimo, 6 * std::fabs(c.mky) / c.nk, 1e-12);
    EXPECT_NEAR(n.yMinimo, 6 * std::fabs(c.mkx) / c.nk, 1e-12);
    // Before the 60 cm floor and the rounding, which only enlarge the base.
    EXPECT_GE(s->xsapAmpliado, n.xMinimo - 1e-9);
    EXPECT_GE(s->ysapAmpliado, n.yMinimo - 1e-9);
    // Both soil-stress limits must hold at the suggested size, not only the core.
    EXPECT_LE(s->sigmaMax, d.tadm + 1e-9);
    EXPECT_GE(s->sigmaMin, d.tadmMin - 1e-9);
    if (c.xsap > 0) {
      EXPECT_NEAR(s->xsap, c.xsap, 1e-9);
      EXPECT_NEAR(s->ysap, c.ysap, 1e-9);
    }
  }
}

// ArredondaPara5cm takes centimetres and rounds up to a multiple of 5. Floating-point noise around
// a multiple, as in 60.00000000000001 or 59.99999999999999, stays at 60. A real excess such as
// 175.001 still goes up to 180, and 0.5 cm gives 5.
TEST(SugestaoDeSapata, ArredondamentoPara5cmDecididoEmDecimais) {
  struct Caso {
    double cm, esperado;
  };
  const Caso casos[] = {{177.07, 180},           {175, 175},     {60.00000000000001, 60},
                        {59.99999999999999, 60}, {175.001, 180}, {0.5, 5}};
  for (const Caso& c : casos) EXPECT_DOUBLE_EQ(ArredondaPara5cm(c.cm), c.esperado) << c.cm;
  // 230 × 0.01 × 100 - 50 is 180 in exact arithmetic. Whatever error the floating-point product
  // carries, the result must stay 180 rather than move to 185.
  EXPECT_DOUBLE_EQ(ArredondaPara5cm(230 * 0.01 * 100 - 50), 180);
}

// The design takes the data, a fixed geometry and fyd = 500 MPa / 1.15 = 434.78 MPa. σmax =
// 1.1e6/(1.8 × 2.1) = 291 005 Pa. Without moments Neq equals Nk = 1e6 N.
TEST(DimensionamentoDaSapata, ExemploResolvido) {
  const DadosDaSapata d = DadosDoExemplo();
  const GeometriaDaSapata g{1.8, 2.1, 0.55, 0.20};
  const DimensionamentoDaSapata r = DimensionaSapata(d, g, 500e6 / 1.15, false);
  EXPECT_NEAR(r.sigmaMax, 0.2910e6, 0.0001e6);
  EXPECT_NEAR(r.neq, 1e6, 1e-6);
  // τsd = 1.4 × 1e6 / (2 × (0.2 + 0.5) × 0.5) = 2.0 MPa, using D = Ht - D1 = 0.55 - 0.05 = 0.5 m.
  // This stays below Trd2 = 4.339 MPa, so no strut crushing is reported.
  EXPECT_NEAR(r.tauSd, 2.0e6, 1e-6);
  EXPECT_NEAR(r.tauRd2, 4.339e6, 0.001e6);
  EXPECT_FALSE(r.bielaEsmagada);
  // The volume is a frustum plus a prism: (Ht - H0)/3·(A + a + √(A·a)) + A·H0, with A = 3.78 m²
  // and a = 0.1 m². √0.378 = 0.6148, giving about 1.28 m³.
  EXPECT_NEAR(r.volume, 0.35 / 3 * (3.78 + 0.1 + 0.614817) + 0.756, 1e-6);
  EXPECT_NEAR(r.z, 0.50, 1e-12);
  // Tx = 1.1 × 1e6 × (1.8 - 0.2) / (8 × 0.5) = 440 000 N. Ty is equal because both overhangs are
  // 1.6 m.
  EXPECT_NEAR(r.tx, 440000, 1e-6);
  EXPECT_NEAR(r.ty, 440000, 1e-6);
  // ASx = 1.4 × 440 000 / 434.78e6 = 1.4168e-3 m², expressed here in cm² as 14.168.
  EXPECT_NEAR(r.asxNecessaria, 14.168, 1e-3);
  // The minimum ratio is 0.078 × 25^(2/3) × 1e6 / fyd = 0.078 × 8.55 / 434.78 = 0.001534.
  // Multiplied by 0.67·Ht·Ysap·1e4 it gives 11.87 cm² along X, and with Xsap instead it gives
  // 10.17 cm² along Y.
  EXPECT_NEAR(r.rhoMinima, 0.001534, 1e-6);
  EXPECT_NEAR(r.asxMinima, 11.87, 0.005);
  EXPECT_NEAR(r.asyMinima, 10.17, 0.005);
  // The required 14.168 cm² exceeds the 11.87 cm² minimum, so it is kept. Per metre this is
  // 14.168/2.1 = 6.75 cm²/m, and along Y 14.168/1.8 = 7.87 cm²/m.
  EXPECT_DOUBLE_EQ(r.asx, r.asxNecessaria);
  EXPECT_NEAR(r.asx / g.ysap, 6.75, 0.005);
  EXPECT_NEAR(r.asy / g.xsap, 7.87, 0.005);

  // Minimum heights of the same footing typed with Ht 50 cm: rigidity governs (53.3 cm).
  const AlturasMinimas a = CalculaAlturasMinimas(d, {1.8, 2.1, 0.50, 0.20});
  // With Ht typed as 0.50, the rigidity minimum is still 1.6/3 = 0.533 m and is reported
  // unrounded. That is why a typed 50 cm later draws the "53.3 cm" notice.
  EXPECT_NEAR(a.htMinimo, 1.6 / 3, 1e-12);
  EXPECT_NEAR(a.hMinCis, 0.2805, 1e-4);
  EXPECT_NEAR(a.h0Minimo, 0.20, 1e-12);
  // Moments by their size: σ under a 2.0 x 2.3 m base, 50 and 30 kN·m.
  const TensoesNoSolo t = CalculaTensoesNoSolo(1.1, 1e6, 50000, -30000, 2.0, 2.3);
  // Wx = Xsap·Ysap²/6 = 2.0 × 5.29 / 6 = 1.7633 m³ and Wy = Xsap²·Ysap/6 = 4 × 2.3 / 6 = 1.5333
  // m³.
  EXPECT_NEAR(t.wx, 1.763333, 1e-6);
  EXPECT_NEAR(t.wy, 1.533333, 1e-6);
  // The centred part is 1.1e6/4.6 = 239 130 Pa. The negative MkY still adds 30 000/1.5333 to σmax
  // and subtracts it from σmin.
  EXPECT_NEAR(t.sigmaMax, 239130.43 + 28355.39 + 19565.22, 0.05);
  EXPECT_NEAR(t.sigmaMin, 239130.43 - 28355.39 - 19565.22, 0.05);
}

// ---------------------------------------------------------------------------------------------
// The panel reaction

TEST(SugestaoAoEditar, PreencheEnquantoODigitaEmCmOuEmMetros) {
  // Typing the worked data fills the four dimension fields in centimetres with the suggested 1.8 ×
  // 2.1 m base and the 0.55 and 0.20 m heights. They stay enabled, so the user can overwrite them.
  Entradas e = Digita(kExemplo);
  EXPECT_EQ(e.Texto(sap::kAs), "180");
  EXPECT_EQ(e.Texto(sap::kBs), "210");
  EXPECT_EQ(e.Texto(sap::kHt), "55");
  EXPECT_EQ(e.Texto(sap::kH0), "20");
  for (const char* n : {sap::kAs, sap::kBs, sap::kHt, sap::kH0})
    EXPECT_TRUE(e.Campo(n).habilitado) << n;

  // In SI: metres with the digits the suggestion has, so the fields hold the suggestion itself.
  Entradas si = Digita({{sap::kUnidadesSI, "1"},
                        {sap::kTipoAco, "1"},
                        {sap::kFck, "25"},
                        {sap::kAp, "0.2"},
                        {sap::kBp, "0.5"},
                        {sap::kFzk, "1000"},
                        {sap::kMkXX, "0"},
                        {sap::kMkYY, "0"},
                        {sap::kTadm, "0.3"},
                        {sap::kD1, "0.05"},
                        {sap::kTadmMinima, "-0.01"}});
  // The same footing in SI: the fields hold metres, "1.8" rather than "180", with the digits of
  // the suggestion itself.
  EXPECT_EQ(si.Texto(sap::kAs), "1.8");
  EXPECT_EQ(si.Texto(sap::kBs), "2.1");
  EXPECT_EQ(si.Texto(sap::kHt), "0.55");
  EXPECT_EQ(si.Texto(sap::kH0), "0.2");
}

TEST(SugestaoAoEditar, ChaveCamposVaziosEEdicoesDoUsuario) {
  // Switching off empties the four fields; on again fills them.
  Entradas e = Digita(Com(kExemplo, {{sap::kUtilizarIdeais, "0"}}));
  for (const char* n : {sap::kAs, sap::kBs, sap::kHt, sap::kH0}) {
    EXPECT_EQ(e.Texto(n), "") << n;
    EXPECT_TRUE(e.Campo(n).habilitado) << n;
  }
  // With the switch off, other edits do not suggest.
  e.Define(sap::kFzk, "120");
  SugestaoAoEditar(e, sap::kFzk);
  EXPECT_EQ(e.Texto(sap::kAs), "");
  e.Define(sap::kUtilizarIdeais, "1");
  SugestaoAoEditar(e, sap::kUtilizarIdeais);
  EXPECT_NE(e.Texto(sap::kAs), "");

  // An empty load clears the plan sides and leaves the heights.
  Entradas v = Digita(Com(kExemplo, {{sap::kFzk, ""}}));
  EXPECT_EQ(v.Texto(sap::kAs), "");
  EXPECT_EQ(v.Texto(sap::kBs), "");
  EXPECT_EQ(v.Texto(sap::kHt), "55");

  // What the user types in a dimension field is not overwritten.
  Entradas u = Digita(Com(kExemplo, {{sap::kAs, "200"}}));
  EXPECT_EQ(u.Texto(sap::kAs), "200");

  // A later change of fck or D1 moves the suggested heights too.
  Entradas f = Digita(Com(kExemplo, {{sap::kFck, "150"}, {sap::kD1, "30"}}));
  EXPECT_EQ(f.Texto(sap::kHt), "70");

  // A text that is not a number, or no size meeting the stresses: the fields keep what they had.
  Entradas n = Digita(Com(kExemplo, {{sap::kFzk, "12,5"}}));
  EXPECT_EQ(n.Texto(sap::kAs), "180");
  // An area that overflows: no suggestion, no exception out of the reaction.
  Entradas x = Digita(Com(kExemplo, {{sap::kFzk, "1e11"}}));
  // Tadm 1e-300 on top of an already huge load makes the area overflow. The reaction must neither
  // throw nor change the As it wrote before.
  const std::string grande = x.Texto(sap::kAs);
  x.Define(sap::kTadm, "1e-300");
  EXPECT_NO_THROW(SugestaoAoEditar(x, sap::kTadm));
  EXPECT_EQ(x.Texto(sap::kAs), grande);
  Entradas t = Digita(Com(kExemplo, {{sap::kMkXX, "5000"}}));
  const std::string antes = t.Texto(sap::kAs);
  EXPECT_NE(antes, "180");
  // 2.9 kgf/cm² is 0.29 MPa of minimum stress, which no size reaches with this moment. As keeps
  // the suggestion made for MkX 5000.
  t.Define(sap::kTadmMinima, "2.9");
  SugestaoAoEditar(t, sap::kTadmMinima);
  EXPECT_EQ(t.Texto(sap::kAs), antes);
}

// ---------------------------------------------------------------------------------------------
// Runs

TEST_F(Sapata, ExemploResolvidoComSugestao) {
  // A completed run with the suggestion issues no note and exactly one message. The message joins
  // the three results with CRLF line breaks.
  ASSERT_EQ(Calcula(kExemplo), FimDaExecucao::Concluida);
  EXPECT_TRUE(servicos.notas.empty());
  ASSERT_EQ(servicos.mensagens.size(), 1u);
  EXPECT_EQ(servicos.mensagens[0],
            "ÁREA DE AÇO DIREÇÃO X\r\n14.2 cm²\r\n\r\nÁREA DE AÇO DIREÇÃO Y\r\n14.2 cm²\r\n\r\n"
            "VOLUME DA SAPATA\r\n1.28 m³");
  // Named values are in SI: forces in N, ASx in m² (14.168e-4 m² is 14.168 cm²), and the volume in
  // m³.
  EXPECT_NEAR(Valor("Tx"), 440000, 1e-6);
  EXPECT_NEAR(Valor("Ty"), 440000, 1e-6);
  EXPECT_NEAR(Valor("ASx"), 14.168e-4, 1e-7);
  EXPECT_NEAR(Valor("Neq"), 1e6, 1e-6);
  EXPECT_NEAR(Valor("SigmaMax"), 291005.29, 0.01);
  EXPECT_NEAR(Valor("Volume"), 1.28, 0.005);

  ASSERT_FALSE(Memoria().empty());
  // The first memory entry is a single string holding several CRLF-separated lines. It is
  // therefore matched by its start and end, not with TemLinha.
  EXPECT_TRUE(Memoria()[0].starts_with("::CONVENÇÃO DE VARIÁVEIS::\r\n  Fck: "));
  EXPECT_TRUE(Memoria()[0].ends_with("  Observação: unidades em S.I.\r"));
  // The inputs are echoed in SI after conversion: Nk 1 000 000 N and Tadm 300 000 Pa, with the
  // column in metres.
  EXPECT_EQ(Bloco("::DADOS DE ENTRADA::"),
            (std::vector<std::string>{"::DADOS DE ENTRADA::", "  GamaC: 1.4", "  GamaS: 1.15",
                                      "  GamaF: 1.4", "  Fck(MPa): 25", "  Fyk(MPa): 500",
                                      "  Nk(N): 1000000", "  MkX(N.m): 0", "  MkY(N.m): 0",
                                      "  Tadm(Pa): 300000", "  Xpil(m): 0.2", "  Ypil(m): 0.5"}));
  EXPECT_TRUE(TemLinha("::DIMENSÕES DA SAPATA::"));
  EXPECT_TRUE(TemLinha("::ALTURAS DA SAPATA::"));
  // The sizes in the fields are recognised as the suggestion, so the imposed-dimension section is
  // not written.
  EXPECT_FALSE(TemLinha("::DIMENSÕES IMPOSTAS DA SAPATA::"));
  EXPECT_TRUE(TemLinha(
      "      H.Mín.Cis = 1.4 * 1000000 / [ 2 * ( 0.2 + 0.5 ) * 0.27 * ( 1 - 1e-6 * 2.50e7 / 250 ) "
      "* 1.79e7 ]"));
  EXPECT_EQ(Bloco("::VOLUME DE CONCRETO::"),
            (std::vector<std::string>{
                "::VOLUME DE CONCRETO::", "  Volume da sapata centrada:",
                "    Volume = ( Ht - H0 ) / 3 * ( Xsap * Ysap + Xpil * Ypil + Sqrt( Xsap * Ysap * "
                "Xpil * Ypil ) ) + Xsap * Ysap * H0",
                "    Volume = ( 0.55 - 0.2 ) / 3 * ( 1.8 * 2.1 + 0.2 * 0.5 + Sqrt( 1.8 * 2.1 * 0.2 "
                "* 0.5 ) ) + 1.8 * 2.1 * 0.2",
                "    :::Volume = 1.28 m³"}));
  EXPECT_EQ(
      Bloco("::CÁLCULO DOS ESFORÇOS PELO MÉTODO DAS BIELAS-TIRANTES::"),
      (std::vector<std::string>{
          "::CÁLCULO DOS ESFORÇOS PELO MÉTODO DAS BIELAS-TIRANTES::", "  Altura útil:",
          "    D = Ht - D1", "    D = 0.55 - 0.05", "    D = 0.5 m",
          "  Tração máxima nos tirantes:", "    Direção X:",
          "      Tx = GamaSapata * Nk * ( Xsap - Xpil ) / ( 8 * Z )",
          "      Tx = 1.1 * 1000000 * ( 1.8 - 0.2 ) / ( 8 * 0.5 )", "      :::Tx = 440000 N",
          "    Direção Y:", "      Ty = GamaSapata * Nk * ( Ysap - Ypil ) / ( 8 * Z )",
          "      Ty = 1.1 * 1000000 * ( 2.1 - 0.5 ) / ( 8 * 0.5 )", "      :::Ty = 440000 N"}));
  // Here ASx and ASy print as 14.17 cm², while the closing message shows 14.2 cm². The memory and
  // the message round differently.
  EXPECT_EQ(Bloco("::DIMENSIONAMENTO DA ARMADURA DE TRAÇÃO::"),
            (std::vector<std::string>{
                "::DIMENSIONAMENTO DA ARMADURA DE TRAÇÃO::",
                "  Área total de aço na direção X:",
                "    ASx = GamaF * Tx / Fyd",
                "    ASx = 1.4 * 440000 / 434782608.696",
                "    :::ASx = 14.17 cm²",
                "  Área total de aço na direção Y:",
                "    ASy = GamaF * Ty / Fyd",
                "    ASy = 1.4 * 440000 / 434782608.696",
                "    :::ASy = 14.17 cm²",
                "// NBR6118:2014 , 17.3.5.2.1",
                "  Taxa mínima de armadura para Fck = 25 MPa <= 50 MPa :",
                "    Taxa.Mínima = ( 0.2 * Fct / Fyd )",
                "    Taxa.Mínima = ( 0.078 * ( Fck / 1e6 ) ^ ( 2 / 3 ) * 1e6 / Fyd )",
                "    Taxa.Mínima = ( 0.078 * ( 25 ) ^ ( 2 / 3 ) * 1e6 / 434782608.696 )",
                "    :::Taxa.Mínima = 0.153%",
                "  Armadura mínima na direção X:",
                "    ASx.Mínimo = 0.67 * Taxa.Mínima * Ht * Ysap * 1e4",
                "    ASx.Mínimo = 0.67 * 0.153% * 0.55 * 2.1 * 1e4",
                "    :::ASx.Mínimo = 11.87 cm²",
                "  Armadura mínima na direção Y:",
                "    ASy.Mínimo = 0.67 * Taxa.Mínima * Ht * Xsap * 1e4",
                "    ASy.Mínimo = 0.67 * 0.153% * 0.55 * 1.8 * 1e4",
                "    :::ASy.Mínimo = 10.17 cm²",
                "  Como ASx >= ASx.Mín:",
                "    ASx = ASx.Necessário",
                "    ASx = 14.17 cm² ( 6.75 cm²/m )      SOLUÇÃO!      ",
                "  Como ASy >= ASy.Mín:",
                "    ASy = ASy.Necessário",
                "    ASy = 14.17 cm² ( 7.87 cm²/m )      SOLUÇÃO!      "}));
  // Bar counts are the smallest that cover 14.168 cm², for example 29 bars of 8 mm. Spacings are
  // taken across the 2.1 m width: 210/19 = 11.05 is listed as 11 and 210/8 = 26.25 as 26.
  EXPECT_EQ(Bloco("::ARMADURA NA DIREÇÃO X::"),
            (std::vector<std::string>{
                "::ARMADURA NA DIREÇÃO X::", "  BITOLA CA50 E ESPAÇAMENTO (cm):",
                "   29 Ø 8 c/7    -cinzaescuro", "   19 Ø 10 c/11     -verdeclaro -negrito",
                "   12 Ø 12.5 c/17.5     -verdeclaro -negrito", "   8 Ø 16 c/26   -cinzaclaro"}));
  // The same counts spread across Xsap = 1.8 m: 180/19 = 9.47 is listed as 9, 180/12 = 15 and
  // 180/8 = 22.5.
  EXPECT_EQ(Bloco("::ARMADURA NA DIREÇÃO Y::"),
            (std::vector<std::string>{
                "::ARMADURA NA DIREÇÃO Y::", "  BITOLA CA50 E ESPAÇAMENTO (cm):",
                "   29 Ø 8 c/6    -cinzaescuro", "   19 Ø 10 c/9    -cinzaescuro",
                "   12 Ø 12.5 c/15     -verdeclaro -negrito", "   8 Ø 16 c/22.5    -cinzaescuro"}));
}

TEST_F(Sapata, MesmaSapataEmUnidadesSIPeloCaminhoSugerido) {
  // The suggestion is written in metres with all its digits (Ht 0.55), so the run recognises it
  // and designs the worked footing, as in usual units.
  ASSERT_EQ(Calcula({{sap::kUnidadesSI, "1"},
                     {sap::kTipoAco, "1"},
                     {sap::kFck, "25"},
                     {sap::kAp, "0.2"},
                     {sap::kBp, "0.5"},
                     {sap::kFzk, "1000"},
                     {sap::kMkXX, "0"},
                     {sap::kMkYY, "0"},
                     {sap::kTadm, "0.3"},
                     {sap::kD1, "0.05"},
                     {sap::kTadmMinima, "-0.01"}}),
            FimDaExecucao::Concluida);
  EXPECT_TRUE(TemLinha("::DIMENSÕES DA SAPATA::"));
  // The imposed-height heading would appear if the heights written in metres were not recognised
  // as the suggestion.
  EXPECT_FALSE(TemLinha("::ALTURAS IMPOSTAS DA SAPATA::"));
  EXPECT_NEAR(Valor("Tx"), 440000, 1e-6);
}

TEST_F(Sapata, ExemploComMomentos) {
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kMkXX, "5000"}, {sap::kMkYY, "3000"}})),
            FimDaExecucao::Concluida);
  // The suggestion for the moment case is 2.0 × 2.3 m with Ht = (2.3 - 0.5)/3 = 0.6 m. The memory
  // shows the 5000 kgf·m moment as 50 000 N·m.
  EXPECT_EQ(entradas.Texto(sap::kAs), "200");
  EXPECT_EQ(entradas.Texto(sap::kBs), "230");
  EXPECT_EQ(entradas.Texto(sap::kHt), "60");
  EXPECT_TRUE(TemLinha("  Verificação de dimensões devido à FLEXÃO COMPOSTA OBLÍQUA:"));
  EXPECT_TRUE(TemLinha("::ALTURAS DA SAPATA::"));
  EXPECT_TRUE(TemLinha("  MkX(N.m): 50000"));
  // Neq comes from the largest soil stress of the rounded base.
  const double w1 = 2.0 * 2.3 * 2.3 / 6, w2 = 2.0 * 2.0 * 2.3 / 6;
  const double smax = 1.1e6 / (2.0 * 2.3) + 50000 / w1 + 30000 / w2;
  EXPECT_NEAR(Valor("Neq"), 2.0 * 2.3 * smax / 1.1, 1e-6);
  // The ties use Neq in place of Nk: Tx = 1.1·Neq·(2.0 - 0.2)/(8·Z), with Z = 0.60 - 0.05 = 0.55
  // m.
  EXPECT_NEAR(Valor("Tx"), 1.1 * Valor("Neq") * 1.8 / (8 * 0.55), 1e-6);
}

TEST_F(Sapata, CaminhosDoDimensionamento) {
  // Column-base stress above 20 % of fcd: Z = 0.85·D and the ties grow by 1/0.85.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kLimitarTensaoBasePilar, "1"}})),
            FimDaExecucao::Concluida);
  // σp = 1 000 000 × 1.4 / (0.2 × 0.5) = 14 MPa, above 20 % of fcd (0.2 × 17.86 = 3.57 MPa). So Z
  // = 0.85 × 0.5 = 0.425 m, and Tx grows to 440 000/0.85.
  EXPECT_NEAR(Valor("Z"), 0.425, 1e-12);
  EXPECT_NEAR(Valor("Tx"), 440000 / 0.85, 1e-6);
  EXPECT_TRUE(TemLinha("    Tensão = 1000000 * 1.4 / ( 0.2 * 0.5 )"));
  EXPECT_TRUE(TemLinha("    :::Tensão = 14 MPa"));
  EXPECT_TRUE(
      TemLinha("      Tensão de compressão (14 MPa) maior que 20% de Fcd (3.57 MPa), adota-se Z = "
               "0.85 * D !"));

  // A large column: σp below 20 % of fcd keeps Z = D.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kLimitarTensaoBasePilar, "1"},
                                   {sap::kAp, "60"},
                                   {sap::kBp, "60"},
                                   {sap::kFzk, "30"}})),
            FimDaExecucao::Concluida);
  // A 60 × 60 cm column under 30 tf gives σp = 300 000 × 1.4 / 0.36 ≈ 1.17 MPa. That is below 3.57
  // MPa, so Z = Ht - D1.
  EXPECT_NEAR(Valor("Z"), Valor("Ht") - 0.05, 1e-12);
  EXPECT_TRUE(std::any_of(Memoria().begin(), Memoria().end(), [](const std::string& l) {
    return l.ends_with("MPa), adota-se Z = D !") && l.find("menor que 20% de Fcd") != l.npos;
  }));

  // fck 20 MPa: the ratio 0.132 % is raised to 0.15 %; the minimum then governs a light footing.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kFck, "200"}, {sap::kFzk, "20"}})),
            FimDaExecucao::Concluida);
  // fck 200 kgf/cm² is 20 MPa: 0.078 × 20^(2/3) / 434.78 = 0.00132, printed 0.132 % and then
  // raised to the 0.15 % floor.
  EXPECT_TRUE(TemLinha("    Taxa.Mínima = 0.132%"));
  EXPECT_TRUE(TemLinha("    Como 0.13% < 0.15% , adota-se:"));
  EXPECT_TRUE(TemLinha("      :::Taxa.Mínima =  0.15% "));
  EXPECT_TRUE(TemLinha("  Como ASx < ASx.Mín:"));
  EXPECT_TRUE(TemLinha("    ASx = ASx.Mín"));
  const double ht = Valor("Ht"), ys = Valor("Ysap");
  // ASx equals the minimum, 0.67 × 0.0015·Ht·Ysap, in m², without the 1e4 factor the memory uses
  // for cm².
  EXPECT_NEAR(Valor("ASx"), 0.67 * 0.0015 * ht * ys, 1e-12);

  // fck above 50 MPa: the logarithmic law.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kFck, "600"}})), FimDaExecucao::Concluida);
  // fck 600 kgf/cm² is 60 MPa, above 50 MPa. The ratio then uses 0.5512·ln(1 + 0.11·fck) instead
  // of the power law.
  EXPECT_TRUE(TemLinha("  Taxa mínima de armadura para Fck = 60 MPa > 50MPa :"));
  EXPECT_TRUE(TemLinha("    Taxa.Mínima = ( 0.5512 * ln( 1 + 0.11 * 60 ) * 1e6 / 434782608.696 )"));

  // CA60 listing header and series.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kTipoAco, "2"}})), FimDaExecucao::Concluida);
  EXPECT_TRUE(TemLinha("  BITOLA CA60 E ESPAÇAMENTO (cm):"));

  // Listing off: no bar section.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kListarEspacamentos, "0"}})), FimDaExecucao::Concluida);
  EXPECT_FALSE(TemLinha("::ARMADURA NA DIREÇÃO X::"));
}

TEST_F(Sapata, DimensoesImpostas) {
  // Typed plan and heights that differ from the suggestion.
  ASSERT_EQ(
      Calcula(Com(kExemplo,
                  {{sap::kAs, "200"}, {sap::kBs, "220"}, {sap::kHt, "60"}, {sap::kH0, "25"}})),
      FimDaExecucao::Concluida);
  // 2.0 × 2.2 = 4.4 m² exceeds the 3.667 m² minimum. Ht.Mínimo is max((2.0 - 0.2)/3, (2.2 -
  // 0.5)/3) = 0.6 m, matching the typed height.
  EXPECT_EQ(Bloco("::DIMENSÕES IMPOSTAS DA SAPATA::"),
            (std::vector<std::string>{
                "::DIMENSÕES IMPOSTAS DA SAPATA::", "    :::Xsap = 2 m", "    :::Ysap = 2.2 m",
                "  Área mínima:", "    Área.Mínima = 3.667m² < Xsap * Ysap  OK!"}));
  EXPECT_EQ(Bloco("::ALTURAS IMPOSTAS DA SAPATA::"),
            (std::vector<std::string>{
                "::ALTURAS IMPOSTAS DA SAPATA::", "    :::Ht = 0.6 m", "    :::H0 = 0.25 m",
                "  Valores mínimos:", "    Ht.Mínimo = 0.6 m", "    H0.Mínimo = 0.2 m"}));

  // An area between 0.99·Amin and Amin passes the area check with the warning line; without
  // moments its soil stress is then above Tadm.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kAs, "175"}, {sap::kBs, "209"}})),
            FimDaExecucao::Interrompida);
  // 1.75 × 2.09 = 3.6575 m² lies between 0.99 × 3.667 = 3.630 and 3.667, so the area passes with
  // ATENÇÃO. Then 1.1e6/3.6575 = 300 752 Pa exceeds Tadm, and the run stops with 0.301 MPa.
  EXPECT_TRUE(TemLinha("    Área.Mínima = 3.667m² > Xsap * Ysap  ATENÇÃO!"));
  EXPECT_EQ(UltimaNota(), "REDIMENSIONE\r\nTENSÃO MÁXIMA NO SOLO ACIMA DO ADMITIDO (0.301 MPa)");

  // Ht below its minimum: a notice that stays, and the run goes on.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kHt, "50"}})), FimDaExecucao::Concluida);
  ASSERT_EQ(servicos.notas.size(), 1u);
  // 53.3 cm is (2.1 - 0.5)/3 for the suggested sizes. The error-type notice is issued, yet the run
  // completes.
  EXPECT_EQ(servicos.notas[0].Texto,
            "ATENÇÃO\r\nALTURA TOTAL ( 50 cm ) MENOR QUE MÍNIMO ( 53.3 cm )");
  EXPECT_EQ(servicos.notas[0].TipoDaNota, kNotaErro);
  EXPECT_EQ(servicos.notas[0].TempoParaAutoFechar, 0);

  // A side ratio above 3 warns and goes on.
  ASSERT_EQ(
      Calcula(Com(kExemplo,
                  {{sap::kAs, "100"}, {sap::kBs, "400"}, {sap::kHt, "120"}, {sap::kH0, "100"}})),
      FimDaExecucao::Concluida);
  // 400/100 = 4 exceeds the side ratio of 3. The run warns and still completes.
  EXPECT_EQ(servicos.notas.at(0).Texto, "ATENÇÃO\r\nProporção entre lados menor que 3.");
  EXPECT_EQ(servicos.notas.at(0).TipoDaNota, kNotaAviso);
}

TEST_F(Sapata, Falhas) {
  struct Caso {
    const char* nome;
    Campos campos;
    std::string texto;
    int tipo;
    int tempo;
  };
  const std::string invalidos = "DADOS INVÁLIDOS\r\n";
  // Area row: 1.7 × 2.1 = 3.57 m² is below 0.99 × 3.667. Core rows: 60 000 kgf·m is 600 000 N·m,
  // and 6 × 600 000 / 1 000 000 = 3.6 m exceeds the typed 3.0 m. Maximum-stress row: 291 005 + 500
  // 000/(1.8 × 2.1²/6) ≈ 328 800 Pa, printed 0.329 MPa. In this table, zero values of column,
  // load, stress or fck give error notes, while negative ones give warnings.
  const Caso casos[] = {
      {"área insuficiente",
       {{sap::kAs, "170"}, {sap::kBs, "210"}},
       "ERRO. Área insuficiente.\r\nÁrea Mín.(m²): 3.67",
       kNotaErro,
       0},
      {"Xsap abaixo de 60 cm",
       {{sap::kFzk, "1"}, {sap::kAs, "55"}, {sap::kBs, "60"}},
       "ERRO\r\nXsap menor que 60cm.",
       kNotaErro,
       -1},
      {"Ysap abaixo de 60 cm",
       {{sap::kFzk, "1"}, {sap::kAs, "60"}, {sap::kBs, "55"}},
       "ERRO\r\nYsap menor que 60cm.",
       kNotaErro,
       -1},
      {"fora do núcleo em X",
       {{sap::kMkYY, "60000"}, {sap::kAs, "300"}, {sap::kBs, "300"}},
       "REDIMENSIONE\r\nDIMENSÃO X MENOR QUE MÍNIMO (3.6 m)",
       kNotaErro,
       -1},
      {"fora do núcleo em Y",
       {{sap::kMkXX, "60000"}, {sap::kAs, "300"}, {sap::kBs, "300"}},
       "REDIMENSIONE\r\nDIMENSÃO Y MENOR QUE MÍNIMO (3.6 m)",
       kNotaErro,
       -1},
      {"tensão máxima",
       {{sap::kMkXX, "5000"}, {sap::kAs, "180"}, {sap::kBs, "210"}},
       "REDIMENSIONE\r\nTENSÃO MÁXIMA NO SOLO ACIMA DO ADMITIDO (0.329 MPa)",
       kNotaErro,
       -1},
      {"tensão mínima",
       {{sap::kMkXX, "5000"}, {sap::kTadmMinima, "1.2"}, {sap::kAs, "300"}, {sap::kBs, "300"}},
       "REDIMENSIONE\r\nTENSÃO MÍNIMA NO SOLO ABAIXO DO ADMITIDO",
       kNotaErro,
       -1},
      // Both eccentricities inside the core, σmin = 55 - 60 = -5 kPa, above the accepted
      // -10 kPa: imposed sizes must keep the whole base compressed.
      {"tração sob a base",
       {{sap::kFzk, "20"},
        {sap::kMkXX, "4000"},
        {sap::kMkYY, "4000"},
        {sap::kAs, "200"},
        {sap::kBs, "200"}},
       "REDIMENSIONE\r\nAS DIMENSÕES INFORMADAS NÃO SÃO SATISFATÓRIAS",
       kNotaErro,
       -1},
      {"sapata mais estreita que o pilar",
       {{sap::kAp, "100"}, {sap::kBp, "30"}, {sap::kAs, "80"}, {sap::kBs, "500"}},
       invalidos + "SAPATA MENOR QUE O PILAR",
       kNotaAviso,
       -1},
      {"H0 abaixo do mínimo",
       {{sap::kH0, "15"}},
       "ERRO: H0 menor que o mínimo (20cm).",
       kNotaErro,
       0},
      {"H0 acima de Ht",
       {{sap::kHt, "60"}, {sap::kH0, "70"}},
       invalidos + "ALTURA BASE MAIOR QUE ALTURA TOTAL",
       kNotaAviso,
       -1},
      {"bielas comprimidas",
       {{sap::kFck, "100"}, {sap::kHt, "25"}, {sap::kH0, "20"}},
       "Erro: Altura menor que a necessária para diagonais comprimidas.",
       kNotaErro,
       0},
      {"fck acima de 90 MPa",
       {{sap::kFck, "950"}},
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014",
       kNotaErro,
       -1},
      {"pilar nulo",
       {{sap::kAp, "0"}},
       invalidos + "DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO",
       kNotaErro,
       -1},
      {"carga nula",
       {{sap::kFzk, "0"}},
       invalidos + "FORÇA NORMAL DEVE SER MAIOR QUE ZERO",
       kNotaErro,
       -1},
      {"tensão admissível nula",
       {{sap::kTadm, "0"}},
       invalidos + "TENSÃO ADMISSÍVEL DEVE SER MAIOR QUE ZERO",
       kNotaErro,
       -1},
      {"fck nulo", {{sap::kFck, "0"}}, invalidos + "FCK DEVE SER MAIOR QUE ZERO", kNotaErro, -1},
      {"pilar negativo",
       {{sap::kBp, "-50"}},
       invalidos + "DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO",
       kNotaAviso,
       -1},
      {"carga negativa",
       {{sap::kFzk, "-100"}},
       invalidos + "FORÇA NORMAL DEVE SER MAIOR QUE ZERO",
       kNotaAviso,
       -1},
      {"tensão negativa",
       {{sap::kTadm, "-3"}},
       invalidos + "TENSÃO ADMISSÍVEL DEVE SER MAIOR QUE ZERO",
       kNotaAviso,
       -1},
      {"fck negativo",
       {{sap::kFck, "-250"}},
       invalidos + "FCK DEVE SER MAIOR QUE ZERO",
       kNotaAviso,
       -1},
      {"ponderador nulo",
       {{sap::kGamaS, "0"}},
       invalidos + "PONDERADORES DEVEM SER MAIORES QUE ZERO",
       kNotaAviso,
       -1},
      {"majorador adicional nulo",
       {{sap::kGamaSapata, "0"}},
       invalidos + "MAJORADOR ADICIONAL DEVE SER MAIOR QUE ZERO",
       kNotaAviso,
       -1},
      {"D1 negativo", {{sap::kD1, "-1"}}, invalidos + "D1 NÃO PODE SER NEGATIVO", kNotaAviso, -1},
      {"texto que não é número",
       {{sap::kMkYY, "3,5"}},
       invalidos + "MOMENTO Y NÃO É UM NÚMERO",
       kNotaAviso,
       -1},
      {"campo vazio",
       {{sap::kTadm, ""}},
       "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Tensão (kgf/cm²), Dimensão X (cm), Dimensão Y (cm)",
       kNotaAviso,
       -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each row is typed over the worked data. A failing run must not complete, leave no pending
    // result, send no message, and end with the row's note. A negative tempo in a row stands for
    // kTempoPadraoDaNota.
    const FimDaExecucao fim = Calcula(Com(kExemplo, c.campos));
    EXPECT_NE(fim, FimDaExecucao::Concluida);
    EXPECT_FALSE(estado.ResultadoPendente);
    ASSERT_FALSE(servicos.notas.empty());
    EXPECT_EQ(UltimaNota(), c.texto);
    EXPECT_EQ(servicos.notas.back().TipoDaNota, c.tipo);
    EXPECT_EQ(servicos.notas.back().TempoParaAutoFechar,
              c.tempo < 0 ? kTempoPadraoDaNota : c.tempo);
    EXPECT_TRUE(servicos.mensagens.empty());
  }
}

// For each loaded case, the suggested sizes are checked by hand against the imposed-size rules.
// They are then typed back with the suggestion off, and both runs must complete, so each
// suggestion offered here passes the same checks a user's sizes face.
TEST_F(Sapata, SugestaoPassaNasVerificacoesDasDimensoesImpostas) {
  struct Caso {
    const char* nome;
    Campos campos;  // over the worked footing, usual units
  };
  const Caso casos[] = {
      {"5 tf, MkX 8 000, mínima -0.5",
       {{sap::kFzk, "5"}, {sap::kMkXX, "8000"}, {sap::kTadmMinima, "-0.5"}}},
      {"10 tf, MkX 10 000, mínima -1",
       {{sap::kFzk, "10"}, {sap::kMkXX, "10000"}, {sap::kTadmMinima, "-1"}}},
      {"30 tf, MkY 5 000, mínima -0.5",
       {{sap::kFzk, "30"}, {sap::kMkYY, "5000"}, {sap::kTadmMinima, "-0.5"}}},
      {"exemplo com momentos", {{sap::kMkXX, "5000"}, {sap::kMkYY, "3000"}}},
      {"biaxial, mínima -2",
       {{sap::kFzk, "50"}, {sap::kMkXX, "6000"}, {sap::kMkYY, "6000"}, {sap::kTadmMinima, "-2"}}},
      {"biaxial, mínima -3",
       {{sap::kFzk, "40"}, {sap::kMkXX, "8000"}, {sap::kMkYY, "2000"}, {sap::kTadmMinima, "-3"}}},
      {"biaxial, mínima zero",
       {{sap::kFzk, "10"}, {sap::kMkXX, "3000"}, {sap::kMkYY, "-3000"}, {sap::kTadmMinima, "0"}}},
      // Inside the middle third along each axis, yet a corner in tension by the linear formula
      // at the size the stresses allow: the suggestion grows until the whole base is compressed.
      {"biaxial, canto tracionado",
       {{sap::kFzk, "20"}, {sap::kMkXX, "4000"}, {sap::kMkYY, "4000"}, {sap::kTadmMinima, "-1"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The row's fields go over the criteria switch, which in turn goes over the worked data, so a
    // later entry replaces an earlier one of the same name.
    const Campos dados = Com(kExemplo, Com({{sap::kExibirCriterios, "1"}}, c.campos));
    ASSERT_EQ(Calcula(dados), FimDaExecucao::Concluida);
    const double xsap = Valor("Xsap"), ysap = Valor("Ysap");
    const std::string as = entradas.Texto(sap::kAs), bs = entradas.Texto(sap::kBs);
    const std::string ht = entradas.Texto(sap::kHt), h0 = entradas.Texto(sap::kH0);

    // The checks typed sizes go through, by hand.
    const DadosDaSapata d = *LeDadosDaSugestao(entradas);
    // 0.99 is the tolerated deficit of the area check: an area between 0.99·Amin and Amin passes
    // with a warning.
    EXPECT_GE(xsap * ysap, 0.99 * d.gamaSapata * d.nk / d.tadm);
    EXPECT_GE(xsap, kLadoMinimo);
    EXPECT_GE(ysap, kLadoMinimo);
    const NucleoDaBase n = CalculaNucleoDaBase(d.nk, d.mkx, d.mky);
    EXPECT_GE(xsap, n.xMinimo);
    EXPECT_GE(ysap, n.yMinimo);
    const TensoesNoSolo t = CalculaTensoesNoSolo(d.gamaSapata, d.nk, d.mkx, d.mky, xsap, ysap);
    EXPECT_LE(t.sigmaMax, d.tadm);
    EXPECT_GE(t.sigmaMin, d.tadmMin);
    // Beyond tadmMin, σmin must be at least zero. The whole base is compressed, as imposed sizes
    // require (see the "tração sob a base" failure).
    EXPECT_GE(t.sigmaMin, 0);

    // The same sizes typed: accepted.
    const FimDaExecucao fim = Calcula(Com(dados, {{sap::kUtilizarIdeais, "0"},
                                                  {sap::kAs, as},
                                                  {sap::kBs, bs},
                                                  {sap::kHt, ht},
                                                  {sap::kH0, h0}}));
    EXPECT_EQ(fim, FimDaExecucao::Concluida) << UltimaNota();
    EXPECT_TRUE(TemLinha("::DIMENSÕES IMPOSTAS DA SAPATA::"));
  }
  // The first case as the engineer meets it: 495 x 975 cm, where 130 x 250 cm was offered.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kExibirCriterios, "1"},
                                   {sap::kFzk, "5"},
                                   {sap::kMkXX, "8000"},
                                   {sap::kTadmMinima, "-0.5"}})),
            FimDaExecucao::Concluida);
  EXPECT_EQ(entradas.Texto(sap::kAs), "495");
  EXPECT_EQ(entradas.Texto(sap::kBs), "975");
}

TEST_F(Sapata, DadoRecusadoAntesDaSugestaoEhNomeado) {
  // The refused value is typed before the suggestion ever filled the dimensions (criteria first,
  // then the worked footing in panel order): the run names it instead of listing the four
  // dimensions the suggestion could not fill as pending.
  struct Caso {
    const char* nome;
    Campos campos;
    std::string texto;
    int tipo;
  };
  const std::string invalidos = "DADOS INVÁLIDOS\r\n";
  const Caso casos[] = {
      {"pilar nulo",
       {{sap::kAp, "0"}},
       invalidos + "DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO",
       kNotaErro},
      {"pilar negativo",
       {{sap::kBp, "-20"}},
       invalidos + "DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {"tensão admissível nula",
       {{sap::kTadm, "0"}},
       invalidos + "TENSÃO ADMISSÍVEL DEVE SER MAIOR QUE ZERO",
       kNotaErro},
      {"tensão admissível negativa",
       {{sap::kTadm, "-3"}},
       invalidos + "TENSÃO ADMISSÍVEL DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"fck nulo", {{sap::kFck, "0"}}, invalidos + "FCK DEVE SER MAIOR QUE ZERO", kNotaErro},
      {"fck negativo",
       {{sap::kFck, "-250"}},
       invalidos + "FCK DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"letras na força",
       {{sap::kFzk, "1O0"}},
       invalidos + "FORÇA NORMAL NÃO É UM NÚMERO",
       kNotaAviso},
      {"letras no momento",
       {{sap::kMkXX, "5 t"}},
       invalidos + "MOMENTO X NÃO É UM NÚMERO",
       kNotaAviso},
      {"letras na tensão mínima",
       {{sap::kTadmMinima, "-0,1"}},
       invalidos + "TENSÃO MÍNIMA NÃO É UM NÚMERO",
       kNotaAviso},
      {"minorador nulo",
       {{sap::kGamaC, "0"}},
       invalidos + "PONDERADORES DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {"majorador adicional nulo",
       {{sap::kGamaSapata, "0"}},
       invalidos + "MAJORADOR ADICIONAL DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"D1 negativo", {{sap::kD1, "-1"}}, invalidos + "D1 NÃO PODE SER NEGATIVO", kNotaAviso},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The refused field goes first and the rest of the worked data follows without it. The
    // suggestion therefore meets the bad value before any dimension is filled.
    Campos campos = c.campos;
    for (const auto& campo : kExemplo)
      if (campo.first != c.campos.front().first) campos.push_back(campo);
    const FimDaExecucao fim = Calcula(campos);
    EXPECT_EQ(entradas.Texto(sap::kAs), "");  // the suggestion never ran to its end
    EXPECT_EQ(fim, FimDaExecucao::Interrompida);
    ASSERT_FALSE(servicos.notas.empty());
    EXPECT_EQ(UltimaNota(), c.texto);
    EXPECT_EQ(servicos.notas.back().TipoDaNota, c.tipo);
  }

  // An empty field is still pending, with the dimensions it left empty.
  ASSERT_EQ(Calcula({{sap::kAp, "0"},
                     {sap::kTipoAco, "1"},
                     {sap::kBp, "50"},
                     {sap::kFzk, "100"},
                     {sap::kMkXX, "0"},
                     {sap::kMkYY, "0"},
                     {sap::kTadm, "3"}}),
            FimDaExecucao::CamposPendentes);
  EXPECT_EQ(UltimaNota(),
            "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Fck (kgf/cm²), Dimensão X (cm), Dimensão Y "
            "(cm), Altura total (cm), Altura base (cm)");
  // Sound values for which no size meets the soil stresses: the dimensions are what is missing.
  ASSERT_EQ(Calcula({{sap::kTadmMinima, "2.9"},
                     {sap::kTipoAco, "1"},
                     {sap::kFck, "250"},
                     {sap::kAp, "20"},
                     {sap::kBp, "50"},
                     {sap::kFzk, "100"},
                     {sap::kMkXX, "5000"},
                     {sap::kMkYY, "0"},
                     {sap::kTadm, "3"}}),
            FimDaExecucao::CamposPendentes);
  EXPECT_EQ(UltimaNota(),
            "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Dimensão X (cm), Dimensão Y (cm), Altura "
            "total (cm), Altura base (cm)");
}

TEST_F(Sapata, MomentoVazioNaoImpedeASugestao) {
  // Both moments empty: the suggestion of the centred footing; the run asks for the moments.
  Campos semMomentos;
  for (const auto& campo : kExemplo)
    if (campo.first != sap::kMkXX && campo.first != sap::kMkYY) semMomentos.push_back(campo);
  // With both moments empty, the suggestion still writes the centred 180 × 210 cm footing. The run
  // is pending only on the two moments.
  EXPECT_EQ(Calcula(semMomentos), FimDaExecucao::CamposPendentes);
  EXPECT_EQ(entradas.Texto(sap::kAs), "180");
  EXPECT_EQ(entradas.Texto(sap::kBs), "210");
  EXPECT_EQ(entradas.Texto(sap::kHt), "55");
  EXPECT_EQ(entradas.Texto(sap::kH0), "20");
  EXPECT_EQ(UltimaNota(),
            "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Momento X (kgf.m), Momento Y (kgf.m)");
  // One moment typed: the same suggestion as with the other at zero.
  const Entradas um = Digita(Com(semMomentos, {{sap::kMkXX, "5000"}}));
  // An empty MkY gives the same plan sides as a typed 0.
  const Entradas zero = Digita(Com(semMomentos, {{sap::kMkXX, "5000"}, {sap::kMkYY, "0"}}));
  EXPECT_EQ(um.Texto(sap::kAs), zero.Texto(sap::kAs));
  EXPECT_EQ(um.Texto(sap::kBs), zero.Texto(sap::kBs));
  EXPECT_NE(um.Texto(sap::kAs), "180");  // the typed moment counts
}

TEST_F(Sapata, D1AcimaDaAlturaParaComMensagem) {
  // D1 of 60 cm exceeds the typed Ht of 55 cm. The run is interrupted with a single message rather
  // than a note.
  EXPECT_EQ(Calcula(Com(kExemplo, {{sap::kUtilizarIdeais, "0"},
                                   {sap::kAs, "180"},
                                   {sap::kBs, "210"},
                                   {sap::kHt, "55"},
                                   {sap::kH0, "20"},
                                   {sap::kD1, "60"}})),
            FimDaExecucao::Interrompida);
  ASSERT_EQ(servicos.mensagens.size(), 1u);
  EXPECT_EQ(servicos.mensagens[0], "Erro.\r\n\r\nD1 é maior que H!");
}

TEST_F(Sapata, PonderadoresForaDoPadraoAvisamEContinuam) {
  // GamaC 1.5 differs from the 1.4 of the worked data. The warning note auto-closes after 3000 and
  // the run still completes.
  ASSERT_EQ(Calcula(Com(kExemplo, {{sap::kGamaC, "1.5"}})), FimDaExecucao::Concluida);
  ASSERT_FALSE(servicos.notas.empty());
  EXPECT_EQ(servicos.notas[0].Texto,
            "ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4");
  EXPECT_EQ(servicos.notas[0].TempoParaAutoFechar, 3000);
  EXPECT_EQ(servicos.notas[0].TipoDaNota, kNotaAviso);
}

TEST_F(Sapata, SemSugestaoPossivelAvisaEVerificaOQueFoiDigitado) {
  // The fields keep the suggestion made before the minimum stress was raised.
  ASSERT_NE(Calcula(Com(kExemplo, {{sap::kMkXX, "5000"}, {sap::kTadmMinima, "2.9"}})),
            FimDaExecucao::Concluida);
  // The first note says no suggested size meets the stresses and that the typed sizes will be
  // verified. The last note is the minimum-stress failure of those kept sizes.
  ASSERT_GE(servicos.notas.size(), 2u);
  EXPECT_EQ(servicos.notas[0].Texto,
            "ATENÇÃO\r\nNENHUMA DIMENSÃO SUGERIDA ATENDE ÀS TENSÕES NO SOLO\r\nVERIFICANDO AS "
            "DIMENSÕES INFORMADAS");
  EXPECT_EQ(UltimaNota(), "REDIMENSIONE\r\nTENSÃO MÍNIMA NO SOLO ABAIXO DO ADMITIDO");
}

// ---------------------------------------------------------------------------------------------
// Listing and drawing

TEST(ListaDeBarrasDaSapata, BarrasQueCobremAAreaEspacadasPelaLargura) {
  // π·10²/400 = 0.785 cm², the area of one 10 mm bar, used to build exact multiples in the table.
  const double a10 = std::numbers::pi * 100 / 400;
  struct Caso {
    const char* nome;
    double as, largura;
    const char* linha;  // start of the Ø 10 line, or nullptr when Ø 10 is not listed
  };
  const Caso casos[] = {
      // 18.04 bars: 18 would give 14.14 cm² of 14.17; 19 bars over 210 cm are 11.05 cm apart.
      {"exemplo", 14.168, 2.1, "   19 Ø 10 c/11 "},
      // Exactly 20 and 3 bars: no extra bar for an area a few ulps above; 5 and 30 cm are kept.
      {"cinco", a10 * 20, 1.0, "   20 Ø 10 c/5 "},
      {"trinta", a10 * 3, 0.9, "   3 Ø 10 c/30 "},
      // Just above three bars: four, 22.5 cm apart.
      {"pouco acima", a10 * 3 * (1 + 1e-6), 0.9, "   4 Ø 10 c/22.5 "},
      // 4.95 cm and 30.5 cm are out.
      {"abaixo de 5 cm", a10 * 20, 0.99, nullptr},
      {"acima de 30 cm", a10 * 2, 0.61, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto l = ListaDeBarrasDaSapata(c.as, c.largura, Aco::CA50);
    // Only the Ø 10 line is matched by its text. A null `linha` requires that no Ø 10 line exist.
    const auto it = std::find_if(l.begin(), l.end(), [](const std::string& x) {
      return x.find(" Ø 10 c/") != std::string::npos;
    });
    if (c.linha) {
      ASSERT_NE(it, l.end());
      EXPECT_TRUE(it->starts_with(c.linha)) << *it;
    } else {
      EXPECT_EQ(it, l.end());
    }
    // Every count listed covers the area, and one bar less would not.
    for (const std::string& x : l) {
      // Reads the count, the Ø token and the diameter from the start of each listed line.
      std::istringstream in(x);
      long long n = 0;
      std::string o;
      double phi = 0;
      in >> n >> o >> phi;
      // n bars must reach the area and n - 1 must not. The 1e-9 slack lets exact multiples such as
      // 20 × a10 pass with 20 bars despite rounding.
      EXPECT_GE(n * A1(phi), c.as - 1e-9) << x;
      EXPECT_LT((n - 1) * A1(phi), c.as) << x;
    }
  }
  // The worked footing: 6.3 mm falls below 5 cm and 20 mm above 30 cm.
  EXPECT_EQ(ListaDeBarrasDaSapata(14.168, 2.1, Aco::CA50),
            (std::vector<std::string>{
                "   29 Ø 8 c/7    -cinzaescuro", "   19 Ø 10 c/11     -verdeclaro -negrito",
                "   12 Ø 12.5 c/17.5     -verdeclaro -negrito", "   8 Ø 16 c/26   -cinzaclaro"}));
}

// The drawing holds one figure named "sapata". Its items are a variant, so get_if yields null for
// items of another kind.
TEST_F(Sapata, DesenhoEmPlantaEElevacao) {
  ASSERT_EQ(Calcula(kExemplo), FimDaExecucao::Concluida);
  ASSERT_EQ(estado.Resultado.desenhos.size(), 1u);
  const Desenho& d = estado.Resultado.desenhos[0];
  EXPECT_EQ(d.nome, "sapata");
  // The first item is the plan outline: 1.8 x 2.1 m centred on the column.
  const auto* planta = std::get_if<Poligono>(&d.itens.at(0));
  ASSERT_NE(planta, nullptr);
  // The plan outline has corners at ±Xsap/2 and ±Ysap/2, that is ±0.9 and ±1.05 m around the
  // column centre.
  EXPECT_EQ(planta->pontos.front(), (Ponto{-0.9, -1.05}));
  EXPECT_EQ(planta->pontos[2], (Ponto{0.9, 1.05}));
  // The elevation reaches the total height over the base and the prism height at its edges.
  bool elevacao = false;
  int barras = 0;
  for (const auto& p : d.itens) {
    // The elevation is recognised as the only six-point polygon. Point 2 rises H0 = 0.20 m above
    // point 1, and point 3 rises Ht = 0.55 m above it.
    if (const auto* pol = std::get_if<Poligono>(&p); pol && pol->pontos.size() == 6) {
      elevacao = true;
      EXPECT_NEAR(pol->pontos[2].y - pol->pontos[1].y, 0.20, 1e-12);
      EXPECT_NEAR(pol->pontos[3].y - pol->pontos[1].y, 0.55, 1e-12);
    }
    // Dashed lines are counted as bars. Their total must equal the listed counts, 19 along one
    // side and 12 along the other.
    if (const auto* l = std::get_if<Linha>(&p); l && l->traco.tracejado) ++barras;
  }
  EXPECT_TRUE(elevacao);
  // Ø 10 c/11 over 2.1 m and Ø 12.5 c/15 over 1.8 m, within 5 cm of the edges: the counts listed.
  EXPECT_EQ(barras, 19 + 12);
  EXPECT_GT(d.vista.Largura(), 1.8);
  EXPECT_FALSE(EscreveSVG(d).empty());
}

// ---------------------------------------------------------------------------------------------
// Registry and command-line driver

TEST(SapataCli, SugestaoDigitadaDimensoesImpostasEJson) {
  // The module registered under 8 must be the very object ModuloSapata returns.
  ASSERT_EQ(ModuloRegistrado(8), &ModuloSapata());
  // Builds "calcular S" with each worked field as --campo name=value, then appends the extra
  // arguments after them. It returns the exit code and leaves the standard output in `saida`.
  auto roda = [](std::vector<std::string> extra, std::string& saida) {
    std::vector<std::string> args = {"calcular", "S"};
    for (const auto& [n, v] : kExemplo) {
      args.push_back("--campo");
      args.push_back(n + "=" + v);
    }
    for (auto& x : extra) args.push_back(std::move(x));
    std::ostringstream out, err;
    const int codigo = cli::ExecutaCli(args, out, err);
    saida = out.str();
    return codigo;
  };
  std::string s;
  // The fields are filled by the suggestion as the values are typed.
  ASSERT_EQ(roda({}, s), cli::kSaidaConcluida) << s;
  // The CRLF breaks of the message appear as plain newlines in the command-line output.
  EXPECT_NE(s.find("[MENSAGEM]\nÁREA DE AÇO DIREÇÃO X\n14.2 cm²"), std::string::npos) << s;
  EXPECT_NE(s.find("DIMENSÕES DA SAPATA"), std::string::npos);
  EXPECT_NE(s.find("29 Ø 8 c/7"), std::string::npos);
  EXPECT_EQ(s.find("nan"), std::string::npos);

  ASSERT_EQ(roda({"--json"}, s), cli::kSaidaConcluida);
  // With --json the output must parse as one JSON object. ASx is given in m², so multiplying by
  // 1e4 gives 14.168 cm².
  const auto j = nlohmann::json::parse(s);
  EXPECT_NEAR(j["valores"]["Tx"]["valor"].get<double>(), 440000, 1e-6);
  EXPECT_NEAR(j["valores"]["ASx"]["valor"].get<double>() * 1e4, 14.168, 5e-4);
  EXPECT_EQ(j["valores"]["ASx"]["unidade"], "m²");
  EXPECT_DOUBLE_EQ(j["valores"]["Xsap"]["valor"].get<double>(), 1.8);

  // The plan and elevation as SVG.
  const auto pasta =
      std::filesystem::temp_directory_path() /
      ("trelix-sapata-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(reinterpret_cast<std::uintptr_t>(&s)));
  // The folder name joins the test seed with the address of `s`, so concurrent runs use different
  // folders. The folder is removed after the file is read.
  std::filesystem::create_directories(pasta);
  ASSERT_EQ(roda({"--svg", pasta.string()}, s), cli::kSaidaConcluida);
  std::ifstream svg(pasta / "sapata.svg");
  const std::string texto((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(texto.find("<svg"), std::string::npos);
  // The elevation text shows Ht in centimetres.
  EXPECT_NE(texto.find("Ht = 55 cm"), std::string::npos);
  std::filesystem::remove_all(pasta);

  // With the suggestion off the fields start empty and the typed sizes are checked.
  EXPECT_EQ(roda({"--campo", "S_cUtilizarIdeais=0", "--campo", "S_eAs=170", "--campo", "S_eBs=210",
                  "--campo", "S_eHt=55", "--campo", "S_eH0=20"},
                 s),
            cli::kSaidaInterrompida);
  // With the suggestion off, 170 × 210 = 3.57 m² falls under 0.99 × 3.667. The notice appears
  // after "[ERRO]" with CRLF turned into newlines.
  EXPECT_NE(s.find("[ERRO] ERRO. Área insuficiente.\nÁrea Mín.(m²): 3.67"), std::string::npos) << s;
  // Switching the suggestion off alone leaves the four dimension fields empty. The run is pending
  // on them and exits as interrupted.
  EXPECT_EQ(roda({"--campo", "S_cUtilizarIdeais=0"}, s), cli::kSaidaInterrompida);
  EXPECT_NE(
      s.find("PENDENTE: Dimensão X (cm), Dimensão Y (cm), Altura total (cm), Altura base (cm)"),
      std::string::npos)
      << s;
}

// ---------------------------------------------------------------------------------------------
// Panel and extreme inputs

TEST(PainelSapata, LinhasPadroesEUnidades) {
  const Painel& p = PainelSapata();
  // The panel belongs to module 8 and names its input list. Each row then pins a caption, default
  // text, help context and criterion flag.
  EXPECT_EQ(p.modulo, 8);
  EXPECT_EQ(p.listaDeEntrada, "S_lEntrada");
  struct Linha {
    const char* nome;
    const char* legenda;
    const char* padrao;
    int helpContext;
    bool criterio;
  };
  const Linha linhas[] = {
      {sap::kFck, "Fck (kgf/cm²)", "", 801, false},
      {sap::kFzk, "Força (Tf)", "", 804, false},
      {sap::kUtilizarIdeais, "Sugerir dimensões", "1", 0, false},
      {sap::kAs, "Dimensão X (cm)", "", 808, false},
      {sap::kH0, "Altura base (cm)", "", 811, false},
      {sap::kGamaSapata, "Majorador adicional", "1.1", 815, true},
      {sap::kD1, "D1 (cm)", "5", 816, true},
      {sap::kTadmMinima, "Tensão mínima (kgf/cm²)", "-0.1", 817, true},
      {sap::kTalude, "Talude máximo de 30º", "1", 0, true},
      {sap::kBiela45, "Biela mínima de 45º", "0", 0, true},
      {sap::kLimitarTensaoBasePilar, "Limitar tensão topo sapata", "0", 0, true},
      {sap::kListarEspacamentos, "Listar espaçamentos", "1", 0, true},
  };
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.nome);
    const ItemDoPainel* i = p.Procura(l.nome);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->legenda, l.legenda);
    EXPECT_EQ(i->padrao, l.padrao);
    EXPECT_EQ(i->helpContext, l.helpContext);
    EXPECT_EQ(i->criterio, l.criterio);
  }
  // Captions in SI: "(Tf)" becomes "( KN )".
  Entradas e = Entradas::DoPainel(p);
  e.Define(sap::kUnidadesSI, "1");
  // Applying the SI switch through AplicaChaves rewrites the unit captions of load, moment and
  // stress.
  e.AplicaChaves(p);
  EXPECT_EQ(e.Campo(sap::kFzk).legenda, "Força ( KN )");
  EXPECT_EQ(e.Campo(sap::kMkXX).legenda, "Momento X (KN.m)");
  EXPECT_EQ(e.Campo(sap::kTadm).legenda, "Tensão (MPa)");
  // The module has an edit reaction, the one the panel calls while typing, and it declares ASx
  // among its named values.
  EXPECT_TRUE(ModuloSapata().aoEditar);
  EXPECT_TRUE(ModuloSapata().DeclaraValor("ASx"));
}

TEST_F(Sapata, ValoresExtremosNaoQuebramNemEscrevemNanOuInf) {
  const Campos casos[] = {
      {{sap::kFzk, "1e308"}},
      {{sap::kMkXX, "1e308"}},
      {{sap::kTadm, "1e-300"}},
      {{sap::kAp, "1e-300"}},
      {{sap::kAs, "1e300"}, {sap::kBs, "1e300"}},
      {{sap::kHt, "1e300"}},
      {{sap::kFzk, "0.001"}},
  };
  for (const Campos& extra : casos) {
    SCOPED_TRACE(extra.front().first + "=" + extra.front().second);
    // Each extreme field is typed over the worked data, and the run may end in any way. Still, no
    // memory line may contain "nan" or "inf", and no note may contain "inf".
    Calcula(Com(kExemplo, extra));
    for (const auto& l : Memoria()) {
      EXPECT_EQ(l.find("nan"), std::string::npos) << l;
      EXPECT_EQ(l.find("inf"), std::string::npos) << l;
    }
    for (const auto& n : servicos.notas) EXPECT_EQ(n.Texto.find("inf"), std::string::npos);
  }
  // A load no footing carries is named as such.
  Calcula(Com(kExemplo, {{sap::kFzk, "1e308"}}));
  // 1e308 tf, converted at the 10 000 N per tf these runs show, goes beyond the double range. The
  // run refuses it by naming the load field.
  EXPECT_EQ(UltimaNota(), "DADOS INVÁLIDOS\r\nVALOR FORA DO INTERVALO ACEITO: Força (Tf)");
}
