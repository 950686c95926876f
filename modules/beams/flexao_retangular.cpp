// Module 1: pure bending of a rectangular section. The panel is read into SI values, the design is
// computed first (DimensionaSecaoRetangular), then the memory the engineer signs is written from
// its result (each formula as a template, then with the numbers, then the result).
#include "modules/beams/flexao_retangular.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/armaduras.h"
#include "core/dados_de_entrada.h"
#include "core/formato.h"
#include "core/materiais.h"
#include "core/valores_comuns.h"
#include "modules/beams/vigas_comum.h"

namespace trelix::vigas {

namespace {

Painel CriaPainel() {
  Painel p = NovoPainel(1, fr::kLista, fr::kUnidadesSI, fr::kExibirCriterios);
  // The items are the concatenated groups in panel order: materials, rectangular section,
  // characteristic moment, partial factors, then the ductility, quantity, spacing and SI switches.
  p.itens = JuntaLinhas({
      LinhasDosMateriais(fr::kTipoAco, "Categoria do aço da armadura longitudinal", fr::kFck, 101),
      LinhasDaSecaoRetangular(fr::kBw, fr::kH, fr::kD1, 102, "Altura total da seção"),
      {LinhaMomentoFletor(fr::kMk, 105, 5)},
      LinhasDosPonderadores(fr::kExibirCriterios, fr::kGamaC, fr::kGamaS, fr::kGamaF, 106, 6,
                            "Majorador do momento fletor solicitante"),
      {ChaveGarantirDutilidade(fr::kGarantirDutilidade),
       ChaveListarQuantidades(fr::kListarQuantidades),
       ChaveListarEspacamentos(fr::kListarEspacamentos, "0"), ChaveUnidadesSI(fr::kUnidadesSI)},
  });
  return p;
}

// Glossary lines shared by the single and double variants.
const std::vector<std::string> kGlossarioAcoes = {glossario::kMk, glossario::kMd,
                                                  glossario::kHtotal};
const std::vector<std::string> kGlossarioSecao = {glossario::kD1, glossario::kD, glossario::kBw,
                                                  glossario::kX, glossario::kKx};

// Builds the glossary in report order: materials, actions, the M1d/M2d terms only for double
// reinforcement, then the section terms. A single-reinforcement run ends with Bhaskara and AS, so
// it gets three action lines plus five section lines plus two more after the materials. A double
// run adds KxLim before Bhaskara and the AS1, AS2, ASt and ASc entries after it.
std::vector<std::string> Glossario(bool dupla) {
  std::vector<std::string> g = kGlossarioMateriais;
  g.insert(g.end(), kGlossarioAcoes.begin(), kGlossarioAcoes.end());
  if (dupla) {
    g.push_back(
        "M1d: momento da armadura tracionada e área de concreto comprimida com máx. altura adm.");
    g.push_back("M2d: momento de parte da armadura tracionada e a comprimida.");
  }
  g.insert(g.end(), kGlossarioSecao.begin(), kGlossarioSecao.end());
  if (!dupla) {
    g.push_back(glossario::kBhaskara);
    g.push_back(glossario::kAS);
    return g;
  }
  g.push_back("KxLim: profundidade relativa da linha neutra limite entre armadura simples e dupla");
  g.push_back(glossario::kBhaskara);
  g.push_back("AS1: área de armadura tracionada que resiste a M1d");
  g.push_back("AS2: área de armadura tracionada que resiste a M2d");
  g.push_back("ASt: área de aço total tracionada na seção");
  g.push_back("ASc: área de aço total comprimida na seção (resiste a M2d)");
  return g;
}

// Heads the listing with the steel name and an optional suffix. The single case passes an empty
// suffix, and the double case passes the tension or compression label. The lines themselves come
// from ListaDeEspacamentos for the given area and width.
void ListaEspacamentos(Calculo& c, const std::string& cabecalho, double area, double bw, Aco aco) {
  c.Linha("::BITOLA " + std::string(NomeDoAco(aco)) + " E ESPAÇAMENTO (cm)" + cabecalho + "::");
  for (auto& l : ListaDeEspacamentos(area, bw, aco)) c.Linha(std::move(l));
}

// Step 1: the panel read into SI values. The factor warning comes before the other fields are
// read, and the checks stop in this order.
SecaoRetangular LeSecao(Calculo& c) {
  const Entradas& e = c.entradas;
  SecaoRetangular s;
  LeSecaoDaViga(
      c, {fr::kGamaC, fr::kGamaS, fr::kGamaF, fr::kFck, fr::kTipoAco, fr::kBw, fr::kH, fr::kD1},
      "ATENÇÃO: VERIFIQUE PONDERADORES", s);
  // The value as read is kept because the 90 MPa check at the end judges the typed number, while
  // s.fck is converted by ComoLidoEmMPa.
  const double fckLido = s.fck;
  s.fck = ComoLidoEmMPa(fckLido);
  // Only the magnitude is designed; the sign of the typed moment is dropped.
  s.mk = ComoLidoEmKN(std::fabs(e.NumeroSI(fr::kMk)));
  s.garantirDutilidade = e.Ligado(fr::kGarantirDutilidade);
  // The checks run in this order, and the first failing one is the message the engineer sees.
  ExigePositivos(c, s);
  ExigeD1AteH(c, s.h, s.d1);
  ExigeFckAte90MPa(c, fckLido);
  return s;
}

void MemoriaDadosDeEntrada(Calculo& c, const SecaoRetangular& s) {
  MemoriaMateriaisDeEntrada(c, "#####0.###", s);
  // Mk is labelled N.m because it is a moment, unlike the force Vk of the shear module.
  const DadoDeEntrada dados[] = {
      {"Mk(N.m)", s.mk}, {"Htotal(m)", s.h}, {"Bw(m)", s.bw}, {"D1(m)", s.d1}};
  EscreveDados(c, dados);
}

// The ductility limit (17.2.3), printed whether or not it cuts Kx.Limite[3,4].
void MemoriaDutilidade(Calculo& c, const SecaoRetangular& s, const ResultadoSecaoRetangular& r) {
  // Without the ductility switch nothing is printed here, not even the reference line.
  if (!s.garantirDutilidade) return;
  // Four cases come from the 50 MPa split and whether the limit cut Kx. For example, fck = 30 MPa
  // with limitadoPelaDutilidade false prints "dutilidade garantida" with 0.45, and above 50 MPa
  // the limit is 0.35.
  const bool ate50 = FckAte50MPa(s.fck);
  c.Linha("// NBR6118:2014 , 17.2.3");
  if (ate50 && !r.limitadoPelaDutilidade) {
    c.Linha("  Fck MENOR QUE 50 MPa e Kx <= 0.45 : dutilidade garantida!");
  } else if (ate50) {
    c.Linha("  Para garantir ductilidade, com Fck MENOR QUE 50 MPa, limita-se Kx a:");
    c.Linha("    :::Kx = " + Ate3Casas(0.45));
  } else if (!r.limitadoPelaDutilidade) {
    c.Linha("  Fck MAIOR QUE 50 MPa e Kx <= 0.35 : dutilidade garantida!");
  } else {
    c.Linha("  Para garantir ductilidade, com Fck MAIOR QUE 50 MPa, limita-se Kx a:");
    c.Linha("    :::Kx = " + Ate3Casas(0.35));
  }
}

void MemoriaArmaduraSimples(Calculo& c, const ResultadoSecaoRetangular& r) {
  c.Linha(" ");
  c.Linha("::CÁLCULO DE ARMADURA SIMPLES::");
  c.Linha("  Área de aço tracionado:");
  c.Linha("    AS = Msd / ( Fyd * ( D - X * Lambda / 2 ) )");
  c.Linha("    AS = " + Ate3Casas(r.md) + " / ( " + Ate3Casas(r.fyd) + " * ( " + Ate3Casas(r.d) +
          " - " + Ate3Casas(r.x) + " * " + Ate3Casas(r.lambda) + " / 2 ) )");
  c.Linha("    :::AS = " + Ate3Casas(r.as) + " cm²");
}

// Double reinforcement with the neutral axis held at the limit; stops where the compressed bars
// cannot work, after the tension steel is written.
void MemoriaArmaduraDupla(Calculo& c, const SecaoRetangular& s, const ResultadoSecaoRetangular& r) {
  // The depth used throughout is ad.x, the one held at the limit Kx, not the root r.x from the
  // quadratic.
  const ArmaduraDuplaRetangular& ad = r.duplo;
  const std::string d = Ate3Casas(r.d), x = Ate3Casas(ad.x), fyd = Ate3Casas(r.fyd),
                    lambda = Ate3Casas(r.lambda);
  c.Linha(" ");
  c.Linha("::CÁLCULO DE ARMADURA DUPLA::");
  c.Linha("  Profundidade arbitrada da linha neutra:");
  // The printed Kx is r.kx34, the domain 3/4 limit that CalculaLimitesDeKx may have cut for
  // ductility.
  c.Linha("    X = Kx * D = " + Ate3Casas(r.kx34) + " * " + d + " = " + x);
  c.Linha("  Parcela máxima momento armadura simples:");
  c.Linha("    M1d = AlfaC * Lambda * Bw * X * Fcd * ( D - X * Lambda / 2 )");
  c.Linha("    M1d = " + Ate3Casas(r.alfaC) + " * " + lambda + " * " + Ate3Casas(s.bw) + " * " + x +
          " * " + Ate3Casas(r.fcd) + " * ( " + d + " - " + x + " * " + lambda + " / 2 )");
  c.Linha("    M1d = " + Ate3Casas(ad.m1d) + " N.m");
  c.Linha("  Parcela excedente momento armadura dupla:");
  c.Linha("    M2d = Msd - M1d");
  c.Linha("    M2d = " + Ate3Casas(r.md) + " - " + Ate3Casas(ad.m1d));
  c.Linha("    M2d = " + Ate3Casas(ad.m2d) + " N.m");
  c.Linha("  Parcela de armadura tracionada que resiste a M1d:");
  c.Linha("    AS1 = M1d / ( Fyd * ( D - X * Lambda / 2 ) ) * 1e4 ");
  c.Linha("    AS1 = " + Ate3Casas(ad.m1d) + " / (" + fyd + " * ( " + d + " - " + x + " * " +
          lambda + " / 2 ) ) * 1e4 ");
  c.Linha("    AS1 = " + Ate3Casas(ad.as1) + " cm²");
  c.Linha("  Parcela de armadura tracionada que resiste a M2d:");
  c.Linha("    AS2 = M2d / ( Fyd * ( D - D1 ) ) * 1e4");
  c.Linha("    AS2 = " + Ate3Casas(ad.m2d) + " / (" + fyd + " * ( " + d + " - " + Ate3Casas(s.d1) +
          " ) ) * 1e4");
  c.Linha("    AS2 = " + Ate3Casas(ad.as2) + " cm²");
  c.Linha("  Área total de ARMADURA TRACIONADA:");
  c.Linha("    ASt = AS1 + AS2");
  c.Linha("    ASt = " + Ate3Casas(ad.as1) + " + " + Ate3Casas(ad.as2));
  c.Linha("    :::ASt = " + Ate3Casas(ad.ast) + " cm²");

  // These stops come after ASt is written, so the tension steel stays in the memory. Only one end
  // state is stored, so at most one of the two messages applies.
  if (r.fim == FimDaSecaoRetangular::DeformacaoExcessiva)
    c.ParaComMensagem("ERRO. Deformação excessiva AS comprimido.");
  if (r.fim == FimDaSecaoRetangular::DeformacaoNegativa) c.ParaComMensagem("ERRO [ Esd < 0 ]");
  c.Linha("  Em seguida, determina-se a área de ARMADURA COMPRIMIDA:");
  c.Linha("    ASc = M2d / ( ( SigmaSD / GamaS ) * ( D - D1 ) ) * 1e4");
  // The compressed bars work at SigmaSD from their strain, divided by GamaS, rather than at Fyd.
  c.Linha("    ASc = " + Ate3Casas(ad.m2d) + " / ( ( " + Ate3Casas(ad.sigmaSd) + " / " +
          Ate3Casas(s.gamaS) + " ) * ( " + d + " - " + Ate3Casas(s.d1) + " ) ) * 1e4");
  c.Linha("    :::ASc = " + Ate3Casas(ad.asc) + " cm²");
  c.Linha("  Com isso, tem-se a seguinte ARMADURA TOTAL na seção:");
  c.Linha("    ASTotal = ASt + ASc");
  c.Linha("    ASTotal = " + Ate3Casas(ad.ast) + " + " + Ate3Casas(ad.asc));
  c.Linha("    :::ASTotal = " + Ate3Casas(ad.asTotal) + " cm²");
}

// Tensile strength of the concrete (8.2.5) and the minimum steel (17.3.5.2.1).
void MemoriaArmaduraMinima(Calculo& c, const SecaoRetangular& s,
                           const ResultadoSecaoRetangular& r) {
  c.Linha("// NBR6118:2014 , 8.2.5");
  c.Linha("  Resistência média do concreto à tração:");
  // Above 50 MPa the printed template is logarithmic; up to 50 MPa it is the 2/3 power. The 1e-6
  // shows Fck in MPa inside a formula whose result is in Pa.
  if (!FckAte50MPa(s.fck)) {
    c.Linha("    Fctm = 2.12 * ln( 1 + 0.11 * Fck * 1e-6 ) * 1e6");
    c.Linha("    Fctm = 2.12 * ln( 1 + 0.11 * " + Ate3Casas(s.fck * 1e-6) + " ) * 1e6");
  } else {
    c.Linha("    Fctm = 0.3 * ( Fck * 1e-6 ) ^ ( 2 / 3 ) * 1e6");
    c.Linha("    Fctm = 0.3 * ( " + Ate3Casas(s.fck * 1e-6) + " ) ^ ( 2 / 3 ) * 1e6");
  }
  c.Linha("    :::Fctm = " + Ate3Casas(r.fctm) + " Pa");

  const ArmaduraMinimaRetangular& m = r.minima;
  // Four decimals for Bw, H and D1, since these are metres and three decimals would drop
  // millimetre fractions.
  const auto F4 = [](double v) { return Ate4Casas(v); };
  const std::string bw = F4(s.bw), h = F4(s.h);
  c.Linha("// NBR6118:2014 , 17.3.5.2.1");
  c.Linha("  Dimensionamento exato da armadura mínima por Md.Mín:");
  c.Linha("    AS.Mínimo = Md.Mín / ( Z * Fyd ) * 1e4");
  c.Linha("    AS.Mínimo = 0.8 * Wo * Fctk.Sup / ( ( H / 3 + H / 2 - D1 ) * Fyd ) * 1e4");
  c.Linha(
      "    AS.Mínimo = 0.8 * ( Bw * H² / 6 ) * ( 1.3 * Fctm ) / ( ( H / 3 + H / 2 - D1 ) * Fyd "
      ") * 1e4");
  c.Linha("    AS.Mínimo = 0.8 * ( " + bw + " * " + h + "² / 6 ) * ( 1.3 * " + Cientifico(r.fctm) +
          " ) / ( ( " + h + " / 3 + " + h + " / 2 - " + F4(s.d1) + " ) * " + Cientifico(r.fyd) +
          " ) * 1e4");
  // When the exact ratio falls below 0.15 %, both values are printed and m.as is the 0.15 % area.
  // For example, Bw = 0.2 m and H = 0.5 m give 0.0015·0.1·1e4 = 1.5 cm².
  if (m.adotouTaxaMinima) {
    c.Linha("    AS.Mínimo = " + Ate3Casas(m.asExata) + " cm² ( " + Ate3Casas(100 * m.rho) + "% )");
    c.Linha("  Como taxa obtida menor que 0.15% , adota-se:");
    c.Linha("    AS.Mínimo = 0.15% * Bw * H * 1e4");
    c.Linha("    AS.Mínimo = 0.15% * " + bw + " * " + h + " * 1e4");
    c.Linha("    :::AS.Mínimo = " + F4(m.as) + " cm²  ( 0.15% )");
  } else {
    c.Linha("    :::AS.Mínimo = " + Ate3Casas(m.as) + " cm²  ( " + Ate3Casas(100 * m.rho) + "% )");
  }
  // The named value is in m², so the cm² area is multiplied by 1e-4.
  c.Valor("ASmin", m.as * 1e-4, "m²");
}

// The adopted steel, its named values and the summary.
void MemoriaSolucao(Calculo& c, const ResultadoSecaoRetangular& r) {
  const auto F1 = [](double v) { return UmaCasa(v); };
  const double asMin = r.minima.as;
  if (r.dupla) {
    const ArmaduraDuplaRetangular& ad = r.duplo;
    // The comparison is strict: a total exactly equal to the minimum is reported as AS = ASmin,
    // which is the same number.
    const bool total = ad.asTotal > asMin;
    c.Linha(total ? "  Como ASTotal > ASmin , tem-se:" : "  Como ASTotal <= ASmin , tem-se:");
    c.Linha(total ? "    AS = ASTotal" : "    AS = ASmin");
    c.Linha("    AS = " + Ate3Casas(total ? ad.asTotal : asMin) + " cm²      SOLUÇÃO!      ");
    c.Valor("ASt", ad.ast * 1e-4, "m²");
    c.Valor("ASc", ad.asc * 1e-4, "m²");
    c.Valor("ASTotal", ad.asTotal * 1e-4, "m²");
    c.Valor("AS", r.asAdotado * 1e-4, "m²");
    // The summary shows the computed ASt and ASc, and the ratio taken from the designed total
    // before the minimum.
    c.Resumo("ÁREA DE AÇO TRACIONADO\r\n" + F1(ad.ast) + " cm²\r\n\r\nÁREA DE AÇO COMPRIMIDO\r\n" +
             F1(ad.asc) + " cm²\r\n\r\nTAXA DE ARMADURA\r\n" + DuasCasas(100 * r.rho) + " %");
  } else if (r.as > asMin) {
    c.Linha("  Como AS > ASmin , tem-se:");
    c.Linha("    AS = " + Ate3Casas(r.as) + " cm²      SOLUÇÃO!      ");
    c.Valor("AS", r.asAdotado * 1e-4, "m²");
    c.Resumo("ÁREA DE AÇO\r\n\r\n" + F1(r.as) + " cm²");
  } else {
    c.Linha("  Como AS <= ASmin , tem-se:");
    c.Linha("    AS = ASmin");
    c.Linha("    AS = " + Ate3Casas(asMin) + " cm²      SOLUÇÃO!      ");
    c.Valor("AS", r.asAdotado * 1e-4, "m²");
    c.Resumo("ÁREA DE AÇO\r\n\r\n" + F1(asMin) + " cm²\r\n(ARMADURA MÍNIMA)");
  }
}

// Bar quantities and spacings over the width, as the panel's switches ask.
void MemoriaListas(Calculo& c, const SecaoRetangular& s, const ResultadoSecaoRetangular& r) {
  const Entradas& e = c.entradas;
  constexpr const char* kTracionada = " | ARMADURA TRACIONADA";
  constexpr const char* kComprimida = " | ARMADURA COMPRIMIDA";
  if (e.Ligado(fr::kListarQuantidades)) {
    c.Linha(" ");
    if (r.dupla) {
      // With double reinforcement the tension and compression areas are listed separately. The
      // single case lists asAdotado, so the minimum steel is included when it governs.
      ListaQuantidades(c, kTracionada, r.duplo.ast, s.aco, s.bw, s.d1);
      c.LinhaVazia();
      ListaQuantidades(c, kComprimida, r.duplo.asc, s.aco, s.bw, s.d1);
    } else {
      ListaQuantidades(c, "", r.asAdotado, s.aco, s.bw, s.d1);
    }
  }
  if (e.Ligado(fr::kListarEspacamentos)) {
    if (r.dupla) {
      c.LinhaVazia();
      ListaEspacamentos(c, kTracionada, r.duplo.ast, s.bw, s.aco);
      c.Linha(" ");
      ListaEspacamentos(c, kComprimida, r.duplo.asc, s.bw, s.aco);
    } else {
      c.Linha(" ");
      ListaEspacamentos(c, "", r.asAdotado, s.bw, s.aco);
    }
  }
}

}  // namespace

// Computes the whole design without writing anything. An early return leaves the later fields at
// their defaults and records the reason in r.fim. The caller must look at fim, and the memory
// writers stop on it.
ResultadoSecaoRetangular DimensionaSecaoRetangular(const SecaoRetangular& s) {
  using Fim = FimDaSecaoRetangular;
  ResultadoSecaoRetangular r;
  r.fcd = Fcd(s.fck, s.gamaC);
  r.fyd = Fyd(Fyk(s.aco), s.gamaS);
  // Md is the characteristic moment times GamaF. The effective depth D is H minus D1.
  r.md = s.gamaF * s.mk;
  r.d = s.h - s.d1;
  r.alfaC = AlfaC(s.fck);
  r.lambda = Lambda(s.fck);

  // Neutral axis: X² (αc·λ²/2)·bw·fcd − X (αc·λ)·bw·fcd·D + Md = 0.
  r.eq = EquacaoDaLinhaNeutraRetangular(r.alfaC, r.lambda, s.bw, r.fcd, r.d, r.md);
  // No admissible root for this D means the section cannot take Md as designed, which gives
  // ImpossivelDimensionar.
  const std::optional<double> raiz = ProfundidadeDaLinhaNeutra(r.eq, r.d);
  if (!raiz) {
    r.fim = Fim::ImpossivelDimensionar;
    return r;
  }
  r.x = *raiz;

  // Strain domain and the limits of the neutral-axis depth.
  CalculaLimitesDeKx(r, s.aco, s.fck, s.garantirDutilidade);
  r.kx = r.x / r.d;
  // A non-finite ratio, as x divided by a zero D would give, stops here before classification.
  if (!std::isfinite(r.kx)) {
    r.fim = Fim::KxIndefinido;
    return r;
  }
  r.classe = ClassificaKx(r.kx, r.kx23, r.kx34);
  if (r.classe == ClasseDeKx::Negativa) {
    r.fim = Fim::KxNegativo;
    return r;
  }
  // Any class other than Negativa and Dupla is designed with simple reinforcement.
  r.dupla = r.classe == ClasseDeKx::Dupla;

  double asProjetada = 0;
  if (!r.dupla) {
    // The lever arm is D − λX/2, and the factor 1e4 turns m² into cm². For example, Md = 100000
    // N·m, D = 0.45 m, X = 0.1 m, λ = 0.8 and Fyd = 434.78 MPa give an arm of 0.41 m and AS ≈ 5.61
    // cm².
    r.as = r.md / ((r.d - r.x * r.lambda / 2) * r.fyd) * 1e4;
    asProjetada = r.as;
  } else {
    // The neutral axis is held at kx34, and the excess moment goes to compressed steel whose
    // stress depends on ecu and the steel.
    r.duplo = CalculaArmaduraDuplaRetangular(r.alfaC, r.lambda, s.bw, r.fcd, r.fyd, r.d, s.d1, r.md,
                                             r.kx34, r.ecu, s.aco, s.gamaS);
    if (r.duplo.deformacaoExcessiva) r.fim = Fim::DeformacaoExcessiva;
    // If both flags were set, this later assignment wins and the end state is DeformacaoNegativa.
    if (r.duplo.deformacaoNegativa) r.fim = Fim::DeformacaoNegativa;
    if (r.fim != Fim::Dimensionada) return r;
    asProjetada = r.duplo.asTotal;
  }
  // The ratio uses the designed area, before the minimum, over the gross section Bw·H, converted
  // back to m².
  r.rho = Finito(asProjetada * 1e-4 / (s.bw * s.h), "taxa");
  // Exceeding the maximum ratio does not stop the design; the run only notifies it.
  r.acimaDe4 = r.rho > kTaxaMaximaDeArmadura;

  // Minimum steel: Md,min = 0.8·W0·fctk,sup over the lever arm 5H/6 − D1.
  r.fctm = Fctm(s.fck);
  r.minima = CalculaArmaduraMinimaRetangular(s.bw, s.h, s.d1, r.fctm, r.fyd);
  // The adopted area is the larger of the design and the minimum. In the single case a tie takes
  // the minimum, which is the same value.
  if (r.dupla)
    r.asAdotado = std::max(r.duplo.asTotal, r.minima.as);
  else
    r.asAdotado = r.as > r.minima.as ? r.as : r.minima.as;
  return r;
}

const Painel& PainelFlexaoRetangular() {
  return PainelUnico<CriaPainel>();
}

// Reads the panel, designs, then writes the memory from the result, stopping where the design
// stopped.
void CalculaFlexaoRetangular(Calculo& c) {
  using Fim = FimDaSecaoRetangular;
  const SecaoRetangular s = LeSecao(c);
  const ResultadoSecaoRetangular r = DimensionaSecaoRetangular(s);

  // The inputs, stress diagram and neutral-axis equation are written before any stop, so even an
  // impossible section leaves them in the memory.
  MemoriaDadosDeEntrada(c, s);
  MemoriaDiagrama(c, s.fck, r.alfaC, r.lambda, false);
  MemoriaEquacaoDaLinhaNeutra(c, r.eq);
  // The run stops here with an error note when the quadratic had no usable root.
  if (r.fim == Fim::ImpossivelDimensionar) c.ParaComNota("IMPOSSÍVEL DIMENSIONAR", kNotaErro);
  MemoriaProfundidade(c, r.eq, Finito(r.x, "X"));
  MemoriaLimitesDeKx(c, s.aco, s.fck, r.ecu, r.esd, r.kx23, r.kx34Calculado);
  MemoriaDutilidade(c, s, r);
  // Kx is checked only after the limits and ductility lines are written, so a non-finite Kx stops
  // with those lines present.
  Finito(r.kx, "Kx");
  c.Valor("Md", r.md, "N.m");
  c.Valor("X", r.x, "m");
  c.Valor("Kx", r.kx, "");
  MemoriaClassificacao(c, r.x, r.d, r.kx, r.kx23, r.kx34, r.classe);

  // Only one of the two reinforcement memories is written, chosen by the classification.
  if (!r.dupla) {
    MemoriaArmaduraSimples(c, r);
  } else {
    // The reported depth is the one the section is designed with, not the root left behind.
    c.Valor("X", r.duplo.x, "m");
    MemoriaArmaduraDupla(c, s, r);
  }
  // This is only a warning; the minimum steel and the solution are still written.
  if (r.acimaDe4) c.servicos.Notifica("ATENÇÃO\r\nTAXA DE ARMADURA MAIOR QUE 4%", kNotaAviso);
  MemoriaArmaduraMinima(c, s, r);
  MemoriaSolucao(c, r);
  MemoriaListas(c, s, r);
  c.Glossario(Glossario(r.dupla));
}

const DefinicaoDoModulo& ModuloFlexaoRetangular() {
  // ASt, ASc and ASTotal are listed here, but MemoriaSolucao writes them only for double
  // reinforcement. AS and ASmin are written in every case that reaches the solution.
  static const DefinicaoDoModulo m{.numero = 1,
                                   .painel = &PainelFlexaoRetangular(),
                                   .calcula = CalculaFlexaoRetangular,
                                   .valores = {valores::kMd,
                                               valores::kX,
                                               valores::kKxDaLinhaNeutra,
                                               {"AS", "m²", "área de aço adotada (tracionada)"},
                                               {"ASt", "m²", "armadura dupla: área tracionada"},
                                               {"ASc", "m²", "armadura dupla: área comprimida"},
                                               {"ASTotal", "m²", "armadura dupla: área total"},
                                               valores::kASmin}};
  return m;
}

}  // namespace trelix::vigas
