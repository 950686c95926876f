// Suggested footing dimensions: computed from the typed values alone, so the window (while the
// user types), the command-line driver and the run of "CALCULAR" all get the same suggestion and
// the same memory fragments.
#include "modules/foundations/sugestao_sapata.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/execucao.h"
#include "core/formato.h"
#include "modules/foundations/sapata_comum.h"

namespace trelix::fundacoes {

// Rounds a length in centimetres up to the next multiple of 5, unless it already sits on one
// within kToleranciaDecimal (measured on cm/5), so 120.0000001 stays 120. Example: 123 cm gives q
// = 24.6, which is not near 25, so 5·24 + 5 = 125 cm. Because trunc goes toward zero, a negative
// input comes out one step higher: −7 cm gives 5·(−1) + 5 = 0.
double ArredondaPara5cm(double cm) {
  const double q = cm / 5;
  const double inteiro = std::round(q);
  if (std::fabs(q - inteiro) <= kToleranciaDecimal) return 5 * inteiro;
  return 5 * std::trunc(q) + 5;
}

// Least plan sides that keep the resultant inside the central core, from e = M/N ≤ side/6, so side
// ≥ 6·|M|/N. The moment about Y shifts the load along X, so mky sets the X minimum and mkx the Y
// one. Example: nk = 1000 kN and mky = 50 kN·m give xMinimo = 0.30 m. nk must be nonzero, which
// DadosDaSugestaoValidos checks before the suggestion uses it.
NucleoDaBase CalculaNucleoDaBase(double nk, double mkx, double mky) {
  return {6 * std::fabs(mky) / nk, 6 * std::fabs(mkx) / nk};
}

// Linear soil stress at the most and least loaded corners: the mean load (nk raised by gamaSapata)
// plus or minus both bending terms, taken with absolute moments so the sign of a moment never
// matters. Wx = X·Y²/6 resists mkx and Wy = X²·Y/6 resists mky. Example: 1.05·1000 kN on 2 × 2 m
// gives a mean of 262.5 kPa; mkx = 100 kN·m over Wx = 1.333 m³ adds 75 kPa, so σmax = 337.5 kPa
// and σmin = 187.5 kPa. A negative σmin means that corner is in tension.
TensoesNoSolo CalculaTensoesNoSolo(double gamaSapata, double nk, double mkx, double mky,
                                   double xsap, double ysap) {
  TensoesNoSolo t;
  t.wx = xsap * ysap * ysap / 6;
  t.wy = xsap * xsap * ysap / 6;
  const double media = gamaSapata * nk / (xsap * ysap);
  t.sigmaMax = media + std::fabs(mkx) / t.wx + std::fabs(mky) / t.wy;
  t.sigmaMin = media - std::fabs(mkx) / t.wx - std::fabs(mky) / t.wy;
  return t;
}

// 0.27·(1 − fck/250)·fcd, with fck converted from Pa to MPa only inside the bracket; the result is
// in Pa. Example: fck = 25 MPa and γc = 1.4 give 0.27·0.9·17.86 MPa = 4.34 MPa. At fck ≥ 250 MPa
// the value is zero or negative.
double TauRd2(double fck, double gamaC) {
  return 0.27 * (1 - fck * 1e-6 / 250) * (fck / gamaC);
}

// The strut-and-tie heights are set only when biela45 is on; otherwise they keep their defaults.
// hMinCis comes from setting τsd = γf·Nk/(2·(Xpil + Ypil)·h) equal to τRd2, solving for h and
// adding the cover depth d1.
AlturasLimite CalculaAlturasLimite(const DadosDaSapata& d, double xsap, double ysap) {
  AlturasLimite a;
  a.ca = (xsap - d.xpil) / 2;
  a.cb = (ysap - d.ypil) / 2;
  a.hRigidezX = (xsap - d.xpil) / 3;
  a.hRigidezY = (ysap - d.ypil) / 3;
  if (d.biela45) {
    a.hBielasX = (xsap - d.xpil) / 2;
    a.hBielasY = (ysap - d.ypil) / 2;
  }
  a.tauRd2 = TauRd2(d.fck, d.gamaC);
  a.hMinCis = d.gamaF * d.nk / (2 * (d.xpil + d.ypil) * a.tauRd2) + d.d1;
  return a;
}

// Every quantity that is later divided by, or multiplied into a size, must be finite and positive.
// d1 may be zero, and tadmMin and the moments may have any finite sign. The last test rejects an
// fck that leaves τRd2 ≤ 0, which would make hMinCis infinite or negative.
bool DadosDaSugestaoValidos(const DadosDaSapata& d) {
  const std::array<double, 8> positivos = {d.xpil,  d.ypil,  d.fck,        d.tadm,
                                           d.gamaC, d.gamaF, d.gamaSapata, d.nk};
  for (double v : positivos)
    if (!(std::isfinite(v) && v > 0)) return false;
  if (!(std::isfinite(d.d1) && d.d1 >= 0)) return false;
  if (!std::isfinite(d.tadmMin) || !std::isfinite(d.mkx) || !std::isfinite(d.mky)) return false;
  return TauRd2(d.fck, d.gamaC) > 0;
}

PlantaSugerida SugerePlanta(const DadosDaSapata& d) {
  PlantaSugerida s;
  const double nk = d.nk;
  // Required area and equal overhangs in both directions.
  s.area = d.gamaSapata * nk / d.tadm;
  // Equal overhangs mean X − Xpil = Y − Ypil, so X = Y − dif and Y·(Y − dif) = A, whose positive
  // root is taken. Example: Xpil = 0.2, Ypil = 0.5 and A = 4 m² give Y = 0.15 + √4.0225 = 2.156 m
  // and X = 1.856 m; both overhangs come to 0.828 m.
  const double dif = d.ypil - d.xpil;
  s.ysapBalancos = 0.5 * dif + std::sqrt(0.25 * dif * dif + s.area);
  s.xsapBalancos = s.area / s.ysapBalancos;

  // Biaxial bending: enlarge by 5 % until both soil stresses are acceptable and the resultant
  // lies within the core of the base. The stresses alone do not suffice: the linear formula takes
  // tension, so with a negative minimum stress it accepts a resultant outside the core, even
  // outside the base, where the real edge pressure is far above the one computed. With moments
  // about both axes the core of each axis still leaves a corner in tension, so the whole base is
  // kept in compression too, as typed dimensions are.
  double x = s.xsapBalancos, y = s.ysapBalancos;
  // With no moments the balanced sides are taken as they are: no stress check runs, and the stress
  // and modulus fields stay unset. With moments the unenlarged sides are tested first, so zero
  // enlargements is possible. Each failed pass scales both sides by the same factor, which keeps
  // their ratio. After kMaximoDeAmpliacoes enlargements the loop gives up with semTamanho, leaving
  // the final sizes unset.
  if (d.mkx != 0 || d.mky != 0) {
    const NucleoDaBase nucleo = CalculaNucleoDaBase(nk, d.mkx, d.mky);
    for (;;) {
      const TensoesNoSolo t = CalculaTensoesNoSolo(d.gamaSapata, nk, d.mkx, d.mky, x, y);
      s.wx = t.wx;
      s.wy = t.wy;
      s.sigmaMax = t.sigmaMax;
      s.sigmaMin = t.sigmaMin;
      if (s.sigmaMax <= d.tadm + kToleranciaDecimal &&
          s.sigmaMin >= d.tadmMin - kToleranciaDecimal && s.sigmaMin >= -kToleranciaDecimal &&
          !Menor(x, nucleo.xMinimo) && !Menor(y, nucleo.yMinimo))
        break;
      if (s.ampliacoes == kMaximoDeAmpliacoes) {
        s.semTamanho = true;
        return s;
      }
      x *= kFatorDeAmpliacao;
      y *= kFatorDeAmpliacao;
      ++s.ampliacoes;
    }
  }
  s.xsapAmpliado = x;
  s.ysapAmpliado = y;
  // Equivalent centred load: the load that would press the whole enlarged base at σmax, N =
  // X·Y·σmax/γ, with γ taken back out. It is set only when the base was enlarged.
  if (s.ampliacoes > 0) s.neq = x * y * s.sigmaMax / d.gamaSapata;

  // Smallest plan side (NBR 6122 6.4.1), then multiples of 5 cm.
  s.xsapNoMinimo = Menor(x, kLadoMinimo);
  s.ysapNoMinimo = Menor(y, kLadoMinimo);
  if (s.xsapNoMinimo) x = kLadoMinimo;
  if (s.ysapNoMinimo) y = kLadoMinimo;
  s.xsap = ArredondaPara5cm(x * 100) / 100;
  s.ysap = ArredondaPara5cm(y * 100) / 100;
  return s;
}

AlturasSugeridas SugereAlturas(const DadosDaSapata& d, double xsap, double ysap) {
  AlturasSugeridas s;
  // Fills the AlturasLimite part of the result, that is the overhangs, limits and τRd2, from the
  // rounded plan sides.
  static_cast<AlturasLimite&>(s) = CalculaAlturasLimite(d, xsap, ysap);
  double maior = std::max(s.hRigidezX, s.hRigidezY);
  if (d.biela45) maior = std::max({maior, s.hBielasX, s.hBielasY});
  maior = std::max(maior, s.hMinCis);

  // The heights are rounded to 5 cm, so they are worked in centimetres and stored in metres.
  const double htcm = ArredondaPara5cm(maior * 100);
  // htCalculado keeps the rounded height before the floor, for the memory's "Ht = … m" line when
  // the floor then governs.
  s.htCalculado = htcm / 100;
  s.htNoMinimo = Menor(htcm, kHtMinimo * 100);
  const double ht = s.htNoMinimo ? kHtMinimo * 100 : htcm;

  // Works in centimetres while ht is in cm and ca, cb are in metres. With the slope option, h0a
  // and h0b are the edge heights left when the top face drops at 30° over each overhang. A
  // negative result (an overhang longer than ht/tan 30°) is cut to zero. Ht/3 governs when larger.
  // Example: ht = 60 cm and ca = 0.83 m give 60 − 47.9 = 12.1 cm, below 20 cm, so H0 = 20 cm.
  double h0 = 0;
  s.h0Terco = ht / 3 / 100;
  if (d.talude) {
    const double h0a = ht - kTan30 * s.ca * 100;
    const double h0b = ht - kTan30 * s.cb * 100;
    s.h0a = h0a / 100;
    s.h0b = h0b / 100;
    h0 = std::max({0.0, h0a, h0b});
    s.h0Taludes = h0 / 100;
    s.h0NoTerco = ht / 3 > h0;
  }
  // Without the slope option H0 is Ht/3, and h0NoTerco keeps its default. The 0.20 m floor comes
  // next, and then rounding up to 5 cm. h0Terco is stored unrounded.
  if (!d.talude || s.h0NoTerco) h0 = ht / 3;
  s.h0NoMinimo = Menor(h0, kH0Minimo * 100);
  if (s.h0NoMinimo) h0 = kH0Minimo * 100;
  s.ht = ht / 100;
  s.h0 = ArredondaPara5cm(h0) / 100;
  return s;
}

namespace {

// "Ca = ( Xsap - Xpil ) / 2" and the like: a least height or overhang from one plan direction.
void BlocoDaDirecao(std::vector<std::string>& m, const char* titulo, std::string_view nome,
                    char eixo, double sapata, double pilar, const char* divisor, double valor) {
  // Writes four memory lines: the title, the formula with the axis letter in the side names, the
  // same formula with numbers, and the result on a line starting with ":::". divisor is the
  // literal text shown and is not used in any computation.
  const std::string n(nome), e(1, eixo);
  m.emplace_back(titulo);
  m.push_back("    " + n + " = ( " + e + "sap - " + e + "pil ) / " + divisor);
  m.push_back("    " + n + " = ( " + Ate3Casas(sapata) + " - " + Ate3Casas(pilar) + " ) / " +
              divisor);
  m.push_back("    :::" + n + " = " + Ate3Casas(valor) + " m");
}

// The soil stress lines of the enlarged base: "Tensão.Máx" with "+", "Tensão.Mín" with "-".
void BlocoDaTensao(std::vector<std::string>& m, const DadosDaSapata& d, const PlantaSugerida& s,
                   bool maxima) {
  // Uses the enlarged sides with the last loop pass's moduli and stresses, which belong to those
  // sides because the loop stops right after computing them. The moments are printed as absolute
  // values, matching CalculaTensoesNoSolo.
  const double x = s.xsapAmpliado, y = s.ysapAmpliado;
  const std::string nome = maxima ? "Tensão.Máx" : "Tensão.Mín";
  const std::string sinal = maxima ? " + " : " - ";
  m.push_back(maxima ? "    Tensão máxima na base da sapata, considerando momentos:"
                     : "    Tensão mínima na base da sapata, considerando momentos:");
  m.push_back("      " + nome + " = GamaSapata * Fzk / ( Xsap * Ysap )" +
              (maxima ? " + Mx / Wx + My / Wy" : " - MkX / Wx - MkY / Wy"));
  m.push_back("      " + nome + " = " + Ate3Casas(d.gamaSapata) + " * " + Ate3Casas(d.nk) +
              " / ( " + Ate3Casas(x) + " * " + Ate3Casas(y) + " )" + sinal +
              Ate3Casas(std::fabs(d.mkx)) + " / " + Ate3Casas(s.wx) + sinal +
              Ate3Casas(std::fabs(d.mky)) + " / " + Ate3Casas(s.wy));
  m.push_back("      :::" + nome + " = " + Ate4Casas((maxima ? s.sigmaMax : s.sigmaMin) / 1e6) +
              " MPa");
}

// The enlargement for biaxial bending, when the moments asked for one.
void FragmentoDaFlexaoObliqua(std::vector<std::string>& m, const DadosDaSapata& d,
                              const PlantaSugerida& s) {
  // Called only after at least one enlargement. The increase is measured against the balanced
  // sides, before the 60 cm floor and rounding. Example: if three passes of 5 % take 1.856 m to
  // 2.148 m, the line shows 15.8 %.
  const double x = s.xsapAmpliado, y = s.ysapAmpliado;
  const double acrescimoX = (x / s.xsapBalancos - 1) * 100;
  const double acrescimoY = (y / s.ysapBalancos - 1) * 100;
  m.push_back("  Verificação de dimensões devido à FLEXÃO COMPOSTA OBLÍQUA:");
  m.push_back("    Dimensões aumentadas devido à excentricidade da carga:");
  m.push_back("      :::Xsap = " + Ate2Casas(x) + " m ( acréscimo de " + Ate1Casa(acrescimoX) +
              "% )");
  m.push_back("      :::Ysap = " + Ate2Casas(y) + " m ( acréscimo de " + Ate1Casa(acrescimoY) +
              "% )");
  // The warning line is added only when either side has more than doubled.
  if (acrescimoX > 100 || acrescimoY > 100)
    m.push_back("         *ATENÇÃO* DIMENSÕES MAJORADAS " + Ate1Casa(acrescimoX) +
                "% DEVIDO À F.C.O. !");
  m.push_back("    Módulo de resistência da sapata, direção X:");
  m.push_back("      Wx = Xsap * Ysap² / 6");
  m.push_back("      Wx = " + Ate3Casas(x) + " * " + Ate3Casas(y) + "² / 6");
  m.push_back("      :::Wx = " + Ate3Casas(s.wx) + " m³");
  m.push_back("    Módulo de resistência da sapata, direção Y:");
  m.push_back("      Wy = Xsap² * Ysap / 6");
  m.push_back("      Wy = " + Ate3Casas(x) + "² * " + Ate3Casas(y) + " / 6");
  m.push_back("      :::Wy = " + Ate3Casas(s.wy) + " m³");
  BlocoDaTensao(m, d, s, true);
  // Each "OK!" line is added only when its own comparison holds. The maximum test uses the loop's
  // tolerance; the minimum test here is strict, with the tolerance added.
  if (s.sigmaMax <= d.tadm + kToleranciaDecimal)
    m.push_back("         :::Tensão.Máx MENOR QUE tensão admissível no solo (" +
                Ate3Casas(d.tadm / 1e6) + " MPa) : OK!");
  BlocoDaTensao(m, d, s, false);
  if (s.sigmaMin > d.tadmMin + kToleranciaDecimal)
    m.push_back("         :::Tensão.Mín MAIOR QUE mínimo admitido em critério (" +
                Ate3Casas(d.tadmMin / 1e6) + " MPa) : OK!");
  m.push_back("    Força centrada equivalente:");
  m.push_back("      Nk.Centrado.Equivalente = Xsap * Ysap * SigmaMax / GamaSapata");
  m.push_back("      Nk.Centrado.Equivalente = " + Ate3Casas(x) + " * " + Ate3Casas(y) + " * " +
              Ate3Casas(s.sigmaMax) + " / " + Ate3Casas(d.gamaSapata));
  m.push_back("      :::Nk.Centrado.Equivalente = " + Ate3Casas(s.neq) + " N ( acréscimo de " +
              Ate1Casa((s.neq / d.nk - 1) * 100) + "% )");
}

// Memory lines in the order SugerePlanta computes: the load factor as typed, the area, the
// equal-overhang sides, the enlargement when there was one, the 60 cm checks and the rounded
// sides. The reserve call only sets capacity.
std::vector<std::string> FragmentoDimensoes(const DadosDaSapata& d, const PlantaSugerida& s) {
  std::vector<std::string> m;
  m.reserve(64);
  m.push_back("");
  m.push_back("::DIMENSÕES DA SAPATA::");
  m.push_back("  Majorador de carga, estimando peso próprio da sapata e solo sobre ela:");
  m.push_back("    GamaSapata = " + d.textoGamaSapata);
  m.push_back("  Cálculo de área necessária:");
  m.push_back("    ÁreaSapata = GamaSapata * Nk / Tadm ");
  m.push_back("    ÁreaSapata = " + Ate3Casas(d.gamaSapata) + " * " + Ate3Casas(d.nk) + " / " +
              Ate3Casas(d.tadm) + " ");
  m.push_back("    :::ÁreaSapata = " + Ate4Casas(s.area) + " m²");
  m.push_back("  Cálculo de balanços iguais nas duas direções:");
  m.push_back("    Dimensão da sapata na direção Y:");
  m.push_back("      Ysap = 0.5 * ( Ypil - Xpil ) + Sqrt ( 0.25 * ( Ypil - Xpil )² + AreaSap )");
  m.push_back("      Ysap = 0.5 * ( " + Ate3Casas(d.ypil) + " - " + Ate3Casas(d.xpil) +
              " ) + Sqrt ( 0.25 * ( " + Ate3Casas(d.ypil) + " - " + Ate3Casas(d.xpil) + " )² + " +
              Ate3Casas(s.area) + " )");
  m.push_back("      :::Ysap = " + Ate2Casas(s.ysapBalancos) + " m");
  m.push_back("    Dimensão da sapata na direção X:");
  m.push_back("      Xsap = AreaSap / Ysap");
  m.push_back("      Xsap = " + Ate2Casas(s.area) + " / " + Ate3Casas(s.ysapBalancos));
  m.push_back("      :::Xsap = " + Ate2Casas(s.xsapBalancos) + " m");
  if (s.ampliacoes > 0) FragmentoDaFlexaoObliqua(m, d, s);
  m.push_back("// NBR6122 , 6.4.1 ");
  m.push_back("  Verificação de dimensões mínimas:");
  m.push_back(s.xsapNoMinimo ? "    :::Xsap < 60cm      Será adotado Xsap = 60cm !"
                             : "    :::Xsap >= 60cm      OK!");
  m.push_back(s.ysapNoMinimo ? "    :::Ysap < 60cm      Será adotado Ysap = 60cm !"
                             : "    :::Ysap >= 60cm      OK!");
  m.push_back("  Dimensões arredondadas para múltiplo de 5cm:");
  m.push_back("    :::Xsap = " + Ate3Casas(s.xsap) + " m");
  m.push_back("    :::Ysap = " + Ate3Casas(s.ysap) + " m");
  return m;
}

// Overhangs, rigidity, struts and the compressed strut of the suggested plan.
void FragmentoDasAlturasMinimas(std::vector<std::string>& h, const DadosDaSapata& d, double xsap,
                                double ysap, const AlturasSugeridas& s) {
  // Shows the same terms as CalculaAlturasLimite. The strut-and-tie blocks appear only with
  // biela45. fck (in Pa) and fcd = fck/γc are printed in exponent notation, so the line reads like
  // the formula.
  h.push_back("");
  h.push_back("::ALTURAS DA SAPATA::");
  BlocoDaDirecao(h, "  Balanço na direção X:", "Ca", 'X', xsap, d.xpil, "2", s.ca);
  BlocoDaDirecao(h, "  Balanço na direção Y:", "Cb", 'Y', ysap, d.ypil, "2", s.cb);
  h.push_back("// NBR6118:2014 , 22.6.1");
  BlocoDaDirecao(h, "  Altura mínima para sapata RÍGIDA - Direção X:", "H.Mín.Rigidez.X", 'X', xsap,
                 d.xpil, "3", s.hRigidezX);
  BlocoDaDirecao(h, "  Altura mínima para sapata RÍGIDA - Direção Y:", "H.Mín.Rigidez.Y", 'Y', ysap,
                 d.ypil, "3", s.hRigidezY);
  if (d.biela45) {
    BlocoDaDirecao(h, "  Altura mínima para bielas com 45º - Direção X:", "H.Mín.Bielas.X", 'X',
                   xsap, d.xpil, "2", s.hBielasX);
    BlocoDaDirecao(h, "  Altura mínima para bielas com 45º - Direção Y:", "H.Mín.Bielas.Y", 'Y',
                   ysap, d.ypil, "2", s.hBielasY);
  }
  h.push_back("// NBR6118:2014 , 19.5.3.1");
  h.push_back("  Altura mínima para tensão resistente máxima na diagonal comprimida:");
  h.push_back("    Tensão de cisalhamento solicitante:");
  h.push_back("      Tsd = GamaF * Nk / [ 2 * ( Xpil + Ypil ) * Hsap ]");
  h.push_back("    Tensão de cisalhamento máxima resistente:");
  h.push_back("      Trd2 = 0.27 * ( 1 - (1e-6) * Fck / 250 ) * Fcd");
  h.push_back("    Igualando Tsd = Trd2 e isolando H:");
  h.push_back(
      "      H.Mín.Cis = GamaF * Nk / [ 2 * ( Xpil + Ypil ) * 0.27 * ( 1 - 1e-6 * Fck / 250 ) * "
      "Fcd ]");
  h.push_back("      H.Mín.Cis = " + Ate3Casas(d.gamaF) + " * " + Ate3Casas(d.nk) + " / [ 2 * ( " +
              Ate3Casas(d.xpil) + " + " + Ate3Casas(d.ypil) + " ) * 0.27 * ( 1 - 1e-6 * " +
              FormatFloat("0.00e-0", d.fck) + " / 250 ) * " +
              FormatFloat("0.00e-0", d.fck / d.gamaC) + " ]");
  h.push_back("      :::H.Mín.Cis = " + Ate3Casas(s.hMinCis) + " m");
}

// "H0a = Ht - tan ( 30 ) * Ca": the base prism a 30° slope leaves over one overhang.
void BlocoDoTalude(std::vector<std::string>& h, char direcao, double ht, double balanco,
                   double h0) {
  // 'A' maps to suffix 'a' and 'B' to 'b' by letter offset; 'A' selects Ca and any other letter
  // selects Cb. ht, balanco and h0 come in metres.
  const std::string nome = std::string("H0") + static_cast<char>(direcao - 'A' + 'a');
  const std::string c = direcao == 'A' ? "Ca" : "Cb";
  h.push_back("    Altura ideal para talude natural de concreto - Direção " +
              std::string(1, direcao) + ":");
  h.push_back("      " + nome + " = Ht - tan ( 30 ) * " + c);
  h.push_back("      " + nome + " = " + Ate3Casas(ht) + " - tan ( 30 ) * " + Ate3Casas(balanco));
  h.push_back("      :::" + nome + " = " + Ate3Casas(h0) + " m");
}

// Follows the branches of SugereAlturas: a floored Ht shows its computed value and then 0.40 m.
// With the slope option it shows both slope heights, their maximum and, when Ht/3 governs, that
// value; without it, only Ht/3. After that come the 0.20 m floor and the rounded H0.
std::vector<std::string> FragmentoAlturas(const DadosDaSapata& d, double xsap, double ysap,
                                          const AlturasSugeridas& s) {
  std::vector<std::string> h;
  h.reserve(64);
  FragmentoDasAlturasMinimas(h, d, xsap, ysap, s);
  h.push_back("  Adota-se o maior valor calculado de altura total, em múltiplo de 5cm:");
  if (!s.htNoMinimo) {
    h.push_back("    :::Ht = " + Ate3Casas(s.htCalculado) + " m");
  } else {
    h.push_back("    Ht = " + Ate3Casas(s.htCalculado) + " m");
    h.push_back("  Como altura obtida menor que 40cm, adota-se:");
    h.push_back("    :::Ht = " + Ate3Casas(kHtMinimo) + " m");
  }
  h.push_back("  Determinação da altura do prisma-base:");
  if (d.talude) {
    BlocoDoTalude(h, 'A', s.ht, s.ca, s.h0a);
    BlocoDoTalude(h, 'B', s.ht, s.cb, s.h0b);
    h.push_back("    Maior valor obtido nas duas direções:");
    h.push_back("      H0 = " + Ate3Casas(s.h0Taludes) + " m");
    if (s.h0NoTerco) {
      h.push_back("    Como H0 < Ht / 3 , faz-se:");
      h.push_back("      H0 = Ht / 3");
      h.push_back("      H0 = " + Ate3Casas(s.ht) + " / 3");
      h.push_back("      :::H0 = " + Ate3Casas(s.h0Terco) + " m");
    }
  } else {
    h.push_back("    H0 = Ht / 3");
    h.push_back("    H0 = " + Ate3Casas(s.ht) + " / 3");
    h.push_back("    :::H0 = " + Ate3Casas(s.h0Terco) + " m");
  }
  if (s.h0NoMinimo) {
    h.push_back("    Como H0 < 0.2 m , faz-se:");
    h.push_back("      :::H0 = 0.2 m");
  }
  h.push_back(
      "  Adotando o maior valor calculado da altura do prisma, arrendondado para múltiplo de "
      "5cm:");
  h.push_back("    :::H0 = " + Ate3Casas(s.h0) + " m");
  return h;
}

}  // namespace

// The steps run in order and each can end the suggestion: valid inputs, a plan found within the
// enlargement limit, heights from the rounded plan, finite sizes, and then the two memory
// fragments. Finite inputs can still overflow to infinity in the products, which the isfinite
// check catches.
std::optional<SugestaoDeSapata> SugereSapata(const DadosDaSapata& d) {
  if (!DadosDaSugestaoValidos(d)) return std::nullopt;
  const PlantaSugerida planta = SugerePlanta(d);
  if (planta.semTamanho) return std::nullopt;
  SugestaoDeSapata s{planta, SugereAlturas(d, planta.xsap, planta.ysap), {}, {}};
  if (!(std::isfinite(s.xsap) && std::isfinite(s.ysap) && std::isfinite(s.ht) &&
        std::isfinite(s.h0)))
    return std::nullopt;
  try {
    s.fragmentoDimensoes = FragmentoDimensoes(d, s);
    s.fragmentoAlturas = FragmentoAlturas(d, s.xsap, s.ysap, s);
  } catch (const ErroDeCalculo&) {
    // Values so extreme that a memory line cannot print them (an overflow): no suggestion.
    return std::nullopt;
  }
  return s;
}

// Any field that raises ErroDeCalculo ends the read with no data. Nk is raised to kCargaMinima
// before use. The three partial factors are read as plain numbers, with no unit conversion.
std::optional<DadosDaSapata> LeDadosDaSugestao(const Entradas& e) {
  try {
    DadosDaSapata d;
    d.nk = std::max(e.NumeroSI(sap::kFzk), kCargaMinima);
    d.xpil = e.NumeroSI(sap::kAp);
    d.ypil = e.NumeroSI(sap::kBp);
    d.fck = e.NumeroSI(sap::kFck);
    d.tadm = e.NumeroSI(sap::kTadm);
    d.tadmMin = e.NumeroSI(sap::kTadmMinima);
    d.d1 = e.NumeroSI(sap::kD1);
    d.gamaC = e.Numero(sap::kGamaC);
    d.gamaF = e.Numero(sap::kGamaF);
    d.gamaSapata = e.Numero(sap::kGamaSapata);
    d.textoGamaSapata = e.Texto(sap::kGamaSapata);
    // A moment not typed yet is no moment: the suggestion need not wait for both.
    d.mkx = e.Texto(sap::kMkXX).empty() ? 0 : e.NumeroSI(sap::kMkXX);
    d.mky = e.Texto(sap::kMkYY).empty() ? 0 : e.NumeroSI(sap::kMkYY);
    d.talude = e.Ligado(sap::kTalude);
    d.biela45 = e.Ligado(sap::kBiela45);
    return d;
  } catch (const ErroDeCalculo&) {
    return std::nullopt;
  }
}

std::string TextoDaDimensao(double metros, bool unidadesSI) {
  // Digits enough that the field read back is the suggestion itself in either system: a typed
  // size equal to the suggestion is the suggested one.
  return TextoNaUnidade(metros, Unidade::ComprimentoCm, unidadesSI);
}

bool DisparaSugestao(const std::string& campo) {
  // Every value the suggestion depends on, so the fields never show a suggestion made for values
  // the user has since changed. The four dimension fields are the user's own: no reaction.
  static const std::array<std::string_view, 17> kCampos = {sap::kAp,
                                                           sap::kBp,
                                                           sap::kFzk,
                                                           sap::kMkXX,
                                                           sap::kMkYY,
                                                           sap::kTadm,
                                                           sap::kGamaSapata,
                                                           sap::kTadmMinima,
                                                           sap::kTalude,
                                                           sap::kBiela45,
                                                           sap::kLimitarTensaoBasePilar,
                                                           sap::kUtilizarIdeais,
                                                           sap::kFck,
                                                           sap::kD1,
                                                           sap::kGamaC,
                                                           sap::kGamaF,
                                                           sap::kUnidadesSI};
  return std::find(kCampos.begin(), kCampos.end(), campo) != kCampos.end();
}

// Each triggering edit enables all four dimension fields again. With the option off, only the edit
// of the toggle itself clears them; other edits leave the user's sizes in place.
void SugestaoAoEditar(Entradas& e, const std::string& campo) {
  if (!DisparaSugestao(campo)) return;
  static const std::array<const char*, 4> kDimensoes = {sap::kAs, sap::kBs, sap::kH0, sap::kHt};
  for (const char* nome : kDimensoes) e.Campo(nome).habilitado = true;
  if (!e.Ligado(sap::kUtilizarIdeais)) {
    // Switched off: the fields are emptied for the user's own dimensions.
    if (campo == sap::kUtilizarIdeais)
      for (const char* nome : kDimensoes) e.Campo(nome).texto.clear();
    return;
  }
  // A required value still empty clears only the two plan sides; the heights keep their text.
  for (const char* nome : {sap::kFzk, sap::kTadm, sap::kGamaSapata, sap::kAp, sap::kBp, sap::kFck})
    if (e.Texto(nome).empty()) {
      e.Campo(sap::kAs).texto.clear();
      e.Campo(sap::kBs).texto.clear();
      return;
    }
  const auto dados = LeDadosDaSugestao(e);
  if (!dados) return;
  const auto s = SugereSapata(*dados);
  if (!s) return;  // no size found: the fields keep what they had
  // All four fields are written in the current unit system, so a later run reading them back gets
  // the suggested sizes.
  const bool si = e.UnidadesSI();
  e.Campo(sap::kAs).texto = TextoDaDimensao(s->xsap, si);
  e.Campo(sap::kBs).texto = TextoDaDimensao(s->ysap, si);
  e.Campo(sap::kHt).texto = TextoDaDimensao(s->ht, si);
  e.Campo(sap::kH0).texto = TextoDaDimensao(s->h0, si);
}

}  // namespace trelix::fundacoes
