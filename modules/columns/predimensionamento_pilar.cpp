// Column pre-sizing: the search over b × h and the tab's run.
#include "modules/columns/predimensionamento_pilar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>
#include <vector>

#include "core/formato.h"
#include "modules/columns/arranjos.h"
#include "modules/columns/pilar.h"
#include "modules/columns/secao.h"

namespace trelix::pilares {

namespace {

constexpr double kTol = kToleranciaDecimal;
const double kRaiz12 = std::sqrt(12.0);

inline constexpr double kLarguraMinima = 0.14;  // m
inline constexpr double kAreaMinima = 0.036;    // m²
inline constexpr int kTentativasMaximas = 1000;

Painel CriaPainel() {
  Painel pn = NovoPainel(12, pdp::kLista, pdp::kUnidadesSI, pdp::kExibirCriterios);
  pn.eventoDeUso = 7001;  // "predim-pilar"
  pn.itens = JuntaLinhas({
      {
          CabecalhoDoGrupo("Materiais"),
          // Always CA50: the combo is shown on its item and takes no clicks.
          Desabilitado(LinhaTipoDeAco(pdp::kAco, "", "1")),
          LinhaFck(pdp::kFck, 1201),
          CabecalhoDoGrupo("Edificação"),
          CampoNumerico(pdp::kAlturaLance, "Piso-a-piso (cm)", "Altura Lance",
                        "Altura do lance do pilar", 1202, 2, Unidade::ComprimentoCm),
          CampoNumerico(pdp::kQuantidadeDeTetos, "Quantidade de tetos", "Tetos",
                        "Número total de TETOS da edificação suportados pelo pilar", 1203, 3),
          CampoNumerico(
              pdp::kAreaDeInfluencia, "Área de influência (m²)", "Área",
              "Área de influência média do pilar (aproximadamente o quadrado do vão médio da "
              "edificação para pilares CENTRAIS)",
              1204, 4),
      },
      LinhasDosPonderadores(pdp::kExibirCriterios, pdp::kGamaC, pdp::kGamaS, pdp::kGamaF, 1205, 5,
                            "Majorador do momento torçor característico solicitante",
                            "Majorador esforços"),
      {
          ComoCriterio(CampoNumerico(pdp::kGamaA, "Majorador adicional", "Gama A",
                                     "Majorador ADICIONAL (opcional) a ser aplicado sobre a força "
                                     "vertical axial estimada no pilar",
                                     1208, 8),
                       "1.1"),
          ComoCriterio(CampoNumerico(pdp::kD1, "Cobrimento (cm)", "Cobrimento + Arm",
                                     "Cobrimento nominal da armadura do pilar", 1209, 9,
                                     Unidade::ComprimentoCm),
                       "3.0"),
          ComoCriterio(
              CampoNumerico(
                  pdp::kCargaMedia, "Carga média (kgf/m²)", "Carregamento",
                  "Carregamento característico médio da edificação (somatório de todas as cargas "
                  "permanentes, acidentais e peso próprio dividido pela área total estruturada)",
                  1210, 10, Unidade::PressaoKgfM2),
              "1200"),
          ComoCriterio(
              CampoNumerico(pdp::kIndiceEsbeltez, "Índice esbeltez máximo", "Esbeltez",
                            "Índice de esbeltez MÁXIMO a ser admitido na análise (entre 25 e 90)",
                            1211, 11),
              "90"),
          ComoCriterio(
              CampoNumerico(pdp::kTaxaArmadura, "Taxa de armadura (%)", "Taxa",
                            "Taxa de armadura que se deseja na seção do pilar (entre 0.4% e 8%)",
                            1212, 12),
              "4.0"),
          ComoCriterio(CampoNumerico(pdp::kPrecisao, "Precisão (cm)", "Precisão",
                                     "Precisão numérica utilizada na análise (quanto menor, mais "
                                     "exato; quanto maior, mais rápido)",
                                     1213, 13, Unidade::ComprimentoCm),
                       "5"),
          ComoCriterio(CampoNumerico(pdp::kPassoIncremental, "Passo incremental (%)", "Passo",
                                     "Passo incremental mínimo adicionado entre soluções buscadas "
                                     "(quanto menor, mais exato; quanto maior, mais rápido)",
                                     1214, 14),
                       "5"),
          ChaveUnidadesSI(pdp::kUnidadesSI),
      },
  });
  // The units switch of this tab has no tip.
  pn.itens.back().dica.clear();
  return pn;
}

struct ErroDaBusca {};

double AreaDasBarras(int n, double phi) {
  return n * std::numbers::pi * phi * phi / 4;
}

// A candidate is satisfactory when the designed area fits in its n bars. The design is a
// bisection of about ten section checks; most candidates of a search fail, and one check tells
// it: the design never returns less than AsMin, and a section that does not hold the actions with
// the bars' own area needs more than they have (the resistance grows with the area, which the
// bisection relies on too). Whatever passes this test is designed in full, so the accepted
// candidates and their ratios are those of the full design.
bool PodeSatisfazer(LeituraSecao& l, const TLimitesArmadura& limites, const TEsforcos& alvo,
                    double areaDasBarras) {
  if (areaDasBarras < limites.AsMin) return false;
  if (areaDasBarras >= limites.AsMax) return true;
  try {
    const ResultadoVerificacao v =
        verifica_armadura(l.poligono, l.concreto, l.aco, areaDasBarras, alvo);
    return v.status == kConvergiu && !v.ruptura;
  } catch (...) {
    return true;  // the full design decides and reports
  }
}

// More bars than this on one face is no column anyone builds; the counts stop there.
constexpr int kMaximoDeBarrasPorFace = 1000;

// The (b, h) walk of the search: widths upward from the first and heights upward at each width;
// after a satisfactory trial the width is bisected down, then the height.
struct PassosDaBusca {
  double larguraEsbelta = 0, alturaEsbelta = 0;  // the narrowest sides within the slenderness
  double b = 0, h = 0, hMax = 0;
  double sb = 0, sh = 1e6;  // the current steps
  double bL = 0;            // the last width accepted before the height is bisected

