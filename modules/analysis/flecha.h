// Long-term deflection of a reinforced-concrete rectangular beam by NBR 6118:2014: cracking moment,
// secant modulus, cracked (stage II) section, Branson's equivalent inertia with a cap, creep by the
// dates of removal of the shoring and of interest, immediate and total deflection.
// All values in SI (N, m, Pa); steel areas in cm² as typed. The moments-and-deflections module and
// the beam pre-sizing both use it.
#pragma once

#include <string>
#include <vector>

#include "core/materiais.h"

namespace trelix::analise {

inline constexpr double kEsFlecha = Es;  // Pa, modulus of the steel in the deflection check
// A zero steel area still gives a finite stage II section: 0.01 cm² stands in for it.
inline constexpr double kAreaMinimaEstadioII = 1e-6;  // m²

// Cracking moment of a rectangle bw × h (m), N·m: 1.5·fctm·bw·h²/6 with the tensile strength of
// the concrete of its class (0.3·fck^(2/3) up to 50 MPa, 2.12·ln(1 + 0.11·fck) above).
double MomentoDeFissuracao(double bw, double h, double fck);

// αi = 0.8 + 0.2·fck/80 (fck in MPa), at most 1.0.
double AlfaIFlecha(double fck);
// Secant modulus, Pa, with the aggregate factor αE (`AlfaEc`).
double ModuloSecante(double fck, double alfaEc);

// Cracked section in stage II, tension steel only (the compression steel enters the creep factor).
struct EstadioII {
  double Xii = 0;  // m, neutral-axis depth
  double z = 0;    // m, lever arm D − Xii/3
  double Iii = 0;  // m⁴
};
// `as` in m² (already replaced by the stand-in when zero); d in m.
EstadioII SecaoFissurada(double bw, double d, double alfaE, double as);

// Data of the section step.
struct DadosDaSecao {
  double fck = 0;                                 // Pa
  double alfaEc = 1;                              // aggregate factor
  double bw = 0, h = 0, d1 = 0;                   // m
  double areaTracionada = 0, areaComprimida = 0;  // cm²
};

struct ResultadoDaSecao {
  bool fckAte50 = true;
  double AlfaI = 0;
  double Ecs = 0;  // Pa
  double Es = kEsFlecha;
  double D = 0;  // m
  double AlfaE = 0;
  double TaxaDeAcoTracionado = 0, TaxaDeAcoComprimido = 0;  // with the areas as typed
  double AsEstadioII = 0;                                   // m², the tension area or its stand-in
  EstadioII estadioII;
  double I = 0;   // m⁴, gross
  double Mr = 0;  // N·m
};

// Section step. ErroDeCalculo for a section that is not one (non-positive sizes or fck, a negative
// area, D1 beyond H).
ResultadoDaSecao CalculaSecao(const DadosDaSecao& dados);

struct InerciaEquivalente {
  double Branson = 0;  // m⁴, (Mr/Ma)³·I + (1 − (Mr/Ma)³)·Iii
  // Mr ≥ Ma and Branson's value below I: the section does not crack and keeps I. (Extrapolated
  // past Mr = Ma the formula only falls below I when Iii exceeds I, with heavy steel.)
  bool NaoFissurada = false;
  double Adotada = 0;     // m⁴, Branson, I when NaoFissurada, or the cap r·I
  bool Limitada = false;  // the cap was taken
};
// Ma > 0 (ErroDeCalculo otherwise); r is the largest share of I that may be taken, applied after
// the uncracked section has been given I.
InerciaEquivalente InerciaDeBranson(double mr, double ma, double i, double iii, double r);

// Creep function of the age in months: 0.68·0.996^t·t^0.32 up to 70 months, 2 beyond.
double Xi(double meses);
bool AcimaDe70Meses(double meses);

struct Fluencia {
  double t0 = 0, t1 = 0;  // months
  double Xi0 = 0, Xi1 = 0;
  double CoeficienteFluencia = 0;  // ξ(t1) − ξ(t0)
  double FatorFluencia = 0;        // CoeficienteFluência / (1 + 50·ρ')
};
// Days of shoring and since casting (t1 > t0 is the caller's check), compression steel ratio.
Fluencia CalculaFluencia(double diasComEscoramento, double diasDesdeConcretagem,
                         double taxaDeAcoComprimido);

struct Flechas {
  double P = 0;                     // G + Q
  double CargaQuasePermanente = 0;  // G + 0.3·Q
  double Imediata = 0;              // m
  double Total = 0;                 // m
};
// δ = Alfa·(CargaQuasePermanente/P)·Ma·L²/(Ecs·Ieq); total δ·(1 + FatorFluência).
// ErroDeCalculo when P, Ecs or Ieq is not positive.
Flechas CalculaFlechas(double alfa, double g, double q, double ma, double l, double ecs, double ieq,
                       double fatorFluencia);

// What the model step needs from the static model.
struct DadosDoModelo {
  double Ma = 0;        // N·m, governing moment (characteristic load)
  double Alfa = 0;      // deflection coefficient
  double L = 0;         // m
  double G = 0, Q = 0;  // N/m or N
  double r = 1;         // cap of the inertia, share of I
  double diasComEscoramento = 15, diasDesdeConcretagem = 2100;
  std::string textoDiasComEscoramento = "15", textoDiasDesdeConcretagem = "2100";
};

struct ResultadoDoModelo {
  InerciaEquivalente Ieq;
  Fluencia fluencia;
  Flechas flechas;
};

ResultadoDoModelo CalculaModelo(const ResultadoDaSecao& secao, const DadosDoModelo& dados);

// Memory texts that vary with the static model.
struct TextosDoModelo {
  std::string modeloFator;  // creep-factor template line
  std::string padraoTaxaComprimida = "#####0.###";
  std::string cabecalhoImediata = "::DEFORMAÇÃO ELÁSTICA IMEDIATA::";
  std::vector<std::string> linhasAlfa;
  std::string modeloFlecha;
  std::string cabecalhoTotal = "::DEFORMAÇÃO TOTAL (IMEDIATA + DIFERIDA)::";
};

// Memory lines of the section step (cracking moment, modulus, stage II section, inertias).
std::vector<std::string> MemoriaDaSecao(const DadosDaSecao& dados, const ResultadoDaSecao& s);
// Memory lines of the model step (quasi-permanent load, Branson, creep, deflections).
std::vector<std::string> MemoriaDoModelo(const ResultadoDaSecao& s, const DadosDoModelo& dados,
                                         const ResultadoDoModelo& m, const TextosDoModelo& t);

}  // namespace trelix::analise
