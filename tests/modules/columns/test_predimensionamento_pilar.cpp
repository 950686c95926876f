// Column pre-sizing (module 12, tab "Pilares"): the reading bounds, the section search on its
// struct, the answer text, the notices of the tab and the cancel flag.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "core/entradas.h"
#include "core/execucao.h"
#include "modules/columns/arranjos.h"
#include "modules/columns/predimensionamento_pilar.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

// The tab with its defaults and the given fields (usual units unless the switch is given).
Entradas PainelCom(const std::vector<std::pair<std::string, std::string>>& campos) {
  Entradas e = Entradas::DoPainel(PainelPreDimensionamentoPilar());
  for (const auto& [nome, valor] : campos) EXPECT_TRUE(e.Define(nome, valor)) << nome;
  e.AplicaChaves(PainelPreDimensionamentoPilar());
  return e;
}

// A light column: fck 25 MPa, one floor of 10 m² at the default 1200 kgf/m².
std::vector<std::pair<std::string, std::string>> PilarLeve(const std::string& lance) {
  return {{pdp::kFck, "250"},
          {pdp::kAlturaLance, lance},
          {pdp::kQuantidadeDeTetos, "1"},
          {pdp::kAreaDeInfluencia, "10"}};
}

struct Execucao {
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  FimDaExecucao fim{};
};

std::unique_ptr<Execucao> Executa(const Entradas& e, bool interromper = false) {
  DefinicaoDoModulo m;
  m.numero = 12;
  m.painel = &PainelPreDimensionamentoPilar();
  m.calcula = CalculaPreDimensionamentoPilar;
  auto r = std::make_unique<Execucao>();
  r->estado.InterromperCalculos = interromper;
  r->fim = ExecutaCalculo(m, e, r->servicos, r->estado);
  return r;
}

}  // namespace

TEST(PreDimensionamentoPilar, LimitesDaLeitura) {
  struct Caso {
    std::pair<std::string, std::string> campo;
    double LeituraDoPilar::*leitura = nullptr;
    double TDadosDeEntradaPilar::*dado = nullptr;
    double esperado;
  };
  const Caso casos[] = {
      {{pdp::kIndiceEsbeltez, "90"}, &LeituraDoPilar::lambdaMaximo, nullptr, 89.9},
      {{pdp::kIndiceEsbeltez, "20"}, &LeituraDoPilar::lambdaMaximo, nullptr, 35},
      {{pdp::kGamaA, "0.9"}, &LeituraDoPilar::gamaA, nullptr, 1},
      {{pdp::kGamaA, "3"}, &LeituraDoPilar::gamaA, nullptr, 2},
      {{pdp::kTaxaArmadura, "0.2"},
       nullptr,
       &TDadosDeEntradaPilar::TaxaMaximaDeArmaduraEmPercentual,
       0.004},
      {{pdp::kTaxaArmadura, "10"},
       nullptr,
       &TDadosDeEntradaPilar::TaxaMaximaDeArmaduraEmPercentual,
       0.10},  // the search lowers it to 8 %
      {{pdp::kPassoIncremental, "0.1"}, nullptr, &TDadosDeEntradaPilar::Passo, 0.005},
      {{pdp::kPassoIncremental, "50"}, nullptr, &TDadosDeEntradaPilar::Passo, 0.33},
      {{pdp::kPrecisao, "0.5"}, nullptr, &TDadosDeEntradaPilar::PrecisaoEmMetros, 0.01},
      {{pdp::kPrecisao, "50"}, nullptr, &TDadosDeEntradaPilar::PrecisaoEmMetros, 0.3},
      {{pdp::kGamaA, "1.5"}, nullptr, &TDadosDeEntradaPilar::GamaF, 1.4 * 1.5},
      // The search keeps to the slenderness limit as read.
      {{pdp::kIndiceEsbeltez, "90"}, nullptr, &TDadosDeEntradaPilar::IndiceDeEsbeltezMaximo, 89.9},
      {{pdp::kIndiceEsbeltez, "50"}, nullptr, &TDadosDeEntradaPilar::IndiceDeEsbeltezMaximo, 50},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo.first + "=" + c.campo.second);
    auto campos = PilarLeve("300");
    campos.push_back(c.campo);
    const LeituraDoPilar l = LeDadosDoPilar(PainelCom(campos));
    const double v = c.leitura ? l.*(c.leitura) : l.dados.*(c.dado);
    EXPECT_NEAR(v, c.esperado, 1e-12);
  }
}

