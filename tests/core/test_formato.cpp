// Number pictures: every pattern in use, rounding edges, and refusal of non-finite values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/formato.h"

using namespace trelix;

// Each row pairs a picture with a value and the exact text expected: a "0" after the point is kept
// even when zero, a "#" is dropped when trailing, and the count of marks after the point sets the
// rounding, so "#####0.###" turns 8.23456 into 8.235 and 0.0004 into 0.
TEST(FormatFloat, PadroesDoRelatorio) {
  struct Caso {
    const char* padrao;
    double valor;
    const char* esperado;
  };
  // The last rows show halves going away from zero ("0" makes 2.5 into 3 and -2.5 into -3) and
  // 1e20 written out in full digits, with no exponent.
  const Caso casos[] = {
      {"#####0.###", 8.23456, "8.235"},
      {"#####0.###", 1.5, "1.5"},
      {"#####0.###", 140000, "140000"},
      {"#####0.###", 0.0004, "0"},
      {"#####0.###", -1092857.142857, "-1092857.143"},
      {"0.###", 0.2593, "0.259"},
      {"#####0.#", 0.05, "0.1"},
      {"#####0.##", 0.85, "0.85"},
      {"#####0.####", 0.00207, "0.0021"},
      {"#####0.#####", 0.0035, "0.0035"},
      {"#####0.######", 1.0 / 3, "0.333333"},
      {"#####0.#########", 1.0 / 3, "0.333333333"},
      {"#####0.0", 8.235, "8.2"},
      {"#####0.0", 1.5, "1.5"},
      {"#####0.0", 2, "2.0"},
      {"#####0.00", 0.15, "0.15"},
      {"#####0.000", 0.147, "0.147"},
      {"#####0.0##", 2, "2.0"},
      {"#####0.0##", 2.12345, "2.123"},
      {"#####0.0###", 2.5, "2.5"},
      {"#####0.0####", 2.123456, "2.12346"},
      {"0.#", 6.3, "6.3"},
      {"0.#", 10, "10"},
      {"0.##", 1.005, "1.01"},
      {"0.####", 0.2, "0.2"},
      {"##0.#", 12.25, "12.3"},
      {"##0.##", 0.0, "0"},
      {"0.0", 0.04, "0.0"},
      {"0.00", 3, "3.00"},
      {"0.000", 0.0005, "0.001"},
      {"0.0000", 1, "1.0000"},
      {"00.00", 5.5, "05.50"},
      {"0.0#", 1.4, "1.4"},
      {"0.0#", 1.41, "1.41"},
      {"0.0#", 1.15, "1.15"},
      {"0.0#", 2, "2.0"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 1e20, "100000000000000000000"},
  };
  // The picture and the value are streamed on failure so the failing row can be found in the
  // table.
  for (const auto& c : casos)
    EXPECT_EQ(FormatFloat(c.padrao, c.valor), c.esperado) << c.padrao << " " << c.valor;
}

// Doubles such as 2.675 are stored just below the half, so these rows expect the rounding to work
// on the shortest decimal spelling of the value rather than on its binary expansion.
TEST(FormatFloat, MeiosArredondamParaLongeDoZeroNaFormaDecimalMaisCurta) {
  struct Caso {
    const char* padrao;
    double valor;
    const char* esperado;
  };
  // printf would give "1.2", "2.67", "0.1" and "-1.2": the doubles lie just below the half.
  const Caso casos[] = {
      {"0.0", 1.25, "1.3"},   {"0.00", 2.675, "2.68"}, {"0.0", 0.15, "0.2"},
      {"0.0", -1.25, "-1.3"}, {"0.0", 0.95, "1.0"},    {"0", 0.5, "1"},
      {"0.00", 9.995, "10.00"}, {"#####0.###", 0.0005, "0.001"},
      {"0.0", -0.04, "0.0"},  // no "-0.0" for a value that rounds to zero
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormatFloat(c.padrao, c.valor), c.esperado) << c.padrao << " " << c.valor;
}

