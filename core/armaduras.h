// Rebar catalogue and bar arrangement lists: the commercial diameters of each steel grade, the
// quantity list (bars per diameter for an area) and the spacing list (spacing per diameter over a
// width), with the marks that grade each arrangement in the calculation memory.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/materiais.h"
#include "core/servicos.h"

namespace trelix {

// Commercial diameters of a grade, mm, ascending.
std::span<const double> SerieDeBitolas(Aco aco);

// Area of one bar of diameter phi (mm), cm².
double A1(double phi);

// "+" or "-", the excess of the provided over the required area in percent ("0.0"), then "%".
// Equal areas give "-0.0%". ErroDeCalculo when the required area is not a finite positive value.
std::string TextoDeExcesso(double fornecida, double necessaria);

// Classification tag of a quantity line, from its printed excess text ("+2.2%" gives
// "*** -verdeclaro -negrito"). A text that is not a number is reported through the message box
// and yields no tag, so the caller's output stays as it was.
std::optional<std::string> ClassificaEficienciaDaArmadura(std::string_view texto,
                                                          Servicos& servicos);
inline constexpr const char* kTextoFalhaAoClassificar =
    "Instabilidade ao classificar eficiência da armadura.";

// Spacing class tag of a spacing line (cm): a run of blanks, more for better spacings, and a style.
std::string ClasseDoEspacamento(double s);

// Smallest number of bars of area a1 that covers `as` (both cm²), at least one.
long long NumeroDeBarras(double as, double a1);

// A spacing (cm) rounded down to a multiple of 0.5 cm.
double ArredondaEspacamento(double s);

// Smallest free gap (cm) between parallel bars of diameter phi (mm) so that the concrete can get
// between them: 2 cm, the diameter, and 1.2 times a 19 mm coarse aggregate (NBR 6118 18.3.2.2).
double FolgaLivreMinima(double phi);
// The same between two layers of bars: 2 cm, the diameter, and half the aggregate.
double FolgaVerticalMinima(double phi);

// Whether bars of diameter phi (mm) laid with centres s (cm) apart leave that free gap.
bool EspacamentoExequivel(double s, double phi);

// The most bars of diameter phi (mm) one layer of a beam bw wide (m) holds, the outer bar centres
// d1 (m) from the side faces; 0 when not even the two corner bars fit.
long long BarrasPorCamada(double bw, double d1, double phi);

// One line per diameter of the grade that can be built in a beam bw wide (m), bar centres d1 (m)
// from the faces: "  n Ø φ   ( +x.x% )  tag" for a required area `as` (cm²), followed by
// " (2 camadas)" when the bars need a second layer. Counts below two bars (a bar in each corner of
// the stirrups) or needing more than two layers are left out. ErroDeCalculo when `as` is not a
// finite positive area or the section is not finite.
std::vector<std::string> ListaDeQuantidades(double as, Aco aco, double bw, double d1,
                                            Servicos& servicos);

// One line per diameter of the grade: "  Ø φ c/s  tag" for `as` (cm²) spread over width `b` (m).
// Spacings whose free gap is below FolgaLivreMinima are left out; no upper limit is applied.
// ErroDeCalculo when `as` or `b` is not finite and positive.
std::vector<std::string> ListaDeEspacamentos(double as, double b, Aco aco);

}  // namespace trelix
