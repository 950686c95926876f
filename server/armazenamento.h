// Where trelix-server keeps synchronisation codes and usage events: a small interface with an
// embedded SQLite database (the default, in the state folder) and a PostgreSQL database (for a
// publisher that runs several servers against one store).
//
// Every operation is one atomic statement or transaction, so concurrent requests, several server
// processes on the same database and restarts never see a half-made change. Times are Unix
// seconds given by the caller, never read from the database's own clock: every backend and every
// test sees the same moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trelix::servidor {

// A code lives 72 hours from the moment it was stored.
inline constexpr std::int64_t kValidadeDoCodigo = 72 * 3600;
// A used or expired code keeps a row without its data for a while, so that a late fetch hears
// "expired" instead of "unknown"; then the row goes.
inline constexpr std::int64_t kGuardaDeCodigosMortos = 30 * 24 * 3600;
// Usage events are kept for about thirteen months.
inline constexpr std::int64_t kGuardaDeEventos = 400 * 24 * 3600;
// Failed fetches count for a day at most.
inline constexpr std::int64_t kGuardaDeFalhas = 24 * 3600;

// What a device stored under a code: `d` its device line (Base64), `t` the kind ("DADOS"), `c` the
// content (the scrambled user content line).
struct DadosSincronizados {
  std::string d;
  std::string t;
  std::string c;
  bool operator==(const DadosSincronizados&) const = default;
};

enum class Situacao {
  Ok,
  NaoExiste,  // never stored, already released, or its row is gone
  Expirado,   // stored more than kValidadeDoCodigo ago
  Ocupado,    // store refused: the code is held by live data
};

struct ResultadoDaBusca {
  Situacao situacao = Situacao::NaoExiste;
  DadosSincronizados dados;  // filled when situacao == Ok
};

struct EventoDeUso {
  std::int64_t momento = 0;
  std::string cid;  // salted digest of the device, made by the client
  std::string an;   // application name
  std::string av;   // application version
  std::string cd;   // screen name
  bool operator==(const EventoDeUso&) const = default;
};

// The database failed (unreachable, disk full, corrupt); the message says what and where.
class ErroDeArmazenamento : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Armazenamento {
 public:
  virtual ~Armazenamento() = default;

  // Stores `dados` under `codigo` (6 upper-case letters and digits) at `agora`. A code held by a
  // live entry is never overwritten (Ocupado); a used or expired one is replaced.
  virtual Situacao Grava(const std::string& codigo, const DadosSincronizados& dados,
                         std::int64_t agora) = 0;
  // The live data of `codigo`; reading does not use the code up.
  virtual ResultadoDaBusca Busca(const std::string& codigo, std::int64_t agora) = 0;
  // Uses the code up: Ok once, then NaoExiste. Its data is erased at once.
  virtual Situacao Libera(const std::string& codigo, std::int64_t agora) = 0;
  // Erases the data of expired codes and drops old rows and old events.
  virtual void Expira(std::int64_t agora) = 0;

  // Failed fetches and releases per address key: kept in the database, so that every server on
  // it counts the same failures and a restart forgets none.
  virtual void RegistraFalha(const std::string& chave, std::int64_t agora) = 0;
  // The moments of `chave`'s failures later than `desde`, newest first, at most `limite`.
  virtual std::vector<std::int64_t> Falhas(const std::string& chave, std::int64_t desde,
                                           std::size_t limite) = 0;

  virtual void RegistraEvento(const EventoDeUso& evento) = 0;
  // Events with momento >= desde, oldest first, at most `limite`.
  virtual std::vector<EventoDeUso> Eventos(std::int64_t desde, std::size_t limite) = 0;

  // For the start-up line: "SQLite em /var/lib/trelix-server/trelix-server.sqlite3". Never
  // includes a password.
  virtual std::string Descricao() const = 0;
};

// The database file inside the state folder (created with mode 0700 when missing).
inline constexpr const char* kArquivoSQLite = "trelix-server.sqlite3";

// Opens (and creates) the SQLite database in `pastaDeEstado`. Throws ErroDeArmazenamento.
std::unique_ptr<Armazenamento> AbreSQLite(const std::filesystem::path& pastaDeEstado);

// Opens a pool of `conexoes` connections to a PostgreSQL database given as a libpq URI
// ("postgresql://user@host/db", "postgresql:///db?host=/run/postgresql") and creates the tables
// when missing. Throws ErroDeArmazenamento.
std::unique_ptr<Armazenamento> AbrePostgreSQL(const std::string& uri, int conexoes);

// "postgresql://" or "postgres://" URIs go to PostgreSQL; anything else is refused.
bool EhUriPostgreSQL(const std::string& uri);

}  // namespace trelix::servidor
