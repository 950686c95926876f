// Torsion module: the worked section on its struct, the hollow section of narrow and flat
// sections (wall thickness at most A/u), signs, pure torsion, failure paths, a golden piece of the
// memory and the command-line driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/beams/torcao.h"
#include "modules/registro.h"

using namespace trelix;
using namespace trelix::vigas;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// The worked section in SI: fck 25 MPa, CA50, 0.30 x 0.60 m, D1 0.04 m, Vk 100 kN, Tk 20 kN.m.
const Campos kSecaoExemplo = {{tor::kUnidadesSI, "1"}, {tor::kTipoAco, "1"}, {tor::kFck, "25"},
                              {tor::kBw, "0.3"},       {tor::kH, "0.6"},     {tor::kD1, "0.04"},
                              {tor::kVk, "100"},       {tor::kTk, "20"}};

// The section is in base SI units: Pa, N, N·m and m. Here u = 2·(0.3 + 0.6) = 1.8 and A/u = 0.18 /
// 1.8 = 0.1.
SecaoTorcao SecaoExemplo() {
  SecaoTorcao s;
  s.fck = 25e6;
  s.aco = Aco::CA50;
  s.tk = 20000;
  s.vk = 100000;
  s.bw = 0.3;
  s.h = 0.6;
  s.d1 = 0.04;
  return s;
}

class Torcao : public ::testing::Test {
 protected:
  // Each call rebuilds the entries from the panel, so one case's alterations never leak into the
  // next. The example values are set first and the alterations after, so an alteration overwrites
  // the example.
  FimDaExecucao Calcula(const Campos& alteracoes = {}) {
    const Painel& painel = PainelTorcao();
    entradas = Entradas::DoPainel(painel);
    // A false return from Define fails the test. For alterations the message names the field and
    // value.
    for (const auto& [nome, valor] : kSecaoExemplo) EXPECT_TRUE(entradas.Define(nome, valor));
    for (const auto& [nome, valor] : alteracoes)
      EXPECT_TRUE(entradas.Define(nome, valor)) << nome << "=" << valor;
    // Keys are applied only after every value has been defined.
    entradas.AplicaChaves(painel);
    // Services and the state's memory and result are reset, so messages, notes and memory lines
    // come from this run alone.
    servicos = ServicosGravados();
    estado.slMemoriaDeCalculo.clear();
    estado.Resultado = {};
    estado.ResultadoPendente = false;
    return ExecutaCalculo(ModuloTorcao(), entradas, servicos, estado);
  }
  const std::vector<std::string>& Memoria() const { return estado.slMemoriaDeCalculo; }
  // Lines must match exactly, including leading spaces and trailing text.
  bool TemLinha(const std::string& linha) const {
    return std::find(Memoria().begin(), Memoria().end(), linha) != Memoria().end();
  }

  Entradas entradas;
  ServicosGravados servicos;
  EstadoDaExecucao estado;
};

}  // namespace

// With nothing filled in, the panel lists its required fields with usual-unit labels. The stirrup
// angle and legs are fixed, and the strut angle starts at 45.
TEST(PainelTorcao, PendentesCamposFixosEModuloRegistrado) {
  const Painel& p = PainelTorcao();
  EXPECT_EQ(p.modulo, 4);
  Entradas e = Entradas::DoPainel(p);
  EXPECT_EQ(CamposAPreencherNoObjeto(e),
            "Aço, Fck (kgf/cm²), Largura (cm), Altura (cm), D1 (cm), Força (kgf), "
            "Momento (kgf.m)");
  EXPECT_TRUE(p.Procura(tor::kAnguloEstribos)->desabilitado);
  EXPECT_TRUE(p.Procura(tor::kRamosPorEstribo)->desabilitado);
  EXPECT_EQ(p.Procura(tor::kAnguloBiela)->padrao, "45");
  EXPECT_EQ(ModuloRegistrado(4), &ModuloTorcao());
}

