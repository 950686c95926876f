// Beam and slab pre-sizing (module 12, tabs "Vigas" and "Lajes"): the searches on their structs,
// the answer texts, the bounds of the searches, the notices of the tabs and a command-line run.
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/comandos.h"
#include "core/entradas.h"
#include "core/execucao.h"
#include "modules/analysis/predimensionamento.h"
#include "modules/registro.h"

using namespace trelix;
using namespace trelix::analise;

namespace {

// Beam of the worked example: SI, default factors, CA50 and CA60.
TDadosDeEntradaViga VigaExemplo() {
  // Base SI units: 25e6 Pa for the fck of 25, and 150e3 and 100e3 for the 150 and 100 typed in
  // CamposDaVigaExemplo; lengths in metres, with a 5 mm step.
  TDadosDeEntradaViga d;
  d.Fck = 25e6;
  d.D1 = 0.04;
  d.Bw = 0.20;
  d.Mk = 150e3;
  d.Fk = 100e3;
  d.PassoAltura = 0.005;
  d.TipoAcoFlexao = 1;
  d.TipoAcoCisalhamento = 2;
  return d;
}

// Slab of the worked example: SI, default factors, case 1, CA50.
TDadosDeEntradaLaje LajeExemplo() {
  // Spans of 4 and 5 m, with G 1e3 and Q 2e3 typed as 1 and 2 in CamposDaLajeExemplo.
  TDadosDeEntradaLaje d;
  d.Fck = 25e6;
  d.D1 = 0.03;
  d.Lx = 4;
  d.Ly = 5;
  d.G = 1e3;
  d.Q = 2e3;
  d.Caso = 1;
  d.PassoAltura = 0.005;
  d.TipoAco = 1;
  return d;
}

constexpr double kAltura = 1e-9;  // found heights are sums of steps: compare to the rounding

// One run's recorded services, state and ending, kept together so a test can read the notes,
// messages and results after Executa returns.
struct Execucao {
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  FimDaExecucao fim{};
};

// Runs a tab of module 12 on its defaults with the given fields (SI switch as given).
std::unique_ptr<Execucao> Executa(int painel,
                                  const std::vector<std::pair<std::string, std::string>>& campos) {
  // painel indexes Paineis() (0 Pilares, 1 Vigas, 2 Lajes) and is passed again in the options, so
  // the run takes that tab's calculation. Fields are set over the panel defaults, and a Define
  // that fails is reported but does not stop the test.
  const DefinicaoDoModulo& m = *ModuloRegistrado(12);
  const auto paineis = m.Paineis();
  const Painel& p = *paineis[static_cast<size_t>(painel)].painel;
  Entradas e = Entradas::DoPainel(p);
  for (const auto& [nome, valor] : campos) EXPECT_TRUE(e.Define(nome, valor)) << nome;
  e.AplicaChaves(p);
  auto r = std::make_unique<Execucao>();
  OpcoesDaExecucao op;
  op.painel = painel;
  r->fim = ExecutaCalculo(m, e, r->servicos, r->estado, op);
  return r;
}

// Indices into the module's tabs, whose order TresAbasNaOrdemDoCatalogo checks.
constexpr int kVigas = 1, kLajes = 2;

// The example beam typed into the tab with SI on. The steel types stay at the panel defaults 1 and
// 2, which match VigaExemplo.
std::vector<std::pair<std::string, std::string>> CamposDaVigaExemplo() {
  return {{pdv::kUnidadesSI, "1"}, {pdv::kFck, "25"}, {pdv::kD1, "0.04"},    {pdv::kBw, "0.20"},
          {pdv::kMk, "150"},       {pdv::kFk, "100"}, {pdv::kPasso, "0.005"}};
}

// The example slab typed into the tab. Case and steel type are left at the panel defaults, yet the
// tab must give kRespostaDaLajeExemplo.
std::vector<std::pair<std::string, std::string>> CamposDaLajeExemplo() {
  return {{pdl::kUnidadesSI, "1"}, {pdl::kFck, "25"}, {pdl::kD1, "0.03"}, {pdl::kLx, "4"},
          {pdl::kLy, "5"},         {pdl::kG, "1"},    {pdl::kQ, "2"},     {pdl::kPasso, "0.005"}};
}

// The suggestion section comes first, then the flexure and shear minima. Heights in metres are
// shown as whole centimetres (0.42 → 42, 0.603 → 60), and lines end in \r\n.
const char* kRespostaDaVigaExemplo =
    "ALTURA SUGERIDA\r\n60 cm\r\n\r\nALTURA MÍNIMA FLEXÃO\r\nPara armadura dupla : 42 cm\r\n"
    "Para armadura simples : 53 cm\r\nPara armadura racionada : 66 cm\r\n"
    "Para armadura mínima : 130 cm\r\n\r\nALTURA MÍNIMA CISALHAMENTO\r\n"
    "Para armadura máxima : 21 cm\r\nPara armadura mínima : 71 cm";

// The minima come in half centimetres (0.065 → 6.5 cm), and the suggestion has no space before
// "cm" (0.085 → 9cm).
const char* kRespostaDaLajeExemplo =
    "ALTURA SUGERIDA\r\n9cm\r\n\r\nALTURA MÍNIMA\r\nPara armadura dupla : 6.5 cm\r\n"
    "Para armadura simples : 7 cm\r\nPara armadura racionada : 8.5 cm\r\n"
    "Para armadura mínima : 15.5 cm\r\nPara deformação admissível : 8.5 cm";

}  // namespace

