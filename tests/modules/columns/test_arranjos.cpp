// Arrangement search of the column module: stirrup table, diameter limit, solutions that really
// hold, selection and order, the tie adjustment, progress and cancel, and the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/columns/pilar.h"
#include "modules/columns/secao.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

// The example column of the module tests after its first half (20 × 40 cm, 1000 kN).
CriteriosDeArranjo Criterios20x40() {
  CriteriosDeArranjo k;
  k.Hx = 0.2;
  k.Hy = 0.4;
  k.Cnom = 0.03;
  k.distMin = 0.03;
  k.distMax = 0.4;
  k.fatorBitola = 8;
  k.TaxaMinima = 0.0060723;
  k.taxaMaxima = 0.08;
  k.fck = 25e6;
  return k;
}

const AcoesDoPilar kAcoes20x40{1408400, {42000, 38026.8, -38026.8}, {29576.4, 47747.82, 29576.4}};

bool MesmasSolucoes(const std::vector<TSolucaoFOC>& a, const std::vector<TSolucaoFOC>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].n != b[i].n || a[i].nXX != b[i].nXX || a[i].nYY != b[i].nYY ||
        a[i].Bitola != b[i].Bitola || a[i].ASnec != b[i].ASnec ||
        a[i].xBarrasFOC != b[i].xBarrasFOC || a[i].yBarrasFOC != b[i].yBarrasFOC)
      return false;
  return true;
}

}  // namespace

TEST(Estribos, BitolaEstriboPelaTabela) {
  struct Caso {
    const char* nome;
    std::vector<std::vector<std::string>> celulas;
    double longitudinal, estribo;
    std::string escrito;  // column 1 of the bar's row afterwards
  };
  const Caso casos[] = {
      {"vazia 10", {}, 10, 5, "5"},
      {"vazia 20", {}, 20, 5, "5"},
      {"vazia 25", {}, 25, 6.3, "6.3"},
      {"vazia 32", {}, 32, 8, "8"},
      {"vazia 40", {}, 40, 10, "10"},
      {"maior mantido", {{}, {}, {}, {}, {}, {"25", "10"}}, 25, 10, "10"},
      // 6.245 is within 0.1 % of 25/4 = 6.25 and stays; 6.2 is replaced.
      {"dentro de 0.1%", {{}, {}, {}, {}, {}, {"25", "6.245"}}, 25, 6.245, "6.245"},
      {"abaixo de um quarto", {{}, {}, {}, {}, {}, {"25", "6.2"}}, 25, 6.3, "6.3"},
      {"letras", {{}, {"dez", "cinco"}}, 10, 5, "5"},
      {"negativo", {{}, {}, {}, {"16", "-8"}}, 16, 5, "5"},
  };
  for (const auto& c : casos) {
    TabelaDeEstribos t(c.celulas);
    EXPECT_DOUBLE_EQ(t.BitolaEstribo(c.longitudinal), c.estribo) << c.nome;
    int linha = 0;
    for (size_t i = 0; i < kBitolasDoPilar.size(); ++i)
      if (kBitolasDoPilar[i] == c.longitudinal) linha = static_cast<int>(i) + 1;
    EXPECT_EQ(t.celulas()[linha][1], c.escrito) << c.nome;
  }
  // Reading repairs every row: a non-number longitudinal becomes the catalogue one.
  TabelaDeEstribos t({{}, {"x", "8"}});
  EXPECT_DOUBLE_EQ(t.BitolaEstribo(10), 8);
  EXPECT_EQ(t.celulas()[1][0], "10");
  EXPECT_EQ(t.celulas()[2][0], "12.5");
  EXPECT_EQ(t.celulas()[7][0], "40");
  EXPECT_EQ(CelulasPadraoDeEstribos()[5], (std::vector<std::string>{"25", "6.3"}));
}

