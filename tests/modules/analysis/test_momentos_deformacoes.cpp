// Module 11 through the calculation run: summaries, memory lines, corrections written back to the
// panel, the stops, the panel's reaction to the model boxes and a command-line run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/analysis/momentos_deformacoes.h"
#include "modules/registro.h"

namespace {

using namespace trelix;
using namespace trelix::analise;
using Campos = std::vector<std::pair<std::string, std::string>>;

// The 20 × 50 cm beam in SI: fck 25 MPa, D1 5 cm, As 6 cm², G 15 kN/m, Q 5 kN/m, 5 m.
const Campos kViga = {{md::kUnidadesSI, "1"},
                      {md::kFck, "25"},
                      {md::kBw, "0.2"},
                      {md::kH, "0.5"},
                      {md::kD1, "0.05"},
                      {md::kAreaTracionada, "6"},
                      {md::kAreaComprimida, "0"},
                      {md::kG, "15"},
                      {md::kQ, "5"},
                      {md::kL, "5"}};

// Runs the moments-and-deflections module end to end on one 20 × 50 cm beam and checks the summary
// message, the calculation memory, the named values, the fields written back and the notes that
// stop a run. Every fixture test goes through Calcula, which rebuilds the inputs from the panel,
// applies kViga and then the case's overrides, ticks one model box and runs the calculation with
// recorded services and a new state; the other helpers only read what that last run left behind.
// Separate tests cover the panel's reaction to the model boxes, the figures and registration, and
// a command-line run.
const char* Caixa(char modelo) {
  return md::kModelos[static_cast<size_t>(modelo - 'A')];
}

// Keeps the inputs, the recorded services and the state of the last run as members so the reading
// helpers can inspect them after Calcula returns; each Calcula replaces all three.
class MomentosDeformacoes : public ::testing::Test {
 protected:
  // A model of 0 ticks no box, which is how the "SELECIONE O MODELO ESTÁTICO" stop is reached;
  // each Define is wrapped in EXPECT_TRUE so a mistyped field name fails the test instead of being
  // ignored.
  FimDaExecucao Calcula(char modelo, const Campos& alteracoes = {}) {
    const Painel& painel = PainelMomentosDeformacoes();
    entradas = Entradas::DoPainel(painel);
    for (const auto& [nome, valor] : kViga) EXPECT_TRUE(entradas.Define(nome, valor));
    if (modelo) {
      EXPECT_TRUE(entradas.Define(Caixa(modelo), "1"));
    }
    // Overrides are applied after kViga, so a case only lists what differs from the base beam, and
    // a later value for the same name wins.
    for (const auto& [nome, valor] : alteracoes)
      EXPECT_TRUE(entradas.Define(nome, valor)) << nome << "=" << valor;
    // Called only once every value has been defined, and before the edit handler.
    entradas.AplicaChaves(painel);
    // Mirrors the panel's edit of the ticked box; the panel test below shows this call is what
    // shows L or A and B and switches the load captions.
    if (modelo) AoEditarMomentosDeformacoes(entradas, Caixa(modelo));
    // Fresh services and state on each call, so in a loop of cases the notes and messages checked
    // come from this run only; Paradas relies on the message list being empty after a stop.
    servicos = ServicosGravados();
    estado = std::make_unique<EstadoDaExecucao>();
    return ExecutaCalculo(ModuloMomentosDeformacoes(), entradas, servicos, *estado);
  }

  const std::vector<std::string>& Memoria() const { return estado->slMemoriaDeCalculo; }
  // Exact whole-line match, trailing spaces included, so "SOLUÇÃO!      " lines must be written
  // with their padding.
  bool TemLinha(const std::string& l) const {
    return std::find(Memoria().begin(), Memoria().end(), l) != Memoria().end();
  }
  // Empty when the run posted no message, which is what a stopped run leaves.
  std::string Resumo() const { return servicos.mensagens.empty() ? "" : servicos.mensagens.back(); }
  std::string UltimaNota() const {
    return servicos.notas.empty() ? "" : servicos.notas.back().Texto;
  }
  // The pointer points into the current state and is left dangling by the next Calcula, which
  // replaces that state.
  const CampoReescrito* Reescrito(const std::string& nome) const {
    for (const auto& c : estado->Resultado.camposReescritos)
      if (c.nome == nome) return &c;
    return nullptr;
  }
  // A missing value records a failure and yields 0 so the rest of the test still runs.
  double Valor(const std::string& nome) const {
    const ValorNomeado* v = estado->Resultado.Valor(nome);
    EXPECT_NE(v, nullptr) << nome;
    return v ? v->valor : 0;
  }

