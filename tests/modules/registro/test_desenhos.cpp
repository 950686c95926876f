// The drawings of a typical element of every module, in both unit systems: no two labels overlap,
// every label lies in the view, sections are to scale, and each section carries its dimension
// lines in the panel's unit and its bar labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "core/digitacao.h"
#include "core/entradas.h"
#include "core/execucao.h"
#include "core/formato.h"
#include "modules/registro.h"
#include "modules/slabs/marcus.h"
#include "tests/projects/casos_tipicos.h"

using namespace trelix;

namespace {

constexpr double kTol = 1e-9;

struct Rodada {
  FimDaExecucao fim;
  ResultadoDoModulo resultado;
};

// The typical element typed as a user types it, the units switch turned on afterwards when `si`.
Rodada Roda(const testes::ElementoTipico& c, bool si) {
  const DefinicaoDoModulo& m = *ModuloRegistrado(c.modulo);
  const PainelDoModulo p = m.Paineis().at(static_cast<size_t>(c.painel));
  Entradas e = Entradas::DoPainel(*p.painel);
  auto reage = [&](const std::string& campo) {
    e.AplicaChaves(*p.painel);
    if (p.aoEditar) p.aoEditar(e, campo);
  };
  reage("");
  for (const auto& [nome, valor] : c.campos) {
    DefineCampo(e, nome, valor);
    reage(nome);
  }
  if (si && e.DefineUnidadesSI(true)) reage(e.ChaveDeUnidades());
  ServicosGravados s;
  EstadoDaExecucao estado;
  estado.ModuloAtual = m.numero;
  OpcoesDaExecucao op;
  op.painel = c.painel;
  const FimDaExecucao fim = ExecutaCalculo(m, e, s, estado, op);
  return {fim, estado.Resultado};
}

std::vector<std::string> Textos(const Desenho& d) {
  std::vector<std::string> r;
  for (const auto& p : d.itens)
    if (auto* t = std::get_if<Texto>(&p)) r.push_back(t->texto);
  return r;
}

bool Tem(const Desenho& d, const std::string& texto) {
  const auto t = Textos(d);
  return std::find(t.begin(), t.end(), texto) != t.end();
}

// The first text of the drawing matching `padrao`, empty when none does.
std::string Procura(const Desenho& d, const std::string& padrao) {
  const std::regex re(padrao);
  for (const std::string& t : Textos(d))
    if (std::regex_match(t, re)) return t;
  return {};
}

void SemSobreposicaoENaVista(const Desenho& d) {
  std::vector<std::pair<Retangulo, std::string>> caixas;
  for (const auto& p : d.itens)
    if (auto* t = std::get_if<Texto>(&p)) caixas.push_back({CaixaDoTexto(*t), t->texto});
  for (size_t i = 0; i < caixas.size(); ++i) {
    for (size_t k = i + 1; k < caixas.size(); ++k)
      EXPECT_FALSE(caixas[i].first.Sobrepoe(caixas[k].first))
          << d.nome << ": \"" << caixas[i].second << "\" sobre \"" << caixas[k].second << "\"";
    const Retangulo& r = caixas[i].first;
    const double folga = 1e-6 * std::max(d.vista.Largura(), d.vista.Altura());
    EXPECT_TRUE(r.x0 >= d.vista.xMin - folga && r.x1 <= d.vista.xMax + folga &&
                r.y0 >= d.vista.yMin - folga && r.y1 <= d.vista.yMax + folga)
        << d.nome << ": \"" << caixas[i].second << "\" fora da vista";
  }
}

const Desenho* Chamado(const ResultadoDoModulo& r, const std::string& nome) {
  for (const Desenho& d : r.desenhos)
    if (d.nome == nome) return &d;
  return nullptr;
}

std::string Cota(double metros, bool si) {
  return si ? FormatFloat("#####0.###", metros) + " m"
            : FormatFloat("#####0.#", 100 * metros) + " cm";
}

double Valor(const ResultadoDoModulo& r, const std::string& nome) {
  const ValorNomeado* v = r.Valor(nome);
  EXPECT_NE(v, nullptr) << nome;
  return v ? v->valor : 0;
}

}  // namespace

