// T-section bending module: the design on its struct (flange and web cases, ductility, minimum,
// laws above 50 MPa), the golden memory of the flange case, the failure paths, the section
// picture and the command-line driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/beams/flexao_retangular.h"
#include "modules/beams/flexao_t.h"
#include "modules/registro.h"

using namespace trelix;
using namespace trelix::vigas;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// The beam of the worked examples in usual units: fck 250 kgf/cm², CA50, bw 20, bf 80, H 50,
// hf 10, D1 5 cm, Mk 15 000 kgf.m.
const Campos kVigaExemplo = {{ft::kTipoAco, "1"}, {ft::kFck, "250"}, {ft::kBw, "20"},
                             {ft::kBf, "80"},     {ft::kH, "50"},    {ft::kHf, "10"},
                             {ft::kD1, "5"},      {ft::kMk, "15000"}};

// Builds the worked-example section in SI units: fck in Pa, lengths in metres and the moment in
// N.m. For example, 150 kN.m becomes mk = 150000 N.m, the "Mk(N.m): 150000" line that the driver
// writes for the panel's 15000 kgf.m. The ductility flag keeps its struct default. The
// FimSemDimensionamento cases show that this default is on, since 400 kN.m then stops as double
// reinforcement.
SecaoT SecaoExemplo(double mkKNm) {
  SecaoT s;
  s.fck = 25e6;
  s.aco = Aco::CA50;
  // The argument is in kN.m, so it is multiplied by 1000 to get the N.m the struct holds.
  s.mk = mkKNm * 1000;
  s.bw = 0.2;
  s.bf = 0.8;
  s.h = 0.5;
  s.hf = 0.1;
  s.d1 = 0.05;
  return s;
}

// Runs the whole module through ExecutaCalculo. The inputs, the recorded services and the run
// state stay as members, so a test can read the memory, the notes, the messages and the drawings
// after each Calcula.
class FlexaoT : public ::testing::Test {
 protected:
  // The inputs are rebuilt from the panel on every call. The example values are defined first and
  // the overrides after them, so an override replaces the example value for the same name.
  // Services and state are reset so that a second Calcula in one test sees nothing of the previous
  // run.
  FimDaExecucao Calcula(const Campos& alteracoes = {}) {
    const Painel& painel = PainelFlexaoT();
    entradas = Entradas::DoPainel(painel);
    // Each example name must be accepted by Define. A false return would mean the panel no longer
    // has that field.
    for (const auto& [nome, valor] : kVigaExemplo) EXPECT_TRUE(entradas.Define(nome, valor));
    for (const auto& [nome, valor] : alteracoes)
      EXPECT_TRUE(entradas.Define(nome, valor)) << nome << "=" << valor;
    // The switches are applied only once every field, overrides included, has been defined.
    entradas.AplicaChaves(painel);
    servicos = ServicosGravados();
    // The memory, the result and the pending flag are cleared by hand here, because estado is
    // reused across calls.
    estado.slMemoriaDeCalculo.clear();
    estado.Resultado = {};
    estado.ResultadoPendente = false;
    return ExecutaCalculo(ModuloFlexaoT(), entradas, servicos, estado);
  }
  const std::vector<std::string>& Memoria() const { return estado.slMemoriaDeCalculo; }
  // Compares whole lines, leading spaces included, so the expected strings must carry the memory's
  // exact indentation.
  bool TemLinha(const std::string& linha) const {
    return std::find(Memoria().begin(), Memoria().end(), linha) != Memoria().end();
  }
  // A missing named value fails the test and returns NAN. Any comparison made with the result then
  // fails instead of reading a null pointer.
  double Valor(const std::string& nome) const {
    const ValorNomeado* v = estado.Resultado.Valor(nome);
    EXPECT_NE(v, nullptr) << nome;
    return v ? v->valor : NAN;
  }

  Entradas entradas;
  ServicosGravados servicos;
  EstadoDaExecucao estado;
};

}  // namespace

