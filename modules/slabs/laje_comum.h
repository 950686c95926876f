// What the solid and the ribbed slab modules share: the checks of their input, the input and
// deflection blocks of the memory, the glossary lines they write alike and the one law where the
// slab design differs from the material laws of core.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/execucao.h"
#include "core/materiais.h"
#include "modules/slabs/flecha_estimada.h"

namespace trelix::lajes {

// Title of the warning for partial factors away from 1.4 / 1.15 / 1.4.
inline constexpr const char* kTituloDosPonderadores = "ATENÇÃO: VERIFIQUE PONDERADORES";

// fck in Pa above 50 MPa: the second branch of the laws of the slab memories.
bool AcimaDe50MPa(double fck);

// εcu of the slab passes, –. The slab design has always taken the high-strength law from 50 MPa
// itself (3.496 ‰ there, where core's EpsilonCu still gives 3.5 ‰), so its Kx limits and
// compressed steel at exactly 50 MPa follow that branch; and it evaluates the law in ‰ times 1e-3,
// which leaves the last digit of some compressed areas apart from core's /1000. Both kept so
// issued slab reports stay as they are; below 50 MPa it is core's 0.0035.
double EpsilonCuDaLaje(double fck);

// "DADOS INVÁLIDOS" stops both slabs share, in the order each module checks them: the partial
// factors and fck, then the loads (Pa) and the bar distances D1, D2 (m).
void ExigePonderadoresEFck(Calculo& c, double gamaC, double gamaS, double gamaF, double fck);
void ExigeCargasECobrimentos(Calculo& c, double g, double q, double d1, double d2);

// What every slab reads from its panel and checks, in SI: partial factors, materials, spans as
// typed (before Marcus' exchange), the loads (the permanent one without self weight) and the bar
// distances D1 (bottom bars) and D2 (the second layer above them).
struct DadosDaLaje {
  double gamaC = 0, gamaS = 0, gamaF = 0;
  double fck = 0, fyk = 0;  // Pa
  Aco aco = Aco::CA50;
  double lx = 0, ly = 0;  // m
  double g0 = 0, q = 0;   // Pa
  double d1 = 0, d2 = 0;  // m
};

// "::DADOS DE ENTRADA::" up to "Ly(m)", values "#####0.###", with the height and spans the module
// shows (the solid slab its own, the ribbed slab those of its equivalent solid slab); each module
// adds its own lines.
void MemoriaDadosDeEntradaDaLaje(Calculo& c, const DadosDaLaje& in, double h, double lx, double ly);

// "::DEFORMAÇÃO TOTAL ESTIMADA PELO MÉTODO DE BRANSON::" against the limit (m, and as printed in
// cm), with its notices and the values "Flecha" and "FlechaLimite"; `citaNorma` adds the line of
// the standard's item under the title.
void MemoriaFlechaDaLaje(Calculo& c, const FlechaDaLaje& flecha, double limite, double limiteEmCm,
                         bool citaNorma);

// Glossary lines both slabs write with the same text.
namespace glossario {
extern const char* const kG;
extern const char* const kQ;
extern const char* const kD1;
extern const char* const kD2;
extern const char* const kLx;
extern const char* const kLy;
extern const char* const kLambda;
}  // namespace glossario
// The materials lines, then `demais` in order.
std::vector<std::string> GlossarioDaLaje(std::initializer_list<const char*> demais);

}  // namespace trelix::lajes
