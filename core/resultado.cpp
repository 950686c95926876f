// Tables in CSV and text; lookup of named values.
#include "core/resultado.h"

#include <algorithm>

namespace trelix {

namespace {

// Quotes only fields holding a comma, quote, CR or LF, doubling each inner quote: a"b becomes
// "a""b".
std::string CampoCSV(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string r = "\"";
  for (char c : s) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

// Display width of a UTF-8 text: one per code point (the tables hold Latin text).
size_t Largura(const std::string& s) {
  // Skips UTF-8 continuation bytes (10xxxxxx), so "Ø 16", five bytes, measures 4.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string TabelaEmCSV(const Tabela& t) {
  std::string out;
  auto linha = [&out](const std::vector<std::string>& celulas) {
    // Commas go between cells with none trailing; a row of zero cells still ends the line.
    for (size_t i = 0; i < celulas.size(); ++i) out += (i ? "," : "") + CampoCSV(celulas[i]);
    out += "\r\n";
  };
  if (!t.cabecalho.empty()) linha(t.cabecalho);
  for (const auto& l : t.linhas) linha(l);
  return out;
}

std::string TabelaEmTexto(const Tabela& t) {
  std::vector<size_t> larguras;
  auto mede = [&larguras](const std::vector<std::string>& celulas) {
    // Rows longer than the header widen the list, so every index used below exists.
    if (larguras.size() < celulas.size()) larguras.resize(celulas.size(), 0);
    for (size_t i = 0; i < celulas.size(); ++i)
      larguras[i] = std::max(larguras[i], Largura(celulas[i]));
  };
  mede(t.cabecalho);
  for (const auto& l : t.linhas) mede(l);
  std::string out;
  if (!t.titulo.empty()) out += t.titulo + "\n";
  auto linha = [&](const std::vector<std::string>& celulas) {
    std::string s;
    for (size_t i = 0; i < celulas.size(); ++i) {
      if (i) s += "  ";
      // Right-aligned: the cells are mostly numbers.
      s += std::string(larguras[i] - Largura(celulas[i]), ' ') + celulas[i];
    }
    out += s + "\n";
  };
  if (!t.cabecalho.empty()) linha(t.cabecalho);
  for (const auto& l : t.linhas) linha(l);
  return out;
}

const ValorNomeado* ResultadoDoModulo::Valor(std::string_view nome) const {
  // Linear scan where the first match wins; the pointer stays valid only while valores is
  // unchanged.
  auto it = std::find_if(valores.begin(), valores.end(),
                         [nome](const ValorNomeado& v) { return v.nome == nome; });
  return it == valores.end() ? nullptr : &*it;
}

}  // namespace trelix
