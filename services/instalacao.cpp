// Data of the installed program, found next to the executable.
#include "services/instalacao.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace trelix::servicos {

std::filesystem::path PastaDoExecutavel() {
  std::error_code ec;
  const auto executavel = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return executavel.parent_path();
}

std::filesystem::path PastaDasPaginasInstaladas() {
  const auto bin = PastaDoExecutavel();
  if (bin.empty()) return {};
  return (bin / kPaginasRelativasAoExecutavel).lexically_normal();
}

std::optional<std::string> PaginaInstalada(const std::string& caminho,
                                           const std::filesystem::path& pasta) {
  // Only the last segment names the file, and only a plain "name.html": no way out of the folder.
  const auto barra = caminho.rfind('/');
  const std::string nome = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
  if (pasta.empty() || nome.size() <= 5 || nome.compare(nome.size() - 5, 5, ".html") != 0)
    return std::nullopt;
  for (unsigned char c : nome)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.') || c >= 0x80) return std::nullopt;
  if (nome.find("..") != std::string::npos) return std::nullopt;
  std::ifstream f(pasta / nome, std::ios::binary);
  if (!f) return std::nullopt;
  std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return std::nullopt;
  return texto;
}

}  // namespace trelix::servicos
