// Module 3, "Flexão Pura - T": tension reinforcement of a flanged section in pure bending by the
// rectangular stress block. The fictitious neutral axis either stays in the flange (a rectangle as
// wide as the flange) or enters the web (flange overhangs and web designed apart and added). Only
// single reinforcement: a section that needs compression steel is rejected.
#pragma once

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/beams/flexao_retangular.h"
#include "modules/beams/vigas_comum.h"

namespace trelix::vigas {

// Component names of the panel, declared once.
namespace ft {
inline constexpr const char* kLista = "FT_lEntrada";
inline constexpr const char* kTipoAco = "FT_cTipoAco";
inline constexpr const char* kFck = "FT_eFck";
inline constexpr const char* kBw = "FT_eBw";
inline constexpr const char* kBf = "FT_eBf";
inline constexpr const char* kH = "FT_eH";
inline constexpr const char* kHf = "FT_eHf";
inline constexpr const char* kD1 = "FT_eD1";
inline constexpr const char* kMk = "FT_eMk";
inline constexpr const char* kExibirCriterios = "FT_cExibirCriterios";
inline constexpr const char* kGamaC = "FT_eGAMAC";
inline constexpr const char* kGamaS = "FT_eGAMAS";
inline constexpr const char* kGamaF = "FT_eGAMAF";
inline constexpr const char* kGarantirDutilidade = "FT_cGarantirDutilidade";
inline constexpr const char* kListarQuantidades = "FT_cListarBitolasQuantidades";
inline constexpr const char* kUnidadesSI = "FT_cUnidadesSI";
}  // namespace ft

// A T section and its load, SI (Pa, N·m, m): the web, bw wide and H tall, as a rectangular section,
// and the flange.
struct SecaoT : SecaoRetangular {
  double bf = 0, hf = 0;  // flange width and height, m
};

// Where the design of a T section ends.
enum class FimDaSecaoT {
  Dimensionada,
  ImpossivelDimensionar,  // no admissible neutral axis, or the flange has no lever arm
  KxNegativo,
  ArmaduraDupla,  // compression steel would be needed: not designed in a T section
};

struct ResultadoSecaoT {
  FimDaSecaoT fim = FimDaSecaoT::Dimensionada;
  double fcd = 0, fyd = 0, md = 0, d = 0;
  double ac = 0;  // concrete area of the T, m²
  double alfaC = 0, lambda = 0;
  double d0 = 0;              // effective depth at which the compressed flange alone carries Md, m
  bool naMesa = false;        // fictitious neutral axis in the flange: a rectangle bf wide
  bool mesaSemBraco = false;  // T behaviour with D <= Hf / 2: the flange has no lever arm
  double mdf = 0;             // flange overhangs: moment (N·m) and steel (cm²)
  double asf = 0;
  double mdw = 0;      // moment left to the web, N·m
  double largura = 0;  // width of the rectangle solved for X: bf or bw
  double momento = 0;  // moment of that rectangle: Md or Mdw
  EquacaoDaLinhaNeutra eq;
  double x = 0, kx = 0;  // m, –
  double esd = 0, ecu = 0, kx23 = 0, kx34Calculado = 0, kx34 = 0;
  bool limitadoPelaDutilidade = false;
  ClasseDeKx classe = ClasseDeKx::Dominio2;
  double asw = 0;             // web steel in T behaviour, cm²
  double as = 0;              // steel the design needs, cm²
  bool acimaDe4 = false;      // AS above 4 % of the gross area
  double fctm = 0;            // Pa (only for the memory's substituted line)
  double asMinCalculado = 0;  // cm², before the 0.15 % floor
  bool pisoDe015 = false;     // the 0.15 % floor governs
  double asMin = 0;           // cm²
  double asAdotado = 0;       // max(AS, ASmin), cm²
};

// The whole design of a T section (no memory). Sizes must already be valid (positive, bf >= bw,
// hf < H, D1 <= H).
ResultadoSecaoT DimensionaSecaoT(const SecaoT& s);

// The bars drawn for an area `as` (cm²): of the grade's diameters that cover it with at least two
// bars in one layer, the one with the least excess area; when none fits one layer, the same among
// those that fit two (as the bar listing offers them); n = 0 when none fits.
struct BarrasDaSecaoT {
  int n = 0;
  double phi = 0;     // mm
  int porCamada = 0;  // bars of the bottom layer; the rest lie in a second layer above it
  bool DuasCamadas() const { return n > porCamada; }
};
BarrasDaSecaoT BarrasParaDesenho(const SecaoT& s, double as);

// The section with its stress block, the neutral axis at depth X, its sizes as dimension lines in
// `u` and its tension bars labelled; in metres (y up, the top of the flange at y = H, the web
// centred on x = 0).
Desenho DesenhoDaSecaoT(const SecaoT& s, const ResultadoSecaoT& r, const UnidadeDeCota& u = {});

const Painel& PainelFlexaoT();

// Steps 4 to 8 of the run for this module: reads the panel, designs the section, writes the
// memory, the summary, the glossary and the section picture.
void CalculaFlexaoT(Calculo& c);

const DefinicaoDoModulo& ModuloFlexaoT();

}  // namespace trelix::vigas
