// trelix-cli calcular FOC (biaxial bending with placed bars) checked against trelix-cli diagrama:
// the required area put back as equal bars holds the design moment, and the rosette of the chosen
// diameter is the diagram of that section. Also the bar grid forms and the drawings written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"
#include "core/catalogo.h"
#include "tests/cli/roda.h"

using namespace trelix;

namespace {

using testes::Roda;
using testes::Saida;

// 20 × 50 cm, fck 25 MPa, CA50, four bars 4 cm from the faces (grid in cm from the centroid).
constexpr const char* kQuatroBarras = "-6,-21;6,-21;6,21;-6,21";

std::vector<std::string> Foc(const std::string& grade, const std::string& Fzk,
                             const std::string& Mx, const std::string& My,
                             std::vector<std::string> extra = {}) {
  std::vector<std::string> a = {"calcular",           "FOC",     "--json",         "--campo",
                                "FO_cTipoAco=1",      "--campo", "FO_eFck=250",    "--campo",
                                "FO_eBw=20",          "--campo", "FO_eH=50",       "--campo",
                                "FO_grdArm=" + grade, "--campo", "FO_eFzk=" + Fzk, "--campo",
                                "FO_eMx=" + Mx,       "--campo", "FO_eMy=" + My};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

nlohmann::json Json(const Saida& s) {
  EXPECT_EQ(s.codigo, 0) << s.err << s.out;
  return nlohmann::json::parse(s.out);
}

double Valor(const nlohmann::json& j, const char* nome) {
  return j.at("valores").at(nome).at("valor").get<double>();
}

// The diagram of the 20 × 50 section with four bars of `diametroMm` at Nsd (N).
nlohmann::json Diagrama(double diametroMm, double Nsd, const std::string& fck = "25") {
  const std::string d = std::to_string(diametroMm);
  const Saida s = Roda({"diagrama",
                        "--largura",
                        "0.2",
                        "--altura",
                        "0.5",
                        "--fck",
                        fck,
                        "--fyk",
                        "500",
                        "--barra",
                        "0.04,0.04," + d,
                        "--barra",
                        "0.16,0.04," + d,
                        "--barra",
                        "0.16,0.46," + d,
                        "--barra",
                        "0.04,0.46," + d,
                        "--normal",
                        std::to_string(Nsd / 1000),
                        "--json"});
  EXPECT_EQ(s.codigo, 0) << s.err;
  return nlohmann::json::parse(s.out);
}

// The largest resisting moment along the design moment's direction (kN·m): the curve's
// projection on that direction.
double MomentoNaDirecao(const nlohmann::json& diagrama, double Mxd, double Myd) {
  const double m = std::hypot(Mxd, Myd);
  double maior = 0;
  for (const auto& p : diagrama.at("pontos"))
    maior = std::max(maior, (p.at("mx").get<double>() * Mxd + p.at("my").get<double>() * Myd) / m);
  return maior;
}

}  // namespace

// The required area as four equal bars resists the design moment (within the diagram's printed
// 0.001 kN·m), and a bisection step less does not: the area is the smallest one.
TEST(CliFlexaoObliqua, AreaNecessariaResisteAoMomentoDeCalculo) {
  struct Caso {
    const char *Fzk, *Mx, *My;  // kgf, kgf.m
  };
  for (const Caso& c :
       {Caso{"0", "8000", "0"}, Caso{"30000", "-15000", "0"}, Caso{"-10000", "4000", "0"}}) {
    const nlohmann::json j = Json(Roda(Foc(kQuatroBarras, c.Fzk, c.Mx, c.My)));
    const double As = Valor(j, "AS"), Nsd = Valor(j, "Nsd");
    const double Mxd = Valor(j, "Mxd") / 1000, Myd = Valor(j, "Myd") / 1000;
    ASSERT_GT(As, Valor(j, "AsMin")) << c.Mx;  // the moment governs, not the minimum
    auto diametro = [](double area) { return 1000 * std::sqrt(area / 4 * 4 / std::numbers::pi); };
    const double resistente = MomentoNaDirecao(Diagrama(diametro(As), Nsd), Mxd, Myd);
    EXPECT_GE(resistente, std::hypot(Mxd, Myd) - 0.001) << c.Mx;
    const double menor = MomentoNaDirecao(Diagrama(diametro(As - 2e-5), Nsd), Mxd, Myd);
    EXPECT_LT(menor, std::hypot(Mxd, Myd)) << c.Mx;
  }
}

// The rosette handed back is the diagram of the section with the chosen diameter at Nsd.
TEST(CliFlexaoObliqua, RosetaIgualAoDiagramaDaBitolaEscolhida) {
  const nlohmann::json j = Json(Roda(Foc(kQuatroBarras, "40000", "5000", "-2000")));
  const double bitola = Valor(j, "Bitola"), Nsd = Valor(j, "Nsd");
  const nlohmann::json d = Diagrama(bitola * 1000, Nsd);
  nlohmann::json roseta;
  for (const auto& t : j.at("tabelas"))
    if (t.at("nome") == "roseta") roseta = t;
  ASSERT_FALSE(roseta.is_null());
  const auto& linhas = roseta.at("linhas");
  ASSERT_EQ(linhas.size(), d.at("pontos").size());
  for (size_t i = 0; i < linhas.size(); ++i) {
    const auto& p = d.at("pontos")[i];
    EXPECT_NEAR(std::stod(linhas[i][1].get<std::string>()), p.at("mx").get<double>(), 6e-4) << i;
    EXPECT_NEAR(std::stod(linhas[i][2].get<std::string>()), p.at("my").get<double>(), 6e-4) << i;
  }
  EXPECT_NEAR(Valor(j, "NdMinimo") / 1000, d.at("nmin").get<double>(), 1e-6);
  EXPECT_NEAR(Valor(j, "NdMaximo") / 1000, d.at("nmax").get<double>(), 1e-6);
  EXPECT_NEAR(Valor(j, "ASExistente"), 4 * std::numbers::pi * bitola * bitola / 4, 1e-12);
}

// Rows "X,Y" and "n,X,Y" (and the grid as `campos` lists it) are the same bars; the count follows.
TEST(CliFlexaoObliqua, GradeAceitaAsDuasFormasDeLinha) {
  const nlohmann::json a = Json(Roda(Foc(kQuatroBarras, "0", "3000", "1000")));
  const nlohmann::json b =
      Json(Roda(Foc("Nº,X,Y;1,-6,-21;2,6,-21;3,6,21;4,-6,21", "0", "3000", "1000")));
  EXPECT_EQ(Valor(a, "nBarras"), 4);
  EXPECT_EQ(Valor(a, "AS"), Valor(b, "AS"));
  EXPECT_EQ(a.at("memoria"), b.at("memoria"));
  // A count typed after the grid trims it, as the spin box does in the window.
  const nlohmann::json c =
      Json(Roda(Foc(kQuatroBarras, "0", "0", "0", {"--campo", "FO_nBarras=2"})));
  EXPECT_EQ(Valor(c, "nBarras"), 2);
}

// A bar outside the section stops the run with DADOS INVÁLIDOS (exit 1).
TEST(CliFlexaoObliqua, BarraForaDaSecao) {
  const Saida s = Roda(Foc("-6,-21;6,-26", "0", "1000", "0"));
  EXPECT_EQ(s.codigo, cli::kSaidaInterrompida);
  EXPECT_NE(s.out.find("DADOS INVÁLIDOS\\r\\nBARRA 2 FORA DA SEÇÃO"), std::string::npos) << s.out;
}

TEST(CliFlexaoObliqua, SvgDaSecaoEDaRoseta) {
  const auto pasta =
      std::filesystem::temp_directory_path() /
      ("trelix-foc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const nlohmann::json j =
      Json(Roda(Foc(kQuatroBarras, "20000", "3000", "0", {"--svg", pasta.string()})));
  for (const char* nome : {"secao.svg", "roseta.svg"}) {
    EXPECT_TRUE(std::filesystem::exists(pasta / nome)) << nome;
    EXPECT_GT(std::filesystem::file_size(pasta / nome), 200u) << nome;
    // On the A4 sheet with its title block, as the window exports it.
    std::ifstream f(pasta / nome);
    const std::string svg((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(svg.find("width=\"210mm\" height=\"297mm\"") != std::string::npos ||
                svg.find("width=\"297mm\" height=\"210mm\"") != std::string::npos)
        << nome;
    EXPECT_NE(svg.find(">ESCALA<"), std::string::npos) << nome;
    EXPECT_NE(svg.find(">" + TituloDaMemoriaDeCalculo(10) + "<"), std::string::npos) << nome;
  }
  std::filesystem::remove_all(pasta);
}

// "Unidades S.I.": sizes and bar coordinates in m, fck in MPa, forces in kN; the same design.
TEST(CliFlexaoObliqua, UnidadesSILeemAGradeEmMetros) {
  const nlohmann::json usual = Json(Roda(Foc(kQuatroBarras, "-5000", "8000", "2000")));
  const nlohmann::json si =
      Json(Roda({"calcular", "FOC",
                 "--json",   "--si",
                 "--campo",  "FO_cTipoAco=1",
                 "--campo",  "FO_eFck=25",
                 "--campo",  "FO_eBw=0.2",
                 "--campo",  "FO_eH=0.5",
                 "--campo",  "FO_grdArm=-0.06,-0.21;0.06,-0.21;0.06,0.21;-0.06,0.21",
                 "--campo",  "FO_eFzk=-50",
                 "--campo",  "FO_eMx=80",
                 "--campo",  "FO_eMy=20"}));
  for (const char* nome : {"Nsd", "Mxd", "Myd", "AS", "Bitola"})
    EXPECT_NEAR(Valor(si, nome), Valor(usual, nome), 1e-9 * (1 + std::abs(Valor(usual, nome))))
        << nome;
}
