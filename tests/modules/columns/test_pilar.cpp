// Module 7, columns: design moments checked by hand, the whole memory and summary of one run,
// every stop of the run, and bad input that must never crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/execucao.h"
#include "modules/columns/pilar.h"
#include "tests/modules/columns/exemplo_pilar.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

using teste::Campos;
using teste::Exemplo;

// Resultado holds everything one run leaves behind: how it ended, the recorded notes and message
// boxes, the memory lines copied from the state, and the column result the module writes into.
// Each test reads it only after Calcula has returned.
struct Resultado {
  // Calcula always overwrites this with what ExecutaCalculo returns.
  FimDaExecucao fim{};
  ServicosGravados servicos;
  // Element 0 is the whole glossary block as one string. Each later element is one report line, as
  // MemoriaEResumoDoExemplo checks.
  std::vector<std::string> memoria;
  // ModuloPilarCom receives this member by reference, so the module fills the forces, solutions,
  // stirrup table and candidate count here.
  ResultadoDoPilar pilar;

  // Matches a whole line exactly, not a substring, so expected lines must carry their leading
  // spaces and markers such as ":::" exactly as printed.
  bool TemLinha(const std::string& linha) const {
    return std::find(memoria.begin(), memoria.end(), linha) != memoria.end();
  }
  // Keeps only the note texts, in recording order, and drops their types. A test can then compare
  // the full sequence with a single vector equality.
  std::vector<std::string> Notas() const {
    std::vector<std::string> r;
    for (const auto& n : servicos.notas) r.push_back(n.Texto);
    return r;
  }
};

// Calcula starts from the column panel's default inputs, overwrites each listed field, applies the
// panel's keys, then runs the module once with a fresh state. It copies the memory out of that
// state afterwards. The search follow-up object is moved into the module, and interromper is set
// on the state before the run begins.
Resultado Calcula(const Campos& campos, AcompanhamentoDaBusca acompanhamento = {},
                  bool interromper = false) {
  const Painel& painel = PainelPilar();
  Entradas e = Entradas::DoPainel(painel);
  // Campos pairs a field name with its text. Fields not listed keep the panel's defaults.
  for (const auto& [nome, valor] : campos) {
    // "-" is the marker for a blank field: the text is cleared instead of defined. This is how the
    // "campo vazio" case reaches the pending-fields note for Fck.
    if (valor == "-") {
      e.Campo(nome).texto.clear();
      continue;
    }
    // EXPECT rather than ASSERT, so a rejected name is reported but the remaining fields are still
    // written. The name is streamed so the failure shows which field it was.
    EXPECT_TRUE(e.Define(nome, valor)) << nome;
  }
  // Called once, after every field is written, so it works from the final values rather than from
  // the panel defaults.
  e.AplicaChaves(painel);
  Resultado r;
  EstadoDaExecucao estado;
  // Module 7 is the columns module named in the file header.
  estado.ModuloAtual = 7;
  estado.InterromperCalculos = interromper;
  // The module is bound to r.pilar, so the same object returned to the test holds the column
  // result.
  r.fim = ExecutaCalculo(ModuloPilarCom(r.pilar, std::move(acompanhamento)), e, r.servicos, estado);
  // The memory is read from the execution state, not from the recorded services, so it has to be
  // copied before estado goes out of scope.
  r.memoria = estado.slMemoriaDeCalculo;
  return r;
}

}  // namespace

