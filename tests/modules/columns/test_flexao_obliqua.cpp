// Module 10, biaxial bending with placed bars: areas checked against hand equilibrium, the report
// lines, the bar grid that follows the count, every stop of the run and the rosette drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/execucao.h"
#include "core/formato.h"
#include "modules/columns/flexao_obliqua.h"
#include "tests/comum/golden.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

using Campos = std::map<std::string, std::string>;
using Grade = std::vector<std::vector<std::string>>;

struct Resultado {
  FimDaExecucao fim{};
  ServicosGravados servicos;
  std::vector<std::string> memoria;
  std::string resumo;
  ResultadoDoModulo saida;

  bool TemLinha(const std::string& linha) const {
    return std::find(memoria.begin(), memoria.end(), linha) != memoria.end();
  }
  double Valor(const char* nome) const {
    const ValorNomeado* v = saida.Valor(nome);
    EXPECT_NE(v, nullptr) << nome;
    return v ? v->valor : 0;
  }
  const Desenho* DesenhoChamado(const std::string& nome) const {
    for (const auto& d : saida.desenhos)
      if (d.nome == nome) return &d;
    return nullptr;
  }
};

// 20 × 50 cm, fck 250 kgf/cm², CA50, four bars 4 cm from the faces (usual units).
const Grade kQuatroBarras = {{"-6", "-21"}, {"6", "-21"}, {"6", "21"}, {"-6", "21"}};
// A 20 × 20 cm section with its four bars along the face y = +8 cm.
const Grade kQuatroBarrasNumaFace = {{"-6", "8"}, {"-2", "8"}, {"2", "8"}, {"6", "8"}};

Campos Secao(Campos alteracoes = {}) {
  Campos c = {{fo::kTipoAco, "1"}, {fo::kFck, "250"}, {fo::kBw, "20"}, {fo::kH, "50"},
              {fo::kFzk, "0"},     {fo::kMx, "0"},    {fo::kMy, "0"}};
  for (const auto& [k, v] : alteracoes) c[k] = v;
  return c;
}

Resultado Calcula(const Campos& campos, const Grade& grade = kQuatroBarras, double contagem = -1) {
  const Painel& painel = PainelFlexaoObliqua();
  Entradas e = Entradas::DoPainel(painel);
  for (const auto& [nome, valor] : campos) EXPECT_TRUE(e.Define(nome, valor)) << nome;
  e.Campo(fo::kGrade).celulas = grade;
  ReageFlexaoObliqua(e, fo::kGrade);
  if (contagem >= 0) e.Campo(fo::kBarras).valor = contagem;  // past the spin box's range
  e.AplicaChaves(painel);
  Resultado r;
  EstadoDaExecucao estado;
  estado.ModuloAtual = 10;
  r.fim = ExecutaCalculo(ModuloFlexaoObliqua(), e, r.servicos, estado);
  r.memoria = estado.slMemoriaDeCalculo;
  // The summary is the last message shown.
  if (r.fim == FimDaExecucao::Concluida && !r.servicos.mensagens.empty())
    r.resumo = r.servicos.mensagens.back();
  r.saida = estado.Resultado;
  return r;
}

constexpr double kLarguraDaBissecao = 1e-5;  // m², the design's final bracket

}  // namespace

// Uniform strain cases where equilibrium gives the area by hand:
// compression: Nsd = 0.85·fck/γc·Ac + As·Es·2‰ at the 2‰ limit (steel still elastic, 420 MPa);
// tension: Nsd = −As·fyk/γs, the concrete carrying nothing.
TEST(FlexaoObliqua, AreaDosCasosDeDeformacaoUniforme) {
  struct Caso {
    const char* nome;
    const char* Fzk;  // kgf
    double As;        // m²
    double Nsd;       // N
  };
  const double Nc = 0.85 * 25e6 / 1.4 * 0.2 * 0.5;
  const double NsdCompressao = Nc + 8e-4 * 420e6;
  const std::string fzkCompressao = std::to_string(NsdCompressao / 1.4 / 10);
  const Caso casos[] = {
      {"compressão centrada", fzkCompressao.c_str(), 8e-4, NsdCompressao},
      {"tração centrada", "-20000", 280000 / (500e6 / 1.15), -280000},
  };
  for (const auto& c : casos) {
    const Resultado r = Calcula(Secao({{fo::kFzk, c.Fzk}}));
    ASSERT_EQ(r.fim, FimDaExecucao::Concluida) << c.nome;
    EXPECT_NEAR(r.Valor("Nsd"), c.Nsd, 1e-3) << c.nome;
    const double As = r.Valor("AS");
    EXPECT_GE(As, c.As - 1e-9) << c.nome;
    EXPECT_LE(As, c.As + 1.5 * kLarguraDaBissecao) << c.nome;
    EXPECT_NEAR(r.Valor("AsMin"), 1e-4, 1e-12) << c.nome;
    EXPECT_NEAR(r.Valor("AsMax"), 8e-3, 1e-12) << c.nome;
    // Four bars of the smallest CA50 diameter whose area holds As / 4.
    const double bitola = r.Valor("Bitola");
    EXPECT_GE(3.14159265 * bitola * bitola / 4, As / 4) << c.nome;
  }
}

