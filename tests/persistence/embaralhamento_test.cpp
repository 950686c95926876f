// Scrambling stages: ROT47, Base64, the keyed shift and their compositions.
#include "persistence/embaralhamento.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace trelix {
namespace {

std::string BytesAleatorios(std::mt19937& gerador, std::size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(byte(gerador));
  return s;
}

TEST(ROT47, RodaSoOsCaracteresVisiveisEDesfazASiMesmo) {
  struct Caso {
    std::string entrada, saida;
  };
  const Caso casos[] = {
      {"", ""},
      {"A", "p"},
      {"!", "P"},
      {"~", "O"},
      {"FR_EFCK 25\r\n", "u#0turz ad\r\n"},
      {"ação", "2\xC3\xA7\xC3\xA3@"},  // bytes of UTF-8 letters pass unchanged
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ROT47(c.entrada), c.saida) << c.entrada;
    EXPECT_EQ(ROT47(c.saida), c.entrada) << c.entrada;
  }
  std::string todos;
  for (int b = 0; b < 256; ++b) todos.push_back(static_cast<char>(b));
  EXPECT_EQ(ROT47(ROT47(todos)), todos);
}

TEST(Base64, CodificaComoOPadrao) {
  struct Caso {
    std::string bytes, texto;
  };
  const Caso casos[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {"ção", "w6fDo28="},
      {"1\r\n2\r\n", "MQ0KMg0K"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(CodificaBase64(c.bytes), c.texto);
    EXPECT_EQ(DecodificaBase64(c.texto), c.bytes);
  }
  EXPECT_EQ(DecodificaBase64("Zm9v\r\nYmFy\r\n"), "foobar");  // line breaks are not data
}

TEST(Base64, TextoLongoFicaNumaLinhaEVoltaIgual) {
  std::mt19937 gerador(7);
  // Sizes around the internal block lengths of the OpenSSL calls.
  for (std::size_t n : {49151u, 49152u, 49153u, 200000u}) {
    const std::string bytes = BytesAleatorios(gerador, n);
    const std::string texto = CodificaBase64(bytes);
    EXPECT_EQ(texto.size(), (n + 2) / 3 * 4);
    EXPECT_EQ(texto.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(DecodificaBase64(texto), bytes) << n;
  }
}

TEST(Base64, RecusaTextoInvalido) {
  const std::string casos[] = {
      "Zg=",   // length not a multiple of 4
      "Z===",  // too much padding
      "=Zg=",  // padding first
      "Zg=a",  // padding in the middle
      "Zm9v!A==",
      "Zm 9v",  // blank inside
      std::string("Zm9\0", 4),
      "\xff\xfe\xfd\xfc",
  };
  for (const auto& c : casos) EXPECT_EQ(DecodificaBase64(c), std::nullopt) << c;
}

TEST(DeslocamentoComChave, ValorConhecido) {
  // 'c'+'B' = 67+34, 'A'+'r' = 33+82, '='+'a' = 29+65, '='+'s' = 29+83, modulus 94.
  EXPECT_EQ(DeslocamentoComChave("cA==", true), "'5 2");
  EXPECT_EQ(DeslocamentoComChave("'5 2", false), "cA==");
  EXPECT_EQ(DeslocamentoComChave("cA\r\n==", true), "'5 2");  // line breaks dropped
}

TEST(DeslocamentoComChave, QualquerTextoBase64VoltaIgual) {
  std::mt19937 gerador(11);
  // Lengths below, at and well past the 23 letters of the key.
  for (std::size_t n = 0; n < 400; n += 7) {
    const std::string texto = CodificaBase64(BytesAleatorios(gerador, n));
    const std::string codificado = DeslocamentoComChave(texto, true);
    EXPECT_EQ(codificado.find('~'), std::string::npos);
    EXPECT_EQ(DeslocamentoComChave(codificado, false), texto);
  }
  std::string alfabeto;  // every character the stage accepts except "~"
  for (int c = 32; c < 126; ++c) alfabeto.push_back(static_cast<char>(c));
  EXPECT_EQ(DeslocamentoComChave(DeslocamentoComChave(alfabeto, true), false), alfabeto);
}

TEST(DeslocamentoComChave, TilVoltaComoBranco) {
  EXPECT_EQ(DeslocamentoComChave(DeslocamentoComChave("A~B", true), false), "A B");
}

TEST(Embaralha, ValorConhecido) {
  // ROT47("A") = "p", Base64 "cA==", shifted "'5 2", Base64 again.
  EXPECT_EQ(Embaralha("A"), "JzUgMg==");
  EXPECT_EQ(Desembaralha("JzUgMg=="), "A");
  EXPECT_EQ(Desembaralha("JzUgMg==\r\n"), "A");  // the file's final line break
}

TEST(Embaralha, IdaEVolta) {
  std::string longo;
  for (int i = 0; i < 20000; ++i) longo += "FR_EFCK\r\n" + std::to_string(i) + "\r\n";
  const std::string casos[] = {
      "",
      "QV_ENOMEDOPROJETO\r\nEdifício São João — ação, Ç, É, ü, 25 °C\r\n",
      "FO_GRDBARRAS\r\nMw0KMg0KYQ0KYg0KYw0KZA0KZQ0KZg0K\r\n",
      "CSALVARDADOSAUTOMATICAMENTE\r\n0\r\n",
      longo,
  };
  for (const auto& c : casos) {
    const std::string e = Embaralha(c);
    EXPECT_EQ(e.find_first_of("\r\n"), std::string::npos);
    for (char ch : e) EXPECT_TRUE(ch > 32 && ch < 127) << "not plain Base64";
    EXPECT_EQ(Desembaralha(e), c);
    EXPECT_EQ(DesembaralhaEstrito(e), c);
  }
}

TEST(Desembaralha, FalhaDevolveOTextoAteOndeChegou) {
  // Not Base64 at all: nothing was undone.
  EXPECT_EQ(Desembaralha("não é base64"), "não é base64");
  EXPECT_EQ(DesembaralhaEstrito("não é base64"), std::nullopt);
  // Outer layer fine, inner text not Base64: the shifted text comes back.
  const std::string externo = CodificaBase64(DeslocamentoComChave("ab!c", true));
  EXPECT_EQ(Desembaralha(externo), "ab!c");
  EXPECT_EQ(DesembaralhaEstrito(externo), std::nullopt);
}

}  // namespace
}  // namespace trelix
