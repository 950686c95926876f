// Every registered module keeps the rules the window, the user content file and the command line
// rely on: names with the module's prefix and unique across the program, required fields present
// on the panel, help contexts in the module's range and in input order, the catalogue's input
// lists, declared named values, and no crash on a panel filled with ones.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/catalogo.h"
#include "core/entradas.h"
#include "core/execucao.h"
#include "modules/registro.h"

using namespace trelix;

namespace {

// Names the program has always used outside the module prefix (kept: saved files hold them).
const std::set<std::string> kNomesHistoricos = {
    "Switch7",  // module 7's criteria switch
    "Switch6",  // module 10's criteria switch
    // Module 12: the column tab's steel combo and the criteria switches of its three tabs.
    "ComboBox1", "Switch8", "Switch9", "Switch10",
    // Module 5: its criteria switch, the support-case check boxes and their pictures.
    "Switch2", "rC1", "rC2", "rC3", "rC4", "rC5", "rC6", "pLaje1", "pLaje2", "pLaje3", "pLaje4",
    "pLaje5", "pLaje6",
    // Module 6: its criteria switch and the five edits on the rib section.
    "Switch4", "eNs", "eNi", "eDe", "eHm", "eHn"};

bool ComecaCom(const std::string& nome, std::string_view prefixo) {
  return nome.compare(0, prefixo.size(), prefixo) == 0;
}

// Module 10 names its bar grid with "FO_"; every other module has one prefix.
bool PrefixoDoModulo(int numero, const std::string& nome) {
  if (ComecaCom(nome, Catalogo()[static_cast<size_t>(numero)].prefixo)) return true;
  if (numero == 10 && ComecaCom(nome, "FO_")) return true;
  return kNomesHistoricos.count(nome) != 0;
}

}  // namespace

TEST(Conformidade, HaModulosRegistrados) {
  EXPECT_FALSE(ModulosDisponiveis().empty());
}

TEST(Conformidade, NomesComPrefixoDoModuloEUnicosNoPrograma) {
  std::map<std::string, int> dono;
  for (int n : ModulosDisponiveis()) {
    const DefinicaoDoModulo& m = *ModuloRegistrado(n);
    EXPECT_EQ(m.numero, n);
    for (const PainelDoModulo& p : m.Paineis()) {
      ASSERT_NE(p.painel, nullptr) << "módulo " << n;
      EXPECT_TRUE(p.calcula) << "módulo " << n << ", painel " << p.aba;
      EXPECT_EQ(p.painel->modulo, n);
      for (const ItemDoPainel& item : p.painel->itens) {
        if (item.nome.empty()) continue;
        SCOPED_TRACE(item.nome);
        EXPECT_TRUE(PrefixoDoModulo(n, item.nome)) << "módulo " << n;
        auto [it, novo] = dono.emplace(item.nome, n);
        EXPECT_TRUE(novo) << "também no módulo " << it->second;
      }
      for (const std::string& chave : {p.painel->unidadesSI, p.painel->exibirCriterios})
        if (!chave.empty()) {
          EXPECT_NE(p.painel->Procura(chave), nullptr) << chave;
        }
    }
  }
}

TEST(Conformidade, CamposReferidosExistemNoPainel) {
  for (int n : ModulosDisponiveis())
    for (const PainelDoModulo& p : ModuloRegistrado(n)->Paineis())
      for (const ItemDoPainel& item : p.painel->itens) {
        if (!item.habilitadoPor.empty()) {
          EXPECT_NE(p.painel->Procura(item.habilitadoPor), nullptr) << item.nome;
        }
        if (item.tipo == TipoDeControle::Combo) {
          EXPECT_FALSE(item.itens.empty()) << item.nome;
          EXPECT_LT(std::stoi(item.padrao.empty() ? "-1" : item.padrao),
                    static_cast<int>(item.itens.size()))
              << item.nome;
        }
        if (item.tipo == TipoDeControle::Figura) {
          EXPECT_NE(item.figura, nullptr) << item.nome;
        }
        // A unit kind only means something where the caption shows the unit it reads.
        if (item.unidade != Unidade::Nenhuma) {
          EXPECT_NE(AdaptaUnidades(true, item.legenda), item.legenda) << item.nome;
        }
      }
}