TEST(PreDimensionamentoPilar, ForcaELargurasDaBusca) {
  struct Caso {
    const char* lance;
    double inicial, final;
  };
  const Caso casos[] = {
      {"300", 0.14, std::sqrt(12.0) * 3 / 10},                        // √12·3/89.9 = 0.1156
      {"400", std::sqrt(12.0) * 4 / 89.9, std::sqrt(12.0) * 4 / 10},  // 0.1541
  };
  for (const Caso& c : casos) {
    const LeituraDoPilar l = LeDadosDoPilar(PainelCom(PilarLeve(c.lance)));
    EXPECT_NEAR(l.dados.LarguraInicial, c.inicial, 1e-12) << c.lance;
    EXPECT_NEAR(l.dados.LarguraFinal, c.final, 1e-12) << c.lance;
    EXPECT_NEAR(l.dados.Nk, 1 * 10 * 12000.0, 1e-6);
    EXPECT_NEAR(l.dados.Fck, 25e6, 1e-3);
  }
  // A thick cover raises the first width: 2·10 cm + 6 cm.
  auto campos = PilarLeve("300");
  campos.push_back({pdp::kD1, "10"});
  EXPECT_NEAR(LeDadosDoPilar(PainelCom(campos)).dados.LarguraInicial, 0.26, 1e-12);
}

TEST(PreDimensionamentoPilar, PilarLeveAceitoNaMenorSecao) {
  const LeituraDoPilar l = LeDadosDoPilar(PainelCom(PilarLeve("300")));
  const PilarPreDimensionado r = DimensionaPilar(l.dados);
  ASSERT_TRUE(r.encontrado);
  EXPECT_EQ(r.tentativas, 1);
  EXPECT_DOUBLE_EQ(r.largura, 0.14);
  EXPECT_NEAR(r.altura, 0.036 / 0.14 + 0.001, 1e-12);
  EXPECT_GE(r.taxa, 0.004 - 1e-12);
  EXPECT_LE(r.taxa, 0.04 + 1e-12);
  EXPECT_EQ(TextoDoPilarSugerido(r, 3).rfind(
                "DIMENSÃO SUGERIDA\r\n14cm X 26cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n74.2\r\n\r\n"
                "TAXA DE ARMADURA\r\n",
                0),
            0u);
}

TEST(PreDimensionamentoPilar, TextoDaSugestao) {
  PilarPreDimensionado r;
  r.largura = 0.245;
  r.altura = 0.84875;
  r.taxa = 0.03864;
  EXPECT_EQ(TextoDoPilarSugerido(r, 3),
            "DIMENSÃO SUGERIDA\r\n25cm X 85cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n42.4\r\n\r\n"
            "TAXA DE ARMADURA\r\n3.9%");
}

TEST(PreDimensionamentoPilar, AbaDoPilarLeve) {
  auto r = Executa(PainelCom(PilarLeve("300")));
  EXPECT_EQ(r->fim, FimDaExecucao::Concluida);
  ASSERT_EQ(r->servicos.notas.size(), 1u);
  EXPECT_EQ(r->servicos.notas[0].Texto, kTextoPilarValorDefinitivo);
  EXPECT_EQ(r->servicos.notas[0].TipoDaNota, kNotaAviso);
  ASSERT_EQ(r->servicos.mensagens.size(), 1u);
  EXPECT_EQ(r->servicos.mensagens[0].rfind("DIMENSÃO SUGERIDA\r\n14cm X 26cm\r\n", 0), 0u);
  EXPECT_EQ(r->servicos.salvamentos, 1);
  EXPECT_DOUBLE_EQ(r->estado.Resultado.Valor("b")->valor, 0.14);
  EXPECT_NEAR(r->estado.Resultado.Valor("h")->valor, 0.2581428571, 1e-9);
}

