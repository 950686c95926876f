// The worked footing and the typing of the footing panel, shared by the footing tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/entradas.h"
#include "modules/foundations/sapata.h"
#include "modules/foundations/sugestao_sapata.h"

namespace sapata_teste {

using namespace trelix;
using namespace trelix::fundacoes;

using Campos = std::vector<std::pair<std::string, std::string>>;

// The worked footing, in usual units: CA50, fck 250 kgf/cm², column 20 x 50 cm, Nk 100 Tf, no
// moments, Tadm 3 kgf/cm², default criteria.
inline const Campos kExemplo = {{sap::kTipoAco, "1"}, {sap::kFck, "250"}, {sap::kAp, "20"},
                                {sap::kBp, "50"},     {sap::kFzk, "100"}, {sap::kMkXX, "0"},
                                {sap::kMkYY, "0"},    {sap::kTadm, "3"}};

inline Campos Com(Campos base, const Campos& extra) {
  base.insert(base.end(), extra.begin(), extra.end());
  return base;
}

// The values of the worked footing as the suggestion reads them.
inline DadosDaSapata DadosDoExemplo() {
  DadosDaSapata d;
  d.nk = 1e6;
  d.xpil = 0.2;
  d.ypil = 0.5;
  d.fck = 25e6;
  d.tadm = 0.3e6;
  d.tadmMin = -0.01e6;
  d.d1 = 0.05;
  return d;
}

// Types the fields in order as the user would, the panel reacting after each edit.
inline Entradas Digita(const Campos& campos) {
  const Painel& painel = PainelSapata();
  Entradas e = Entradas::DoPainel(painel);
  for (const auto& [nome, valor] : campos) {
    EXPECT_TRUE(e.Define(nome, valor)) << nome << "=" << valor;
    SugestaoAoEditar(e, nome);
  }
  e.AplicaChaves(painel);
  return e;
}

// The same panel after the user turns the units switch on: every value converted to SI.
inline Entradas EmSI(Entradas e) {
  e.DefineUnidadesSI(true);
  SugestaoAoEditar(e, sap::kUnidadesSI);
  e.AplicaChaves(PainelSapata());
  return e;
}

}  // namespace sapata_teste
