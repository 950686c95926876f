// Module 3: pure bending of a T section. The design is computed first (DimensionaSecaoT), then
// the memory is written from its result, stopping where the design stopped.
#include "modules/beams/flexao_t.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/armaduras.h"
#include "core/dados_de_entrada.h"
#include "core/formato.h"
#include "core/valores_comuns.h"

namespace trelix::vigas {

namespace {

// PainelFlexaoT hands this builder to PainelUnico. The rows are joined in the order given:
// materials, the section group with web, flange, height and D1, the moment, the factors, then the
// switches. The panel's own unit switch is also passed to NovoPainel.
Painel CriaPainel() {
  Painel p = NovoPainel(3, ft::kLista, ft::kUnidadesSI, ft::kExibirCriterios);
  p.itens = JuntaLinhas({
      LinhasDosMateriais(ft::kTipoAco, "Categoria do aço da armadura longitudinal", ft::kFck, 301),
      {
          CabecalhoDoGrupo("Seção"),
          CampoNumerico(ft::kBw, "Largura nervura (cm)", "L. Nervura", "Largura da seção", 302, 2,
                        Unidade::ComprimentoCm),
          CampoNumerico(ft::kBf, "Largura mesa (cm)", "L. Mesa",
                        "Largura da mesa colaborante   de compressão", 303, 3,
                        Unidade::ComprimentoCm),
          CampoNumerico(ft::kH, "Altura total (cm)", "H. Total", "Altura total da seção", 304, 4,
                        Unidade::ComprimentoCm),
          CampoNumerico(ft::kHf, "Altura mesa (cm)", "H. Mesa",
                        "Altura da mesa colaborante   de compressão", 305, 5,
                        Unidade::ComprimentoCm),
          LinhaD1(ft::kD1, "Distância do centro de gravidade da armadura à face da seção", 306, 6),
          CabecalhoDoGrupo("Solicitação"),
          LinhaMomentoFletor(ft::kMk, 307, 7),
      },
      LinhasDosPonderadores(ft::kExibirCriterios, ft::kGamaC, ft::kGamaS, ft::kGamaF, 308, 8,
                            "Majorador do momento fletor solicitante"),
      {ChaveGarantirDutilidade(ft::kGarantirDutilidade),
       ChaveListarQuantidades(ft::kListarQuantidades), ChaveUnidadesSI(ft::kUnidadesSI)},
  });
  return p;
}

// Hf and Bf are written as literal text here. The other entries come from the shared glossario
// names, in the order the memory meets them.
std::vector<std::string> Glossario() {
  using namespace glossario;
  return GlossarioDaViga({
      kMk,
      kMd,
      kHtotal,
      "Hf: altura da mesa colaborante",
      kD1,
      kD,
      kBw,
      "Bf: largura da mesa colaborante",
      kX,
      kKx,
      kBhaskara,
      kAS,
  });
}

// Sizes a T section must have before anything is designed.
void ExigeSecaoT(Calculo& c, const SecaoT& s) {
  // The common size checks run before the flange checks, and each check stops the run. The first
  // failing size is therefore the one reported.
  ExigePositivos(c, s);
  // Written as !(x > 0) so that a NaN width fails too: every comparison with NaN is false.
  if (!(s.bf > 0)) c.ParaComDadosInvalidos("LARGURA DA MESA DEVE SER MAIOR QUE ZERO");
  if (!(s.hf > 0)) c.ParaComDadosInvalidos("ALTURA DA MESA DEVE SER MAIOR QUE ZERO");
  // A flange narrower than the web is no T: its overhangs would carry a negative force.
  if (s.bf < s.bw - kToleranciaDecimal)
    c.ParaComDadosInvalidos("LARGURA DA MESA MENOR QUE A LARGURA DA NERVURA");
  // A flange as tall as the section leaves no web.
  if (!(s.hf < s.h - kToleranciaDecimal))
    c.ParaComDadosInvalidos("ALTURA DA MESA DEVE SER MENOR QUE A ALTURA TOTAL");
}

// Step 1: the panel read into SI values. The factor warning comes before the other fields are
// read, and the checks stop in this order.
SecaoT LeSecaoT(Calculo& c) {
  const Entradas& e = c.entradas;
  SecaoT s;
  // Reads the factors, fck, steel grade, web width, height and D1 named here. The factor warning
  // text is passed along with them.
  LeSecaoDaViga(
      c, {ft::kGamaC, ft::kGamaS, ft::kGamaF, ft::kFck, ft::kTipoAco, ft::kBw, ft::kH, ft::kD1},
      "ATENÇÃO: VERIFIQUE PONDERADORES", s);
  // Only the magnitude of Mk is kept: a sagging or a hogging moment is designed alike.
  s.mk = std::fabs(e.NumeroSI(ft::kMk));
  s.bf = e.NumeroSI(ft::kBf);
  s.hf = e.NumeroSI(ft::kHf);
  s.garantirDutilidade = e.Ligado(ft::kGarantirDutilidade);
  // The flange checks run before the D1 and fck limits, so an impossible flange is reported first.
  ExigeSecaoT(c, s);

  ExigeD1AteH(c, s.h, s.d1);
  ExigeFckAte90MPa(c, s.fck);
  return s;
}

// Prints the inputs in SI (N·m and m), whatever unit the panel showed them in.
void MemoriaDadosDeEntrada(Calculo& c, const SecaoT& s) {
  c.LinhaVazia();
  MemoriaMateriaisDeEntrada(c, "#####0.###", s);
  const DadoDeEntrada dados[] = {{"Mk(N.m)", s.mk}, {"HTotal(m)", s.h}, {"Hf(m)", s.hf},
                                 {"Bw(m)", s.bw},   {"Bf(m)", s.bf},    {"D1(m)", s.d1}};
  EscreveDados(c, dados);
}

// The flange test and, in T behaviour, the part the flange overhangs carry. Stops when the flange
// has no lever arm.
void MemoriaDaMesa(Calculo& c, const SecaoT& s, const ResultadoSecaoT& r) {
  // The flange test as the design made it, printed with the design's own numbers. The memory can
  // therefore never disagree with DimensionaSecaoT.
  c.LinhaVazia();
  c.Linha("::VERIFICAÇÃO DE LINHA NEUTRA FICTÍCIA::");
  c.Linha("  Altura útil mínima para L.N. fictícia contida na mesa:");
  c.Linha("    d0 = Md / ( AlfaC * Fcd * Bf * Hf ) + Hf / 2 ");
  c.Linha("    d0 = " + Ate3Casas(r.md) + " / ( " + Ate3Casas(r.alfaC) + " * " + Ate3Casas(r.fcd) +
          " * " + Ate3Casas(s.bf) + " * " + Ate3Casas(s.hf) + " ) + " + Ate3Casas(s.hf) + " / 2 ");
  c.Linha("    d0 = " + Ate3Casas(r.d0) + " m");
  c.Linha("  Altura útil real:");
  c.Linha("    D = HTotal - D1 = " + Ate3Casas(s.h) + " - " + Ate3Casas(s.d1) + " = " +
          Ate3Casas(r.d) + " m");
  // In rectangle behaviour the section is written up as bf wide. The rest of its memory (equation,
  // X, Kx, steel) follows in CalculaFlexaoT.
  if (r.naMesa) {
    c.Linha("  Como D >= d0, então:");
    c.Linha("    :::L.N. fictícia contida na mesa: tratar como SEÇÃO RETANGULAR.");
    c.LinhaVazia();
    c.Linha("::DIMENSIONAMENTO DA SEÇÃO RETANGULAR \" HTotal X Bf \"::");
    c.Linha("  Momento fletor resistido pela seção:");
    c.Linha("    Md = " + Ate3Casas(r.md) + " N.m");
    return;
  }
  c.Linha("  Como D < d0, então:");
  c.Linha("    :::L.N. fictícia contida na nervura: tratar como SEÇÃO EM \"T\".");
  // The run stops before Mdf is printed. DimensionaSecaoT returned before computing mdf and asf,
  // so they are still zero.
  if (r.mesaSemBraco) c.ParaComNota("IMPOSSÍVEL DIMENSIONAR", kNotaErro);
  // Formatted once because each of these appears in several substituted lines below.
  const std::string d = Ate3Casas(r.d), hf = Ate3Casas(s.hf), mdf = Ate3Casas(r.mdf);
  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO DE PARCELA RESISTIDA PELA MESA::");
  c.Linha("  Momento fletor resistido pela mesa totalmente comprimida:");
  c.Linha("    Mdf = AlfaC * Fcd * Hf * ( Bf - Bw ) * ( D - Hf / 2 ) ");
  c.Linha("    Mdf = " + Ate3Casas(r.alfaC) + " * " + Ate3Casas(r.fcd) + " * " + hf + " * ( " +
          Ate3Casas(s.bf) + " - " + Ate3Casas(s.bw) + " ) * ( " + d + " - " + hf + " / 2 ) ");
  c.Linha("    :::Mdf = " + mdf + " N.m");
  c.Linha("  Armadura tracionada necessária para equilibrar Mdf:");
  c.Linha("    ASf = Mdf / ( ( D - Hf / 2 ) * Fyd ) * 1e4");
  c.Linha("    ASf = " + mdf + " / ( ( " + d + " - " + hf + " / 2 ) * " + Ate3Casas(r.fyd) +
          " ) * 1e4");
  c.Linha("    :::ASf = " + Ate3Casas(r.asf) + " cm²");
  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO DE PARCELA RESISTIDA PELA NERVURA::");
  c.Linha("  Momento fletor resistido pela nervura:");
  c.Linha("    Mdw = Md - Mdf");
  c.Linha("    Mdw = " + Ate3Casas(r.md) + " - " + mdf);
  c.Linha("    :::Mdw = " + Ate3Casas(r.mdw) + " N.m");
}

// The ductility limit is printed only when it cuts Kx.Limite[3,4].
void MemoriaDutilidade(Calculo& c, const SecaoT& s, const ResultadoSecaoT& r) {
  // The code reference is printed whenever the switch is on. The limit itself is printed only when
  // CalculaLimitesDeKx marked Kx34 as cut by it.
  if (!s.garantirDutilidade) return;
  c.Linha("// NBR6118:2014 , 17.2.3");
  if (!r.limitadoPelaDutilidade) return;
  c.Linha(FckAte50MPa(s.fck)
              ? "  Para garantir ductilidade, com Fck MENOR QUE 50 MPa, limita-se Kx a:"
              : "  Para garantir ductilidade, com Fck MAIOR QUE 50 MPa, limita-se Kx a:");
  c.Linha("    :::Kx = " + Ate3Casas(r.kx34));
}

void MemoriaDaArmadura(Calculo& c, const ResultadoSecaoT& r) {
  // The shared text of the lever arm D − X·λ/2, used by both branches.
  const std::string tail =
      Ate3Casas(r.d) + " - " + Ate3Casas(r.x) + " * " + Ate3Casas(r.lambda) + " / 2 ) ";
  // In T behaviour the steel is ASf plus the web's ASw. Otherwise a single AS carries the whole
  // Md.
  if (!r.naMesa) {
    c.Linha("  Armadura tracionada necessária para equilibrar Mdw:");
    c.Linha("    ASw = Mdw / ( ( D - X * Lambda / 2 ) * Fyd ) * 1e4");
    c.Linha("    ASw = " + Ate3Casas(r.mdw) + " / ( ( " + tail + "* " + Ate3Casas(r.fyd) +
            " ) * 1e4");
    c.Linha("    :::ASw = " + Ate3Casas(r.asw) + " cm²");
    c.Linha("  Armadura total na seção em T:");
    c.Linha("    AS = ASf + ASw");
    c.Linha("    AS = " + Ate3Casas(r.asf) + " + " + Ate3Casas(r.asw));
    c.Linha("    AS = " + Ate3Casas(r.as) + " cm²");
  } else {
    c.Linha(" ");
    c.Linha("::CÁLCULO DE ARMADURA SIMPLES::");
    c.Linha("    AS = Msd / ( Fyd * ( D - X * Lambda / 2 ) )");
    c.Linha("    AS = " + Ate3Casas(r.md) + " / ( " + Ate3Casas(r.fyd) + " * ( " + tail + ")");
    c.Linha("    :::AS = " + Ate3Casas(r.as) + " cm²");
  }
}

// Minimum steel (17.3.5.2.1) over the area of the T, at least 0.15 %.
void MemoriaArmaduraMinima(Calculo& c, const SecaoT& s, const ResultadoSecaoT& r) {
  // fck is printed in MPa (Pa / 1e6), as the formulas write it.
  const std::string fck = Ate3Casas(s.fck / 1e6);
  // Used only in the branch above 50 MPa. The other branch builds its substituted line itself.
  const std::string valores =
      fck + " ) * 1e6 / " + Ate3Casas(r.fyd) + " ) * " + Ate3Casas(r.ac) + " * 1e4";
  c.Linha("// NBR6118:2014 , 17.3.5.2.1");
  if (FckAte50MPa(s.fck)) {
    c.Linha("  Armadura mínima para Fck = " + fck + " MPa <= 50 MPa :");
    c.Linha("    ASmin = ( 0.2 * Fct / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha("    ASmin = ( 0.078 * ( Fck / 1e6 ) ^ ( 2 / 3 ) * 1e6 / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha("    ASmin = ( 0.078 * ( " + fck + " ) ^ ( 2 / 3 ) * 1e6 / " + Ate3Casas(r.fyd) +
            " ) * " + Ate3Casas(r.ac) + " * 1e4");
  } else {
    c.Linha("  Armadura mínima para Fck = " + fck + " MPa > 50MPa :");
    c.Linha("    ASmin = ( 0.2 * Fct / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha(
        "    ASmin = ( 0.5512 * ln( 1 + 0.11 * Fck / 1e6 ) * 1e6 / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha("    ASmin = ( 0.5512 * ln( 1 + 0.11 * " + valores);
  }
  // Rate of the computed minimum in percent. For example, 1.5 cm² over ac = 0.1 m² gives 100 ·
  // 1.5e-4 / 0.1 = 0.15 %.
  const std::string taxa = Ate3Casas(100 * r.asMinCalculado * 1e-4 / r.ac);
  // When the 0.15 % floor governs, the computed value is shown first and then replaced by the
  // floor.
  if (r.pisoDe015) {
    c.Linha("    ASmin = " + Ate3Casas(r.asMinCalculado) + " cm²   ( " + taxa + " % )");
    c.Linha("    Como " + Ate3Casas(r.asMinCalculado) + " < 0.15% * AreaDeConcreto , adota-se:");
    c.Linha("      ASmin = 0.15% * AreaDeConcreto * 1e4");
    c.Linha("      ASmin = 0.15% * " + Ate3Casas(r.ac) + " * 1e4");
    c.Linha("      :::ASmin = " + Ate3Casas(r.asMin) + " cm²");
  } else {
    c.Linha("    :::ASmin = " + Ate3Casas(r.asMin) + " cm²   ( " + taxa + " % )");
  }
}

// The adopted steel, the summary and the named values of the steel.
void MemoriaSolucao(Calculo& c, const ResultadoSecaoT& r) {
  // The summary shows one decimal; the memory lines show up to three.
  const auto F1 = [](double v) { return UmaCasa(v); };
  // Whenever Maior does not hold, the else branch reports ASmin and marks the summary as the
  // minimum.
  if (Maior(r.as, r.asMin)) {
    c.Linha("  Como AS > ASmin , tem-se:");
    c.Linha("    AS = " + Ate3Casas(r.as) + " cm²      SOLUÇÃO!      ");
    c.Resumo("ÁREA DE AÇO\r\n" + F1(r.as) + " cm²");
  } else {
    c.Linha("  Como AS <= ASmin , tem-se:");
    c.Linha("    AS = ASmin");
    c.Linha("    AS = " + Ate3Casas(r.asMin) + " cm²      SOLUÇÃO!      ");
    c.Resumo("ÁREA DE AÇO\r\n" + F1(r.asMin) + " cm² (Mínimo)");
  }
  // Mdf and ASf exist only in T behaviour. In rectangle behaviour they stay zero and are not
  // named.
  if (!r.naMesa) {
    c.Valor("Mdf", r.mdf, "N.m");
    // Areas are kept in cm² but named in m², hence the 1e-4.
    c.Valor("ASf", r.asf * 1e-4, "m²");
  }
  c.Valor("ASmin", r.asMin * 1e-4, "m²");
  c.Valor("AS", r.asAdotado * 1e-4, "m²");
}

}  // namespace

// Computes the design in the order the memory prints it. It returns early, with fim set, at the
// first stop; every later field keeps its zero default.
ResultadoSecaoT DimensionaSecaoT(const SecaoT& s) {
  ResultadoSecaoT r;
  r.fcd = Fcd(s.fck, s.gamaC);
  r.fyd = Fyd(Fyk(s.aco), s.gamaS);
  // The magnitude is taken again, so a direct caller passing a negative Mk gets the same design.
  r.md = s.gamaF * std::fabs(s.mk);
  r.d = s.h - s.d1;
  // Web plus overhangs. For example, bw 0.2, h 0.5, bf 0.6, hf 0.1 gives 0.1 + 0.4 · 0.1 = 0.14
  // m².
  r.ac = s.bw * s.h + (s.bf - s.bw) * s.hf;
  r.alfaC = AlfaC(s.fck);
  r.lambda = Lambda(s.fck);

  // Flange test: the depth at which the whole flange, compressed, carries Md.
  r.d0 = Finito(r.md / (r.alfaC * r.fcd * s.bf * s.hf) + s.hf / 2, "d0");
  // A D below d0 by no more than kToleranciaDecimal still counts as in the flange. With D = 0.45 m
  // against d0 = 0.187 m, the section is a rectangle bf wide.
  r.naMesa = !(r.d < r.d0 - kToleranciaDecimal);
  if (r.naMesa) {
    r.largura = s.bf;
    r.momento = r.md;
  } else {
    // Bars in the upper half of the flange leave the flange force no lever arm.
    if (!(r.d - s.hf / 2 > 0)) {
      r.fim = FimDaSecaoT::ImpossivelDimensionar;
      r.mesaSemBraco = true;
      return r;
    }
    // The overhang force αc·fcd·hf·(bf − bw) times its lever D − hf/2. With the numbers above and
    // D = 0.45 m: 12.14e6 · 0.1 · 0.4 · 0.4 ≈ 194300 N·m.
    r.mdf = r.alfaC * r.fcd * s.hf * (s.bf - s.bw) * (r.d - s.hf / 2);
    // The steel that balances Mdf on the same lever, in cm². With fyd = 434.8e6 Pa: 194300 · 1e4 /
    // (0.4 · 434.8e6) ≈ 11.2 cm².
    r.asf = r.mdf * 1e4 / ((r.d - s.hf / 2) * r.fyd);
    // Always positive here. D < d0 means Md > αc·fcd·bf·hf·(D − hf/2), which is at least Mdf
    // because bw > 0 and the lever is positive.
    r.mdw = r.md - r.mdf;
    r.largura = s.bw;
    r.momento = r.mdw;
  }

  // One rectangle equation serves both cases: bf with Md, or bw with Mdw. Both are chosen above.
  r.eq = EquacaoDaLinhaNeutraRetangular(r.alfaC, r.lambda, r.largura, r.fcd, r.d, r.momento);
  // With no admissible root, x, kx and the steel stay zero.
  const std::optional<double> raiz = ProfundidadeDaLinhaNeutra(r.eq, r.d);
  if (!raiz) {
    r.fim = FimDaSecaoT::ImpossivelDimensionar;
    return r;
  }
  r.x = Finito(*raiz, "X");

  // Must come before ClassificaKx, which reads the kx23 and kx34 it fills in.
  CalculaLimitesDeKx(r, s.aco, s.fck, s.garantirDutilidade);
  r.kx = Finito(r.x / r.d, "Kx");
  r.classe = ClassificaKx(r.kx, r.kx23, r.kx34);
  // KxNegativo and ArmaduraDupla leave as and asMin at zero. CalculaFlexaoT stops before the steel
  // is printed.
  if (r.classe == ClasseDeKx::Negativa) {
    r.fim = FimDaSecaoT::KxNegativo;
    return r;
  }
  if (r.classe == ClasseDeKx::Dupla) {
    r.fim = FimDaSecaoT::ArmaduraDupla;
    return r;
  }

  // The concrete block's resultant lies λ·X/2 below the top, so this is its lever to the bars.
  const double braco = r.d - r.x * r.lambda / 2;
  if (r.naMesa) {
    r.as = r.md * 1e4 / (braco * r.fyd);
  } else {
    r.asw = r.mdw * 1e4 / (braco * r.fyd);
    r.as = r.asf + r.asw;
  }
  // Its return value is not used.
  Finito(r.as, "AS");
  // The same area as r.ac, written from the web below the flange plus the flange, and expressed in
  // cm².
  const double areaBruta = (s.h - s.hf) * s.bw * 1e4 + s.hf * s.bf * 1e4;  // cm²
  // Only raises the warning in CalculaFlexaoT; the design goes on.
  r.acimaDe4 = r.as > kTaxaMaximaDeArmadura * areaBruta;

  // Minimum steel (17.3.5.2.1): core's ρmin over the T area, never below 0.15 % of it.
  r.fctm = Fctm(s.fck);
  // The core's minimum rate times the T area, in cm².
  r.asMinCalculado = TaxaMinimaDeFlexao(s.fck, r.fyd) * r.ac * 1e4;
  r.asMin = r.asMinCalculado;
  // Example: ac = 0.14 m² gives a floor of 0.15 % · 0.14 · 1e4 = 2.1 cm², which governs whenever
  // the computed minimum is smaller.
  r.pisoDe015 = Maior(kTaxaMinimaDeArmadura * r.ac * 1e4, r.asMinCalculado);
  if (r.pisoDe015) r.asMin = kTaxaMinimaDeArmadura * r.ac * 1e4;
  // The adopted steel is never below the minimum.
  r.asAdotado = std::max(r.as, r.asMin);
  return r;
}

// `melhor` outlives the first pass, so two layers are tried only when no diameter fits one.
BarrasDaSecaoT BarrasParaDesenho(const SecaoT& s, double as) {
  BarrasDaSecaoT melhor;
  // Rejects zero, negative, NaN and infinite areas; the caller then draws placeholder marks.
  if (!(as > 0) || !std::isfinite(as)) return melhor;
  for (const long long camadas : {1, 2}) {
    double menorExcesso = std::numeric_limits<double>::infinity();
    for (double phi : SerieDeBitolas(s.aco)) {
      const long long n = NumeroDeBarras(as, A1(phi));
      const long long porCamada = BarrasPorCamada(s.bw, s.d1, phi);
      // Needs at least two bars in total, at least two per layer, and all bars within the layers
      // allowed on this pass.
      if (n < 2 || porCamada < 2 || n > camadas * porCamada) continue;
      // Excess = n·A1(φ) − as. Ties within 1e-9 keep the diameter met first in the series.
      const double excesso = static_cast<double>(n) * A1(phi) - as;
      if (excesso < menorExcesso - 1e-9) {
        menorExcesso = excesso;
        // The bottom layer is filled first; any bars beyond porCamada go to the second layer.
        melhor = {static_cast<int>(n), phi, static_cast<int>(std::min(n, porCamada))};
      }
    }
    if (melhor.n > 0) return melhor;
  }
  return melhor;
}

Desenho DesenhoDaSecaoT(const SecaoT& s, const ResultadoSecaoT& r, const UnidadeDeCota& u) {
  Desenho d;
  d.nome = "secao-t";
  d.titulo = "Seção T - linha neutra";
  d.metrosPorUnidade = 1;
  // yMesa is the underside of the flange, measured from the bottom of the web.
  const double h = s.h, bw2 = s.bw / 2, bf2 = s.bf / 2, yMesa = s.h - s.hf;
  const double texto = AlturaDeTexto(std::max(s.h, s.bf));
  const Cor preto{0, 0, 0};
  const Cor vermelho{200, 30, 30};
  const Cor cota{40, 70, 150};
  const Cor aco{60, 60, 60};

  // Compressed stress block: depth λ·X from the top, and the whole flange in T behaviour.
  const Cor comprimido{230, 140, 120, 0.55};
  const double yBloco = h - r.lambda * r.x;
  // In rectangle behaviour the flange is shaded down to the block's bottom, never below the flange
  // underside. In T behaviour the whole flange is shaded.
  const double topoMesa = r.naMesa ? std::max(yBloco, yMesa) : yMesa;
  d.Adiciona(Poligono{{{-bf2, topoMesa}, {bf2, topoMesa}, {bf2, h}, {-bf2, h}}, comprimido, {}});
  // Adds the web part of the block when it reaches below the flange.
  if (yBloco < yMesa)
    d.Adiciona(
        Poligono{{{-bw2, yBloco}, {bw2, yBloco}, {bw2, yMesa}, {-bw2, yMesa}}, comprimido, {}});

  // Outline of the T.
  d.Adiciona(Poligono{{{-bw2, 0},
                       {bw2, 0},
                       {bw2, yMesa},
                       {bf2, yMesa},
                       {bf2, h},
                       {-bf2, h},
                       {-bf2, yMesa},
                       {-bw2, yMesa}},
                      {},
                      Traco{preto, 1.5}});

  // Sizes as typed, outside the outline: bf above, bw below, hf on the left, H on the right.
  const double afasta = 1.6 * texto;
  AdicionaCota(d, {-bf2, h}, {bf2, h}, afasta, "bf = " + TextoDeCota(s.bf, u), texto, cota);
  AdicionaCota(d, {bw2, 0}, {-bw2, 0}, afasta, "bw = " + TextoDeCota(s.bw, u), texto, cota);
  AdicionaCota(d, {-bf2, yMesa}, {-bf2, h}, afasta, "hf = " + TextoDeCota(s.hf, u), texto, cota);
  AdicionaCota(d, {bf2, h}, {bf2, 0}, afasta, "h = " + TextoDeCota(s.h, u), texto, cota);

  // Tension bars at D1 from the bottom: the bars of the adopted area, at their size, in one layer
  // or, when they need it, with the rest in a second layer above the corners first, the free gap
  // between the layers FolgaVerticalMinima; three marks when no such arrangement exists.
  const std::vector<Retangulo> concreto = {{-bw2, 0, bw2, yMesa}, {-bf2, yMesa, bf2, h}};
  const BarrasDaSecaoT barras = BarrasParaDesenho(s, r.asAdotado);
  // n is at least 2 here: bars come with porCamada ≥ 2, placeholders with 3. The spacing below
  // therefore never divides by zero.
  const int n = barras.n > 0 ? barras.porCamada : 3;
  // φ is in mm, so /2000 gives the radius in metres. For example, φ 20 gives 0.01 m.
  const double raio = barras.n > 0 ? barras.phi / 2000 : std::min(s.bw, s.h) / 20;
  const double x0 = barras.n > 0 ? -bw2 + s.d1 : -bw2 + raio * 2;
  // Centres run from D1 inside one web face to D1 inside the other, in n − 1 equal gaps.
  const double passo = (barras.n > 0 ? s.bw - 2 * s.d1 : s.bw - raio * 4) / (n - 1);
  std::vector<Ponto> centros;
  for (int i = 0; i < n; ++i) centros.push_back({x0 + i * passo, s.d1});
  // The second row sits one bar diameter plus FolgaVerticalMinima(φ)/100, in metres, above the
  // first.
  const double ySegunda = s.d1 + 2 * raio + FolgaVerticalMinima(barras.phi) / 100;
  for (int k = 0; k < barras.n - barras.porCamada; ++k) {
    // Example: with 4 bars at the bottom and 3 extra, k = 0, 1, 2 give columns 0, 3, 1.
    const int i = k % 2 == 0 ? k / 2 : n - 1 - k / 2;  // corners first, then inwards
    centros.push_back({x0 + i * passo, ySegunda});
  }
  for (const Ponto& c : centros) d.Adiciona(Circulo{c, raio, aco, {}});
  std::string rotulo = "As = " + Ate2Casas(r.asAdotado) + " cm²";
  if (barras.n > 0) {
    // With bars, the label gives their count and diameter instead of the area.
    rotulo = std::to_string(barras.n) + " Ø " + FormatFloat("0.#", barras.phi);
    if (barras.DuasCamadas()) rotulo += " (2 camadas)";
  }
  // Three candidate places for the label, handed to PoeRotuloComChamada together with the
  // rectangles to avoid.
  std::vector<LugarDoRotulo> lugares = {
      {{bw2 + texto, s.d1 + texto}, Ancora::InferiorEsquerda},
      {{-bw2 - texto, s.d1 + texto}, Ancora::InferiorDireita},
      {{bw2 + texto, -texto}, Ancora::SuperiorEsquerda},
  };
  // Clear of the concrete and of the height's dimension line on the right.
  std::vector<Retangulo> evitar = concreto;
  // The band that holds the height's dimension line, placed afasta to the right of the flange.
  evitar.push_back({bf2 + afasta - 0.5 * texto, 0, bf2 + afasta + 1.5 * texto, h});
  PoeRotuloComChamada(d, centros, Texto{{}, rotulo, texto, Ancora::Esquerda, aco}, lugares, evitar);

  // Neutral axis, its depth in the same unit as the sizes, labelled past the height's dimension.
  const double yLN = h - r.x;
  const double alem = s.bf * 0.08;
  d.Adiciona(Linha{{-bf2 - alem, yLN}, {bf2 + alem, yLN}, Traco{vermelho, 1.5, true}});
  // The label goes past both the line's overhang and the height's dimension band.
  const double xRotulo = bf2 + std::max(alem, afasta + 1.8 * texto);
  PoeRotulo(d, Texto{{}, "LN: x = " + TextoDeCota(r.x, u), texto, Ancora::Esquerda, vermelho},
            {{{xRotulo, yLN}, Ancora::Esquerda},
             {{xRotulo, yLN + 0.6 * texto}, Ancora::InferiorEsquerda},
             {{xRotulo, yLN - 0.6 * texto}, Ancora::SuperiorEsquerda}},
            concreto);
  // The view is the envelope of the drawing, its texts included.
  d.vista = d.EnvoltoriaComTextos(texto);
  return d;
}

const Painel& PainelFlexaoT() {
  return PainelUnico<CriaPainel>();
}

// Reads the panel, designs, then writes the memory from the result, stopping where the design
// stopped.
void CalculaFlexaoT(Calculo& c) {
  // The whole design is computed before any memory is written. Each memory step reads a finished
  // result and stops where fim says.
  const SecaoT s = LeSecaoT(c);
  const ResultadoSecaoT r = DimensionaSecaoT(s);

  MemoriaDadosDeEntrada(c, s);
  MemoriaDiagrama(c, s.fck, r.alfaC, r.lambda, true);
  MemoriaDaMesa(c, s, r);

  // Neutral axis of the rectangle (bf wide, or the web).
  MemoriaEquacaoDaLinhaNeutra(c, r.eq);
  // The stop comes after the equation is printed, so the reader sees which equation had no root.
  if (r.fim == FimDaSecaoT::ImpossivelDimensionar)
    c.ParaComNota("IMPOSSÍVEL DIMENSIONAR", kNotaErro);
  MemoriaProfundidade(c, r.eq, r.x);
  // The computed Kx34 is passed here. A ductility cut is printed next by MemoriaDutilidade.
  MemoriaLimitesDeKx(c, s.aco, s.fck, r.ecu, r.esd, r.kx23, r.kx34Calculado);
  MemoriaDutilidade(c, s, r);
  c.Valor("Md", r.md, "N.m");
  c.Valor("d0", r.d0, "m");
  c.Valor("X", r.x, "m");
  c.Valor("Kx", r.kx, "");
  MemoriaClassificacao(c, r.x, r.d, r.kx, r.kx23, r.kx34, r.classe);
  // The stop comes after the classification, which shows why compression steel would be needed.
  if (r.fim == FimDaSecaoT::ArmaduraDupla)
    c.ParaComNota("ARMADURA DUPLA EM SEÇÃO T\r\nREDIMENSIONE", kNotaErro);

  MemoriaDaArmadura(c, r);
  // A warning only; the memory goes on.
  if (r.acimaDe4) c.servicos.Notifica("ATENÇÃO\r\n\r\nTAXA DE ARMADURA MAIOR QUE 4%", kNotaAviso);
  MemoriaArmaduraMinima(c, s, r);
  MemoriaSolucao(c, r);

  if (c.entradas.Ligado(ft::kListarQuantidades)) {
    c.LinhaVazia();
    ListaQuantidades(c, "", r.asAdotado, s.aco, s.bw, s.d1);
  }

  // Dimensions are drawn in the unit chosen by the panel's SI switch.
  c.Desenha(DesenhoDaSecaoT(s, r, UnidadeDeCotaDoPainel(c.entradas.UnidadesSI())));
  c.Glossario(Glossario());
}

const DefinicaoDoModulo& ModuloFlexaoT() {
  // The literal entries carry the same names as the c.Valor calls: d0, Mdf, ASf and AS.
  static const DefinicaoDoModulo m{
      .numero = 3,
      .painel = &PainelFlexaoT(),
      .calcula = CalculaFlexaoT,
      .valores = {valores::kMd,
                  {"d0", "m", "altura útil com a L.N. fictícia no limite da mesa"},
                  valores::kX,
                  valores::kKxDaLinhaNeutra,
                  {"Mdf", "N.m", "seção em T: momento resistido pelas abas da mesa"},
                  {"ASf", "m²", "seção em T: armadura que equilibra Mdf"},
                  valores::kASmin,
                  {"AS", "m²", "área de aço adotada"}}};
  return m;
}

}  // namespace trelix::vigas
