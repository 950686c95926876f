// The units switch, over every registered panel: an element typed in usual units gives the same
// results after the switch is turned on, and turning it on and off leaves every field as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/digitacao.h"
#include "core/entradas.h"
#include "core/execucao.h"
#include "modules/registro.h"

using namespace trelix;

namespace {

// A typical element per panel, typed in usual units in panel order. Grid cells: rows split by
// ";", cells by ",".
struct Caso {
  // The module number as ModuloRegistrado takes it, the index into that module's Paineis(), and
  // the fields in typing order; order matters because the panel reacts after each field, so a
  // later reaction can depend on an earlier value.
  int modulo;
  int painel;
  std::vector<std::pair<std::string, std::string>> campos;
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {1, 0, {{"FR_cTipoAco", "1"}, {"FR_eFck", "250"}, {"FR_eBw", "20"}, {"FR_eH", "50"},
              {"FR_eD1", "5"}, {"FR_eMk", "15000"}}},
      {2, 0, {{"C_cTipoAco", "1"}, {"C_eFck", "250"}, {"C_eBw", "20"}, {"C_eH", "50"},
              {"C_eD1", "5"}, {"C_eVk", "12000"}}},
      {3, 0, {{"FT_cTipoAco", "1"}, {"FT_eFck", "250"}, {"FT_eBw", "20"}, {"FT_eBf", "80"},
              {"FT_eH", "50"}, {"FT_eHf", "10"}, {"FT_eD1", "5"}, {"FT_eMk", "15000"}}},
      {4, 0, {{"T_cTipoAco", "1"}, {"T_eFck", "250"}, {"T_eBw", "25"}, {"T_eH", "50"},
              {"T_eD1", "5"}, {"T_eVk", "8000"}, {"T_eTk", "1500"}}},
      {5, 0, {{"LM_cTipoAco", "1"}, {"LM_eFck", "250"}, {"LM_eLx", "400"}, {"LM_eLy", "500"},
              {"LM_eH", "12"}, {"LM_eD1", "3"}, {"LM_eG", "100"}, {"LM_eQ", "200"},
              {"rC2", "1"}}},
      {6, 0, {{"LN_cTipoAco", "1"}, {"LN_eFck", "250"}, {"LN_eLx", "600"}, {"LN_eLy", "700"},
              {"eNs", "14"}, {"eNi", "10"}, {"eDe", "60"}, {"eHm", "5"}, {"eHn", "25"},
              {"LN_eD1", "3"}, {"LN_eG", "100"}, {"LN_eQ", "200"}}},
      {7, 0, {{"P_eFck", "250"}, {"P_eHxx", "20"}, {"P_eHyy", "40"}, {"P_eLe", "300"},
              {"P_eCnom", "3"}, {"P_eNsk", "100"}, {"P_eMxxTopo", "3000"},
              {"P_eMxxBase", "-2000"}, {"P_eMyyTopo", "1500"}, {"P_eMyyBase", "1000"},
              {"P_rXX_RotulaRotula", "1"}, {"P_rYY_RotulaRotula", "1"}}},
      // The suggested dimensions come from the panel's reaction, in the panel's units.
      {8, 0, {{"S_cTipoAco", "1"}, {"S_eFck", "250"}, {"S_eAp", "20"}, {"S_eBp", "50"},
              {"S_eFzk", "50"}, {"S_eMkXX", "2000"}, {"S_eMkYY", "1000"}, {"S_eTadm", "3"}}},
      {10, 0, {{"FO_cTipoAco", "1"}, {"FO_eFck", "250"}, {"FO_eBw", "20"}, {"FO_eH", "40"},
               {"FO_eFzk", "50000"}, {"FO_eMx", "2000"}, {"FO_eMy", "-1000"},
               {"FO_nBarras", "4"},
               {"FO_grdArm", "Nº,X,Y;1,-6.5,-16.5;2,6.5,-16.5;3,6.5,16.5;4,-6.5,16.5"}}},
      {11, 0, {{"MD_eFck", "250"}, {"MD_eBw", "20"}, {"MD_eH", "40"}, {"MD_eD1", "4"},
               {"MD_eAreaAcoTracionado", "6"}, {"MD_eAreaAcoComprimido", "0"},
               {"MD_rModeloA", "1"}, {"MD_P", "1500"}, {"MD_Q", "500"}, {"MD_L", "500"}}},
      {11, 0, {{"MD_eFck", "250"}, {"MD_eBw", "20"}, {"MD_eH", "40"}, {"MD_eD1", "4"},
               {"MD_eAreaAcoTracionado", "6"}, {"MD_eAreaAcoComprimido", "0"},
               {"MD_rModeloE", "1"}, {"MD_P", "2000"}, {"MD_Q", "1000"}, {"MD_A", "200"},
               {"MD_B", "300"}}},
      {12, 0, {{"PD_Pil_eFck", "250"}, {"PD_Pil_eAlturaLance", "300"},
               {"PD_Pil_eQuantidadeDeTetos", "4"}, {"PD_Pil_eAreaDeInfluencia", "20"}}},
      {12, 1, {{"PD_Vig_eFck", "250"}, {"PD_Vig_eBw", "20"}, {"PD_Vig_eMk", "8000"},
               {"PD_Vig_eFk", "10000"}}},
      {12, 2, {{"PD_Laj_eFck", "250"}, {"PD_Laj_eLx", "400"}, {"PD_Laj_eLy", "500"},
               {"PD_Laj_eG", "100"}, {"PD_Laj_eQ", "200"}}},
  };
  return casos;
}