// Diameters above b / 8 are never tried: their stirrup row is never read.
TEST(Arranjos, BitolaMaximaPeloMenorLado) {
  struct Caso {
    double lado;
    int bitolas;  // diameters tried
  };
  // 30/8 = 37.5 mm: up to 32; 32/8 = 40 mm exactly: 40 too.
  const Caso casos[] = {{0.30, 6}, {0.32, 7}, {0.20, 5}};
  for (const auto& c : casos) {
    CriteriosDeArranjo k = Criterios20x40();
    k.Hx = k.Hy = c.lado;
    TabelaDeEstribos t;
    int total = -1;
    AcompanhamentoDaBusca acomp;
    acomp.progresso = [&total](const ProgressoDaBusca& p) { total = p.totalBitolas; };
    const ResultadoDaBusca r =
        BuscaArranjos(k, {1.0e6, {3e4, 3e4, -3e4}, {3e4, 3e4, -3e4}}, t, acomp);
    EXPECT_EQ(total, c.bitolas) << c.lado;
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(t.celulas()[i + 1][1].empty(), i >= c.bitolas) << c.lado << " linha " << i + 1;
    for (const auto& s : r.solucoes) EXPECT_LE(s.Bitola, kBitolasDoPilar[c.bitolas - 1]);
  }
}

// Every solution is checked again with its real bar areas against the three sections, and its
// geometry against the cover, the spacing limits and the ratio limits.
TEST(Arranjos, SolucoesResistemERespeitamOsLimites) {
  const CriteriosDeArranjo k = Criterios20x40();
  TabelaDeEstribos t;
  const ResultadoDaBusca busca = BuscaArranjos(k, kAcoes20x40, t);
  ASSERT_FALSE(busca.solucoes.empty());
  for (const auto& s : busca.solucoes) {
    const double phi = s.Bitola / 1000;
    const double area = std::numbers::pi * phi * phi / 4;
    EXPECT_EQ(s.n, 2 * s.nXX + 2 * s.nYY - 4);
    ASSERT_EQ(s.xBarrasFOC.size(), static_cast<size_t>(s.n));
    EXPECT_NEAR(s.Taxa, s.n * area / (k.Hx * k.Hy), 1e-12);
    EXPECT_GE(s.Taxa, k.TaxaMinima - 1e-12);
    EXPECT_LE(s.Taxa, k.taxaMaxima + 1e-12);
    EXPECT_GE(s.DistXX, std::max(k.distMin, phi) - 1e-12);
    EXPECT_GE(s.DistYY, std::max(k.distMin, phi) - 1e-12);
    EXPECT_LE(phi + s.DistXX, std::min(2 * 0.2, k.distMax) + 1e-12);
    EXPECT_LE(s.ASnec, s.n * area + 1e-12);
    const double estribo = TabelaDeEstribos().BitolaEstribo(s.Bitola) / 1000;
    for (int j = 0; j < s.n; ++j) {
      EXPECT_GE(s.xBarrasFOC[j], k.Cnom + estribo + phi / 2 - 1e-9);
      EXPECT_LE(s.xBarrasFOC[j], k.Hx - k.Cnom - estribo - phi / 2 + 1e-9);
      EXPECT_GE(s.yBarrasFOC[j], k.Cnom + estribo + phi / 2 - 1e-9);
      EXPECT_LE(s.yBarrasFOC[j], k.Hy - k.Cnom - estribo - phi / 2 + 1e-9);
    }
    LeituraSecao l = leitura_coordenadas(k.Hx, k.Hy, k.fck, k.fyk, k.gamaC, k.gamaS, s.n,
                                         s.xBarrasFOC, s.yBarrasFOC);
    for (int secao = 0; secao < 3; ++secao) {
      const ResultadoVerificacao v =
          verifica_armadura(l.poligono, l.concreto, l.aco, s.n * area,
                            {kAcoes20x40.Nsd, kAcoes20x40.MdX[secao], kAcoes20x40.MdY[secao]});
      EXPECT_EQ(v.status, kConvergiu) << s.n << " Ø " << s.Bitola << " " << NomeDaSecao[secao];
      EXPECT_FALSE(v.ruptura) << s.n << " Ø " << s.Bitola << " " << NomeDaSecao[secao];
    }
  }
  // One bar pair fewer of the first diameter's smallest arrangement would not hold: the smallest
  // count is really the smallest (the pair removed along the longer face).
  const std::vector<TSolucaoFOC> sel = SelecionaSolucoes(busca, k);
  for (const auto& s : sel) {
    if (s.nYY <= 2) continue;
    const double phi = s.Bitola / 1000;
    const double c = k.Cnom + TabelaDeEstribos().BitolaEstribo(s.Bitola) / 1000 + phi / 2;
    std::vector<double> x, y;
    for (double xf : {c, k.Hx - c})
      for (int j = 0; j < s.nYY - 1; ++j) {
        x.push_back(xf);
        y.push_back(c + j * (k.Hy - 2 * c) / (s.nYY - 2));
      }
    for (double yf : {c, k.Hy - c})
      for (int j = 1; j + 1 < s.nXX; ++j) {
        x.push_back(c + j * (k.Hx - 2 * c) / (s.nXX - 1));
        y.push_back(yf);
      }
    const int n = static_cast<int>(x.size());
    LeituraSecao l = leitura_coordenadas(k.Hx, k.Hy, k.fck, k.fyk, k.gamaC, k.gamaS, n, x, y);
    bool todas = n * std::numbers::pi * phi * phi / 4 >= k.TaxaMinima * k.Hx * k.Hy;
    for (int secao = 0; secao < 3 && todas; ++secao) {
      const ResultadoVerificacao v =
          verifica_armadura(l.poligono, l.concreto, l.aco, n * std::numbers::pi * phi * phi / 4,
                            {kAcoes20x40.Nsd, kAcoes20x40.MdX[secao], kAcoes20x40.MdY[secao]});
      todas = v.status == kConvergiu && !v.ruptura;
    }
    EXPECT_FALSE(todas) << s.n << " Ø " << s.Bitola << " had a smaller arrangement";
  }
}

