// A drawing on a sheet for the drawing set: on an A4 sheet inside the standard margins, to
// scale at the largest standard scale that fits when the drawing is to scale, fitted otherwise,
// with a framed title block (work, element or module, date, scale) along the bottom. The sheet
// is itself a display list in millimetres, so the window paints it and the command line writes
// it as SVG the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/desenho.h"

namespace trelix {

// The texts of the title block. Empty fields are left blank (no project open: no work).
struct CarimboDaFolha {
  std::string obra;      // the work, from the open project
  std::string elemento;  // the element's name, or the module's name
  std::string data;      // "dd/mm/yyyy"
};

struct FolhaDeDesenho {
  Desenho desenho;  // in mm, y up, the view is the whole sheet, 1 unit = 1 mm
  double larguraMm = 210, alturaMm = 297;
  bool paisagem = false;
  std::optional<int> escala;   // N of "1:N" when to scale; unset when the drawing was fitted
  CaixaDeVista areaDoDesenho;  // where the drawing may go (mm on the sheet)
};

// The standard scales offered, largest first (the N of 1:N).
const std::vector<int>& EscalasPadrao();

// The largest standard scale at which `larguraM` × `alturaM` (metres) fits in `larguraMm` ×
// `alturaMm`; unset when not even the smallest does.
std::optional<int> MaiorEscalaQueCabe(double larguraM, double alturaM, double larguraMm,
                                      double alturaMm);

// "1:20", or "SEM ESCALA" for a fitted drawing.
std::string TextoDaEscala(const std::optional<int>& escala);

// Texts on the sheet are never smaller than this (mm): smaller letters do not survive a print.
inline constexpr double kAlturaMinimaDeTextoMm = 2.0;

// Drawings composed into one before they go on a sheet. Side by side: centred on one line, each
// with its title under it. In a column: `cima` over `baixo`. Drawings to scale in the same unit
// stay to scale; otherwise each is brought to a common size and the result is a diagram.
Desenho LadoALado(const std::vector<Desenho>& desenhos, const std::string& titulo);
Desenho EmColuna(const Desenho& cima, const Desenho& baixo, const std::string& titulo);

// The drawing on an A4 sheet, portrait or landscape, whichever shows it larger.
FolhaDeDesenho DesenhoNaFolha(const Desenho& desenho, const CarimboDaFolha& carimbo);

// The sheet as SVG with its size in millimetres (width="210mm"); strokes keep their widths as
// pixels at 96 per inch (1 px = 0.26 mm).
std::string EscreveSVGDaFolha(const FolhaDeDesenho& folha);

}  // namespace trelix