// ---- Module and panels ----

TEST(PreDimensionamento, TresAbasNaOrdemDoCatalogo) {
  const auto paineis = ModuloRegistrado(12)->Paineis();
  ASSERT_EQ(paineis.size(), 3u);
  EXPECT_EQ(paineis[0].aba, "Pilares");
  EXPECT_EQ(paineis[1].aba, "Vigas");
  EXPECT_EQ(paineis[2].aba, "Lajes");
  EXPECT_EQ(paineis[0].painel->listaDeEntrada, "PD_Pil_lEntrada");
  EXPECT_EQ(paineis[1].painel->listaDeEntrada, "PD_Vig_lEntrada");
  EXPECT_EQ(paineis[2].painel->listaDeEntrada, "PD_Laj_lEntrada");
  // Only the column tab checks its fields before the run.
  EXPECT_FALSE(paineis[0].semVerificacaoDeCampos);
  EXPECT_TRUE(paineis[1].semVerificacaoDeCampos);
  EXPECT_TRUE(paineis[2].semVerificacaoDeCampos);
}

TEST(PreDimensionamento, PadroesDosCriterios) {
  const Painel& v = PainelPreDimensionamentoViga();
  // Defaults are panel text in centimetres (D1 "4.0", step "0.5"), while the structs hold metres.
  EXPECT_EQ(v.Procura(pdv::kD1)->padrao, "4.0");
  EXPECT_EQ(v.Procura(pdv::kPasso)->padrao, "0.5");
  EXPECT_EQ(v.Procura(pdv::kAcoFlexao)->padrao, "1");
  EXPECT_EQ(v.Procura(pdv::kAcoCisalhamento)->padrao, "2");
  EXPECT_EQ(v.Procura(pdv::kGamaF)->legenda, "Majorador esforços");
  const Painel& l = PainelPreDimensionamentoLaje();
  EXPECT_EQ(l.Procura(pdl::kD1)->padrao, "3.0");
  EXPECT_EQ(l.Procura(pdl::kCaso)->itens.size(), 6u);
  EXPECT_TRUE(l.Procura(pdl::kCaso)->criterio);
}

// ---- Beam: worked example ----

TEST(PreDimensionamentoViga, FlexaoDoExemplo) {
  // The suggestion lies 60% of the way from simple to rationed steel: 0.525 + 0.6 × (0.655 −
  // 0.525) = 0.603.
  const FlexaoPreDimensionada f = DimensionaFlexaoPura(VigaExemplo());
  EXPECT_TRUE(f.encontrada);
  EXPECT_NEAR(f.hDupla, 0.42, kAltura);
  EXPECT_NEAR(f.hSimples, 0.525, kAltura);
  EXPECT_NEAR(f.hRacionada, 0.655, kAltura);
  EXPECT_NEAR(f.hMinima, 1.305, kAltura);
  EXPECT_NEAR(f.hSugerida, 0.525 + 0.6 * 0.13, kAltura);
  EXPECT_EQ(f.TextoResposta,
            "Para armadura dupla : 42 cm\r\nPara armadura simples : 53 cm\r\n"
            "Para armadura racionada : 66 cm\r\nPara armadura mínima : 130 cm");
}

