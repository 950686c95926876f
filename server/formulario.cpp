/*
 * Decodes application/x-www-form-urlencoded bodies: CamposDoFormulario cuts the body at each "&"
 * and at the first "=" of each pair, and DecodificaCampo turns each name and value into raw bytes.
 */
#include "server/formulario.h"

namespace trelix::servidor {

namespace {
int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string DecodificaCampo(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A "%" is decoded only when two hex digits follow it, otherwise it is copied as is: "a%41+b"
    // gives "aA b", while "x%4" stays "x%4".
    if (s[i] == '+') {
      r += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && ValorHex(s[i + 1]) >= 0 &&
               ValorHex(s[i + 2]) >= 0) {
      r += static_cast<char>(ValorHex(s[i + 1]) * 16 + ValorHex(s[i + 2]));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

CamposDeFormulario CamposDoFormulario(std::string_view corpo) {
  CamposDeFormulario campos;
  while (!corpo.empty()) {
    // Empty pairs are skipped and a pair without "=" gets an empty value: "a=1&&b" gives a="1" and
    // b="".
    const size_t e = corpo.find('&');
    const std::string_view par = corpo.substr(0, e);
    const size_t igual = par.find('=');
    if (!par.empty())
      campos.emplace(DecodificaCampo(par.substr(0, igual)),
                     igual == std::string_view::npos ? "" : DecodificaCampo(par.substr(igual + 1)));
    if (e == std::string_view::npos) break;
    corpo.remove_prefix(e + 1);
  }
  return campos;
}

}  // namespace trelix::servidor
