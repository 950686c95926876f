// The column of the module 7 examples, shared by its tests.
#pragma once

#include <map>
#include <string>

#include "modules/columns/pilar.h"

namespace trelix::pilares::teste {

using Campos = std::map<std::string, std::string>;

// In the panel's usual units: fck 250 kgf/cm², 20 × 40 cm, 3 m, cover 3 cm, 100 Tf,
// Mx 3000 / -2000 kgf.m, My 1500 / 1000 kgf.m, pinned both ways; `alteracoes` replace fields.
inline Campos Exemplo(Campos alteracoes = {}) {
  Campos c = {{p::kFck, "250"},      {p::kHxx, "20"},          {p::kHyy, "40"},
              {p::kLe, "300"},       {p::kCnom, "3"},          {p::kNsk, "100"},
              {p::kMxxTopo, "3000"}, {p::kMxxBase, "-2000"},   {p::kMyyTopo, "1500"},
              {p::kMyyBase, "1000"}, {p::kXRotulaRotula, "1"}, {p::kYRotulaRotula, "1"}};
  for (const auto& [k, v] : alteracoes) c[k] = v;
  return c;
}

}  // namespace trelix::pilares::teste