TEST(PreDimensionamentoPilar, SemSolucao) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> campos;
  };
  auto fck55 = PilarLeve("300");
  fck55.push_back({pdp::kFck, "550"});
  const Caso casos[] = {
      // The column formulas are not used above 50 MPa: no search at all.
      {"fck 55 MPa", fck55},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto r = Executa(PainelCom(c.campos));
    EXPECT_EQ(r->fim, FimDaExecucao::Interrompida);
    ASSERT_EQ(r->servicos.notas.size(), 1u);
    EXPECT_EQ(r->servicos.notas[0].Texto,
              "NÃO FOI ENCONTRADA SOLUÇÃO\r\nTENTE NOVAMENTE COM OUTROS VALORES");
    EXPECT_EQ(r->servicos.notas[0].TipoDaNota, kNotaAviso);
    EXPECT_EQ(r->servicos.notas[0].TempoParaAutoFechar, 0);
    EXPECT_TRUE(r->servicos.mensagens.empty());
  }
  const TDadosDeEntradaPilar d = LeDadosDoPilar(PainelCom(fck55)).dados;
  EXPECT_EQ(DimensionaPilar(d).tentativas, 0);
}

// Sections that hold the load with room to narrow, typed slenderness limits and a target ratio
// at the minimum itself: a suggestion is found, within the typed limits.
TEST(PreDimensionamentoPilar, SugestoesDentroDosLimitesDigitados) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> campos;
    double lambdaMaximo;  // as read
    double taxa;          // the target, fraction
    const char* mensagem;
  };
  auto com = [](std::vector<std::pair<std::string, std::string>> campos,
                std::vector<std::pair<std::string, std::string>> mais) {
    campos.insert(campos.end(), mais.begin(), mais.end());
    return campos;
  };
  const Caso casos[] = {
      // The first width (λ 89.9) holds the load; 14 cm would have λ 99.
      {"lance de 4 m, pilar leve", PilarLeve("400"), 89.9, 0.04,
       "DIMENSÃO SUGERIDA\r\n15cm X 26cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n89.9\r\n\r\n"
       "TAXA DE ARMADURA\r\n1.0%"},
      // 720 kN and 540 kN on storeys of 4.5 m and 6 m.
      {"lance de 4.5 m, 720 kN",
       com(PilarLeve("450"), {{pdp::kQuantidadeDeTetos, "2"}, {pdp::kAreaDeInfluencia, "30"}}),
       89.9, 0.04,
       "DIMENSÃO SUGERIDA\r\n17cm X 63cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n89.9\r\n\r\n"
       "TAXA DE ARMADURA\r\n3.5%"},
      {"lance de 6 m, 540 kN",
       com(PilarLeve("600"), {{pdp::kQuantidadeDeTetos, "2"}, {pdp::kAreaDeInfluencia, "22.5"}}),
       89.9, 0.04,
       "DIMENSÃO SUGERIDA\r\n23cm X 35cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n89.9\r\n\r\n"
       "TAXA DE ARMADURA\r\n3.3%"},
      // The search used to narrow to 22 cm (λ 46.7).
      {"esbeltez máxima 35",
       com(PilarLeve("300"), {{pdp::kQuantidadeDeTetos, "10"},
                              {pdp::kAreaDeInfluencia, "25"},
                              {pdp::kIndiceEsbeltez, "35"}}),
       35, 0.04,
       "DIMENSÃO SUGERIDA\r\n30cm X 67cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n35.0\r\n\r\n"
       "TAXA DE ARMADURA\r\n3.7%"},
      {"taxa de 0.4 %, pilar leve", com(PilarLeve("300"), {{pdp::kTaxaArmadura, "0.4"}}), 89.9,
       0.004,
       "DIMENSÃO SUGERIDA\r\n14cm X 28cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n74.2\r\n\r\n"
       "TAXA DE ARMADURA\r\n0.4%"},
      {"taxa de 0.4 %, pilar pesado",
       com(PilarLeve("300"), {{pdp::kQuantidadeDeTetos, "10"},
                              {pdp::kAreaDeInfluencia, "25"},
                              {pdp::kTaxaArmadura, "0.4"}}),
       89.9, 0.004,
       "DIMENSÃO SUGERIDA\r\n32cm X 131cm\r\n\r\nÍNDICE DE ESBELTEZ\r\n33.0\r\n\r\n"
       "TAXA DE ARMADURA\r\n0.4%"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const TDadosDeEntradaPilar d = LeDadosDoPilar(PainelCom(c.campos)).dados;
    const PilarPreDimensionado r = DimensionaPilar(d);
    EXPECT_TRUE(r.encontrado);
    if (r.encontrado) {
      EXPECT_LE(std::sqrt(12.0) * d.AlturaLance / r.largura, c.lambdaMaximo + 1e-9);
      EXPECT_LE(std::sqrt(12.0) * d.AlturaLance / r.altura, c.lambdaMaximo + 1e-9);
      EXPECT_LE(r.altura, 5 * r.largura);
      EXPECT_GE(r.taxa, 0.004 - 1e-9);
      EXPECT_LE(r.taxa, c.taxa + 1e-9);
    }
    auto tab = Executa(PainelCom(c.campos));
    EXPECT_EQ(tab->fim, FimDaExecucao::Concluida);
    EXPECT_EQ(tab->servicos.mensagens, std::vector<std::string>{c.mensagem});
  }
}

