// What the golden-record tests share: numbers and texts written one entry per line, the record
// of a drawing, a digest for long outputs, a seeded generator, and the comparison of a record
// with its file under the test's data/ folder. The comparison is byte for byte and points at the
// first line that differs (with the last "=== " heading above it). Each test names its own
// regeneration variable: with it set to 1 the file is rewritten from the current code and the
// test fails, so that the rewrite is reviewed before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/painel.h"

#ifndef TRELIX_TEST_DATA
#error "the golden tests read their records from TRELIX_TEST_DATA (set by trelix_add_test)"
#endif

namespace trelix::teste {

// ---------------------------------------------------------------------------------------------
// Writing a record

// Every digit of a double, so a changed last bit shows.
inline std::string Numero(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// One entry per line: the line breaks inside a text are written as \r and \n; with `barras`, a
// backslash of the text is doubled too, so the escapes read back unambiguously.
inline std::string Escapa(const std::string& s, bool barras) {
  std::string r;
  for (char ch : s) {
    if (ch == '\\' && barras)
      r += "\\\\";
    else if (ch == '\r')
      r += "\\r";
    else if (ch == '\n')
      r += "\\n";
    else
      r += ch;
  }
  return r;
}
inline std::string EscapaQuebras(const std::string& s) {
  return Escapa(s, false);
}
inline std::string EscapaQuebrasEBarras(const std::string& s) {
  return Escapa(s, true);
}

inline const char* NomeDoFim(FimDaExecucao f) {
  switch (f) {
    case FimDaExecucao::Concluida:
      return "Concluida";
    case FimDaExecucao::CamposPendentes:
      return "CamposPendentes";
    case FimDaExecucao::Interrompida:
      return "Interrompida";
    case FimDaExecucao::Instabilidade:
      return "Instabilidade";
  }
  return "?";
}

// "r,g,b,alfa".
inline std::string TextoDaCor(const Cor& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         Numero(c.alfa);
}

// "(x y)".
inline std::string TextoDoPonto(const Ponto& p) {
  return "(" + Numero(p.x) + " " + Numero(p.y) + ")";
}

// FNV-1a: a long output (progress reports, tables, drawings) stands in the file as its digest.
struct Digesto {
  std::uint64_t h = 1469598103934665603ull;
  void Texto(const std::string& s) {
    for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
  }
  std::string Hex() const {
    char b[20];
    std::snprintf(b, sizeof b, "%016" PRIx64, h);
    return b;
  }
};

// A drawing primitive by primitive, every number at full precision (the slab and footing records).
namespace registro_de_desenho {

inline std::string TextoDoTraco(const Traco& t) {
  return "traco(" + TextoDaCor(t.cor) + " " + Numero(t.largura) +
         (t.tracejado ? " tracejado)" : ")");
}
inline std::string TextoDosPontos(const std::vector<Ponto>& ps) {
  std::string r;
  for (const Ponto& p : ps) r += TextoDoPonto(p);
  return r;
}
inline std::string TextoOpcional(const std::optional<Cor>& c) {
  return c ? TextoDaCor(*c) : "-";
}
inline std::string TextoOpcional(const std::optional<Traco>& t) {
  return t ? TextoDoTraco(*t) : "-";
}

}  // namespace registro_de_desenho

inline std::string TextoDaPrimitiva(const Primitiva& item) {
  using namespace registro_de_desenho;
  const auto N = Numero;
  const auto P = TextoDoPonto;
  return std::visit(
      [&](const auto& p) -> std::string {
        using Tipo = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<Tipo, Linha>)
          return "linha " + P(p.a) + P(p.b) + " " + TextoDoTraco(p.traco);
        else if constexpr (std::is_same_v<Tipo, Poligonal>)
          return "poligonal " + TextoDosPontos(p.pontos) + " " + TextoDoTraco(p.traco);
        else if constexpr (std::is_same_v<Tipo, Poligono>)
          return "poligono " + TextoDosPontos(p.pontos) + " " + TextoOpcional(p.preenchimento) +
                 " " + TextoOpcional(p.contorno);
        else if constexpr (std::is_same_v<Tipo, Circulo>)
          return "circulo " + P(p.centro) + " " + N(p.raio) + " " + TextoOpcional(p.preenchimento) +
                 " " + TextoOpcional(p.contorno);
        else if constexpr (std::is_same_v<Tipo, Arco>)
          return "arco " + P(p.centro) + " " + N(p.raio) + " " + N(p.inicio) + " " + N(p.fim) +
                 " " + TextoDoTraco(p.traco);
        else
          return "texto " + P(p.posicao) + " " + N(p.altura) + " " +
                 std::to_string(static_cast<int>(p.ancora)) + " " + TextoDaCor(p.cor) +
                 (p.negrito ? " negrito " : " ") + N(p.rotacao) + " " +
                 EscapaQuebrasEBarras(p.texto);
      },
      item);
}

inline void EscreveDesenho(std::ostream& o, const Desenho& d) {
  o << "desenho: " << EscapaQuebrasEBarras(d.nome) << " | " << EscapaQuebrasEBarras(d.titulo)
    << " | vista " << Numero(d.vista.xMin) << " " << Numero(d.vista.yMin) << " "
    << Numero(d.vista.xMax) << " " << Numero(d.vista.yMax) << " | fundo " << TextoDaCor(d.fundo)
    << (d.exploracao ? " | exploracao" : "") << "\n";
  for (const auto& item : d.itens) o << "  " << TextoDaPrimitiva(item) << "\n";
}

// What a run showed, one entry per line (the slab and footing records): its end, the notices,
// messages, memory, summary, named values and rewritten fields.
inline void EscreveSaidaDaExecucao(std::ostream& o, FimDaExecucao fim,
                                   const ServicosGravados& servicos,
                                   const EstadoDaExecucao& estado) {
  const auto Escapa = EscapaQuebrasEBarras;
  o << "fim: " << static_cast<int>(fim) << " pendente " << estado.ResultadoPendente << "\n";
  for (const Nota& n : servicos.notas)
    o << "nota: tipo " << n.TipoDaNota << " tempo " << n.TempoParaAutoFechar << " | "
      << Escapa(n.Texto) << "\n";
  for (const auto& msg : servicos.mensagens) o << "mensagem: " << Escapa(msg) << "\n";
  for (const auto& l : estado.slMemoriaDeCalculo) o << "memoria: " << Escapa(l) << "\n";
  o << "resumo: " << Escapa(estado.TextoMensagem) << "\n";
  for (const auto& v : estado.Resultado.valores)
    o << "valor: " << v.nome << " " << Numero(v.valor) << " " << v.unidade << "\n";
  for (const auto& c : estado.Resultado.camposReescritos)
    o << "reescrito: " << c.nome << "=" << Escapa(c.texto) << "\n";
}

// A panel item with every member, one line; `figura` stands for its figure.
inline void DescreveItemDoPainel(std::ostream& o, const ItemDoPainel& i,
                                 const std::string& figura) {
  o << static_cast<int>(i.tipo) << "|" << i.nome << "|" << i.legenda << "|" << i.padrao << "|"
    << i.prompt << "|" << i.dica << "|" << i.helpContext << "|" << i.tag << "|" << i.criterio
    << "|";
  for (const auto& t : i.itens) o << t << ";";
  o << "|" << i.linhas << "x" << i.colunas << "|" << i.habilitadoPor << "|" << i.textoDesabilitado
    << "|" << i.desabilitado << i.oculto << "|" << static_cast<int>(i.unidade) << "|";
  for (int c : i.colunasComUnidade) o << c << ";";
  o << "|" << i.textoLivre << "|" << figura << "|" << Numero(i.alturaDaFigura) << "|"
    << i.foraDeItemDeLista << "|" << Numero(i.minimo) << "|" << Numero(i.maximo) << "|"
    << i.larguraDaColuna0 << "\n";
}

// The panel as the user fills it: its defaults, the fields typed in order ("-" empties one), its
// switches applied; with `si`, the units switch turned afterwards, converting every value. A
// refused value fails the test.
template <class Campos>
Entradas DigitaNoPainel(const Painel& painel, const Campos& campos, bool si,
                        const std::string& caso) {
  Entradas e = Entradas::DoPainel(painel);
  for (const auto& [nome, valor] : campos) {
    if (valor == "-")
      e.Campo(nome).texto.clear();
    else
      EXPECT_TRUE(e.Define(nome, valor)) << caso << " " << nome;
  }
  e.AplicaChaves(painel);
  if (si) {
    e.DefineUnidadesSI(true);
    e.AplicaChaves(painel);
  }
  return e;
}

// ---------------------------------------------------------------------------------------------
// Sweeps

// A small generator of its own, so a sweep is the same with any standard library.
class Sorteio {
 public:
  explicit Sorteio(std::uint64_t semente) : s_(semente) {}
  std::uint64_t Proximo() {
    s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return s_ >> 33;
  }
  int Inteiro(int de, int ate) {  // inclusive
    return de + static_cast<int>(Proximo() % static_cast<std::uint64_t>(ate - de + 1));
  }
  bool Moeda(int porcento) { return Inteiro(1, 100) <= porcento; }
  template <typename V, size_t K>
  const V& Um(const V (&v)[K]) {
    return v[Inteiro(0, K - 1)];
  }

