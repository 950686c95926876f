// PDF conversion in a child process of its own, so that a conversion past its time limit can be
// stopped: the text layout cannot be interrupted from another thread, and killing the child frees
// the converter and its CPU at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "server/conversor_pdf.h"

namespace trelix::servidor {

// Longest a conversion may take before it is stopped and refused.
inline constexpr std::chrono::seconds kLimiteDaConversao{20};
// Largest PDF a conversion may hand back.
inline constexpr std::size_t kPDFMaximo = 64 * 1024 * 1024;
// First argument with which trelix-server runs as the converting child (not an option for
// operators): the request framed on standard input, the PDF on standard output.
inline constexpr const char* kModoDeConversao = "--conversao-pdf-interna";

struct ResultadoDoProcesso {
  enum class Fim { Concluido, Falhou, TempoEsgotado, SaidaGrande };
  Fim fim = Fim::Falhou;
  std::string saida;  // standard output when Concluido
};

// Runs `programa` with `argumentos`, `entrada` on its standard input, standard error discarded and
// no other descriptor of this process inherited. Concluido only when it exits 0 within `prazo`
// with at most `saidaMaxima` bytes of output; past the deadline or the size it is killed. Never
// leaves a child behind.
ResultadoDoProcesso ExecutaComPrazo(const std::filesystem::path& programa,
                                    const std::vector<std::string>& argumentos,
                                    const std::string& entrada, std::chrono::milliseconds prazo,
                                    std::size_t saidaMaxima);

// The child's standard input: the title's length in decimal, a line break, the title, the HTML.
std::string EntradaDaConversao(const std::string& html, const std::string& titulo);
// Reads it back; false when it is not in that form.
bool LeEntradaDaConversao(const std::string& entrada, std::string& html, std::string& titulo);

// A renderer that runs `programa kModoDeConversao` for each conversion. A conversion past `limite`
// is killed and throws ConversaoDemorada; any other failure gives nothing.
ConversorDePDF::Renderizador RenderizadorEmProcesso(std::filesystem::path programa,
                                                    std::chrono::milliseconds limite);

}  // namespace trelix::servidor
