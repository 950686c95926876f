// Module 6: ribbed slabs. The numbers come from the pure functions of this file, of marcus.h,
// flecha_estimada.h and of the T-section design; the run only reads, validates and writes the
// memory from their structs.
#include "modules/slabs/laje_nervurada.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/formato.h"
#include "core/materiais.h"
#include "core/texto.h"
#include "core/valores_comuns.h"
#include "modules/beams/vigas_comum.h"
#include "modules/slabs/laje_comum.h"

namespace trelix::lajes {

namespace {

using T = TipoDeControle;
// Tolerance on the length comparisons below (spans, spacing, rib widths), so a value typed exactly
// at a boundary lands on a predictable side of it.
constexpr double kTol = kToleranciaDecimal;

// The limits are typed in cm: 0.999 keeps a value typed exactly at the limit on the safe side of
// the binary fraction.
constexpr double kFolga = 0.999;
// Minimum flange height, 4 cm, compared with the absolute flange height scaled by kFolga.
constexpr double kMesaMinima = 0.04;  // m
// Minimum bottom rib width Ni, 5 cm.
constexpr double kNervuraMinima = 0.05;
// Spacing thresholds in m, tested as De ≥ value − kTol: 0.66 raises the flange-bending notice and
// 0.91 stops the run. A mean rib width below 0.12 m together with the first threshold also stops
// it.
constexpr double kEspacamentoDeAviso = 0.66;
constexpr double kEspacamentoMaximo = 0.91;
constexpr double kLarguraParaEspacamentoGrande = 0.12;
// Compared with the mean rib stress Tx only when Vsd already exceeds Vrd1, so it adds a notice and
// never stops the run.
constexpr double kTensaoDeCisalhamentoAlta = 800000;  // Pa

// Builds a section-dimension edit box. The legend gets " (cm)", the prompt is the bare label, and
// the position sets both the tag and the help context. For example, Ns at position 4 gets tag 4
// and help context 604, in line with the 601..615 contexts of the other items.
ItemDoPainel EditDaSecao(const char* nome, const char* rotulo, const char* dica, int posicao) {
  return {.tipo = T::Edit,
          .nome = nome,
          .legenda = std::string(rotulo) + " (cm)",
          .prompt = rotulo,
          .dica = dica,
          .helpContext = 600 + posicao,
          .tag = posicao,
          .unidade = Unidade::ComprimentoCm,
          .foraDeItemDeLista = true};
}

// Panel of module 6, built from the grouped rows in the order they appear. Tags 2..12 and 15 and
// help contexts 601..615 follow the field order.
Painel CriaPainel() {
  Painel p = NovoPainel(6, ln::kLista, ln::kUnidadesSI, ln::kExibirCriterios);
  // The sample picture gets d1 = 0 and comValores false, so DesenhoDaSecaoNervurada draws no bars
  // and labels the dimensions by name only.
  p.itens = JuntaLinhas({
      {CabecalhoDoGrupo("Materiais"),
       LinhaTipoDeAco(ln::kTipoAco),
       LinhaFck(ln::kFck, 601),
       CabecalhoDoGrupo("Dimensões"),
       CampoNumerico(ln::kLx, "Vão principal X (cm)", "Vão Principal",
                     "Vão da laje na direção principal", 602, 2, Unidade::ComprimentoCm),
       CampoNumerico(ln::kLy, "Vão secundário Y (cm)", "Vão Secundário",
                     "Vão da laje na direção secundária", 603, 3, Unidade::ComprimentoCm),
       CabecalhoDoGrupo("Seção Transversal"),
       {.tipo = T::Figura,
        .nome = ln::kFiguraDaSecao,
        .legenda = "Nervuras e mesa",
        .figura = std::make_shared<Desenho>(
            DesenhoDaSecaoNervurada({0.10, 0.14, 0.60, 0.25, 0.05}, 0, false)),
        .alturaDaFigura = 170},
       EditDaSecao(ln::kNs, "Ns", "Largura superior da nervura", 4),
       EditDaSecao(ln::kNi, "Ni", "Largura inferior da nervura", 5),
       EditDaSecao(ln::kDe, "De", "Distância entre eixos de nervuras", 6),
       EditDaSecao(ln::kHm, "Hm", "Altura da mesa", 7),
       EditDaSecao(ln::kHn, "Hn", "Altura da nervura", 8),
       LinhaD1(ln::kD1,
               "Distância do centro de gravidade da armadura principal à face inferior da nervura",
               609, 9),
       CabecalhoDoGrupo("Carregamento"),
       LinhaCargaPermanente(ln::kG, 610, 10),
       LinhaSobrecarga(ln::kQ, 611, 11)},
      LinhasDosPonderadores(ln::kExibirCriterios, ln::kGamaC, ln::kGamaS, ln::kGamaF, 612, 12,
                            "Majorador do esforço solicitante"),
      {LinhaD2(ln::kD2, 615, 15), ChaveUnidadesSI(ln::kUnidadesSI)},
  });
  return p;
}

// The shared slab glossary entries, followed by the per-rib meanings of the results this module
// writes.
const std::vector<std::string> kGlossario = GlossarioDaLaje({
    glossario::kD1,
    glossario::kD2,
    glossario::kG,
    glossario::kQ,
    glossario::kLx,
    glossario::kLy,
    glossario::kLambda,
    "Mx+: momento fletor positivo por nervura na direção principal",
    "My+: momento fletor positivo por nervura na direção Secundária",
    "Vd: força cortante solicitante máxima por nervura",
    "Vrd1: força cortante resistente máxima por nervura",
});

// Values that cannot describe a ribbed slab: the checks below take absolute values or differences
// and would let a negative flange or a negative spacing through, and a zero span or rib height
// divides by zero.
void ExigeDadosValidos(Calculo& c, const DadosDaLajeNervurada& d) {
  const GeometriaDaNervura& geo = d.geometria;
  // The partial factors and fck come first, then the spans, the rib, the spacing and the flange.
  // The first failed condition is the message the user sees.
  ExigePonderadoresEFck(c, d.gamaC, d.gamaS, d.gamaF, d.fck);
  c.ExigeDados(d.lx > 0 && d.ly > 0, "VÃOS DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(geo.ni > 0 && geo.ns > 0 && geo.hn > 0,
               "DIMENSÕES DA NERVURA DEVEM SER MAIORES QUE ZERO");
  // Spacing and flange height are tested apart from the rib sizes so that each one gets its own
  // message.
  c.ExigeDados(geo.de > 0, "DISTÂNCIA ENTRE EIXOS DEVE SER MAIOR QUE ZERO");
  c.ExigeDados(geo.hm > 0, "ALTURA DA MESA DEVE SER MAIOR QUE ZERO");
  // Ribs as wide as their spacing leave no void: the slab is solid, not ribbed.
  c.ExigeDados(geo.de > std::max(geo.ni, geo.ns) + kTol,
               "DISTÂNCIA ENTRE EIXOS DEVE SER MAIOR QUE A LARGURA DA NERVURA");
  // Loads and covers are checked last, after the geometry.
  ExigeCargasECobrimentos(c, d.g0, d.q, d.d1, d.d2);
}

// VerificaLimitesDaNervura sets at most one limit, in priority order: flange 4 cm, flange (De −
// Ns)/15, rib 5 cm, spacing 90 cm, narrow rib at a wide spacing. The switch handles the three size
// limits, and the ifs below handle the two spacing limits and the independent >65 cm flag.
void ParaNosLimites(Calculo& c, const VerificacaoDaNervura& v, const GeometriaDaNervura& g) {
  switch (v.limite) {
    case LimiteDaNervura::MesaMenorQue4cm:
      c.ParaComNota("ERRO\r\nALTURA MESA MENOR QUE MÍNIMO (4cm)", kNotaAviso);
    case LimiteDaNervura::MesaMenorQueVaoSobre15:
      // mesaMinima is in m, and 100× writes it in cm. Because the 4 cm case is tested first, this
      // message only appears when (De − Ns)/15 exceeds 4 cm. For example, De 0.90 and Ns 0.10 give
      // 0.0533 m, written "5.3cm".
      c.ParaComNota("ERRO\r\nALTURA MESA MENOR QUE MÍNIMO (" + Ate1Casa(100 * v.mesaMinima) + "cm)",
                    kNotaAviso);
    case LimiteDaNervura::NervuraMenorQue5cm:
      c.ParaComNota("ERRO\r\nLARGURA NERVURA MENOR QUE MÍNIMO (5cm)", kNotaAviso);
    default:
      break;
  }
  // A notice, not a stop. It is set by the flag alone, whatever limit was found.
  if (v.espacamentoAcimaDe65)
    c.servicos.Notifica(
        "ATENÇÃO: D (" + UmaCasa(100 * g.de) + ") > 65cm" + "\r\n" + "VERIFICAR MESA À FLEXÃO",
        kNotaAviso, 5000);
  if (v.limite == LimiteDaNervura::EspacamentoAcimaDe90cm)
    c.ParaComNota("ATENÇÃO\r\nD > 90cm  : REDIMENSIONE", kNotaAviso);
  if (v.limite == LimiteDaNervura::NervuraEstreitaParaEspacamento)
    c.ParaComNota("ATENÇÃO\r\nD>65cm e (Ni+Ns)/2<12cm : REDIMENSIONE", kNotaAviso);
}

// Maps the T-section result to the run's end. A designed section returns and lets the memory go
// on; every other outcome ends with its own message.
void ParaNaFalha(Calculo& c, vigas::FimDaSecaoT fim) {
  switch (fim) {
    case vigas::FimDaSecaoT::Dimensionada:
      return;
    case vigas::FimDaSecaoT::ImpossivelDimensionar:
      c.ParaComNota("IMPOSSÍVEL DIMENSIONAR", kNotaErro);
    case vigas::FimDaSecaoT::KxNegativo:
      c.ParaComMensagem("ERRO. Kx é negativo.");
    case vigas::FimDaSecaoT::ArmaduraDupla:
      // Ribs get no compression steel.
      c.ParaComNota("REDIMENSIONE\r\nNERVURA COM ARMADURA DUPLA", kNotaErro);
  }
}

// The Marcus moments are per metre of slab. Each rib carries the De-wide strip, so its moment is
// De × M. For example, De 0.60 m and Mx 5000 N.m/m give 3000 N.m per rib.
void MemoriaMomentos(Calculo& c, const MomentosDeMarcus& m, double p, double lx, double de) {
  const CoeficientesDeMarcus& k = m.coeficientes;
  const DivisoresDeMarcus& d = k.divisores;
  c.LinhaVazia();
  c.Linha("::MOMENTO FLETOR CARACTERÍSTICO::");
  MemoriaFatoresDeCorrecao(c, k);
  c.Linha("  Momentos fletores positivos:");
  c.Linha("    Mx = De * Vx * p * Sqr( lx ) * Kx / mx");
  c.Linha("    Mx = " + Ate3Casas(de) + " * " + Ate3Casas(k.vx) + " * " + Ate3Casas(p) +
          " * Sqr( " + Ate3Casas(lx) + " ) * " + Ate3Casas(k.kx) + " / " + Ate3Casas(d.mx));
  c.Linha("    :::Mx = " + Ate3Casas(de * m.mxPositivo) + " N.m / nervura    ( " +
          Ate3Casas(m.mxPositivo) + " N.m / m )");
  c.Linha("    My = De * Vy * p * Sqr( lx ) * Ky * Sqr( lambda ) / my");
  c.Linha("    My = " + Ate3Casas(de) + " * " + Ate3Casas(k.vy) + " * " + Ate3Casas(p) +
          " * Sqr( " + Ate3Casas(lx) + " ) * " + Ate3Casas(k.ky) + " * Sqr( " +
          Ate3Casas(k.lambda) + " ) / " + Ate3Casas(d.my));
  c.Linha("    :::My = " + Ate3Casas(de * m.myPositivo) + " N.m / nervura    ( " +
          Ate3Casas(m.myPositivo) + " N.m / m )");
}

void MemoriaCisalhamento(Calculo& c, const CisalhamentoDaNervura& v, double fck, double gamaC,
                         double bw, double d) {
  // The rib variant of the shared shear block. It uses no ":::" marks, and porMetro stays false,
  // so the Vrd1 formula writes Bw and its value instead of "1".
  MemoriaCisalhamentoDaLaje(
      c, v, v.vsd, v.excede, fck, gamaC, bw, d,
      {.porUnidade = " N / nervura",
       .marca = "",
       .recuoDoKMinimo = "    ",
       .excede = "  ATENÇÃO! Vsd > Vrd1 ! DEVE-SE FAZER VERIFICAÇÃO DO CISALHAMENTO!"});
}

// Writes the minimum-steel formula chosen by fck (50 MPa or below, or above). Only the x-direction
// section's values are written; fck arrives in Pa and is shown in MPa.
void MemoriaArmaduraMinima(Calculo& c, const vigas::ResultadoSecaoT& r, double fck, double ac) {
  const double fckMPa = fck / 1e6;
  c.LinhaVazia();
  c.Linha("::VERIFICAÇÃO DE ARMADURA MÍNIMA::");
  c.Linha("// NBR6118:2014 , 17.3.5.2.1");
  if (!AcimaDe50MPa(fck)) {
    c.Linha("  Armadura mínima para Fck = " + Ate3Casas(fckMPa) + " MPa <= 50 MPa :");
    c.Linha("    ASmin = ( 0.2 * Fct / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha("    ASmin = ( 0.078 * ( Fck / 1e6 ) ^ ( 2 / 3 ) * 1e6 / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha("    ASmin = ( 0.078 * ( " + Ate3Casas(fckMPa) + " ) ^ ( 2 / 3 ) * 1e6 / " +
            Ate3Casas(r.fyd) + " ) * " + Ate3Casas(ac) + " * 1e4");
  } else {
    c.Linha("  Armadura mínima para Fck = " + Ate3Casas(fckMPa) + " MPa > 50MPa :");
    c.Linha("    ASmin = ( 0.2 * Fct / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha(
        "    ASmin = ( 0.5512 * ln( 1 + 0.11 * Fck / 1e6 ) * 1e6 / Fyd ) * AreaDeConcreto * 1e4");
    c.Linha("    ASmin = ( 0.5512 * ln( 1 + 0.11 * " + Ate3Casas(fckMPa) + " ) * 1e6 / " +
            Ate3Casas(r.fyd) + " ) * " + Ate3Casas(ac) + " * 1e4");
  }
  // asMinCalculado is in cm² and ac in m², so the 1e-4 factor gives a ratio. For example, 0.5 cm²
  // over 0.06 m² gives 0.000833, written as 0.083 %.
  const double taxaCalculada = r.asMinCalculado * 1e-4 / ac;
  // The 0.15 % floor governed. With ac 0.06 m², the adopted minimum is 0.0015 × 0.06 × 1e4 = 0.9
  // cm².
  if (r.pisoDe015) {
    c.Linha("    ASmin = " + Ate3Casas(r.asMinCalculado) + " cm²   ( " +
            Ate3Casas(taxaCalculada * 100) + " % )");
    c.Linha("    Como " + Ate3Casas(r.asMinCalculado) + " < 0.15% * AreaDeConcreto , adota-se:");
    c.Linha("      ASmin =  0.15% * AreaDeConcreto * 1e4");
    c.Linha("      ASmin =  0.15% * " + Ate3Casas(ac) + " * 1e4");
    c.Linha("      :::ASmin =  " + Ate3Casas(r.asMin) + " cm²");
  } else {
    c.Linha("    :::ASmin = " + Ate3Casas(r.asMin) + " cm²   ( " + Ate3Casas(taxaCalculada * 100) +
            " % )");
  }
}

void MemoriaFissuracao(Calculo& c, const FissuracaoDaNervura& f) {
  // Formatted once, because the inertia appears both in its own line and in the Mr substitution.
  const std::string inercia = CientificoTresCasas(f.inercia);
  c.LinhaVazia();
  c.Linha("::MOMENTO DE FISSURAÇÃO::");
  c.Linha("// NBR6118:2014 , 17.3.1");
  c.Linha("  Seção T (nervura e mesa) por metro de laje:");
  c.Linha("    Distância do CG à face inferior (tracionada):");
  c.Linha("      :::yt = " + Ate3Casas(f.yt) + " m");
  c.Linha("    Inércia da seção (a mesma da altura de inércia, Hi = ( 12 * I ) ^ ( 1 / 3 )):");
  c.Linha("      :::I = " + inercia + " m^4 / m");
  c.Linha("    Fator de forma da seção T:");
  c.Linha("      :::Alfa = " + Ate3Casas(f.alfa));
  c.Linha("  Mr = Alfa * Fctm * I / yt");
  c.Linha("  Mr = " + Ate3Casas(f.alfa) + " * " + Ate3Casas(f.fctm) + " * " + inercia + " / " +
          Ate3Casas(f.yt));
  c.Linha("  :::Mr = " + Ate3Casas(f.mr) + " N.m / m");
}

// Reads the panel into SI values and stops on what cannot describe a ribbed slab, in the order
// the user has always seen the stops; the span exchange of Marcus' convention is noticed here.
DadosDaLajeNervurada LeLajeNervurada(Calculo& c) {
  const Entradas& e = c.entradas;
  DadosDaLajeNervurada d;
  // Partial factors: a warning, not a stop.
  d.gamaC = e.Numero(ln::kGamaC);
  d.gamaS = e.Numero(ln::kGamaS);
  d.gamaF = e.Numero(ln::kGamaF);
  vigas::AvisaPonderadores(c, kTituloDosPonderadores, d.gamaC, d.gamaS, d.gamaF);

  // NumeroSI converts each typed value to m or Pa according to the panel's unit choice.
  d.fck = e.NumeroSI(ln::kFck);
  d.ly = e.NumeroSI(ln::kLy);
  d.lx = e.NumeroSI(ln::kLx);
  d.g0 = e.NumeroSI(ln::kG);
  d.q = e.NumeroSI(ln::kQ);
  d.d1 = e.NumeroSI(ln::kD1);
  d.d2 = e.NumeroSI(ln::kD2);
  d.geometria.ni = e.NumeroSI(ln::kNi);
  d.geometria.ns = e.NumeroSI(ln::kNs);
  d.geometria.de = e.NumeroSI(ln::kDe);
  d.geometria.hn = e.NumeroSI(ln::kHn);
  d.geometria.hm = e.NumeroSI(ln::kHm);
  // The steel grade comes from the combo index, and fyk from the grade.
  d.aco = AcoDoItem(e.Indice(ln::kTipoAco));
  d.fyk = Fyk(d.aco);
  // The positivity checks run before the limit checks, which take absolute values and differences
  // of these sizes.
  ExigeDadosValidos(c, d);

  // NBR 6118:2014 13.2.4.2.
  ParaNosLimites(c, VerificaLimitesDaNervura(d.geometria), d.geometria);
  // Total height Hm + Hn below the cover d1 leaves no effective depth for the x bars.
  if (d.geometria.hm + d.geometria.hn - d.d1 < 0)
    c.ParaComNota("ERRO\r\n\r\nD1 MAIOR QUE H", kNotaAviso);
  // The fck ceiling is checked last, after the geometry has passed.
  vigas::ExigeFckAte90MPa(c, d.fck);
  return d;
}

// c.Valor publishes each named result, and the same names are listed in the module's valores. Hc
// is the height that gives the module's concrete volume, and Hi is the height that gives its
// inertia.
void EscreveLajeEquivalente(Calculo& c, const DimensionamentoDaLajeNervurada& r) {
  const LajeEquivalente& eq = r.equivalente;
  c.LinhaVazia();
  c.Linha("::LAJE MACIÇA EQUIVALENTE::");
  c.Linha("  Altura de consumo:");
  c.Linha("    :::Hc = " + Ate3Casas(eq.hc) + " m");
  c.Linha("  Altura de inércia:");
  c.Linha("    :::Hi = " + Ate3Casas(eq.hi) + " m");
  c.Valor("H", eq.h, "m");
  c.Valor("Bw", eq.bw, "m");
  c.Valor("Ac", eq.ac, "m²");
  c.Valor("Hc", eq.hc, "m");
  c.Valor("Hi", eq.hi, "m");
}

// Self weight comes from Hc, the concrete volume per area. For example, g0 1000 Pa and Hc 0.14 m
// give 1000 + 25000 × 0.14 = 4500 Pa. With q 2000 Pa, p is 6500 Pa.
void EscreveCarregamentos(Calculo& c, const DadosDaLajeNervurada& in,
                          const DimensionamentoDaLajeNervurada& r) {
  c.LinhaVazia();
  c.Linha("::CARREGAMENTOS::");
  c.Linha("  Permanente + peso próprio:");
  c.Linha("    g = g + 25000 * Hc");
  c.Linha("    g = " + Ate3Casas(in.g0) + " + 25000 * " + Ate3Casas(r.equivalente.hc) + " Pa");
  c.Linha("    :::g = " + Ate3Casas(r.g));
  c.Linha("  Carga total:");
  c.Linha("    p = g + q");
  c.Linha("    p = " + Ate3Casas(r.g) + " + " + Ate3Casas(in.q) + " Pa");
  c.Linha("    :::p = " + Ate3Casas(r.p));
  c.Valor("g", r.g, "Pa");
  c.Valor("p", r.p, "Pa");
}

// The case label is fixed at 1 because DimensionaLajeNervurada always designs Marcus case 1. Only
// R1 and R2 are published, the same two reactions the rib shear uses.
void EscreveMarcus(Calculo& c, const DadosDaLajeNervurada& in,
                   const DimensionamentoDaLajeNervurada& r) {
  const MomentosDeMarcus& m = r.momentos;
  const double de = in.geometria.de;
  MemoriaReacoesDeApoio(c, r.reacoes, r.p);
  c.LinhaVazia();
  c.Linha("::COEFICIENTES DE MARCUS::");
  c.Linha("  :::CASO 1");
  MemoriaCoeficientesDeMarcus(c, m, r.p, r.lx);
  MemoriaMomentos(c, m, r.p, r.lx, de);
  c.Valor("R1", r.reacoes.r[0], "N/m");
  c.Valor("R2", r.reacoes.r[1], "N/m");
  c.Valor("Lambda", m.coeficientes.lambda, "");
  c.Valor("Kx", m.coeficientes.kx, "");
  c.Valor("Ky", m.coeficientes.ky, "");
  c.Valor("Mx", m.mxPositivo, "N.m/m");
  c.Valor("My", m.myPositivo, "N.m/m");
  c.Valor("Mx.Nervura", de * m.mxPositivo, "N.m");
  c.Valor("My.Nervura", de * m.myPositivo, "N.m");
}

void EscreveCisalhamento(Calculo& c, const DadosDaLajeNervurada& in,
                         const DimensionamentoDaLajeNervurada& r) {
  const CisalhamentoDaNervura& v = r.cisalhamento;
  MemoriaCisalhamento(c, v, in.fck, in.gamaC, r.equivalente.bw, r.d);
  // The notices add to the memory and do not stop the run. The high-stress notice needs both Vsd >
  // Vrd1 and Tx above the threshold.
  if (v.excede) {
    c.servicos.Notifica("Atenção: verificar cisalhamento!\r\nNBR6118, 19.4.2", kNotaAviso, 5000);
    if (v.tensaoAlta)
      c.servicos.Notifica("ATENÇÃO: CISALHAMENTO ALTO.\r\nTx(kgf/cm²): " + TresCasas(v.tx * 1e-5) +
                              "\r\n" + "Ty(kgf/cm²): " + TresCasas(v.ty * 1e-5),
                          kNotaNeutra, 3000);
  }
  c.Valor("Vsd", v.vsd, "N");
  c.Valor("Vrd1", v.vrd1, "N");
  c.Valor("Tx", v.tx, "Pa");
  c.Valor("Ty", v.ty, "Pa");
}

// The rib's bottom steel in x and y: stops on a pass that cannot be designed, then the minimum
// steel and the values; returns the summary.
std::string EscreveArmaduras(Calculo& c, const DadosDaLajeNervurada& in,
                             const DimensionamentoDaLajeNervurada& r) {
  // x is tested first. When x failed, DimensionaLajeNervurada returned before designing y, so the
  // y result was never computed.
  ParaNaFalha(c, r.x.secao.fim);
  ParaNaFalha(c, r.y.secao.fim);
  const PassagemDaNervura& px = r.x;
  const PassagemDaNervura& py = r.y;
  // Both directions share one rib section, so the x pass's minimum stands for both. ASmin below is
  // also taken from x.
  MemoriaArmaduraMinima(c, px.secao, in.fck, r.equivalente.ac);
  std::string resumo = "ÁREA DE AÇO - X";
  // The summary is in cm² per rib with one decimal, and is tagged "(Mínimo)" when the minimum
  // governed that direction.
  resumo += px.adotouMinimo ? "\r\n" + UmaCasa(px.secao.asMin) + " cm²/nervura (Mínimo)"
                            : "\r\n" + UmaCasa(px.secao.as) + " cm²/nervura";
  resumo += "\r\n\r\nÁREA DE AÇO - Y";
  resumo += py.adotouMinimo ? "\r\n" + UmaCasa(py.secao.asMin) + " cm²/nervura (Mínimo)"
                            : "\r\n" + UmaCasa(py.secao.as) + " cm²/nervura";
  // Areas are held in cm², so 1e-4 publishes them in m².
  c.Valor("AS.X", px.asAdotada * 1e-4, "m²");
  c.Valor("AS.Y", py.asAdotada * 1e-4, "m²");
  c.Valor("ASmin", px.secao.asMin * 1e-4, "m²");
  c.Valor("Md.X", px.md, "N.m");
  c.Valor("Md.Y", py.md, "N.m");
  c.Valor("Taxa", r.taxa, "%");
  return resumo;
}

// Reads and validates first, computes everything in one pure call, then writes the memory in the
// order of DimensionaLajeNervurada's results. The summary, glossary and drawing come last.
void Executa(Calculo& c) {
  const DadosDaLajeNervurada in = LeLajeNervurada(c);
  const DimensionamentoDaLajeNervurada r = DimensionaLajeNervurada(in);

  // The panel keeps the exchanged spans.
  if (r.vaosTrocados) {
    c.servicos.Notifica("Ly<Lx!\r\nSerão invertidos conforme convenção de Marcus.", kNotaNeutra,
                        3000);
    // Swaps the typed texts so that the panel itself holds Lx ≤ Ly for the next run.
    c.ReescreveCampo(ln::kLx, c.entradas.Texto(ln::kLy));
    c.ReescreveCampo(ln::kLy, c.entradas.Texto(ln::kLx));
  }

  const Entradas& e = c.entradas;
  // The header shows the equivalent height H and the spans after the exchange. The rib geometry
  // below is echoed as typed, in cm.
  MemoriaDadosDeEntradaDaLaje(c, in, r.equivalente.h, r.lx, r.ly);
  c.Linha("  Geometria.Nervura(cm)[Ni/Ns/De/Hn/Hm]: " + e.Texto(ln::kNi) + "/" + e.Texto(ln::kNs) +
          "/" + e.Texto(ln::kDe) + "/" + e.Texto(ln::kHn) + "/" + e.Texto(ln::kHm));
  c.Linha("  Caso de Marcus: 1");
  // The concrete stress-diagram parameters of this fck, used by the T-section design.
  vigas::MemoriaDiagrama(c, in.fck, AlfaC(in.fck), Lambda(in.fck), true);

  // The solid slab of the same weight and of the same stiffness.
  EscreveLajeEquivalente(c, r);
  EscreveCarregamentos(c, in, r);
  EscreveMarcus(c, in, r);
  // Shear of one rib without stirrups.
  EscreveCisalhamento(c, in, r);
  // Ends the run here if either direction could not be designed, so cracking and deflection are
  // only written for a designed slab.
  const std::string resumo = EscreveArmaduras(c, in, r);

  // The equivalent strip cracks when the T section does: its own cracking moment, per metre.
  MemoriaFissuracao(c, r.fissuracao);
  // Long-term deflection of the equivalent solid strip against Lx/250.
  MemoriaFlechaDaLaje(c, r.flecha, r.flechaLimite, 100 * r.flechaLimite, true);

  c.Resumo(resumo);
  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO À FLEXÃO PURA::");
  // The same summary, with each area line marked as the solution.
  c.Linha(SubstituiTudo(resumo, "cm²/nervura", "cm²/nervura      SOLUÇÃO!      "));
  c.Glossario(kGlossario);
  // Only one bar label is passed, so only the first rib's bar gets a leader. Dimensions are
  // written in the panel's unit choice.
  c.Desenha(DesenhoDaSecaoNervurada(in.geometria, in.d1, true,
                                    UnidadeDeCotaDoPainel(c.entradas.UnidadesSI()),
                                    {"As,x = " + UmaCasa(r.x.asAdotada) + " cm²/nervura"}));
}

}  // namespace

SecaoDaNervuraPorMetro SecaoDaNervura(double Hn, double Hm, double NiCm, double ProjecaoCm,
                                      double VaoCm) {
  // Per unit width of the module (De = Ni + (De − Ni)), heights from the bottom of the rib: the
  // flange, the central rectangle of the rib and its two sloping triangles.
  const double deCm = NiCm + VaoCm;
  // A module of zero or negative width, or NaN, yields the default section.
  if (!(deCm > 0)) return {};
  // Heights Hn and Hm arrive in m, and widths in cm. The widths only enter as fractions of the
  // module width deCm, so the units cancel and the area comes out in m² per m of slab. The two
  // sloping triangles, each Projecao wide, add up to Projecao·Hn, with centroid at 2Hn/3 and
  // inertia Projecao·Hn³/18.
  const double aMesa = Hm, yMesa = Hn + Hm / 2, iMesa = Hm * Hm * Hm / 12;
  const double aRet = NiCm * Hn / deCm, yRet = Hn / 2, iRet = NiCm * Hn * Hn * Hn / (12 * deCm);
  const double aTri = ProjecaoCm * Hn / deCm, yTri = 2 * Hn / 3;
  const double iTri = ProjecaoCm * Hn * Hn * Hn / (18 * deCm);
  const double area = aMesa + aRet + aTri;
  if (!(area > 0)) return {};
  // For example, Ni 10, Projecao 2 and Vao 50 cm (deCm 60) with Hn 0.25 and Hm 0.05 m give area
  // 0.1 m²/m and y ≈ 0.203 m above the rib's bottom.
  const double y = (aMesa * yMesa + aRet * yRet + aTri * yTri) / area;
  const double inercia = iMesa + iRet + iTri + aMesa * (yMesa - y) * (yMesa - y) +
                         aRet * (yRet - y) * (yRet - y) + aTri * (yTri - y) * (yTri - y);
  // Guards against overflow or NaN from extreme input, which return the default section.
  if (!(std::isfinite(y) && std::isfinite(inercia))) return {};
  return {.area = area, .yt = y, .inercia = inercia};
}

double AlturaDeInerciaEquivalente(double Hn, double Hm, double NiCm, double ProjecaoCm,
                                  double VaoCm) {
  // Hi is the solid height of unit width that has the same inertia (I = Hi³/12). A zero, negative
  // or non-finite result becomes 0.
  const double hi = std::cbrt(12 * SecaoDaNervura(Hn, Hm, NiCm, ProjecaoCm, VaoCm).inercia);
  return std::isfinite(hi) && hi > 0 ? hi : 0;
}

LajeEquivalente CalculaLajeEquivalente(const GeometriaDaNervura& g) {
  LajeEquivalente r;
  r.h = g.hm + g.hn;
  r.bw = (g.ni + g.ns) / 2;
  // One module of concrete: the mean-width rib over the full height, plus the flange overhang (De
  // − bw)·Hm. For example, Ni 0.10, Ns 0.14, De 0.60, Hn 0.25 and Hm 0.05 give bw 0.12, h 0.30 and
  // ac 0.036 + 0.024 = 0.06 m².
  r.ac = r.bw * r.h + (g.de - r.bw) * g.hm;
  // The voids between the ribs are squares of side De − bw and depth Hn.
  r.hc = r.h - g.hn * (g.de - r.bw) * (g.de - r.bw) / (g.de * g.de);
  r.hi = AlturaDeInerciaEquivalente(g.hn, g.hm, 100 * g.ni, 100 * (g.ns - g.ni) / 2,
                                    100 * (g.de - g.ni));
  r.secao = SecaoDaNervura(g.hn, g.hm, 100 * g.ni, 100 * (g.ns - g.ni) / 2, 100 * (g.de - g.ni));
  // Trapezoid area of one rib below the flange, the area over which the rib shear stresses are
  // averaged. The same example gives 0.24 × 0.25 / 2 = 0.03 m².
  r.arib = (g.ns + g.ni) * g.hn / 2;
  return r;
}

// Cracking moment of the per-metre T section from SecaoDaNervura. yt is measured from the rib's
// bottom, the tensioned face.
FissuracaoDaNervura CalculaFissuracaoDaNervura(const LajeEquivalente& eq, double fck) {
  FissuracaoDaNervura f;
  f.fctm = Fctm(fck);
  f.inercia = eq.secao.inercia;
  f.yt = eq.secao.yt;
  f.mr = MrDeSecao(f.alfa, f.fctm, f.inercia, f.yt);
  return f;
}

VerificacaoDaNervura VerificaLimitesDaNervura(const GeometriaDaNervura& g) {
  VerificacaoDaNervura v;
  // The clear span between ribs over 15. It is stored so the stop message can show it.
  v.mesaMinima = (g.de - g.ns) / 15;
  const double bw = (g.ni + g.ns) / 2;
  // Set independently of limite, so the >65 cm notice can appear together with any limit.
  v.espacamentoAcimaDe65 = g.de >= kEspacamentoDeAviso - kTol;
  // kFolga lets a flange typed exactly at 4 cm pass despite the binary fraction, since 0.04 is not
  // below 0.999 × 0.04.
  if (std::fabs(g.hm) < kFolga * kMesaMinima)
    v.limite = LimiteDaNervura::MesaMenorQue4cm;
  else if (std::fabs(g.hm) < kFolga * v.mesaMinima)
    v.limite = LimiteDaNervura::MesaMenorQueVaoSobre15;
  else if (g.ni <= kFolga * kNervuraMinima + kTol)
    v.limite = LimiteDaNervura::NervuraMenorQue5cm;
  else if (g.de >= kEspacamentoMaximo - kTol)
    v.limite = LimiteDaNervura::EspacamentoAcimaDe90cm;
  else if (v.espacamentoAcimaDe65 && bw < kLarguraParaEspacamentoGrande - kTol)
    v.limite = LimiteDaNervura::NervuraEstreitaParaEspacamento;
  return v;
}

CisalhamentoDaNervura CalculaCisalhamentoDaNervura(double fck, double gamaC, double gamaF,
                                                   double de, double bw, double d, double arib,
                                                   double r1, double r2) {
  CisalhamentoDaNervura v;
  // Fills the shared resistance fields over the mean rib width bw, leaving the rib-only fields to
  // the lines below.
  static_cast<ResistenciaSemEstribos&>(v) = CalculaResistenciaSemEstribos(fck, gamaC, bw, d);
  // Each rib takes the reaction of its De-wide strip. For example, γf 1.4, De 0.6, R1 10000 N/m
  // and R2 8000 N/m give Vsd = 1.4 × 0.6 × 10000 = 8400 N. Over arib 0.03 m², Tx is 280000 Pa.
  v.vsd = gamaF * de * std::max(r1, r2);
  v.tx = gamaF * de * r1 / arib;
  v.ty = gamaF * de * r2 / arib;
  v.excede = v.vsd > v.vrd1;
  v.tensaoAlta = v.excede && v.tx > kTensaoDeCisalhamentoAlta;
  return v;
}

PassagemDaNervura DimensionaPassagemDaNervura(const GeometriaDaNervura& g,
                                              const DadosDaPassagemDaNervura& in) {
  // The flange De wide over the mean rib width; the ductility limit of the slab design (0.45, or
  // 0.35 above 50 MPa) bounds the neutral axis.
  vigas::SecaoT s;
  s.gamaC = in.gamaC;
  s.gamaS = in.gamaS;
  s.gamaF = in.gamaF;
  s.fck = in.fck;
  s.aco = in.aco;
  // The characteristic per-metre moment becomes the moment on one rib.
  s.mk = g.de * in.momento;
  s.bw = (g.ni + g.ns) / 2;
  s.bf = g.de;
  s.h = g.hm + g.hn;
  s.hf = g.hm;
  s.d1 = in.d1;
  // Keeps the neutral axis within the ductility limit.
  s.garantirDutilidade = true;
  PassagemDaNervura r;
  r.secao = vigas::DimensionaSecaoT(s);
  r.md = r.secao.md;
  // An undesigned pass keeps asAdotada at 0 and adotouMinimo false; callers stop on fim before
  // reading them.
  if (r.secao.fim != vigas::FimDaSecaoT::Dimensionada) return r;
  // The minimum governs when it reaches the computed area within kTol.
  r.adotouMinimo = r.secao.asMin >= r.secao.as - kTol;
  r.asAdotada = r.adotouMinimo ? r.secao.asMin : r.secao.as;
  return r;
}

DimensionamentoDaLajeNervurada DimensionaLajeNervurada(const DadosDaLajeNervurada& in) {
  // All four edges simply supported: Marcus case 1.
  constexpr int kCaso = 1;
  const GeometriaDaNervura& geo = in.geometria;
  DimensionamentoDaLajeNervurada r;
  r.lx = in.lx;
  r.ly = in.ly;
  // Marcus' tables take Lx as the shorter span.
  if (r.ly < r.lx - kTol) {
    std::swap(r.lx, r.ly);
    r.vaosTrocados = true;
  }
  // Bound after the assignment, so it names r's own equivalent slab for the rest of the function.
  const LajeEquivalente& eq = r.equivalente = CalculaLajeEquivalente(geo);
  // Effective depth of the x bars in the solid height Hm + Hn.
  r.d = eq.h - in.d1;
  r.g = in.g0 + kPesoEspecificoDoConcreto * eq.hc;
  r.p = r.g + in.q;
  r.reacoes = CalculaReacoesDeApoio(kCaso, r.p, r.lx, r.ly);
  r.momentos = CalculaMomentosDeMarcus(kCaso, r.p, r.lx, r.ly);
  r.cisalhamento = CalculaCisalhamentoDaNervura(in.fck, in.gamaC, in.gamaF, geo.de, eq.bw, r.d,
                                                eq.arib, r.reacoes.r[0], r.reacoes.r[1]);

  // Bottom steel of one rib in x (depth d) and in y (depth d − D2).
  DadosDaPassagemDaNervura dados{.momento = r.momentos.mxPositivo,
                                 .d1 = in.d1,
                                 .fck = in.fck,
                                 .aco = in.aco,
                                 .gamaC = in.gamaC,
                                 .gamaS = in.gamaS,
                                 .gamaF = in.gamaF};
  r.x = DimensionaPassagemDaNervura(geo, dados);
  // On failure, r.y, taxa, fissuracao and flecha stay at their defaults.
  if (r.x.secao.fim != vigas::FimDaSecaoT::Dimensionada) return r;
  dados.momento = r.momentos.myPositivo;
  // The y bars lie on top of the x bars, so their cover grows by D2.
  dados.d1 = in.d1 + in.d2;
  r.y = DimensionaPassagemDaNervura(geo, dados);
  if (r.y.secao.fim != vigas::FimDaSecaoT::Dimensionada) return r;

  // Uses the x area only, over the Hi-by-De strip of the equivalent slab.
  r.taxa = TaxaDaNervura(r.x.asAdotada, eq.hi, geo.de);
  r.fissuracao = CalculaFissuracaoDaNervura(eq, in.fck);
  // Bars above the inertia thickness leave the equivalent strip without an effective depth.
  const double alturaUtil = eq.hi - in.d1;
  // When Hi ≤ d1, flecha stays at its default while flechaLimite is still set.
  if (alturaUtil > 0)
    r.flecha = FlechaEstimada(in.fck, 1, eq.hi, alturaUtil, r.taxa, r.g, in.q, r.lx,
                              r.momentos.mxPositivo, kCaso, r.fissuracao.mr);
  r.flechaLimite = r.lx / 250;
  return r;
}

double TaxaDaNervura(double asCm2, double hi, double de) {
  // Percent of the equivalent strip, Hi by De in cm. For example, 1.5 cm², Hi 0.20 m and De 0.60 m
  // give 150 / (20 × 60) = 0.125 %.
  return asCm2 * 100 / (100 * hi * 100 * de);
}

Desenho DesenhoDaSecaoNervurada(const GeometriaDaNervura& g, double d1, bool comValores,
                                const UnidadeDeCota& u,
                                const std::vector<std::string>& rotulosDasBarras) {
  // Two rib modules, 2De wide, with the rib axes at De/2 and 3De/2. Text height follows the larger
  // of the total height and the drawn width.
  const double h = g.hm + g.hn, de = g.de;
  const double c1 = de / 2, c2 = 3 * de / 2;  // rib axes
  const double letra = AlturaDeTexto(std::max(h, 2 * de));
  const double afasta = letra * 1.6;
  const Cor concreto{205, 205, 200, 1.0}, contorno{60, 60, 60, 1.0}, cota{40, 70, 150, 1.0},
      aco{180, 30, 30, 1.0};

  Desenho d;
  d.nome = "secao-nervurada";
  d.titulo = "Seção transversal das nervuras";
  d.metrosPorUnidade = 1;

  // Flange over two rib modules, each rib a trapezoid Ni at the bottom, Ns under the flange.
  const double ni2 = g.ni / 2, ns2 = g.ns / 2;
  // One outline, traced anticlockwise from the first rib's bottom left: both trapezoid ribs, the
  // flange on top, back to the first rib's upper left.
  d.Adiciona(Poligono{{{c1 - ni2, 0},
                       {c1 + ni2, 0},
                       {c1 + ns2, g.hn},
                       {c2 - ns2, g.hn},
                       {c2 - ni2, 0},
                       {c2 + ni2, 0},
                       {c2 + ns2, g.hn},
                       {2 * de, g.hn},
                       {2 * de, h},
                       {0, h},
                       {0, g.hn},
                       {c1 - ns2, g.hn}},
                      concreto,
                      Traco{contorno, 1.5}});
  // Rib axes.
  for (double cx : {c1, c2})
    d.Adiciona(Linha{{cx, -afasta * 0.3}, {cx, h + afasta * 0.3}, Traco{contorno, 0.6, true}});

  std::vector<Ponto> barras;
  // A bar is drawn only when its centre lies inside the section. Its radius is the smaller of Ni/6
  // and h/20, but never below 0.1 mm.
  if (d1 > 0 && d1 < h) {
    const double raio = std::max(std::min(g.ni / 6, h / 20), 1e-4);
    for (double cx : {c1, c2}) {
      d.Adiciona(Circulo{{cx, d1}, raio, aco, std::nullopt});
      barras.push_back({cx, d1});
    }
  }

  // Writes name and value with comValores, and the bare name otherwise, as in the panel's sample
  // figure.
  auto rotulo = [&](const char* nome, double valor) {
    std::string t = nome;
    if (comValores) t += " = " + TextoDeCota(valor, u);
    return t;
  };
  auto cotar = [&](Ponto a, Ponto b, double afastamento, std::string t) {
    AdicionaCota(d, a, b, afastamento, std::move(t), letra, cota);
  };
  // De between the rib axes above the flange, Hm on the left edge, Hn on the right, Ni under the
  // first rib; Ns just under the flange on the second rib, its value in the void between the ribs.
  cotar({c1, h}, {c2, h}, afasta, rotulo("De", g.de));
  cotar({0, g.hn}, {0, h}, afasta, rotulo("Hm", g.hm));
  cotar({2 * de, g.hn}, {2 * de, 0}, afasta, rotulo("Hn", g.hn));
  cotar({c1 + ni2, 0}, {c1 - ni2, 0}, afasta, rotulo("Ni", g.ni));
  // The Ns text sits one offset below the flange in the void left of the second rib, while its
  // dimension line carries no text.
  const double yNs = g.hn - afasta;
  cotar({c2 - ns2, g.hn}, {c2 + ns2, g.hn}, -afasta, "");
  d.Adiciona(
      Texto{{c2 - ns2 - 0.5 * letra, yNs}, rotulo("Ns", g.ns), letra, Ancora::Direita, cota});

  // The bars of each direction, labelled with a leader from a rib, below the ribs.
  const std::vector<Retangulo> secao = {
      {0, g.hn, 2 * de, h}, {c1 - ns2, 0, c1 + ns2, g.hn}, {c2 - ns2, 0, c2 + ns2, g.hn}};
  // Labels are paired with bars in order. Extra labels are dropped, and none are placed when no
  // bar was drawn.
  for (size_t i = 0; i < rotulosDasBarras.size() && i < barras.size(); ++i) {
    const Ponto alvo = barras[i];
    PoeRotuloComChamada(d, alvo, Texto{{}, rotulosDasBarras[i], letra, {}, aco},
                        {{{alvo.x + ns2 + letra, alvo.y}, Ancora::Esquerda},
                         {{alvo.x + ns2 + letra, alvo.y + 2 * letra}, Ancora::Esquerda},
                         {{alvo.x - ns2 - letra, alvo.y}, Ancora::Direita},
                         {{alvo.x + letra, -afasta - 2 * letra}, Ancora::SuperiorEsquerda}},
                        secao);
  }

  // The view frames the geometry together with every text.
  d.vista = d.EnvoltoriaComTextos(letra);
  return d;
}

const Painel& PainelLajeNervurada() {
  return PainelUnico<CriaPainel>();
}

void CalculaLajeNervurada(Calculo& c) {
  Executa(c);
}

const DefinicaoDoModulo& ModuloLajeNervurada() {
  // Built on first use. Its number matches the panel's module 6, and the names match the c.Valor
  // calls; "Md.*" and "AS.*" stand for the .X and .Y pairs.
  static const DefinicaoDoModulo m{
      .numero = 6,
      .painel = &PainelLajeNervurada(),
      .calcula = CalculaLajeNervurada,
      .valores = {{"H", "m", "altura total Hm + Hn"},
                  {"Bw", "m", "largura média da nervura"},
                  {"Ac", "m²", "área de concreto de uma nervura com sua mesa"},
                  {"Hc", "m", "altura de consumo da laje maciça equivalente"},
                  {"Hi", "m", "altura de inércia da laje maciça equivalente"},
                  valores::kCargaPermanente,
                  valores::kCargaTotal,
                  valores::ReacaoDeApoio(1),
                  valores::ReacaoDeApoio(2),
                  valores::kLambda,
                  valores::kKxDaCarga,
                  valores::kKyDaCarga,
                  {"Mx", "N.m/m", "momento positivo característico em x por metro"},
                  {"My", "N.m/m", "momento positivo característico em y por metro"},
                  {"Mx.Nervura", "N.m", "momento positivo característico em x por nervura"},
                  {"My.Nervura", "N.m", "momento positivo característico em y por nervura"},
                  {"Vsd", "N", "cortante solicitante de cálculo por nervura"},
                  {"Vrd1", "N", "cortante resistente por nervura sem armadura transversal"},
                  {"Tx", "Pa", "tensão média de cisalhamento da nervura em x"},
                  {"Ty", "Pa", "tensão média de cisalhamento da nervura em y"},
                  {"Md.*", "N.m", "momento de cálculo por nervura (X, Y)"},
                  {"AS.*", "m²", "armadura adotada por nervura (X, Y)"},
                  {"ASmin", "m²", "armadura mínima por nervura"},
                  {"Taxa", "%", "taxa de armadura da laje equivalente para a flecha"},
                  valores::kFlecha,
                  valores::kFlechaLimite}};
  return m;
}

}  // namespace trelix::lajes
