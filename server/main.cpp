// trelix-server: the help pages and the contact page of Trelix over HTTP.
#include <iostream>
#include <string>
#include <vector>

#include "server/linha_de_comando.h"

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  return trelix::servidor::ExecutaServidor(argumentos, std::cout, std::cerr);
}
