// The `diagrama` command of trelix-cli: text and JSON output, and the exits on bad arguments.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/diagrama.h"

namespace {

using trelix::cli::ComandoDiagrama;

// Options come strictly in name/value pairs: 18 entries, a 20 × 40 section with four 16 mm bars.
// The helpers below step by two on that pairing, `a[5]` is the `--fck` value and the last entry is
// the `--normal` value.
const std::vector<std::string> kBase = {
    "--largura", "0.20", "--altura", "0.40", "--fck", "25", "--fyk", "500",
    "--barra", "0.04,0.04,16", "--barra", "0.16,0.04,16",
    "--barra", "0.16,0.36,16", "--barra", "0.04,0.36,16", "--normal", "500"};

struct Saida {
  int codigo;
  std::string out, err;
};

// Each stream gets its own buffer, so a test can check the exit code, stdout and stderr
// separately. For example, an error must leave stdout empty.
Saida roda(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int c = ComandoDiagrama(args, out, err);
  return {c, out.str(), err.str()};
}

// The extra arguments go after the base ones. A further `--barra` adds a fifth bar rather than
// replacing one.
std::vector<std::string> com(std::vector<std::string> extra) {
  std::vector<std::string> a = kBase;
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

// With the default angles, the text output has four lines before the curve and one line per point.
TEST(CliDiagrama, TextoComLimitesEOs73Pontos) {
  const Saida s = roda(kBase);
  ASSERT_EQ(s.codigo, 0) << s.err;
  EXPECT_TRUE(s.err.empty());
  EXPECT_NE(s.out.find("Ndr.Mínimo: -"), std::string::npos);
  EXPECT_NE(s.out.find("Ndr.Máximo: "), std::string::npos);
  EXPECT_NE(s.out.find("Índice de falha: -1"), std::string::npos);
  EXPECT_NE(s.out.find("\n0  -"), std::string::npos);  // Mx(0°) < 0
  EXPECT_NE(s.out.find("\n360  -"), std::string::npos);
  int linhas = 0;
  std::istringstream in(s.out);
  for (std::string l; std::getline(in, l);) linhas++;
  // 73 points run from 0° to 360° in 5° steps (360 / 5 + 1). They follow 4 lines of limits and
  // failure index.
  EXPECT_EQ(linhas, 4 + 73);
  EXPECT_EQ(s.out.find("nan"), std::string::npos);
  EXPECT_EQ(s.out.find("inf"), std::string::npos);
}

TEST(CliDiagrama, JsonComAFormaCombinada) {
  const Saida s = roda(com({"--json", "--gamac", "1.4", "--gamas", "1.15"}));
  ASSERT_EQ(s.codigo, 0) << s.err;
  const auto j = nlohmann::json::parse(s.out);
  ASSERT_TRUE(j.is_object());
  EXPECT_LT(j.at("nmin").get<double>(), 0);
  EXPECT_GT(j.at("nmax").get<double>(), 500);
  EXPECT_EQ(j.at("falha").get<int>(), -1);
  const auto& p = j.at("pontos");
  ASSERT_EQ(p.size(), 73u);
  // With 5° steps, index 18 is 18 × 5 = 90°.
  EXPECT_EQ(p[18].at("angulo").get<double>(), 90);
  EXPECT_LT(p[0].at("mx").get<double>(), -10);      // kN·m
  EXPECT_LT(p[18].at("my").get<double>(), -10);
  // 0° and 360° are the same direction, so the first and last points must coincide.
  EXPECT_NEAR(p[0].at("mx").get<double>(), p[72].at("mx").get<double>(), 1e-6);
  // Four 16 mm bars: pure tension is −Fyd·As.
  EXPECT_NEAR(j.at("nmin").get<double>(), -500.0 / 1.15 * 4 * 3.14159265 * 0.8 * 0.8 / 10, 0.01);
}

TEST(CliDiagrama, ForcaForaDoIntervaloDaCurvaNula) {
  std::vector<std::string> a = kBase;
  // Replacing the last entry changes only the `--normal` value. A force past the section's range
  // still exits 0, with a notice instead of a curve.
  a.back() = "99999";
  const Saida s = roda(a);
  ASSERT_EQ(s.codigo, 0);
  EXPECT_NE(s.out.find("fora do intervalo"), std::string::npos);
}

TEST(CliDiagrama, AjudaSaiComZero) {
  const Saida s = roda({"--help"});
  EXPECT_EQ(s.codigo, 0);
  EXPECT_NE(s.out.find("--barra"), std::string::npos);
}

TEST(CliDiagrama, ArgumentosRuinsSaemComDoisEMensagem) {
  struct Caso {
    std::vector<std::string> args;
    const char* trecho;
  };
  // Drops every pair whose name matches. For `--barra` this removes all four bars at once.
  auto sem = [](const std::string& opcao) {
    std::vector<std::string> a;
    for (std::size_t i = 0; i < kBase.size(); i += 2)
      if (kBase[i] != opcao) a.insert(a.end(), {kBase[i], kBase[i + 1]});
    return a;
  };
  // Replaces the value of every pair with that name, keeping the argument order.
  auto troca = [](const std::string& opcao, const std::string& valor) {
    std::vector<std::string> a = kBase;
    for (std::size_t i = 0; i < a.size(); i += 2)
      if (a[i] == opcao) a[i + 1] = valor;
    return a;
  };
  const Caso casos[] = {
      {sem("--fck"), "Falta a opção obrigatória --fck"},
      {sem("--normal"), "Falta a opção obrigatória --normal"},
      {sem("--barra"), "ao menos uma barra"},
      {troca("--largura", "abc"), "Valor inválido para --largura"},
      {troca("--altura", "nan"), "Valor inválido para --altura"},
      {troca("--normal", "inf"), "Valor inválido para --normal"},
      {troca("--fck", "1e999"), "Valor inválido para --fck"},
      {troca("--largura", "-0.2"), "deve ser positivo"},
      {troca("--altura", "0"), "deve ser positivo"},
      {troca("--fyk", "0,5"), "Valor inválido para --fyk"},
      {com({"--gamac", "0"}), "deve ser positivo"},
      {com({"--barra", "0.30,0.04,16"}), "Barra fora da seção"},
      {com({"--barra", "0.005,0.2,16"}), "Barra fora da seção"},
      {com({"--barra", "0.1,0.2"}), "Barra inválida"},
      {com({"--barra", "0.1,0.2,16,3"}), "Barra inválida"},
      {com({"--barra", "0.1,x,16"}), "Valor inválido"},
      {com({"--barra", "0.1,0.2,-16"}), "--barra (diâmetro) deve ser positivo"},
      {com({"--cobrimento", "3"}), "Opção desconhecida"},
      {com({"--normal"}), "Falta o valor de --normal"},
      {{}, "Falta a opção obrigatória"},
  };
  // Every bad argument ends with code 2. The expected phrase must appear on stderr and nothing may
  // reach stdout.
  for (const auto& c : casos) {
    const Saida s = roda(c.args);
    EXPECT_EQ(s.codigo, 2) << c.trecho;
    EXPECT_NE(s.err.find(c.trecho), std::string::npos) << s.err;
    EXPECT_TRUE(s.out.empty()) << c.trecho;
  }
}

}  // namespace

// The strain limits of the analysis are those of concretes up to C50: a stronger one is refused
// as the column and biaxial-bending modules refuse it, with no curve printed.
TEST(CliDiagrama, FckAcimaDe50MPaRecusado) {
  struct Caso {
    const char* fck;
    int codigo;
  };
  // `a[5]` is the `--fck` value. 50 MPa is accepted, while anything above it exits with 1, not the
  // 2 used for bad arguments.
  for (const Caso& c : {Caso{"50", 0}, Caso{"50.5", 1}, Caso{"90", 1}}) {
    std::vector<std::string> a = kBase;
    a[5] = c.fck;
    for (const bool json : {false, true}) {
      // `a` is rebuilt for each fck value, so `--json` is appended once, on the second pass only.
      if (json) a.push_back("--json");
      const Saida s = roda(a);
      EXPECT_EQ(s.codigo, c.codigo) << c.fck;
      // For the accepted case only the exit code is checked. Its output is covered by the tests
      // above.
      if (c.codigo == 0) continue;
      EXPECT_TRUE(s.out.empty()) << c.fck;
      EXPECT_NE(s.err.find("Fck MAIOR QUE 50 MPa\nREDIMENSIONE"), std::string::npos) << s.err;
    }
  }
}