// Design moments worked out by hand from the formulas (N, N·m; γf 1.4, self-weight at 25 kN/m³).
TEST(Pilar, MomentosDeCalculoConferidosAMao) {
  // One hand-checked case: the expected Nsd, γn and the design moments at each section. The arrays
  // follow the section order top, intermediate, base, the same order the memory prints and
  // NomeDaSecao names.
  struct Caso {
    const char* nome;
    Campos campos;
    double Nsd, GamaN;
    std::array<double, 3> MdX, MdY;
  };
  // Each comment traces its case through the formulas. The expected numbers are those results,
  // rounded where the trace rounds.
  const Caso casos[] = {
      // 20 × 40, 3 m. Nk = 1e6 + 3·0.2·0.4·25000 = 1006000; Nsd = 1408400.
      // M1DMinimoX = 1408400·(0.015 + 0.03·0.4) = 38026.8; M1DMinimoY = 1408400·0.021 = 29576.4.
      // Mx 42000 / -28000 (not minimum); αby = 0.6 + 0.4·(-20000/30000) = 0.333 -> 0.4.
      // My 21000 / 14000 < 29576.4: minimum governs, αbx = 1, M1dAy = 29576.4.
      // Standard column across Hy: a = 2, b = 0.16·Nsd - Nsd·9/320 - 5·0.4·0.4·42000 =
      // 152132.75, c = -Nsd·0.16·0.4·42000 = -3785779200 -> MdTotX = 19754.47 < 38026.8.
      // Across Hx: a = 1, b = 0.04·Nsd - 39611.25 - 29576.4 = -12851.65, c = -1666216070.4 ->
      // MdTotY = (12851.65 + 82643.99) / 2 = 47747.82. Base Mx -28000 -> -38026.8.
      {"exemplo",
       Exemplo(),
       1408400,
       1,
       {42000, 38026.8, -38026.8},
       {29576.4, 47747.82032, 29576.4}},
      // 15 × 30, 2.8 m, 50 Tf, Mx 3000 / 1500. γn = 1.95 - 0.05·15 = 1.2.
      // Nsd = 1.4·(500000 + 2.8·0.15·0.3·25000)·1.2 = 845292. MxTd = 42000·1.2 = 50400,
      // MxBd = 25200. M1DMinimoX = 845292·0.024 = 20287.008, M1DMinimoY = 845292·0.0195 =
      // 16483.194. M1dAx = 1.4·1.2·30000 = 50400 (γn included), αby = 0.6 + 0.4·0.5 = 0.8:
      // a = 1.5, b = 0.09·Nsd - Nsd·7.84/320 - 5·0.3·0.8·50400 = 76076.28 - 20709.654 - 60480
      // = -5113.374, c = -Nsd·0.09·0.8·50400 = -3067395.7e3 -> MdTotX = 46957.48.
      // My = 0: minimum, αbx = 1: a = 0.75, b = 19019.07 - 20709.654 - 12362.3955 =
      // -14052.98, c = -845292·0.0225·16483.194 = -313491.6e3 -> MdTotY = 31857.87.
      {"gama n",
       Exemplo({{p::kHxx, "15"},
                {p::kHyy, "30"},
                {p::kLe, "280"},
                {p::kCnom, "2.5"},
                {p::kNsk, "50"},
                {p::kMxxTopo, "3000"},
                {p::kMxxBase, "1500"},
                {p::kMyyTopo, "0"},
                {p::kMyyBase, "0"}}),
       845292,
       1.2,
       {50400, 46957.4754, 25200},
       {16483.194, 31857.8731, 16483.194}},
      // The same without "Sempre considerar 2a ordem": LambdaY = √12·2.8/0.3 = 32.33 < 35, so
      // the intermediate Mx is first order: M1dCx = 0.6·50400 + 0.4·25200 = 40320 (with γn on
      // M1dA and M1dB; leaving it out would give 0.6·42000 + 0.4·21000 = 33600).
      {"gama n primeira ordem",
       Exemplo({{p::kHxx, "15"},
                {p::kHyy, "30"},
                {p::kLe, "280"},
                {p::kCnom, "2.5"},
                {p::kNsk, "50"},
                {p::kMxxTopo, "3000"},
                {p::kMxxBase, "1500"},
                {p::kMyyTopo, "0"},
                {p::kMyyBase, "0"},
                {p::kSempreSegundaOrdem, "0"}}),
       845292,
       1.2,
       {50400, 40320, 25200},
       {16483.194, 31857.8731, 16483.194}},
      // 25 × 50, 3 m, 80 Tf, cantilever in Y (Le = 2L = 6 m). Nsd = 1.4·(800000 + 9375) =
      // 1133125; M1DMinimoX = 1133125·0.03 = 33993.75; M1DMinimoY = 1133125·0.0225 = 25495.31.
      // Mx 28000 / 112000: αby = 0.8 + 0.2·Mc/Ma, Mc = 80000 + (20000 - 80000)/2 = 50000 ->
      // 0.925; M1dAx = 112000: a = 2.5, b = 0.25·Nsd - Nsd·36/320 - 5·0.5·0.925·112000 =
      // 283281.25 - 127476.5625 - 259000 = -103195.31, c = -Nsd·0.25·0.925·112000 ->
      // MdTotX = 130934.78. Top Mx 28000 < 33993.75 -> 33993.75.
      // My 14000 both ends < 25495.31: αbx = 1 -> MdTotY = 35278.78.
      {"balanco",
       Exemplo({{p::kHxx, "25"},
                {p::kHyy, "50"},
                {p::kNsk, "80"},
                {p::kMxxTopo, "2000"},
                {p::kMxxBase, "8000"},
                {p::kMyyTopo, "1000"},
                {p::kMyyBase, "1000"},
                {p::kYRotulaRotula, "0"},
                {p::kYLivreRotula, "1"}}),
       1133125,
       1,
       {33993.75, 130934.7827, 112000},
       {25495.3125, 35278.7819, 25495.3125}},
      // 30 × 30, 100 Tf, no moments: Nsd = 1.4·1006750 = 1409450, both minima 33826.8, αb = 1,
      // MdTot = 42692.48 each way; the ends take +minimum at the top and -minimum at the base.
      {"momentos nulos",
       Exemplo({{p::kHxx, "30"},
                {p::kHyy, "30"},
                {p::kMxxTopo, "0"},
                {p::kMxxBase, "0"},
                {p::kMyyTopo, "0"},
                {p::kMyyBase, "0"}}),
       1409450,
       1,
       {33826.8, 42692.4832, -33826.8},
       {33826.8, 42692.4832, -33826.8}},
      // Minimum in one direction only ("M1dMínimo sempre em X e Y" off), 30 × 30: Mx 7000 is
      // 0.2·33826.8 while My 84000 is above its minimum, so nothing is raised at the ends.
      // First order (LambdaX = 34.64 < 35): M1dCx = 0.6·33826.8 + 0.4·7000 = 23096.08.
      {"minimo em uma direcao",
       Exemplo({{p::kHxx, "30"},
                {p::kHyy, "30"},
                {p::kMxxTopo, "500"},
                {p::kMxxBase, "500"},
                {p::kMyyTopo, "6000"},
                {p::kMyyBase, "6000"},
                {p::kM1dMinimoXY, "0"},
                {p::kSempreSegundaOrdem, "0"}}),
       1409450,
       1,
       {7000, 23096.08, 7000},
       {84000, 84000, 84000}},
      // An end moment equal to its minimum does not make the minimum govern. 30 × 70, 100 Tf
      // without self-weight: Nsd = 1400000, M1DMinimoX = 1400000·0.036 = 50400 = MxTd, so
      // αby = 0.6 + 0.4·18000/36000 = 0.8 (not 1): a = 3.5, b = 0.49·Nsd - Nsd·9/320 -
      // 5·0.7·0.8·50400 = 505505, c = -Nsd·0.49·0.8·50400 = -27659520000 -> MdTotX = 42317.64,
      // below the minimum, so 50400 (with αby = 1 it would be 52787.00). My 42000 both ends,
      // αbx = 1, M1dAy = 42000: b = 0.09·Nsd - 39375 - 63000 = 23625, c = -5292000000 ->
      // MdTotY = 52041.74. The base Mx 25200 takes the minimum.
      {"momento igual ao minimo",
       Exemplo({{p::kHxx, "30"},
                {p::kHyy, "70"},
                {p::kPesoProprio, "0"},
                {p::kMxxTopo, "3600"},
                {p::kMxxBase, "1800"},
                {p::kMyyTopo, "3000"},
                {p::kMyyBase, "3000"}}),
       1400000,
       1,
       {50400, 50400, 50400},
       {42000, 52041.7391, 42000}},
  };
  // Every case is a separate run with default search follow-up and no interruption.
  for (const auto& c : casos) {
    const Resultado r = Calcula(c.campos);
    // ASSERT leaves the whole test at the first case whose forces were not produced, since its
    // esforcos would hold no computed values.
    ASSERT_TRUE(r.pilar.esforcosProntos) << c.nome;
    const EsforcosDoPilar& e = r.pilar.esforcos;
    // Nsd is a plain product, so it gets a tight tolerance. The moments come from square roots and
    // are written to four or five decimals (for example 47747.82032), hence 1e-3.
    EXPECT_NEAR(e.Nsd, c.Nsd, 1e-6) << c.nome;
    EXPECT_NEAR(e.GamaN, c.GamaN, 1e-12) << c.nome;
    // s runs over the three sections. Each failure names the case, the axis and the section.
    for (int s = 0; s < 3; ++s) {
      EXPECT_NEAR(e.MdX[s], c.MdX[s], 1e-3) << c.nome << " MdX " << NomeDaSecao[s];
      EXPECT_NEAR(e.MdY[s], c.MdY[s], 1e-3) << c.nome << " MdY " << NomeDaSecao[s];
    }
  }
}

