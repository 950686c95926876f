// The update files of trelix-server: the version file ("/vrn/trelix14/vwin.dat"), the release
// notes ("/vrn/trelix14/release-notes-win.html") and the current package ("/Setup-Trelix-14.deb").
// The package is read once at start and served from memory, so the SHA-256 in the version file is
// always the digest of the very bytes a client downloads, even if the file is replaced meanwhile.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "server/site.h"

namespace trelix::servidor {

inline constexpr const char* kCaminhoDaVersao = "/vrn/trelix14/vwin.dat";
inline constexpr const char* kCaminhoDasNotas = "/vrn/trelix14/release-notes-win.html";
inline constexpr const char* kCaminhoDoPacote = "/Setup-Trelix-14.deb";
inline constexpr std::size_t kPacoteMaximo = 512u * 1024 * 1024;

struct OpcoesDePublicacao {
  std::filesystem::path pacote;  // the Debian package to offer
  int maior = 0;                 // published version, e.g. 14 and 27
  int menor = 0;
  std::string data;             // release date text; empty = the package file's date (dd/mm/yyyy)
  std::filesystem::path notas;  // release notes page; empty = a short page made from the above
};

class ErroDePublicacao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Publicacao {
 public:
  // Reads the package (and the notes) and computes the digest. Throws ErroDePublicacao.
  static std::shared_ptr<const Publicacao> Carrega(const OpcoesDePublicacao& opcoes);

  // "[verinfo]\r\n14\r\n27\r\n<date>\r\n<sha-256 hex>\r\n"
  Resposta ArquivoDeVersao() const;
  Resposta Notas() const;
  const std::string& Pacote() const { return pacote_; }
  const std::string& Sha256() const { return sha256_; }
  std::string Descricao() const;  // for the start-up line

 private:
  OpcoesDePublicacao opcoes_;
  std::string pacote_;
  std::string sha256_;
  std::string data_;
  std::string notas_;
};

// Lower-case hexadecimal SHA-256 of `bytes`.
std::string Sha256Hex(const std::string& bytes);

// "14.27" -> 14, 27; false on anything else.
bool InterpretaVersao(const std::string& texto, int& maior, int& menor);

}  // namespace trelix::servidor
