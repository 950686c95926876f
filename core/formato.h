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

// `aNumber` in decimal, padded with leading zeros to at least `Length` digits.
std::string IntStr(long long aNumber, int Length);

// Throws ErroDeCalculo when `valor` is not finite; returns it otherwise. For values that only steer
// a branch of the design.
double Finito(double valor, std::string_view oque = "valor");

}  // namespace trelix
