// `trelix-cli atualizacao`: the update check against the configured service host, and the
// download of the published package, checked against its SHA-256 and never run.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace trelix::cli {

// `args` are the words after "atualizacao". 0: done (check made, or package saved); 1: no
// version file, or the download failed or was refused; 2: bad arguments.
// The package as `apt install` takes it on a shell line: apt reads a bare "pasta/x.deb" as a
// package name, so the path is made absolute, and quoted when it holds anything a shell splits.
std::string PacoteParaApt(const std::filesystem::path& arquivo);

int ComandoAtualizacao(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace trelix::cli