// The whole memory and the summary of the example, line by line.
TEST(Pilar, MemoriaEResumoDoExemplo) {
  // The default example: 20 × 40 cm, 3 m, with the moments traced in the first test.
  const Resultado r = Calcula(Exemplo());
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  // Exactly one message box, the summary of the chosen arrangement, with its blocks separated by
  // blank CRLF lines. The summary rounds the rate to one decimal (3.5%), while the memory prints
  // two (3.52%).
  EXPECT_EQ(r.servicos.mensagens,
            std::vector<std::string>{
                "ARMADURA\r\n14 Ø 16\r\n\r\nDISPOSIÇÃO\r\n6 / 3\r\n\r\nTAXA DE AÇO\r\n3.5%"});
  // A completed run records no notes at all.
  EXPECT_TRUE(r.servicos.notas.empty());
  // Every memory line after the glossary, in order and character for character, including trailing
  // spaces such as the one after "Ni = Nsd / ( Hx * Hy * Fcd )" and the padding around "SOLUÇÃO!".
  const std::vector<std::string> esperado = {
      "::DADOS DE ENTRADA::",
      "  GamaC: 1.4",
      "  GamaS: 1.15",
      "  GamaF: 1.4",
      "  Fck(MPa): 25",
      "  Fyk(MPa): 500",
      "  Hx(m): 0.2",
      "  Hy(m): 0.4",
      "  Cnom(m): 0.03",
      "  L(m): 3",
      "  Le X(m): 1 * L = 3",
      "  Le Y(m): 1 * L = 3",
      "  Nk(N): 1000000",
      "  MxTk(N.m): 30000",
      "  MyTk(N.m): 15000",
      "  MxBk(N.m): -20000",
      "  MyBk(N.m): 10000",
      "",
      "::SOLICITAÇÕES DE CÁLCULO::",
      "  Força normal de cálculo ( com peso próprio do pilar):",
      "    Nsd = ( Nk + Le * Hx * Hy * 25000 ) * GamaF",
      "    Nsd = ( 1000000 + 3 * 0.2 * 0.4 * 25000 ) * 1.4",
      "    :::Nsd = 1408400 N",
      "  Momento fletor de cálculo na direção X ( regra da mão direita ) - TOPO:",
      "    MxTd = MxTk * GamaF",
      "    MxTd = 30000 * 1.4",
      "    :::MxTd = 42000 N.m",
      "  Momento fletor de cálculo na direção Y ( regra da mão direita ) - TOPO:",
      "    MyTd = MyTk * GamaF",
      "    MyTd = 15000 * 1.4",
      "    :::MyTd = 21000 N.m",
      "  Momento fletor de cálculo na direção X ( regra da mão direita ) - BASE:",
      "    MxBd = MxBk * GamaF",
      "    MxBd = -20000 * 1.4",
      "    :::MxBd = -28000 N.m",
      "  Momento fletor de cálculo na direção Y ( regra da mão direita ) - BASE:",
      "    MyBd = MyBk * GamaF",
      "    MyBd = 10000 * 1.4",
      "    :::MyBd = 14000 N.m",
      "",
      "::ARMADURA MÍNIMA::",
      "  Força normal reduzida de cálculo:",
      "    Ni = Nsd / ( Hx * Hy * Fcd ) ",
      "    Ni = 1408400 / ( 0.2 * 0.4 * 17857142.857 ) ",
      "    :::Ni = 0.986 ",
      "// NBR6118:2014 , 17.3.5.3",
      "  Armadura longitudinal mínima:",
      "    TaxaMínimaDeArmadura = 0.15 * Ni * Fcd / Fyd",
      "    TaxaMínimaDeArmadura = 0.15 * 0.986 * 17857142.857 / 434782608.696",
      "    TaxaMínimaDeArmadura = 0.607 %",
      "  Como 0.607% >= 0.4% , então:",
      ":::    TaxaMínimaDeArmadura = 0.607 %",
      "",
      "::ÍNDICES DE ESBELTEZ::",
      "  Direção X:",
      "    LambdaX = Sqrt( 12 ) * ( Le * MultiplicadorAlturaDeFlambagemX ) / Hx",
      "    LambdaX = Sqrt( 12 ) * ( 3 * 1 ) / 0.2",
      "    :::LambdaX = 51.962",
      "  Direção Y:",
      "    LambdaY = Sqrt( 12 ) * ( Le * MultiplicadorAlturaDeFlambagemY ) / Hy",
      "    LambdaY = Sqrt( 12 ) * ( 3 * 1 ) / 0.4",
      "    :::LambdaY = 25.981",
      "",
      "::MAJORADOR ADICIONAL DAS AÇÕES::",
      "// NBR6118:2014 , 13.2.3",
      "  Menor dimensão é maior que 19cm: ações não serão majoradas por GamaN.",
      "    :::GamaN = 1",
      "",
      "::MOMENTO MÍNIMO DE CÁLCULO::",
      "// NBR6118:2014 , 11.3.3.4.3",
      "  Direção X ( convenção vetorial , regra da mão direita ) :",
      "    M1DMinimoX = Nsd * ( 0.015 + 0.03 * Hy )",
      "    M1DMinimoX = 1408400 * ( 0.015 + 0.03 * 0.4 )",
      "    :::M1DMinimoX = 38026.8 N.m",
      "  Direção Y ( convenção vetorial , regra da mão direita ) :",
      "    M1DMinimoY = Nsd * ( 0.015 + 0.03 * Hx )",
      "    M1DMinimoY = 1408400 * ( 0.015 + 0.03 * 0.2 )",
      "    :::M1DMinimoY = 29576.4 N.m",
      "  Verificação:",
      "    MxTd e/ou MxBd >= M1DMinimoX , OK!",
      "    MyTd e MyBd < M1DMinimoY , logo adota-se MyTd = MyBd = 29576.40",
      "",
      "::EFEITOS LOCAIS DE SEGUNDA ORDEM::",
      "// NBR6118:2014 , 15.8.2",
      "  Cálculo de AlfaB:",
      "    Direção Y:",
      "      Vinculação: pilar biapoiado.",
      "      AlfaBy = 0.6 + 0.4 * Mb / Ma",
      "      AlfaBy = 0.6 + 0.4 * -20000 / 30000",
      "      :::AlfaBy = 0.33",
      "        Como AlfaBy < 0.4 , adota-se AlfaBy = 0.4 !",
      "    Direção X:",
      "      Vinculação: pilar biapoiado.",
      "        :::Como MyT e MyB < M1DMinimoY , adota-se AlfaBx = 1 !",
      "  Cálculo de Lambda1X:",
      "    Lambda1X = ( 25 + 12.5 * eiX / Hx ) / AlfaBx",
      "    Lambda1X = ( 25 + 12.5 * 0.021 / 0.2 ) / 1",
      "    :::Lambda1X = 26.313",
      "  Como Lambda1X < 35 , adota-se Lambda1X = 35 !",
      "    LambdaX >= Lambda1X : DEVE-SE CONSIDERAR 2a ordem em X. -negrito",
      "  Cálculo de Lambda1Y:",
      "    Lambda1Y = ( 25 + 12.5 * eiY / Hy ) / AlfaBy",
      "    Lambda1Y = ( 25 + 12.5 * 0.03 / 0.4 ) / 0.4",
      "    :::Lambda1Y = 64.83",
      "    LambdaY < Lambda1Y : PODE-SE DESPREZAR 2a ordem em Y. -negrito",
      "",
      "  :::EFEITOS DE 2a ORDEM SERÃO CONSIDERADOS EM X E Y!",
      "",
      "// NBR6118:2014 , 15.8.3.3.3",
      "  Momento fletor por pilar-padrão com rigidez aproximada em X :",
      "    a * MdTotX² + b * MdTotX + c = 0 , onde:",
      "      a = 5 * Hyy -negrito",
      "        a = 5 * 0.4",
      "        :::a = 2",
      "      b = Hyy² * Nsd - Nsd * LeY² / 320 - 5 * Hyy * AlfaBYY * M1dAx -negrito",
      "        b = 0.4² * 1408400 - 1408400 * 3² / 320 - 5 * 0.4 * 0.4 * 42000",
      "        :::b = 152132.75",
      "      c = -1 * Nsd * Hyy² * AlfaBYY * M1dAx -negrito",
      "        c = -1 * 1408400 * 0.4² *0.4 * 42000",
      "        :::c = -3785779200",
      "      Delta = b² - 4 * a * c",
      "        Delta = 152132.75² - 4 * 2 * -3785779200",
      "        :::Delta = 53430607222.563",
      "    Momento fletor vetorial total máximo, 1a e 2a ordem, direção X:",
      "      MdTotX = ( -1 * b + Sqrt( Delta ) ) / ( 2 * a )",
      "      MdTotX = ( -1 * 152132.75 + Sqrt( 53430607222.563 ) ) / ( 2 * 2 )",
      "      :::MdTotX = 19754.466 N.m",
      "      Considerando os momentos nas vinculações: MdTotX é positivo !",
      "",
      "// NBR6118:2014 , 15.8.3.3.3",
      "  Momento fletor por pilar-padrão com rigidez aproximada em Y :",
      "    a * MdTotY² + b * MdTotY + c = 0 , onde:",
      "      a = 5 * Hxx -negrito",
      "        a = 5 * 0.2",
      "        :::a = 1",
      "      b = Hxx² * Nsd - Nsd * LeX² / 320 - 5 * Hxx * AlfaBXX * M1dAy -negrito",
      "        b = 0.2² * 1408400 - 1408400 * 3² / 320 - 5 * 0.2 * 1 * 29576.4",
      "        :::b = -12851.65",
      "      c = -1 * Nsd * Hxx² * AlfaBXX * M1dAy -negrito",
      "        c = -1 * 1408400 * 0.2² * 1 * 29576.4",
      "        :::c = -1666216070.4",
      "      Delta = b² - 4 * a * c",
      "        Delta = -12851.65² - 4 * 1 * -1666216070.4",
      "        :::Delta = 6830029189.322",
      "    Momento fletor vetorial total máximo, 1a e 2a ordem, direção Y:",
      "      MdTotY = ( -1 * b + Sqrt( Delta ) ) / ( 2 * a )",
      "      MdTotY = ( -1 * -12851.65 + Sqrt( 6830029189.322 ) ) / ( 2 * 1 )",
      "      :::MdTotY = 47747.82 N.m",
      "      Considerando os momentos nas vinculações: MdTotY é positivo !",
      "",
      "::ESFORÇOS DE CÁLCULO::",
      "  Força normal:",
      "    Nsd = 1408400 N",
      "  Momentos fletores:",
      "    Seção Topo:",
      "      MdX : 42000.00 N.m",
      "      MdY : 29576.40 N.m",
      "    Seção Intermediária:",
      "      MdX : 38026.80 N.m",
      "      MdY : 47747.82 N.m",
      "    Seção Base:",
      "      MdX : -38026.80 N.m",
      "      MdY : 29576.40 N.m",
      "",
      "::FLEXÃO COMPOSTA OBLÍQUA | ARMADURA LONGITUDINAL::",
      "    Arranjos sugeridos: 3",
      "      14 Ø 16  -  6/3  -  Taxa: 3.52%",
      "      6 Ø 25  -  3/2  -  Taxa: 3.68%",
      "      10 Ø 20  -  5/2  -  Taxa: 3.93%",
      "",
      "::ARRANJO DE ARMADURA LONGITUDINAL SUGERIDO::",
      "  14 Ø 16  -  6/3  -  Taxa: 3.52%      SOLUÇÃO!      ",
  };
  // Guarantees element 0 exists before the glossary checks index it.
  ASSERT_GE(r.memoria.size(), 1u);
  // The glossary comes first; the rest is the memory proper.
  EXPECT_EQ(r.memoria[0].rfind("::CONVENÇÃO DE VARIÁVEIS::\r\n  Fck: tensão", 0), 0u);
  // The glossary must contain these two entries next to each other, joined by CRLF, exactly as
  // worded.
  EXPECT_NE(r.memoria[0].find("  LambdaY: índice de esbeltez na direção Y\r\n  Lambda1X: índice "
                              "de esbeltez limite para desprezar 2a ordem na direção Y\r\n"),
            std::string::npos);
  // The glossary block ends with its last entry and the units remark, each terminated by CRLF.
  EXPECT_TRUE(r.memoria[0].ends_with(
      "  MdTotY: fletor de cálculo total na direção Y (convenção vetorial)\r\n  Observação: "
      "unidades em S.I.\r\n"));
  // corpo drops the glossary so its indices line up with esperado.
  const std::vector<std::string> corpo(r.memoria.begin() + 1, r.memoria.end());
  // The size is asserted first, so the per-line loop never reads past either vector, and an added
  // or missing line shows up as a count mismatch.
  ASSERT_EQ(corpo.size(), esperado.size());
  // Each differing line is reported on its own, with its index in corpo.
  for (size_t i = 0; i < esperado.size(); ++i) EXPECT_EQ(corpo[i], esperado[i]) << "linha " << i;
  // What the window keeps: three solutions, the first as in the summary.
  ASSERT_EQ(r.pilar.solucoes.size(), 3u);
  // The first stored solution is the one the summary shows. In "6/3", 6 is nYY and 3 is nXX.
  const TSolucaoFOC& s = r.pilar.solucoes[0];
  EXPECT_EQ(s.n, 14);
  EXPECT_EQ(s.nYY, 6);
  EXPECT_EQ(s.nXX, 3);
  EXPECT_DOUBLE_EQ(s.Bitola, 16);
  // One bar position per bar.
  EXPECT_EQ(s.xBarrasFOC.size(), 14u);
  // Provided area n·π·d²/4 with d in metres: 14 · 3.14159 · 0.016² / 4 ≈ 0.0028149 m². This must
  // cover the required area ASnec.
  EXPECT_GE(s.n * 3.14159 * 0.016 * 0.016 / 4, s.ASnec);
}