// The worked numbers are he = 0.1, ae = (0.3 − 0.1)·(0.6 − 0.1) = 0.1 and ue = 2·(0.2 + 0.5) =
// 1.4. With Tsd = 1.4·20000 = 28000 and Vsd = 140000, the interaction is 0.192 + 0.348 = 0.54.
TEST(DimensionaTorcao, SecaoDoExemplo) {
  const ResultadoTorcao r = DimensionaTorcao(SecaoExemplo());
  EXPECT_FALSE(r.paredeNoCobrimento);
  EXPECT_NEAR(r.u, 1.8, 1e-12);
  EXPECT_NEAR(r.he, 0.1, 1e-12);
  EXPECT_NEAR(r.ae, 0.1, 1e-12);
  EXPECT_NEAR(r.ue, 1.4, 1e-12);
  // alfaV2 = 1 − 25/250 = 0.9 and fcd = 25e6/1.4. So Trd2 = 0.5·0.9·17.857e6·0.1·0.1 = 80357.143,
  // and Vrd2 = 0.27·0.9·17.857e6·0.3·0.56 = 729000 with d = 0.6 − 0.04.
  EXPECT_NEAR(r.trd2, 80357.143, 1e-3);
  EXPECT_NEAR(r.vrd2, 729000, 1e-6);
  EXPECT_NEAR(r.interacao, 140000 / 729000.0 + 28000 / 80357.142857, 1e-9);
  // The minimum is 0.2·fctm·bw/fywk·1e4 with fctm 2.565 MPa: 0.2·2.565e6·0.3/500e6·1e4 = 3.078
  // cm²/m.
  EXPECT_NEAR(r.asMinimo, 3.0780, 1e-4);
  // aswT covers two legs: 28000/(0.1·434.78e6)·1e4 = 6.44. The per-leg value 3.22 is also ASl.
  EXPECT_NEAR(r.aswT, 6.44, 1e-9);
  EXPECT_FALSE(r.aswTNoMinimo);
  // Vc0 = 0.6·fctd·bw·d with fctd = 0.7·2.565/1.4 = 1.2825 MPa. Vsd − Vc1 = 13037.8 N gives 0.595
  // cm²/m, which is raised to 3.078, so ASw = 6.44 + 3.078.
  EXPECT_NEAR(r.vc0, 129274.182, 1e-3);
  EXPECT_NEAR(r.vc1, 126962.173, 1e-3);
  EXPECT_NEAR(r.aswCCalculado, 0.5950, 1e-4);
  EXPECT_TRUE(r.aswCNoMinimo);
  EXPECT_NEAR(r.asw, 9.518, 1e-3);
  EXPECT_NEAR(r.asl, 3.22, 1e-9);
  // The faces carry ASl times their centre-line lengths: 3.22·(0.3 − 0.1) = 0.644 and 3.22·(0.6 −
  // 0.1) = 1.61.
  EXPECT_NEAR(r.asInferior, 0.644, 1e-9);
  EXPECT_NEAR(r.asLateral, 1.61, 1e-9);
  // Vsd 140 kN is under 0.67·729 kN, so smax = min(0.6·56 cm, 30 cm) = 30 cm.
  EXPECT_NEAR(r.smax, 30, 1e-12);
}

TEST(DimensionaTorcao, ParedeLimitadaPorAcSobreUEPelasFaces) {
  struct Caso {
    const char* nome;
    double bw, h, d1;
    double he, ae, faceH, faceV;
  };
  const Caso casos[] = {
      // Ac/U = 0.0462 > bw − 2·D1 = 0.02: the wall is bw − 2·D1.
      {"estreita", 0.12, 0.40, 0.05, 0.02, 0.02 * 0.30, 0.02, 0.30},
      // Ac/U = 0.0577 < bw − 2·D1 = 0.40 but < 2·D1 = 0.10: he stays A/u (not 0.40, which
      // would overstate Trd2 about seven times); the centre line is at D1 from the faces.
      {"espessura acima de A/u", 0.5, 0.15, 0.05, 0.075 / 1.3, 0.4 * 0.05, 0.4, 0.05},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SecaoTorcao s = SecaoExemplo();
    s.bw = c.bw;
    s.h = c.h;
    s.d1 = c.d1;
    // A tiny torsion and no shear keep the struts far from crushing, so only the wall geometry
    // varies.
    s.tk = 1000;
    s.vk = 0;
    const ResultadoTorcao r = DimensionaTorcao(s);
    EXPECT_TRUE(r.paredeNoCobrimento);
    EXPECT_NEAR(r.he, c.he, 1e-12);
    // The wall never exceeds the uncapped A/u value.
    EXPECT_LE(r.he, r.heCalculado + 1e-15);
    EXPECT_NEAR(r.ae, c.ae, 1e-12);
    // The centre line lies at D1 from every face. Its sides are bw − 2·D1 and h − 2·D1, for
    // example 0.02 and 0.30 when ue = 0.64.
    EXPECT_NEAR(r.ue, 2 * (c.faceH + c.faceV), 1e-12);
    // The faces share ASl along the whole centre line.
    EXPECT_NEAR(2 * r.asInferior + 2 * r.asLateral, r.asl * r.ue, 1e-9);
    // Trd2 follows the capped he and ae, not the uncapped A/u.
    EXPECT_NEAR(r.trd2, 0.5 * r.alfaV2 * r.fcd * r.ae * r.he, 1e-6);
  }
}

