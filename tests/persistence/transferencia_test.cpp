// What one device hands to another: the full content whatever the auto-save switch says, the
// check of a received content, and the export rate limit's record.
#include <gtest/gtest.h>

#include "persistence/arquivos.h"
#include "persistence/conteudo.h"
#include "persistence/embaralhamento.h"
#include "persistence/exportacoes.h"
#include "tests/persistence/apoio.h"

namespace trelix {
namespace {

using teste::FormularioDoUsuario;
using teste::FormularioExemplo;
using teste::PastaTemporaria;

TEST(Transferencia, AutoSaveOffStillCarriesEveryInputAndTheTargetKeepsThem) {
  FormularioEmMemoria origem = FormularioDoUsuario();
  ASSERT_TRUE(origem.DefineValor("cSalvarDadosAutomaticamente", "0"));
  // The stored file of such a device holds only the short form...
  EXPECT_FALSE(ConteudoComDados(ConteudoEmbaralhado(origem), origem.Componentes()));
  // ...the transfer holds everything, recorded so that the target restores it at each start.
  const std::string c = ConteudoParaTransferir(origem);
  // Checks against the source's own component list.
  ASSERT_TRUE(ConteudoComDados(c, origem.Componentes()));
  // The record is looked up by its upper-case key, and at() throws if it is missing, which fails
  // the test.
  EXPECT_EQ(RegistrosDoConteudo(c)->at("CSALVARDADOSAUTOMATICAMENTE"), "1");

  PastaTemporaria pasta;
  // Written with a trailing line end, the way a stored DADOS.DAT is, and then loaded through the
  // file path.
  EscreveArquivoAtomicamente(pasta() / "DADOS.DAT", c + "\r\n");
  FormularioEmMemoria destino = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(destino, pasta() / "DADOS.DAT"), ResultadoDaCarga::Carregado);
  for (const char* nome : {"QV_eNomeDoProjeto", "FR_eFck", "FR_cAco", "FR_cUnidadesSI"})
    EXPECT_EQ(destino.Valor(nome), origem.Valor(nome)) << nome;
  EXPECT_EQ(destino.Tabela("FO_grdBarras"), teste::kGradeDoUsuario);
  EXPECT_EQ(destino.ordemDoMenuSalva, origem.ordemDoMenu);
  // The source itself is left as it was.
  EXPECT_EQ(origem.Valor("cSalvarDadosAutomaticamente"), "0");
}

TEST(Transferencia, AReceivedContentMustHoldRecordsOfThisForm) {
  const auto conhecidos = FormularioExemplo().Componentes();
  FormularioEmMemoria estranho;
  estranho.AdicionaEdit("XX_eOutro", 0, "1").AdicionaSwitch("cSalvarDadosAutomaticamente", 0, true);
  // Only the user form's scrambled content is accepted. Rejected are a form with only an unknown
  // field besides auto-save, unscrambled text, scrambled records without the auto-save record, an
  // empty string and a 40-character prefix.
  const std::pair<std::string, bool> casos[] = {
      {ConteudoEmbaralhado(FormularioDoUsuario()), true},
      {ConteudoEmbaralhado(estranho), false},
      {Embaralha("FR_EFCK\r\n250\r\n"), false},  // no auto-save record: not a content file
      {"FR_EFCK\r\n250\r\n", false},
      {"", false},
      {ConteudoEmbaralhado(FormularioDoUsuario()).substr(0, 40), false},
  };
  for (const auto& [c, aceito] : casos) EXPECT_EQ(ConteudoComDados(c, conhecidos), aceito) << c;
}

TEST(LimiteDeExportacao, ADamagedRecordNeverBlocksExportsForGood) {
  PastaTemporaria pasta;
  const auto agora = std::chrono::system_clock::now();
  // Cases are plain text, two raw bytes (one of them NUL) and a scrambled impossible date. Each is
  // written and then checked in turn.
  for (const std::string& lixo : {std::string("isto não é um registro\r\n"), std::string("\0\xff", 2),
                                 Embaralha("31/02/2026 99:00:00\r\nxx\r\n") + "\r\n"}) {
    teste::EscreveTudo(pasta() / "LEXPO.DAT", lixo);
    // A damaged record must still allow the export.
    EXPECT_TRUE(isExportFrequencyReasonable(pasta(), agora));
    // Only the first 100 characters are unscrambled, and the result must begin with the current
    // timestamp, showing the record was rewritten.
    const auto plano = DesembaralhaEstrito(teste::LeTudo(pasta() / "LEXPO.DAT").substr(0, 100));
    ASSERT_TRUE(plano.has_value());
    EXPECT_EQ(plano->substr(0, 19), TimeStampDe(agora));
  }
}

TEST(LimiteDeExportacao, TheRecordKeepsTheNewestFirstAndIsCutBackPastTenMoments) {
  PastaTemporaria pasta;
  const auto t0 = std::chrono::system_clock::now();
  // Eleven moments two minutes apart, t0 through t0+20 min, each one allowed.
  for (int i = 0; i < 11; ++i)
    ASSERT_TRUE(isExportFrequencyReasonable(pasta(), t0 + std::chrono::minutes(2 * i)));
  std::string linha = teste::LeTudo(pasta() / "LEXPO.DAT");
  // Drops the two-character line end written after the record.
  linha.resize(linha.size() - 2);
  const auto plano = DesembaralhaEstrito(linha);
  ASSERT_TRUE(plano.has_value());
  // After eleven calls only the four newest remain, newest first: minutes 20, 18, 16 and 14.
  EXPECT_EQ(*plano, teste::Juntas({TimeStampDe(t0 + std::chrono::minutes(20)),
                                   TimeStampDe(t0 + std::chrono::minutes(18)),
                                   TimeStampDe(t0 + std::chrono::minutes(16)),
                                   TimeStampDe(t0 + std::chrono::minutes(14))}));
  // Round-trips a timestamp to whole seconds. A year-first form and month 13 must both be
  // rejected.
  EXPECT_EQ(StrToDateTimeFormat(TimeStampDe(t0)),
            std::chrono::time_point_cast<std::chrono::seconds>(t0));
  EXPECT_FALSE(StrToDateTimeFormat("2026-12-13 10:00:00"));
  EXPECT_FALSE(StrToDateTimeFormat("13/13/2026 10:00:00"));
}

}  // namespace
}  // namespace trelix