TEST(Desenhos, RotulosSemSobreposicaoEEmEscala) {
  // Sections and plans are drawn in metres; diagrams have no scale.
  const std::set<std::string> emEscala = {"secao-t", "secao-nervurada", "sapata", "secao"};
  std::set<std::string> vistos;
  for (bool si : {false, true})
    for (const auto& c : testes::ElementosTipicos()) {
      SCOPED_TRACE("módulo " + std::to_string(c.modulo) + (si ? " SI" : ""));
      const Rodada r = Roda(c, si);
      ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
      for (const Desenho& d : r.resultado.desenhos) {
        SemSobreposicaoENaVista(d);
        const std::string base =
            d.nome.rfind("secao-", 0) == 0 && d.nome != "secao-t" && d.nome != "secao-nervurada"
                ? "secao"
                : d.nome;
        vistos.insert(base);
        if (emEscala.count(base)) {
          ASSERT_TRUE(d.metrosPorUnidade.has_value()) << d.nome;
          EXPECT_NEAR(*d.metrosPorUnidade, 1, kTol) << d.nome;
        } else {
          EXPECT_FALSE(d.metrosPorUnidade.has_value()) << d.nome;
        }
      }
    }
  for (const char* nome :
       {"secao-t", "secao-nervurada", "sapata", "secao", "diagrama-sondagem", "momentos"})
    EXPECT_TRUE(vistos.count(nome)) << nome;
  // The support-case figures of the solid slab panel.
  for (int caso = 1; caso <= 6; ++caso) SemSobreposicaoENaVista(lajes::DesenhoDoCasoDeApoio(caso));
}

