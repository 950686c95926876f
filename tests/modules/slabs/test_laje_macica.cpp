// Module 5, solid slabs: the design passes and listings on their structs, the worked examples, the
// whole memory of one example, the span exchange, every failure path, and a command-line run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/slabs/laje_macica.h"

using namespace trelix;
using namespace trelix::lajes;

namespace {

// Everything a run leaves behind: how it ended, the recorded notes and messages, the calculation
// memory, and the module's result with its named values.
struct Resultado {
  FimDaExecucao fim;
  ServicosGravados servicos;
  std::vector<std::string> memoria;
  ResultadoDoModulo resultado;

  // Matches a whole memory entry exactly. Entries holding "\r\n" only match when the full
  // multi-line text is given.
  bool TemLinha(const std::string& linha) const {
    return std::find(memoria.begin(), memoria.end(), linha) != memoria.end();
  }
  bool TemNota(const std::string& texto) const {
    for (const auto& n : servicos.notas)
      if (n.Texto == texto) return true;
    return false;
  }
  // Returns the first note with that exact text. The pointer points into servicos.notas and is
  // valid only while this Resultado lives.
  const trelix::Nota* BuscaNota(const std::string& texto) const {
    for (const auto& n : servicos.notas)
      if (n.Texto == texto) return &n;
    return nullptr;
  }
  // A missing name records a failure and yields 0, so the rest of the test still runs.
  double Valor(const std::string& nome) const {
    const ValorNomeado* v = resultado.Valor(nome);
    EXPECT_NE(v, nullptr) << nome;
    return v ? v->valor : 0;
  }
};

using Campos = std::map<std::string, std::string>;

// The worked example: case 1, 400 x 500 cm, H 10 cm, D1 2.5 cm, G 100, Q 200 kgf/m², fck 250
// kgf/cm², CA50, D2 1 cm.
Campos Exemplo(Campos extra = {}) {
  // The worked example with case box rC1. Entries in extra replace or add keys, so one call can
  // change any field or tick another case.
  Campos c = {{lm::kTipoAco, "1"}, {lm::kFck, "250"}, {lm::kLx, "400"},
              {lm::kLy, "500"},    {lm::kH, "10"},    {lm::kD1, "2.5"},
              {lm::kG, "100"},     {lm::kQ, "200"},   {"rC1", "1"}};
  for (auto& [k, v] : extra) c[k] = v;
  return c;
}

Resultado Calcula(const Campos& campos) {
  const Painel& painel = PainelLajeMacica();
  Entradas e = Entradas::DoPainel(painel);
  // Each field is defined and then the panel's reaction runs with its name, as when typing. Campos
  // is a std::map, so fields go in key order, not panel order.
  for (const auto& [nome, valor] : campos) {
    EXPECT_TRUE(e.Define(nome, valor)) << nome;
    AoEditarLajeMacica(e, nome);
  }
  // Keys are applied once after every edit, just before the run.
  e.AplicaChaves(painel);
  Resultado r;
  EstadoDaExecucao estado;
  estado.ModuloAtual = 5;
  r.fim = ExecutaCalculo(ModuloLajeMacica(), e, r.servicos, estado);
  r.memoria = estado.slMemoriaDeCalculo;
  r.resultado = estado.Resultado;
  return r;
}

// Inputs in SI: fck 25 MPa in Pa, fcd = fck/1.4, fyd = 500 MPa/1.15, h and d1 in metres. The
// design moment is momento·gamaF; for example, 4851.066·1.4 = 6791.49, the md checked below.
DadosDaPassagem PassagemDoExemplo(double momento, double dr, bool positivo = true) {
  return {.momento = momento,
          .dr = dr,
          .momentoPositivo = positivo,
          .duasDirecoes = true,
          .fck = 25e6,
          .fcd = 25e6 / 1.4,
          .fyd = 500e6 / 1.15,
          .fyk = 500e6,
          .gamaS = 1.15,
          .gamaF = 1.4,
          .aco = Aco::CA50,
          .h = 0.10,
          .d1 = 0.025};
}

// --- Pure functions -----------------------------------------------------------------------

TEST(LajeMacicaPassagem, ExemploMxEMy) {
  // ξ ≈ 0.104 is well under ξlim, so the section stays in domain 2 with single reinforcement.
  // Two-way positive moments take 0.67 of the full minimum, 1.75·0.67.
  const PassagemDaLaje mx = DimensionaPassagemDaLaje(PassagemDoExemplo(4851.066, 0.075));
  ASSERT_EQ(mx.falha, FalhaDaPassagem::Nenhuma);
  EXPECT_NEAR(mx.md, 6791.5, 0.1);
  EXPECT_NEAR(mx.xi, 0.104, 0.001);
  EXPECT_EQ(mx.dominio, 2);
  EXPECT_FALSE(mx.dupla);
  EXPECT_NEAR(mx.as, 2.17, 0.005);
  EXPECT_NEAR(mx.minima.as, 1.75, 0.005);
  EXPECT_NEAR(mx.asMin, 1.75 * 0.67, 0.005);
  EXPECT_FALSE(mx.adotouMinimo);
  EXPECT_DOUBLE_EQ(mx.asAdotada, mx.as);
  // As = Md / (fyd·(d − λ·x/2)) by hand from the struct's x.
  EXPECT_NEAR(mx.as, mx.md / (500e6 / 1.15 * (0.075 - 0.8 * mx.x / 2)) * 1e4, 1e-12);

  const PassagemDaLaje my = DimensionaPassagemDaLaje(PassagemDoExemplo(3104.682, 0.065));
  ASSERT_EQ(my.falha, FalhaDaPassagem::Nenhuma);
  EXPECT_NEAR(my.as, 1.59, 0.005);
}

TEST(LajeMacicaPassagem, MinimoDosMomentosNegativosNaoReduz) {
  // Case 6 of the examples: H 12 cm, D1 3 cm; full minimum about 2.10, reduced about 1.41.
  DadosDaPassagem d = PassagemDoExemplo(100, 0.09, false);
  d.h = 0.12;
  d.d1 = 0.03;
  // Negative moments keep the full minimum, about 2.10. The positive one takes 0.67·2.10 ≈ 1.41.
  // Dropping duasDirecoes removes the factor, so the positive minimum equals the negative one.
  const PassagemDaLaje neg = DimensionaPassagemDaLaje(d);
  EXPECT_NEAR(neg.asMin, 2.10, 0.01);
  EXPECT_TRUE(neg.adotouMinimo);
  d.momentoPositivo = true;
  const PassagemDaLaje pos = DimensionaPassagemDaLaje(d);
  EXPECT_NEAR(pos.asMin, 1.41, 0.01);
  d.duasDirecoes = false;  // one-way slab: no 0.67
  EXPECT_NEAR(DimensionaPassagemDaLaje(d).asMin, neg.asMin, 1e-12);
}

TEST(LajeMacicaPassagem, MinimoNuncaAbaixoDe09) {
  DadosDaPassagem d = PassagemDoExemplo(10, 0.055);
  d.h = 0.06;
  d.d1 = 0.005;
  // With h 6 cm the reduced minimum falls under 0.9 cm²/m, so 0.9 is both the minimum and the
  // adopted area.
  const PassagemDaLaje r = DimensionaPassagemDaLaje(d);
  EXPECT_LT(0.67 * r.minima.as, 0.9);
  EXPECT_DOUBLE_EQ(r.asMin, 0.9);
  EXPECT_DOUBLE_EQ(r.asAdotada, 0.9);
}

TEST(LajeMacicaPassagem, ArmaduraDupla) {
  DadosDaPassagem d = PassagemDoExemplo(20000, 0.075);
  const PassagemDaLaje r = DimensionaPassagemDaLaje(d);
  ASSERT_EQ(r.falha, FalhaDaPassagem::Nenhuma);
  ASSERT_TRUE(r.dupla);
  EXPECT_EQ(r.dominio, 4);
  EXPECT_DOUBLE_EQ(r.xiLim, 0.45);
  // Worked numbers: x = 0.45·0.075 = 0.03375 and z = 0.075 − 0.0135 = 0.0615. That gives mLim ≈
  // 0.0615·0.03375·0.68·17.857e6 ≈ 25.2e3, below md = 28000. The remainder of about 2.8e3 goes to
  // the compressed bars.
  const double x = 0.45 * 0.075, z = 0.075 - 0.8 * x / 2;
  const double mlim = z * x * 0.8 * 0.85 * 1 * d.fcd;
  EXPECT_NEAR(r.mLim, mlim, 1e-6);
  const double dm = 20000 * 1.4 - mlim;
  EXPECT_NEAR(r.as, (mlim / (z * d.fyd) + dm / (d.fyd * (0.075 - 0.025))) * 1e4, 1e-9);
  // ε' = (0.45 − 1/3)·0.0035/0.45 ≈ 9.07e-4. This is below yield, so the compressed steel stress
  // is taken as 2.1e11·ε'/1.15 rather than fyd.
  const double eps = (0.45 - 0.025 / 0.075) * 0.0035 / 0.45;
  EXPECT_NEAR(r.epsilonLinha, eps, 1e-15);
  EXPECT_NEAR(r.asLinha, dm / ((2.1e11 * eps / 1.15) * 0.05) * 1e4, 1e-9);  // below yield
  EXPECT_DOUBLE_EQ(r.asAdotada, r.as);
}

TEST(LajeMacicaPassagem, BlocoDeConcretoEDeformacaoUltima) {
  struct Caso {
    double fckMPa, alfaC, lambdaC, epsilonCu, xiLim;
  };
  // Above 50 MPa the block shrinks. At 70 MPa: αc = 0.85·0.9 = 0.765, λc = 0.75, εcu = 2.656e-3,
  // and ξlim drops to 0.35.
  const Caso casos[] = {
      {25, 0.85, 0.8, 0.0035, 0.45},
      {50, 0.85, 0.8, 0.003496, 0.45},  // the εcu law already applies at 50 MPa
      {70, 0.85 * (1 - 20 / 200.0), 0.8 - 20 / 400.0, (2.6 + 35 * 0.0016) * 1e-3, 0.35},
  };
  for (const Caso& c : casos) {
    DadosDaPassagem d = PassagemDoExemplo(3000, 0.075);
    d.fck = c.fckMPa * 1e6;
    d.fcd = d.fck / 1.4;
    const PassagemDaLaje r = DimensionaPassagemDaLaje(d);
    EXPECT_NEAR(r.alfaC, c.alfaC, 1e-12) << c.fckMPa;
    EXPECT_NEAR(r.lambdaC, c.lambdaC, 1e-12) << c.fckMPa;
    EXPECT_NEAR(r.epsilonCu, c.epsilonCu, 1e-12) << c.fckMPa;
    EXPECT_NEAR(r.xiLim, c.xiLim, 1e-12) << c.fckMPa;
  }
}

TEST(LajeMacicaPassagem, Falhas) {
  struct Caso {
    const char* nome;
    double momento, dr, d1;
    FalhaDaPassagem falha;
  };
  // The three failure paths: a moment beyond what the section carries, zero effective depth, and
  // d1 deep enough (0.03 in d 0.06) that the compressed steel strain comes out negative.
  const Caso casos[] = {
      {"momento grande demais", 1e6, 0.075, 0.025, FalhaDaPassagem::Impossivel},
      {"altura útil nula", 1000, 0, 0.1, FalhaDaPassagem::Impossivel},
      {"armadura comprimida tracionada", 15000, 0.06, 0.03, FalhaDaPassagem::DeformacaoNegativa},
  };
  for (const Caso& c : casos) {
    DadosDaPassagem d = PassagemDoExemplo(c.momento, c.dr);
    d.d1 = c.d1;
    EXPECT_EQ(DimensionaPassagemDaLaje(d).falha, c.falha) << c.nome;
  }
}

TEST(LajeMacicaListas, BitolaMaximaEEspacamentoMaximo) {
  // Bars must be strictly thinner than H/8. At H 5 cm the limit is 6.25 mm, so no CA50 bar passes
  // (0) while CA60 still has 6 mm. Maximum spacing is 2·H in cm in these cases.
  EXPECT_EQ(BitolaMaximaDaLaje(Aco::CA50, 0.10), 10);  // 12.5 mm is not below 100/8
  EXPECT_EQ(BitolaMaximaDaLaje(Aco::CA50, 0.05), 0);
  EXPECT_EQ(BitolaMaximaDaLaje(Aco::CA50, 0.08), 8);  // 10 mm equals H/8: not allowed
  EXPECT_EQ(BitolaMaximaDaLaje(Aco::CA60, 0.05), 6);
  EXPECT_EQ(EspacamentoMaximoDaLaje(0.10), 20);
  EXPECT_EQ(EspacamentoMaximoDaLaje(0.08), 16);
  EXPECT_NEAR(EspacamentoMaximoDaLaje(0.07), 14, 1e-12);
}

TEST(LajeMacicaListas, ListagensDosExemplos) {
  // Worked numbers: Ø 6.3 has 0.3117 cm², so 100·0.3117/2.1716 ≈ 14.35, rounded down to c/14. Ø 8
  // would give about 23, so it is cut to smax 20 and the list stops there. phiMax 0 leaves nothing
  // allowed.
  EXPECT_EQ(ListaDeBitolasDaLaje(2.1716, Aco::CA50, 20, 10),
            (std::vector<std::string>{"    Ø 6.3 c/14     -verdeclaro -negrito",
                                      "    Ø 8 c/20     -verdeclaro -negrito"}));
  EXPECT_EQ(ListaDeBitolasDaLaje(1.59, Aco::CA50, 20, 10),
            (std::vector<std::string>{"    Ø 6.3 c/19.5     -verdeclaro -negrito",
                                      "    Ø 8 c/20     -verdeclaro -negrito"}));
  EXPECT_TRUE(ListaDeBitolasDaLaje(2.0, Aco::CA50, 20, 0).empty());
}

TEST(LajeMacicaListas, DeixaDeFora) {
  struct Caso {
    const char* nome;
    double area, smax, phiMax;
    std::vector<std::string> linhas;
  };
  // Free gap is spacing minus bar diameter. Bars whose gap falls below the limit stated in the
  // case are dropped, while thicker bars with enough gap are kept.
  const Caso casos[] = {
      // 25 cm²/m in a 25 cm slab: Ø 6.3 c/1, Ø 8 c/2 and Ø 10 c/3 leave no room for the concrete
      // (free gaps 0.37, 1.2 and 2 cm, below 2.28 cm); Ø 12.5 c/4.5 leaves 3.25 cm.
      {"thin bars that would touch",
       25,
       20,
       25,
       {"    Ø 12.5 c/4.5   -cinzaclaro", "    Ø 16 c/8    -cinzaescuro",
        "    Ø 20 c/12.5     -verdeclaro -negrito", "    Ø 25 c/19.5     -verdeclaro -negrito"}},
      // Ø 10 c/3.5 leaves 2.5 cm: kept; the thinner ones at c/1 and c/2 are not.
      {"free gap just above the limit",
       100 * 3.141592653589793 * 10 * 10 / 400 / 3.5,
       20,
       10,
       {"    Ø 10 c/3.5   -cinzaclaro"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ListaDeBitolasDaLaje(c.area, Aco::CA50, c.smax, c.phiMax), c.linhas);
  }
}

TEST(LajeMacicaListas, EspacamentoArredondadoACadaMeioCentimetro) {
  // a = π·6.3²/400 = 0.31172 cm²: the area that gives spacing s is 100·a/s.
  const double a = 3.141592653589793 * 6.3 * 6.3 / 400;
  struct Caso {
    double s;
    std::string texto;
  };
  // Spacings round down to the half centimetre: 14.49 gives 14, 14.99 gives 14.5, and 9.2 gives 9.
  // phiMax 6.3 allows only one bar, so exactly one line.
  const Caso casos[] = {{14.5, "c/14.5 "}, {14.49, "c/14 "}, {14.99, "c/14.5 "}, {9.2, "c/9 "}};
  for (const Caso& c : casos) {
    const auto linhas = ListaDeBitolasDaLaje(100 * a / c.s, Aco::CA50, 20, 6.3);
    ASSERT_EQ(linhas.size(), 1u) << c.s;
    EXPECT_NE(linhas[0].find(c.texto), std::string::npos) << linhas[0];
  }
}

TEST(LajeMacicaListas, ParaNoPrimeiroQueAtingeSmax) {
  // H = 7 cm: smax 14 cm. Ø 6.3 reaches it; nothing after it is listed.
  const double smax = EspacamentoMaximoDaLaje(0.07);
  // CA60 at 1.0 cm²/m. Ø 4.2 (0.1385 cm²) gives 13.85, shown as c/13.5. Ø 5 (0.196 cm²) would give
  // 19.6, cut to 14 = smax, and listing stops there.
  const auto linhas = ListaDeBitolasDaLaje(1.0, Aco::CA60, smax, 8);
  ASSERT_FALSE(linhas.empty());
  EXPECT_NE(linhas.back().find("c/14 "), std::string::npos) << linhas.back();
  for (size_t i = 0; i + 1 < linhas.size(); ++i)
    EXPECT_EQ(linhas[i].find("c/14 "), std::string::npos);
  // 4.2 at c/13.5, then 5 already cut to 14: two lines.
  EXPECT_EQ(linhas.size(), 2u);
}

TEST(LajeMacicaCisalhamento, Exemplo) {
  // Vsd is gamaF times the largest reaction: 1.4·6600 = 9240. k = 1.6 − d = 1.525 for d = 0.075.
  // The fctm checks show the power law at 50 MPa and the logarithmic law above it.
  const CisalhamentoDaLaje v = CalculaCisalhamentoDaLaje(25e6, 1.4, 1.4, 0.075, {5500, 6600, 0, 0});
  EXPECT_NEAR(v.vsd, 9240, 1e-9);
  EXPECT_NEAR(v.fctm, 2.565e6, 1e3);
  EXPECT_NEAR(v.tauRd, 0.3206e6, 100);
  EXPECT_NEAR(v.k, 1.525, 1e-12);
  EXPECT_NEAR(v.vrd1, 46205, 1);
  EXPECT_FALSE(v.excede);
  EXPECT_NEAR(FctmDaLaje(60e6), 2.12 * std::log(1 + 0.11 * 60) * 1e6, 1e-3);
  EXPECT_NEAR(FctmDaLaje(50e6), 0.3 * std::pow(50.0, 2.0 / 3.0) * 1e6, 1e-3);
  // A thick slab: |1.6 − d| < 1 takes k = 1.
  EXPECT_EQ(CalculaCisalhamentoDaLaje(25e6, 1.4, 1.4, 0.7, {1, 0, 0, 0}).k, 1);
}

// --- The run ------------------------------------------------------------------------------

std::vector<std::string> LeLinhas(const std::string& arquivo) {
  // Binary mode, so no newline translation; each line holds exactly the bytes before '\n'.
  std::ifstream in(arquivo, std::ios::binary);
  std::vector<std::string> r;
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

// Each entry is split at "\r\n". For example, "a\r\nb" gives "a","b" and "a\r\n" gives only "a".
// An empty entry still counts as one empty line.
std::vector<std::string> LinhasDaMemoria(const std::vector<std::string>& memoria) {
  std::vector<std::string> r;
  for (const std::string& entrada : memoria) {
    std::string resto = entrada;
    size_t pos;
    while ((pos = resto.find("\r\n")) != std::string::npos) {
      r.push_back(resto.substr(0, pos));
      resto = resto.substr(pos + 2);
    }
    if (!resto.empty() || entrada.empty() || !entrada.ends_with("\r\n")) r.push_back(resto);
  }
  return r;
}

// The spans typed the wrong way round in case 1: exchanged, and the report is the example's.
TEST(LajeMacica, MemoriaCompletaDoExemplo) {
  const Resultado r = Calcula(Exemplo({{lm::kLx, "500"}, {lm::kLy, "400"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const auto esperado = LeLinhas(std::string(TRELIX_TEST_DATA) + "/laje_caso1.txt");
  const auto obtido = LinhasDaMemoria(r.memoria);
  ASSERT_FALSE(esperado.empty());
  // Compares up to the shorter list so the first differing line is reported 1-based, then checks
  // the counts.
  for (size_t i = 0; i < std::min(esperado.size(), obtido.size()); ++i)
    ASSERT_EQ(obtido[i], esperado[i]) << "linha " << i + 1;
  EXPECT_EQ(obtido.size(), esperado.size());
  // With the spans typed the wrong way round, the first message is the exchange warning and the
  // last is the steel summary.
  EXPECT_EQ(r.servicos.mensagens.front(), "Ly<Lx!\r\nSerão invertidos pela convenção de Marcus.");
  EXPECT_EQ(r.servicos.mensagens.back(),
            "  DIREÇÃO X | ÁREA DE AÇO MOMENTO POSITIVO\r\n    2.2 cm²/m\r\n\r\n"
            "  DIREÇÃO Y | ÁREA DE AÇO MOMENTO POSITIVO\r\n    1.6 cm²/m");
  EXPECT_TRUE(r.servicos.notas.empty());
}

TEST(LajeMacica, ValoresDoExemplo) {
  const Resultado r = Calcula(Exemplo());
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_EQ(r.servicos.mensagens.size(), 1u);  // only the summary: no exchange
  EXPECT_TRUE(r.resultado.camposReescritos.empty());
  EXPECT_NEAR(r.Valor("R1"), 5500, 1e-9);
  EXPECT_NEAR(r.Valor("R2"), 6600, 1e-9);
  EXPECT_NEAR(r.Valor("Mx+"), 4851.07, 0.01);
  EXPECT_NEAR(r.Valor("My+"), 3104.68, 0.01);
  EXPECT_EQ(r.Valor("Mx-"), 0);
  EXPECT_NEAR(r.Valor("Vrd1"), 46205, 1);
  // Named areas are in m²/m: 2.17 cm²/m is stored as 2.17e-4.
  EXPECT_NEAR(r.Valor("AS.Mx+"), 2.17e-4, 0.005e-4);
  EXPECT_NEAR(r.Valor("AS.My+"), 1.59e-4, 0.005e-4);
  EXPECT_EQ(r.resultado.Valor("AS.Xx-"), nullptr);
  EXPECT_NEAR(r.Valor("Flecha"), 0.00819, 0.00001);
  EXPECT_NEAR(r.Valor("FlechaLimite"), 0.016, 1e-12);
  // Every value a run publishes must be one the module declares.
  for (const ValorNomeado& v : r.resultado.valores)
    EXPECT_TRUE(ModuloLajeMacica().DeclaraValor(v.nome)) << v.nome;
  ASSERT_EQ(r.resultado.desenhos.size(), 1u);
  EXPECT_EQ(r.resultado.desenhos[0].titulo, "CASO 1");
}

TEST(LajeMacica, TrocaDeVaosReescreveOPainel) {
  const Resultado r = Calcula(Exemplo({{lm::kLx, "500"}, {lm::kLy, "400"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  ASSERT_EQ(r.resultado.camposReescritos.size(), 2u);
  std::map<std::string, std::string> campos;
  for (const auto& c : r.resultado.camposReescritos) campos[c.nome] = c.texto;
  // The exchange writes the swapped spans back to the panel's two span fields.
  EXPECT_EQ(campos[lm::kLx], "400");
  EXPECT_EQ(campos[lm::kLy], "500");
  EXPECT_NEAR(r.Valor("Mx+"), 4851.07, 0.01);
  EXPECT_TRUE(r.TemLinha("  Lx(m): 5"));  // the input block keeps the spans as typed

  // Cases 3 and 6 exchange too; 2, 4 and 5 keep Lx as the direction with more fixed edges.
  for (int caso : {3, 6}) {
    const Resultado t =
        Calcula(Exemplo({{lm::kLx, "500"}, {lm::kLy, "400"}, {"rC" + std::to_string(caso), "1"}}));
    EXPECT_EQ(t.resultado.camposReescritos.size(), 2u) << caso;
    // Lambda is Ly/Lx after any exchange: 500/400 = 1.25 when swapped, and 400/500 = 0.8 when
    // kept.
    EXPECT_NEAR(t.Valor("Lambda"), 1.25, 1e-12) << caso;
  }
  for (int caso : {2, 4, 5}) {
    const Resultado t =
        Calcula(Exemplo({{lm::kLx, "500"}, {lm::kLy, "400"}, {"rC" + std::to_string(caso), "1"}}));
    EXPECT_TRUE(t.resultado.camposReescritos.empty()) << caso;
    EXPECT_NEAR(t.Valor("Lambda"), 0.8, 1e-12) << caso;
  }
  const Resultado c2 = Calcula(Exemplo({{lm::kLx, "500"}, {lm::kLy, "400"}, {"rC2", "1"}}));
  EXPECT_TRUE(c2.TemLinha("    Adotando-se La=Lx e Lb=Ly, tem-se:"));  // 0.8 > 0.73
}

TEST(LajeMacica, CasosComMomentosNegativos) {
  for (int caso : {2, 4}) {
    // Cases 2 and 4 have a negative moment only across x: My- is printed as zero and only AS.Xx-
    // is published.
    const Resultado r = Calcula(Exemplo({{"rC" + std::to_string(caso), "1"}}));
    ASSERT_EQ(r.fim, FimDaExecucao::Concluida) << caso;
    EXPECT_TRUE(r.TemLinha("    :::My- = 0")) << caso;
    EXPECT_TRUE(r.TemLinha("      ny: --")) << caso;
    EXPECT_TRUE(r.TemLinha("    Mx- = -p * Sqr( lx ) * Kx / nx")) << caso;
    EXPECT_NE(r.resultado.Valor("AS.Xx-"), nullptr);
    EXPECT_EQ(r.resultado.Valor("AS.Xy-"), nullptr);
  }
  const Resultado r6 =
      Calcula(Exemplo({{lm::kH, "12"}, {lm::kD1, "3"}, {lm::kQ, "300"}, {"rC6", "1"}}));
  ASSERT_EQ(r6.fim, FimDaExecucao::Concluida);
  const std::string& resumo = r6.servicos.mensagens.back();
  EXPECT_NE(resumo.find("MOMENTO POSITIVO\r\n    1.4 cm²/m (Mínimo)"), std::string::npos);
  EXPECT_NE(resumo.find("DIREÇÃO Y | ÁREA DE AÇO MOMENTO NEGATIVO\r\n    2.1 cm²/m (Mínimo)"),
            std::string::npos);
  EXPECT_TRUE(r6.TemLinha("::DIMENSIONAMENTO PARA Xy-::"));
  EXPECT_TRUE(r6.TemLinha("    My- = -p * Sqr( lx ) * Ky * Sqr( lambda ) / ny"));
  // The R4 formula line appears for case 3 but not for case 6, with case 3's numbers 5500 and 4/5
  // filled in.
  EXPECT_FALSE(r6.TemLinha("      R4 = 0.18 * ( 2 - La / Lb ) * p * La"));
  const Resultado r3 = Calcula(Exemplo({{"rC3", "1"}}));
  EXPECT_TRUE(r3.TemLinha("      R4 = 0.18 * ( 2 - La / Lb ) * p * La"));
  EXPECT_TRUE(r3.TemLinha("      R4 = 0.18 * ( 2 - 4 / 5 ) * 5500 * 4"));
}

TEST(LajeMacica, LajeArmadaEmUmaDirecao) {
  // Lx 200 against Ly 400 takes the one-way branch, so the two-way line for M+ is absent.
  const Resultado r = Calcula(Exemplo({{lm::kLx, "200"}, {lm::kLy, "400"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_FALSE(r.TemLinha("  Laje armada em duas direções, então se adota para M+:"));
  const Resultado d = Calcula(Exemplo());
  EXPECT_TRUE(d.TemLinha("  Laje armada em duas direções, então se adota para M+:"));
}

TEST(LajeMacica, LajeFinaSemBitolaPermitida) {
  // H 5 cm allows no CA50 bar, so the heading prints with no bar lines, and the 0.9 floor is
  // stated in the memory.
  const Resultado r = Calcula(Exemplo({{lm::kH, "5"},
                                       {lm::kD1, "1.5"},
                                       {lm::kLx, "200"},
                                       {lm::kLy, "250"},
                                       {lm::kG, "0"},
                                       {lm::kQ, "50"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_TRUE(r.TemLinha("  BITOLA CA50 E ESPAÇAMENTO (cm)"));
  for (const auto& l : r.memoria) EXPECT_EQ(l.find("    Ø "), std::string::npos) << l;
  EXPECT_TRUE(r.TemLinha("  Como AS.Mínimo < 0.9 cm²/m , adota-se AS.Mínimo = 0.9 cm²/m !"));
}

TEST(LajeMacica, CargaAltaDaArmaduraDupla) {
  // Q 3000 pushes Mx+ into double reinforcement. The summary and the listings then show tension
  // and compression separately, and ASc.Mx+ is published.
  const Resultado r = Calcula(Exemplo({{lm::kQ, "3000"}, {lm::kH, "10"}, {lm::kD1, "2"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const std::string& resumo = r.servicos.mensagens.back();
  EXPECT_NE(resumo.find(" cm²/m  (Tração)\r\n    "), std::string::npos) << resumo;
  EXPECT_NE(resumo.find(" cm²/m  (Compressão)"), std::string::npos);
  EXPECT_TRUE(r.TemLinha("  BITOLA CA50 E ESPAÇAMENTO (cm) | ARMADURA TRACIONADA"));
  EXPECT_TRUE(r.TemLinha("  BITOLA CA50 E ESPAÇAMENTO (cm) | ARMADURA COMPRIMIDA"));
  EXPECT_NE(r.resultado.Valor("ASc.Mx+"), nullptr);
}

TEST(LajeMacica, AvisosQueNaoParam) {
  // Heavy load on a thin slab: shear warning that stays, deflection warning, the memory lines.
  const Resultado r =
      Calcula(Exemplo({{lm::kQ, "1000"}, {lm::kLx, "600"}, {lm::kLy, "700"}, {lm::kH, "12"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const Nota* flecha = r.BuscaNota("ATENÇÃO\r\nDEFORMAÇÃO MAIOR QUE LIMITE");
  ASSERT_NE(flecha, nullptr);
  EXPECT_EQ(flecha->TipoDaNota, kNotaAviso);
  EXPECT_TRUE(r.TemLinha("    :::ATENÇÃO! DEFORMAÇÃO MAIOR QUE LIMITE!"));

  const Resultado v = Calcula(Exemplo({{lm::kQ, "5300"}, {lm::kLx, "200"}, {lm::kLy, "250"}}));
  ASSERT_EQ(v.fim, FimDaExecucao::Concluida);
  const Nota* corte = v.BuscaNota("ATENÇÃO: CISALHAMENTO ALTO");
  ASSERT_NE(corte, nullptr);
  EXPECT_EQ(corte->TempoParaAutoFechar, 0);
  EXPECT_TRUE(v.TemLinha("  ATENÇÃO! Vsd > Vrd1 ! DEVE-SE DIMENSIONAR AO CISALHAMENTO!"));

  const Resultado p = Calcula(Exemplo({{lm::kGamaC, "1.5"}}));
  ASSERT_EQ(p.fim, FimDaExecucao::Concluida);
  EXPECT_TRUE(p.TemNota("ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4"));
}

TEST(LajeMacica, UnidadesSI) {
  // Same element in SI units with the switch on. Mx+ and p match the usual-unit run of
  // ValoresDoExemplo.
  const Resultado r = Calcula({{lm::kTipoAco, "1"},
                               {lm::kFck, "25"},
                               {lm::kLx, "4"},
                               {lm::kLy, "5"},
                               {lm::kH, "0.1"},
                               {lm::kD1, "0.025"},
                               {lm::kG, "1"},
                               {lm::kQ, "2"},
                               {lm::kD2, "0.01"},
                               {"rC1", "1"},
                               {lm::kUnidadesSI, "1"}});
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_NEAR(r.Valor("Mx+"), 4851.07, 0.01);
  EXPECT_NEAR(r.Valor("p"), 5500, 1e-9);
}

// Stops of the run, in the order the checks are made.
TEST(LajeMacica, Falhas) {
  // Each case stops either with a notice, found by exact text and checked for type, or with a
  // final message when nota is empty. tipo defaults to a warning.
  struct Caso {
    const char* nome;
    Campos campos;
    std::string nota;      // notice that stops, or
    std::string mensagem;  // message that stops
    int tipo = kNotaAviso;
  };
  const std::string dados = "DADOS INVÁLIDOS\r\n";
  const Caso casos[] = {
      {"sem aço", Exemplo({{lm::kTipoAco, "-1"}}), "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Aço",
       ""},
      {"H 4.9 cm", Exemplo({{lm::kH, "4.9"}, {lm::kD1, "1"}}), "",
       "ERRO\r\n\r\nAltura menor que 5cm."},
      {"H zero", Exemplo({{lm::kH, "0"}, {lm::kD1, "0"}}), "", "ERRO\r\n\r\nAltura menor que 5cm."},
      {"Lx 19.9", Exemplo({{lm::kLx, "19.9"}}), "",
       "ERRO\r\n\r\nDIMENSÃO X MENOR QUE 20cm\r\n\r\nVERIFIQUE UNIDADES DE ENTRADA"},
      {"Lx em metros", Exemplo({{lm::kLx, "4"}}), "",
       "ERRO\r\n\r\nDIMENSÃO X MENOR QUE 20cm\r\n\r\nVERIFIQUE UNIDADES DE ENTRADA"},
      {"Ly negativo", Exemplo({{lm::kLy, "-500"}}), "",
       "ERRO\r\n\r\nDIMENSÃO Y MENOR QUE 20cm\r\n\r\nVERIFIQUE UNIDADES DE ENTRADA"},
      {"D1 > H", Exemplo({{lm::kD1, "11"}}), "ERRO\r\n\r\nD1 MAIOR QUE H", "", kNotaErro},
      {"fck > 90", Exemplo({{lm::kFck, "901"}}),
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", "", kNotaErro},
      {"sem caso", Exemplo({{"rC1", "0"}}), "Antes de iniciar, informe os apoios da laje.", ""},
      {"D1 = H", Exemplo({{lm::kD1, "10"}}), "IMPOSSÍVEL DIMENSIONAR", "", kNotaErro},
      {"momento excessivo", Exemplo({{lm::kQ, "200000"}}), "IMPOSSÍVEL DIMENSIONAR", "", kNotaErro},
      {"comprimida tracionada", Exemplo({{lm::kQ, "2500"}, {lm::kD1, "3"}, {lm::kD2, "1"}}), "",
       "ERRO."},
      {"texto", Exemplo({{lm::kFck, "25a"}}), "INSTABILIDADE\r\nERRO 0", "", kNotaErro},
      {"GamaC zero", Exemplo({{lm::kGamaC, "0"}}),
       dados + "PONDERADORES DEVEM SER MAIORES QUE ZERO", ""},
      {"fck zero", Exemplo({{lm::kFck, "0"}}), dados + "FCK DEVE SER MAIOR QUE ZERO", ""},
      {"G negativo", Exemplo({{lm::kG, "-1"}}), dados + "CARGA PERMANENTE NÃO PODE SER NEGATIVA",
       ""},
      {"Q negativo", Exemplo({{lm::kQ, "-1"}}), dados + "SOBRECARGA NÃO PODE SER NEGATIVA", ""},
      {"D1 negativo", Exemplo({{lm::kD1, "-1"}}), dados + "D1 NÃO PODE SER NEGATIVO", ""},
      {"D2 negativo", Exemplo({{lm::kD2, "-1"}}), dados + "D2 NÃO PODE SER NEGATIVO", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const Resultado r = Calcula(c.campos);
    EXPECT_NE(r.fim, FimDaExecucao::Concluida);
    if (!c.nota.empty()) {
      const Nota* n = r.BuscaNota(c.nota);
      ASSERT_NE(n, nullptr) << (r.servicos.notas.empty() ? "" : r.servicos.notas.back().Texto);
      EXPECT_EQ(n->TipoDaNota, c.tipo);
    } else {
      ASSERT_FALSE(r.servicos.mensagens.empty());
      EXPECT_EQ(r.servicos.mensagens.back(), c.mensagem);
    }
    // A stopped run must not leave nan or inf text in the memory.
    for (const auto& l : r.memoria) {
      EXPECT_EQ(l.find("nan"), std::string::npos) << l;
      EXPECT_EQ(l.find("inf"), std::string::npos) << l;
    }
  }
}

TEST(LajeMacica, LimitesQuePassam) {
  // Limits that pass: H exactly 5, Lx 20 and fck 900. Against these, H 4.9, Lx 19.9 and fck 901
  // stop the run.
  EXPECT_EQ(Calcula(Exemplo({{lm::kH, "5"}, {lm::kD1, "1.5"}, {lm::kQ, "50"}})).fim,
            FimDaExecucao::Concluida);
  EXPECT_EQ(Calcula(Exemplo({{lm::kLx, "20"}, {lm::kLy, "25"}})).fim, FimDaExecucao::Concluida);
  EXPECT_EQ(Calcula(Exemplo({{lm::kG, "0"}, {lm::kQ, "0"}})).fim, FimDaExecucao::Concluida);
  EXPECT_EQ(Calcula(Exemplo({{lm::kFck, "900"}})).fim, FimDaExecucao::Concluida);
}

TEST(LajeMacica, CaixasDosCasosExclusivas) {
  const Painel& painel = PainelLajeMacica();
  Entradas e = Entradas::DoPainel(painel);
  e.Define("rC1", "1");
  // Ticking rC3 after rC1 leaves only rC3 on. Unticking rC3 then leaves no case selected.
  AoEditarLajeMacica(e, "rC1");
  e.Define("rC3", "1");
  AoEditarLajeMacica(e, "rC3");
  e.AplicaChaves(painel);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(e.Ligado("rC" + std::to_string(i)), i == 3) << i;
  e.Define("rC3", "0");
  AoEditarLajeMacica(e, "rC3");
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(e.Ligado("rC" + std::to_string(i))) << i;
}

TEST(LajeMacica, PainelComAGaleria) {
  const Painel& p = PainelLajeMacica();
  EXPECT_EQ(p.modulo, 5);
  EXPECT_EQ(p.exibirCriterios, "Switch2");
  for (int i = 1; i <= 6; ++i) {
    const ItemDoPainel* fig = p.Procura("pLaje" + std::to_string(i));
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->tipo, TipoDeControle::Figura);
    ASSERT_TRUE(fig->figura);
    EXPECT_FALSE(fig->figura->itens.empty());
    const ItemDoPainel* caixa = p.Procura("rC" + std::to_string(i));
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->tipo, TipoDeControle::CheckBox);
    EXPECT_EQ(caixa->legenda, "CASO " + std::to_string(i));
    EXPECT_EQ(caixa->tag, 501);
  }
  EXPECT_EQ(p.Procura(lm::kD2)->padrao, "1.0");
  EXPECT_TRUE(p.Procura(lm::kD2)->criterio);
  EXPECT_EQ(p.Procura(lm::kListarArmaduras)->padrao, "1");
  EXPECT_EQ(AdaptaUnidades(true, p.Procura(lm::kG)->legenda), "Permanente (KN/m²)");
  EXPECT_EQ(p.Procura(lm::kLy)->helpContext, 503);
}

TEST(LajeMacica, SemListarArmaduras) {
  // With listing off, the per-moment design blocks are absent and the memory ends with the summary
  // marked SOLUÇÃO!.
  const Resultado r = Calcula(Exemplo({{lm::kListarArmaduras, "0"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_FALSE(r.TemLinha("::DIMENSIONAMENTO PARA Mx+::"));
  EXPECT_EQ(r.memoria.back(),
            "  DIREÇÃO X | ÁREA DE AÇO MOMENTO POSITIVO\r\n    2.2 cm²/m      SOLUÇÃO!      "
            "\r\n\r\n  DIREÇÃO Y | ÁREA DE AÇO MOMENTO POSITIVO\r\n    1.6 cm²/m      SOLUÇÃO!"
            "      ");
}

TEST(LajeMacicaCli, CalculaOCaso3) {
  std::ostringstream out, err;
  // The CLI run needs the module code LM and one --campo per field. The same fields without a case
  // box make the run stop with exit code kSaidaInterrompida and the support notice in the output.
  const int codigo = trelix::cli::ExecutaCli(
      {"calcular",    "LM",       "--campo",    "LM_cTipoAco=1", "--campo",
       "LM_eFck=250", "--campo",  "LM_eLx=400", "--campo",       "LM_eLy=500",
       "--campo",     "LM_eH=10", "--campo",    "LM_eD1=2.5",    "--campo",
       "LM_eG=100",   "--campo",  "LM_eQ=200",  "--campo",       "rC3=1"},
      out, err);
  EXPECT_EQ(codigo, trelix::cli::kSaidaConcluida) << err.str() << out.str();
  EXPECT_NE(out.str().find("Marcus CASO 3"), std::string::npos);
  EXPECT_NE(out.str().find("DIMENSIONAMENTO PARA Xy-"), std::string::npos);

  std::ostringstream out2, err2;
  EXPECT_EQ(trelix::cli::ExecutaCli(
                {"calcular", "LM", "--campo", "LM_cTipoAco=1", "--campo", "LM_eFck=250", "--campo",
                 "LM_eLx=400", "--campo", "LM_eLy=500", "--campo", "LM_eH=10", "--campo",
                 "LM_eD1=2.5", "--campo", "LM_eG=100", "--campo", "LM_eQ=200"},
                out2, err2),
            trelix::cli::kSaidaInterrompida);
  EXPECT_NE(out2.str().find("Antes de iniciar, informe os apoios da laje."), std::string::npos);
}

}  // namespace