TEST(PreDimensionamentoViga, CisalhamentoDoExemplo) {
  // The shear suggestion lies 67% of the way from the largest to the least steel: 0.205 + 0.67 ×
  // (0.71 − 0.205) ≈ 0.543.
  const CisalhamentoPreDimensionado s = DimensionaCisalhamento(VigaExemplo());
  EXPECT_TRUE(s.encontrada);
  EXPECT_NEAR(s.hMaxima, 0.205, kAltura);
  EXPECT_NEAR(s.hMinima, 0.71, kAltura);
  EXPECT_NEAR(s.hSugerida, 0.205 + 0.67 * 0.505, kAltura);
  EXPECT_EQ(s.TextoResposta, "Para armadura máxima : 21 cm\r\nPara armadura mínima : 71 cm");
}

TEST(PreDimensionamentoViga, RespostaDoExemplo) {
  // 0.603 equals the flexural suggestion, which exceeds the shear one (≈ 0.543).
  const RespostaDaViga r = PreDimensionaViga(VigaExemplo());
  EXPECT_NEAR(r.hSugerida, 0.603, kAltura);
  EXPECT_EQ(r.texto, kRespostaDaVigaExemplo);
}

TEST(PreDimensionamentoViga, SinalDoMomentoNaoImporta) {
  // Only the size of the moment enters: a negated moment gives identical text.
  TDadosDeEntradaViga d = VigaExemplo();
  d.Mk = -d.Mk;
  EXPECT_EQ(PreDimensionaViga(d).texto, kRespostaDaVigaExemplo);
}

// ---- Beam: regimes that cannot be found ----

TEST(PreDimensionamentoViga, SemMomentoSoCisalhamento) {
  // With no moment the flexural search finds nothing and the suggestion is 0. The text then holds
  // only a shear section, titled "ALTURA MÍNIMA DE CISALHAMENTO", with no suggestion header.
  TDadosDeEntradaViga d = VigaExemplo();
  d.Mk = 0;
  const RespostaDaViga r = PreDimensionaViga(d);
  EXPECT_FALSE(r.flexao.encontrada);
  EXPECT_FALSE(Encontrada(r.flexao.hDupla));
  EXPECT_FALSE(Encontrada(r.flexao.hMinima));
  EXPECT_EQ(r.hSugerida, 0);
  EXPECT_EQ(r.texto,
            "ALTURA MÍNIMA DE CISALHAMENTO\r\nPara armadura máxima : 21 cm\r\n"
            "Para armadura mínima : 71 cm");
}

TEST(PreDimensionamentoViga, SemCortanteSoFlexaoEBuscaAte10m) {
  TDadosDeEntradaViga d = VigaExemplo();
  d.Fk = 0;
  const RespostaDaViga r = PreDimensionaViga(d);
  EXPECT_FALSE(r.cisalhamento.encontrada);
  EXPECT_FALSE(Encontrada(r.cisalhamento.hMaxima));
  // From 0.08 m by repeated additions of 5 mm while the height is within 10 m (the sum's rounding
  // puts the 1985th height a hair above 10 m).
  int esperado = 0;
  for (double h = 0.08; h <= 10; h += 0.005) ++esperado;
  EXPECT_EQ(esperado, 1984);
  EXPECT_EQ(r.cisalhamento.alturas, esperado);
  EXPECT_EQ(r.hSugerida, 0);
  // rfind at position 0 checks that the text starts with the flexure section; the next check shows
  // no shear section follows.
  EXPECT_EQ(r.texto.rfind("ALTURA MÍNIMA FLEXÃO\r\nPara armadura dupla : 42 cm", 0), 0u);
  EXPECT_EQ(r.texto.find("CISALHAMENTO"), std::string::npos);
}

TEST(PreDimensionamentoViga, FlexaoTentaNoMaximo1001Alturas) {
  TDadosDeEntradaViga d = VigaExemplo();
  d.Mk = 1e9;  // no height up to 10 m holds it
  const FlexaoPreDimensionada f = DimensionaFlexaoPura(d);
  EXPECT_FALSE(f.encontrada);
  // With a 5 mm step the 10 m bound would allow 1984 heights, so the cap of 1001 ends the search
  // first. With 50 mm, 0.08 + 198 × 0.05 = 9.98 m is the last height within 10 m, giving 199.
  EXPECT_EQ(f.alturas, 1001);
  d.PassoAltura = 0.05;  // now the 10 m bound ends it first
  EXPECT_EQ(DimensionaFlexaoPura(d).alturas, 199);
}

