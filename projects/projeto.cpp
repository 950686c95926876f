/*
 * Keeps a project in one SQLite file: a single project row, elements with a unique upper-cased
 * name key, their fields in typed order, and at most one result for each element. Projeto owns the
 * connection. Abre first judges the file read-only, by header, quick_check and version, before
 * opening it for writing, and Cria builds the schema in one transaction. Every change runs in a
 * BEGIN IMMEDIATE transaction, and edits take the Elemento as read, raising its revision only if
 * nothing changed it since. A field edit also raises the field revision, so an older stored result
 * then reads as out of date.
 */
#include "projects/projeto.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "core/digitacao.h"
#include "core/texto.h"
#include "modules/registro.h"

namespace trelix::projetos {

namespace {

// How long a statement waits for a lock held by another connection before it fails with
// SQLITE_BUSY. Falha reports that as the project being in use.
constexpr int kEsperaPorOutroProgramaMs = 5000;

// The projeto table has one row, with its id forced to 1. elemento.chave is the upper-cased name
// and is UNIQUE. revisao counts every change, while revisao_campos counts only field changes.
// campo keeps the typed order in posicao, with one row per name. Fields and results are deleted
// with their element by ON DELETE CASCADE, which works only with foreign_keys ON on the
// connection.
constexpr const char* kEsquema = R"sql(
CREATE TABLE projeto (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  obra TEXT NOT NULL DEFAULT '', cliente TEXT NOT NULL DEFAULT '',
  endereco TEXT NOT NULL DEFAULT '', engenheiro TEXT NOT NULL DEFAULT '',
  registro TEXT NOT NULL DEFAULT '', notas TEXT NOT NULL DEFAULT '',
  unidades_si INTEGER NOT NULL DEFAULT 0,
  criado TEXT NOT NULL, modificado TEXT NOT NULL);
CREATE TABLE elemento (
  id INTEGER PRIMARY KEY,
  nome TEXT NOT NULL,
  chave TEXT NOT NULL UNIQUE,
  grupo TEXT NOT NULL DEFAULT '',
  ordem INTEGER NOT NULL DEFAULT 0,
  modulo INTEGER NOT NULL,
  painel INTEGER NOT NULL DEFAULT 0,
  revisao INTEGER NOT NULL DEFAULT 1,
  revisao_campos INTEGER NOT NULL DEFAULT 1,
  criado TEXT NOT NULL, modificado TEXT NOT NULL);
CREATE INDEX elemento_grupo ON elemento (grupo, ordem);
CREATE TABLE campo (
  elemento INTEGER NOT NULL REFERENCES elemento(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  nome TEXT NOT NULL,
  texto TEXT NOT NULL,
  PRIMARY KEY (elemento, nome));
CREATE TABLE resultado (
  elemento INTEGER PRIMARY KEY REFERENCES elemento(id) ON DELETE CASCADE,
  quando TEXT NOT NULL,
  revisao_campos INTEGER NOT NULL,
  situacao INTEGER NOT NULL,
  motivo TEXT NOT NULL, resumo TEXT NOT NULL,
  valores TEXT NOT NULL, memoria TEXT NOT NULL);
)sql";

// Turns the connection's last error into ErroDeProjeto. Corrupt or not-a-database, busy or locked,
// and disk full get fixed messages, and anything else carries the context and SQLite's own text.
// AbreBanco turns extended codes off, so these primary codes compare directly.
[[noreturn]] void Falha(sqlite3* db, const std::string& contexto) {
  const int codigo = db ? sqlite3_errcode(db) : SQLITE_ERROR;
  if (codigo == SQLITE_NOTADB || codigo == SQLITE_CORRUPT)
    throw ErroDeProjeto(kTextoProjetoDanificado, true);
  if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
    throw ErroDeProjeto("O PROJETO ESTÁ EM USO POR OUTRO PROGRAMA; TENTE DE NOVO", true);
  if (codigo == SQLITE_FULL) throw ErroDeProjeto("DISCO CHEIO: O PROJETO NÃO FOI ALTERADO", true);
  throw ErroDeProjeto(contexto + ": " + (db ? sqlite3_errmsg(db) : "erro do SQLite"), true);
}

// One prepared statement; binds by position from 1.
class Comando {
 public:
  Comando(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) Falha(db, "Projeto");
  }
  ~Comando() { sqlite3_finalize(st_); }
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;

