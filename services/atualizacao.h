// The update check: the version file ("/vrn/trelix14/vwin.dat": "[verinfo]", major, minor, date,
// SHA-256 of the package), the release notes page, and the package download checked against that
// digest. The downloaded package is never run: the caller offers it to the system's package
// installer or shows its link.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/versao.h"
#include "services/endereco.h"
#include "services/http.h"

namespace trelix::servicos {

inline constexpr std::string_view kCaminhoDaVersao = "/vrn/trelix14/vwin.dat";
inline constexpr std::string_view kCaminhoDasNotas = "/vrn/trelix14/release-notes-win.html";
inline constexpr std::string_view kCaminhoDoPacote = "/Setup-Trelix-14.deb";
inline constexpr std::string_view kArquivoDoPacote = "Setup-Trelix-14.deb";
inline constexpr std::size_t kPacoteMaximo = 512u * 1024 * 1024;

// This program's version, the one the published version is compared with.
inline constexpr int kVersaoMaior = TRELIX_VERSAO_MAIOR;
inline constexpr int kVersaoMenor = TRELIX_VERSAO_MENOR;

inline constexpr std::string_view kTituloAtualizacao = "ATUALIZAÇÃO DISPONÍVEL";
inline constexpr std::string_view kAvisoFalhaAoAtualizar = "FALHA";
inline constexpr std::string_view kAvisoInstabilidadeAoAtualizar = "INSTABILIDADE AO ATUALIZAR";
inline constexpr std::string_view kAvisoPacoteAdulterado =
    "PACOTE DE ATUALIZAÇÃO RECUSADO\r\nSOMA DE VERIFICAÇÃO NÃO CONFERE";
inline constexpr int kEventoAtualizarOk = 10101;
inline constexpr int kEventoAtualizarFechar = 10103;

struct ArquivoDeVersao {
  int maior = 0;
  int menor = 0;
  std::string data;    // release date text
  std::string sha256;  // 64 lower-case hexadecimal digits
};

// A version file: "[verinfo]" somewhere (any case), at least five lines, the version numbers on
// lines 2 and 3 and the package digest on line 5. nullopt for anything else.
std::optional<ArquivoDeVersao> LeArquivoDeVersao(std::string_view texto);

// Whether the published version is offered here: same major version and a larger minor one.
// A larger major version is a new product line, not an update of this one.
bool AtualizacaoDisponivel(const ArquivoDeVersao& v, int maior = kVersaoMaior,
                           int menor = kVersaoMenor);

struct ResultadoDaVerificacao {
  bool valido = false;      // a version file was read (the check counts as done)
  bool disponivel = false;  // show the update layer
  ArquivoDeVersao versao;
  std::string urlDasNotas;
  std::string urlDoPacote;
};

// Reads the version file of the service host at `urlBase`. Never throws.
ResultadoDaVerificacao VerificaAtualizacao(const std::string& urlBase = HostDeServicos(),
                                           const OpcoesHttp& opcoes = {});

// The release notes page (HTML), or nullopt.
std::optional<std::string> NotasDaVersao(const std::string& urlBase = HostDeServicos(),
                                         const OpcoesHttp& opcoes = {});

struct ResultadoDoDownload {
  bool ok = false;
  std::filesystem::path arquivo;  // the verified package, on success
  std::string aviso;              // notice of a failure
  std::string motivo;             // a short reason, for logs and tests
};

// "DOWNLOAD\r\n" + percentage, for the processing overlay; empty when the length is unknown.
std::string TextoDoProgresso(std::size_t recebidos, std::size_t total);

// Lower-case hexadecimal SHA-256 of `bytes` (OpenSSL).
std::string Sha256(std::string_view bytes);

// Downloads the package into `pasta` (as kArquivoDoPacote, replacing an older one atomically)
// only when its SHA-256 equals `sha256`; a mismatch leaves nothing behind. `progresso` hears
// the overlay text as bytes arrive.
ResultadoDoDownload BaixaPacote(const std::string& urlBase, const std::string& sha256,
                                const std::filesystem::path& pasta,
                                const std::function<void(const std::string&)>& progresso = {},
                                OpcoesHttp opcoes = {});

}  // namespace trelix::servicos
