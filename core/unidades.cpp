// Unit kinds: factors, caption pairs and the conversion of typed texts between the two systems.
#include "core/unidades.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <cmath>
#include <limits>
#include <utility>

#include "core/entradas.h"
#include "core/formato.h"
#include "core/texto.h"

namespace trelix {

int ExpoenteUsualParaSI(Unidade u) {
  switch (u) {
    case Unidade::TensaoKgfCm2: return -1;
    case Unidade::ForcaKgf:
    case Unidade::MomentoKgfM:
    case Unidade::ComprimentoCm:
    case Unidade::CargaKgfM:
    case Unidade::PressaoKgfM2: return -2;
    case Unidade::ForcaTf: return 1;
    case Unidade::Nenhuma: break;
  }
  return 0;
}

double FatorUsualParaSI(Unidade u) {
  switch (ExpoenteUsualParaSI(u)) {
    case -2: return 0.01;
    case -1: return 0.1;
    case 1: return 10.0;
    default: return 1.0;
  }
}

double FatorBaseSI(Unidade u) {
  switch (u) {
    case Unidade::TensaoKgfCm2: return 1e6;
    case Unidade::ForcaKgf:
    case Unidade::ForcaTf:
    case Unidade::MomentoKgfM:
    case Unidade::CargaKgfM:
    case Unidade::PressaoKgfM2: return 1e3;
    case Unidade::ComprimentoCm:
    case Unidade::Nenhuma: break;
  }
  return 1.0;
}

double FatorDeLeitura(Unidade u, bool unidadesSI) {
  return (unidadesSI ? 1.0 : FatorUsualParaSI(u)) * FatorBaseSI(u);
}

namespace {
// Usual caption unit, SI caption unit. "(Tf)" appears twice: the first pair wins going to SI, and
// both SI texts come back to "(Tf)" (the "(KN)" one only when "(kgf)" did not take it first).
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kParesDeUnidades = {{
    {"(kgf/cm²)", "(MPa)"},
    {"(kgf)", "(KN)"},
    {"(Tf)", "( KN )"},
    {"(Tf)", "(KN)"},
    {"(kgf.m)", "(KN.m)"},
    {"(cm)", "(m)"},
    {"(kgf/m)", "(KN/m)"},
    {"(kgf/m²)", "(KN/m²)"},
}};

// Beyond this many places the point is written with an exponent, not with a run of zeros.
constexpr int kMaximoDeZeros = 20;

// A decimal number as its digits and the power of ten of the last one: "12.50" is 1250 × 10^-2.
struct Decimal {
  bool negativo = false;
  std::string digitos;
  int expoente = 0;
};

std::optional<Decimal> LeDecimal(std::string_view texto) {
  try {
    LeNumeroDoCampo(texto);  // the field's own grammar decides what is a number
  } catch (const ErroDeCalculo&) {
    return std::nullopt;
  }
  while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t')) texto.remove_prefix(1);
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t')) texto.remove_suffix(1);
  Decimal d;
  if (texto.front() == '+' || texto.front() == '-') {
    d.negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  int casas = 0;
  bool depoisDoPonto = false;
  size_t i = 0;
  for (; i < texto.size() && texto[i] != 'e' && texto[i] != 'E'; ++i) {
    if (texto[i] == '.') {
      depoisDoPonto = true;
      continue;
    }
    d.digitos += texto[i];
    if (depoisDoPonto) ++casas;
  }
  int expoente = 0;
  if (i < texto.size()) {
    std::string_view e = texto.substr(i + 1);
    if (!e.empty() && e.front() == '+') e.remove_prefix(1);
    auto [p, ec] = std::from_chars(e.data(), e.data() + e.size(), expoente);
    if (ec != std::errc() || p != e.data() + e.size()) return std::nullopt;
  }
  if (d.digitos.empty()) d.digitos = "0";
  d.expoente = expoente - casas;
  return d;
}

// Writes digits × 10^expoente; `aparar` drops the zeros after the point.
std::string EscreveDecimal(const Decimal& d, bool aparar) {
  std::string digitos = d.digitos;
  int expoente = d.expoente;
  if (aparar && expoente < 0) {
    while (expoente < 0 && digitos.size() > 1 && digitos.back() == '0') {
      digitos.pop_back();
      ++expoente;
    }
    if (digitos == "0") expoente = 0;
  }
  const size_t zeros = digitos.find_first_not_of('0');
  digitos = zeros == std::string::npos ? std::string("0") : digitos.substr(zeros);
  std::string r;
  if (expoente > kMaximoDeZeros || expoente < -(kMaximoDeZeros + static_cast<int>(digitos.size()))) {
    r = digitos + "e" + std::to_string(expoente);
  } else if (expoente >= 0) {
    r = digitos == "0" ? digitos : digitos + std::string(static_cast<size_t>(expoente), '0');
  } else {
    const size_t casas = static_cast<size_t>(-expoente);
    if (digitos.size() <= casas) digitos.insert(0, casas - digitos.size() + 1, '0');
    r = digitos.substr(0, digitos.size() - casas) + "." + digitos.substr(digitos.size() - casas);
  }
  return (d.negativo ? "-" : "") + r;
}
}  // namespace

std::string AdaptaUnidades(bool UtilizarSistemaInternacional, std::string_view legenda) {
  std::string r(legenda);
  for (const auto& [usual, si] : kParesDeUnidades) {
    r = UtilizarSistemaInternacional ? SubstituiTudoSemCaixa(r, usual, si)
                                     : SubstituiTudoSemCaixa(r, si, usual);
  }
  return r;
}

std::string ConverteTextoDeUnidade(std::string_view texto, Unidade u, bool paraSI) {
  const int deslocamento = paraSI ? ExpoenteUsualParaSI(u) : -ExpoenteUsualParaSI(u);
  if (deslocamento == 0) return std::string(texto);
  std::optional<Decimal> d = LeDecimal(texto);
  if (!d) return std::string(texto);
  // Places after the point that were typed as such stay; those the move creates out of the
  // whole part's zeros go ("250" kgf/cm² is "25" MPa, "1.0" cm is "0.010" m).
  const bool semCasasDigitadas = d->expoente >= 0;
  d->expoente += deslocamento;
  return EscreveDecimal(*d, semCasasDigitadas);
}

double MagnitudeMaximaSI(Unidade u) {
  switch (u) {
    case Unidade::ComprimentoCm: return 1e3;    // m: spans, sections, storeys, covers
    case Unidade::TensaoKgfCm2: return 1e9;     // Pa: 1000 MPa, far above any concrete or soil
    case Unidade::ForcaKgf:
    case Unidade::ForcaTf: return 1e9;          // N: 10^6 kN
    case Unidade::MomentoKgfM: return 1e9;      // N·m: 10^6 kN·m
    case Unidade::CargaKgfM: return 1e8;        // N/m (or N): 10^5 kN/m
    case Unidade::PressaoKgfM2: return 1e7;     // Pa: 10^4 kN/m²
    case Unidade::Nenhuma: break;
  }
  return std::numeric_limits<double>::infinity();
}

std::string TextoNaUnidade(double valorSI, Unidade u, bool unidadesSI) {
  return FormatFloat("0.##########", valorSI / FatorDeLeitura(u, unidadesSI));
}

}  // namespace trelix
