// The PostgreSQL store: a small pool of libpq connections, one borrowed per operation. Every
// operation is a single statement (its own transaction), so several servers on one database
// decide each store and each release exactly once.
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/armazenamento.h"

namespace trelix::servidor {

namespace {

// Serialised by an advisory lock: two servers starting together would otherwise race inside
// CREATE TABLE IF NOT EXISTS.
const char* const kEsquema = R"(
SELECT pg_advisory_xact_lock(861420);
CREATE TABLE IF NOT EXISTS codigos_de_sincronizacao (
  codigo TEXT PRIMARY KEY,
  criado BIGINT NOT NULL,
  usado BOOLEAN NOT NULL DEFAULT FALSE,
  d TEXT NOT NULL,
  t TEXT NOT NULL,
  c TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS codigos_por_criacao ON codigos_de_sincronizacao (criado);
CREATE TABLE IF NOT EXISTS eventos_de_uso (
  id BIGSERIAL PRIMARY KEY,
  momento BIGINT NOT NULL,
  cid TEXT NOT NULL,
  an TEXT NOT NULL,
  av TEXT NOT NULL,
  cd TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS eventos_por_momento ON eventos_de_uso (momento);
CREATE TABLE IF NOT EXISTS falhas_por_endereco (
  id BIGSERIAL PRIMARY KEY,
  chave TEXT NOT NULL,
  momento BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS falhas_por_chave ON falhas_por_endereco (chave, momento);
)";

// $1 to $5 are the code, the creation time and the three fields, and $6 is agora minus
// kValidadeDoCodigo. A clashing row is overwritten only when it is used or was created at or
// before $6. Otherwise the WHERE leaves it alone, no row is affected, and Grava answers Ocupado.
// With agora 300000 the limit is 40800: a row created at 40800 is replaced, one created at 40801
// is not.
const char* const kGrava = R"(
INSERT INTO codigos_de_sincronizacao AS v (codigo, criado, usado, d, t, c)
VALUES ($1, $2, FALSE, $3, $4, $5)
ON CONFLICT (codigo) DO UPDATE
  SET criado = EXCLUDED.criado, usado = FALSE, d = EXCLUDED.d, t = EXCLUDED.t, c = EXCLUDED.c
  WHERE v.usado OR v.criado <= $6
)";
const char* const kBusca =
    "SELECT criado, usado, d, t, c FROM codigos_de_sincronizacao WHERE codigo = $1";
// Only an unused row created after $2 is touched, so when two servers release one code at once,
// the second finds usado already true and changes nothing. t is kept, but Busca never returns it
// from a used row.
const char* const kLibera = R"(
UPDATE codigos_de_sincronizacao SET usado = TRUE, d = '', c = ''
WHERE codigo = $1 AND NOT usado AND criado > $2
)";
// $1 is the validity limit, $2 the limit for dead rows, $3 for events and $4 for failures. All
// four changes are one statement, so they commit together. The dados update takes only rows newer
// than $2, so it never touches a row that the codigos delete removes in the same statement. The
// final SELECT makes the statement return rows, which Executa expects as PGRES_TUPLES_OK.
const char* const kExpira = R"(
WITH dados AS (
  UPDATE codigos_de_sincronizacao SET d = '', c = ''
  WHERE criado <= $1 AND criado > $2 AND (d <> '' OR c <> '') RETURNING 1
), codigos AS (
  DELETE FROM codigos_de_sincronizacao WHERE criado <= $2 RETURNING 1
), eventos AS (
  DELETE FROM eventos_de_uso WHERE momento <= $3 RETURNING 1
), falhas AS (
  DELETE FROM falhas_por_endereco WHERE momento <= $4 RETURNING 1
)
SELECT (SELECT count(*) FROM dados), (SELECT count(*) FROM codigos), (SELECT count(*) FROM eventos),
       (SELECT count(*) FROM falhas)
)";
const char* const kRegistraFalha =
    "INSERT INTO falhas_por_endereco (chave, momento) VALUES ($1, $2)";
const char* const kFalhas =
    "SELECT momento FROM falhas_por_endereco WHERE chave = $1 AND momento > $2 "
    "ORDER BY momento DESC LIMIT $3";
const char* const kRegistraEvento =
    "INSERT INTO eventos_de_uso (momento, cid, an, av, cd) VALUES ($1, $2, $3, $4, $5)";
// Inclusive on $1, unlike the strict bound of kFalhas, and ordered by the BIGSERIAL id rather than
// by momento.
const char* const kEventos =
    "SELECT momento, cid, an, av, cd FROM eventos_de_uso WHERE momento >= $1 ORDER BY id "
    "LIMIT $2";

// Clears its PGresult on every return or throw. Copying is deleted so that no result is cleared
// twice.
struct Resultado {
  PGresult* r = nullptr;
  explicit Resultado(PGresult* p) : r(p) {}
  ~Resultado() { PQclear(r); }
  Resultado(const Resultado&) = delete;
  Resultado& operator=(const Resultado&) = delete;
};

// Strips the trailing newlines and spaces from libpq messages so that each fits in one error line;
// a null pointer gives an empty string.
std::string SemQuebraFinal(const char* texto) {
  std::string s = texto ? texto : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

class ArmazenamentoPostgreSQL final : public Armazenamento {
 public:
  ArmazenamentoPostgreSQL(const std::string& uri, int conexoes) : uri_(uri) {
    // With no connection in livres_, every Emprestimo would wait forever, so at least one is
    // opened.
    if (conexoes < 1) conexoes = 1;
    try {
      // Every connection is opened here, so a wrong URI or a refused login fails at start-up, not
      // at the first request.
      for (int i = 0; i < conexoes; ++i) livres_.push_back(Conecta());
      // PQexec runs the whole multi-statement string as one implicit transaction, so the advisory
      // lock taken by its first statement is held until the last index exists.
      Resultado r(PQexec(livres_.front(), kEsquema));
      if (PQresultStatus(r.r) != PGRES_TUPLES_OK && PQresultStatus(r.r) != PGRES_COMMAND_OK)
        throw ErroDeArmazenamento("PostgreSQL: " + SemQuebraFinal(PQresultErrorMessage(r.r)));
      PGconn* c = livres_.front();
      // Built only from host, port and database name, so the password in the URI stays out of the
      // log; each part becomes "?" when libpq gives none.
      descricao_ = std::string("PostgreSQL em ") + (PQhost(c) ? PQhost(c) : "?") + ":" +
                   (PQport(c) ? PQport(c) : "?") + ", base " + (PQdb(c) ? PQdb(c) : "?");
    } catch (...) {
      for (PGconn* c : livres_) PQfinish(c);
      throw;
    }
  }
  ~ArmazenamentoPostgreSQL() override {
    for (PGconn* c : livres_) PQfinish(c);
  }

  // PQcmdTuples gives the affected row count as text: "1" for an insert or a replaced dead row,
  // "0" when a live row was kept.
  Situacao Grava(const std::string& codigo, const DadosSincronizados& dados,
                 std::int64_t agora) override {
    const std::string criado = std::to_string(agora);
    const std::string limite = std::to_string(agora - kValidadeDoCodigo);
    Emprestimo e(*this);
    Resultado r(e.Executa(kGrava,
                          {codigo.c_str(), criado.c_str(), dados.d.c_str(), dados.t.c_str(),
                           dados.c.c_str(), limite.c_str()},
                          PGRES_COMMAND_OK));
    return std::string(PQcmdTuples(r.r)) == "1" ? Situacao::Ok : Situacao::Ocupado;
  }

  // A missing row or a used one (libpq writes true as "t") keeps the default NaoExiste. An unused
  // row at or before the validity limit is Expirado.
  ResultadoDaBusca Busca(const std::string& codigo, std::int64_t agora) override {
    Emprestimo e(*this);
    Resultado r(e.Executa(kBusca, {codigo.c_str()}, PGRES_TUPLES_OK));
    ResultadoDaBusca b;
    if (PQntuples(r.r) != 1 || std::string(PQgetvalue(r.r, 0, 1)) == "t") return b;
    if (std::stoll(PQgetvalue(r.r, 0, 0)) <= agora - kValidadeDoCodigo) {
      b.situacao = Situacao::Expirado;
      return b;
    }
    b.situacao = Situacao::Ok;
    b.dados = {Campo(r.r, 2), Campo(r.r, 3), Campo(r.r, 4)};
    return b;
  }

  // kLibera alone decides the release. Only when it changed nothing does kBusca, on the same
  // connection, tell why: a missing or used row gives NaoExiste, and an unused one can only be
  // past its validity. The two statements are separate, so the answer describes the row as it
  // stands at the second one.
  Situacao Libera(const std::string& codigo, std::int64_t agora) override {
    const std::string limite = std::to_string(agora - kValidadeDoCodigo);
    Emprestimo e(*this);
    {
      Resultado r(e.Executa(kLibera, {codigo.c_str(), limite.c_str()}, PGRES_COMMAND_OK));
      if (std::string(PQcmdTuples(r.r)) == "1") return Situacao::Ok;
    }
    Resultado r(e.Executa(kBusca, {codigo.c_str()}, PGRES_TUPLES_OK));
    if (PQntuples(r.r) != 1 || std::string(PQgetvalue(r.r, 0, 1)) == "t")
      return Situacao::NaoExiste;
    return Situacao::Expirado;
  }

  void Expira(std::int64_t agora) override {
    const std::string a = std::to_string(agora - kValidadeDoCodigo);
    const std::string b = std::to_string(agora - kGuardaDeCodigosMortos);
    const std::string c = std::to_string(agora - kGuardaDeEventos);
    const std::string f = std::to_string(agora - kGuardaDeFalhas);
    Emprestimo e(*this);
    Resultado r(e.Executa(kExpira, {a.c_str(), b.c_str(), c.c_str(), f.c_str()}, PGRES_TUPLES_OK));
  }

  void RegistraFalha(const std::string& chave, std::int64_t agora) override {
    const std::string momento = std::to_string(agora);
    Emprestimo e(*this);
    Resultado r(e.Executa(kRegistraFalha, {chave.c_str(), momento.c_str()}, PGRES_COMMAND_OK));
  }

  std::vector<std::int64_t> Falhas(const std::string& chave, std::int64_t desde,
                                   std::size_t limite) override {
    const std::string d = std::to_string(desde);
    const std::string l = std::to_string(limite);
    Emprestimo e(*this);
    Resultado r(e.Executa(kFalhas, {chave.c_str(), d.c_str(), l.c_str()}, PGRES_TUPLES_OK));
    std::vector<std::int64_t> v;
    for (int i = 0; i < PQntuples(r.r); ++i) v.push_back(std::stoll(PQgetvalue(r.r, i, 0)));
    return v;
  }

  void RegistraEvento(const EventoDeUso& ev) override {
    const std::string momento = std::to_string(ev.momento);
    Emprestimo e(*this);
    Resultado r(
        e.Executa(kRegistraEvento,
                  {momento.c_str(), ev.cid.c_str(), ev.an.c_str(), ev.av.c_str(), ev.cd.c_str()},
                  PGRES_COMMAND_OK));
  }

  std::vector<EventoDeUso> Eventos(std::int64_t desde, std::size_t limite) override {
    const std::string d = std::to_string(desde);
    const std::string l = std::to_string(limite);
    Emprestimo e(*this);
    Resultado r(e.Executa(kEventos, {d.c_str(), l.c_str()}, PGRES_TUPLES_OK));
    std::vector<EventoDeUso> v;
    for (int i = 0; i < PQntuples(r.r); ++i)
      v.push_back({std::stoll(PQgetvalue(r.r, i, 0)), PQgetvalue(r.r, i, 1), PQgetvalue(r.r, i, 2),
                   PQgetvalue(r.r, i, 3), PQgetvalue(r.r, i, 4)});
    return v;
  }

  std::string Descricao() const override { return descricao_; }

 private:
  static std::string Campo(PGresult* r, int col) {
    return std::string(PQgetvalue(r, 0, col), static_cast<std::size_t>(PQgetlength(r, 0, col)));
  }

  // PQconnectdb returns null only when it cannot allocate. Any other failure comes back as a
  // connection with a bad status, and its message is copied before PQfinish frees it.
  PGconn* Conecta() {
    PGconn* c = PQconnectdb(uri_.c_str());
    if (!c) throw ErroDeArmazenamento("PostgreSQL: sem memória");
    if (PQstatus(c) != CONNECTION_OK) {
      const std::string msg = SemQuebraFinal(PQerrorMessage(c));
      PQfinish(c);
      throw ErroDeArmazenamento("PostgreSQL: " + msg);
    }
    // Texts are stored and given back as UTF-8 whatever the database's default.
    if (PQsetClientEncoding(c, "UTF8") != 0) {
      PQfinish(c);
      throw ErroDeArmazenamento("PostgreSQL: a base não aceita a codificação UTF8");
    }
    return c;
  }

  // A connection taken from the pool for one operation and given back at the end. A broken
  // connection is reset before its statement is sent, never after: a statement whose outcome is
  // unknown is not sent again.
  class Emprestimo {
   public:
    // Blocks until a connection is free; it takes the most recently returned one.
    explicit Emprestimo(ArmazenamentoPostgreSQL& a) : a_(a) {
      std::unique_lock<std::mutex> trava(a_.mutex_);
      a_.livre_.wait(trava, [&] { return !a_.livres_.empty(); });
      c_ = a_.livres_.back();
      a_.livres_.pop_back();
    }
    // The connection goes back even after an error. notify_one runs after the lock is released, so
    // the woken thread can take the mutex at once.
    ~Emprestimo() {
      {
        std::lock_guard<std::mutex> trava(a_.mutex_);
        a_.livres_.push_back(c_);
      }
      a_.livre_.notify_one();
    }
    Emprestimo(const Emprestimo&) = delete;
    Emprestimo& operator=(const Emprestimo&) = delete;

    // Parameters go as text with no declared types, and results come back as text. The connection
    // is checked and reset only before sending, so a statement whose reply was lost is never sent
    // twice. A broken connection returns to the pool for the next borrower to reset.
    PGresult* Executa(const char* sql, std::vector<const char*> parametros,
                      ExecStatusType esperado) {
      if (PQstatus(c_) != CONNECTION_OK) PQreset(c_);
      if (PQstatus(c_) != CONNECTION_OK)
        throw ErroDeArmazenamento("PostgreSQL: " + SemQuebraFinal(PQerrorMessage(c_)));
      PGresult* r = PQexecParams(c_, sql, static_cast<int>(parametros.size()), nullptr,
                                 parametros.data(), nullptr, nullptr, 0);
      if (PQresultStatus(r) != esperado) {
        const std::string msg =
            r ? SemQuebraFinal(PQresultErrorMessage(r)) : SemQuebraFinal(PQerrorMessage(c_));
        PQclear(r);
        throw ErroDeArmazenamento("PostgreSQL: " + msg);
      }
      return r;
    }

   private:
    ArmazenamentoPostgreSQL& a_;
    PGconn* c_ = nullptr;
  };

  std::string uri_;
  std::string descricao_;
  // Guards livres_ only; statements run outside it, each on its borrowed connection.
  std::mutex mutex_;
  std::condition_variable livre_;
  std::vector<PGconn*> livres_;
};

}  // namespace

// rfind from position 0 compares only at the start, so this tests the prefix.
bool EhUriPostgreSQL(const std::string& uri) {
  return uri.rfind("postgresql://", 0) == 0 || uri.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Armazenamento> AbrePostgreSQL(const std::string& uri, int conexoes) {
  if (!EhUriPostgreSQL(uri))
    throw ErroDeArmazenamento("endereço de base não reconhecido (use postgresql://...)");
  return std::make_unique<ArmazenamentoPostgreSQL>(uri, conexoes);
}

}  // namespace trelix::servidor