TEST(Arranjos, SelecaoOrdemEAdicionais) {
  CriteriosDeArranjo k = Criterios20x40();
  TabelaDeEstribos t;
  const ResultadoDaBusca basica = BuscaArranjos(k, kAcoes20x40, t);
  const std::vector<TSolucaoFOC> sel = SelecionaSolucoes(basica, k);
  // One per diameter, the fewest bars of it, by ratio.
  ASSERT_EQ(sel.size(), 3u);
  for (size_t i = 0; i < sel.size(); ++i) {
    for (size_t j = i + 1; j < sel.size(); ++j) EXPECT_NE(sel[i].Bitola, sel[j].Bitola);
    if (i > 0) {
      EXPECT_LE(sel[i - 1].Taxa, sel[i].Taxa);
    }
    const size_t d = std::find(kBitolasDoPilar.begin(), kBitolasDoPilar.end(), sel[i].Bitola) -
                     kBitolasDoPilar.begin();
    EXPECT_EQ(sel[i].n, basica.menorContagem[d]);
  }

  k.solucoesAdicionais = true;
  k.barrasAdicionais = 2;
  TabelaDeEstribos t2;
  const ResultadoDaBusca ampla = BuscaArranjos(k, kAcoes20x40, t2);
  const std::vector<TSolucaoFOC> todas = SelecionaSolucoes(ampla, k);
  EXPECT_GT(todas.size(), sel.size());
  EXPECT_EQ(ampla.menorContagem, basica.menorContagem);
  for (size_t i = 0; i < todas.size(); ++i) {
    if (i > 0) {
      EXPECT_LE(todas[i - 1].Taxa, todas[i].Taxa + 1e-12);
    }
    const size_t d = std::find(kBitolasDoPilar.begin(), kBitolasDoPilar.end(), todas[i].Bitola) -
                     kBitolasDoPilar.begin();
    EXPECT_LE(todas[i].n, ampla.menorContagem[d] + 2);
  }
  for (const auto& s : sel) {
    const bool presente = std::any_of(todas.begin(), todas.end(), [&](const TSolucaoFOC& o) {
      return o.n == s.n && o.Bitola == s.Bitola && o.nXX == s.nXX;
    });
    EXPECT_TRUE(presente) << s.n << " Ø " << s.Bitola;
  }
}