// A first width given past the limit is not the end of the search: it goes on to wider ones.
TEST(PreDimensionamentoPilar, PrimeiraLarguraAlemDoLimite) {
  TDadosDeEntradaPilar d = LeDadosDoPilar(PainelCom(PilarLeve("400"))).dados;
  d.LarguraInicial = 0.14;  // λ 99
  const PilarPreDimensionado r = DimensionaPilar(d);
  ASSERT_TRUE(r.encontrado);
  EXPECT_GT(r.tentativas, 1);
  EXPECT_LE(std::sqrt(12.0) * 4 / r.largura, 89.9 + 1e-9);
}

TEST(PreDimensionamentoPilar, ColunaPesadaDentroDosLimites) {
  // Ten floors of 25 m²: the search must widen the section.
  auto campos = PilarLeve("300");
  campos.push_back({pdp::kQuantidadeDeTetos, "10"});
  campos.push_back({pdp::kAreaDeInfluencia, "25"});
  const TDadosDeEntradaPilar d = LeDadosDoPilar(PainelCom(campos)).dados;
  const PilarPreDimensionado r = DimensionaPilar(d);
  ASSERT_TRUE(r.encontrado);
  EXPECT_GT(r.largura, 0.14);
  EXPECT_LE(r.altura, 5 * r.largura);
  EXPECT_LE(std::sqrt(12.0) * 3 / r.largura, 90);
  EXPECT_LE(r.taxa, 0.04 + 1e-9);
  EXPECT_LE(r.tentativas, 1000);
  // A lighter load never needs a larger section.
  campos.back().second = "10";
  const PilarPreDimensionado leve = DimensionaPilar(LeDadosDoPilar(PainelCom(campos)).dados);
  ASSERT_TRUE(leve.encontrado);
  EXPECT_LE(leve.largura * leve.altura, r.largura * r.altura + 1e-12);
}

