// Unit kinds of the input fields: what each one means in usual (kgf-based) and SI units, the
// reading factors to SI base, the caption texts of the units switch, and the conversion of a typed
// text when the switch changes. The panel, the command-line driver and the user file use these.
#pragma once

#include <string>
#include <string_view>

namespace trelix {

enum class Unidade {
  Nenhuma,
  TensaoKgfCm2,   // "(kgf/cm²)"  <-> "(MPa)"
  ForcaKgf,       // "(kgf)"      <-> "(KN)"
  ForcaTf,        // "(Tf)"       <-> "( KN )"
  MomentoKgfM,    // "(kgf.m)"    <-> "(KN.m)"
  ComprimentoCm,  // "(cm)"       <-> "(m)"
  CargaKgfM,      // "(kgf/m)"    <-> "(KN/m)"; also a concentrated load "(kgf)" <-> "(KN)"
  PressaoKgfM2,   // "(kgf/m²)"   <-> "(KN/m²)"
};

// Usual caption unit to SI caption unit as a power of ten: kgf/cm² -> MPa: -1; cm -> m: -2;
// Tf -> kN: +1. Every factor between the two systems is exact in decimal (1 kgf = 10 N).
int ExpoenteUsualParaSI(Unidade u);
// Usual-mode factor to the SI caption unit (kgf/cm² -> MPa: 0.1; cm -> m: 0.01; Tf -> kN: 10 ...).
double FatorUsualParaSI(Unidade u);
// SI caption unit to SI base (MPa -> Pa: 1e6; kN -> N: 1e3; m -> m: 1).
double FatorBaseSI(Unidade u);
// Net reading factor of a field to SI base units.
double FatorDeLeitura(Unidade u, bool unidadesSI);

// Rewrites the unit texts of one caption: usual -> SI when `UtilizarSistemaInternacional`, else
// SI -> usual. The eight caption pairs are applied in order, each as a case-insensitive replace-all.
std::string AdaptaUnidades(bool UtilizarSistemaInternacional, std::string_view legenda);

// A typed text brought to the other system when the units switch changes: "3" (cm) becomes
// "0.03" (m), "25" (kgf/cm²) "2.5" (MPa), "5" (Tf) "50" (kN). The decimal point moves, so no
// digit is lost or invented: converting back gives the same value, and a text typed in the usual
// system comes back as typed ("1.0" -> "0.010" -> "1.0"). Zeros the move leaves after the point
// are dropped ("250" -> "25"). A text that is not a number (empty, "12,5") stays as it is.
std::string ConverteTextoDeUnidade(std::string_view texto, Unidade u, bool paraSI);

// The largest magnitude, in SI base units, that a field of this kind can hold for any building
// element (a span of 1000 m, a force of 10^6 kN...); beyond it the value is a typing slip, not an
// element, and the run refuses it. Fields without a unit kind have no such bound (infinity).
double MagnitudeMaximaSI(Unidade u);

// A value the program writes into a field (a suggested size), from SI base units to the field's
// unit in the panel's system, with digits enough that reading it back gives the value within
// 1e-10 of the field's unit: 1.35 m gives "135" in cm and "1.35" in m.
std::string TextoNaUnidade(double valorSI, Unidade u, bool unidadesSI);

}  // namespace trelix
