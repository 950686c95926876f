// Every panel of every registered module, item by item with every member, and every module's
// table of named values, against data/golden_paineis.txt: panels built from shared rows and
// shared value descriptors stay the panels and the names the user and the scripts know.
// TRELIX_GRAVA_GOLDEN=1 in the environment rewrites the file (and fails, so a rewrite is
// reviewed).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/execucao.h"
#include "modules/registro.h"
#include "tests/comum/golden.h"

using namespace trelix;

namespace {

std::string DescreveFigura(const std::shared_ptr<const Desenho>& d) {
  if (!d) return "";
  return "figura:" + d->nome + ":" + d->titulo;
}

void DescrevePainel(std::ostream& o, const PainelDoModulo& pm) {
  const Painel& p = *pm.painel;
  o << "=== aba " << pm.aba << " | painel " << p.modulo << " " << p.listaDeEntrada << " "
    << p.unidadesSI << " " << p.exibirCriterios << " " << p.eventoDeUso
    << " | semVerificacaoDeCampos " << pm.semVerificacaoDeCampos << " | reacao "
    << static_cast<bool>(pm.aoEditar) << " | pendentes " << static_cast<bool>(pm.camposPendentes)
    << "\n";
  for (const auto& i : p.itens) teste::DescreveItemDoPainel(o, i, DescreveFigura(i.figura));
  if (p.convencao) {
    const auto& c = *p.convencao;
    o << "convencao|" << c.nome << "|" << c.botao << "|" << c.titulo << "|";
    for (const auto& campo : c.campos) o << campo << ";";
    o << "|" << DescreveFigura(c.desenho) << "\n";
    for (const auto& n : c.notas) o << "nota|" << n << "\n";
  }
}

std::string DescreveModulos() {
  std::ostringstream o;
  for (int numero : ModulosDisponiveis()) {
    const DefinicaoDoModulo& m = *ModuloRegistrado(numero);
    o << "##### modulo " << m.numero << " | aba " << m.abaDoPainel << " | memoriaNaEntrega "
      << m.memoriaNaEntrega << " | " << m.exportaSolucoes << " | " << m.exportaSolucao << "\n";
    for (const auto& v : m.valores)
      o << "valor|" << v.nome << "|" << v.unidade << "|" << v.descricao << "\n";
    for (const auto& pm : m.Paineis()) DescrevePainel(o, pm);
  }
  return o.str();
}

}  // namespace

TEST(GoldenPaineis, TodosOsPaineisEValoresIguaisAoRegistro) {
  teste::ComparaComArquivo("golden_paineis.txt", DescreveModulos(), "TRELIX_GRAVA_GOLDEN");
}
