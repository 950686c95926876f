// Glossary lines more than one module's memory ends with, written once.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace trelix::glossario {

inline constexpr const char* kFck = "Fck: tensão característica do concreto à compressão";
inline constexpr const char* kFyk = "Fyk: tensão característica do aço à tração";
inline constexpr const char* kGamaC = "GamaC: minorador do Fck";
inline constexpr const char* kGamaS = "GamaS: minorador do Fyk";
inline constexpr const char* kGamaF = "GamaF: majorador das ações";
inline constexpr const char* kFcd = "Fcd: Fck/GamaC";
inline constexpr const char* kFyd = "Fyd: Fyk/GamaS";

// The materials and their partial factors, in the order every memory lists them.
inline constexpr std::array<const char*, 5> kMateriais = {kFck, kFyk, kGamaC, kGamaS, kGamaF};

// The materials' lines followed by the module's own.
inline std::vector<std::string> ComMateriais(std::initializer_list<const char*> demais) {
  std::vector<std::string> linhas(kMateriais.begin(), kMateriais.end());
  linhas.insert(linhas.end(), demais.begin(), demais.end());
  return linhas;
}

}  // namespace trelix::glossario
