// A typical element of every panel of the twelve modules, typed in usual units as a user types
// them (grid cells: rows split by ";", cells by ","). Shared by the project tests and bench.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace trelix::testes {

// One typical element: the module it belongs to (1 to 12 in the table below), the panel inside
// that module (0 unless the module has several, as module 12 with panels 0, 1 and 2), and its
// fields as a user types them.
struct ElementoTipico {
  int modulo;
  int painel;
  // Field name and text pairs in the order typed, which matters because the project store keeps
  // fields in typed order. Values are the texts shown in the panel, in usual units (fck typed as
  // "250"), and a grid field holds its whole table in one string, with the header row first.
  std::vector<std::pair<std::string, std::string>> campos;
};

// Kept as typed: one element per group of lines reads better than one field per line.
// clang-format off
inline const std::vector<ElementoTipico>& ElementosTipicos() {
  // A function-local static, so the table is built once, on the first call, and every later call
  // returns that same object. Module 11 appears twice, once per load model (MD_rModeloA with P, Q
  // and L; MD_rModeloE with P, Q, A and B), so the table holds 15 entries rather than one per
  // module.
  static const std::vector<ElementoTipico> casos = {
      {1, 0, {{"FR_cTipoAco", "1"}, {"FR_eFck", "250"}, {"FR_eBw", "20"}, {"FR_eH", "50"},
              {"FR_eD1", "5"}, {"FR_eMk", "15000"}}},
      {2, 0, {{"C_cTipoAco", "1"}, {"C_eFck", "250"}, {"C_eBw", "20"}, {"C_eH", "50"},
              {"C_eD1", "5"}, {"C_eVk", "12000"}}},
      {3, 0, {{"FT_cTipoAco", "1"}, {"FT_eFck", "250"}, {"FT_eBw", "20"}, {"FT_eBf", "80"},
              {"FT_eH", "50"}, {"FT_eHf", "10"}, {"FT_eD1", "5"}, {"FT_eMk", "15000"}}},
      {4, 0, {{"T_cTipoAco", "1"}, {"T_eFck", "250"}, {"T_eBw", "25"}, {"T_eH", "50"},
              {"T_eD1", "5"}, {"T_eVk", "8000"}, {"T_eTk", "1500"}}},
      {5, 0, {{"LM_cTipoAco", "1"}, {"LM_eFck", "250"}, {"LM_eLx", "400"}, {"LM_eLy", "500"},
              {"LM_eH", "12"}, {"LM_eD1", "3"}, {"LM_eG", "100"}, {"LM_eQ", "200"},
              {"rC2", "1"}}},
      {6, 0, {{"LN_cTipoAco", "1"}, {"LN_eFck", "250"}, {"LN_eLx", "600"}, {"LN_eLy", "700"},
              {"eNs", "14"}, {"eNi", "10"}, {"eDe", "60"}, {"eHm", "5"}, {"eHn", "25"},
              {"LN_eD1", "3"}, {"LN_eG", "100"}, {"LN_eQ", "200"}}},
      {7, 0, {{"P_eFck", "250"}, {"P_eHxx", "20"}, {"P_eHyy", "40"}, {"P_eLe", "300"},
              {"P_eCnom", "3"}, {"P_eNsk", "100"}, {"P_eMxxTopo", "3000"},
              {"P_eMxxBase", "-2000"}, {"P_eMyyTopo", "1500"}, {"P_eMyyBase", "1000"},
              {"P_rXX_RotulaRotula", "1"}, {"P_rYY_RotulaRotula", "1"}}},
      {8, 0, {{"S_cTipoAco", "1"}, {"S_eFck", "250"}, {"S_eAp", "20"}, {"S_eBp", "50"},
              {"S_eFzk", "50"}, {"S_eMkXX", "2000"}, {"S_eMkYY", "1000"}, {"S_eTadm", "3"}}},
      {9, 0, {{"CC_eDimensaoEstaca", "40"}, {"CC_eSPT", "10"},
              {"CC_sgSondagem", "Metro,Solo,SPT;1,S,10;2,SM,12;3,S,15;4,SC,22"}}},
      {10, 0, {{"FO_cTipoAco", "1"}, {"FO_eFck", "250"}, {"FO_eBw", "20"}, {"FO_eH", "40"},
               {"FO_eFzk", "50000"}, {"FO_eMx", "2000"}, {"FO_eMy", "-1000"},
               {"FO_nBarras", "4"},
               {"FO_grdArm", "Nº,X,Y;1,-6.5,-16.5;2,6.5,-16.5;3,6.5,16.5;4,-6.5,16.5"}}},
      {11, 0, {{"MD_eFck", "250"}, {"MD_eBw", "20"}, {"MD_eH", "40"}, {"MD_eD1", "4"},
               {"MD_eAreaAcoTracionado", "6"}, {"MD_eAreaAcoComprimido", "0"},
               {"MD_rModeloA", "1"}, {"MD_P", "1500"}, {"MD_Q", "500"}, {"MD_L", "500"}}},
      {11, 0, {{"MD_eFck", "250"}, {"MD_eBw", "20"}, {"MD_eH", "40"}, {"MD_eD1", "4"},
               {"MD_eAreaAcoTracionado", "6"}, {"MD_eAreaAcoComprimido", "0"},
               {"MD_rModeloE", "1"}, {"MD_P", "2000"}, {"MD_Q", "1000"}, {"MD_A", "200"},
               {"MD_B", "300"}}},
      {12, 0, {{"PD_Pil_eFck", "250"}, {"PD_Pil_eAlturaLance", "300"},
               {"PD_Pil_eQuantidadeDeTetos", "4"}, {"PD_Pil_eAreaDeInfluencia", "20"}}},
      {12, 1, {{"PD_Vig_eFck", "250"}, {"PD_Vig_eBw", "20"}, {"PD_Vig_eMk", "8000"},
               {"PD_Vig_eFk", "10000"}}},
      {12, 2, {{"PD_Laj_eFck", "250"}, {"PD_Laj_eLx", "400"}, {"PD_Laj_eLy", "500"},
               {"PD_Laj_eG", "100"}, {"PD_Laj_eQ", "200"}}},
  };
  // The reference points at the static, so it stays valid until the program ends and no call
  // copies the vector.
  return casos;
}
// clang-format on

}  // namespace trelix::testes
