// Material laws of NBR 6118:2014: each a small pure function of SI inputs, in the form the modules
// print them in their calculation memories.
#include "core/materiais.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/execucao.h"
#include "core/formato.h"

namespace trelix {
namespace {

struct DadosDoAco {
  std::string_view nome;
  double fyk;        // Pa
  double epsilonYd;  // –
};

constexpr DadosDoAco kAcos[] = {
    {"CA25", 250e6, 0.001035},
    {"CA50", 500e6, 0.00207},
    {"CA60", 600e6, 0.002484},
};

const DadosDoAco& Dados(Aco aco) {
  auto i = static_cast<int>(aco);
  if (i < 0 || i > 2) throw ErroDeCalculo("aço desconhecido");
  return kAcos[i];
}

// A law of a square root, a power or a quotient has no meaning for a zero, negative or non-finite
// argument: stop the run instead of printing "nan".
double Positivo(double v, std::string_view oque) {
  if (!std::isfinite(v) || v <= 0) throw ErroDeCalculo(std::string(oque) + " deve ser positivo");
  return v;
}

double EmMPa(double fck) {
  return Positivo(fck, "Fck") / 1e6;
}

}  // namespace

Aco AcoDoItem(int item) {
  if (item < 0 || item > 2) throw ErroDeCalculo("aço não escolhido");
  return static_cast<Aco>(item);
}

std::string_view NomeDoAco(Aco aco) {
  return Dados(aco).nome;
}
double Fyk(Aco aco) {
  return Dados(aco).fyk;
}
double EpsilonYd(Aco aco) {
  return Dados(aco).epsilonYd;
}

// fck often arrives as kgf/cm² × 0.1 × 1e6, a few ulps off the 50 MPa it stands for; 50 MPa itself
// belongs to the first branch.
bool FckAte50MPa(double fck) {
  return EmMPa(fck) <= 50 + kToleranciaDecimal;
}

double Fcd(double fck, double gamaC) {
  return Positivo(fck, "Fck") / Positivo(gamaC, "GamaC");
}
double Fyd(double fyk, double gamaS) {
  return Positivo(fyk, "Fyk") / Positivo(gamaS, "GamaS");
}

double AlfaC(double fck) {
  if (FckAte50MPa(fck)) return 0.85;
  return 0.85 * (1 - (EmMPa(fck) - 50) / 200);
}

double Lambda(double fck) {
  if (FckAte50MPa(fck)) return 0.8;
  return 0.8 - (EmMPa(fck) - 50) / 400;
}

double EpsilonCu(double fck) {
  if (FckAte50MPa(fck)) return 0.0035;
  return (2.6 + 35 * std::pow((90 - EmMPa(fck)) / 100, 4)) / 1000;
}

double KxLimite23(double epsilonCu) {
  Positivo(epsilonCu, "Ecd");
  return epsilonCu / (epsilonCu + 0.01);
}

double KxLimite34(double epsilonCu, double epsilonYd) {
  Positivo(epsilonCu, "Ecd");
  Positivo(epsilonYd, "Esd");
  return epsilonCu / (epsilonCu + epsilonYd);
}

double LimiteDeDutilidade(double fck) {
  return FckAte50MPa(fck) ? 0.45 : 0.35;
}

Kx34Adotado KxLimite34ComDutilidade(double kx34, double fck) {
  double limite = LimiteDeDutilidade(fck);
  if (kx34 > limite + kToleranciaDecimal) return {limite, true};
  return {kx34, false};
}

double TensaoNaBarraComprimida(double epsilon, Aco aco) {
  Finito(epsilon, "deformação da armadura comprimida");
  double epsilonYd = EpsilonYd(aco);
  // Strains are of the order of 1e-3: the tolerance is taken relative to the yield strain.
  if (epsilon > epsilonYd * (1 + kToleranciaDecimal)) return Fyk(aco);
  return Es * epsilon;
}

double Fctm(double fck) {
  double f = EmMPa(fck);
  if (FckAte50MPa(fck)) return 0.3 * std::pow(f, 2.0 / 3.0) * 1e6;
  return 2.12 * std::log(1 + 0.11 * f) * 1e6;
}

double FctkSup(double fck) {
  return 1.3 * Fctm(fck);
}
double FctkInf(double fck) {
  return 0.7 * Fctm(fck);
}
double Fctd(double fck, double gamaC) {
  return FctkInf(fck) / Positivo(gamaC, "GamaC");
}

double AlfaI(double fck) {
  return std::min(1.0, 0.8 + 0.2 * EmMPa(fck) / 80);
}

double Ecs(double fck, double alfaE) {
  double f = EmMPa(fck);
  double ai = AlfaI(fck) * Positivo(alfaE, "AlfaEc");
  if (FckAte50MPa(fck)) return ai * 5600 * std::sqrt(f) * 1e6;
  return ai * 21500 * std::cbrt(f / 10 + 1.25) * 1e6;
}

double Mr(double bw, double h, double fck) {
  Positivo(bw, "Bw");
  Positivo(h, "H");
  double f = EmMPa(fck);
  return 0.075 * bw * h * h * std::pow(f, 2.0 / 3.0) * 1e6;
}

double MrDeSecao(double alfa, double fct, double ic, double yt) {
  return Positivo(alfa, "Alfa") * Positivo(fct, "Fct") * Positivo(ic, "Ic") / Positivo(yt, "yt");
}

}  // namespace trelix
