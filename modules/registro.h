// The modules whose engine exists, by module number. The window and the command-line driver ask
// here; a module that is not registered is shown as not available.
#pragma once

#include <vector>

#include "core/execucao.h"

namespace trelix {

// nullptr when the module number has no engine yet.
const DefinicaoDoModulo* ModuloRegistrado(int numero);
std::vector<int> ModulosDisponiveis();

}  // namespace trelix
