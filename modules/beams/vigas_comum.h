// Pieces the beam modules share: number pictures and comparisons of the memory, the reading of the
// factors and materials and the checks of bad input, the factor warning, the panel rows and the
// glossary lines they have in common, the classification of Kx and the memory lines that more
// than one module prints alike.
#pragma once

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/execucao.h"
#include "core/flexao.h"
#include "core/formato.h"
#include "core/materiais.h"
#include "core/painel.h"

namespace trelix::vigas {

// Comparisons of derived decimal quantities at a limit: a value within the tolerance of the limit
// is the limit.
inline bool Maior(double a, double b) {
  return a > b + kToleranciaDecimal;
}
inline bool Igual(double a, double b) {
  return std::fabs(a - b) <= kToleranciaDecimal;
}

inline constexpr double kGrau = std::numbers::pi / 180;
// Stirrups designed with more than this are not allowed (fywd <= 435 MPa).
inline constexpr double kFywdMaximo = 435e6;
// The bending of a rectangle (neutral axis, double and minimum reinforcement, the steel ratio
// limits) lives in core/flexao.h, shared with the slab and footing modules.
using trelix::kTaxaMaximaDeArmadura;
using trelix::kTaxaMinimaDeArmadura;

inline double Cot(double angulo) {
  return 1 / std::tan(angulo);
}

// The rectangular bending and the shear modules have always designed with the strength read in MPa
// and the load in kN (kN·m), brought back to Pa and N (N·m). The round trip moves the last bit of
// some values, and a memory line such as Delta (printed to three decimals of 1e14) shows it: the
// values pass through these so the issued reports stay as they are.
inline double ComoLidoEmMPa(double pa) {
  return pa / 1e6 * 1e6;
}
inline double ComoLidoEmKN(double n) {
  return n / 1000 * 1000;
}

// The partial factors, the concrete strength (Pa) and the steel that every beam section carries.
struct MateriaisDaViga {
  double gamaC = 1.4, gamaS = 1.15, gamaF = 1.4;
  double fck = 0;  // Pa
  Aco aco = Aco::CA50;
};

// What every beam section carries besides its load: the materials, and the width, the total height
// and the depth D1 of the bars from the tension face (m) of its web.
struct SecaoDaViga : MateriaisDaViga {
  double bw = 0, h = 0, d1 = 0;
};

// A size, strength or factor that is zero or negative cannot describe a beam: the formulas would
// "design" it anyway (a negative area, a root of a degenerate equation). D1 may be zero.
void ExigePositivos(Calculo& c, const SecaoDaViga& s);

// Stops with "Erro. D1 é maior que H!" when the bars lie outside the section.
void ExigeD1AteH(Calculo& c, double h, double d1);
// Stops with "Fck MAIOR QUE 90 MPa" (`fck` in Pa, as read) when the standard's laws end.
void ExigeFckAte90MPa(Calculo& c, double fck);

// The partial factors, the concrete strength (Pa, as read), the steel and the sizes of the web of a
// beam panel, read into `s` in this order; the factor warning titled `aviso` comes right after the
// factors (none when empty).
struct NomesDaSecao {
  const char *gamaC, *gamaS, *gamaF, *fck, *aco, *bw, *h, *d1;
};
void LeSecaoDaViga(Calculo& c, const NomesDaSecao& nomes, std::string_view aviso, SecaoDaViga& s);

// The warning (not a stop) for factors away from 1.4 / 1.15 / 1.4: `titulo` + "\r\nGamaC: " ...
void AvisaPonderadores(Calculo& c, std::string_view titulo, double gamaC, double gamaS,
                       double gamaF);

// Panel rows the beam modules share, with the captions, prompts and tips they all show (the rows
// of every module's panel are in core/painel.h).
// The "Seção" header, then the width, height and D1 of a rectangle in cm (help contexts from
// `primeiroHelp`, tags 2 to 4), then the "Solicitação" header.
std::vector<ItemDoPainel> LinhasDaSecaoRetangular(const char* bw, const char* h, const char* d1,
                                                  int primeiroHelp, const char* dicaDaAltura);
// "Momento (kgf.m)", the characteristic bending moment.
ItemDoPainel LinhaMomentoFletor(const char* nome, int helpContext, int tag);
// "Força (kgf)", the characteristic shear force.
ItemDoPainel LinhaForcaCortante(const char* nome, int helpContext, int tag);
// The stirrup rows of the shear and torsion criteria: the stirrup angle (90º or 45º), the angle of
// the compressed struts (model II: 30º to 45º) and the legs per stirrup.
ItemDoPainel LinhaAnguloDosEstribos(const char* nome, const char* dica);
ItemDoPainel LinhaAnguloDaBiela(const char* nome, int helpContext, int tag);
ItemDoPainel LinhaRamosPorEstribo(const char* nome, const char* dica, int helpContext, int tag);
ItemDoPainel ChaveGarantirDutilidade(const char* nome);
ItemDoPainel ChaveListarQuantidades(const char* nome);

// Glossary lines more than one beam module writes with the same text.
namespace glossario {
extern const char* const kMk;
extern const char* const kMd;
extern const char* const kHtotal;
extern const char* const kD1;
extern const char* const kD;
extern const char* const kBw;
extern const char* const kX;
extern const char* const kKx;
extern const char* const kBhaskara;
extern const char* const kAS;
extern const char* const kFctd;
extern const char* const kVk;
extern const char* const kVrd2;
extern const char* const kVrd3;
extern const char* const kVc;
extern const char* const kVsw;
}  // namespace glossario

// Glossary lines of the materials, the first seven of every beam module (Fck to Fyd).
extern const std::vector<std::string> kGlossarioMateriais;
// Those lines followed by the module's own.
std::vector<std::string> GlossarioDaViga(std::initializer_list<const char*> demais);

using trelix::EquacaoDaLinhaNeutra;
using trelix::EquacaoDaLinhaNeutraRetangular;
using trelix::ProfundidadeDaLinhaNeutra;

enum class ClasseDeKx { Nula, Negativa, Dominio2, Dominio3, Dupla };
ClasseDeKx ClassificaKx(double kx, double kx23, double kx34);

// The strain limits of a beam design (εyd, εcu) and the relative neutral-axis depths they give
// (Kx 2/3, Kx 3/4, the latter capped for ductility when asked), into a result that names them
// esd, ecu, kx23, kx34Calculado, kx34 and limitadoPelaDutilidade.
template <class Resultado>
void CalculaLimitesDeKx(Resultado& r, Aco aco, double fck, bool garantirDutilidade) {
  r.esd = EpsilonYd(aco);
  r.ecu = EpsilonCu(fck);
  r.kx23 = KxLimite23(r.ecu);
  r.kx34Calculado = KxLimite34(r.ecu, r.esd);
  r.kx34 = r.kx34Calculado;
  if (garantirDutilidade) {
    const Kx34Adotado adotado = KxLimite34ComDutilidade(r.kx34Calculado, fck);
    r.kx34 = adotado.kx;
    r.limitadoPelaDutilidade = adotado.limitadoPelaDutilidade;
  }
}

using trelix::ArmaduraDuplaRetangular;
using trelix::ArmaduraMinimaRetangular;
using trelix::CalculaArmaduraDuplaRetangular;
using trelix::CalculaArmaduraMinimaRetangular;

// Memory: "::DADOS DE ENTRADA::" and the factors and strengths every beam module starts with, in
// the number picture of the module (`figura`, e.g. "#####0.###").
void MemoriaMateriaisDeEntrada(Calculo& c, std::string_view figura, const MateriaisDaViga& m);
// Memory: the mean tensile strength Fctm (8.2.5), by the logarithm above 50 MPa, with fck written
// in the module's picture `figuraDoFck`.
void MemoriaFctm(Calculo& c, double fck, double fctm, std::string (*figuraDoFck)(double));
// Memory: Fctd from Fctm and the shear the section carries without stirrups, Vc0 (17.4.2.2), as
// the shear and torsion modules write them.
void MemoriaFctdEVc0(Calculo& c, double fctm, double gamaC, double fctd, double bw, double d,
                     double vc0);
// Memory: Vc1, Vc0 cut linearly to zero as Vsd approaches Vrd2; `recuo` goes before each line.
void MemoriaVc1(Calculo& c, const std::string& recuo, double vsd, double vc0, double vrd2,
                double vc1);
// Memory: the shear left to the stirrups, Vsw = Vsd − Vc1, zero when the concrete carries it all;
// `recuo` goes before each line and `marcaDoNegativo` (":::" or nothing) before a negative Vsw.
void MemoriaVsw(Calculo& c, const std::string& recuo, const std::string& marcaDoNegativo,
                double vsd, double vc1, double vswCalculado, double vsw);
// Memory: the stirrups `nome` (cm²/m) that carry Vsw, with the stirrup angle `alfa` and the strut
// angle `theta` written as the module gives them (degrees or radians).
void MemoriaAswDoCortante(Calculo& c, const std::string& recuo, const std::string& nome, double vsw,
                          double d, double fyd, double alfa, double theta, double asw);
// Memory: the minimum stirrups (17.4.1.1.1), with Fctm written in `figuraDoFctm`, and the area
// adopted, `as` (the minimum when `noMinimo`).
void MemoriaEstribosMinimos(Calculo& c, double fctm, std::string (*figuraDoFctm)(double), double bw,
                            double alfa, double fyk, double asMinimo, bool noMinimo, double as);
// Memory: "::PARÂMETROS DO DIAGRAMA PARÁBOLA-RETÂNGULO::" with αc and λ. Above 50 MPa the T
// section prints the factors as percentages (`percentualAcimaDe50`), the rectangle as factors.
void MemoriaDiagrama(Calculo& c, double fck, double alfaC, double lambda, bool percentualAcimaDe50);
// Memory: "::PROFUNDIDADE DA LINHA NEUTRA::" up to the values of a, b, c and Delta.
void MemoriaEquacaoDaLinhaNeutra(Calculo& c, const EquacaoDaLinhaNeutra& eq);
// Memory: the root taken ("Portanto:" ... ":::X = ").
void MemoriaProfundidade(Calculo& c, const EquacaoDaLinhaNeutra& eq, double x);
// Memory: "::DOMÍNIO DE DEFORMAÇÃO::" up to ":::Kx.Limite[3,4] = " (before the ductility lines).
void MemoriaLimitesDeKx(Calculo& c, Aco aco, double fck, double ecu, double esd, double kx23,
                        double kx34);
// Memory: "Kx obtido no dimensionamento:" and the classification line. Stops with "ERRO. Kx é
// negativo." for a negative Kx.
void MemoriaClassificacao(Calculo& c, double x, double d, double kx, double kx23, double kx34,
                          ClasseDeKx classe);

// Memory: "::QUANTIDADE E BITOLA CA50" + `sufixo` + "::" and one quantity line per diameter that
// fits a web bw wide (m) with the bar centres d1 (m) from its faces.
void ListaQuantidades(Calculo& c, const std::string& sufixo, double area, Aco aco, double bw,
                      double d1);

}  // namespace trelix::vigas