TEST(PreDimensionamentoViga, AcoForaDaListaFalhaSoNaquelaBusca) {
  TDadosDeEntradaViga d = VigaExemplo();
  // Steel type 3 is outside the list: only the flexure search fails, leaving no text, and shear is
  // still found.
  d.TipoAcoFlexao = 3;
  const RespostaDaViga r = PreDimensionaViga(d);
  EXPECT_TRUE(r.flexao.acoInvalido);
  EXPECT_FALSE(r.flexao.encontrada);
  EXPECT_TRUE(r.flexao.TextoResposta.empty());
  EXPECT_TRUE(r.cisalhamento.encontrada);
}

TEST(PreDimensionamentoViga, LimitesDaLeitura) {
  struct Caso {
    double d1, passo, bw;
    double d1Usado, passoUsado, bwUsado;
    bool adotada;
  };
  const Caso casos[] = {
      {0.005, 0.001, 0.20, 0.01, 0.005, 0.20, false},  // D1 0.5 cm -> 1 cm, step 0.1 -> 0.5 cm
      {0.04, 0.005, 0.10, 0.04, 0.005, 0.11, true},    // 10 cm wide with D1 4 cm -> 11 cm
      {0.04, 0.005, 0.11, 0.04, 0.005, 0.11, false},   // exactly 2·D1 + 3 cm is enough
      {0.005, 0.005, 0.04, 0.01, 0.005, 0.05, true},   // the raised D1 counts in the width
  };
  // Clamps shown by the cases: D1 at least 1 cm, a step of at least 0.5 cm, and a width of at
  // least 2·D1 + 3 cm using the clamped D1. larguraAdotada is set only when the width was raised.
  for (const Caso& c : casos) {
    TDadosDeEntradaViga d = VigaExemplo();
    d.D1 = c.d1;
    d.PassoAltura = c.passo;
    d.Bw = c.bw;
    const LimitesDaViga l = AplicaLimitesDaViga(d);
    EXPECT_DOUBLE_EQ(l.dados.D1, c.d1Usado);
    EXPECT_DOUBLE_EQ(l.dados.PassoAltura, c.passoUsado);
    // Compared with a tolerance because the raised width is a sum, such as 2 × 0.04 + 0.03.
    EXPECT_NEAR(l.dados.Bw, c.bwUsado, 1e-12);
    EXPECT_EQ(l.larguraAdotada, c.adotada);
  }
  // Centimetres, with decimals only when needed: 0.11 → 11, 0.115 → 11.5.
  EXPECT_EQ(TextoLarguraAdotada(0.11), "ADOTADA LARGURA DE 11 cm");
  EXPECT_EQ(TextoLarguraAdotada(0.115), "ADOTADA LARGURA DE 11.5 cm");
}

// ---- Beam tab: notices ----

TEST(PreDimensionamentoViga, AbaDoExemplo) {
  // The tab writes one warning note (kTextoValorDefinitivo), shows the answer as one message,
  // saves nothing and leaves the memória empty. Results are published under names such as
  // "hSugerida" and "Cisalhamento.hMinima".
  auto r = Executa(kVigas, CamposDaVigaExemplo());
  EXPECT_EQ(r->fim, FimDaExecucao::Concluida);
  ASSERT_EQ(r->servicos.notas.size(), 1u);
  EXPECT_EQ(r->servicos.notas[0].Texto, kTextoValorDefinitivo);
  EXPECT_EQ(r->servicos.notas[0].TipoDaNota, kNotaAviso);
  ASSERT_EQ(r->servicos.mensagens.size(), 1u);
  EXPECT_EQ(r->servicos.mensagens[0], kRespostaDaVigaExemplo);
  EXPECT_EQ(r->servicos.salvamentos, 0);
  EXPECT_TRUE(r->estado.slMemoriaDeCalculo.empty());
  ASSERT_NE(r->estado.Resultado.Valor("hSugerida"), nullptr);
  EXPECT_NEAR(r->estado.Resultado.Valor("hSugerida")->valor, 0.603, kAltura);
  EXPECT_NEAR(r->estado.Resultado.Valor("Cisalhamento.hMinima")->valor, 0.71, kAltura);
}

