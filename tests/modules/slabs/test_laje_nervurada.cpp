// Module 6, ribbed slabs: the equivalent solid slab against an independent layer sum, the rib
// limits at their edges, the rib shear and design passes on their structs, the worked example
// through the whole run (values, exact memory lines, summary), every stop and every notice that
// lets the run go on, the section picture and a command-line run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/slabs/laje_nervurada.h"

using namespace trelix;
using namespace trelix::lajes;

namespace {

using Campos = std::map<std::string, std::string>;

// Gathers what one run of the module leaves behind: how it ended, the notes and messages the
// services recorded, the memory entries and the module result. The helpers below search these
// parts.
struct Resultado {
  FimDaExecucao fim;
  ServicosGravados servicos;
  std::vector<std::string> memoria;
  ResultadoDoModulo resultado;

  // Compares whole memory entries. An entry with embedded "\r\n" breaks, such as the variable
  // convention block, only matches when given in full, never one of its inner lines.
  bool TemLinha(const std::string& linha) const {
    return std::find(memoria.begin(), memoria.end(), linha) != memoria.end();
  }
  // Returns the first note whose text matches exactly, or nullptr. The pointer points into
  // servicos.notas, so it is valid only while this Resultado lives.
  const Nota* BuscaNota(const std::string& texto) const {
    for (const auto& n : servicos.notas)
      if (n.Texto == texto) return &n;
    return nullptr;
  }
  // A missing name records one failure that carries the name, then returns 0 so the test keeps
  // going instead of dereferencing null.
  double Valor(const std::string& nome) const {
    const ValorNomeado* v = resultado.Valor(nome);
    EXPECT_NE(v, nullptr) << nome;
    return v ? v->valor : 0;
  }
};

// The worked example: 600 x 700 cm, G 100, Q 200 kgf/m², fck 250 kgf/cm², CA50, D1 3 cm,
// Ni 10, Ns 14, De 60, Hn 25, Hm 5 cm.
Campos Exemplo(const Campos& extra = {}) {
  // Units are centimetres and kgf because kUnidadesSI is left unset. The loads show up in the
  // memory as 1000 and 2000 Pa.
  Campos c = {{ln::kTipoAco, "1"}, {ln::kFck, "250"}, {ln::kLx, "600"}, {ln::kLy, "700"},
              {ln::kG, "100"},     {ln::kQ, "200"},   {ln::kD1, "3"},   {ln::kNi, "10"},
              {ln::kNs, "14"},     {ln::kDe, "60"},   {ln::kHn, "25"},  {ln::kHm, "5"}};
  // Extra fields replace or add keys. Exemplo({{ln::kLx, "700"}}) keeps every other field of the
  // worked example.
  for (const auto& [k, v] : extra) c[k] = v;
  return c;
}

// Fills the module's panel with the given fields, runs module 6 on fresh services and a fresh
// state, then copies out the memory and the result.
Resultado Calcula(const Campos& campos) {
  const Painel& painel = PainelLajeNervurada();
  Entradas e = Entradas::DoPainel(painel);
  // A field name the panel does not know makes Define fail, and that fails the expectation with
  // the offending name.
  for (const auto& [nome, valor] : campos) EXPECT_TRUE(e.Define(nome, valor)) << nome;
  // Runs after every Define so that switches such as the SI units reach the other fields. The
  // panel test below shows the legends only changing once AplicaChaves has run.
  e.AplicaChaves(painel);
  Resultado r;
  EstadoDaExecucao estado;
  // The module number is set before ExecutaCalculo, matching "Module 6" in the header.
  estado.ModuloAtual = 6;
  r.fim = ExecutaCalculo(ModuloLajeNervurada(), e, r.servicos, estado);
  r.memoria = estado.slMemoriaDeCalculo;
  r.resultado = estado.Resultado;
  return r;
}

// The worked example's rib in metres: Ni 10, Ns 14, De 60, Hn 25, Hm 5 cm.
GeometriaDaNervura GeometriaDoExemplo() {
  return {.ni = 0.10, .ns = 0.14, .de = 0.60, .hn = 0.25, .hm = 0.05};
}

// Centroid height and inertia per unit width by thin horizontal layers of the real section (the
// rib widening linearly from Ni to Ns, then the flange De wide), each layer with its own inertia.
struct SecaoPorCamadas {
  double yc = 0, inercia = 0;  // m, m⁴/m
};
// Uses two passes over 20000 layers. The first sums area and first moment to locate the centroid,
// measured from the rib bottom. The second adds each layer's parallel-axis term. For the worked
// example h = 0.30 m, so each layer is 1.5e-5 m thick.
SecaoPorCamadas SecaoTPorCamadas(const GeometriaDaNervura& g) {
  const int n = 20000;
  const double h = g.hn + g.hm, dy = h / n;
  double area = 0, momento = 0;
  std::vector<std::pair<double, double>> camadas;
  for (int i = 0; i < n; ++i) {
    const double y = (i + 0.5) * dy;
    // A layer exactly at y = Hn still takes the rib width. At mid-rib in the example, y = 0.125
    // gives b = 0.10 + 0.04 × 0.5 = 0.12. With Ns < Ni the same line makes the rib narrow upwards.
    const double b = y > g.hn ? g.de : g.ni + (g.ns - g.ni) * y / g.hn;
    camadas.emplace_back(y, b);
    area += b * dy;
    momento += b * dy * y;
  }
  const double yc = momento / area;
  double inercia = 0;
  // The b·dy³/12 term is each layer's own inertia. It is tiny at this dy but makes the sum the
  // exact inertia of the stepped profile.
  for (auto [y, b] : camadas) inercia += b * dy * (y - yc) * (y - yc) + b * dy * dy * dy / 12;
  // Dividing by De turns the inertia of one module into inertia per metre of slab width.
  return {yc, inercia / g.de};
}

// A solid strip one metre wide with I = Hi³/12 has the same inertia. For example, I ≈ 7.80e-4 m⁴/m
// gives Hi ≈ 0.2107 m.
double HiPorCamadas(const GeometriaDaNervura& g) {
  return std::cbrt(12 * SecaoTPorCamadas(g).inercia);
}

// The 5 + 20 cm slab with straight 10 cm ribs every 50 cm.
Campos LajeDe25(const Campos& extra = {}) {
  // Hm stays at the example's 5 cm. The overrides make the ribs straight (10/10), spaced 50 cm and
  // 20 cm deep, and the caller's extra fields are applied last.
  Campos c = Exemplo({{ln::kNi, "10"}, {ln::kNs, "10"}, {ln::kDe, "50"}, {ln::kHn, "20"}});
  for (const auto& [k, v] : extra) c[k] = v;
  return c;
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Equivalent solid slab

TEST(LajeNervuradaEquivalente, ExemploDoCalculo) {
  // The pinned numbers agree with 0.30 = 0.25 + 0.05, 0.12 = (0.10 + 0.14)/2 and 0.03 = 0.12 ×
  // 0.25. Also 0.060 = 0.03 + 0.60 × 0.05.
  const LajeEquivalente eq = CalculaLajeEquivalente(GeometriaDoExemplo());
  EXPECT_NEAR(eq.h, 0.30, 1e-12);
  EXPECT_NEAR(eq.bw, 0.12, 1e-12);
  EXPECT_NEAR(eq.ac, 0.060, 1e-12);
  EXPECT_NEAR(eq.hc, 0.14, 1e-12);
  EXPECT_NEAR(eq.hi, 0.2107, 1e-4);
  EXPECT_NEAR(eq.arib, 0.03, 1e-12);
}

// Checks the closed-form Hi against the layer sum to 1e-5 m on four shapes, including straight and
// narrowing ribs.
TEST(LajeNervuradaEquivalente, AlturaDeInerciaConfereComSomaPorCamadas) {
  struct Caso {
    GeometriaDaNervura g;
  };
  const Caso casos[] = {
      {{0.10, 0.14, 0.60, 0.25, 0.05}},
      {{0.08, 0.16, 0.50, 0.30, 0.06}},
      {{0.12, 0.12, 0.80, 0.20, 0.04}},  // straight ribs
      {{0.15, 0.10, 0.45, 0.35, 0.07}},  // ribs narrowing upwards
  };
  for (const Caso& c : casos) {
    const GeometriaDaNervura& g = c.g;
    // Heights go in metres and widths in centimetres: Ni, the widening on each side (Ns − Ni)/2,
    // and the void De − Ni. For the first case that is 10, 2 and 50.
    const double hi = AlturaDeInerciaEquivalente(g.hn, g.hm, 100 * g.ni, 100 * (g.ns - g.ni) / 2,
                                                 100 * (g.de - g.ni));
    EXPECT_NEAR(hi, HiPorCamadas(g), 1e-5) << g.ni << "/" << g.ns << "/" << g.de;
  }
}

// The edge cases. With no voids the result must be exactly Hn + Hm. With zero widths the routine
// gives 0 rather than a NaN.
TEST(LajeNervuradaEquivalente, SemVaziosAlturaDeInerciaEAAlturaTotal) {
  // A rib as wide as its module is a solid slab Hn + Hm thick.
  EXPECT_NEAR(AlturaDeInerciaEquivalente(0.25, 0.05, 60, 0, 0), 0.30, 1e-12);
  // No module width: the arithmetic fails and the routine returns 0.
  EXPECT_EQ(AlturaDeInerciaEquivalente(0.25, 0.05, 0, 0, 0), 0);
}

// ----------------------------------------------------------------------------------------------
// Cracking moment of the T section (NBR 6118:2014 17.3.1)

TEST(LajeNervuradaFissuracao, SecaoTConfereComSomaPorCamadas) {
  struct Caso {
    GeometriaDaNervura g;
    double fckMPa;
  };
  const Caso casos[] = {
      {{0.10, 0.14, 0.60, 0.25, 0.05}, 25},
      {{0.10, 0.10, 0.50, 0.20, 0.05}, 25},
      {{0.08, 0.16, 0.50, 0.30, 0.06}, 40},
      {{0.15, 0.10, 0.45, 0.35, 0.07}, 60},  // ribs narrowing upwards; fctm by the log law
  };
  for (const Caso& c : casos) {
    // Tags every failure inside the loop with the geometry and fck of the case.
    SCOPED_TRACE(testing::Message() << c.g.ni << "/" << c.g.ns << "/" << c.g.de << " " << c.fckMPa);
    const LajeEquivalente eq = CalculaLajeEquivalente(c.g);
    const SecaoPorCamadas camadas = SecaoTPorCamadas(c.g);
    // The layers sample the step at the flange: agreement to a few parts in 10⁵.
    EXPECT_NEAR(eq.secao.yt, camadas.yc, 1e-5);
    // A relative tolerance is used because the layer sum only samples the width step at the
    // flange.
    EXPECT_NEAR(eq.secao.inercia, camadas.inercia, 1e-4 * camadas.inercia);
    // The inertia of the cracking moment is the one that defines Hi.
    EXPECT_NEAR(eq.hi, std::cbrt(12 * eq.secao.inercia), 1e-12);

    const FissuracaoDaNervura f = CalculaFissuracaoDaNervura(eq, c.fckMPa * 1e6);
    // The expected fctm in Pa is 0.3·fck^(2/3) up to 50 MPa and 2.12·ln(1 + 0.11·fck) above. At 25
    // MPa this gives 0.3 × 8.55 ≈ 2.565 MPa, the 2564963.92 printed in the memory.
    const double fctm = c.fckMPa <= 50 ? 0.3 * std::pow(c.fckMPa, 2.0 / 3) * 1e6
                                       : 2.12 * std::log(1 + 0.11 * c.fckMPa) * 1e6;
    // The T-section shape factor is a fixed 1.2, so an exact comparison is valid here.
    EXPECT_EQ(f.alfa, 1.2);
    EXPECT_NEAR(f.fctm, fctm, 1e-6);
    EXPECT_DOUBLE_EQ(f.yt, eq.secao.yt);
    EXPECT_DOUBLE_EQ(f.inercia, eq.secao.inercia);
    EXPECT_NEAR(f.mr, 1.2 * fctm * camadas.inercia / camadas.yc, 1e-4 * f.mr);
  }
}

TEST(LajeNervuradaFissuracao, CentroideNaMesaNaoNoMeioDeHi) {
  // 5 + 20 cm, 10 cm ribs every 50 cm: yt ≈ 16.9 cm where Hi/2 ≈ 9.0 cm, and the rectangle Hi
  // with α = 1.5 would crack at about 2.3 times the T section's moment.
  const LajeEquivalente eq = CalculaLajeEquivalente({0.10, 0.10, 0.50, 0.20, 0.05});
  const FissuracaoDaNervura f = CalculaFissuracaoDaNervura(eq, 25e6);
  // This is per metre of width. The flange gives 0.05 m² with its centroid at 0.225 m, and the
  // ribs give 0.10 × 0.20 / 0.5 = 0.04 m² at 0.10 m. That puts yt at 0.01525 / 0.09 ≈ 0.169 m.
  EXPECT_NEAR(f.yt, (0.05 * 0.225 + 0.04 * 0.10) / 0.09, 1e-12);
  EXPECT_NEAR(eq.hi / 2, 0.0903, 1e-4);
  EXPECT_NEAR(f.mr, 8918.5, 0.1);
  // A rectangle Hi thick with α = 1.5 has Mr = 1.5 × 0.3·fck^(2/3) × Hi²/6 = 0.075·Hi²·fck^(2/3).
  // That is about 2.345 times the T section's 8918.5.
  EXPECT_NEAR(0.075 * eq.hi * eq.hi * std::pow(25.0, 2.0 / 3) * 1e6 / f.mr, 2.345, 1e-3);
}

// ----------------------------------------------------------------------------------------------
// Rib limits (NBR 6118:2014 13.2.4.2)

TEST(LajeNervuradaLimites, BordasDosLimites) {
  // Each case carries the verdict it expects and whether the over-65 cm spacing flag should be
  // raised alongside it.
  struct Caso {
    const char* nome;
    GeometriaDaNervura g;
    LimiteDaNervura limite;
    bool aviso65;
  };
  // The cases sit on both sides of each edge: 3.99/4.00 cm flange, 4.6/4.7 cm against the 1/15
  // rule, 4.99/5 cm rib, 65.9/70 cm spacing, a mean rib of 10 versus 12 cm at 70 cm, and 91 cm.
  const Caso casos[] = {
      {"mesa 3.99", {0.10, 0.14, 0.60, 0.25, 0.0399}, LimiteDaNervura::MesaMenorQue4cm, false},
      {"mesa 4.00", {0.10, 0.14, 0.60, 0.25, 0.04}, LimiteDaNervura::Atende, false},
      {"mesa 3.00 (limite antigo)",
       {0.10, 0.14, 0.60, 0.25, 0.03},
       LimiteDaNervura::MesaMenorQue4cm,
       false},
      {"1/15: mesa 4.6 com vão livre 70",
       {0.10, 0.10, 0.80, 0.25, 0.046},
       LimiteDaNervura::MesaMenorQueVaoSobre15,
       true},
      {"1/15: mesa 4.7 com vão livre 70",
       {0.14, 0.10, 0.80, 0.25, 0.047},
       LimiteDaNervura::Atende,
       true},
      {"nervura 4.99 cm",
       {0.0499, 0.14, 0.60, 0.25, 0.05},
       LimiteDaNervura::NervuraMenorQue5cm,
       false},
      {"nervura 5 cm", {0.05, 0.14, 0.60, 0.25, 0.05}, LimiteDaNervura::Atende, false},
      {"De 65.9", {0.10, 0.14, 0.659, 0.25, 0.05}, LimiteDaNervura::Atende, false},
      {"De 70 com nervura de 10",
       {0.10, 0.10, 0.70, 0.25, 0.05},
       LimiteDaNervura::NervuraEstreitaParaEspacamento,
       true},
      {"De 70 com nervura média de 12",
       {0.10, 0.14, 0.70, 0.25, 0.05},
       LimiteDaNervura::Atende,
       true},
      {"De 91", {0.12, 0.14, 0.91, 0.25, 0.06}, LimiteDaNervura::EspacamentoAcimaDe90cm, true},
  };
  for (const Caso& c : casos) {
    const VerificacaoDaNervura v = VerificaLimitesDaNervura(c.g);
    EXPECT_EQ(v.limite, c.limite) << c.nome;
    EXPECT_EQ(v.espacamentoAcimaDe65, c.aviso65) << c.nome;
  }
  // For De 80 with 10 cm ribs the minimum flange is 0.70/15 ≈ 0.0467 m. That is why 4.6 cm fails
  // and 4.7 cm passes.
  EXPECT_NEAR(VerificaLimitesDaNervura({0.10, 0.10, 0.80, 0.25, 0.046}).mesaMinima, 0.7 / 15,
              1e-12);
}

// ----------------------------------------------------------------------------------------------
// Shear and design passes

TEST(LajeNervuradaCisalhamento, ExemploDoCalculo) {
  // The worked example's numbers. Vsd 9360 = 1.4 × 0.6 × 11142.857, the larger of the two
  // reactions. k = 1.6 − 0.27 = 1.33. Vrd1 = 320620.49 × 1.33 × (1.2 + 40 × 0.0015) × 0.12 × 0.27
  // ≈ 17408.38.
  const CisalhamentoDaNervura v =
      CalculaCisalhamentoDaNervura(25e6, 1.4, 1.4, 0.6, 0.12, 0.27, 0.03, 9750, 11142.857142857);
  EXPECT_NEAR(v.vsd, 9360, 1e-6);
  EXPECT_NEAR(v.tauRd, 320620.49, 0.01);
  EXPECT_NEAR(v.kCalculado, 1.33, 1e-12);
  EXPECT_NEAR(v.k, 1.33, 1e-12);
  EXPECT_NEAR(v.vrd1, 17408.38, 0.01);
  // Tx and Ty divide the factored reaction of one rib by 0.03, the same divisor the whole run
  // uses.
  EXPECT_NEAR(v.tx, 1.4 * 0.6 * 9750 / 0.03, 1e-6);
  EXPECT_NEAR(v.ty, 1.4 * 0.6 * 11142.857142857 / 0.03, 1e-6);
  EXPECT_FALSE(v.excede);
  EXPECT_FALSE(v.tensaoAlta);

  // A deep rib: |1.6 − d| below 1 is raised to 1.
  const CisalhamentoDaNervura funda =
      CalculaCisalhamentoDaNervura(25e6, 1.4, 1.4, 0.6, 0.12, 0.8, 0.03, 9750, 9750);
  EXPECT_NEAR(funda.kCalculado, 0.8, 1e-12);
  EXPECT_EQ(funda.k, 1);
}

TEST(LajeNervuradaPassagens, RetangulosDoExemploNoMinimo) {
  // This is the example's Mx per metre. The factored moment per rib is 1.4 × 0.6 × M ≈ 9612 N·m.
  // The computed 0.825 cm² is below the minimum of 0.92 cm², so the minimum is adopted.
  DadosDaPassagemDaNervura x{.momento = 11442.985466800132, .d1 = 0.03, .fck = 25e6};
  const PassagemDaNervura px = DimensionaPassagemDaNervura(GeometriaDoExemplo(), x);
  ASSERT_EQ(px.secao.fim, vigas::FimDaSecaoT::Dimensionada);
  EXPECT_TRUE(px.secao.naMesa);  // the flange alone carries the moment: a rectangle De wide
  EXPECT_NEAR(px.md, 1.4 * 0.6 * 11442.985466800132, 1e-6);
  EXPECT_NEAR(px.secao.d0, 0.046109, 1e-6);
  EXPECT_NEAR(px.secao.as, 0.82482, 1e-4);
  // 0.92031 cm² = 0.078 × 25^(2/3) MPa / 434.78 MPa × 0.06 m² × 1e4, which is the ASmin line of
  // the memory.
  EXPECT_NEAR(px.secao.asMin, 0.92031, 1e-4);
  EXPECT_FALSE(px.secao.pisoDe015);
  EXPECT_TRUE(px.adotouMinimo);
  EXPECT_NEAR(px.asAdotada, px.secao.asMin, 1e-12);

  DadosDaPassagemDaNervura y{.momento = 8407.09136336336, .d1 = 0.04, .fck = 25e6};
  const PassagemDaNervura py = DimensionaPassagemDaNervura(GeometriaDoExemplo(), y);
  ASSERT_EQ(py.secao.fim, vigas::FimDaSecaoT::Dimensionada);
  // In Y the bars sit D1 + D2 = 0.03 + 0.01 above the face, so d = 0.30 − 0.04 = 0.26.
  EXPECT_NEAR(py.secao.d, 0.26, 1e-12);
  EXPECT_NEAR(py.secao.as, 0.62834, 1e-4);
  EXPECT_TRUE(py.adotouMinimo);

  // The rate is in percent of the strip Hi × De: 0.92031 / (21.068 × 60) × 100 ≈ 0.0728.
  EXPECT_NEAR(TaxaDaNervura(px.asAdotada, 0.21068, 0.6), 0.0728, 1e-4);
}

TEST(LajeNervuradaPassagens, MesaFinaComMomentoGrandeUsaSecaoT) {
  // dreq ≈ 0.274 m > d = 0.26 m: the overhangs carry Mf with αc, the web the rest.
  const GeometriaDaNervura g{.ni = 0.10, .ns = 0.14, .de = 0.60, .hn = 0.25, .hm = 0.04};
  DadosDaPassagemDaNervura dados{.momento = 110000, .d1 = 0.03, .fck = 25e6};
  // The flange part is 0.85 × 0.04 × 25e6/1.4 × 0.48 × 0.24 = 69942.857. Here 0.48 = 0.60 − 0.12
  // and 0.24 = d − Hm/2 = 0.26 − 0.02. Then Asf = 69942.857 / (434.78e6 × 0.24) = 6.703 cm².
  const PassagemDaNervura p = DimensionaPassagemDaNervura(g, dados);
  ASSERT_EQ(p.secao.fim, vigas::FimDaSecaoT::Dimensionada);
  EXPECT_FALSE(p.secao.naMesa);
  EXPECT_NEAR(p.secao.d0, 0.273647, 1e-6);
  EXPECT_NEAR(p.secao.mdf, 69942.857, 1e-3);
  EXPECT_NEAR(p.secao.asf, 6.702857, 1e-6);
  EXPECT_NEAR(p.secao.x, 0.065972, 1e-6);
  EXPECT_NEAR(p.secao.as, 8.91386, 1e-4);
  EXPECT_FALSE(p.adotouMinimo);
  EXPECT_NEAR(p.asAdotada, p.secao.as, 1e-12);
}

TEST(LajeNervuradaPassagens, AcimaDe50MPaAMesaUsaAlfaC) {
  const GeometriaDaNervura g{.ni = 0.10, .ns = 0.14, .de = 0.60, .hn = 0.25, .hm = 0.04};
  DadosDaPassagemDaNervura dados{.momento = 280000, .d1 = 0.03, .fck = 70e6};
  const PassagemDaNervura p = DimensionaPassagemDaNervura(g, dados);
  ASSERT_EQ(p.secao.fim, vigas::FimDaSecaoT::Dimensionada);
  ASSERT_FALSE(p.secao.naMesa);
  // Above 50 MPa the flange stress factor drops. At 70 MPa it is 0.85 × (1 − 20/200) = 0.765,
  // replacing the 0.85 used below 50 MPa.
  const double alfaC = 0.85 * (1 - (70 - 50) / 200.0);
  EXPECT_NEAR(p.secao.mdf, alfaC * 0.04 * (70e6 / 1.4) * 0.48 * 0.24, 1e-6);
}

// ----------------------------------------------------------------------------------------------
// The whole run

TEST(LajeNervuradaCalculo, ExemploValoresEResumo) {
  // g = 1000 + 25000 × 0.14 = 4500 Pa and p = 4500 + 2000 = 6500. Mx.Nervura = 0.6 × 11442.985.
  // The limit 0.024 m is 6 m / 250.
  const Resultado r = Calcula(Exemplo());
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_NEAR(r.Valor("H"), 0.30, 1e-12);
  EXPECT_NEAR(r.Valor("Hc"), 0.14, 1e-12);
  EXPECT_NEAR(r.Valor("Hi"), 0.2107, 1e-4);
  EXPECT_NEAR(r.Valor("g"), 4500, 1e-9);
  EXPECT_NEAR(r.Valor("p"), 6500, 1e-9);
  EXPECT_NEAR(r.Valor("R1"), 9750, 1e-9);
  EXPECT_NEAR(r.Valor("R2"), 11142.857, 1e-3);
  EXPECT_NEAR(r.Valor("Mx"), 11442.985, 1e-3);
  EXPECT_NEAR(r.Valor("My"), 8407.091, 1e-3);
  EXPECT_NEAR(r.Valor("Mx.Nervura"), 6865.791, 1e-3);
  EXPECT_NEAR(r.Valor("Vsd"), 9360, 1e-9);
  EXPECT_NEAR(r.Valor("Vrd1"), 17408.38, 0.01);
  EXPECT_NEAR(r.Valor("AS.X"), 0.92031e-4, 1e-8);
  EXPECT_NEAR(r.Valor("AS.Y"), 0.92031e-4, 1e-8);
  EXPECT_NEAR(r.Valor("Taxa"), 0.0728, 1e-4);
  EXPECT_NEAR(r.Valor("Flecha"), 0.005, 0.001);
  EXPECT_NEAR(r.Valor("FlechaLimite"), 0.024, 1e-12);

  // Exactly one summary message. The adopted 0.92 cm² is printed rounded to 0.9 in both
  // directions.
  ASSERT_EQ(r.servicos.mensagens.size(), 1u);
  EXPECT_EQ(r.servicos.mensagens[0],
            "ÁREA DE AÇO - X\r\n0.9 cm²/nervura (Mínimo)\r\n\r\nÁREA DE AÇO - Y\r\n0.9 "
            "cm²/nervura (Mínimo)");
  // The worked example raises no note, so any warning added to this path shows up here first.
  EXPECT_TRUE(r.servicos.notas.empty());
  ASSERT_EQ(r.resultado.desenhos.size(), 1u);
  EXPECT_EQ(r.resultado.desenhos[0].nome, "secao-nervurada");
}

TEST(LajeNervuradaCalculo, ExemploLinhasDaMemoria) {
  const Resultado r = Calcula(Exemplo());
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  ASSERT_FALSE(r.memoria.empty());
  // The first entry is the whole variable convention block as one string, including its trailing
  // "\r\n".
  EXPECT_EQ(r.memoria[0],
            "::CONVENÇÃO DE VARIÁVEIS::\r\n  Fck: tensão característica do concreto à "
            "compressão\r\n  Fyk: tensão característica do aço à tração\r\n  GamaC: minorador do "
            "Fck\r\n  GamaS: minorador do Fyk\r\n  GamaF: majorador das ações\r\n  D1: distância "
            "do CG da armadura principal à face do elemento\r\n  D2: distância do CG da armadura "
            "principal ao CG da armadura secundária\r\n  G: carga permanente\r\n  Q: carga "
            "acidental (sobrecarga)\r\n  Lx: vão principal\r\n  Ly: vão secundário\r\n  Lambda: "
            "relação Ly/Lx\r\n  Mx+: momento fletor positivo por nervura na direção principal\r\n  "
            "My+: momento fletor positivo por nervura na direção Secundária\r\n  Vd: força "
            "cortante solicitante máxima por nervura\r\n  Vrd1: força cortante resistente máxima "
            "por nervura\r\n  Observação: unidades em S.I.\r\n");
  EXPECT_EQ(r.memoria[1], "::DADOS DE ENTRADA::");
  const std::vector<std::string> esperadas = {
      "  H(m): 0.3",
      "  D2(m): 0.01",
      "  Geometria.Nervura(cm)[Ni/Ns/De/Hn/Hm]: 10/14/60/25/5",
      "  Caso de Marcus: 1",
      "      :::AlfaC = 0.85",
      "::LAJE MACIÇA EQUIVALENTE::",
      "    :::Hc = 0.14 m",
      "    :::Hi = 0.211 m",
      "    g = g + 25000 * Hc",
      "    g = 1000 + 25000 * 0.14 Pa",
      "    :::g = 4500",
      "    p = 4500 + 2000 Pa",
      "    :::p = 6500",
      "  :::Marcus CASO 1",
      "      :::R2 = 11142.857 N/m",
      "  :::CASO 1",
      "      ny: --",
      "    Mx = De * Vx * p * Sqr( lx ) * Kx / mx",
      "    Mx = 0.6 * 0.602 * 6500 * Sqr( 6 ) * 0.649 / 8",
      "    :::Mx = 6865.791 N.m / nervura    ( 11442.985 N.m / m )",
      "    My = 0.6 * 0.602 * 6500 * Sqr( 6 ) * 0.351 * Sqr( 1.167 ) / 8",
      "    :::My = 5044.255 N.m / nervura    ( 8407.091 N.m / m )",
      "    :::Vsd = 9360 N / nervura",
      "      TaoRD = 320620.49 Pa",
      "       k = 1.33",
      "      Ro1 = 0.15/100",
      "      Vrd1 = TaoRD * k * ( 1.2 + 40 * Ro1 ) * Bw * D",
      "      Vrd1 = 320620.49 * 1.33 * ( 1.2 + 40 * 0.002 ) * 0.12 * 0.27",
      "      :::Vrd1 = 17408.384  N / nervura",
      "  Vsd <= Vrd1 , OK!",
      "::VERIFICAÇÃO DE ARMADURA MÍNIMA::",
      "  Armadura mínima para Fck = 25 MPa <= 50 MPa :",
      "    ASmin = ( 0.078 * ( 25 ) ^ ( 2 / 3 ) * 1e6 / 434782608.696 ) * 0.06 * 1e4",
      "    :::ASmin = 0.92 cm²   ( 0.153 % )",
      "// NBR6118:2014 , 13.3",
      "  Flecha.Estimada(cm): 0.5",
      "  Flecha.Limite(cm): 2.4",
      "    :::Deformação estimada menor que limite: Ok!",
  };
  // Each expected line must appear somewhere as a whole entry; their order is not checked.
  for (const std::string& l : esperadas) EXPECT_TRUE(r.TemLinha(l)) << l;
  // k is 1.33 here, so the line that raises k to 1 must not be written.
  EXPECT_FALSE(r.TemLinha("    k < 1, então adota-se k = 1 !"));
  // The run ends with the bending header followed by the summary, which differs from the message
  // by the "SOLUÇÃO!" marks.
  EXPECT_EQ(r.memoria[r.memoria.size() - 2], "::DIMENSIONAMENTO À FLEXÃO PURA::");
  EXPECT_EQ(r.memoria.back(),
            "ÁREA DE AÇO - X\r\n0.9 cm²/nervura      SOLUÇÃO!       (Mínimo)\r\n\r\nÁREA DE AÇO "
            "- Y\r\n0.9 cm²/nervura      SOLUÇÃO!       (Mínimo)");
}

// Opens the file in binary mode so no newline translation happens. getline splits only at '\n'. A
// missing or empty file gives an empty vector, which the caller rejects.
std::vector<std::string> LeLinhas(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  std::vector<std::string> r;
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

// Memory entries split at their "\r\n" breaks, one report line each.
std::vector<std::string> LinhasDaMemoria(const std::vector<std::string>& memoria) {
  // Splits each memory entry into report lines. "a\r\nb" gives "a" and "b", and "a\r\n" gives only
  // "a", so a final break adds no blank line.
  std::vector<std::string> r;
  for (const std::string& entrada : memoria) {
    std::string resto = entrada;
    size_t pos;
    while ((pos = resto.find("\r\n")) != std::string::npos) {
      r.push_back(resto.substr(0, pos));
      resto = resto.substr(pos + 2);
    }
    // The tail is kept when it has text, when the entry itself is empty (a blank report line), or
    // when the entry does not end in a break. An entry of just "\r\n" gives one empty line from
    // the loop and nothing here.
    if (!resto.empty() || entrada.empty() || !entrada.ends_with("\r\n")) r.push_back(resto);
  }
  return r;
}

// The whole memory of the worked example, line by line (reviewed once, then a guard).
TEST(LajeNervuradaCalculo, MemoriaCompletaDoExemplo) {
  const Resultado r = Calcula(Exemplo());
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const auto obtido = LinhasDaMemoria(r.memoria);
  const auto esperado = LeLinhas(std::string(TRELIX_TEST_DATA) + "/laje_nervurada_exemplo.txt");
  ASSERT_FALSE(esperado.empty());
  // Stops at the first differing line and reports it 1-based. The size check afterwards catches a
  // tail that is missing or extra but otherwise equal.
  for (size_t i = 0; i < std::min(esperado.size(), obtido.size()); ++i)
    ASSERT_EQ(obtido[i], esperado[i]) << "linha " << i + 1;
  EXPECT_EQ(obtido.size(), esperado.size());
}

TEST(LajeNervuradaCalculo, VaosTrocadosQuandoLyMenorQueLx) {
  // With the spans given as Lx 700 and Ly 600, the run swaps them: the memory shows 6 and 7 m, and
  // Mx equals the unswapped example.
  const Resultado r = Calcula(Exemplo({{ln::kLx, "700"}, {ln::kLy, "600"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const Nota* n = r.BuscaNota("Ly<Lx!\r\nSerão invertidos conforme convenção de Marcus.");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->TipoDaNota, kNotaNeutra);
  EXPECT_EQ(n->TempoParaAutoFechar, 3000);
  EXPECT_TRUE(r.TemLinha("  Lx(m): 6"));
  EXPECT_TRUE(r.TemLinha("  Ly(m): 7"));
  EXPECT_NEAR(r.Valor("Mx"), 11442.985, 1e-3);
  // The swapped values are written back to the fields in order, Lx first, as 600 then 700.
  ASSERT_EQ(r.resultado.camposReescritos.size(), 2u);
  EXPECT_EQ(r.resultado.camposReescritos[0].nome, ln::kLx);
  EXPECT_EQ(r.resultado.camposReescritos[0].texto, "600");
  EXPECT_EQ(r.resultado.camposReescritos[1].texto, "700");
}

TEST(LajeNervuradaCalculo, UnidadesSI) {
  // The same slab in SI: fck 25 MPa, spans in metres, loads in kN/m² and the rib in metres. It
  // gives the same Mx as the kgf/cm input, so 250 kgf/cm² is treated as 25 MPa and 100 kgf/m² as 1
  // kN/m².
  const Resultado r = Calcula({{ln::kUnidadesSI, "1"},
                               {ln::kTipoAco, "1"},
                               {ln::kFck, "25"},
                               {ln::kLx, "6"},
                               {ln::kLy, "7"},
                               {ln::kG, "1"},
                               {ln::kQ, "2"},
                               {ln::kD1, "0.03"},
                               {ln::kD2, "0.01"},
                               {ln::kNi, "0.10"},
                               {ln::kNs, "0.14"},
                               {ln::kDe, "0.60"},
                               {ln::kHn, "0.25"},
                               {ln::kHm, "0.05"}});
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_NEAR(r.Valor("Mx"), 11442.985, 1e-3);
  // The geometry is echoed as typed ("0.10"), even though the label still says cm.
  EXPECT_TRUE(r.TemLinha("  Geometria.Nervura(cm)[Ni/Ns/De/Hn/Hm]: 0.10/0.14/0.60/0.25/0.05"));
}

TEST(LajeNervuradaCalculo, NotasQueNaoParam) {
  // De 70 cm: the 65 cm warning, the run goes on.
  {
    const Resultado r = Calcula(Exemplo({{ln::kDe, "70"}}));
    EXPECT_EQ(r.fim, FimDaExecucao::Concluida);
    const Nota* n = r.BuscaNota("ATENÇÃO: D (70.0) > 65cm\r\nVERIFICAR MESA À FLEXÃO");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->TipoDaNota, kNotaAviso);
    EXPECT_EQ(n->TempoParaAutoFechar, 5000);
  }
  // Factors off the standard values.
  {
    const Resultado r = Calcula(Exemplo({{ln::kGamaC, "1.5"}}));
    EXPECT_EQ(r.fim, FimDaExecucao::Concluida);
    // Only GamaC is off its standard value, yet the note lists all three factors with their
    // values.
    EXPECT_NE(r.BuscaNota("ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4"),
              nullptr);
  }
  // Shallow ribs under a heavy load: shear warning and the stress notice, the run goes on.
  {
    // Ribs 6 cm wide and 10 cm deep at 40 cm spacing, on 4 × 4 m spans under 3000 + 3000 loads.
    // This pushes Vsd past Vrd1 and Tx past 800000 Pa, and the run still produces values.
    const Resultado r = Calcula(Exemplo({{ln::kHn, "10"},
                                         {ln::kNi, "6"},
                                         {ln::kNs, "6"},
                                         {ln::kDe, "40"},
                                         {ln::kLx, "400"},
                                         {ln::kLy, "400"},
                                         {ln::kG, "3000"},
                                         {ln::kQ, "3000"}}));
    EXPECT_TRUE(r.TemLinha("  ATENÇÃO! Vsd > Vrd1 ! DEVE-SE FAZER VERIFICAÇÃO DO CISALHAMENTO!"));
    const Nota* n = r.BuscaNota("Atenção: verificar cisalhamento!\r\nNBR6118, 19.4.2");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->TipoDaNota, kNotaAviso);
    EXPECT_EQ(n->TempoParaAutoFechar, 5000);
    const double tx = r.Valor("Tx");
    ASSERT_GT(tx, 800000);
    bool alta = false;
    for (const Nota& nota : r.servicos.notas)
      if (nota.Texto.rfind("ATENÇÃO: CISALHAMENTO ALTO.\r\nTx(kgf/cm²): ", 0) == 0) {
        alta = true;
        EXPECT_EQ(nota.TipoDaNota, kNotaNeutra);
        EXPECT_EQ(nota.TempoParaAutoFechar, 3000);
        EXPECT_EQ(
            nota.Texto,
            "ATENÇÃO: CISALHAMENTO ALTO.\r\nTx(kgf/cm²): " + FormatFloat("#####0.000", tx * 1e-5) +
                "\r\nTy(kgf/cm²): " + FormatFloat("#####0.000", r.Valor("Ty") * 1e-5));
      }
    EXPECT_TRUE(alta);
  }
  // A long span on a thin slab: the deflection notice and the warning line.
  {
    // A 12 × 12 m span on a 16 cm rib with light loads makes the deflection exceed its limit
    // without any stop.
    const Resultado r = Calcula(Exemplo(
        {{ln::kLx, "1200"}, {ln::kLy, "1200"}, {ln::kHn, "16"}, {ln::kG, "100"}, {ln::kQ, "100"}}));
    ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
    ASSERT_GT(r.Valor("Flecha"), r.Valor("FlechaLimite"));
    EXPECT_TRUE(r.TemLinha("    :::ATENÇÃO! DEFORMAÇÃO MAIOR QUE LIMITE!"));
    EXPECT_NE(r.BuscaNota("ATENÇÃO\r\nDEFORMAÇÃO MAIOR QUE LIMITE"), nullptr);
  }
}

// 5 + 20 cm slab of 7.5 × 7.5 m: Mx ≈ 12 407 N·m/m passes the T section's Mr ≈ 8919 N·m/m (but
// not the 20 918 N·m/m of the rectangle Hi): the slab cracks and its deflection passes L/250.
TEST(LajeNervuradaCalculo, LajeQueFissuraPelaSecaoT) {
  // The memory block must appear as one contiguous run of entries, with the empty entries that
  // separate sections included. The printed figures match the earlier T-section check: yt 0.169 m
  // and Mr 8918.506 N·m/m.
  const Resultado r = Calcula(LajeDe25({{ln::kLx, "750"}, {ln::kLy, "750"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const std::vector<std::string> trecho = {
      "",
      "::MOMENTO DE FISSURAÇÃO::",
      "// NBR6118:2014 , 17.3.1",
      "  Seção T (nervura e mesa) por metro de laje:",
      "    Distância do CG à face inferior (tracionada):",
      "      :::yt = 0.169 m",
      "    Inércia da seção (a mesma da altura de inércia, Hi = ( 12 * I ) ^ ( 1 / 3 )):",
      "      :::I = 4.910e-4 m^4 / m",
      "    Fator de forma da seção T:",
      "      :::Alfa = 1.2",
      "  Mr = Alfa * Fctm * I / yt",
      "  Mr = 1.2 * 2564963.92 * 4.910e-4 / 0.169",
      "  :::Mr = 8918.506 N.m / m",
      "",
      "::DEFORMAÇÃO TOTAL ESTIMADA PELO MÉTODO DE BRANSON::",
      "// NBR6118:2014 , 13.3",
      "  Flecha.Estimada(cm): 3.1",
      "  Flecha.Limite(cm): 3.0",
      "    :::ATENÇÃO! DEFORMAÇÃO MAIOR QUE LIMITE!",
  };
  EXPECT_NE(std::search(r.memoria.begin(), r.memoria.end(), trecho.begin(), trecho.end()),
            r.memoria.end());
  EXPECT_NE(r.BuscaNota("ATENÇÃO\r\nDEFORMAÇÃO MAIOR QUE LIMITE"), nullptr);
  // Uncracked, with the gross inertia of the strip Hi, it would stay under half of that.
  const double mx = r.Valor("Mx"), g = r.Valor("g"), hi = r.Valor("Hi");
  const double e = 0.9 * 0.8625 * 5600 * 5e6;
  // Builds an uncracked estimate from the gross inertia of the strip Hi with the run's own g, Mx
  // and Hi. The run's cracked deflection must exceed twice this estimate.
  const double semFissurar =
      (0.3 * 2000 + g) / (g + 2000) * mx * 7.5 * 7.5 / (e * hi * hi * hi / 12) * 2.46 * 5 / 48;
  EXPECT_GT(r.Valor("Flecha"), 2 * semFissurar);
}

TEST(LajeNervuradaCalculo, FlechaQueNaoSePodeEstimarNaoEAprovada) {
  // D1 beyond the inertia thickness (but inside H): the equivalent strip has no effective depth.
  const Resultado r = Calcula(Exemplo({{ln::kD1, "22"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_TRUE(r.TemLinha("  Flecha.Estimada(cm): --"));
  EXPECT_TRUE(r.TemLinha("    :::ATENÇÃO! DEFORMAÇÃO NÃO VERIFICADA!"));
  EXPECT_FALSE(r.TemLinha("    :::Deformação estimada menor que limite: Ok!"));
  const Nota* n = r.BuscaNota(kTextoFalhaDaFlecha);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->TipoDaNota, kNotaErro);
  // No Flecha value is published, so Valor("Flecha") would fail. The raw lookup is used to assert
  // that it is absent.
  EXPECT_EQ(r.resultado.Valor("Flecha"), nullptr);
}

// Every case must end Interrompida, raise its note with the expected type, and leave no summary
// message.
TEST(LajeNervuradaCalculo, ParadasComNota) {
  struct Caso {
    const char* nome;
    Campos extra;
    std::string texto;
    int tipo;
  };
  // Examples: D2 28 cm leaves d = 0.30 − 0.03 − 0.28 < 0 in Y. D1 31 cm exceeds H = 30. Fck 910
  // kgf/cm² is 91 MPa. De 14 equals Ns 14, so the spacing is not greater than the rib.
  const Caso casos[] = {
      {"mesa 3.99", {{ln::kHm, "3.99"}}, "ERRO\r\nALTURA MESA MENOR QUE MÍNIMO (4cm)", kNotaAviso},
      {"mesa 1/15",
       {{ln::kDe, "80"}, {ln::kNs, "10"}, {ln::kNi, "10"}, {ln::kHm, "4.6"}},
       "ERRO\r\nALTURA MESA MENOR QUE MÍNIMO (4.7cm)",
       kNotaAviso},
      {"nervura 4.99",
       {{ln::kNi, "4.99"}},
       "ERRO\r\nLARGURA NERVURA MENOR QUE MÍNIMO (5cm)",
       kNotaAviso},
      {"De 91",
       {{ln::kDe, "91"}, {ln::kHm, "6"}},
       "ATENÇÃO\r\nD > 90cm  : REDIMENSIONE",
       kNotaAviso},
      {"De 70 nervura 10",
       {{ln::kDe, "70"}, {ln::kNs, "10"}},
       "ATENÇÃO\r\nD>65cm e (Ni+Ns)/2<12cm : REDIMENSIONE",
       kNotaAviso},
      {"D1 > H", {{ln::kD1, "31"}}, "ERRO\r\n\r\nD1 MAIOR QUE H", kNotaAviso},
      {"fck > 90",
       {{ln::kFck, "910"}},
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014",
       kNotaErro},
      {"armadura dupla",
       {{ln::kG, "4500"}, {ln::kQ, "4450"}},
       "REDIMENSIONE\r\nNERVURA COM ARMADURA DUPLA",
       kNotaErro},
      {"y sem altura útil", {{ln::kD2, "28"}}, "IMPOSSÍVEL DIMENSIONAR", kNotaErro},
      {"fck zero", {{ln::kFck, "0"}}, "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO", kNotaAviso},
      {"gama zero",
       {{ln::kGamaS, "0"}},
       "DADOS INVÁLIDOS\r\nPONDERADORES DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {"vão zero",
       {{ln::kLx, "0"}},
       "DADOS INVÁLIDOS\r\nVÃOS DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {"mesa negativa",
       {{ln::kHm, "-5"}},
       "DADOS INVÁLIDOS\r\nALTURA DA MESA DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"nervura sem altura",
       {{ln::kHn, "0"}},
       "DADOS INVÁLIDOS\r\nDIMENSÕES DA NERVURA DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {"De negativo",
       {{ln::kDe, "-60"}},
       "DADOS INVÁLIDOS\r\nDISTÂNCIA ENTRE EIXOS DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"nervuras encostadas",
       {{ln::kDe, "14"}},
       "DADOS INVÁLIDOS\r\nDISTÂNCIA ENTRE EIXOS DEVE SER MAIOR QUE A LARGURA DA NERVURA",
       kNotaAviso},
      {"G negativo",
       {{ln::kG, "-1"}},
       "DADOS INVÁLIDOS\r\nCARGA PERMANENTE NÃO PODE SER NEGATIVA",
       kNotaAviso},
      {"Q negativo",
       {{ln::kQ, "-1"}},
       "DADOS INVÁLIDOS\r\nSOBRECARGA NÃO PODE SER NEGATIVA",
       kNotaAviso},
      {"D1 negativo", {{ln::kD1, "-1"}}, "DADOS INVÁLIDOS\r\nD1 NÃO PODE SER NEGATIVO", kNotaAviso},
      {"D2 negativo", {{ln::kD2, "-1"}}, "DADOS INVÁLIDOS\r\nD2 NÃO PODE SER NEGATIVO", kNotaAviso},
  };
  for (const Caso& c : casos) {
    const Resultado r = Calcula(Exemplo(c.extra));
    EXPECT_EQ(r.fim, FimDaExecucao::Interrompida) << c.nome;
    const Nota* n = r.BuscaNota(c.texto);
    ASSERT_NE(n, nullptr) << c.nome;
    EXPECT_EQ(n->TipoDaNota, c.tipo) << c.nome;
    EXPECT_TRUE(r.servicos.mensagens.empty()) << c.nome;
  }
}

TEST(LajeNervuradaCalculo, AvisoDe65AntesDaParadaPorNervuraEstreita) {
  const Resultado r = Calcula(Exemplo({{ln::kDe, "70"}, {ln::kNs, "10"}}));
  // Exactly two notes, in order. The 65 cm warning is raised before the narrow-rib stop ends the
  // run.
  ASSERT_EQ(r.servicos.notas.size(), 2u);
  EXPECT_EQ(r.servicos.notas[0].Texto, "ATENÇÃO: D (70.0) > 65cm\r\nVERIFICAR MESA À FLEXÃO");
  EXPECT_EQ(r.servicos.notas[1].Texto, "ATENÇÃO\r\nD>65cm e (Ni+Ns)/2<12cm : REDIMENSIONE");
}

TEST(LajeNervuradaCalculo, CamposPendentesPeloPrompt) {
  Campos c = Exemplo();
  // Empty texts count as unfilled. The note lists the pending fields by name in panel order, "Ns,
  // Hm".
  c[ln::kNs] = "";
  c[ln::kHm] = "";
  const Resultado r = Calcula(c);
  EXPECT_EQ(r.fim, FimDaExecucao::CamposPendentes);
  EXPECT_NE(r.BuscaNota("HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Ns, Hm"), nullptr);
}

TEST(LajeNervuradaCalculo, TextoQueNaoENumeroEInstabilidade) {
  // A comma decimal is not read as a number, and the run reports Instabilidade rather than a data
  // stop.
  const Resultado r = Calcula(Exemplo({{ln::kHn, "25,5"}}));
  EXPECT_EQ(r.fim, FimDaExecucao::Instabilidade);
  EXPECT_NE(r.BuscaNota("INSTABILIDADE"), nullptr);
}

// ----------------------------------------------------------------------------------------------
// Panel and picture

TEST(LajeNervuradaPainel, LegendasDaSecaoSeguemAsUnidades) {
  const Painel& p = PainelLajeNervurada();
  Entradas e = Entradas::DoPainel(p);
  // The default legends are in cm. D1 sits in a list item, while Ns does not.
  EXPECT_EQ(e.Campo(ln::kNs).legenda, "Ns (cm)");
  EXPECT_FALSE(e.Campo(ln::kNs).emItemDeLista);
  EXPECT_TRUE(e.Campo(ln::kD1).emItemDeLista);
  e.Define(ln::kUnidadesSI, "1");
  e.AplicaChaves(p);
  // After the SI switch and AplicaChaves, the legends change to m and KN/m², and the D2 criterion
  // keeps its default text "1.0".
  EXPECT_EQ(e.Campo(ln::kNs).legenda, "Ns (m)");
  EXPECT_EQ(e.Campo(ln::kG).legenda, "Permanente (KN/m²)");
  EXPECT_FALSE(e.Campo(ln::kD2).visivel);  // a criteria row, hidden until "Exibir critérios"
  EXPECT_EQ(e.Campo(ln::kD2).texto, "1.0");
  const ItemDoPainel* figura = p.Procura(ln::kFiguraDaSecao);
  ASSERT_NE(figura, nullptr);
  ASSERT_NE(figura->figura, nullptr);
}

TEST(LajeNervuradaDesenho, SecaoDesenhadaDasDimensoes) {
  // The first polygon drawn is taken as the section outline. Each circle is a bar, and its centre
  // must sit at the given 0.03.
  const Desenho d = DesenhoDaSecaoNervurada(GeometriaDoExemplo(), 0.03, true);
  const Poligono* secao = nullptr;
  int barras = 0;
  std::vector<std::string> textos;
  for (const Primitiva& p : d.itens) {
    if (auto* pol = std::get_if<Poligono>(&p); pol && !secao) secao = pol;
    if (auto* c = std::get_if<Circulo>(&p)) {
      ++barras;
      EXPECT_NEAR(c->centro.y, 0.03, 1e-12);
    }
    if (auto* t = std::get_if<Texto>(&p)) textos.push_back(t->texto);
  }
  ASSERT_NE(secao, nullptr);
  EXPECT_EQ(barras, 2);
  // Two ribs: 0.10 wide at the bottom, 0.14 under the flange, axes 0.60 apart; flange 1.20 long.
  const std::vector<Ponto> esperado = {{0.25, 0},   {0.35, 0}, {0.37, 0.25}, {0.83, 0.25},
                                       {0.85, 0},   {0.95, 0}, {0.97, 0.25}, {1.2, 0.25},
                                       {1.2, 0.30}, {0, 0.30}, {0, 0.25},    {0.23, 0.25}};
  ASSERT_EQ(secao->pontos.size(), esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_NEAR(secao->pontos[i].x, esperado[i].x, 1e-12) << i;
    EXPECT_NEAR(secao->pontos[i].y, esperado[i].y, 1e-12) << i;
  }
  for (const char* t : {"De = 60 cm", "Hm = 5 cm", "Hn = 25 cm", "Ns = 14 cm", "Ni = 10 cm"})
    EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
  // Every outline point must fall inside the drawing's view box, so nothing is clipped.
  for (const Ponto& p : secao->pontos) {
    EXPECT_GE(p.x, d.vista.xMin);
    EXPECT_LE(p.x, d.vista.xMax);
    EXPECT_GE(p.y, d.vista.yMin);
    EXPECT_LE(p.y, d.vista.yMax);
  }
}

// ----------------------------------------------------------------------------------------------
// Command line

TEST(LajeNervuradaCli, CalculaOExemplo) {
  std::ostringstream out, err;
  // The module is addressed as "LN", and each field is passed as name=value. The LN_ prefix
  // appears on the shared fields but not on the rib fields. Lx 700 with Ly 600 makes the output
  // carry the swap notice.
  const int codigo = trelix::cli::ExecutaCli(
      {"calcular", "LN",         "--campo", "LN_cTipoAco=1", "--campo", "LN_eFck=250",
       "--campo",  "LN_eLx=700", "--campo", "LN_eLy=600",    "--campo", "LN_eG=100",
       "--campo",  "LN_eQ=200",  "--campo", "LN_eD1=3",      "--campo", "eNi=10",
       "--campo",  "eNs=14",     "--campo", "eDe=60",        "--campo", "eHn=25",
       "--campo",  "eHm=5"},
      out, err);
  EXPECT_EQ(codigo, trelix::cli::kSaidaConcluida) << err.str() << out.str();
  const std::string s = out.str();
  EXPECT_NE(s.find("Serão invertidos conforme convenção de Marcus."), std::string::npos);
  EXPECT_NE(s.find("( 11442.985 N.m / m )"), std::string::npos);
  EXPECT_NE(s.find("0.9 cm²/nervura (Mínimo)"), std::string::npos);

  std::ostringstream out2, err2;
  // A 3.99 cm flange must stop the run with the interrupted exit code, and the note text must be
  // written to standard output.
  EXPECT_EQ(trelix::cli::ExecutaCli(
                {"calcular", "LN",         "--campo", "LN_cTipoAco=1", "--campo", "LN_eFck=250",
                 "--campo",  "LN_eLx=600", "--campo", "LN_eLy=700",    "--campo", "LN_eG=100",
                 "--campo",  "LN_eQ=200",  "--campo", "LN_eD1=3",      "--campo", "eNi=10",
                 "--campo",  "eNs=14",     "--campo", "eDe=60",        "--campo", "eHn=25",
                 "--campo",  "eHm=3.99"},
                out2, err2),
            trelix::cli::kSaidaInterrompida);
  EXPECT_NE(out2.str().find("ALTURA MESA MENOR QUE MÍNIMO (4cm)"), std::string::npos);
}
