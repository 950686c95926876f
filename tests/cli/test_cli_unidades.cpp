// trelix-cli and the units switch: --si and --campo X_cUnidadesSI=1 convert what the panel holds
// (defaults included), so the same element gives the same answer in both systems.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/roda.h"

using namespace trelix;
using testes::Roda;
using testes::Saida;

namespace {

std::vector<std::string> Argumentos(std::vector<std::string> inicio,
                                    const std::vector<std::string>& campos) {
  for (const auto& c : campos) {
    inicio.push_back("--campo");
    inicio.push_back(c);
  }
  inicio.push_back("--json");
  return inicio;
}

nlohmann::json Json(const Saida& s) {
  EXPECT_EQ(s.codigo, 0) << s.out << s.err;
  return nlohmann::json::parse(s.out);
}

}  // namespace

// The answers in SI equal those in usual units when the defaults the user never sees (D1, the
// search step, the footing's D1 and minimum stress) follow the switch.
TEST(CliUnidades, MesmoElementoNosDoisSistemas) {
  struct Caso {
    const char* nome;
    std::vector<std::string> inicio;
    std::vector<std::string> usual, si;
  };
  const Caso casos[] = {
      {"pré-dimensionamento de laje",
       {"calcular", "PD", "--painel", "2"},
       {"PD_Laj_eFck=250", "PD_Laj_eLx=300", "PD_Laj_eLy=450", "PD_Laj_eG=100", "PD_Laj_eQ=200"},
       {"PD_Laj_eFck=25", "PD_Laj_eLx=3", "PD_Laj_eLy=4.5", "PD_Laj_eG=1", "PD_Laj_eQ=2"}},
      {"pré-dimensionamento de viga",
       {"calcular", "PD", "--painel", "1"},
       {"PD_Vig_eFck=250", "PD_Vig_eBw=20", "PD_Vig_eMk=8000", "PD_Vig_eFk=10000"},
       {"PD_Vig_eFck=25", "PD_Vig_eBw=0.2", "PD_Vig_eMk=80", "PD_Vig_eFk=100"}},
      {"laje maciça de 10 cm",
       {"calcular", "LM"},
       {"LM_cTipoAco=1", "LM_eFck=250", "LM_eLx=400", "LM_eLy=500", "LM_eH=10", "LM_eD1=3",
        "LM_eG=100", "LM_eQ=200", "rC1=1"},
       {"LM_cTipoAco=1", "LM_eFck=25", "LM_eLx=4", "LM_eLy=5", "LM_eH=0.1", "LM_eD1=0.03",
        "LM_eG=1", "LM_eQ=2", "rC1=1"}},
      {"sapata sugerida",
       {"calcular", "S"},
       {"S_cTipoAco=1", "S_eFck=250", "S_eAp=20", "S_eBp=50", "S_eFzk=100", "S_eMkXX=0",
        "S_eMkYY=0", "S_eTadm=3"},
       {"S_cTipoAco=1", "S_eFck=25", "S_eAp=0.2", "S_eBp=0.5", "S_eFzk=1000", "S_eMkXX=0",
        "S_eMkYY=0", "S_eTadm=0.3"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const nlohmann::json usual = Json(Roda(Argumentos(c.inicio, c.usual)));
    std::vector<std::string> inicioSI = c.inicio;
    inicioSI.push_back("--si");
    const nlohmann::json si = Json(Roda(Argumentos(inicioSI, c.si)));
    EXPECT_EQ(si["avisos"], usual["avisos"]);
    EXPECT_EQ(si["mensagens"], usual["mensagens"]);
    ASSERT_EQ(si["valores"].size(), usual["valores"].size());
    for (auto& [nome, v] : usual["valores"].items()) {
      const double a = v["valor"], b = si["valores"][nome]["valor"];
      EXPECT_NEAR(b, a, 1e-9 * std::max(1.0, std::fabs(a))) << nome;
    }
  }
}

// The footing's suggestion is written in metres with its own digits and is recognised as the
// suggestion, not checked as typed dimensions.
TEST(CliUnidades, SapataEmSIUsaASuaPropriaSugestao) {
  const Saida s = Roda({"calcular", "S", "--si", "--campo", "S_cTipoAco=1", "--campo", "S_eFck=25",
                        "--campo", "S_eAp=0.2", "--campo", "S_eBp=0.5", "--campo", "S_eFzk=1000",
                        "--campo", "S_eMkXX=0", "--campo", "S_eMkYY=0", "--campo", "S_eTadm=0.3"});
  EXPECT_EQ(s.codigo, 0) << s.out;
  EXPECT_EQ(s.out.find("IMPOSTAS"), std::string::npos);
  EXPECT_EQ(s.out.find("menor que o mínimo"), std::string::npos);
}

// --campo X_cUnidadesSI=1 is typed like any value: what came before it is converted, what comes
// after it is read in SI.
TEST(CliUnidades, ChaveDigitadaConverteOQueVeioAntes) {
  const std::vector<std::string> antes = {"FR_cTipoAco=1", "FR_eFck=250", "FR_eBw=20", "FR_eH=50",
                                          "FR_eD1=5", "FR_eMk=10000", "FR_cUnidadesSI=1"};
  const std::vector<std::string> depois = {"FR_cUnidadesSI=1", "FR_cTipoAco=1", "FR_eFck=25",
                                           "FR_eBw=0.2", "FR_eH=0.5", "FR_eD1=0.05",
                                           "FR_eMk=100"};
  const nlohmann::json a = Json(Roda(Argumentos({"calcular", "FR"}, antes)));
  const nlohmann::json b = Json(Roda(Argumentos({"calcular", "FR"}, depois)));
  const nlohmann::json usual = Json(Roda(Argumentos({"calcular", "FR"},
                                                    {antes.begin(), antes.end() - 1})));
  EXPECT_NEAR(a["valores"]["AS"]["valor"].get<double>(), usual["valores"]["AS"]["valor"], 1e-12);
  EXPECT_NEAR(b["valores"]["AS"]["valor"].get<double>(), usual["valores"]["AS"]["valor"], 1e-12);
}

TEST(CliUnidades, CamposComSIMostramOsPadroesConvertidos) {
  const Saida s = Roda({"campos", "S", "--si"});
  EXPECT_NE(s.out.find("S_eD1\tedit\tD1 (m)\t0.05"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("S_eTadmMinima\tedit\tTensão mínima (MPa)\t-0.01"), std::string::npos);
  EXPECT_NE(Roda({"campos", "S"}).out.find("S_eD1\tedit\tD1 (cm)\t5"), std::string::npos);
}

// The captions a panel's reaction sets (the loads of a concentrated-load model) are the ones the
// pending-fields notice names, in either system, as in the window.
TEST(CliUnidades, AvisoDeCamposPendentesUsaAsLegendasDoModelo) {
  struct Caso {
    std::vector<std::string> args;
    const char* legenda;
  };
  const std::vector<std::string> base = {"calcular",      "MD",       "--campo", "MD_eFck=250",
                                         "--campo",       "MD_eBw=20", "--campo", "MD_eH=40",
                                         "--campo",       "MD_eD1=4", "--campo", "MD_eAreaAcoTracionado=6",
                                         "--campo",       "MD_eAreaAcoComprimido=0"};
  auto com = [&base](std::vector<std::string> extra) {
    std::vector<std::string> a = base;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  const Caso casos[] = {
      {com({"--campo", "MD_rModeloE=1", "--campo", "MD_A=200", "--campo", "MD_B=300"}),
       "Permanente G (kgf), Sobrecarga Q (kgf)"},
      {com({"--campo", "MD_rModeloA=1", "--campo", "MD_L=500"}),
       "Permanente G (kgf/m), Sobrecarga Q (kgf/m)"},
      {com({"--si", "--campo", "MD_rModeloE=1", "--campo", "MD_A=2", "--campo", "MD_B=3"}),
       "Permanente G (KN), Sobrecarga Q (KN)"},
  };
  for (const Caso& c : casos) {
    const Saida s = Roda(c.args);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.out.find(std::string("PENDENTE: ") + c.legenda), std::string::npos) << s.out;
  }
}