// A panel's sign convention explains typed fields of that panel, and has something to show.
TEST(Conformidade, ConvencaoDeSinaisExplicaCamposDoPainel) {
  int comConvencao = 0;
  for (int n : ModulosDisponiveis())
    for (const PainelDoModulo& p : ModuloRegistrado(n)->Paineis()) {
      if (!p.painel->convencao) continue;
      ++comConvencao;
      const ConvencaoDosCampos& c = *p.painel->convencao;
      EXPECT_FALSE(c.botao.empty()) << c.nome;
      EXPECT_NE(c.desenho, nullptr) << c.nome;
      EXPECT_FALSE(c.notas.empty()) << c.nome;
      EXPECT_FALSE(c.campos.empty()) << c.nome;
      for (const std::string& campo : c.campos) {
        const ItemDoPainel* item = p.painel->Procura(campo);
        ASSERT_NE(item, nullptr) << campo;
        EXPECT_EQ(item->tipo, TipoDeControle::Edit) << campo;
      }
    }
  EXPECT_GE(comConvencao, 1);  // the column's
}

TEST(Conformidade, HelpContextNaFaixaDoModuloENaOrdemDeEntrada) {
  for (int n : ModulosDisponiveis()) {
    std::set<int> vistos;
    for (const PainelDoModulo& p : ModuloRegistrado(n)->Paineis()) {
      int anterior = 0;
      for (const ItemDoPainel& item : p.painel->itens) {
        if (item.tipo != TipoDeControle::Edit || item.helpContext <= 0) continue;
        SCOPED_TRACE(item.nome);
        EXPECT_GT(item.helpContext, n * 100);
        EXPECT_LT(item.helpContext, n * 100 + 100);
        EXPECT_GT(item.helpContext, anterior);
        EXPECT_TRUE(vistos.insert(item.helpContext).second);
        anterior = item.helpContext;
      }
    }
  }
}

TEST(Conformidade, PaineisSaoAsListasDoCatalogo) {
  for (int n : ModulosDisponiveis()) {
    const ModuloDoCatalogo& cat = Catalogo()[static_cast<size_t>(n)];
    const auto paineis = ModuloRegistrado(n)->Paineis();
    ASSERT_EQ(paineis.size(), cat.listasDeEntrada.size()) << "módulo " << n;
    for (size_t i = 0; i < paineis.size(); ++i) {
      EXPECT_EQ(paineis[i].painel->listaDeEntrada, cat.listasDeEntrada[i]);
      EXPECT_FALSE(paineis[i].aba.empty());
    }
  }
}

// Every empty edit typed as "1", every unchosen combo on its first item: whatever the module
// decides, it must not end in the failure path, and every value it reports must be declared.
TEST(Conformidade, PainelPreenchidoComUnsNaoTerminaEmInstabilidade) {
  for (int n : ModulosDisponiveis()) {
    const DefinicaoDoModulo& m = *ModuloRegistrado(n);
    const auto paineis = m.Paineis();
    for (size_t k = 0; k < paineis.size(); ++k) {
      SCOPED_TRACE("módulo " + std::to_string(n) + ", painel " + paineis[k].aba);
      Entradas e = Entradas::DoPainel(*paineis[k].painel);
      for (EstadoDoCampo& c : e.Campos()) {
        if (c.tipo == TipoDeControle::Edit && c.texto.empty()) c.texto = "1";
        if (c.tipo == TipoDeControle::Combo && c.indice < 0 && c.numeroDeItens > 0) c.indice = 0;
      }
      e.AplicaChaves(*paineis[k].painel);
      ServicosGravados s;
      EstadoDaExecucao estado;
      OpcoesDaExecucao op;
      op.painel = static_cast<int>(k);
      const FimDaExecucao fim = ExecutaCalculo(m, e, s, estado, op);
      EXPECT_NE(fim, FimDaExecucao::Instabilidade);
      for (const ValorNomeado& v : estado.Resultado.valores)
        EXPECT_TRUE(m.DeclaraValor(v.nome)) << v.nome;
      for (const CampoReescrito& c : estado.Resultado.camposReescritos)
        EXPECT_TRUE(e.Existe(c.nome)) << c.nome;
    }
  }
}
