// Panel snapshot: unit captions, required-field check, number reading, catalogue lookups.
#include <gtest/gtest.h>

#include "core/catalogo.h"
#include "core/entradas.h"
#include "core/formato.h"
#include "core/painel.h"

using namespace trelix;

namespace {

// A panel shaped like the beam panels: a combo, edits with units, criteria rows and two switches.
Painel PainelDeExemplo() {
  // The three names below equal the names of the list and of the two switch items in itens, which
  // is how the panel logic finds those controls.
  Painel p;
  p.modulo = 1;
  p.listaDeEntrada = "X_lEntrada";
  p.unidadesSI = "X_cUnidadesSI";
  p.exibirCriterios = "X_cExibirCriterios";
  using T = TipoDeControle;
  // Item order is the order in which CamposAPreencherNoObjeto reports pending fields. The combo's
  // default "-1" leaves Aço unchosen, so it starts pending. The header and the switches are never
  // reported. X_eGAMAC is a criterion with a default and stays hidden until "Exibir critérios" is
  // on.
  p.itens = {
      {.tipo = T::Cabecalho, .legenda = "Materiais", .tag = kTagCabecalho},
      {.tipo = T::Combo, .nome = "X_cTipoAco", .legenda = "Aço", .padrao = "-1",
       .itens = {"CA25", "CA50", "CA60"}},
      {.tipo = T::Edit, .nome = "X_eFck", .legenda = "Fck (kgf/cm²)", .prompt = "Concreto",
       .helpContext = 101, .tag = 1},
      {.tipo = T::Edit, .nome = "X_eBw", .legenda = "Largura (cm)", .prompt = "Largura total",
       .helpContext = 102, .tag = 2},
      {.tipo = T::Edit, .nome = "X_eN", .legenda = "Carga (Tf)", .helpContext = 103, .tag = 3},
      {.tipo = T::Switch, .nome = "X_cExibirCriterios", .legenda = "Exibir critérios",
       .padrao = "0", .tag = kTagSalvaSemRestaurar},
      {.tipo = T::Edit, .nome = "X_eGAMAC", .legenda = "Minorador concreto", .padrao = "1.4",
       .prompt = "Gama C", .helpContext = 104, .tag = 4, .criterio = true},
      {.tipo = T::Switch, .nome = "X_cUnidadesSI", .legenda = "Unidades S.I.", .padrao = "0",
       .criterio = true},
  };
  return p;
}

}  // namespace

// Each row rewrites the unit inside a caption, to SI when si is true and back when false. The unit
// pairs are tried in a fixed order and the first match wins, matching ignores case, and a caption
// with no known unit passes through unchanged.
TEST(AdaptaUnidades, ParesEmOrdem) {
  struct Caso {
    const char* legenda;
    bool si;
    const char* esperado;
  };
  const Caso casos[] = {
      {"Fck (kgf/cm²)", true, "Fck (MPa)"},
      {"Fck (MPa)", false, "Fck (kgf/cm²)"},
      {"Carga (Tf)", true, "Carga ( KN )"},
      {"Carga ( KN )", false, "Carga (Tf)"},
      {"Força (kgf)", true, "Força (KN)"},
      {"Força (KN)", false, "Força (kgf)"},  // "(kgf)" comes before the second "(Tf)" pair
      {"Momento (kgf.m)", true, "Momento (KN.m)"},
      {"Largura (cm)", true, "Largura (m)"},
      {"Largura (m)", false, "Largura (cm)"},
      {"Carga (kgf/m)", true, "Carga (KN/m)"},
      {"Carga (KN/m²)", false, "Carga (kgf/m²)"},
      {"Momento (KGF.M)", true, "Momento (KN.m)"},  // case-insensitive
      {"Minorador concreto", true, "Minorador concreto"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AdaptaUnidades(c.si, c.legenda), c.esperado) << c.legenda;
}

// Each factor turns a typed number into SI. For stress, 1 kgf/cm² is 10 N over 1e-4 m², which is
// 1e5 Pa; with the SI flag the field holds MPa, so the factor is 1e6. A tonne-force is 1e4 N.
// Centimetres give 0.01, or 1 when the field already holds metres. An SI pressure field is read in
// kN/m², giving 1e3.
TEST(FatoresDeLeitura, UmKgfSaoDezNewtons) {
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::TensaoKgfCm2, false), 1e5);
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::TensaoKgfCm2, true), 1e6);
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::ForcaKgf, false), 10);
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::ForcaTf, false), 1e4);
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::MomentoKgfM, false), 10);
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::ComprimentoCm, false), 0.01);
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::ComprimentoCm, true), 1);
  EXPECT_DOUBLE_EQ(FatorDeLeitura(Unidade::PressaoKgfM2, true), 1e3);
}

// Surrounding blanks, a leading sign, a bare fraction and an exponent are all accepted, but only
// with a point as the decimal mark.
TEST(LeNumeroDoCampo, AceitaPontoDecimal) {
  EXPECT_DOUBLE_EQ(LeNumeroDoCampo("12.5"), 12.5);
  EXPECT_DOUBLE_EQ(LeNumeroDoCampo(" -3 "), -3);
  EXPECT_DOUBLE_EQ(LeNumeroDoCampo("+.5"), 0.5);
  EXPECT_DOUBLE_EQ(LeNumeroDoCampo("1e3"), 1000);
}

