// Picture formatting over the shortest decimal form of a double.
#include "core/formato.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace trelix {
namespace {

struct Padrao {
  int minInteiros = 1;     // '0' digits before the point
  int minDecimais = 0;     // '0' digits after the point
  int maxDecimais = 0;     // '0' and '#' digits after the point
  bool cientifico = false;
  bool sinalExpoenteSempre = false;  // "e+0"
  int minDigitosExpoente = 1;
  char letraExpoente = 'e';
};

// Before the point, each '0' adds one minimum integer digit and '#' counts for nothing. After it,
// '0' raises both decimal bounds and '#' only the maximum. In the exponent, the '0's set its
// minimum width and a leading '+' forces the sign. "#####0.0##" gives 1 integer digit and 1 to 3
// decimals.
Padrao Interpreta(std::string_view p) {
  Padrao r;
  size_t posE = p.find_first_of("eE");
  std::string_view mantissa = p.substr(0, posE);
  if (posE != std::string_view::npos) {
    r.cientifico = true;
    r.letraExpoente = p[posE];
    std::string_view exp = p.substr(posE + 1);
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      r.sinalExpoenteSempre = exp[0] == '+';
      exp.remove_prefix(1);
    }
    int zeros = 0;
    for (char c : exp)
      if (c == '0') ++zeros;
    r.minDigitosExpoente = zeros > 0 ? zeros : 1;
  }
  size_t ponto = mantissa.find('.');
  std::string_view inteira = mantissa.substr(0, ponto);
  int zerosInteiros = 0;
  for (char c : inteira)
    if (c == '0') ++zerosInteiros;
  r.minInteiros = zerosInteiros;
  if (ponto != std::string_view::npos) {
    for (char c : mantissa.substr(ponto + 1)) {
      if (c == '0') {
        ++r.minDecimais;
        ++r.maxDecimais;
      } else if (c == '#') {
        ++r.maxDecimais;
      }
    }
  }
  return r;
}

// Decimal digits of |valor| and the position of the decimal point: valor = 0.d1d2d3... * 10^ponto.
struct Digitos {
  std::string d;  // without leading zeros; "" for zero
  int ponto = 0;
};

// std::to_chars without a precision prints the shortest form that reads back to the same double.
// 2.675 prints "2.675e+00", so d = "2675" and ponto = 1; 0.05 gives d = "5" and ponto = −1.
Digitos Decompoe(double valor) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific);
  std::string s(buf, res.ptr);
  size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  int exp = std::atoi(s.c_str() + e + 1);
  Digitos r;
  for (char c : mant)
    if (c != '.') r.d += c;
  while (!r.d.empty() && r.d.back() == '0') r.d.pop_back();
  // Zero, printed as "0e+00", becomes the empty Digitos.
  if (r.d.empty() || r.d == "0") return Digitos{};
  r.ponto = exp + 1;
  return r;
}

// Rounds to `casas` digits after the point, halves away from zero (on the decimal digits).
void Arredonda(Digitos& x, int casas) {
  if (x.d.empty()) return;
  int manter = x.ponto + casas;  // digits kept
  if (manter >= static_cast<int>(x.d.size())) return;
  // The whole value lies below half a unit of the last kept place, as with 0.07 to 0 places (ponto
  // −1), so it rounds to zero.
  if (manter < 0) {
    x = Digitos{};
    return;
  }
  // 2.675 to 2 places keeps "267" and sees '5', giving 2.68. 9.996 carries through every 9, and
  // the prefixed '1' with ponto 2 reads as 10.
  bool sobe = x.d[manter] >= '5';
  x.d.resize(manter);
  if (sobe) {
    int i = manter - 1;
    while (i >= 0 && x.d[i] == '9') {
      x.d[i] = '0';
      --i;
    }
    if (i < 0) {
      x.d.insert(x.d.begin(), '1');
      x.ponto += 1;
    } else {
      x.d[i] += 1;
    }
  }
  while (!x.d.empty() && x.d.back() == '0') x.d.pop_back();
  if (x.d.empty()) x = Digitos{};
}