  Comando& Liga(int i, std::string_view t) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the bound view may refer to a temporary,
    // such as a ChaveDoNome result passed inside a call chain.
    sqlite3_bind_text(st_, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Comando& Liga(int i, std::int64_t v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  Comando& Liga(int i, int v) { return Liga(i, static_cast<std::int64_t>(v)); }
  // True while there is a row.
  bool Passo() {
    const int r = sqlite3_step(st_);
    if (r == SQLITE_ROW) return true;
    // Any other code throws through Falha, so callers never see a failed step as the end of the
    // rows.
    if (r == SQLITE_DONE) return false;
    Falha(db_, "Projeto");
  }
  void Executa() {
    while (Passo()) {
    }
  }
  // Needed before the same statement runs again. Bindings are cleared too, so every parameter must
  // be bound again for each run, as GravaCampos does.
  void Reinicia() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  std::string Texto(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    // Uses the byte count, so the length is kept even with an embedded NUL. A NULL column reads as
    // empty text.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, c))) : std::string();
  }
  std::int64_t Inteiro(int c) const { return sqlite3_column_int64(st_, c); }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

// Runs one or more statements, such as the whole schema. SQLite's message is freed, and Falha
// reads the error from the connection instead.
void Executa(sqlite3* db, const char* sql) {
  char* erro = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
    sqlite3_free(erro);
    Falha(db, "Projeto");
  }
}

// The first column of the first row, or 0 when there is no row.
int Inteiro(sqlite3* db, const char* sql) {
  Comando c(db, sql);
  return c.Passo() ? static_cast<int>(c.Inteiro(0)) : 0;
}

// BEGIN IMMEDIATE ... COMMIT; rolled back when left by an exception.
class Transacao {
 public:
  // IMMEDIATE takes the write lock when the transaction begins, so a busy file fails before
  // anything is read or written.
  explicit Transacao(sqlite3* db) : db_(db) { Executa(db_, "BEGIN IMMEDIATE"); }
  ~Transacao() {
    // The rollback's result is ignored, since a destructor may run while an exception is in
    // flight.
    if (!feita_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Confirma() {
    Executa(db_, "COMMIT");
    // Set only after COMMIT succeeds, so a failed commit is still rolled back by the destructor.
    feita_ = true;
  }

 private:
  sqlite3* db_;
  bool feita_ = false;
};

// Stored as a JSON array of [name, value, unit]. Invalid UTF-8 is replaced rather than thrown
// while dumping.
std::string ValoresEmTexto(const std::vector<ValorNomeado>& valores) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& v : valores) j.push_back({v.nome, v.valor, v.unidade});
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<ValorNomeado> ValoresDoTexto(const std::string& texto) {
  std::vector<ValorNomeado> r;
  // Parsing with exceptions off gives a discarded value instead of throwing, so unreadable text
  // yields an empty list. Malformed entries are skipped one at a time.
  const auto j = nlohmann::json::parse(texto, nullptr, false);
  if (!j.is_array()) return r;
  for (const auto& v : j)
    if (v.is_array() && v.size() == 3 && v[0].is_string() && v[1].is_number() && v[2].is_string())
      r.push_back({v[0].get<std::string>(), v[1].get<double>(), v[2].get<std::string>()});
  return r;
}

std::string MemoriaEmTexto(const std::vector<std::string>& memoria) {
  return nlohmann::json(memoria).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::string> MemoriaDoTexto(const std::string& texto) {
  // Same lenient parse as the values: anything that is not an array of strings leaves lines out
  // instead of failing.
  const auto j = nlohmann::json::parse(texto, nullptr, false);
  std::vector<std::string> r;
  if (j.is_array())
    for (const auto& l : j)
      if (l.is_string()) r.push_back(l.get<std::string>());
  return r;
}

// Decodes one UTF-8 code point at s[i]; advances i. False on a malformed sequence.
bool ProximoCodigo(std::string_view s, size_t& i, char32_t& c) {
  // Same length and continuation rules as a plain UTF-8 check. The decoded value must also reach
  // the minimum for its length, which refuses overlong forms, stay within U+10FFFF and not be a
  // surrogate. For the bytes C3 A9, n is 1 and c is (0x03 << 6) | 0x29 = 0xE9.
  const auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) return false;
  c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((t >> 6) != 2) return false;
    c = (c << 6) | (t & 0x3F);
  }
  static constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
  if (c < kMinimo[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  // i moves only on success, so on failure it still points at the bad sequence.
  i += static_cast<size_t>(n) + 1;
  return true;
}

void VerificaNome(std::string_view nome) {
  if (std::string p = ProblemaDoNome(nome); !p.empty()) throw ErroDeProjeto(p);
}

std::string Duplicado(std::string_view nome) {
  return "JÁ EXISTE UM ELEMENTO CHAMADO \"" + std::string(nome) + "\" NESTE PROJETO";
}

[[noreturn]] void Alterado(std::string_view nome) {
  throw ErroDeProjeto("O ELEMENTO \"" + std::string(nome) +
                      "\" FOI ALTERADO POR OUTRO PROGRAMA DEPOIS DE LIDO: ABRA-O DE NOVO; NADA "
                      "FOI GRAVADO");
}

// exceto leaves the element itself out, so renaming to another case of its own name passes. Insere
// passes 0, because the new element has no id yet.
bool NomeEmUso(sqlite3* db, std::string_view nome, std::int64_t exceto) {
  Comando c(db, "SELECT 1 FROM elemento WHERE chave = ?1 AND id <> ?2");
  c.Liga(1, ChaveDoNome(nome)).Liga(2, exceto);
  return c.Passo();
}

// One more than the highest position in the group, or 1 for an empty or new group. Positions 1, 2
// and 5 give 6.
int ProximaOrdem(sqlite3* db, std::string_view grupo) {
  Comando c(db, "SELECT COALESCE(MAX(ordem), 0) + 1 FROM elemento WHERE grupo = ?1");
  c.Liga(1, grupo);
  c.Passo();
  return static_cast<int>(c.Inteiro(0));
}

// Replaces all the element's field rows inside the caller's transaction. posicao counts from 1 in
// the given order, so LeElementos reads the fields back in that order.
void GravaCampos(sqlite3* db, std::int64_t id, const Campos& campos) {
  Comando apaga(db, "DELETE FROM campo WHERE elemento = ?1");
  apaga.Liga(1, id).Executa();
  Comando c(db, "INSERT INTO campo (elemento, posicao, nome, texto) VALUES (?1, ?2, ?3, ?4)");
  int posicao = 1;
  for (const auto& [nome, texto] : campos) {
    c.Liga(1, id).Liga(2, posicao++).Liga(3, nome).Liga(4, texto).Executa();
    c.Reinicia();
  }
}

// Checks the name's form, then normalizes the fields through CamposParaGuardar, then checks the
// key for a duplicate, all before any row is written. The new row takes revision 1 and field
// revision 1 from the schema defaults and goes last in its group.
std::int64_t Insere(sqlite3* db, const NovoElemento& novo, const std::string& agora) {
  VerificaNome(novo.nome);
  const Campos campos = CamposParaGuardar(novo.modulo, novo.painel, novo.campos);
  if (NomeEmUso(db, novo.nome, 0)) throw ErroDeProjeto(Duplicado(novo.nome));
  Comando c(db,
            "INSERT INTO elemento (nome, chave, grupo, ordem, modulo, painel, criado, modificado) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)");
  c.Liga(1, novo.nome).Liga(2, ChaveDoNome(novo.nome)).Liga(3, novo.grupo);
  c.Liga(4, ProximaOrdem(db, novo.grupo)).Liga(5, novo.modulo).Liga(6, novo.painel).Liga(7, agora);
  c.Executa();
  // The rowid of the insert just made on this connection, which the field rows need.
  const std::int64_t id = sqlite3_last_insert_rowid(db);
  GravaCampos(db, id, campos);
  return id;
}

void InsereResultado(sqlite3* db, std::int64_t id, const ResultadoEmTexto& t) {
  const ResultadoDoElemento& r = t.resultado;
  // OR REPLACE works through the primary key, so an element holds at most one result and a new one
  // replaces the old.
  Comando c(db,
            "INSERT OR REPLACE INTO resultado (elemento, quando, revisao_campos, situacao, motivo, "
            "resumo, valores, memoria) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  c.Liga(1, id).Liga(2, r.quando).Liga(3, r.revisaoDosCampos).Liga(4, static_cast<int>(r.situacao));
  c.Liga(5, r.motivo).Liga(6, r.resumo).Liga(7, t.valores).Liga(8, t.memoria).Executa();
}

// Raises the revision of a row read at `lido.revisao`; refuses when someone changed it since.
void Avanca(sqlite3* db, const Elemento& lido, bool campos, const std::string& agora) {
  Comando c(db,
            "UPDATE elemento SET revisao = revisao + 1, revisao_campos = revisao_campos + ?3, "
            "modificado = ?4 WHERE id = ?1 AND revisao = ?2");
  c.Liga(1, lido.id).Liga(2, lido.revisao).Liga(3, campos ? 1 : 0).Liga(4, agora).Executa();
  if (sqlite3_changes(db) == 0) Alterado(lido.nome);
}

// An empty chave reads every element, otherwise only the one with that key. Without comMemoria an
// empty memory is selected, so listings do not load long memories. Fields come from a second query
// and are attached by id through porId.
std::vector<Elemento> LeElementos(sqlite3* db, std::string_view chave, bool comMemoria) {
  std::string sql =
      "SELECT e.id, e.nome, e.grupo, e.ordem, e.modulo, e.painel, e.revisao, e.revisao_campos, "
      "e.criado, e.modificado, r.quando, r.revisao_campos, r.situacao, r.motivo, r.resumo, "
      "r.valores, ";
  sql += comMemoria ? "r.memoria" : "''";
  sql += " FROM elemento e LEFT JOIN resultado r ON r.elemento = e.id";
  if (!chave.empty()) sql += " WHERE e.chave = ?1";
  // Groups in the order they were first used (floors are added bottom up), then by position.
  sql += " ORDER BY (SELECT MIN(g.id) FROM elemento g WHERE g.grupo = e.grupo), e.ordem, e.id";
  std::vector<Elemento> r;
  std::map<std::int64_t, size_t> porId;
  {
    Comando c(db, sql.c_str());
    if (!chave.empty()) c.Liga(1, chave);
    while (c.Passo()) {
      Elemento e;
      e.id = c.Inteiro(0);
      e.nome = c.Texto(1);
      e.grupo = c.Texto(2);
      e.ordem = static_cast<int>(c.Inteiro(3));
      e.modulo = static_cast<int>(c.Inteiro(4));
      e.painel = static_cast<int>(c.Inteiro(5));
      e.revisao = c.Inteiro(6);
      e.revisaoDosCampos = c.Inteiro(7);
      e.criado = c.Texto(8);
      e.modificado = c.Texto(9);
      // resultado.quando is NOT NULL, so empty text here means the LEFT JOIN found no result row.
      if (!c.Texto(10).empty()) {
        ResultadoDoElemento res;
        res.quando = c.Texto(10);
        res.revisaoDosCampos = c.Inteiro(11);
        // The situation is stored as the enum's integer value and cast back here.
        res.situacao = static_cast<SituacaoDoElemento>(c.Inteiro(12));
        res.motivo = c.Texto(13);
        res.resumo = c.Texto(14);
        res.valores = ValoresDoTexto(c.Texto(15));
        res.memoria = MemoriaDoTexto(c.Texto(16));
        e.resultado = std::move(res);
      }
      porId[e.id] = r.size();
      r.push_back(std::move(e));
    }
  }
  // The fields query is skipped when no element matched.
  if (r.empty()) return r;
  std::string sqlCampos = "SELECT elemento, nome, texto FROM campo";
  if (!chave.empty()) sqlCampos += " WHERE elemento = ?1";
  sqlCampos += " ORDER BY elemento, posicao";
  Comando c(db, sqlCampos.c_str());
  // chave is UNIQUE, so a key matches at most one element and its fields are filtered by that id.
  if (!chave.empty()) c.Liga(1, r.front().id);
  while (c.Passo()) {
    auto it = porId.find(c.Inteiro(0));
    // Rows of elements not read above are ignored.
    if (it != porId.end()) r[it->second].campos.emplace_back(c.Texto(1), c.Texto(2));
  }
  return r;
}

// The file read as it stands, without locks, journals or WAL files: judging a file must not
// create anything beside it.
std::string UriImutavel(const std::filesystem::path& arquivo) {
  std::string r = "file:";
  for (unsigned char c : std::filesystem::absolute(arquivo).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~' || c >= 0x80) {
      r += static_cast<char>(c);
    } else {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      r += b;
    }
  }
  return r + "?immutable=1";
}

// A failed open may still return a handle, which is closed here. A null handle means SQLite could
// not get memory.
sqlite3* AbreBanco(const std::string& arquivo, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(arquivo.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    const std::string erro = db ? sqlite3_errmsg(db) : "sem memória";
    sqlite3_close(db);
    throw ErroDeProjeto("NÃO FOI POSSÍVEL ABRIR O PROJETO " + arquivo + ": " + erro, true);
  }
  sqlite3_busy_timeout(db, kEsperaPorOutroProgramaMs);
  // Primary codes only, so Falha's comparisons with SQLITE_BUSY, SQLITE_CORRUPT and the rest hold.
  sqlite3_extended_result_codes(db, 0);
  return db;
}

// An SQLite file whose header carries our application id.
bool CabecalhoDeProjeto(const std::filesystem::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  unsigned char h[100] = {};
  // A file shorter than the 100-byte header is not a project.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  if (std::memcmp(h, "SQLite format 3", 16) != 0) return false;
  const std::uint32_t id = (std::uint32_t{h[68]} << 24) | (std::uint32_t{h[69]} << 16) |
                           (std::uint32_t{h[70]} << 8) | std::uint32_t{h[71]};
  return id == static_cast<std::uint32_t>(kIdentificacaoDoArquivo);
}

}  // namespace

// Derived when read. No result means not computed, and a result of another field revision is out
// of date (fields at 3, result at 2). Otherwise the stored situation is used.
SituacaoDoElemento Elemento::Situacao() const {
  if (!resultado) return SituacaoDoElemento::NaoCalculado;
  if (resultado->revisaoDosCampos != revisaoDosCampos) return SituacaoDoElemento::Desatualizado;
  return resultado->situacao;
}

// UTC in the form YYYY-MM-DD HH:MM:SS, so times sort correctly as text.
std::string Agora() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d %H:%M:%S", &tm);
  return b;
}

// These names are what a copy holds, and SituacaoDoNome in the importer matches them back. Values
// outside the enumerators give an empty name.
const char* NomeDaSituacao(SituacaoDoElemento s) {
  switch (s) {
    case SituacaoDoElemento::NaoCalculado:
      return "nao_calculado";
    case SituacaoDoElemento::Concluido:
      return "concluido";
    case SituacaoDoElemento::Interrompido:
      return "interrompido";
    case SituacaoDoElemento::Instabilidade:
      return "instabilidade";
    case SituacaoDoElemento::Desatualizado:
      return "desatualizado";
  }
  return "";
}

// Checks in this order: empty, UTF-8 form, control characters (C0, DEL and C1) and the line and
// paragraph separators, length, then a plain space at either end. Length counts code points, not
// bytes, so "AÇÃO" counts 4.
std::string ProblemaDoNome(std::string_view nome) {
  if (nome.empty()) return "O NOME DO ELEMENTO NÃO PODE FICAR VAZIO";
  size_t i = 0, n = 0;
  char32_t c = 0;
  while (i < nome.size()) {
    if (!ProximoCodigo(nome, i, c)) return "O NOME DO ELEMENTO NÃO É UM TEXTO UTF-8 VÁLIDO";
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
      return "O NOME DO ELEMENTO TEM UM CARACTERE QUE NÃO SE IMPRIME";
    ++n;
  }
  if (n > 40) return "O NOME DO ELEMENTO TEM MAIS DE 40 CARACTERES";
  if (nome.front() == ' ' || nome.back() == ' ')
    return "O NOME DO ELEMENTO NÃO PODE COMEÇAR NEM TERMINAR COM ESPAÇO";
  return "";
}

// The upper-cased name is an element's identity: it is the UNIQUE chave column and is used for
// every lookup and duplicate check.
std::string ChaveDoNome(std::string_view nome) {
  return Maiusculas(nome);
}

// Typing errors become project errors, and other exceptions pass through unchanged. With no fields
// it checks only the module and the panel.
void ValidaElemento(int modulo, int painel, const Campos& campos) {
  const DefinicaoDoModulo* m = ModuloRegistrado(modulo);
  if (!m) throw ErroDeProjeto("MÓDULO DESCONHECIDO: " + std::to_string(modulo));
  const auto paineis = m->Paineis();
  if (painel < 0 || painel >= static_cast<int>(paineis.size()))
    throw ErroDeProjeto("O MÓDULO " + std::to_string(modulo) + " NÃO TEM O PAINEL " +
                        std::to_string(painel));
  try {
    Digitacao d(paineis[static_cast<size_t>(painel)]);
    d.DigitaElemento(campos);
  } catch (const ErroDeDigitacao& e) {
    throw ErroDeProjeto(e.what());
  }
}

// Replays the typed sequence and reduces it to one entry per field, keeping its first position and
// latest text. A field typed before the last change of the unit switch, and not typed again since,
// is rewritten with TextoDoCampo of its current state. The switch is then moved to the front, so
// it is typed first when the list is replayed.
Campos CamposParaGuardar(int modulo, int painel, const Campos& digitados) {
  ValidaElemento(modulo, painel, {});
  const auto paineis = ModuloRegistrado(modulo)->Paineis();
  Digitacao d(paineis[static_cast<size_t>(painel)]);
  const std::string chave = d.entradas().ChaveDeUnidades();
  Campos r;
  std::vector<bool> antesDaChave;  // typed last before the latest turn of the switch
  try {
    for (const auto& [nome, texto] : digitados) {
      // The SI state before this entry, so a change caused by the switch can be seen.
      const bool si = d.entradas().UnidadesSI();
      d.Digita(nome, texto);
      auto it = std::find_if(r.begin(), r.end(), [&](const auto& c) { return c.first == nome; });
      const size_t i = it == r.end() ? r.size() : static_cast<size_t>(it - r.begin());
      if (it == r.end()) {
        r.emplace_back(nome, texto);
        antesDaChave.push_back(false);
      } else {
        it->second = texto;
        antesDaChave[i] = false;
      }
      // Only a switch entry that actually changed the SI state marks the others. Typing the same
      // units again marks nothing, and the switch itself is never marked.
      if (nome == chave && d.entradas().UnidadesSI() != si)
        for (size_t k = 0; k < r.size(); ++k) antesDaChave[k] = r[k].first != chave;
    }
  } catch (const ErroDeDigitacao& e) {
    throw ErroDeProjeto(e.what());
  }
  for (size_t k = 0; k < r.size(); ++k) {
    if (!antesDaChave[k]) continue;
    const EstadoDoCampo& c = d.entradas().Campo(r[k].first);
    // A field with no unit keeps the text as typed.
    if (c.unidade != Unidade::Nenhuma) r[k].second = TextoDoCampo(c);
  }
  auto it = std::find_if(r.begin(), r.end(), [&](const auto& c) { return c.first == chave; });
  // rotate moves the switch to the front and keeps the others in order: [A, SI, B] becomes [SI, A,
  // B].
  if (!chave.empty() && it != r.end()) std::rotate(r.begin(), it, it + 1);
  return r;
}

// Built through move assignment, which takes the connection and leaves the source without one, so
// only one destructor closes it.
Projeto::Projeto(Projeto&& o) noexcept {
  *this = std::move(o);
}

Projeto& Projeto::operator=(Projeto&& o) noexcept {
  if (this != &o) {
    // The connection this object already holds is closed before the other's is taken.
    if (db_) sqlite3_close(db_);
    arquivo_ = std::move(o.arquivo_);
    db_ = std::exchange(o.db_, nullptr);
    somenteLeitura_ = o.somenteLeitura_;
    aviso_ = std::move(o.aviso_);
  }
  return *this;
}

Projeto::~Projeto() {
  if (db_) sqlite3_close(db_);
}

// Refuses a path that already exists, so an existing file is never overwritten. On any failure the
// new file and its side files are removed.
Projeto Projeto::Cria(const std::filesystem::path& arquivo, const DadosDoProjeto& dados) {
  std::error_code erro;
  if (std::filesystem::exists(arquivo, erro))
    throw ErroDeProjeto("O ARQUIVO " + arquivo.string() + " JÁ EXISTE", true);
  Projeto p;
  p.arquivo_ = arquivo;
  p.db_ = AbreBanco(arquivo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  try {
    // The first transaction goes straight into the main file, so its header says "project"
    // even while another program holds the newest pages in the WAL.
    Executa(p.db_, "PRAGMA foreign_keys = ON");
    Transacao t(p.db_);
    Executa(p.db_, kEsquema);
    Executa(p.db_, ("PRAGMA application_id = " + std::to_string(kIdentificacaoDoArquivo)).c_str());
    Executa(p.db_, ("PRAGMA user_version = " + std::to_string(kVersaoDoArquivo)).c_str());
    const std::string agora = Agora();
    Comando c(p.db_,
              "INSERT INTO projeto (id, obra, cliente, endereco, engenheiro, registro, notas, "
              "unidades_si, criado, modificado) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8)");
    c.Liga(1, dados.obra).Liga(2, dados.cliente).Liga(3, dados.endereco).Liga(4, dados.engenheiro);
    c.Liga(5, dados.registro).Liga(6, dados.notas).Liga(7, dados.unidadesSI ? 1 : 0);
    c.Liga(8, agora).Executa();
    t.Confirma();
    // WAL is turned on only after the first commit, so later commits go to the WAL.
    Executa(p.db_, "PRAGMA journal_mode = WAL");
  } catch (...) {
    // Closed before the files are removed, so none of them stays open.
    sqlite3_close(std::exchange(p.db_, nullptr));
    // Nothing of a project that could not be made stays behind.
    for (const char* sufixo : {"", "-journal", "-wal", "-shm"}) {
      std::filesystem::path a = arquivo;
      a += sufixo;
      // The error_code overload does not throw, so a side file that never existed is skipped.
      std::filesystem::remove(a, erro);
    }
    throw;
  }
  return p;
}

Projeto Projeto::Abre(const std::filesystem::path& arquivo) {
  std::error_code erro;
  if (!std::filesystem::is_regular_file(arquivo, erro))
    throw ErroDeProjeto("PROJETO NÃO ENCONTRADO: " + arquivo.string(), true);
  // Judged read-only first: nothing is written to a file that turns out not to be a project.
  if (!CabecalhoDeProjeto(arquivo)) throw ErroDeProjeto(kTextoProjetoDanificado, true);
  int versao = 0;
  {
    // With no WAL beside it the file is read as it stands; with one, another program has it open
    // (or was killed) and the WAL holds the newest pages.
    std::filesystem::path wal = arquivo;
    wal += "-wal";
    sqlite3* db = std::filesystem::exists(wal, erro)
                      ? AbreBanco(arquivo, SQLITE_OPEN_READONLY)
                      : AbreBanco(UriImutavel(arquivo), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    try {
      // quick_check returns the single row "ok" when it finds nothing wrong. Any other first row,
      // or no row, counts as damage.
      Comando verificacao(db, "PRAGMA quick_check");
      if (!verificacao.Passo() || verificacao.Texto(0) != "ok")
        throw ErroDeProjeto(kTextoProjetoDanificado, true);
      versao = Inteiro(db, "PRAGMA user_version");
      // A newer file version is not checked for the four tables, since its schema may differ. It
      // is opened read-only below.
      if (versao <= kVersaoDoArquivo &&
          Inteiro(db,
                  "SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('projeto', 'elemento', "
                  "'campo', 'resultado')") != 4)
        throw ErroDeProjeto(kTextoProjetoDanificado, true);
    } catch (...) {
      // The judging connection is closed before the error leaves, since it is a raw handle.
      sqlite3_close(db);
      throw;
    }
    sqlite3_close(db);
  }
  Projeto p;
  p.arquivo_ = arquivo;
  // A newer version gets a read-only connection and a warning. Every write then fails in
  // ExigeEscrita.
  if (versao > kVersaoDoArquivo) {
    p.somenteLeitura_ = true;
    p.aviso_ = kTextoVersaoMaisNova;
    p.db_ = AbreBanco(arquivo, SQLITE_OPEN_READONLY);
    return p;
  }
  p.db_ = AbreBanco(arquivo, SQLITE_OPEN_READWRITE);
  // Foreign keys are set on each connection, and the CASCADE deletes of fields and results depend
  // on it.
  Executa(p.db_, "PRAGMA foreign_keys = ON");
  // In WAL mode a commit survives a killed process without a sync per result; a power cut may
  // lose the last results, never the consistency of the file.
  Executa(p.db_, "PRAGMA synchronous = NORMAL");
  return p;
}

void Projeto::ExigeEscrita() const {
  if (somenteLeitura_) throw ErroDeProjeto(kTextoVersaoMaisNova, true);
}

// Runs inside the caller's transaction, so the project's change time commits or rolls back
// together with the change.
void Projeto::Toca() {
  Comando c(db_, "UPDATE projeto SET modificado = ?1 WHERE id = 1");
  c.Liga(1, Agora()).Executa();
}

DadosDoProjeto Projeto::Dados() const {
  Comando c(db_,
            "SELECT obra, cliente, endereco, engenheiro, registro, notas, unidades_si, criado, "
            "modificado FROM projeto WHERE id = 1");
  DadosDoProjeto d;
  // A missing project row means a damaged file.
  if (!c.Passo()) throw ErroDeProjeto(kTextoProjetoDanificado, true);
  d.obra = c.Texto(0);
  d.cliente = c.Texto(1);
  d.endereco = c.Texto(2);
  d.engenheiro = c.Texto(3);
  d.registro = c.Texto(4);
  d.notas = c.Texto(5);
  d.unidadesSI = c.Inteiro(6) != 0;
  d.criado = c.Texto(7);
  d.modificado = c.Texto(8);
  return d;
}

void Projeto::DefineDados(const DadosDoProjeto& dados) {
  ExigeEscrita();
  Transacao t(db_);
  Comando c(db_,
            "UPDATE projeto SET obra = ?1, cliente = ?2, endereco = ?3, engenheiro = ?4, "
            "registro = ?5, notas = ?6, unidades_si = ?7, modificado = ?8 WHERE id = 1");
  c.Liga(1, dados.obra).Liga(2, dados.cliente).Liga(3, dados.endereco).Liga(4, dados.engenheiro);
  c.Liga(5, dados.registro).Liga(6, dados.notas).Liga(7, dados.unidadesSI ? 1 : 0);
  c.Liga(8, Agora()).Executa();
  t.Confirma();
}

std::vector<Elemento> Projeto::Lista(bool comMemoria) const {
  return LeElementos(db_, "", comMemoria);
}

// Found by key, so the name's case does not matter.
std::optional<Elemento> Projeto::Procura(std::string_view nome, bool comMemoria) const {
  auto r = LeElementos(db_, ChaveDoNome(nome), comMemoria);
  if (r.empty()) return std::nullopt;
  return std::move(r.front());
}

Elemento Projeto::Adiciona(const NovoElemento& novo) {
  ExigeEscrita();
  Transacao t(db_);
  Insere(db_, novo, Agora());
  Toca();
  t.Confirma();
  // Read back after the commit, so the returned element has its id, position and revisions as
  // stored.
  return *Procura(novo.nome);
}

// One transaction and one time for every element. A failing element rolls back all of them.
// NomeEmUso also sees rows inserted earlier in the same transaction, so two new elements with the
// same key are refused.
void Projeto::AdicionaVarios(const std::vector<NovoElemento>& novos) {
  ExigeEscrita();
  Transacao t(db_);
  const std::string agora = Agora();
  for (const auto& n : novos) Insere(db_, n, agora);
  Toca();
  t.Confirma();
}

void Projeto::Renomeia(const Elemento& lido, const std::string& novoNome) {
  ExigeEscrita();
  // The name's form is checked before the transaction, so a bad name never takes the write lock.
  VerificaNome(novoNome);
  Transacao t(db_);
  if (NomeEmUso(db_, novoNome, lido.id)) throw ErroDeProjeto(Duplicado(novoNome));
  // Only the general revision rises, so a stored result stays current after a rename.
  Avanca(db_, lido, false, Agora());
  Comando c(db_, "UPDATE elemento SET nome = ?2, chave = ?3 WHERE id = ?1");
  c.Liga(1, lido.id).Liga(2, novoNome).Liga(3, ChaveDoNome(novoNome)).Executa();
  Toca();
  t.Confirma();
}

Elemento Projeto::Duplica(const Elemento& lido, const std::string& novoNome) {
  ExigeEscrita();
  Transacao t(db_);
  // Only checks that the source is unchanged since it was read. Its revision is not raised, since
  // the source itself is not edited.
  Comando atual(db_, "SELECT 1 FROM elemento WHERE id = ?1 AND revisao = ?2");
  atual.Liga(1, lido.id).Liga(2, lido.revisao);
  if (!atual.Passo()) Alterado(lido.nome);
  // The copy gets the source's fields, group, module and panel, but a new position at the end of
  // the group and no result.
  Insere(db_, {novoNome, lido.grupo, lido.modulo, lido.painel, lido.campos}, Agora());
  Toca();
  t.Confirma();
  return *Procura(novoNome);
}

void Projeto::MoveParaGrupo(const Elemento& lido, const std::string& grupo,
                            std::optional<int> ordem) {
  ExigeEscrita();
  Transacao t(db_);
  Avanca(db_, lido, false, Agora());
  Comando c(db_, "UPDATE elemento SET grupo = ?2, ordem = ?3 WHERE id = ?1");
  // Without a given position the element goes after the last one in the target group.
  c.Liga(1, lido.id).Liga(2, grupo).Liga(3, ordem ? *ordem : ProximaOrdem(db_, grupo)).Executa();
  Toca();
  t.Confirma();
}

void Projeto::Remove(const Elemento& lido) {
  ExigeEscrita();
  Transacao t(db_);
  // Deletes only at the revision that was read. The CASCADE takes its fields and result along.
  Comando c(db_, "DELETE FROM elemento WHERE id = ?1 AND revisao = ?2");
  c.Liga(1, lido.id).Liga(2, lido.revisao).Executa();
  if (sqlite3_changes(db_) == 0) Alterado(lido.nome);
  Toca();
  t.Confirma();
}

// Adds the new entries after the fields as read and normalizes the whole sequence, so earlier
// entries stay and later ones win. Read {A=1, B=2} with new {A=3} gives {A=3, B=2}. Typing errors
// fail before the transaction begins.
void Projeto::DefineCampos(const Elemento& lido, const Campos& campos) {
  ExigeEscrita();
  Campos sequencia = lido.campos;
  sequencia.insert(sequencia.end(), campos.begin(), campos.end());
  const Campos guardar = CamposParaGuardar(lido.modulo, lido.painel, sequencia);
  Transacao t(db_);
  Avanca(db_, lido, true, Agora());
  GravaCampos(db_, lido.id, guardar);
  Toca();
  t.Confirma();
}

Elemento Projeto::SubstituiCampos(const Elemento& lido, const Campos& campos) {
  ExigeEscrita();
  const Campos guardar = CamposParaGuardar(lido.modulo, lido.painel, campos);
  Transacao t(db_);
  // Compared after normalization, so entries that only repeat the stored fields count as no
  // change.
  if (guardar == lido.campos) {
    // Nothing new: the result stays current, but a stale read is still refused.
    Comando atual(db_, "SELECT 1 FROM elemento WHERE id = ?1 AND revisao = ?2");
    atual.Liga(1, lido.id).Liga(2, lido.revisao);
    if (!atual.Passo()) Alterado(lido.nome);
    // Nothing was written, and the transaction is rolled back as this returns.
    return lido;
  }
  Avanca(db_, lido, true, Agora());
  GravaCampos(db_, lido.id, guardar);
  Toca();
  t.Confirma();
  return *Procura(lido.nome);
}

// Keeps only fields whose text differs from the panel's defaults. Headers, figures and buttons are
// skipped, and the unit switch goes first so that it is typed before the values.
Campos CamposDasEntradas(const Painel& painel, const Entradas& e) {
  const Entradas padrao = Entradas::DoPainel(painel);
  Campos campos;
  for (const EstadoDoCampo& c : e.Campos()) {
    if (c.tipo == TipoDeControle::Cabecalho || c.tipo == TipoDeControle::Figura ||
        c.tipo == TipoDeControle::Botao)
      continue;
    const std::string texto = TextoDoCampo(c);
    if (texto == TextoDoCampo(padrao.Campo(c.nome))) continue;
    if (c.nome == e.ChaveDeUnidades())
      campos.insert(campos.begin(), {c.nome, texto});
    else
      campos.emplace_back(c.nome, texto);
  }
  return campos;
}

// Takes the result by value. The memory is turned into text and then cleared, so the carried
// result no longer holds it.
ResultadoEmTexto ParaGravar(ResultadoDoElemento resultado) {
  ResultadoEmTexto t;
  t.valores = ValoresEmTexto(resultado.valores);
  t.memoria = MemoriaEmTexto(resultado.memoria);
  resultado.memoria.clear();
  t.resultado = std::move(resultado);
  return t;
}

bool Projeto::GravaResultado(std::int64_t id, const ResultadoDoElemento& resultado) {
  return GravaResultado(id, ParaGravar(resultado));
}

// Returns false and writes nothing when the element is gone or its stored result is of newer
// fields. With a stored result of field revision 3, a new one of 2 is refused and a new one of 3
// replaces it.
bool Projeto::GravaResultado(std::int64_t id, const ResultadoEmTexto& texto) {
  const ResultadoDoElemento& resultado = texto.resultado;
  ExigeEscrita();
  Transacao t(db_);
  Comando existe(db_, "SELECT 1 FROM elemento WHERE id = ?1");
  existe.Liga(1, id);
  // Returning before Confirma rolls the transaction back.
  if (!existe.Passo()) return false;
  // A result of older fields never replaces one of newer fields (another program computed the
  // element after editing it while this run was going on).
  Comando mais_novo(db_, "SELECT 1 FROM resultado WHERE elemento = ?1 AND revisao_campos > ?2");
  mais_novo.Liga(1, id).Liga(2, resultado.revisaoDosCampos);
  if (mais_novo.Passo()) return false;
  InsereResultado(db_, id, texto);
  t.Confirma();
  return true;
}

// All elements go in one transaction, and any failure keeps none of them. A copy's position is
// kept when it is positive, and otherwise the element goes to the end of its group.
void Projeto::Restaura(const std::vector<Elemento>& elementos) {
  ExigeEscrita();
  Transacao t(db_);
  const std::string agora = Agora();
  for (const auto& e : elementos) {
    const std::int64_t id = Insere(db_, {e.nome, e.grupo, e.modulo, e.painel, e.campos}, agora);
    if (e.ordem > 0) {
      Comando ordem(db_, "UPDATE elemento SET ordem = ?2 WHERE id = ?1");
      ordem.Liga(1, id).Liga(2, e.ordem).Executa();
    }
    if (e.resultado) {
      ResultadoDoElemento r = *e.resultado;
      // A result of the copied fields stays current; one that was already out of date stays so.
      r.revisaoDosCampos = r.revisaoDosCampos == e.revisaoDosCampos ? 1 : 0;
      InsereResultado(db_, id, ParaGravar(std::move(r)));
    }
  }
  Toca();
  t.Confirma();
}

}  // namespace trelix::projetos