TEST(Desenhos, CotasNaUnidadeDoPainelERotulosDasBarras) {
  std::map<int, const testes::ElementoTipico*> tipico;
  for (const auto& c : testes::ElementosTipicos())
    if (!tipico.count(c.modulo)) tipico[c.modulo] = &c;
  for (bool si : {false, true}) {
    SCOPED_TRACE(si ? "SI" : "usuais");
    {  // T section typed bw 20, bf 80, H 50, hf 10 cm.
      const Rodada r = Roda(*tipico.at(3), si);
      const Desenho* d = Chamado(r.resultado, "secao-t");
      ASSERT_NE(d, nullptr);
      for (const auto& [nome, m] : std::vector<std::pair<std::string, double>>{
               {"bw", 0.20}, {"bf", 0.80}, {"h", 0.50}, {"hf", 0.10}})
        EXPECT_TRUE(Tem(*d, nome + " = " + Cota(m, si))) << nome;
      EXPECT_TRUE(Tem(*d, "LN: x = " + Cota(Valor(r.resultado, "X"), si)));
      EXPECT_NE(Procura(*d, "\\d+ Ø [0-9.]+"), "");
    }
    {  // Ribbed slab: rib 10/14, spacing 60, flange 5, rib height 25 cm.
      const Rodada r = Roda(*tipico.at(6), si);
      const Desenho* d = Chamado(r.resultado, "secao-nervurada");
      ASSERT_NE(d, nullptr);
      for (const auto& [nome, m] : std::vector<std::pair<std::string, double>>{
               {"Ni", 0.10}, {"Ns", 0.14}, {"De", 0.60}, {"Hm", 0.05}, {"Hn", 0.25}})
        EXPECT_TRUE(Tem(*d, nome + " = " + Cota(m, si))) << nome;
      EXPECT_TRUE(Tem(*d, "As,x = " + UmaCasa(Valor(r.resultado, "AS.X") * 1e4) + " cm²/nervura"));
    }
    {  // Column 20 × 40, cover 3 cm: every solution card's section.
      const Rodada r = Roda(*tipico.at(7), si);
      int secoes = 0;
      for (const Desenho& d : r.resultado.desenhos) {
        if (d.nome.rfind("secao-", 0) != 0) continue;
        ++secoes;
        EXPECT_TRUE(Tem(d, Cota(0.20, si))) << d.nome;
        EXPECT_TRUE(Tem(d, Cota(0.40, si))) << d.nome;
        EXPECT_TRUE(Tem(d, "c = " + Cota(0.03, si))) << d.nome;
        // The bar label is the card title's arrangement: "8 Ø 16 - 3/3 - 2.01%".
        const std::string barras = d.titulo.substr(0, d.titulo.find(" - "));
        EXPECT_TRUE(Tem(d, barras)) << d.nome << " " << barras;
      }
      EXPECT_GT(secoes, 0);
    }
    {  // Footing: plan sizes and heights as the run found them, bars of both directions.
      const Rodada r = Roda(*tipico.at(8), si);
      const Desenho* d = Chamado(r.resultado, "sapata");
      ASSERT_NE(d, nullptr);
      for (const char* nome : {"Xsap", "Ysap", "Ht", "H0"})
        EXPECT_TRUE(Tem(*d, std::string(nome) + " = " + Cota(Valor(r.resultado, nome), si)))
            << nome;
      EXPECT_NE(Procura(*d, "X: Ø [0-9.]+ c/[0-9.]+"), "");
      EXPECT_NE(Procura(*d, "Y: Ø [0-9.]+ c/[0-9.]+"), "");
    }
    {  // Biaxial bending: the section 20 × 40 with its four bars.
      const Rodada r = Roda(*tipico.at(10), si);
      const Desenho* d = Chamado(r.resultado, "secao");
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(Tem(*d, Cota(0.20, si)));
      EXPECT_TRUE(Tem(*d, Cota(0.40, si)));
      EXPECT_NE(Procura(*d, "4 Ø [0-9.]+"), "");
      const Desenho* roseta = Chamado(r.resultado, "roseta");
      ASSERT_NE(roseta, nullptr);
      ASSERT_TRUE(roseta->exploracao.has_value());
      EXPECT_EQ(roseta->exploracao->unidade, " kN·m");
      EXPECT_NE(roseta->titulo.find(" kN"), std::string::npos);
      EXPECT_EQ(roseta->titulo.find("KN"), std::string::npos);
    }
  }
  // Moments in the panel's unit: the same diagram reads in kgf·m, or in kN·m (1 kN·m = 100 kgf·m).
  std::map<bool, double> positivo;
  for (bool si : {false, true}) {
    const Rodada r = Roda(*tipico.at(11), si);
    const Desenho* d = Chamado(r.resultado, "momentos");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->titulo.find(si ? "(kN·m)" : "(kgf·m)"), std::string::npos) << d->titulo;
    const std::string m = Procura(*d, "M\\+ = [0-9.]+");
    ASSERT_NE(m, "");
    positivo[si] = std::stod(m.substr(4));
  }
  EXPECT_GT(positivo[false], 0);
  EXPECT_NEAR(positivo[false] / 100, positivo[true], 0.01);
}

// The pile log's legend is written as big as the table's own texts.
TEST(Desenhos, LegendaDaSondagemLegivel) {
  const testes::ElementoTipico* cc = nullptr;
  for (const auto& c : testes::ElementosTipicos())
    if (c.modulo == 9) cc = &c;
  ASSERT_NE(cc, nullptr);
  const Rodada r = Roda(*cc, false);
  const Desenho* d = Chamado(r.resultado, "diagrama-sondagem");
  ASSERT_NE(d, nullptr);
  double tabela = 0;
  std::map<std::string, double> legenda;
  for (const auto& p : d->itens)
    if (auto* t = std::get_if<Texto>(&p)) {
      if (t->texto == "SOLO") tabela = t->altura;
      for (const char* nome : {"Aoki & Velloso", "Decourt & Quaresma", "Cabral & Antunes", "Média"})
        if (t->texto == nome) legenda[nome] = t->altura;
    }
  ASSERT_GT(tabela, 0);
  ASSERT_EQ(legenda.size(), 4u);
  for (const auto& [nome, altura] : legenda) EXPECT_GE(altura, tabela) << nome;
}
