/*
 * Reads the update package, and optionally a release-notes file, into memory once, hashes the
 * package and builds the notes page, all inside Carrega. The other methods only format what
 * Carrega stored, so the version file's digest and size always describe the bytes kept in
 * `pacote_`. Any failure while loading throws ErroDePublicacao with a Portuguese reason naming the
 * file.
 */
#include "server/publicacao.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iterator>

namespace trelix::servidor {

namespace {

// Checks the file is regular and at most `maximo` bytes before reading, so an oversized file is
// refused without being loaded; `oque` names the file in the error text.
std::string LeTudo(const std::filesystem::path& arquivo, std::size_t maximo, const char* oque) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw ErroDePublicacao(std::string(oque) + " ausente: " + arquivo.string());
  const auto tamanho = std::filesystem::file_size(arquivo, ec);
  if (ec || tamanho > maximo)
    throw ErroDePublicacao(std::string(oque) + " ilegível ou maior que " + std::to_string(maximo) +
                           " bytes: " + arquivo.string());
  std::ifstream in(arquivo, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof())
    throw ErroDePublicacao(std::string(oque) + " ilegível: " + arquivo.string());
  return s;
}

std::string DataDoArquivo(const std::filesystem::path& arquivo) {
  struct stat st {};
  // A file that cannot be stat'ed gives an empty date rather than an error.
  if (::stat(arquivo.c_str(), &st) != 0) return {};
  std::tm tm{};
  ::gmtime_r(&st.st_mtime, &tm);
  char texto[16];
  // The modification time is formatted in UTC as dd/mm/yyyy, 10 characters plus the terminator,
  // well inside the 16-byte buffer.
  std::strftime(texto, sizeof texto, "%d/%m/%Y", &tm);
  return texto;
}

// Escapes the four characters that could break out of element text or a double-quoted attribute.
std::string EscapaHtml(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '&':
        r += "&amp;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

}  // namespace

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr) != 1)
    throw ErroDePublicacao("SHA-256 indisponível");
  static const char* const kHex = "0123456789abcdef";
  std::string r;
  for (unsigned int i = 0; i < n; ++i) {
    // Each digest byte becomes two lower-case hex digits, high nibble first, so SHA-256's 32 bytes
    // give 64 characters.
    r += kHex[digest[i] >> 4];
    r += kHex[digest[i] & 15];
  }
  return r;
}

bool InterpretaVersao(const std::string& texto, int& maior, int& menor) {
  const auto ponto = texto.find('.');
  // Needs 1 to 3 digits on each side of the first dot. "14.27" gives 14 and 27; "1234.5", ".5" and
  // "14." fail. A second dot fails as a non-digit. The outputs are left untouched on failure.
  if (ponto == std::string::npos || ponto == 0 || ponto + 1 >= texto.size() || ponto > 3 ||
      texto.size() - ponto - 1 > 3)
    return false;
  int v[2] = {0, 0};
  for (int parte = 0; parte < 2; ++parte) {
    const std::string s = parte == 0 ? texto.substr(0, ponto) : texto.substr(ponto + 1);
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      v[parte] = v[parte] * 10 + (c - '0');
    }
  }
  maior = v[0];
  menor = v[1];
  return true;
}

std::shared_ptr<const Publicacao> Publicacao::Carrega(const OpcoesDePublicacao& opcoes) {
  auto p = std::make_shared<Publicacao>();
  p->opcoes_ = opcoes;
  p->pacote_ = LeTudo(opcoes.pacote, kPacoteMaximo, "pacote");
  // An empty package is refused, so the published digest never describes zero bytes.
  if (p->pacote_.empty()) throw ErroDePublicacao("pacote vazio: " + opcoes.pacote.string());
  p->sha256_ = Sha256Hex(p->pacote_);
  p->data_ = opcoes.data.empty() ? DataDoArquivo(opcoes.pacote) : opcoes.data;
  // The date is one line of the version file.
  if (p->data_.find_first_of("\r\n") != std::string::npos)
    throw ErroDePublicacao("data da versão com quebra de linha");
  const std::string versao = std::to_string(opcoes.maior) + "." + std::to_string(opcoes.menor);
  // A given notes file is served as read; otherwise a page is built whose only outside text, the
  // date, is escaped.
  if (!opcoes.notas.empty()) {
    p->notas_ = LeTudo(opcoes.notas, kTamanhoMaximoDePagina, "notas da versão");
  } else {
    p->notas_ =
        "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
        "<title>Trelix " +
        versao + "</title></head>\n<body>\n<h1>Trelix " + versao +
        "</h1>\n<p>Versão publicada em " + EscapaHtml(p->data_) + ".</p>\n<p><a href=\"" +
        kCaminhoDoPacote + "\">Baixar o pacote</a> (SHA-256 " + p->sha256_ +
        ")</p>\n</body></html>\n";
  }
  return p;
}

Resposta Publicacao::ArquivoDeVersao() const {
  return {200,
          "text/plain; charset=utf-8",
          "[verinfo]\r\n" + std::to_string(opcoes_.maior) + "\r\n" + std::to_string(opcoes_.menor) +
              "\r\n" + data_ + "\r\n" + sha256_ + "\r\n",
          {{"Cache-Control", "no-cache"}}};
}

Resposta Publicacao::Notas() const {
  return {200,
          std::string(kTipoHtml),
          notas_,
          {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}}};
}

std::string Publicacao::Descricao() const {
  return "versão " + std::to_string(opcoes_.maior) + "." + std::to_string(opcoes_.menor) + " de " +
         data_ + ", pacote " + opcoes_.pacote.string() + " (" + std::to_string(pacote_.size()) +
         " bytes, SHA-256 " + sha256_ + ")";
}

}  // namespace trelix::servidor
