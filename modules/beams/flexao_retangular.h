// Module 1, "Flexão Pura": longitudinal reinforcement of a rectangular section in pure bending by
// the rectangular stress block (single or double reinforcement, minimum steel, bar lists).
#pragma once

#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/beams/vigas_comum.h"

namespace trelix::vigas {

// Component names of the panel, declared once.
namespace fr {
inline constexpr const char* kLista = "FR_lEntrada";
inline constexpr const char* kTipoAco = "FR_cTipoAco";
inline constexpr const char* kFck = "FR_eFck";
inline constexpr const char* kBw = "FR_eBw";
inline constexpr const char* kH = "FR_eH";
inline constexpr const char* kD1 = "FR_eD1";
inline constexpr const char* kMk = "FR_eMk";
inline constexpr const char* kExibirCriterios = "FR_cExibirCriterios";
inline constexpr const char* kGamaC = "FR_eGAMAC";
inline constexpr const char* kGamaS = "FR_eGAMAS";
inline constexpr const char* kGamaF = "FR_eGAMAF";
inline constexpr const char* kGarantirDutilidade = "FR_cGarantirDutilidade";
inline constexpr const char* kListarQuantidades = "FR_cListarBitolasQuantidades";
inline constexpr const char* kListarEspacamentos = "FR_cListarBitolasEspacamentos";
inline constexpr const char* kUnidadesSI = "FR_cUnidadesSI";
}  // namespace fr

// A rectangular section and its load, SI (Pa, N·m, m).
struct SecaoRetangular : SecaoDaViga {
  double mk = 0;  // characteristic moment, N·m, taken as its absolute value
  bool garantirDutilidade = true;
};

// Where the design of a rectangular section ends, in the order the run meets them.
enum class FimDaSecaoRetangular {
  Dimensionada,
  ImpossivelDimensionar,  // no admissible neutral axis
  KxIndefinido,           // D = 0 under no moment: X / D has no value
  KxNegativo,
  DeformacaoExcessiva,  // compressed bars strained to 10 ‰ or more
  DeformacaoNegativa,   // compressed bars in tension: D1 / D above the limit Kx
};

// The design of a rectangular section. Areas in cm², as the memory prints them.
struct ResultadoSecaoRetangular {
  FimDaSecaoRetangular fim = FimDaSecaoRetangular::Dimensionada;
  double fcd = 0, fyd = 0, md = 0, d = 0;  // Pa, Pa, N·m, m
  double alfaC = 0, lambda = 0;
  EquacaoDaLinhaNeutra eq;
  double x = 0, kx = 0;  // root of the equilibrium (m) and X / D, which decide single or double
  double esd = 0, ecu = 0, kx23 = 0, kx34Calculado = 0, kx34 = 0;
  bool limitadoPelaDutilidade = false;
  ClasseDeKx classe = ClasseDeKx::Dominio2;
  bool dupla = false;
  double as = 0;                  // single reinforcement
  ArmaduraDuplaRetangular duplo;  // double reinforcement, neutral axis at kx34·D
  double rho = 0;                 // designed steel over bw·h, –
  bool acimaDe4 = false;
  double fctm = 0;  // Pa
  ArmaduraMinimaRetangular minima;
  double asAdotado = 0;  // the solution: the designed steel or the minimum
};

// The whole design of the section (no memory). Sizes must already be valid (positive, D >= 0,
// fck up to 90 MPa).
ResultadoSecaoRetangular DimensionaSecaoRetangular(const SecaoRetangular& s);

const Painel& PainelFlexaoRetangular();

// Steps 4 to 8 of the run for this module: reads the panel, designs the section, writes the
// memory, the summary and the glossary.
void CalculaFlexaoRetangular(Calculo& c);

const DefinicaoDoModulo& ModuloFlexaoRetangular();

}  // namespace trelix::vigas
