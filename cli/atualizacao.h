// `trelix-cli atualizacao`: the update check against the configured service host, and the
// download of the published package, checked against its SHA-256 and never run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace trelix::cli {

// `args` are the words after "atualizacao". 0: done (check made, or package saved); 1: no
// version file, or the download failed or was refused; 2: bad arguments.
int ComandoAtualizacao(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace trelix::cli
