// The SQLite store: one connection behind a mutex (SQLite serialises writers anyway), WAL journal
// so that a crash never leaves a half-written row, and statements that decide in one step.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "server/armazenamento.h"

namespace trelix::servidor {

namespace {

// sqlite3_exec runs this whole string. id INTEGER PRIMARY KEY is the rowid, so each insert gets
// the next id without giving one.
const char* const kEsquema = R"(
CREATE TABLE IF NOT EXISTS codigos_de_sincronizacao (
  codigo TEXT PRIMARY KEY,
  criado INTEGER NOT NULL,
  usado INTEGER NOT NULL DEFAULT 0,
  d TEXT NOT NULL,
  t TEXT NOT NULL,
  c TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS codigos_por_criacao ON codigos_de_sincronizacao (criado);
CREATE TABLE IF NOT EXISTS eventos_de_uso (
  id INTEGER PRIMARY KEY,
  momento INTEGER NOT NULL,
  cid TEXT NOT NULL,
  an TEXT NOT NULL,
  av TEXT NOT NULL,
  cd TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS eventos_por_momento ON eventos_de_uso (momento);
CREATE TABLE IF NOT EXISTS falhas_por_endereco (
  id INTEGER PRIMARY KEY,
  chave TEXT NOT NULL,
  momento INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS falhas_por_chave ON falhas_por_endereco (chave, momento);
)";

// A live row is only replaced inside the statement itself, so two stores of the same code can
// never both succeed.
const char* const kGrava = R"(
INSERT INTO codigos_de_sincronizacao (codigo, criado, usado, d, t, c)
VALUES (?1, ?2, 0, ?3, ?4, ?5)
ON CONFLICT (codigo) DO UPDATE
  SET criado = excluded.criado, usado = 0, d = excluded.d, t = excluded.t, c = excluded.c
  WHERE codigos_de_sincronizacao.usado <> 0 OR codigos_de_sincronizacao.criado <= ?6
)";

const char* const kBusca =
    "SELECT criado, usado, d, t, c FROM codigos_de_sincronizacao WHERE codigo = ?1";

const char* const kLibera = R"(
UPDATE codigos_de_sincronizacao SET usado = 1, d = '', c = ''
WHERE codigo = ?1 AND usado = 0 AND criado > ?2
)";

// Needs no lower bound on criado, unlike the PostgreSQL statement: kApagaCodigosMortos runs after
// it in the same transaction.
const char* const kApagaDadosVencidos = R"(
UPDATE codigos_de_sincronizacao SET d = '', c = ''
WHERE criado <= ?1 AND (d <> '' OR c <> '')
)";
const char* const kApagaCodigosMortos = "DELETE FROM codigos_de_sincronizacao WHERE criado <= ?1";
const char* const kApagaEventosVelhos = "DELETE FROM eventos_de_uso WHERE momento <= ?1";

const char* const kApagaFalhasVelhas = "DELETE FROM falhas_por_endereco WHERE momento <= ?1";
const char* const kRegistraFalha =
    "INSERT INTO falhas_por_endereco (chave, momento) VALUES (?1, ?2)";
const char* const kFalhas =
    "SELECT momento FROM falhas_por_endereco WHERE chave = ?1 AND momento > ?2 "
    "ORDER BY momento DESC LIMIT ?3";

const char* const kRegistraEvento =
    "INSERT INTO eventos_de_uso (momento, cid, an, av, cd) VALUES (?1, ?2, ?3, ?4, ?5)";
const char* const kEventos =
    "SELECT momento, cid, an, av, cd FROM eventos_de_uso WHERE momento >= ?1 ORDER BY id LIMIT ?2";

// Holds one statement, prepared at start-up and reused for every call: Reinicia, then Liga for
// each parameter, then Passo. A failed prepare throws with SQLite's message.
class Comando {
 public:
  Comando(sqlite3* bd, const char* sql) : bd_(bd) {
    if (sqlite3_prepare_v2(bd, sql, -1, &st_, nullptr) != SQLITE_OK)
      throw ErroDeArmazenamento(std::string("SQLite: ") + sqlite3_errmsg(bd));
  }
  ~Comando() { sqlite3_finalize(st_); }
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;