TEST(DimensionaTorcao, SinaisTorcaoPuraECA60) {
  SecaoTorcao s = SecaoExemplo();
  const ResultadoTorcao base = DimensionaTorcao(s);
  s.tk = -s.tk;
  s.vk = -s.vk;
  const ResultadoTorcao negativo = DimensionaTorcao(s);
  // Exact equality is expected, because sign reversal must give the same magnitudes.
  EXPECT_EQ(negativo.interacao, base.interacao);
  EXPECT_EQ(negativo.asw, base.asw);

  s = SecaoExemplo();
  s.vk = 0;
  const ResultadoTorcao pura = DimensionaTorcao(s);
  // With no shear, only the torsion term 28000/80357.143 = 0.348 remains.
  EXPECT_NEAR(pura.interacao, 28000 / 80357.142857, 1e-9);
  EXPECT_EQ(pura.vsw, 0);
  EXPECT_NEAR(pura.aswC, pura.asMinimo, 1e-12);

  s = SecaoExemplo();
  s.aco = Aco::CA60;
  const ResultadoTorcao ca60 = DimensionaTorcao(s);
  // CA60 design strength is 435e6 rather than 600e6/1.15 = 521.7e6, while the minimum still
  // divides by 600e6.
  EXPECT_EQ(ca60.fywd, 435e6);
  EXPECT_NEAR(ca60.aswTCalculado, 28000 / (0.1 * 435e6) * 1e4, 1e-9);
  EXPECT_NEAR(ca60.asMinimo, 0.2 * ca60.fctm * 0.3 * 1e4 / 600e6, 1e-12);

  // A large torsion: each leg at least the minimum is not the issue, the struts are.
  s = SecaoExemplo();
  // Tsd = 112000, so 112000/80357.143 = 1.394, plus 0.192, gives 1.586.
  s.tk = 80000;
  const ResultadoTorcao esmaga = DimensionaTorcao(s);
  EXPECT_TRUE(esmaga.esmagamento);
  EXPECT_NEAR(esmaga.interacao, 1.586, 1e-3);
}

// Under small loads each part falls to its minimum: two legs of the minimum for torsion, the
// minimum for shear, so the stirrups together are three minimums and never below one.
TEST(DimensionaTorcao, CargasPequenasFicamNosMinimos) {
  SecaoTorcao s = SecaoExemplo();
  // Tsd is 140 N·m and Vsd is 1400 N.
  s.tk = 100;
  s.vk = 1000;
  const ResultadoTorcao r = DimensionaTorcao(s);
  ASSERT_FALSE(r.esmagamento);
  EXPECT_TRUE(r.aswTNoMinimo);
  EXPECT_TRUE(r.aswCNoMinimo);
  EXPECT_EQ(r.vsw, 0);  // Vsd 1.4 kN is below Vc0
  EXPECT_NEAR(r.aswT, 2 * r.asMinimo, 1e-12);
  EXPECT_NEAR(r.aswC, r.asMinimo, 1e-12);
  EXPECT_NEAR(r.asw, 3 * r.asMinimo, 1e-12);
  // The single-minimum flag stays false because the sum is three minimums.
  EXPECT_FALSE(r.aswNoMinimo);
  // The longitudinal steel too: 140 N·m gives 0.016 cm²/m, below the minimum.
  EXPECT_LT(r.aslCalculado, r.asMinimo);
  EXPECT_NEAR(r.asl, r.asMinimo, 1e-12);
  // The faces take the minimum times bw − he and h − he.
  EXPECT_NEAR(r.asInferior, r.asMinimo * (0.3 - r.he), 1e-12);
  EXPECT_NEAR(r.asLateral, r.asMinimo * (0.6 - r.he), 1e-12);
  // Vsd = 1.4 kN is far below 0.67·Vrd2: the wider of the two spacing limits.
  EXPECT_NEAR(r.smax, std::min(60 * r.d, 30.0), 1e-12);
}

