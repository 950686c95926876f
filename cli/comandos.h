// The commands of trelix-cli: modulos, campos, calcular and diagrama.
#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/painel.h"
#include "core/resultado.h"

namespace trelix::cli {

// Exit codes of every command.
inline constexpr int kSaidaConcluida = 0;     // results ready
inline constexpr int kSaidaInterrompida = 1;  // the run stopped with a notice or a message
inline constexpr int kSaidaUso = 2;           // usage error: options, names or values given
inline constexpr int kSaidaArquivo = 3;       // a file missing, unreadable, damaged or unwritable
inline constexpr int kSaidaInterna = 4;       // an error of the program itself

// A file the command needed could not be read or written; the text names it.
struct ErroDeArquivo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text of the system ("\r\n" line breaks) as a terminal shows it.
std::string ParaTerminal(const std::string& s);

// A run's named values as `calcular --json` writes them: {"AS": {"valor": ..., "unidade": ...}}.
nlohmann::json ValoresEmJson(const std::vector<ValorNomeado>& valores);

// A value typed on the command line as the window's editor leaves it: a number field turns ","
// into "." ("2,5" is 2.5); any other field keeps the text as given.
std::string ValorComoNaJanela(const Painel& painel, const std::string& nome,
                              const std::string& valor);

// CLI11's help in Portuguese ("Uso", "OPÇÕES", "COMANDOS"...), for every command's parser.
void Rotulos(CLI::App& app);

// `args` are the words after the program name. Never throws.
int ExecutaCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace trelix::cli