  // Clears the previous run's bindings and result; call before binding.
  Comando& Reinicia() {
    // The reset ends any earlier run. Clearing the bindings sets every parameter to NULL, so a
    // parameter left unbound never carries the previous call's value.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    return *this;
  }
  Comando& Liga(int i, std::int64_t v) {
    Confere(sqlite3_bind_int64(st_, i, v));
    return *this;
  }
  Comando& Liga(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may change or vanish before
    // Passo. The explicit size keeps the exact length.
    Confere(sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // True while there is a row; throws on failure.
  bool Passo() {
    const int r = sqlite3_step(st_);
    if (r == SQLITE_ROW) return true;
    if (r == SQLITE_DONE) return false;
    // Any code other than ROW or DONE is an error, so Confere always throws here.
    Confere(r);
    return false;
  }
  // Ends the run, so that no statement keeps a read transaction open between requests.
  void Solta() { sqlite3_reset(st_); }
  std::int64_t Inteiro(int col) const { return sqlite3_column_int64(st_, col); }
  // column_bytes is read after column_text, so it measures that text. A NULL column gives an empty
  // string.
  std::string Texto(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st_, col)))
             : std::string();
  }

 private:
  void Confere(int r) {
    if (r != SQLITE_OK) {
      // The message is copied first, because sqlite3_reset may replace the connection's last
      // error.
      const std::string msg = sqlite3_errmsg(bd_);
      sqlite3_reset(st_);
      throw ErroDeArmazenamento("SQLite: " + msg);
    }
  }
  sqlite3* bd_;
  sqlite3_stmt* st_ = nullptr;
};

// Resets a statement when the scope ends, whatever path leaves it.
struct Soltura {
  Comando& c;
  ~Soltura() { c.Solta(); }
};

// The folder holds users' data: a new one is made for the server's user only. An existing one is
// the operator's and keeps its mode; one that anyone may write to (a shared temporary folder) is
// refused, since others could replace the database there.
void PreparaPasta(const std::filesystem::path& pasta) {
  struct stat st {};
  // A missing folder has its parents made first; their errors are ignored because mkdir reports
  // any that matters. EEXIST is accepted in case another process made the folder in between. The
  // second stat loads the mode for the checks below.
  if (::stat(pasta.c_str(), &st) != 0) {
    std::error_code ec;
    if (pasta.has_parent_path()) std::filesystem::create_directories(pasta.parent_path(), ec);
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
      throw ErroDeArmazenamento("não foi possível criar a pasta de estado " + pasta.string() +
                                ": " + std::strerror(errno));
    if (::stat(pasta.c_str(), &st) != 0)
      throw ErroDeArmazenamento("não foi possível criar a pasta de estado " + pasta.string());
  }
  if (!S_ISDIR(st.st_mode))
    throw ErroDeArmazenamento("a pasta de estado " + pasta.string() + " não é uma pasta");
  // Only the write bit for others is refused; a folder that its group may write to passes.
  if (st.st_mode & S_IWOTH)
    throw ErroDeArmazenamento("a pasta de estado " + pasta.string() +
                              " pode ser alterada por qualquer usuário; use uma pasta só do "
                              "servidor (ou uma que ainda não exista, criada com modo 0700)");
}