TEST_F(Torcao, ResumoEMemoriaDoExemplo) {
  ASSERT_EQ(Calcula(), FimDaExecucao::Concluida);
  EXPECT_TRUE(servicos.notas.empty());
  // The summary rounds to one decimal (9.518 to 9.5, 3.22 to 3.2) and breaks lines with \r\n.
  EXPECT_EQ(servicos.mensagens,
            std::vector<std::string>{"ÁREA DE AÇO TRANSVERSAL\r\n9.5 cm²/m\r\n\r\n"
                                     "ÁREA DE AÇO LONGITUDINAL\r\n3.2 cm²/m"});
  const std::vector<std::string> inicio = {
      "::DADOS DE ENTRADA::", "  GamaC: 1.4",      "  GamaS: 1.15",     "  GamaF: 1.4",
      "  Fck(MPa): 25.0",     "  Fyk(MPa): 500.0", "  Vk(N): 100000.0", "  Tk(N.m): 20000.0",
      "  H(m): 0.6",          "  Bw(m): 0.3",      "  D1(m): 0.04",
  };
  ASSERT_GT(Memoria().size(), inicio.size());
  // The first memory line is skipped, and the next eleven must equal the input block. Tk 20 kN·m
  // appears as 20000.0 N·m.
  EXPECT_EQ(std::vector<std::string>(Memoria().begin() + 1,
                                     Memoria().begin() + 1 + static_cast<long>(inicio.size())),
            inicio);
  for (const char* linha : {
           "    :::Trd2 = 80357.143 N.m",
           "    :::Vrd2 = 729000 N",
           "    ( 140000 / 729000 ) + ( 28000 / 80357.143 ) ) ",
           "    :::0.54 <= 1   Não há esmagamento das bielas comprimidas: OK!",
           "    :::ASwT = 6.44 cm²/m    ( dois ramos ) ",
           "      ASwC = 13037.827 / { 0.9 * 0.56 * 434782608.696 * sin( 1.571 ) * [ cot( 0.785 ) "
           "+ cot( 1.571 ) ] } * 1e4",
           "        Como ASwC < AS.Mínimo, adota-se ASwC = AS.Mínimo !",
           "    :::ASw = 9.518 cm²/m      ( dois ramos )",
           "    AS.Mínimo = 0.2 * 2.565e6 * 0.3 * sin( 1.571 ) * 1e4 / 500000000",
           "    AS = 9.518 cm²/m      SOLUÇÃO!      ",
           "    ASl = 3.22 cm²/m      SOLUÇÃO!      ",
           "    :::AS.Longitudinal.Superior = 0.644 cm²",
           "    AS.Longitudinal.Direito = 3.22 * ( 0.6 - 0.1 )",
           "::BITOLA CA50 E ESPAÇAMENTO (cm) | ESTRIBOS 2 RAMOS::",
       })
    EXPECT_TRUE(TemLinha(linha)) << linha;
  // Results are stored in m²/m, so 9.518 cm²/m is 9.518e-4.
  EXPECT_NEAR(estado.Resultado.Valor("ASw")->valor, 9.518e-4, 1e-7);
  EXPECT_NEAR(estado.Resultado.Valor("ASl")->valor, 3.22e-4, 1e-12);
  // The listing starts at 6.3 mm and ends with the first spacing at smax = 30 cm.
  EXPECT_EQ(Memoria().back().rfind("  Ø 16 c/30 ", 0), 0u) << Memoria().back();
}

