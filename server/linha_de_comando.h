// trelix-server's command line: options, help text and the run until SIGINT or SIGTERM.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/conversor_pdf.h"

namespace trelix::servidor {

struct OpcoesDoServidor {
  std::string host;             // defaults to kHostPadrao
  int porta = 0;                // defaults to kPortaPadrao; 0 = a free port chosen at start
  std::filesystem::path pasta;  // empty = PastaPadraoDasPaginas()
  bool ajuda = false;
  // Storage service and usage events: SQLite in `estado`, or the PostgreSQL database `banco`;
  // off when neither is given.
  std::filesystem::path estado;
  std::string banco;
  // Update files: on when `pacote` is given.
  std::filesystem::path pacote;
  std::string versao;  // "14.27"; empty = this program's version
  std::string dataDaVersao;
  std::filesystem::path notas;
  int trabalhadores = 8;
  int gravacoesPorHora = 30;  // stores per client address per hour (1 MiB of content each)
};

struct Interpretacao {
  std::optional<OpcoesDoServidor> opcoes;  // nullopt on error
  std::string erro;                        // Portuguese reason when opcoes is nullopt
};

// Accepts --host, --port, --data-dir, --state-dir, --db, --pacote, --versao, --data-da-versao,
// --notas, --threads, --cota-por-hora (each with a value, also as --opcao=valor) and --help / -h.
Interpretacao InterpretaArgumentos(const std::vector<std::string>& argumentos);

// The folder of the pages when --data-dir is not given: "../share/trelix/paginas" from the
// executable's folder (the build copies the pages there, the package installs them there).
std::filesystem::path PastaPadraoDasPaginas();

std::string TextoDeAjuda();

// Exit codes of the executable.
inline constexpr int kSaidaOk = 0;
inline constexpr int kSaidaFalha = 1;         // pages missing, address in use
inline constexpr int kSaidaUsoIncorreto = 2;  // bad options

// The whole program: --help and bad options return at once; otherwise loads the pages, binds,
// writes "trelix-server: atendendo em http://HOST:PORTA" to `saida` and serves until SIGINT or
// SIGTERM. `argumentos` excludes the program name.
int ExecutaServidor(const std::vector<std::string>& argumentos, std::ostream& saida,
                    std::ostream& erros, ConversorDePDF::Renderizador renderiza = nullptr);

}  // namespace trelix::servidor
