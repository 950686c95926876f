// Damaged, truncated and hostile content fed to the loader: it never crashes, never reports a
// read as an error of the program, and restores nothing it cannot read.
#include <gtest/gtest.h>

#include <random>

#include "persistence/conteudo.h"
#include "persistence/embaralhamento.h"
#include "tests/persistence/apoio.h"

namespace trelix {
namespace {

namespace fs = std::filesystem;

// Builds n characters from the shared generator, so the output depends on the seed and on every
// earlier draw. With an empty alphabet each character is a uniform byte from 0 to 255, NULs
// included; otherwise each one is drawn uniformly from the alphabet.
std::string Aleatorio(std::mt19937& g, std::size_t n, std::string_view alfabeto = {}) {
  std::string s(n, '\0');
  if (alfabeto.empty()) {
    std::uniform_int_distribution<int> byte(0, 255);
    for (char& c : s) c = static_cast<char>(byte(g));
  } else {
    // This branch runs only with a nonempty alphabet, so size() - 1 is a valid upper bound; for
    // the 64-character Base64 alphabet the index runs 0..63.
    std::uniform_int_distribution<std::size_t> i(0, alfabeto.size() - 1);
    for (char& c : s) c = alfabeto[i(g)];
  }
  return s;
}

// Checks one direction only: every item of a must exist in b with an equal valor and equal
// celulas, and items only in b are ignored. On the first mismatch the item's name goes into *qual,
// which must not be null, and the search stops.
bool MesmosValores(const FormularioEmMemoria& a, const FormularioEmMemoria& b, std::string* qual) {
  for (const auto& i : a.Itens()) {
    const auto* j = b.Procura(i.nome);
    if (!j || j->valor != i.valor || j->celulas != i.celulas) {
      *qual = i.nome;
      return false;
    }
  }
  return true;
}

// Whatever was restored fits its control.
void VerificaControles(const FormularioEmMemoria& f) {
  // Only some control types carry a range rule, and the other types fall through to default
  // unchecked.
  for (const auto& i : f.Itens()) {
    switch (i.tipo) {
      case TipoDeComponente::Switch:
      case TipoDeComponente::CheckBox:
        // A switch or check box must come back as exactly "0" or "1"; for example "01" or ""
        // fails.
        EXPECT_TRUE(i.valor == "0" || i.valor == "1") << i.nome;
        break;
      case TipoDeComponente::Combo: {
        auto n = LeInteiro(i.valor);
        // An ASSERT in a void helper returns from VerificaControles only, so an unparsable combo
        // value skips the remaining items and the menu check for this form.
        ASSERT_TRUE(n) << i.nome;
        // A combo index must lie in -1..itens-1; with 4 items, 3 passes and 4 fails.
        EXPECT_TRUE(*n >= -1 && *n < i.itens) << i.nome;
        break;
      }
      case TipoDeComponente::Grade:
        // A grid may hold at most kMaximoDeLinhasDaGrade rows, and every row must have exactly
        // colunas cells.
        EXPECT_LE(i.celulas.size(), static_cast<std::size_t>(kMaximoDeLinhasDaGrade)) << i.nome;
        for (const auto& linha : i.celulas)
          EXPECT_EQ(linha.size(), static_cast<std::size_t>(i.colunas)) << i.nome;
        break;
      default:
        break;
    }
  }
  // Thirteen slots let menu numbers 1..12 index directly, and slot 0 is never used. Each number
  // must be in range and appear once, so {3, 1, 3} fails on the second 3.
  std::vector<bool> visto(13, false);
  for (int m : f.ordemDoMenuSalva) {
    ASSERT_TRUE(m >= 1 && m <= 12) << m;
    EXPECT_FALSE(visto[static_cast<std::size_t>(m)]) << m;
    visto[static_cast<std::size_t>(m)] = true;
  }
}

class Fuzz : public ::testing::Test {
 protected:
  // Writes the text as DADOS.DAT in the test folder and loads it through the file path, so the
  // file-reading path is exercised too.
  ResultadoDaCarga CarregaDoArquivo(FormularioEmMemoria& f, const std::string& texto) {
    teste::EscreveTudo(Arquivo(), texto);
    return CarregarConteudoDoArquivo(f, Arquivo(), Registra());
  }
  fs::path Arquivo() const { return pasta_() / "DADOS.DAT"; }
  // Every message the loader reports is appended to mensagens_. TearDown expects none, and front()
  // is streamed only when that expectation fails, so it never runs on an empty vector.
  MensagemDeConteudo Registra() {
    return [this](const std::string& m) { mensagens_.push_back(m); };
  }
  void TearDown() override { EXPECT_TRUE(mensagens_.empty()) << mensagens_.front(); }

