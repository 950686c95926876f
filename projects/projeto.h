// A project: the named elements of a building in one SQLite file (NOME.trelix). Each element is a
// module panel with the texts typed in its fields and its last result. Every change is one
// transaction, so a crash or a full disk never leaves a half-written project; each element row
// carries a revision, and a write based on a stale read is refused instead of overwriting what
// another program (the window, the CLI) wrote meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/entradas.h"
#include "core/painel.h"
#include "core/relatorio_projeto.h"
#include "core/resultado.h"

struct sqlite3;

namespace trelix::projetos {

// Layout of the file this build writes (PRAGMA user_version). A file with a higher number was
// written by a newer Trelix: it is opened read-only.
inline constexpr int kVersaoDoArquivo = 1;
// PRAGMA application_id of a Trelix project ("TRLX").
inline constexpr int kIdentificacaoDoArquivo = 0x54524C58;

inline constexpr const char* kTextoProjetoDanificado = "ARQUIVO DE PROJETO DANIFICADO";
inline constexpr const char* kTextoVersaoMaisNova =
    "PROJETO GRAVADO POR UMA VERSÃO MAIS NOVA DO TRELIX: ABERTO SOMENTE PARA LEITURA";

// Anything that refuses a project operation; the text is for the user, in Portuguese. `doArquivo`
// tells a fault of the project file itself (missing, damaged, in use, disk full, written by a
// newer version) from a refused request (a name in use, an unknown element or field).
struct ErroDeProjeto : std::runtime_error {
  explicit ErroDeProjeto(const std::string& texto, bool arquivo = false)
      : std::runtime_error(texto), doArquivo(arquivo) {}
  bool doArquivo = false;
};

struct DadosDoProjeto {
  std::string obra, cliente, endereco, engenheiro, registro, notas;
  bool unidadesSI = false;
  std::string criado, modificado;  // "yyyy-mm-dd hh:mm:ss" UTC, kept by the store
};

// Field texts as typed, in typing order: component name -> text (grids "a,b;c,d").
using Campos = std::vector<std::pair<std::string, std::string>>;

// What a new element needs.
struct NovoElemento {
  std::string nome;
  std::string grupo;
  int modulo = 0;
  int painel = 0;
  Campos campos;
};

struct ResultadoDoElemento {
  std::string quando;
  SituacaoDoElemento situacao = SituacaoDoElemento::NaoCalculado;  // Concluido, Interrompido
                                                                   // or Instabilidade
  std::string motivo;  // the notices and messages of the run, one per line
  std::string resumo;
  std::vector<ValorNomeado> valores;
  std::vector<std::string> memoria;
  std::int64_t revisaoDosCampos = 0;  // of the fields it was computed from
};

// A result with its values and memory already in the file's text form. "Compute all" makes it on
// the worker's thread, so its single writer only writes.
struct ResultadoEmTexto {
  ResultadoDoElemento resultado;  // without its memory (the bulk), which is in `memoria`
  std::string valores, memoria;
};
ResultadoEmTexto ParaGravar(ResultadoDoElemento resultado);

struct Elemento {
  std::int64_t id = 0;
  std::string nome, grupo;
  int ordem = 0;  // in its group
  int modulo = 0;
  int painel = 0;
  Campos campos;
  std::int64_t revisao = 0;           // any change to the row
  std::int64_t revisaoDosCampos = 0;  // changes to the fields only
  std::string criado, modificado;
  std::optional<ResultadoDoElemento> resultado;

