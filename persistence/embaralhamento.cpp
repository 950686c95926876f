// Scrambling of the user content: ROT47, Base64 (OpenSSL), the keyed shift and the two
// compositions that the content file and the device synchronisation use.
#include "persistence/embaralhamento.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>

namespace trelix {

namespace {

// OpenSSL takes int lengths; working in blocks keeps any text size safe.
constexpr std::size_t kBlocoBinario = 3 * 16384;  // multiple of 3: no padding inside
constexpr std::size_t kBlocoBase64 = 4 * 16384;

bool EhLetraBase64(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

std::string ROT47(std::string_view texto) {
  std::string saida(texto);
  for (char& ch : saida) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 33 && c <= 126) ch = static_cast<char>(33 + (c - 33 + 47) % 94);
  }
  return saida;
}

std::string CodificaBase64(std::string_view bytes) {
  std::string saida;
  saida.reserve((bytes.size() + 2) / 3 * 4);
  std::string bloco(kBlocoBase64 + 1, '\0');
  for (std::size_t i = 0; i < bytes.size(); i += kBlocoBinario) {
    const std::size_t n = std::min(kBlocoBinario, bytes.size() - i);
    const int escritos = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(bloco.data()),
                                         reinterpret_cast<const unsigned char*>(bytes.data() + i),
                                         static_cast<int>(n));
    saida.append(bloco.data(), static_cast<std::size_t>(escritos));
  }
  return saida;
}

std::optional<std::string> DecodificaBase64(std::string_view texto) {
  std::string limpo;
  limpo.reserve(texto.size());
  for (char ch : texto)
    if (ch != '\r' && ch != '\n') limpo.push_back(ch);
  if (limpo.size() % 4 != 0) return std::nullopt;

  // Padding only as the last one or two characters; everything before it from the alphabet.
  std::size_t preenchimento = 0;
  if (!limpo.empty() && limpo.back() == '=') {
    preenchimento = limpo[limpo.size() - 2] == '=' ? 2 : 1;
  }
  for (std::size_t i = 0; i + preenchimento < limpo.size(); ++i)
    if (!EhLetraBase64(static_cast<unsigned char>(limpo[i]))) return std::nullopt;

  std::string saida;
  saida.reserve(limpo.size() / 4 * 3);
  std::string bloco(kBlocoBinario + 1, '\0');
  for (std::size_t i = 0; i < limpo.size(); i += kBlocoBase64) {
    const std::size_t n = std::min(kBlocoBase64, limpo.size() - i);
    const int lidos = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bloco.data()),
                                      reinterpret_cast<const unsigned char*>(limpo.data() + i),
                                      static_cast<int>(n));
    if (lidos < 0) return std::nullopt;
    saida.append(bloco.data(), static_cast<std::size_t>(lidos));
  }
  // EVP_DecodeBlock counts the padding as zero bytes.
  saida.resize(saida.size() - preenchimento);
  return saida;
}

std::string DeslocamentoComChave(std::string_view texto, bool codificar, std::string_view chave) {
  // The key repeated end to end: position i uses key[i mod length].
  std::string saida;
  if (chave.empty()) return std::string(texto);
  saida.reserve(texto.size());
  std::size_t i = 0;
  for (char ch : texto) {
    if (ch == '\r' || ch == '\n') continue;
    const auto c = static_cast<unsigned char>(ch);
    const int p = (c >= 32 && c <= 126) ? c - 32 : -1;
    const int k = static_cast<unsigned char>(chave[i % chave.size()]) - 32;
    int n = codificar ? (p + k) % 94 : (94 + p - k) % 94;
    if (n < 0) n += 94;
    saida.push_back(static_cast<char>(32 + n));
    ++i;
  }
  return saida;
}

std::string Embaralha(std::string_view texto) {
  // Encoding cannot fail on valid input; the stages run unconditionally.
  std::string s = ROT47(texto);
  s = CodificaBase64(s);
  s = DeslocamentoComChave(s, true);
  return CodificaBase64(s);
}

std::string Desembaralha(std::string_view texto) {
  auto externo = DecodificaBase64(texto);
  if (!externo) return std::string(texto);
  std::string deslocado = DeslocamentoComChave(*externo, false);
  auto interno = DecodificaBase64(deslocado);
  if (!interno) return deslocado;
  return ROT47(*interno);
}

std::optional<std::string> DesembaralhaEstrito(std::string_view texto) {
  auto externo = DecodificaBase64(texto);
  if (!externo) return std::nullopt;
  auto interno = DecodificaBase64(DeslocamentoComChave(*externo, false));
  if (!interno) return std::nullopt;
  return ROT47(*interno);
}

}  // namespace trelix
