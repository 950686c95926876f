// Pre-sizing of beams and solid slabs (module 12, tabs "Vigas" and "Lajes"): upward searches over
// the section height that design the section at every height as modules 1, 2 and 5 do and keep the
// first height at which each design regime becomes possible, then a suggested height.
#pragma once

#include <functional>
#include <string>

#include "core/execucao.h"
#include "core/painel.h"
#include "modules/columns/predimensionamento_pilar.h"

namespace trelix::analise {

// Component names of the two panels, declared once.
namespace pdv {
inline constexpr const char* kLista = "PD_Vig_lEntrada";
inline constexpr const char* kAcoFlexao = "PD_Vig_cAcoFlexao";
inline constexpr const char* kAcoCisalhamento = "PD_Vig_cAcoCisalhamento";
inline constexpr const char* kFck = "PD_Vig_eFck";
inline constexpr const char* kBw = "PD_Vig_eBw";
inline constexpr const char* kMk = "PD_Vig_eMk";
inline constexpr const char* kFk = "PD_Vig_eFk";
inline constexpr const char* kExibirCriterios = "Switch9";
inline constexpr const char* kGamaC = "PD_Vig_eGamaC";
inline constexpr const char* kGamaS = "PD_Vig_eGamaS";
inline constexpr const char* kGamaF = "PD_Vig_eGamaF";
inline constexpr const char* kD1 = "PD_Vig_eD1";
inline constexpr const char* kPasso = "PD_Vig_ePasso";
inline constexpr const char* kUnidadesSI = "PD_Vig_cUnidadesSI";
}  // namespace pdv

namespace pdl {
inline constexpr const char* kLista = "PD_Laj_lEntrada";
inline constexpr const char* kAco = "PD_Laj_cAco";
inline constexpr const char* kFck = "PD_Laj_eFck";
inline constexpr const char* kLx = "PD_Laj_eLx";
inline constexpr const char* kLy = "PD_Laj_eLy";
inline constexpr const char* kG = "PD_Laj_eG";
inline constexpr const char* kQ = "PD_Laj_eQ";
inline constexpr const char* kExibirCriterios = "Switch10";
inline constexpr const char* kGamaC = "PD_Laj_eGamaC";
inline constexpr const char* kGamaS = "PD_Laj_eGamaS";
inline constexpr const char* kGamaF = "PD_Laj_eGamaF";
inline constexpr const char* kD1 = "PD_Laj_eD1";
inline constexpr const char* kCaso = "PD_Laj_cCaso";
inline constexpr const char* kPasso = "PD_Laj_ePasso";
inline constexpr const char* kUnidadesSI = "PD_Laj_cUnidadesSI";
}  // namespace pdl

// Texts the tabs show; the warning that the value is only a first one is the column tab's.
inline constexpr const char* kTextoValorDefinitivo = pilares::kTextoPilarValorDefinitivo;
inline constexpr const char* kTextoSemSolucao = "NÃO FOI POSSÍVEL ENCONTRAR SOLUÇÃO";
inline constexpr const char* kTextoInterrompido = "CÁLCULO INTERROMPIDO";

// A height not found (or found and then dropped) holds this; found heights are > 0.
inline constexpr double kNaoEncontrada = -1;
inline bool Encontrada(double h) {
  return h > 0;
}

// How a caller follows and stops a search, as for the column tab; both may be empty.
// `interromper` is polled after every height.
using AcompanhamentoDaBusca = pilares::AcompanhamentoDoPreDimensionamento;

// What the beam and the slab searches both take, in SI: the concrete's strength (Pa), the partial
// factors, the bars' distance D1 to the face (m) and the height step (m).
struct TDadosComunsDaBusca {
  double Fck = 0;
  double D1 = 0;
  double PassoAltura = 0;
  double GamaC = 1.4, GamaF = 1.4, GamaS = 1.15;
};

// Beam data in SI after reading (Pa, m, N·m, N).
struct TDadosDeEntradaViga : TDadosComunsDaBusca {
  double Bw = 0;
  double Mk = 0;  // its sign is ignored
  double Fk = 0;
  int TipoAcoFlexao = 1;        // 0 CA25, 1 CA50, 2 CA60
  int TipoAcoCisalhamento = 2;  // same coding
};

// Slab data in SI after reading (Pa, m, N/m²).
struct TDadosDeEntradaLaje : TDadosComunsDaBusca {
  double Lx = 0, Ly = 0;
  double G = 0, Q = 0;  // without self weight
  int Caso = 1;         // 1..6
  int TipoAco = 1;
};

// What ends a search besides its own limits.
struct FimDaBusca {
  bool interrompida = false;  // the caller's cancel
  bool falha = false;         // an arithmetic failure: the search found nothing it can stand by
  bool acoInvalido = false;   // steel item out of 0..2
  int alturas = 0;            // heights tried
};

// Flexural search of a beam: the first heights of double, single, domain-2 ("racionada") and
// minimum reinforcement.
struct FlexaoPreDimensionada : FimDaBusca {
  bool encontrada = false;  // dupla, simples and mínima all found
  double hDupla = kNaoEncontrada, hSimples = kNaoEncontrada;
  double hRacionada = kNaoEncontrada, hMinima = kNaoEncontrada;
  double hSugerida = 0;  // m; 0 when none
  std::string TextoResposta;
};
FlexaoPreDimensionada DimensionaFlexaoPura(const TDadosDeEntradaViga& DadosDeEntradaViga_,
                                           const AcompanhamentoDaBusca& acompanhamento = {});

// Shear search of a beam (truss model II, stirrups at 90°, struts at 45°): the first height at
// which the struts hold ("armadura máxima") and the first from which the minimum stirrups suffice.
struct CisalhamentoPreDimensionado : FimDaBusca {
  bool encontrada = false;  // both found
  double hMaxima = kNaoEncontrada, hMinima = kNaoEncontrada;
  double hSugerida = 0;
  std::string TextoResposta;
};
CisalhamentoPreDimensionado DimensionaCisalhamento(
    const TDadosDeEntradaViga& DadosDeEntradaViga_,
    const AcompanhamentoDaBusca& acompanhamento = {});

// The beam tab's answer from both searches.
struct RespostaDaViga {
  FlexaoPreDimensionada flexao;
  CisalhamentoPreDimensionado cisalhamento;
  bool cisalhamentoExecutado = false;  // not when the flexural search was stopped by the caller
  double hFlexao = 0, hCisalhamento = 0;
  double hSugerida = 0;  // the larger of the two when both searches succeeded, else 0
  std::string texto;     // the message box text; empty: no solution
  bool interrompida = false;
};
// `DadosDeEntradaViga_` as the tab reads it (bounds of D1 and of the step and the width already
// applied, see LimitesDaViga).
RespostaDaViga PreDimensionaViga(const TDadosDeEntradaViga& DadosDeEntradaViga_,
                                 const AcompanhamentoDaBusca& acompanhamento = {});

// The tab's silent bounds: D1 at least 1 cm, the step at least 0.5 cm; and the smallest width,
// 2·D1 + 3 cm (`larguraAdotada` when the typed width is below it).
struct LimitesDaViga {
  TDadosDeEntradaViga dados;
  bool larguraAdotada = false;
};
LimitesDaViga AplicaLimitesDaViga(TDadosDeEntradaViga dados);

// "ADOTADA LARGURA DE 11 cm"
std::string TextoLarguraAdotada(double bw);

// Slab search: per direction the first heights of the four flexural regimes, and the first height
// whose long-term deflection stays within Lx/250.
struct DirecaoDaLaje {
  double racionada = kNaoEncontrada, simples = kNaoEncontrada;
  double dupla = kNaoEncontrada, minima = kNaoEncontrada;
  // Racionada; else the mean of simples and dupla; else mínima; else 0.
  double Sugestao() const;
};

struct LajePreDimensionada : FimDaBusca {
  bool encontrada = false;  // mínima X, mínima Y and deformação found
  double lx = 0, ly = 0;    // spans used (exchanged for the symmetric cases when Ly < Lx)
  DirecaoDaLaje x, y;
  double deformacao = kNaoEncontrada;
  bool venceY = false;  // direction of the answer
  // The answer's heights, rounded up to 5 mm (not found: negative).
  double hSugerida = 0;
  double hDupla = kNaoEncontrada, hSimples = kNaoEncontrada;
  double hRacionada = kNaoEncontrada, hMinima = kNaoEncontrada;
  double hDeformacao = kNaoEncontrada;
  std::string TextoResposta;
};
// `DadosDeEntradaLaje_` with the step already held within 0.5 and 5 cm.
LajePreDimensionada DimensionaLaje(const TDadosDeEntradaLaje& DadosDeEntradaLaje_,
                                   const AcompanhamentoDaBusca& acompanhamento = {});

// `Numero` rounded to the nearest integer (halves to even), then up to a multiple of `Multiplo`
// unless it is one; `Numero` unchanged when that cannot be done (a zero multiple, a value that is
// not finite).
double ArredondaParaMultiplo(double Numero, int Multiplo);

const Painel& PainelPreDimensionamentoViga();
const Painel& PainelPreDimensionamentoLaje();

// The runs of the two tabs.
void CalculaPreDimensionamentoViga(Calculo& c);
void CalculaPreDimensionamentoLaje(Calculo& c);

// Module 12 with its three tabs "Pilares", "Vigas" and "Lajes".
const DefinicaoDoModulo& ModuloPreDimensionamento();

}  // namespace trelix::analise
