// Module 8, "Sapatas": the dimensions suggested while the user types (plan sized from the soil
// stress with equal overhangs, enlarged for biaxial bending, heights for a rigid footing), as a
// pure function of the typed values, and the panel reaction that writes them into the fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/entradas.h"

namespace trelix::fundacoes {

// Component names of the footing panel, declared once.
namespace sap {
inline constexpr const char* kLista = "S_lEntrada";
inline constexpr const char* kTipoAco = "S_cTipoAco";
inline constexpr const char* kFck = "S_eFck";
inline constexpr const char* kAp = "S_eAp";  // column side along X
inline constexpr const char* kBp = "S_eBp";  // column side along Y
inline constexpr const char* kFzk = "S_eFzk";
inline constexpr const char* kMkXX = "S_eMkXX";
inline constexpr const char* kMkYY = "S_eMkYY";
inline constexpr const char* kTadm = "S_eTadm";
inline constexpr const char* kUtilizarIdeais = "S_cUtilizarIdeais";
inline constexpr const char* kAs = "S_eAs";  // footing side along X
inline constexpr const char* kBs = "S_eBs";  // footing side along Y
inline constexpr const char* kHt = "S_eHt";
inline constexpr const char* kH0 = "S_eH0";
inline constexpr const char* kExibirCriterios = "S_cExibirCriterios";
inline constexpr const char* kGamaC = "S_eGAMAC";
inline constexpr const char* kGamaS = "S_eGAMAS";
inline constexpr const char* kGamaF = "S_eGAMAF";
inline constexpr const char* kGamaSapata = "S_eGamaSapata";
inline constexpr const char* kD1 = "S_eD1";
inline constexpr const char* kTadmMinima = "S_eTadmMinima";
inline constexpr const char* kTalude = "S_cRespeitarTaludeNatural";
inline constexpr const char* kBiela45 = "S_cBielaMinimaDe45";
inline constexpr const char* kLimitarTensaoBasePilar = "S_cLimitarTensaoBasePilar";
inline constexpr const char* kListarEspacamentos = "S_cListarBitolasEspacamentos";
inline constexpr const char* kUnidadesSI = "S_cUnidadesSI";
}  // namespace sap

// The smallest load the footing is sized for, N.
inline constexpr double kCargaMinima = 1000;
// Smallest plan side (NBR 6122 6.4.1), m.
inline constexpr double kLadoMinimo = 0.60;
// Smallest total height and base-prism height, m.
inline constexpr double kHtMinimo = 0.40;
inline constexpr double kH0Minimo = 0.20;
// Enlargements of 5 % tried before giving up: 1.05^1000 is far beyond any footing, and the search
// must end when no size meets both soil stresses (a positive minimum stress is never reached).
inline constexpr int kMaximoDeAmpliacoes = 1000;

// The values the suggestion works from, in SI: N, m, Pa, N·m.
struct DadosDaSapata {
  double nk = 0;    // characteristic load, at least kCargaMinima
  double xpil = 0;  // column sides
  double ypil = 0;
  double fck = 0;
  double tadm = 0;     // allowable soil stress
  double tadmMin = 0;  // least soil stress accepted (may be negative)
  double d1 = 0;       // bar centre to the bottom face
  double gamaC = 1.4;
  double gamaF = 1.4;
  double gamaSapata = 1.1;  // load factor for self-weight and soil over the footing
  double mkx = 0;           // moments, signed
  double mky = 0;
  bool talude = true;                   // concrete slope at most 30°
  bool biela45 = false;                 // struts at least 45°
  std::string textoGamaSapata = "1.1";  // as typed, for the memory
};

// Least plan sides that keep the resultant within the core of the base (the middle third along
// each axis): Xsap >= 6·|MkY|/Nk and Ysap >= 6·|MkX|/Nk, m. Typed and suggested sizes meet both.
struct NucleoDaBase {
  double xMinimo = 0, yMinimo = 0;
};
NucleoDaBase CalculaNucleoDaBase(double nk, double mkx, double mky);

// Soil stresses under a footing with biaxial bending (moments taken by their size).
struct TensoesNoSolo {
  double wx = 0, wy = 0;              // m³
  double sigmaMax = 0, sigmaMin = 0;  // Pa
};
TensoesNoSolo CalculaTensoesNoSolo(double gamaSapata, double nk, double mkx, double mky,
                                   double xsap, double ysap);

// Shear stress the compressed strut takes at the column perimeter (NBR 6118 19.5.3.1):
// τRd2 = 0.27·(1 − fck/250 MPa)·fck/γc, Pa.
double TauRd2(double fck, double gamaC);

// Least heights of a footing of a given plan (m) that every check shares: the overhangs, the
// rigid footing (NBR 6118 22.6.1), the 45° struts when asked for (zero otherwise), and the
// compressed strut at the column perimeter plus D1 (19.5.3.1).
struct AlturasLimite {
  double ca = 0, cb = 0;                                            // overhangs
  double hRigidezX = 0, hRigidezY = 0, hBielasX = 0, hBielasY = 0;  // m
  double tauRd2 = 0, hMinCis = 0;                                   // Pa, m
};
AlturasLimite CalculaAlturasLimite(const DadosDaSapata& d, double xsap, double ysap);

// The values the suggestion needs are sound: sizes, strengths, stresses and factors positive, D1
// not negative, every value finite.
bool DadosDaSugestaoValidos(const DadosDaSapata& d);

// Each enlargement step of the suggested plan under moments.
inline constexpr double kFatorDeAmpliacao = 1.05;

// The suggested plan: the area from the soil stress, equal overhangs, 5 % enlargements for the
// moments (soil stresses and core of the base), the 60 cm floor and the 5 cm rounding.
struct PlantaSugerida {
  double area = 0;                            // γsap·Nk/Tadm, m²
  double ysapBalancos = 0, xsapBalancos = 0;  // equal overhangs, m
  int ampliacoes = 0;       // 5 % steps taken for the moments (soil stresses and core of the base)
  bool semTamanho = false;  // no step within kMaximoDeAmpliacoes met them: no suggestion
  double xsapAmpliado = 0, ysapAmpliado = 0;        // after the steps, m
  double wx = 0, wy = 0;                            // m³, of the enlarged base
  double sigmaMax = 0, sigmaMin = 0;                // Pa, of the enlarged base
  double neq = 0;                                   // equivalent centred load, N
  bool xsapNoMinimo = false, ysapNoMinimo = false;  // raised to the 60 cm floor
  double xsap = 0, ysap = 0;                        // suggested, multiples of 5 cm, m
};
PlantaSugerida SugerePlanta(const DadosDaSapata& d);

// The suggested heights of a plan: the largest least height rounded up to 5 cm and at least
// 40 cm; the base prism from the 30° slopes (when asked for), Ht/3 and 20 cm, rounded up to 5 cm.
struct AlturasSugeridas : AlturasLimite {
  double htCalculado = 0;   // largest of the minima rounded to 5 cm, before the 40 cm floor, m
  bool htNoMinimo = false;  // raised to 40 cm
  double ht = 0;            // suggested, m
  double h0a = 0, h0b = 0;  // slope heights, m
  double h0Taludes = 0;     // the larger slope height, at least zero, m
  bool h0NoTerco = false;   // raised to Ht/3
  double h0Terco = 0;       // Ht/3, m
  bool h0NoMinimo = false;  // raised to 20 cm
  double h0 = 0;            // suggested, m
};
AlturasSugeridas SugereAlturas(const DadosDaSapata& d, double xsap, double ysap);

// The suggestion with the memory fragments the run prints when the dimensions are the suggested
// ones.
struct SugestaoDeSapata : PlantaSugerida, AlturasSugeridas {
  std::vector<std::string> fragmentoDimensoes;  // "::DIMENSÕES DA SAPATA::"
  std::vector<std::string> fragmentoAlturas;    // "::ALTURAS DA SAPATA::"
};

// A length in cm brought up to a multiple of 5 cm; a value within the decimal tolerance of a
// multiple is that multiple (0.6 m read as 60.00000000000001 cm stays 60).
double ArredondaPara5cm(double cm);

// The suggestion, or nothing when the inputs cannot describe a footing (a stress, size or factor
// that is not positive, a negative D1) or when no enlargement within kMaximoDeAmpliacoes meets
// both soil stresses with the resultant inside the core of the base.
std::optional<SugestaoDeSapata> SugereSapata(const DadosDaSapata& d);

// Reads the values the suggestion uses from the panel (units switch applied). An empty moment is
// no moment; nothing when another field is empty or a field is not a number.
std::optional<DadosDaSapata> LeDadosDaSugestao(const Entradas& e);

// Texts the suggestion writes into a dimension field: cm without the units switch, m with it,
// both with "##0.#".
std::string TextoDaDimensao(double metros, bool unidadesSI);

// Fields whose edits make the suggestion run again.
bool DisparaSugestao(const std::string& campo);

// The panel reaction: enables the four dimension fields; with "Sugerir dimensões" on writes the
// suggestion into them (or empties the plan sides while a required value is missing); switching
// it off empties them for the user's own values.
void SugestaoAoEditar(Entradas& e, const std::string& campo);

}  // namespace trelix::fundacoes