// The thin-column block: γn multiplies Nsd, the end moments and, stated in the memory, M1dA and
// M1dB; a 19 cm side gets the block with γn = 1.
TEST(Pilar, MajoradorAdicionalNaMemoria) {
  // A trial width Hx and memory lines that must appear for it.
  struct Caso {
    const char* lado;
    std::vector<std::string> linhas;
  };
  // Widths around the 19 cm limit. At 14 cm, γn = 1.95 − 0.05·14 = 1.25. At 19 cm the block is
  // entered but γn = 1.95 − 0.95 = 1.000. At 20 cm the block is skipped and γn stays 1.
  const Caso casos[] = {
      {"14",
       {"  Como b <= 19cm, as ações serão majoradas:", "    GamaN = 1.95 - 0.05 * 0.14 * 100",
        "    :::GamaN = 1.250", "  Nsd = Nsd * GamaN", "  MyBd = MyBd * GamaN",
        "  M1dA e M1dB (momentos de 1a ordem nos extremos) também são majorados por GamaN:"}},
      {"19", {"  Como b <= 19cm, as ações serão majoradas:", "    :::GamaN = 1.000"}},
      {"20",
       {"  Menor dimensão é maior que 19cm: ações não serão majoradas por GamaN.",
        "    :::GamaN = 1"}},
  };
  for (const auto& c : casos) {
    // Hy 40 with a light load and moments keeps every width a valid column: 40 is below 5·14 = 70,
    // so no case is a wall, and 14 × 40 = 560 cm² is above 360.
    const Resultado r = Calcula(Exemplo({{p::kHxx, c.lado},
                                         {p::kHyy, "40"},
                                         {p::kNsk, "30"},
                                         {p::kMxxTopo, "300"},
                                         {p::kMxxBase, "200"},
                                         {p::kMyyTopo, "150"},
                                         {p::kMyyBase, "100"}}));
    ASSERT_TRUE(r.pilar.esforcosProntos) << c.lado;
    // Only presence is checked, not order. Each failure names the width and the missing line.
    for (const auto& l : c.linhas) EXPECT_TRUE(r.TemLinha(l)) << c.lado << ": " << l;
  }
}

