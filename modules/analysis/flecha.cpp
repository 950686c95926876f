// Deflection by equivalent inertia and creep: the computations, then the memory lines written from
// their results.
#include "modules/analysis/flecha.h"

#include <cmath>

#include "core/execucao.h"
#include "core/formato.h"
#include "core/materiais.h"

namespace trelix::analise {

namespace {

// Rejects zero, negative, infinite and NaN values alike. The negated test is true for NaN because
// every comparison with NaN is false, so a missing value throws ErroDeCalculo naming the quantity
// instead of reaching the formulas.
void ExigeFinitoPositivo(double v, const char* oque) {
  if (!(std::isfinite(v) && v > 0)) throw ErroDeCalculo(std::string(oque) + " deve ser positivo");
}

}  // namespace

// fck arrives in Pa and the sizes in m. fck·1e-6 gives MPa, and the MPa·m³ product is scaled by
// 1e6 to N·m. The 0.075 is 1.5·0.3/6: for bw = 0.2, h = 0.5 and fck = 25 MPa,
// 0.075·0.2·0.25·25^(2/3) ≈ 0.00375·8.55 ≈ 0.0321, so Mr ≈ 32 000 N·m.
double MomentoDeFissuracao(double bw, double h, double fck) {
  ExigeFinitoPositivo(bw, "Bw");
  ExigeFinitoPositivo(h, "H");
  ExigeFinitoPositivo(fck, "Fck");
  if (FckAte50MPa(fck)) return 0.075 * bw * h * h * std::pow(fck * 1e-6, 2.0 / 3.0) * 1e6;
  // Above 50 MPa the tensile strength follows the logarithmic law of the class.
  return 0.25 * bw * h * h * 2.12 * std::log(1 + 0.11 * fck * 1e-6) * 1e6;
}

// fck in Pa is divided by 1e6 to get MPa. For example, 25 MPa gives 0.8 + 0.2·25/80 = 0.8625, and
// the min caps the result at 1.0 from 80 MPa up.
double AlfaIFlecha(double fck) {
  return std::min(1.0, 0.8 + 0.2 * (fck / 1e6) / 80);
}

double ModuloSecante(double fck, double alfaEc) {
  ExigeFinitoPositivo(fck, "Fck");
  ExigeFinitoPositivo(alfaEc, "AlfaEc");
  const double ai = AlfaIFlecha(fck);
  if (FckAte50MPa(fck)) return ai * alfaEc * 5600 * std::sqrt(fck / 1e6) * 1e6;
  // Above 50 MPa the cube-root law applies. At 60 MPa it gives 21500·∛7.25 ≈ 21500·1.935 ≈ 41 600
  // MPa, before αi = 0.95 is applied.
  return ai * alfaEc * 21500 * std::cbrt((fck / 1e6) / 10 + 1.25) * 1e6;
}

// Xii is the positive root of bw·x²/2 = αE·As·(d − x), where the first moments of the compressed
// concrete and the transformed steel about the neutral axis are equal. With bw = 0.2, d = 0.45, αE
// = 8.7 and As = 6e-4 m²: αE·As = 0.00522, giving Xii ≈ 0.129 m, z ≈ 0.407 m and Iii ≈
// 0.00522·0.407·0.321 ≈ 6.8e-4 m⁴.
EstadioII SecaoFissurada(double bw, double d, double alfaE, double as) {
  ExigeFinitoPositivo(bw, "Bw");
  ExigeFinitoPositivo(alfaE, "AlfaE");
  ExigeFinitoPositivo(as, "área de aço");
  if (!(std::isfinite(d) && d >= 0)) throw ErroDeCalculo("altura útil negativa");
  EstadioII e;
  e.Xii = (alfaE * as / bw) * (std::sqrt(1 + 2 * bw * d / (alfaE * as)) - 1);
  e.z = d - e.Xii / 3;
  e.Iii = alfaE * as * e.z * (d - e.Xii);
  return e;
}

// Steps run in dependency order: Ecs before AlfaE, and D before the stage II section, which needs
// both. The areas arrive in cm² and are converted here with 1e-4 to m².
ResultadoDaSecao CalculaSecao(const DadosDaSecao& dados) {
  ExigeFinitoPositivo(dados.fck, "Fck");
  ExigeFinitoPositivo(dados.bw, "Bw");
  ExigeFinitoPositivo(dados.h, "H");
  // The negated comparisons also reject NaN.
  if (!(dados.d1 >= 0) || !(dados.areaTracionada >= 0) || !(dados.areaComprimida >= 0))
    throw ErroDeCalculo("cobrimento e áreas de aço não podem ser negativos");
  ResultadoDaSecao s;
  s.fckAte50 = FckAte50MPa(dados.fck);
  s.AlfaI = AlfaIFlecha(dados.fck);
  // ModuloSecante validates alfaEc, so a non-positive aggregate factor throws at this call.
  s.Ecs = ModuloSecante(dados.fck, dados.alfaEc);
  s.D = dados.h - dados.d1;
  // This check runs before D is used. A cover larger than the height would give a negative
  // effective depth, which SecaoFissurada would also reject, but with a less specific message.
  if (s.D < 0) throw ErroDeCalculo("D1 maior que H");
  s.AlfaE = s.Es / s.Ecs;
  const double bh = dados.bw * dados.h;
  // Example: 6 cm² in a 0.2 × 0.5 m section gives 6e-4 / 0.1 = 0.006, printed later as 0.60 %. The
  // ratios use the typed areas, so a zero compression area gives ρ' = 0.
  s.TaxaDeAcoTracionado = dados.areaTracionada * 1e-4 / bh;
  s.TaxaDeAcoComprimido = dados.areaComprimida * 1e-4 / bh;
  s.AsEstadioII = dados.areaTracionada == 0 ? kAreaMinimaEstadioII : dados.areaTracionada * 1e-4;
  s.estadioII = SecaoFissurada(dados.bw, s.D, s.AlfaE, s.AsEstadioII);
  // Gross inertia of the rectangle, e.g. 0.2·0.5³/12 ≈ 2.083e-3 m⁴.
  s.I = dados.bw * dados.h * dados.h * dados.h / 12;
  s.Mr = MomentoDeFissuracao(dados.bw, dados.h, dados.fck);
  return s;
}

InerciaEquivalente InerciaDeBranson(double mr, double ma, double i, double iii, double r) {
  ExigeFinitoPositivo(ma, "Ma");
  ExigeFinitoPositivo(i, "I");
  ExigeFinitoPositivo(r, "percentual da inércia");
  const double razao3 = std::pow(mr / ma, 3);
  InerciaEquivalente ieq;
  ieq.Branson = Finito(razao3 * i + (1 - razao3) * iii, "Ieq");
  // Relative tolerances: moments and inertias equal up to rounding count as equal.
  const bool fissura = ma > mr * (1 + kToleranciaDecimal);
  ieq.NaoFissurada = !fissura && ieq.Branson < i * (1 - kToleranciaDecimal);
  const double semLimite = ieq.NaoFissurada ? i : ieq.Branson;
  const double limite = r * i;
  // The tolerance keeps a value that equals the cap up to rounding from being reported as capped.
  ieq.Limitada = semLimite > limite * (1 + kToleranciaDecimal);
  ieq.Adotada = ieq.Limitada ? limite : semLimite;
  return ieq;
}

// The small tolerance makes exactly 70 months (for example 2100 days / 30) use the formula rather
// than the constant. The formula gives about 2.0 there, so the two branches meet.
bool AcimaDe70Meses(double meses) {
  return meses > 70 + kToleranciaDecimal;
}

// Negative or NaN ages throw. Example: 15 days is 0.5 months, so 0.68·0.996^0.5·0.5^0.32 ≈
// 0.68·0.998·0.801 ≈ 0.544.
double Xi(double meses) {
  if (!(std::isfinite(meses) && meses >= 0)) throw ErroDeCalculo("idade inválida");
  if (AcimaDe70Meses(meses)) return 2;
  return 0.68 * std::pow(0.996, meses) * std::pow(meses, 0.32);
}

// Days become months by /30, with no rounding. For 15 and 2100 days, ξ(0.5) ≈ 0.544 and ξ(70) ≈
// 2.000, so the coefficient is about 1.456. With ρ' = 0.005 the factor is 1.456/1.25 ≈ 1.165.
Fluencia CalculaFluencia(double diasComEscoramento, double diasDesdeConcretagem,
                         double taxaDeAcoComprimido) {
  Fluencia f;
  f.t0 = diasComEscoramento / 30;
  f.t1 = diasDesdeConcretagem / 30;
  f.Xi0 = Xi(f.t0);
  f.Xi1 = Xi(f.t1);
  f.CoeficienteFluencia = f.Xi1 - f.Xi0;
  f.FatorFluencia = f.CoeficienteFluencia / (1 + 50 * taxaDeAcoComprimido);
  return f;
}

// ma is the characteristic moment. Multiplying it by (G + 0.3·Q)/(G + Q) gives the quasi-permanent
// moment without recomputing the static model. Example: G = 10 000 and Q = 5 000 N/m give 11
// 500/15 000 ≈ 0.767 of Ma.
Flechas CalculaFlechas(double alfa, double g, double q, double ma, double l, double ecs, double ieq,
                       double fatorFluencia) {
  Flechas f;
  f.P = g + q;
  // The total load is checked before it divides, so G + Q = 0 throws ErroDeCalculo here.
  ExigeFinitoPositivo(f.P, "carga total");
  ExigeFinitoPositivo(ecs, "Ecs");
  ExigeFinitoPositivo(ieq, "Ieq");
  f.CargaQuasePermanente = g + 0.3 * q;
  f.Imediata = Finito(alfa * (f.CargaQuasePermanente / f.P) * ma * l * l / (ecs * ieq), "flecha");
  // The long-term part is FatorFluência times the immediate deflection, so a factor of 1.165 makes
  // the total 2.165 times the immediate value.
  f.Total = f.Imediata * (1 + fatorFluencia);
  return f;
}

// The order matters: the deflection uses the adopted, possibly capped, inertia and the creep
// factor computed just before it. secao must come from CalculaSecao for the same section.
ResultadoDoModelo CalculaModelo(const ResultadoDaSecao& secao, const DadosDoModelo& dados) {
  ResultadoDoModelo m;
  m.Ieq = InerciaDeBranson(secao.Mr, dados.Ma, secao.I, secao.estadioII.Iii, dados.r);
  m.fluencia = CalculaFluencia(dados.diasComEscoramento, dados.diasDesdeConcretagem,
                               secao.TaxaDeAcoComprimido);
  m.flechas = CalculaFlechas(dados.Alfa, dados.G, dados.Q, dados.Ma, dados.L, secao.Ecs,
                             m.Ieq.Adotada, m.fluencia.FatorFluencia);
  return m;
}

namespace {

// The ratio of the tension or compression steel (area in cm², sides as written).
void LinhasDaTaxa(std::vector<std::string>& l, const std::string& qual, const std::string& Qual,
                  double areaCm2, double taxa, const std::string& bw, const std::string& h) {
  // areaCm2 is printed converted to m² so the line matches the ratio. The ratio, a share, is
  // printed ×100 as a percentage.
  l.push_back("  Taxa de aço " + qual + ":");
  l.push_back("    TaxaDeAço" + Qual + " = ÁreaDeAço" + Qual + " / ( Bw * H )");
  l.push_back("    TaxaDeAço" + Qual + " = " + FormatFloat("#####0.######", areaCm2 * 1e-4) +
              " / ( " + bw + " * " + h + " )");
  l.push_back("    :::TaxaDeAço" + Qual + " = " + Ate2Casas(100 * taxa) + " %");
}

}  // namespace

// Lines follow the order in which CalculaSecao computes the values, and every result is read from
// s instead of recomputed, so the memory shows the numbers the deflection used. The input strings
// are formatted once to three decimals and reused in each formula line.
std::vector<std::string> MemoriaDaSecao(const DadosDaSecao& dados, const ResultadoDaSecao& s) {
  std::vector<std::string> l;
  const std::string bw = Ate3Casas(dados.bw), h = Ate3Casas(dados.h), fck = Ate3Casas(dados.fck);
  l.push_back("");
  l.push_back("::MOMENTO DE FISSURAÇÃO::");
  l.push_back("//NBR6118:2014 , 17.3.1");
  // s.fckAte50 selects the same branch MomentoDeFissuracao took, so the printed formula is the one
  // applied.
  if (s.fckAte50) {
    l.push_back("  Mr = 0.075 * Bw * H² * ( Fck * 1e-6 ) ^ ( 2 / 3 ) * 1e6");
    l.push_back("  Mr = 0.075 * " + bw + " * " + h + "² * ( " + fck +
                " * 1e-6 ) ^ ( 2 / 3 ) * 1e6");
  } else {
    l.push_back("  Mr = 0.25 * Bw * H² * 2.12 * ln( 1 + 0.11 * Fck * 1e-6 ) * 1e6");
    l.push_back("  Mr = 0.25 * " + bw + " * " + h + "² * 2.12 * ln( 1 + 0.11 * " + fck +
                " * 1e-6 ) * 1e6");
  }
  l.push_back("  :::Mr = " + Ate3Casas(s.Mr) + " N.m");

  l.push_back("");
  l.push_back("::INÉRCIA EQUIVALENTE PELO MÉTODO DE BRANSON::");
  l.push_back("//NBR6118:2014 , 8.2.8");
  if (s.fckAte50) {
    l.push_back("  Módulo de elasticidade secante do concreto (Fck até 50MPa):");
    l.push_back("    Ecs = AlfaI * AlfaEc * 5600 * Sqrt( Fck * 1e-6 ) * 1e6");
    l.push_back("    Ecs = " + Ate3Casas(s.AlfaI) + " * " + Ate3Casas(dados.alfaEc) +
                " * 5600 * Sqrt( " + fck + " * 1e-6 ) * 1e6");
  } else {
    l.push_back("  Módulo de elasticidade secante do concreto (Fck acima de 50MPa):");
    l.push_back("    Ecs = AlfaI * AlfaEc * 21500 * Power( Fck / 1e6 / 10 + 1.25 , 1 / 3 ) * 1e6");
    l.push_back("    Ecs = " + Ate3Casas(s.AlfaI) + " * " + Ate3Casas(dados.alfaEc) +
                " * 21.5 * 1e3 * 1 * Power( " + fck + " / 1e6 / 10 + 1.25 , 1 / 3 ) * 1e6");
  }
  // Ecs is in Pa, and /1e9 prints GPa, e.g. 2.415e10 → 24.15.
  l.push_back("    :::Ecs = " + FormatFloat("#####0.######", s.Ecs / 1e9) + " GPa");

  l.push_back("//NBR6118:2014 , 8.3.5");
  l.push_back("  Módulo de elasticidade do aço:");
  l.push_back("    :::Es = 210 GPa");

  l.push_back("  Altura útil:");
  l.push_back("    D = H - D1");
  l.push_back("    D = " + h + " - " + Ate3Casas(dados.d1));
  l.push_back("    :::D = " + Ate3Casas(s.D) + " m");

  l.push_back("  Razão entre módulos de elasticidade de aço e concreto:");
  l.push_back("    AlfaE = Es / Ecs");
  l.push_back("    AlfaE = " + Ate3Casas(s.Es) + " / " + Ate3Casas(s.Ecs));
  l.push_back("    :::AlfaE = " + Ate3Casas(s.AlfaE));

  LinhasDaTaxa(l, "tracionado", "Tracionado", dados.areaTracionada, s.TaxaDeAcoTracionado, bw, h);
  LinhasDaTaxa(l, "comprimido", "Comprimido", dados.areaComprimida, s.TaxaDeAcoComprimido, bw, h);

  const std::string as9 = FormatFloat("#####0.#########", s.AsEstadioII);
  const std::string alfaE = Ate3Casas(s.AlfaE), d = Ate3Casas(s.D);
  l.push_back("  Profundidade da linha neutra no estádio II:");
  l.push_back(
      "    Xii = ( AlfaE * ÁreaDeAçoTracionado / Bw ) * { -1 + Sqrt[ 1 + 2 * Bw * D / ( AlfaE * "
      "ÁreaDeAçoTracionado ) ] }");
  l.push_back("    Xii = ( " + alfaE + " * " + as9 + " / " + bw + " ) * { -1 + Sqrt[ 1 + 2 * " +
              bw + " * " + d + " / ( " + alfaE + " * " + as9 + " ) ] }");
  l.push_back("    :::Xii = " + Ate3Casas(s.estadioII.Xii) + " m");

  l.push_back("  Braço de alavanca no estádio II:");
  l.push_back("    z = D - Xii / 3");
  l.push_back("    z = " + d + " - " + Ate3Casas(s.estadioII.Xii) + " / 3");
  l.push_back("    :::z = " + Ate3Casas(s.estadioII.z) + " m");

  l.push_back("  Inércia da seção bruta:");
  l.push_back("    I = Bw * H³ / 12");
  l.push_back("    I = " + bw + " * " + h + "³ / 12");
  l.push_back("    :::I = " + CientificoTresCasas(s.I) + " m^4");

  l.push_back("  Inércia da seção fissurada e armada:");
  l.push_back("    Iii = AlfaE * ÁreaDeAçoTracionado * z * ( D - Xii )");
  l.push_back("    Iii = " + alfaE + " * " + as9 + " * " + Ate3Casas(s.estadioII.z) + " * ( " + d +
              " - " + Ate3Casas(s.estadioII.Xii) + " )");
  l.push_back("    :::Iii = " + CientificoTresCasas(s.estadioII.Iii) + " m^4");

  l.push_back("  Percentual da inércia fissurada e armada em relação à bruta:");
  // Example: 6.8e-4 / 2.083e-3 prints 32.6 %.
  l.push_back("    :::Iii / I = " + Ate1Casa(100 * s.estadioII.Iii / s.I) + " %");
  return l;
}

namespace {

// The three lines of ξ at one date.
void LinhasDeXi(std::vector<std::string>& l, const std::string& nome, const std::string& dias,
                const std::string& textoDias, double t, double xi) {
  // Uses the same test as Xi, so the text shows the constant exactly when the value is the
  // constant. t is the age in months, dias the name of the day count in the formula, and textoDias
  // its value as typed.
  if (AcimaDe70Meses(t)) {
    l.push_back("    Como " + textoDias + "/30 maior que 70, adota-se:");
    l.push_back("    :::" + nome + " = 2");
  } else {
    l.push_back("    " + nome + " = 0.68 * 0.996 ^ ( " + dias + " / 30 ) * ( " + dias +
                " / 30 ) ^ 0.32");
    l.push_back("    " + nome + " = 0.68 * 0.996 ^ ( " + Ate1Casa(t) + " ) * ( " + Ate1Casa(t) +
                " ) ^ 0.32");
    l.push_back("    :::" + nome + " = " + Ate3Casas(xi));
  }
}

// One of the two dates of the creep: its age in days and months, then ξ at that age.
struct NomesDaData {
  // Heading of the date block; xi and dias are the names that the formula lines print.
  const char* titulo;
  const char* data;  // "INICIAL" or "FINAL"
  const char* xi;
  const char* dias;
};
// Prints the age as typed and in months, then the ξ lines for that date.
void LinhasDaData(std::vector<std::string>& l, const NomesDaData& n, const std::string& textoDias,
                  double meses, double xi) {
  l.push_back(std::string("  ") + n.titulo + ":");
  l.push_back(std::string("    :::") + n.dias + " = " + textoDias + " dias (" + Ate1Casa(meses) +
              " meses)");
  l.push_back(std::string("  Coeficiente de fluência na DATA ") + n.data + ":");
  LinhasDeXi(l, n.xi, n.dias, textoDias, meses, xi);
}

}  // namespace

// Every value is read from m and s, so they must be the results computed from this same
// dadosModelo. t supplies the template lines that differ between static models.
std::vector<std::string> MemoriaDoModelo(const ResultadoDaSecao& s, const DadosDoModelo& dados,
                                         const ResultadoDoModelo& m, const TextosDoModelo& t) {
  std::vector<std::string> l;
  const Flechas& f = m.flechas;
  l.push_back("// NBR6118:2014 , 11.8.3.2");
  l.push_back("  Combinação quase permanente utilizada para cálculo da deformação:");
  l.push_back("    CargaQuasePermanente = G + 0.3 * Q");
  l.push_back("    CargaQuasePermanente = " + Ate3Casas(dados.G) + " + 0.3 * " +
              Ate3Casas(dados.Q));
  l.push_back("    :::CargaQuasePermanente = " + Ate3Casas(f.CargaQuasePermanente) + " N/m");

  const std::string mr = Ate3Casas(s.Mr), ma = Ate3Casas(dados.Ma), i = CientificoTresCasas(s.I);
  l.push_back("  Inércia equivalente pela fórmula de Branson:");
  l.push_back("    Ieq = ( Mr / Ma )³ * I + [ 1 - ( Mr / Ma )³ ] * Iii ");
  l.push_back("    Ieq = ( " + mr + " / " + ma + " )³ * " + i + " + [ 1 - ( " + mr + " / " + ma +
              " )³ ] * " + CientificoTresCasas(s.estadioII.Iii) + " ");
  if (m.Ieq.NaoFissurada) {
    l.push_back("    Ieq = " + CientificoTresCasas(m.Ieq.Branson) + " m^4");
    l.push_back("  Como Mr maior ou igual a Ma, a seção não fissura: adota-se Ieq = I !");
  }
  if (!m.Ieq.Limitada) {
    l.push_back("    :::Ieq = " + CientificoTresCasas(m.Ieq.Adotada) + " m^4");
    l.push_back("  Percentual da inércia equivalente de Branson em relação à bruta:");
    l.push_back("    :::Ieq / I = " + Ate1Casa(100 * m.Ieq.Adotada / s.I) + " %");
  } else {
    // Branson's value is printed here only if the uncracked block above has not already printed
    // it.
    if (!m.Ieq.NaoFissurada)
      l.push_back("    Ieq = " + CientificoTresCasas(m.Ieq.Branson) + " m^4");
    // r is a share and prints as a percentage, e.g. 0.8 → 80.0 %.
    l.push_back("  Como Ieq maior que " + Ate1Casa(100 * dados.r) +
                "% de I, adota-se Ieq = " + Ate1Casa(dados.r) + " * I !");
    l.push_back("    Ieq = PercentualMáximoInérciaBruta * I ");
    l.push_back("    Ieq = " + Ate1Casa(dados.r) + " * " + i + " ");
    l.push_back("    :::Ieq = " + CientificoTresCasas(m.Ieq.Adotada) + " m^4");
  }

  const Fluencia& fl = m.fluencia;
  l.push_back(" ");
  l.push_back("::CÁLCULO DO FATOR DE FLUÊNCIA::");
  l.push_back("// NBR6118:2014 , 17.3.2.1.2");
  LinhasDaData(l,
               {"Início de aplicação de cargas de longa duração (desescoramento)", "INICIAL",
                "CoeficienteFluênciaInicial", "DiasComEscoramento"},
               dados.textoDiasComEscoramento, fl.t0, fl.Xi0);
  LinhasDaData(l,
               {"Data para estimativa de deformação", "FINAL", "CoeficienteFluênciaFinal",
                "DiasDesdeConcretagem"},
               dados.textoDiasDesdeConcretagem, fl.t1, fl.Xi1);
  l.push_back("  Coeficiente de fluência DIFERIDA:");
  l.push_back("    CoeficienteFluência = CoeficienteFluênciaFinal - CoeficienteFluênciaInicial");
  l.push_back("    CoeficienteFluência = " + Ate3Casas(fl.Xi1) + " - " + Ate3Casas(fl.Xi0));
  l.push_back("    :::CoeficienteFluência = " + Ate3Casas(fl.CoeficienteFluencia));
  l.push_back("  Fator de fluência:");
  l.push_back(t.modeloFator);
  l.push_back("    FatorFluência = " + Ate3Casas(fl.CoeficienteFluencia) + " / ( 1 + 50 * " +
              FormatFloat(t.padraoTaxaComprimida, s.TaxaDeAcoComprimido) + " )");
  l.push_back("    :::FatorFluência = " + Ate3Casas(fl.FatorFluencia));

  // Deflections are in m, and ×100 prints cm. The formatted immediate deflection and the factor
  // are reused in each step of the total.
  const std::string fiCm = DuasCasas(100 * f.Imediata), fator = Ate3Casas(fl.FatorFluencia);
  l.push_back("");
  l.push_back(t.cabecalhoImediata);
  l.push_back("  Coeficiente de flecha do modelo estático:");
  for (const auto& linha : t.linhasAlfa) l.push_back(linha);
  l.push_back("  Flecha elástica imediata com inércia equivalente de Branson:");
  l.push_back(t.modeloFlecha);
  l.push_back("    FlechaImediata = " + Ate3Casas(dados.Alfa) + " * [ ( " +
              Ate3Casas(f.CargaQuasePermanente) + " / " + Ate3Casas(f.P) + " ) * " + ma + " * " +
              Ate3Casas(dados.L) + "² / ( " + Ate3Casas(s.Ecs) + " * " +
              CientificoTresCasas(m.Ieq.Adotada) + " ) ]");
  l.push_back("    :::FlechaImediata = " + fiCm + " cm");

  l.push_back("");
  l.push_back(t.cabecalhoTotal);
  l.push_back("  Flecha total (imediata+lenta) com inércia equivalente de Branson:");
  l.push_back("    FlechaTotal = FlechaImediata + FatorFluência * FlechaImediata");
  l.push_back("    FlechaTotal = " + fiCm + " + " + fator + " * " + fiCm);
  l.push_back("    FlechaTotal = " + fiCm + " * ( 1 + " + fator + " )");
  l.push_back("    FlechaTotal = " + fiCm + " * " + Ate3Casas(1 + fl.FatorFluencia));
  // The result line is formatted from f.Total, not recomputed from the rounded strings above, so
  // its last digit can differ from their product.
  l.push_back("    FlechaTotal = " + DuasCasas(100 * f.Total) + " cm      SOLUÇÃO!      ");
  return l;
}

}  // namespace trelix::analise