  teste::PastaTemporaria pasta_;
  std::vector<std::string> mensagens_;
  // The fixed seed makes each run generate the same inputs in the same order, so a failing case
  // number reproduces.
  std::mt19937 gerador_{20140601};
  // padrao_ stays untouched and serves as the reference that every loaded form is compared
  // against.
  const FormularioEmMemoria padrao_ = teste::FormularioExemplo();
};

TEST_F(Fuzz, LixoNaoRestauraNada) {
  const std::string base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::uniform_int_distribution<std::size_t> tamanho(1, 600);
  // Kind comes from i % 3 and entry point from i % 2, so over each period of six every kind goes
  // through both the text path and the file path.
  for (int i = 0; i < 600; ++i) {
    std::string texto;
    switch (i % 3) {
      case 0:
        texto = Aleatorio(gerador_, tamanho(gerador_));
        break;  // any bytes
      case 1:
        // Multiplying by 4 keeps every length a whole number of 4-character Base64 groups, from 4
        // to 2400.
        texto = Aleatorio(gerador_, 4 * tamanho(gerador_), base64);
        break;  // outer layer ok
      case 2:
        texto = Embaralha(Aleatorio(gerador_, tamanho(gerador_)));
        break;  // unscrambles
    }
    FormularioEmMemoria f = teste::FormularioExemplo();
    const auto r =
        i % 2 ? CarregarTodoConteudoDoUsuario(f, texto, Registra()) : CarregaDoArquivo(f, texto);
    EXPECT_NE(r, ResultadoDaCarga::Erro);
    std::string qual;
    EXPECT_TRUE(MesmosValores(padrao_, f, &qual)) << "case " << i << ": " << qual;
    // The loading flag must be cleared on return even when nothing was readable.
    EXPECT_FALSE(f.CarregandoConteudo);
  }
}

TEST_F(Fuzz, ConteudoTruncadoRestauraSoRegistrosInteiros) {
  const FormularioEmMemoria salvo = teste::FormularioDoUsuario();
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(salvo, Arquivo()));
  const std::string inteiro = teste::LeTudo(Arquivo());
  FormularioEmMemoria esperado = teste::FormularioExemplo();
  // esperado holds what a complete file restores, and verifica compares against it rather than
  // against salvo.
  ASSERT_EQ(CarregarConteudoDoArquivo(esperado, Arquivo()), ResultadoDaCarga::Carregado);

  // Each component ends with its default or exactly its saved value, never a piece of it.
  auto verifica = [&](const FormularioEmMemoria& f, const std::string& caso) {
    for (const auto& i : f.Itens()) {
      // Both lookups are dereferenced without a check, relying on every item of f also being in
      // the two example-based forms.
      const auto* d = padrao_.Procura(i.nome);
      const auto* s = esperado.Procura(i.nome);
      const bool ePadrao = i.valor == d->valor && i.celulas == d->celulas;
      const bool eSalvo = i.valor == s->valor && i.celulas == s->celulas;
      EXPECT_TRUE(ePadrao || eSalvo) << caso << ": " << i.nome << "=" << i.valor;
    }
    EXPECT_TRUE(f.ordemDoMenuSalva.empty() || f.ordemDoMenuSalva == salvo.ordemDoMenu) << caso;
  };