// Pins the panel: the order of its fifteen controls, their captions, their defaults, their help
// contexts, and which controls are criteria (safety factors and switches) as opposed to data
// fields.
TEST(PainelFlexaoT, LinhasNaOrdemComPadroesEContextosDeAjuda) {
  struct Linha {
    const char* nome;
    const char* legenda;
    const char* padrao;
    int helpContext;
    bool criterio;
  };
  // The eight data fields have empty defaults, except the steel choice, whose default is "-1".
  // Only the criteria carry ready values, such as 1.4 and 1.15.
  const Linha esperadas[] = {
      {ft::kTipoAco, "Aço", "-1", 0, false},
      {ft::kFck, "Fck (kgf/cm²)", "", 301, false},
      {ft::kBw, "Largura nervura (cm)", "", 302, false},
      {ft::kBf, "Largura mesa (cm)", "", 303, false},
      {ft::kH, "Altura total (cm)", "", 304, false},
      {ft::kHf, "Altura mesa (cm)", "", 305, false},
      {ft::kD1, "D1 (cm)", "", 306, false},
      {ft::kMk, "Momento (kgf.m)", "", 307, false},
      {ft::kExibirCriterios, "Exibir critérios", "0", 0, false},
      {ft::kGamaC, "Minorador concreto", "1.4", 308, true},
      {ft::kGamaS, "Minorador aço", "1.15", 309, true},
      {ft::kGamaF, "Majorador esforço", "1.4", 310, true},
      {ft::kGarantirDutilidade, "Garantir dutilidade", "1", 0, true},
      {ft::kListarQuantidades, "Listar quantidades", "1", 0, true},
      {ft::kUnidadesSI, "Unidades S.I.", "0", 0, true},
  };
  const Painel& p = PainelFlexaoT();
  EXPECT_EQ(p.modulo, 3);
  EXPECT_EQ(p.listaDeEntrada, "FT_lEntrada");
  const auto controles = p.Controles();
  // ASSERT rather than EXPECT: if the count differs, the loop below would index past one of the
  // two arrays.
  ASSERT_EQ(controles.size(), std::size(esperadas));
  for (size_t i = 0; i < controles.size(); ++i) {
    SCOPED_TRACE(esperadas[i].nome);
    EXPECT_EQ(controles[i]->nome, esperadas[i].nome);
    EXPECT_EQ(controles[i]->legenda, esperadas[i].legenda);
    EXPECT_EQ(controles[i]->padrao, esperadas[i].padrao);
    EXPECT_EQ(controles[i]->helpContext, esperadas[i].helpContext);
    EXPECT_EQ(controles[i]->criterio, esperadas[i].criterio);
  }
  Entradas e = Entradas::DoPainel(p);
  // A fresh Entradas lists exactly the eight data fields as still to be filled. The steel choice
  // is among them despite its -1 default, and no switch or factor is listed.
  EXPECT_EQ(CamposAPreencherNoObjeto(e),
            "Aço, Fck (kgf/cm²), Largura nervura (cm), Largura mesa (cm), Altura total (cm), "
            "Altura mesa (cm), D1 (cm), Momento (kgf.m)");
  // Compares addresses: the registry must hand back the very module object for number 3, not a
  // copy.
  EXPECT_EQ(ModuloRegistrado(3), &ModuloFlexaoT());
}

// ---------------------------------------------------------------------------------------------
// The design on its struct

TEST(DimensionaSecaoT, ExemplosDaMesaEDaNervura) {
  // One expected design per moment. naMesa tells whether the fictitious neutral axis falls in the
  // flange (rectangle as wide as bf) or in the web (the overhang's share plus a web rectangle).
  struct Caso {
    const char* nome;
    double mk;  // kN.m
    bool dutilidade;
    bool naMesa;
    double d0, x, kx, asf, as;
    ClasseDeKx classe;
  };
  // Hand checks: fcd = 17.857 MPa, fyd = 434.78 MPa, d = 0.45 m.
  //  150 kN.m: d0 = 210000 / (0.85·fcd·0.8·0.1) + 0.05 = 0.2229 <= d: a 0.80 m rectangle.
  //  350 kN.m: d0 = 0.4535 > d; Mdf = 0.85·fcd·0.1·0.6·0.4 = 364 285.7 N.m, ASf = 20.946 cm².
  const Caso casos[] = {
      {"mesa", 150, true, true, 0.22294, 0.050287, 0.11175, 0, 11.236, ClasseDeKx::Dominio2},
      {"nervura", 350, true, false, 0.45353, 0.13007, 0.28905, 20.946, 28.212,
       ClasseDeKx::Dominio3},
      // Without ductility the limit is Kx.Limite[3,4] = 0.628 for CA50 and 400 kN.m is designed.
      {"nervura sem dutilidade", 400, false, false, 0.51118, 0.22348, 0.49662, 20.946, 33.429,
       ClasseDeKx::Dominio3},
  };
  // Worked trace of the first case: Md = 1.4·150000 = 210000 N.m. d0 = 0.2229 m is at most d =
  // 0.45 m, so the design stays in the flange with asf = 0. Then kx = 0.050287 / 0.45 = 0.11175,
  // which is at most 0.259 and gives domain 2. At 350 kN.m, kx = 0.289 lies above 0.259, so the
  // class is domain 3.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SecaoT s = SecaoExemplo(c.mk);
    // Only the third case turns ductility off. With it on, kx = 0.4966 would exceed 0.45 and stop
    // the design.
    s.garantirDutilidade = c.dutilidade;
    const ResultadoSecaoT r = DimensionaSecaoT(s);
    EXPECT_EQ(r.fim, FimDaSecaoT::Dimensionada);
    EXPECT_EQ(r.naMesa, c.naMesa);
    EXPECT_NEAR(r.d0, c.d0, 1e-5);
    EXPECT_NEAR(r.x, c.x, 1e-5);
    EXPECT_NEAR(r.kx, c.kx, 1e-5);
    EXPECT_NEAR(r.asf, c.asf, 1e-3);
    EXPECT_NEAR(r.as, c.as, 1e-3);
    EXPECT_EQ(r.classe, c.classe);
    // Minimum: 0.078·25^(2/3)/434.78·0.16 m² = 2.454 cm², above the 0.15 % floor of 2.4 cm².
    EXPECT_NEAR(r.asMin, 2.4542, 1e-4);
    EXPECT_FALSE(r.pisoDe015);
    // The adopted steel is the computed steel whenever it exceeds the minimum, as it does in all
    // three cases.
    EXPECT_NEAR(r.asAdotado, c.as, 1e-3);
  }
}

