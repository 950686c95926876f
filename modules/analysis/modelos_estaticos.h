// The eight static models of the moments-and-deflections module: moments by beam theory, the
// governing moment and the deflection coefficient Alfa (δmax = Alfa·Ma·L²/(E·I)), and the bending
// moment along the span for the diagram. Loads are characteristic, moments positive numbers.
#pragma once

#include <string>

namespace trelix::analise {

// A: hinge–hinge, B: fixed–fixed, C: hinge–fixed, G: cantilever, each uniformly loaded (p per
// metre); D, E, F, H: the same supports with one concentrated load P at a from the left support
// (the hinge in F, the fixed end in H) and b from the other end, L = a + b.
enum class ModeloEstatico { A, B, C, D, E, F, G, H };

inline constexpr int kNumeroDeModelos = 8;

ModeloEstatico ModeloDoIndice(int i);     // 0 → A ... 7 → H
char LetraDoModelo(ModeloEstatico m);     // 'A' ... 'H'
bool CargaDistribuida(ModeloEstatico m);  // A, B, C, G
bool EmBalanco(ModeloEstatico m);         // G, H

struct MomentosDoModelo {
  double Positivo = 0;   // N·m, largest sagging moment (0 in cantilevers)
  double Negativo = 0;   // N·m, hogging moment at the fixed end (B, C, F, G, H)
  double NegativoA = 0;  // N·m, E: fixed end next to a
  double NegativoB = 0;  // N·m, E: fixed end next to b
  double Ma = 0;         // N·m, the moment that governs cracking for the deflection
  double Alfa = 0;       // deflection coefficient of the largest deflection (D: at midspan)
};

// p: load per metre (A, B, C, G) or concentrated (D, E, F, H); l: span; a, b: distances (L = a + b
// in D to H; a and b are ignored by the uniformly loaded models).
MomentosDoModelo CalculaMomentos(ModeloEstatico m, double p, double l, double a, double b);

// Alfa of E with a ≤ b: the largest deflection, not the one under the load.
double AlfaModeloE(double a, double b);
// Alfa of F with a from the hinge: the largest deflection, on either side of the load.
double AlfaModeloF(double a, double b);

// Bending moment at x from the left end (0 ≤ x ≤ L), sagging positive, N·m. The cantilevers are
// fixed at the left end.
double MomentoNaSecao(ModeloEstatico m, double p, double l, double a, double b, double x);

}  // namespace trelix::analise
