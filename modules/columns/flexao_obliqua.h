// Module 10, "Flexão Composta Oblíqua": the total steel area of a rectangular section with bars the
// user places, under an axial force (compression or tension) and moments about both axes, the
// commercial diameter that provides it, and the rosette of the section at the design axial force.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/columns/diagrama_interacao.h"
#include "modules/columns/roseta.h"
#include "modules/columns/secao.h"

namespace trelix::pilares {

// Component names of the panel, declared once.
namespace fo {
inline constexpr const char* kLista = "FOC_lEntrada";
inline constexpr const char* kTipoAco = "FO_cTipoAco";
inline constexpr const char* kFck = "FO_eFck";
inline constexpr const char* kBw = "FO_eBw";
inline constexpr const char* kH = "FO_eH";
inline constexpr const char* kFzk = "FO_eFzk";
inline constexpr const char* kMx = "FO_eMx";
inline constexpr const char* kMy = "FO_eMy";
inline constexpr const char* kBarras = "FO_nBarras";
inline constexpr const char* kGrade = "FO_grdArm";
inline constexpr const char* kExibirCriterios = "Switch6";
inline constexpr const char* kGamaC = "FO_eGamaC";
inline constexpr const char* kGamaS = "FO_eGamaS";
inline constexpr const char* kGamaF = "FO_eGamaF";
inline constexpr const char* kAreaMinima = "FO_eAreaMinima";
inline constexpr const char* kAreaMaxima = "FO_eAreaMaxima";
inline constexpr const char* kPlotarSecao = "FO_sPlotarSecaoNoDiagrama";
inline constexpr const char* kUnidadesSI = "FOC_cUnidadesSI";
// Largest bar count the spin box takes.
inline constexpr int kMaximoDeBarras = 999;
}  // namespace fo

const Painel& PainelFlexaoObliqua();

// The bar grid from what was typed: a header row, then one row per bar numbered 1 … n with its
// X and Y. Rows typed as "X,Y" or "n,X,Y" (a leading header row is recognised and dropped); the
// number typed is replaced by the row's position. A row of any other shape keeps its cells, so
// the run refuses it.
std::vector<std::vector<std::string>> NormalizaGradeDeBarras(
    const std::vector<std::vector<std::string>>& celulas);
// The grid resized to `n` bars: new rows get "0.0" in X and Y, column 0 is renumbered.
std::vector<std::vector<std::string>> GradeComBarras(
    const std::vector<std::vector<std::string>>& celulas, int n);

// Reaction of the panel: the grid follows the bar count, and a grid typed as a whole sets the
// count.
void ReageFlexaoObliqua(Entradas& e, const std::string& campo);

// One design in SI units: m, Pa, N, N·m; the ratios in percent.
struct DadosFOC {
  double Bw = 0, H = 0;  // along x and y
  double fck = 0;
  Aco aco = Aco::CA50;
  double GamaC = 1.4, GamaS = 1.15, GamaF = 1.4;
  double Nk = 0, Mxk = 0, Myk = 0;  // compression positive; moment vectors, right-hand rule
  std::vector<double> X, Y;         // bar centres from the centroid
  double TaxaMinima = 0.1, TaxaMaxima = 8;
};

struct ResultadoFOC {
  bool leituraOk = true;  // false: the section could not be built, `mensagens` say why
  std::vector<std::string> mensagens;
  double Nsd = 0, Mxd = 0, Myd = 0;
  double AsMin = 0, AsMax = 0;  // m²
  double BitolaMinima = 0;      // m; the smallest diameter holding AsMin, 0 when none does
  ResultadoDimensionamento dimensionamento;  // As: the total area required, m²
  double Bitola = 0;  // m; the smallest commercial diameter holding As / n, 0 when none does
  bool viavel = false;

  double AsExistente(int n) const;
};

// The bar coordinates of `d` from the lower left corner of the rectangle, m.
void CoordenadasDoCanto(const DadosFOC& d, std::vector<double>& x, std::vector<double>& y);

// The smallest diameter of the series (mm, ascending) whose bar area (m²) is at least `area`;
// 0 when none is large enough.
double PrimeiraBitolaQueCobre(std::span<const double> serieMm, double area);

// Builds the section and designs the total area by bisection between the ratio bounds. Bounds
// that are not finite or reversed throw std::invalid_argument.
ResultadoFOC DimensionaFOC(const DadosFOC& d);

struct ResistenciaFOC {
  ResultadoDiagrama diagrama;
  // Largest |Mx| and |My| of the curve, at least 1 and raised to the design moment (N·m).
  double MxMaximo = 1, MyMaximo = 1;
};

// The rosette of the designed section (every bar of diameter `r.Bitola`) at N = Nsd.
ResistenciaFOC DiagramaFOC(const DadosFOC& d, const ResultadoFOC& r);

// The rosette drawing: the resisting curve and the design point, with the section drawn behind
// when `comSecao`.
Desenho DesenhoFOC(const DadosFOC& d, const ResultadoFOC& r, const ResistenciaFOC& k,
                   bool comSecao);

// Memory blocks, in the order the run writes them.
void MemoriaDadosFOC(Calculo& c, const DadosFOC& d, const ResultadoFOC& r);
void MemoriaArmaduraFOC(Calculo& c, const DadosFOC& d, const ResultadoFOC& r,
                        const ResistenciaFOC* k);
// The text of the results memo (and of the summary).
std::vector<std::string> LinhasDoResumoFOC(const DadosFOC& d, const ResultadoFOC& r,
                                           const ResistenciaFOC* k);

// Steps 4 to 8 of the run.
void CalculaFlexaoObliqua(Calculo& c);

const DefinicaoDoModulo& ModuloFlexaoObliqua();

}  // namespace trelix::pilares