// ErroDeCalculo is thrown for empty or blank text, a decimal comma, repeated points, words,
// non-finite spellings, an overflow like 1e400, trailing letters, a doubled sign and hex.
TEST(LeNumeroDoCampo, RecusaOQueNaoENumero) {
  for (const char* t : {"", "   ", "12,5", "1.2.3", "abc", "nan", "NaN", "inf", "-inf", "1e400",
                        "12a", "--1", "0x10"})
    EXPECT_THROW(LeNumeroDoCampo(t), ErroDeCalculo) << t;
}

// DoPainel starts every field at its default. The message joins, with ", ", the captions of the
// empty, enabled, required fields in panel order, and choosing combo index 1 removes Aço from it.
TEST(CamposAPreencher, ListaEmOrdemComUnidadeNaLegenda) {
  const Painel p = PainelDeExemplo();
  Entradas e = Entradas::DoPainel(p);
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "Aço, Fck (kgf/cm²), Largura (cm), Carga (Tf)");
  e.Define("X_cTipoAco", "1");
  e.Define("X_eFck", "250");
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "Largura (cm), Carga (Tf)");
  e.Define("X_eBw", "   ");  // blanks count as filled
  e.Define("X_eN", "10");
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "");
}

// A criterion left empty is not reported while criteria are hidden. The test turns the switch on
// and then calls AplicaChaves before it expects the field to appear in the message.
TEST(CamposAPreencher, CriterioOcultoNuncaPendente) {
  const Painel p = PainelDeExemplo();
  Entradas e = Entradas::DoPainel(p);
  for (auto [n, v] : {std::pair{"X_cTipoAco", "0"}, {"X_eFck", "1"}, {"X_eBw", "1"}, {"X_eN", "1"}})
    ASSERT_TRUE(e.Define(n, v));
  e.Define("X_eGAMAC", "");
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "");
  // Shown with "Exibir critérios": now it is reported.
  e.Define("X_cExibirCriterios", "1");
  e.AplicaChaves(p);
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "Minorador concreto");
}

// Fields are reported unless disabled. A disabled field is skipped even when empty. A field
// outside a list item is named by its prompt rather than its caption. Writing texto directly
// counts as filling the field.
TEST(CamposAPreencher, DesabilitadoOuForaDeItemDeLista) {
  const Painel p = PainelDeExemplo();
  Entradas e = Entradas::DoPainel(p);
  e.Define("X_cTipoAco", "0");
  e.Campo("X_eFck").habilitado = false;
  e.Campo("X_eBw").emItemDeLista = false;  // labelled by its prompt
  e.Campo("X_eN").texto = "5";
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "Largura total");
}

// After the SI switch is set and AplicaChaves runs, the reported captions carry the SI units that
// AdaptaUnidades gives.
TEST(CamposAPreencher, UnidadesSIReescrevemAsLegendas) {
  const Painel p = PainelDeExemplo();
  Entradas e = Entradas::DoPainel(p);
  e.Define("X_cTipoAco", "0");
  e.Define("X_cUnidadesSI", "1");
  e.AplicaChaves(p);
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "Fck (MPa), Largura (m), Carga ( KN )");
}

// Define returns false for an index past the last combo item (3 with three items), for non-numeric
// text, for a switch value other than 0 or 1, and for an unknown name. An accepted index reads
// back through Indice, and Numero throws on an empty field.
TEST(Entradas, DefineRecusaValoresQueNaoCabem) {
  const Painel p = PainelDeExemplo();
  Entradas e = Entradas::DoPainel(p);
  EXPECT_FALSE(e.Define("X_cTipoAco", "3"));
  EXPECT_FALSE(e.Define("X_cTipoAco", "x"));
  EXPECT_FALSE(e.Define("X_cUnidadesSI", "2"));
  EXPECT_FALSE(e.Define("X_eNaoExiste", "1"));
  EXPECT_TRUE(e.Define("X_cTipoAco", "2"));
  EXPECT_EQ(e.Indice("X_cTipoAco"), 2);
  EXPECT_THROW(e.Numero("X_eFck"), ErroDeCalculo);  // empty text
}