// Edge values of the first half that must not stop the run where the formulas let it go on.
TEST(Pilar, LimitesQueNaoParam) {
  // One edge case that must still complete.
  struct Caso {
    const char* nome;
    Campos campos;
    std::string linha;  // a memory line that shows the case was taken
  };
  // "14 cm exatos" sits on both limits: a 14 cm side and 14 × 30 = 420 cm² ≥ 360. Fixed at both
  // ends, Le prints as 0.699 · 3 = 2.097 m. A factor of 1.5 on 3 m gives 4.5 m. A typed minimum
  // ratio of 0.1 is raised to 0.4%. A typed 1% is above the computed minimum and is kept. Zero
  // force still carries the self-weight, 3·0.2·0.4·25000·1.4 = 8400 N. The SI case is the same
  // example in SI units and must reach the same first arrangement.
  const Caso casos[] = {
      // 5·0.20 + 0.01 = 1.01 is not below 1.01: not a wall.
      {"20 x 101", Exemplo({{p::kHyy, "101"}, {p::kNsk, "30"}}), "  Hy(m): 1.01"},
      {"14 cm exatos",
       Exemplo({{p::kHxx, "14"},
                {p::kHyy, "30"},
                {p::kNsk, "20"},
                {p::kMxxTopo, "300"},
                {p::kMxxBase, "200"},
                {p::kMyyTopo, "150"},
                {p::kMyyBase, "100"}}),
       "  Hx(m): 0.14"},
      {"0.7 L", Exemplo({{p::kXRotulaRotula, "0"}, {p::kXRotulaEngaste, "1"}}),
       "  Le X(m): 0.699 * L = 2.097"},
      {"K L", Exemplo({{p::kYRotulaRotula, "0"}, {p::kYK, "1"}, {p::kKLy, "1.5"}}),
       "  Le Y(m): 1.5 * L = 4.5"},
      {"taxa mínima digitada pequena",
       Exemplo(
           {{p::kTaxaMinima, "0.1"}, {p::kNsk, "20"}, {p::kMxxTopo, "300"}, {p::kMxxBase, "200"}}),
       ":::    TaxaMínimaDeArmadura = 0.4 %"},
      {"taxa mínima digitada maior", Exemplo({{p::kTaxaMinima, "1"}}),
       ":::    TaxaMínimaDeArmadura = 1 %"},
      {"força zero com peso próprio",
       Exemplo({{p::kNsk, "0"},
                {p::kMxxTopo, "0"},
                {p::kMxxBase, "0"},
                {p::kMyyTopo, "0"},
                {p::kMyyBase, "0"}}),
       "    :::Nsd = 8400 N"},
      {"sem peso próprio", Exemplo({{p::kPesoProprio, "0"}}), "    Nsd = 1000000 * 1.4"},
      {"unidades SI",
       Exemplo({{p::kUnidadesSI, "1"},
                {p::kFck, "25"},
                {p::kHxx, "0.2"},
                {p::kHyy, "0.4"},
                {p::kLe, "3"},
                {p::kCnom, "0.03"},
                {p::kNsk, "1000"},
                {p::kMxxTopo, "30"},
                {p::kMxxBase, "-20"},
                {p::kMyyTopo, "15"},
                {p::kMyyBase, "10"},
                {p::kDistMin, "0.03"},
                {p::kDistMax, "0.4"}}),
       "      14 Ø 16  -  6/3  -  Taxa: 3.52%"},
  };
  // Each case must complete, show its memory line, and leave exactly one message box: the summary.
  for (const auto& c : casos) {
    const Resultado r = Calcula(c.campos);
    EXPECT_EQ(r.fim, FimDaExecucao::Concluida) << c.nome;
    EXPECT_TRUE(r.TemLinha(c.linha)) << c.nome;
    EXPECT_TRUE(r.servicos.mensagens.size() == 1) << c.nome;
  }
  // A maximum ratio above 8 % is a warning in the message box; the run goes on.
  const Resultado r = Calcula(Exemplo({{p::kTaxaMaxima, "9"}}));
  // The warning does not end the run, so the second box is the usual summary.
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  // Two boxes: the warning comes first, so it sits at index 0.
  ASSERT_EQ(r.servicos.mensagens.size(), 2u);
  EXPECT_EQ(r.servicos.mensagens[0],
            "Atenção: a taxa máxima de armadura permitida pela NBR6118 é "
            "8%. Foi informado um valor superior.");
}

