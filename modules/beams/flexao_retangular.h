// Module 1, "Flexão Pura": longitudinal reinforcement of a rectangular section in pure bending by
// the rectangular stress block (single or double reinforcement, minimum steel, bar lists).
#pragma once

#include "core/execucao.h"
#include "core/painel.h"

namespace trelix::vigas {

// Component names of the panel, declared once.
namespace fr {
inline constexpr const char* kLista = "FR_lEntrada";
inline constexpr const char* kTipoAco = "FR_cTipoAco";
inline constexpr const char* kFck = "FR_eFck";
inline constexpr const char* kBw = "FR_eBw";
inline constexpr const char* kH = "FR_eH";
inline constexpr const char* kD1 = "FR_eD1";
inline constexpr const char* kMk = "FR_eMk";
inline constexpr const char* kExibirCriterios = "FR_cExibirCriterios";
inline constexpr const char* kGamaC = "FR_eGAMAC";
inline constexpr const char* kGamaS = "FR_eGAMAS";
inline constexpr const char* kGamaF = "FR_eGAMAF";
inline constexpr const char* kGarantirDutilidade = "FR_cGarantirDutilidade";
inline constexpr const char* kListarQuantidades = "FR_cListarBitolasQuantidades";
inline constexpr const char* kListarEspacamentos = "FR_cListarBitolasEspacamentos";
inline constexpr const char* kUnidadesSI = "FR_cUnidadesSI";
}  // namespace fr

const Painel& PainelFlexaoRetangular();

// Steps 4 to 8 of the run for this module: reads the panel, designs the section, writes the
// memory, the summary and the glossary.
void CalculaFlexaoRetangular(Calculo& c);

const DefinicaoDoModulo& ModuloFlexaoRetangular();

}  // namespace trelix::vigas