class ArmazenamentoSQLite final : public Armazenamento {
 public:
  explicit ArmazenamentoSQLite(const std::filesystem::path& pasta) {
    PreparaPasta(pasta);
    arquivo_ = pasta / kArquivoSQLite;
    // SQLITE_OPEN_NOMUTEX gives the connection no locking of its own; mutex_ in each method does
    // that work.
    if (sqlite3_open_v2(arquivo_.c_str(), &bd_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // On an allocation failure bd_ may stay null, and the fixed message is used.
      const std::string msg = bd_ ? sqlite3_errmsg(bd_) : "sem memória";
      sqlite3_close(bd_);
      throw ErroDeArmazenamento("SQLite: " + arquivo_.string() + ": " + msg);
    }
    // From here bd_ is open, so any throw goes through Fecha, which finalises the statements and
    // closes the connection.
    try {
      // Another server process on the same folder waits for the lock instead of failing.
      sqlite3_busy_timeout(bd_, 10000);
      Executa("PRAGMA journal_mode = WAL");
      // Every answered store is on disk before the answer leaves.
      Executa("PRAGMA synchronous = FULL");
      // Erased contents (released or expired codes) are overwritten in the file, not just
      // unlinked from the tree.
      Executa("PRAGMA secure_delete = ON");
      Executa(kEsquema);
      // Each statement is prepared once, so a syntax error stops start-up, not a request.
      grava_ = std::make_unique<Comando>(bd_, kGrava);
      busca_ = std::make_unique<Comando>(bd_, kBusca);
      libera_ = std::make_unique<Comando>(bd_, kLibera);
      apagaDados_ = std::make_unique<Comando>(bd_, kApagaDadosVencidos);
      apagaCodigos_ = std::make_unique<Comando>(bd_, kApagaCodigosMortos);
      apagaEventos_ = std::make_unique<Comando>(bd_, kApagaEventosVelhos);
      registra_ = std::make_unique<Comando>(bd_, kRegistraEvento);
      eventos_ = std::make_unique<Comando>(bd_, kEventos);
      apagaFalhas_ = std::make_unique<Comando>(bd_, kApagaFalhasVelhas);
      registraFalha_ = std::make_unique<Comando>(bd_, kRegistraFalha);
      falhas_ = std::make_unique<Comando>(bd_, kFalhas);
    } catch (...) {
      Fecha();
      throw;
    }
  }
  ~ArmazenamentoSQLite() override { Fecha(); }

  Situacao Grava(const std::string& codigo, const DadosSincronizados& dados,
                 std::int64_t agora) override {
    std::lock_guard<std::mutex> trava(mutex_);
    grava_->Reinicia()
        .Liga(1, codigo)
        .Liga(2, agora)
        .Liga(3, dados.d)
        .Liga(4, dados.t)
        .Liga(5, dados.c)
        .Liga(6, agora - kValidadeDoCodigo)
        .Passo();
    // sqlite3_changes counts the rows changed by the last finished statement: 1 for an insert or a
    // replaced dead row, 0 when a live row was kept. Reading it under mutex_ ties the count to
    // this statement.
    return sqlite3_changes(bd_) == 1 ? Situacao::Ok : Situacao::Ocupado;
  }

  ResultadoDaBusca Busca(const std::string& codigo, std::int64_t agora) override {
    std::lock_guard<std::mutex> trava(mutex_);
    ResultadoDaBusca r;
    Comando& c = busca_->Reinicia().Liga(1, codigo);
    Soltura s{c};
    // Busca stops after the first row, so Soltura ends the run. A missing or used row gives
    // NaoExiste. With agora 300000 the limit is 40800, so criado 40800 is Expirado and 40801 is
    // Ok.
    if (!c.Passo() || c.Inteiro(1) != 0) return r;
    if (c.Inteiro(0) <= agora - kValidadeDoCodigo) {
      r.situacao = Situacao::Expirado;
      return r;
    }
    r.situacao = Situacao::Ok;
    r.dados = {c.Texto(2), c.Texto(3), c.Texto(4)};
    return r;
  }

  Situacao Libera(const std::string& codigo, std::int64_t agora) override {
    std::lock_guard<std::mutex> trava(mutex_);
    // kLibera alone decides. When it changed nothing, kBusca explains: a missing or used row gives
    // NaoExiste, and otherwise the row is unused but too old. mutex_ keeps other calls on this
    // object out between the two, but another process on the same file can still act in between.
    libera_->Reinicia().Liga(1, codigo).Liga(2, agora - kValidadeDoCodigo).Passo();
    if (sqlite3_changes(bd_) == 1) return Situacao::Ok;
    Comando& c = busca_->Reinicia().Liga(1, codigo);
    Soltura s{c};
    if (!c.Passo() || c.Inteiro(1) != 0) return Situacao::NaoExiste;
    return Situacao::Expirado;
  }

  void Expira(std::int64_t agora) override {
    std::lock_guard<std::mutex> trava(mutex_);
    // BEGIN IMMEDIATE takes the write lock at once, so the four steps see one state and commit
    // together. Data is emptied before old rows go, so a row older than kGuardaDeCodigosMortos may
    // be emptied and deleted in the same run. On any error the rollback's own result is ignored
    // and the first error is rethrown.
    Executa("BEGIN IMMEDIATE");
    try {
      apagaDados_->Reinicia().Liga(1, agora - kValidadeDoCodigo).Passo();
      apagaCodigos_->Reinicia().Liga(1, agora - kGuardaDeCodigosMortos).Passo();
      apagaEventos_->Reinicia().Liga(1, agora - kGuardaDeEventos).Passo();
      apagaFalhas_->Reinicia().Liga(1, agora - kGuardaDeFalhas).Passo();
      Executa("COMMIT");
    } catch (...) {
      sqlite3_exec(bd_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  void RegistraFalha(const std::string& chave, std::int64_t agora) override {
    std::lock_guard<std::mutex> trava(mutex_);
    registraFalha_->Reinicia().Liga(1, chave).Liga(2, agora).Passo();
  }
  std::vector<std::int64_t> Falhas(const std::string& chave, std::int64_t desde,
                                   std::size_t limite) override {
    std::lock_guard<std::mutex> trava(mutex_);
    std::vector<std::int64_t> r;
    // limite is bound as a signed 64-bit value. Rows come newest first, and Soltura ends the run
    // even if the loop throws.
    Comando& c = falhas_->Reinicia().Liga(1, chave).Liga(2, desde).Liga(
        3, static_cast<std::int64_t>(limite));
    Soltura s{c};
    while (c.Passo()) r.push_back(c.Inteiro(0));
    return r;
  }

  void RegistraEvento(const EventoDeUso& e) override {
    std::lock_guard<std::mutex> trava(mutex_);
    registra_->Reinicia()
        .Liga(1, e.momento)
        .Liga(2, e.cid)
        .Liga(3, e.an)
        .Liga(4, e.av)
        .Liga(5, e.cd)
        .Passo();
  }

  std::vector<EventoDeUso> Eventos(std::int64_t desde, std::size_t limite) override {
    std::lock_guard<std::mutex> trava(mutex_);
    std::vector<EventoDeUso> r;
    Comando& c = eventos_->Reinicia().Liga(1, desde).Liga(2, static_cast<std::int64_t>(limite));
    Soltura s{c};
    while (c.Passo()) r.push_back({c.Inteiro(0), c.Texto(1), c.Texto(2), c.Texto(3), c.Texto(4)});
    return r;
  }

  // Names only the file path, since SQLite has no password.
  std::string Descricao() const override { return "SQLite em " + arquivo_.string(); }

 private:
  // sqlite3_exec allocates the message it returns, and that message must be freed with
  // sqlite3_free. Without one, the connection's last error is used.
  void Executa(const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(bd_, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
      const std::string msg = erro ? erro : sqlite3_errmsg(bd_);
      sqlite3_free(erro);
      throw ErroDeArmazenamento("SQLite: " + arquivo_.string() + ": " + msg);
    }
  }
  // Statements are finalised before sqlite3_close, which will not close a connection that still
  // has prepared statements. Setting bd_ to null lets Fecha run twice.
  void Fecha() {
    grava_.reset();
    busca_.reset();
    libera_.reset();
    apagaDados_.reset();
    apagaCodigos_.reset();
    apagaEventos_.reset();
    registra_.reset();
    eventos_.reset();
    apagaFalhas_.reset();
    registraFalha_.reset();
    falhas_.reset();
    if (bd_) sqlite3_close(bd_);
    bd_ = nullptr;
  }

  std::filesystem::path arquivo_;
  sqlite3* bd_ = nullptr;
  // Serialises every use of bd_ and of the prepared statements; Descricao reads only arquivo_.
  std::mutex mutex_;
  std::unique_ptr<Comando> grava_, busca_, libera_, apagaDados_, apagaCodigos_, apagaEventos_,
      registra_, eventos_, apagaFalhas_, registraFalha_, falhas_;
};

}  // namespace

std::unique_ptr<Armazenamento> AbreSQLite(const std::filesystem::path& pastaDeEstado) {
  return std::make_unique<ArmazenamentoSQLite>(pastaDeEstado);
}

}  // namespace trelix::servidor