  int legiveis = 0;
  // n runs from 1 to size - 3; a 100-byte file gives cuts of 1 to 97 bytes, and every cut drops at
  // least the last three bytes.
  for (std::size_t n = 1; n + 2 < inteiro.size(); ++n) {
    const std::string cortado = inteiro.substr(0, n);
    FormularioEmMemoria doArquivo = teste::FormularioExemplo();
    const auto r = CarregaDoArquivo(doArquivo, cortado);
    ASSERT_NE(r, ResultadoDaCarga::Erro) << n;
    // The bool adds 1 for each cut that still loads as Carregado.
    legiveis += r == ResultadoDaCarga::Carregado;
    verifica(doArquivo, "file cut at " + std::to_string(n));

    // A cut synchronisation payload is restored whatever its auto-save record says, so the
    // first records are exposed too.
    FormularioEmMemoria daOrigem = teste::FormularioExemplo();
    ASSERT_NE(CarregarTodoConteudoDoUsuario(daOrigem, cortado, Registra()), ResultadoDaCarga::Erro);
    verifica(daOrigem, "text cut at " + std::to_string(n));
  }
  EXPECT_GT(legiveis, 0) << "some cuts fall on whole Base64 groups and must still load";
}

TEST_F(Fuzz, BitsTrocadosNaoQuebramNada) {
  const FormularioEmMemoria salvo = teste::FormularioDoUsuario();
  // The scrambled content is built in memory, with no file and no trailing line end.
  const std::string inteiro = ConteudoEmbaralhado(salvo);
  std::uniform_int_distribution<std::size_t> pos(0, inteiro.size() - 1);
  // Each trial flips 1 to 3 bits. A position may be drawn twice, so a second flip can undo the
  // first.
  std::uniform_int_distribution<int> bit(0, 7), quantos(1, 3);
  for (int i = 0; i < 1500; ++i) {
    std::string texto = inteiro;
    for (int k = quantos(gerador_); k > 0; --k)
      texto[pos(gerador_)] ^= static_cast<char>(1 << bit(gerador_));
    FormularioEmMemoria f = teste::FormularioExemplo();
    EXPECT_NE(CarregarTodoConteudoDoUsuario(f, texto, Registra()), ResultadoDaCarga::Erro);
    // Only ranges are checked, because a flipped bit can still yield a different but well-formed
    // value.
    VerificaControles(f);
  }
}

TEST_F(Fuzz, ConteudoHostilBemFormado) {
  // Each case is a key/value list joined and scrambled. The file is readable, so Carregado is
  // expected, but none of its values may change a default or set a menu order.
  const std::vector<std::vector<std::string>> casos = {
      {"CSALVARDADOSAUTOMATICAMENTE", "1", "FO_GRDBARRAS", CodificaBase64("1000000\r\n3\r\n")},
      {"CSALVARDADOSAUTOMATICAMENTE", "1", "FO_GRDBARRAS",
       CodificaBase64("9223372036854775807\r\n9223372036854775807\r\n")},
      {"CSALVARDADOSAUTOMATICAMENTE", "1", "FR_CACO", "-9223372036854775808"},
      {"CSALVARDADOSAUTOMATICAMENTE", "1", "OrdemMenuPrincipal",
       CodificaBase64(std::string(100000, '-'))},
      {"CSALVARDADOSAUTOMATICAMENTE"},  // key without its value
  };
  for (const auto& c : casos) {
    FormularioEmMemoria f = teste::FormularioExemplo();
    EXPECT_EQ(CarregarTodoConteudoDoUsuario(f, Embaralha(teste::Juntas(c)), Registra()),
              ResultadoDaCarga::Carregado);
    std::string qual;
    // For four-element cases 2 % size picks the component name; for the one-element case it gives
    // index 0, the key itself, so the index never runs past the end.
    EXPECT_TRUE(MesmosValores(padrao_, f, &qual)) << c[2 % c.size()] << ": " << qual;
    EXPECT_TRUE(f.ordemDoMenuSalva.empty());
  }

  // Thousands of records and a very long value still load in one piece.
  std::vector<std::string> muitos = {"CSALVARDADOSAUTOMATICAMENTE", "1"};
  for (int i = 0; i < 20000; ++i) {
    muitos.push_back("X_E" + std::to_string(i));
    muitos.push_back(std::to_string(i));
  }
  // The record key is upper case while the form is read through "FR_eFck", so the test expects the
  // name match to ignore case.
  muitos.push_back("FR_EFCK");
  muitos.push_back(std::string(1 << 20, '9'));
  FormularioEmMemoria f = teste::FormularioExemplo();
  EXPECT_EQ(CarregarTodoConteudoDoUsuario(f, Embaralha(teste::Juntas(muitos)), Registra()),
            ResultadoDaCarga::Carregado);
  // The whole 1 << 20 = 1048576-character value must arrive uncut.
  EXPECT_EQ(f.Valor("FR_eFck").size(), 1u << 20);
}

TEST_F(Fuzz, ConteudoGrandeDemaisNemEDecodificado) {
  FormularioEmMemoria f = teste::FormularioExemplo();
  // Every character is 'A', a valid Base64 character, so only the length can make both paths
  // report Ilegivel.
  const std::string enorme(kTamanhoMaximoDoConteudo + 4, 'A');
  EXPECT_EQ(CarregarTodoConteudoDoUsuario(f, enorme, Registra()), ResultadoDaCarga::Ilegivel);
  EXPECT_EQ(CarregaDoArquivo(f, enorme), ResultadoDaCarga::Ilegivel);
}

}  // namespace
}  // namespace trelix