// The panel as a user leaves it: each value typed in turn, the panel reacting after each one.
struct PainelDigitado {
  const PainelDoModulo& painel;
  Entradas e;

  // Runs one reaction with an empty field name before anything is typed, so the starting state
  // already includes whatever the panel's reaction sets on open.
  explicit PainelDigitado(const PainelDoModulo& p) : painel(p), e(Entradas::DoPainel(*p.painel)) {
    Reage("");
  }
  // Keys are applied before the module's reaction, so aoEditar sees switch state that matches the
  // fields. Panels without a reaction only get AplicaChaves.
  void Reage(const std::string& campo) {
    e.AplicaChaves(*painel.painel);
    if (painel.aoEditar) painel.aoEditar(e, campo);
  }
  // ASSERT_TRUE inside a void member only returns from Digita, but the failure is still recorded
  // for the test. Grid fields skip Define and take cells parsed from the ";" and "," text.
  void Digita(const std::string& nome, const std::string& valor) {
    ASSERT_TRUE(e.Existe(nome)) << nome;
    if (e.Campo(nome).tipo == TipoDeControle::Grade)
      e.Campo(nome).celulas = CelulasDoTexto(valor);
    else
      ASSERT_TRUE(e.Define(nome, valor)) << nome << " = " << valor;
    Reage(nome);
  }
  // The reaction receives the units key's own name as the edited field, the same as if the user
  // had clicked the switch.
  void MudaUnidades(bool si) {
    ASSERT_TRUE(e.DefineUnidadesSI(si));
    Reage(e.ChaveDeUnidades());
  }
  // Every field's text (edits and grid cells).
  std::map<std::string, std::string> Textos() const {
    // Only Edit and Grade fields are collected. Grid cells are keyed as name[row,col]; for
    // example, FO_grdArm's second row, first column is "FO_grdArm[1,0]" = "1". Check boxes and
    // radios are left out of the drift check.
    std::map<std::string, std::string> r;
    for (const EstadoDoCampo& c : e.Campos()) {
      if (c.tipo == TipoDeControle::Edit) r[c.nome] = c.texto;
      if (c.tipo == TipoDeControle::Grade)
        for (size_t i = 0; i < c.celulas.size(); ++i)
          for (size_t k = 0; k < c.celulas[i].size(); ++k)
            r[c.nome + "[" + std::to_string(i) + "," + std::to_string(k) + "]"] = c.celulas[i][k];
    }
    return r;
  }
};

// One run's outcome in comparable form. Notes are flattened to "type: text" strings so that two
// runs' note lists compare as plain vectors.
struct Rodada {
  FimDaExecucao fim;
  std::vector<std::string> notas;
  std::vector<std::string> mensagens;
  std::vector<ValorNomeado> valores;
};

// Each call gets fresh recorded services and run state, so the usual run and the SI run share
// nothing but the Entradas passed in. op.painel selects which of the module's panels is computed.
Rodada Roda(const DefinicaoDoModulo& m, int painel, const Entradas& e) {
  ServicosGravados s;
  EstadoDaExecucao estado;
  estado.ModuloAtual = m.numero;
  OpcoesDaExecucao op;
  op.painel = painel;
  Rodada r;
  r.fim = ExecutaCalculo(m, e, s, estado, op);
  // The type number comes first; ValorForaDoIntervaloNomeiaOCampoEmTodoModulo relies on this "2:
  // ..." shape.
  for (const Nota& n : s.notas) r.notas.push_back(std::to_string(n.TipoDaNota) + ": " + n.Texto);
  r.mensagens = s.mensagens;
  r.valores = estado.Resultado.valores;
  return r;
}

}  // namespace

// Every edit whose caption names a unit declares its kind (or the switch would leave it behind),
// and every declared kind shows in the caption.
TEST(UnidadesDosModulos, LegendaEUnidadeDeclaradaConcordam) {
  for (int n : ModulosDisponiveis())
    for (const PainelDoModulo& p : ModuloRegistrado(n)->Paineis()) {
      // A panel without a units key has no switch, so its captions are not checked.
      if (p.painel->unidadesSI.empty()) continue;
      for (const ItemDoPainel& item : p.painel->itens) {
        if (item.tipo != TipoDeControle::Edit && item.tipo != TipoDeControle::Grade) continue;
        // AdaptaUnidades rewrites a caption only if it names a unit, so a changed string means the
        // caption carries one. Grade items are checked too.
        const bool legendaComUnidade = AdaptaUnidades(true, item.legenda) != item.legenda;
        EXPECT_EQ(legendaComUnidade, item.unidade != Unidade::Nenhuma)
            << item.nome << " \"" << item.legenda << "\"";
      }
    }
}

