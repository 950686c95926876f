// trelix-cli: runs the calculation modules without the window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/comandos.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return trelix::cli::ExecutaCli(args, std::cout, std::cerr);
}
