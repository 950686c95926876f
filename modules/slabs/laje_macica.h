// Module 5, "Lajes Maciças": a rectangular solid slab panel on four edges under a uniform load.
// Reactions and moments by Marcus, shear without stirrups, flexural reinforcement per metre with
// the slab minimum, bar spacings and the long-term deflection.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/slabs/flecha_estimada.h"
#include "modules/slabs/laje_comum.h"
#include "modules/slabs/marcus.h"

namespace trelix::lajes {

// Component names of the panel, declared once.
namespace lm {
inline constexpr const char* kLista = "LM_lEntrada";
inline constexpr const char* kTipoAco = "LM_cTipoAco";
inline constexpr const char* kFck = "LM_eFck";
inline constexpr const char* kLx = "LM_eLx";
inline constexpr const char* kLy = "LM_eLy";
inline constexpr const char* kH = "LM_eH";
inline constexpr const char* kD1 = "LM_eD1";
inline constexpr const char* kG = "LM_eG";
inline constexpr const char* kQ = "LM_eQ";
inline constexpr const char* kExibirCriterios = "Switch2";
inline constexpr const char* kGamaC = "LM_eGAMAC";
inline constexpr const char* kGamaS = "LM_eGAMAS";
inline constexpr const char* kGamaF = "LM_eGAMAF";
inline constexpr const char* kD2 = "LM_eD2";
inline constexpr const char* kListarArmaduras = "LM_cListarArmaduras";
inline constexpr const char* kUnidadesSI = "LM_cUnidadesSI";
inline constexpr int kTagDosCasos = 501;
// Check box of a support case ("rC1" .. "rC6") and its picture ("pLaje1" .. "pLaje6").
std::string CaixaDoCaso(int caso);
std::string FiguraDoCaso(int caso);
}  // namespace lm

// Shear of a slab strip without shear reinforcement (NBR 6118 19.4.1), per metre.
// Shear resistance of a slab without stirrups (NBR 6118 19.4.1) over a width bw (1 m of a solid
// slab, one rib of a ribbed one), with the 0.15 % steel ratio on the safe side.
struct ResistenciaSemEstribos {
  double fctm = 0, fctd = 0, tauRd = 0;  // Pa
  double kCalculado = 0;                 // |1.6 − d|
  double k = 0;                          // at least 1
  double rho1 = 0.0015;
  double vrd1 = 0;  // N over the width
};
// fck in Pa, bw and d in m.
ResistenciaSemEstribos CalculaResistenciaSemEstribos(double fck, double gamaC, double bw, double d);

struct CisalhamentoDaLaje : ResistenciaSemEstribos {
  double vsd = 0;       // N/m: the largest γf·Ri
  bool excede = false;  // Vsd > Vrd1
};
// fck in Pa, d in m, reactions R1..R4 in N/m.
CisalhamentoDaLaje CalculaCisalhamentoDaLaje(double fck, double gamaC, double gamaF, double d,
                                             const std::array<double, 4>& reacoes);

// Memory blocks the ribbed slab writes alike (values "#####0.###" unless the block says else).
// "::REAÇÕES DOS APOIOS::" with the branch line and the reaction formulas of the case.
void MemoriaReacoesDeApoio(Calculo& c, const ReacoesDeApoio& r, double p);
// The lines under the case label of "::COEFICIENTES DE MARCUS::": λ, Kx, Ky and the effective
// divisors ("0.00"; "--" for a direction without negative moment).
void MemoriaCoeficientesDeMarcus(Calculo& c, const MomentosDeMarcus& m, double p, double lx);
// "  Fatores de correção:" with the Vx and Vy lines.
void MemoriaFatoresDeCorrecao(Calculo& c, const CoeficientesDeMarcus& k);
// The tensile strength lines of the shear check, from "// NBR6118:2014 , 8.2.5" to ":::Fctd".
void MemoriaResistenciaATracao(Calculo& c, const ResistenciaSemEstribos& v, double fck,
                               double gamaC);
// "::VERIFICAÇÃO DE CISALHAMENTO::" of a slab's width: Vsd against Vrd1. The solid slab writes
// per metre and marks its results (":::"); the ribbed slab writes per rib with Bw.
struct TextosDoCisalhamentoDaLaje {
  std::string porUnidade;      // " N / metro de laje", " N / nervura"
  std::string marca;           // ":::" before TaoRD, k and Ro1, or none
  std::string recuoDoKMinimo;  // indentation of "k < 1, então adota-se k = 1 !"
  bool porMetro = false;       // the width in the Vrd1 formula written "1", else Bw and its value
  std::string excede;          // the line when Vsd > Vrd1
};
void MemoriaCisalhamentoDaLaje(Calculo& c, const ResistenciaSemEstribos& v, double vsd, bool excede,
                               double fck, double gamaC, double bw, double d,
                               const TextosDoCisalhamentoDaLaje& t);

// Mean tensile strength of the slab's concrete, Pa (fck in Pa): core's Fctm, the slab has no law
// of its own.
double FctmDaLaje(double fck);

// Largest bar diameter (mm) of the grade below H/8; 0 when none is.
double BitolaMaximaDaLaje(Aco aco, double h);
// Largest bar spacing, cm: 20, or 200·H when the slab is thinner than 10 cm.
double EspacamentoMaximoDaLaje(double h);

enum class FalhaDaPassagem {
  Nenhuma,
  Impossivel,           // no admissible neutral axis: "IMPOSSÍVEL DIMENSIONAR"
  KxNegativo,           // "ERRO. Kx é negativo."
  DeformacaoExcessiva,  // compressed steel at 10 ‰ or more
  DeformacaoNegativa,   // compressed steel in tension
};

// The minimum reinforcement of a slab strip of width bw (NBR 6118 17.3.5.2.1, 0.15 % floor).
struct ArmaduraMinimaDaLaje {
  double fctm = 0;
  double asExata = 0;             // cm²/m from the minimum moment
  double taxaExata = 0;           // –
  bool adotouTaxaMinima = false;  // the exact ratio was below 0.15 %
  double as = 0;                  // cm²/m after the 0.15 % floor
  double taxa = 0;                // – after the floor
};
ArmaduraMinimaDaLaje CalculaArmaduraMinimaDaLaje(double fck, double fyd, double bw, double h,
                                                 double d1);

// One design pass (Mx+, My+, Xx-, Xy-) of a strip 1 m wide.
struct PassagemDaLaje {
  FalhaDaPassagem falha = FalhaDaPassagem::Nenhuma;
  double md = 0;  // N·m/m, |M·γf|
  double alfaC = 0, lambdaC = 0;
  double a = 0, b = 0, c = 0, delta = 0;
  double x = 0;  // m
  double epsilonCu = 0, epsilonYd = 0, xi23 = 0, xiLim = 0, xi = 0;
  int dominio = 0;  // 1..4
  bool dupla = false;
  double mLim = 0, deltaM = 0, epsilonLinha = 0, sigmaLinha = 0;
  double as = 0;       // cm²/m, tension, before the minimum
  double asLinha = 0;  // cm²/m, compression
  double rho = 0;      // (As + A's)/(bw·H)
  ArmaduraMinimaDaLaje minima;
  double asMin = 0;  // cm²/m of this pass: 0.67 for positive moments of a two-way slab, ≥ 0.9
  bool adotouMinimo = false;  // single reinforcement governed by the minimum
  double asAdotada = 0;       // cm²/m: the summary's area
};

struct DadosDaPassagem {
  double momento = 0;  // N·m/m, characteristic, any sign
  double dr = 0;       // effective depth, m
  bool momentoPositivo = true;
  bool duasDirecoes = true;                                         // Ly/Lx < 2
  double fck = 0, fcd = 0, fyd = 0, fyk = 0, gamaS = 0, gamaF = 0;  // Pa, –
  Aco aco = Aco::CA50;
  double h = 0, d1 = 0;  // m
};
PassagemDaLaje DimensionaPassagemDaLaje(const DadosDaPassagem& dados);

// Spacing lines "    Ø φ c/s tag" of an area (cm²/m) for the grade: spacings to 0.5 cm below,
// cut at smax, ending with the first diameter that reaches smax, none above φmax, none whose free
// gap between bars is below FolgaLivreMinima.
std::vector<std::string> ListaDeBitolasDaLaje(double area, Aco aco, double smax, double phiMax);

// The panel of a solid slab read and checked, in SI: lengths in m, loads and strengths in Pa.
struct DadosDaLajeMacica : DadosDaLaje {
  double h = 0;  // m
  int caso = 0;  // Marcus support case, 1..6
};

// One design pass of the run: which moment (0..3: Mx+, My+, Xx-, Xy-) and its design.
struct PassagemDoPainel {
  int indice = 0;
  PassagemDaLaje passagem;
};

// The whole design of a solid slab, in the order the memory tells it. A pass that cannot be
// designed is the last of `passagens` (its `falha` set) and nothing after it is computed.
struct DimensionamentoDaLajeMacica {
  double lx = 0, ly = 0;  // m, after Marcus' exchange
  bool vaosTrocados = false;
  double fcd = 0, fyd = 0;  // Pa
  double d = 0, dy = 0;     // effective depths of the x and y bars, m
  double g = 0, p = 0;      // Pa: permanent with self weight, total
  ReacoesDeApoio reacoes;
  MomentosDeMarcus momentos;
  CisalhamentoDaLaje cisalhamento;
  double phiMax = 0;  // mm, largest bar listed
  double smax = 20;   // cm, largest spacing
  bool duasDirecoes = true;
  std::vector<PassagemDoPainel> passagens;
  FalhaDaPassagem falha = FalhaDaPassagem::Nenhuma;  // of the last pass
  ArmaduraMinimaDaLaje minima;
  double taxa = 0;  // %, the steel ratio handed to the deflection estimate
  FlechaDaLaje flecha;
  double flechaLimite = 0;  // m, Lx/250
};
DimensionamentoDaLajeMacica DimensionaLajeMacica(const DadosDaLajeMacica& dados);

const Painel& PainelLajeMacica();

// The run of the module: reads the panel, writes the memory, the summary, the bar lists.
void CalculaLajeMacica(Calculo& c);

// Keeps at most one support case checked: the one just checked.
void AoEditarLajeMacica(Entradas& entradas, const std::string& campo);

const DefinicaoDoModulo& ModuloLajeMacica();

}  // namespace trelix::lajes