// Equal ratios: the more even spacing first; otherwise the order found.
TEST(Arranjos, RatiosIguaisPreferemEspacamentoUniforme) {
  auto sol = [](double bitola, int n, double taxa, double dx, double dy) {
    TSolucaoFOC s;
    s.Bitola = bitola;
    s.n = n;
    s.Taxa = taxa;
    s.DistXX = dx;
    s.DistYY = dy;
    return s;
  };
  ResultadoDaBusca b;
  b.menorContagem.fill(100);
  b.solucoes = {sol(16, 8, 0.02, 0.04, 0.12), sol(10, 20, 0.02 + 1e-12, 0.06, 0.07),
                sol(12.5, 12, 0.015, 0.05, 0.05), sol(20, 6, 0.02, 0.04, 0.12)};
  CriteriosDeArranjo k;
  k.solucoesAdicionais = true;
  const std::vector<TSolucaoFOC> v = SelecionaSolucoes(b, k);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].Bitola, 12.5);
  EXPECT_EQ(v[1].Bitola, 10);  // 1e-12 apart is the same ratio; spacing 0.01 apart wins
  EXPECT_EQ(v[2].Bitola, 16);  // ties keep the order found
  EXPECT_EQ(v[3].Bitola, 20);
  // Counts above the smallest of their diameter plus the additional bars are dropped.
  b.menorContagem.fill(8);
  EXPECT_EQ(SelecionaSolucoes(b, k).size(), 2u);
}

// Cross-ties wrapping the stirrups move the faces that need them inwards by the stirrup.
TEST(Arranjos, AjusteDeGrampos) {
  struct Caso {
    const char* nome;
    double Hx, Hy;
    int nXX, nYY;
    bool moveY, moveX;  // faces y = c / x = c moved
  };
  // φt = 5 mm: 20·φt = 10 cm. c = 4.5 cm.
  const Caso casos[] = {
      // 4 per face along x, 60 cm: inner bars 17 cm from the corner need ties.
      {"quatro afastadas", 0.6, 0.25, 4, 2, true, false},
      // 4 per face along x, 30 cm: inner bars 7 cm from the corner are held by the stirrup.
      {"quatro próximas", 0.30, 0.30, 4, 4, false, false},
      // 3 per face, mid bar 25.5 cm from the corners along y: tie on the faces x = c.
      {"meio afastada", 0.25, 0.6, 2, 3, false, true},
  };
  const double phiT = 0.005, c = 0.045;
  for (const auto& k : casos) {
    std::vector<double> x, y;
    const double sx = (k.Hx - 2 * c) / (k.nXX - 1), sy = (k.Hy - 2 * c) / (k.nYY - 1);
    for (double xf : {c, k.Hx - c})
      for (int j = 0; j < k.nYY; ++j) {
        x.push_back(xf);
        y.push_back(c + j * sy);
      }
    for (double yf : {c, k.Hy - c})
      for (int j = 1; j + 1 < k.nXX; ++j) {
        x.push_back(c + j * sx);
        y.push_back(yf);
      }
    const std::vector<double> x0 = x, y0 = y;
    AjustaGrampos(k.Hx, k.Hy, c, phiT, x, y);
    for (size_t j = 0; j < x.size(); ++j) {
      double dy = 0, dx = 0;
      if (k.moveY)
        dy = std::abs(y0[j] - c) < 1e-6 ? phiT : std::abs(y0[j] - (k.Hy - c)) < 1e-6 ? -phiT : 0;
      if (k.moveX)
        dx = std::abs(x0[j] - c) < 1e-6 ? phiT : std::abs(x0[j] - (k.Hx - c)) < 1e-6 ? -phiT : 0;
      EXPECT_NEAR(y[j], y0[j] + dy, 1e-12) << k.nome << " barra " << j;
      EXPECT_NEAR(x[j], x0[j] + dx, 1e-12) << k.nome << " barra " << j;
    }
  }
}

