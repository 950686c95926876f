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

namespace trelix::fundacoes {

namespace {

std::string F3(double v) {
  return FormatFloat("#####0.###", v);
}
std::string F2(double v) {
  return FormatFloat("#####0.##", v);
}

bool Menor(double a, double b) {
  return a < b - kToleranciaDecimal;
}

const double kTan30 = std::tan(std::numbers::pi / 6);

}  // namespace

double ArredondaPara5cm(double cm) {
  const double q = cm / 5;
  const double inteiro = std::round(q);
  if (std::fabs(q - inteiro) <= kToleranciaDecimal) return 5 * inteiro;
  return 5 * std::trunc(q) + 5;
}

NucleoDaBase CalculaNucleoDaBase(double nk, double mkx, double mky) {
  return {6 * std::fabs(mky) / nk, 6 * std::fabs(mkx) / nk};
}

bool DadosDaSugestaoValidos(const DadosDaSapata& d) {
  const std::array<double, 8> positivos = {d.xpil,  d.ypil,  d.fck,        d.tadm,
                                           d.gamaC, d.gamaF, d.gamaSapata, d.nk};
  for (double v : positivos)
    if (!(std::isfinite(v) && v > 0)) return false;
  if (!(std::isfinite(d.d1) && d.d1 >= 0)) return false;
  if (!std::isfinite(d.tadmMin) || !std::isfinite(d.mkx) || !std::isfinite(d.mky)) return false;
  const double tauRd2 = 0.27 * (1 - d.fck * 1e-6 / 250) * (d.fck / d.gamaC);
  return tauRd2 > 0;
}

namespace {

std::optional<SugestaoDeSapata> Sugere(const DadosDaSapata& d) {
  if (!DadosDaSugestaoValidos(d)) return std::nullopt;
  const double fcd = d.fck / d.gamaC;
  const double tauRd2 = 0.27 * (1 - d.fck * 1e-6 / 250) * fcd;

  SugestaoDeSapata s;
  std::vector<std::string>& m = s.fragmentoDimensoes;
  const double nk = d.nk;
  const double mx = std::fabs(d.mkx), my = std::fabs(d.mky);

  // Required area and equal overhangs in both directions.
  s.area = d.gamaSapata * nk / d.tadm;
  const double dif = d.ypil - d.xpil;
  s.ysapBalancos = 0.5 * dif + std::sqrt(0.25 * dif * dif + s.area);
  s.xsapBalancos = s.area / s.ysapBalancos;
  m.push_back("");
  m.push_back("::DIMENSÕES DA SAPATA::");
  m.push_back("  Majorador de carga, estimando peso próprio da sapata e solo sobre ela:");
  m.push_back("    GamaSapata = " + d.textoGamaSapata);
  m.push_back("  Cálculo de área necessária:");
  m.push_back("    ÁreaSapata = GamaSapata * Nk / Tadm ");
  m.push_back("    ÁreaSapata = " + F3(d.gamaSapata) + " * " + F3(nk) + " / " + F3(d.tadm) + " ");
  m.push_back("    :::ÁreaSapata = " + FormatFloat("#####0.####", s.area) + " m²");
  m.push_back("  Cálculo de balanços iguais nas duas direções:");
  m.push_back("    Dimensão da sapata na direção Y:");
  m.push_back("      Ysap = 0.5 * ( Ypil - Xpil ) + Sqrt ( 0.25 * ( Ypil - Xpil )² + AreaSap )");
  m.push_back("      Ysap = 0.5 * ( " + F3(d.ypil) + " - " + F3(d.xpil) + " ) + Sqrt ( 0.25 * ( " +
              F3(d.ypil) + " - " + F3(d.xpil) + " )² + " + F3(s.area) + " )");
  m.push_back("      :::Ysap = " + F2(s.ysapBalancos) + " m");
  m.push_back("    Dimensão da sapata na direção X:");
  m.push_back("      Xsap = AreaSap / Ysap");
  m.push_back("      Xsap = " + F2(s.area) + " / " + F3(s.ysapBalancos));
  m.push_back("      :::Xsap = " + F2(s.xsapBalancos) + " m");

  // Biaxial bending: enlarge by 5 % until both soil stresses are acceptable and the resultant
  // lies within the core of the base. The stresses alone do not suffice: the linear formula takes
  // tension, so with a negative minimum stress it accepts a resultant outside the core, even
  // outside the base, where the real edge pressure is far above the one computed. With moments
  // about both axes the core of each axis still leaves a corner in tension, so the whole base is
  // kept in compression too, as typed dimensions are.
  double x = s.xsapBalancos, y = s.ysapBalancos;
  if (d.mkx != 0 || d.mky != 0) {
    const NucleoDaBase nucleo = CalculaNucleoDaBase(nk, d.mkx, d.mky);
    for (;;) {
      s.wx = x * y * y / 6;
      s.wy = x * x * y / 6;
      s.sigmaMax = d.gamaSapata * nk / (x * y) + mx / s.wx + my / s.wy;
      s.sigmaMin = d.gamaSapata * nk / (x * y) - mx / s.wx - my / s.wy;
      if (s.sigmaMax <= d.tadm + kToleranciaDecimal &&
          s.sigmaMin >= d.tadmMin - kToleranciaDecimal && s.sigmaMin >= -kToleranciaDecimal &&
          !Menor(x, nucleo.xMinimo) &&
          !Menor(y, nucleo.yMinimo))
        break;
      if (s.ampliacoes == kMaximoDeAmpliacoes) return std::nullopt;
      x *= 1.05;
      y *= 1.05;
      ++s.ampliacoes;
    }
  }
  s.xsapAmpliado = x;
  s.ysapAmpliado = y;
  if (s.ampliacoes > 0) {
    s.neq = x * y * s.sigmaMax / d.gamaSapata;
    const double acrescimoX = (x / s.xsapBalancos - 1) * 100;
    const double acrescimoY = (y / s.ysapBalancos - 1) * 100;
    m.push_back("  Verificação de dimensões devido à FLEXÃO COMPOSTA OBLÍQUA:");
    m.push_back("    Dimensões aumentadas devido à excentricidade da carga:");
    m.push_back("      :::Xsap = " + F2(x) + " m ( acréscimo de " +
                FormatFloat("#####0.#", acrescimoX) + "% )");
    m.push_back("      :::Ysap = " + F2(y) + " m ( acréscimo de " +
                FormatFloat("#####0.#", acrescimoY) + "% )");
    if (acrescimoX > 100 || acrescimoY > 100)
      m.push_back("         *ATENÇÃO* DIMENSÕES MAJORADAS " + FormatFloat("#####0.#", acrescimoX) +
                  "% DEVIDO À F.C.O. !");
    m.push_back("    Módulo de resistência da sapata, direção X:");
    m.push_back("      Wx = Xsap * Ysap² / 6");
    m.push_back("      Wx = " + F3(x) + " * " + F3(y) + "² / 6");
    m.push_back("      :::Wx = " + F3(s.wx) + " m³");
    m.push_back("    Módulo de resistência da sapata, direção Y:");
    m.push_back("      Wy = Xsap² * Ysap / 6");
    m.push_back("      Wy = " + F3(x) + "² * " + F3(y) + " / 6");
    m.push_back("      :::Wy = " + F3(s.wy) + " m³");
    m.push_back("    Tensão máxima na base da sapata, considerando momentos:");
    m.push_back("      Tensão.Máx = GamaSapata * Fzk / ( Xsap * Ysap ) + Mx / Wx + My / Wy");
    m.push_back("      Tensão.Máx = " + F3(d.gamaSapata) + " * " + F3(nk) + " / ( " + F3(x) +
                " * " + F3(y) + " ) + " + F3(mx) + " / " + F3(s.wx) + " + " + F3(my) + " / " +
                F3(s.wy));
    m.push_back("      :::Tensão.Máx = " + FormatFloat("#####0.####", s.sigmaMax / 1e6) + " MPa");
    if (s.sigmaMax <= d.tadm + kToleranciaDecimal)
      m.push_back("         :::Tensão.Máx MENOR QUE tensão admissível no solo (" +
                  F3(d.tadm / 1e6) + " MPa) : OK!");
    m.push_back("    Tensão mínima na base da sapata, considerando momentos:");
    m.push_back("      Tensão.Mín = GamaSapata * Fzk / ( Xsap * Ysap ) - MkX / Wx - MkY / Wy");
    m.push_back("      Tensão.Mín = " + F3(d.gamaSapata) + " * " + F3(nk) + " / ( " + F3(x) +
                " * " + F3(y) + " ) - " + F3(mx) + " / " + F3(s.wx) + " - " + F3(my) + " / " +
                F3(s.wy));
    m.push_back("      :::Tensão.Mín = " + FormatFloat("#####0.####", s.sigmaMin / 1e6) + " MPa");
    if (s.sigmaMin > d.tadmMin + kToleranciaDecimal)
      m.push_back("         :::Tensão.Mín MAIOR QUE mínimo admitido em critério (" +
                  F3(d.tadmMin / 1e6) + " MPa) : OK!");
    m.push_back("    Força centrada equivalente:");
    m.push_back("      Nk.Centrado.Equivalente = Xsap * Ysap * SigmaMax / GamaSapata");
    m.push_back("      Nk.Centrado.Equivalente = " + F3(x) + " * " + F3(y) + " * " +
                F3(s.sigmaMax) + " / " + F3(d.gamaSapata));
    m.push_back("      :::Nk.Centrado.Equivalente = " + F3(s.neq) + " N ( acréscimo de " +
                FormatFloat("#####0.#", (s.neq / nk - 1) * 100) + "% )");
  }

  // Smallest plan side (NBR 6122 6.4.1).
  m.push_back("// NBR6122 , 6.4.1 ");
  m.push_back("  Verificação de dimensões mínimas:");
  if (Menor(x, kLadoMinimo)) {
    x = kLadoMinimo;
    m.push_back("    :::Xsap < 60cm      Será adotado Xsap = 60cm !");
  } else {
    m.push_back("    :::Xsap >= 60cm      OK!");
  }
  if (Menor(y, kLadoMinimo)) {
    y = kLadoMinimo;
    m.push_back("    :::Ysap < 60cm      Será adotado Ysap = 60cm !");
  } else {
    m.push_back("    :::Ysap >= 60cm      OK!");
  }
  const double xcm = ArredondaPara5cm(x * 100), ycm = ArredondaPara5cm(y * 100);
  s.xsap = xcm / 100;
  s.ysap = ycm / 100;
  m.push_back("  Dimensões arredondadas para múltiplo de 5cm:");
  m.push_back("    :::Xsap = " + F3(s.xsap) + " m");
  m.push_back("    :::Ysap = " + F3(s.ysap) + " m");

  // Heights.
  std::vector<std::string>& h = s.fragmentoAlturas;
  s.ca = (s.xsap - d.xpil) / 2;
  s.cb = (s.ysap - d.ypil) / 2;
  h.push_back("");
  h.push_back("::ALTURAS DA SAPATA::");
  h.push_back("  Balanço na direção X:");
  h.push_back("    Ca = ( Xsap - Xpil ) / 2");
  h.push_back("    Ca = ( " + F3(s.xsap) + " - " + F3(d.xpil) + " ) / 2");
  h.push_back("    :::Ca = " + F3(s.ca) + " m");
  h.push_back("  Balanço na direção Y:");
  h.push_back("    Cb = ( Ysap - Ypil ) / 2");
  h.push_back("    Cb = ( " + F3(s.ysap) + " - " + F3(d.ypil) + " ) / 2");
  h.push_back("    :::Cb = " + F3(s.cb) + " m");

  s.hRigidezX = (s.xsap - d.xpil) / 3;
  s.hRigidezY = (s.ysap - d.ypil) / 3;
  h.push_back("// NBR6118:2014 , 22.6.1");
  h.push_back("  Altura mínima para sapata RÍGIDA - Direção X:");
  h.push_back("    H.Mín.Rigidez.X = ( Xsap - Xpil ) / 3");
  h.push_back("    H.Mín.Rigidez.X = ( " + F3(s.xsap) + " - " + F3(d.xpil) + " ) / 3");
  h.push_back("    :::H.Mín.Rigidez.X = " + F3(s.hRigidezX) + " m");
  h.push_back("  Altura mínima para sapata RÍGIDA - Direção Y:");
  h.push_back("    H.Mín.Rigidez.Y = ( Ysap - Ypil ) / 3");
  h.push_back("    H.Mín.Rigidez.Y = ( " + F3(s.ysap) + " - " + F3(d.ypil) + " ) / 3");
  h.push_back("    :::H.Mín.Rigidez.Y = " + F3(s.hRigidezY) + " m");
  double maior = std::max(s.hRigidezX, s.hRigidezY);
  if (d.biela45) {
    s.hBielasX = (s.xsap - d.xpil) / 2;
    s.hBielasY = (s.ysap - d.ypil) / 2;
    h.push_back("  Altura mínima para bielas com 45º - Direção X:");
    h.push_back("    H.Mín.Bielas.X = ( Xsap - Xpil ) / 2");
    h.push_back("    H.Mín.Bielas.X = ( " + F3(s.xsap) + " - " + F3(d.xpil) + " ) / 2");
    h.push_back("    :::H.Mín.Bielas.X = " + F3(s.hBielasX) + " m");
    h.push_back("  Altura mínima para bielas com 45º - Direção Y:");
    h.push_back("    H.Mín.Bielas.Y = ( Ysap - Ypil ) / 2");
    h.push_back("    H.Mín.Bielas.Y = ( " + F3(s.ysap) + " - " + F3(d.ypil) + " ) / 2");
    h.push_back("    :::H.Mín.Bielas.Y = " + F3(s.hBielasY) + " m");
    maior = std::max({maior, s.hBielasX, s.hBielasY});
  }

  s.tauRd2 = tauRd2;
  s.hMinCis = d.gamaF * nk / (2 * (d.xpil + d.ypil) * tauRd2) + d.d1;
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
  h.push_back("      H.Mín.Cis = " + F3(d.gamaF) + " * " + F3(nk) + " / [ 2 * ( " + F3(d.xpil) +
              " + " + F3(d.ypil) + " ) * 0.27 * ( 1 - 1e-6 * " + FormatFloat("0.00e-0", d.fck) +
              " / 250 ) * " + FormatFloat("0.00e-0", fcd) + " ]");
  h.push_back("      :::H.Mín.Cis = " + F3(s.hMinCis) + " m");
  maior = std::max(maior, s.hMinCis);

  const double htcm = ArredondaPara5cm(maior * 100);
  s.htCalculado = htcm / 100;
  h.push_back("  Adota-se o maior valor calculado de altura total, em múltiplo de 5cm:");
  double ht = htcm;
  if (!Menor(htcm, kHtMinimo * 100)) {
    h.push_back("    :::Ht = " + F3(htcm / 100) + " m");
  } else {
    ht = kHtMinimo * 100;
    h.push_back("    Ht = " + F3(htcm / 100) + " m");
    h.push_back("  Como altura obtida menor que 40cm, adota-se:");
    h.push_back("    :::Ht = " + F3(kHtMinimo) + " m");
  }

  // Base prism (cm).
  double h0 = 0;
  h.push_back("  Determinação da altura do prisma-base:");
  if (d.talude) {
    const double h0a = ht - kTan30 * s.ca * 100;
    const double h0b = ht - kTan30 * s.cb * 100;
    s.h0a = h0a / 100;
    s.h0b = h0b / 100;
    h.push_back("    Altura ideal para talude natural de concreto - Direção A:");
    h.push_back("      H0a = Ht - tan ( 30 ) * Ca");
    h.push_back("      H0a = " + F3(ht / 100) + " - tan ( 30 ) * " + F3(s.ca));
    h.push_back("      :::H0a = " + F3(s.h0a) + " m");
    h.push_back("    Altura ideal para talude natural de concreto - Direção B:");
    h.push_back("      H0b = Ht - tan ( 30 ) * Cb");
    h.push_back("      H0b = " + F3(ht / 100) + " - tan ( 30 ) * " + F3(s.cb));
    h.push_back("      :::H0b = " + F3(s.h0b) + " m");
    h0 = std::max({0.0, h0a, h0b});
    h.push_back("    Maior valor obtido nas duas direções:");
    h.push_back("      H0 = " + F3(h0 / 100) + " m");
    if (ht / 3 > h0) {
      h0 = ht / 3;
      h.push_back("    Como H0 < Ht / 3 , faz-se:");
      h.push_back("      H0 = Ht / 3");
      h.push_back("      H0 = " + F3(ht / 100) + " / 3");
      h.push_back("      :::H0 = " + F3(h0 / 100) + " m");
    }
  } else {
    h0 = ht / 3;
    h.push_back("    H0 = Ht / 3");
    h.push_back("    H0 = " + F3(ht / 100) + " / 3");
    h.push_back("    :::H0 = " + F3(h0 / 100) + " m");
  }
  if (Menor(h0, kH0Minimo * 100)) {
    h0 = kH0Minimo * 100;
    h.push_back("    Como H0 < 0.2 m , faz-se:");
    h.push_back("      :::H0 = 0.2 m");
  }
  h0 = ArredondaPara5cm(h0);
  h.push_back(
      "  Adotando o maior valor calculado da altura do prisma, arrendondado para múltiplo de "
      "5cm:");
  h.push_back("    :::H0 = " + F3(h0 / 100) + " m");

  s.ht = ht / 100;
  s.h0 = h0 / 100;
  return s;
}

}  // namespace

std::optional<SugestaoDeSapata> SugereSapata(const DadosDaSapata& d) {
  try {
    auto s = Sugere(d);
    if (s && !(std::isfinite(s->xsap) && std::isfinite(s->ysap) && std::isfinite(s->ht) &&
               std::isfinite(s->h0)))
      return std::nullopt;
    return s;
  } catch (const ErroDeCalculo&) {
    // Values so extreme that a memory line cannot print them (an overflow): no suggestion.
    return std::nullopt;
  }
}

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
  const bool si = e.UnidadesSI();
  e.Campo(sap::kAs).texto = TextoDaDimensao(s->xsap, si);
  e.Campo(sap::kBs).texto = TextoDaDimensao(s->ysap, si);
  e.Campo(sap::kHt).texto = TextoDaDimensao(s->ht, si);
  e.Campo(sap::kH0).texto = TextoDaDimensao(s->h0, si);
}

}  // namespace trelix::fundacoes
