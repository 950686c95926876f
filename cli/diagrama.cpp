// `trelix-cli diagrama`: reads a rectangular section with its bars from the options, computes the
// 73-point interaction diagram for a design axial force and prints it as text or JSON.
#include "cli/diagrama.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/columns/diagrama_interacao.h"
#include "modules/columns/secao.h"

namespace trelix::cli {

namespace {

using namespace trelix::pilares;

constexpr const char* kAjuda =
    "Uso: trelix-cli diagrama --largura M --altura M --fck MPa --fyk MPa [--gamac 1.4]\n"
    "       [--gamas 1.15] --barra X,Y,DIAM_MM [--barra ...] --normal kN [--json]\n"
    "Diagrama de interação (roseta) de uma seção retangular de concreto armado.\n"
    "  --largura, --altura  dimensões da seção em metros (x e y)\n"
    "  --fck, --fyk         resistências características em MPa (fck até 50 MPa)\n"
    "  --gamac, --gamas     coeficientes de ponderação do concreto e do aço\n"
    "  --barra X,Y,D        barra em metros a partir do canto inferior esquerdo, diâmetro em mm\n"
    "  --normal N           força normal de cálculo em kN (compressão positiva)\n"
    "  --json               saída em JSON\n";

// Allows a relative tolerance of 1e-9 above 50 MPa, so a value that reaches this check within
// about 5e-8 MPa of 50 is still accepted by the check in ComandoDiagrama.
constexpr double kFckMaximo = 50 * (1 + 1e-9);  // MPa

// Carries a usage message to ComandoDiagrama, which prints it and exits with 2; it is not a
// std::exception, so the later catch of std::exception would not take it.
struct ErroDeArgumento {
  std::string mensagem;
};

// A finite number written with "." as decimal separator, nothing else around it.
double numero(std::string_view texto, std::string_view opcao) {
  double v = 0;
  const char* fim = texto.data() + texto.size();
  // from_chars takes no leading "+" or spaces and stops at ",", so "2,5" leaves p before the end
  // and is rejected, while "-1.5" passes.
  auto [p, ec] = std::from_chars(texto.data(), fim, v);
  // The isfinite test rejects "inf" and "nan", which from_chars itself would accept.
  if (texto.empty() || ec != std::errc() || p != fim || !std::isfinite(v))
    throw ErroDeArgumento{"Valor inválido para " + std::string(opcao) + ": \"" +
                          std::string(texto) + "\"."};
  return v;
}

double positivo(std::string_view texto, std::string_view opcao) {
  const double v = numero(texto, opcao);
  // Written as !(v > 0) so that zero and negatives both fail, e.g. "--fck 0".
  if (!(v > 0))
    throw ErroDeArgumento{"O valor de " + std::string(opcao) + " deve ser positivo."};
  return v;
}

struct Barra {
  double x, y, diametro;  // m, m, mm
};

struct Opcoes {
  // Optional so that exige can tell an option never given from one given with a value.
  std::optional<double> largura, altura, fck, fyk, normal;
  double gamac = 1.4, gamas = 1.15;
  std::vector<Barra> barras;
  bool json = false, ajuda = false;
};

// A repeated option overwrites the earlier value, except --barra, which appends a bar each time;
// --help only sets a flag, so words after it are still checked and can still fail.
Opcoes le_opcoes(const std::vector<std::string>& args) {
  Opcoes o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      o.json = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      o.ajuda = true;
      continue;
    }
    const bool conhecida = a == "--largura" || a == "--altura" || a == "--fck" || a == "--fyk" ||
                           a == "--gamac" || a == "--gamas" || a == "--barra" || a == "--normal";
    if (!conhecida) throw ErroDeArgumento{"Opção desconhecida: \"" + a + "\"."};
    if (i + 1 >= args.size()) throw ErroDeArgumento{"Falta o valor de " + a + "."};
    // The next word is taken as the value even if it starts with "--", so "--fck --json" fails in
    // numero instead of reporting a missing value.
    const std::string& v = args[++i];
    if (a == "--largura") o.largura = positivo(v, a);
    if (a == "--altura") o.altura = positivo(v, a);
    if (a == "--fck") o.fck = positivo(v, a);
    if (a == "--fyk") o.fyk = positivo(v, a);
    if (a == "--gamac") o.gamac = positivo(v, a);
    if (a == "--gamas") o.gamas = positivo(v, a);
    if (a == "--normal") o.normal = numero(v, a);
    if (a == "--barra") {
      // For "0.05,0.04,12.5", v1 = 4 and v2 = 9; if there is no first comma, the second search
      // starts at npos and also yields npos.
      const auto v1 = v.find(','), v2 = v.find(',', v1 == std::string::npos ? v1 : v1 + 1);
      if (v1 == std::string::npos || v2 == std::string::npos ||
          v.find(',', v2 + 1) != std::string::npos)
        throw ErroDeArgumento{"Barra inválida: \"" + v + "\" (use X,Y,DIAMETRO_MM)."};
      const std::string_view sv(v);
      // The three parts are text before v1, between v1 and v2, and after v2; only the diameter
      // must be positive, so coordinates may be zero or negative here and are caught by the
      // section check.
      o.barras.push_back({numero(sv.substr(0, v1), a), numero(sv.substr(v1 + 1, v2 - v1 - 1), a),
                          positivo(sv.substr(v2 + 1), "--barra (diâmetro)")});
    }
  }
  return o;
}

void exige(const std::optional<double>& v, const char* opcao) {
  if (!v) throw ErroDeArgumento{std::string("Falta a opção obrigatória ") + opcao + "."};
}

