// Module 9: pile bearing capacity from an SPT boring log. The three methods are pure functions of
// the input record; the run reads the panel, calls them, forms the means and hands back the table,
// the summary and the depth diagram.
#include "modules/foundations/estacas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "core/entradas.h"
#include "core/formato.h"
#include "core/servicos.h"
#include "core/texto.h"

namespace trelix::fundacoes {

namespace {

using T = TipoDeControle;

// The value at 12 significant digits: the binary noise of the arithmetic (3.1499999999999986
// where the decimal result is 3.15) must not decide how a half is rounded for print.
double Decimal(double v) {
  if (!std::isfinite(v) || v == 0) return v;
  char texto[32];
  const auto fim = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::general, 12);
  double r = v;
  std::from_chars(texto, fim.ptr, r);
  return r;
}

std::string F1d(double v) {
  return UmaCasa(Decimal(v));
}

std::string Apara(std::string_view s) {
  auto branco = [](char ch) { return ch == ' ' || ch == '\t'; };
  while (!s.empty() && branco(s.front())) s.remove_prefix(1);
  while (!s.empty() && branco(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Arithmetic of the methods: a division by zero or a value out of range is a failure of the method,
// never an infinite load in a table cell.
double Divide(double a, double b) {
  if (b == 0) throw ErroDeCalculo("divisão por zero");
  return Finito(a / b, "capacidade de carga");
}

constexpr std::array<SoloDaSondagem, kNumeroDeSolos> kSolos = {{
    {"S: Areia", "S", 1.00, 1.4, 400, 5.0, 250},
    {"SM: Areia Siltosa", "SM", 0.80, 2.0, 350.5, 4.0, 200},
    {"SMC: Areia Silto Argilosa", "SMC", 0.70, 2.4, 334, 4.0, 200},
    {"SC: Areia Argilosa", "SC", 0.60, 3.0, 300, 4.0, 200},
    {"SCM: Areia Argilo Siltosa", "SCM", 0.50, 2.8, 266, 4.0, 200},
    {"M: Silte", "M", 0.40, 3.0, 225, 2.5, 100},
    {"MS: Silte Arenoso", "MS", 0.55, 2.2, 250, 3.5, 200},
    {"MSC: Silte Areno Argiloso", "MSC", 0.45, 2.8, 216.5, 3.0, 167},
    {"MC: Silte Argiloso", "MC", 0.23, 3.4, 200, 2.0, 100},
    {"MCS: Silte Argilo Arenoso", "MCS", 0.25, 3.0, 216.5, 2.5, 133},
    {"C: Argila", "C", 0.20, 6.0, 120, 2.0, 100},
    {"CS: Argila Arenosa", "CS", 0.35, 2.4, 212.4, 3.5, 150},
    {"CSM: Argila Areno Siltosa", "CSM", 0.30, 2.8, 207.1, 3.0, 133},
    {"CM: Argila Siltosa", "CM", 0.22, 4.0, 160, 2.0, 100},
    {"CMS: Argila Silto Arenosa", "CMS", 0.33, 3.0, 185, 2.5, 117},
}};

// Décourt–Quaresma α and β per soil group (sand, silt, clay). Bored piles in silt take α = 0.60,
// Décourt's published value; 0.65 is the β of that cell and would overstate the tip by 8 %.
constexpr std::array<TipoDeEstaca, kNumeroDeTiposDeEstaca> kTipos = {{
    {"Franki", "2.50", "5.00", {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}},
    {"Metálica", "1.75", "3.50", {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}},
    {"Pré-moldada", "", "", {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}},
    {"Raiz", "2.20", "2.40", {0.5, 0.6, 0.85}, {1.5, 1.5, 1.5}},
    {"Hélice Contínua", "2.00", "6.00", {0.3, 0.3, 0.3}, {1.0, 1.0, 1.0}},
    {"Escavada", "3.00", "6.00", {0.5, 0.60, 0.85}, {0.5, 0.65, 0.8}},
}};

const SoloDaSondagem& Solo(int indice) {
  if (indice < 0 || indice >= kNumeroDeSolos) throw ErroDeCalculo("solo desconhecido");
  return kSolos[static_cast<size_t>(indice)];
}

// Tip and side resistance (N) of layer k with its soil known.
struct Resistencias {
  double Rp, Rl;
};

// The frame the three methods share: accumulated side resistance, admissible load, least side
// friction and, for Décourt–Quaresma, the partial-factor limit.
template <class Camada>
ResultadoDoMetodo MetodoComum(const TDadosDeEntradaEstacas& d, const char* titulo,
                              bool limiteDeFatoresParciais, Camada camada) {
  ResultadoDoMetodo r;
  const int n = d.Profundidade;
  r.coluna.assign(static_cast<size_t>(std::max(n, 0)), "");
  try {
    if (static_cast<int>(d.Solo.size()) < n || static_cast<int>(d.SPT.size()) < n)
      throw ErroDeCalculo("sondagem incompleta");
    double somaRl = 0, ultimo = 0;
    for (int k = 0; k < n; ++k) {
      CamadaDaEstaca c;
      if (d.Solo[static_cast<size_t>(k)] >= 0) {
        const Resistencias res = camada(k);
        c.calculada = true;
        c.Rp = Finito(res.Rp, "Rp");
        c.Rl = Finito(res.Rl, "Rl");
        somaRl += c.Rl;
        c.SomaRl = somaRl;
        double q = Divide(somaRl + c.Rp, d.CoeficienteDeSeguranca * kNewtonsPorTf);
        // Side friction alone must carry at least the share ALM of the admissible load.
        if (d.AtritoLateralMinimo * q > somaRl / kNewtonsPorTf)
          q = Divide(somaRl / kNewtonsPorTf, d.AtritoLateralMinimo);
        if (limiteDeFatoresParciais) {
          const double qpf = (Divide(somaRl, 1.3 * d.CoeficienteDeSeguranca / 2) +
                              Divide(c.Rp, 4 * d.CoeficienteDeSeguranca / 2)) /
                             kNewtonsPorTf;
          if (qpf < q) q = qpf;
        }
        c.Qadm = q;
        r.coluna[static_cast<size_t>(k)] = F1d(q);
        ultimo = q;
      }
      r.camadas.push_back(c);
    }
    r.Resposta = std::string(titulo) + F1d(ultimo) + " tf";
    r.ok = true;
  } catch (...) {
    r.ok = false;
    r.Resposta.clear();
  }
  return r;
}

bool InteiroComSinal(std::string_view s) {
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  if (s.empty() || s.size() > 9) return false;
  return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

const std::array<SoloDaSondagem, kNumeroDeSolos>& TabelaDeSolos() {
  return kSolos;
}

const std::array<TipoDeEstaca, kNumeroDeTiposDeEstaca>& TabelaDeTiposDeEstaca() {
  return kTipos;
}

GrupoDeSolo GrupoDoSolo(int indiceDoSolo) {
  Solo(indiceDoSolo);
  if (indiceDoSolo <= 4) return GrupoDeSolo::Areia;
  if (indiceDoSolo <= 9) return GrupoDeSolo::Silte;
  return GrupoDeSolo::Argila;
}

int IndiceDoSolo(std::string_view codigo) {
  const std::string c = Maiusculas(Apara(codigo));
  for (int i = 0; i < kNumeroDeSolos; ++i)
    if (c == kSolos[static_cast<size_t>(i)].codigo) return i;
  return -1;
}

std::optional<std::pair<std::string, std::string>> F1F2DoTipo(int tipo,
                                                              std::string_view dimensaoEmCm) {
  if (tipo < 0 || tipo >= kNumeroDeTiposDeEstaca) return std::nullopt;
  if (tipo != kTipoPreMoldada)
    return std::pair<std::string, std::string>{kTipos[static_cast<size_t>(tipo)].F1,
                                               kTipos[static_cast<size_t>(tipo)].F2};
  double D = 0;
  try {
    D = LeNumeroDoCampo(dimensaoEmCm);
  } catch (const ErroDeCalculo&) {
    return std::nullopt;
  }
  const double f1 = 1 + D / 80;
  if (!std::isfinite(f1) || !std::isfinite(2 * f1)) return std::nullopt;
  return std::pair<std::string, std::string>{DuasCasas(Decimal(f1)), DuasCasas(Decimal(2 * f1))};
}

double NMedioDecourt(const std::vector<double>& spt, int k) {
  const int n = static_cast<int>(spt.size());
  if (k < 0 || k >= n) throw ErroDeCalculo("camada fora da sondagem");
  const auto N = [&spt](int i) { return spt[static_cast<size_t>(i)]; };
  double m = (k >= 1 && k <= n - 2) ? (N(k - 1) + N(k) + N(k + 1)) / 3 : N(k);
  if (m < 3) m = 3;
  if (m > 50) m = 50;
  return m;
}

ResultadoDoMetodo CalculaCapacidadeDeCargaAokiVelloso(TDadosDeEntradaEstacas d) {
  return MetodoComum(d, kTituloAoki, false, [&d](int k) {
    const SoloDaSondagem& s = Solo(d.Solo[static_cast<size_t>(k)]);
    const double N = d.SPT[static_cast<size_t>(k)];
    const double K = s.K * 1e6, alfa = s.alfa * 0.01;
    return Resistencias{Divide(K * N * d.Area, d.F1), Divide(N * K * alfa * d.Perimetro, d.F2)};
  });
}

ResultadoDoMetodo CalculaCapacidadeDeCargaDecourtQuaresma(TDadosDeEntradaEstacas d) {
  const std::vector<double> spt(
      d.SPT.begin(),
      d.SPT.begin() +
          std::clamp<std::ptrdiff_t>(d.Profundidade, 0, static_cast<std::ptrdiff_t>(d.SPT.size())));
  return MetodoComum(d, kTituloDecourt, true, [&d, &spt](int k) {
    if (d.TipoEstaca < 0 || d.TipoEstaca >= kNumeroDeTiposDeEstaca)
      throw ErroDeCalculo("tipo de estaca");
    const int solo = d.Solo[static_cast<size_t>(k)];
    const SoloDaSondagem& s = Solo(solo);
    const auto g = static_cast<size_t>(GrupoDoSolo(solo));
    const TipoDeEstaca& t = kTipos[static_cast<size_t>(d.TipoEstaca)];
    const double N = d.SPT[static_cast<size_t>(k)];
    const double Nm = NMedioDecourt(spt, k);
    const double C = s.C * 1000;
    return Resistencias{t.alfa[g] * C * d.Area * N,
                        t.beta[g] * d.Perimetro * 10 * (Nm / 3 + 1) * 1000};
  });
}

ResultadoDoMetodo CalculaCapacidadeDeCargaCabralAntunes(TDadosDeEntradaEstacas d) {
  return MetodoComum(d, kTituloCabral, false, [&d](int k) {
    const SoloDaSondagem& s = Solo(d.Solo[static_cast<size_t>(k)]);
    const double N = d.SPT[static_cast<size_t>(k)];
    // The unit tip resistance is capped at 4 000 kPa.
    const double qp = std::min(s.beta2 * 1000 * N, 4000e3);
    return Resistencias{qp * d.Area, s.beta1 * 1000 * d.Perimetro * N};
  });
}

// --- The boring log -------------------------------------------------------------------------

std::vector<MetroDaSondagem> MetrosDaSondagem(
    const std::vector<std::vector<std::string>>& celulas) {
  std::vector<MetroDaSondagem> metros;
  size_t inicio = 0;
  if (!celulas.empty() && !celulas[0].empty() &&
      MinusculasSemAcento(Apara(celulas[0][0])) == MinusculasSemAcento(kTitulosDaSondagem[0]))
    inicio = 1;
  for (size_t r = inicio; r < celulas.size(); ++r) {
    const auto& linha = celulas[r];
    MetroDaSondagem m;
    if (linha.size() >= 3) {
      m.solo = linha[1];
      m.spt = linha[2];
    } else if (linha.size() == 2) {
      m.solo = linha[0];
      m.spt = linha[1];
    }
    metros.push_back(std::move(m));
  }
  while (!metros.empty() && Apara(metros.back().solo).empty() && Apara(metros.back().spt).empty())
    metros.pop_back();
  return metros;
}

std::vector<std::vector<std::string>> CelulasDaSondagem(
    const std::vector<MetroDaSondagem>& metros) {
  std::vector<std::vector<std::string>> c;
  c.push_back({kTitulosDaSondagem.begin(), kTitulosDaSondagem.end()});
  for (size_t i = 0; i < metros.size(); ++i)
    c.push_back({std::to_string(i + 1), metros[i].solo, metros[i].spt});
  if (metros.empty()) c.push_back({"1", "", ""});
  return c;
}

std::vector<MetroDaSondagem> AdicionaMetro(std::vector<MetroDaSondagem> metros, int indiceDoSolo,
                                           std::string_view textoSPT) {
  if (!InteiroComSinal(textoSPT) || indiceDoSolo < 0 || indiceDoSolo >= kNumeroDeSolos)
    return metros;
  MetroDaSondagem m{kSolos[static_cast<size_t>(indiceDoSolo)].codigo, std::string(textoSPT)};
  if (!metros.empty() && metros.front().solo.empty())
    metros.front() = std::move(m);
  else
    metros.push_back(std::move(m));
  return metros;
}

std::vector<MetroDaSondagem> RemoveMetro(std::vector<MetroDaSondagem> metros) {
  if (!metros.empty()) metros.pop_back();
  return metros;
}

// --- Results ---------------------------------------------------------------------------------

std::vector<std::string> MediasDasLinhas(const ListagemDeCapacidade& l) {
  std::vector<std::string> medias(l.aoki.size());
  for (size_t i = 0; i < medias.size(); ++i) {
    if (i >= l.decourt.size() || i >= l.cabral.size()) break;
    if (l.aoki[i].empty() || l.decourt[i].empty() || l.cabral[i].empty()) continue;
    const double soma =
        LeNumeroDoCampo(l.aoki[i]) + LeNumeroDoCampo(l.decourt[i]) + LeNumeroDoCampo(l.cabral[i]);
    medias[i] = F1d(soma / 3);
  }
  return medias;
}

Tabela TabelaDeCapacidade(const ListagemDeCapacidade& l) {
  Tabela t;
  t.nome = "capacidade-de-carga";
  t.titulo = "Carga Admissível";
  t.cabecalho = {"Metro", "A.&Velloso (Tf)", "D.&Quaresma (Tf)", "A.&Cabral (Tf)", "Média (Tf)"};
  auto cel = [](const std::vector<std::string>& v, size_t i) {
    return i < v.size() ? v[i] : std::string();
  };
  for (size_t i = 0; i < l.metro.size(); ++i)
    t.linhas.push_back(
        {l.metro[i], cel(l.aoki, i), cel(l.decourt, i), cel(l.cabral, i), cel(l.media, i)});
  return t;
}

Cor CorDaFaixa(double N, double Nmin, double Nmax) {
  if (!(Nmax - Nmin > kToleranciaDecimal)) return {150, 150, 150, 1.0};
  const double t = std::clamp((N - Nmin) / (Nmax - Nmin), 0.0, 1.0);
  const auto canal = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0, 220.0));
  };
  return {canal(220 - 100 * t), canal(120 + 100 * t), 120, 1.0};
}

namespace {

// Builds the diagram in the layout's own frame (y down from the top) and turns it to y up.
class Prancheta {
 public:
  Prancheta(Desenho& d, double altura) : d_(d), h_(altura) {}
  Ponto P(double x, double y) const { return {x, h_ - y}; }
  void Retangulo(double x0, double y0, double x1, double y1, Cor cor) {
    d_.Adiciona(Poligono{{P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)}, cor, std::nullopt});
  }
  void Texto(double x, double y, std::string s, double altura, Cor cor = {255, 255, 255, 1.0},
             Ancora a = Ancora::Centro) {
    d_.Adiciona(trelix::Texto{P(x, y), std::move(s), altura, a, cor});
  }
  void Reta(double x0, double y0, double x1, double y1, Cor cor, double largura = 1) {
    d_.Adiciona(Linha{P(x0, y0), P(x1, y1), Traco{cor, largura, false}});
  }

 private:
  Desenho& d_;
  double h_;
};

constexpr Cor kFundoEscuro{70, 76, 89, 1.0};
constexpr Cor kPretoTranslucido{0, 0, 0, 50.0 / 255.0};
constexpr Cor kBranco{255, 255, 255, 1.0};
constexpr Cor kVermelho{255, 0, 0, 1.0};
constexpr Cor kAmarelo{255, 255, 0, 1.0};
constexpr Cor kAzul{0, 0, 255, 1.0};
constexpr Cor kPreto{0, 0, 0, 1.0};

constexpr double kPasso = 41;  // band pitch
constexpr double kTopoDasFaixas = 121;
constexpr double kAlturaDoTexto = 12;

std::optional<double> Valor(const std::vector<std::string>& coluna, size_t i) {
  if (i >= coluna.size() || coluna[i].empty()) return std::nullopt;
  try {
    return LeNumeroDoCampo(coluna[i]);
  } catch (const ErroDeCalculo&) {
    return std::nullopt;
  }
}

}  // namespace

Desenho DiagramaSondagem(const std::vector<MetroDaSondagem>& metros,
                         const ListagemDeCapacidade& listagem, double W) {
  const size_t n = metros.size();
  const double H = (static_cast<double>(n) + 1) * kPasso + 81;
  Desenho d;
  d.nome = "diagrama-sondagem";
  d.titulo = "Diagrama";
  d.vista = {0, 0, W, H};
  if (n == 0 || listagem.metro.empty()) return d;
  Prancheta p(d, H);

  // Least and greatest SPT of the log, whole numbers.
  double nMin = 1000, nMax = -1000;
  std::vector<std::optional<double>> spt(n);
  for (size_t i = 0; i < n; ++i) {
    try {
      spt[i] = LeNumeroDoCampo(metros[i].spt);
      nMin = std::min(nMin, std::round(*spt[i]));
      nMax = std::max(nMax, std::round(*spt[i]));
    } catch (const ErroDeCalculo&) {
    }
  }

  // Legend.
  p.Retangulo(0, 0, W, 80, kFundoEscuro);
  const std::array<std::pair<const char*, Cor>, 4> legenda = {{{"Aoki & Velloso", kVermelho},
                                                               {"Decourt & Quaresma", kAmarelo},
                                                               {"Cabral & Antunes", kAzul},
                                                               {"Média", kPreto}}};
  // Two rows of two methods, so the names get the size of the table's own texts and more.
  constexpr double kTextoDaLegenda = 16;
  for (size_t j = 0; j < legenda.size(); ++j) {
    const double x0 = static_cast<double>(j % 2) * W / 2;
    const double y0 = static_cast<double>(j / 2) * 40;
    p.Retangulo(x0, y0, x0 + W / 2 - 1, y0 + 39, kPretoTranslucido);
    p.Retangulo(x0 + 16, y0 + 12, x0 + 32, y0 + 28, legenda[j].second);
    p.Texto(x0 + 42, y0 + 20, legenda[j].first, kTextoDaLegenda, kBranco, Ancora::Esquerda);
  }

  // Column titles: metre, capacity, SPT, soil.
  const double xSpt0 = W - 101, xSpt1 = W - 61, xSolo0 = W - 60;
  const double xCarga0 = 41, xCarga1 = W - 102;
  p.Retangulo(0, 81, W, 121, kFundoEscuro);
  auto celulas = [&](double y0, double y1, const std::string& i, const std::string& carga,
                     const std::string& sptTexto, const std::string& solo) {
    p.Retangulo(0, y0, 40, y1, kPretoTranslucido);
    p.Retangulo(xSpt0, y0, xSpt1, y1, kPretoTranslucido);
    p.Retangulo(xSolo0, y0, W, y1, kPretoTranslucido);
    const double ym = (y0 + y1) / 2;
    p.Texto(20, ym, i, kAlturaDoTexto);
    p.Texto((xSpt0 + xSpt1) / 2, ym, sptTexto, kAlturaDoTexto);
    p.Texto((xSolo0 + W) / 2, ym, solo, kAlturaDoTexto);
    if (!carga.empty()) {
      p.Retangulo(xCarga0, y0, xCarga1, y1, kPretoTranslucido);
      p.Texto((xCarga0 + xCarga1) / 2, ym, carga, kAlturaDoTexto);
    }
  };
  celulas(81, 121, "i", "CARGA ADMISSÍVEL", "SPT", "SOLO");

  // Bands, one per metre, coloured by the SPT.
  for (size_t i = 0; i < n; ++i) {
    const double y0 = kTopoDasFaixas + static_cast<double>(i) * kPasso;
    const Cor cor = spt[i] ? CorDaFaixa(*spt[i], nMin, nMax) : Cor{150, 150, 150, 1.0};
    p.Retangulo(0, y0, W, y0 + 40, cor);
    celulas(y0, y0 + 40, std::to_string(i + 1), "",
            metros[i].spt.empty() ? "" : Apara(metros[i].spt), Apara(metros[i].solo));
  }

  // One load scale for the four curves: the greatest method value spans W - 164.
  double aMax = -1, dMax = -1, cMax = -1;
  for (size_t i = 0; i < n; ++i) {
    if (auto v = Valor(listagem.aoki, i)) aMax = std::max(aMax, *v);
    if (auto v = Valor(listagem.decourt, i)) dMax = std::max(dMax, *v);
    if (auto v = Valor(listagem.cabral, i)) cMax = std::max(cMax, *v);
  }
  const double K = std::max({aMax, dMax, cMax});
  const double escala = K > 0 ? (W - 164) / K : 0;

  // Axes: depth down the left edge of the capacity area with a tick per metre, load along the top.
  const double yFundo = kTopoDasFaixas + static_cast<double>(n) * kPasso;
  p.Reta(xCarga0, kTopoDasFaixas, xCarga0, yFundo, kPreto);
  for (size_t i = 1; i <= n; ++i) {
    const double y = kTopoDasFaixas + static_cast<double>(i) * kPasso;
    p.Reta(xCarga0, y, xCarga0 + 6, y, kPreto);
  }
  const double xK = xCarga0 + (K > 0 ? W - 164 : 0);
  p.Reta(xCarga0, kTopoDasFaixas, W - 123, kTopoDasFaixas, kPreto);
  p.Reta(xK, kTopoDasFaixas, xK, kTopoDasFaixas + 6, kPreto);
  p.Texto(xCarga0 + 2, 119, "0", kAlturaDoTexto, kBranco, Ancora::InferiorEsquerda);
  if (K > 0) p.Texto(xK, 119, F1d(K) + " tf", kAlturaDoTexto, kBranco, Ancora::Inferior);

  auto curva = [&](const std::vector<std::string>& coluna, Cor cor) {
    Poligonal c;
    c.traco = Traco{cor, 2, false};
    c.pontos.push_back(p.P(xCarga0, kTopoDasFaixas));
    for (size_t i = 0; i < n; ++i)
      if (auto v = Valor(coluna, i))
        c.pontos.push_back(
            p.P(xCarga0 + *v * escala, kTopoDasFaixas + static_cast<double>(i + 1) * kPasso));
    d.Adiciona(std::move(c));
  };
  curva(listagem.aoki, kVermelho);
  curva(listagem.decourt, kAmarelo);
  curva(listagem.cabral, kAzul);
  curva(listagem.media, kPreto);
  return d;
}

// --- The module --------------------------------------------------------------------------------

namespace {

std::string TextoPadraoDaSondagem() {
  const auto c = CelulasDaSondagem({});
  std::string t = std::to_string(c.size()) + "\r\n" + std::to_string(c.front().size());
  for (const auto& linha : c)
    for (const auto& celula : linha) t += "\r\n" + celula;
  return t;
}

std::vector<std::string> ItensDeSolo() {
  std::vector<std::string> v;
  for (const auto& s : kSolos) v.emplace_back(s.item);
  return v;
}

std::vector<std::string> ItensDeTipo() {
  std::vector<std::string> v;
  for (const auto& t : kTipos) v.emplace_back(t.item);
  return v;
}

Painel CriaPainel() {
  // This panel has no units switch.
  Painel p = NovoPainel(9, cc::kLista, "", cc::kExibirCriterios);
  const std::string dicaF =
      "Coeficiente que leva em consideração a diferença de comportamento entre a estaca "
      "(protótipo) e o cone (modelo)";
  p.itens = {
      CabecalhoDoGrupo("Estaca"),
      CampoDeEscolha(cc::kTipo, "Tipo", ItensDeTipo()),
      CampoDeEscolha(cc::kTipoEstaca, "Formato", {"Circular", "Quadrada"}),
      CampoNumerico(cc::kDimensaoEstaca, "Diâmetro (cm)", "Diâmetro",
                    "Diâmetro (estacas circulares) ou lado (estacas quadradas)", 901, 1),
      CabecalhoDoGrupo("Solo"),
      CampoDeEscolha(cc::kSolo, "Classificação", ItensDeSolo()),
      CampoNumerico(cc::kSPT, "SPT", "SPT", "SPT constante em relatório de sondagem geotécnica",
                    902, 2),
      // The log grows and shrinks at its bottom: a metre of the soil and SPT above, or the last
      // metre out.
      {.tipo = T::Botao,
       .nome = cc::kAdicionarSondagem,
       .legenda = "Metro com solo e SPT acima",
       .padrao = "Adicionar"},
      {.tipo = T::Botao,
       .nome = cc::kRemoverSondagem,
       .legenda = "Último metro",
       .padrao = "Remover"},
      CabecalhoDoGrupo("Sondagem"),
      {.tipo = T::Grade,
       .nome = cc::kSondagem,
       .padrao = TextoPadraoDaSondagem(),
       .dica = "Perfil de sondagem: uma linha por metro, com o código do solo e o SPT",
       .linhas = 2,
       .colunas = 3},
      ChaveExibirCriterios(cc::kExibirCriterios),
      CabecalhoDeCriterios(),
      ComoCriterio(CampoNumerico(cc::kCoeficienteDeSeguranca, "Coeficiente segurança", "Gama C",
                                 "Coeficiente de segurança que divide a capacidade de carga "
                                 "resistente, de modo a obter capacidade de carga admissível",
                                 903, 3),
                   "2.0"),
      ComoCriterio(CampoNumerico(cc::kAtritoLateralMinimo, "Mínimo atrito lateral (%)",
                                 "Atrito Lateral", "", 904, 4),
                   "80"),
      // The defaults are those of the default pile type (Franki), so a fresh panel computes it
      // with its own factors.
      ComoCriterio(CampoNumerico(cc::kF1, "Constante F1", "F1", dicaF, 905, 5), kTipos[0].F1),
      ComoCriterio(CampoNumerico(cc::kF2, "Constante F2", "F2", dicaF, 906, 6), kTipos[0].F2),
  };
  return p;
}

// A size, factor or share that is negative cannot describe a pile: the methods would print
// negative loads. Zero keeps its own outcome (no section, or a method that fails).
void ExigeNaoNegativos(Calculo& c, double D, double F1, double F2, double CS) {
  c.ExigeDados(!(D < 0), "DIMENSÃO DA ESTACA NÃO PODE SER NEGATIVA");
  c.ExigeDados(!(F1 < 0), "F1 NÃO PODE SER NEGATIVO");
  c.ExigeDados(!(F2 < 0), "F2 NÃO PODE SER NEGATIVO");
  c.ExigeDados(!(CS < 0), "COEFICIENTE DE SEGURANÇA NÃO PODE SER NEGATIVO");
}

// F1 and F2 hold what the panel itself writes, not values the user typed: the pair of a pile
// type (the form starts with Franki's), or a "Pré-moldada" pair, two decimals with F2 twice F1
// to the rounding of each.
bool F1F2EscritosPeloPainel(const std::string& f1, const std::string& f2) {
  for (const TipoDeEstaca& t : kTipos)
    if (*t.F1 != '\0' && f1 == t.F1 && f2 == t.F2) return true;
  try {
    const double x1 = LeNumeroDoCampo(f1), x2 = LeNumeroDoCampo(f2);
    return f1 == DuasCasas(x1) && f2 == DuasCasas(x2) &&
           std::fabs(x2 - 2 * x1) <= 0.01 + kToleranciaDecimal;
  } catch (const ErroDeCalculo&) {
    return false;
  }
}

}  // namespace

const Painel& PainelCapacidadeDeCarga() {
  return PainelUnico<CriaPainel>();
}

void AoEditarCapacidadeDeCarga(Entradas& e, const std::string& campo) {
  if (campo == cc::kAdicionarSondagem || campo == cc::kRemoverSondagem) {
    auto& celulas = e.Campo(cc::kSondagem).celulas;
    std::vector<MetroDaSondagem> metros = MetrosDaSondagem(celulas);
    metros = campo == cc::kRemoverSondagem
                 ? RemoveMetro(std::move(metros))
                 : AdicionaMetro(std::move(metros), e.Indice(cc::kSolo), e.Texto(cc::kSPT));
    celulas = CelulasDaSondagem(metros);
  }
  // Choosing the type writes its F1 and F2. For "Pré-moldada" they depend on D, which the user
  // often types after choosing the type: until F1 or F2 is typed by hand they follow D, so the
  // hidden values of another type are never left in place.
  const bool segueD = campo == cc::kDimensaoEstaca && e.Indice(cc::kTipo) == kTipoPreMoldada &&
                      F1F2EscritosPeloPainel(e.Texto(cc::kF1), e.Texto(cc::kF2));
  if (campo == cc::kTipo || segueD) {
    if (auto f = F1F2DoTipo(e.Indice(cc::kTipo), e.Texto(cc::kDimensaoEstaca))) {
      e.Campo(cc::kF1).texto = f->first;
      e.Campo(cc::kF2).texto = f->second;
    }
  }
  // The caption follows the shape after any edit: a caption reset elsewhere comes back.
  EstadoDoCampo& d = e.Campo(cc::kDimensaoEstaca);
  const int formato = e.Indice(cc::kTipoEstaca);
  if (formato == 0) {
    d.legenda = SubstituiTudoSemCaixa(d.legenda, "Largura", "Diâmetro");
    d.prompt = "Diâmetro";
  } else if (formato == 1) {
    d.legenda = SubstituiTudoSemCaixa(d.legenda, "Diâmetro", "Largura");
    d.prompt = "Largura";
  }
}

void CalculaCapacidadeDeCarga(Calculo& c) {
  const Entradas& e = c.entradas;
  const std::vector<MetroDaSondagem> metros = MetrosDaSondagem(e.Campo(cc::kSondagem).celulas);
  if (metros.empty() || Apara(metros.front().solo).empty())
    c.ParaComNota(kPerfilPendente, kNotaAviso);

  const double D = e.Numero(cc::kDimensaoEstaca) / 100;
  const int n = static_cast<int>(metros.size());
  // The panel read straight into the methods' record; the log fills Solo and SPT below.
  TDadosDeEntradaEstacas dados{
      .F1 = e.Numero(cc::kF1),
      .F2 = e.Numero(cc::kF2),
      .TipoEstaca = e.Indice(cc::kTipo),
      .Profundidade = n,
      .AtritoLateralMinimo = std::clamp(e.Numero(cc::kAtritoLateralMinimo) / 100, 0.01, 1.0),
      .Solo = std::vector<int>(static_cast<size_t>(n), -1),
      .SPT = std::vector<double>(static_cast<size_t>(n), 1),
      .CoeficienteDeSeguranca = e.Numero(cc::kCoeficienteDeSeguranca)};
  const int formato = e.Indice(cc::kTipoEstaca);
  ExigeNaoNegativos(c, D, dados.F1, dados.F2, dados.CoeficienteDeSeguranca);
  if (dados.TipoEstaca < 0 || dados.TipoEstaca >= kNumeroDeTiposDeEstaca || formato < 0 ||
      formato > 1)
    throw ErroDeCalculo("tipo ou formato da estaca");

  bool algumSolo = false;
  for (int i = 0; i < n; ++i) {
    const MetroDaSondagem& m = metros[static_cast<size_t>(i)];
    const int solo = IndiceDoSolo(m.solo);
    if (solo < 0) c.servicos.Notifica(kSoloInconsistente, kNotaAviso);
    algumSolo = algumSolo || solo >= 0;
    double N = 0;
    try {
      N = LeNumeroDoCampo(m.spt);
    } catch (const ErroDeCalculo&) {
      c.ParaComNota(kTextoDadosInvalidos + std::string("SPT DO METRO ") + std::to_string(i + 1) +
                        " NÃO É UM NÚMERO",
                    kNotaAviso);
    }
    dados.Solo[static_cast<size_t>(i)] = solo;
    dados.SPT[static_cast<size_t>(i)] = std::clamp(N, 1.0, 50.0);
  }
  // Every code unknown: there is no metre to compute; the notices above say why.
  if (!algumSolo) c.Para();

  if (formato == 0) {
    dados.Perimetro = std::numbers::pi * D;
    dados.Area = std::numbers::pi * D * D / 4;
  } else {
    dados.Perimetro = 4 * D;
    dados.Area = D * D;
  }

  struct Metodo {
    ResultadoDoMetodo (*calcula)(TDadosDeEntradaEstacas);
    const char* erro;
  };
  const std::array<Metodo, 3> metodos = {{{CalculaCapacidadeDeCargaAokiVelloso, kErroAoki},
                                          {CalculaCapacidadeDeCargaDecourtQuaresma, kErroDecourt},
                                          {CalculaCapacidadeDeCargaCabralAntunes, kErroCabral}}};
  std::array<ResultadoDoMetodo, 3> r;
  std::string resumo;
  for (size_t m = 0; m < metodos.size(); ++m) {
    r[m] = metodos[m].calcula(dados);
    if (!r[m].ok) c.servicos.Notifica(metodos[m].erro, kNotaErro);
    if (r[m].ok && !r[m].Resposta.empty())
      resumo += (resumo.empty() ? "" : "\r\n\r\n") + r[m].Resposta;
    c.Progresso(static_cast<double>(m + 1) / 3, r[m].ok ? r[m].Resposta : metodos[m].erro);
  }
  if (resumo.empty()) c.Para();
  // The means need every method: a failed one leaves its column empty.
  if (!r[0].ok || !r[1].ok || !r[2].ok) throw ErroDeCalculo("coluna de método vazia");

  ListagemDeCapacidade l;
  for (int i = 0; i < n; ++i) l.metro.push_back(std::to_string(i + 1));
  l.aoki = r[0].coluna;
  l.decourt = r[1].coluna;
  l.cabral = r[2].coluna;
  l.media = MediasDasLinhas(l);

  // The deepest metre with a known soil carries the summary's values.
  int fundo = n - 1;
  while (fundo > 0 && dados.Solo[static_cast<size_t>(fundo)] < 0) --fundo;
  const auto f = static_cast<size_t>(fundo);
  c.Valor("Qadm.AokiVelloso", r[0].camadas[f].Qadm * kNewtonsPorTf, "N");
  c.Valor("Qadm.DecourtQuaresma", r[1].camadas[f].Qadm * kNewtonsPorTf, "N");
  c.Valor("Qadm.CabralAntunes", r[2].camadas[f].Qadm * kNewtonsPorTf, "N");
  c.Valor(
      "Qadm.Media",
      (LeNumeroDoCampo(l.aoki[f]) + LeNumeroDoCampo(l.decourt[f]) + LeNumeroDoCampo(l.cabral[f])) /
          3 * kNewtonsPorTf,
      "N");

  c.AdicionaTabela(TabelaDeCapacidade(l));
  c.Desenha(DiagramaSondagem(metros, l));
  c.servicos.Mensagem(resumo, "", true);
}

const DefinicaoDoModulo& ModuloCapacidadeDeCarga() {
  static const DefinicaoDoModulo m{
      .numero = 9,
      .painel = &PainelCapacidadeDeCarga(),
      .calcula = [](Calculo& c) { CalculaCapacidadeDeCarga(c); },
      .valores = {{"Qadm.*", "N",
                   "carga admissível no metro mais profundo: AokiVelloso, DecourtQuaresma, "
                   "CabralAntunes e Media (média das três células da listagem)"}},
      .aoEditar = AoEditarCapacidadeDeCarga,
      // The results tab opens on the table and the diagram; the memory stays in the report.
      .memoriaNaEntrega = false};
  return m;
}

}  // namespace trelix::fundacoes
