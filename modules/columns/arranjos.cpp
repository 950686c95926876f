// The arrangement search of the column module. Every candidate is a symmetric perimeter layout of
// one bar diameter; it is a solution when the three design sections hold with the steel it has.
#include "modules/columns/arranjos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/entradas.h"
#include "core/execucao.h"
#include "core/formato.h"
#include "modules/columns/secao.h"

namespace trelix::pilares {

namespace {

constexpr double kTol = kToleranciaDecimal;
constexpr double kPosicao = 0.001;  // m: two bar positions closer than this are the same
// No column face holds this many bars (at least 20 km of face at the smallest gap, while the
// minimum ratio already rules out faces beyond a few tens of metres): a count past it ends the
// loop, so absurd sizes neither walk nor overflow the counts.
constexpr int kMaxBarrasPorFace = 1000000;

bool LeCelula(const std::string& texto, double& valor) {
  try {
    valor = LeNumeroDoCampo(texto);
    return true;
  } catch (const ErroDeCalculo&) {
    return false;
  }
}

double AreaDaBarra(double diametro) {
  return std::numbers::pi * diametro * diametro / 4;
}

// A candidate of n bars of diameter phi at (xs, ys) is a solution when the three design sections
// can be reinforced with no more steel than its bars have; `asNec` is the largest area designed.
// Not `permitido` (more bars than the search still takes): read, but not designed.
struct AvaliacaoDoArranjo {
  bool satisfaz = false;
  double asNec = 0;  // m²
};
AvaliacaoDoArranjo AvaliaArranjo(const CriteriosDeArranjo& k, const AcoesDoPilar& acoes,
                                 const TLimitesArmadura& limites, double phi, int n, bool permitido,
                                 const std::vector<double>& xs, const std::vector<double>& ys) {
  AvaliacaoDoArranjo r;
  LeituraSecao l = leitura_coordenadas(k.Hx, k.Hy, k.fck, k.fyk, k.gamaC, k.gamaS, n, xs, ys);
  if (!l.ok || !permitido) return r;
  for (int s = 0; s < 3; ++s) {
    ResultadoDimensionamento d;
    try {
      d = dimensiona_armadura(l.poligono, l.concreto, l.aco, limites,
                              {acoes.Nsd, acoes.MdX[s], acoes.MdY[s]});
    } catch (...) {
      d.status = kExcecao;
    }
    // The bars must hold the area the design spread over them.
    if (d.status != kConvergiu || phi < std::sqrt(4 * d.As / (n * std::numbers::pi)) - kTol)
      return {};
    r.asNec = std::max(r.asNec, d.As);
  }
  r.satisfaz = true;
  return r;
}

}  // namespace

TabelaDeEstribos::TabelaDeEstribos(std::vector<std::vector<std::string>> celulas)
    : celulas_(std::move(celulas)) {
  celulas_.resize(kLinhas);
  for (auto& linha : celulas_) linha.resize(kColunas);
}

std::vector<std::vector<std::string>> CelulasPadraoDeEstribos() {
  TabelaDeEstribos t;
  for (double d : kBitolasDoPilar) t.BitolaEstribo(d);
  auto c = t.celulas();
  c[0] = {"Bitola (mm)", "Estribo (mm)"};
  return c;
}

double TabelaDeEstribos::BitolaEstribo(double BitolaLongitudinal) {
  try {
    int linhaDaBitola = -1;
    double estribo = 0;
    for (int r = 1; r < kLinhas; ++r) {
      double longitudinal = 0;
      if (!LeCelula(celulas_[r][0], longitudinal)) {
        longitudinal = kBitolasDoPilar[static_cast<std::size_t>(r - 1)];
        celulas_[r][0] = Ate2Casas(longitudinal);
      }
      if (linhaDaBitola < 0 && std::abs(longitudinal - BitolaLongitudinal) < 0.001) {
        linhaDaBitola = r;
        if (!LeCelula(celulas_[r][1], estribo)) {
          estribo = 0;
          celulas_[r][1] = "0";
        }
      }
    }
    if (estribo >= 0.999 * BitolaLongitudinal / 4) return estribo;
    // NBR 6118 18.4.3: at least a quarter of the longitudinal bar.
    estribo = BitolaLongitudinal / 4;
    for (double e : kBitolasDeEstribo)
      if (e >= BitolaLongitudinal / 4 - kTol) {
        estribo = e;
        break;
      }
    if (linhaDaBitola >= 0) celulas_[linhaDaBitola][1] = Ate2Casas(estribo);
    return estribo;
  } catch (...) {
    return 10;
  }
}

void CoordenadasDasBarras(double Hx, double Hy, double c, double phi, int nXX, int nYY, double gX,
                          double gY, std::vector<double>& xs, std::vector<double>& ys) {
  xs.clear();
  ys.clear();
  for (double xFace : {c, Hx - c})
    for (int j = 0; j < nYY; ++j) {
      xs.push_back(xFace);
      ys.push_back(c + j * (gY + phi));
    }
  for (double yFace : {c, Hy - c})
    for (int j = 1; j + 1 < nXX; ++j) {
      xs.push_back(c + j * (gX + phi));
      ys.push_back(yFace);
    }
}

// A stirrup holds a corner bar and at most two bars within 20 φt of it (one at mid-face, which
// the other corner shares) against buckling (NBR 6118 18.2.4); a bar beyond needs a cross-tie.
// When the ties wrap the stirrup they take cover too, so the bars of those faces move inwards.
void AjustaGrampos(double Hx, double Hy, double c, double BitolaEstriboM, std::vector<double>& x,
                   std::vector<double>& y) {
  const double alcance = 20 * BitolaEstriboM;
  // Scans the face v = c along u (its bars in array order, u below 0.501·H).
  auto precisaDeGrampos = [&](const std::vector<double>& u, const std::vector<double>& v,
                              double H) {
    if (u.empty()) return false;
    double referencia = u[0];
    bool referenciaNoCanto = true, marcada = false, grampo = false;
    int protegidas = 0;
    for (std::size_t j = 0; j < u.size(); ++j) {
      if (std::abs(v[j] - c) >= kPosicao || !(u[j] < 0.501 * H)) continue;
      const int limite = std::abs(u[j] - H / 2) < kPosicao ? 1 : 2;
      if (std::abs(u[j] - referencia) < alcance - kTol && protegidas < limite) {
        if (std::abs(u[j] - referencia) >= kPosicao) ++protegidas;
        if (!referenciaNoCanto) marcada = true;
      } else {
        // This bar gets a tie and protects the next ones.
        referencia = u[j];
        referenciaNoCanto = false;
        protegidas = 0;
        grampo = true;
        if (marcada) break;
      }
    }
    return grampo;
  };
  const bool faceY = precisaDeGrampos(x, y, Hx);  // face y = c, ties along y
  const bool faceX = precisaDeGrampos(y, x, Hy);  // face x = c, ties along x
  for (std::size_t j = 0; j < x.size(); ++j) {
    if (faceY) {
      if (std::abs(y[j] - c) < kPosicao)
        y[j] += BitolaEstriboM;
      else if (std::abs(y[j] - (Hy - c)) < kPosicao)
        y[j] -= BitolaEstriboM;
    }
    if (faceX) {
      if (std::abs(x[j] - c) < kPosicao)
        x[j] += BitolaEstriboM;
      else if (std::abs(x[j] - (Hx - c)) < kPosicao)
        x[j] -= BitolaEstriboM;
    }
  }
}

ResultadoDaBusca BuscaArranjos(const CriteriosDeArranjo& k, const AcoesDoPilar& acoes,
                               TabelaDeEstribos& estribos,
                               const AcompanhamentoDaBusca& acompanhamento) {
  ResultadoDaBusca r;
  r.menorContagem.fill(kSemContagem);
  const double Hx = k.Hx, Hy = k.Hy;
  const double Ac = Hx * Hy;
  const double b = std::min(Hx, Hy);
  // NBR 6118 18.4.2.2: centre spacing at most twice the smaller side (and the typed maximum).
  const double espacamentoMaximo = std::min(2 * b, k.distMax);
  const TLimitesArmadura limites{k.TaxaMinima * Ac, k.taxaMaxima * Ac};
  const int adicionais = std::clamp(k.barrasAdicionais, 0, 10000);
  const double bitolaMaxima = b / k.fatorBitola;  // a zero divisor lets every diameter in

  ProgressoDaBusca progresso;
  for (double d : kBitolasDoPilar)
    if (!(d / 1000 > bitolaMaxima + kTol)) ++progresso.totalBitolas;

  auto interrompe = [&] {
    if (acompanhamento.interromper && acompanhamento.interromper()) {
      r.interrompida = true;
      return true;
    }
    return false;
  };

  std::vector<double> xs, ys;
  for (std::size_t i = 0; i < kBitolasDoPilar.size(); ++i) {
    const double phi = kBitolasDoPilar[i] / 1000;
    if (phi > bitolaMaxima + kTol) break;
    progresso.indiceBitola = static_cast<int>(i);
    const double phiT = estribos.BitolaEstribo(kBitolasDoPilar[i]) / 1000;
    const double c = k.Cnom + phiT + phi / 2;  // face to bar centre
    const double sMin = std::max(k.distMin, phi);
    const double areaBarra = AreaDaBarra(phi);
    auto taxa = [&](int n) { return n * areaBarra / Ac; };
    int& menor = r.menorContagem[i];

    for (int nYY = 2; nYY <= kMaxBarrasPorFace; ++nYY) {
      const double gY = (Hy - 2 * c - phi * (nYY - 1)) / (nYY - 1);
      if (!(gY >= sMin - kTol) || taxa(2 * nYY) > k.taxaMaxima + kTol) break;
      if (phi + gY > espacamentoMaximo + kTol) {
        // Every count below the one that brings the spacing down is skipped the same way.
        const double alvo = std::floor((Hy - 2 * c) / espacamentoMaximo) - 1;
        if (alvo > kMaxBarrasPorFace) break;
        if (alvo > nYY + 1) nYY = static_cast<int>(alvo) - 1;
        continue;
      }
      if (interrompe()) return r;

      for (int nXX = 2; nXX <= kMaxBarrasPorFace; ++nXX) {
        const int n = 2 * nXX + 2 * nYY - 4;
        const double gX = (Hx - 2 * c - phi * (nXX - 1)) / (nXX - 1);
        if (!(gX >= sMin - kTol) || taxa(n) > k.taxaMaxima + kTol) break;
        if (phi + gX > espacamentoMaximo + kTol || taxa(n) < k.TaxaMinima - kTol) {
          // Skip at once the counts that are still too sparse or below the minimum ratio (a
          // large section would otherwise walk through them one by one). The target stays two
          // below the first count that qualifies, so rounding cannot jump past it.
          const double porTaxa = (k.TaxaMinima * Ac / areaBarra - 2.0 * nYY + 4) / 2;
          const double porEspaco = (Hx - 2 * c) / espacamentoMaximo + 1;
          const double ateOndeCabe = (Hx - 2 * c + sMin) / (phi + sMin) + 3;
          const double alvo = std::floor(std::min(std::max(porTaxa, porEspaco), ateOndeCabe)) - 2;
          if (alvo > kMaxBarrasPorFace) break;
          if (alvo > nXX + 1) nXX = static_cast<int>(alvo) - 1;
          continue;
        }

        CoordenadasDasBarras(Hx, Hy, c, phi, nXX, nYY, gX, gY, xs, ys);
        if (k.grampos) AjustaGrampos(Hx, Hy, c, phiT, xs, ys);

        ++r.candidatos;
        const auto [satisfaz, asNec] =
            AvaliaArranjo(k, acoes, limites, phi, n, n <= menor + adicionais, xs, ys);
        if (satisfaz) {
          menor = std::min(menor, n);
          TSolucaoFOC sol;
          sol.nXX = nXX;
          sol.nYY = nYY;
          sol.n = n;
          sol.Bitola = kBitolasDoPilar[i];
          sol.DistXX = gX;
          sol.DistYY = gY;
          sol.Taxa = taxa(n);
          sol.xBarrasFOC = xs;
          sol.yBarrasFOC = ys;
          sol.ASnec = asNec;
          r.solucoes.push_back(std::move(sol));
        }
        progresso.candidatos = r.candidatos;
        progresso.solucoes = static_cast<int>(r.solucoes.size());
        if (acompanhamento.progresso) acompanhamento.progresso(progresso);
        if (interrompe()) return r;
        if (!(n < menor + adicionais)) break;
      }
    }
  }
  return r;
}

std::vector<TSolucaoFOC> SelecionaSolucoes(const ResultadoDaBusca& busca,
                                           const CriteriosDeArranjo& criterios) {
  std::vector<TSolucaoFOC> v = busca.solucoes;
  auto desequilibrio = [](const TSolucaoFOC& s) { return std::abs(s.DistXX - s.DistYY); };
  auto vemDepois = [&](const TSolucaoFOC& a, const TSolucaoFOC& b) {
    if (a.Taxa > b.Taxa + kTol) return true;
    return std::abs(a.Taxa - b.Taxa) <= kTol && desequilibrio(a) > desequilibrio(b) + kTol;
  };
  // Bubble sort: only strictly later elements move, so equal ones keep the order found.
  for (std::size_t fim = v.size(); fim > 1; --fim)
    for (std::size_t j = 0; j + 1 < fim; ++j)
      if (vemDepois(v[j], v[j + 1])) std::swap(v[j], v[j + 1]);

  const int adicionais = std::clamp(criterios.barrasAdicionais, 0, 10000);
  auto menorDaBitola = [&](double bitola) {
    for (std::size_t i = 0; i < kBitolasDoPilar.size(); ++i)
      if (std::abs(kBitolasDoPilar[i] - bitola) < 1e-6) return busca.menorContagem[i];
    return kSemContagem;
  };
  std::erase_if(v,
                [&](const TSolucaoFOC& s) { return s.n > menorDaBitola(s.Bitola) + adicionais; });

  if (!criterios.solucoesAdicionais) {
    std::vector<std::string> vistas;
    std::erase_if(v, [&](const TSolucaoFOC& s) {
      const std::string texto = Ate1Casa(s.Bitola);
      if (std::find(vistas.begin(), vistas.end(), texto) != vistas.end()) return true;
      vistas.push_back(texto);
      return false;
    });
  }
  return v;
}

std::string TextoDaSolucao(const TSolucaoFOC& s) {
  return std::to_string(s.n) + " Ø " + Ate1Casa(s.Bitola) + "  -  " + std::to_string(s.nYY) + "/" +
         std::to_string(s.nXX) + "  -  Taxa: " + DuasCasas(s.Taxa * 100) + "%";
}

}  // namespace trelix::pilares
