// The full reset ("Limpar tudo"): confirmation, deletion of DADOS.DAT, defaults from DEFAULT.DAT.
#include <gtest/gtest.h>

#include "persistence/conteudo.h"
#include "persistence/embaralhamento.h"
#include "tests/persistence/apoio.h"

namespace trelix {
namespace {

namespace fs = std::filesystem;

// SetUp writes the example defaults to DEFAULT.DAT, then saves form_ to DADOS.DAT with three
// values that differ from those defaults. Each service callback appends one line to log_, so tests
// can compare the exact order of calls.
class RemoverTudo : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start-up: the defaults go to DEFAULT.DAT, then the user's content is loaded and saved.
    ASSERT_TRUE(SalvarTodoConteudoDoUsuario(teste::FormularioExemplo(), Padrao()));
    form_.DefineValor("FR_eFck", "300");
    form_.DefineValor("FR_cAco", "1");
    form_.DefineValor("cSalvarDadosAutomaticamente", "0");
    ASSERT_TRUE(SalvarTodoConteudoDoUsuario(form_, Dados()));
  }

  fs::path Dados() const { return pasta_() / "DADOS.DAT"; }
  fs::path Padrao() const { return pasta_() / "DEFAULT.DAT"; }

  // MensagemConf logs the prompt and returns confirma, so this one flag decides whether the reset
  // goes ahead.
  ServicosDaRemocao Servicos(bool confirma) {
    ServicosDaRemocao s;
    s.MensagemConf = [this, confirma](const std::string& t) {
      log_.push_back("confirma: " + t);
      return confirma;
    };
    s.MostraProcessamento = [this](const std::string& t) { log_.push_back("mostra " + t); };
    s.EscondeProcessamento = [this] { log_.push_back("esconde"); };
    s.SelecionaTelaPrincipal = [this] { log_.push_back("tela principal"); };
    s.Notifica = [this](const std::string& t, int tipo) {
      log_.push_back("aviso " + std::to_string(tipo) + " " + t);
    };
    s.RestauraOrdemPadraoDoMenu = [this] { log_.push_back("menu 1 a 12"); };
    s.RegistraEventoDeUso = [this](int e) { log_.push_back("evento " + std::to_string(e)); };
    s.Mensagem = [this](const std::string& t) { log_.push_back("mensagem " + t); };
    return s;
  }

  teste::PastaTemporaria pasta_;
  FormularioEmMemoria form_ = teste::FormularioExemplo();
  std::vector<std::string> log_;
};

TEST_F(RemoverTudo, ConfirmadoVoltaAoPadraoEApagaOsDados) {
  // Expected order is: confirm, show processing, main screen, notice of type 1, default menu
  // order, hide, then usage event 8003 last.
  EXPECT_TRUE(SincronizarRemoverTudo(form_, pasta_(), Servicos(true)));
  const std::vector<std::string> esperado = {
      "confirma: APAGAR TODOS OS DADOS armazenados localmente (dados de cálculo e ajustes do "
      "Trelix) e RESTAURAR TODOS OS DADOS E CONFIGURAÇÕES para padrão original de instalação."
      "\r\n\r\nCONFIRMA?",
      "mostra Processando",
      "tela principal",
      "aviso 1 CONFIGURAÇÃO PADRÃO CARREGADA",
      "menu 1 a 12",
      "esconde",
      "evento 8003",
  };
  EXPECT_EQ(log_, esperado);
  EXPECT_FALSE(fs::exists(Dados()));
  EXPECT_TRUE(fs::exists(Padrao()));
  // 250 and -1 come from DEFAULT.DAT, replacing the 300 and 1 set in SetUp.
  EXPECT_EQ(form_.Valor("FR_eFck"), "250");
  EXPECT_EQ(form_.Valor("FR_cAco"), "-1");
  // Restored although the user had turned auto-save off.
  EXPECT_EQ(form_.Valor("cSalvarDadosAutomaticamente"), "1");
}

TEST_F(RemoverTudo, NaoConfirmadoSoRegistraOEvento) {
  const std::string antes = teste::LeTudo(Dados());
  EXPECT_FALSE(SincronizarRemoverTudo(form_, pasta_(), Servicos(false)));
  // Declining logs only the prompt and the event, leaves the file's bytes unchanged and keeps 300.
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[1], "evento 8003");
  EXPECT_EQ(teste::LeTudo(Dados()), antes);
  EXPECT_EQ(form_.Valor("FR_eFck"), "300");
}

TEST_F(RemoverTudo, SemCaixaDeConfirmacaoNadaEApagado) {
  ServicosDaRemocao s = Servicos(true);
  // With no confirmation box the call returns false and DADOS.DAT stays.
  s.MensagemConf = nullptr;
  EXPECT_FALSE(SincronizarRemoverTudo(form_, pasta_(), s));
  EXPECT_TRUE(fs::exists(Dados()));
}

TEST_F(RemoverTudo, PadraoIlegivelOuAusenteNaoAnunciaSucesso) {
  struct Caso {
    const char* nome;
    std::optional<std::string> padrao;  // nullopt: no DEFAULT.DAT
  };
  const Caso casos[] = {
      {"ausente", std::nullopt},
      {"vazio", ""},
      {"danificado", "JzUgMg=!\r\n"},
      {"truncado", Embaralha("CSALVARDADOSAUTOMATICAMENTE\r\n1\r\nFR_EFCK\r\n2").substr(0, 13)},
  };
  for (const auto& c : casos) {
    log_.clear();
    // Removing first gives the "ausente" case no file and gives the others a freshly written one.
    fs::remove(Padrao());
    if (c.padrao) teste::EscreveTudo(Padrao(), *c.padrao);
    EXPECT_FALSE(SincronizarRemoverTudo(form_, pasta_(), Servicos(true))) << c.nome;
    for (const auto& l : log_) EXPECT_EQ(l.find("aviso"), std::string::npos) << c.nome;
    EXPECT_EQ(log_.back(), "evento 8003") << c.nome;
    EXPECT_NE(std::find(log_.begin(), log_.end(), "esconde"), log_.end()) << c.nome;
    // The first case already deletes DADOS.DAT, so later cases start without it and still expect
    // it absent.
    EXPECT_FALSE(fs::exists(Dados())) << c.nome;
    // A bad DEFAULT.DAT reports no notice and returns false, yet still hides the processing
    // display, logs the event last and leaves the form's values as they were.
    EXPECT_EQ(form_.Valor("FR_eFck"), "300") << c.nome;
  }
}

TEST_F(RemoverTudo, ErroEscondeOProcessamento) {
  fs::remove(Dados());
  // A non-empty directory with the data file's name makes the deletion fail.
  fs::create_directory(Dados());  // cannot be deleted: not empty
  teste::EscreveTudo(Dados() / "x", "x");
  EXPECT_FALSE(SincronizarRemoverTudo(form_, pasta_(), Servicos(true)));
  EXPECT_EQ(log_.back(), "esconde");
  EXPECT_EQ(form_.Valor("FR_eFck"), "300");
}

}  // namespace
}  // namespace trelix