TEST(PreDimensionamentoPilar, Falhas) {
  struct Caso {
    std::pair<std::string, std::string> campo;
    const char* texto;
    int tipo;
  };
  const Caso casos[] = {
      {{pdp::kQuantidadeDeTetos, "0"},
       "DADOS INVÁLIDOS\r\nCARGA ESTIMADA DO PILAR DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {{pdp::kFck, "0"}, "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO", kNotaAviso},
      {{pdp::kAlturaLance, "-300"},
       "DADOS INVÁLIDOS\r\nALTURA DO LANCE DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {{pdp::kGamaC, "0"},
       "DADOS INVÁLIDOS\r\nPONDERADORES DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {{pdp::kD1, "-1"}, "DADOS INVÁLIDOS\r\nCOBRIMENTO NÃO PODE SER NEGATIVO", kNotaAviso},
      {{pdp::kFck, "25,0"}, "INSTABILIDADE AO EXECUTAR PROCEDIMENTO", kNotaErro},
      {{pdp::kAreaDeInfluencia, ""},
       "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Área de influência (m²)",
       kNotaAviso},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo.first + "=" + c.campo.second);
    auto campos = PilarLeve("300");
    campos.push_back(c.campo);
    auto r = Executa(PainelCom(campos));
    EXPECT_NE(r->fim, FimDaExecucao::Concluida);
    ASSERT_EQ(r->servicos.notas.size(), 1u);
    EXPECT_EQ(r->servicos.notas[0].Texto, c.texto);
    EXPECT_EQ(r->servicos.notas[0].TipoDaNota, c.tipo);
  }
}

TEST(PreDimensionamentoPilar, CancelamentoDeOutraThread) {
  auto campos = PilarLeve("300");
  campos.push_back({pdp::kQuantidadeDeTetos, "10"});
  campos.push_back({pdp::kAreaDeInfluencia, "25"});
  campos.push_back({pdp::kPassoIncremental, "0.5"});
  campos.push_back({pdp::kPrecisao, "1"});
  const TDadosDeEntradaPilar d = LeDadosDoPilar(PainelCom(campos)).dados;
  const int semCancelar = DimensionaPilar(d).tentativas;

  std::atomic<bool> cancelar{false}, comecou{false};
  AcompanhamentoDoPreDimensionamento a;
  a.progresso = [&](double, const std::string& texto) {
    EXPECT_EQ(texto.rfind("ANALISANDO DIMENSÃO\r\n", 0), 0u);
    comecou = true;
    // The search waits here until the other thread has raised the flag.
    while (!cancelar.load()) std::this_thread::yield();
  };
  a.interromper = [&] { return cancelar.load(); };
  PilarPreDimensionado r;
  std::thread busca([&] { r = DimensionaPilar(d, a); });
  std::thread cancela([&] {
    while (!comecou.load()) std::this_thread::yield();
    cancelar = true;
  });
  cancela.join();
  busca.join();
  EXPECT_TRUE(r.interrompido);
  EXPECT_FALSE(r.encontrado);
  EXPECT_LT(r.tentativas, semCancelar);

  auto tab = Executa(PainelCom(campos), true);
  EXPECT_EQ(tab->fim, FimDaExecucao::Interrompida);
  ASSERT_EQ(tab->servicos.notas.size(), 1u);
  EXPECT_EQ(tab->servicos.notas[0].Texto, "CÁLCULO INTERROMPIDO");
}

// ---- The trial's pure steps ----

namespace {

constexpr double kTolN = 1e-6;  // N and N·m: sums of a few products

// 14 × 30 cm, 3 m, 800 kN, fck 25 MPa, γf 1.4, CA50: a thin column with no moments.
TDadosDeEntradaPilar PilarDaTentativa() {
  TDadosDeEntradaPilar k;
  k.Fck = 25e6;
  k.AlturaLance = 3;
  k.Nk = 800e3;
  return k;
}

// The standard column method with the approximate stiffness (NBR 6118 15.8.3.3.3): the total
// moment satisfies M = αb·M1 / (1 − λ² / (120·κ/ν)) with κ/ν = 32·(1 + 5·M / (h·Nd)).
double ResiduoDaRigidezAproximada(double M, double M1, double alfaB, double lambda, double h,
                                  double Nd) {
  const double kappaSobreNu = 32 * (1 + 5 * M / (h * Nd));
  return M - alfaB * M1 / (1 - lambda * lambda / (120 * kappaSobreNu));
}

}  // namespace

TEST(PreDimensionamentoPilar, EsbeltezDaTentativa) {
  const EsbeltezDaTentativa e = AvaliaEsbeltez(PilarDaTentativa(), 0.14, 0.30);
  const double Nd = 800e3 * 1.4;  // without γn
  EXPECT_NEAR(e.rhoMin, 0.15 * Nd / (0.14 * 0.30 * 500e6 / 1.15), 1e-12);
  EXPECT_DOUBLE_EQ(e.bmin, 0.14);
  EXPECT_NEAR(e.lambdaX, std::sqrt(12.0) * 3 / 0.14, 1e-9);  // 74.2
  EXPECT_NEAR(e.lambdaY, std::sqrt(12.0) * 3 / 0.30, 1e-9);  // 34.6
  // A light force leaves the typed minimum.
  TDadosDeEntradaPilar leve = PilarDaTentativa();
  leve.Nk = 50e3;
  EXPECT_DOUBLE_EQ(AvaliaEsbeltez(leve, 0.14, 0.30).rhoMin, 0.004);
}

TEST(PreDimensionamentoPilar, EsforcosDaTentativa) {
  struct Caso {
    const char* nome;
    double b, h, gamaN;
    bool segundaEmX;  // λx above 35: the moment about y takes local second order
  };
  const Caso casos[] = {
      {"14 x 30", 0.14, 0.30, 1.95 - 0.05 * 14, true},
      {"19 x 40", 0.19, 0.40, 1.95 - 0.05 * 19, true},
      {"40 x 40", 0.40, 0.40, 1, false},
  };
  const TDadosDeEntradaPilar k = PilarDaTentativa();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const EsbeltezDaTentativa e = AvaliaEsbeltez(k, c.b, c.h);
    const EsforcosDaTentativa r = CalculaEsforcosDaTentativa(k, e, c.b, c.h);
    ASSERT_TRUE(r.finitos);
    const double Nd = 800e3 * 1.4 * c.gamaN;
    EXPECT_NEAR(r.gamaN, c.gamaN, 1e-12);
    EXPECT_NEAR(r.alvo.N, Nd, kTolN);
    EXPECT_NEAR(r.M1dminX, (0.015 + 0.03 * c.h) * Nd, kTolN);
    EXPECT_NEAR(r.M1dminY, (0.015 + 0.03 * c.b) * Nd, kTolN);
    if (c.segundaEmX) {
      // The middle section governs, with the minimum moment grown by second order across b.
      EXPECT_GT(r.MdTotY, r.M1dminY);
      EXPECT_NEAR(ResiduoDaRigidezAproximada(r.MdTotY, r.M1dminY, 1, e.lambdaX, c.b, Nd), 0,
                  1e-6 * r.MdTotY);
      EXPECT_NEAR(std::fabs(r.alvo.My), r.MdTotY, kTolN);
    } else {
      EXPECT_NEAR(std::fabs(r.alvo.My), r.M1dminY, kTolN);
    }
    // Across h the first order holds, and the minimum moment stands.
    EXPECT_NEAR(std::fabs(r.alvo.Mx), r.M1dminX, kTolN);
  }
}

