// The user content file: every persistent component of the form, in form order, as records of
// two lines (key, value), scrambled into one line. Also the grid text and the full reset.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/formulario.h"

namespace trelix {

inline constexpr std::string_view kSalvarDadosAutomaticamente = "cSalvarDadosAutomaticamente";
inline constexpr std::string_view kChaveOrdemDoMenu = "OrdemMenuPrincipal";
inline constexpr std::string_view kErroAoSalvarConteudo =
    "Instabilidade ao salvar dados de usuário.";
inline constexpr std::string_view kErroAoCarregarConteudo =
    "Instabilidade ao carregar dados de usuário.";

// What a file may ask of the form; anything beyond is not restored.
inline constexpr int kMaximoDeLinhasDaGrade = 1000;
inline constexpr int kMaximoDeColunasDaGrade = 1000;
inline constexpr int kMaximoDeCelulasDaGrade = 100000;
inline constexpr std::size_t kTamanhoMaximoDoConteudo = 16u << 20;

// Shows a text in the message box; an empty function shows nothing.
using MensagemDeConteudo = std::function<void(const std::string&)>;

// Grid text: row count, column count, then the cells row by row, one per line, Base64 on one
// line. Line breaks inside a cell become blanks (they would shift every following cell).
// Any error gives the empty string.
std::string TabelaParaStr(const FormularioDeConteudo& form, const std::string& nome);
// Restores a grid from its text: the row count is set, the column count is the form's; filling
// stops at the first cell outside the grid. A text that does not decode, has sizes beyond the
// limits or fewer cells than it announces changes nothing and gives false.
bool StrParaTabela(std::string_view txt, FormularioDeConteudo& form, const std::string& nome);

// The plain records of the form, in file order (key, value, key, value, ...).
std::vector<std::string> LinhasDoConteudo(const FormularioDeConteudo& form);
// The scrambled content on one line, as written to the file (without the final line break) and
// as exchanged by the device synchronisation.
std::string ConteudoEmbaralhado(const FormularioDeConteudo& form);

// Every record of the form whatever its auto-save switch says, with that switch recorded as on:
// what one device hands to another, so the receiving device keeps the inputs at each start.
std::string ConteudoParaTransferir(const FormularioDeConteudo& form);

// The records of a scrambled content by upper-case key (the first of a repeated key wins);
// nullopt when it does not unscramble.
std::optional<std::unordered_map<std::string, std::string>> RegistrosDoConteudo(
    std::string_view embaralhado);

// Whether a content may replace the local one: it unscrambles, holds the auto-save record and the
// record of at least one persisted component among `conhecidos` (a short form holds none).
bool ConteudoComDados(std::string_view embaralhado,
                      const std::vector<ComponenteDoFormulario>& conhecidos);

// Writes the content to `NomeDoArquivo`, or to PastaDeDados() + "DADOS.DAT" when it is empty.
// The old file is replaced atomically. On failure shows kErroAoSalvarConteudo and returns false.
bool SalvarTodoConteudoDoUsuario(const FormularioDeConteudo& form,
                                 const std::filesystem::path& NomeDoArquivo = {},
                                 const MensagemDeConteudo& Mensagem = {});

enum class ResultadoDaCarga {
  SemArquivo,  // no file: nothing restored, no message
  Ilegivel,    // does not unscramble (damaged, truncated, foreign): nothing restored, no message
  Carregado,   // records read; those that fit their controls were restored
  Erro,        // the file could not be read or the form failed: kErroAoCarregarConteudo shown
};

// Restores the content. With an empty `Origem` from PastaDeDados() + "DADOS.DAT", restoring the
// fields only when the saved auto-save switch is on; otherwise `Origem` is the scrambled text
// itself (DEFAULT.DAT, synchronisation) and every field present is restored.
ResultadoDaCarga CarregarTodoConteudoDoUsuario(FormularioDeConteudo& form,
                                               std::string_view Origem = {},
                                               const MensagemDeConteudo& Mensagem = {});
// Same as an empty `Origem`, from a given file.
ResultadoDaCarga CarregarConteudoDoArquivo(FormularioDeConteudo& form,
                                           const std::filesystem::path& arquivo,
                                           const MensagemDeConteudo& Mensagem = {});

// What the full reset needs from the window. Empty functions are skipped; without MensagemConf
// nothing is ever deleted.
struct ServicosDaRemocao {
  std::function<bool(const std::string&)> MensagemConf;
  std::function<void(const std::string&)> MostraProcessamento;
  std::function<void()> EscondeProcessamento;
  std::function<void()> SelecionaTelaPrincipal;
  std::function<void(const std::string&, int)> Notifica;
  std::function<void()> RestauraOrdemPadraoDoMenu;  // without saving
  std::function<void(int)> RegistraEventoDeUso;
  MensagemDeConteudo Mensagem;
};

inline constexpr std::string_view kConfirmaRemoverTudo =
    "APAGAR TODOS OS DADOS armazenados localmente (dados de cálculo e ajustes do Trelix) e "
    "RESTAURAR TODOS OS DADOS E CONFIGURAÇÕES para padrão original de instalação.\r\n\r\n"
    "CONFIRMA?";
inline constexpr std::string_view kAvisoConfiguracaoPadrao = "CONFIGURAÇÃO PADRÃO CARREGADA";
inline constexpr int kEventoRemoverTudo = 8003;

// "Limpar tudo": deletes DADOS.DAT in `pasta` (PastaDeDados() when empty) and restores the form
// from DEFAULT.DAT. Returns true when the defaults were restored.
bool SincronizarRemoverTudo(FormularioDeConteudo& form, const std::filesystem::path& pasta,
                            const ServicosDaRemocao& servicos);

}  // namespace trelix