  // Not computed, done, stopped, error, or out of date when a field changed after the result.
  SituacaoDoElemento Situacao() const;
};

// Empty when the name is acceptable: 1 to 40 printable characters (UTF-8), no blanks at the ends.
std::string ProblemaDoNome(std::string_view nome);
// The form that decides uniqueness: "V101" and "v101", "Térreo" and "TÉRREO" are one name.
std::string ChaveDoNome(std::string_view nome);

// Checks that the module exists, the panel index is one of its panels and every field can be
// typed into that panel; throws ErroDeProjeto with the reason.
void ValidaElemento(int modulo, int painel, const Campos& campos);

// The texts to store for values typed in this order (as `trelix-cli calcular --campo` types
// them): one entry per field in the order first typed, the units switch first. A field typed
// before the switch was turned is stored as the panel then shows it, in the element's final
// system, since a stored element is typed back switch first. Throws ErroDeProjeto.
Campos CamposParaGuardar(int modulo, int painel, const Campos& digitados);

// The fields of a panel's state worth storing: those that differ from the panel's defaults, the
// units switch first (the texts are in the system it says).
Campos CamposDasEntradas(const Painel& painel, const Entradas& entradas);

class Projeto {
 public:
  // A new project file; refuses a path that already exists.
  static Projeto Cria(const std::filesystem::path& arquivo, const DadosDoProjeto& dados);
  // An existing project. A file that is not a project or is damaged throws ErroDeProjeto
  // (kTextoProjetoDanificado or SQLite's reason) and is left untouched.
  static Projeto Abre(const std::filesystem::path& arquivo);

  Projeto(Projeto&&) noexcept;
  Projeto& operator=(Projeto&&) noexcept;
  ~Projeto();

  const std::filesystem::path& Arquivo() const { return arquivo_; }
  bool SomenteLeitura() const { return somenteLeitura_; }
  // A notice to show when opened (the newer-version notice); empty otherwise.
  const std::string& Aviso() const { return aviso_; }

  DadosDoProjeto Dados() const;
  void DefineDados(const DadosDoProjeto& dados);

  // Every element with its fields and last result, groups in the order first used, then by
  // position in the group. The memory of the results (the bulk of the file) is read only when
  // asked for: listing a large project stays quick.
  std::vector<Elemento> Lista(bool comMemoria = false) const;
  std::optional<Elemento> Procura(std::string_view nome, bool comMemoria = false) const;

  Elemento Adiciona(const NovoElemento& novo);
  // Several elements in one transaction: all of them or none.
  void AdicionaVarios(const std::vector<NovoElemento>& novos);
  // `lido` is the element as read: its revision must still be the stored one.
  void Renomeia(const Elemento& lido, const std::string& novoNome);
  Elemento Duplica(const Elemento& lido, const std::string& novoNome);
  void MoveParaGrupo(const Elemento& lido, const std::string& grupo, std::optional<int> ordem = {});
  void Remove(const Elemento& lido);
  // Types more values after the stored ones (CamposParaGuardar of both): a field already typed
  // keeps its place with the new text, a new one is appended. The last result becomes out of
  // date.
  void DefineCampos(const Elemento& lido, const Campos& campos);
  // Replaces the stored values with these (CamposParaGuardar of them alone): what the window
  // stores when a panel holds the element's whole state. The last result becomes out of date
  // when the stored values change; the same values keep it. Returns the element as now stored.
  Elemento SubstituiCampos(const Elemento& lido, const Campos& campos);
  // Stores a run's result for the fields it was computed from (resultado.revisaoDosCampos). An
  // element removed meanwhile, or one that already holds a result of newer fields, is skipped
  // (returns false).
  bool GravaResultado(std::int64_t id, const ResultadoDoElemento& resultado);
  bool GravaResultado(std::int64_t id, const ResultadoEmTexto& resultado);
  // Imports a complete copy (elements with their results) in one transaction.
  void Restaura(const std::vector<Elemento>& elementos);

 private:
  Projeto() = default;
  void ExigeEscrita() const;
  void Toca();

  std::filesystem::path arquivo_;
  sqlite3* db_ = nullptr;
  bool somenteLeitura_ = false;
  std::string aviso_;
};

// The time now, UTC, as the project stores it ("2026-12-13 17:00:00").
std::string Agora();

// "nao_calculado", "concluido", "interrompido", "instabilidade", "desatualizado".
const char* NomeDaSituacao(SituacaoDoElemento s);

}  // namespace trelix::projetos
