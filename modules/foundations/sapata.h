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

// Least heights of an imposed footing.
struct AlturasMinimas {
  double ca = 0, cb = 0;  // overhangs, m
  double htMinimo = 0;    // rigidity, optional 45° struts, compressed strut, and 0.40 m
  double hMinCis = 0;     // compressed strut plus D1, m
  double h0Minimo = 0;    // 0.20 m, Ht/3 and, with the slope limit, the 30° slope heights
};
AlturasMinimas CalculaAlturasMinimas(const DadosDaSapata& d, const GeometriaDaSapata& g);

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
  double tx = 0, ty = 0;                        // N
  double asxNecessaria = 0, asyNecessaria = 0;  // cm²
  double rhoCalculada = 0, rhoMinima = 0;       // –; rhoMinima is at least 0.0015
  double asxMinima = 0, asyMinima = 0;          // cm²
  double asx = 0, asy = 0;                      // adopted, cm²
};
DimensionamentoDaSapata DimensionaSapata(const DadosDaSapata& d, const GeometriaDaSapata& g,
                                         double fyd, bool limitarTensaoBasePilar);

// Listing lines "   n Ø φ c/s tag" of an area `as` (cm²) spread over `largura` (m): n is the least
// number of bars whose area covers `as`, s = 100·largura/n brought down to 0.5 cm; only the
// diameters whose spacing lies between 5 and 30 cm.
std::vector<std::string> ListaDeBarrasDaSapata(double as, double largura, Aco aco);

// Plan and elevation of the footing with the column and, when given, one bottom bar layout per
// direction (diameter mm and spacing cm).
struct BarrasDesenhadas {
  double phi = 0, s = 0;
};
Desenho DesenhoDaSapata(const DadosDaSapata& d, const GeometriaDaSapata& g,
                        std::optional<BarrasDesenhadas> barrasX,
                        std::optional<BarrasDesenhadas> barrasY);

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
