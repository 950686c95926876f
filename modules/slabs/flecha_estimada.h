// Long-term deflection of a rectangular strip under a uniform load: Branson's equivalent inertia,
// the quasi-permanent combination and a fixed creep multiplier. Solid slabs, ribbed slabs and the
// slab pre-sizing compare it with span/250.
#pragma once

namespace trelix::lajes {

inline constexpr const char* kTextoFalhaDaFlecha = "INSTABILIDADE AO CALCULAR DEFORMAÇÃO";

struct FlechaDaLaje {
  // False when the arithmetic failed (a zero moment, no load, no steel): the deflection is then
  // unknown, not zero, and must not be reported as within its limit.
  bool calculada = false;
  double flecha = 0;  // m; 0 when not calculada
  double alfaI = 0;
  double ecs = 0, e = 0;            // Pa; E = 0.9·Ecs
  double nAs = 0;                   // m², transformed steel
  double xII = 0;                   // m, neutral axis of the cracked section
  double iII = 0, ic = 0, ieq = 0;  // m⁴
  double mr = 0;                    // N·m, cracking moment
  double r = 0;                     // (Mr/M)³
  bool naoFissurada = false;        // Mr >= M: Ieq is Ic
  double beta = 0;
};

// FckEmPa in Pa; Bw, H, AlturaUtil and l in m; TaxaDeAcoNaSecao in % of Bw·H; G (self weight
// included) and Q in Pa; MomentoPositivo in N·m for the strip under G + Q; CasoDeCarregamento 1..6
// selects β (5/48, 1/13, 1/16). The cracking moment is the rectangle's, 0.075·fck^(2/3)·Bw·H².
// Below it the strip does not crack and keeps Ic. Never throws.
FlechaDaLaje FlechaEstimada(double FckEmPa, double Bw, double H, double AlturaUtil,
                            double TaxaDeAcoNaSecao, double G, double Q, double l,
                            double MomentoPositivo, int CasoDeCarregamento);

// The same estimate for a strip that stands for another section (the ribbed slab's T): its own
// cracking moment MomentoDeFissuracao, N·m for the strip, replaces the rectangle's.
FlechaDaLaje FlechaEstimada(double FckEmPa, double Bw, double H, double AlturaUtil,
                            double TaxaDeAcoNaSecao, double G, double Q, double l,
                            double MomentoPositivo, int CasoDeCarregamento,
                            double MomentoDeFissuracao);

}  // namespace trelix::lajes
