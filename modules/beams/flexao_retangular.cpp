// Module 1: pure bending of a rectangular section. The memory lines are the report the engineer
// signs: each formula as a template, then with the numbers, then the result.
#include "modules/beams/flexao_retangular.h"

#include <cmath>
#include <string>

#include "core/armaduras.h"
#include "core/formato.h"
#include "core/materiais.h"
#include "modules/beams/vigas_comum.h"

namespace trelix::vigas {

namespace {

using T = TipoDeControle;

Painel CriaPainel() {
  Painel p;
  p.modulo = 1;
  p.listaDeEntrada = fr::kLista;
  p.unidadesSI = fr::kUnidadesSI;
  p.exibirCriterios = fr::kExibirCriterios;
  p.itens = {
      {.tipo = T::Cabecalho, .legenda = "Materiais", .tag = kTagCabecalho},
      LinhaTipoDeAco(fr::kTipoAco, "Categoria do aço da armadura longitudinal"),
      LinhaFck(fr::kFck, 101),
      {.tipo = T::Cabecalho, .legenda = "Seção", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = fr::kBw,
       .legenda = "Largura (cm)",
       .prompt = "Largura total",
       .dica = "Largura da seção",
       .helpContext = 102,
       .tag = 2,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = fr::kH,
       .legenda = "Altura (cm)",
       .prompt = "Altura total",
       .dica = "Altura total da seção",
       .helpContext = 103,
       .tag = 3,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = fr::kD1,
       .legenda = "D1 (cm)",
       .prompt = "Cobrimento + Arm",
       .dica = "Distância do centro de gravidade da armadura de tração à face da seção",
       .helpContext = 104,
       .tag = 4,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Cabecalho, .legenda = "Solicitação", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = fr::kMk,
       .legenda = "Momento (kgf.m)",
       .prompt = "Fletor",
       .dica = "Momento fletor característico solicitante na seção",
       .helpContext = 105,
       .tag = 5,
       .unidade = Unidade::MomentoKgfM},
      ChaveExibirCriterios(fr::kExibirCriterios),
      CabecalhoDeCriterios(),
      LinhaMinoradorConcreto(fr::kGamaC, 106, 6),
      LinhaMinoradorAco(fr::kGamaS, 107, 7),
      LinhaMajoradorEsforco(fr::kGamaF, 108, 8, "Majorador do momento fletor solicitante"),
      {.tipo = T::Switch,
       .nome = fr::kGarantirDutilidade,
       .legenda = "Garantir dutilidade",
       .padrao = "1",
       .dica = "Se ativado, limita profundidade da linha neutra em 45% de D para Fck menor que 50 "
               "MPa e 35% de D para Fck maior que 50 MPa (14.6.4.3)",
       .criterio = true},
      {.tipo = T::Switch,
       .nome = fr::kListarQuantidades,
       .legenda = "Listar quantidades",
       .padrao = "1",
       .dica = "Se ativado, lista bitolas e quantidades no relatório de resultados",
       .criterio = true},
      {.tipo = T::Switch,
       .nome = fr::kListarEspacamentos,
       .legenda = "Listar espaçamentos",
       .padrao = "0",
       .dica = "Se ativado, lista bitolas e espaçamentos no relatório de resultados",
       .criterio = true},
      ChaveUnidadesSI(fr::kUnidadesSI),
  };
  return p;
}

// Glossary lines shared by the single and double variants.
const std::vector<std::string> kGlossarioAcoes = {
    "Mk: momento fletor característico solicitante",
    "Md: Mk multiplicado por GamaF",
    "Htotal: altura total da seção",
};
const std::vector<std::string> kGlossarioSecao = {
    "D1: distância do CG da armadura principal à face do elemento",
    "D: altura útil ( Htotal-D1 )",
    "Bw: largura da seção",
    "X: profundidade da linha neutra a partir do topo da seção",
    "Kx: profundidade relativa da linha neutra ( X/D )",
};
constexpr const char* kGlossarioBhaskara =
    "a,b,c,Delta: variáveis auxiliares da fórmula de Bhaskara";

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
    g.push_back(kGlossarioBhaskara);
    g.push_back("AS: área de aço na seção");
    return g;
  }
  g.push_back("KxLim: profundidade relativa da linha neutra limite entre armadura simples e dupla");
  g.push_back(kGlossarioBhaskara);
  g.push_back("AS1: área de armadura tracionada que resiste a M1d");
  g.push_back("AS2: área de armadura tracionada que resiste a M2d");
  g.push_back("ASt: área de aço total tracionada na seção");
  g.push_back("ASc: área de aço total comprimida na seção (resiste a M2d)");
  return g;
}