  Entradas entradas;
  ServicosGravados servicos;
  // Created up front so the readers can dereference it even before the first Calcula.
  std::unique_ptr<EstadoDaExecucao> estado = std::make_unique<EstadoDaExecucao>();
};

// Model A with P = G + Q = 20 kN/m over 5 m: P·L²/8 = 20000·25/8 = 62500 N·m, shown in the summary
// as 6250.00 Kgf.m; the total deflection 0.0157 m reads 1.57 cm in the memory and 1.6 cm in the
// summary.
TEST_F(MomentosDeformacoes, ModeloAResumoMemoriaEValores) {
  ASSERT_EQ(Calcula('A'), FimDaExecucao::Concluida) << UltimaNota();
  EXPECT_EQ(Resumo(), "M+ : 6250.00 Kgf.m (ELU)\r\nFlecha : 1.6 cm (ELS)");
  EXPECT_DOUBLE_EQ(Valor("MomentoPositivo"), 62500);
  EXPECT_NEAR(Valor("FlechaTotal"), 0.0157, 5e-5);
  EXPECT_EQ(estado->Resultado.Valor("MomentoNegativo"), nullptr);
  ASSERT_FALSE(Memoria().empty());
  // rfind with position 0 is a prefix test.
  EXPECT_EQ(Memoria()[0].rfind("::CONVENÇÃO DE VARIÁVEIS::\r\n  Fck: tensão", 0), 0u);
  EXPECT_EQ(Memoria()[1], "::DADOS DE ENTRADA::");
  const std::vector<std::string> trecho = {
      "::MOMENTO FLETOR PARA E.L.U.::",
      "  Modelo estático:",
      "    :::Viga biapoiada RÓTULA-RÓTULA com carga uniformemente distribuída.",
      "  Momento fletor positivo (ELU):",
      "    MomentoPositivo = P * L² / 8",
      "    MomentoPositivo = 20000 * 5² / 8",
      "    MomentoPositivo = 62500 N.m      SOLUÇÃO!      ",
      "",
      "::MOMENTO DE FISSURAÇÃO::"};
  // std::search requires these lines to be contiguous and in this order.
  auto it = std::search(Memoria().begin(), Memoria().end(), trecho.begin(), trecho.end());
  EXPECT_NE(it, Memoria().end());
  EXPECT_TRUE(TemLinha("    FlechaTotal = 1.57 cm      SOLUÇÃO!      "));
  EXPECT_TRUE(TemLinha("    :::FlechaImediata = 0.64 cm"));
  EXPECT_TRUE(TemLinha("::DEFORMAÇÃO TOTAL::"));
  EXPECT_TRUE(TemLinha("    FatorFluência = 1.457 / ( 1 + 50 * 0 )"));
  EXPECT_TRUE(TemLinha("  L(m): 5"));
  EXPECT_TRUE(TemLinha("  G(N/m): 15000"));
  ASSERT_EQ(estado->Resultado.desenhos.size(), 1u);
  EXPECT_EQ(estado->Resultado.desenhos[0].nome, "momentos");
  // kViga sets no dates or inertia cap, so nothing is corrected here.
  EXPECT_TRUE(estado->Resultado.camposReescritos.empty());
  for (const auto& v : estado->Resultado.valores)
    EXPECT_TRUE(ModuloMomentosDeformacoes().DeclaraValor(v.nome)) << v.nome;
}

// The same beam in usual units (kgf/cm², cm, kgf/m) must give the same summary as the SI run.
TEST_F(MomentosDeformacoes, UnidadesUsuaisDaoOMesmoResultado) {
  ASSERT_EQ(Calcula('A', {{md::kUnidadesSI, "0"},
                          {md::kFck, "250"},
                          {md::kBw, "20"},
                          {md::kH, "50"},
                          {md::kD1, "5"},
                          {md::kG, "1500"},
                          {md::kQ, "500"},
                          {md::kL, "500"}}),
            FimDaExecucao::Concluida)
      << UltimaNota();
  EXPECT_EQ(Resumo(), "M+ : 6250.00 Kgf.m (ELU)\r\nFlecha : 1.6 cm (ELS)");
}

// For the uniform models P = 20 kN/m over 5 m; with ab the load is concentrated, P = 10 kN. Worked
// case C: M- = P·L²/8 = 62500 N·m → -6250.00, and M+ = P·L²/14.2 = 35211.3 N·m → 3521.13.
TEST_F(MomentosDeformacoes, ResumosPorModelo) {
  struct Caso {
    char modelo;
    Campos campos;
    std::string resumoSemFlecha;
  };
  const Campos ab = {{md::kA, "2"}, {md::kB, "3"}, {md::kG, "7.5"}, {md::kQ, "2.5"}};
  const std::vector<Caso> casos = {
      {'B', {}, "M+ : 2083.33 Kgf.m (ELU)\r\nM- : -4166.67 Kgf.m (ELU)\r\n"},
      {'C', {}, "M+ : 3521.13 Kgf.m (ELU)\r\nM- : -6250.00 Kgf.m (ELU)\r\n"},
      {'G', {{md::kL, "2"}}, "M- : 4000.00 Kgf.m (ELU)\r\n"},
      {'D', ab, "M+ : 1200.00 Kgf.m (ELU)\r\n"},
      {'E', ab,
       "M+ : 576.00 Kgf.m (ELU)\r\nMa- : -720.00 Kgf.m (ELU)\r\nMb- : -480.00 Kgf.m (ELU)\r\n"},
      {'F', ab, "M+ : 864.00 Kgf.m (ELU)\r\nM- : -840.00 Kgf.m (ELU)\r\n"},
      {'H', ab, "M- : 2000.00 Kgf.m (ELU)\r\n"},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(Calcula(c.modelo, c.campos), FimDaExecucao::Concluida) << c.modelo << UltimaNota();
    // The deflection figure is not fixed here, only its label and unit.
    EXPECT_EQ(Resumo().rfind(c.resumoSemFlecha + "Flecha : ", 0), 0u) << c.modelo << Resumo();
    EXPECT_TRUE(Resumo().ends_with(" cm (ELS)")) << c.modelo;
  }
}

// E with a = 2, b = 3, P = 10 kN, L = 5: M+ = 2·10000·4·9/125 = 5760, MA- = P·a·b²/L² =
// 10000·2·9/25 = 7200, MB- = 10000·4·3/25 = 4800 N·m.
TEST_F(MomentosDeformacoes, LinhasDosModelosEEF) {
  const Campos ab = {{md::kA, "2"}, {md::kB, "3"}, {md::kG, "7.5"}, {md::kQ, "2.5"}};
  ASSERT_EQ(Calcula('E', ab), FimDaExecucao::Concluida) << UltimaNota();
  EXPECT_TRUE(TemLinha("    MomentoPositivo = 2 * P * a² * b² / L³"));
  EXPECT_TRUE(TemLinha("    MomentoPositivo = 2 * 10000 * 2² * 3² / 5³"));
  EXPECT_TRUE(TemLinha("    MomentoPositivo = 5760 N.m      SOLUÇÃO!      "));
  EXPECT_TRUE(TemLinha("    MomentoNegativoA = 7200 N.m      SOLUÇÃO!      "));
  EXPECT_TRUE(TemLinha("    MomentoNegativoB = P * a² * b / L²"));
  EXPECT_TRUE(TemLinha("    MomentoNegativoB = 4800 N.m      SOLUÇÃO!      "));
  EXPECT_TRUE(TemLinha("    Alfa = b * l / ( 3 * ( a + 3 * b )² )"));
  EXPECT_TRUE(TemLinha("    Alfa = 3 * 5 / ( 3 * ( 2 + 3 * 3 )² )"));
  EXPECT_TRUE(TemLinha("  A(m): 2"));
  // With a concentrated load the G line is captioned in N, not N/m.
  EXPECT_TRUE(TemLinha("  G(N): 7500"));
  EXPECT_DOUBLE_EQ(Valor("MomentoNegativoB"), 4800);

  // F with the same loads: 10000·2·9·(2 + 10)/(2·125) = 8640 N·m.
  ASSERT_EQ(Calcula('F', ab), FimDaExecucao::Concluida) << UltimaNota();
  EXPECT_TRUE(TemLinha("    MomentoPositivo = P * a * b² * ( a + 2 * L ) / ( 2 * L³ )"));
  EXPECT_TRUE(TemLinha("    MomentoPositivo = 10000 * 2 * 3² * ( 2 + 2 * 5 ) / ( 2 * 5³ )"));
  EXPECT_TRUE(TemLinha("    MomentoPositivo = 8640 N.m      SOLUÇÃO!      "));
  // a = 2 < 0.414·5: the largest deflection lies beyond the load.
  EXPECT_TRUE(
      TemLinha("    Alfa = 2 * l * ( l² - a² )³ / [ 3 * ( 3 * l² - a² )² * b² * ( a + 2 * l ) ]"));

  // H as a cantilever with the load at a = 2: P·a = 20000 N·m, 2000.00 Kgf.m in its summary.
  ASSERT_EQ(Calcula('H', ab), FimDaExecucao::Concluida) << UltimaNota();
  EXPECT_TRUE(TemLinha("    :::Viga em BALANÇO com carga concentrada."));
  EXPECT_TRUE(TemLinha("    MomentoNegativo = 10000 * 2"));
}

// Each case lists every field the run must rewrite; comparing the counts also rules out extra
// rewrites.
TEST_F(MomentosDeformacoes, CorrecoesReescrevemOsCampos) {
  struct Caso {
    Campos campos;
    std::vector<std::pair<std::string, std::string>> reescritos;
    std::string linha;  // a memory line that shows the corrected value
  };
  // Zero shoring days becomes 1 and 10 days becomes 28; an inertia cap of 300 % is brought down to
  // 200 % and 5 % up to 10 %.
  const std::vector<Caso> casos = {
      {{{md::kDiasComEscoramento, "0"}, {md::kDiasDesdeConcretagem, "10"}},
       {{md::kDiasComEscoramento, "1"}, {md::kDiasDesdeConcretagem, "28"}},
       "    :::DiasDesdeConcretagem = 28 dias (0.9 meses)"},
      // 15 and 15 days: the date of interest becomes 28 days first, so the run goes on.
      {{{md::kDiasComEscoramento, "15"}, {md::kDiasDesdeConcretagem, "15"}},
       {{md::kDiasDesdeConcretagem, "28"}},
       "  DiasDesdeConcretagem: 28"},
      {{{md::kPercentualInercia, "300"}},
       {{md::kPercentualInercia, "200"}},
       "    :::Ieq = 8.701e-4 m^4"},
      {{{md::kPercentualInercia, "5"}},
       {{md::kPercentualInercia, "10"}},
       "  Como Ieq maior que 10% de I, adota-se Ieq = 0.1 * I !"},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(Calcula('A', c.campos), FimDaExecucao::Concluida) << UltimaNota();
    EXPECT_EQ(estado->Resultado.camposReescritos.size(), c.reescritos.size());
    for (const auto& [nome, texto] : c.reescritos) {
      const CampoReescrito* r = Reescrito(nome);
      ASSERT_NE(r, nullptr) << nome;
      EXPECT_EQ(r->texto, texto);
    }
    EXPECT_TRUE(TemLinha(c.linha)) << c.linha;
  }
}

// A stop must end the run short of Concluida, leave no result pending, post the expected note with
// its type and post no summary message.
TEST_F(MomentosDeformacoes, Paradas) {
  struct Caso {
    char modelo;
    Campos campos;
    std::string nota;
    int tipo;
  };
  const Campos ab32 = {{md::kA, "3"}, {md::kB, "2"}};
  // The note type tells warnings on input (kNotaAviso) from read or design errors (kNotaErro);
  // "12,5" with a comma is a read error, not an invalid value.
  const std::vector<Caso> casos = {
      {0, {}, "SELECIONE O MODELO ESTÁTICO", kNotaAviso},
      {'A', {{md::kL, ""}}, "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Vão L (m)", kNotaAviso},
      {'D', {}, "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Vão A (m), Vão B (m)", kNotaAviso},
      // 15 days since casting would become 28 and go on; equal dates stop.
      {'A',
       {{md::kDiasComEscoramento, "28"}, {md::kDiasDesdeConcretagem, "28"}},
       "DATA FINAL DEVE SER MAIOR QUE DATA INICIAL",
       kNotaAviso},
      {'A', {{md::kD1, "0.6"}}, "ERRO\r\n\r\nD1 MAIOR QUE H", kNotaErro},
      {'D', ab32, "ATENÇÃO: informe A como menor distância e B como maior distância.", kNotaAviso},
      {'E', ab32, "ATENÇÃO: informe A como menor distância e B como maior distância.", kNotaAviso},
      {'A', {{md::kG, "0"}, {md::kQ, "0"}}, "INSTABILIDADE", kNotaErro},
      {'A', {{md::kFck, "12,5"}}, "ERRO NA LEITURA DOS DADOS", kNotaErro},
      {'A', {{md::kFck, "0"}}, "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO", kNotaAviso},
      {'A', {{md::kBw, "-0.2"}}, "DADOS INVÁLIDOS\r\nLARGURA DEVE SER MAIOR QUE ZERO", kNotaAviso},
      {'A', {{md::kL, "0"}}, "DADOS INVÁLIDOS\r\nVÃO L DEVE SER MAIOR QUE ZERO", kNotaAviso},
      {'A',
       {{md::kG, "-1"}},
       "DADOS INVÁLIDOS\r\nCARGA PERMANENTE NÃO PODE SER NEGATIVA",
       kNotaAviso},
      {'F',
       {{md::kA, "2"}, {md::kB, "0"}},
       "DADOS INVÁLIDOS\r\nVÃO B DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {'A',
       {{md::kAlfaE, "0"}},
       "DADOS INVÁLIDOS\r\nFATOR ALFAE DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      {'A',
       {{md::kFck, "90.5"}},
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014",
       kNotaErro},
      // 920 kgf/cm² is 92 MPa.
      {'D',
       {{md::kUnidadesSI, "0"}, {md::kFck, "920"}, {md::kA, "200"}, {md::kB, "300"}},
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014",
       kNotaErro},
  };
  for (const Caso& c : casos) {
    const FimDaExecucao fim = Calcula(c.modelo, c.campos);
    EXPECT_NE(fim, FimDaExecucao::Concluida) << c.nota;
    EXPECT_FALSE(estado->ResultadoPendente) << c.nota;
    ASSERT_FALSE(servicos.notas.empty()) << c.nota;
    EXPECT_EQ(servicos.notas.back().Texto, c.nota);
    EXPECT_EQ(servicos.notas.back().TipoDaNota, c.tipo) << c.nota;
    EXPECT_TRUE(servicos.mensagens.empty()) << c.nota;
  }
}

// 90 MPa is the inclusive limit; 90.5 stops in Paradas.
TEST_F(MomentosDeformacoes, Fck90AindaSeCalcula) {
  ASSERT_EQ(Calcula('A', {{md::kFck, "90"}}), FimDaExecucao::Concluida) << UltimaNota();
  EXPECT_TRUE(TemLinha("  Fck(MPa): 90"));
}

// 20 × 40 cm, fck 20 MPa, D1 4 cm, As 24 cm² (3 %), Q 0, model A over 5 m: Iii is 106.8 % of I.
// Under the cracking moment (17 683 N·m) the beam keeps I; the deflection grows with the load.
TEST_F(MomentosDeformacoes, ArmaduraPesadaAbaixoDoMomentoDeFissuracao) {
  // With model A over 5 m, M = g·1000·25/8: 1.5, 2 and 5 kN/m give 4687.5, 6250 and 15625 N·m,
  // below the cracking moment, while 10 kN/m gives 31250 N·m and cracks.
  struct Caso {
    const char* g;  // kN/m
    std::string flecha;
    bool naoFissurada;
  };
  const Caso casos[] = {
      {"1.5", "Flecha : 0.1 cm (ELS)", true},
      {"2", "Flecha : 0.2 cm (ELS)", true},
      {"5", "Flecha : 0.4 cm (ELS)", true},
      {"10", "Flecha : 0.9 cm (ELS)", false},
  };
  // The deflection must grow strictly from case to case, also across the cracking moment.
  double anterior = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.g);
    ASSERT_EQ(Calcula('A', {{md::kFck, "20"},
                            {md::kH, "0.4"},
                            {md::kD1, "0.04"},
                            {md::kAreaTracionada, "24"},
                            {md::kG, c.g},
                            {md::kQ, "0"}}),
              FimDaExecucao::Concluida)
        << UltimaNota();
    EXPECT_TRUE(TemLinha("    :::Iii / I = 106.8 %"));
    EXPECT_TRUE(Resumo().ends_with(c.flecha)) << Resumo();
    EXPECT_EQ(TemLinha("  Como Mr maior ou igual a Ma, a seção não fissura: adota-se Ieq = I !"),
              c.naoFissurada);
    // Ieq stays I = 0.2·0.4³/12 in every case, cracked or not, since Iii here exceeds I.
    EXPECT_NEAR(Valor("Ieq"), 0.2 * 0.064 / 12, 1e-15);
    EXPECT_GT(Valor("FlechaTotal"), anterior);
    anterior = Valor("FlechaTotal");
  }
}

