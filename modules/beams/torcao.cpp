// Module 4: torsion with shear. The design is computed first (DimensionaTorcao), then the memory
// is written from its result. The shear part follows the shear module's truss model II.
#include "modules/beams/torcao.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/armaduras.h"
#include "core/dados_de_entrada.h"
#include "core/formato.h"
#include "core/valores_comuns.h"
#include "modules/beams/cisalhamento.h"
#include "modules/beams/vigas_comum.h"

namespace trelix::vigas {

namespace {

// Vertical stirrups, so sin(kAlfa) is 1 and Cot(kAlfa) is about 0 in every formula below.
constexpr double kAlfa = std::numbers::pi / 2;  // vertical stirrups only
// Passed to ListaDeEstribos so the listing offers two-leg stirrups.
constexpr int kRamos = 2;

// The stirrup-angle and legs rows are shown disabled. Only the strut angle is read from that
// group.
Painel CriaPainel() {
  Painel p = NovoPainel(4, tor::kLista, tor::kUnidadesSI, tor::kExibirCriterios);
  p.itens = JuntaLinhas({
      LinhasDosMateriais(tor::kTipoAco, "Categoria do aço das armaduras", tor::kFck, 401),
      LinhasDaSecaoRetangular(tor::kBw, tor::kH, tor::kD1, 402, "Altura da seção"),
      {LinhaForcaCortante(tor::kVk, 405, 5),
       CampoNumerico(tor::kTk, "Momento (kgf.m)", "Torçor",
                     "Momento torçor característico solicitante na seção", 406, 6,
                     Unidade::MomentoKgfM)},
      LinhasDosPonderadores(tor::kExibirCriterios, tor::kGamaC, tor::kGamaS, tor::kGamaF, 407, 7,
                            "Majorador do momento torçor característico solicitante"),
      {// Shown for reference: this design uses vertical two-leg stirrups only.
       Desabilitado(LinhaAnguloDosEstribos(tor::kAnguloEstribos, "")),
       LinhaAnguloDaBiela(tor::kAnguloBiela, 410, 10),
       Desabilitado(LinhaRamosPorEstribo(tor::kRamosPorEstribo, "", 411, 11)),
       ChaveListarEspacamentos(tor::kListarEspacamentos, "1"), ChaveUnidadesSI(tor::kUnidadesSI)},
  });
  return p;
}

// The wall quantities He, Ae and Ue and the torsion steel are written as literal text; the rest
// are shared glossario names.
std::vector<std::string> Glossario() {
  return GlossarioDaViga({
      glossario::kFctd,
      glossario::kVk,
      "Vd: Vk majorado por GamaF",
      "Tk: momento torçor solicitante característico",
      glossario::kHtotal,
      "U: perímetro da seção",
      "Ac: área de concreto da seção",
      "He: espessura da parede fina",
      "Ae: área efetiva da parede fina",
      "Ue: perímetro efetivo da parede fina",
      "D1: desconto da altura total a se obter altura útil (cobrimento somado à metade "
      "da bitola)",
      glossario::kD,
      glossario::kBw,
      glossario::kVrd2,
      glossario::kVrd3,
      "Trd2: resistência máxima ao cisalhamento nas diagonais comprimidas",
      glossario::kVc,
      glossario::kVsw,
      "ASwT: área de aço transversal para resistir ao esforço de torção ( estribo com 2 "
      "ramos )",
      "ASwC: área de aço transversal para resistir ao esforço de cisalhamento ( estribo "
      "com 2 ramos )",
      "ASw: área de aço transversal total (ASwT+ASwC)",
  });
}

// Step 1: the panel read into SI values, stopping at the first check that fails. No factor
// warning in this module.
SecaoTorcao LeSecaoTorcao(Calculo& c) {
  const Entradas& e = c.entradas;

  SecaoTorcao s;
  // An empty warning text is passed, so no factor warning is shown.
  LeSecaoDaViga(c,
                {tor::kGamaC, tor::kGamaS, tor::kGamaF, tor::kFck, tor::kTipoAco, tor::kBw, tor::kH,
                 tor::kD1},
                "", s);
  // A torsional moment or a shear of either sign loads the struts alike.
  s.tk = std::fabs(e.NumeroSI(tor::kTk));
  s.vk = std::fabs(e.NumeroSI(tor::kVk));
  // Read as a plain number in degrees, not converted to SI.
  s.thetaGraus = e.Numero(tor::kAnguloBiela);

  // The strut angle is checked first. Anything outside 30° to 45°, beyond kToleranciaDecimal,
  // stops the run.
  if (s.thetaGraus < 30 - kToleranciaDecimal || s.thetaGraus > 45 + kToleranciaDecimal)
    c.ParaComMensagem("ERRO.\r\nÂngulo das diagonais comprimidas devem estar entre 30º e 45º.");
  ExigePositivos(c, s);
  // A zero Tk stops the run and sends the user to the shear module.
  if (!(s.tk > 0)) c.ParaComDadosInvalidos("MOMENTO TORÇOR NULO: USE O MÓDULO DE CISALHAMENTO");
  // A wall of no thickness resists no torsion: 2·D1 equal to bw stops too.
  if (!(2 * s.d1 < s.bw - kToleranciaDecimal))
    c.ParaComMensagem("Erro!\r\n2 * D1 > Bw\r\nRedimensione.");
  ExigeD1AteH(c, s.h, s.d1);
  // The same for a flat section, whose height is the smaller side.
  if (!(2 * s.d1 < s.h - kToleranciaDecimal))
    c.ParaComMensagem("Erro!\r\n2 * D1 > H\r\nRedimensione.");
  ExigeFckAte90MPa(c, s.fck);
  return s;
}

void MemoriaDadosDeEntrada(Calculo& c, const SecaoTorcao& s) {
  MemoriaMateriaisDeEntrada(c, "#####0.0##", s);
  // A force, in N (as in the shear module).
  const DadoDeEntrada dados[] = {
      {"Vk(N)", s.vk}, {"Tk(N.m)", s.tk}, {"H(m)", s.h}, {"Bw(m)", s.bw}};
  // D1 is written separately just below, with one more decimal.
  EscreveDados(c, dados, "#####0.0##");
  EscreveDado(c, "D1(m)", s.d1, "#####0.0###");
}

// The sides of the wall's centre line as the memory writes them: Bw and H less 2·D1 when the wall
// reaches the bars, less He otherwise; from the texts of Bw, H, D1 and He (symbols or values).
struct LadosDaParede {
  std::string horizontal, vertical;
};
// Example: with the wall in the cover, the texts are "( Bw - 2 * D1 )" and "( H - 2 * D1 )";
// otherwise "( Bw - He )" and "( H - He )".
LadosDaParede Lados(bool paredeNoCobrimento, const std::string& bw, const std::string& h,
                    const std::string& d1, const std::string& he) {
  const std::string menos = paredeNoCobrimento ? " - 2 * " + d1 : " - " + he;
  return {"( " + bw + menos + " )", "( " + h + menos + " )"};
}
LadosDaParede LadosEmSimbolos(const ResultadoTorcao& r) {
  return Lados(r.paredeNoCobrimento, "Bw", "H", "D1", "He");
}
LadosDaParede LadosEmNumeros(const SecaoTorcao& s, const ResultadoTorcao& r,
                             std::string (*f)(double)) {
  // f formats the numbers, so the same sides print at the precision each memory line uses.
  return Lados(r.paredeNoCobrimento, f(s.bw), f(s.h), f(s.d1), f(r.he));
}

// The equivalent hollow section (17.5.1.4.1).
void MemoriaSecaoVazada(Calculo& c, const SecaoTorcao& s, const ResultadoTorcao& r) {
  c.LinhaVazia();
  c.Linha("::VERIFICAÇÃO DAS DIAGONAIS COMPRIMIDAS::");
  c.Linha("  Perímetro da seção:");
  c.Linha("    U = 2 * ( Bw + H ) ");
  c.Linha("    U = 2 * ( " + UmaAteTresCasas(s.bw) + " + " + UmaAteTresCasas(s.h) + " ) ");
  c.Linha("    :::U = " + UmaAteTresCasas(r.u) + " m");
  c.Linha("  Área da seção:");
  c.Linha("    Ac = Bw * H ");
  c.Linha("    Ac = " + UmaAteTresCasas(s.bw) + " * " + UmaAteTresCasas(s.h) + " ");
  c.Linha("    :::Ac = " + UmaAteCincoCasas(r.ac) + " m²");
  c.Linha("// NBR6118:2014 , 17.5.1.4.1");
  c.Linha("  Espessura da parede fina:");
  c.Linha("    He = Ac / U");
  c.Linha("    He = " + UmaAteCincoCasas(r.ac) + " / " + UmaAteTresCasas(r.u));
  // A/u is printed first, then the bounded value.
  if (r.paredeNoCobrimento) {
    c.Linha("    He = " + UmaAteTresCasas(r.heCalculado) + " m");
    c.Linha("  Como He < 2 * D1 , adota-se:");
    if (r.he < s.bw - 2 * s.d1) {
      // The wall stays at A/u: bw − 2·D1 is its upper bound, not its value.
      c.Linha("    He = Min( Ac / U , Bw - 2 * D1 )");
      c.Linha("    He = Min( " + UmaAteTresCasas(r.heCalculado) + " , " + UmaAteTresCasas(s.bw) +
              " - 2 * " + UmaAteTresCasas(s.d1) + " )");
    } else {
      c.Linha("    He = Bw - 2 * D1");
    }
  }
  c.Linha("    :::He = " + UmaAteTresCasas(r.he) + " m");

  const LadosDaParede lados = LadosEmSimbolos(r), valores = LadosEmNumeros(s, r, UmaAteTresCasas);
  const std::string parede = r.paredeNoCobrimento ? "seção vazada equivalente" : "parede fina";
  c.Linha("  Área efetiva da " + parede + ":");
  c.Linha("    Ae = " + lados.horizontal + " * " + lados.vertical);
  c.Linha("    Ae = " + valores.horizontal + " * " + valores.vertical);
  c.Linha("    :::Ae = " + UmaAteCincoCasas(r.ae) + " m²");
  c.Linha("  Perímetro efetivo da " + parede + ":");
  // In the cover case Ue is printed from Bw, H and D1, matching r.ue.
  if (r.paredeNoCobrimento) {
    c.Linha("    Ue = 2 * ( ( Bw + H - 4 * D1 ) )");
    c.Linha("    Ue = 2 * ( ( " + UmaAteTresCasas(s.bw) + " + " + UmaAteTresCasas(s.h) + " - 4 * " +
            UmaAteTresCasas(s.d1) + " ) )");
  } else {
    const LadosDaParede em3Casas = LadosEmNumeros(s, r, Ate3Casas);
    c.Linha("    Ue = 2 * ( " + lados.horizontal + " + " + lados.vertical + " )");
    c.Linha("    Ue = 2 * ( " + em3Casas.horizontal + " + " + em3Casas.vertical + " )");
  }
  c.Linha("    :::Ue = " + Ate3Casas(r.ue) + " m");
}

// The struts (17.5.1.5, 17.4.2.3) and their combined check (17.7.2.2); stops where they crush.
// Each title names its own resistance; Trd2 is a moment.
void MemoriaBielas(Calculo& c, const SecaoTorcao& s, const ResultadoTorcao& r) {
  c.Linha("// NBR6118:2014 , 17.5.1.5");
  c.Linha("  Parâmetro auxiliar AlfaV2:");
  c.Linha("    AlfaV2 = ( 1 - ( Fck * 1e-6 ) / 250 )");
  c.Linha("    AlfaV2 = ( 1 - ( " + Ate3Casas(s.fck) + " * 1e-6 ) / 250 )");
  // fck is in Pa, so 1e-6 gives MPa. For example, 30e6 Pa gives 1 − 30/250 = 0.88.
  c.Linha("    AlfaV2 = " + Ate3Casas(r.alfaV2));
  c.Linha("  Resistência máxima à torção nas diagonais comprimidas:");
  c.Linha("    Trd2 = 0.5 * AlfaV2 * Fcd * Ae * He * sen ( 2 * Theta ) ");
  c.Linha("    Trd2 = 0.5 * " + Ate3Casas(r.alfaV2) + " * " + Ate3Casas(r.fcd) + " * " +
          Ate5Casas(r.ae) + " * " + Ate3Casas(r.he) + " * sen ( 2 * " + Ate3Casas(s.thetaGraus) +
          " ) ");
  c.Linha("    :::Trd2 = " + Ate3Casas(r.trd2) + " N.m");
  c.Linha("  Resistência máxima ao cisalhamento nas diagonais comprimidas:");
  c.Linha("// NBR6118:2014 , 17.4.2.3");
  c.Linha(
      "    Vrd2 = 0.54 * AlfaV2 * Fcd * Bw * D * sen²( Theta ) * ( cot( Alfa ) + cot( Theta ) )");
  c.Linha("    Vrd2 = 0.54 * " + Ate3Casas(r.alfaV2) + " * " + Ate3Casas(r.fcd) + " * " +
          Ate3Casas(s.bw) + " * " + Ate3Casas(r.d) + " * sen²( " + Ate3Casas(s.thetaGraus) +
          " ) * ( cot( " + Ate3Casas(90) + " ) + cot( " + Ate3Casas(s.thetaGraus) + " ) )");
  c.Linha("    :::Vrd2 = " + Ate3Casas(r.vrd2) + " N");
  // On crushing, the run stops here, with the ratio in the message, before the combined check is
  // printed. DimensionaTorcao left every later field at zero.
  if (r.esmagamento)
    c.ParaComMensagem(
        "REDIMENSIONE.\r\nEsmagamento das diagonais comprimidas.\r\n(Vsd/Vrd2)+(Tsd/Trd2)= " +
        Ate2Casas(r.interacao) + " > 1");
  c.Linha("  Verificação da ação combinada torção-cisalhamento nas diagonais comprimidas:");
  c.Linha("// NBR6118:2014 , 17.7.2.2");
  c.Linha("    ( Vsd / Vrd2 ) + ( Tsd / Trd2 ) ) ");
  c.Linha("    ( " + Ate3Casas(r.vsd) + " / " + Ate3Casas(r.vrd2) + " ) + ( " + Ate3Casas(r.tsd) +
          " / " + Ate3Casas(r.trd2) + " ) ) ");
  c.Linha("    :::" + Ate3Casas(r.interacao) +
          " <= 1   Não há esmagamento das bielas comprimidas: OK!");
}

// Torsion stirrups (17.5.1.6), both legs.
void MemoriaEstribosDeTorcao(Calculo& c, const SecaoTorcao& s, const ResultadoTorcao& r) {
  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO DAS ARMADURAS TRANSVERSAL E LONGITUDINAL::");
  c.Linha("// NBR6118:2014 , 17.5.1.6");
  c.Linha("  Armadura transversal para resistir à torção ( estribo com 2 ramos ):");
  c.Linha("    ASwT = Tsd * tan( Theta ) / ( Ae * Fyd ) * 1e4");
  c.Linha("    ASwT = " + Ate3Casas(r.tsd) + " * tan( " + Ate3Casas(s.thetaGraus) + " ) / ( " +
          Ate5Casas(r.ae) + " * " + Ate3Casas(r.fywd) + " ) * 1e4");
  c.Linha("    :::ASwT = " + Ate3Casas(r.aswTCalculado) + " cm²/m    ( dois ramos ) ");
  // The minimum applies to each leg, so the two-leg ASwT is raised to twice it.
  if (r.aswTNoMinimo) c.Linha("    Como ASwT / 2 < AS.Mínimo, adota-se ASwT = 2 * AS.Mínimo !");
}

// Shear stirrups as in the shear module: tensile strength, concrete contribution, Vsw.
void MemoriaEstribosDeCisalhamento(Calculo& c, const SecaoTorcao& s, const ResultadoTorcao& r) {
  // The strut angle in radians, as MemoriaAswDoCortante takes it.
  const double theta = s.thetaGraus * kGrau;

  c.Linha(
      "  Armadura transversal para resistir ao esforço de cisalhamento ( estribo com 2 "
      "ramos ):");
  MemoriaFctm(c, s.fck, r.fctm, Ate3Casas);
  MemoriaFctdEVc0(c, r.fctm, s.gamaC, r.fctd, s.bw, r.d, r.vc0);
  MemoriaVc1(c, "  ", r.vsd, r.vc0, r.vrd2, r.vc1);
  c.Linha("    Calculando Vsw:");
  MemoriaVsw(c, "  ", ":::", r.vsd, r.vc1, r.vswCalculado, r.vsw);
  // The angles in radians, as this module has always printed them.
  c.Linha("    Determinando ASwC necessário:");
  MemoriaAswDoCortante(c, "  ", "ASwC", r.vsw, r.d, r.fywd, kAlfa, theta, r.aswCCalculado);
  if (r.aswCNoMinimo) c.Linha("        Como ASwC < AS.Mínimo, adota-se ASwC = AS.Mínimo !");
}

// The stirrups together, against the minimum (17.4.1.1.1).
void MemoriaEstribosTotais(Calculo& c, const SecaoTorcao& s, const ResultadoTorcao& r) {
  // The uncut fyk, the same value DimensionaTorcao divides by for the minimum.
  const double fyk = Fyk(s.aco);
  c.Linha("  Armadura transversal total:");
  c.Linha("    ASw = ASwT + ASwC");
  c.Linha("    ASw = " + Ate3Casas(r.aswT) + " + " + Ate3Casas(r.aswC));
  c.Linha("    :::ASw = " + Ate3Casas(r.aswT + r.aswC) + " cm²/m      ( dois ramos )");
  // Prints ASw against the minimum, with the minimum's fctm in scientific notation.
  MemoriaEstribosMinimos(c, r.fctm, CientificoTresCasas, s.bw, kAlfa, fyk, r.asMinimo,
                         r.aswNoMinimo, r.asw);
}

// Longitudinal torsion steel per metre of the wall centre line (17.5.1.6), then per face: the
// length of the centre line on that face.
void MemoriaArmaduraLongitudinal(Calculo& c, const SecaoTorcao& s, const ResultadoTorcao& r) {
  c.Linha("  Armadura longitudinal total para resistir ao esforço de torção:");
  c.Linha("// NBR6118:2014 , 17.5.1.6");
  c.Linha("    ASl = Tsd / ( 2 * Ae * Fyd * tan( Theta ) ) * 1e4");
  c.Linha("    ASl = " + Ate3Casas(r.tsd) + " / ( 2 * " + Ate3Casas(r.ae) + " * " +
          Ate3Casas(r.fywd) + " * tan( " + Ate3Casas(s.thetaGraus) + " ) ) * 1e4");
  // When ASl is at least the minimum, it is the solution as computed.
  if (r.aslCalculado >= r.asMinimo) {
    c.Linha("    ASl = " + Ate3Casas(r.asl) + " cm²/m      SOLUÇÃO!      ");
    c.Linha("    :::ASl >= AS.Mín      OK!");
  } else {
    c.Linha("    ASl = " + Ate3Casas(r.aslCalculado) + " cm²/m");
    c.Linha("  Como ASl < AS.Mín, então:");
    c.Linha("    ASl = AS.Mín");
    c.Linha("    :::ASl = " + Ate3Casas(r.asMinimo) + " cm²/m      SOLUÇÃO!      ");
  }

  const LadosDaParede lados = LadosEmSimbolos(r), valores = LadosEmNumeros(s, r, Ate3Casas);
  struct Face {
    const char* titulo;
    const char* nome;
    bool horizontal;
  };
  // The lower and upper faces use the horizontal side; the left and right faces use the vertical
  // side.
  const Face faces[] = {{"INFERIOR", "Inferior", true},
                        {"SUPERIOR", "Superior", true},
                        {"ESQUERDA", "Esquerdo", false},
                        {"DIREITA", "Direito", false}};
  for (const Face& f : faces) {
    const std::string nome = std::string("AS.Longitudinal.") + f.nome;
    c.Linha(std::string("  Armadura longitudinal para resistir à torção na face ") + f.titulo +
            ":");
    c.Linha("    " + nome + " = ASl * " + (f.horizontal ? lados.horizontal : lados.vertical));
    c.Linha("    " + nome + " = " + Ate3Casas(r.asl) + " * " +
            (f.horizontal ? valores.horizontal : valores.vertical));
    // Both horizontal faces print asInferior, and both vertical faces asLateral.
    c.Linha("    :::" + nome + " = " + Ate3Casas(f.horizontal ? r.asInferior : r.asLateral) +
            " cm²");
  }
}

// The summary and the named values.
void MemoriaSolucao(Calculo& c, const ResultadoTorcao& r) {
  // The summary shows one decimal.
  const auto F1 = [](double v) { return UmaCasa(v); };
  c.Resumo("ÁREA DE AÇO TRANSVERSAL\r\n" + F1(r.asw) + " cm²/m" + "\r\n" + "\r\n" +
           "ÁREA DE AÇO LONGITUDINAL" + "\r\n" + F1(r.asl) + " cm²/m");
  // These names match the entries listed in ModuloTorcao.
  c.Valor("Tsd", r.tsd, "N.m");
  c.Valor("Vsd", r.vsd, "N");
  c.Valor("He", r.he, "m");
  c.Valor("Ae", r.ae, "m²");
  c.Valor("Trd2", r.trd2, "N.m");
  c.Valor("Vrd2", r.vrd2, "N");
  c.Valor("Interacao", r.interacao, "");
  c.Valor("ASwT", r.aswT * 1e-4, "m²/m");
  c.Valor("ASwC", r.aswC * 1e-4, "m²/m");
  c.Valor("ASw", r.asw * 1e-4, "m²/m");
  c.Valor("ASl", r.asl * 1e-4, "m²/m");
  c.Valor("AS.Longitudinal.Inferior", r.asInferior * 1e-4, "m²");
  c.Valor("AS.Longitudinal.Lateral", r.asLateral * 1e-4, "m²");
}

}  // namespace

ResultadoTorcao DimensionaTorcao(const SecaoTorcao& s) {
  ResultadoTorcao r;
  const double fyk = Fyk(s.aco);
  r.fcd = Fcd(s.fck, s.gamaC);
  r.fyd = Fyd(fyk, s.gamaS);
  // Only magnitudes enter the design, even for a direct caller.
  r.tsd = s.gamaF * std::fabs(s.tk);
  r.vsd = s.gamaF * std::fabs(s.vk);
  r.d = s.h - s.d1;

  // Equivalent hollow section (17.5.1.4.1): he = A/u, but the wall may not pass the bars' centre
  // line; when 2·c1 > A/u the centre line runs at c1 from the faces and he is at most bw − 2·c1.
  r.u = 2 * (s.bw + s.h);
  r.ac = s.bw * s.h;
  // Example: bw 0.2 m and h 0.5 m give u = 1.4 m, Ac = 0.1 m² and A/u ≈ 0.0714 m.
  r.heCalculado = r.ac / r.u;
  // With D1 = 0.04 m, 2·D1 = 0.08 > 0.0714, so the wall's centre line runs along the bars.
  r.paredeNoCobrimento = Maior(2 * s.d1, r.heCalculado);
  if (r.paredeNoCobrimento) {
    // In that example He = min(0.0714, 0.12) = 0.0714, Ae = 0.12 · 0.42 = 0.0504 m², and Ue = 2 ·
    // (0.7 − 0.16) = 1.08 m.
    r.he = std::min(r.heCalculado, s.bw - 2 * s.d1);
    r.ae = (s.bw - 2 * s.d1) * (s.h - 2 * s.d1);
    r.ue = 2 * (s.bw + s.h - 4 * s.d1);
    r.faceHorizontal = s.bw - 2 * s.d1;
    r.faceVertical = s.h - 2 * s.d1;
  } else {
    // Otherwise the centre line lies He/2 inside each face, so each side loses He.
    r.he = r.heCalculado;
    r.ae = (s.bw - r.he) * (s.h - r.he);
    r.ue = 2 * ((s.bw - r.he) + (s.h - r.he));
    r.faceHorizontal = s.bw - r.he;
    r.faceVertical = s.h - r.he;
  }

  // Struts (17.5.1.5, 17.4.2.3) and their combined check (17.7.2.2).
  const double theta = s.thetaGraus * kGrau;
  r.alfaV2 = 1 - s.fck * 1e-6 / 250;
  // Example: 0.5 · 0.88 · 21.43e6 · 0.0504 · 0.0714 · sin 90° ≈ 33900 N·m at θ = 45°.
  r.trd2 = Finito(0.5 * r.alfaV2 * r.fcd * r.ae * r.he * std::sin(2 * theta), "Trd2");
  r.vrd2 = Finito(0.54 * r.alfaV2 * r.fcd * s.bw * r.d * std::sin(theta) * std::sin(theta) *
                      (Cot(kAlfa) + Cot(theta)),
                  "Vrd2");
  r.interacao = Finito(r.vsd / r.vrd2 + r.tsd / r.trd2, "interação");
  // On crushing, everything after this point stays zero. MemoriaBielas stops the run before any of
  // it is printed.
  r.esmagamento = Maior(r.interacao, 1);
  if (r.esmagamento) return r;

  // Tensile strength and the minimum stirrups, with the uncut fyk.
  r.fctm = Fctm(s.fck);
  // The design tensile strength 0.7·fctm/γc, used only for Vc0.
  r.fctd = 0.7 * r.fctm / s.gamaC;
  // Minimum stirrups per metre, in cm²/m. Example: fctm 2.9e6 Pa, bw 0.2 m, fyk 500e6 Pa give 0.2
  // · 2.9e6 · 0.2 · 1e4 / 500e6 = 2.32 cm²/m.
  r.asMinimo = 0.2 * r.fctm * s.bw * std::sin(kAlfa) * 1e4 / fyk;
  // The stirrup stress is capped at kFywdMaximo. The torsion stirrups, shear stirrups and
  // longitudinal steel all use this capped value.
  r.fywd = std::min(r.fyd, kFywdMaximo);

  // Torsion stirrups (17.5.1.6), both legs; each leg at least the minimum.
  r.aswTCalculado = r.tsd * std::tan(theta) / (r.ae * r.fywd) * 1e4;
  r.aswTNoMinimo = Maior(2 * r.asMinimo, r.aswTCalculado);
  r.aswT = r.aswTNoMinimo ? 2 * r.asMinimo : r.aswTCalculado;

  // Shear stirrups as in the shear module.
  r.vc0 = 0.6 * r.fctd * s.bw * r.d;
  r.vc1 = r.vc0;
  // Vc1 falls linearly from Vc0, at Vsd = Vc0, to zero at Vsd = Vrd2. Example: Vc0 50 kN, Vrd2 300
  // kN and Vsd 175 kN give 50 · 125 / 250 = 25 kN.
  if (Maior(r.vsd, r.vc0)) r.vc1 = r.vc0 * std::max(0.0, r.vrd2 - r.vsd) / (r.vrd2 - r.vc0);
  r.vswCalculado = r.vsd - r.vc1;
  // Vsw is never negative: when the concrete carries all of Vsd, no shear stirrups are needed.
  r.vsw = Maior(r.vswCalculado, 0) ? r.vswCalculado : 0;
  // The lever arm is 0.9·D, with Cot(kAlfa) ≈ 0 for vertical stirrups.
  r.aswCCalculado =
      r.vsw * 1e4 / (std::sin(kAlfa) * 0.9 * r.d * r.fywd * (Cot(theta) + Cot(kAlfa)));
  r.aswCNoMinimo = Maior(r.asMinimo, r.aswCCalculado);
  r.aswC = r.aswCNoMinimo ? r.asMinimo : r.aswCCalculado;
  // The flag is set in the memory when the sum does not exceed the minimum, and ASw is then raised
  // to it.
  r.aswNoMinimo = !Maior(r.aswT + r.aswC, r.asMinimo);
  r.asw = std::max(r.aswT + r.aswC, r.asMinimo);

  // Longitudinal torsion steel per metre of the wall centre line, then per face.
  r.aslCalculado = r.tsd * 1e4 / (2 * r.ae * r.fywd * std::tan(theta));
  r.asl = r.aslCalculado < r.asMinimo ? r.asMinimo : r.aslCalculado;
  // Each face gets ASl times the length of the centre line on that face, in cm².
  r.asInferior = r.asl * r.faceHorizontal;
  r.asLateral = r.asl * r.faceVertical;

  // The maximum spacing, used only by the stirrup listing.
  r.smax = EspacamentoMaximoDeEstribos(r.vsd, r.vrd2, r.d);
  return r;
}

const Painel& PainelTorcao() {
  return PainelUnico<CriaPainel>();
}

// Reads the panel, designs, then writes the memory from the result, stopping where the design
// stopped.
void CalculaTorcao(Calculo& c) {
  // Inputs are read and the design computed before the memory is written. Each memory step prints
  // from the finished result, in the order of the design.
  const SecaoTorcao s = LeSecaoTorcao(c);
  const ResultadoTorcao r = DimensionaTorcao(s);
  MemoriaDadosDeEntrada(c, s);
  MemoriaSecaoVazada(c, s, r);
  MemoriaBielas(c, s, r);
  MemoriaEstribosDeTorcao(c, s, r);
  MemoriaEstribosDeCisalhamento(c, s, r);
  MemoriaEstribosTotais(c, s, r);
  MemoriaArmaduraLongitudinal(c, s, r);
  MemoriaSolucao(c, r);

  if (c.entradas.Ligado(tor::kListarEspacamentos)) {
    c.Linha(" ");
    c.Linha("::BITOLA " + std::string(NomeDoAco(s.aco)) +
            " E ESPAÇAMENTO (cm) | ESTRIBOS 2 RAMOS::");
    // Each listed line is moved into the memory.
    for (auto& l : ListaDeEstribos(r.asw, s.bw, r.smax, kRamos, s.aco)) c.Linha(std::move(l));
  }

  c.Glossario(Glossario());
}

const DefinicaoDoModulo& ModuloTorcao() {
  // "AS.Longitudinal.*" stands for the Inferior and Lateral values named in MemoriaSolucao.
  static const DefinicaoDoModulo m{
      .numero = 4,
      .painel = &PainelTorcao(),
      .calcula = CalculaTorcao,
      .valores = {{"Tsd", "N.m", "momento torçor de cálculo"},
                  valores::kVsd,
                  {"He", "m", "espessura da parede fina"},
                  {"Ae", "m²", "área da seção vazada equivalente"},
                  {"Trd2", "N.m", "resistência das diagonais comprimidas à torção"},
                  {"Vrd2", "N", "resistência das diagonais comprimidas ao cisalhamento"},
                  {"Interacao", "", "Vsd/Vrd2 + Tsd/Trd2"},
                  {"ASwT", "m²/m", "estribos para a torção (dois ramos)"},
                  {"ASwC", "m²/m", "estribos para o cisalhamento (dois ramos)"},
                  {"ASw", "m²/m", "estribos adotados (dois ramos)"},
                  {"ASl", "m²/m", "armadura longitudinal de torção por metro"},
                  {"AS.Longitudinal.*", "m²", "armadura longitudinal de torção por face"}}};
  return m;
}

}  // namespace trelix::vigas
