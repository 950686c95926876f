// Golden records of the beam modules: a table of panels run through the module's public entry,
// everything the run shows written as text (end, notices, messages, memory lines, named values at
// full precision, drawings primitive by primitive) and compared with a file under data/.
// TRELIX_GRAVA_GOLDEN=1 in the environment rewrites the files (and fails, so a rewrite is
// reviewed).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/execucao.h"
#include "tests/comum/golden.h"

namespace trelix::vigas::golden {

struct CasoGolden {
  std::string nome;
  std::map<std::string, std::string> campos;  // typed after the units switch
  bool unidadesSI = false;
};

inline const auto Real = teste::Numero;
inline const auto Escapa = teste::EscapaQuebras;
inline const auto CorTexto = teste::TextoDaCor;
inline const auto PontoTexto = teste::TextoDoPonto;
using teste::NomeDoFim;

inline std::string TracoTexto(const Traco& t) {
  return "traco " + CorTexto(t.cor) + " " + Real(t.largura) + (t.tracejado ? " tracejado" : "");
}
template <class T>
std::string Opcional(const std::optional<T>& o) {
  if (!o) return "-";
  if constexpr (std::is_same_v<T, Cor>)
    return CorTexto(*o);
  else
    return TracoTexto(*o);
}

inline std::string Primitiva(const trelix::Primitiva& p) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        std::string s;
        if constexpr (std::is_same_v<V, Linha>) {
          s = "linha " + PontoTexto(v.a) + PontoTexto(v.b) + " " + TracoTexto(v.traco);
        } else if constexpr (std::is_same_v<V, Poligonal>) {
          s = "poligonal";
          for (const auto& q : v.pontos) s += PontoTexto(q);
          s += " " + TracoTexto(v.traco);
        } else if constexpr (std::is_same_v<V, Poligono>) {
          s = "poligono";
          for (const auto& q : v.pontos) s += PontoTexto(q);
          s += " " + Opcional(v.preenchimento) + " " + Opcional(v.contorno);
        } else if constexpr (std::is_same_v<V, Circulo>) {
          s = "circulo " + PontoTexto(v.centro) + " " + Real(v.raio) + " " +
              Opcional(v.preenchimento) + " " + Opcional(v.contorno);
        } else if constexpr (std::is_same_v<V, Arco>) {
          s = "arco " + PontoTexto(v.centro) + " " + Real(v.raio) + " " + Real(v.inicio) + " " +
              Real(v.fim) + " " + TracoTexto(v.traco);
        } else {
          s = "texto " + PontoTexto(v.posicao) + " \"" + v.texto + "\" " + Real(v.altura) + " " +
              std::to_string(static_cast<int>(v.ancora)) + " " + CorTexto(v.cor) +
              (v.negrito ? " negrito" : "") + " " + Real(v.rotacao);
        }
        return s;
      },
      p);
}

// Runs one case as the user would: the panel's defaults, the units switch turned (converting the
// defaults), the fields typed, the panel's switches applied; then writes what the run showed.
inline std::string Executa(const DefinicaoDoModulo& modulo, const CasoGolden& caso) {
  const Painel& painel = *modulo.painel;
  Entradas e = Entradas::DoPainel(painel);
  if (caso.unidadesSI) e.DefineUnidadesSI(true);
  std::ostringstream o;
  o << "=== " << caso.nome << (caso.unidadesSI ? " [SI]" : "") << "\n";
  for (const auto& [nome, valor] : caso.campos)
    if (!e.Define(nome, valor)) o << "campo recusado: " << nome << "=" << valor << "\n";
  e.AplicaChaves(painel);
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  estado.ModuloAtual = modulo.numero;
  const FimDaExecucao fim = ExecutaCalculo(modulo, e, servicos, estado);
  o << "fim: " << NomeDoFim(fim) << "\n";
  for (const auto& n : servicos.notas)
    o << "nota " << n.TipoDaNota << " " << n.TempoParaAutoFechar << ": " << Escapa(n.Texto) << "\n";
  for (const auto& m : servicos.mensagens) o << "mensagem: " << Escapa(m) << "\n";
  for (const auto& l : estado.slMemoriaDeCalculo) o << "| " << Escapa(l) << "\n";
  const ResultadoDoModulo& r = estado.Resultado;
  for (const auto& v : r.valores)
    o << "valor " << v.nome << " = " << Real(v.valor) << " " << v.unidade << "\n";
  for (const auto& c : r.camposReescritos) o << "campo reescrito: " << c.nome << "\n";
  for (const auto& t : r.tabelas) o << "tabela: " << t.nome << "\n";
  for (const auto& d : r.desenhos) {
    o << "desenho " << d.nome << " \"" << d.titulo << "\" vista " << Real(d.vista.xMin) << " "
      << Real(d.vista.yMin) << " " << Real(d.vista.xMax) << " " << Real(d.vista.yMax) << "\n";
    for (const auto& p : d.itens) o << "  " << Primitiva(p) << "\n";
  }
  return o.str();
}

inline std::string ExecutaTodos(const DefinicaoDoModulo& modulo,
                                const std::vector<CasoGolden>& casos) {
  std::string s;
  for (const auto& c : casos) s += Executa(modulo, c);
  return s;
}

// Compares with data/<arquivo>, pointing at the first line that differs.
inline void ComparaComArquivo(const std::string& arquivo, const std::string& gerado) {
  teste::ComparaComArquivo(arquivo, gerado, "TRELIX_GRAVA_GOLDEN");
}

// Uniform numbers from a seeded mt19937 (its sequence is fixed by the standard, unlike the
// library's distributions), written as the user types them.
class Sorteio {
 public:
  explicit Sorteio(std::uint32_t semente) : gerador_(semente) {}
  double Uniforme(double a, double b) {
    return a + (b - a) * (static_cast<double>(gerador_()) / 4294967296.0);
  }
  // A value in [a, b] with `casas` decimals, as text.
  std::string Texto(double a, double b, int casas) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", casas, Uniforme(a, b));
    return buf;
  }
  int Inteiro(int a, int b) { return a + static_cast<int>(gerador_() % (b - a + 1)); }
  bool Moeda() { return gerador_() % 2 == 0; }

 private:
  std::mt19937 gerador_;
};

}  // namespace trelix::vigas::golden
