// Module 2: shear of a rectangular section, stirrups by the truss model II. The panel is read into
// SI values, the design is computed first (DimensionaCisalhamento), then the memory the engineer
// signs is written from its result (each formula as a template, then with the numbers, then the
// result).
#include "modules/beams/cisalhamento.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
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
  Painel p = NovoPainel(2, cis::kLista, cis::kUnidadesSI, cis::kExibirCriterios);
  p.itens = JuntaLinhas({
      LinhasDosMateriais(cis::kTipoAco, "Categoria do aço dos estribos", cis::kFck, 201),
      LinhasDaSecaoRetangular(cis::kBw, cis::kH, cis::kD1, 202, "Altura total da seção"),
      {LinhaForcaCortante(cis::kVk, 205, 5)},
      LinhasDosPonderadores(cis::kExibirCriterios, cis::kGamaC, cis::kGamaS, cis::kGamaF, 206, 6,
                            "Majorador da força cortante solicitante"),
      {LinhaAnguloDosEstribos(cis::kAnguloEstribos,
                              "Inclinação dos estribos em relação ao eixo da viga"),
       LinhaAnguloDaBiela(cis::kAnguloBiela, 209, 9),
       LinhaRamosPorEstribo(
           cis::kRamosPorEstribo,
           "Quantidade de ramos (pernas) por estribo. Estribos convencionais têm dois ramos", 210,
           10),
       ChaveListarEspacamentos(cis::kListarEspacamentos, "1"), ChaveUnidadesSI(cis::kUnidadesSI)},
  });
  return p;
}

std::vector<std::string> Glossario() {
  using namespace glossario;
  return GlossarioDaViga({
      kFctd,
      kVk,
      "Vd: Vk multiplicado por GamaF",
      kHtotal,
      kD1,
      kD,
      kBw,
      kVrd2,
      kVrd3,
      kVc,
      kVsw,
      "ASw: área de aço transversal total ( todos os ramos dos estribos )",
      "ASw.Mín: área de aço transversal total mínima",
  });
}

// Step 1: the panel read into SI values. The factor warning comes before the other fields are
// read, and the checks stop in this order.
SecaoCisalhamento LeSecao(Calculo& c) {
  const Entradas& e = c.entradas;
  SecaoCisalhamento s;
  LeSecaoDaViga(c,
                {cis::kGamaC, cis::kGamaS, cis::kGamaF, cis::kFck, cis::kTipoAco, cis::kBw, cis::kH,
                 cis::kD1},
                "ATENÇÃO: Verifique os ponderadores.", s);
  const double fckLido = s.fck;
  s.fck = ComoLidoEmMPa(fckLido);
  s.estribos45 = e.Indice(cis::kAnguloEstribos) == 1;
  // The sign only tells which way the shear acts; bending and torsion take the magnitude too.
  s.vk = ComoLidoEmKN(std::fabs(e.NumeroSI(cis::kVk)));
  s.thetaGraus = e.Numero(cis::kAnguloBiela);
  s.ramos = e.Texto(cis::kRamosPorEstribo);

  // Model II admits struts between 30° and 45°; a typed 29.95 or 45.05 still passes.
  if (s.thetaGraus <= 29.9 + kToleranciaDecimal || s.thetaGraus >= 45.1 - kToleranciaDecimal)
    c.ParaComMensagem("ERRO.\r\nÂngulo das diagonais comprimidas devem estar entre 30º e 45º.");
  ExigePositivos(c, s);
  if (!(s.vk > 0)) c.ParaComDadosInvalidos("FORÇA CORTANTE DEVE SER MAIOR QUE ZERO");
  ExigeD1AteH(c, s.h, s.d1);
  ExigeFckAte90MPa(c, fckLido);
  return s;
}

void MemoriaDadosDeEntrada(Calculo& c, const SecaoCisalhamento& s, const ResultadoCisalhamento& r) {
  c.LinhaVazia();
  MemoriaMateriaisDeEntrada(c, "#####0.###", s);
  // A force, in N (a moment unit here would mislead whoever checks the report).
  const DadoDeEntrada dados[] = {{"Vk(N)", s.vk},          {"Htotal(m)", s.h},
                                 {"Bw(m)", s.bw},          {"D1(m)", s.d1},
                                 {"Alfa(º)", r.alfaGraus}, {"Theta(º)", s.thetaGraus}};
  EscreveDados(c, dados);
}

