// Bar arrangements of a rectangular column: the stirrup table, the search of symmetric perimeter
// arrangements per bar diameter checked against the three design sections, and their selection.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/materiais.h"

namespace trelix::pilares {

// Candidate bar diameters of the column module, mm, in the order they are tried.
inline constexpr std::array<double, 7> kBitolasDoPilar = {10, 12.5, 16, 20, 25, 32, 40};
// Stirrup diameters, mm.
inline constexpr std::array<double, 4> kBitolasDeEstribo = {5, 6.3, 8, 10};

// One satisfactory arrangement.
struct TSolucaoFOC {
  int nXX = 0;                                 // bars on each face y = constant, corners included
  int nYY = 0;                                 // bars on each face x = constant, corners included
  int n = 0;                                   // 2·nXX + 2·nYY − 4
  double Bitola = 0;                           // mm
  double DistXX = 0;                           // clear gap along x, m
  double DistYY = 0;                           // clear gap along y, m
  double Taxa = 0;                             // n·π·φ²/4 / (Hx·Hy)
  std::vector<double> xBarrasFOC, yBarrasFOC;  // bar centres from the lower left corner, m
  double ASnec = 0;  // required steel area, the largest of the three sections, m²
};

// The stirrup table: row 0 holds the titles, rows 1 to 7 the longitudinal diameter (column 0)
// and the stirrup chosen for it (column 1), both in mm as text. `BitolaEstribo` repairs and
// completes it as it reads; the window writes `celulas` back into its grid after the run.
class TabelaDeEstribos {
 public:
  static constexpr int kLinhas = 8, kColunas = 2;
  TabelaDeEstribos() : TabelaDeEstribos(std::vector<std::vector<std::string>>{}) {}
  // A table of another shape (a damaged saved grid) is cut or padded with empty cells.
  explicit TabelaDeEstribos(std::vector<std::vector<std::string>> celulas);

  // Stirrup diameter (mm) for a longitudinal diameter (mm): the table's value when it is at least
  // a quarter of the bar, else the first stirrup of the series that is.
  double BitolaEstribo(double BitolaLongitudinal);

  const std::vector<std::vector<std::string>>& celulas() const { return celulas_; }

 private:
  std::vector<std::vector<std::string>> celulas_;
};

// The default cells of the grid: what an empty table becomes once every diameter was read.
std::vector<std::vector<std::string>> CelulasPadraoDeEstribos();

// The section, materials and arrangement limits of a column: read once from the panel and handed
// as they are to the search (SI: m, Pa; ratios as fractions).
struct ArmacaoDoPilar {
  double Hx = 0, Hy = 0, Cnom = 0;  // m
  double gamaC = 1.4, gamaS = 1.15;
  double fck = 0, fyk = kFykCA50;   // Pa
  double distMin = 0, distMax = 0;  // clear spacing limits typed by the user, m
  double fatorBitola = 8;           // largest diameter = smaller side / fatorBitola
  double taxaMaxima = 0;            // fraction, cut at 1
  int barrasAdicionais = 0;         // extra bars over the smallest count that still count
  bool grampos = false;             // cross-ties wrap the stirrups
  bool solucoesAdicionais = false;  // "Calcular soluções adicionais"
};

// What the search needs of the column: its data and the minimum ratio the run adopted.
struct CriteriosDeArranjo : ArmacaoDoPilar {
  double TaxaMinima = 0;
};

// Design actions of the sections "Topo", "Intermediária", "Base" (N, N·m).
struct AcoesDoPilar {
  double Nsd = 0;
  std::array<double, 3> MdX{}, MdY{};
};

struct ProgressoDaBusca {
  int candidatos = 0;    // arrangements counted so far
  int solucoes = 0;      // satisfactory so far
  int indiceBitola = 0;  // index in kBitolasDoPilar being tried
  int totalBitolas = 0;  // diameters that will be tried (those within b / FatorBitola)
};

// How the caller follows and stops a long search. Both may be empty. `progresso` is called after
// every counted candidate, on the thread running the search; `interromper` is polled between
// candidates (bind it to EstadoDaExecucao::InterromperCalculos).
struct AcompanhamentoDaBusca {
  std::function<void(const ProgressoDaBusca&)> progresso;
  std::function<bool()> interromper;
};

struct ResultadoDaBusca {
  std::vector<TSolucaoFOC> solucoes;                        // in the order found
  std::array<int, kBitolasDoPilar.size()> menorContagem{};  // smallest satisfactory n per diameter
  int candidatos = 0;
  bool interrompida = false;
};

inline constexpr int kSemContagem = 99999;

// The bars of a symmetric perimeter arrangement (m, origin at a corner): nYY bars on each face
// x = c and x = Hx − c at the clear gap gY, then the nXX − 2 inner bars of each face y = c and
// y = Hy − c at the clear gap gX; c is the distance of the bar centres from the faces.
void CoordenadasDasBarras(double Hx, double Hy, double c, double phi, int nXX, int nYY, double gX,
                          double gY, std::vector<double>& xs, std::vector<double>& ys);

// The tie adjustment: with cross-ties wrapping the stirrups, the faces that need ties move their
// bars inwards by the stirrup diameter. Bars as laid out by the search (faces x = c, x = Hx − c,
// then the inner bars of y = c and y = Hy − c).
void AjustaGrampos(double Hx, double Hy, double c, double BitolaEstriboM, std::vector<double>& x,
                   std::vector<double>& y);

// Searches every diameter up to b / FatorBitola. The order of the solutions does not depend on
// the caller's callbacks.
ResultadoDaBusca BuscaArranjos(const CriteriosDeArranjo& criterios, const AcoesDoPilar& acoes,
                               TabelaDeEstribos& estribos,
                               const AcompanhamentoDaBusca& acompanhamento = {});

// Sorts by ratio (then the most even spacing), drops counts above the smallest of their diameter
// plus the additional bars and, without additional solutions, all but the first of each diameter.
std::vector<TSolucaoFOC> SelecionaSolucoes(const ResultadoDaBusca& busca,
                                           const CriteriosDeArranjo& criterios);

// "8 Ø 16  -  3/3  -  Taxa: 2.01%"
std::string TextoDaSolucao(const TSolucaoFOC& s);

}  // namespace trelix::pilares