TEST(PreDimensionamentoViga, LarguraAdotadaEmUnidadesUsuais) {
  // The SI switch is left off, so fields are in the usual units. A 10 cm width with the default D1
  // of 4 cm rises to 2 × 4 + 3 = 11 cm, reported in a neutral note with TempoParaAutoFechar 3000
  // and stored as 0.11 m.
  auto r = Executa(
      kVigas, {{pdv::kFck, "250"}, {pdv::kBw, "10"}, {pdv::kMk, "15000"}, {pdv::kFk, "10000"}});
  ASSERT_GE(r->servicos.notas.size(), 1u);
  EXPECT_EQ(r->servicos.notas[0].Texto, "ADOTADA LARGURA DE 11 cm");
  EXPECT_EQ(r->servicos.notas[0].TipoDaNota, kNotaNeutra);
  EXPECT_EQ(r->servicos.notas[0].TempoParaAutoFechar, 3000);
  EXPECT_NEAR(r->estado.Resultado.Valor("Bw")->valor, 0.11, 1e-12);
}

// With neither moment nor shear force there is nothing to search: the run is interrupted with an
// error note and no message.
TEST(PreDimensionamentoViga, SemMomentoNemCortanteNaoHaSolucao) {
  auto campos = CamposDaVigaExemplo();
  campos.push_back({pdv::kMk, "0"});
  campos.push_back({pdv::kFk, "0"});
  auto r = Executa(kVigas, campos);
  EXPECT_EQ(r->fim, FimDaExecucao::Interrompida);
  ASSERT_EQ(r->servicos.notas.size(), 1u);
  EXPECT_EQ(r->servicos.notas[0].Texto, "NÃO FOI POSSÍVEL ENCONTRAR SOLUÇÃO");
  EXPECT_EQ(r->servicos.notas[0].TipoDaNota, kNotaErro);
  EXPECT_TRUE(r->servicos.mensagens.empty());
}

// ---- Slab ----

TEST(PreDimensionamentoLaje, Exemplo) {
  // The start height is 0.03/0.585 ≈ 0.0513 m. x needs six 5 mm steps for rationed steel and y
  // only three, so x governs (venceY false), and 0.0813 m rounds to the 5 mm multiple 0.085.
  const LajePreDimensionada r = DimensionaLaje(LajeExemplo());
  EXPECT_TRUE(r.encontrada);
  EXPECT_FALSE(r.venceY);
  EXPECT_NEAR(r.x.racionada, 0.03 / 0.585 + 6 * 0.005, kAltura);  // ≈ 0.0813 m
  EXPECT_NEAR(r.y.racionada, 0.03 / 0.585 + 3 * 0.005, kAltura);  // ≈ 0.0663 m
  EXPECT_DOUBLE_EQ(r.hSugerida, 0.085);
  EXPECT_DOUBLE_EQ(r.hDupla, 0.065);
  EXPECT_DOUBLE_EQ(r.hSimples, 0.07);
  EXPECT_DOUBLE_EQ(r.hRacionada, 0.085);
  EXPECT_DOUBLE_EQ(r.hMinima, 0.155);
  EXPECT_DOUBLE_EQ(r.hDeformacao, 0.085);
  EXPECT_EQ(r.TextoResposta, kRespostaDaLajeExemplo);
}

TEST(PreDimensionamentoLaje, VaosTrocadosNosCasosSimetricos) {
  // Case 1 is symmetric, so the typed spans 5 and 4 are swapped, lx holds the shorter one, and the
  // answer is the example's.
  TDadosDeEntradaLaje d = LajeExemplo();
  d.Lx = 5;
  d.Ly = 4;
  const LajePreDimensionada r = DimensionaLaje(d);
  EXPECT_DOUBLE_EQ(r.lx, 4);
  EXPECT_DOUBLE_EQ(r.ly, 5);
  EXPECT_EQ(r.TextoResposta, kRespostaDaLajeExemplo);
  d.Caso = 2;  // not symmetric: the spans stay as typed
  const LajePreDimensionada r2 = DimensionaLaje(d);
  EXPECT_DOUBLE_EQ(r2.lx, 5);
  EXPECT_DOUBLE_EQ(r2.ly, 4);
}

TEST(PreDimensionamentoLaje, EmpateMostraDirecaoY) {
  // With equal directions the tie goes to y.
  TDadosDeEntradaLaje d = LajeExemplo();
  d.Ly = d.Lx;  // square, case 1: both directions alike
  const LajePreDimensionada r = DimensionaLaje(d);
  EXPECT_DOUBLE_EQ(r.x.Sugestao(), r.y.Sugestao());
  EXPECT_TRUE(r.venceY);
}