// The switch on in a whole search: a 60 cm face with 4 bars ends up with its bars moved.
TEST(Arranjos, GramposNaBusca) {
  CriteriosDeArranjo k = Criterios20x40();
  k.Hx = 0.6;
  k.Hy = 0.25;
  k.TaxaMinima = 0.004;
  const AcoesDoPilar acoes{1.5e6, {30e3, 30e3, -30e3}, {40e3, 40e3, -40e3}};
  TabelaDeEstribos t1, t2;
  const ResultadoDaBusca sem = BuscaArranjos(k, acoes, t1);
  k.grampos = true;
  const ResultadoDaBusca com = BuscaArranjos(k, acoes, t2);
  ASSERT_FALSE(com.solucoes.empty());
  bool algumaMovida = false;
  for (const auto& s : com.solucoes) {
    const double c = k.Cnom + TabelaDeEstribos().BitolaEstribo(s.Bitola) / 1000 + s.Bitola / 2000;
    const double menorY = *std::min_element(s.yBarrasFOC.begin(), s.yBarrasFOC.end());
    if (menorY > c + 1e-6) algumaMovida = true;
  }
  EXPECT_TRUE(algumaMovida);
  for (const auto& s : sem.solucoes) {
    const double c = k.Cnom + TabelaDeEstribos().BitolaEstribo(s.Bitola) / 1000 + s.Bitola / 2000;
    EXPECT_NEAR(*std::min_element(s.yBarrasFOC.begin(), s.yBarrasFOC.end()), c, 1e-9);
  }
}

// Progress, a worker thread and the cancel flag: same solutions in the same order.
TEST(Arranjos, ProgressoThreadEInterrupcao) {
  const CriteriosDeArranjo k = Criterios20x40();
  TabelaDeEstribos t0;
  const ResultadoDaBusca sincrona = BuscaArranjos(k, kAcoes20x40, t0);

  std::vector<int> contagens;
  AcompanhamentoDaBusca acomp;
  acomp.progresso = [&contagens](const ProgressoDaBusca& p) { contagens.push_back(p.candidatos); };
  auto tarefa = std::async(std::launch::async, [&] {
    TabelaDeEstribos t;
    return BuscaArranjos(k, kAcoes20x40, t, acomp);
  });
  const ResultadoDaBusca emThread = tarefa.get();
  EXPECT_TRUE(MesmasSolucoes(sincrona.solucoes, emThread.solucoes));
  EXPECT_EQ(emThread.candidatos, sincrona.candidatos);
  ASSERT_EQ(contagens.size(), static_cast<size_t>(sincrona.candidatos));
  for (size_t i = 0; i < contagens.size(); ++i) EXPECT_EQ(contagens[i], static_cast<int>(i) + 1);

  int chamadas = 0;
  AcompanhamentoDaBusca para;
  para.interromper = [&chamadas] { return ++chamadas > 3; };
  TabelaDeEstribos t;
  const ResultadoDaBusca parada = BuscaArranjos(k, kAcoes20x40, t, para);
  EXPECT_TRUE(parada.interrompida);
  EXPECT_LT(parada.candidatos, sincrona.candidatos);
}

TEST(Arranjos, InterromperCalculosParaOModulo) {
  const Painel& painel = PainelPilar();
  Entradas e = Entradas::DoPainel(painel);
  for (const auto& [nome, valor] : std::map<std::string, std::string>{{p::kFck, "250"},
                                                                      {p::kHxx, "20"},
                                                                      {p::kHyy, "40"},
                                                                      {p::kLe, "300"},
                                                                      {p::kCnom, "3"},
                                                                      {p::kNsk, "100"},
                                                                      {p::kMxxTopo, "3000"},
                                                                      {p::kMxxBase, "-2000"},
                                                                      {p::kMyyTopo, "1500"},
                                                                      {p::kMyyBase, "1000"},
                                                                      {p::kXRotulaRotula, "1"},
                                                                      {p::kYRotulaRotula, "1"}})
    ASSERT_TRUE(e.Define(nome, valor));
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  estado.InterromperCalculos = true;
  ResultadoDoPilar r;
  EXPECT_EQ(ExecutaCalculo(ModuloPilarCom(r, {}), e, servicos, estado),
            FimDaExecucao::Interrompida);
  ASSERT_FALSE(servicos.notas.empty());
  EXPECT_EQ(servicos.notas.back().Texto, kTextoCalculoInterrompido);
  EXPECT_TRUE(r.solucoes.empty());
  EXPECT_TRUE(r.esforcosProntos);
  EXPECT_FALSE(estado.ResultadoPendente);
}

