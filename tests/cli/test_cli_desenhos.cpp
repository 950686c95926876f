// The SVG files of trelix-cli carry the same dimension lines and bar labels as the window's
// drawings: sizes in the panel's unit, bars labelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/cli/roda.h"
#include "tests/projects/casos_tipicos.h"

using namespace trelix;
using namespace trelix::testes;

namespace {

// Gives each test its own temporary folder, named with the run's random seed and the test name,
// for the drawings the command writes.
class SvgDaCli : public ::testing::Test {
 protected:
  std::filesystem::path pasta;
  void SetUp() override {
    pasta = std::filesystem::temp_directory_path() /
            ("trelix-cli-desenhos-" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta);
  }
  void TearDown() override { std::filesystem::remove_all(pasta); }

  // Runs `args` with --svg and returns the SVG named `nome`.
  std::string Svg(std::vector<std::string> args, const std::string& nome) {
    // Appended last so the drawings land in this test's folder.
    args.insert(args.end(), {"--svg", pasta.string()});
    const Saida s = Roda(args);
    // EXPECT rather than ASSERT: on failure the file is still read, and a missing file gives an
    // empty string, so the text checks fail as well.
    EXPECT_EQ(s.codigo, 0) << s.err << s.out;
    std::ifstream f(pasta / (nome + ".svg"));
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  // The typical element of module `modulo` as typed in usual units.
  static std::vector<std::string> Tipico(int modulo, const std::string& prefixo) {
    std::vector<std::string> args = {"calcular", prefixo};
    // Takes the fields of the first typical element of `modulo`; if none matches, only the command
    // and prefix are returned.
    for (const auto& c : ElementosTipicos())
      if (c.modulo == modulo) {
        for (const auto& [campo, valor] : c.campos)
          args.insert(args.end(), {"--campo", campo + "=" + valor});
        break;
      }
    return args;
  }
};

}  // namespace

TEST_F(SvgDaCli, SecaoTComCotasEmCentimetros) {
  // Module 3 run under prefix FT; its section drawing is named "secao-t".
  const std::string svg = Svg(Tipico(3, "FT"), "secao-t");
  for (const char* t : {"bw = 20 cm", "bf = 80 cm", "h = 50 cm", "hf = 10 cm", "LN: x = "})
    EXPECT_NE(svg.find(t), std::string::npos) << t;
  // " Ø " appears in the bar labels.
  EXPECT_NE(svg.find(" Ø "), std::string::npos);
}

TEST_F(SvgDaCli, SecaoDoPilarESapataComCotasERotulos) {
  const std::string pilar = Svg(Tipico(7, "P"), "secao-1");
  // The '>' and '<' around each text pin it to the whole content of an SVG text element.
  for (const char* t : {">20 cm<", ">40 cm<", ">c = 3 cm<", " Ø "})
    EXPECT_NE(pilar.find(t), std::string::npos) << t;
  const std::string sapata = Svg(Tipico(8, "S"), "sapata");
  for (const char* t : {">Xsap = ", ">Ysap = ", ">Ht = ", ">H0 = ", ">X: Ø ", ">Y: Ø "})
    EXPECT_NE(sapata.find(t), std::string::npos) << t;
}

TEST_F(SvgDaCli, SecaoTEmMetrosComUnidadesSI) {
  const std::string svg =
      Svg({"calcular", "FT", "--si", "--campo", "FT_cTipoAco=1", "--campo", "FT_eFck=25", "--campo",
           "FT_eBw=0.2", "--campo", "FT_eBf=0.8", "--campo", "FT_eH=0.5", "--campo", "FT_eHf=0.1",
           "--campo", "FT_eD1=0.05", "--campo", "FT_eMk=150"},
          "secao-t");
  // The same section typed in metres with --si, so the dimension lines read in m.
  for (const char* t : {"bw = 0.2 m", "bf = 0.8 m", "h = 0.5 m", "hf = 0.1 m"})
    EXPECT_NE(svg.find(t), std::string::npos) << t;
}