TEST(PreDimensionamentoPilar, EsforcosQueNaoCabemNumDouble) {
  TDadosDeEntradaPilar k = PilarDaTentativa();
  k.GamaF = 1e300;  // Nd·Le² overflows in the second-order moment
  const EsforcosDaTentativa r =
      CalculaEsforcosDaTentativa(k, AvaliaEsbeltez(k, 0.14, 0.30), 0.14, 0.30);
  EXPECT_FALSE(r.finitos);
}

TEST(ArranjosDoPilar, CoordenadasDasBarras) {
  // 30 × 50 cm, bar centres 4 cm from the faces, Ø16: 4 bars on each face x = constant, 3 on
  // each face y = constant (one inner bar each).
  std::vector<double> xs = {9}, ys = {9};  // cleared first
  const double gX = (0.30 - 0.08 - 2 * 0.016) / 2, gY = (0.50 - 0.08 - 3 * 0.016) / 3;
  CoordenadasDasBarras(0.30, 0.50, 0.04, 0.016, 3, 4, gX, gY, xs, ys);
  const std::vector<std::pair<double, double>> esperado = {
      {0.04, 0.04}, {0.04, 0.18}, {0.04, 0.32}, {0.04, 0.46}, {0.26, 0.04},
      {0.26, 0.18}, {0.26, 0.32}, {0.26, 0.46}, {0.15, 0.04}, {0.15, 0.46}};
  ASSERT_EQ(xs.size(), esperado.size());
  ASSERT_EQ(ys.size(), esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_NEAR(xs[i], esperado[i].first, 1e-12) << i;
    EXPECT_NEAR(ys[i], esperado[i].second, 1e-12) << i;
  }
}