// Q = 0 leaves P = 15 kN/m: 15000·25/8 = 46875 N·m → 4687.50.
TEST_F(MomentosDeformacoes, UmaCargaNulaEEntradaComum) {
  ASSERT_EQ(Calcula('A', {{md::kQ, "0"}}), FimDaExecucao::Concluida) << UltimaNota();
  EXPECT_EQ(Resumo().rfind("M+ : 4687.50 Kgf.m (ELU)\r\n", 0), 0u);
  // The cantilever may carry its load at the tip.
  ASSERT_EQ(Calcula('H', {{md::kA, "2"}, {md::kB, "0"}}), FimDaExecucao::Concluida) << UltimaNota();
}

// D and E stop when A exceeds B, but F accepts it; with a = 3 above 0.414·5 the other Alfa
// expression is used.
TEST_F(MomentosDeformacoes, ModeloDFAceitaAMaiorQueB) {
  ASSERT_EQ(Calcula('F', {{md::kA, "3"}, {md::kB, "2"}}), FimDaExecucao::Concluida) << UltimaNota();
  EXPECT_TRUE(TemLinha("    Alfa = l * Sqrt( a / ( 2 * l + a ) ) / ( 3 * ( a + 2 * l ) )"));
}

// Before any model is ticked, the load and span fields are hidden and only the section fields are
// listed as pending, captioned in usual units.
TEST(MomentosDeformacoesPainel, ModelosComoBotoesDeOpcaoEVisibilidade) {
  const Painel& painel = PainelMomentosDeformacoes();
  Entradas e = Entradas::DoPainel(painel);
  for (const char* nome : {md::kG, md::kQ, md::kL, md::kA, md::kB})
    EXPECT_FALSE(e.Campo(nome).visivel) << nome;
  EXPECT_EQ(CamposAPreencherNoObjeto(e),
            "Fck (kgf/cm²), Largura (cm), Altura (cm), D1 (cm), Aço Tracionado (cm²), Aço "
            "Comprimido (cm²)");

  ASSERT_TRUE(e.Define(md::kModelos[0], "1"));
  AoEditarMomentosDeformacoes(e, md::kModelos[0]);
  EXPECT_TRUE(e.Campo(md::kL).visivel);
  EXPECT_FALSE(e.Campo(md::kA).visivel);
  EXPECT_EQ(e.Campo(md::kG).legenda, "Permanente G (kgf/m)");

  // Ticking D unticks A, so the boxes act as option buttons; D shows A and B and gives the loads
  // point-load captions.
  ASSERT_TRUE(e.Define(md::kModelos[3], "1"));
  AoEditarMomentosDeformacoes(e, md::kModelos[3]);
  EXPECT_FALSE(e.Ligado(md::kModelos[0]));
  EXPECT_FALSE(e.Campo(md::kL).visivel);
  EXPECT_TRUE(e.Campo(md::kA).visivel);
  EXPECT_TRUE(e.Campo(md::kB).visivel);
  EXPECT_EQ(e.Campo(md::kG).legenda, "Permanente G (kgf)");
  EXPECT_EQ(e.Campo(md::kQ).legenda, "Sobrecarga Q (kgf)");

  ASSERT_TRUE(e.Define(md::kUnidadesSI, "1"));
  AoEditarMomentosDeformacoes(e, md::kUnidadesSI);
  EXPECT_EQ(e.Campo(md::kQ).legenda, "Sobrecarga Q (KN)");

  // Unticking the only ticked box hides all load and span fields again.
  ASSERT_TRUE(e.Define(md::kModelos[3], "0"));
  AoEditarMomentosDeformacoes(e, md::kModelos[3]);
  for (const char* nome : {md::kG, md::kQ, md::kL, md::kA, md::kB})
    EXPECT_FALSE(e.Campo(nome).visivel) << nome;
}