TEST(UnidadesDosModulos, TodoPainelComChaveTemUmCasoTipico) {
  std::set<std::pair<int, int>> cobertos;
  for (const Caso& c : Casos()) cobertos.insert({c.modulo, c.painel});
  for (int n : ModulosDisponiveis()) {
    const auto paineis = ModuloRegistrado(n)->Paineis();
    for (size_t k = 0; k < paineis.size(); ++k)
      if (!paineis[k].painel->unidadesSI.empty()) {
        // k is cast to int to match Caso::painel in the covered set.
        EXPECT_TRUE(cobertos.count({n, static_cast<int>(k)})) << "módulo " << n << " painel " << k;
      }
  }
}

TEST(UnidadesDosModulos, MesmoElementoMesmoResultadoNosDoisSistemas) {
  for (const Caso& caso : Casos()) {
    const DefinicaoDoModulo* m = ModuloRegistrado(caso.modulo);
    ASSERT_NE(m, nullptr) << caso.modulo;
    const auto paineis = m->Paineis();
    SCOPED_TRACE("módulo " + std::to_string(caso.modulo) + " painel " + paineis[caso.painel].aba);
    PainelDigitado p(paineis[static_cast<size_t>(caso.painel)]);
    for (const auto& [nome, valor] : caso.campos) p.Digita(nome, valor);
    const std::map<std::string, std::string> textosUsuais = p.Textos();

    // The usual-unit run must finish and produce values. Otherwise there would be nothing to hold
    // the SI run against.
    const Rodada usual = Roda(*m, caso.painel, p.e);
    ASSERT_EQ(usual.fim, FimDaExecucao::Concluida)
        << (usual.notas.empty() ? "" : usual.notas.back());
    ASSERT_FALSE(usual.valores.empty());

    p.MudaUnidades(true);
    const Rodada si = Roda(*m, caso.painel, p.e);
    EXPECT_EQ(si.fim, usual.fim);
    EXPECT_EQ(si.notas, usual.notas);
    ASSERT_EQ(si.valores.size(), usual.valores.size());
    for (size_t i = 0; i < si.valores.size(); ++i) {
      EXPECT_EQ(si.valores[i].nome, usual.valores[i].nome);
      const double a = usual.valores[i].valor, b = si.valores[i].valor;
      // Relative tolerance of 1e-9 of |a|. For example, a = 4851.07 allows about 4.9e-6. The
      // 1e-300 floor makes a zero result demand an SI result of practically zero.
      EXPECT_LE(std::fabs(a - b), 1e-9 * std::max(std::fabs(a), 1e-300))
          << si.valores[i].nome << ": " << a << " / " << b;
    }

    // Twenty times on and off: every text as first typed, no drift.
    for (int i = 0; i < 20; ++i) {
      p.MudaUnidades(false);
      p.MudaUnidades(true);
    }
    // Ends with the switch off, so texts are compared in the units they were typed in. The
    // equality is exact, so any rounding left by conversion fails.
    p.MudaUnidades(false);
    EXPECT_EQ(p.Textos(), textosUsuais);
  }
}

// A magnitude no element has, typed in any field with a unit of any panel, stops the run before
// the module computes anything, naming the field.
TEST(UnidadesDosModulos, ValorForaDoIntervaloNomeiaOCampoEmTodoModulo) {
  for (const Caso& caso : Casos()) {
    const DefinicaoDoModulo* m = ModuloRegistrado(caso.modulo);
    const auto paineis = m->Paineis();
    PainelDigitado p(paineis[static_cast<size_t>(caso.painel)]);
    for (const auto& [nome, valor] : caso.campos) p.Digita(nome, valor);
    // The same fields are checked first in usual units, then after one switch to SI; the switch
    // stays on for the second pass.
    for (bool si : {false, true}) {
      if (si) p.MudaUnidades(true);
      for (const EstadoDoCampo& c : p.e.Campos()) {
        // Only enabled edits with a unit are forced out of range. Hidden fields are still checked
        // when they are marked criterio.
        if (c.tipo != TipoDeControle::Edit || c.unidade == Unidade::Nenhuma || !c.habilitado ||
            (!c.visivel && !c.criterio))
          continue;
        SCOPED_TRACE("módulo " + std::to_string(caso.modulo) + ": " + c.nome);
        // A copy, so each field is tested alone while p.e keeps the valid element. The text is set
        // directly, bypassing Define.
        Entradas e = p.e;
        e.Campo(c.nome).texto = "-1e12";
        const Rodada r = Roda(*m, caso.painel, e);
        EXPECT_EQ(r.fim, FimDaExecucao::Interrompida);
        ASSERT_FALSE(r.notas.empty());
        // The stopping note must be type 2 and end with the field's caption as the panel shows it
        // in the current units.
        EXPECT_EQ(r.notas.back(), "2: DADOS INVÁLIDOS\r\nVALOR FORA DO INTERVALO ACEITO: " +
                                      c.legenda);
      }
    }
  }
}
