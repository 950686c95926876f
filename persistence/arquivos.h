// Files of the user content: the data folder, whole-file reading and atomic replacement.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trelix {

inline constexpr std::string_view kArquivoDeDados = "DADOS.DAT";
inline constexpr std::string_view kArquivoPadrao = "DEFAULT.DAT";
inline constexpr std::string_view kSubpastaDeDados = "Trelix14";

// The user's data folder: $XDG_DATA_HOME (when absolute) or ~/.local/share, plus "Trelix14/".
// Folders that are missing are created with mode 0700: the content is private to the user.
// Throws std::system_error / std::runtime_error when it cannot be found or created.
std::filesystem::path PastaDeDados();
// Same, under an explicit base folder (tests, portable installs).
std::filesystem::path PastaDeDados(const std::filesystem::path& base);

// Replaces `arquivo` with `conteudo` through a temporary file in the same folder (written,
// flushed to disk, then renamed over the old one), so a crash or a full disk leaves either the
// old file or the new one, never a mix. Throws std::system_error; the old file is then intact.
void EscreveArquivoAtomicamente(const std::filesystem::path& arquivo, std::string_view conteudo);

// Whole file, or nullopt when it does not exist. Reads at most `limite` + 1 bytes, so the caller
// can tell an oversized file without loading it. Throws std::system_error on a read error.
std::optional<std::string> LeArquivo(const std::filesystem::path& arquivo, std::size_t limite);

}  // namespace trelix
