// Upward height searches of the beam and slab pre-sizing.
#include "modules/analysis/predimensionamento.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>

#include "core/flexao.h"
#include "core/formato.h"
#include "core/materiais.h"
#include "modules/beams/cisalhamento.h"
#include "modules/beams/vigas_comum.h"
#include "modules/slabs/flecha_estimada.h"
#include "modules/slabs/laje_macica.h"
#include "modules/slabs/marcus.h"

namespace trelix::analise {

namespace {

// The beam searches stop once the running height passes this. It is also the denominator of their
// height-based progress fraction.
inline constexpr double kAlturaMaximaViga = 10;  // m
// The flexure loop ends when its count of tried heights reaches this, whatever it has found.
inline constexpr int kAlturasDaFlexao = 1001;    // heights tried at most
inline constexpr double kAlturaMaximaLaje = 2;   // m
// The slab loop breaks when its count exceeds this, so at most 5001 heights are tried.
inline constexpr int kAlturasDaLaje = 5000;      // more than this ends the slab search
// Used as the width bw in every slab flexural check and in the deflection estimate, so moments and
// steel are per metre of slab.
inline constexpr double kFaixa = 1;              // m, the width of slab each check designs

// Without a cancel callback a search is never interrupted.
bool Interrompida(const AcompanhamentoDaBusca& a) {
  return a.interromper && a.interromper();
}

// The fraction is clamped because the height fraction passes 1 on the step that takes H beyond the
// maximum.
void Informa(const AcompanhamentoDaBusca& a, double fracao, const std::string& texto) {
  if (a.progresso) a.progresso(std::clamp(fracao, 0.0, 1.0), texto);
}

std::string Cm(double h) {
  return Inteiro(h * 100) + " cm";
}

std::string TextoDaAltura(const char* rotulo, double h) {
  return std::string(rotulo) + Cm(h);
}

// Only items 0 to 2 name a steel. Any other makes each search return with acoInvalido before
// trying a height.
std::optional<Aco> AcoValido(int item) {
  if (item < 0 || item > 2) return std::nullopt;
  return AcoDoItem(item);
}

// What a flexural check at any height needs of the materials (Pa; Kx limits of the domains).
struct MateriaisDaFlexao {
  // Design strengths in Pa, from fck and fyk divided by their partial factors.
  double fcd = 0, fyd = 0;
  // Stress-block factors and ultimate concrete strain, all depending only on fck.
  double alfaC = 0, lambda = 0, ecu = 0;
  // Kx limits of domains 2/3 and 3/4; the 3/4 limit is the one left after the ductility rule.
  double kx23 = 0, kx34 = 0;
};

// Depends only on fck, the two partial factors and the steel, so each search computes it once
// before its loop.
MateriaisDaFlexao CalculaMateriais(double fck, double gamaC, double gamaS, Aco aco) {
  MateriaisDaFlexao m;
  m.fcd = Fcd(fck, gamaC);
  m.fyd = Fyd(Fyk(aco), gamaS);
  m.alfaC = AlfaC(fck);
  m.lambda = Lambda(fck);
  m.ecu = EpsilonCu(fck);
  m.kx23 = KxLimite23(m.ecu);
  m.kx34 = KxLimite34ComDutilidade(KxLimite34(m.ecu, EpsilonYd(aco)), fck).kx;
  return m;
}

// After each height: the progress report, then the caller's cancel; true when cancelled.
bool ProximaAltura(const AcompanhamentoDaBusca& a, FimDaBusca& r, double fracao,
                   const std::string& texto) {
  Informa(a, fracao, texto);
  if (!Interrompida(a)) return false;
  r.interrompida = true;
  return true;
}

}  // namespace

// ---- Beam flexure ----

FlexaoPreDimensionada DimensionaFlexaoPura(const TDadosDeEntradaViga& dados,
                                           const AcompanhamentoDaBusca& acompanhamento) {
  // Climbs from H = 2·d1 by PassoAltura, solving the neutral axis at each height and recording the
  // first height of each steel regime.
  FlexaoPreDimensionada r;
  const std::optional<Aco> aco = AcoValido(dados.TipoAcoFlexao);
  if (!aco) {
    r.acoInvalido = true;
    return r;
  }
  try {
    const double fck = dados.Fck;
    // The moment's sign is dropped: hogging and sagging moments size the section alike.
    const double md = dados.GamaF * std::fabs(dados.Mk);
    const MateriaisDaFlexao mat = CalculaMateriais(fck, dados.GamaC, dados.GamaS, *aco);
    const double fcd = mat.fcd, fyd = mat.fyd, alfaC = mat.alfaC, lambda = mat.lambda;
    const double ecu = mat.ecu, kx23 = mat.kx23, kx34 = mat.kx34;
    const double fctm = Fctm(fck);
    const double bw = dados.Bw;
    const double d1 = dados.D1;

    double H = 2 * d1;
    // The loop runs until the double, single and minimum heights are all found, 1001 heights are
    // tried, or H passes 10 m. The first height is 2·d1, so d starts at d1: d1 = 0.04 gives H =
    // 0.08 and d = 0.04.
    do {
      const double d = H - d1;
      const vigas::EquacaoDaLinhaNeutra eq =
          vigas::EquacaoDaLinhaNeutraRetangular(alfaC, lambda, bw, fcd, d, md);
      // A height with no admissible root records nothing but still counts and advances.
      const std::optional<double> x = vigas::ProfundidadeDaLinhaNeutra(eq, d);
      if (x) {
        const double kx = *x / d;
        const vigas::ClasseDeKx classe = vigas::ClassificaKx(kx, kx23, kx34);
        const bool dupla = classe == vigas::ClasseDeKx::Dupla;
        // The domain-2 height is taken before the rate check, so it can be a height whose steel
        // exceeds the limit.
        if (classe == vigas::ClasseDeKx::Dominio2 && !Encontrada(r.hRacionada)) r.hRacionada = H;
        std::optional<double> as;
        // Lever arm d − λx/2; m² becomes cm² by 1e4. Example: md = 100000 N·m, fyd = 434.78e6 Pa,
        // d = 0.46, λ = 0.8, x = 0.1 gives lever 0.42 and As ≈ 5.48 cm².
        if (classe == vigas::ClasseDeKx::Nula || classe == vigas::ClasseDeKx::Dominio2 ||
            classe == vigas::ClasseDeKx::Dominio3) {
          as = md / (fyd * (d - lambda * *x / 2)) * 1e4;
        } else if (dupla) {
          const vigas::ArmaduraDuplaRetangular ad = vigas::CalculaArmaduraDuplaRetangular(
              alfaC, lambda, bw, fcd, fyd, d, d1, md, kx34, ecu, *aco, dados.GamaS);
          // Tension and compression steel together.
          if (ad.DeformacaoValida()) as = ad.asTotal;
        }
        // The reinforcement ratio limit is taken on the gross section bw·H, in cm².
        if (as && *as <= kTaxaMaximaDeArmadura * bw * H * 1e4) {
          const double asMin = vigas::CalculaArmaduraMinimaRetangular(bw, H, d1, fctm, fyd).as;
          // Double steel is recorded whatever the minimum. A single-steel height goes to hMinima
          // when the minimum steel covers the computed steel, otherwise to hSimples. Each height
          // is kept only the first time.
          if (dupla) {
            if (!Encontrada(r.hDupla)) r.hDupla = H;
          } else if (asMin >= *as) {
            if (!Encontrada(r.hMinima)) r.hMinima = H;
          } else if (!Encontrada(r.hSimples)) {
            r.hSimples = H;
          }
        }
      }
      // The step is added to the running height: the found heights carry the sum's rounding.
      H += dados.PassoAltura;
      ++r.alturas;
      // Progress is the larger of the count fraction and the height fraction, so either limit
      // drives the bar to 1.
      if (ProximaAltura(acompanhamento, r,
                        std::max(r.alturas / double(kAlturasDaFlexao), H / kAlturaMaximaViga),
                        "VIGA: FLEXÃO\r\nALTURA " + Cm(H)))
        break;
    } while ((!Encontrada(r.hDupla) || !Encontrada(r.hSimples) || !Encontrada(r.hMinima)) &&
             r.alturas < kAlturasDaFlexao && H <= kAlturaMaximaViga);
  } catch (const std::exception&) {
    // Any exception from the helpers ends the search with no text and encontrada false.
    r.falha = true;
    return r;
  }

  // The domain-2 height is optional for success; the other three are required.
  r.encontrada = Encontrada(r.hDupla) && Encontrada(r.hSimples) && Encontrada(r.hMinima);
  std::vector<std::string> linhas;
  if (Encontrada(r.hDupla)) linhas.push_back(TextoDaAltura("Para armadura dupla : ", r.hDupla));
  if (Encontrada(r.hSimples))
    linhas.push_back(TextoDaAltura("Para armadura simples : ", r.hSimples));
  if (Encontrada(r.hRacionada))
    linhas.push_back(TextoDaAltura("Para armadura racionada : ", r.hRacionada));
  if (Encontrada(r.hMinima)) linhas.push_back(TextoDaAltura("Para armadura mínima : ", r.hMinima));
  for (size_t i = 0; i < linhas.size(); ++i) r.TextoResposta += (i ? "\r\n" : "") + linhas[i];

  // The suggestion blends toward the domain-2 height, otherwise toward the minimum height.
  // Examples: hSimples 0.40 and hRacionada 0.60 give 0.52; hSimples 0.40 and hMinima 0.70 give
  // 0.46. With neither, hSugerida keeps its default.
  if (Encontrada(r.hRacionada)) {
    if (Encontrada(r.hSimples))
      r.hSugerida = r.hSimples + 0.6 * std::fabs(r.hRacionada - r.hSimples);
    else if (Encontrada(r.hDupla))
      r.hSugerida = r.hDupla + 0.5 * std::fabs(r.hRacionada - r.hDupla);
  } else if (Encontrada(r.hMinima)) {
    if (Encontrada(r.hSimples))
      r.hSugerida = r.hSimples + 0.2 * std::fabs(r.hMinima - r.hSimples);
    else if (Encontrada(r.hDupla))
      r.hSugerida = r.hDupla + 0.2 * std::fabs(r.hMinima - r.hDupla);
  }
  return r;
}

// ---- Beam shear ----

CisalhamentoPreDimensionado DimensionaCisalhamento(const TDadosDeEntradaViga& dados,
                                                   const AcompanhamentoDaBusca& acompanhamento) {
  // Same upward climb as flexure, with 90° stirrups and 45° struts, recording two heights.
  CisalhamentoPreDimensionado r;
  const std::optional<Aco> aco = AcoValido(dados.TipoAcoCisalhamento);
  if (!aco) {
    r.acoInvalido = true;
    return r;
  }
  try {
    constexpr double alfa = std::numbers::pi / 2;   // stirrups at 90°
    constexpr double theta = std::numbers::pi / 4;  // struts at 45°
    // The shear force acts the same whichever its sign.
    const double vsd = dados.GamaF * std::fabs(dados.Fk);
    double H = 2 * dados.D1;
    do {
      const double d = H - dados.D1;
      const vigas::EstribosModeloII e = vigas::CalculaEstribosModeloII(
          dados.Fck, Fyk(*aco), dados.GamaC, dados.GamaS, vsd, dados.Bw, d, alfa, theta);
      // Heights where Vsd exceeds Vrd2 are skipped.
      if (!(vsd > e.vrd2)) {
        // Computed stirrups at or above the minimum give hMaxima; below the minimum they give
        // hMinima.
        if (e.asw >= e.asMinimo) {
          if (!Encontrada(r.hMaxima)) r.hMaxima = H;
        } else if (!Encontrada(r.hMinima)) {
          r.hMinima = H;
        }
      }
      H += dados.PassoAltura;
      ++r.alturas;
      // Progress here is by height only, and there is no count cap: the loop ends when both
      // heights are found or H passes 10 m.
      if (ProximaAltura(acompanhamento, r, H / kAlturaMaximaViga,
                        "VIGA: CISALHAMENTO\r\nALTURA " + Cm(H)))
        break;
    } while ((!Encontrada(r.hMaxima) || !Encontrada(r.hMinima)) && H <= kAlturaMaximaViga);
  } catch (const std::exception&) {
    r.falha = true;
    return r;
  }

  r.encontrada = Encontrada(r.hMaxima) && Encontrada(r.hMinima);
  if (Encontrada(r.hMaxima)) r.TextoResposta = TextoDaAltura("Para armadura máxima : ", r.hMaxima);
  if (Encontrada(r.hMinima))
    r.TextoResposta += (r.TextoResposta.empty() ? "" : "\r\n") +
                       TextoDaAltura("Para armadura mínima : ", r.hMinima);
  // Example: hMaxima 0.30 and hMinima 0.60 give 0.30 + 0.67·0.30 = 0.501 m.
  if (r.encontrada) r.hSugerida = r.hMaxima + 0.67 * std::fabs(r.hMinima - r.hMaxima);
  return r;
}

// ---- Beam tab ----

LimitesDaViga AplicaLimitesDaViga(TDadosDeEntradaViga dados) {
  // Works on a copy: D1 at least 1 cm, step at least 5 mm, width at least 2·D1 + 3 cm. Example: D1
  // = 0.02 and bw = 0.05 give a minimum of 0.07, so bw becomes 0.07 and larguraAdotada is set.
  LimitesDaViga r;
  dados.D1 = std::max(dados.D1, 0.01);
  dados.PassoAltura = std::max(dados.PassoAltura, 0.005);
  const double minima = 2 * dados.D1 + 0.03;
  if (vigas::Maior(minima, dados.Bw)) {
    r.larguraAdotada = true;
    dados.Bw = minima;
  }
  r.dados = dados;
  return r;
}

std::string TextoLarguraAdotada(double bw) {
  return "ADOTADA LARGURA DE " + Ate1Casa(bw * 100) + " cm";
}

RespostaDaViga PreDimensionaViga(const TDadosDeEntradaViga& dados,
                                 const AcompanhamentoDaBusca& acompanhamento) {
  RespostaDaViga r;
  // Each search reports half of the way.
  auto metade = [&acompanhamento](double inicio) {
    AcompanhamentoDaBusca a = acompanhamento;
    if (acompanhamento.progresso)
      a.progresso = [p = acompanhamento.progresso, inicio](double f, const std::string& t) {
        p(inicio + f / 2, t);
      };
    return a;
  };

  r.flexao = DimensionaFlexaoPura(dados, metade(0));
  // A cancelled flexure search returns before shear runs, leaving cisalhamentoExecutado false.
  if (r.flexao.interrompida) {
    r.interrompida = true;
    return r;
  }
  if (r.flexao.encontrada) {
    if (!r.flexao.TextoResposta.empty())
      r.texto = "ALTURA MÍNIMA FLEXÃO\r\n" + r.flexao.TextoResposta;
    if (r.flexao.hSugerida != 0) r.hFlexao = r.flexao.hSugerida;
  }

  r.cisalhamentoExecutado = true;
  r.cisalhamento = DimensionaCisalhamento(dados, metade(0.5));
  if (r.cisalhamento.interrompida) {
    r.interrompida = true;
    return r;
  }
  // The heading wording depends on whether flexure text comes before it.
  if (r.cisalhamento.encontrada && !r.cisalhamento.TextoResposta.empty()) {
    if (!r.texto.empty())
      r.texto += "\r\n\r\nALTURA MÍNIMA CISALHAMENTO\r\n" + r.cisalhamento.TextoResposta;
    else
      r.texto = "ALTURA MÍNIMA DE CISALHAMENTO\r\n" + r.cisalhamento.TextoResposta;
  }
  if (r.cisalhamento.hSugerida != 0) r.hCisalhamento = r.cisalhamento.hSugerida;

  // The overall height is the larger of the two suggestions. It heads the text only when both are
  // nonzero.
  if (!r.texto.empty() && r.hFlexao != 0 && r.hCisalhamento != 0) {
    r.hSugerida = std::max(r.hFlexao, r.hCisalhamento);
    r.texto = "ALTURA SUGERIDA\r\n" + Cm(r.hSugerida) + "\r\n\r\n" + r.texto;
  }
  return r;
}

// ---- Slab ----

double DirecaoDaLaje::Sugestao() const {
  // Order of preference: domain-2 height, then the mean of single and double (0.12 and 0.08 give
  // 0.10), then the minimum height, else 0.
  if (Encontrada(racionada)) return racionada;
  if (Encontrada(simples) && Encontrada(dupla)) return (simples + dupla) / 2;
  if (Encontrada(minima)) return minima;
  return 0;
}

// Rounds to the nearest integer, halves to even, then up to the next multiple. Examples: 123.5 →
// 124 → 125, and 120.4 → 120, kept. A zero multiple or a non-finite number is returned unchanged.
double ArredondaParaMultiplo(double Numero, int Multiplo) {
  if (Multiplo == 0 || !std::isfinite(Numero)) return Numero;
  // Nearest integer, a half to the even neighbour.
  double n = std::floor(Numero);
  const double resto = Numero - n;
  if (resto > 0.5 || (resto == 0.5 && std::fmod(n, 2) != 0)) n += 1;
  const double m = Multiplo;
  if (std::fmod(n, m) == 0) return n;
  return (std::trunc(n / m) + 1) * m;
}

namespace {

// terminaAltura makes the caller drop the whole height, including the other direction and the
// deflection check.
struct PassagemDaBusca {
  bool terminaAltura = false;  // no admissible neutral axis, or Kx out of 0..1
  vigas::ClasseDeKx classe = vigas::ClasseDeKx::Nula;
  bool excedeTaxa = false;   // more than 4 % of the section
  double as = 0, asMin = 0;  // cm²/m; asMin only when the 4 % hold
};

// The flexural check of one direction of the slab at height H (a 1 m strip, effective depth d,
// design moment md in N·m/m).
PassagemDaBusca PassagemDaLaje(const MateriaisDaFlexao& mat, const TDadosDeEntradaLaje& dados,
                               bool duasDirecoes, double md, double H, double d) {
  constexpr double bw = kFaixa;
  PassagemDaBusca p;
  const vigas::EquacaoDaLinhaNeutra eq =
      vigas::EquacaoDaLinhaNeutraRetangular(mat.alfaC, mat.lambda, bw, mat.fcd, d, md);
  const std::optional<double> x = vigas::ProfundidadeDaLinhaNeutra(eq, d);
  if (!x) {
    p.terminaAltura = true;
    return p;
  }
  const double kx = *x / d;
  // A Kx outside 0..1 is treated like having no root.
  if (kx > 1 || kx < 0) {
    p.terminaAltura = true;
    return p;
  }
  p.classe = vigas::ClassificaKx(kx, mat.kx23, mat.kx34);
  // Double steel is not sized in slabs; only its height is recorded, with as left at 0.
  if (p.classe == vigas::ClasseDeKx::Dupla) return p;
  p.as = md / ((d - mat.lambda * *x / 2) * mat.fyd) * 1e4;
  // With a 1 m strip the section is H·1 m², or H·1e4 cm².
  if (p.as <= kTaxaMaximaDeArmadura * H * 1e4) {
    double asMin = lajes::CalculaArmaduraMinimaDaLaje(dados.Fck, mat.fyd, bw, H, dados.D1).as;
    // For two-way slabs the minimum is cut to 67 %, then floored at 0.9 cm²/m: 1.2 becomes 0.804,
    // then 0.9.
    if (duasDirecoes) asMin *= 0.67;
    p.asMin = std::max(asMin, 0.9);
  } else {
    p.excedeTaxa = true;
  }
  return p;
}

// Keeps only the first height at which a regime appears.
void Registra(double& h, double H) {
  if (!Encontrada(h)) h = H;
}

// Records in `dir` the regime the check found at height H. Above 4 % the regime recorded at this
// height does not count: the first of them, in this order, that holds the current height is
// dropped.
void RegistraPassagem(LajePreDimensionada& r, DirecaoDaLaje& dir, const PassagemDaBusca& ps,
                      double H) {
  switch (ps.classe) {
    case vigas::ClasseDeKx::Dominio2:
      Registra(dir.racionada, H);
      break;
    case vigas::ClasseDeKx::Dominio3:
      Registra(dir.simples, H);
      break;
    case vigas::ClasseDeKx::Dupla:
      Registra(dir.dupla, H);
      // Double steel returns before the rate and minimum checks, which have no steel to compare.
      return;
    default:
      break;
  }
  if (ps.excedeTaxa) {
    for (double* h :
         {&r.x.racionada, &r.y.racionada, &r.x.simples, &r.y.simples, &r.x.dupla, &r.y.dupla})
      if (*h == H) {
        *h = kNaoEncontrada;
        break;
      }
  } else if ((ps.classe == vigas::ClasseDeKx::Nula || ps.classe == vigas::ClasseDeKx::Dominio2) &&
             ps.asMin >= ps.as) {
    // Only a null or domain-2 check can give the minimum height; a domain-3 check never does.
    Registra(dir.minima, H);
  }
}

// The answer of a finished search: the winning direction, its heights rounded up to 5 mm, the
// suggestion never below the deflection's height, and the text.
void RespostaDaLaje(LajePreDimensionada& r) {
  // Success needs both directions' minimum heights and the deflection height.
  r.encontrada = Encontrada(r.x.minima) && Encontrada(r.y.minima) && Encontrada(r.deformacao);
  // X wins only when its suggestion is strictly larger; ties go to Y.
  r.venceY = !(r.x.Sugestao() > r.y.Sugestao());
  const DirecaoDaLaje& vence = r.venceY ? r.y : r.x;
  // Works in millimetres, rounded up to 5 mm: 0.1234 m → 123.4 → 123 → 125 → 0.125 m.
  auto arredonda = [](double h) { return ArredondaParaMultiplo(h * 1000, 5) / 1000; };
  r.hSugerida = arredonda(vence.Sugestao());
  r.hDupla = arredonda(vence.dupla);
  r.hSimples = arredonda(vence.simples);
  r.hRacionada = arredonda(vence.racionada);
  r.hMinima = arredonda(vence.minima);
  r.hDeformacao = arredonda(r.deformacao);
  // Example: a suggestion of 0.10 with a deflection height of 0.12 becomes 0.121.
  if (r.hSugerida < r.hDeformacao) r.hSugerida = r.hDeformacao + 0.001;

  r.TextoResposta = "ALTURA SUGERIDA\r\n" + Inteiro(r.hSugerida * 100) + "cm";
  // The heading follows only a positive regime height; the deflection line alone adds none.
  if (r.hDupla > 0 || r.hSimples > 0 || r.hRacionada > 0 || r.hMinima > 0)
    r.TextoResposta += "\r\n\r\nALTURA MÍNIMA";
  const std::pair<const char*, double> linhas[] = {
      {"Para armadura dupla : ", r.hDupla},
      {"Para armadura simples : ", r.hSimples},
      {"Para armadura racionada : ", r.hRacionada},
      {"Para armadura mínima : ", r.hMinima},
      {"Para deformação admissível : ", r.hDeformacao}};
  for (const auto& [rotulo, h] : linhas)
    if (h > 0) r.TextoResposta += "\r\n" + std::string(rotulo) + Ate1Casa(h * 100) + " cm";
}

}  // namespace

LajePreDimensionada DimensionaLaje(const TDadosDeEntradaLaje& dados,
                                   const AcompanhamentoDaBusca& acompanhamento) {
  LajePreDimensionada r;
  const std::optional<Aco> aco = AcoValido(dados.TipoAco);
  if (!aco) {
    r.acoInvalido = true;
    return r;
  }
  try {
    double lx = dados.Lx, ly = dados.Ly;
    // Lx is the shorter span where opposite edges are alike; the panel keeps what was typed.
    if (lajes::CasoSimetrico(dados.Caso) && ly < lx) std::swap(lx, ly);
    r.lx = lx;
    r.ly = ly;
    // Example: lx 4 and ly 7 give 1.75, two-way; ly 8 gives 2, one-way.
    const bool duasDirecoes = ly / lx < 2 - kToleranciaDecimal;
    const MateriaisDaFlexao mat = CalculaMateriais(dados.Fck, dados.GamaC, dados.GamaS, *aco);

    // The climb starts where d = H − D1 is 0.415·H: D1 = 0.025 gives H ≈ 0.0427 and d ≈ 0.0177.
    double H = dados.D1 / 0.585;
    for (;;) {
      // Unlike the beam searches, progress is reported before the height is checked.
      Informa(acompanhamento,
              std::max(r.alturas / double(kAlturasDaLaje + 1), H / kAlturaMaximaLaje),
              "LAJE\r\nALTURA " + Cm(H));
      const double d = H - dados.D1;
      // Self-weight grows with H, so loads, moments, reactions and shear are recomputed at each
      // height.
      const double g = dados.G + kPesoEspecificoDoConcreto * H;
      const double p = g + dados.Q;
      const lajes::MomentosDeMarcus m = lajes::CalculaMomentosDeMarcus(dados.Caso, p, lx, ly);
      const lajes::ReacoesDeApoio reacoes = lajes::CalculaReacoesDeApoio(dados.Caso, p, lx, ly);
      const lajes::CisalhamentoDaLaje v =
          lajes::CalculaCisalhamentoDaLaje(dados.Fck, dados.GamaC, dados.GamaF, d, reacoes.r);
      // When slab shear is exceeded, no regime or deflection is recorded at that height, but the
      // height still counts.
      if (!v.excede) {
        // Each direction is sized for the larger in magnitude of its factored positive and
        // negative moments.
        const double momentos[2] = {
            std::max(std::fabs(dados.GamaF * m.mxPositivo), std::fabs(dados.GamaF * m.mxNegativo)),
            std::max(std::fabs(dados.GamaF * m.myPositivo), std::fabs(dados.GamaF * m.myNegativo))};
        DirecaoDaLaje* direcoes[2] = {&r.x, &r.y};
        PassagemDaBusca ultima;
        bool completa = true;
        // If X ends the height, Y is not checked at all.
        for (int i = 0; i < 2 && completa; ++i) {
          const PassagemDaBusca ps = PassagemDaLaje(mat, dados, duasDirecoes, momentos[i], H, d);
          completa = !ps.terminaAltura;
          if (completa) RegistraPassagem(r, *direcoes[i], ps, H);
          if (completa) ultima = ps;
        }
        // After a complete pass, ultima holds Y's check. Its steel is floored to the minimum
        // unless above the rate. Example: 3 cm² at H = 0.10 gives a ratio of 0.3 %.
        if (completa && ultima.classe != vigas::ClasseDeKx::Dupla) {
          const double as = ultima.excedeTaxa ? ultima.as : std::max(ultima.as, ultima.asMin);
          const double taxa = 100 * as / (H * 1e4);
          // The admissible deflection is lx/250: lx = 4 m allows 0.016 m.
          const lajes::FlechaDaLaje f = lajes::FlechaEstimada(
              dados.Fck, kFaixa, H, d, taxa, g, dados.Q, lx, m.mxPositivo, dados.Caso);
          // A deflection that could not be estimated is not within its limit.
          if (f.calculada && lx / 250 >= f.flecha - kToleranciaDecimal) Registra(r.deformacao, H);
        }
      }
      H += dados.PassoAltura;
      ++r.alturas;
      // Cancel is checked after the step, with no progress report for it.
      if (Interrompida(acompanhamento)) {
        r.interrompida = true;
        break;
      }
      // The search ends when both minimum heights and the deflection height are found, H passes 2
      // m, or the count passes 5000.
      if ((Encontrada(r.x.minima) && Encontrada(r.y.minima) && Encontrada(r.deformacao)) ||
          H > kAlturaMaximaLaje || r.alturas > kAlturasDaLaje)
        break;
    }
  } catch (const std::exception&) {
    r.falha = true;
    return r;
  }
  // The answer is also built after a cancel or an exhausted search, from whatever heights were
  // found.
  RespostaDaLaje(r);
  return r;
}

}  // namespace trelix::analise
