// Module 6, "Lajes Nervuradas": a two-way ribbed (waffle) slab panel simply supported on its four
// edges. Geometric limits of the ribs and flange, the equivalent solid slab, Marcus case 1, shear
// of one rib, the bottom steel of one rib in each direction as a T or rectangular section, the
// minimum steel and the long-term deflection.
#pragma once

#include <string>

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/beams/flexao_t.h"
#include "modules/slabs/flecha_estimada.h"
#include "modules/slabs/laje_macica.h"
#include "modules/slabs/marcus.h"

namespace trelix::lajes {

// Component names of the panel, declared once. The five section edits and the criteria switch
// keep the names saved files have always used.
namespace ln {
inline constexpr const char* kLista = "LN_lEntrada";
inline constexpr const char* kTipoAco = "LN_cTipoAco";
inline constexpr const char* kFck = "LN_eFck";
inline constexpr const char* kLx = "LN_eLx";
inline constexpr const char* kLy = "LN_eLy";
inline constexpr const char* kFiguraDaSecao = "LN_imgSecao";
inline constexpr const char* kNs = "eNs";
inline constexpr const char* kNi = "eNi";
inline constexpr const char* kDe = "eDe";
inline constexpr const char* kHm = "eHm";
inline constexpr const char* kHn = "eHn";
inline constexpr const char* kD1 = "LN_eD1";
inline constexpr const char* kG = "LN_eG";
inline constexpr const char* kQ = "LN_eQ";
inline constexpr const char* kExibirCriterios = "Switch4";
inline constexpr const char* kGamaC = "LN_eGAMAC";
inline constexpr const char* kGamaS = "LN_eGAMAS";
inline constexpr const char* kGamaF = "LN_eGAMAF";
inline constexpr const char* kD2 = "LN_eD2";
inline constexpr const char* kUnidadesSI = "LN_cUnidadesSI";
}  // namespace ln

// One rib module, m: rib bottom and top widths, spacing between rib axes, rib height and flange
// thickness.
struct GeometriaDaNervura {
  double ni = 0, ns = 0, de = 0, hn = 0, hm = 0;
};

// The section of a rib module (flange De × Hm on a trapezoidal rib) per unit width of slab. Hn and
// Hm in m; NiCm = 100·Ni, ProjecaoCm = 100·(Ns − Ni)/2 (one sloping side), VaoCm = 100·(De − Ni).
struct SecaoDaNervuraPorMetro {
  double area = 0;     // m²/m
  double yt = 0;       // m, from the centroid to the bottom face of the rib (the tensioned one)
  double inercia = 0;  // m⁴/m, about the centroid
};
// All zero when the arithmetic fails.
SecaoDaNervuraPorMetro SecaoDaNervura(double Hn, double Hm, double NiCm, double ProjecaoCm,
                                      double VaoCm);

// Inertia thickness: the solid slab with the inertia per unit width of the rib module,
// (12·I)^(1/3) with the I above. Returns m; 0 when the arithmetic fails.
double AlturaDeInerciaEquivalente(double Hn, double Hm, double NiCm, double ProjecaoCm,
                                  double VaoCm);

// The solid slab the ribbed one is reduced to, per rib module.
struct LajeEquivalente {
  double h = 0;     // Hm + Hn, m
  double bw = 0;    // (Ni + Ns)/2, m
  double ac = 0;    // concrete area of one rib with its flange De wide, m²
  double hc = 0;    // consumption thickness (concrete volume per area), m
  double hi = 0;    // inertia thickness, m
  double arib = 0;  // area of the trapezoidal rib, m²
  // The T section per metre whose inertia defines hi.
  SecaoDaNervuraPorMetro secao;
};
LajeEquivalente CalculaLajeEquivalente(const GeometriaDaNervura& g);

// Cracking moment of the slab per metre (NBR 6118:2014 17.3.1): Mr = α·fctm·I/yt of the T section
// (rib and flange), α = 1.2; not the rectangle Hi of the equivalent slab, whose centroid would sit
// at Hi/2 instead of high in the flange.
struct FissuracaoDaNervura {
  double alfa = kAlfaFissuracaoT;
  double fctm = 0;     // Pa
  double inercia = 0;  // m⁴/m
  double yt = 0;       // m
  double mr = 0;       // N·m/m
};
// fck in Pa; ErroDeCalculo for a section without inertia or centroid.
FissuracaoDaNervura CalculaFissuracaoDaNervura(const LajeEquivalente& eq, double fck);

// NBR 6118:2014 13.2.4.2: the flange at least 4 cm and 1/15 of the clear distance between ribs,
// ribs wider than 5 cm, spacing up to 90 cm, and ribs at least 12 cm wide beyond 65 cm.
enum class LimiteDaNervura {
  Atende,
  MesaMenorQue4cm,
  MesaMenorQueVaoSobre15,
  NervuraMenorQue5cm,
  EspacamentoAcimaDe90cm,
  NervuraEstreitaParaEspacamento,  // 65 < De < 90 cm with a mean width under 12 cm
};
struct VerificacaoDaNervura {
  LimiteDaNervura limite = LimiteDaNervura::Atende;
  double mesaMinima = 0;              // (De − Ns)/15, m
  bool espacamentoAcimaDe65 = false;  // warn and check the flange in bending
};
VerificacaoDaNervura VerificaLimitesDaNervura(const GeometriaDaNervura& g);

// Shear of one rib without stirrups: the slab's τRd, k and ρ1 over the rib width.
struct CisalhamentoDaNervura : ResistenciaSemEstribos {
  double vsd = 0;           // N per rib: γf·De·max(R1, R2)
  double tx = 0, ty = 0;    // mean stresses γf·De·R/Arib, Pa
  bool excede = false;      // Vsd > Vrd1
  bool tensaoAlta = false;  // and Tx above 0.8 MPa
};
// fck in Pa; De, bw and d in m; Arib in m²; R1, R2 in N/m.
CisalhamentoDaNervura CalculaCisalhamentoDaNervura(double fck, double gamaC, double gamaF,
                                                   double de, double bw, double d, double arib,
                                                   double r1, double r2);

// One design pass of a rib (x with d, y with dy): the T-section design with the flange De wide.
struct PassagemDaNervura {
  vigas::ResultadoSecaoT secao;
  double md = 0;              // N·m per rib
  bool adotouMinimo = false;  // As,min >= As
  double asAdotada = 0;       // cm² per rib: the summary's area
};
struct DadosDaPassagemDaNervura {
  double momento = 0;  // N·m per metre of slab, characteristic
  double d1 = 0;       // distance of the pass's bars to the bottom face, m (D1, or D1 + D2)
  double fck = 0;      // Pa
  Aco aco = Aco::CA50;
  double gamaC = 1.4, gamaS = 1.15, gamaF = 1.4;
};
PassagemDaNervura DimensionaPassagemDaNervura(const GeometriaDaNervura& g,
                                              const DadosDaPassagemDaNervura& dados);

// Steel ratio handed to the deflection estimate: As (cm²) as a percentage of Hi × De.
double TaxaDaNervura(double asCm2, double hi, double de);

// The rib module drawn in metres: two ribs under the flange, the bars' level at D1 when it is
// given (> 0), and the dimension lines named ("Ns") or valued in `u` ("Ns = 14 cm") as
// `comValores` says. The first rib's bars get the first label, the second's the second.
Desenho DesenhoDaSecaoNervurada(const GeometriaDaNervura& g, double d1, bool comValores,
                                const UnidadeDeCota& u = {},
                                const std::vector<std::string>& rotulosDasBarras = {});

// The panel of a ribbed slab read and checked, in SI: lengths in m, loads and strengths in Pa.
struct DadosDaLajeNervurada : DadosDaLaje {
  GeometriaDaNervura geometria;
};

// The whole design of a ribbed slab (Marcus case 1), in the order the memory tells it. When the
// x pass cannot be designed nothing after it is computed; when the y pass cannot, nothing after
// it either.
struct DimensionamentoDaLajeNervurada {
  double lx = 0, ly = 0;  // m, after Marcus' exchange
  bool vaosTrocados = false;
  LajeEquivalente equivalente;
  double d = 0;         // effective depth of the x bars, m
  double g = 0, p = 0;  // Pa: permanent with the self weight of Hc, total
  ReacoesDeApoio reacoes;
  MomentosDeMarcus momentos;
  CisalhamentoDaNervura cisalhamento;
  PassagemDaNervura x, y;
  double taxa = 0;  // %, handed to the deflection estimate
  FissuracaoDaNervura fissuracao;
  FlechaDaLaje flecha;
  double flechaLimite = 0;  // m, Lx/250
};
DimensionamentoDaLajeNervurada DimensionaLajeNervurada(const DadosDaLajeNervurada& dados);

const Painel& PainelLajeNervurada();

// The run of the module: reads the panel, writes the memory, the summary and the section picture.
void CalculaLajeNervurada(Calculo& c);

const DefinicaoDoModulo& ModuloLajeNervurada();

}  // namespace trelix::lajes