// Moments for which DimensionaSecaoT returns without a design. The moment is in kN.m and ductility
// keeps its default.
TEST(DimensionaSecaoT, FimSemDimensionamento) {
  struct Caso {
    const char* nome;
    double mk;
    FimDaSecaoT fim;
  };
  const Caso casos[] = {
      {"Kx acima de 0.45", 400, FimDaSecaoT::ArmaduraDupla},
      {"Delta negativo", 600, FimDaSecaoT::ImpossivelDimensionar},
      {"momento nulo: raízes 0 e 2d/lambda", 0, FimDaSecaoT::ImpossivelDimensionar},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const ResultadoSecaoT r = DimensionaSecaoT(SecaoExemplo(c.mk));
    EXPECT_EQ(r.fim, c.fim);
  }
  // With Mk 400 the Kx of the web is 0.497.
  EXPECT_NEAR(DimensionaSecaoT(SecaoExemplo(400)).kx, 0.4966, 1e-4);
}

// With bf equal to bw the overhang width bf − bw is zero, so Mdf and ASf must be exactly 0. Even
// at a low moment the section is not reported as a flange case.
TEST(DimensionaSecaoT, MesaIgualANervuraEOMesmoQueORetangulo) {
  // bf = bw: no overhang moment; the web design is a rectangle bw wide.
  SecaoT s = SecaoExemplo(100);
  s.bf = s.bw;
  const ResultadoSecaoT r = DimensionaSecaoT(s);
  ASSERT_EQ(r.fim, FimDaSecaoT::Dimensionada);
  EXPECT_FALSE(r.naMesa);
  EXPECT_EQ(r.mdf, 0);
  EXPECT_EQ(r.asf, 0);
  // Arguments in order: αc 0.85, λ 0.8, width 0.2, fcd, d 0.45 and Md = 1.4·100000 = 140000 N.m.
  // The T result is checked against this rectangular solution.
  const auto eq = EquacaoDaLinhaNeutraRetangular(0.85, 0.8, 0.2, r.fcd, 0.45, 140000);
  // Dereferenced without a check, because a root is expected for this moment. The second argument
  // is d, the bound the root is checked against.
  const double x = *ProfundidadeDaLinhaNeutra(eq, 0.45);
  EXPECT_NEAR(r.x, x, 1e-12);
  // Lever arm d − λx/2, with λ/2 = 0.4. The quotient is in m², and 1e4 turns it into cm².
  EXPECT_NEAR(r.as, 140000 * 1e4 / ((0.45 - x * 0.4) * r.fyd), 1e-9);
}

// With the fictitious neutral axis in the flange the T is a rectangle as wide as the flange: both
// designs must find the same neutral axis and steel, whatever the strength, steel and ductility.
TEST(DimensionaSecaoT, NaMesaIgualAoRetanguloDaLarguraDaMesa) {
  struct Caso {
    double mk, fck;  // kN·m, Pa
    Aco aco;
    bool dutilidade;
  };
  const Caso casos[] = {{100, 25e6, Aco::CA50, true},
                        {60, 40e6, Aco::CA25, false},
                        {150, 70e6, Aco::CA60, true},
                        {250, 90e6, Aco::CA50, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mk);
    SecaoT t = SecaoExemplo(c.mk);
    t.fck = c.fck;
    t.aco = c.aco;
    t.garantirDutilidade = c.dutilidade;
    const ResultadoSecaoT rt = DimensionaSecaoT(t);
    ASSERT_EQ(rt.fim, FimDaSecaoT::Dimensionada);
    ASSERT_TRUE(rt.naMesa);

    SecaoRetangular r;
    r.fck = t.fck;
    r.aco = t.aco;
    r.mk = t.mk;
    // The rectangle is given the flange width as its bw. With the axis in the flange, the web
    // below it plays no part.
    r.bw = t.bf;
    r.h = t.h;
    r.d1 = t.d1;
    r.garantirDutilidade = t.garantirDutilidade;
    const ResultadoSecaoRetangular rr = DimensionaSecaoRetangular(r);
    ASSERT_EQ(rr.fim, FimDaSecaoRetangular::Dimensionada);
    EXPECT_FALSE(rr.dupla);
    EXPECT_NEAR(rt.x, rr.x, 1e-12);
    EXPECT_NEAR(rt.kx34, rr.kx34, 1e-12);
    EXPECT_NEAR(rt.as, rr.as, 1e-9);
  }
}

