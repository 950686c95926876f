// Named values that more than one module reports with the same name, unit and meaning, declared
// once so that scripts read the same description wherever the value comes from.
#pragma once

#include <string>

#include "core/resultado.h"

namespace trelix::valores {

// Bending of a section (rectangular and T sections).
inline const ValorDeclarado kMd{"Md", "N.m", "momento fletor de cálculo"};
inline const ValorDeclarado kX{"X", "m", "profundidade da linha neutra"};
inline const ValorDeclarado kKxDaLinhaNeutra{"Kx", "", "profundidade relativa da linha neutra"};
inline const ValorDeclarado kASmin{"ASmin", "m²", "armadura mínima"};

// Shear (the shear and the torsion modules).
inline const ValorDeclarado kVsd{"Vsd", "N", "força cortante de cálculo"};

// Slabs designed by Marcus's tables (solid and ribbed): loads, the share of the load in each
// direction, the support reactions and the deflection against its limit.
inline const ValorDeclarado kCargaPermanente{"g", "Pa", "carga permanente com peso próprio"};
inline const ValorDeclarado kCargaTotal{"p", "Pa", "carga total característica"};
inline const ValorDeclarado kLambda{"Lambda", "", "relação Ly/Lx"};
inline const ValorDeclarado kKxDaCarga{"Kx", "", "parcela da carga na direção x"};
inline const ValorDeclarado kKyDaCarga{"Ky", "", "parcela da carga na direção y"};
inline const ValorDeclarado kFlecha{"Flecha", "m", "flecha total estimada"};
inline const ValorDeclarado kFlechaLimite{"FlechaLimite", "m", "flecha limite Lx/250"};
// "R1" ... "R4": the reaction of the slab on the support of edge `borda`, per metre of edge.
inline ValorDeclarado ReacaoDeApoio(int borda) {
  const std::string r = "R" + std::to_string(borda);
  return {r, "N/m", "reação de apoio " + r + " por metro de borda"};
}

}  // namespace trelix::valores