TEST(PreDimensionamentoLaje, SugestaoNuncaAbaixoDaDeformacao) {
  // Long spans with light loads: the deflection governs over the flexural suggestion.
  for (double l : {4.0, 5.0, 6.0, 7.0}) {
    TDadosDeEntradaLaje d = LajeExemplo();
    d.Lx = l;
    d.Ly = 2 * l;
    d.G = 0;
    d.Q = 500;
    const LajePreDimensionada r = DimensionaLaje(d);
    ASSERT_TRUE(Encontrada(r.hDeformacao)) << l;
    EXPECT_GE(r.hSugerida, r.hDeformacao) << l;
    const DirecaoDaLaje& vence = r.venceY ? r.y : r.x;
    // Metres to millimetres, rounded to a multiple of 5, then back to metres: 0.0813 → 81.3 → 85 →
    // 0.085.
    const double arredondada = ArredondaParaMultiplo(vence.Sugestao() * 1000, 5) / 1000;
    if (arredondada < r.hDeformacao) {
      EXPECT_DOUBLE_EQ(r.hSugerida, r.hDeformacao + 0.001);
    }
  }
}

TEST(PreDimensionamentoLaje, LimitesDaBusca) {
  // An enormous load: no height up to 2 m holds the shear.
  TDadosDeEntradaLaje d = LajeExemplo();
  d.Q = 1e7;
  const LajePreDimensionada r = DimensionaLaje(d);
  // The search starts at 0.03/0.585 ≈ 0.0513 m. 0.0513 + 389 × 0.005 ≈ 1.996 m is the 390th
  // height, and the next, ≈ 2.001 m, passes 2 m.
  EXPECT_FALSE(r.encontrada);
  EXPECT_FALSE(Encontrada(r.deformacao));
  // From 0.0513 m by 5 mm to the first height above 2 m.
  EXPECT_EQ(r.alturas, 390);
  // When nothing is found, only the suggestion header remains, with 0cm.
  EXPECT_EQ(r.TextoResposta, "ALTURA SUGERIDA\r\n0cm");
}

TEST(PreDimensionamentoLaje, ArredondaParaMultiplo) {
  struct Caso {
    double numero;
    int multiplo;
    double esperado;
  };
  // Halves go up (82.5 → 85, 77.5 → 80, 84.5 → 85), values already on a multiple stay (−1000, 85),
  // 0.4 drops to 0, and a multiple of 0 returns the number unchanged.
  const Caso casos[] = {{81.28, 5, 85}, {80.4, 5, 80},     {82.5, 5, 85},
                        {77.5, 5, 80},  {-1000, 5, -1000}, {85, 5, 85},
                        {84.5, 5, 85},  {0.4, 5, 0},       {12.3, 0, 12.3}};
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(ArredondaParaMultiplo(c.numero, c.multiplo), c.esperado) << c.numero;
}

TEST(PreDimensionamentoLaje, AbaDoExemploEPassoLimitado) {
  auto r = Executa(kLajes, CamposDaLajeExemplo());
  EXPECT_EQ(r->fim, FimDaExecucao::Concluida);
  ASSERT_EQ(r->servicos.mensagens.size(), 1u);
  EXPECT_EQ(r->servicos.mensagens[0], kRespostaDaLajeExemplo);
  ASSERT_EQ(r->servicos.notas.size(), 1u);
  EXPECT_EQ(r->servicos.notas[0].Texto, kTextoValorDefinitivo);

  // A step of 10 cm is searched with 5 cm.
  auto campos = CamposDaLajeExemplo();
  // A 10 cm step, then the same field rewritten to 5 cm. Both runs must write the same messages
  // and as many notes.
  campos.push_back({pdl::kPasso, "0.10"});
  auto dez = Executa(kLajes, campos);
  campos.back().second = "0.05";
  auto cinco = Executa(kLajes, campos);
  EXPECT_EQ(dez->servicos.mensagens, cinco->servicos.mensagens);
  EXPECT_EQ(dez->servicos.notas.size(), cinco->servicos.notas.size());
}

// ---- Failure paths ----

