// `trelix-cli sincronizar`: moving the user content of this device to another one and back,
// through the storage service of the configured service host.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "persistence/formulario.h"

namespace trelix::cli {

// `args` are the words after "sincronizar". Returns 0 on success, 1 when the service or the data
// refused (the notice on `err`), 2 on bad arguments.
int ComandoSincronizar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Every persisted control of every module panel with its default, plus the auto-save switch: the
// components a user content file of this program may hold.
FormularioEmMemoria FormularioDosModulos();

}  // namespace trelix::cli
