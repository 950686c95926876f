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

namespace trelix::lajes {

namespace {

using T = TipoDeControle;
constexpr double kTol = kToleranciaDecimal;

// The limits are typed in cm: 0.999 keeps a value typed exactly at the limit on the safe side of
// the binary fraction.
constexpr double kFolga = 0.999;
constexpr double kMesaMinima = 0.04;  // m
constexpr double kNervuraMinima = 0.05;
constexpr double kEspacamentoDeAviso = 0.66;
constexpr double kEspacamentoMaximo = 0.91;
constexpr double kLarguraParaEspacamentoGrande = 0.12;
constexpr double kTensaoDeCisalhamentoAlta = 800000;  // Pa

bool AcimaDe50MPa(double fck) {
  return fck / 1e6 > 50 + kTol;
}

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

Painel CriaPainel() {
  Painel p = NovoPainel(6, ln::kLista, ln::kUnidadesSI, ln::kExibirCriterios);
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

const std::vector<std::string> kGlossario = {
    "Fck: tensão característica do concreto à compressão",
    "Fyk: tensão característica do aço à tração",
    "GamaC: minorador do Fck",
    "GamaS: minorador do Fyk",
    "GamaF: majorador das ações",
    "D1: distância do CG da armadura principal à face do elemento",
    "D2: distância do CG da armadura principal ao CG da armadura secundária",
    "G: carga permanente",
    "Q: carga acidental (sobrecarga)",
    "Lx: vão principal",
    "Ly: vão secundário",
    "Lambda: relação Ly/Lx",
    "Mx+: momento fletor positivo por nervura na direção principal",
    "My+: momento fletor positivo por nervura na direção Secundária",
    "Vd: força cortante solicitante máxima por nervura",
    "Vrd1: força cortante resistente máxima por nervura",
};

// Values that cannot describe a ribbed slab: the checks below take absolute values or differences
// and would let a negative flange or a negative spacing through, and a zero span or rib height
// divides by zero.
void ExigeDadosValidos(Calculo& c, double gamaC, double gamaS, double gamaF, double fck, double lx,
                       double ly, double g, double q, double d1, double d2,
                       const GeometriaDaNervura& geo) {
  c.ExigeDados(gamaC > 0 && gamaS > 0 && gamaF > 0, "PONDERADORES DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(fck > 0, "FCK DEVE SER MAIOR QUE ZERO");
  c.ExigeDados(lx > 0 && ly > 0, "VÃOS DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(geo.ni > 0 && geo.ns > 0 && geo.hn > 0,
               "DIMENSÕES DA NERVURA DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(geo.de > 0, "DISTÂNCIA ENTRE EIXOS DEVE SER MAIOR QUE ZERO");
  c.ExigeDados(geo.hm > 0, "ALTURA DA MESA DEVE SER MAIOR QUE ZERO");
  // Ribs as wide as their spacing leave no void: the slab is solid, not ribbed.
  c.ExigeDados(geo.de > std::max(geo.ni, geo.ns) + kTol,
               "DISTÂNCIA ENTRE EIXOS DEVE SER MAIOR QUE A LARGURA DA NERVURA");
  c.ExigeDados(g >= 0, "CARGA PERMANENTE NÃO PODE SER NEGATIVA");
  c.ExigeDados(q >= 0, "SOBRECARGA NÃO PODE SER NEGATIVA");
  c.ExigeDados(d1 >= 0, "D1 NÃO PODE SER NEGATIVO");
  c.ExigeDados(d2 >= 0, "D2 NÃO PODE SER NEGATIVO");
}

void ParaNosLimites(Calculo& c, const VerificacaoDaNervura& v, const GeometriaDaNervura& g) {
  switch (v.limite) {
    case LimiteDaNervura::MesaMenorQue4cm:
      c.ParaComNota("ERRO\r\nALTURA MESA MENOR QUE MÍNIMO (4cm)", kNotaAviso);
    case LimiteDaNervura::MesaMenorQueVaoSobre15:
      c.ParaComNota("ERRO\r\nALTURA MESA MENOR QUE MÍNIMO (" + Ate1Casa(100 * v.mesaMinima) + "cm)",
                    kNotaAviso);
    case LimiteDaNervura::NervuraMenorQue5cm:
      c.ParaComNota("ERRO\r\nLARGURA NERVURA MENOR QUE MÍNIMO (5cm)", kNotaAviso);
    default:
      break;
  }
  if (v.espacamentoAcimaDe65)
    c.servicos.Notifica(
        "ATENÇÃO: D (" + UmaCasa(100 * g.de) + ") > 65cm" + "\r\n" + "VERIFICAR MESA À FLEXÃO",
        kNotaAviso, 5000);
  if (v.limite == LimiteDaNervura::EspacamentoAcimaDe90cm)
    c.ParaComNota("ATENÇÃO\r\nD > 90cm  : REDIMENSIONE", kNotaAviso);
  if (v.limite == LimiteDaNervura::NervuraEstreitaParaEspacamento)
    c.ParaComNota("ATENÇÃO\r\nD>65cm e (Ni+Ns)/2<12cm : REDIMENSIONE", kNotaAviso);
}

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
  c.LinhaVazia();
  c.Linha("::VERIFICAÇÃO DE CISALHAMENTO::");
  c.Linha("  Cortante máximo solicitante:");
  c.Linha("    :::Vsd = " + Ate3Casas(v.vsd) + " N / nervura");
  c.Linha("  Cortante máximo resistente:");
  CisalhamentoDaLaje resistencia;
  resistencia.fctm = v.fctm;
  resistencia.fctd = v.fctd;
  MemoriaResistenciaATracao(c, resistencia, fck, gamaC);
  c.Linha("    TaoRD:");
  c.Linha("      TaoRD = 0.25 * Fctd");
  c.Linha("      TaoRD = 0.25 * " + Cientifico(v.fctd));
  c.Linha("      TaoRD = " + Ate3Casas(v.tauRd) + " Pa");
  c.Linha("    k:");
  c.Linha("       k = ABS( 1.6 - D )");
  c.Linha("       k = ABS( 1.6 - " + Ate3Casas(d) + " )");
  c.Linha("       k = " + Ate3Casas(v.kCalculado));
  if (v.kCalculado < 1) c.Linha("    k < 1, então adota-se k = 1 !");
  c.Linha("    A favor da segurança, verifica-se com taxa de armadura de 0.15% :");
  c.Linha("      Ro1 = 0.15/100");
  c.Linha("    Força cortante máxima resistente de cálculo:");
  c.Linha("      Vrd1 = TaoRD * k * ( 1.2 + 40 * Ro1 ) * Bw * D");
  c.Linha("      Vrd1 = " + Ate3Casas(v.tauRd) + " * " + Ate3Casas(v.k) + " * ( 1.2 + 40 * " +
          Ate3Casas(v.rho1) + " ) * " + Ate3Casas(bw) + " * " + Ate3Casas(d));
  c.Linha("      :::Vrd1 = " + Ate3Casas(v.vrd1) + "  N / nervura");
  c.Linha(v.excede ? "  ATENÇÃO! Vsd > Vrd1 ! DEVE-SE FAZER VERIFICAÇÃO DO CISALHAMENTO!"
                   : "  Vsd <= Vrd1 , OK!");
}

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
  const double taxaCalculada = r.asMinCalculado * 1e-4 / ac;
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

void Executa(Calculo& c) {
  const Entradas& e = c.entradas;

  // Partial factors: a warning, not a stop.
  const double gamaC = e.Numero(ln::kGamaC);
  const double gamaS = e.Numero(ln::kGamaS);
  const double gamaF = e.Numero(ln::kGamaF);
  if (PonderadoresForaDoPadrao(gamaC, gamaS, gamaF)) {
    c.servicos.Notifica("ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: " + UmaAteDuasCasas(gamaC) +
                            "  GamaS: " + UmaAteDuasCasas(gamaS) +
                            "  GamaF: " + UmaAteDuasCasas(gamaF),
                        kNotaAviso, 3000);
  }

  // Lengths in m, loads in Pa, fck in Pa.
  const double fck = e.NumeroSI(ln::kFck);
  double ly = e.NumeroSI(ln::kLy);
  double lx = e.NumeroSI(ln::kLx);
  const double g0 = e.NumeroSI(ln::kG);
  const double q = e.NumeroSI(ln::kQ);
  const double d1 = e.NumeroSI(ln::kD1);
  const double d2 = e.NumeroSI(ln::kD2);
  GeometriaDaNervura geo;
  geo.ni = e.NumeroSI(ln::kNi);
  geo.ns = e.NumeroSI(ln::kNs);
  geo.de = e.NumeroSI(ln::kDe);
  geo.hn = e.NumeroSI(ln::kHn);
  geo.hm = e.NumeroSI(ln::kHm);
  const Aco aco = AcoDoItem(e.Indice(ln::kTipoAco));
  const double fyk = Fyk(aco);
  ExigeDadosValidos(c, gamaC, gamaS, gamaF, fck, lx, ly, g0, q, d1, d2, geo);

  // NBR 6118:2014 13.2.4.2.
  const VerificacaoDaNervura limites = VerificaLimitesDaNervura(geo);
  ParaNosLimites(c, limites, geo);

  const double h = geo.hm + geo.hn;
  const double bw = (geo.ni + geo.ns) / 2;
  const double d = h - d1;
  if (d < 0) c.ParaComNota("ERRO\r\n\r\nD1 MAIOR QUE H", kNotaAviso);
  if (fck / 1e6 > 90 + kTol)
    c.ParaComNota("Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro);

  // Marcus' tables take Lx as the shorter span; the panel keeps the exchanged spans.
  if (ly < lx - kTol) {
    c.servicos.Notifica("Ly<Lx!\r\nSerão invertidos conforme convenção de Marcus.", kNotaNeutra,
                        3000);
    std::swap(lx, ly);
    c.ReescreveCampo(ln::kLx, e.Texto(ln::kLy));
    c.ReescreveCampo(ln::kLy, e.Texto(ln::kLx));
  }

  c.Linha("::DADOS DE ENTRADA::");
  c.Linha("  GamaC: " + Ate3Casas(gamaC));
  c.Linha("  GamaS: " + Ate3Casas(gamaS));
  c.Linha("  GamaF: " + Ate3Casas(gamaF));
  c.Linha("  Fck(MPa): " + Ate3Casas(fck / 1e6));
  c.Linha("  Fyk(MPa): " + Ate3Casas(fyk / 1e6));
  c.Linha("  Gk(Pa): " + Ate3Casas(g0));
  c.Linha("  Qk(Pa): " + Ate3Casas(q));
  c.Linha("  H(m): " + Ate3Casas(h));
  c.Linha("  D1(m): " + Ate3Casas(d1));
  c.Linha("  D2(m): " + Ate3Casas(d2));
  c.Linha("  Lx(m): " + Ate3Casas(lx));
  c.Linha("  Ly(m): " + Ate3Casas(ly));
  c.Linha("  Geometria.Nervura(cm)[Ni/Ns/De/Hn/Hm]: " + e.Texto(ln::kNi) + "/" + e.Texto(ln::kNs) +
          "/" + e.Texto(ln::kDe) + "/" + e.Texto(ln::kHn) + "/" + e.Texto(ln::kHm));
  c.Linha("  Caso de Marcus: 1");
  vigas::MemoriaDiagrama(c, fck, AlfaC(fck), Lambda(fck), true);

  // The solid slab of the same weight and of the same stiffness.
  const LajeEquivalente eq = CalculaLajeEquivalente(geo);
  c.LinhaVazia();
  c.Linha("::LAJE MACIÇA EQUIVALENTE::");
  c.Linha("  Altura de consumo:");
  c.Linha("    :::Hc = " + Ate3Casas(eq.hc) + " m");
  c.Linha("  Altura de inércia:");
  c.Linha("    :::Hi = " + Ate3Casas(eq.hi) + " m");
  c.Valor("H", h, "m");
  c.Valor("Bw", bw, "m");
  c.Valor("Ac", eq.ac, "m²");
  c.Valor("Hc", eq.hc, "m");
  c.Valor("Hi", eq.hi, "m");

  const double g = g0 + kPesoEspecificoDoConcreto * eq.hc;
  const double p = g + q;
  c.LinhaVazia();
  c.Linha("::CARREGAMENTOS::");
  c.Linha("  Permanente + peso próprio:");
  c.Linha("    g = g + 25000 * Hc");
  c.Linha("    g = " + Ate3Casas(g0) + " + 25000 * " + Ate3Casas(eq.hc) + " Pa");
  c.Linha("    :::g = " + Ate3Casas(g));
  c.Linha("  Carga total:");
  c.Linha("    p = g + q");
  c.Linha("    p = " + Ate3Casas(g) + " + " + Ate3Casas(q) + " Pa");
  c.Linha("    :::p = " + Ate3Casas(p));
  c.Valor("g", g, "Pa");
  c.Valor("p", p, "Pa");

  // All four edges simply supported: Marcus case 1.
  constexpr int kCaso = 1;
  const ReacoesDeApoio reacoes = CalculaReacoesDeApoio(kCaso, p, lx, ly);
  MemoriaReacoesDeApoio(c, reacoes, p);
  const MomentosDeMarcus m = CalculaMomentosDeMarcus(kCaso, p, lx, ly);
  c.LinhaVazia();
  c.Linha("::COEFICIENTES DE MARCUS::");
  c.Linha("  :::CASO 1");
  MemoriaCoeficientesDeMarcus(c, m, p, lx);
  MemoriaMomentos(c, m, p, lx, geo.de);
  c.Valor("R1", reacoes.r[0], "N/m");
  c.Valor("R2", reacoes.r[1], "N/m");
  c.Valor("Lambda", m.coeficientes.lambda, "");
  c.Valor("Kx", m.coeficientes.kx, "");
  c.Valor("Ky", m.coeficientes.ky, "");
  c.Valor("Mx", m.mxPositivo, "N.m/m");
  c.Valor("My", m.myPositivo, "N.m/m");
  c.Valor("Mx.Nervura", geo.de * m.mxPositivo, "N.m");
  c.Valor("My.Nervura", geo.de * m.myPositivo, "N.m");

  // Shear of one rib without stirrups.
  const CisalhamentoDaNervura v = CalculaCisalhamentoDaNervura(fck, gamaC, gamaF, geo.de, bw, d,
                                                               eq.arib, reacoes.r[0], reacoes.r[1]);
  MemoriaCisalhamento(c, v, fck, gamaC, bw, d);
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

  // Bottom steel of one rib in x (depth d) and in y (depth d − D2).
  DadosDaPassagemDaNervura dados{.momento = m.mxPositivo,
                                 .d1 = d1,
                                 .fck = fck,
                                 .aco = aco,
                                 .gamaC = gamaC,
                                 .gamaS = gamaS,
                                 .gamaF = gamaF};
  const PassagemDaNervura px = DimensionaPassagemDaNervura(geo, dados);
  ParaNaFalha(c, px.secao.fim);
  dados.momento = m.myPositivo;
  dados.d1 = d1 + d2;
  const PassagemDaNervura py = DimensionaPassagemDaNervura(geo, dados);
  ParaNaFalha(c, py.secao.fim);

  MemoriaArmaduraMinima(c, px.secao, fck, eq.ac);
  const auto A1 = [](double valor) { return UmaCasa(valor); };
  std::string resumo = "ÁREA DE AÇO - X";
  resumo += px.adotouMinimo ? "\r\n" + A1(px.secao.asMin) + " cm²/nervura (Mínimo)"
                            : "\r\n" + A1(px.secao.as) + " cm²/nervura";
  resumo += "\r\n\r\nÁREA DE AÇO - Y";
  resumo += py.adotouMinimo ? "\r\n" + A1(py.secao.asMin) + " cm²/nervura (Mínimo)"
                            : "\r\n" + A1(py.secao.as) + " cm²/nervura";
  c.Valor("AS.X", px.asAdotada * 1e-4, "m²");
  c.Valor("AS.Y", py.asAdotada * 1e-4, "m²");
  c.Valor("ASmin", px.secao.asMin * 1e-4, "m²");
  c.Valor("Md.X", px.md, "N.m");
  c.Valor("Md.Y", py.md, "N.m");

  const double taxa = TaxaDaNervura(px.asAdotada, eq.hi, geo.de);
  c.Valor("Taxa", taxa, "%");

  // The equivalent strip cracks when the T section does: its own cracking moment, per metre.
  const FissuracaoDaNervura fissuracao = CalculaFissuracaoDaNervura(eq, fck);
  MemoriaFissuracao(c, fissuracao);

  // Long-term deflection of the equivalent solid strip against Lx/250.
  const double alturaUtil = eq.hi - d1;
  FlechaDaLaje flecha;
  // Bars above the inertia thickness leave the equivalent strip without an effective depth.
  if (alturaUtil > 0)
    flecha = FlechaEstimada(fck, 1, eq.hi, alturaUtil, taxa, g, q, lx, m.mxPositivo, kCaso,
                            fissuracao.mr);
  const double limite = lx / 250;
  c.LinhaVazia();
  c.Linha("::DEFORMAÇÃO TOTAL ESTIMADA PELO MÉTODO DE BRANSON::");
  c.Linha("// NBR6118:2014 , 13.3");
  if (!flecha.calculada) {
    // The estimate failed: say so rather than passing a deflection nobody computed.
    c.servicos.Notifica(kTextoFalhaDaFlecha, kNotaErro);
    c.Linha("  Flecha.Estimada(cm): --");
    c.Linha("  Flecha.Limite(cm): " + UmaCasa(100 * limite));
    c.Linha("    :::ATENÇÃO! DEFORMAÇÃO NÃO VERIFICADA!");
  } else {
    c.Linha("  Flecha.Estimada(cm): " + UmaCasa(100 * flecha.flecha));
    c.Linha("  Flecha.Limite(cm): " + UmaCasa(100 * limite));
    if (limite >= flecha.flecha - kTol) {
      c.Linha("    :::Deformação estimada menor que limite: Ok!");
    } else {
      c.servicos.Notifica("ATENÇÃO\r\nDEFORMAÇÃO MAIOR QUE LIMITE", kNotaAviso);
      c.Linha("    :::ATENÇÃO! DEFORMAÇÃO MAIOR QUE LIMITE!");
    }
    c.Valor("Flecha", flecha.flecha, "m");
  }
  c.Valor("FlechaLimite", limite, "m");

  c.Resumo(resumo);
  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO À FLEXÃO PURA::");
  c.Linha(SubstituiTudo(resumo, "cm²/nervura", "cm²/nervura      SOLUÇÃO!      "));
  c.Glossario(kGlossario);
  c.Desenha(DesenhoDaSecaoNervurada(geo, d1, true));
}

}  // namespace

SecaoDaNervuraPorMetro SecaoDaNervura(double Hn, double Hm, double NiCm, double ProjecaoCm,
                                      double VaoCm) {
  // Per unit width of the module (De = Ni + (De − Ni)), heights from the bottom of the rib: the
  // flange, the central rectangle of the rib and its two sloping triangles.
  const double deCm = NiCm + VaoCm;
  if (!(deCm > 0)) return {};
  const double aMesa = Hm, yMesa = Hn + Hm / 2, iMesa = Hm * Hm * Hm / 12;
  const double aRet = NiCm * Hn / deCm, yRet = Hn / 2, iRet = NiCm * Hn * Hn * Hn / (12 * deCm);
  const double aTri = ProjecaoCm * Hn / deCm, yTri = 2 * Hn / 3;
  const double iTri = ProjecaoCm * Hn * Hn * Hn / (18 * deCm);
  const double area = aMesa + aRet + aTri;
  if (!(area > 0)) return {};
  const double y = (aMesa * yMesa + aRet * yRet + aTri * yTri) / area;
  const double inercia = iMesa + iRet + iTri + aMesa * (yMesa - y) * (yMesa - y) +
                         aRet * (yRet - y) * (yRet - y) + aTri * (yTri - y) * (yTri - y);
  if (!(std::isfinite(y) && std::isfinite(inercia))) return {};
  return {.area = area, .yt = y, .inercia = inercia};
}

double AlturaDeInerciaEquivalente(double Hn, double Hm, double NiCm, double ProjecaoCm,
                                  double VaoCm) {
  const double hi = std::cbrt(12 * SecaoDaNervura(Hn, Hm, NiCm, ProjecaoCm, VaoCm).inercia);
  return std::isfinite(hi) && hi > 0 ? hi : 0;
}

LajeEquivalente CalculaLajeEquivalente(const GeometriaDaNervura& g) {
  LajeEquivalente r;
  r.h = g.hm + g.hn;
  r.bw = (g.ni + g.ns) / 2;
  r.ac = r.bw * r.h + (g.de - r.bw) * g.hm;
  // The voids between the ribs are squares of side De − bw and depth Hn.
  r.hc = r.h - g.hn * (g.de - r.bw) * (g.de - r.bw) / (g.de * g.de);
  r.hi = AlturaDeInerciaEquivalente(g.hn, g.hm, 100 * g.ni, 100 * (g.ns - g.ni) / 2,
                                    100 * (g.de - g.ni));
  r.secao = SecaoDaNervura(g.hn, g.hm, 100 * g.ni, 100 * (g.ns - g.ni) / 2, 100 * (g.de - g.ni));
  r.arib = (g.ns + g.ni) * g.hn / 2;
  return r;
}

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
  v.mesaMinima = (g.de - g.ns) / 15;
  const double bw = (g.ni + g.ns) / 2;
  v.espacamentoAcimaDe65 = g.de >= kEspacamentoDeAviso - kTol;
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
  v.vsd = gamaF * de * std::max(r1, r2);
  v.fctm = FctmDaLaje(fck);
  v.fctd = 0.7 * v.fctm / gamaC;
  v.tauRd = 0.25 * v.fctd;
  v.kCalculado = std::fabs(1.6 - d);
  v.k = v.kCalculado < 1 ? 1 : v.kCalculado;
  v.rho1 = 0.0015;
  v.vrd1 = v.tauRd * v.k * (1.2 + 40 * v.rho1) * bw * d;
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
  s.mk = g.de * in.momento;
  s.bw = (g.ni + g.ns) / 2;
  s.bf = g.de;
  s.h = g.hm + g.hn;
  s.hf = g.hm;
  s.d1 = in.d1;
  s.garantirDutilidade = true;
  PassagemDaNervura r;
  r.secao = vigas::DimensionaSecaoT(s);
  r.md = r.secao.md;
  if (r.secao.fim != vigas::FimDaSecaoT::Dimensionada) return r;
  r.adotouMinimo = r.secao.asMin >= r.secao.as - kTol;
  r.asAdotada = r.adotouMinimo ? r.secao.asMin : r.secao.as;
  return r;
}

double TaxaDaNervura(double asCm2, double hi, double de) {
  return asCm2 * 100 / (100 * hi * 100 * de);
}

Desenho DesenhoDaSecaoNervurada(const GeometriaDaNervura& g, double d1, bool comValores) {
  const double h = g.hm + g.hn, de = g.de;
  const double c1 = de / 2, c2 = 3 * de / 2;  // rib axes
  const double letra = std::max(h, 2 * de) / 20;
  const double afasta = letra * 1.2;
  const Cor concreto{205, 205, 200, 1.0}, contorno{60, 60, 60, 1.0}, cota{40, 70, 150, 1.0},
      aco{180, 30, 30, 1.0};

  Desenho d;
  d.nome = "secao-nervurada";
  d.titulo = "Seção transversal das nervuras";

  // Flange over two rib modules, each rib a trapezoid Ni at the bottom, Ns under the flange.
  const double ni2 = g.ni / 2, ns2 = g.ns / 2;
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

  if (d1 > 0 && d1 < h) {
    const double raio = std::max(std::min(g.ni / 6, h / 20), 1e-4);
    for (double cx : {c1, c2}) d.Adiciona(Circulo{{cx, d1}, raio, aco, std::nullopt});
  }

  auto rotulo = [&](const char* nome, double valor) {
    std::string t = nome;
    if (comValores) t += " = " + Ate2Casas(100 * valor) + " cm";
    return t;
  };
  auto texto = [&](Ponto p, std::string t, Ancora a, double rotacao = 0) {
    d.Adiciona(Texto{p, std::move(t), letra, a, cota, false, rotacao});
  };
  const Traco tracoDeCota{cota, 1.0};
  auto marca = [&](Ponto a, Ponto b) { d.Adiciona(Linha{a, b, tracoDeCota}); };

  // De between the rib axes, above the flange.
  const double yDe = h + afasta;
  marca({c1, yDe}, {c2, yDe});
  marca({c1, yDe - afasta / 3}, {c1, yDe + afasta / 3});
  marca({c2, yDe - afasta / 3}, {c2, yDe + afasta / 3});
  texto({de, yDe + afasta / 4}, rotulo("De", g.de), Ancora::Inferior);

  // Hm at the left edge, Hn at the right edge.
  const double xHm = -afasta;
  marca({xHm, g.hn}, {xHm, h});
  marca({xHm - afasta / 3, g.hn}, {xHm + afasta / 3, g.hn});
  marca({xHm - afasta / 3, h}, {xHm + afasta / 3, h});
  texto({xHm - afasta / 3, g.hn + g.hm / 2}, rotulo("Hm", g.hm), Ancora::Direita);
  const double xHn = 2 * de + afasta;
  marca({xHn, 0}, {xHn, g.hn});
  marca({xHn - afasta / 3, 0}, {xHn + afasta / 3, 0});
  marca({xHn - afasta / 3, g.hn}, {xHn + afasta / 3, g.hn});
  texto({xHn + afasta / 3, g.hn / 2}, rotulo("Hn", g.hn), Ancora::Esquerda);

  // Ns just under the flange and Ni under the first rib, their labels in the void beside it.
  const double yNs = g.hn - afasta / 2;
  marca({c1 - ns2, yNs}, {c1 + ns2, yNs});
  texto({c1 + ns2 + afasta / 3, yNs}, rotulo("Ns", g.ns), Ancora::Esquerda);
  const double yNi = -afasta / 2;
  marca({c1 - ni2, yNi}, {c1 + ni2, yNi});
  texto({c1 + ni2 + afasta / 3, yNi}, rotulo("Ni", g.ni), Ancora::Esquerda);

  // The box holds the side labels, about 0.6 of the letter height per character.
  const double larguraDoRotulo = (comValores ? 12 : 3) * 0.6 * letra;
  d.vista = {xHm - afasta / 3 - larguraDoRotulo - letra, yNi - afasta / 2 - 2 * letra,
             xHn + afasta / 3 + larguraDoRotulo + letra, yDe + afasta / 4 + 2 * letra};
  return d;
}

const Painel& PainelLajeNervurada() {
  static const Painel p = CriaPainel();
  return p;
}

void CalculaLajeNervurada(Calculo& c) {
  Executa(c);
}

const DefinicaoDoModulo& ModuloLajeNervurada() {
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