// Moments and forces in kN and kN·m with a fixed number of decimals; never prints nan or inf.
std::string fixo(double v, int casas = 3) {
  // Non-finite results print as "0" instead of nan or inf.
  if (!std::isfinite(v)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", casas, v);
  std::string s = buf;
  // No "-0.000": a value that rounds to zero prints as zero.
  if (s.find_first_not_of("-0.") == std::string::npos)
    s = casas > 0 ? "0." + std::string(static_cast<std::size_t>(casas), '0') : "0";
  return s;
}

}  // namespace

// Returns 0 for help or results, 2 for usage errors or a section the reader rejects, and 1 for fck
// above the limit or a failed calculation.
int ComandoDiagrama(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Opcoes o;
  try {
    o = le_opcoes(args);
    if (o.ajuda) {
      out << kAjuda;
      return 0;
    }
    exige(o.largura, "--largura");
    exige(o.altura, "--altura");
    exige(o.fck, "--fck");
    exige(o.fyk, "--fyk");
    exige(o.normal, "--normal");
    if (o.barras.empty()) throw ErroDeArgumento{"Informe ao menos uma barra com --barra."};
    for (const Barra& b : o.barras) {
      // A diameter in mm becomes a radius in m: 20 mm gives 0.01 m, and the whole bar, not just
      // its centre, must lie inside [0, largura] x [0, altura].
      const double raio = b.diametro / 2000;
      if (b.x - raio < 0 || b.x + raio > *o.largura || b.y - raio < 0 || b.y + raio > *o.altura)
        throw ErroDeArgumento{"Barra fora da seção: (" + fixo(b.x, 3) + ", " + fixo(b.y, 3) +
                              ")."};
    }
  } catch (const ErroDeArgumento& e) {
    err << "trelix-cli diagrama: " << e.mensagem << "\n"
        << "Use --help para ver as opções.\n";
    return 2;
  }

  // The strain limits of the analysis (2‰ and 3.5‰) hold up to C50 only.
  if (*o.fck > kFckMaximo) {
    err << "trelix-cli diagrama: Fck MAIOR QUE 50 MPa\nREDIMENSIONE\n";
    return 1;
  }

  try {
    std::vector<double> xs, ys;
    for (const Barra& b : o.barras) {
      xs.push_back(b.x);
      ys.push_back(b.y);
    }
    // Strengths go from MPa to Pa, so fck 25 becomes 25e6.
    LeituraSecao l = leitura_coordenadas(*o.largura, *o.altura, *o.fck * 1e6, *o.fyk * 1e6,
                                         o.gamac, o.gamas, static_cast<int>(xs.size()), xs, ys);
    if (!l.ok) {
      err << "trelix-cli diagrama: " << (l.mensagens.empty() ? "" : l.mensagens.front()) << "\n";
      return 2;
    }
    // Each bar's area is set from its own diameter after reading, indexed in the order the bars
    // were given: 20 mm gives pi * 0.02² / 4 ≈ 3.1416e-4 m².
    for (std::size_t j = 0; j < o.barras.size(); ++j) {
      const double d = o.barras[j].diametro / 1000;
      l.poligono.a[j] = std::numbers::pi * d * d / 4;
    }
    PedidoDiagrama q;
    // The axial force goes from kN to N; results are divided by 1000 to come back in kN and kN·m.
    q.N = *o.normal * 1000;
    const ResultadoDiagrama r = diagrama_interacao(l.poligono, l.concreto, l.aco, q);

    if (o.json) {
      // ordered_json keeps keys in insertion order, so "nmin" precedes "pontos" in the output.
      nlohmann::ordered_json j;
      j["nmin"] = r.Nmin / 1000;
      j["nmax"] = r.Nmax / 1000;
      j["falha"] = r.falha;
      j["pontos"] = nlohmann::ordered_json::array();
      for (int i = 0; i < q.nPontos; ++i) {
        // Steps past anguloMaximo are clamped to it, so the last points never report a larger
        // angle.
        const double ang = std::min(q.anguloInicial + i * q.passo, q.anguloMaximo);
        j["pontos"].push_back({{"angulo", ang},
                               {"mx", std::isfinite(r.md.Mx[i]) ? r.md.Mx[i] / 1000 : 0.0},
                               {"my", std::isfinite(r.md.My[i]) ? r.md.My[i] / 1000 : 0.0}});
      }
      out << j.dump() << "\n";
      return 0;
    }
    out << "Ndr.Mínimo: " << fixo(r.Nmin / 1000) << " kN\n";
    out << "Ndr.Máximo: " << fixo(r.Nmax / 1000) << " kN\n";
    out << "Índice de falha: " << r.falha << "\n";
    // Only a note is added; the table that follows is still printed.
    if (!r.dentroDoIntervalo)
      out << "Força normal fora do intervalo [Ndr.Mínimo, Ndr.Máximo]: sem curva.\n";
    out << "Ângulo (graus)  Mx (kN.m)  My (kN.m)\n";
    for (int i = 0; i < q.nPontos; ++i) {
      const double ang = std::min(q.anguloInicial + i * q.passo, q.anguloMaximo);
      out << fixo(ang, 0) << "  " << fixo(r.md.Mx[i] / 1000) << "  " << fixo(r.md.My[i] / 1000)
          << "\n";
    }
    return 0;
  } catch (const std::exception&) {
    err << "trelix-cli diagrama: instabilidade ao calcular o diagrama.\n";
    return 1;
  }
}

}  // namespace trelix::cli