// Every stop of the run, in the order the run meets them, and bad input: never a crash.
TEST(Pilar, Falhas) {
  // How a stop is reported: a note, one message box, or the Instabilidade end together with its
  // note.
  enum Forma { PorNota, PorMensagem, PorInstabilidade };
  struct Caso {
    const char* nome;
    Campos campos;
    Forma forma;
    std::string texto;
    // The note type is compared only in the PorNota branch. Most stops are warnings, so that is
    // the default.
    int tipo = kNotaAviso;
  };
  // Shared by the two wall cases. The trailing space is part of the expected text.
  const std::string parede =
      "Atenção! A maior dimensão do pilar é maior que cinco vezes a menor dimensão. Não será "
      "realizado o dimensionamento de pilar-parede. ";
  // Shared by "nenhum arranjo", "sem solução" and "seção gigante": different causes that end in
  // the same message box.
  const std::string semArranjo =
      "PILAR SEM DIMENSIONAMENTO\r\n\r\nNão há arranjo de armadura que equilibre as seções de "
      "base, intermediária e topo.\r\n\r\nREDIMENSIONE";
  // Traces: a 102 cm face against 20 cm passes the 1.01 m limit seen in "20 x 101". 12 cm is below
  // the 14 cm side. 14 × 25 = 350 cm² is below 360. With Le 600 cm, LambdaX = √12·6/0.2 = 103.92 >
  // 90. A 20 cm Hy as a cantilever (Le = 6 m) gives the same 103.92. A 40 cm minimum spacing is
  // 0.4 m. Fck 510 kgf/cm² is just over 50 MPa. The computed minimum of 0.6% exceeds the typed
  // 0.3% maximum.
  const Caso casos[] = {
      {"campo vazio", Exemplo({{p::kFck, "-"}}), PorNota,
       "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Fck (kgf/cm²)"},
      {"tração", Exemplo({{p::kNsk, "-1"}}), PorMensagem,
       "Atenção: somente possível dimensionamento de pilares com força normal de compressão."},
      {"sem apoios X", Exemplo({{p::kXRotulaRotula, "0"}}), PorNota,
       "Apoios do pilar na direção X não informados"},
      {"sem apoios Y", Exemplo({{p::kYRotulaRotula, "0"}}), PorNota,
       "Apoios do pilar na direção Y não informados"},
      {"fck acima de 50", Exemplo({{p::kFck, "510"}}), PorNota,
       "Fck MAIOR QUE 50 MPa\r\nREDIMENSIONE"},
      {"distância mínima", Exemplo({{p::kDistMin, "40"}}), PorNota,
       "A DISTÂNCIA MÍNIMA ENTRE BARRAS DEFINIDAS NOS CRITÉRIOS (0.4m) É MAIOR QUE DIMENSÕES DO "
       "PILAR\r\n\r\nVERIFIQUE VALORES E UNIDADES",
       kNotaErro},
      {"vinculação não definida",
       Exemplo({{p::kXRotulaRotula, "0"}, {p::kXK, "1"}, {p::kKLx, "1000000"}}), PorMensagem,
       "Antes de iniciar, é necessário DEFINIR AS VINCULAÇÕES do pilar nas direções X e Y."},
      {"taxa mínima acima da máxima", Exemplo({{p::kTaxaMaxima, "0.3"}}), PorNota,
       "TAXA MÍNIMA DE ARMADURA POR NBR6118, 17.3.5.3 (0.6%) MAIOR QUE TAXA MÁXIMA ADMISSÍVEL "
       "(0.3%)\r\n\r\nPILAR SEM DIMENSIONAMENTO",
       kNotaErro},
      {"parede 20 x 102", Exemplo({{p::kHyy, "102"}}), PorMensagem, parede},
      {"parede deitada", Exemplo({{p::kHxx, "102"}, {p::kHyy, "20"}}), PorMensagem, parede},
      {"menor que 14 cm", Exemplo({{p::kHxx, "12"}, {p::kHyy, "30"}}), PorMensagem,
       "REDIMENSIONE\r\nMenor dimensão inferior a 14cm.\r\nInsatisfatório conforme NBR6118, "
       "13.2.3 ."},
      {"menos de 360 cm²", Exemplo({{p::kHxx, "14"}, {p::kHyy, "25"}}), PorMensagem,
       "REDIMENSIONE\r\nÁrea total inferior a 360cm².\r\nInsatisfatório conforme NBR6118, 13.2.3."},
      {"esbeltez X", Exemplo({{p::kLe, "600"}}), PorMensagem,
       "Índice de esbeltez no eixo X-X (103.92) é MAIOR QUE O LIMITE de 90 para o pilares "
       "medianamente esbeltos.\r\nALTERE AS DIMENSÕES DO PILAR."},
      {"esbeltez Y",
       Exemplo(
           {{p::kHxx, "40"}, {p::kHyy, "20"}, {p::kYRotulaRotula, "0"}, {p::kYLivreRotula, "1"}}),
       PorMensagem,
       "Índice de esbeltez no eixo Y-Y (103.92) é MAIOR QUE O LIMITE de 90 para o pilares "
       "medianamente esbeltos.\r\nALTERE AS DIMENSÕES DO PILAR."},
      // A maximum clear spacing below every centre spacing: no arrangement is ever counted.
      {"nenhum arranjo", Exemplo({{p::kDistMax, "0.5"}}), PorMensagem, semArranjo},
      {"sem solução", Exemplo({{p::kNsk, "300"}}), PorMensagem, semArranjo},
      // Bad input.
      {"letras", Exemplo({{p::kHxx, "vinte"}}), PorInstabilidade, kTextoInstabilidade, kNotaErro},
      {"vírgula", Exemplo({{p::kFck, "25,5"}}), PorInstabilidade, kTextoInstabilidade, kNotaErro},
      {"K com letras", Exemplo({{p::kXRotulaRotula, "0"}, {p::kXK, "1"}, {p::kKLx, "k"}}),
       PorInstabilidade, kTextoInstabilidade, kNotaErro},
      {"força nula sem peso próprio",
       Exemplo({{p::kNsk, "0"},
                {p::kPesoProprio, "0"},
                {p::kMxxTopo, "0"},
                {p::kMxxBase, "0"},
                {p::kMyyTopo, "0"},
                {p::kMyyBase, "0"}}),
       PorInstabilidade, kTextoInstabilidade, kNotaErro},
      {"balanço com base nula",
       Exemplo({{p::kYRotulaRotula, "0"},
                {p::kYLivreRotula, "1"},
                {p::kMxxTopo, "9000"},
                {p::kMxxBase, "0"}}),
       PorInstabilidade, kTextoInstabilidade, kNotaErro},
      {"largura zero", Exemplo({{p::kHxx, "0"}}), PorNota,
       "DADOS INVÁLIDOS\r\nDIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO"},
      {"fck zero", Exemplo({{p::kFck, "0"}}), PorNota,
       "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO"},
      {"gama zero", Exemplo({{p::kGamaC, "0"}}), PorNota,
       "DADOS INVÁLIDOS\r\nPONDERADORES DEVEM SER MAIORES QUE ZERO"},
      {"altura zero", Exemplo({{p::kLe, "0"}}), PorNota,
       "DADOS INVÁLIDOS\r\nALTURA DO LANCE DEVE SER MAIOR QUE ZERO"},
      // Faces a kilometre long (the longest accepted): no count of bars ever fits the limits,
      // and the search ends instead of walking (or overflowing) the counts.
      {"seção gigante",
       Exemplo({{p::kHxx, "1e5"},
                {p::kHyy, "1e5"},
                {p::kMxxTopo, "0"},
                {p::kMxxBase, "0"},
                {p::kMyyTopo, "0"},
                {p::kMyyBase, "0"}}),
       PorMensagem, semArranjo},
      {"seção de milhares de quilômetros", Exemplo({{p::kHxx, "1e10"}}), PorNota,
       "DADOS INVÁLIDOS\r\nVALOR FORA DO INTERVALO ACEITO: Largura (cm)", kNotaAviso},
  };
  // Whatever the stop, the run must not count as completed and must leave no solutions behind.
  for (const auto& c : casos) {
    const Resultado r = Calcula(c.campos);
    EXPECT_NE(r.fim, FimDaExecucao::Concluida) << c.nome;
    EXPECT_TRUE(r.pilar.solucoes.empty()) << c.nome;
    switch (c.forma) {
      // Only the last note is compared, since others may be recorded before the stop. No message
      // box may appear alongside it.
      case PorNota: {
        ASSERT_FALSE(r.servicos.notas.empty()) << c.nome;
        const trelix::Nota& n = r.servicos.notas.back();
        EXPECT_EQ(n.Texto, c.texto) << c.nome;
        EXPECT_EQ(n.TipoDaNota, c.tipo) << c.nome;
        EXPECT_TRUE(r.servicos.mensagens.empty()) << c.nome;
        break;
      }
      // The stop's own box must be the only one.
      case PorMensagem:
        ASSERT_EQ(r.servicos.mensagens.size(), 1u) << c.nome;
        EXPECT_EQ(r.servicos.mensagens[0], c.texto) << c.nome;
        break;
      // This branch checks the end state and the last note's text. c.texto and c.tipo are not
      // compared here.
      case PorInstabilidade:
        EXPECT_EQ(r.fim, FimDaExecucao::Instabilidade) << c.nome;
        ASSERT_FALSE(r.servicos.notas.empty()) << c.nome;
        EXPECT_EQ(r.servicos.notas.back().Texto, kTextoInstabilidade) << c.nome;
        break;
    }
  }
}

