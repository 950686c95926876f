// Calculation memory rendering: the HTML and plain-text reports of a raw memory, and the part of
// the rendering into a module's result view that needs no widget.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/execucao.h"
#include "core/servicos.h"

namespace trelix {

// Publisher block of the report header, fixed when the program is built.
struct Publicador {
  std::string nome, site, email;
};
const Publicador& DadosDoPublicador();
std::string VersaoDoPrograma();  // "MAIOR.MENOR", TRELIX_VERSAO of core/versao.h

struct OpcoesDoRelatorio {
  int ModuloAtual = 0;          // the header names the module on screen
  bool Cabecalho = true;        // "Relatórios com cabeçalho"
  std::string ID1, ID2, ID3;    // report-header fields of the settings ("%" breaks a line)
  std::string DataHora;         // "dd/mm/yyyy hh:nn:ss"; empty: now
};

std::string DataHoraAtual();  // local time, "dd/mm/yyyy hh:nn:ss"

// &, ", <, > become entities; the text ends at a NUL character.
std::string EscapaHTML(std::string_view texto);

// HTML report of a raw, already HTML-escaped memory text. `Titulo` is accepted and not used: the
// header takes the title of the module on screen. On error: message box and "".
std::string FormataRelatorioHTML(const std::string& Texto, const std::string& Titulo,
                                 const OpcoesDoRelatorio& opcoes, Servicos* servicos = nullptr);

// The body of the HTML report alone (numbered, marked-up lines joined by "\r\n"), with no header
// and no document around it: what a longer document embeds for one memory.
std::string CorpoDoRelatorioHTML(const std::string& TextoEscapado);

// Plain-text report of a raw memory text. On error: message box and "".
std::string FormataRelatorioTXT(const std::string& Texto, const std::string& Titulo,
                                Servicos* servicos = nullptr);

struct ConfiguracaoDaMemoria {
  bool ListagemDeVariaveis = true;  // glossary first; off: moved to the end
  bool ComFormatacao = true;        // HTML report; off: plain text
  OpcoesDoRelatorio relatorio;
};

struct RelatorioGerado {
  bool html = true;
  std::string texto;  // the report to load into the module's viewer
};

// The memory in the order the report shows it: as it stands, or with the glossary entry (from
// "::CONVENÇÃO DE VARIÁVEIS::" up to "::DADOS DE ENTRADA::") moved to the end.
std::vector<std::string> MemoriaNaOrdemDoRelatorio(std::vector<std::string> memoria,
                                                   bool ListagemDeVariaveis);

// The report of a memory, with no run state involved: used by the window, the command-line
// driver and the export. Nothing for an empty memory; on error, a message box and nothing.
std::optional<RelatorioGerado> RenderizaRelatorio(const std::vector<std::string>& memoria,
                                                  int modulo, const ConfiguracaoDaMemoria& config,
                                                  Servicos* servicos = nullptr);

// Renders the memory list (or the stored `TextoAlternativo`, unless it is the one rendered last)
// into a report; the list then holds the report. Stores the raw text in UltimaMemoriaDoModulo.
// Returns nothing when there is nothing to show (same stored text again, empty memory, error).
std::optional<RelatorioGerado> GerarMemoriaDeCalculo(EstadoDaExecucao& estado,
                                                     const ConfiguracaoDaMemoria& config,
                                                     const std::string& TextoAlternativo,
                                                     Servicos* servicos = nullptr);

}  // namespace trelix