  // G. A new width: the height starts at the width, the minimum side and area, the slenderness.
  void NovaLargura() {
    h = std::max({b, kLarguraMinima, alturaEsbelta});
    if (b * h < kAreaMinima) h = kAreaMinima / b + 0.001;
    hMax = 5 * b - 0.001;
    sh = std::min(sh, h / 2);
  }

  // F. After a satisfactory trial: true when it is accepted; otherwise the width (or, once it
  // cannot go lower, the height) is bisected down to the step or the precision.
  bool AceitaOuRefina(double passo, double precisao) {
    const double s = passo, e = precisao;
    if (std::fabs(b - kLarguraMinima) < 0.01 && std::fabs(h - 0.26) < 0.01) return true;
    if (sb > s * b && sb > e && std::fabs(b - bL) > e) {
      b = std::max({b - sb, kLarguraMinima, larguraEsbelta});
      h = std::max({b, kLarguraMinima, alturaEsbelta});
      if (b * h < kAreaMinima) h = kAreaMinima / b + 0.001;
      hMax = 4.9 * b;
      sb /= 2;
      return false;
    }
    bL = b;
    if (!(sh > s * h && sh > e && h > e)) return true;
    h = std::max({h - sh, kLarguraMinima, alturaEsbelta});
    if (b * h < kAreaMinima) h = kAreaMinima / b + 0.001;
    hMax = 4.9 * b;
    sh /= 2;
    return false;
  }
};

// The trial's progress report, at most every 200 ms (the first always).
class RelatorDaBusca {
 public:
  void Informa(const AcompanhamentoDoPreDimensionamento& a, double fracao, double b, double h,
               double lambdaX, int tentativas, int& marcador) {
    const auto agora = Relogio::now();
    if (exibiu_ && agora - ultima_ < std::chrono::milliseconds(200)) return;
    exibiu_ = true;
    ultima_ = agora;
    if (a.progresso)
      a.progresso(std::clamp(fracao, 0.0, 1.0),
                  "ANALISANDO DIMENSÃO\r\n" + Inteiro(b * 100) + "cm X " + Inteiro(h * 100) + "cm" +
                      "\r\n" + "\r\n" + "ÍNDICE DE ESBELTEZ" + "\r\n" + UmaCasa(lambdaX) + "\r\n" +
                      "\r\n" + "TENTATIVAS" + "\r\n" + std::to_string(tentativas));
    marcador = 30040;
  }