// The notices of the search that lead to "PILAR SEM DIMENSIONAMENTO".
TEST(Pilar, NotasDaBuscaSemSolucao) {
  // A run that reaches the bar search and finds nothing, with every note it records, in order.
  struct Caso {
    const char* nome;
    Campos campos;
    std::vector<std::string> notas;
  };
  // With a 0.5 spacing limit, the search first records its own warning, then the final note. With
  // 300 Tf, only the final note appears.
  const Caso casos[] = {
      {"nenhum arranjo contado",
       Exemplo({{p::kDistMax, "0.5"}}),
       {"ATENÇÃO: NENHUM ARRANJO DE ARMADURA SATISFATÓRIO\r\n\r\nVERIFIQUE CRITÉRIOS, VALORES E "
        "UNIDADES",
        "PILAR SEM DIMENSIONAMENTO"}},
      // Every diameter needs more than the maximum ratio.
      {"taxa necessária acima da máxima",
       Exemplo({{p::kNsk, "300"}}),
       {"PILAR SEM DIMENSIONAMENTO"}},
  };
  // The notes must match exactly. Forces must be ready, showing that this stop comes after the
  // design forces are finished.
  for (const auto& c : casos) {
    const Resultado r = Calcula(c.campos);
    EXPECT_EQ(r.Notas(), c.notas) << c.nome;
    EXPECT_TRUE(r.pilar.esforcosProntos) << c.nome;
    EXPECT_TRUE(r.pilar.solucoes.empty()) << c.nome;
  }
}

// A damaged stirrup table (short, ragged, letters, absurd values) is repaired or lived with.
TEST(Pilar, TabelaDeEstribosDanificadaNaoQuebra) {
  // Damaged stirrup tables: empty, a single cell, a header with letters and a short row, a blank
  // header with negative, huge and tiny values, and an oversized 40 × 5 table.
  const std::vector<std::vector<std::vector<std::string>>> tabelas = {
      {},
      {{"x"}},
      {{"Bitola", "Estribo"}, {"abc", "def"}, {"12.5"}},
      {{"", "", "", ""}, {"10", "-5"}, {"12.5", "1e300"}, {"16", "1e-300"}},
      std::vector<std::vector<std::string>>(40, std::vector<std::string>(5, "99")),
  };
  for (const auto& t : tabelas) {
    // Unlike Calcula, this loop ignores Define's result and skips AplicaChaves. It then replaces
    // the stirrup cells directly.
    const Painel& painel = PainelPilar();
    Entradas e = Entradas::DoPainel(painel);
    for (const auto& [nome, valor] : Exemplo()) e.Define(nome, valor);
    e.Campo(p::kEstribos).celulas = t;
    ServicosGravados servicos;
    EstadoDaExecucao estado;
    ResultadoDoPilar r;
    // A fresh state with no module number set, and a fresh result for each table.
    const FimDaExecucao fim = ExecutaCalculo(ModuloPilarCom(r, {}), e, servicos, estado);
    // Any end but Instabilidade is accepted. A damaged table may still stop the run in some other
    // way.
    EXPECT_NE(fim, FimDaExecucao::Instabilidade);
    // Whatever the input, the stored table always comes out as 8 rows of 2 cells.
    ASSERT_EQ(r.estribos.size(), 8u);
    for (const auto& linha : r.estribos) EXPECT_EQ(linha.size(), 2u);
  }
}