void ListaEspacamentos(Calculo& c, const std::string& cabecalho, double area, double bw, Aco aco) {
  c.Linha("::BITOLA " + std::string(NomeDoAco(aco)) + " E ESPAÇAMENTO (cm)" + cabecalho + "::");
  for (auto& l : ListaDeEspacamentos(area, bw, aco)) c.Linha(std::move(l));
}

}  // namespace

const Painel& PainelFlexaoRetangular() {
  static const Painel p = CriaPainel();
  return p;
}

void CalculaFlexaoRetangular(Calculo& c) {
  const Entradas& e = c.entradas;

  // Partial factors: a warning, not a stop.
  const double gamaC = e.Numero(fr::kGamaC);
  const double gamaS = e.Numero(fr::kGamaS);
  const double gamaF = e.Numero(fr::kGamaF);
  AvisaPonderadores(c, "ATENÇÃO: VERIFIQUE PONDERADORES", gamaC, gamaS, gamaF);

  // Strength in MPa and moment in kN·m until the memory's own conversion below.
  double fck = e.NumeroSI(fr::kFck) / 1e6;
  const Aco aco = AcoDoItem(e.Indice(fr::kTipoAco));
  double fyk = Fyk(aco) / 1e6;
  double mk = std::fabs(e.NumeroSI(fr::kMk)) / 1000;
  const double bw = e.NumeroSI(fr::kBw);
  const double h = e.NumeroSI(fr::kH);
  const double d1 = e.NumeroSI(fr::kD1);
  ExigePositivos(c, gamaC, gamaS, gamaF, fck, bw, h, d1);

  const double d = h - d1;
  if (d < 0) c.ParaComMensagem("Erro.\r\n\r\nD1 é maior que H!");
  if (fck > 90 + kToleranciaDecimal)
    c.ParaComNota("Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro);

  fck *= 1e6;
  fyk *= 1e6;
  mk *= 1000;
  const double fcd = Fcd(fck, gamaC);
  const double fyd = Fyd(fyk, gamaS);
  const double msd = gamaF * mk;
  const bool ate50 = FckAte50MPa(fck);
  const double fckMPa = fck / 1e6;

  // A. Input data and stress block.
  c.Linha("::DADOS DE ENTRADA::");
  c.Linha("  GamaC: " + F3(gamaC));
  c.Linha("  GamaS: " + F3(gamaS));
  c.Linha("  GamaF: " + F3(gamaF));
  c.Linha("  Fck(MPa): " + F3(fckMPa));
  c.Linha("  Fyk(MPa): " + F3(fyk / 1e6));
  c.Linha("  Mk(N.m): " + F3(mk));
  c.Linha("  Htotal(m): " + F3(h));
  c.Linha("  Bw(m): " + F3(bw));
  c.Linha("  D1(m): " + F3(d1));
  const double alfaC = AlfaC(fck);
  const double lambda = Lambda(fck);
  MemoriaDiagrama(c, fck, alfaC, lambda, false);

  // B. Neutral axis: X² (αc·λ²/2)·bw·fcd − X (αc·λ)·bw·fcd·D + Msd = 0.
  const EquacaoDaLinhaNeutra eq = EquacaoDaLinhaNeutraRetangular(alfaC, lambda, bw, fcd, d, msd);
  MemoriaEquacaoDaLinhaNeutra(c, eq);
  const std::optional<double> raiz = ProfundidadeDaLinhaNeutra(eq, d);
  if (!raiz) c.ParaComNota("IMPOSSÍVEL DIMENSIONAR", kNotaErro);
  double x = Finito(*raiz, "X");
  MemoriaProfundidade(c, eq, x);

  // C. Strain domain and the limits of the neutral-axis depth.
  const double esd = EpsilonYd(aco);
  const double ecu = EpsilonCu(fck);
  const double kx23 = KxLimite23(ecu);
  const double kx34Calculado = KxLimite34(ecu, esd);
  double kx34 = kx34Calculado;
  MemoriaLimitesDeKx(c, aco, fck, ecu, esd, kx23, kx34);
  if (e.Ligado(fr::kGarantirDutilidade)) {
    const Kx34Adotado adotado = KxLimite34ComDutilidade(kx34Calculado, fck);
    c.Linha("// NBR6118:2014 , 17.2.3");
    if (ate50 && !adotado.limitadoPelaDutilidade) {
      c.Linha("  Fck MENOR QUE 50 MPa e Kx <= 0.45 : dutilidade garantida!");
    } else if (ate50) {
      c.Linha("  Para garantir ductilidade, com Fck MENOR QUE 50 MPa, limita-se Kx a:");
      c.Linha("    :::Kx = " + F(0.45));
    } else if (!adotado.limitadoPelaDutilidade) {
      c.Linha("  Fck MAIOR QUE 50 MPa e Kx <= 0.35 : dutilidade garantida!");
    } else {
      c.Linha("  Para garantir ductilidade, com Fck MAIOR QUE 50 MPa, limita-se Kx a:");
      c.Linha("    :::Kx = " + F(0.35));
    }
    kx34 = adotado.kx;
  }
  const double kx = Finito(x / d, "Kx");
  c.Valor("Md", msd, "N.m");
  c.Valor("X", x, "m");
  c.Valor("Kx", kx, "");
  const ClasseDeKx classe = ClassificaKx(kx, kx23, kx34);
  MemoriaClassificacao(c, x, d, kx, kx23, kx34, classe);
  const bool dupla = classe == ClasseDeKx::Dupla;

  double as = 0, ast = 0, asc = 0, asTotal = 0;
  if (!dupla) {
    // D. Single reinforcement.
    as = msd / ((d - x * lambda / 2) * fyd) * 1e4;
    c.Linha(" ");
    c.Linha("::CÁLCULO DE ARMADURA SIMPLES::");
    c.Linha("  Área de aço tracionado:");
    c.Linha("    AS = Msd / ( Fyd * ( D - X * Lambda / 2 ) )");
    c.Linha("    AS = " + F(msd) + " / ( " + F(fyd) + " * ( " + F(d) + " - " + F(x) + " * " +
            F(lambda) + " / 2 ) )");
    c.Linha("    :::AS = " + F(as) + " cm²");
  } else {
    // E. Double reinforcement, neutral axis fixed at the limit.
    const ArmaduraDuplaRetangular ad = CalculaArmaduraDuplaRetangular(
        alfaC, lambda, bw, fcd, fyd, d, d1, msd, kx34, ecu, aco, gamaS);
    x = ad.x;
    // The reported depth is the one the section is designed with, not the root left behind.
    c.Valor("X", x, "m");
    const double m1d = ad.m1d;
    const double m2d = ad.m2d;
    const double as1 = ad.as1;
    const double as2 = ad.as2;
    ast = ad.ast;
    c.Linha(" ");
    c.Linha("::CÁLCULO DE ARMADURA DUPLA::");
    c.Linha("  Profundidade arbitrada da linha neutra:");
    c.Linha("    X = Kx * D = " + F(kx34) + " * " + F(d) + " = " + F(x));
    c.Linha("  Parcela máxima momento armadura simples:");
    c.Linha("    M1d = AlfaC * Lambda * Bw * X * Fcd * ( D - X * Lambda / 2 )");
    c.Linha("    M1d = " + F(alfaC) + " * " + F(lambda) + " * " + F(bw) + " * " + F(x) + " * " +
            F(fcd) + " * ( " + F(d) + " - " + F(x) + " * " + F(lambda) + " / 2 )");
    c.Linha("    M1d = " + F(m1d) + " N.m");
    c.Linha("  Parcela excedente momento armadura dupla:");
    c.Linha("    M2d = Msd - M1d");
    c.Linha("    M2d = " + F(msd) + " - " + F(m1d));
    c.Linha("    M2d = " + F(m2d) + " N.m");
    c.Linha("  Parcela de armadura tracionada que resiste a M1d:");
    c.Linha("    AS1 = M1d / ( Fyd * ( D - X * Lambda / 2 ) ) * 1e4 ");
    c.Linha("    AS1 = " + F(m1d) + " / (" + F(fyd) + " * ( " + F(d) + " - " + F(x) + " * " +
            F(lambda) + " / 2 ) ) * 1e4 ");
    c.Linha("    AS1 = " + F(as1) + " cm²");
    c.Linha("  Parcela de armadura tracionada que resiste a M2d:");
    c.Linha("    AS2 = M2d / ( Fyd * ( D - D1 ) ) * 1e4");
    c.Linha("    AS2 = " + F(m2d) + " / (" + F(fyd) + " * ( " + F(d) + " - " + F(d1) +
            " ) ) * 1e4");
    c.Linha("    AS2 = " + F(as2) + " cm²");
    c.Linha("  Área total de ARMADURA TRACIONADA:");
    c.Linha("    ASt = AS1 + AS2");
    c.Linha("    ASt = " + F(as1) + " + " + F(as2));
    c.Linha("    :::ASt = " + F(ast) + " cm²");

    if (ad.deformacaoExcessiva) c.ParaComMensagem("ERRO. Deformação excessiva AS comprimido.");
    if (ad.deformacaoNegativa) c.ParaComMensagem("ERRO [ Esd < 0 ]");
    const double sigmaSd = ad.sigmaSd;
    asc = ad.asc;
    asTotal = ad.asTotal;
    c.Linha("  Em seguida, determina-se a área de ARMADURA COMPRIMIDA:");
    c.Linha("    ASc = M2d / ( ( SigmaSD / GamaS ) * ( D - D1 ) ) * 1e4");
    c.Linha("    ASc = " + F(m2d) + " / ( ( " + F(sigmaSd) + " / " + F(gamaS) + " ) * ( " + F(d) +
            " - " + F(d1) + " ) ) * 1e4");
    c.Linha("    :::ASc = " + F(asc) + " cm²");
    c.Linha("  Com isso, tem-se a seguinte ARMADURA TOTAL na seção:");
    c.Linha("    ASTotal = ASt + ASc");
    c.Linha("    ASTotal = " + F(ast) + " + " + F(asc));
    c.Linha("    :::ASTotal = " + F(asTotal) + " cm²");
  }

  const double rho = Finito((dupla ? asTotal : as) * 1e-4 / (bw * h), "taxa");
  if (rho > 0.04) c.servicos.Notifica("ATENÇÃO\r\nTAXA DE ARMADURA MAIOR QUE 4%", kNotaAviso);

  // F. Tensile strength of the concrete.
  const double fctm = Fctm(fck);
  c.Linha("// NBR6118:2014 , 8.2.5");
  c.Linha("  Resistência média do concreto à tração:");
  if (!ate50) {
    c.Linha("    Fctm = 2.12 * ln( 1 + 0.11 * Fck * 1e-6 ) * 1e6");
    c.Linha("    Fctm = 2.12 * ln( 1 + 0.11 * " + F(fck * 1e-6) + " ) * 1e6");
  } else {
    c.Linha("    Fctm = 0.3 * ( Fck * 1e-6 ) ^ ( 2 / 3 ) * 1e6");
    c.Linha("    Fctm = 0.3 * ( " + F(fck * 1e-6) + " ) ^ ( 2 / 3 ) * 1e6");
  }
  c.Linha("    :::Fctm = " + F(fctm) + " Pa");

  // G. Minimum steel: Md,min = 0.8·W0·fctk,sup over the lever arm 5H/6 − D1.
  const ArmaduraMinimaRetangular minima = CalculaArmaduraMinimaRetangular(bw, h, d1, fctm, fyd);
  double asMin = minima.asExata;
  const double rhoMin = minima.rho;
  const auto F4 = [](double v) { return FormatFloat("0.####", v); };
  c.Linha("// NBR6118:2014 , 17.3.5.2.1");
  c.Linha("  Dimensionamento exato da armadura mínima por Md.Mín:");
  c.Linha("    AS.Mínimo = Md.Mín / ( Z * Fyd ) * 1e4");
  c.Linha("    AS.Mínimo = 0.8 * Wo * Fctk.Sup / ( ( H / 3 + H / 2 - D1 ) * Fyd ) * 1e4");
  c.Linha(
      "    AS.Mínimo = 0.8 * ( Bw * H² / 6 ) * ( 1.3 * Fctm ) / ( ( H / 3 + H / 2 - D1 ) * Fyd "
      ") * 1e4");
  c.Linha("    AS.Mínimo = 0.8 * ( " + F4(bw) + " * " + F4(h) + "² / 6 ) * ( 1.3 * " + FE(fctm) +
          " ) / ( ( " + F4(h) + " / 3 + " + F4(h) + " / 2 - " + F4(d1) + " ) * " + FE(fyd) +
          " ) * 1e4");
  if (minima.adotouTaxaMinima) {
    c.Linha("    AS.Mínimo = " + F(asMin) + " cm² ( " + F(100 * rhoMin) + "% )");
    asMin = minima.as;
    c.Linha("  Como taxa obtida menor que 0.15% , adota-se:");
    c.Linha("    AS.Mínimo = 0.15% * Bw * H * 1e4");
    c.Linha("    AS.Mínimo = 0.15% * " + F4(bw) + " * " + F4(h) + " * 1e4");
    c.Linha("    :::AS.Mínimo = " + F4(asMin) + " cm²  ( 0.15% )");
  } else {
    c.Linha("    :::AS.Mínimo = " + F(asMin) + " cm²  ( " + F(100 * rhoMin) + "% )");
  }

  c.Valor("ASmin", asMin * 1e-4, "m²");

  // H. Adopted steel and the summary.
  const auto F1 = [](double v) { return FormatFloat("#####0.0", v); };
  if (dupla) {
    if (asTotal > asMin) {
      c.Linha("  Como ASTotal > ASmin , tem-se:");
      c.Linha("    AS = ASTotal");
      c.Linha("    AS = " + F(asTotal) + " cm²      SOLUÇÃO!      ");
    } else {
      c.Linha("  Como ASTotal <= ASmin , tem-se:");
      c.Linha("    AS = ASmin");
      c.Linha("    AS = " + F(asMin) + " cm²      SOLUÇÃO!      ");
    }
    c.Valor("ASt", ast * 1e-4, "m²");
    c.Valor("ASc", asc * 1e-4, "m²");
    c.Valor("ASTotal", asTotal * 1e-4, "m²");
    c.Valor("AS", std::max(asTotal, asMin) * 1e-4, "m²");
    c.Resumo("ÁREA DE AÇO TRACIONADO\r\n" + F1(ast) + " cm²" + "\r\n" + "\r\n" +
             "ÁREA DE AÇO COMPRIMIDO" + "\r\n" + F1(asc) + " cm²" + "\r\n" + "\r\n" +
             "TAXA DE ARMADURA" + "\r\n" + FormatFloat("#####0.00", 100 * rho) + " %");
  } else if (as > asMin) {
    c.Linha("  Como AS > ASmin , tem-se:");
    c.Linha("    AS = " + F(as) + " cm²      SOLUÇÃO!      ");
    c.Valor("AS", as * 1e-4, "m²");
    c.Resumo("ÁREA DE AÇO\r\n\r\n" + F1(as) + " cm²");
  } else {
    c.Linha("  Como AS <= ASmin , tem-se:");
    c.Linha("    AS = ASmin");
    c.Linha("    AS = " + F(asMin) + " cm²      SOLUÇÃO!      ");
    as = asMin;
    c.Valor("AS", as * 1e-4, "m²");
    c.Resumo("ÁREA DE AÇO" + std::string("\r\n") + "\r\n" + F1(asMin) + " cm²" + "\r\n" +
             "(ARMADURA MÍNIMA)");
  }

  // I. Bar quantities.
  if (e.Ligado(fr::kListarQuantidades)) {
    c.Linha(" ");
    if (dupla) {
      ListaQuantidades(c, " | ARMADURA TRACIONADA", ast, aco, bw, d1);
      c.LinhaVazia();
      ListaQuantidades(c, " | ARMADURA COMPRIMIDA", asc, aco, bw, d1);
    } else {
      ListaQuantidades(c, "", as, aco, bw, d1);
    }
  }
  // J. Bar spacings over the width.
  if (e.Ligado(fr::kListarEspacamentos)) {
    if (dupla) {
      c.LinhaVazia();
      ListaEspacamentos(c, " | ARMADURA TRACIONADA", ast, bw, aco);
      c.Linha(" ");
      ListaEspacamentos(c, " | ARMADURA COMPRIMIDA", asc, bw, aco);
    } else {
      c.Linha(" ");
      ListaEspacamentos(c, "", as, bw, aco);
    }
  }

  c.Glossario(Glossario(dupla));
}

const DefinicaoDoModulo& ModuloFlexaoRetangular() {
  static const DefinicaoDoModulo m{.numero = 1,
                                   .painel = &PainelFlexaoRetangular(),
                                   .calcula = CalculaFlexaoRetangular,
                                   .valores = {{"Md", "N.m", "momento fletor de cálculo"},
                                               {"X", "m", "profundidade da linha neutra"},
                                               {"Kx", "", "profundidade relativa da linha neutra"},
                                               {"AS", "m²", "área de aço adotada (tracionada)"},
                                               {"ASt", "m²", "armadura dupla: área tracionada"},
                                               {"ASc", "m²", "armadura dupla: área comprimida"},
                                               {"ASTotal", "m²", "armadura dupla: área total"},
                                               {"ASmin", "m²", "armadura mínima"}}};
  return m;
}

}  // namespace trelix::vigas