 private:
  using Relogio = std::chrono::steady_clock;
  Relogio::time_point ultima_{};
  bool exibiu_ = false;
};

// What a candidate arrangement gave: whether its bars hold the designed area, and that area.
struct CandidatoDoPilar {
  bool satisfaz = false;
  double as = 0;  // m²
};

// One diameter of a trial: the bar's centre from the faces, the spacings and the largest ratio
// the bars may reach.
struct BitolaDaTentativa {
  double phi = 0, c = 0;  // m
  double sMin = 0, sMax = 0, limiteEmLarguras = 0;
  double rhoMaxDasBarras = 0;
  double b = 0, h = 0;
  double Taxa(int n) const { return n * std::numbers::pi * phi * phi / 4 / (b * h); }
};

BitolaDaTentativa PreparaBitola(const TDadosDeEntradaPilar& k, double phi, double phiT, double b,
                                double h, double bmin, double rhoMin, double rhoMax) {
  BitolaDaTentativa t;
  t.phi = phi;
  t.b = b;
  t.h = h;
  t.c = k.Cobrimento + phiT + phi / 2;
  t.sMin = std::max(k.DistanciaMinimaEntreArmadurasEmM, phi);
  t.sMax = k.DistanciaMaximaEntreArmadurasEmM;
  t.limiteEmLarguras = k.DistanciaMaximaEntreArmadurasEmLarguras * bmin;
  // A target ratio at the minimum itself leaves no room: no count of bars lands on it exactly.
  // The designed area stays at that ratio, and the bars may pass it by less than one more pair
  // (four bars at least): the fewest bars that reach it.
  t.rhoMaxDasBarras =
      rhoMax > rhoMin + kTol ? rhoMax : std::min(std::max(rhoMin + t.Taxa(2), t.Taxa(4)), 0.08);
  return t;
}

// Designs the candidate nXX × nYY in full when one check says it may hold the actions.
CandidatoDoPilar AvaliaCandidato(const TDadosDeEntradaPilar& k, const BitolaDaTentativa& t, int nXX,
                                 int nYY, double gX, double gY, const TLimitesArmadura& limites,
                                 const TEsforcos& alvo, std::vector<double>& xs,
                                 std::vector<double>& ys, int& marcador) {
  const int n = 2 * nXX + 2 * nYY - 4;
  marcador = 6002;
  CoordenadasDasBarras(t.b, t.h, t.c, t.phi, nXX, nYY, gX, gY, xs, ys);
  CandidatoDoPilar r;
  LeituraSecao l = leitura_coordenadas(t.b, t.h, k.Fck, k.Fyk, k.GamaC, k.GamaS, n, xs, ys);
  if (!l.ok || !PodeSatisfazer(l, limites, alvo, AreaDasBarras(n, t.phi + kTol))) return r;
  marcador = 6003;
  ContextoSecao ctx;
  ctx.poligono = std::move(l.poligono);
  ctx.concreto = l.concreto;
  ctx.aco = l.aco;
  ctx.limites = limites;
  ctx.acoes = alvo;
  dimensiona_armadura(ctx);
  marcador = 6004;
  r.as = ctx.dimensionamento.As;
  r.satisfaz = ctx.dimensionamento.status == kConvergiu &&
               t.phi >= std::sqrt(4 * r.as / (n * std::numbers::pi)) - kTol;
  return r;
}

// E. The arrangement search of a trial: diameters upward; on each, the count on the faces
// x = constant (step 3), then on the faces y = constant (step 4), within the spacings and the
// ratios. Ends at the first satisfactory candidate, when every count is walked, or when the
// caller stops it (`interrompido`, asked after every unsatisfactory candidate).
template <class Interrompido>
CandidatoDoPilar ProcuraArranjo(const TDadosDeEntradaPilar& k, const EsbeltezDaTentativa& e,
                                const EsforcosDaTentativa& esf, double b, double h, double rhoMax,
                                TabelaDeEstribos& estribos, int& marcador,
                                Interrompido&& interrompido) {
  std::vector<double> xs, ys;
  const TLimitesArmadura limites{e.rhoMin * b * h, rhoMax * b * h};
  for (double bitola : kBitolasDoPilar) {
    marcador = 4001;
    const double phi = bitola / 1000;
    if (phi > e.bmin / k.FatorDeBitolaMaximaAdmissivel + kTol) break;
    const BitolaDaTentativa t = PreparaBitola(k, phi, estribos.BitolaEstribo(bitola) / 1000, b, h,
                                              e.bmin, e.rhoMin, rhoMax);
    marcador = 5001;
    for (int nYY = 2;;) {
      marcador = 6001;
      double gY = 0;
      bool fimDaBitola = false;
      for (;; ++nYY) {
        gY = (h - 2 * t.c - phi * (nYY - 1)) / (nYY - 1);
        // Absurd sizes (a storey kilometres high) would need bars without end.
        fimDaBitola = nYY > kMaximoDeBarrasPorFace || gY < t.sMin - kTol ||
                      t.Taxa(2 * 2 + 2 * nYY - 4) > t.rhoMaxDasBarras + kTol;
        if (fimDaBitola || !(phi + gY > t.limiteEmLarguras + kTol || phi + gY > t.sMax + kTol))
          break;
      }
      if (fimDaBitola) break;  // the next diameter
      bool novoNYY = false;
      for (int nXX = 2;; ++nXX) {
        const int n = 2 * nXX + 2 * nYY - 4;
        const double rho = t.Taxa(n);
        const double gX = (b - 2 * t.c - phi * (nXX - 1)) / (nXX - 1);
        if (nXX > kMaximoDeBarrasPorFace) {
          fimDaBitola = true;
          break;
        }
        if (gX < t.sMin - kTol || rho > t.rhoMaxDasBarras + kTol) {
          ++nYY;
          novoNYY = true;
          break;
        }
        if (phi + gX > t.limiteEmLarguras + kTol || phi + gX > t.sMax + kTol ||
            rho < e.rhoMin - kTol)
          continue;
        const CandidatoDoPilar candidato =
            AvaliaCandidato(k, t, nXX, nYY, gX, gY, limites, esf.alvo, xs, ys, marcador);
        if (candidato.satisfaz) return candidato;
        marcador = 6005;
        if (interrompido()) return {};
      }
      marcador = 6006;
      if (fimDaBitola) break;
      if (!novoNYY) ++nYY;
    }
  }
  return {};
}

}  // namespace

EsbeltezDaTentativa AvaliaEsbeltez(const TDadosDeEntradaPilar& k, double b, double h) {
  EsbeltezDaTentativa e;
  const double fcd = k.Fck / k.GamaC;
  const double fyd = k.Fyk / k.GamaS;
  const double nu = k.Nk * k.GamaF / (b * h * fcd);
  e.rhoMin = std::max(0.15 * nu * fcd / fyd, k.TaxaMinimaDeArmaduraEmPercentual);
  e.bmin = std::min(b, h);
  e.lambdaX = kRaiz12 * k.AlturaLance * k.CoeficienteFlambagemX / b;
  e.lambdaY = kRaiz12 * k.AlturaLance * k.CoeficienteFlambagemY / h;
  return e;
}

EsforcosDaTentativa CalculaEsforcosDaTentativa(const TDadosDeEntradaPilar& k,
                                               const EsbeltezDaTentativa& e, double b, double h) {
  EsforcosDaTentativa r;
  const double L = k.AlturaLance;
  // γn for thin columns (NBR 6118 13.2.3).
  r.gamaN = std::min(e.bmin <= 0.19 + kTol ? 1.95 - 0.05 * (e.bmin * 100) : 1, 1.35);
  const double Nd = k.Nk * k.GamaF * r.gamaN;
  const double MxTd = k.MkTx * k.GamaF * r.gamaN, MyTd = k.MkTy * k.GamaF * r.gamaN;
  const double MxBd = k.MkBx * k.GamaF * r.gamaN, MyBd = k.MkBy * k.GamaF * r.gamaN;
  const double absNd = std::fabs(Nd);

  r.M1dminX = (0.015 + 0.03 * h) * absNd;
  r.M1dminY = (0.015 + 0.03 * b) * absNd;
  const bool minimoX = r.M1dminX > std::fabs(MxTd) && r.M1dminX > std::fabs(MxBd);
  const bool minimoY = r.M1dminY > std::fabs(MyTd) && r.M1dminY > std::fabs(MyBd);

  const AlfaB aX = CalculaAlfaB(k.MkTx, k.MkBx, false, minimoX, k.GamaF);
  const AlfaB aY = CalculaAlfaB(k.MkTy, k.MkBy, false, minimoY, k.GamaF);
  const double M1dAx = std::max(aX.M1dA, r.M1dminX);
  const double M1dAy = std::max(aY.M1dA, r.M1dminY);

  const double lambda1X = std::clamp((25 + 12.5 * (M1dAy / Nd) / b) / aY.alfa, 35.0, 90.0);
  const double lambda1Y = std::clamp((25 + 12.5 * (M1dAx / Nd) / h) / aX.alfa, 35.0, 90.0);
  bool segundaX = e.lambdaX >= lambda1X;
  bool segundaY = e.lambdaY >= lambda1Y;
  const bool sempre = !k.DesprezarSegundaOrdemQuandoPermitido;
  if ((sempre || (MxBd != 0 && MyBd != 0) || (MxTd != 0 && MyTd != 0)) && (segundaX || segundaY))
    segundaX = segundaY = true;

  // Moment about x acts across h and buckles with λy; about y across b with λx.
  r.MdTotX = segundaY || sempre ? CalculaPilarPadraoAproximado(h, L * k.CoeficienteFlambagemY,
                                                               aX.alfa, M1dAx, absNd)
                                      .total
                                : MomentoIntermediarioDePrimeiraOrdem(M1dAx, aX.M1dB);
  r.MdTotY = segundaX || sempre ? CalculaPilarPadraoAproximado(b, L * k.CoeficienteFlambagemX,
                                                               aY.alfa, M1dAy, absNd)
                                      .total
                                : MomentoIntermediarioDePrimeiraOrdem(M1dAy, aY.M1dB);
  r.finitos = std::isfinite(r.MdTotX) && std::isfinite(r.MdTotY);
  if (!r.finitos) return r;

  // The section of the three (top, middle, base) with the largest resultant governs.
  const double secoes[3][2] = {
      {MxTd, MyTd}, {aX.sinal * r.MdTotX, aY.sinal * r.MdTotY}, {MxBd, MyBd}};
  int governa = 0;
  double maior = -1;
  for (int s = 0; s < 3; ++s) {
    const double m = std::hypot(secoes[s][0], secoes[s][1]);
    if (m > maior) {
      maior = m;
      governa = s;
    }
  }
  double Mx = secoes[governa][0], My = secoes[governa][1];
  if (std::fabs(Mx) < r.M1dminX) Mx = r.M1dminX;
  if (std::fabs(My) < r.M1dminY) My = r.M1dminY;
  r.alvo = {Nd, Mx, My};
  return r;
}

PilarPreDimensionado DimensionaPilar(const TDadosDeEntradaPilar& k,
                                     const AcompanhamentoDoPreDimensionamento& acompanhamento) {
  PilarPreDimensionado r;
  auto interrompido = [&] {
    if (acompanhamento.interromper && acompanhamento.interromper()) r.interrompido = true;
    return r.interrompido;
  };
  r.marcador = 1001;
  try {
    const double rhoMax = std::min(k.TaxaMaximaDeArmaduraEmPercentual, 0.08);
    // The standard's column formulas used here hold up to 50 MPa.
    if (k.Fck / 1e6 > 50 + kTol) return r;

    // The narrowest sides within the slenderness limit: no refinement goes below them, so a
    // width that already holds the load is never traded for one too slender to be suggested.
    const double lambdaLimite = std::min(k.IndiceDeEsbeltezMaximo, 90.0);
    if (!(lambdaLimite > 0)) return r;
    PassosDaBusca p;
    p.larguraEsbelta = kRaiz12 * k.AlturaLance * k.CoeficienteFlambagemX / lambdaLimite;
    p.alturaEsbelta = kRaiz12 * k.AlturaLance * k.CoeficienteFlambagemY / lambdaLimite;
    p.b = k.LarguraInicial;
    p.sb = p.b / 2;
    bool aceito = false;
    TabelaDeEstribos estribos;
    RelatorDaBusca relator;
    const double fracaoFinal = std::max(k.LarguraFinal - k.LarguraInicial, 1e-9);
    r.marcador = 2001;
    p.NovaLargura();

    // H. Dimension step, after a trial; true when the search ends. `larguraEsgotada`: no height
    // of this width can do, go to the next width.
    auto passoDeDimensao = [&](bool larguraEsgotada) {
      r.marcador = 6007;
      if (!aceito) p.h += p.sh;
      const bool fim = aceito || r.tentativas > kTentativasMaximas || interrompido();
      if (p.h > p.hMax || larguraEsgotada || fim) {
        r.marcador = 6008;
        if (!aceito) p.b += p.sb;
        if (p.b > k.LarguraFinal || fim) return true;
        r.marcador = 2001;
        p.NovaLargura();
      }
      r.marcador = 6009;
      return false;
    };

    for (;;) {
      // D. One trial at (b, h).
      ++r.tentativas;
      r.marcador = 30030;
      r.largura = p.b;
      r.altura = p.h;
      const EsbeltezDaTentativa e = AvaliaEsbeltez(k, p.b, p.h);
      // A trial past the limit is not a suggestion (only a first width given too narrow gets
      // here); a width past it fails at every height.
      const bool larguraAlemDoLimite = e.lambdaX > lambdaLimite + kTol;
      if (larguraAlemDoLimite || e.lambdaY > lambdaLimite + kTol) {
        if (passoDeDimensao(larguraAlemDoLimite)) break;
        continue;
      }

      r.marcador = 300401;
      relator.Informa(acompanhamento,
                      std::max((p.b - k.LarguraInicial) / fracaoFinal,
                               r.tentativas / double(kTentativasMaximas)),
                      p.b, p.h, e.lambdaX, r.tentativas, r.marcador);
      r.marcador = 3001;
      const EsforcosDaTentativa esf = CalculaEsforcosDaTentativa(k, e, p.b, p.h);
      if (!esf.finitos) throw ErroDaBusca{};

      // E. When the least ratio the force demands is above the largest allowed, no arrangement
      // can satisfy it: every count would only be walked through (a very weak concrete made this
      // take hours), so the trial goes straight to the next size.
      r.marcador = 3004;
      if (!(e.rhoMin > rhoMax + kTol)) {
        const CandidatoDoPilar candidato =
            ProcuraArranjo(k, e, esf, p.b, p.h, rhoMax, estribos, r.marcador, interrompido);
        if (candidato.satisfaz) {
          r.taxa = candidato.as / (p.b * p.h);
          aceito = p.AceitaOuRefina(k.Passo, k.PrecisaoEmMetros);
          r.marcador = 6005;
          // The caller is asked after an accepted candidate too: a stop then drops the answer.
          if (aceito) interrompido();
        }
      }
      if (passoDeDimensao(false)) break;
    }
    r.marcador = 7000;
    r.encontrado = aceito && r.tentativas <= kTentativasMaximas && !r.interrompido;
  } catch (...) {
    r.falha = true;
    r.encontrado = false;
  }
  return r;
}

LeituraDoPilar LeDadosDoPilar(const Entradas& e) {
  LeituraDoPilar r;
  TDadosDeEntradaPilar& d = r.dados;
  d.Fck = e.NumeroSI(pdp::kFck);
  d.AlturaLance = e.NumeroSI(pdp::kAlturaLance);
  const double tetos = e.Numero(pdp::kQuantidadeDeTetos);
  const double area = e.Numero(pdp::kAreaDeInfluencia);
  r.gamaA = std::clamp(e.Numero(pdp::kGamaA), 1.0, 2.0);
  d.GamaC = e.Numero(pdp::kGamaC);
  d.GamaS = e.Numero(pdp::kGamaS);
  const double gamaF = e.Numero(pdp::kGamaF);
  d.Cobrimento = e.NumeroSI(pdp::kD1);
  const double q = e.NumeroSI(pdp::kCargaMedia);
  r.lambdaMaximo = std::clamp(e.Numero(pdp::kIndiceEsbeltez), 35.0, 89.9);
  const double precisao = std::clamp(e.NumeroSI(pdp::kPrecisao), 0.01, 0.3);
  const double taxa = e.Numero(pdp::kTaxaArmadura) / 100;
  d.Passo = std::clamp(e.Numero(pdp::kPassoIncremental) / 100, 0.005, 0.33);

  d.Nk = tetos * area * q;
  d.GamaF = gamaF * r.gamaA;
  d.TaxaProcurada = taxa;
  d.TaxaMaximaDeArmaduraEmPercentual = std::max(taxa, 0.004);
  d.PrecisaoEmMetros = precisao;
  d.IndiceDeEsbeltezMaximo = r.lambdaMaximo;
  const double L = d.AlturaLance;
  d.LarguraInicial =
      std::max(std::max(kRaiz12 * L / r.lambdaMaximo, kLarguraMinima), 2 * d.Cobrimento + 0.06);
  d.LarguraFinal = kRaiz12 * L / 10;
  return r;
}

std::string TextoDoPilarSugerido(const PilarPreDimensionado& r, double AlturaLance) {
  return "DIMENSÃO SUGERIDA\r\n" + Inteiro(r.largura * 100) + "cm X " + Inteiro(r.altura * 100) +
         "cm" + "\r\n" + "\r\n" + "ÍNDICE DE ESBELTEZ" + "\r\n" +
         UmaCasa(kRaiz12 * AlturaLance / r.largura) + "\r\n" + "\r\n" + "TAXA DE ARMADURA" +
         "\r\n" + UmaCasa(r.taxa * 100) + "%";
}

const Painel& PainelPreDimensionamentoPilar() {
  return PainelUnico<CriaPainel>();
}

void CalculaPreDimensionamentoPilar(Calculo& c) {
  LeituraDoPilar l;
  try {
    l = LeDadosDoPilar(c.entradas);
  } catch (const std::exception&) {
    c.ParaComNota(kTextoPilarInstabilidade, kNotaErro);
  }
  const TDadosDeEntradaPilar& d = l.dados;
  c.ExigeDados(d.GamaC > 0 && d.GamaS > 0 && d.GamaF > 0,
               "PONDERADORES DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(d.Fck > 0, "FCK DEVE SER MAIOR QUE ZERO");
  c.ExigeDados(d.AlturaLance > 0, "ALTURA DO LANCE DEVE SER MAIOR QUE ZERO");
  c.ExigeDados(d.Cobrimento >= 0, "COBRIMENTO NÃO PODE SER NEGATIVO");
  // No axial force, no column to size: the slenderness limits would divide by it.
  c.ExigeDados(d.Nk > 0, "CARGA ESTIMADA DO PILAR DEVE SER MAIOR QUE ZERO");
  c.ExigeDados(!(!std::isfinite(d.Nk) || !std::isfinite(d.LarguraFinal)), "VALORES FORA DE ESCALA");

  AcompanhamentoDoPreDimensionamento a;
  a.progresso = c.Acompanhamento();
  a.interromper = [&c] { return c.Interrompido(); };
  const PilarPreDimensionado r = DimensionaPilar(d, a);
  c.Valor("Nk", d.Nk, "N");
  if (r.interrompido) c.ParaComNota(kTextoCalculoInterrompido, kNotaAviso);
  if (r.falha) c.servicos.Notifica("INSTABILIDADE\r\n" + std::to_string(r.marcador), kNotaErro);
  if (!r.encontrado) c.ParaComNota(kTextoPilarSemSolucao, kNotaAviso, 0);

  c.Valor("b", r.largura, "m");
  c.Valor("h", r.altura, "m");
  c.Valor("IndiceDeEsbeltez", kRaiz12 * d.AlturaLance / r.largura, "");
  c.Valor("Taxa", r.taxa, "");
  c.servicos.Notifica(kTextoPilarValorDefinitivo, kNotaAviso);
  c.servicos.Mensagem(TextoDoPilarSugerido(r, d.AlturaLance), "", true);
}

}  // namespace trelix::pilares
