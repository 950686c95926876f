// Column pre-sizing (module 12, tab "Pilares"): the axial force estimated from the building and
// the search of the smallest rectangle b × h that the section analysis can reinforce with bars on
// its four faces within a target ratio, with minimum moments, γn and local second order.
#pragma once

#include <functional>
#include <string>

#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/columns/secao.h"

namespace trelix::pilares {

// Component names of the panel, declared once.
namespace pdp {
inline constexpr const char* kLista = "PD_Pil_lEntrada";
inline constexpr const char* kAco = "ComboBox1";
inline constexpr const char* kFck = "PD_Pil_eFck";
inline constexpr const char* kAlturaLance = "PD_Pil_eAlturaLance";
inline constexpr const char* kQuantidadeDeTetos = "PD_Pil_eQuantidadeDeTetos";
inline constexpr const char* kAreaDeInfluencia = "PD_Pil_eAreaDeInfluencia";
inline constexpr const char* kExibirCriterios = "Switch8";
inline constexpr const char* kGamaC = "PD_Pil_eGamaC";
inline constexpr const char* kGamaS = "PD_Pil_eGamaS";
inline constexpr const char* kGamaF = "PD_Pil_eGamaF";
inline constexpr const char* kGamaA = "PD_Pil_eGamaA";
inline constexpr const char* kD1 = "PD_Pil_eD1";
inline constexpr const char* kCargaMedia = "PD_Pil_eCargaMedia";
inline constexpr const char* kIndiceEsbeltez = "PD_Pil_eIndiceEsbeltez";
inline constexpr const char* kTaxaArmadura = "PD_Pil_eTaxaArmadura";
inline constexpr const char* kPrecisao = "PD_Pil_ePrecisao";
inline constexpr const char* kPassoIncremental = "PD_Pil_ePassoIncremental";
inline constexpr const char* kUnidadesSI = "PD_Pil_UnidadesSI";
}  // namespace pdp

inline constexpr const char* kTextoPilarSemSolucao =
    "NÃO FOI ENCONTRADA SOLUÇÃO\r\nTENTE NOVAMENTE COM OUTROS VALORES";
inline constexpr const char* kTextoPilarValorDefinitivo =
    "ATENÇÃO\r\n\r\nVALOR DEFINITIVO A SER OBTIDO EM DIMENSIONAMENTO ESPECÍFICO";
inline constexpr const char* kTextoPilarInstabilidade = "INSTABILIDADE AO EXECUTAR PROCEDIMENTO";

// All data of one search (N, m, Pa; ratios as fractions).
struct TDadosDeEntradaPilar {
  double Fck = 0;
  double Fyk = kFykCA50;
  double Cobrimento = 0;
  double AlturaLance = 0;
  double CoeficienteFlambagemX = 1, CoeficienteFlambagemY = 1;
  double Nk = 0;
  double MkTx = 0, MkTy = 0, MkBx = 0, MkBy = 0;  // N·m
  double GamaC = 1.4, GamaF = 1.4, GamaS = 1.15;  // GamaF already times γa
  double TaxaProcurada = 0.04;                    // carried; the search does not consult it
  double LarguraInicial = 0, LarguraFinal = 0;
  double Passo = 0.05;  // smallest step, fraction of the dimension
  double PrecisaoEmMetros = 0.05;
  double TaxaMinimaDeArmaduraEmPercentual = 0.004;  // a fraction despite the name
  double TaxaMaximaDeArmaduraEmPercentual = 0.04;   // a fraction
  double DistanciaMinimaEntreArmadurasEmM = 0.02;
  double DistanciaMaximaEntreArmadurasEmM = 0.4;
  double DistanciaMaximaEntreArmadurasEmLarguras = 2;
  double FatorDeBitolaMaximaAdmissivel = 8;
  bool DesprezarSegundaOrdemQuandoPermitido = true;
  bool MomentosMinimoEmXeYConcomitantemente = true;
  bool GramposEnvolvemEstribos = false;
  bool PilarEmBalancoEmX = false, PilarEmBalancoEmY = false;
  // The largest slenderness a suggestion may have; the search never goes past 90 either.
  double IndiceDeEsbeltezMaximo = 90;
};

// How a caller follows and stops the search; both may be empty.
struct AcompanhamentoDoPreDimensionamento {
  ProgressoDoCalculo progresso;  // at most every 200 ms, the first trial always
  std::function<bool()> interromper;
};

struct PilarPreDimensionado {
  bool encontrado = false;  // the suggested dimensions and ratio are valid
  bool interrompido = false;
  bool falha = false;  // an error ended the search; `marcador` says where
  int marcador = 0;    // the stage reached (1001 start, 2001 width pass, 3001 trial, ...)
  int tentativas = 0;  // trials (b, h)
  double largura = 0, altura = 0;  // m, the suggestion
  double taxa = 0;                 // As / (b·h) of the last satisfactory candidate
};

// The first look at a trial section b × h (m): the least ratio, 0.15·Nd/(Ac·fyd) with Nd without
// γn or the typed one, and the slenderness of each direction.
struct EsbeltezDaTentativa {
  double rhoMin = 0;
  double bmin = 0;  // m, the smaller side
  double lambdaX = 0, lambdaY = 0;
};
EsbeltezDaTentativa AvaliaEsbeltez(const TDadosDeEntradaPilar& k, double b, double h);

// The design actions of a trial section (N, N·m): γn for thin columns (NBR 6118 13.2.3), the
// minimum first-order moments, αb and local second order by the standard column method in each
// direction, and of the three sections (top, middle, base) the one with the largest resultant,
// its moments raised to the minimum ones.
struct EsforcosDaTentativa {
  double gamaN = 1;
  double M1dminX = 0, M1dminY = 0;
  double MdTotX = 0, MdTotY = 0;  // the middle section, before the sign of its moment
  bool finitos = true;            // false: a second-order moment is not finite, `alvo` is unset
  TEsforcos alvo;                 // Nd, Mx, My of the governing section
};
EsforcosDaTentativa CalculaEsforcosDaTentativa(const TDadosDeEntradaPilar& k,
                                               const EsbeltezDaTentativa& e, double b, double h);

// `DimensionaPilar`: the search of the smallest satisfactory section.
PilarPreDimensionado DimensionaPilar(const TDadosDeEntradaPilar& DadosDeEntrada,
                                     const AcompanhamentoDoPreDimensionamento& acompanhamento = {});

// The panel's values in SI with the bounds of the tab applied (γa 1..2, λmax 35..89.9, step
// 0.5..33 %, precision 1..30 cm, ratio at least 0.4 %). The search keeps to that λmax.
struct LeituraDoPilar {
  TDadosDeEntradaPilar dados;
  double lambdaMaximo = 0;
  double gamaA = 1;
};
// Throws ErroDeCalculo for a field that is not a number.
LeituraDoPilar LeDadosDoPilar(const Entradas& e);

// "DIMENSÃO SUGERIDA\r\n14cm X 26cm\r\n\r\nÍNDICE DE ESBELTEZ ..."
std::string TextoDoPilarSugerido(const PilarPreDimensionado& r, double AlturaLance);

const Painel& PainelPreDimensionamentoPilar();

// The run of the tab "Pilares".
void CalculaPreDimensionamentoPilar(Calculo& c);

}  // namespace trelix::pilares
