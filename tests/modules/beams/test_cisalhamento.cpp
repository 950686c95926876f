// Shear module: the panel, the worked beam, the design paths (strut angle, minimum stirrups, CA60,
// the two tensile laws, narrow web, inclined stirrups, spacing limits), the failure paths and the
// command-line driver with bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/beams/cisalhamento.h"
#include "modules/registro.h"

using namespace trelix;
using namespace trelix::vigas;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// The beam of the worked example, in usual units: fck 250 kgf/cm², 20 x 50 cm, D1 5 cm,
// Vk 10 000 kgf, CA50, default criteria (stirrups at 90°, θ 45°, two legs).
const Campos kVigaExemplo = {{cis::kTipoAco, "1"}, {cis::kFck, "250"}, {cis::kBw, "20"},
                             {cis::kH, "50"},      {cis::kD1, "5"},    {cis::kVk, "10000"}};

// Keeps entradas, servicos and estado as members so a test can run Calcula more than once and
// inspect the latest run; only the services, the memory lines and ResultadoPendente are reset
// between runs, and the rest of estado carries over.
class Cisalhamento : public ::testing::Test {
 protected:
  // Runs the module as the user would: panel defaults, the example beam, then `alteracoes`.
  FimDaExecucao Calcula(const Campos& alteracoes = {}) {
    // Entradas are rebuilt from the panel on every call, so fields changed by an earlier call
    // never carry into the next.
    const Painel& painel = PainelCisalhamento();
    entradas = Entradas::DoPainel(painel);
    // Every example field must be accepted; a refused one is reported as a failure instead of
    // leaving that field at the panel's value.
    for (const auto& [nome, valor] : kVigaExemplo) EXPECT_TRUE(entradas.Define(nome, valor));
    // Changes are typed after the example fields, so they override them; the streamed name and
    // value tell which change was refused.
    for (const auto& [nome, valor] : alteracoes)
      EXPECT_TRUE(entradas.Define(nome, valor)) << nome << "=" << valor;
    // Switches are applied only after every field is typed, so a switch set in alteracoes, such as
    // the SI units or the listing, takes effect in this run.
    entradas.AplicaChaves(painel);
    // Cleared before the run so assertions see only this run's notices, messages and memory, and a
    // failing run cannot inherit ResultadoPendente true from an earlier success.
    servicos = ServicosGravados();
    estado.slMemoriaDeCalculo.clear();
    estado.ResultadoPendente = false;
    return ExecutaCalculo(ModuloCisalhamento(), entradas, servicos, estado);
  }

  const std::vector<std::string>& Memoria() const { return estado.slMemoriaDeCalculo; }

  // An exact match over whole memory lines, leading spaces and trailing blanks included.
  bool TemLinha(const std::string& linha) const {
    return std::find(Memoria().begin(), Memoria().end(), linha) != Memoria().end();
  }

  // "Ø φ c/s" of every stirrup listing line, without the spacing class tag.
  std::vector<std::string> Estribos() const {
    std::vector<std::string> r;
    // Group 1 keeps "Ø diameter c/spacing" and drops the padding and dash tags: "  Ø 6.3 c/12.5
    // -verdeclaro -negrito" yields "Ø 6.3 c/12.5"; lines without two leading spaces do not match.
    static const std::regex linha("^  (Ø [0-9.]+ c/[0-9.]+) +-.*$");
    for (const auto& l : Memoria()) {
      std::smatch m;
      if (std::regex_match(l, m, linha)) r.push_back(m[1]);
    }
    return r;
  }

  // The last message, or empty when the run showed none, as happens when a failure is reported
  // through a notice.
  std::string Resumo() const { return servicos.mensagens.empty() ? "" : servicos.mensagens.back(); }

