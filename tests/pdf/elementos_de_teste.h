// Elements of a project as the engine really computes them: a typical case per panel typed in
// usual units, each value in turn with the panel reacting, then run through the registry. Shared
// by the PDF tests and the PDF benchmark.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/entradas.h"
#include "core/execucao.h"
#include "core/relatorio_projeto.h"
#include "core/servicos.h"
#include "modules/registro.h"

namespace trelix::teste {

// A case is applied in its field order. modulo is looked up in the registry, and painel indexes
// that module's panels.
struct CasoTipico {
  std::string nome, grupo;
  int modulo;
  int painel;
  std::vector<std::pair<std::string, std::string>> campos;  // grids: rows by ";", cells by ","
};

// Built once on first call and shared by reference. Callers cycle through the list by index, so
// order and count (fourteen) matter: the last entry is meant to stop, and module 12 appears with
// panels 0, 1 and 2.
inline const std::vector<CasoTipico>& CasosTipicos() {
  static const std::vector<CasoTipico> casos = {
      {"V101",
       "Térreo",
       1,
       0,
       {{"FR_cTipoAco", "1"},
        {"FR_eFck", "250"},
        {"FR_eBw", "20"},
        {"FR_eH", "50"},
        {"FR_eD1", "5"},
        {"FR_eMk", "15000"}}},
      {"V102",
       "Térreo",
       2,
       0,
       {{"C_cTipoAco", "1"},
        {"C_eFck", "250"},
        {"C_eBw", "20"},
        {"C_eH", "50"},
        {"C_eD1", "5"},
        {"C_eVk", "12000"}}},
      {"V103",
       "Térreo",
       3,
       0,
       {{"FT_cTipoAco", "1"},
        {"FT_eFck", "250"},
        {"FT_eBw", "20"},
        {"FT_eBf", "80"},
        {"FT_eH", "50"},
        {"FT_eHf", "10"},
        {"FT_eD1", "5"},
        {"FT_eMk", "15000"}}},
      {"V104",
       "Térreo",
       4,
       0,
       {{"T_cTipoAco", "1"},
        {"T_eFck", "250"},
        {"T_eBw", "25"},
        {"T_eH", "50"},
        {"T_eD1", "5"},
        {"T_eVk", "8000"},
        {"T_eTk", "1500"}}},
      {"L1",
       "Tipo 1",
       5,
       0,
       {{"LM_cTipoAco", "1"},
        {"LM_eFck", "250"},
        {"LM_eLx", "400"},
        {"LM_eLy", "500"},
        {"LM_eH", "12"},
        {"LM_eD1", "3"},
        {"LM_eG", "100"},
        {"LM_eQ", "200"},
        {"rC2", "1"}}},
      {"L2",
       "Tipo 1",
       6,
       0,
       {{"LN_cTipoAco", "1"},
        {"LN_eFck", "250"},
        {"LN_eLx", "600"},
        {"LN_eLy", "700"},
        {"eNs", "14"},
        {"eNi", "10"},
        {"eDe", "60"},
        {"eHm", "5"},
        {"eHn", "25"},
        {"LN_eD1", "3"},
        {"LN_eG", "100"},
        {"LN_eQ", "200"}}},
      {"P1",
       "Térreo",
       7,
       0,
       {{"P_eFck", "250"},
        {"P_eHxx", "20"},
        {"P_eHyy", "40"},
        {"P_eLe", "300"},
        {"P_eCnom", "3"},
        {"P_eNsk", "100"},
        {"P_eMxxTopo", "3000"},
        {"P_eMxxBase", "-2000"},
        {"P_eMyyTopo", "1500"},
        {"P_eMyyBase", "1000"},
        {"P_rXX_RotulaRotula", "1"},
        {"P_rYY_RotulaRotula", "1"}}},
      {"S1",
       "Fundação",
       8,
       0,
       {{"S_cTipoAco", "1"},
        {"S_eFck", "250"},
        {"S_eAp", "20"},
        {"S_eBp", "50"},
        {"S_eFzk", "50"},
        {"S_eMkXX", "2000"},
        {"S_eMkYY", "1000"},
        {"S_eTadm", "3"}}},
      {"P2",
       "Tipo 1",
       10,
       0,
       {{"FO_cTipoAco", "1"},
        {"FO_eFck", "250"},
        {"FO_eBw", "20"},
        {"FO_eH", "40"},
        {"FO_eFzk", "50000"},
        {"FO_eMx", "2000"},
        {"FO_eMy", "-1000"},
        {"FO_nBarras", "4"},
        {"FO_grdArm", "Nº,X,Y;1,-6.5,-16.5;2,6.5,-16.5;3,6.5,16.5;4,-6.5,16.5"}}},
      {"V201",
       "Tipo 1",
       11,
       0,
       {{"MD_eFck", "250"},
        {"MD_eBw", "20"},
        {"MD_eH", "40"},
        {"MD_eD1", "4"},
        {"MD_eAreaAcoTracionado", "6"},
        {"MD_eAreaAcoComprimido", "0"},
        {"MD_rModeloA", "1"},
        {"MD_P", "1500"},
        {"MD_Q", "500"},
        {"MD_L", "500"}}},
      {"P3",
       "Cobertura",
       12,
       0,
       {{"PD_Pil_eFck", "250"},
        {"PD_Pil_eAlturaLance", "300"},
        {"PD_Pil_eQuantidadeDeTetos", "4"},
        {"PD_Pil_eAreaDeInfluencia", "20"}}},
      {"V301",
       "Cobertura",
       12,
       1,
       {{"PD_Vig_eFck", "250"},
        {"PD_Vig_eBw", "20"},
        {"PD_Vig_eMk", "8000"},
        {"PD_Vig_eFk", "10000"}}},
      {"L3",
       "Cobertura",
       12,
       2,
       {{"PD_Laj_eFck", "250"},
        {"PD_Laj_eLx", "400"},
        {"PD_Laj_eLy", "500"},
        {"PD_Laj_eG", "100"},
        {"PD_Laj_eQ", "200"}}},
      // Stops: a concrete the standard does not cover.
      {"V105",
       "Térreo",
       1,
       0,
       {{"FR_cTipoAco", "1"},
        {"FR_eFck", "950"},
        {"FR_eBw", "20"},
        {"FR_eH", "50"},
        {"FR_eD1", "5"},
        {"FR_eMk", "15000"}}},
  };
  return casos;
}

// Splits on ';' into rows and ',' into cells, with no quoting. It starts from one row with one
// empty cell, so empty text yields {{""}} and "1,2;3" yields {{"1","2"},{"3"}}. Multibyte
// characters pass through untouched, since only ASCII separators are tested.
inline std::vector<std::vector<std::string>> CelulasDaGrade(const std::string& texto) {
  std::vector<std::vector<std::string>> r(1, std::vector<std::string>(1));
  for (char ch : texto) {
    if (ch == ';')
      r.emplace_back(1);
    else if (ch == ',')
      r.back().emplace_back();
    else
      r.back().back() += ch;
  }
  return r;
}

// The element the project would hold after running the case (the name given replaces the
// case's). Throws std::runtime_error when the case names a field the panel does not have.
inline ElementoNoRelatorio CalculaElemento(const CasoTipico& caso, const std::string& nome) {
  const DefinicaoDoModulo* m = ModuloRegistrado(caso.modulo);
  if (!m) throw std::runtime_error("módulo não registrado: " + std::to_string(caso.modulo));
  // The panels are held in a local so the reference p stays valid; at() throws on a panel index
  // the module lacks.
  const auto paineis = m->Paineis();
  const PainelDoModulo& p = paineis.at(static_cast<std::size_t>(caso.painel));
  Entradas e = Entradas::DoPainel(*p.painel);
  // Mirrors an edit in the panel: the keys are applied again, then the panel's own handler, if
  // any, reacts to the named field.
  auto reage = [&](const std::string& campo) {
    e.AplicaChaves(*p.painel);
    if (p.aoEditar) p.aoEditar(e, campo);
  };
  // One reaction with no field name before any value, so the panel starts from the state it shows
  // when opened.
  reage("");
  for (const auto& [campo, valor] : caso.campos) {
    if (!e.Existe(campo)) throw std::runtime_error("campo desconhecido: " + campo);
    // Grids take the parsed cells directly. Any other control goes through Define, whose refusal
    // becomes an exception naming the field and value.
    if (e.Campo(campo).tipo == TipoDeControle::Grade)
      e.Campo(campo).celulas = CelulasDaGrade(valor);
    else if (!e.Define(campo, valor))
      throw std::runtime_error("valor recusado: " + campo + " = " + valor);
    // Each field reacts before the next is set, so later fields see what earlier ones changed in
    // the panel.
    reage(campo);
  }
  ServicosGravados s;
  EstadoDaExecucao estado;
  estado.ModuloAtual = m->numero;
  OpcoesDaExecucao op;
  op.painel = caso.painel;
  const FimDaExecucao fim = ExecutaCalculo(*m, e, s, estado, op);

  ElementoNoRelatorio r{
      .nome = nome, .grupo = caso.grupo, .modulo = caso.modulo, .painel = caso.painel};
  // On completion the summary is the last message (empty if none), and values, calculation memory
  // and drawings are copied from the run's state.
  if (fim == FimDaExecucao::Concluida) {
    r.situacao = SituacaoDoElemento::Concluido;
    r.resumo = s.mensagens.empty() ? "" : s.mensagens.back();
    r.valores = estado.Resultado.valores;
    r.memoria = estado.slMemoriaDeCalculo;
    r.desenhos = estado.Resultado.desenhos;
  } else {
    // Instability keeps its own state; any other unfinished end counts as interrupted. The reason
    // prefers the last note, then the last message, and stays at its default when both are empty.
    r.situacao = fim == FimDaExecucao::Instabilidade ? SituacaoDoElemento::Instabilidade
                                                     : SituacaoDoElemento::Interrompido;
    if (!s.notas.empty())
      r.motivo = s.notas.back().Texto;
    else if (!s.mensagens.empty())
      r.motivo = s.mensagens.back();
  }
  return r;
}

}  // namespace trelix::teste
