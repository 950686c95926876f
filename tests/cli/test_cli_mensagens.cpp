// What trelix-cli says back: numbers in the JSON are always numbers, values typed as the window
// takes them, ranges named as the panel has them, and an install line apt accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/atualizacao.h"
#include "tests/cli/roda.h"

using namespace trelix;

namespace {

using testes::Roda;
using testes::Saida;

// Every number anywhere in the answer, with its path.
void VisitaNumeros(const nlohmann::json& j, const std::string& caminho,
                   const std::function<void(const std::string&, const nlohmann::json&)>& f) {
  // Objects and arrays are walked recursively, adding the key or "#" for an array item to the
  // path, so [{"a":1}] reports "/#/a"; every other leaf, strings and booleans included, reaches
  // `f`.
  if (j.is_object() || j.is_array()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      VisitaNumeros(*it, caminho + "/" + (j.is_object() ? it.key() : std::string("#")), f);
  } else {
    f(caminho, j);
  }
}

// Adds each field as a "--campo" pair after the given arguments.
std::vector<std::string> Campos(std::vector<std::string> a, const std::vector<std::string>& c) {
  for (const auto& x : c) {
    a.push_back("--campo");
    a.push_back(x);
  }
  return a;
}

// FR_eMk must stay last: the decimal-comma test replaces the last entry.
const std::vector<std::string> kFR = {"FR_cTipoAco=1", "FR_eFck=250", "FR_eBw=20", "FR_eH=50",
                                      "FR_eD1=5",      "FR_eMk=10000"};

}  // namespace

// A safety factor of 1e308 overflows the calculation; the run must stop with exit 1 and still
// print JSON holding only finite numbers.
TEST(CliMensagens, AnOverflowingFactorStopsTheRunAndTheJsonHoldsNoNull) {
  const struct {
    const char* nome;
    std::vector<std::string> args;
  } casos[] = {
      {"laje nervurada, GamaS 1e308",
       Campos({"calcular", "LN", "--json"},
              {"LN_cTipoAco=1", "LN_eFck=250", "LN_eLx=700", "LN_eLy=600", "LN_eG=100",
               "LN_eQ=200", "LN_eD1=3", "eNi=10", "eNs=14", "eDe=60", "eHn=25", "eHm=5",
               "LN_eGAMAS=1e308"})},
      {"flexão, GamaS 1e308",
       Campos({"calcular", "FR", "--json"}, [] {
         auto c = kFR;
         c.push_back("FR_eGAMAS=1e308");
         return c;
       }())},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    const Saida s = Roda(k.args);
    // Asserted before parsing, since parse would throw on empty text.
    ASSERT_FALSE(s.out.empty()) << s.err;
    EXPECT_EQ(s.out.find("null"), std::string::npos) << s.out;
    const auto j = nlohmann::json::parse(s.out);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_FALSE(j["resultadoPendente"].get<bool>());
    EXPECT_TRUE(j["valores"].empty());
    EXPECT_TRUE(j["solucoes"].empty());
    ASSERT_FALSE(j["avisos"].empty());
    EXPECT_EQ(j["avisos"].back()["texto"], "INSTABILIDADE");
    // Every leaf is visited; only floats are checked for finiteness, since strings and booleans
    // also reach the callback.
    VisitaNumeros(j, "", [](const std::string& caminho, const nlohmann::json& v) {
      EXPECT_FALSE(v.is_null()) << caminho;
      if (v.is_number_float()) {
        EXPECT_TRUE(std::isfinite(v.get<double>())) << caminho;
      }
    });
  }
}

TEST(CliMensagens, ACommaIsADecimalPointInNumberFields) {
  auto com = [](const std::string& momento) {
    auto c = kFR;
    // Replaces the moment, the last entry of kFR, with the typed text.
    c.back() = "FR_eMk=" + momento;
    return Roda(Campos({"calcular", "FR", "--json"}, c));
  };
  const Saida virgula = com("10000,5");
  const Saida ponto = com("10000.5");
  ASSERT_EQ(virgula.codigo, 0) << virgula.err << virgula.out;
  ASSERT_EQ(ponto.codigo, 0) << ponto.err;
  const auto a = nlohmann::json::parse(virgula.out), b = nlohmann::json::parse(ponto.out);
  // 10000.5 × 14 = 140007, so the comma was read as a decimal point, not as a separator or the end
  // of the number.
  EXPECT_DOUBLE_EQ(a["valores"]["Md"]["valor"].get<double>(), 10000.5 * 14);  // kgf.m to N.m, GamaF 1.4
  // Values and report are identical for both spellings.
  EXPECT_EQ(a["valores"], b["valores"]);
  EXPECT_EQ(a["relatorio"], b["relatorio"]);
}

TEST(CliMensagens, ACountOutsideItsSpinBoxNamesTheSpinBoxRange) {
  // An overflowing exponent, a word and a decimal all exit 2 with the spin box range, not the
  // wording of a switch.
  for (const char* valor : {"1e400", "abc", "2,5"}) {
    SCOPED_TRACE(valor);
    const Saida s = Roda({"calcular", "FOC", "--campo", std::string("FO_nBarras=") + valor});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_NE(s.err.find("um número inteiro de 1 a 999"), std::string::npos) << s.err;
    EXPECT_EQ(s.err.find("0 ou 1"), std::string::npos) << s.err;
  }
}

TEST(CliMensagens, TheInstallLineGivesAPathAptTakesAsAFile) {
  namespace fs = std::filesystem;
  // Normalized so the expectations match absolute paths with no "." or ".." parts.
  const std::string atual = fs::current_path().lexically_normal().string();
  const struct {
    fs::path arquivo;
    std::string linha;
  } casos[] = {
      {"Setup-Trelix-14.deb", atual + "/Setup-Trelix-14.deb"},
      {"pacotes/Setup-Trelix-14.deb", atual + "/pacotes/Setup-Trelix-14.deb"},
      {"./pacotes/../Setup-Trelix-14.deb", atual + "/Setup-Trelix-14.deb"},
      {"/tmp/Setup-Trelix-14.deb", "/tmp/Setup-Trelix-14.deb"},
      {"/tmp/meus pacotes/Setup-Trelix-14.deb", "'/tmp/meus pacotes/Setup-Trelix-14.deb'"},
      {"/tmp/it's/Setup-Trelix-14.deb", "'/tmp/it'\\''s/Setup-Trelix-14.deb'"},
  };
  // Relative paths become absolute under the current folder with "./" and ".." resolved; a space
  // makes the whole path single-quoted, and a quote inside becomes '\'' , closing and reopening
  // the quoting.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.arquivo.string());
    EXPECT_EQ(cli::PacoteParaApt(k.arquivo), k.linha);
  }
}