// The four forms of αb in the memory, with their limits. The limit lines of the Y direction name
// AlfaBy: the value adopted is αby's, and a report that said AlfaBx there would be wrong.
TEST(Pilar, FormasDeAlfaBNaMemoria) {
  // A case that forces one branch of the αb calculation, with the memory lines that branch must
  // print.
  struct Caso {
    const char* nome;
    Campos campos;
    std::vector<std::string> linhas;
  };
  // Cantilever traces use the midpoint moment Mc = base + (top − base)/2 on characteristic
  // moments. With 6000 and 4500: Mc = 45000 + 7500 = 52500, so αby = 0.8 + 0.2·52500/45000 = 1.03,
  // capped to 1. With −4500 and 4500: Mc = 0, so αby = 0.80, raised to 0.85. With both ends
  // supported and My 40000/−30000: 0.6 − 0.3 = 0.30, raised to 0.4. In first order, 0.6·42000 −
  // 0.4·28000 = 14000, which is below 0.4·42000 = 16800.
  const Caso casos[] = {
      {"balanço acima de 1",
       Exemplo({{p::kYRotulaRotula, "0"}, {p::kYLivreRotula, "1"}, {p::kMxxTopo, "6000"},
                {p::kMxxBase, "4500"}}),
       {"      Vinculação: pilar em balanço.", "      AlfaBy = 0.8 + 0.2 * 52500.00 / 45000.00",
        "      :::AlfaBy = 1.03", "    AlfaBy > 1 , adota-se AlfaBy = 1 !"}},
      {"balanço abaixo de 0.85",
       Exemplo({{p::kYRotulaRotula, "0"}, {p::kYLivreRotula, "1"}, {p::kMxxTopo, "-4500"},
                {p::kMxxBase, "4500"}}),
       {"      AlfaBy = 0.8 + 0.2 * 0.00 / 45000.00", "      :::AlfaBy = 0.80",
        "    AlfaBy < 0.85 , adota-se AlfaBy = 0.85 !"}},
      {"balanço X com mínimo",
       Exemplo({{p::kXRotulaRotula, "0"}, {p::kXLivreRotula, "1"}, {p::kHxx, "30"}}),
       {"    Direção X:", "      Vinculação: pilar em balanço.",
        "        :::Como MyT e MyB < M1DMinimoY , adota-se AlfaBx = 1 !"}},
      {"biapoiado X",
       Exemplo({{p::kMyyTopo, "4000"}, {p::kMyyBase, "-3000"}}),
       {"      AlfaBx = 0.6 + 0.4 * Mb / Ma", "      AlfaBx = 0.6 + 0.4 * -30000 / 40000",
        "      :::AlfaBx = 0.30", "        Como AlfaBx < 0.4 , adota-se AlfaBx = 0.4 !"}},
      {"mínimo Y", Exemplo({{p::kMxxTopo, "100"}, {p::kMxxBase, "100"}}),
       {"      Vinculação: pilar biapoiado.",
        "        :::Como MxT e MxB < M1DMinimoX , adota-se AlfaBy = 1 !",
        "    MxTd e MxBd < M1DMinimoX , logo adota-se MxTd = MxBd = 38026.80"}},
      {"primeira ordem sem o critério",
       Exemplo({{p::kSempreSegundaOrdem, "0"}, {p::kHxx, "30"}, {p::kMyyTopo, "0"},
                {p::kMyyBase, "0"}}),
       {"    Momento fletor na seção intermediária em X :",
        "      M1dCx = 0.6 * M1dAx + 0.4 * M1dBx", "      M1dCx = 0.6 * 42000 + 0.4 * -28000",
        "      :::M1dCx = 14000 N.m",
        "    M1dCx < 0.4 * M1dAx , adota-se M1dCx = 0.4 * M1dAx !"}},
      // MxTd = M1DMinimoX = 50400 exactly: the end moments stand, αby from them.
      {"momento igual ao mínimo",
       Exemplo({{p::kHxx, "30"}, {p::kHyy, "70"}, {p::kPesoProprio, "0"}, {p::kMxxTopo, "3600"},
                {p::kMxxBase, "1800"}, {p::kMyyTopo, "3000"}, {p::kMyyBase, "3000"}}),
       {"    MxTd e/ou MxBd >= M1DMinimoX , OK!", "      AlfaBy = 0.6 + 0.4 * 18000 / 36000",
        "      :::AlfaBy = 0.80"}},
  };
  // Forces must be ready before the memory lines are checked, since a stopped run prints no αb
  // block.
  for (const auto& c : casos) {
    const Resultado r = Calcula(c.campos);
    ASSERT_TRUE(r.pilar.esforcosProntos) << c.nome;
    for (const auto& l : c.linhas) EXPECT_TRUE(r.TemLinha(l)) << c.nome << ": " << l;
  }
}

// A window keeps one result across runs: a run that stops at its first check leaves nothing of
// the previous one behind.
TEST(Pilar, ResultadoEsvaziadoNoInicio) {
  // One result object is shared by all four runs, as a window would keep it.
  const Painel& painel = PainelPilar();
  // Never cleared between runs, so every reset must come from the module itself.
  ResultadoDoPilar r;
  // Each failing input follows a completed run, so stale forces or solutions would be visible.
  // "-1" stops at the tension check. "x" is accepted as text by Define and fails during the run.
  for (const Campos& campos :
       {Exemplo(), Exemplo({{p::kNsk, "-1"}}), Exemplo(), Exemplo({{p::kNsk, "x"}})}) {
    Entradas e = Entradas::DoPainel(painel);
    // Here every Define must succeed. The failure must come from the run, not from setting the
    // fields.
    for (const auto& [nome, valor] : campos) ASSERT_TRUE(e.Define(nome, valor));
    e.AplicaChaves(painel);
    ServicosGravados servicos;
    EstadoDaExecucao estado;
    const bool concluida =
        ExecutaCalculo(ModuloPilarCom(r, {}), e, servicos, estado) == FimDaExecucao::Concluida;
    // The ready flag must follow each run's outcome. After the second and fourth runs it must have
    // gone back to false.
    EXPECT_EQ(r.esforcosProntos, concluida) << campos.at(p::kNsk);
    // Solutions must be present exactly when the run completed.
    EXPECT_EQ(r.solucoes.empty(), !concluida) << campos.at(p::kNsk);
    if (!concluida) {
      // A failed run must also reset the candidate count the previous completed run left behind.
      EXPECT_EQ(r.candidatos, 0) << campos.at(p::kNsk);
    }
  }
}
