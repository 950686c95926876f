// trelix-cli run in process: its exit code, standard output and standard error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"

namespace trelix::testes {

struct Saida {
  int codigo;
  std::string out, err;
};

inline Saida Roda(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int codigo = cli::ExecutaCli(args, out, err);
  return {codigo, out.str(), err.str()};
}

}  // namespace trelix::testes
