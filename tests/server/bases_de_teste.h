// The databases the storage tests run on: SQLite in a fresh state folder, or a fresh database in
// the test PostgreSQL (the one CTest started, named by TRELIX_POSTGRES_URI_ARQUIVO, or one this
// program starts itself with scripts/postgres-de-teste.sh and stops at exit).
#pragma once

#include <libpq-fe.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/armazenamento.h"
#include "tests/server/auxiliar.h"

namespace trelix::testes {

enum class Motor { SQLite, PostgreSQL };

inline std::string NomeDoMotor(Motor m) {
  return m == Motor::SQLite ? "SQLite" : "PostgreSQL";
}

class PastaTemporaria {
 public:
  PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "trelix-estado-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    p_ = modelo;
  }
  ~PastaTemporaria() {
    std::error_code ec;
    std::filesystem::remove_all(p_, ec);
  }
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::filesystem::path& operator()() const { return p_; }

 private:
  std::filesystem::path p_;
};

// The URI of the test PostgreSQL's maintenance database. Throws (so the test fails) when there is
// no PostgreSQL to run on.
inline std::string UriDoPostgresDeTeste() {
  static std::string uri = [] {
    std::string arquivo;
    if (const char* a = std::getenv("TRELIX_POSTGRES_URI_ARQUIVO"); a && *a) arquivo = a;
    if (arquivo.empty() || !std::filesystem::exists(arquivo)) {
      // Not under CTest's fixture: start one for this process.
      static PastaTemporaria estado;
      const std::string script = TRELIX_SCRIPT_POSTGRES;
      const std::string pasta = estado().string();
      const std::string comando = "bash '" + script + "' inicia '" + pasta + "' >&2";
      if (std::system(comando.c_str()) != 0)
        throw std::runtime_error("não foi possível iniciar o PostgreSQL de teste");
      static const std::string para = "bash '" + script + "' para '" + pasta + "' >&2";
      std::atexit([] { (void)std::system(para.c_str()); });
      arquivo = pasta + "/uri";
    }
    std::string u = LeArquivo(arquivo);
    while (!u.empty() && (u.back() == '\n' || u.back() == '\r')) u.pop_back();
    if (u.empty()) throw std::runtime_error("URI vazia em " + arquivo);
    return u;
  }();
  return uri;
}

// Runs one statement on the maintenance database; throws on failure.
inline void ExecutaNoPostgres(const std::string& sql) {
  PGconn* c = PQconnectdb(UriDoPostgresDeTeste().c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    const std::string msg = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("PostgreSQL de teste: " + msg);
  }
  PGresult* r = PQexec(c, sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  const std::string msg = PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(c);
  if (!ok) throw std::runtime_error("PostgreSQL de teste: " + msg);
}

// One fresh, empty database for one test: opened as often as the test wants (a restart opens it
// again and finds what was stored).
class BaseDeTeste {
 public:
  explicit BaseDeTeste(Motor motor) : motor_(motor) {
    if (motor_ == Motor::PostgreSQL) {
      static std::atomic<int> contador{0};
      nome_ = "trelix_teste_" + std::to_string(::getpid()) + "_" + std::to_string(++contador);
      ExecutaNoPostgres("CREATE DATABASE " + nome_);
      std::string u = UriDoPostgresDeTeste();
      const auto barra = u.find('/', std::string("postgresql://").size());
      const auto interrogacao = u.find('?', barra);
      uri_ = u.substr(0, barra + 1) + nome_ +
             (interrogacao == std::string::npos ? "" : u.substr(interrogacao));
    }
  }
  ~BaseDeTeste() {
    if (motor_ == Motor::PostgreSQL) {
      try {
        ExecutaNoPostgres("DROP DATABASE IF EXISTS " + nome_ + " WITH (FORCE)");
      } catch (...) {
      }
    }
  }
  BaseDeTeste(const BaseDeTeste&) = delete;
  BaseDeTeste& operator=(const BaseDeTeste&) = delete;

  std::shared_ptr<servidor::Armazenamento> Abre(int conexoes = 8) const {
    if (motor_ == Motor::SQLite) return servidor::AbreSQLite(pasta_());
    return servidor::AbrePostgreSQL(uri_, conexoes);
  }
  // The options that point trelix-server at this database.
  std::vector<std::string> Argumentos() const {
    if (motor_ == Motor::SQLite) return {"--state-dir", pasta_().string()};
    return {"--db", uri_};
  }
  Motor motor() const { return motor_; }
  const std::filesystem::path& Pasta() const { return pasta_(); }

 private:
  Motor motor_;
  PastaTemporaria pasta_;
  std::string nome_;
  std::string uri_;
};

}  // namespace trelix::testes