// The picture before "e" rounds the mantissa, and the exponent is written bare, with no plus sign
// or padding: 9.9996 rounds to 10.000, which is renormalised to 1.000e1.
TEST(FormatFloat, Cientifico) {
  struct Caso {
    const char* padrao;
    double valor;
    const char* esperado;
  };
  const Caso casos[] = {
      {"0.###e-0", 434782608.6956522, "4.348e8"},
      {"0.###e-0", 2564963.4, "2.565e6"},
      {"0.###e-0", 0.00207, "2.07e-3"},
      {"0.###e-0", 1, "1e0"},
      {"0.###e-0", 0, "0e0"},
      {"0.000e-0", 9.9996, "1.000e1"},
      {"0.000e-0", -12345, "-1.235e4"},
      {"0.00e-0", 0.000123456, "1.23e-4"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormatFloat(c.padrao, c.valor), c.esperado) << c.padrao << " " << c.valor;
}

// Plain and scientific pictures and Finito all throw ErroDeCalculo for both infinities and NaN,
// instead of printing them.
TEST(FormatFloat, RecusaValoresNaoFinitos) {
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(FormatFloat("#####0.###", v), ErroDeCalculo);
    EXPECT_THROW(FormatFloat("0.###e-0", v), ErroDeCalculo);
    EXPECT_THROW(Finito(v), ErroDeCalculo);
  }
}

// The named pictures stand for every spelling the modules used: a "#" before the point changes
// nothing, over a sweep of magnitudes, signs and halves.
TEST(FormatFloat, NomesDosPadroesValemPorTodasAsGrafias) {
  // nome points at a named formatter, and outraGrafia is a differently spelled picture that must
  // give the same text for every value.
  struct Caso {
    std::string (*nome)(double);
    const char* outraGrafia;
  };
  const Caso casos[] = {{Ate1Casa, "0.#"},     {Ate2Casas, "0.##"},  {Ate3Casas, "0.###"},
                        {Ate4Casas, "0.####"}, {Ate5Casas, "0.#####"}, {DuasCasas, "#####0.00"},
                        {UmaCasa, "#0.0"},     {TresCasas, "##0.000"}};
  // The fixed values cover zero, halves of both signs, a tiny value, the below-half double 2.675,
  // large magnitudes, and a value just under the third-decimal half.
  std::vector<double> valores = {0, 0.5, -0.5, 1e-9, 2.675, -2.675, 12345.6789, 1e12, 0.00049999};
  // The sweep exponent (i % 17) − 8 runs from 1e-8 to 1e8, the factor grows by 1.37% per step, and
  // odd i are negative; i = 3 gives -(1e-5 · 1.0411).
  for (int i = 0; i < 400; ++i)
    valores.push_back(std::pow(10.0, (i % 17) - 8) * (1 + i * 0.0137) * (i % 2 ? -1 : 1));
  for (const Caso& c : casos)
    for (double v : valores) EXPECT_EQ(c.nome(v), FormatFloat(c.outraGrafia, v)) << c.outraGrafia << " " << v;
  // Ate3Casas drops trailing zeros while DuasCasas keeps them, UmaAteTresCasas keeps at least one
  // decimal, and the two scientific forms differ in whether the mantissa keeps its zeros
  // (1.000e5).
  EXPECT_EQ(Ate3Casas(2.5), "2.5");
  EXPECT_EQ(DuasCasas(2.5), "2.50");
  EXPECT_EQ(UmaAteTresCasas(3), "3.0");
  EXPECT_EQ(Cientifico(123456), "1.235e5");
  EXPECT_EQ(CientificoTresCasas(100000), "1.000e5");
}

// IntStr pads with zeros on the left up to the width and never cuts a wider number: 1000 at width
// 3 stays 1000.
TEST(IntStr, PreencheComZeros) {
  EXPECT_EQ(IntStr(1, 3), "001");
  EXPECT_EQ(IntStr(42, 3), "042");
  EXPECT_EQ(IntStr(1000, 3), "1000");
}
