// A fresh folder per test and the bytes of a file, for the project tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "projects/projeto.h"
#include "tests/projects/casos_tipicos.h"

namespace trelix::testes {

class PastaDeProjeto : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder name joins the process id, suite name and test name, so concurrent processes and
    // tests never share a folder; e.g. trelix-projeto-4242-Suite-Test.
    pasta_ = std::filesystem::temp_directory_path() /
             ("trelix-projeto-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
              info->name());
    // Clears anything left from an earlier run with the same name before the folder is recreated.
    std::filesystem::remove_all(pasta_);
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }
  std::filesystem::path Caminho(const std::string& nome) const { return pasta_ / nome; }

  std::filesystem::path pasta_;
};

inline std::string Bytes(const std::filesystem::path& arquivo) {
  // Reads in binary so CR/LF bytes arrive unchanged; a missing file yields an empty string.
  std::ifstream in(arquivo, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void EscreveBytes(const std::filesystem::path& arquivo, const std::string& bytes) {
  // Truncates any old content, so the file holds exactly these bytes afterwards.
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << bytes;
}

// The typical element of module `modulo` (its first panel).
inline projetos::NovoElemento Tipico(const std::string& nome, int modulo,
                                     const std::string& grupo = "") {
  // Takes the first typical case with that module. With none, the failure is non-fatal and an
  // empty element is returned so the test can go on.
  for (const auto& c : ElementosTipicos())
    if (c.modulo == modulo) return {nome, grupo, c.modulo, c.painel, c.campos};
  ADD_FAILURE() << "sem caso típico do módulo " << modulo;
  return {};
}

}  // namespace trelix::testes
