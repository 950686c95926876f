// Number pictures of the calculation memory ("#####0.###", "0.0#", "0.###e-0", ...) and the small
// text helpers every module and report shares.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace trelix {

// Raised when a run meets a value it cannot go on with (a non-finite number, a text that is not a
// number). The calculation run turns it into the "INSTABILIDADE" notice.
class ErroDeCalculo : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Formats `valor` with a picture pattern. "." is always the decimal separator and there is no
// grouping. The value is rounded from its shortest decimal form (what std::to_chars prints) with
// halves away from zero, so 2.675 with "0.00" gives "2.68". Throws ErroDeCalculo for NaN or
// infinity: such a value must never reach a memory line or a summary.
std::string FormatFloat(std::string_view padrao, double valor);

// The pictures of the calculation memory, named by what they print. A "#" before the point
// changes nothing ("0.###" and "#####0.###" print alike); every module writes its numbers through
// these, so one name always means one picture.
inline std::string Ate1Casa(double v) {
  return FormatFloat("#####0.#", v);
}  // 2.5, 3
inline std::string Ate2Casas(double v) {
  return FormatFloat("#####0.##", v);
}  // 2.57
inline std::string Ate3Casas(double v) {
  return FormatFloat("#####0.###", v);
}  // 2.567
inline std::string Ate4Casas(double v) {
  return FormatFloat("#####0.####", v);
}
inline std::string Ate5Casas(double v) {
  return FormatFloat("#####0.#####", v);
}
inline std::string Inteiro(double v) {
  return FormatFloat("0", v);
}  // 3
inline std::string UmaCasa(double v) {
  return FormatFloat("0.0", v);
}  // 3.0
inline std::string DuasCasas(double v) {
  return FormatFloat("0.00", v);
}  // 3.00
inline std::string TresCasas(double v) {
  return FormatFloat("0.000", v);
}  // 3.000
inline std::string QuatroCasas(double v) {
  return FormatFloat("0.0000", v);
}
// One decimal always, up to two (three, five): 3.0, 2.57.
inline std::string UmaAteDuasCasas(double v) {
  return FormatFloat("0.0#", v);
}
inline std::string UmaAteTresCasas(double v) {
  return FormatFloat("#####0.0##", v);
}
inline std::string UmaAteCincoCasas(double v) {
  return FormatFloat("#####0.0####", v);
}
// Scientific: 1.235e5 (up to three decimals), 1.235e5 with always three.
inline std::string Cientifico(double v) {
  return FormatFloat("0.###e-0", v);
}
inline std::string CientificoTresCasas(double v) {
  return FormatFloat("0.000e-0", v);
}

// `aNumber` in decimal, padded with leading zeros to at least `Length` digits.
std::string IntStr(long long aNumber, int Length);

// Throws ErroDeCalculo when `valor` is not finite; returns it otherwise. For values that only steer
// a branch of the design.
double Finito(double valor, std::string_view oque = "valor");

}  // namespace trelix