// Crushing of the compressed struts (17.4.2.3): written once the run knows they hold.
void MemoriaBielas(Calculo& c, const SecaoCisalhamento& s, const ResultadoCisalhamento& r) {
  const std::string vrd2 = Ate3Casas(r.estribos.vrd2), vsd = Ate3Casas(r.vsd),
                    theta = Ate3Casas(s.thetaGraus);
  c.LinhaVazia();
  c.Linha("::VERIFICAÇÃO DE COMPRESSÃO NAS BIELAS::");
  c.Linha("// NBR6118:2014 , 17.4.2.3");
  c.Linha("  Força cortante limite para tensão admissível nas bielas comprimidas:");
  c.Linha(
      "    Vrd2 = 0.54 * ( 1 - Fck * 1e-6 / 250 ) * Fcd * Bw * D * sin( Theta )² * [ cot( Alfa "
      ") + cot( Theta ) ]");
  c.Linha("    Vrd2 = 0.54 * ( 1 - " + Ate3Casas(s.fck) + " * 1e-6 / 250 ) * " + Ate3Casas(r.fcd) +
          " * " + Ate3Casas(s.bw) + " * " + Ate3Casas(r.d) + " * sin( " + theta + " )² * [ cot( " +
          Ate3Casas(r.alfaGraus) + " ) + cot( " + theta + " ) ]");
  c.Linha("    :::Vrd2 = " + vrd2 + " N");
  c.Linha("  Como:");
  c.Linha("    Vsd = " + vsd + " N");
  c.Linha("  Então:");
  c.Linha("    Vrd2 >= Vsd");
  c.Linha("    " + vrd2 + " N >= " + vsd + " N");
  c.Linha("  Portanto:");
  c.Linha("    :::Não há esmagamento das bielas comprimidas: OK!");
}

// Tensile strength of the concrete (8.2.5).
void MemoriaResistenciaATracao(Calculo& c, const SecaoCisalhamento& s,
                               const ResultadoCisalhamento& r) {
  const EstribosModeloII& est = r.estribos;
  c.LinhaVazia();
  c.Linha("::CÁLCULO DA ARMADURA TRANSVERSAL::");
  MemoriaFctm(c, s.fck, est.fctm, Cientifico);
  MemoriaFctdEVc0(c, est.fctm, s.gamaC, est.fctd, s.bw, r.d, est.vc0);
}

// Concrete contribution (17.4.2.2), reduced linearly to zero as Vsd approaches Vrd2, and the
// stirrups for the rest, at least the minimum ratio (17.4.1.1.1).
void MemoriaEstribos(Calculo& c, const SecaoCisalhamento& s, const ResultadoCisalhamento& r) {
  const EstribosModeloII& est = r.estribos;
  MemoriaVc1(c, "", r.vsd, est.vc0, est.vrd2, est.vc1);

  c.Linha("  Parcela da força cortante resistida pela armadura transversal:");
  MemoriaVsw(c, "", "", r.vsd, est.vc1, est.vswCalculado, est.vsw);

  // Stirrups may not be designed above 435 MPa (CA60 is cut, CA50's 434.78 MPa is not).
  c.Linha("  ASw necessário:");
  MemoriaAswDoCortante(c, "", "ASw", est.vsw, r.d, est.fyd, r.alfaGraus, s.thetaGraus, est.asw);

  // The minimum ratio takes the characteristic fyk, not the cut design value.
  MemoriaEstribosMinimos(c, est.fctm, Ate3Casas, s.bw, r.alfaGraus, Fyk(s.aco), est.asMinimo,
                         r.noMinimo, r.as);
}

}  // namespace

EstribosModeloII CalculaEstribosModeloII(double fck, double fyk, double gamaC, double gamaS,
                                         double vsd, double bw, double d, double alfa,
                                         double theta) {
  EstribosModeloII r;
  const double fcd = Fcd(fck, gamaC);
  r.alfaV2 = 1 - fck * 1e-6 / 250;
  const double sen2Theta = std::sin(theta) * std::sin(theta);
  r.vrd2 = 0.54 * r.alfaV2 * fcd * bw * d * sen2Theta * (Cot(alfa) + Cot(theta));
  r.esmagamento = Maior(vsd, r.vrd2);
  r.fctm = Fctm(fck);
  r.fctd = 0.7 * r.fctm / gamaC;
  r.vc0 = 0.6 * r.fctd * bw * d;
  r.vc1 = r.vc0;
  // Vc0 < Vsd <= Vrd2 here, so the divisor is positive; a Vsd a hair above Vrd2 gives 0.
  if (Maior(vsd, r.vc0)) r.vc1 = r.vc0 * std::max(0.0, r.vrd2 - vsd) / (r.vrd2 - r.vc0);
  r.vswCalculado = vsd - r.vc1;
  r.vsw = Maior(r.vswCalculado, 0) ? r.vswCalculado : 0;
  // Stirrups may not be designed above 435 MPa (CA60 is cut, CA50's 434.78 MPa is not).
  r.fyd = std::min(Fyd(fyk, gamaS), kFywdMaximo);
  r.asw = r.vsw / (0.9 * d * r.fyd * std::sin(alfa) * (Cot(theta) + Cot(alfa))) * 1e4;
  // Minimum stirrup ratio (17.4.1.1.1), with the characteristic fyk, not the cut design value.
  r.asMinimo = 0.2 * r.fctm * bw * std::sin(alfa) * 1e4 / fyk;
  return r;
}

double EspacamentoMaximoDeEstribos(double vsd, double vrd2, double d) {
  if (!Maior(vsd, 0.67 * vrd2)) return std::min(60 * d, 30.0);
  return std::min(30 * d, 20.0);
}