 private:
  std::uint64_t s_;
};

// ---------------------------------------------------------------------------------------------
// Comparing with the file

inline std::string CaminhoDeDados(const std::string& arquivo) {
  return std::string(TRELIX_TEST_DATA) + "/" + arquivo;
}

inline std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

// Where two records first differ: the line (counted from 1), both sides ("<fim>" past the end)
// and the last "=== " heading of the expected record above it. Empty when they are equal.
inline std::string PrimeiraDiferenca(const std::string& esperado, const std::string& obtido) {
  if (esperado == obtido) return "";
  const std::vector<std::string> a = Linhas(esperado), b = Linhas(obtido);
  std::string caso;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i < a.size() && a[i].rfind("=== ", 0) == 0) caso = a[i];
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    return "first difference at line " + std::to_string(i + 1) +
           (caso.empty() ? "" : " (" + caso + ")") +
           "\n  expected: " + (i < a.size() ? a[i] : "<fim>") +
           "\n  obtained: " + (i < b.size() ? b[i] : "<fim>");
  }
  return "the same lines, different line break at the end";
}

// Compares `gerado` with data/<arquivo> byte for byte. With the environment variable
// `variavelRegrava` set to 1 the file is rewritten instead, and the test fails so that the rewrite
// is reviewed.
inline void ComparaComArquivo(const std::string& arquivo, const std::string& gerado,
                              const char* variavelRegrava) {
  const std::string caminho = CaminhoDeDados(arquivo);
  if (const char* regrava = std::getenv(variavelRegrava); regrava && std::string(regrava) == "1") {
    std::ofstream out(caminho, std::ios::binary);
    out << gerado;
    out.close();
    ADD_FAILURE() << (out ? "rewritten: " : "could not write ") << caminho
                  << " (review the difference and run again without " << variavelRegrava << ")";
    return;
  }
  std::ifstream in(caminho, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing record " << caminho;
    return;
  }
  std::stringstream esperado;
  esperado << in.rdbuf();
  if (const std::string d = PrimeiraDiferenca(esperado.str(), gerado); !d.empty())
    ADD_FAILURE() << arquivo << ": " << d;
}

}  // namespace trelix::teste