// Writes digits with `minInt` integer digits at least and decimals between min and max.
std::string Escreve(const Digitos& x, int minInt, int minDec, int maxDec) {
  std::string inteira, decimais;
  if (!x.d.empty()) {
    for (int i = 0; i < x.ponto; ++i)
      inteira += i < static_cast<int>(x.d.size()) ? x.d[i] : '0';
    for (int i = x.ponto; i < static_cast<int>(x.d.size()); ++i)
      decimais += i < 0 ? '0' : x.d[i];
    // For ponto < 0 the decimals start with −ponto zeros: d = "5" with ponto = −1 gives "05".
    if (x.ponto < 0) decimais = std::string(-x.ponto, '0') + x.d;
  }
  // Both callers round to maxDec through Arredonda first, so this cut drops no significant digit.
  if (static_cast<int>(decimais.size()) > maxDec) decimais.resize(maxDec);
  while (static_cast<int>(decimais.size()) > minDec && !decimais.empty() && decimais.back() == '0')
    decimais.pop_back();
  while (static_cast<int>(decimais.size()) < minDec) decimais += '0';
  if (static_cast<int>(inteira.size()) < minInt)
    inteira = std::string(minInt - inteira.size(), '0') + inteira;
  // Reached only when minInt is 0 and nothing survives, as with the picture "#.##" on zero.
  if (inteira.empty() && decimais.empty()) return "0";
  if (decimais.empty()) return inteira;
  return inteira + '.' + decimais;
}

}  // namespace

std::string FormatFloat(std::string_view padrao, double valor) {
  if (!std::isfinite(valor))
    throw ErroDeCalculo("valor não finito ao formatar com \"" + std::string(padrao) + "\"");
  Padrao p = Interpreta(padrao);
  Digitos x = Decompoe(valor);
  // signbit also catches −0.0. The minus is written only when digits survive rounding, so −0.001
  // with "0.00" prints "0.00".
  bool negativo = std::signbit(valor);
  std::string corpo;
  if (!p.cientifico) {
    Arredonda(x, p.maxDecimais);
    corpo = Escreve(x, p.minInteiros, p.minDecimais, p.maxDecimais);
  } else {
    // Example: 99996 with "0.###e-0" has exponent 4 and mantissa 9.9996, which rounds to 10. That
    // becomes 1 with exponent 5, printing "1e5". Zero keeps exponent 0 and prints "0e0".
    int expoente = 0;
    if (!x.d.empty()) {
      expoente = x.ponto - 1;
      Digitos m = x;
      m.ponto = 1;
      Arredonda(m, p.maxDecimais);
      if (m.ponto == 2) {  // 9.9996 rounded up to 10.000
        m.ponto = 1;
        ++expoente;
      }
      x = m;
    }
    corpo = Escreve(x, p.minInteiros > 0 ? p.minInteiros : 1, p.minDecimais, p.maxDecimais);
    // Only the exponent's magnitude is padded to minDigitosExpoente. Its sign is written apart:
    // '-' whenever it is negative, '+' only when the picture asks for it.
    std::string e = std::to_string(std::abs(expoente));
    if (static_cast<int>(e.size()) < p.minDigitosExpoente)
      e = std::string(p.minDigitosExpoente - e.size(), '0') + e;
    corpo += p.letraExpoente;
    if (expoente < 0)
      corpo += '-';
    else if (p.sinalExpoenteSempre)
      corpo += '+';
    corpo += e;
  }
  if (negativo && !x.d.empty()) corpo.insert(corpo.begin(), '-');
  return corpo;
}

std::string IntStr(long long aNumber, int Length) {
  bool negativo = aNumber < 0;
  std::string s = std::to_string(negativo ? -aNumber : aNumber);
  // Padding comes before the sign is added, so −5 with Length 3 gives "-005".
  if (static_cast<int>(s.size()) < Length) s = std::string(Length - s.size(), '0') + s;
  return negativo ? "-" + s : s;
}

double Finito(double valor, std::string_view oque) {
  if (!std::isfinite(valor)) throw ErroDeCalculo(std::string(oque) + " não finito");
  return valor;
}

}  // namespace trelix
