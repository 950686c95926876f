// Module 11: moments of the static model, then the deflection engine over the same section. The
// memory is the report the engineer signs: each formula as a template, with its numbers, and the
// result.
#include "modules/analysis/momentos_deformacoes.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/dados_de_entrada.h"
#include "core/formato.h"
#include "core/glossario.h"
#include "modules/analysis/flecha.h"

namespace trelix::analise {

namespace {

using T = TipoDeControle;

// Builds one numeric field. The help context is 1100 plus the position and the tag is the position
// itself, so position 2 gives 1102 and tag 2. criterio is set on the days, AlfaE and inertia-cap
// fields; oculto is set on the load and distance fields.
ItemDoPainel Edit(const char* nome, std::string legenda, std::string prompt, std::string dica,
                  int posicao, Unidade unidade = Unidade::Nenhuma, std::string padrao = "",
                  bool criterio = false, bool oculto = false) {
  return {.tipo = T::Edit,
          .nome = nome,
          .legenda = std::move(legenda),
          .padrao = std::move(padrao),
          .prompt = std::move(prompt),
          .dica = std::move(dica),
          .helpContext = 1100 + posicao,
          .tag = posicao,
          .criterio = criterio,
          .oculto = oculto,
          .unidade = unidade};
}

// Captions of the load fields per metre (A, B, C, G) or concentrated (D, E, F, H), usual units.
constexpr const char* kLegendaGDistribuida = "Permanente G (kgf/m)";
// For models D, E, F and H, AjustaVisibilidadeDosItensDeformacoes swaps in the concentrated
// captions. The distributed captions are the ones the fields are created with.
constexpr const char* kLegendaQDistribuida = "Sobrecarga Q (kgf/m)";
constexpr const char* kLegendaGConcentrada = "Permanente G (kgf)";
constexpr const char* kLegendaQConcentrada = "Sobrecarga Q (kgf)";

// Builds the panel of module 11 in three parts: the fixed material and section fields, one figure
// and checkbox per model, then the loads, distances, criteria and units switch appended after the
// loop. The order of p.itens is the order of the panel.
Painel CriaPainel() {
  Painel p = NovoPainel(11, md::kLista, md::kUnidadesSI, md::kExibirCriterios);
  p.itens = {
      CabecalhoDoGrupo("Materiais"),
      LinhaFck(md::kFck, 1101),
      CabecalhoDoGrupo("Seção"),
      Edit(md::kBw, "Largura (cm)", "Largura total", "Largura da seção", 2, Unidade::ComprimentoCm),
      Edit(md::kH, "Altura (cm)", "Altura total", "Altura da seção", 3, Unidade::ComprimentoCm),
      // The tip speaks of the beam (the module has no footing).
      LinhaD1(md::kD1,
              "Distância do centro de gravidade da armadura principal à face inferior da viga",
              1104, 4),
      Edit(md::kAreaTracionada, "Aço Tracionado (cm²)", "Aço Tracionado",
           "Área de armadura TRACIONADA na seção", 5),
      Edit(md::kAreaComprimida, "Aço Comprimido (cm²)", "Aço Comprimido",
           "Área de armadura COMPRIMIDA na seção", 6),
      CabecalhoDoGrupo("Modelo Estático"),
  };
  // For each model, a figure row is followed by its checkbox, both captioned by the letter. Each
  // checkbox starts unticked ("0") and shares the tag kTagModelos. md::kModelos and
  // md::kFigurasDosModelos are indexed by the same i as ModeloDoIndice.
  for (int i = 0; i < kNumeroDeModelos; ++i) {
    const ModeloEstatico m = ModeloDoIndice(i);
    p.itens.push_back({.tipo = T::Figura,
                       .nome = md::kFigurasDosModelos[i],
                       .legenda = std::string("Modelo ") + LetraDoModelo(m),
                       .figura = std::make_shared<Desenho>(FiguraDoModelo(m)),
                       .alturaDaFigura = 80});
    p.itens.push_back({.tipo = T::CheckBox,
                       .nome = md::kModelos[i],
                       .legenda = std::string("Modelo ") + LetraDoModelo(m),
                       .padrao = "0",
                       .tag = md::kTagModelos});
  }
  const std::vector<ItemDoPainel> resto = {
      CabecalhoDoGrupo("Carregamento"),
      Edit(md::kG, kLegendaGDistribuida, "Com Peso Próprio",
           "Carga permanente característica solicitante na seção incluindo peso próprio", 7,
           Unidade::CargaKgfM, "", false, true),
      Edit(md::kQ, kLegendaQDistribuida, "Acidental",
           "Sobrecarga acidental característica solicitante", 8, Unidade::CargaKgfM, "", false,
           true),
      CabecalhoDoGrupo("Distância"),
      Edit(md::kL, "Vão L (cm)", "Distância L", "Comprimento total do vão", 9,
           Unidade::ComprimentoCm, "", false, true),
      Edit(md::kA, "Vão A (cm)", "Distância A",
           "Comprimento parcial do vão: distância A conforme convenção da figura", 10,
           Unidade::ComprimentoCm, "", false, true),
      Edit(md::kB, "Vão B (cm)", "Distância B",
           "Comprimento parcial do vão: distância B conforme convenção da figura", 11,
           Unidade::ComprimentoCm, "", false, true),
      ChaveExibirCriterios(md::kExibirCriterios),
      CabecalhoDeCriterios(),
      Edit(md::kDiasComEscoramento, "Dias com escoramento", "Dias Escorado",
           "Número de dias após a concretagem que a estrutura passou com escoramento", 12,
           Unidade::Nenhuma, "15", true),
      Edit(md::kDiasDesdeConcretagem, "Dias desde concretagem", "Dias Concretagem",
           "Número de dias após a concretagem em que se deseja estimar a deformação", 13,
           Unidade::Nenhuma, "2100", true),
      Edit(md::kAlfaE, "Fator AlfaE", "AlfaE",
           "Fator que depende do tipo de agregado e multiplica módulo de elasticidade", 14,
           Unidade::Nenhuma, "1.0", true),
      Edit(md::kPercentualInercia, "Inércia máxima (%)", "% Inércia Máx.",
           "Percentual máximo da inércia bruta a ser considerada (utiliza menor valor: Branson ou "
           "esse limite)",
           15, Unidade::Nenhuma, "100", true),
      ChaveUnidadesSI(md::kUnidadesSI),
  };
  p.itens.insert(p.itens.end(), resto.begin(), resto.end());
  return p;
}

// Passed to c.Glossario at the end of each run.
const std::vector<std::string> kGlossario = {
    trelix::glossario::kFck,
    "Bw: largura da seção",
    "H: altura total da seção",
    "D1: distância do CG da armadura principal à face do elemento",
    "L: vão total do elemento estrutural",
    "A,B: vãos parciais do elemento estrutural",
    "G: carga permanente característica solicitante incluindo peso próprio",
    "Q: carga acidental (sobrecarga) característica solicitante",
    "P: carga total característica solicitante (G+Q)",
    "TaxaDeAçoTracionado: taxa de armadura tracionada na seção",
    "TaxaDeAçoComprimido: taxa de armadura comprimido na seção",
    "AlfaEc: parâmetro do agregado para cálculo do módulo de elasticidade",
    "DiasComEscoramento: dias que a estrutura permaneceu escorada desde concretagem",
    "I: inércia geométrica bruta da seção de concreto não fissurada",
    "Iii: inércia da seção de concreto fissurada e armada",
    "Ieq: inércia equivalente da seção pelo método de Branson",
    "Mr: momento fletor de fissuração",
    "Ma: momento fletor na seção crítica de deformação",
};

// Indexed by the enum's value, so the entries must stay in order A to H.
const char* DescricaoDoModelo(ModeloEstatico m) {
  // In the order of the models, A to H; G and H are cantilevers (H's load is concentrated).
  static constexpr std::array<const char*, kNumeroDeModelos> kDescricoes = {
      "    :::Viga biapoiada RÓTULA-RÓTULA com carga uniformemente distribuída.",
      "    :::Viga biapoiada ENGASTE-ENGASTE com carga uniformemente distribuída.",
      "    :::Viga biapoiada RÓTULA-ENGASTE com carga uniformemente distribuída.",
      "    :::Viga biapoiada RÓTULA-RÓTULA com carga concentrada.",
      "    :::Viga biapoiada ENGASTE-ENGASTE com carga concentrada.",
      "    :::Viga biapoiada RÓTULA-ENGASTE com carga concentrada.",
      "    :::Viga em BALANÇO com carga uniformemente distribuída.",
      "    :::Viga em BALANÇO com carga concentrada.",
  };
  return kDescricoes[static_cast<size_t>(m)];
}

// Shared by every moment result line so they all end the same way.
std::string Solucao(const std::string& nome, double valor) {
  return "    " + nome + " = " + Ate3Casas(valor) + " N.m      SOLUÇÃO!      ";
}

// The moment lines of the model after "  Modelo estático:" and its description.
void LinhasDosMomentos(Calculo& c, ModeloEstatico m, const MomentosDoModelo& r, double p, double l,
                       double a, double b) {
  // Formatted once and reused in every numeric line. a and b are 0 for the uniformly loaded models
  // and are printed only in D, E, F and H.
  const std::string P = Ate3Casas(p), L = Ate3Casas(l), A = Ate3Casas(a), B = Ate3Casas(b);
  // Prints the four lines of the sagging moment, taking the value from r, so the text shows
  // exactly what CalculaMomentos returned.
  auto positivo = [&](const std::string& modelo, const std::string& numeros) {
    c.Linha("  Momento fletor positivo (ELU):");
    c.Linha("    MomentoPositivo = " + modelo);
    c.Linha("    MomentoPositivo = " + numeros);
    c.Linha(Solucao("MomentoPositivo", r.Positivo));
  };
  // Prints the same four lines for a hogging moment, with its own title and name so that model E
  // can print two.
  auto negativo = [&](const std::string& titulo, const std::string& nome, double valor,
                      const std::string& modelo, const std::string& numeros) {
    c.Linha(titulo);
    c.Linha("    " + nome + " = " + modelo);
    c.Linha("    " + nome + " = " + numeros);
    c.Linha(Solucao(nome, valor));
  };
  const std::string tituloNegativo = "  Momento fletor negativo (ELU):";
  // A and D print only the sagging moment, G and H only the hogging one, E its two end moments,
  // and B, C and F one of each. This matches which fields CalculaMomentos fills.
  switch (m) {
    case ModeloEstatico::A:
      positivo("P * L² / 8", P + " * " + L + "² / 8");
      break;
    case ModeloEstatico::B:
      positivo("P * L² / 24", P + " * " + L + "² / 24");
      negativo(tituloNegativo, "MomentoNegativo", r.Negativo, "P * L² / 12",
               P + " * " + L + "² / 12");
      break;
    case ModeloEstatico::C:
      positivo("P * L² / 14.2", P + " * " + L + "² / 14.2");
      negativo(tituloNegativo, "MomentoNegativo", r.Negativo, "P * L² / 8",
               P + " * " + L + "² / 8");
      break;
    case ModeloEstatico::D:
      positivo("P * a * b / L", "P * " + A + " * " + B + " / " + L);
      break;
    case ModeloEstatico::E:
      // The moment under the load is 2·P·a²·b²/L³ (slope-deflection), not divided by L alone.
      positivo("2 * P * a² * b² / L³", "2 * " + P + " * " + A + "² * " + B + "² / " + L + "³");
      negativo("  Momento fletor negativo ( adjacente a A ) (ELU):", "MomentoNegativoA",
               r.NegativoA, "P * a * b² / L²", P + " * " + A + " * " + B + "² / " + L + "²");
      negativo("  Momento fletor negativo ( adjacente a B ) (ELU):", "MomentoNegativoB",
               r.NegativoB, "P * a² * b / L²", P + " * " + A + "² * " + B + " / " + L + "²");
      break;
    case ModeloEstatico::F:
      positivo(
          "P * a * b² * ( a + 2 * L ) / ( 2 * L³ )",
          P + " * " + A + " * " + B + "² * ( " + A + " + 2 * " + L + " ) / ( 2 * " + L + "³ )");
      negativo(tituloNegativo, "MomentoNegativo", r.Negativo, "P * a * b * ( L + a ) / ( 2 * L² )",
               P + " * " + A + " * " + B + " * ( " + L + " + " + A + " ) / ( 2 * " + L + "² )");
      break;
    case ModeloEstatico::G:
      negativo(tituloNegativo, "MomentoNegativo", r.Negativo, "p * l² / 2",
               P + " * " + L + "² / 2");
      break;
    case ModeloEstatico::H:
      negativo(tituloNegativo, "MomentoNegativo", r.Negativo, "p * a", P + " * " + A);
      break;
  }
}

// Starts from the TextosDoModelo defaults plus the common creep and deflection templates, then
// each model overrides only what differs. Concentrated-load models print Alfa as formula, numbers
// and result; uniform models print a single constant line.
TextosDoModelo TextosDe(ModeloEstatico m, const MomentosDoModelo& r, double l, double a, double b) {
  TextosDoModelo t;
  const std::string L = Ate3Casas(l), A = Ate3Casas(a), B = Ate3Casas(b),
                    alfa = "    :::Alfa = " + Ate3Casas(r.Alfa);
  // Alfa of a concentrated load: its formula, the numbers in it and the result.
  const auto formula = [&](const std::string& simbolica, const std::string& numerica) {
    t.linhasAlfa = {"    Alfa = " + simbolica, "    Alfa = " + numerica, alfa};
  };
  t.modeloFator = "    FatorFluência = CoeficienteFluência / ( 1 + 50 * TaxaDeAcoComprimido)";
  t.modeloFlecha =
      "    FlechaImediata = Alfa * [ ( CargaQuasePermanente / p ) * Ma * l² / ( Ecs * Ieq ) ]";
  switch (m) {
    case ModeloEstatico::A:
      t.modeloFator = "    FatorFluência = CoeficienteFluência / ( 1 + 50 * TaxaDeAçoComprimido )";
      // In model A the compression ratio prints with six decimals instead of the default three.
      t.padraoTaxaComprimida = "#####0.######";
      t.linhasAlfa = {"    :::Alfa = 5 / 48"};
      t.modeloFlecha =
          "    FlechaImediata = Alfa * [ ( CargaQuasePermanente / P ) * Ma * L² / ( Ecs * Ieq ) ]";
      t.cabecalhoTotal = "::DEFORMAÇÃO TOTAL::";
      break;
    case ModeloEstatico::B:
      t.linhasAlfa = {"    :::Alfa = 1 / 16"};
      break;
    case ModeloEstatico::C:
      t.linhasAlfa = {"    :::Alfa = 1 / 13"};
      break;
    case ModeloEstatico::D:
      t.cabecalhoImediata = "::DEFORMAÇÃO TOTAL - IMEDIATA E DIFERIDA::";
      formula("[ 3 - 4 * ( a / l )² ] / [ 48 * ( b / l ) ]",
              "[ 3 - 4 * ( " + A + " / " + L + " )² ] / [ 48 * ( " + B + " / " + L + " ) ]");
      break;
    case ModeloEstatico::E:
      // The largest deflection of the fixed-fixed beam (a <= b), not the one under the load.
      formula("b * l / ( 3 * ( a + 3 * b )² )",
              B + " * " + L + " / ( 3 * ( " + A + " + 3 * " + B + " )² )");
      break;
    case ModeloEstatico::F:
      // Same test as AlfaModeloF, so the printed formula is the branch that computed r.Alfa.
      if (a > (std::sqrt(2.0) - 1) * l)
        formula("l * Sqrt( a / ( 2 * l + a ) ) / ( 3 * ( a + 2 * l ) )",
                L + " * Sqrt( " + A + " / ( 2 * " + L + " + " + A + " ) ) / ( 3 * ( " + A +
                    " + 2 * " + L + " ) )");
      else
        formula("2 * l * ( l² - a² )³ / [ 3 * ( 3 * l² - a² )² * b² * ( a + 2 * l ) ]",
                "2 * " + L + " * ( " + L + "² - " + A + "² )³ / [ 3 * ( 3 * " + L + "² - " + A +
                    "² )² * " + B + "² * ( " + A + " + 2 * " + L + " ) ]");
      break;
    case ModeloEstatico::G:
      t.linhasAlfa = {"    :::Alfa = 1 / 4"};
      t.modeloFlecha =
          "    FlechaImediata = Alfa * [ ( CargaQuasePermanente / CargaTotal ) * Ma * l² / ( Ecs "
          "* Ieq ) ]";
      break;
    case ModeloEstatico::H:
      formula("( 3 - a / l ) / ( 6 * l / a ) ",
              "( 3 - " + A + " / " + L + " ) / ( 6 * " + L + " / " + A + " ) ");
      break;
  }
  return t;
}

// Divides N·m by 10 to show kgf·m in the summary, e.g. 32 000 N·m → "3200.00".
std::string Kgfm(double nm) {
  return DuasCasas(nm / 10);
}

// Builds the CR-LF separated summary. Spans show M+ and, where present, the end moments with a
// minus sign; cantilevers show only Negativo as stored. The deflection is converted from m to cm.
std::string Resumo(ModeloEstatico m, const MomentosDoModelo& r, double flechaTotal) {
  const std::string positivo = "M+ : " + Kgfm(r.Positivo) + " Kgf.m (ELU)\r\n";
  const std::string flecha = "Flecha : " + UmaCasa(100 * flechaTotal) + " cm (ELS)";
  switch (m) {
    case ModeloEstatico::A:
    case ModeloEstatico::D:
      return positivo + flecha;
    case ModeloEstatico::B:
    case ModeloEstatico::C:
    case ModeloEstatico::F:
      return positivo + "M- : " + Kgfm(-r.Negativo) + " Kgf.m (ELU)\r\n" + flecha;
    case ModeloEstatico::E:
      return positivo + "Ma- : " + Kgfm(-r.NegativoA) + " Kgf.m (ELU)\r\n" +
             "Mb- : " + Kgfm(-r.NegativoB) + " Kgf.m (ELU)\r\n" + flecha;
    case ModeloEstatico::G:
    case ModeloEstatico::H:
      return "M- : " + Kgfm(r.Negativo) + " Kgf.m (ELU)\r\n" + flecha;
  }
  return flecha;
}

// True only when a exceeds b by more than the tolerance, so values equal up to rounding are
// neither corrected nor rejected.
bool Maior(double a, double b) {
  return a > b + kToleranciaDecimal;
}

// What the run reads, after the corrections, in SI (areas in cm²): the section and the span, loads
// and ages as the deflection takes them (its Ma and Alfa come from the static model afterwards),
// and the distances of a concentrated load.
struct Leitura : DadosDaSecao, DadosDoModelo {
  double a = 0, b = 0;
};

// Dimensional fields are read through NumeroSI. AlfaE, the day counts, the areas (kept in cm²) and
// the inertia percentage are read as typed. The day counts are also kept as text so the memory
// prints them exactly as entered. distribuida decides whether L is read directly or formed as a +
// b.
Leitura LeEntradas(Calculo& c, const Entradas& e, bool distribuida) {
  Leitura x;
  try {
    x.fck = e.NumeroSI(md::kFck);
    x.bw = e.NumeroSI(md::kBw);
    x.h = e.NumeroSI(md::kH);
    x.d1 = e.NumeroSI(md::kD1);
    if (distribuida) {
      x.L = e.NumeroSI(md::kL);
    } else {
      x.a = e.NumeroSI(md::kA);
      x.b = e.NumeroSI(md::kB);
      x.L = x.a + x.b;
    }
    x.G = e.NumeroSI(md::kG);
    x.Q = e.NumeroSI(md::kQ);
    x.alfaEc = e.Numero(md::kAlfaE);
    x.diasComEscoramento = e.Numero(md::kDiasComEscoramento);
    x.diasDesdeConcretagem = e.Numero(md::kDiasDesdeConcretagem);
    x.textoDiasComEscoramento = e.Texto(md::kDiasComEscoramento);
    x.textoDiasDesdeConcretagem = e.Texto(md::kDiasDesdeConcretagem);
    x.areaTracionada = e.Numero(md::kAreaTracionada);
    x.areaComprimida = e.Numero(md::kAreaComprimida);
    // Converts percent to a share: 100 → 1.
    x.r = e.Numero(md::kPercentualInercia) / 100;
  } catch (const ErroDeCalculo&) {
    c.ParaComNota("ERRO NA LEITURA DOS DADOS", kNotaErro);
  }
  // Out-of-range criteria are corrected and written back to the panel.
  if (Maior(x.r, 2)) {
    x.r = 2;
    c.ReescreveCampo(md::kPercentualInercia, "200");
  } else if (Maior(0.1, x.r)) {
    x.r = 0.1;
    c.ReescreveCampo(md::kPercentualInercia, "10");
  }
  // Enforces at least 1 day of shoring and at least 28 days since casting. Each correction also
  // updates the text printed in the memory.
  if (Maior(1, x.diasComEscoramento)) {
    x.diasComEscoramento = 1;
    x.textoDiasComEscoramento = "1";
    c.ReescreveCampo(md::kDiasComEscoramento, "1");
  }
  if (Maior(28, x.diasDesdeConcretagem)) {
    x.diasDesdeConcretagem = 28;
    x.textoDiasDesdeConcretagem = "28";
    c.ReescreveCampo(md::kDiasDesdeConcretagem, "28");
  }
  return x;
}

// A size, strength or span that is zero or negative describes no beam; loads, areas and the cover
// may be zero. (A zero total load is caught where the governing moment is used.)
void ExigeDadosValidos(Calculo& c, const Leitura& x, ModeloEstatico m) {
  // The negated comparisons also reject NaN, since any comparison with NaN is false.
  if (!(x.fck > 0)) c.ParaComDadosInvalidos("FCK DEVE SER MAIOR QUE ZERO");
  if (!(x.bw > 0)) c.ParaComDadosInvalidos("LARGURA DEVE SER MAIOR QUE ZERO");
  if (!(x.h > 0)) c.ParaComDadosInvalidos("ALTURA DEVE SER MAIOR QUE ZERO");
  if (!(x.d1 >= 0)) c.ParaComDadosInvalidos("D1 NÃO PODE SER NEGATIVO");
  if (!(x.areaTracionada >= 0))
    c.ParaComDadosInvalidos("ÁREA DE AÇO TRACIONADO NÃO PODE SER NEGATIVA");
  if (!(x.areaComprimida >= 0))
    c.ParaComDadosInvalidos("ÁREA DE AÇO COMPRIMIDO NÃO PODE SER NEGATIVA");
  if (!(x.G >= 0)) c.ParaComDadosInvalidos("CARGA PERMANENTE NÃO PODE SER NEGATIVA");
  if (!(x.Q >= 0)) c.ParaComDadosInvalidos("SOBRECARGA NÃO PODE SER NEGATIVA");
  if (!(x.alfaEc > 0)) c.ParaComDadosInvalidos("FATOR ALFAE DEVE SER MAIOR QUE ZERO");
  if (CargaDistribuida(m)) {
    if (!(x.L > 0)) c.ParaComDadosInvalidos("VÃO L DEVE SER MAIOR QUE ZERO");
  } else {
    if (!(x.a > 0)) c.ParaComDadosInvalidos("VÃO A DEVE SER MAIOR QUE ZERO");
    // A cantilever may carry its load at the tip (b = 0); the other beams need it inside the span.
    if (m == ModeloEstatico::H) {
      if (!(x.b >= 0)) c.ParaComDadosInvalidos("VÃO B NÃO PODE SER NEGATIVO");
    } else if (!(x.b > 0)) {
      c.ParaComDadosInvalidos("VÃO B DEVE SER MAIOR QUE ZERO");
    }
  }
}

// fck is shown in MPa. The loads print in N/m for uniform models and in N for concentrated ones,
// matching the fields that were read.
void BlocoDeEntrada(Calculo& c, const Leitura& x, bool distribuida) {
  const DadoDeEntrada secao[] = {
      {"Fck(MPa)", x.fck / 1e6}, {"Bw(m)", x.bw}, {"H(m)", x.h}, {"D1(m)", x.d1}};
  const DadoDeEntrada cargaDistribuida[] = {{"L(m)", x.L}, {"G(N/m)", x.G}, {"Q(N/m)", x.Q}};
  const DadoDeEntrada cargasConcentradas[] = {
      {"A(m)", x.a}, {"B(m)", x.b}, {"G(N)", x.G}, {"Q(N)", x.Q}};
  const DadoDeEntrada armaduras[] = {{"ÁreaDeAçoTracionado(cm²)", x.areaTracionada},
                                     {"ÁreaDeAçoComprimido(cm²)", x.areaComprimida},
                                     {"AlfaEc", x.alfaEc}};
  c.Linha("::DADOS DE ENTRADA::");
  EscreveDados(c, secao);
  if (distribuida)
    EscreveDados(c, cargaDistribuida);
  else
    EscreveDados(c, cargasConcentradas);
  EscreveDados(c, armaduras);
  EscreveDado(c, "DiasComEscoramento", x.textoDiasComEscoramento);
  EscreveDado(c, "DiasDesdeConcretagem", x.textoDiasDesdeConcretagem);
}

}  // namespace

const Painel& PainelMomentosDeformacoes() {
  return PainelUnico<CriaPainel>();
}

// Returns the first ticked model in order A to H. Fields absent from the entries count as
// unticked.
std::optional<ModeloEstatico> ModeloMarcado(const Entradas& e) {
  for (int i = 0; i < kNumeroDeModelos; ++i)
    if (e.Existe(md::kModelos[i]) && e.Ligado(md::kModelos[i])) return ModeloDoIndice(i);
  return std::nullopt;
}

// L is shown for uniform models, A and B for concentrated ones, and G and Q whenever a model is
// ticked. With no model ticked, all five are hidden. Captions change only while a model is ticked
// and are adapted to the SI switch.
void AjustaVisibilidadeDosItensDeformacoes(Entradas& e) {
  const std::optional<ModeloEstatico> m = ModeloMarcado(e);
  const bool distribuida = m && CargaDistribuida(*m);
  const bool si = e.UnidadesSI();
  auto mostra = [&e](const char* nome, bool visivel) {
    if (e.Existe(nome)) e.Campo(nome).visivel = visivel;
  };
  mostra(md::kG, m.has_value());
  mostra(md::kQ, m.has_value());
  mostra(md::kL, m && distribuida);
  mostra(md::kA, m && !distribuida);
  mostra(md::kB, m && !distribuida);
  if (m) {
    if (e.Existe(md::kG))
      e.Campo(md::kG).legenda =
          AdaptaUnidades(si, distribuida ? kLegendaGDistribuida : kLegendaGConcentrada);
    if (e.Existe(md::kQ))
      e.Campo(md::kQ).legenda =
          AdaptaUnidades(si, distribuida ? kLegendaQDistribuida : kLegendaQConcentrada);
  }
}

// Ticking one model unticks all the others, so at most one stays ticked through edits; unticking
// leaves none. Visibility is then refreshed for the new choice.
void AoEditarMomentosDeformacoes(Entradas& e, const std::string& campo) {
  for (const char* nome : md::kModelos) {
    if (campo != nome || !e.Existe(nome) || !e.Ligado(nome)) continue;
    for (const char* outro : md::kModelos)
      if (outro != nome && e.Existe(outro)) e.Campo(outro).ligado = false;
  }
  AjustaVisibilidadeDosItensDeformacoes(e);
}

void CalculaMomentosDeformacoes(Calculo& c) {
  // The fields the ticked model needs, whatever state the panel's rows were left in.
  Entradas e = c.entradas;
  AjustaVisibilidadeDosItensDeformacoes(e);
  const std::string pendentes = CamposAPreencherNoObjeto(e);
  if (!pendentes.empty()) c.ParaComNota(kTextoCamposPendentes + pendentes, kNotaAviso);

  const std::optional<ModeloEstatico> modelo = ModeloMarcado(e);
  if (!modelo) c.ParaComNota("SELECIONE O MODELO ESTÁTICO", kNotaAviso);
  const ModeloEstatico m = *modelo;
  const bool distribuida = CargaDistribuida(m);

  const Leitura x = LeEntradas(c, e, distribuida);
  // Compares in months, so 15 and 2100 days become 0.5 and 70. Dates equal within the tolerance
  // are refused.
  if (!Maior(x.diasDesdeConcretagem / 30, x.diasComEscoramento / 30))
    c.ParaComNota("DATA FINAL DEVE SER MAIOR QUE DATA INICIAL", kNotaAviso);
  ExigeDadosValidos(c, x, m);
  // Characteristic total load, per metre or concentrated according to the model. The moments are
  // computed from it, and the quasi-permanent share is applied only in the deflection.
  const double p = x.G + x.Q;

  BlocoDeEntrada(c, x, distribuida);

  // Checked before CalculaSecao, which would otherwise throw on D1 greater than H.
  if (x.h - x.d1 < 0) c.ParaComNota("ERRO\r\n\r\nD1 MAIOR QUE H", kNotaErro);
  // The material laws of the standard stop at class C90.
  if (Maior(x.fck / 1e6, 90))
    c.ParaComNota("Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro);
  const ResultadoDaSecao secao = CalculaSecao(x);

  c.LinhaVazia();
  c.Linha("::MOMENTO FLETOR PARA E.L.U.::");
  // D's Alfa and E's formulas take a as the shorter distance, with a ≤ b.
  if ((m == ModeloEstatico::D || m == ModeloEstatico::E) && Maior(x.a, x.b))
    c.ParaComNota("ATENÇÃO: informe A como menor distância e B como maior distância.", kNotaAviso);
  const MomentosDoModelo r = CalculaMomentos(m, p, x.L, x.a, x.b);
  c.Linha("  Modelo estático:");
  c.Linha(DescricaoDoModelo(m));
  LinhasDosMomentos(c, m, r, p, x.L, x.a, x.b);

  // No load, no moment: the deflection cannot be computed, and the run must not end in silence.
  if (!(r.Ma > 0)) c.ParaComNota(kTextoInstabilidade, kNotaErro);

  // Copies the model part of the reading (loads, span, cap, ages), then adds Ma and Alfa from the
  // static model.
  DadosDoModelo dadosModelo = x;
  dadosModelo.Ma = r.Ma;
  dadosModelo.Alfa = r.Alfa;
  // All results are computed before any memory line is written. The section lines then come before
  // the model lines.
  const ResultadoDoModelo flecha = CalculaModelo(secao, dadosModelo);
  for (auto& linha : MemoriaDaSecao(x, secao)) c.Linha(std::move(linha));
  for (auto& linha : MemoriaDoModelo(secao, dadosModelo, flecha, TextosDe(m, r, x.L, x.a, x.b)))
    c.Linha(std::move(linha));

  // Cantilevers have no sagging value. E reports both end moments; B, C, F, G and H report one; A
  // and D report none.
  if (!EmBalanco(m)) c.Valor("MomentoPositivo", r.Positivo, "N.m");
  if (m == ModeloEstatico::E) {
    c.Valor("MomentoNegativoA", r.NegativoA, "N.m");
    c.Valor("MomentoNegativoB", r.NegativoB, "N.m");
  } else if (m != ModeloEstatico::A && m != ModeloEstatico::D) {
    c.Valor("MomentoNegativo", r.Negativo, "N.m");
  }
  c.Valor("Ma", r.Ma, "N.m");
  c.Valor("Mr", secao.Mr, "N.m");
  c.Valor("Ecs", secao.Ecs, "Pa");
  c.Valor("Iii", secao.estadioII.Iii, "m^4");
  c.Valor("Ieq", flecha.Ieq.Adotada, "m^4");
  c.Valor("FatorFluencia", flecha.fluencia.FatorFluencia, "");
  c.Valor("FlechaImediata", flecha.flechas.Imediata, "m");
  c.Valor("FlechaTotal", flecha.flechas.Total, "m");
  // The diagram uses the same p, L, a and b as the moments, with the unit setting of the original
  // entries.
  c.Desenha(DiagramaDeMomentos(m, p, x.L, x.a, x.b, c.entradas.UnidadesSI()));

  c.Resumo(Resumo(m, r, flecha.flechas.Total));
  c.Glossario(kGlossario);
}

// The names in valores match those passed to c.Valor above. Only some of them are set in a given
// run, depending on the model.
const DefinicaoDoModulo& ModuloMomentosDeformacoes() {
  static const DefinicaoDoModulo d{
      .numero = 11,
      .painel = &PainelMomentosDeformacoes(),
      .calcula = CalculaMomentosDeformacoes,
      .valores = {{"MomentoPositivo", "N.m", "momento fletor positivo (cargas características)"},
                  {"MomentoNegativo", "N.m", "momento fletor negativo no engaste"},
                  {"MomentoNegativoA", "N.m", "momento negativo no engaste adjacente a A"},
                  {"MomentoNegativoB", "N.m", "momento negativo no engaste adjacente a B"},
                  {"Ma", "N.m", "momento na seção crítica de deformação"},
                  {"Mr", "N.m", "momento de fissuração"},
                  {"Ecs", "Pa", "módulo de elasticidade secante do concreto"},
                  {"Iii", "m^4", "inércia da seção fissurada (estádio II)"},
                  {"Ieq", "m^4", "inércia equivalente adotada"},
                  {"FatorFluencia", "", "fator de fluência"},
                  {"FlechaImediata", "m", "flecha elástica imediata"},
                  {"FlechaTotal", "m", "flecha total (imediata + diferida)"}},
      .aoEditar = AoEditarMomentosDeformacoes};
  return d;
}

}  // namespace trelix::analise
