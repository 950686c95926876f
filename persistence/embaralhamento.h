// Scrambling of the user content: ROT47, Base64 (OpenSSL), the keyed shift and the two
// compositions that the content file and the device synchronisation use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelix {

// Every byte of code 33 to 126 rotated by 47 inside that range; its own inverse.
std::string ROT47(std::string_view texto);

// Standard alphabet with "=" padding over the bytes (UTF-8) of the text, on one line.
std::string CodificaBase64(std::string_view bytes);
// Strict decoding: line breaks are ignored; any other character outside the alphabet, a wrong
// length or misplaced padding gives nullopt.
std::optional<std::string> DecodificaBase64(std::string_view texto);

// The keyed shift over the 95 characters of codes 32 to 126, modulus 94. Line breaks are
// dropped; meant for Base64 text only ("~" would come back as a blank).
inline constexpr std::string_view kChaveDoDeslocamento = "BrasidoKelvumTropaxiLun";
std::string DeslocamentoComChave(std::string_view texto, bool codificar,
                                 std::string_view chave = kChaveDoDeslocamento);

// ROT47 -> Base64 -> keyed shift -> Base64. A failing stage returns the text as far as it got.
std::string Embaralha(std::string_view texto);
// Base64 decoding -> keyed shift decoding -> Base64 decoding -> ROT47. A failing stage returns
// the text as far as it got.
std::string Desembaralha(std::string_view texto);
// Same stages, but a failing stage gives nullopt: the loader must not read records out of a
// half-unscrambled text.
std::optional<std::string> DesembaralhaEstrito(std::string_view texto);

}  // namespace trelix