TEST(MomentosDeformacoesPainel, FigurasERegistro) {
  const Painel& painel = PainelMomentosDeformacoes();
  for (const char* nome : md::kFigurasDosModelos) {
    const ItemDoPainel* item = painel.Procura(nome);
    ASSERT_NE(item, nullptr) << nome;
    EXPECT_EQ(item->tipo, TipoDeControle::Figura);
    ASSERT_TRUE(item->figura);
    EXPECT_FALSE(item->figura->itens.empty());
  }
  EXPECT_EQ(ModuloRegistrado(11), &ModuloMomentosDeformacoes());
  // Model B with P = 20 kN/m over 5 m: the SVG labels carry the same M- and M+ the summary
  // reports.
  const Desenho d = DiagramaDeMomentos(ModeloEstatico::B, 20000, 5, 0, 0);
  EXPECT_GT(d.vista.Largura(), 0);
  EXPECT_NE(EscreveSVG(d).find("M- = -4166.67"), std::string::npos);
  EXPECT_NE(EscreveSVG(d).find("M+ = 2083.33"), std::string::npos);
}

// Fields are passed by their raw panel names; the exit code and the printed summary and memory
// line must match the SI run of model A.
TEST(MomentosDeformacoesCli, CalculaModeloA) {
  std::ostringstream out, err;
  const int codigo = cli::ExecutaCli({"calcular",
                                      "MD",
                                      "--si",
                                      "--campo",
                                      "MD_eFck=25",
                                      "--campo",
                                      "MD_eBw=0.2",
                                      "--campo",
                                      "MD_eH=0.5",
                                      "--campo",
                                      "MD_eD1=0.05",
                                      "--campo",
                                      "MD_eAreaAcoTracionado=6",
                                      "--campo",
                                      "MD_eAreaAcoComprimido=0",
                                      "--campo",
                                      "MD_rModeloA=1",
                                      "--campo",
                                      "MD_P=15",
                                      "--campo",
                                      "MD_Q=5",
                                      "--campo",
                                      "MD_L=5"},
                                     out, err);
  EXPECT_EQ(codigo, cli::kSaidaConcluida) << err.str() << out.str();
  EXPECT_NE(out.str().find("M+ : 6250.00 Kgf.m (ELU)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("FlechaTotal = 1.57 cm"), std::string::npos);
}

}  // namespace