std::vector<std::string> ListaDeEstribos(double as, double bw, double smax, int ramos, Aco aco) {
  if (!(std::isfinite(as) && as > 0)) throw ErroDeCalculo("área de estribos deve ser positiva");
  Finito(bw, "largura");
  Finito(smax, "espaçamento máximo");
  std::vector<std::string> linhas;
  double anterior = 0;
  for (double phi : SerieDeBitolas(aco)) {
    // Bars thinner than 5 mm are not stirrups; they do not take part at all.
    if (phi < kBitolaMinimaDeEstribo - kToleranciaDecimal) continue;
    double s = ArredondaEspacamento(100 * (ramos * A1(phi)) / as);
    if (Maior(s, smax)) s = smax;
    if (!Igual(anterior, smax) && !Maior(phi, 100 * bw))
      linhas.push_back("  Ø " + Ate1Casa(phi) + " c/" + Ate1Casa(s) + " " + ClasseDoEspacamento(s));
    anterior = s;
  }
  return linhas;
}

int LeInteiroDoCampo(const std::string& texto) {
  std::string_view t = texto;
  auto branco = [](char ch) { return ch == ' ' || ch == '\t'; };
  while (!t.empty() && branco(t.front())) t.remove_prefix(1);
  while (!t.empty() && branco(t.back())) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int n = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size())
    throw ErroDeCalculo("número inteiro inválido");
  return n;
}

ResultadoCisalhamento DimensionaCisalhamento(const SecaoCisalhamento& s) {
  ResultadoCisalhamento r;
  r.fcd = Fcd(s.fck, s.gamaC);
  r.vsd = s.gamaF * s.vk;
  r.d = s.h - s.d1;
  r.alfaGraus = s.estribos45 ? 45 : 90;
  r.alfa = s.estribos45 ? std::numbers::pi / 4 : std::numbers::pi / 2;
  r.theta = s.thetaGraus * kGrau;
  r.estribos = CalculaEstribosModeloII(s.fck, Fyk(s.aco), s.gamaC, s.gamaS, r.vsd, s.bw, r.d,
                                       r.alfa, r.theta);
  r.esmagamento = r.estribos.esmagamento;
  if (r.esmagamento) return r;
  r.noMinimo = !Maior(r.estribos.asw, r.estribos.asMinimo);
  r.as = r.noMinimo ? r.estribos.asMinimo : r.estribos.asw;
  r.smax = EspacamentoMaximoDeEstribos(r.vsd, r.estribos.vrd2, r.d);
  return r;
}

const Painel& PainelCisalhamento() {
  return PainelUnico<CriaPainel>();
}

// Reads the panel, designs, then writes the memory from the result, stopping where the design
// stopped.
void CalculaCisalhamento(Calculo& c) {
  const SecaoCisalhamento s = LeSecao(c);
  const ResultadoCisalhamento r = DimensionaCisalhamento(s);

  MemoriaDadosDeEntrada(c, s, r);
  const double vrd2 = Finito(r.estribos.vrd2, "Vrd2");
  if (r.esmagamento)
    c.ParaComMensagem("REDIMENSIONE.\r\nEsmagamento das diagonais comprimidas.\r\nVsd(KN): " +
                      Ate3Casas(r.vsd / 1000) + "\r\n" + "Vrd2(KN): " + Ate3Casas(vrd2 / 1000));
  MemoriaBielas(c, s, r);
  MemoriaResistenciaATracao(c, s, r);
  MemoriaEstribos(c, s, r);
  c.Valor("Vsd", r.vsd, "N");
  c.Valor("Vrd2", vrd2, "N");
  c.Valor("Vc", r.estribos.vc1, "N");
  c.Valor("ASw", r.as * 1e-4, "m²/m");
  c.Resumo("ÁREA DE AÇO TRANSVERSAL\r\n" + UmaCasa(r.as) + " cm²/m");

  // Judged after the design is written, so a "2.0" fails whether or not the listing is asked
  // for, and the memory of the design stays.
  const int ramos = LeInteiroDoCampo(s.ramos);
  if (ramos <= 0) c.ParaComDadosInvalidos("NÚMERO DE RAMOS DEVE SER MAIOR QUE ZERO");

  if (c.entradas.Ligado(cis::kListarEspacamentos)) {
    c.Linha(" ");
    c.Linha("::QUANTIDADE E BITOLA " + std::string(NomeDoAco(s.aco)) + "::");
    for (auto& l : ListaDeEstribos(r.as, s.bw, r.smax, ramos, s.aco)) c.Linha(std::move(l));
  }

  c.Glossario(Glossario());
}

const DefinicaoDoModulo& ModuloCisalhamento() {
  static const DefinicaoDoModulo m{
      .numero = 2,
      .painel = &PainelCisalhamento(),
      .calcula = CalculaCisalhamento,
      .valores = {valores::kVsd,
                  {"Vrd2", "N", "resistência das diagonais comprimidas"},
                  {"Vc", "N", "parcela resistida pelo concreto"},
                  {"ASw", "m²/m", "área de estribos adotada por metro"}}};
  return m;
}

}  // namespace trelix::vigas