// Lookups out of range give an empty title or layout, while TabDoModulo falls back to "tabTrelix".
// ModuloPorCodigo accepts a module's letter code or its number as text, and rejects "13" and
// unknown codes.
TEST(Catalogo, Consultas) {
  ASSERT_EQ(Catalogo().size(), 13u);
  EXPECT_EQ(TituloDaMemoriaDeCalculo(1), "Módulo de Flexão Pura");
  EXPECT_EQ(TituloDaMemoriaDeCalculo(0), "TODOS OS MÓDULOS");
  EXPECT_EQ(TituloDaMemoriaDeCalculo(13), "");
  EXPECT_EQ(TituloDaMemoriaDeCalculo(-1), "");
  EXPECT_EQ(TabDoModulo(7), "tabP");
  EXPECT_EQ(TabDoModulo(0), "tabTrelix");
  EXPECT_EQ(TabDoModulo(99), "tabTrelix");
  EXPECT_EQ(LayoutDoModulo(1), "FR_lBrowser");
  for (int sem : {0, 9, 12, 13, -5}) EXPECT_EQ(LayoutDoModulo(sem), "") << sem;
  EXPECT_EQ(ListBoxAtual(-100), std::vector<std::string>{"lMenuAdicional"});
  EXPECT_EQ(ListBoxAtual(12),
            (std::vector<std::string>{"PD_Pil_lEntrada", "PD_Vig_lEntrada", "PD_Laj_lEntrada"}));
  EXPECT_EQ(PaginaDeAjuda(9), "capacidade-de-carga-em-estacas-aoki-velloso-decourt-quaresma");
  EXPECT_EQ(ModuloPorCodigo("FR"), 1);
  EXPECT_EQ(ModuloPorCodigo("c_"), 2);
  EXPECT_EQ(ModuloPorCodigo("12"), 12);
  EXPECT_FALSE(ModuloPorCodigo("13").has_value());
  EXPECT_FALSE(ModuloPorCodigo("XYZ").has_value());
}

// The grid default text carries two leading lines and then the cells, which fill row by row into
// {{a, b}, {c, d}}. A grid with no default gets linhas × colunas empty cells.
TEST(Entradas, GradeComecaComOsValoresPadrao) {
  Painel p;
  p.itens = {{.tipo = TipoDeControle::Grade, .nome = "X_grd", .padrao = "2\r\n2\r\na\r\nb\r\nc\r\nd",
              .linhas = 2, .colunas = 2},
             {.tipo = TipoDeControle::Grade, .nome = "X_vazia", .linhas = 3, .colunas = 1}};
  const Entradas e = Entradas::DoPainel(p);
  EXPECT_EQ(e.Campo("X_grd").celulas,
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(e.Campo("X_vazia").celulas, (std::vector<std::vector<std::string>>(3, {""})));
}

// Check boxes sharing a Tag form one exclusive choice, and habilitadoPor ties a field's enabling
// to a box or switch. When its switch is off, a field takes textoDesabilitado. The flag
// desabilitado makes the combo start disabled.
TEST(Entradas, ChavesHabilitamCamposEEscolhasExclusivas) {
  Painel p;
  using T = TipoDeControle;
  p.itens = {
      {.tipo = T::CheckBox, .nome = "X_rA", .padrao = "0", .tag = 701},
      {.tipo = T::CheckBox, .nome = "X_rB", .padrao = "0", .tag = 701},
      {.tipo = T::CheckBox, .nome = "X_rOutro", .padrao = "0", .tag = 702},
      {.tipo = T::Edit, .nome = "X_eK", .legenda = "K", .helpContext = 101, .habilitadoPor = "X_rB"},
      {.tipo = T::Switch, .nome = "X_cMais", .padrao = "0"},
      {.tipo = T::Edit, .nome = "X_eMais", .legenda = "Mais", .padrao = "0", .helpContext = 102,
       .habilitadoPor = "X_cMais", .textoDesabilitado = "0"},
      {.tipo = T::Combo, .nome = "X_cAco", .padrao = "1", .itens = {"a", "b"}, .desabilitado = true},
  };
  Entradas e = Entradas::DoPainel(p);
  // Enabling already follows the defaults straight after DoPainel: X_rB starts off, so X_eK starts
  // disabled.
  EXPECT_FALSE(e.Campo("X_eK").habilitado);
  EXPECT_FALSE(e.Campo("X_cAco").habilitado);
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "");  // a disabled empty edit is not pending
  e.Define("X_rA", "1");
  e.Define("X_rB", "1");
  e.Define("X_rOutro", "1");
  e.Define("X_eMais", "4");
  e.AplicaChaves(p);
  // Both boxes of Tag 701 were switched on, and AplicaChaves left only the first in panel order
  // on. That keeps X_eK disabled, and X_eMais is forced back to "0" because X_cMais is off.
  EXPECT_TRUE(e.Ligado("X_rA"));
  EXPECT_FALSE(e.Ligado("X_rB"));     // the first one on wins
  EXPECT_TRUE(e.Ligado("X_rOutro"));  // another Tag, another choice
  EXPECT_FALSE(e.Campo("X_eK").habilitado);
  EXPECT_EQ(e.Texto("X_eMais"), "0");  // disabled: takes its disabled text
  // Moving the choice to B enables X_eK, which is empty and so now pending as "K". With X_cMais
  // on, the typed "4" survives AplicaChaves.
  e.Define("X_rA", "0");
  e.Define("X_rB", "1");
  e.Define("X_cMais", "1");
  e.Define("X_eMais", "4");
  e.AplicaChaves(p);
  EXPECT_TRUE(e.Campo("X_eK").habilitado);
  EXPECT_EQ(CamposAPreencherNoObjeto(e), "K");
  EXPECT_EQ(e.Texto("X_eMais"), "4");
}
