// Module 8, "Sapatas": an isolated rigid spread footing under a rectangular column. Checks the
// suggested or typed dimensions against the soil and the rigidity limits, checks the compressed
// concrete at the column perimeter, and designs the bottom bars by the strut-and-tie method.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/foundations/sugestao_sapata.h"

namespace trelix::fundacoes {

// Bars listed for a footing side only when their spacing lies between these (cm).
inline constexpr double kEspacamentoMinimo = 5;
inline constexpr double kEspacamentoMaximo = 30;

// A footing with its dimensions fixed (suggested or typed), in SI.
struct GeometriaDaSapata {
  double xsap = 0, ysap = 0, ht = 0, h0 = 0;  // m
};

// Limits of the footing checks and design.
inline constexpr double kFckMaximo = 90e6;                // Pa: beyond NBR 6118:2014
inline constexpr double kFolgaDaArea = 0.99;              // a typed area may fall 1 % short
inline constexpr double kFolgaDaAltura = 0.999;           // a height 0.1 % short passes
inline constexpr double kProporcaoMaximaEntreLados = 3;   // beyond it the footing is no pad
inline constexpr double kFracaoDeFcdNaBaseDoPilar = 0.2;  // strut stress below it: Z = D
inline constexpr double kReducaoDoBraco = 0.85;           // Z = 0.85·D otherwise
inline constexpr double kTaxaMinimaAbsoluta = 0.0015;     // least bottom-bar ratio
inline constexpr double kFatorDaArmaduraMinima = 0.67;    // of ρmin·Ht·side

// Why a run stops, as the engineer is told: the notice, its kind and how long it stays (-1: the
// usual time).
struct Parada {
  std::string texto;
  int tipo = kNotaAviso;
  int tempo = -1;
};

// The panel's partial factors, read before anything else: values off the usual ones warn.
struct Ponderadores {
  double gamaC = 0, gamaS = 0, gamaF = 0;
  bool foraDoPadrao = false;
};
Ponderadores LePonderadores(const Entradas& e);

// The footing panel read into SI and judged. A refusal of the values stops the run before the
// input block of the memory; a refusal of the footing's own values (its dimensions and load
// factor), after it.
struct LeituraDaSapata {
  Ponderadores ponderadores;
  Aco aco = Aco::CA50;
  double fyk = 0, fyd = 0, fcd = 0;  // Pa
  DadosDaSapata d;                   // d.nk at least kCargaMinima
  GeometriaDaSapata g;               // a disabled, empty pair of fields counts as zero
  bool sugerir = false, limitarTensaoBasePilar = false, listarEspacamentos = false;
  std::optional<Parada> recusa;
  std::optional<Parada> recusaDaSapata;
};
// Expects every numeric field to hold a number (the run names the first one that does not).
LeituraDaSapata LeSapata(const Entradas& e, const Ponderadores& p);

// Checks of a typed plan, in the order the engineer is told of them: the area, the smallest
// sides and the column (before the plan's lines of the memory), then the core of the base and
// the soil stresses (after them). The first one that fails is `falha`; nothing after it is
// computed.
enum class FalhaDaPlanta {
  Nenhuma,
  AreaInsuficiente,
  XsapAbaixoDoMinimo,
  YsapAbaixoDoMinimo,
  MenorQueOPilar,
  ForaDoNucleoX,
  ForaDoNucleoY,
  TensaoMaximaAcimaDaAdmissivel,
  TensaoMinimaAbaixoDaAdmitida,
  BaseTracionada,
};
struct VerificacaoDaPlanta {
  double amin = 0, area = 0;        // m²
  bool proporcaoExcessiva = false;  // sides more than 3 to 1: a warning
  NucleoDaBase nucleo;
  TensoesNoSolo tensoes;
  FalhaDaPlanta falha = FalhaDaPlanta::Nenhuma;
};
VerificacaoDaPlanta VerificaPlanta(const DadosDaSapata& d, const GeometriaDaSapata& g);

// Least heights of an imposed footing.
struct AlturasMinimas {
  double ca = 0, cb = 0;  // overhangs, m
  double htMinimo = 0;    // rigidity, optional 45° struts, compressed strut, and 0.40 m
  double hMinCis = 0;     // compressed strut plus D1, m
  double h0Minimo = 0;    // 0.20 m, Ht/3 and, with the slope limit, the 30° slope heights
};
AlturasMinimas CalculaAlturasMinimas(const DadosDaSapata& d, const GeometriaDaSapata& g);

// Checks of typed heights: Ht below its minimum warns; H0 below its minimum or above Ht stops.
enum class FalhaDasAlturas { Nenhuma, H0AbaixoDoMinimo, H0AcimaDeHt };
struct VerificacaoDasAlturas {
  AlturasMinimas minimas;
  bool htAbaixoDoMinimo = false;
  FalhaDasAlturas falha = FalhaDasAlturas::Nenhuma;
};
VerificacaoDasAlturas VerificaAlturas(const DadosDaSapata& d, const GeometriaDaSapata& g);

// Least bottom-bar ratio by NBR 6118 17.3.5.2.1, 0.2·fctk,sup/fyd, before the 0.15 % floor:
// 0.078·fck^(2/3) up to 50 MPa, 0.5512·ln(1 + 0.11·fck) above (fck and the result in MPa), over
// fyd. fck and fyd in Pa.
double TaxaMinimaCalculada(double fck, double fyd);

// The design of the bottom bars once the dimensions are accepted; fyd in Pa.
struct DimensionamentoDaSapata {
  double sigmaMax = 0;                          // Pa
  double neq = 0;                               // equivalent centred load, N
  double tauRd2 = 0, tauSd = 0;                 // Pa
  bool bielaEsmagada = false;                   // τsd > τRd2: the height is too small
  double volume = 0;                            // m³
  double d = 0, z = 0;                          // effective depth and lever arm, m
  bool limitouTensao = false;                   // the column-base check ran
  double sigmaPilar = 0;                        // Pa, with the column-base check
  double limiteNaBaseDoPilar = 0;               // 20 % of fcd, Pa, with the column-base check
  bool bracoReduzido = false;                   // σ at the column base reached it: Z = 0.85·D
  double tx = 0, ty = 0;                        // N
  double asxNecessaria = 0, asyNecessaria = 0;  // cm²
  double rhoCalculada = 0, rhoMinima = 0;       // –; rhoMinima is at least 0.0015
  bool taxaNoPiso = false;                      // rhoCalculada below 0.0015
  double asxMinima = 0, asyMinima = 0;          // cm²
  bool asxPelaMinima = false, asyPelaMinima = false;  // the minimum governs
  double asx = 0, asy = 0;                            // adopted, cm²
};
DimensionamentoDaSapata DimensionaSapata(const DadosDaSapata& d, const GeometriaDaSapata& g,
                                         double fyd, bool limitarTensaoBasePilar);

// The whole design of a run: the suggestion (when asked for), the checks of what was typed where
// it differs from the suggestion, the cover against the height, and the bottom bars. Each check
// that stops the run is a field; nothing after the first stop is computed.
struct ProjetoDaSapata {
  std::optional<SugestaoDeSapata> sugestao;
  bool plantaSugerida = false;    // the plan is the suggested one: no plan checks
  bool alturasSugeridas = false;  // the heights are the suggested ones: no height checks
  VerificacaoDaPlanta planta;
  VerificacaoDasAlturas alturas;
  bool d1AcimaDaAltura = false;  // no depth left for the struts
  DimensionamentoDaSapata dimensionamento;
  // The first check that stops the run failed.
  bool Parou() const;
};
ProjetoDaSapata ProjetaSapata(const LeituraDaSapata& l);

// Listing lines "   n Ø φ c/s tag" of an area `as` (cm²) spread over `largura` (m): n is the least
// number of bars whose area covers `as`, s = 100·largura/n brought down to 0.5 cm; only the
// diameters whose spacing lies between 5 and 30 cm.
std::vector<std::string> ListaDeBarrasDaSapata(double as, double largura, Aco aco);

// Plan and elevation of the footing with the column and, when given, one bottom bar layout per
// direction (diameter mm and spacing cm), labelled; plan sizes and heights as dimension lines in
// `u`.
struct BarrasDesenhadas {
  double phi = 0, s = 0;
};
Desenho DesenhoDaSapata(const DadosDaSapata& d, const GeometriaDaSapata& g,
                        std::optional<BarrasDesenhadas> barrasX,
                        std::optional<BarrasDesenhadas> barrasY, const UnidadeDeCota& u = {});

const Painel& PainelSapata();

// The required-field check of the footing panel: the common one, except that with "Sugerir
// dimensões" on the four dimensions the suggestion could not fill are not listed when a value it
// reads is refused (zero or negative, not a number) and nothing else is pending; the run then
// stops naming that value.
std::string CamposPendentesDaSapata(const Entradas& e);

// Steps 4 to 8 of the run for this module.
void CalculaSapata(Calculo& c);

const DefinicaoDoModulo& ModuloSapata();

}  // namespace trelix::fundacoes