TEST_F(Torcao, SecaoEstreitaEscreveAParedeNoCobrimento) {
  ASSERT_EQ(Calcula({{tor::kBw, "0.12"},
                     {tor::kH, "0.40"},
                     {tor::kD1, "0.05"},
                     {tor::kVk, "0"},
                     {tor::kTk, "0.5"}}),
            FimDaExecucao::Concluida);
  // A/u = 0.048/1.04 = 0.046 is printed, then replaced by 0.12 − 2·0.05 = 0.02 because it is under
  // 2·D1 = 0.10.
  for (const char* linha : {"    He = 0.046 m", "  Como He < 2 * D1 , adota-se:",
                            "    He = Bw - 2 * D1", "    :::He = 0.02 m", "    :::Ae = 0.006 m²",
                            "    AS.Longitudinal.Inferior = ASl * ( Bw - 2 * D1 )"})
    EXPECT_TRUE(TemLinha(linha)) << linha;
  // Flat section whose wall stays at A/u.
  ASSERT_EQ(Calcula({{tor::kBw, "0.5"},
                     {tor::kH, "0.15"},
                     {tor::kD1, "0.05"},
                     {tor::kVk, "0"},
                     {tor::kTk, "1"}}),
            FimDaExecucao::Concluida);
  EXPECT_TRUE(TemLinha("    He = Min( Ac / U , Bw - 2 * D1 )"));
  // Here A/u = 0.075/1.3 = 0.0577, printed as 0.058.
  EXPECT_TRUE(TemLinha("    :::He = 0.058 m"));
}