TEST(PreDimensionamentoFalhas, DadosInvalidos) {
  struct Caso {
    int painel;
    std::pair<std::string, std::string> campo;
    const char* texto;
  };
  const Caso casos[] = {
      {kVigas, {pdv::kFck, "0"}, "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO"},
      {kVigas, {pdv::kGamaC, "0"}, "DADOS INVÁLIDOS\r\nPONDERADORES DEVEM SER MAIORES QUE ZERO"},
      {kVigas, {pdv::kGamaF, "-1.4"}, "DADOS INVÁLIDOS\r\nPONDERADORES DEVEM SER MAIORES QUE ZERO"},
      {kVigas,
       {pdv::kFck, "95"},
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014"},
      // No width to design: not raised to 2·D1 + 3 cm as a narrow one is.
      {kVigas, {pdv::kBw, "0"}, "DADOS INVÁLIDOS\r\nLARGURA DEVE SER MAIOR QUE ZERO"},
      {kVigas, {pdv::kBw, "-20"}, "DADOS INVÁLIDOS\r\nLARGURA DEVE SER MAIOR QUE ZERO"},
      {kLajes, {pdl::kFck, "-25"}, "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO"},
      {kLajes, {pdl::kLx, "0"}, "DADOS INVÁLIDOS\r\nVÃOS DEVEM SER MAIORES QUE ZERO"},
      {kLajes, {pdl::kG, "-1"}, "DADOS INVÁLIDOS\r\nCARGAS NÃO PODEM SER NEGATIVAS"},
      {kLajes, {pdl::kD1, "-0.01"}, "DADOS INVÁLIDOS\r\nD1 NÃO PODE SER NEGATIVO"},
      {kLajes, {pdl::kGamaS, "0"}, "DADOS INVÁLIDOS\r\nPONDERADORES DEVEM SER MAIORES QUE ZERO"},
  };
  // The bad field is pushed after the example fields, so it is defined last and replaces the
  // example value. Each bad field stops the run with one note and no message.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo.first + "=" + c.campo.second);
    auto campos = c.painel == kVigas ? CamposDaVigaExemplo() : CamposDaLajeExemplo();
    campos.push_back(c.campo);
    auto r = Executa(c.painel, campos);
    EXPECT_EQ(r->fim, FimDaExecucao::Interrompida);
    ASSERT_EQ(r->servicos.notas.size(), 1u);
    EXPECT_EQ(r->servicos.notas[0].Texto, c.texto);
    EXPECT_TRUE(r->servicos.mensagens.empty());
  }
}

TEST(PreDimensionamentoFalhas, CampoVazioOuNaoNumerico) {
  // The beam tab has no required-field check: an empty field is a field it cannot read.
  auto viga = CamposDaVigaExemplo();
  viga.push_back({pdv::kFck, ""});
  auto r = Executa(kVigas, viga);
  ASSERT_EQ(r->servicos.notas.size(), 1u);
  EXPECT_EQ(r->servicos.notas[0].Texto, "INSTABILIDADE");
  EXPECT_EQ(r->servicos.notas[0].TipoDaNota, kNotaNeutra);
  EXPECT_EQ(r->servicos.notas[0].TempoParaAutoFechar, 3000);
  EXPECT_EQ(r->fim, FimDaExecucao::Interrompida);

  // A comma decimal is also unreadable in the beam tab and gives the same note.
  viga.back().second = "2,5";
  EXPECT_EQ(Executa(kVigas, viga)->servicos.notas.at(0).Texto, "INSTABILIDADE");

  // The slab tab names what is missing.
  auto laje = CamposDaLajeExemplo();
  laje.push_back({pdl::kLy, ""});
  auto s = Executa(kLajes, laje);
  ASSERT_EQ(s->servicos.notas.size(), 1u);
  // The slab note joins kTextoCamposPendentes with the legend of the empty field. A non-numeric
  // value there gives the beam's INSTABILIDADE note instead.
  EXPECT_EQ(s->servicos.notas[0].Texto, std::string(kTextoCamposPendentes) + "Vão secundário (m)");
  laje.back().second = "abc";
  auto t = Executa(kLajes, laje);
  EXPECT_EQ(t->servicos.notas.at(0).Texto, "INSTABILIDADE");
  EXPECT_EQ(t->fim, FimDaExecucao::Interrompida);
}

// ---- Cancel ----

