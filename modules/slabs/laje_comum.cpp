// Pieces the two slab modules share; see laje_comum.h.
#include "modules/slabs/laje_comum.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "core/dados_de_entrada.h"
#include "core/formato.h"
#include "core/glossario.h"
#include "core/materiais.h"

namespace trelix::lajes {

// Defined as the negation of core's FckAte50MPa, so whatever tolerance that test applies at 50 MPa
// decides this one too.
bool AcimaDe50MPa(double fck) {
  return !FckAte50MPa(fck);
}

double EpsilonCuDaLaje(double fck) {
  const double fckMPa = fck / 1e6;
  // The tolerance makes fck a hair under 50 MPa take this branch; at 50 MPa: (90 − 50)/100 = 0.4,
  // 0.4⁴ = 0.0256, ×35 = 0.896, +2.6 = 3.496 ‰, returned as 0.003496; at 90 MPa it is 0.0026.
  if (fckMPa >= 50 - kToleranciaDecimal)
    return (2.6 + 35 * std::pow((90 - fckMPa) / 100, 4)) * 1e-3;
  return EpsilonCu(fck);
}

// The factors are checked before fck, matching the order of the modules' own stops.
void ExigePonderadoresEFck(Calculo& c, double gamaC, double gamaS, double gamaF, double fck) {
  c.ExigeDados(gamaC > 0 && gamaS > 0 && gamaF > 0, "PONDERADORES DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(fck > 0, "FCK DEVE SER MAIOR QUE ZERO");
}

// Zero passes each check; only negative loads or distances are refused.
void ExigeCargasECobrimentos(Calculo& c, double g, double q, double d1, double d2) {
  c.ExigeDados(g >= 0, "CARGA PERMANENTE NÃO PODE SER NEGATIVA");
  c.ExigeDados(q >= 0, "SOBRECARGA NÃO PODE SER NEGATIVA");
  c.ExigeDados(d1 >= 0, "D1 NÃO PODE SER NEGATIVO");
  c.ExigeDados(d2 >= 0, "D2 NÃO PODE SER NEGATIVO");
}

void MemoriaDadosDeEntradaDaLaje(Calculo& c, const DadosDaLaje& in, double h, double lx,
                                 double ly) {
  // Row order is the printed order; fck and fyk go from Pa to MPa, while loads and lengths stay in
  // SI.
  const DadoDeEntrada linhas[] = {{"GamaC", in.gamaC},
                                  {"GamaS", in.gamaS},
                                  {"GamaF", in.gamaF},
                                  {"Fck(MPa)", in.fck / 1e6},
                                  {"Fyk(MPa)", in.fyk / 1e6},
                                  {"Gk(Pa)", in.g0},
                                  {"Qk(Pa)", in.q},
                                  {"H(m)", h},
                                  {"D1(m)", in.d1},
                                  {"D2(m)", in.d2},
                                  {"Lx(m)", lx},
                                  {"Ly(m)", ly}};
  c.Linha("::DADOS DE ENTRADA::");
  EscreveDados(c, linhas);
}

void MemoriaFlechaDaLaje(Calculo& c, const FlechaDaLaje& flecha, double limite, double limiteEmCm,
                         bool citaNorma) {
  c.LinhaVazia();
  c.Linha("::DEFORMAÇÃO TOTAL ESTIMADA PELO MÉTODO DE BRANSON::");
  if (citaNorma) c.Linha("// NBR6118:2014 , 13.3");
  // Without a computed deflection no comparison is made and no "Flecha" value is written.
  if (!flecha.calculada) {
    // The estimate failed: say so rather than passing a deflection nobody computed.
    c.servicos.Notifica(kTextoFalhaDaFlecha, kNotaErro);
    c.Linha("  Flecha.Estimada(cm): --");
    c.Linha("  Flecha.Limite(cm): " + UmaCasa(limiteEmCm));
    c.Linha("    :::ATENÇÃO! DEFORMAÇÃO NÃO VERIFICADA!");
  } else {
    c.Linha("  Flecha.Estimada(cm): " + UmaCasa(100 * flecha.flecha));
    c.Linha("  Flecha.Limite(cm): " + UmaCasa(limiteEmCm));
    // Both sides in m; a deflection above the limit by less than kToleranciaDecimal still counts
    // as within it.
    if (limite >= flecha.flecha - kToleranciaDecimal) {
      c.Linha("    :::Deformação estimada menor que limite: Ok!");
    } else {
      c.servicos.Notifica("ATENÇÃO\r\nDEFORMAÇÃO MAIOR QUE LIMITE", kNotaAviso);
      c.Linha("    :::ATENÇÃO! DEFORMAÇÃO MAIOR QUE LIMITE!");
    }
    c.Valor("Flecha", flecha.flecha, "m");
  }
  // Written in both branches, so the limit is available even when the estimate failed.
  c.Valor("FlechaLimite", limite, "m");
}

namespace glossario {
// Plain pointers to literals: constant-initialized, so the modules' own tables built at start-up
// can use them.
const char* const kG = "G: carga permanente";
const char* const kQ = "Q: carga acidental (sobrecarga)";
const char* const kD1 = "D1: distância do CG da armadura principal à face do elemento";
const char* const kD2 = "D2: distância do CG da armadura principal ao CG da armadura secundária";
const char* const kLx = "Lx: vão principal";
const char* const kLy = "Ly: vão secundário";
const char* const kLambda = "Lambda: relação Ly/Lx";
}  // namespace glossario

// Materials lines come first, then each of `demais` in the order given; an empty list returns only
// the materials lines.
std::vector<std::string> GlossarioDaLaje(std::initializer_list<const char*> demais) {
  std::vector<std::string> linhas(trelix::glossario::kMateriais.begin(),
                                  trelix::glossario::kMateriais.end());
  for (const char* l : demais) linhas.emplace_back(l);
  return linhas;
}

}  // namespace trelix::lajes
