// Material laws of NBR 6118:2014 shared by every module: steel grades, the rectangular stress
// block, ultimate strains, neutral-axis depth limits, tensile strength and secant modulus of the
// concrete.
#pragma once

#include <string_view>

namespace trelix {

// Steel grades in the order of the modules' steel combo (item 0, 1, 2).
enum class Aco { CA25 = 0, CA50 = 1, CA60 = 2 };

// The grade of a combo item; ErroDeCalculo for an item out of 0..2 (none chosen is -1).
Aco AcoDoItem(int item);

std::string_view NomeDoAco(Aco aco);  // "CA25", "CA50", "CA60"
double Fyk(Aco aco);                  // Pa
// Design yield strain εyd: fixed per grade (fyk / (1.15 · 210 000 MPa), rounded), so it does not
// follow a γs the user changes.
double EpsilonYd(Aco aco);

inline constexpr double Es = 2.1e11;  // Pa, modulus of elasticity of the steel
// Unit weight of reinforced concrete, N/m³ (the self-weight of slabs and columns).
inline constexpr double kPesoEspecificoDoConcreto = 25000;
// Characteristic yield strength of CA50, Pa.
inline constexpr double kFykCA50 = 500e6;

// Every law below takes fck in Pa. The standard's formulas are written for fck in MPa, with
// their branch point at 50 MPa; ErroDeCalculo when fck is not a finite positive stress.
bool FckAte50MPa(double fck);  // fck <= 50 MPa: the first branch of every law

double Fcd(double fck, double gamaC);  // Pa
double Fyd(double fyk, double gamaS);  // Pa

// Rectangular stress block: the resultant of depth x over width bw is αc·fcd·λ·x·bw.
double AlfaC(double fck);      // αc, –
double Lambda(double fck);     // λ, –
double EpsilonCu(double fck);  // εcu, – (0.0035, not 3.5 ‰)

// Relative neutral-axis depth limits Kx = x/d.
double KxLimite23(double epsilonCu);                    // steel at 10 ‰
double KxLimite34(double epsilonCu, double epsilonYd);  // steel at yield
double LimiteDeDutilidade(double fck);                  // 0.45 up to 50 MPa, 0.35 above

struct Kx34Adotado {
  double kx;
  bool limitadoPelaDutilidade;  // kx34 was above the ductility limit and was replaced by it
};
Kx34Adotado KxLimite34ComDutilidade(double kx34, double fck);

// Stress of a compressed bar of strain ε's, Pa: fyk once past εyd, Es·ε's before. Callers divide
// by γs.
double TensaoNaBarraComprimida(double epsilon, Aco aco);

// Tensile strength of the concrete, Pa.
double Fctm(double fck);
double FctkSup(double fck);             // 1.3·fctm
double FctkInf(double fck);             // 0.7·fctm
double Fctd(double fck, double gamaC);  // fctk,inf / γc

// Secant modulus of the concrete, Pa; αE is the aggregate factor (1.0 for granite and gneiss).
double AlfaI(double fck);  // αi = 0.8 + 0.2·fck/80, at most 1.0
double Ecs(double fck, double alfaE = 1.0);

// Cracking moment of a rectangle bw × h (m), N·m: 1.5·0.3·fck^(2/3)·W0, the same law for every fck.
double Mr(double bw, double h, double fck);

// Shape factor α of the cracking moment (17.3.1): the plastic reserve of the tensioned concrete
// is smaller in a T section, whose web is narrow where the tension is.
inline constexpr double kAlfaFissuracaoRetangular = 1.5;
inline constexpr double kAlfaFissuracaoT = 1.2;  // T and double-T sections

// Cracking moment of any section, N·m (per metre when ic is per metre): Mr = α·fct·Ic/yt, with
// fct in Pa, Ic in m⁴ about the centroid and yt in m from the centroid to the tensioned face.
double MrDeSecao(double alfa, double fct, double ic, double yt);

}  // namespace trelix
