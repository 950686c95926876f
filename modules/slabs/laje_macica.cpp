// Module 5: solid slabs. The numbers come from the pure functions of this file and of marcus.h
// and flecha_estimada.h; the run only reads, validates and writes the memory from their structs.
#include "modules/slabs/laje_macica.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "core/armaduras.h"
#include "core/flexao.h"
#include "core/formato.h"
#include "core/materiais.h"
#include "core/texto.h"
#include "core/valores_comuns.h"
#include "modules/beams/vigas_comum.h"
#include "modules/slabs/flecha_estimada.h"
#include "modules/slabs/laje_comum.h"
#include "modules/slabs/marcus.h"

namespace trelix::lajes {

namespace lm {
// Builds the check-box name for a support case, for example case 3 gives "rC3". The panel rows,
// LeLajeMacica and AoEditarLajeMacica all find the boxes through this name, so it must stay the
// same in all three.
std::string CaixaDoCaso(int caso) {
  return "rC" + std::to_string(caso);
}
// Builds the name of the picture row for a case, for example case 3 gives "pLaje3". It sits
// directly above that case's check box.
std::string FiguraDoCaso(int caso) {
  return "pLaje" + std::to_string(caso);
}
}  // namespace lm

namespace {

using T = TipoDeControle;
constexpr double kTol = kToleranciaDecimal;
// The design strip is one metre wide. Because of this, every steel area in the passes is in cm²
// per metre of slab, and every moment is per metre.
constexpr double kBw = 1;  // design strip, m

// The support cases: each picture, and under it the check box that chooses it.
std::vector<ItemDoPainel> LinhasDosCasosDeApoio() {
  // Each case adds two rows in a fixed order: the picture first, then its box. The panel shows
  // them in that order.
  std::vector<ItemDoPainel> r;
  for (int caso = kPrimeiroCaso; caso <= kUltimoCaso; ++caso) {
    r.push_back({.tipo = T::Figura,
                 .nome = lm::FiguraDoCaso(caso),
                 .figura = std::make_shared<Desenho>(DesenhoDoCasoDeApoio(caso)),
                 .alturaDaFigura = 150});
    // Every box starts off ("0") and carries the shared case tag. Only one box should end up
    // checked, and AoEditarLajeMacica keeps it that way while the user edits.
    r.push_back({.tipo = T::CheckBox,
                 .nome = lm::CaixaDoCaso(caso),
                 .legenda = "CASO " + std::to_string(caso),
                 .padrao = "0",
                 .tag = lm::kTagDosCasos});
  }
  return r;
}

Painel CriaPainel() {
  // The panel carries the module number 5. ModuloLajeMacica uses the same number.
  Painel p = NovoPainel(5, lm::kLista, lm::kUnidadesSI, lm::kExibirCriterios);
  // JuntaLinhas joins the groups in the order given. The support boxes come after the "APOIOS"
  // header and before the partial-factor rows, so the layout follows this order.
  p.itens = JuntaLinhas({
      {CabecalhoDoGrupo("Materiais"), LinhaTipoDeAco(lm::kTipoAco), LinhaFck(lm::kFck, 501),
       CabecalhoDoGrupo("Dimensões"),
       CampoNumerico(lm::kLx, "Vão principal X (cm)", "Dir. Principal", kDicaVaoPrincipalDaLaje,
                     502, 2, Unidade::ComprimentoCm),
       CampoNumerico(lm::kLy, "Vão secundário Y (cm)", "Dir. Secundária", kDicaVaoSecundarioDaLaje,
                     503, 3, Unidade::ComprimentoCm),
       CampoNumerico(lm::kH, "Altura (cm)", "Altura Total", "Altura total da laje", 504, 4,
                     Unidade::ComprimentoCm),
       LinhaD1(lm::kD1, "Distância do centro de gravidade da armadura principal à face da laje",
               505, 5),
       CabecalhoDoGrupo("Carregamento"), LinhaCargaPermanente(lm::kG, 506, 6),
       LinhaSobrecarga(lm::kQ, 507, 7), CabecalhoDoGrupo("APOIOS")},
      LinhasDosCasosDeApoio(),
      LinhasDosPonderadores(lm::kExibirCriterios, lm::kGamaC, lm::kGamaS, lm::kGamaF, 508, 8,
                            "Majorador do esforço solicitante"),
      {LinhaD2(lm::kD2, 511, 11),
       ChaveListarEspacamentos(lm::kListarArmaduras, "1", "Listar armaduras"),
       ChaveUnidadesSI(lm::kUnidadesSI)},
  });
  return p;
}

// These are the glossary lines that Executa writes at the end of the memory, after the bending
// summary.
const std::vector<std::string> kGlossario = GlossarioDaLaje({
    glossario::kG,
    glossario::kD1,
    glossario::kD2,
    glossario::kQ,
    glossario::kLx,
    glossario::kLy,
    glossario::kLambda,
    "Mx+: momento fletor positivo por metro de laje na direção principal",
    "My+: momento fletor positivo por metro de laje na direção Secundária",
    "Mx-: momento fletor negativo por metro de laje na direção principal",
    "My-: momento fletor negativo por metro de laje na direção Secundária",
    "Vd: força cortante solicitante máxima por metro de laje",
    "Vrd1: força cortante resistente máxima por metro de laje",
});

// Where the run was when an unexpected error ended it; the notice shows it to the user.
struct Progresso {
  // Executa raises this value step by step. A value of 0 means the failure happened while the
  // panel was still being read, before any design.
  int codigo = 0;
};

void MemoriaMarcus(Calculo& c, const MomentosDeMarcus& m, double p, double lx) {
  // The coefficients and their divisors come from CalculaMomentosDeMarcus. This function only
  // prints them next to the moments they produced.
  const CoeficientesDeMarcus& k = m.coeficientes;
  const DivisoresDeMarcus& d = k.divisores;
  c.LinhaVazia();
  c.Linha("::COEFICIENTES DE MARCUS::");
  c.Linha("  :::Caso " + std::to_string(k.caso));
  MemoriaCoeficientesDeMarcus(c, m, p, lx);

  c.LinhaVazia();
  c.Linha("::MOMENTO FLETOR CARACTERÍSTICO::");
  MemoriaFatoresDeCorrecao(c, k);
  c.Linha("  Momentos fletores positivos:");
  // Each moment gets three lines: the formula, the same formula with the numbers put in, and the
  // result marked with ":::".
  c.Linha("    Mx+ = Vx * p * Sqr( lx ) * Kx / mx");
  c.Linha("    Mx+ = " + Ate3Casas(k.vx) + " * " + Ate3Casas(p) + " * Sqr( " + Ate3Casas(lx) +
          " ) * " + Ate3Casas(k.kx) + " / " + Ate3Casas(d.mx));
  c.Linha("    :::Mx+ = " + Ate3Casas(m.mxPositivo) + " N.m / m");
  c.Linha("    My+ = Vy * p * Sqr( lx ) * Ky * Sqr( lambda ) / my");
  c.Linha("    My+ = " + Ate3Casas(k.vy) + " * " + Ate3Casas(p) + " * Sqr( " + Ate3Casas(lx) +
          " ) * " + Ate3Casas(k.ky) + " * Sqr( " + Ate3Casas(k.lambda) + " ) / " + Ate3Casas(d.my));
  c.Linha("    :::My+ = " + Ate3Casas(m.myPositivo) + " N.m / m");
  // The negative-moment block appears only when at least one negative divisor is positive. If both
  // are zero, the case has no fixed edge to print.
  if (d.nx > 0 || d.ny > 0) {
    c.Linha("  Momentos fletores negativos:");
    c.Linha("    Mx- = -p * Sqr( lx ) * Kx / nx");
    c.Linha("    Mx- = -" + Ate3Casas(p) + " * Sqr( " + Ate3Casas(lx) + " ) * " + Ate3Casas(k.kx) +
            " / " + Ate3Casas(d.nx));
    c.Linha("    :::Mx- = " + Ate3Casas(m.mxNegativo) + " N.m / m");
    // Inside the block, My- gets its formula only when ny is positive. Otherwise the block states
    // My- = 0 and prints no formula.
    if (d.ny > 0) {
      c.Linha("    My- = -p * Sqr( lx ) * Ky * Sqr( lambda ) / ny");
      c.Linha("    My- = -" + Ate3Casas(p) + " * Sqr( " + Ate3Casas(lx) + " ) * " +
              Ate3Casas(k.ky) + " * Sqr( " + Ate3Casas(k.lambda) + " ) / " + Ate3Casas(d.ny));
      c.Linha("    :::My- = " + Ate3Casas(m.myNegativo) + " N.m / m");
    } else {
      c.Linha("    :::My- = 0");
    }
  }
}

void MemoriaCisalhamento(Calculo& c, const CisalhamentoDaLaje& v, double fck, double gamaC,
                         double d) {
  MemoriaCisalhamentoDaLaje(
      c, v, v.vsd, v.excede, fck, gamaC, 1, d,
      {.porUnidade = " N / metro de laje",
       .marca = ":::",
       .recuoDoKMinimo = "      ",
       .porMetro = true,
       .excede = "  ATENÇÃO! Vsd > Vrd1 ! DEVE-SE DIMENSIONAR AO CISALHAMENTO!"});
}

void MemoriaArmaduraMinima(Calculo& c, const ArmaduraMinimaDaLaje& m, double fck, double fyd,
                           double h, double d1, bool duasDirecoes) {
  c.LinhaVazia();
  c.Linha("::ARMADURA MÍNIMA::");
  c.Linha("// NBR6118:2014 , 8.2.5");
  c.Linha("    Resistência média do concreto à tração:");
  // The Fctm formula changes above 50 MPa: a logarithm law replaces the two-thirds power. fck is
  // held in Pa, so the printed value is multiplied by 1e-6 to show MPa.
  if (AcimaDe50MPa(fck)) {
    c.Linha("      Fctm = 2.12 * ln( 1 + 0.11 * Fck * 1e-6 ) * 1e6");
    c.Linha("      Fctm = 2.12 * ln( 1 + 0.11 * " + Ate3Casas(fck * 1e-6) + " ) * 1e6");
  } else {
    c.Linha("      Fctm = 0.3 * ( Fck * 1e-6 ) ^ ( 2 / 3 ) * 1e6");
    c.Linha("      Fctm = 0.3 * ( " + Ate3Casas(fck * 1e-6) + " ) ^ ( 2 / 3 ) * 1e6");
  }
  c.Linha("      :::Fctm = " + Ate3Casas(m.fctm) + " Pa");
  c.Linha("// NBR6118:2014 , 17.3.5.2.1");
  c.Linha("  Dimensionamento exato da armadura mínima por Md.Mín:");
  c.Linha("    AS.Mínimo = Md.Mín / ( Z * Fyd ) * 1e4");
  c.Linha("    AS.Mínimo = 0.8 * Wo * Fctk.Sup / ( ( H / 3 + H / 2 - D1 ) * Fyd ) * 1e4");
  c.Linha(
      "    AS.Mínimo = 0.8 * ( Bw * H² / 6 ) * ( 1.3 * Fctm ) / ( ( H / 3 + H / 2 - D1 ) * "
      "Fyd ) * 1e4");
  // Lever arm in the text: with H = 0.10 and D1 = 0.03, H/3 + H/2 - D1 gives 0.0333 + 0.05 - 0.03
  // = 0.0533 m.
  c.Linha("    AS.Mínimo = 0.8 * ( " + Ate4Casas(kBw) + " * " + Ate4Casas(h) +
          "² / 6 ) * ( 1.3 * " + Ate4Casas(m.fctm) + " ) / ( ( " + Ate4Casas(h) + " / 3 + " +
          Ate4Casas(h) + " / 2 - " + Ate4Casas(d1) + " ) * " + Ate4Casas(fyd) + " ) * 1e4");
  // When the exact area falls below the 0.15% rate, the memory first shows the exact area and
  // rate, then the adopted one. Otherwise it shows a single result.
  if (m.adotouTaxaMinima) {
    c.Linha("    AS.Mínimo = " + Ate2Casas(m.asExata) + " cm² ( " + Ate2Casas(m.taxaExata * 100) +
            "% )");
    c.Linha("  Como taxa obtida menor que 0.15% , adota-se:");
    c.Linha("    AS.Mínimo = 0.15% * Bw * H * 1e4");
    c.Linha("    AS.Mínimo = 0.15% * " + Ate4Casas(kBw) + " * " + Ate4Casas(h) + " * 1e4");
    c.Linha("    :::AS.Mínimo = " + Ate2Casas(m.as) + " cm²/m  ( 0.15% )");
  } else {
    c.Linha("    :::AS.Mínimo = " + Ate2Casas(m.as) + " cm²/m  ( " + Ate2Casas(m.taxa * 100) +
            "% )");
  }
  // The reduction is for printing only. The value it prints is 0.67 of the minimum for the
  // positive moments of a two-way slab, the same factor DimensionaPassagemDaLaje applies to those
  // passes. For example, 1.50 cm²/m prints as 1.005 cm²/m.
  double alcancado = m.as;
  if (duasDirecoes) {
    alcancado = 0.67 * m.as;
    c.Linha("// NBR6118:2014 , 19.3.3.2");
    c.Linha("  Laje armada em duas direções, então se adota para M+:");
    c.Linha("    AS.Mínimo = 0.67 * AS.Mínimo");
    c.Linha("    AS.Mínimo = 0.67 * " + Ate2Casas(m.as));
    c.Linha("    :::AS.Mínimo = " + Ate2Casas(alcancado) + " cm²/m  ( " +
            Ate2Casas(0.67 * m.taxa * 100) + "% )");
  }
  // The 0.9 cm²/m floor is announced here. The floor itself is applied per pass in
  // DimensionaPassagemDaLaje.
  if (alcancado < 0.9) c.Linha("  Como AS.Mínimo < 0.9 cm²/m , adota-se AS.Mínimo = 0.9 cm²/m !");
}

struct DefinicaoDaPassagem {
  const char* nome;
  const char* cabecalho;
};
// Entries are indexed by the pass number that DimensionaPassagens stores: 0 is Mx+, 1 is My+, 2 is
// the X negative and 3 is the Y negative. The short name goes into the "AS." value names and into
// the bar-list headers.
constexpr DefinicaoDaPassagem kPassagens[] = {
    {"Mx+", "  DIREÇÃO X | ÁREA DE AÇO MOMENTO POSITIVO"},
    {"My+", "  DIREÇÃO Y | ÁREA DE AÇO MOMENTO POSITIVO"},
    {"Xx-", "  DIREÇÃO X | ÁREA DE AÇO MOMENTO NEGATIVO"},
    {"Xy-", "  DIREÇÃO Y | ÁREA DE AÇO MOMENTO NEGATIVO"},
};

void ParaNaFalha(Calculo& c, FalhaDaPassagem f) {
  // Maps each pass failure to its stop message. Nenhuma is the only case that returns and lets the
  // run go on.
  switch (f) {
    case FalhaDaPassagem::Nenhuma:
      return;
    case FalhaDaPassagem::Impossivel:
      c.ParaComNota("IMPOSSÍVEL DIMENSIONAR", kNotaErro);
    case FalhaDaPassagem::KxNegativo:
      c.ParaComMensagem("ERRO. Kx é negativo.");
    case FalhaDaPassagem::DeformacaoExcessiva:
      c.ParaComMensagem("ERRO. Deformação excessiva armadura comprimida.");
    case FalhaDaPassagem::DeformacaoNegativa:
      c.ParaComMensagem("ERRO.");
  }
}

// Reads the panel into SI values and stops on what cannot describe a slab, in the order the user
// has always seen the stops.
DadosDaLajeMacica LeLajeMacica(Calculo& c) {
  const Entradas& e = c.entradas;
  // Fields are read in the same order as the stops below, so when several inputs are wrong, the
  // user sees the same first message every time.
  DadosDaLajeMacica d;
  // Partial factors: a warning, not a stop.
  d.gamaC = e.Numero(lm::kGamaC);
  d.gamaS = e.Numero(lm::kGamaS);
  d.gamaF = e.Numero(lm::kGamaF);
  // Bad partial factors only raise a warning here. ExigePonderadoresEFck below is where the run
  // stops on them.
  vigas::AvisaPonderadores(c, kTituloDosPonderadores, d.gamaC, d.gamaS, d.gamaF);

  // The strength and the loads keep the values of a reading in MPa and kN/m², as issued reports
  // always had them.
  d.fck = vigas::ComoLidoEmMPa(e.NumeroSI(lm::kFck));
  d.ly = e.NumeroSI(lm::kLy);
  // Spans are read in metres, before any Marcus exchange. The exchange happens later, in
  // DimensionaLajeMacica.
  d.lx = e.NumeroSI(lm::kLx);
  d.g0 = vigas::ComoLidoEmKN(e.NumeroSI(lm::kG));
  d.q = vigas::ComoLidoEmKN(e.NumeroSI(lm::kQ));
  d.h = e.NumeroSI(lm::kH);
  d.d1 = e.NumeroSI(lm::kD1);
  d.d2 = e.NumeroSI(lm::kD2);
  d.aco = AcoDoItem(e.Indice(lm::kTipoAco));
  d.fyk = Fyk(d.aco);
  ExigePonderadoresEFck(c, d.gamaC, d.gamaS, d.gamaF, d.fck);
  ExigeCargasECobrimentos(c, d.g0, d.q, d.d1, d.d2);

  // The tolerance lets exactly 5 cm pass: 0.05 m is above 0.049 + kTol, while 0.049 m stops the
  // run. The span checks work the same way with a 20 cm limit.
  if (d.h <= 0.049 + kTol) c.ParaComMensagem("ERRO\r\n\r\nAltura menor que 5cm.");
  if (d.lx <= 0.199 + kTol)
    c.ParaComMensagem("ERRO\r\n\r\nDIMENSÃO X MENOR QUE 20cm\r\n\r\nVERIFIQUE UNIDADES DE ENTRADA");
  if (d.ly <= 0.199 + kTol)
    c.ParaComMensagem("ERRO\r\n\r\nDIMENSÃO Y MENOR QUE 20cm\r\n\r\nVERIFIQUE UNIDADES DE ENTRADA");
  // The cover may equal the height here. Only a cover larger than H stops the run at this point.
  if (d.h - d.d1 < 0) c.ParaComNota("ERRO\r\n\r\nD1 MAIOR QUE H", kNotaErro);
  vigas::ExigeFckAte90MPa(c, d.fck);

  // The loop stops at the first checked box, so the lowest checked case wins if more than one is
  // on. If no box is checked, d.caso stays 0 and the run stops with a notice.
  for (int i = kPrimeiroCaso; i <= kUltimoCaso && d.caso == 0; ++i)
    if (e.Ligado(lm::CaixaDoCaso(i))) d.caso = i;
  if (d.caso == 0) c.ParaComNota("Antes de iniciar, informe os apoios da laje.", kNotaAviso, 3000);
  return d;
}

// The four passes (the negative ones only where the case has a negative moment); the first pass
// that cannot be designed ends the list.
void DimensionaPassagens(const DadosDaLajeMacica& in, DimensionamentoDaLajeMacica& r) {
  const MomentosDeMarcus& m = r.momentos;
  // The order of these arrays fixes the pass index: positive X, positive Y, negative X, negative
  // Y. This index selects the kPassagens entry.
  const double momentos[] = {m.mxPositivo, m.myPositivo, m.mxNegativo, m.myNegativo};
  // X passes use the effective depth d. Y passes use dy = d - d2, because the Y bars sit one layer
  // further from the face.
  const double alturas[] = {r.d, r.dy, r.d, r.dy};
  for (int i = 0; i < 4; ++i) {
    // A negative pass is skipped only when its moment is exactly zero. The two positive passes
    // always run.
    if (i >= 2 && momentos[i] == 0) continue;
    const DadosDaPassagem dados{.momento = momentos[i],
                                .dr = alturas[i],
                                .momentoPositivo = i < 2,
                                .duasDirecoes = r.duasDirecoes,
                                .fck = in.fck,
                                .fcd = r.fcd,
                                .fyd = r.fyd,
                                .fyk = in.fyk,
                                .gamaS = in.gamaS,
                                .gamaF = in.gamaF,
                                .aco = in.aco,
                                .h = in.h,
                                .d1 = in.d1};
    // The failed pass is still stored before the loop returns. This lets EscrevePassagens reach it
    // last and stop with its message.
    r.passagens.push_back({i, DimensionaPassagemDaLaje(dados)});
    const PassagemDaLaje& p = r.passagens.back().passagem;
    r.falha = p.falha;
    if (r.falha != FalhaDaPassagem::Nenhuma) return;
    // Only the first pass (Mx+) sets the rate, in percent. It takes the larger of its steel rate
    // and its minimum rate. DimensionaLajeMacica later raises the rate again to the slab minimum
    // before the deflection estimate.
    if (i == 0) r.taxa = std::max(p.rho * 100, p.minima.taxa * 100);
  }
}

// Marcus' tables take Lx as the shorter span when opposite edges are fixed alike.
bool TrocaOsVaos(int caso, double lx, double ly) {
  // For example, a symmetric case typed as lx = 5 and ly = 4 is exchanged to lx = 4 and ly = 5. A
  // non-symmetric case keeps the spans as typed.
  return CasoSimetrico(caso) && ly < lx;
}

// The memory blocks of the run, in their order.

void EscreveCarregamentos(Calculo& c, const DadosDaLajeMacica& in,
                          const DimensionamentoDaLajeMacica& r) {
  c.LinhaVazia();
  c.Linha("::CARREGAMENTOS::");
  c.Linha("  Permanente + peso próprio:");
  // The text shows 25000 as the unit weight. The value itself comes from kPesoEspecificoDoConcreto
  // in DimensionaLajeMacica, so the text and the constant must agree.
  c.Linha("    g = g + 25000 * H");
  c.Linha("    g = " + Ate3Casas(in.g0) + " + 25000 * " + Ate3Casas(in.h));
  c.Linha("    :::g = " + Ate3Casas(r.g) + " Pa");
  c.Linha("  Carga total:");
  c.Linha("    p = g + q");
  c.Linha("    p = " + Ate3Casas(r.g) + " + " + Ate3Casas(in.q));
  c.Linha("    :::p = " + Ate3Casas(r.p) + " Pa");
}

void ValoresDeMarcus(Calculo& c, const DimensionamentoDaLajeMacica& r) {
  const MomentosDeMarcus& m = r.momentos;
  c.Valor("g", r.g, "Pa");
  c.Valor("p", r.p, "Pa");
  // Only the reactions that this case lists get a value. f.indice counts from 1, so it is shifted
  // down by one to index the array.
  for (const FormulaDeReacao& f : r.reacoes.formulas)
    c.Valor("R" + std::to_string(f.indice), r.reacoes.r[static_cast<size_t>(f.indice - 1)], "N/m");
  c.Valor("Lambda", m.coeficientes.lambda, "");
  c.Valor("Kx", m.coeficientes.kx, "");
  c.Valor("Ky", m.coeficientes.ky, "");
  c.Valor("Mx+", m.mxPositivo, "N.m/m");
  c.Valor("My+", m.myPositivo, "N.m/m");
  c.Valor("Mx-", m.mxNegativo, "N.m/m");
  c.Valor("My-", m.myNegativo, "N.m/m");
}

// The summary of the passes and their bar lists, written while the passes are checked in order:
// a failed pass stops the run where it always did.
struct ResumoDasPassagens {
  std::string resumo;
  std::vector<std::string> listaDeBarras;
};

ResumoDasPassagens EscrevePassagens(Calculo& c, const DadosDaLajeMacica& in,
                                    const DimensionamentoDaLajeMacica& r, Progresso& progresso) {
  const std::string cabecalhoDaLista =
      "  BITOLA " + std::string(NomeDoAco(in.aco)) + " E ESPAÇAMENTO (cm)";
  ResumoDasPassagens s;
  for (const PassagemDoPainel& passagem : r.passagens) {
    const int i = passagem.indice;
    const PassagemDaLaje& p = passagem.passagem;
    const DefinicaoDaPassagem& def = kPassagens[i];
    // The error code marks the pass being written: 1001, 2001, 3001 or 4001 for pass index 0 to 3.
    progresso.codigo = 1001 + 1000 * i;
    // The blank lines go only between passes. Pass 0 is always stored first, so the summary never
    // starts with a blank line.
    s.resumo += std::string(i == 0 ? "" : "\r\n\r\n") + def.cabecalho + "\r\n";
    // A failed pass ends the run here. The passes after it were never designed.
    ParaNaFalha(c, p.falha);
    // The code tells a double-reinforced pass (98008) apart from a single one (99008).
    progresso.codigo = p.dupla ? 98008 : 99008;
    // The rate check uses tension plus compression steel over the full section.
    if (p.rho > kTaxaMaximaDeArmadura) c.servicos.Notifica("ATENÇÃO\r\nTAXA DE ARMADURA MAIOR QUE 4%", kNotaAviso);

    progresso.codigo = 9010;
    // Double passes report both areas. A pass held at the minimum is labelled "(Mínimo)". Executa
    // later tags every "cm²/m" in this text as the solution.
    if (p.dupla)
      s.resumo += "    " + UmaCasa(p.as) + " cm²/m  (Tração)" + "\r\n" + "    " +
                  UmaCasa(p.asLinha) + " cm²/m  (Compressão)";
    else if (p.adotouMinimo)
      s.resumo += "    " + UmaCasa(p.asMin) + " cm²/m (Mínimo)";
    else
      s.resumo += "    " + UmaCasa(p.as) + " cm²/m";
    // Values are stored in m²/m: 3.93 cm²/m becomes 3.93e-4. The name reads, for example,
    // "AS.Mx+".
    c.Valor(std::string("AS.") + def.nome, p.asAdotada * 1e-4, "m²/m");
    if (p.dupla) c.Valor(std::string("ASc.") + def.nome, p.asLinha * 1e-4, "m²/m");

    progresso.codigo = 9011;
    s.listaDeBarras.push_back(" ");
    s.listaDeBarras.push_back(std::string("::DIMENSIONAMENTO PARA ") + def.nome + "::");
    auto lista = [&](const std::string& cabecalho, double area) {
      s.listaDeBarras.push_back(cabecalho);
      // Each list uses the slab's maximum spacing and maximum bar diameter, worked out once in
      // DimensionaLajeMacica.
      for (auto& l : ListaDeBitolasDaLaje(area, in.aco, r.smax, r.phiMax))
        s.listaDeBarras.push_back(std::move(l));
    };
    if (p.dupla) {
      lista(cabecalhoDaLista + " | ARMADURA TRACIONADA", p.as);
      s.listaDeBarras.push_back(" ");
      lista(cabecalhoDaLista + " | ARMADURA COMPRIMIDA", p.asLinha);
    } else {
      lista(cabecalhoDaLista, p.asAdotada);
    }
  }
  return s;
}

void Executa(Calculo& c, Progresso& progresso) {
  const DadosDaLajeMacica in = LeLajeMacica(c);
  progresso.codigo = 1;
  // Every number the memory prints comes from this single call. The rest of Executa only writes it
  // out.
  const DimensionamentoDaLajeMacica r = DimensionaLajeMacica(in);

  // Input block: the spans as typed, before any exchange.
  MemoriaDadosDeEntradaDaLaje(c, in, in.h, in.lx, in.ly);
  c.Linha("  Caso de Marcus: " + std::to_string(in.caso));
  // The panel keeps the exchanged spans so the next save stores them.
  if (r.vaosTrocados) {
    c.servicos.Mensagem("Ly<Lx!\r\nSerão invertidos pela convenção de Marcus.", "", false);
    // Both fields are rewritten from the texts read before the exchange. This way Lx takes the
    // typed Ly and Ly takes the typed Lx.
    c.ReescreveCampo(lm::kLx, c.entradas.Texto(lm::kLy));
    c.ReescreveCampo(lm::kLy, c.entradas.Texto(lm::kLx));
  }

  EscreveCarregamentos(c, in, r);
  MemoriaReacoesDeApoio(c, r.reacoes, r.p);
  progresso.codigo = 2;
  // Before this point the code is 1, covering the loads and reactions. Afterwards it moves to 2
  // for the Marcus block and to 3 for its values.
  MemoriaMarcus(c, r.momentos, r.p, r.lx);
  progresso.codigo = 3;
  ValoresDeMarcus(c, r);

  // Shear without stirrups.
  progresso.codigo = 4;
  MemoriaCisalhamento(c, r.cisalhamento, in.fck, in.gamaC, r.d);
  // A high shear only raises a notice. The run goes on to flexure.
  if (r.cisalhamento.excede) c.servicos.Notifica("ATENÇÃO: CISALHAMENTO ALTO", kNotaAviso, 0);
  c.Valor("Vsd", r.cisalhamento.vsd, "N/m");
  c.Valor("Vrd1", r.cisalhamento.vrd1, "N/m");

  // Flexural reinforcement, one pass per moment.
  ResumoDasPassagens passagens = EscrevePassagens(c, in, r, progresso);
  progresso.codigo = 5001;
  c.Resumo(passagens.resumo);

  // Minimum reinforcement as the report states it.
  MemoriaArmaduraMinima(c, r.minima, in.fck, r.fyd, in.h, in.d1, r.duasDirecoes);
  c.Valor("ASmin", r.minima.as * 1e-4, "m²/m");

  // Long-term deflection against Lx/250.
  MemoriaFlechaDaLaje(c, r.flecha, r.flechaLimite, r.lx * 100 / 250, false);

  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO À FLEXÃO PURA::");
  // Every area line in the summary gets the solution tag after its unit.
  c.Linha(SubstituiTudoSemCaixa(passagens.resumo, "cm²/m", "cm²/m      SOLUÇÃO!      "));
  c.Glossario(kGlossario);
  // Bar lists are written only when the "Listar armaduras" switch is on. It defaults to "1",
  // meaning on.
  if (c.entradas.Ligado(lm::kListarArmaduras))
    for (auto& l : passagens.listaDeBarras) c.Linha(std::move(l));

  c.Desenha(DesenhoDoCasoDeApoio(in.caso));
}

}  // namespace

void MemoriaReacoesDeApoio(Calculo& c, const ReacoesDeApoio& r, double p) {
  c.LinhaVazia();
  c.Linha("::REAÇÕES DOS APOIOS::");
  c.Linha("  :::Marcus CASO " + std::to_string(r.caso));
  // Tells whether the reaction tables took La along Lx or along Ly. CalculaReacoesDeApoio makes
  // that choice.
  c.Linha(r.laIgualLx ? "    Adotando-se La=Lx e Lb=Ly, tem-se:"
                      : "    Adotando-se La=Ly e Lb=Lx, tem-se:");
  bool primeira = true;
  for (const FormulaDeReacao& f : r.formulas) {
    // Formulas after the first are separated by an "E:" line.
    if (!primeira) c.Linha("    E:");
    primeira = false;
    const std::string nome = "R" + std::to_string(f.indice);
    const std::string coef = f.coeficiente;
    // A formula with a constant uses the form coefficient * (constant - La/Lb) * p * La. One
    // without a constant is just coefficient * p * La.
    if (f.constante) {
      const std::string k = f.constante;
      c.Linha("      " + nome + " = " + coef + " * ( " + k + " - La / Lb ) * p * La");
      c.Linha("      " + nome + " = " + coef + " * ( " + k + " - " + Ate3Casas(r.la) + " / " +
              Ate3Casas(r.lb) + " ) * " + Ate3Casas(p) + " * " + Ate3Casas(r.la));
    } else {
      c.Linha("      " + nome + " = " + coef + " * p * La");
      c.Linha("      " + nome + " = " + coef + " * " + Ate3Casas(p) + " * " + Ate3Casas(r.la));
    }
    c.Linha("      :::" + nome + " = " + Ate3Casas(r.r[static_cast<size_t>(f.indice - 1)]) +
            " N/m");
  }
}

void MemoriaCoeficientesDeMarcus(Calculo& c, const MomentosDeMarcus& m, double p, double lx) {
  const CoeficientesDeMarcus& k = m.coeficientes;
  // The divisors are worked back from the moments: mx = p·lx²/Mx+. For example, p = 8000, lx = 4
  // and Mx+ = 5000 give mx = 25.6.
  const double pl2 = p * lx * lx;
  c.Linha("    Lambda: " + DuasCasas(k.lambda));
  c.Linha("      Kx: " + DuasCasas(k.kx));
  c.Linha("      Ky: " + DuasCasas(k.ky));
  c.Linha("      mx: " + DuasCasas(pl2 / m.mxPositivo));
  c.Linha("      my: " + DuasCasas(pl2 / m.myPositivo));
  // Negative moments are stored as negative values, so the sign is flipped to print a positive
  // divisor. A zero moment prints "--".
  c.Linha(m.mxNegativo != 0 ? "      nx: " + DuasCasas(-pl2 / m.mxNegativo) : "      nx: --");
  c.Linha(m.myNegativo != 0 ? "      ny: " + DuasCasas(-pl2 / m.myNegativo) : "      ny: --");
}

void MemoriaFatoresDeCorrecao(Calculo& c, const CoeficientesDeMarcus& k) {
  const DivisoresDeMarcus& d = k.divisores;
  c.Linha("  Fatores de correção:");
  // Only prints Vx and Vy with their inputs. The values themselves were worked out with the Marcus
  // coefficients.
  c.Linha("    Vx = 1 - 20 * Kx / ( 3 * Sqr( lambda ) * mx )");
  c.Linha("    Vx = 1 - 20 * " + Ate3Casas(k.kx) + " / ( 3 * Sqr( " + Ate3Casas(k.lambda) +
          " ) * " + Ate3Casas(d.mx) + " )");
  c.Linha("    :::Vx = " + Ate3Casas(k.vx));
  c.Linha("    Vy = 1 - 20 * Ky * Sqr( lambda ) / ( 3 * my )");
  c.Linha("    Vy = 1 - 20 * " + Ate3Casas(k.ky) + " * Sqr( " + Ate3Casas(k.lambda) +
          " ) / ( 3 * " + Ate3Casas(d.my) + " )");
  c.Linha("    :::Vy = " + Ate3Casas(k.vy));
}

void MemoriaResistenciaATracao(Calculo& c, const ResistenciaSemEstribos& v, double fck,
                               double gamaC) {
  c.Linha("// NBR6118:2014 , 8.2.5");
  c.Linha("    Resistência média do concreto à tração:");
  if (AcimaDe50MPa(fck)) {
    c.Linha("      Fctm = 2.12 * ln( 1 + 0.11 * Fck * 1e-6 ) * 1e6");
    c.Linha("      Fctm = 2.12 * ln( 1 + 0.11 * " + Cientifico(fck) + " * 1e-6 ) * 1e6");
  } else {
    // Same branch at 50 MPa as MemoriaArmaduraMinima. Here fck is printed in scientific notation
    // instead of as MPa.
    c.Linha("      Fctm = 0.3 * Power( fck * 1e-6 , 2 / 3 ) * 1e6");
    c.Linha("      Fctm = 0.3 * Power( " + Cientifico(fck) + " * 1e-6 , 2 / 3 ) * 1e6");
  }
  c.Linha("      :::Fctm = " + Ate3Casas(v.fctm) + " Pa");
  c.Linha("// NBR6118:2014 , 19.4.1");
  c.Linha("    Fctd:");
  c.Linha("      Fctd = 0.7 * Fctm / GamaC ");
  c.Linha("      Fctd = 0.7 * " + Cientifico(v.fctm) + " / " + Ate3Casas(gamaC) + " ");
  c.Linha("      :::Fctd = " + Ate3Casas(v.fctd) + " Pa");
}

// Prints the shear check from values already computed. vsd and excede are passed in separately
// from the resistance v, so each caller supplies its own demand.
void MemoriaCisalhamentoDaLaje(Calculo& c, const ResistenciaSemEstribos& v, double vsd, bool excede,
                               double fck, double gamaC, double bw, double d,
                               const TextosDoCisalhamentoDaLaje& t) {
  c.LinhaVazia();
  c.Linha("::VERIFICAÇÃO DE CISALHAMENTO::");
  c.Linha("  Cortante máximo solicitante:");
  c.Linha("    :::Vsd = " + Ate3Casas(vsd) + t.porUnidade);
  c.Linha("  Cortante máximo resistente:");
  MemoriaResistenciaATracao(c, v, fck, gamaC);
  c.Linha("    TaoRD:");
  c.Linha("      TaoRD = 0.25 * Fctd");
  c.Linha("      TaoRD = 0.25 * " + Cientifico(v.fctd));
  c.Linha("      " + t.marca + "TaoRD = " + Ate3Casas(v.tauRd) + " Pa");
  c.Linha("    k:");
  c.Linha("       k = ABS( 1.6 - D )");
  c.Linha("       k = ABS( 1.6 - " + Ate3Casas(d) + " )");
  c.Linha("       " + t.marca + "k = " + Ate3Casas(v.kCalculado));
  // The computed k is shown first. When it is below 1, a separate line states that 1 was adopted,
  // as the text t sets out.
  if (v.kCalculado < 1) c.Linha(t.recuoDoKMinimo + t.marca + "k < 1, então adota-se k = 1 !");
  c.Linha("    A favor da segurança, verifica-se com taxa de armadura de 0.15% :");
  c.Linha("      " + t.marca + "Ro1 = 0.15/100");
  c.Linha("    Força cortante máxima resistente de cálculo:");
  // Per-metre callers print "1" in place of Bw, both in the formula and in its numbers.
  const std::string largura = t.porMetro ? "1" : Ate3Casas(bw);
  c.Linha("      Vrd1 = TaoRD * k * ( 1.2 + 40 * Ro1 ) * " + std::string(t.porMetro ? "1" : "Bw") +
          " * D");
  c.Linha("      Vrd1 = " + Ate3Casas(v.tauRd) + " * " + Ate3Casas(v.k) + " * ( 1.2 + 40 * " +
          Ate3Casas(v.rho1) + " ) * " + largura + " * " + Ate3Casas(d));
  c.Linha("      :::Vrd1 = " + Ate3Casas(v.vrd1) + " " + t.porUnidade);
  c.Linha(excede ? t.excede : "  Vsd <= Vrd1 , OK!");
}

double FctmDaLaje(double fck) {
  return Fctm(fck);
}

ResistenciaSemEstribos CalculaResistenciaSemEstribos(double fck, double gamaC, double bw,
                                                     double d) {
  ResistenciaSemEstribos v;
  v.fctm = Fctm(fck);
  v.fctd = 0.7 * v.fctm / gamaC;
  v.tauRd = 0.25 * v.fctd;
  // k = |1.6 - d| with a lower bound of 1. For d = 0.10, k = 1.5; for d = 0.80 the raw 0.8 is
  // raised to 1.
  v.kCalculado = std::fabs(1.6 - d);
  v.k = v.kCalculado < 1 ? 1 : v.kCalculado;
  v.rho1 = 0.0015;
  // The rate is fixed at 0.15%, so the bracket is always 1.2 + 0.06 = 1.26 and Vrd1 = 1.26 · tauRd
  // · k · bw · d.
  v.vrd1 = v.tauRd * v.k * (1.2 + 40 * v.rho1) * bw * d;
  return v;
}

CisalhamentoDaLaje CalculaCisalhamentoDaLaje(double fck, double gamaC, double gamaF, double d,
                                             const std::array<double, 4>& reacoes) {
  CisalhamentoDaLaje v;
  // Fills the resistance part of the result in place. vsd and excede are then added on top.
  static_cast<ResistenciaSemEstribos&>(v) = CalculaResistenciaSemEstribos(fck, gamaC, 1, d);
  // The start value only holds for the first comparison. After the loop, vsd is gamaF times the
  // largest of the four reactions. For example, gamaF = 1.4 and reactions {5000, 8000, 0, 0} give
  // 11200.
  v.vsd = -1e6;
  for (double r : reacoes) v.vsd = std::max(v.vsd, gamaF * r);
  v.excede = v.vsd > v.vrd1;
  return v;
}

double BitolaMaximaDaLaje(Aco aco, double h) {
  double maior = 0;
  for (double phi : SerieDeBitolas(aco))
    if (h / 8 > phi / 1000 + kTol) maior = phi;
  return maior;
}

double EspacamentoMaximoDaLaje(double h) {
  // Returns centimetres: twice h, converted from metres. h = 0.08 gives 16 cm. From h = 0.10
  // upward, the result is 20 cm.
  if (2 * h < 0.20 - kTol) return 200 * h;
  return 20;
}

ArmaduraMinimaDaLaje CalculaArmaduraMinimaDaLaje(double fck, double fyd, double bw, double h,
                                                 double d1) {
  ArmaduraMinimaDaLaje m;
  m.fctm = Fctm(fck);
  const ArmaduraMinimaRetangular r = CalculaArmaduraMinimaRetangular(bw, h, d1, m.fctm, fyd);
  m.asExata = r.asExata;
  m.taxaExata = r.rho;
  m.adotouTaxaMinima = r.adotouTaxaMinima;
  // When the 0.15% rate was adopted, that rate is reported instead of the exact one. The area
  // comes from the shared rectangular calculation in both cases.
  m.taxa = m.adotouTaxaMinima ? kTaxaMinimaDeArmadura : m.taxaExata;
  m.as = r.as;
  return m;
}

PassagemDaLaje DimensionaPassagemDaLaje(const DadosDaPassagem& in) {
  PassagemDaLaje r;
  const double bw = kBw;
  const double dr = in.dr;
  // The absolute value lets negative moments run through the same design as positive ones.
  r.md = std::fabs(in.momento * in.gamaF);
  r.alfaC = AlfaC(in.fck);
  r.lambdaC = Lambda(in.fck);

  // Neutral axis: a·x² + b·x + c = 0, the smaller root inside the section.
  const EquacaoDaLinhaNeutra eq =
      EquacaoDaLinhaNeutraRetangular(r.alfaC, r.lambdaC, bw, in.fcd, dr, r.md);
  r.a = eq.a;
  r.b = eq.b;
  r.c = eq.c;
  r.delta = eq.delta;
  // If no root lies inside the depth, the pass fails as impossible. The neutral-axis fields stay
  // unset and everything after this point is skipped.
  const std::optional<double> raiz = ProfundidadeDaLinhaNeutra(eq, dr);
  if (!raiz) {
    r.falha = FalhaDaPassagem::Impossivel;
    return r;
  }
  r.x = *raiz;

  r.epsilonYd = EpsilonYd(in.aco);
  r.epsilonCu = EpsilonCuDaLaje(in.fck);
  r.xi23 = KxLimite23(r.epsilonCu);
  r.xiLim = KxLimite34ComDutilidade(KxLimite34(r.epsilonCu, r.epsilonYd), in.fck).kx;

  r.xi = r.x / dr;
  if (r.xi < 0) {
    r.falha = FalhaDaPassagem::KxNegativo;
    return r;
  }
  // Domain comes from xi = x/d. Exactly 0 is domain 1. Up to xi23 is domain 2. Up to xiLim, with
  // the tolerance, is domain 3. Anything deeper is domain 4, the only one that needs double
  // reinforcement.
  if (r.xi == 0)
    r.dominio = 1;
  else if (r.xi <= r.xi23)
    r.dominio = 2;
  else if (r.xi <= r.xiLim + kTol)
    r.dominio = 3;
  else
    r.dominio = 4;
  r.dupla = r.dominio == 4;

  if (!r.dupla) {
    // Single reinforcement: As = Md / (fyd·(d - λ·x/2)) in m²/m, times 1e4 for cm²/m.
    r.as = r.md / (in.fyd * (dr - r.lambdaC * r.x / 2)) * 1e4;
    r.asLinha = 0;
  } else {
    // The law of core's CalculaArmaduraDuplaRetangular, in the slab's own order of products:
    // the shared function moves the last digit of the compressed areas of issued reports.
    r.x = r.xiLim * dr;
    const double z = dr - r.lambdaC * r.x / 2;
    r.mLim = z * r.x * r.lambdaC * r.alfaC * bw * in.fcd;
    r.deltaM = r.md - r.mLim;
    // Strain at the compressed bars, found by similar triangles from the concrete strain at the
    // top. A value of 0.01 or more, or a negative value, ends the pass with a failure.
    r.epsilonLinha = (r.xiLim - in.d1 / dr) * r.epsilonCu / r.xiLim;
    if (r.epsilonLinha >= 0.01) {
      r.falha = FalhaDaPassagem::DeformacaoExcessiva;
      return r;
    }
    if (r.epsilonLinha < 0) {
      r.falha = FalhaDaPassagem::DeformacaoNegativa;
      return r;
    }
    r.as = r.mLim / (z * in.fyd) * 1e4 + r.deltaM / (in.fyd * (dr - in.d1)) * 1e4;
    r.sigmaLinha = TensaoNaBarraComprimida(r.epsilonLinha, in.aco);
    // The compressed area uses the bar stress at that strain, divided by gamaS, over the lever arm
    // d - d1.
    r.asLinha = r.deltaM / ((r.sigmaLinha / in.gamaS) * (dr - in.d1)) * 1e4;
  }
  // The rate divides cm² by the section area in cm² (bw·h·1e4). For example, 5 cm² over h = 0.10
  // gives 0.5%.
  r.rho = (r.as + r.asLinha) / (bw * in.h * 1e4);

  // Slab minimum: 0.67 of it for the positive moments of a two-way slab, never below 0.9 cm²/m.
  r.minima = CalculaArmaduraMinimaDaLaje(in.fck, in.fyd, bw, in.h, in.d1);
  double asMinM2 = r.minima.as * 1e-4;
  // Only positive passes of a two-way slab get the 0.67 reduction. Negative passes and one-way
  // slabs keep the full minimum.
  if (in.duasDirecoes && in.momentoPositivo) asMinM2 = 0.67 * asMinM2;
  r.asMin = asMinM2 * 1e4;
  if (r.asMin < 0.9) r.asMin = 0.9;

  // Double passes always keep their computed tension area. The minimum is compared only for single
  // passes, and it wins even when it only equals the computed area, within tolerance.
  if (r.dupla) {
    r.asAdotada = r.as;
  } else if (r.asMin >= r.as - kTol) {
    r.adotouMinimo = true;
    r.asAdotada = r.asMin;
  } else {
    r.asAdotada = r.as;
  }
  return r;
}

std::vector<std::string> ListaDeBitolasDaLaje(double area, Aco aco, double smax, double phiMax) {
  std::vector<std::string> linhas;
  double anterior = 0;
  for (double phi : SerieDeBitolas(aco)) {
    // Bar area in cm² from a diameter in mm: π·(φ/10)²/4. For φ = 10, that is 0.785 cm².
    const double a = std::numbers::pi * phi * phi / 400;
    // Spacing in cm per metre strip. For 0.785 cm² bars and 3.93 cm²/m of steel, it is about 20 cm
    // before rounding.
    double s = ArredondaEspacamento(100 * a / (area / kBw));
    if (s > smax + kTol) s = smax;
    // A spacing whose free gap leaves no room for the concrete is not offered.
    if (std::fabs(anterior - smax) > kTol && phi <= phiMax + kTol && EspacamentoExequivel(s, phi))
      linhas.push_back("    Ø " + Ate1Casa(phi) + " c/" + Ate1Casa(s) + " " +
                       ClasseDoEspacamento(s));
    // The spacing is recorded even for skipped diameters. This way the next diameter checks
    // against it.
    anterior = s;
  }
  return linhas;
}

DimensionamentoDaLajeMacica DimensionaLajeMacica(const DadosDaLajeMacica& in) {
  DimensionamentoDaLajeMacica r;
  r.lx = in.lx;
  r.ly = in.ly;
  if (TrocaOsVaos(in.caso, r.lx, r.ly)) {
    std::swap(r.lx, r.ly);
    r.vaosTrocados = true;
  }
  // Effective depths: with h = 0.12, d1 = 0.025 and d2 = 0.01, d = 0.095 and dy = 0.085.
  r.d = in.h - in.d1;
  r.dy = r.d - in.d2;
  r.fcd = in.fck / in.gamaC;
  r.fyd = in.fyk / in.gamaS;
  r.g = in.g0 + kPesoEspecificoDoConcreto * in.h;
  r.p = r.g + in.q;
  // Reactions, moments and the later steps all use the exchanged spans.
  r.reacoes = CalculaReacoesDeApoio(in.caso, r.p, r.lx, r.ly);
  r.momentos = CalculaMomentosDeMarcus(in.caso, r.p, r.lx, r.ly);
  r.cisalhamento = CalculaCisalhamentoDaLaje(in.fck, in.gamaC, in.gamaF, r.d, r.reacoes.r);
  r.phiMax = BitolaMaximaDaLaje(in.aco, in.h);
  r.smax = EspacamentoMaximoDaLaje(in.h);
  // A ratio below 2 makes the slab two-way. lx = 4 with ly = 7 gives 1.75, two-way. ly = 8 gives
  // exactly 2, one-way.
  r.duasDirecoes = r.ly / r.lx < 2 - kTol;
  DimensionaPassagens(in, r);
  // After a failed pass, the minimum steel, final rate and deflection stay at their defaults.
  if (r.falha != FalhaDaPassagem::Nenhuma) return r;
  r.minima = CalculaArmaduraMinimaDaLaje(in.fck, r.fyd, kBw, in.h, in.d1);
  r.taxa = std::max(r.taxa, r.minima.taxa * 100);
  // The deflection uses the larger positive moment and the rate in percent.
  r.flecha = FlechaEstimada(in.fck, kBw, in.h, r.d, r.taxa, r.g, in.q, r.lx,
                            std::max(r.momentos.mxPositivo, r.momentos.myPositivo), in.caso);
  r.flechaLimite = r.lx / 250;
  return r;
}

const Painel& PainelLajeMacica() {
  return PainelUnico<CriaPainel>();
}

void CalculaLajeMacica(Calculo& c) {
  Progresso progresso;
  // Each error other than CalculoInterrompido becomes an error note carrying the last progress
  // code. CalculoInterrompido is passed on unchanged.
  try {
    Executa(c, progresso);
  } catch (const CalculoInterrompido&) {
    throw;
  } catch (...) {
    c.ParaComNota(std::string(kTextoInstabilidade) + "\r\nERRO " + std::to_string(progresso.codigo),
                  kNotaErro);
  }
}

void AoEditarLajeMacica(Entradas& entradas, const std::string& campo) {
  int marcado = 0;
  for (int i = kPrimeiroCaso; i <= kUltimoCaso; ++i)
    if (campo == lm::CaixaDoCaso(i)) marcado = i;
  // Edits to other fields, and unchecking a box, change nothing. Checking a box clears all the
  // others, so the boxes act as a single choice.
  if (marcado == 0 || !entradas.Campo(campo).ligado) return;
  for (int i = kPrimeiroCaso; i <= kUltimoCaso; ++i)
    if (i != marcado) entradas.Campo(lm::CaixaDoCaso(i)).ligado = false;
}

const DefinicaoDoModulo& ModuloLajeMacica() {
  // Built on the first call and reused afterwards. The value names listed here must match the
  // names Executa passes to c.Valor; "AS.*" and "ASc.*" stand for the per-pass names.
  static const DefinicaoDoModulo m{
      .numero = 5,
      .painel = &PainelLajeMacica(),
      .calcula = CalculaLajeMacica,
      .valores = {valores::kCargaPermanente,
                  valores::kCargaTotal,
                  valores::ReacaoDeApoio(1),
                  valores::ReacaoDeApoio(2),
                  valores::ReacaoDeApoio(3),
                  valores::ReacaoDeApoio(4),
                  valores::kLambda,
                  valores::kKxDaCarga,
                  valores::kKyDaCarga,
                  {"Mx+", "N.m/m", "momento positivo característico em x"},
                  {"My+", "N.m/m", "momento positivo característico em y"},
                  {"Mx-", "N.m/m", "momento negativo característico em x"},
                  {"My-", "N.m/m", "momento negativo característico em y"},
                  {"Vsd", "N/m", "cortante solicitante de cálculo"},
                  {"Vrd1", "N/m", "cortante resistente sem armadura transversal"},
                  {"AS.*", "m²/m", "armadura adotada de cada passagem (Mx+, My+, Xx-, Xy-)"},
                  {"ASc.*", "m²/m", "armadura dupla: área comprimida da passagem"},
                  {"ASmin", "m²/m", "armadura mínima sem redução"},
                  valores::kFlecha,
                  valores::kFlechaLimite},
      .aoEditar = AoEditarLajeMacica};
  return m;
}

}  // namespace trelix::lajes