// Checks the laws used above 50 MPa, then the 0.15 % floor at a low strength.
TEST(DimensionaSecaoT, LeisAcimaDe50MPaEPisoDe015) {
  // 55 MPa: αc 0.82875, λ 0.7875, εcu 0.00312521875, ductility 0.35, logarithmic minimum.
  SecaoT s = SecaoExemplo(150);
  s.fck = 55e6;
  const ResultadoSecaoT r = DimensionaSecaoT(s);
  ASSERT_EQ(r.fim, FimDaSecaoT::Dimensionada);
  EXPECT_NEAR(r.alfaC, 0.82875, 1e-12);
  EXPECT_NEAR(r.lambda, 0.7875, 1e-12);
  EXPECT_NEAR(r.ecu, 0.00312521875, 1e-12);
  // With ductility on, the limit kx becomes 0.35 above 50 MPa instead of 0.45, and the result
  // records that ductility set the limit.
  EXPECT_NEAR(r.kx34, 0.35, 1e-12);
  EXPECT_TRUE(r.limitadoPelaDutilidade);
  // The minimum above 50 MPa uses the logarithmic law: 0.5512·ln(1 + 0.11·55) MPa, scaled by 1e6
  // to Pa, divided by fyd, times the 0.16 m² of concrete, and times 1e4 for cm².
  EXPECT_NEAR(r.asMin, 0.5512 * std::log(1 + 0.11 * 55) * 1e6 / r.fyd * 0.16 * 1e4, 1e-9);

  // A low strength: 0.078·15^(2/3)/434.78 = 0.109 % < 0.15 %, so the floor governs.
  s.fck = 15e6;
  const ResultadoSecaoT baixo = DimensionaSecaoT(s);
  EXPECT_TRUE(baixo.pisoDe015);
  EXPECT_NEAR(baixo.asMin, 2.4, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Through the run

TEST_F(FlexaoT, MemoriaDoExemploDaMesa) {
  // Runs the panel example unchanged: 250 kgf/cm² is written as 25 MPa and 15000 kgf.m as 150000
  // N.m.
  ASSERT_EQ(Calcula(), FimDaExecucao::Concluida);
  EXPECT_TRUE(servicos.notas.empty());
  // The summary rounds AS = 11.236 cm² to one decimal.
  EXPECT_EQ(servicos.mensagens, std::vector<std::string>{"ÁREA DE AÇO\r\n11.2 cm²"});
  const std::vector<std::string> esperada = {
      "::CONVENÇÃO DE VARIÁVEIS::\r\n"
      "  Fck: tensão característica do concreto à compressão\r\n"
      "  Fyk: tensão característica do aço à tração\r\n"
      "  GamaC: minorador do Fck\r\n"
      "  GamaS: minorador do Fyk\r\n"
      "  GamaF: majorador das ações\r\n"
      "  Fcd: Fck/GamaC\r\n"
      "  Fyd: Fyk/GamaS\r\n"
      "  Mk: momento fletor característico solicitante\r\n"
      "  Md: Mk multiplicado por GamaF\r\n"
      "  Htotal: altura total da seção\r\n"
      "  Hf: altura da mesa colaborante\r\n"
      "  D1: distância do CG da armadura principal à face do elemento\r\n"
      "  D: altura útil ( Htotal-D1 )\r\n"
      "  Bw: largura da seção\r\n"
      "  Bf: largura da mesa colaborante\r\n"
      "  X: profundidade da linha neutra a partir do topo da seção\r\n"
      "  Kx: profundidade relativa da linha neutra ( X/D )\r\n"
      "  a,b,c,Delta: variáveis auxiliares da fórmula de Bhaskara\r\n"
      "  AS: área de aço na seção\r\n"
      "  Observação: unidades em S.I.\r\n",
      "",
      "::DADOS DE ENTRADA::",
      "  GamaC: 1.4",
      "  GamaS: 1.15",
      "  GamaF: 1.4",
      "  Fck(MPa): 25",
      "  Fyk(MPa): 500",
      "  Mk(N.m): 150000",
      "  HTotal(m): 0.5",
      "  Hf(m): 0.1",
      "  Bw(m): 0.2",
      "  Bf(m): 0.8",
      "  D1(m): 0.05",
      "",
      "::PARÂMETROS DO DIAGRAMA PARÁBOLA-RETÂNGULO::",
      "// NBR6118:2014 , 17.2.2",
      "  Fck = 25 MPa MENOR QUE 50 MPa , logo:",
      "    Percentual da tensão de compressão em relação à Fcd:",
      "      :::AlfaC = 0.85",
      "    Percentual da profundidade do diagrama em relação à L.N.:",
      "      :::Lambda = 0.8",
      "",
      "::VERIFICAÇÃO DE LINHA NEUTRA FICTÍCIA::",
      "  Altura útil mínima para L.N. fictícia contida na mesa:",
      "    d0 = Md / ( AlfaC * Fcd * Bf * Hf ) + Hf / 2 ",
      "    d0 = 210000 / ( 0.85 * 17857142.857 * 0.8 * 0.1 ) + 0.1 / 2 ",
      "    d0 = 0.223 m",
      "  Altura útil real:",
      "    D = HTotal - D1 = 0.5 - 0.05 = 0.45 m",
      "  Como D >= d0, então:",
      "    :::L.N. fictícia contida na mesa: tratar como SEÇÃO RETANGULAR.",
      "",
      "::DIMENSIONAMENTO DA SEÇÃO RETANGULAR \" HTotal X Bf \"::",
      "  Momento fletor resistido pela seção:",
      "    Md = 210000 N.m",
      "",
      "::PROFUNDIDADE DA LINHA NEUTRA::",
      "  Equação de equilíbrio dos esforços internos:",
      "    :::X² * ( AlfaC * Lambda² / 2 ) * Bw * Fcd - X * ( AlfaC * Lambda ) * Bw * Fcd * D + "
      "Msd = 0",
      "    Resolvendo o polinômio de segundo grau:",
      "      a = ( AlfaC * Lambda² / 2 ) * Bw * Fcd",
      "      b = -1 * ( AlfaC * Lambda ) * Bw * Fcd * D",
      "      c = Msd",
      "      Delta = b * b - 4 * a * c",
      "    Logo:",
      "      a = 3885714.286",
      "      b = -4371428.571",
      "      c = 210000",
      "      Delta = 15845387755102.05",
      "    Portanto:",
      "      X = (-1 * b + Sqrt( Delta ) ) / (2 * a)",
      "      X = (-1 * -4371428.571 + Sqrt( 15845387755102.05 ) ) / (2 * 3885714.286)",
      "      :::X = 0.050 m",
      "",
      "::DOMÍNIO DE DEFORMAÇÃO::",
      "// NBR6118:2014 , 17.2.2",
      "  Aço CA50, então:",
      "    :::Esd = 0.207 %",
      "  Fck = 25 MPa *MENOR QUE* 50 MPa , logo:",
      "    :::Ecd = 0.35 %",
      "  Kx limite armadura racionada (entre domínios 2 e 3):",
      "    Kx.Limite[2,3] = Ecd / ( Ecd + 1% )",
      "    Kx.Limite[2,3] = 0.0035 / ( 0.0035 + 0.01 )",
      "    :::Kx.Limite[2,3] = 0.259",
      "  Kx limite para armadura simples (entre domínios 3 e 4):",
      "    Kx.Limite[3,4] = Ecd / ( Ecd + Esd )",
      "    Kx.Limite[3,4] = 0.0035 / ( 0.0035 + 0.00207 )",
      "    :::Kx.Limite[3,4] = 0.628",
      "// NBR6118:2014 , 17.2.3",
      "  Para garantir ductilidade, com Fck MENOR QUE 50 MPa, limita-se Kx a:",
      "    :::Kx = 0.45",
      "  Kx obtido no dimensionamento:",
      "    Kx = X / D",
      "    Kx = 0.05 / 0.45",
      "    :::Kx = 0.112",
      "  Como Kx <= 0.259 : ARMADURA SIMPLES !",
      " ",
      "::CÁLCULO DE ARMADURA SIMPLES::",
      "    AS = Msd / ( Fyd * ( D - X * Lambda / 2 ) )",
      "    AS = 210000 / ( 434782608.696 * ( 0.45 - 0.05 * 0.8 / 2 ) )",
      "    :::AS = 11.236 cm²",
      "// NBR6118:2014 , 17.3.5.2.1",
      "  Armadura mínima para Fck = 25 MPa <= 50 MPa :",
      "    ASmin = ( 0.2 * Fct / Fyd ) * AreaDeConcreto * 1e4",
      "    ASmin = ( 0.078 * ( Fck / 1e6 ) ^ ( 2 / 3 ) * 1e6 / Fyd ) * AreaDeConcreto * 1e4",
      "    ASmin = ( 0.078 * ( 25 ) ^ ( 2 / 3 ) * 1e6 / 434782608.696 ) * 0.16 * 1e4",
      "    :::ASmin = 2.454 cm²   ( 0.153 % )",
      "  Como AS > ASmin , tem-se:",
      "    AS = 11.236 cm²      SOLUÇÃO!      ",
      "",
      "::QUANTIDADE E BITOLA CA50::",
      // The bars go in the 20 cm web: three Ø 16 or Ø 20 fill a layer, thinner bars would need
      // more than two layers, a single Ø 40 is no arrangement.
      "  6 Ø 16   ( +7.4% )  *** -verdeclaro -negrito (2 camadas)",
      "  4 Ø 20   ( +11.8% )  **  -cinzaescuro (2 camadas)",
      "  3 Ø 25   ( +31.1% )  * -cinzaclaro",
      "  2 Ø 32   ( +43.2% )  * -cinzaclaro",
  };
  // The whole memory must match line for line. A change to wording, spacing, number format or
  // order anywhere in it fails this test.
  EXPECT_EQ(Memoria(), esperada);
  // The named result is kept in m², so 11.236 cm² is 11.236e-4.
  EXPECT_NEAR(Valor("AS"), 11.236e-4, 1e-7);
  EXPECT_NEAR(Valor("X"), 0.0503, 1e-4);
}

TEST_F(FlexaoT, ExemploDaNervuraLinhasDaMesaEDaNervura) {
  // -35000 kgf.m is designed as 350 kN.m, the web case above, which gives 28.2 cm².
  ASSERT_EQ(Calcula({{ft::kMk, "-35000"}}), FimDaExecucao::Concluida);  // sign ignored
  EXPECT_EQ(servicos.mensagens, std::vector<std::string>{"ÁREA DE AÇO\r\n28.2 cm²"});
  for (const char* linha : {
           "  Como D < d0, então:",
           "    :::L.N. fictícia contida na nervura: tratar como SEÇÃO EM \"T\".",
           "    Mdf = 0.85 * 17857142.857 * 0.1 * ( 0.8 - 0.2 ) * ( 0.45 - 0.1 / 2 ) ",
           "    :::Mdf = 364285.714 N.m",
           "    :::ASf = 20.946 cm²",
           "    Mdw = 490000 - 364285.714",
           "  Como (Kx > 0.259) E (Kx <= 0.45) : ARMADURA SIMPLES !",
           "    AS = 20.946 + 7.265",
           "    AS = 28.212 cm²",
           "    AS = 28.212 cm²      SOLUÇÃO!      ",
       })
    EXPECT_TRUE(TemLinha(linha)) << linha;
  // The web path writes AS as ASf + ASw under its own lines. The heading used by the flange path
  // must not appear.
  EXPECT_FALSE(TemLinha("::CÁLCULO DE ARMADURA SIMPLES::"));
}

TEST_F(FlexaoT, MinimoNoResumoEPercentuaisAcimaDe50MPa) {
  // Mk 1000 kgf.m is 10 kN.m. Its steel falls below ASmin = 2.454 cm², so the minimum is adopted,
  // and the summary rounds it to 2.5 and tags it "(Mínimo)".
  ASSERT_EQ(Calcula({{ft::kMk, "1000"}}), FimDaExecucao::Concluida);
  EXPECT_EQ(servicos.mensagens, std::vector<std::string>{"ÁREA DE AÇO\r\n2.5 cm² (Mínimo)"});
  EXPECT_TRUE(TemLinha("  Como AS <= ASmin , tem-se:"));
  EXPECT_TRUE(TemLinha("    AS = 2.454 cm²      SOLUÇÃO!      "));
  EXPECT_NEAR(Valor("AS"), 2.454e-4, 1e-7);

  // Fck 550 kgf/cm² is 55 MPa. αc and λ are then written as percentages, and the ductility and
  // minimum clauses switch to their wording for strengths above 50 MPa.
  ASSERT_EQ(Calcula({{ft::kFck, "550"}}), FimDaExecucao::Concluida);
  for (const char* linha :
       {"      :::AlfaC = 82.88 %", "      :::Lambda = 78.75 %",
        "  Para garantir ductilidade, com Fck MAIOR QUE 50 MPa, limita-se Kx a:",
        "  Armadura mínima para Fck = 55 MPa > 50MPa :"})
    EXPECT_TRUE(TemLinha(linha)) << linha;

  // Ductility off: the clause and the cut are not written.
  ASSERT_EQ(Calcula({{ft::kGarantirDutilidade, "0"}, {ft::kListarQuantidades, "0"}}),
            FimDaExecucao::Concluida);
  EXPECT_FALSE(TemLinha("// NBR6118:2014 , 17.2.3"));
  EXPECT_FALSE(TemLinha("::QUANTIDADE E BITOLA CA50::"));
}

// With bf = bw = 20 and H = 30 the concrete area is 600 cm², so 4 % is 24 cm². The run writes a
// warning note and still completes.
TEST_F(FlexaoT, TaxaAcimaDe4PorCentoAvisaESegue) {
  // A shallow T no wider than its web, CA25, ductility off: AS near 30 cm² over 600 cm².
  ASSERT_EQ(Calcula({{ft::kBf, "20"},
                     {ft::kH, "30"},
                     {ft::kD1, "3"},
                     {ft::kMk, "9400"},
                     {ft::kTipoAco, "0"},
                     {ft::kGarantirDutilidade, "0"},
                     {ft::kFck, "500"}}),
            FimDaExecucao::Concluida);
  ASSERT_FALSE(servicos.notas.empty());
  EXPECT_EQ(servicos.notas.front().Texto, "ATENÇÃO\r\n\r\nTAXA DE ARMADURA MAIOR QUE 4%");
  EXPECT_EQ(servicos.notas.front().TipoDaNota, kNotaAviso);
}

// mensagem marks the one failure that is reported by a message. Every other case stops with a note
// and leaves no messages.
TEST_F(FlexaoT, FalhasPorNotaOuMensagem) {
  const std::string kInvalidos = "DADOS INVÁLIDOS\r\n";
  struct Caso {
    const char* nome;
    Campos alteracoes;
    bool mensagem;
    std::string texto;
  };
  // With D1 = 46 the effective depth is 4 cm, which is less than half the 10 cm flange. "1,5" is
  // not read as a number and ends with the INSTABILIDADE note.
  const Caso casos[] = {
      {"armadura dupla", {{ft::kMk, "40000"}}, false, "ARMADURA DUPLA EM SEÇÃO T\r\nREDIMENSIONE"},
      {"Delta negativo", {{ft::kMk, "60000"}}, false, "IMPOSSÍVEL DIMENSIONAR"},
      {"momento nulo", {{ft::kMk, "0"}}, false, "IMPOSSÍVEL DIMENSIONAR"},
      {"armadura na metade de cima da mesa", {{ft::kD1, "46"}}, false, "IMPOSSÍVEL DIMENSIONAR"},
      {"D1 maior que H", {{ft::kD1, "51"}}, true, "Erro.\r\n\r\nD1 é maior que H!"},
      {"fck acima de 90",
       {{ft::kFck, "901"}},
       false,
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014"},
      {"mesa mais estreita que a nervura",
       {{ft::kBf, "19.9"}},
       false,
       kInvalidos + "LARGURA DA MESA MENOR QUE A LARGURA DA NERVURA"},
      {"mesa tão alta quanto a seção",
       {{ft::kHf, "50"}},
       false,
       kInvalidos + "ALTURA DA MESA DEVE SER MENOR QUE A ALTURA TOTAL"},
      {"mesa sem largura",
       {{ft::kBf, "0"}},
       false,
       kInvalidos + "LARGURA DA MESA DEVE SER MAIOR QUE ZERO"},
      {"mesa sem altura",
       {{ft::kHf, "-1"}},
       false,
       kInvalidos + "ALTURA DA MESA DEVE SER MAIOR QUE ZERO"},
      {"nervura nula", {{ft::kBw, "0"}}, false, kInvalidos + "LARGURA DEVE SER MAIOR QUE ZERO"},
      {"fck nulo", {{ft::kFck, "0"}}, false, kInvalidos + "FCK DEVE SER MAIOR QUE ZERO"},
      {"ponderador nulo",
       {{ft::kGamaS, "0"}},
       false,
       kInvalidos + "PONDERADORES DEVEM SER MAIORES QUE ZERO"},
      {"D1 negativo", {{ft::kD1, "-1"}}, false, kInvalidos + "D1 NÃO PODE SER NEGATIVO"},
      {"texto no lugar de número", {{ft::kMk, "1,5"}}, false, "INSTABILIDADE"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_NE(Calcula(caso.alteracoes), FimDaExecucao::Concluida);
    // A failed run must never leave a result pending.
    EXPECT_FALSE(estado.ResultadoPendente);
    if (caso.mensagem) {
      EXPECT_EQ(servicos.mensagens, std::vector<std::string>{caso.texto});
    } else {
      EXPECT_TRUE(servicos.mensagens.empty());
      ASSERT_FALSE(servicos.notas.empty());
      // The last note is checked, the one the stop wrote.
      EXPECT_EQ(servicos.notas.back().Texto, caso.texto);
    }
  }
  // The double-reinforcement stop writes its classification line first.
  ASSERT_EQ(Calcula({{ft::kMk, "40000"}}), FimDaExecucao::Interrompida);
  EXPECT_EQ(Memoria().back(), "  Como Kx > 0.45 : ARMADURA DUPLA !");
}

// A factor that differs from its default (GamaC 1.5 instead of 1.4) gives a note that lists all
// three factors and closes by itself after 3000. The run still completes.
TEST_F(FlexaoT, AvisoDePonderadoresNaoPara) {
  ASSERT_EQ(Calcula({{ft::kGamaC, "1.5"}}), FimDaExecucao::Concluida);
  ASSERT_FALSE(servicos.notas.empty());
  EXPECT_EQ(servicos.notas.front().Texto,
            "ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4");
  EXPECT_EQ(servicos.notas.front().TempoParaAutoFechar, 3000);
}

// ---------------------------------------------------------------------------------------------
// Section picture

TEST_F(FlexaoT, DesenhoComALinhaNeutraNaProfundidadeX) {
  // Mk 35000 kgf.m is the web case, with x ≈ 0.130 m, so the label reads 13 cm.
  ASSERT_EQ(Calcula({{ft::kMk, "35000"}}), FimDaExecucao::Concluida);
  ASSERT_EQ(estado.Resultado.desenhos.size(), 1u);
  const Desenho& d = estado.Resultado.desenhos.front();
  EXPECT_EQ(d.nome, "secao-t");
  const double x = Valor("X");
  int linhasNeutras = 0;
  bool contornoT = false, rotulo = false;
  for (const auto& p : d.itens) {
    // The neutral axis is the one dashed line (dimension lines and the leader are solid).
    if (const auto* l = std::get_if<Linha>(&p); l && l->traco.tracejado) {
      // The drawing measures y up from the bottom of the section, with the top at 0.5. The neutral
      // axis therefore lies at 0.5 − x, about 0.370.
      EXPECT_NEAR(l->a.y, 0.5 - x, 1e-12);
      EXPECT_NEAR(l->b.y, 0.5 - x, 1e-12);
      ++linhasNeutras;
    }
    // The outline is centred on x = 0, so the web spans ±0.1 and the flange ±0.4.
    if (const auto* g = std::get_if<Poligono>(&p); g && g->contorno) {
      // Web 0.20 wide from y 0 to 0.40, flange 0.80 wide up to 0.50.
      const std::vector<Ponto> t = {{-0.1, 0},  {0.1, 0},    {0.1, 0.4},  {0.4, 0.4},
                                    {0.4, 0.5}, {-0.4, 0.5}, {-0.4, 0.4}, {-0.1, 0.4}};
      ASSERT_EQ(g->pontos.size(), t.size());
      for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_NEAR(g->pontos[i].x, t[i].x, 1e-12);
        EXPECT_NEAR(g->pontos[i].y, t[i].y, 1e-12);
      }
      contornoT = true;
    }
    if (const auto* t = std::get_if<Texto>(&p)) rotulo = rotulo || t->texto == "LN: x = 13 cm";
  }
  EXPECT_EQ(linhasNeutras, 1);
  EXPECT_TRUE(contornoT);
  EXPECT_TRUE(rotulo);
  // Everything fits the view, and the SVG carries the label.
  const CaixaDeVista v = d.vista;
  EXPECT_LT(v.xMin, -0.4);
  EXPECT_GT(v.xMax, 0.4);
  EXPECT_LT(v.yMin, 0);
  EXPECT_GT(v.yMax, 0.5);
  EXPECT_NE(EscreveSVG(d).find("LN: x = 13 cm"), std::string::npos);
}

// Bars that need a second layer are drawn in two, as the listing offers them: a 15 cm web with
// D1 5 cm holds two 25 mm bars a layer, so 15.13 cm² is four of them; one layer is kept whenever
// some diameter fits it.
TEST(BarrasDaSecaoTDesenhadas, UmaCamadaQuandoCabeSenaoDuas) {
  // Only the steel, the web width and D1 are set, because the bar arrangement reads just these
  // three. Areas are in cm².
  SecaoT s;
  s.aco = Aco::CA50;
  s.bw = 0.15;
  s.d1 = 0.05;
  const BarrasDaSecaoT duas = BarrasParaDesenho(s, 15.13);
  EXPECT_EQ(duas.n, 4);
  EXPECT_EQ(duas.phi, 25);
  EXPECT_EQ(duas.porCamada, 2);
  EXPECT_TRUE(duas.DuasCamadas());
  const BarrasDaSecaoT uma = BarrasParaDesenho(s, 5.5);  // 2 Ø 20 fit one layer
  EXPECT_EQ(uma.n, 2);
  EXPECT_EQ(uma.phi, 20);
  EXPECT_FALSE(uma.DuasCamadas());
  // At 10 cm no diameter fits, and n = 0 tells the drawing to show only marks and the area.
  s.bw = 0.10;  // nothing fits: the drawing falls back to marks and the area
  EXPECT_EQ(BarrasParaDesenho(s, 15.13).n, 0);
}

TEST_F(FlexaoT, DesenhoComDuasCamadasDeBarras) {
  // A 15 cm web at Mk 25000 kgf.m, the arrangement of 4 Ø 25 in two layers used in the test above.
  ASSERT_EQ(Calcula({{ft::kBw, "15"}, {ft::kMk, "25000"}}), FimDaExecucao::Concluida);
  ASSERT_EQ(estado.Resultado.desenhos.size(), 1u);
  const Desenho& d = estado.Resultado.desenhos.front();
  std::vector<Ponto> centros;
  bool rotulo = false;
  for (const auto& p : d.itens) {
    if (const auto* c = std::get_if<Circulo>(&p)) {
      // The radius is half of Ø 25, in metres: 0.0125.
      EXPECT_NEAR(c->raio, 0.0125, 1e-12);
      centros.push_back(c->centro);
    }
    if (const auto* t = std::get_if<Texto>(&p)) rotulo = rotulo || t->texto == "4 Ø 25 (2 camadas)";
  }
  EXPECT_TRUE(rotulo);
  ASSERT_EQ(centros.size(), 4u);
  // The bottom layer at D1 in the corners; the second one over them, 2.5 cm (φ) clear above.
  const double y2 = 0.05 + 0.025 + 0.025;
  const std::vector<Ponto> esperados = {{-0.025, 0.05}, {0.025, 0.05}, {-0.025, y2}, {0.025, y2}};
  for (size_t i = 0; i < esperados.size(); ++i) {
    EXPECT_NEAR(centros[i].x, esperados[i].x, 1e-12) << i;
    EXPECT_NEAR(centros[i].y, esperados[i].y, 1e-12) << i;
  }
}

// ---------------------------------------------------------------------------------------------
// Command-line driver

TEST(FlexaoTCli, ExemploEEntradasRuinsSemQuebrar) {
  // The command-line form of the web example. Its output uses plain \n where the message used
  // \r\n.
  const std::vector<std::string> exemplo = {
      "calcular", "FT",        "--campo", "FT_cTipoAco=1", "--campo", "FT_eFck=250",
      "--campo",  "FT_eBw=20", "--campo", "FT_eBf=80",     "--campo", "FT_eH=50",
      "--campo",  "FT_eHf=10", "--campo", "FT_eD1=5",      "--campo", "FT_eMk=35000"};
  {
    std::ostringstream out, err;
    EXPECT_EQ(cli::ExecutaCli(exemplo, out, err), cli::kSaidaConcluida) << err.str();
    EXPECT_NE(out.str().find("ÁREA DE AÇO\n28.2 cm²"), std::string::npos) << out.str();
  }
  struct Caso {
    std::string campo;
    int saida;
  };
  // Values that overflow or are not numbers must stop with the interrupted exit code, not crash. A
  // steel index of 5 is a usage error.
  const Caso casos[] = {
      {"FT_eMk=1e300", cli::kSaidaInterrompida},
      {"FT_eBf=1e300", cli::kSaidaInterrompida},  // an absurd flange: no bar count fits
      {"FT_eGAMAC=1e-300", cli::kSaidaInterrompida},
      {"FT_eMk=nan", cli::kSaidaInterrompida},
      {"FT_eH=1e300", cli::kSaidaInterrompida},
      {"FT_cTipoAco=5", cli::kSaidaUso},
  };
  // No output may show a nan or infinity. Whole words only, in any case.
  static const std::regex naoNumero("\\b(nan|inf|infinity)\\b", std::regex::icase);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.campo);
    // The bad field is appended after the example's own field of the same name.
    std::vector<std::string> a = exemplo;
    a.push_back("--campo");
    a.push_back(caso.campo);
    std::ostringstream out, err;
    EXPECT_EQ(cli::ExecutaCli(a, out, err), caso.saida) << out.str() << err.str();
    EXPECT_FALSE(std::regex_search(out.str(), naoNumero)) << out.str();
  }
}