  Entradas entradas;
  ServicosGravados servicos;
  EstadoDaExecucao estado;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Panel

TEST(PainelCisalhamento, LinhasNaOrdemComPadroesEContextosDeAjuda) {
  // The attributes expected of each panel control; criterio marks the rows hidden together with
  // the criteria.
  struct Linha {
    const char* nome;
    TipoDeControle tipo;
    const char* legenda;
    const char* padrao;
    int helpContext;
    int tag;
    bool criterio;
  };
  using T = TipoDeControle;
  // Controls are compared by position, so a row inserted into the panel shifts every later
  // comparison; the size is asserted first so no index runs past either list.
  const Linha esperadas[] = {
      {cis::kTipoAco, T::Combo, "Aço", "-1", 0, 0, false},
      {cis::kFck, T::Edit, "Fck (kgf/cm²)", "", 201, 1, false},
      {cis::kBw, T::Edit, "Largura (cm)", "", 202, 2, false},
      {cis::kH, T::Edit, "Altura (cm)", "", 203, 3, false},
      {cis::kD1, T::Edit, "D1 (cm)", "", 204, 4, false},
      {cis::kVk, T::Edit, "Força (kgf)", "", 205, 5, false},
      {cis::kExibirCriterios, T::Switch, "Exibir critérios", "0", 0, kTagSalvaSemRestaurar, false},
      {cis::kGamaC, T::Edit, "Minorador concreto", "1.4", 206, 6, true},
      {cis::kGamaS, T::Edit, "Minorador aço", "1.15", 207, 7, true},
      {cis::kGamaF, T::Edit, "Majorador esforço", "1.4", 208, 8, true},
      {cis::kAnguloEstribos, T::Combo, "Ângulo estribos (º)", "0", 0, 0, true},
      {cis::kAnguloBiela, T::Edit, "Ângulo biela (º)", "45", 209, 9, true},
      {cis::kRamosPorEstribo, T::Edit, "Ramos por estribo", "2", 210, 10, true},
      {cis::kListarEspacamentos, T::Switch, "Listar espaçamentos", "1", 0, 0, true},
      {cis::kUnidadesSI, T::Switch, "Unidades S.I.", "0", 0, 0, true},
  };
  const Painel& p = PainelCisalhamento();
  EXPECT_EQ(p.modulo, 2);
  EXPECT_EQ(p.listaDeEntrada, "C_lEntrada");
  EXPECT_EQ(p.unidadesSI, "C_cUnidadesSI");
  EXPECT_EQ(p.exibirCriterios, "C_cExibirCriterios");
  const auto controles = p.Controles();
  ASSERT_EQ(controles.size(), std::size(esperadas));
  for (size_t i = 0; i < controles.size(); ++i) {
    // Names the expected control in any failure, since the loop reports only indices otherwise.
    SCOPED_TRACE(esperadas[i].nome);
    EXPECT_EQ(controles[i]->nome, esperadas[i].nome);
    EXPECT_EQ(controles[i]->tipo, esperadas[i].tipo);
    EXPECT_EQ(controles[i]->legenda, esperadas[i].legenda);
    EXPECT_EQ(controles[i]->padrao, esperadas[i].padrao);
    EXPECT_EQ(controles[i]->helpContext, esperadas[i].helpContext);
    EXPECT_EQ(controles[i]->tag, esperadas[i].tag);
    EXPECT_EQ(controles[i]->criterio, esperadas[i].criterio);
  }
  // The steel combo's index is the value typed into kTipoAco: 0 is CA25, 1 CA50, 2 CA60, and the
  // panel's default -1 leaves it unchosen.
  EXPECT_EQ(p.Procura(cis::kTipoAco)->itens, (std::vector<std::string>{"CA25", "CA50", "CA60"}));
  EXPECT_EQ(p.Procura(cis::kAnguloEstribos)->itens, (std::vector<std::string>{"90", "45"}));

  // Group headers in order; the criteria header is hidden with its rows.
  std::vector<std::string> grupos;
  // Collects the headers in panel order, marking the one hidden with the criteria by a trailing
  // '*'.
  for (const auto& item : p.itens)
    if (item.tipo == T::Cabecalho) grupos.push_back(item.legenda + (item.criterio ? "*" : ""));
  EXPECT_EQ(grupos, (std::vector<std::string>{"Materiais", "Seção", "Solicitação", "Critérios*"}));
}

TEST(PainelCisalhamento, PendentesLegendasEmSIEModuloRegistrado) {
  const Painel& p = PainelCisalhamento();
  // Built from the panel with nothing typed, so the pending list holds only the fields that have
  // no default.
  Entradas e = Entradas::DoPainel(p);
  // Nothing typed: the steel and the five edits; the criteria rows are hidden and filled.
  EXPECT_EQ(CamposAPreencherNoObjeto(e),
            "Aço, Fck (kgf/cm²), Largura (cm), Altura (cm), D1 (cm), Força (kgf)");
  // Turning the SI switch changes the units in the labels of the same six pending fields; its
  // effect needs AplicaChaves.
  ASSERT_TRUE(e.Define(cis::kUnidadesSI, "1"));
  e.AplicaChaves(p);
  EXPECT_EQ(CamposAPreencherNoObjeto(e),
            "Aço, Fck (MPa), Largura (m), Altura (m), D1 (m), Força (KN)");
  // The registry must return this very definition for number 2, not another one built alike.
  EXPECT_EQ(ModuloRegistrado(2), &ModuloCisalhamento());
}

// ---------------------------------------------------------------------------------------------
// The worked beam, line by line

TEST_F(Cisalhamento, ExemploResolvidoMemoriaCompleta) {
  // Only the example fields: the run concludes with a result pending, no notices and one summary
  // in which 4.884 cm²/m is shown as 4.9.
  ASSERT_EQ(Calcula(), FimDaExecucao::Concluida);
  EXPECT_TRUE(estado.ResultadoPendente);
  EXPECT_TRUE(servicos.notas.empty());
  EXPECT_EQ(servicos.mensagens, std::vector<std::string>{"ÁREA DE AÇO TRANSVERSAL\r\n4.9 cm²/m"});

  // Compared as a whole vector, so any change of wording, spacing or trailing blanks fails here.
  // Worked path: 250 kgf/cm² is 25 MPa and 10000 kgf is 100000 N; Vsd = 1.4·100000 = 140000 N is
  // under Vrd2 390535.714 N; Vc0 69254.026 N is reduced to Vc1 54004.344 N, leaving Vsw 85995.656
  // N and ASw 4.884 cm²/m, above the minimum 2.052.
  const std::vector<std::string> esperada = {
      "::CONVENÇÃO DE VARIÁVEIS::\r\n"
      "  Fck: tensão característica do concreto à compressão\r\n"
      "  Fyk: tensão característica do aço à tração\r\n"
      "  GamaC: minorador do Fck\r\n"
      "  GamaS: minorador do Fyk\r\n"
      "  GamaF: majorador das ações\r\n"
      "  Fcd: Fck/GamaC\r\n"
      "  Fyd: Fyk/GamaS\r\n"
      "  Fctd: resistência do concreto à tração direta minorado por GamaC\r\n"
      "  Vk: força cortante característica solicitante\r\n"
      "  Vd: Vk multiplicado por GamaF\r\n"
      "  Htotal: altura total da seção\r\n"
      "  D1: distância do CG da armadura principal à face do elemento\r\n"
      "  D: altura útil ( Htotal-D1 )\r\n"
      "  Bw: largura da seção\r\n"
      "  Vrd2: força cortante resistente de cálculo, relativa à ruína das diagonais comprimidas "
      "de concreto\r\n"
      "  Vrd3: força cortante resistente de cálculo, relativa à ruptura das diagonais "
      "tracionadas de aço\r\n"
      "  Vc: força cortante resistente pelos mecanismos complementares à treliça\r\n"
      "  Vsw: parcela do cortante resistida pela armadura transversal ( estribos )\r\n"
      "  ASw: área de aço transversal total ( todos os ramos dos estribos )\r\n"
      "  ASw.Mín: área de aço transversal total mínima\r\n"
      "  Observação: unidades em S.I.\r\n",
      "",
      "::DADOS DE ENTRADA::",
      "  GamaC: 1.4",
      "  GamaS: 1.15",
      "  GamaF: 1.4",
      "  Fck(MPa): 25",
      "  Fyk(MPa): 500",
      "  Vk(N): 100000",
      "  Htotal(m): 0.5",
      "  Bw(m): 0.2",
      "  D1(m): 0.05",
      "  Alfa(º): 90",
      "  Theta(º): 45",
      "",
      "::VERIFICAÇÃO DE COMPRESSÃO NAS BIELAS::",
      "// NBR6118:2014 , 17.4.2.3",
      "  Força cortante limite para tensão admissível nas bielas comprimidas:",
      "    Vrd2 = 0.54 * ( 1 - Fck * 1e-6 / 250 ) * Fcd * Bw * D * sin( Theta )² * [ cot( Alfa ) + "
      "cot( Theta ) ]",
      "    Vrd2 = 0.54 * ( 1 - 25000000 * 1e-6 / 250 ) * 17857142.857 * 0.2 * 0.45 * sin( 45 )² * "
      "[ cot( 90 ) + cot( 45 ) ]",
      "    :::Vrd2 = 390535.714 N",
      "  Como:",
      "    Vsd = 140000 N",
      "  Então:",
      "    Vrd2 >= Vsd",
      "    390535.714 N >= 140000 N",
      "  Portanto:",
      "    :::Não há esmagamento das bielas comprimidas: OK!",
      "",
      "::CÁLCULO DA ARMADURA TRANSVERSAL::",
      "// NBR6118:2014 , 8.2.5",
      "  Resistência média do concreto à tração:",
      "    Fctm = 0.3 * Power( fck * 1e-6 , 2 / 3 ) * 1e6",
      "    Fctm = 0.3 * Power( 2.5e7 * 1e-6 , 2 / 3 ) * 1e6",
      "    :::Fctm = 2564963.92 Pa",
      "  Fctd:",
      "    Fctd = 0.7 * Fctm / GamaC ",
      "    Fctd = 0.7 * 2564963.92 / 1.4 ",
      "    :::Fctd = 1282481.96 Pa",
      "// NBR6118:2014 , 17.4.2.2",
      "  Força cortante resistente da seção sem armadura transversal:",
      "    Vc0 = 0.6 * Fctd * Bw * D",
      "    Vc0 = 0.6 * 1.282e6 * 0.2 * 0.45",
      "    :::Vc0 = 69254.026 N",
      "  Como Vsd > Vc0 , tem-se:",
      "    Vc1 = Vc0 * ( Vrd2 - Vsd ) / ( Vrd2 - Vc0 )",
      "    Vc1 = 69254.026 * ( 390535.714 - 140000 ) / ( 390535.714 - 69254.026 )",
      "    :::Vc1 = 54004.344 N",
      "  Parcela da força cortante resistida pela armadura transversal:",
      "    Vsd = Vrd3 = Vsw + Vc1",
      "    Vsw = Vsd - Vc1",
      "    Vsw = 140000 - 54004.344",
      "    :::Vsw = 85995.656 N",
      "  ASw necessário:",
      "    ASw = Vsw / { 0.9 * D * Fyd * sin( Alfa ) * [ cot( Theta ) + cot( Alfa ) ] }",
      "    ASw = 85995.656 / { 0.9 * 0.45 * 434782608.696 * sin( 90 ) * [ cot( 45 ) + cot( 90 ) ] "
      "} * 1e4",
      "    :::ASw = 4.884 cm²/m",
      "  Verificação de armadura mínima:",
      "// NBR6118:2014 , 17.4.1.1.1",
      "    AS.Mínimo = 0.2 * Fctm * Bw * sin( Alfa ) * 1e4 / fyk",
      "    AS.Mínimo = 0.2 * 2564963.92 * 0.2 * sin( 90 ) * 1e4 / 500000000",
      "    :::AS.Mínimo = 2.052 cm²/m",
      "  Como ASw > AS.Mínimo , então:",
      "    AS = ASw",
      "    AS = 4.884 cm²/m      SOLUÇÃO!      ",
      " ",
      "::QUANTIDADE E BITOLA CA50::",
      "  Ø 6.3 c/12.5     -verdeclaro -negrito",
      "  Ø 8 c/20.5    -cinzaescuro",
      "  Ø 10 c/27   -cinzaclaro",
  };
  EXPECT_EQ(Memoria(), esperada);
}

// The same beam typed in SI (25 MPa, 0.2 × 0.5 m, D1 0.05 m, Vk 100 kN) must reproduce the
// usual-unit results: the same Vrd2, ASw, stirrups and summary.
TEST_F(Cisalhamento, MesmaVigaEmUnidadesSI) {
  ASSERT_EQ(Calcula({{cis::kUnidadesSI, "1"},
                     {cis::kFck, "25"},
                     {cis::kBw, "0.2"},
                     {cis::kH, "0.5"},
                     {cis::kD1, "0.05"},
                     {cis::kVk, "100"}}),
            FimDaExecucao::Concluida);
  EXPECT_TRUE(TemLinha("    :::Vrd2 = 390535.714 N"));
  EXPECT_TRUE(TemLinha("    :::ASw = 4.884 cm²/m"));
  EXPECT_EQ(Estribos(), (std::vector<std::string>{"Ø 6.3 c/12.5", "Ø 8 c/20.5", "Ø 10 c/27"}));
  EXPECT_EQ(Resumo(), "ÁREA DE AÇO TRANSVERSAL\r\n4.9 cm²/m");
}

// ---------------------------------------------------------------------------------------------
// Design paths: each case changes the worked beam and checks the lines its path decides.

TEST_F(Cisalhamento, CaminhosDoDimensionamento) {
  // One design path: the changes from the worked beam, memory lines required and forbidden, the
  // exact stirrup listing in order, and the summary.
  struct Caso {
    const char* nome;
    Campos alteracoes;
    std::vector<std::string> linhas;    // memory lines that must be present
    std::vector<std::string> ausentes;  // memory lines that must not be
    std::vector<std::string> estribos;
    const char* resumo;
  };
  // Each case changes only what names its path. Example: Vk 3000 kgf gives Vsd 42000 N under Vc0
  // 69254.026 N, so Vc1 = Vc0 and Vsw = 42000 − 69254.026 = −27254.026 N is set to zero; the
  // minimum 2.052 cm²/m governs and is listed as Ø 6.3 c/27 only.
  const Caso casos[] = {
      {"biela a 30 graus: Vrd2 cai (0.433 em vez de 0.5) e ASw também",
       {{cis::kAnguloBiela, "30"}},
       {"  Theta(º): 30",
        "    Vrd2 = 0.54 * ( 1 - 25000000 * 1e-6 / 250 ) * 17857142.857 * 0.2 * 0.45 * sin( 30 )² "
        "* [ cot( 90 ) + cot( 30 ) ]",
        "    :::Vrd2 = 338213.85 N", "    :::Vc1 = 51037.76 N", "    :::Vsw = 88962.24 N",
        "    ASw = 88962.24 / { 0.9 * 0.45 * 434782608.696 * sin( 90 ) * [ cot( 30 ) + cot( 90 ) "
        "] } * 1e4",
        "    :::ASw = 2.917 cm²/m"},
       {},
       {"Ø 6.3 c/21", "Ø 8 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n2.9 cm²/m"},
      {"Vsd <= Vc0: Vsw anulado e armadura mínima",
       {{cis::kVk, "3000"}},
       {"  Como Vsd <= Vc0 , tem-se:", "    Vc1 = Vc0", "    :::Vc1 = 69254.026 N",
        "    Vsw = 42000 - 69254.026", "    Vsw = -27254.026 N",
        "  Vsw < 0 , então mecanismos auxiliares suficientes para resistir ao cortante. Faz-se:",
        "    :::Vsw = 0",
        "    ASw = 0 / { 0.9 * 0.45 * 434782608.696 * sin( 90 ) * [ cot( 45 ) + cot( 90 ) ] } * "
        "1e4",
        "    :::ASw = 0 cm²/m", "  Como ASw <= AS.Mínimo , então:", "    AS = AS.Mínimo",
        "    AS = 2.052 cm²/m      SOLUÇÃO!      "},
       {"  Como Vsd > Vc0 , tem-se:"},
       {"Ø 6.3 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n2.1 cm²/m"},
      {"CA60: Fyd cortado em 435 MPa, mínimo com 600 MPa, lista sem 4.2 mm",
       {{cis::kTipoAco, "2"}},
       {"  Fyk(MPa): 600",
        "    ASw = 85995.656 / { 0.9 * 0.45 * 435000000 * sin( 90 ) * [ cot( 45 ) + cot( 90 ) ] } "
        "* 1e4",
        "    :::ASw = 4.881 cm²/m",
        "    AS.Mínimo = 0.2 * 2564963.92 * 0.2 * sin( 90 ) * 1e4 / 600000000",
        "    :::AS.Mínimo = 1.71 cm²/m", "::QUANTIDADE E BITOLA CA60::"},
       {},
       {"Ø 5 c/8", "Ø 6 c/11.5", "Ø 7 c/15.5", "Ø 8 c/20.5", "Ø 9.5 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n4.9 cm²/m"},
      {"CA25: Fyd 217 MPa não é cortado; a lista vai até 16 mm",
       {{cis::kTipoAco, "0"}},
       {"  Fyk(MPa): 250", "::QUANTIDADE E BITOLA CA25::"},
       {},
       {"Ø 6.3 c/6", "Ø 8 c/10", "Ø 10 c/16", "Ø 12.5 c/25", "Ø 16 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n9.8 cm²/m"},
      {"Fck 50 MPa: lei de potência",
       {{cis::kFck, "500"}},
       {"    Fctm = 0.3 * Power( fck * 1e-6 , 2 / 3 ) * 1e6",
        "    Fctm = 0.3 * Power( 5e7 * 1e-6 , 2 / 3 ) * 1e6", "    :::Fctm = 4071626.425 Pa",
        "    :::Vrd2 = 694285.714 N", "    :::AS.Mínimo = 3.257 cm²/m",
        "  Como ASw <= AS.Mínimo , então:"},
       {},
       {"Ø 6.3 c/19", "Ø 8 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n3.3 cm²/m"},
      {"Fck 50.1 MPa: lei logarítmica",
       {{cis::kFck, "501"}},
       {"    Fctm = 2.12 * ln( 1 + 0.11 * Fck * 1e-6 ) * 1e6",
        "    Fctm = 2.12 * ln( 1 + 0.11 * 5.01e7 * 1e-6 ) * 1e6", "    :::Fctm = 3971805.275 Pa",
        "    :::AS.Mínimo = 3.177 cm²/m"},
       {"    Fctm = 0.3 * Power( fck * 1e-6 , 2 / 3 ) * 1e6"},
       {"Ø 6.3 c/19.5", "Ø 8 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n3.2 cm²/m"},
      {"alma estreita (12 cm): bitolas acima de 12 mm não são listadas",
       {{cis::kBw, "12"}},
       {"    :::ASw = 6.796 cm²/m"},
       {},
       {"Ø 6.3 c/9", "Ø 8 c/14.5", "Ø 10 c/23"},
       "ÁREA DE AÇO TRANSVERSAL\r\n6.8 cm²/m"},
      {"alma de 12.5 cm: a bitola igual a bw/10 ainda é listada",
       {{cis::kBw, "12.5"}},
       {},
       {},
       {"Ø 6.3 c/9", "Ø 8 c/15", "Ø 10 c/23.5", "Ø 12.5 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n6.7 cm²/m"},
      {"estribos a 45 graus",
       {{cis::kAnguloEstribos, "1"}},
       {"  Alfa(º): 45",
        "    Vrd2 = 0.54 * ( 1 - 25000000 * 1e-6 / 250 ) * 17857142.857 * 0.2 * 0.45 * sin( 45 )² "
        "* [ cot( 45 ) + cot( 45 ) ]",
        "    :::Vrd2 = 781071.429 N", "    :::Vc1 = 62371.02 N",
        "    ASw = 77628.98 / { 0.9 * 0.45 * 434782608.696 * sin( 45 ) * [ cot( 45 ) + cot( 45 ) "
        "] } * 1e4",
        "    :::ASw = 3.117 cm²/m",
        "    AS.Mínimo = 0.2 * 2564963.92 * 0.2 * sin( 45 ) * 1e4 / 500000000",
        "    :::AS.Mínimo = 1.451 cm²/m"},
       {},
       {"Ø 6.3 c/19.5", "Ø 8 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n3.1 cm²/m"},
      {"Vsd > 0.67 Vrd2: espaçamento máximo 0.3 d",
       {{cis::kVk, "20000"}},
       {"    :::Vc1 = 23826.578 N", "    :::ASw = 14.548 cm²/m"},
       {},
       {"Ø 6.3 c/4", "Ø 8 c/6.5", "Ø 10 c/10.5", "Ø 12.5 c/13.5"},
       "ÁREA DE AÇO TRANSVERSAL\r\n14.5 cm²/m"},
      {"quatro ramos dobram os espaçamentos",
       {{cis::kRamosPorEstribo, "4"}},
       {"    :::ASw = 4.884 cm²/m"},
       {},
       {"Ø 6.3 c/25.5", "Ø 8 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n4.9 cm²/m"},
      {"ramos com brancos em volta ainda são um inteiro",
       {{cis::kRamosPorEstribo, " 2 "}},
       {},
       {},
       {"Ø 6.3 c/12.5", "Ø 8 c/20.5", "Ø 10 c/27"},
       "ÁREA DE AÇO TRANSVERSAL\r\n4.9 cm²/m"},
      // d = 0.35 - 0.05 = 0.30000000000000004 m: smax is 18.000000000000004 cm. Ø 8 rounds to
      // exactly 18, which is the maximum: Ø 10 must not be listed at the same 18.
      {"espaçamento igual ao máximo encerra a lista",
       {{cis::kH, "35"}, {cis::kVk, "7100"}},
       {"    :::ASw = 5.512 cm²/m"},
       {},
       {"Ø 6.3 c/11", "Ø 8 c/18"},
       "ÁREA DE AÇO TRANSVERSAL\r\n5.5 cm²/m"},
      {"sem listagem: nem cabeçalho nem linhas",
       {{cis::kListarEspacamentos, "0"}},
       {"    AS = 4.884 cm²/m      SOLUÇÃO!      "},
       {"::QUANTIDADE E BITOLA CA50::", " "},
       {},
       "ÁREA DE AÇO TRANSVERSAL\r\n4.9 cm²/m"},
  };
  // ASSERT_EQ inside the loop returns from the whole test, so a case that does not conclude hides
  // the cases after it; the trace names the one that stopped.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ASSERT_EQ(Calcula(caso.alteracoes), FimDaExecucao::Concluida);
    for (const auto& l : caso.linhas) EXPECT_TRUE(TemLinha(l)) << l;
    for (const auto& l : caso.ausentes) EXPECT_FALSE(TemLinha(l)) << l;
    EXPECT_EQ(Estribos(), caso.estribos);
    EXPECT_EQ(Resumo(), caso.resumo);
    // Every path keeps the standard factors, so any notice here means a warning that no path
    // should raise.
    EXPECT_TRUE(servicos.notas.empty());
  }
}

// 29.95 and 45.05 conclude here while 29.9 and 45.1 fail in Falhas, so the accepted band runs past
// 30 and 45 by at least 0.05 and less than 0.1.
TEST_F(Cisalhamento, AnguloDeBielaNosLimitesAceitos) {
  for (const char* theta : {"29.95", "30", "45", "45.05"}) {
    SCOPED_TRACE(theta);
    EXPECT_EQ(Calcula({{cis::kAnguloBiela, theta}}), FimDaExecucao::Concluida);
    // The size is checked in the same expression so element 0 is read only when exactly one
    // message was shown.
    EXPECT_TRUE(servicos.mensagens.size() == 1 && servicos.mensagens[0].starts_with("ÁREA"));
  }
}

// A factor off the standard gives one warning notice that closes after 3000, and the run still
// concludes with the typed factor in the memory.
TEST_F(Cisalhamento, PonderadoresForaDoPadraoAvisamEContinuam) {
  ASSERT_EQ(Calcula({{cis::kGamaC, "1.5"}}), FimDaExecucao::Concluida);
  ASSERT_EQ(servicos.notas.size(), 1u);
  EXPECT_EQ(servicos.notas[0].Texto,
            "ATENÇÃO: Verifique os ponderadores.\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4");
  EXPECT_EQ(servicos.notas[0].TipoDaNota, kNotaAviso);
  EXPECT_EQ(servicos.notas[0].TempoParaAutoFechar, 3000);
  EXPECT_TRUE(TemLinha("  GamaC: 1.5"));

  // Within 0.01 of the standard values: no warning.
  ASSERT_EQ(Calcula({{cis::kGamaC, "1.41"}, {cis::kGamaS, "1.14"}}), FimDaExecucao::Concluida);
  EXPECT_TRUE(servicos.notas.empty());
}

// ---------------------------------------------------------------------------------------------
// Failure paths: what stops the run, and how the user is told.

TEST_F(Cisalhamento, Falhas) {
  // The channel that carries a failure's text: a notice (with a type) or a message.
  enum class Via { Nota, Mensagem };
  struct Caso {
    const char* nome;
    Campos alteracoes;
    FimDaExecucao fim;
    Via via;
    std::string texto;
    int tipo;  // notices only
  };
  // Prefix shared by every notice about an input the module rejects.
  const std::string kInvalidos = "DADOS INVÁLIDOS\r\n";
  const std::string kBiela =
      "ERRO.\r\nÂngulo das diagonais comprimidas devem estar entre 30º e 45º.";
  // Three kinds of stop: pending fields end as CamposPendentes; values read but rejected end as
  // Interrompida; text that cannot be read as the number the field needs ("2.0" for an integer, a
  // decimal comma, an emptied hidden criterion) ends as Instabilidade.
  const Caso casos[] = {
      {"aço não escolhido",
       {{cis::kTipoAco, "-1"}},
       FimDaExecucao::CamposPendentes,
       Via::Nota,
       "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Aço",
       kNotaAviso},
      {"dois campos vazios",
       {{cis::kFck, ""}, {cis::kVk, ""}},
       FimDaExecucao::CamposPendentes,
       Via::Nota,
       "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Fck (kgf/cm²), Força (kgf)",
       kNotaAviso},
      {"biela a 29.9",
       {{cis::kAnguloBiela, "29.9"}},
       FimDaExecucao::Interrompida,
       Via::Mensagem,
       kBiela,
       0},
      {"biela a 45.1",
       {{cis::kAnguloBiela, "45.1"}},
       FimDaExecucao::Interrompida,
       Via::Mensagem,
       kBiela,
       0},
      {"biela a 60",
       {{cis::kAnguloBiela, "60"}},
       FimDaExecucao::Interrompida,
       Via::Mensagem,
       kBiela,
       0},
      {"D1 maior que H",
       {{cis::kD1, "51"}},
       FimDaExecucao::Interrompida,
       Via::Mensagem,
       "Erro.\r\n\r\nD1 é maior que H!",
       0},
      {"Fck acima de 90 MPa",
       {{cis::kFck, "901"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014",
       kNotaErro},
      {"esmagamento das bielas",
       {{cis::kVk, "30000"}},
       FimDaExecucao::Interrompida,
       Via::Mensagem,
       "REDIMENSIONE.\r\nEsmagamento das diagonais comprimidas.\r\nVsd(KN): 420\r\nVrd2(KN): "
       "390.536",
       0},
      {"ramos \"2.0\"",
       {{cis::kRamosPorEstribo, "2.0"}},
       FimDaExecucao::Instabilidade,
       Via::Nota,
       "INSTABILIDADE",
       kNotaErro},
      {"ramos \"2.0\" sem listagem",
       {{cis::kRamosPorEstribo, "2.0"}, {cis::kListarEspacamentos, "0"}},
       FimDaExecucao::Instabilidade,
       Via::Nota,
       "INSTABILIDADE",
       kNotaErro},
      {"vírgula decimal",
       {{cis::kBw, "20,5"}},
       FimDaExecucao::Instabilidade,
       Via::Nota,
       "INSTABILIDADE",
       kNotaErro},
      {"critério oculto esvaziado",
       {{cis::kAnguloBiela, ""}},
       FimDaExecucao::Instabilidade,
       Via::Nota,
       "INSTABILIDADE",
       kNotaErro},
      {"GamaC zero",
       {{cis::kGamaC, "0"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "PONDERADORES DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {"GamaF negativo",
       {{cis::kGamaF, "-1.4"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "PONDERADORES DEVEM SER MAIORES QUE ZERO",
       kNotaAviso},
      {"Fck zero",
       {{cis::kFck, "0"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "FCK DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"Fck negativo",
       {{cis::kFck, "-250"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "FCK DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"largura zero",
       {{cis::kBw, "0"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "LARGURA DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"altura negativa",
       {{cis::kH, "-50"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "ALTURA DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"D1 negativo",
       {{cis::kD1, "-5"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "D1 NÃO PODE SER NEGATIVO",
       kNotaAviso},
      {"força zero",
       {{cis::kVk, "0"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "FORÇA CORTANTE DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"zero ramos",
       {{cis::kRamosPorEstribo, "0"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "NÚMERO DE RAMOS DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {"ramos negativos",
       {{cis::kRamosPorEstribo, "-2"}},
       FimDaExecucao::Interrompida,
       Via::Nota,
       kInvalidos + "NÚMERO DE RAMOS DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // EXPECT rather than ASSERT for the end, so a wrong end still checks the text of that case and
    // the loop goes on.
    EXPECT_EQ(Calcula(caso.alteracoes), caso.fim);
    // No run that stops may leave a result pending, whatever the channel of its failure.
    EXPECT_FALSE(estado.ResultadoPendente);
    if (caso.via == Via::Mensagem) {
      EXPECT_EQ(servicos.mensagens, std::vector<std::string>{caso.texto});
    } else {
      // The summary is never shown by a run that stops; a factor warning may precede the stop.
      EXPECT_TRUE(servicos.mensagens.empty());
      // Asserted before back(), which would be undefined on an empty list; the failure also ends
      // the whole test.
      ASSERT_FALSE(servicos.notas.empty());
      EXPECT_EQ(servicos.notas.back().Texto, caso.texto);
      EXPECT_EQ(servicos.notas.back().TipoDaNota, caso.tipo);
    }
  }
}

TEST_F(Cisalhamento, ForcaNegativaEDimensionadaPeloValorAbsoluto) {
  // The sign of the shear only says which way it acts: the stirrups are the same.
  ASSERT_EQ(Calcula(), FimDaExecucao::Concluida);
  // Copied because the next Calcula clears the memory lines and replaces servicos.
  const std::vector<std::string> memoria = Memoria();
  const std::vector<std::string> mensagens = servicos.mensagens;
  ASSERT_EQ(Calcula({{cis::kVk, "-10000"}}), FimDaExecucao::Concluida);
  EXPECT_EQ(Memoria(), memoria);
  EXPECT_EQ(servicos.mensagens, mensagens);
  // The memory records the absolute force, so −10000 kgf still shows as 100000 N and every later
  // line matches.
  EXPECT_TRUE(TemLinha("  Vk(N): 100000"));
}

TEST_F(Cisalhamento, EsmagamentoGuardaSoOsDadosDeEntrada) {
  // Vk 30000 kgf gives Vsd 1.4·300000 = 420000 N, above Vrd2 390535.714 N, so the run stops at the
  // check after the input data.
  ASSERT_EQ(Calcula({{cis::kVk, "30000"}}), FimDaExecucao::Interrompida);
  ASSERT_FALSE(Memoria().empty());
  // The last line kept is the last line of the input data block; the check's own block is not
  // written.
  EXPECT_EQ(Memoria().back(), "  Theta(º): 45");
  EXPECT_FALSE(TemLinha("::VERIFICAÇÃO DE COMPRESSÃO NAS BIELAS::"));
}

TEST_F(Cisalhamento, FckDe90MPaAindaDimensiona) {
  // The limit itself is designed: only above 90 MPa does the standard stop.
  EXPECT_EQ(Calcula({{cis::kFck, "900"}}), FimDaExecucao::Concluida);
  // 900 kgf/cm² is shown as 90 MPa and designed; 901 fails in Falhas as above 90 MPa.
  EXPECT_TRUE(TemLinha("  Fck(MPa): 90"));
}

// ---------------------------------------------------------------------------------------------
// Stirrup listing and its limits, on their own

TEST(ListaDeEstribos, BitolasAbaixoDe5mmNuncaSaoListadas) {
  // An area so small that 4.2 mm would be the convenient choice.
  const auto linhas = ListaDeEstribos(0.5, 0.2, 30, 2, Aco::CA60);
  // Asserted before front(), which would be undefined on an empty list.
  ASSERT_FALSE(linhas.empty());
  EXPECT_TRUE(linhas.front().starts_with("  Ø 5 c/30")) << linhas.front();
  // Checks every line, not only the first, so 4.2 mm appears nowhere in the list.
  for (const auto& l : linhas) EXPECT_EQ(l.find("Ø 4.2"), std::string::npos) << l;
}

TEST(ListaDeEstribos, EspacamentoMaximoNosDoisRegimes) {
  struct Caso {
    double vsd, vrd2, d, smax;
  };
  const Caso casos[] = {
      {100, 1000, 0.45, 27},    // 0.6·d
      {100, 1000, 0.60, 30},    // capped at 30 cm
      {670, 1000, 0.45, 27},    // Vsd = 0.67·Vrd2 is still the first regime
      {671, 1000, 0.45, 13.5},  // 0.3·d
      {671, 1000, 0.80, 20},    // capped at 20 cm
  };
  // Worked: 0.6·45 cm = 27; 0.6·60 = 36 is capped at 30; 671/1000 is above 0.67 and gives 0.3·45 =
  // 13.5; 0.3·80 = 24 is capped at 20.
  for (const auto& c : casos)
    EXPECT_NEAR(EspacamentoMaximoDeEstribos(c.vsd, c.vrd2, c.d), c.smax, 1e-12)
        << c.vsd << " " << c.d;
}

// ---------------------------------------------------------------------------------------------
// Command-line driver

TEST(CisalhamentoCli, ExemploEEntradasRuinsSemQuebrarNemNanOuInf) {
  // The worked beam again, typed through --campo with the panel's field names.
  const std::vector<std::string> exemplo = {
      "calcular", "C",       "--campo", "C_cTipoAco=1", "--campo", "C_eFck=250", "--campo",
      "C_eBw=20", "--campo", "C_eH=50", "--campo",      "C_eD1=5", "--campo",    "C_eVk=10000"};
  {
    std::ostringstream out, err;
    EXPECT_EQ(cli::ExecutaCli(exemplo, out, err), cli::kSaidaConcluida) << err.str();
    // The printed summary breaks with "\n" where the recorded message uses "\r\n".
    EXPECT_NE(out.str().find("ÁREA DE AÇO TRANSVERSAL\n4.9 cm²/m"), std::string::npos);
    EXPECT_NE(out.str().find("Ø 10 c/27"), std::string::npos);
  }
  struct Caso {
    std::vector<std::string> campos;
    int saida;
  };
  // Each case appends its fields after the example ones, so they override them; each runs twice,
  // as text and with --json, and both must give the listed exit code.
  const Caso casos[] = {
      {{"C_eVk=1e300"}, cli::kSaidaInterrompida},
      {{"C_eBw=1e300"}, cli::kSaidaInterrompida},  // no beam is that wide: refused
      {{"C_eBw=1e300", "C_eH=1e300"}, cli::kSaidaInterrompida},
      {{"C_eBw=1e5"}, cli::kSaidaConcluida},  // 1 km, the widest accepted: minimum stirrups
      {{"C_eGAMAC=1e-300"}, cli::kSaidaConcluida},
      {{"C_eGAMAS=1e-300"}, cli::kSaidaConcluida},  // an infinite fyd is cut to 435 MPa
      {{"C_eGAMAF=1e-300"}, cli::kSaidaConcluida},  // a tiny design force: minimum stirrups
      {{"C_eFck=1e-300"}, cli::kSaidaInterrompida},
      {{"C_eH=5"}, cli::kSaidaInterrompida},  // d = 0: nothing can resist
      {{"C_eVk=nan"}, cli::kSaidaInterrompida},
      {{"C_eVk=inf"}, cli::kSaidaInterrompida},
      {{"C_eFck=abc"}, cli::kSaidaInterrompida},
      {{"C_eRamosPorEstribo=99999999999"}, cli::kSaidaInterrompida},
      {{"C_eRamosPorEstribo=1000"}, cli::kSaidaConcluida},
      {{"C_eAnguloDiagonalComprimida=1e309"}, cli::kSaidaInterrompida},
      {{"C_cTipoAco=7"}, cli::kSaidaUso},
      {{"C_cAnguloEstribos=-1"}, cli::kSaidaInterrompida},
  };
  // Word boundaries and icase catch nan, inf or infinity in any case on either stream, whatever
  // the exit code.
  static const std::regex naoNumero("\\b(nan|inf|infinity)\\b", std::regex::icase);
  for (const auto& caso : casos) {
    std::vector<std::string> args = exemplo;
    for (const auto& c : caso.campos) {
      args.push_back("--campo");
      args.push_back(c);
    }
    for (bool json : {false, true}) {
      auto a = args;
      if (json) a.push_back("--json");
      std::ostringstream out, err;
      const int saida = cli::ExecutaCli(a, out, err);
      // Names the first field and the mode, since each case runs twice.
      SCOPED_TRACE(caso.campos.front() + (json ? " --json" : ""));
      EXPECT_EQ(saida, caso.saida) << out.str() << err.str();
      EXPECT_FALSE(std::regex_search(out.str(), naoNumero)) << out.str();
      EXPECT_FALSE(std::regex_search(err.str(), naoNumero)) << err.str();
    }
  }
}

// The design on numbers, without a panel: 20 x 50 cm, D1 5 cm, fck 25 MPa, standard factors.
// Expected values worked out apart from the module (Vrd2, Vc0, the linear cut of Vc and the
// stirrups of the truss model II).
TEST(DimensionaCisalhamento, ModeloIINosSeusRegimes) {
  // vk is typed in kN and converted to N below; the other values are compared in N, cm²/m and cm.
  struct Caso {
    const char* nome;
    double vk;  // kN
    bool estribos45;
    double theta;  // degrees
    Aco aco;
    double vrd2, vc1;  // N
    double as;         // adopted, cm²/m
    bool noMinimo;
    double smax;  // cm
  };
  // Vc0 69254.03 N is the same for every row because fck, bw and d do not change; stirrups at 45°
  // double Vrd2 from 390535.71 to 781071.43 N, and 200 kN gives Vsd 280000 N, above 0.67·390535.71
  // ≈ 261659 N, so smax drops to 0.3·45 = 13.5 cm.
  const Caso casos[] = {
      {"exemplo", 100, false, 45, Aco::CA50, 390535.71, 54004.34, 4.88370, false, 27},
      {"abaixo de Vc0: mínimo", 10, false, 45, Aco::CA50, 390535.71, 69254.03, 2.05197, true, 27},
      {"acima de 0.67 Vrd2", 200, false, 45, Aco::CA50, 390535.71, 23826.58, 14.54812, false, 13.5},
      {"estribos a 45°", 100, true, 45, Aco::CA50, 781071.43, 62371.02, 3.11732, false, 27},
      {"CA60 cortado a 435 MPa", 100, false, 45, Aco::CA60, 390535.71, 54004.34, 4.88126, false,
       27},
      {"biela a 30°", 100, false, 30, Aco::CA50, 338213.85, 51037.76, 2.91688, false, 27},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SecaoCisalhamento s;
    s.fck = 25e6;
    s.aco = c.aco;
    s.vk = c.vk * 1000;
    s.bw = 0.2;
    s.h = 0.5;
    s.d1 = 0.05;
    s.estribos45 = c.estribos45;
    s.thetaGraus = c.theta;
    const ResultadoCisalhamento r = DimensionaCisalhamento(s);
    ASSERT_FALSE(r.esmagamento);
    // No factor is set on the struct, and the test expects Vsd = 1.4·vk, e.g. 100 kN → 140000 N.
    EXPECT_NEAR(r.vsd, 1.4 * s.vk, 1e-6);
    EXPECT_NEAR(r.estribos.vrd2, c.vrd2, 0.01);
    EXPECT_NEAR(r.estribos.vc0, 69254.03, 0.01);
    EXPECT_NEAR(r.estribos.vc1, c.vc1, 0.01);
    EXPECT_NEAR(r.as, c.as, 1e-5);
    EXPECT_EQ(r.noMinimo, c.noMinimo);
    EXPECT_NEAR(r.smax, c.smax, 1e-9);
  }
}

TEST(DimensionaCisalhamento, EsmagamentoParaAntesDosEstribos) {
  SecaoCisalhamento s;
  s.fck = 25e6;
  s.vk = 300e3;  // Vsd 420 kN against Vrd2 390.5 kN
  s.bw = 0.2;
  s.h = 0.5;
  s.d1 = 0.05;
  const ResultadoCisalhamento r = DimensionaCisalhamento(s);
  // Crushing stops the design before any stirrup is sized, so the area stays 0.
  EXPECT_TRUE(r.esmagamento);
  EXPECT_EQ(r.as, 0);
}
