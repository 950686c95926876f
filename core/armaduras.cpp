// Rebar catalogue and the quantity and spacing lists written into calculation memories.
#include "core/armaduras.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/entradas.h"
#include "core/execucao.h"
#include "core/formato.h"

namespace trelix {
namespace {

constexpr double kSerieCA25[] = {6.3, 8, 10, 12.5, 16, 20, 25, 32, 40};
constexpr double kSerieCA50[] = {6.3, 8, 10, 12.5, 16, 20, 25, 32, 40};
constexpr double kSerieCA60[] = {4.2, 5, 6, 7, 8, 9.5};

double Positivo(double v, const char* oque) {
  if (!std::isfinite(v) || v <= 0) throw ErroDeCalculo(std::string(oque) + " deve ser positivo");
  return v;
}

}  // namespace

std::span<const double> SerieDeBitolas(Aco aco) {
  switch (aco) {
    case Aco::CA25:
      return kSerieCA25;
    case Aco::CA50:
      return kSerieCA50;
    case Aco::CA60:
      return kSerieCA60;
  }
  throw ErroDeCalculo("aço desconhecido");
}

double A1(double phi) {
  return phi * phi * (std::numbers::pi / 100) / 4;
}

std::string TextoDeExcesso(double fornecida, double necessaria) {
  Positivo(necessaria, "área necessária");
  Finito(fornecida, "área fornecida");
  // An area that is an exact multiple of the bar area may come back one ulp above it; that is no
  // excess, and it must read "-0.0%" like any equal pair.
  if (fornecida - necessaria > kToleranciaDecimal)
    return "+" + FormatFloat("0.0", (fornecida - necessaria) * 100 / necessaria) + "%";
  return "-" + FormatFloat("0.0", (necessaria - fornecida) * 100 / necessaria) + "%";
}

std::optional<std::string> ClassificaEficienciaDaArmadura(std::string_view texto,
                                                          Servicos& servicos) {
  std::string semPorcento;
  for (char c : texto)
    if (c != '%') semPorcento += c;
  double x;
  try {
    x = LeNumeroDoCampo(semPorcento);
  } catch (const ErroDeCalculo&) {
    servicos.Mensagem(kTextoFalhaAoClassificar);
    return std::nullopt;
  }
  // The printed text is classified, so "+10.0%" (from 10.04 %) is still within 10 %.
  if (x < -kToleranciaDecimal) return "X";
  if (x <= 10 + kToleranciaDecimal) return "*** -verdeclaro -negrito";
  if (x <= 20 + kToleranciaDecimal) return "**  -cinzaescuro";
  return "* -cinzaclaro";
}

std::string ClasseDoEspacamento(double s) {
  Finito(s, "espaçamento");
  // The blanks stand for the stars of the quantity list: three for the convenient 10 to 20 cm.
  if (s < 6 - kToleranciaDecimal) return "  -cinzaclaro";
  if (s < 10 - kToleranciaDecimal) return "   -cinzaescuro";
  if (s <= 20 + kToleranciaDecimal) return "    -verdeclaro -negrito";
  if (s <= 25 + kToleranciaDecimal) return "   -cinzaescuro";
  return "  -cinzaclaro";
}

long long NumeroDeBarras(double as, double a1) {
  double razao = Positivo(as, "área necessária") / Positivo(a1, "área da barra");
  if (razao > 1e15) throw ErroDeCalculo("número de barras fora do alcance");
  // A ratio a few ulps above an integer is that integer: an area of exactly three bars needs three.
  return std::max(1LL, static_cast<long long>(std::ceil(razao - kToleranciaDecimal)));
}

double ArredondaEspacamento(double s) {
  Finito(s, "espaçamento");
  double inteira = std::floor(s);
  double fracao = s - inteira;
  // A fraction within the tolerance of 0.5 or 1 is that value, not the one below it.
  if (fracao >= 1 - kToleranciaDecimal) return inteira + 1;
  if (fracao >= 0.5 - kToleranciaDecimal) return inteira + 0.5;
  return inteira;
}

namespace {
constexpr double kAgregado = 1.9;  // cm, coarse aggregate taken as 19 mm
}  // namespace

double FolgaLivreMinima(double phi) {
  return std::max({2.0, phi / 10, 1.2 * kAgregado});
}

double FolgaVerticalMinima(double phi) {
  return std::max({2.0, phi / 10, 0.5 * kAgregado});
}

bool EspacamentoExequivel(double s, double phi) {
  return s - phi / 10 >= FolgaLivreMinima(phi) - kToleranciaDecimal;
}

long long BarrasPorCamada(double bw, double d1, double phi) {
  const double vao = 100 * (Finito(bw, "largura") - 2 * Finito(d1, "D1"));  // cm, outer centres
  auto cabem = [&](long long n) {
    return EspacamentoExequivel(vao / static_cast<double>(n - 1), phi);
  };
  if (!cabem(2)) return 0;
  // Far more bars than any count NumeroDeBarras returns: a wider layer changes nothing.
  constexpr double kTeto = 1e16;
  const double estimativa = std::floor(vao / (phi / 10 + FolgaLivreMinima(phi))) + 1;
  if (estimativa >= kTeto) return static_cast<long long>(kTeto);
  // The estimate may be one off where the gap lands within the tolerance of the limit.
  long long n = std::max(2LL, static_cast<long long>(estimativa));
  while (n > 2 && !cabem(n)) --n;
  while (cabem(n + 1)) ++n;
  return n;
}

std::vector<std::string> ListaDeQuantidades(double as, Aco aco, double bw, double d1,
                                            Servicos& servicos) {
  Positivo(as, "área necessária");
  std::vector<std::string> linhas;
  for (double phi : SerieDeBitolas(aco)) {
    double a1 = A1(phi);
    long long n = NumeroDeBarras(as, a1);
    const long long porCamada = BarrasPorCamada(bw, d1, phi);
    if (n < 2 || porCamada < 2) continue;
    const long long camadas = (n + porCamada - 1) / porCamada;
    if (camadas > 2) continue;
    std::string excesso = TextoDeExcesso(static_cast<double>(n) * a1, as);
    std::string linha =
        "  " + std::to_string(n) + " Ø " + FormatFloat("0.#", phi) + "   ( " + excesso + " )  ";
    if (auto classe = ClassificaEficienciaDaArmadura(excesso, servicos)) linha += *classe;
    if (camadas == 2) linha += " (2 camadas)";
    linhas.push_back(std::move(linha));
  }
  return linhas;
}

std::vector<std::string> ListaDeEspacamentos(double as, double b, Aco aco) {
  double porMetro = Positivo(as, "área necessária") / Positivo(b, "largura");  // cm²/m
  std::vector<std::string> linhas;
  for (double phi : SerieDeBitolas(aco)) {
    double s = ArredondaEspacamento(100 * A1(phi) / porMetro);
    if (!EspacamentoExequivel(s, phi)) continue;
    linhas.push_back("  Ø " + FormatFloat("0.#", phi) + " c/" + FormatFloat("0.#", s) + " " +
                     ClasseDoEspacamento(s));
  }
  return linhas;
}

}  // namespace trelix
