// Module 9, "Capacidade de Carga": admissible axial load of a single pile, metre by metre down an
// SPT boring log, by Aoki–Velloso, Décourt–Quaresma and Cabral–Antunes, and the mean of the three.
// Results are a table (one row per metre), a summary at the deepest metre and a depth diagram.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/painel.h"
#include "core/resultado.h"

namespace trelix::fundacoes {

// Component names of the panel, declared once.
namespace cc {
inline constexpr const char* kLista = "CC_lEntrada";
inline constexpr const char* kTipo = "CC_cTipo";
inline constexpr const char* kTipoEstaca = "CC_cTipoEstaca";  // shape: circular or square
inline constexpr const char* kDimensaoEstaca = "CC_eDimensaoEstaca";
inline constexpr const char* kSolo = "CC_cSolo";
inline constexpr const char* kSPT = "CC_eSPT";
inline constexpr const char* kSondagem = "CC_sgSondagem";
inline constexpr const char* kRemoverSondagem = "CC_bRemoverSondagem";
inline constexpr const char* kAdicionarSondagem = "CC_bAdicionarSondagem";
inline constexpr const char* kExibirCriterios = "CC_cExibirCriterios";
inline constexpr const char* kCoeficienteDeSeguranca = "CC_eCoeficienteDeSeguranca";
inline constexpr const char* kAtritoLateralMinimo = "CC_eAtritoLateralMinimo";
inline constexpr const char* kF1 = "CC_eF1";
inline constexpr const char* kF2 = "CC_eF2";
}  // namespace cc

// 1 tf in N (1 kgf = 10 N).
inline constexpr double kNewtonsPorTf = 10000;

// One soil class of the log with the coefficients of the three methods, as tabulated: K in MPa,
// α in %, C, β1 and β2 in kPa (β per blow).
struct SoloDaSondagem {
  const char* item;    // "SM: Areia Siltosa"
  const char* codigo;  // "SM"
  double K;            // Aoki–Velloso, MPa
  double alfa;         // Aoki–Velloso, %
  double C;            // Décourt–Quaresma, kPa
  double beta1;        // Cabral–Antunes, shaft, kPa per blow
  double beta2;        // Cabral–Antunes, tip, kPa per blow
};
inline constexpr int kNumeroDeSolos = 15;
const std::array<SoloDaSondagem, kNumeroDeSolos>& TabelaDeSolos();

enum class GrupoDeSolo { Areia = 0, Silte = 1, Argila = 2 };
// Items 0-4 sands, 5-9 silts, 10-14 clays.
GrupoDeSolo GrupoDoSolo(int indiceDoSolo);

// The soil whose code equals `codigo` (blanks around it and letter case ignored); -1 when none.
int IndiceDoSolo(std::string_view codigo);

// One pile type: the F1 / F2 written when it is chosen (Pré-moldada derives them from D) and the
// Décourt–Quaresma factors α and β per soil group (sand, silt, clay).
struct TipoDeEstaca {
  const char* item;
  const char* F1;  // "" where it depends on D
  const char* F2;
  std::array<double, 3> alfa;
  std::array<double, 3> beta;
};
inline constexpr int kNumeroDeTiposDeEstaca = 6;
inline constexpr int kTipoPreMoldada = 2;
const std::array<TipoDeEstaca, kNumeroDeTiposDeEstaca>& TabelaDeTiposDeEstaca();

// F1 and F2 ("0.00" texts) for a pile type; for "Pré-moldada" 1 + D/80 and twice that, D being the
// dimension text in cm. Nothing when the type is out of range or D is not a number.
std::optional<std::pair<std::string, std::string>> F1F2DoTipo(int tipo,
                                                              std::string_view dimensaoEmCm);

// Input record of the three methods.
struct TDadosDeEntradaEstacas {
  double Area = 0;       // m²
  double Perimetro = 0;  // m
  double F1 = 0;
  double F2 = 0;
  int TipoEstaca = 0;
  int Profundidade = 0;               // metres n in the log
  double AtritoLateralMinimo = 0.8;   // least share of side friction, 0.01 to 1
  std::vector<int> Solo;              // soil index per metre, top first; -1 unknown code
  std::vector<double> SPT;            // N per metre, limited to 1 ... 50
  double CoeficienteDeSeguranca = 2;  // global safety factor CS
};

// One layer (1 m) of one method. Forces in N, Qadm in tf.
struct CamadaDaEstaca {
  bool calculada = false;  // false: unknown soil, nothing computed
  double Rp = 0;           // tip resistance with the tip at this metre
  double Rl = 0;           // side resistance of this layer
  double SomaRl = 0;       // side resistance from the top down to this metre
  double Qadm = 0;         // admissible load
};

struct ResultadoDoMetodo {
  bool ok = false;                      // false: the method failed; the run shows its notice
  std::vector<CamadaDaEstaca> camadas;  // one per metre, up to the one that failed
  std::vector<std::string> coluna;      // its table cells, "0.0"; "" where nothing was written
  std::string Resposta;                 // title + deepest Qadm + " tf"
};

// The three methods. A method fails (ok = false) where the arithmetic cannot go on: CS = 0,
// F1 = 0 or F2 = 0, a non-finite value. Cells written before the failing layer stay.
ResultadoDoMetodo CalculaCapacidadeDeCargaAokiVelloso(TDadosDeEntradaEstacas dados);
ResultadoDoMetodo CalculaCapacidadeDeCargaDecourtQuaresma(TDadosDeEntradaEstacas dados);
ResultadoDoMetodo CalculaCapacidadeDeCargaCabralAntunes(TDadosDeEntradaEstacas dados);

// Averaged N of Décourt–Quaresma's side friction at layer k: the mean of the layer and its two
// neighbours where it has both, its own N otherwise; then limited to 3 ... 50.
double NMedioDecourt(const std::vector<double>& spt, int k);

inline constexpr const char* kTituloAoki = "AOKI & VELLOSO\r\n";
inline constexpr const char* kTituloDecourt = "DECOURT & QUARESMA\r\n";
inline constexpr const char* kTituloCabral = "CABRAL & ANTUNES\r\n";
inline constexpr const char* kErroAoki = "INSTABILIDADE AOKI-VELLOSO";
inline constexpr const char* kErroDecourt = "INSTABILIDADE DECOURT-QUARESMA";
inline constexpr const char* kErroCabral = "INSTABILIDADE CABRAL ANTUNES";
inline constexpr const char* kPerfilPendente =
    "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Perfil do solo";
inline constexpr const char* kSoloInconsistente = "SOLO INCONSISTENTE";

// --- The boring log -------------------------------------------------------------------------

// One metre as the log holds it.
struct MetroDaSondagem {
  std::string solo;  // soil code as in the cell
  std::string spt;   // SPT as typed
};

// The grid's title row.
inline const std::array<std::string, 3> kTitulosDaSondagem = {"Metro", "Solo", "SPT"};

// The metres of a grid: rows of "metre, soil, SPT" cells, with or without the title row first; a
// row of two cells is read as "soil, SPT". Blank rows at the end are not metres.
std::vector<MetroDaSondagem> MetrosDaSondagem(const std::vector<std::vector<std::string>>& celulas);
// The grid for a list of metres: title row, then "i, soil, SPT"; an empty log is row 1 with "1"
// and two empty cells.
std::vector<std::vector<std::string>> CelulasDaSondagem(const std::vector<MetroDaSondagem>& metros);

// Adds a metre at the bottom (into row 1 while its soil cell is empty). The SPT text must be a
// whole number; otherwise the log is returned unchanged. The soil is the item index of the combo.
std::vector<MetroDaSondagem> AdicionaMetro(std::vector<MetroDaSondagem> metros, int indiceDoSolo,
                                           std::string_view textoSPT);
// Removes the last metre; the only one becomes an empty row 1.
std::vector<MetroDaSondagem> RemoveMetro(std::vector<MetroDaSondagem> metros);

// --- Results ---------------------------------------------------------------------------------

// The results table: one row per metre, the three methods and the mean in tf.
struct ListagemDeCapacidade {
  std::vector<std::string> metro, aoki, decourt, cabral, media;
};

// Mean of the three method cells of each row (the cell texts read as numbers), "0.0"; "" where a
// method cell is empty.
std::vector<std::string> MediasDasLinhas(const ListagemDeCapacidade& l);

Tabela TabelaDeCapacidade(const ListagemDeCapacidade& l);

// Colour of a band for its SPT between the log's least and greatest (whole numbers): grey when
// they are equal, else from (220, 120, 120) at Nmin to (120, 220, 120) at Nmax.
Cor CorDaFaixa(double N, double Nmin, double Nmax);

// Width of the diagram in model units; the curves span the capacity area up to W - 123.
inline constexpr double kLarguraDoDiagrama = 640;

// The depth diagram: legend, column titles, one band per metre coloured by its SPT with the
// metre, soil and SPT, a depth axis, and the four curves (Aoki–Velloso red, Décourt–Quaresma
// yellow, Cabral–Antunes blue, mean black) on one load scale in which the greatest value spans
// W - 164. Model units follow the panel's layout: bands 40 high at a pitch of 41, y up.
Desenho DiagramaSondagem(const std::vector<MetroDaSondagem>& metros,
                         const ListagemDeCapacidade& listagem, double W = kLarguraDoDiagrama);

// --- The module --------------------------------------------------------------------------------

const Painel& PainelCapacidadeDeCarga();

// Edits of the panel: the pile type writes F1 and F2 (for "Pré-moldada" they follow later edits of
// D while they hold what the panel wrote); the shape relabels the dimension field.
void AoEditarCapacidadeDeCarga(Entradas& entradas, const std::string& campo);

void CalculaCapacidadeDeCarga(Calculo& c);

const DefinicaoDoModulo& ModuloCapacidadeDeCarga();

}  // namespace trelix::fundacoes