TEST(FlexaoObliqua, MemoriaEResumoDeQuatroBarras) {
  const double Nsd = 0.85 * 25e6 / 1.4 * 0.1 + 8e-4 * 420e6;
  const Resultado r = Calcula(Secao({{fo::kFzk, std::to_string(Nsd / 14)}, {fo::kMx, "1000"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  for (const char* linha : {"::DADOS DE ENTRADA::",
                            "  GamaC: 1.4",
                            "  GamaS: 1.15",
                            "  Fck(MPa): 25",
                            "  Fyk(MPa): 500",
                            "  Bw(m): 0.2",
                            "  H(m): 0.5",
                            "  Mxk(N.m): 10000",
                            "  Myk(N.m): 0",
                            "  Momento fletor de cálculo na direção X ( regra da mão direita ):",
                            "    Mxd = Mxk * GamaF",
                            "    Mxd = 10000 * 1.4",
                            "    :::Mxd = 14000 N.m",
                            "    :::Myd = 0 N.m",
                            "::LOCAÇÃO BARRAS DE AÇO | CG (0,0)::",
                            "    i      X(m)         Y(m)",
                            "    1      -0.0600      -0.2100",
                            "    3      0.0600      0.2100",
                            "::ESFORÇOS RESISTENTES::",
                            "::ARMADURA DE FLEXÃO COMPOSTA OBLÍQUA::"})
    EXPECT_TRUE(r.TemLinha(linha)) << linha;
  const double As = r.Valor("AS");
  const double bitola = r.Valor("Bitola");
  const double a1 = 3.141592653589793 * bitola * bitola / 4;
  EXPECT_TRUE(r.TemLinha("  AS.Necessário:   " + FormatFloat("0.00", As * 1e4) + " cm²  ( " +
                         FormatFloat("0.00", As / 4 * 1e4) + " cm² por barra )    SOLUÇÃO!   "));
  EXPECT_TRUE(r.TemLinha("  AS.Existente:    " + FormatFloat("0.00", 4 * a1 * 1e4) + " cm²  ( " +
                         FormatFloat("0.00", a1 * 1e4) + " cm² por barra ) -negrito"));
  EXPECT_TRUE(
      r.TemLinha("  Bitola ideal:     " + FormatFloat("0.##", bitola * 1000) + " mm -negrito"));
  // The glossary is the first entry.
  ASSERT_FALSE(r.memoria.empty());
  EXPECT_EQ(r.memoria.front().rfind("::CONVENÇÃO DE VARIÁVEIS::\r\n  Fck: tensão", 0), 0u);
  EXPECT_NE(r.memoria.front().find("  Bw: largura da seção\r\n  Observação: unidades em S.I.\r\n"),
            std::string::npos);
  // The summary is the memo of the rosette.
  EXPECT_NE(r.resumo.find("  Bitola comercial ideal:     "), std::string::npos);
  EXPECT_NE(r.resumo.find("\r\n\r\n\r\n\r\nESFORÇOS RESISTENTES\r\n  MxD.Máximo:   "),
            std::string::npos);
  EXPECT_GE(r.Valor("MxDMaximo"), 14000);
  EXPECT_LT(r.Valor("NdMinimo"), 0);
  EXPECT_GT(r.Valor("NdMaximo"), Nsd);
}

// One bar at the centroid under a small compression: AsMin (1 cm²) as a single 12.5 mm bar, and
// the report's single-bar lines without "por barra".
TEST(FlexaoObliqua, UmaBarraUsaALinhaSemPorBarra) {
  const Resultado r = Calcula(Secao({{fo::kFzk, "1000"}}), {{"0", "0"}});
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_TRUE(r.TemLinha("  AS.Necessário:   1.00 cm²      SOLUÇÃO!      "));
  EXPECT_TRUE(r.TemLinha("  AS.Existente:    1.23 cm²"));
  EXPECT_TRUE(r.TemLinha("  Bitola ideal:     12.5 mm -negrito"));
  EXPECT_EQ(r.resumo.rfind("  AS.Necessário:   1.00 cm²\r\n  AS.Existente:    1.23 cm²\r\n", 0),
            0u);
}

TEST(FlexaoObliqua, ParadasDaExecucao) {
  struct Caso {
    const char* nome;
    Campos campos;
    Grade grade;
    double contagem;
    std::string texto;  // notice or message
  };
  const std::string semArranjo =
      "Nenhum arranjo de bitola comercial viável.\r\n\r\nModifique a seção ou locação de "
      "armaduras.";
  const Caso casos[] = {
      {"coordenada vazia",
       Secao(),
       {{"-6", "-21"}, {"6", ""}},
       -1,
       "Antes de iniciar, preencha todas as coordenadas das barras de aço."},
      {"fck acima de 50 MPa", Secao({{fo::kFck, "510"}}), kQuatroBarras, -1,
       "Fck MAIOR QUE 50 MPa\r\nREDIMENSIONE"},
      {"barra fora da seção",
       Secao(),
       {{"-6", "-21"}, {"10.5", "0"}},
       -1,
       "DADOS INVÁLIDOS\r\nBARRA 2 FORA DA SEÇÃO"},
      {"largura zero",
       Secao({{fo::kBw, "0"}}),
       {{"0", "0"}},
       -1,
       "DADOS INVÁLIDOS\r\nDIMENSÕES DA SEÇÃO DEVEM SER MAIORES QUE ZERO"},
      {"altura negativa",
       Secao({{fo::kH, "-50"}}),
       {{"0", "0"}},
       -1,
       "DADOS INVÁLIDOS\r\nDIMENSÕES DA SEÇÃO DEVEM SER MAIORES QUE ZERO"},
      {"fck negativo", Secao({{fo::kFck, "-250"}}), kQuatroBarras, -1,
       "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO"},
      {"gama zero", Secao({{fo::kGamaS, "0"}}), kQuatroBarras, -1,
       "DADOS INVÁLIDOS\r\nPONDERADORES DEVEM SER MAIORES QUE ZERO"},
      {"taxa mínima zero", Secao({{fo::kAreaMinima, "0"}}), kQuatroBarras, -1,
       "DADOS INVÁLIDOS\r\nTAXAS DE ARMADURA DEVEM SER MAIORES QUE ZERO"},
      {"taxas trocadas", Secao({{fo::kAreaMinima, "4"}, {fo::kAreaMaxima, "1"}}), kQuatroBarras, -1,
       "DADOS INVÁLIDOS\r\nTAXA MÍNIMA MAIOR QUE A TAXA MÁXIMA"},
      {"nenhuma barra", Secao(), kQuatroBarras, 0,
       "DADOS INVÁLIDOS\r\nQUANTIDADE DE BARRAS DEVE SER MAIOR QUE ZERO"},
      {"coordenada que não é número",
       Secao(),
       {{"-6", "abc"}},
       -1,
       "DADOS INVÁLIDOS\r\nCOORDENADA DA BARRA 1 NÃO É UM NÚMERO"},
      // A bar at the centroid gives no lever arm: the moment needs more than AsMax.
      {"sem solução entre as taxas", Secao({{fo::kMx, "20000"}}), {{"0", "0"}}, -1, semArranjo},
      {"tração acima de AsMax", Secao({{fo::kFzk, "-1000000"}}), kQuatroBarras, -1, semArranjo},
      // The design holds 1 967 kN with a tilted plane, but the section's largest force, uniform
      // 2‰ with four 32 mm bars, is 0.85·fcd·Ac + As·420 MPa = 1 958 279 N.
      {"força de cálculo acima da máxima da seção",
       Secao({{fo::kH, "20"}, {fo::kFzk, "140500"}, {fo::kMx, "-7900"}}), kQuatroBarrasNumaFace, -1,
       "FORÇA NORMAL DE CÁLCULO ACIMA DA MÁXIMA DA SEÇÃO\r\nNsd: 1967000.000 N\r\n"
       "Nd.Máximo: 1958279.044 N\r\nREDIMENSIONE"},
  };
  for (const auto& c : casos) {
    const Resultado r = Calcula(c.campos, c.grade, c.contagem);
    EXPECT_EQ(r.fim, FimDaExecucao::Interrompida) << c.nome;
    std::vector<std::string> textos = r.servicos.mensagens;
    for (const auto& n : r.servicos.notas) textos.push_back(n.Texto);
    EXPECT_NE(std::find(textos.begin(), textos.end(), c.texto), textos.end()) << c.nome;
    EXPECT_TRUE(r.saida.valores.empty()) << c.nome;
    EXPECT_FALSE(std::any_of(r.memoria.begin(), r.memoria.end(), [](const std::string& l) {
      return l.find("SOLUÇÃO!") != std::string::npos;
    })) << c.nome;
  }
}

// Just below the section's largest force the same section is designed and approved.
TEST(FlexaoObliqua, ForcaLogoAbaixoDaMaximaEhAprovada) {
  const Resultado r = Calcula(Secao({{fo::kH, "20"}, {fo::kFzk, "139000"}, {fo::kMx, "-7900"}}),
                              kQuatroBarrasNumaFace);
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_NEAR(r.Valor("Nsd"), 1946000, 1e-6);
  EXPECT_GE(r.Valor("NdMaximo"), r.Valor("Nsd"));
  EXPECT_NEAR(r.Valor("NdMaximo"), 1958279.044, 1e-3);
  EXPECT_TRUE(r.TemLinha("  Nd.Máximo:     1958279.044 N"));
}

// Like the pile capacity, the module opens on its own results (the rosette, the bar table); the
// report is still written for its tab.
TEST(FlexaoObliqua, EntregaAbreOsResultadosDoModulo) {
  EXPECT_FALSE(ModuloFlexaoObliqua().memoriaNaEntrega);
  const Resultado r = Calcula(Secao({{fo::kFzk, "50000"}, {fo::kMx, "3000"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  EXPECT_NE(r.DesenhoChamado("roseta"), nullptr);
  EXPECT_FALSE(r.saida.tabelas.empty());
  EXPECT_TRUE(r.TemLinha("::ARMADURA DE FLEXÃO COMPOSTA OBLÍQUA::"));
}

TEST(FlexaoObliqua, PonderadoresForaDoPadraoAvisamESeguem) {
  const Resultado r = Calcula(Secao({{fo::kGamaC, "1.5"}, {fo::kFzk, "1000"}}));
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  ASSERT_FALSE(r.servicos.notas.empty());
  EXPECT_EQ(r.servicos.notas.front().Texto,
            "ATENÇÃO: Verifique os ponderadores.\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4");
  EXPECT_EQ(r.servicos.notas.front().TempoParaAutoFechar, 3000);
}

// The grid typed as a whole ("X,Y" or "n,X,Y" rows) sets the bar count; the count resizes it.
TEST(FlexaoObliqua, GradeSegueAQuantidadeDeBarras) {
  const Grade normalizada =
      NormalizaGradeDeBarras({{"Nº", "X", "Y"}, {"7", "1", "2"}, {"3", "4"}, {"", ""}});
  EXPECT_EQ(normalizada, (Grade{{"Nº", "X", "Y"}, {"1", "1", "2"}, {"2", "3", "4"}}));
  // A row of another shape keeps its text where the run reads a coordinate (and refuses it).
  EXPECT_EQ(NormalizaGradeDeBarras({{"1", "2", "3", "4"}})[1],
            (std::vector<std::string>{"1", "1,2,3,4", ""}));
  EXPECT_EQ(GradeComBarras(normalizada, 3).back(), (std::vector<std::string>{"3", "0.0", "0.0"}));
  EXPECT_EQ(GradeComBarras(normalizada, 1).size(), 2u);

  const Painel& painel = PainelFlexaoObliqua();
  Entradas e = Entradas::DoPainel(painel);
  e.Campo(fo::kGrade).celulas = {{"1", "-5", "5"}, {"2", "5", "5"}, {"3", "0", "-5"}};
  ReageFlexaoObliqua(e, fo::kGrade);
  EXPECT_EQ(e.Campo(fo::kBarras).valor, 3);
  ASSERT_TRUE(e.Define(fo::kBarras, "5"));
  ReageFlexaoObliqua(e, fo::kBarras);
  EXPECT_EQ(e.Campo(fo::kGrade).celulas.size(), 6u);
  EXPECT_EQ(e.Campo(fo::kGrade).celulas[3], (std::vector<std::string>{"3", "0", "-5"}));
  // The spin box brings a count outside its range to the nearest end.
  ASSERT_TRUE(e.Define(fo::kBarras, "0"));
  EXPECT_EQ(e.Campo(fo::kBarras).valor, 1);
  ASSERT_TRUE(e.Define(fo::kBarras, "1e9"));
  EXPECT_EQ(e.Campo(fo::kBarras).valor, fo::kMaximoDeBarras);
}

// "Seção no diagrama": the section is drawn behind the rosette at 0.3 opacity, or not at all.
TEST(FlexaoObliqua, SecaoSobARoseta) {
  const Resultado com =
      Calcula(Secao({{fo::kFzk, "50000"}, {fo::kMx, "3000"}, {fo::kMy, "-1000"}}));
  const Resultado sem = Calcula(
      Secao({{fo::kFzk, "50000"}, {fo::kMx, "3000"}, {fo::kMy, "-1000"}, {fo::kPlotarSecao, "0"}}));
  ASSERT_EQ(com.fim, FimDaExecucao::Concluida);
  ASSERT_EQ(sem.fim, FimDaExecucao::Concluida);
  const Desenho* secao = com.DesenhoChamado("secao");
  const Desenho* rosetaCom = com.DesenhoChamado("roseta");
  const Desenho* rosetaSem = sem.DesenhoChamado("roseta");
  ASSERT_TRUE(secao && rosetaCom && rosetaSem);
  // Behind the rosette goes the section itself (concrete, stirrup, bars: up to the last bar), not
  // its dimension lines and labels.
  size_t daSecao = 0;
  for (size_t i = 0; i < secao->itens.size(); ++i)
    if (std::holds_alternative<Circulo>(secao->itens[i])) daSecao = i + 1;
  ASSERT_GT(daSecao, 0u);
  ASSERT_LT(daSecao, secao->itens.size());  // the result's section carries its dimensions
  ASSERT_EQ(rosetaCom->itens.size(), rosetaSem->itens.size() + daSecao);
  // The concrete, first item of the section, comes first and faded.
  const auto* concreto = std::get_if<Poligono>(&rosetaCom->itens.front());
  const auto* original = std::get_if<Poligono>(&secao->itens.front());
  ASSERT_TRUE(concreto && original && concreto->preenchimento && original->preenchimento);
  EXPECT_NEAR(concreto->preenchimento->alfa, 0.3 * original->preenchimento->alfa, 1e-12);
  // Centred on the view (the origin of the moments), with the section's proportions, within 70 %
  // of the view.
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Ponto& p : concreto->pontos)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  const CaixaDeVista& v = rosetaCom->vista;
  EXPECT_NEAR((x0 + x1) / 2, (v.xMin + v.xMax) / 2, 1e-9 * v.Largura());
  EXPECT_NEAR((y0 + y1) / 2, (v.yMin + v.yMax) / 2, 1e-9 * v.Altura());
  EXPECT_NEAR((x1 - x0) / (y1 - y0), 20.0 / 50.0, 1e-6);
  EXPECT_LE(y1 - y0, 0.7 * v.Altura() + 1e-12);
  EXPECT_LE(x1 - x0, 0.7 * v.Largura() + 1e-12);
  // The design point (kN·m) sits inside the view.
  EXPECT_LE(std::abs(com.Valor("Mxd")) / 1000, rosetaSem->vista.xMax);
  EXPECT_LE(std::abs(com.Valor("Myd")) / 1000, rosetaSem->vista.yMax);
}

// The panel item by item against its record (TRELIX_REGRAVA_GOLDEN=1 rewrites it and fails).
TEST(FlexaoObliqua, PainelGolden) {
  std::ostringstream o;
  for (const ItemDoPainel& i : PainelFlexaoObliqua().itens)
    teste::DescreveItemDoPainel(o, i, i.figura ? "figura" : "");
  teste::ComparaComArquivo("flexao_obliqua_painel.txt", o.str(), "TRELIX_REGRAVA_GOLDEN");
}
