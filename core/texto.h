// Text helpers for UTF-8 strings: replace-all (case-sensitive or not, accented capitals included),
// line splitting and joining as the memory list does it ("\r\n" after every entry).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelix {

inline constexpr std::string_view CRLF = "\r\n";

// Lower case of ASCII letters and of the Latin-1 letters (À..Þ -> à..þ) in UTF-8; byte length is kept,
// so positions found in the folded text are positions in the original.
std::string MinusculasSemAcento(std::string_view s);  // folds case, keeps accents
std::string Maiusculas(std::string_view s);            // upper case, accented letters included

std::string SubstituiTudo(std::string_view texto, std::string_view de, std::string_view para);
std::string SubstituiTudoSemCaixa(std::string_view texto, std::string_view de,
                                  std::string_view para);
bool ContemSemCaixa(std::string_view texto, std::string_view trecho);

// Splits at CR LF, CR or LF; a final line break does not add an empty line.
std::vector<std::string> DivideLinhas(std::string_view texto);
// Joins entries, each followed by "\r\n".
std::string JuntaLinhas(const std::vector<std::string>& linhas);

bool ComecaCom(std::string_view s, std::string_view prefixo);
bool TerminaCom(std::string_view s, std::string_view sufixo);

}  // namespace trelix
