// Shared helpers of the persistence tests: a temporary folder and a small form with one
// component of every kind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/formulario.h"

namespace trelix::teste {

// A fresh folder under the system's temporary folder, removed with everything in it.
class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "trelix-pers-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    caminho_ = modelo;
  }
  ~PastaTemporaria() {
    std::error_code ec;
    std::filesystem::permissions(caminho_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(caminho_, ec);
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::filesystem::path& operator()() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

inline std::string LeTudo(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void EscreveTudo(const std::filesystem::path& p, const std::string& texto) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << texto;
}

inline std::string Juntas(const std::vector<std::string>& linhas) {
  std::string t;
  for (const auto& l : linhas) t += l + "\r\n";
  return t;
}

// One component of every kind, with the form defaults of a window that has just started.
inline FormularioEmMemoria FormularioExemplo() {
  FormularioEmMemoria f;
  f.AdicionaEdit("QV_eNomeDoProjeto", 0, "")
      .AdicionaEdit("FR_eFck", 1, "250")
      .AdicionaEdit("FR_eBw", 2, "")
      .AdicionaEdit("FR_eInterno", -34, "oculto")
      .AdicionaSwitch("FR_cUnidadesSI", 0, false)
      .AdicionaSwitch("FR_cExibirCriterios", 999, false)
      .AdicionaCombo("FR_cAco", 3, 3, -1)
      .AdicionaCheckBox("rMostrarDicas", 0, true)
      .AdicionaSpinBox("PD_nPavimentos", 0, 1, 0, 99)
      .AdicionaGrade("FO_grdBarras", 0, 3, 2)
      .AdicionaGrade("P_grdRascunho", -1, 2, 1)
      .AdicionaSwitch("cSalvarDadosAutomaticamente", 0, true);
  return f;
}

inline const std::vector<std::vector<std::string>> kGradeDoUsuario = {{"a", "b", "c"},
                                                                      {"d", "e", "f"}};

// The example form as a user leaves it: every persistent value differs from its default.
inline FormularioEmMemoria FormularioDoUsuario() {
  FormularioEmMemoria f = FormularioExemplo();
  EXPECT_TRUE(f.DefineValor("QV_eNomeDoProjeto", "Edifício São João Ω"));
  EXPECT_TRUE(f.DefineValor("FR_eFck", "300"));
  EXPECT_TRUE(f.DefineValor("FR_eBw", "20"));
  EXPECT_TRUE(f.DefineValor("FR_eInterno", "mudado"));
  EXPECT_TRUE(f.DefineValor("FR_cUnidadesSI", "1"));
  EXPECT_TRUE(f.DefineValor("FR_cExibirCriterios", "1"));
  EXPECT_TRUE(f.DefineValor("FR_cAco", "2"));
  EXPECT_TRUE(f.DefineValor("rMostrarDicas", "0"));
  EXPECT_TRUE(f.DefineValor("PD_nPavimentos", "2.5"));
  f.Procura("FO_grdBarras")->celulas = kGradeDoUsuario;
  f.Procura("P_grdRascunho")->celulas = {{"x", "y"}, {"z", "w"}};
  f.ordemDoMenu = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  return f;
}

}  // namespace trelix::teste
