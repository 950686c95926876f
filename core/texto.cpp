// UTF-8 text helpers shared by the panels and the report renderers.
#include "core/texto.h"

namespace trelix {

std::string MinusculasSemAcento(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'A' && c <= 'Z') {
      r[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      unsigned char d = static_cast<unsigned char>(r[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
      // Skips the continuation byte.
      ++i;
    }
  }
  return r;
}

std::string Maiusculas(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'a' && c <= 'z') {
      r[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      unsigned char d = static_cast<unsigned char>(r[i + 1]);
      // 0xA0..0xBE rise by 0x20, sparing 0xB7 (the division sign).
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = static_cast<char>(d - 0x20);
      ++i;
    }
  }
  return r;
}

std::string SubstituiTudo(std::string_view texto, std::string_view de, std::string_view para) {
  // An empty pattern matches at pos without advancing, so the loop would never end.
  if (de.empty()) return std::string(texto);
  std::string r;
  r.reserve(texto.size());
  size_t pos = 0;
  while (true) {
    size_t achou = texto.find(de, pos);
    if (achou == std::string_view::npos) break;
    r.append(texto.substr(pos, achou - pos));
    r.append(para);
    // Matches go left to right without overlap: "aaa" with "aa" replaced by "b" gives "ba".
    pos = achou + de.size();
  }
  r.append(texto.substr(pos));
  return r;
}

std::string SubstituiTudoSemCaixa(std::string_view texto, std::string_view de,
                                  std::string_view para) {
  if (de.empty()) return std::string(texto);
  // Positions found in the folded copies index the original, since folding keeps byte length;
  // unmatched text keeps its case.
  const std::string t = MinusculasSemAcento(texto);
  const std::string d = MinusculasSemAcento(de);
  std::string r;
  r.reserve(texto.size());
  size_t pos = 0;
  while (true) {
    size_t achou = t.find(d, pos);
    if (achou == std::string::npos) break;
    r.append(texto.substr(pos, achou - pos));
    r.append(para);
    pos = achou + d.size();
  }
  r.append(texto.substr(pos));
  return r;
}

bool ContemSemCaixa(std::string_view texto, std::string_view trecho) {
  return MinusculasSemAcento(texto).find(MinusculasSemAcento(trecho)) != std::string::npos;
}

std::vector<std::string> DivideLinhas(std::string_view texto) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  size_t i = 0;
  while (i < texto.size()) {
    char c = texto[i];
    if (c == '\r' || c == '\n') {
      linhas.emplace_back(texto.substr(inicio, i - inicio));
      // CR LF counts as one break: "a\r\n\nb" gives "a", "" and "b".
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      ++i;
      inicio = i;
    } else {
      ++i;
    }
  }
  // Text after the last break is a line; empty text gives none.
  if (inicio < texto.size()) linhas.emplace_back(texto.substr(inicio));
  return linhas;
}

std::string JuntaLinhas(const std::vector<std::string>& linhas) {
  std::string r;
  for (const auto& l : linhas) {
    r += l;
    // The last entry gets CRLF too; an empty list gives an empty string.
    r += CRLF;
  }
  return r;
}

bool ComecaCom(std::string_view s, std::string_view prefixo) {
  // substr clamps to the size, so a prefix longer than s never matches.
  return s.substr(0, prefixo.size()) == prefixo;
}

bool TerminaCom(std::string_view s, std::string_view sufixo) {
  // The size is checked first because a start beyond the size would make substr throw.
  return s.size() >= sufixo.size() && s.substr(s.size() - sufixo.size()) == sufixo;
}

}  // namespace trelix
