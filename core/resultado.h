// What a run hands back besides the memory and the summary: named values for scripts, drawings,
// tables, solution lists, and the panel fields the run rewrote. The window shows each kind in its
// own view; the command-line driver writes them as JSON, SVG, CSV and text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/desenho.h"

namespace trelix {

// A main value of a run in SI, with its unit as printed ("m²", "N.m", "m").
struct ValorNomeado {
  std::string nome;  // "AS", "MdX.Topo"
  double valor = 0;
  std::string unidade;
};

// The named values a module declares it may report (checked by the conformance test).
struct ValorDeclarado {
  std::string nome;  // a name ending in ".*" covers a family ("MdX.*")
  std::string unidade;
  std::string descricao;
};

// A table as shown: cell texts already formatted.
struct Tabela {
  std::string nome;  // file name stem and object name: "capacidade"
  std::string titulo;
  std::vector<std::string> cabecalho;
  std::vector<std::vector<std::string>> linhas;
};

// CSV (RFC 4180: "," separators, quotes where needed, "\r\n" line ends), header first.
std::string TabelaEmCSV(const Tabela& t);
// Aligned plain-text columns, title first when it has one, "\n" line ends.
std::string TabelaEmTexto(const Tabela& t);

// One alternative of a design search (a column arrangement), shown as a card.
struct Solucao {
  std::string titulo;                                      // "12 Ø 16 (4 / 2)"
  std::vector<std::pair<std::string, std::string>> itens;  // caption, text
  std::vector<ValorNomeado> valores;
  double economia = 0;  // 0 most economical .. 1 least; the card's colour
  bool atende = true;   // false: shown as not meeting the design
  int desenho = -1;     // index into the result's drawings, -1 none
  std::vector<Ponto> barras;  // bar centres (m) from the lower left corner of the section
  double bitola = 0;          // of the bars, m
  std::optional<Desenho> diagrama;  // its interaction diagram, shown by the detail view
  std::vector<std::string> detalhe;  // the detail as text lines (copied with its picture)
};

// A field the run changed on the panel (spans exchanged, a corrected ratio, a repaired grid).
struct CampoReescrito {
  std::string nome;
  std::string texto;  // edits: text; combos: index; switches and check boxes: "0"/"1"
  std::optional<std::vector<std::vector<std::string>>> celulas;  // grids
};

struct ResultadoDoModulo {
  std::vector<ValorNomeado> valores;
  std::vector<Desenho> desenhos;
  std::vector<Tabela> tabelas;
  std::vector<Solucao> solucoes;
  std::vector<CampoReescrito> camposReescritos;

  bool Vazio() const {
    return valores.empty() && desenhos.empty() && tabelas.empty() && solucoes.empty() &&
           camposReescritos.empty();
  }
  const ValorNomeado* Valor(std::string_view nome) const;
};

}  // namespace trelix
