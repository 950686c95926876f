// The project report as an A4 PDF made on this machine: the same renderer as the single reports,
// the drawings painted from their display lists, and the contents with the page each element's
// heading prints on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/relatorio_projeto.h"

namespace trelix::pdf {

// The PDF bytes, or nothing with the reason in `erro`. The running header carries the work's
// name, the foot "Página i de n". Needs a QGuiApplication (see GarantaAplicacaoGrafica).
std::optional<std::string> RelatorioDoProjetoPDF(const DadosDoProjetoNoRelatorio& dados,
                                                 const std::vector<ElementoNoRelatorio>& elementos,
                                                 std::string* erro = nullptr);

}  // namespace trelix::pdf
