// Elements read into a project from a table (CSV: nome,grupo,modulo[,painel],CAMPO...) or from a
// complete copy (the JSON "trelix-projeto" format, with results). Every line is checked against
// the project and the panels before anything is written: an import is all or nothing, and each
// problem is listed with its line ("linha 3: módulo desconhecido: \"XX\"").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "projects/projeto.h"

namespace trelix::projetos {

inline constexpr const char* kFormatoDaCopia = "trelix-projeto";

struct Importacao {
  std::vector<NovoElemento> novos;  // from a table
  std::vector<Elemento> copias;     // from a JSON copy: with their results
  std::vector<std::string> erros;   // one per bad line; nothing is imported when there are any
};

Importacao ImportacaoCsv(const Projeto& p, const std::string& texto);
Importacao ImportacaoJson(const Projeto& p, const std::string& texto);
// The table or the copy, by `json`.
Importacao LeImportacao(const Projeto& p, const std::string& texto, bool json);
// Writes an import without errors in one transaction; returns how many elements it added.
// Throws ErroDeProjeto when the import has errors or the store refuses.
std::size_t Importa(Projeto& p, const Importacao& importacao);

// A panel of a module by its index ("1") or tab caption ("Vigas"); "" is the first panel.
std::optional<int> PainelDaEscolha(int modulo, const std::string& escolha);

}  // namespace trelix::projetos