// A very large section: the counts skipped on the way to the minimum ratio are skipped at once,
// and the result is still the smallest count that holds.
TEST(Arranjos, SecaoGrandeTerminaComAMenorContagem) {
  CriteriosDeArranjo k = Criterios20x40();
  k.Hx = 3;
  k.Hy = 4;
  k.TaxaMinima = 0.004;
  k.fatorBitola = 100;  // 10 to 25 mm
  TabelaDeEstribos t;
  const ResultadoDaBusca r = BuscaArranjos(k, {1e6, {3e4, 3e4, -3e4}, {3e4, 3e4, -3e4}}, t);
  ASSERT_FALSE(r.solucoes.empty());
  for (size_t i = 0; i < r.solucoes.size(); ++i) {
    const TSolucaoFOC& s = r.solucoes[i];
    const double area = std::numbers::pi * std::pow(s.Bitola / 1000, 2) / 4;
    EXPECT_GE(s.Taxa, k.TaxaMinima);
    // Two bars fewer would be below the minimum ratio (the minimum governs so large a section).
    EXPECT_LT((s.n - 2) * area / (k.Hx * k.Hy), k.TaxaMinima) << s.n << " Ø " << s.Bitola;
  }
}

TEST(CliPilar, CalcularPeGradeDeEstribos) {
  const std::vector<std::string> base = {"calcular", "P",
                                         "--campo",  "P_eFck=250",
                                         "--campo",  "P_eHxx=20",
                                         "--campo",  "P_eHyy=40",
                                         "--campo",  "P_eLe=300",
                                         "--campo",  "P_eCnom=3",
                                         "--campo",  "P_eNsk=100",
                                         "--campo",  "P_eMxxTopo=3000",
                                         "--campo",  "P_eMxxBase=-2000",
                                         "--campo",  "P_eMyyTopo=1500",
                                         "--campo",  "P_eMyyBase=1000",
                                         "--campo",  "P_rXX_RotulaRotula=1",
                                         "--campo",  "P_rYY_RotulaRotula=1"};
  struct Caso {
    const char* nome;
    std::vector<std::string> extra;
    int codigo;
    std::string trecho;
  };
  const Caso casos[] = {
      {"padrão", {}, cli::kSaidaConcluida, "14 Ø 16  -  6/3  -  Taxa: 3.52%      SOLUÇÃO!"},
      // Stirrups of 10 mm everywhere push the bars inwards: another arrangement.
      {"grade",
       {"--campo", "P_grdEstribos=Bitola,Estribo;10,10;12.5,10;16,10;20,10;25,10;32,10;40,10"},
       cli::kSaidaConcluida,
       "SOLUÇÃO!"},
      {"grade danificada", {"--campo", "P_grdEstribos=,,;;x"}, cli::kSaidaConcluida, "SOLUÇÃO!"},
      {"sem apoio",
       {"--campo", "P_rXX_RotulaRotula=0"},
       cli::kSaidaInterrompida,
       "Apoios do pilar na direção X não informados"},
  };
  std::string padrao;
  for (const auto& c : casos) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    std::ostringstream out, err;
    EXPECT_EQ(cli::ExecutaCli(args, out, err), c.codigo) << c.nome << err.str();
    EXPECT_NE(out.str().find(c.trecho), std::string::npos) << c.nome << "\n" << out.str();
    if (std::string(c.nome) == "padrão") padrao = out.str();
    if (std::string(c.nome) == "grade") {
      EXPECT_NE(out.str(), padrao);
    }
  }
}

// The grid's default is listed on one line, in the form --campo takes back.
TEST(CliPilar, CamposListaAGradeNumaLinha) {
  std::ostringstream out, err;
  ASSERT_EQ(cli::ExecutaCli({"campos", "P"}, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("P_grdEstribos\tgrade\t\tBitola (mm),Estribo (mm);10,5;12.5,5;16,5;"
                           "20,5;25,6.3;32,8;40,10\tcritério\n"),
            std::string::npos)
      << out.str();
}
