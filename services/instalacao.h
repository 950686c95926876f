// Where the installed program keeps its data: always relative to the executable, so the same
// binary works from the build folder (build/bin + build/share), from /usr or from any unpacked
// root, and never points at the tree it was built in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace trelix::servicos {

// From the folder of the executables to the help pages: bin/../share/trelix/paginas.
inline constexpr const char* kPaginasRelativasAoExecutavel = "../share/trelix/paginas";

// The folder of the running executable (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path PastaDoExecutavel();

// The help pages that travel with the program: PastaDoExecutavel()/../share/trelix/paginas,
// written without "..". Returned even when the folder does not exist (callers say so).
std::filesystem::path PastaDasPaginasInstaladas();

// The installed copy of a help page for `caminho` ("/ajuda-trelix-14/x.html" or "/contato.html"):
// the file's text, or nullopt when the path is not a plain page name or the file is missing.
std::optional<std::string> PaginaInstalada(
    const std::string& caminho, const std::filesystem::path& pasta = PastaDasPaginasInstaladas());

}  // namespace trelix::servicos
