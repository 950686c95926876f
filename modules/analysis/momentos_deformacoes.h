// Module 11, "Momentos e Deformações": bending moments of a beam in one of eight static models and
// its long-term deflection by Branson's equivalent inertia and creep (NBR 6118:2014).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/painel.h"
#include "modules/analysis/modelos_estaticos.h"

namespace trelix::analise {

// Component names of the panel, declared once.
namespace md {
inline constexpr const char* kLista = "MD_lEntrada";
inline constexpr const char* kFck = "MD_eFck";
inline constexpr const char* kBw = "MD_eBw";
inline constexpr const char* kH = "MD_eH";
inline constexpr const char* kD1 = "MD_eD1";
inline constexpr const char* kAreaTracionada = "MD_eAreaAcoTracionado";
inline constexpr const char* kAreaComprimida = "MD_eAreaAcoComprimido";
inline constexpr const char* kG = "MD_P";
inline constexpr const char* kQ = "MD_Q";
inline constexpr const char* kL = "MD_L";
inline constexpr const char* kA = "MD_A";
inline constexpr const char* kB = "MD_B";
inline constexpr const char* kExibirCriterios = "MD_cExibirCriterios";
inline constexpr const char* kDiasComEscoramento = "MD_eDiasComEscoramento";
inline constexpr const char* kDiasDesdeConcretagem = "MD_eDiasDesdeConcretagem";
inline constexpr const char* kAlfaE = "MD_eAlfaE";
inline constexpr const char* kPercentualInercia = "MD_ePercentualInerciaMaxima";
inline constexpr const char* kUnidadesSI = "MD_UnidadesSI";
// The model check boxes, "Modelo A" to "Modelo H"; they share one tag and act as radio buttons.
inline constexpr std::array<const char*, 8> kModelos = {"MD_rModeloA", "MD_rModeloB", "MD_rModeloC",
                                                        "MD_rModeloD", "MD_rModeloE", "MD_rModeloF",
                                                        "MD_rModeloG", "MD_rModeloH"};
inline constexpr std::array<const char*, 8> kFigurasDosModelos = {
    "MD_imgModeloA", "MD_imgModeloB", "MD_imgModeloC", "MD_imgModeloD",
    "MD_imgModeloE", "MD_imgModeloF", "MD_imgModeloG", "MD_imgModeloH"};
inline constexpr int kTagModelos = 1101;
}  // namespace md

const Painel& PainelMomentosDeformacoes();

// The ticked model of a snapshot (the first one when several are on), none when no box is ticked.
std::optional<ModeloEstatico> ModeloMarcado(const Entradas& e);

// Shows the load and distance fields the ticked model needs and words the load captions per metre
// or concentrated, in the units of the panel's switch. Nothing ticked hides them all.
void AjustaVisibilidadeDosItensDeformacoes(Entradas& e);

// Reaction of the panel to an edit: a model box ticked clears the others; then the visibility and
// captions above.
void AoEditarMomentosDeformacoes(Entradas& e, const std::string& campo);

// Picture of a static model for its panel row: supports, load, "G+Q" and the distances.
Desenho FiguraDoModelo(ModeloEstatico m);

// Bending-moment diagram of a computed model, sagging drawn below the axis, values in the
// panel's unit: kgf·m, or kN·m with SI units.
Desenho DiagramaDeMomentos(ModeloEstatico m, double p, double l, double a, double b,
                           bool unidadesSI = false);

// Steps 4 to 8 of the run: reading, corrections, validation, moments, deflection, memory, summary.
void CalculaMomentosDeformacoes(Calculo& c);

const DefinicaoDoModulo& ModuloMomentosDeformacoes();

}  // namespace trelix::analise