TEST_F(Torcao, Falhas) {
  const std::string kInvalidos = "DADOS INVÁLIDOS\r\n";
  struct Caso {
    const char* nome;
    Campos alteracoes;
    // When true, exactly one message with this text is expected and no note is checked. When
    // false, there is no message and the last note must carry the text.
    bool mensagem;
    std::string texto;
  };
  const std::string kAngulo =
      "ERRO.\r\nÂngulo das diagonais comprimidas devem estar entre 30º e 45º.";
  // 1.586 prints as 1.59. Equal 2·D1 and Bw report "2 * D1 > Bw" too. In the D1-above-H case, 2·D1
  // > H also holds, yet the expected text is the D1 > H one.
  const Caso casos[] = {
      {"esmagamento",
       {{tor::kTk, "80"}},
       true,
       "REDIMENSIONE.\r\nEsmagamento das diagonais comprimidas.\r\n(Vsd/Vrd2)+(Tsd/Trd2)= 1.59 > "
       "1"},
      {"theta 29.99", {{tor::kAnguloBiela, "29.99"}}, true, kAngulo},
      {"theta 45.01", {{tor::kAnguloBiela, "45.01"}}, true, kAngulo},
      {"2 D1 maior que bw",
       {{tor::kBw, "0.12"}, {tor::kD1, "0.07"}},
       true,
       "Erro!\r\n2 * D1 > Bw\r\nRedimensione."},
      {"2 D1 igual a bw",
       {{tor::kBw, "0.12"}, {tor::kD1, "0.06"}},
       true,
       "Erro!\r\n2 * D1 > Bw\r\nRedimensione."},
      {"seção chata com 2 D1 acima de H",
       {{tor::kBw, "0.6"}, {tor::kH, "0.1"}, {tor::kD1, "0.05"}},
       true,
       "Erro!\r\n2 * D1 > H\r\nRedimensione."},
      {"D1 maior que H",
       {{tor::kBw, "2"}, {tor::kH, "0.5"}, {tor::kD1, "0.6"}},
       true,
       "Erro.\r\n\r\nD1 é maior que H!"},
      {"fck acima de 90",
       {{tor::kFck, "91"}},
       false,
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014"},
      {"torção nula",
       {{tor::kTk, "0"}},
       false,
       kInvalidos + "MOMENTO TORÇOR NULO: USE O MÓDULO DE CISALHAMENTO"},
      {"largura nula", {{tor::kBw, "0"}}, false, kInvalidos + "LARGURA DEVE SER MAIOR QUE ZERO"},
      {"gama negativo",
       {{tor::kGamaC, "-1.4"}},
       false,
       kInvalidos + "PONDERADORES DEVEM SER MAIORES QUE ZERO"},
      {"número inválido", {{tor::kTk, "abc"}}, false, "INSTABILIDADE"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_NE(Calcula(caso.alteracoes), FimDaExecucao::Concluida);
    // No failure leaves a result pending.
    EXPECT_FALSE(estado.ResultadoPendente);
    if (caso.mensagem) {
      EXPECT_EQ(servicos.mensagens, std::vector<std::string>{caso.texto});
    } else {
      EXPECT_TRUE(servicos.mensagens.empty());
      ASSERT_FALSE(servicos.notas.empty());
      EXPECT_EQ(servicos.notas.back().Texto, caso.texto);
    }
  }
  // The crushed struts keep the strut lines but write no steel.
  ASSERT_EQ(Calcula({{tor::kTk, "80"}}), FimDaExecucao::Interrompida);
  // The run stops right after the Vrd2 line.
  EXPECT_EQ(Memoria().back(), "    :::Vrd2 = 729000 N");
}

TEST_F(Torcao, AngulosLimiteETorcaoNegativaSaoAceitos) {
  // Both range ends, 30 and 45, are accepted.
  for (const char* theta : {"30", "45"})
    EXPECT_EQ(Calcula({{tor::kAnguloBiela, theta}}), FimDaExecucao::Concluida) << theta;
  ASSERT_EQ(Calcula({{tor::kTk, "-20"}, {tor::kVk, "-100"}}), FimDaExecucao::Concluida);
  // Negative loads are recorded as magnitudes, and the steel matches the positive case.
  EXPECT_TRUE(TemLinha("  Tk(N.m): 20000.0"));
  EXPECT_TRUE(TemLinha("    AS = 9.518 cm²/m      SOLUÇÃO!      "));
}

TEST(TorcaoCli, ExemploEEntradasRuinsSemQuebrar) {
  // These are the usual-unit example fields. The CLI output breaks lines with \n where the message
  // service shows \r\n.
  const std::vector<std::string> exemplo = {"calcular", "T",           "--campo", "T_cTipoAco=1",
                                            "--campo",  "T_eFck=250",  "--campo", "T_eBw=30",
                                            "--campo",  "T_eH=60",     "--campo", "T_eD1=4",
                                            "--campo",  "T_eVk=10000", "--campo", "T_eTk=2000"};
  {
    std::ostringstream out, err;
    EXPECT_EQ(cli::ExecutaCli(exemplo, out, err), cli::kSaidaConcluida) << err.str();
    EXPECT_NE(out.str().find("ÁREA DE AÇO TRANSVERSAL\n9.5 cm²/m"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Ø 8 c/10.5"), std::string::npos);
  }
  struct Caso {
    std::string campo;
    int saida;
  };
  // 1e309 is beyond the largest double, and nan is not a number. Each case must end with the given
  // exit code.
  const Caso casos[] = {
      {"T_eTk=1e300", cli::kSaidaInterrompida},
      {"T_eVk=1e300", cli::kSaidaInterrompida},
      {"T_eGAMAC=1e-300", cli::kSaidaConcluida},  // absurd but finite struts
      {"T_eFck=nan", cli::kSaidaInterrompida},
      {"T_eBw=1e300", cli::kSaidaInterrompida},
      {"T_eAnguloDiagonalComprimida=1e309", cli::kSaidaInterrompida},
  };
  // Word boundaries and icase catch "NaN", "INF" or "Infinity" in any case, but not these letters
  // inside longer words.
  static const std::regex naoNumero("\\b(nan|inf|infinity)\\b", std::regex::icase);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.campo);
    std::vector<std::string> a = exemplo;
    // The extra field comes after all of the example's fields.
    a.push_back("--campo");
    a.push_back(caso.campo);
    std::ostringstream out, err;
    EXPECT_EQ(cli::ExecutaCli(a, out, err), caso.saida) << out.str() << err.str();
    EXPECT_FALSE(std::regex_search(out.str(), naoNumero)) << out.str();
  }
}