TEST(PreDimensionamentoCancelamento, OutraThreadInterrompeAsBuscas) {
  std::atomic<bool> cancelar{false};
  std::atomic<int> progressos{0};
  AcompanhamentoDaBusca a;
  // The callback blocks on its fifth call until the other thread sets the flag, so the
  // interruption comes while the fifth height is reported, and exactly 5 heights are expected.
  a.progresso = [&](double, const std::string&) {
    // The fifth height waits until the other thread has raised the flag.
    if (++progressos == 5)
      while (!cancelar.load()) std::this_thread::yield();
  };
  a.interromper = [&] { return cancelar.load(); };

  // Searches that would run to their bounds: no cortante, a tiny step.
  TDadosDeEntradaViga v = VigaExemplo();
  // No shear force and a huge moment keep the search from ending on its own before the flag.
  v.Fk = 0;
  v.Mk = 1e9;
  RespostaDaViga rv;
  // The search runs in its own thread; the other waits for five progress calls before raising the
  // flag, and both are joined before the checks.
  std::thread busca([&] { rv = PreDimensionaViga(v, a); });
  std::thread cancela([&] {
    while (progressos.load() < 5) std::this_thread::yield();
    cancelar = true;
  });
  cancela.join();
  busca.join();
  // An interrupted beam run stops before the shear search and writes no text.
  EXPECT_TRUE(rv.interrompida);
  EXPECT_FALSE(rv.cisalhamentoExecutado);
  EXPECT_EQ(rv.flexao.alturas, 5);
  EXPECT_TRUE(rv.texto.empty());

  cancelar = true;  // already raised: the slab search stops after its first height
  const LajePreDimensionada rl = DimensionaLaje(LajeExemplo(), a);
  EXPECT_TRUE(rl.interrompida);
  EXPECT_EQ(rl.alturas, 1);
}

TEST(PreDimensionamentoCancelamento, AbaInterrompidaAvisa) {
  const DefinicaoDoModulo& m = *ModuloRegistrado(12);
  Entradas e = Entradas::DoPainel(PainelPreDimensionamentoViga());
  for (const auto& [nome, valor] : CamposDaVigaExemplo()) e.Define(nome, valor);
  e.AplicaChaves(PainelPreDimensionamentoViga());
  ServicosGravados s;
  EstadoDaExecucao estado;
  // The flag is raised before the run, so the tab ends interrupted with one "CÁLCULO INTERROMPIDO"
  // note and no message.
  estado.InterromperCalculos = true;
  OpcoesDaExecucao op;
  op.painel = kVigas;
  EXPECT_EQ(ExecutaCalculo(m, e, s, estado, op), FimDaExecucao::Interrompida);
  ASSERT_EQ(s.notas.size(), 1u);
  EXPECT_EQ(s.notas[0].Texto, "CÁLCULO INTERROMPIDO");
  EXPECT_TRUE(s.mensagens.empty());
}

// ---- Command line ----

TEST(PreDimensionamentoCli, VigasEmJson) {
  // "PD" picks the module and "vigas" the tab by name. --si stands for the SI field, so that field
  // is left out of the --campo pairs, each typed as name=value.
  std::vector<std::string> args = {"calcular", "PD", "--painel", "vigas", "--si", "--json"};
  for (const auto& [nome, valor] : CamposDaVigaExemplo())
    if (nome != pdv::kUnidadesSI) {
      args.push_back("--campo");
      args.push_back(nome + "=" + valor);
    }
  std::ostringstream out, err;
  ASSERT_EQ(cli::ExecutaCli(args, out, err), cli::kSaidaConcluida) << err.str();
  const nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["mensagens"][0], kRespostaDaVigaExemplo);
  // Values come back in metres, keyed by result name, with the unit beside them.
  EXPECT_NEAR(j["valores"]["Flexao.hDupla"]["valor"].get<double>(), 0.42, kAltura);
  EXPECT_NEAR(j["valores"]["Flexao.hSimples"]["valor"].get<double>(), 0.525, kAltura);
  EXPECT_NEAR(j["valores"]["Flexao.hRacionada"]["valor"].get<double>(), 0.655, kAltura);
  EXPECT_NEAR(j["valores"]["Cisalhamento.hMaxima"]["valor"].get<double>(), 0.205, kAltura);
  EXPECT_NEAR(j["valores"]["hSugerida"]["valor"].get<double>(), 0.603, kAltura);
  EXPECT_EQ(j["valores"]["hSugerida"]["unidade"], "m");
}

TEST(PreDimensionamentoCli, LajesPorIndice) {
  // The tab is chosen by index: 2 is Lajes. The plain output is searched with \n where the message
  // has \r\n.
  std::vector<std::string> args = {"calcular", "PD", "--painel", "2", "--si"};
  for (const auto& [nome, valor] : CamposDaLajeExemplo())
    if (nome != pdl::kUnidadesSI) {
      args.push_back("--campo");
      args.push_back(nome + "=" + valor);
    }
  std::ostringstream out, err;
  ASSERT_EQ(cli::ExecutaCli(args, out, err), cli::kSaidaConcluida) << err.str();
  EXPECT_NE(out.str().find("ALTURA SUGERIDA\n9cm"), std::string::npos) << out.str();
}
