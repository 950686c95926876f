// Interaction diagram of a reinforced section for a fixed axial force: the resisting moment pair
// (Mx, My) at failure for a sweep of neutral-axis directions.
#pragma once

#include "modules/columns/secao.h"

namespace trelix::pilares {

// Ultimate plane at position t ∈ [0, 1] along the failure domains (0 pure tension at −10‰, 1
// uniform compression at 2‰) for the direction θ (radians) whose compressed side is that of the
// largest projection on (−sin θ, cos θ).
TPlanoDeformacao plano_de_ruptura(const secao& s, double t, double theta);

struct PedidoDiagrama {
  double N = 0;  // design axial force, N, compression positive
  double anguloInicial = 0;   // degrees
  double anguloMaximo = 360;  // degrees
  double passo = 5;           // degrees
  int nPontos = 73;
};

struct ResultadoDiagrama {
  TMd md;           // nPontos entries; all zero when N lies outside [Nmin, Nmax]
  double Nmin = 0;  // pure tension, N
  double Nmax = 0;  // pure compression, N
  int falha = -1;   // first angle index whose search did not converge; -1 when none
  bool dentroDoIntervalo = false;
};

// Throws std::invalid_argument for a request that is not finite or has no points.
ResultadoDiagrama diagrama_interacao(const secao& s, const TConcreto& c, const TAco& a,
                                     const PedidoDiagrama& pedido);

}  // namespace trelix::pilares
