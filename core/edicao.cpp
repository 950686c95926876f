// Editing rules shared by every panel.
#include "core/edicao.h"

#include <algorithm>
#include <climits>

#include "core/texto.h"

namespace trelix {

// Keeps only digits, "." and "-", with "," read as "."; it does not check their count or place, so
// "-1,5 kN" becomes "-1.5".
std::string FiltroNumerico(std::string_view texto) {
  std::string r;
  for (char c : texto) {
    if (c == ',') c = '.';
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') r += c;
  }
  return r;
}

TextoLimitado LimitaCampoDeCabecalho(std::string_view texto) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      if (caracteres == kMaximoDoCabecalho) return {std::string(texto.substr(0, i)), true};
      ++caracteres;
    }
  }
  return {std::string(texto), false};
}

std::string FiltroCodigoImportar(std::string_view texto) {
  std::string r;
  for (char c : texto) {
    // At most six characters: ASCII letters upper-cased, other characters dropped, so "ab-12cd9"
    // becomes "AB12CD".
    if (r.size() == 6) break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) r += c;
  }
  return r;
}

std::optional<std::size_t> ProximoCampo(const std::vector<CampoNaOrdem>& campos, int tabOrder,
                                        std::optional<int> focado) {
  int menor = INT_MAX;
  // The next field is the smallest helpContext above tabOrder and below tabOrder + 99.
  for (const auto& c : campos)
    if (c.helpContext > tabOrder && c.helpContext < tabOrder + 99) menor = std::min(menor, c.helpContext);
  if (menor != INT_MAX) {
    // Only that smallest number is taken; when every field with it is hidden, the search goes on
    // to the wrap instead.
    for (std::size_t i = 0; i < campos.size(); ++i)
      if (campos[i].helpContext == menor && campos[i].visivel) return i;
  }
  // Wrap to the first field of the same module when it comes before the current one.
  const int centena = tabOrder / 100;
  std::optional<std::size_t> primeiro;
  for (std::size_t i = 0; i < campos.size(); ++i) {
    // The wrap looks for the smallest positive helpContext in the same hundred as tabOrder; with
    // tabOrder 205 and fields 201 to 205 it returns 201, since 201 is below 205.
    if (campos[i].helpContext / 100 != centena || campos[i].helpContext <= 0) continue;
    if (!primeiro || campos[i].helpContext < campos[*primeiro].helpContext) primeiro = i;
  }
  if (primeiro && campos[*primeiro].helpContext < focado.value_or(tabOrder)) return primeiro;
  return std::nullopt;
}

bool RegraDeToqueDuplo::Toque(std::int64_t agoraMs) {
  // A second touch under 300 ms after the last counts as double; clearing the mark keeps a third
  // quick touch from counting again.
  if (temUltimo_ && agoraMs - ultimo_ < 300) {
    temUltimo_ = false;
    return true;
  }
  ultimo_ = agoraMs;
  temUltimo_ = true;
  return false;
}

std::string UnidadeDaLegenda(std::string_view legenda) {
  static constexpr std::pair<std::string_view, std::string_view> kPares[] = {
      {"(kgf/cm²)", "(MPa)"},   {"(kgf)", "(KN)"},     {"(Tf)", "( KN )"},
      {"(Tf)", "(KN)"},         {"(kgf.m)", "(KN.m)"}, {"(cm)", "(m)"},
      {"(kgf/m)", "(KN/m)"},    {"(kgf/m²)", "(KN/m²)"},
  };
  // Pairs are tried in order, the usual spelling before the SI one, and the first found is
  // returned; "(Tf)" appears twice to match both SI spellings.
  for (const auto& [usual, si] : kPares) {
    if (legenda.find(usual) != std::string_view::npos) return std::string(usual);
    if (legenda.find(si) != std::string_view::npos) return std::string(si);
  }
  return {};
}

void TabelaDeDicas::Adiciona(std::string_view nome, std::string_view dica) {
  // Keys are upper-cased so lookup ignores case; a repeated name keeps both entries and Dica
  // returns the first.
  chaves_.push_back(Maiusculas(nome));
  textos_.emplace_back(dica);
}

void TabelaDeDicas::AdicionaPainel(const Painel& painel) {
  for (const ItemDoPainel* item : painel.Controles()) {
    // Only Edit, Switch and CheckBox controls with a non-empty hint enter the table.
    const bool mostraDica = item->tipo == TipoDeControle::Edit ||
                            item->tipo == TipoDeControle::Switch ||
                            item->tipo == TipoDeControle::CheckBox;
    if (mostraDica && !item->dica.empty()) Adiciona(item->nome, item->dica);
  }
}

std::optional<std::string> TabelaDeDicas::Dica(std::string_view nome) const {
  const std::string chave = Maiusculas(nome);
  for (std::size_t i = 0; i < chaves_.size(); ++i)
    if (chaves_[i] == chave) return textos_[i];
  return std::nullopt;
}

std::optional<std::string> TabelaDeDicas::DicaComUnidade(std::string_view nome,
                                                         std::string_view legenda) const {
  auto dica = Dica(nome);
  if (!dica) return dica;
  const std::string unidade = UnidadeDaLegenda(legenda);
  // With no unit found, the hint is returned unchanged.
  if (!unidade.empty()) *dica += " " + unidade;
  return dica;
}

const std::vector<std::pair<std::string, std::string>>& DicasDosAjustes() {
  static const std::vector<std::pair<std::string, std::string>> d = {
      {"QV_sExibirDicas", "Se ativado, exibe esse balão de descrição sobre os campos"},
      {"cSalvarDadosAutomaticamente",
       "Se ativado, salva automaticamente os campos editados pelo usuário, de modo que persiste "
       "o mesmo na próxima vez que o aplicativo for executado"},
      {"cMemoriaDeCalculoComFormatacao",
       "Se ativado, gera relatórios com formatação completa; caso contrário, em TXT puro (maior "
       "estabilidade em dispositivos com poucos recursos)"},
      {"cCabecalhoNosRelatorios",
       "Se ativado, adiciona cabeçalho no topo do relatório de resultados"},
      {"cListarVariaveisNoInicio",
       "Se ativado, posiciona a listagem de variáveis de dimensionamento no início do relatório; "
       "caso contrário, no final"},
      {"cAlternarParaAbaDeResultadosAutomativamente",
       "Se ativado, exibe automaticamente a aba de resultados do módulo em questão"},
      {"cOrganizarMenuPorRecentes",
       "Se ativado, organiza a lista de módulos no menu principal por ordem de uso, com "
       "utilizados recentemente primeiro"},
  };
  return d;
}

void ListaDeNotas::Adiciona(std::string nome, std::int64_t agora, int tempo) {
  entradas_.push_back({std::move(nome), agora, tempo, false});
}

std::vector<ListaDeNotas::Passo> ListaDeNotas::Tique(std::int64_t agora, bool mensagemNaTela) {
  std::vector<Passo> passos;
  // Nothing expires while a message is on screen.
  if (mensagemNaTela) return passos;
  // Walks backwards so erasing an entry leaves the indices still to visit valid. An entry with
  // tempo 0 never expires; once expired, one tick collapses it and a later tick removes it.
  for (std::size_t i = entradas_.size(); i-- > 0;) {
    Entrada& e = entradas_[i];
    if (e.tempo == 0 || agora - e.criada <= e.tempo) continue;
    if (!e.recolhida) {
      e.recolhida = true;
      passos.push_back({e.nome, Acao::Recolher});
    } else {
      passos.push_back({e.nome, Acao::Remover});
      entradas_.erase(entradas_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return passos;
}

void ListaDeNotas::Pressionada(const std::string& nome) {
  for (auto& e : entradas_) {
    if (e.nome != nome) continue;
    // Creation time stays, so an entry older than 1000 ms is removed at the next tick without a
    // separate collapse step.
    e.tempo = 1000;
    e.recolhida = true;  // the press animates its height to 0 already
  }
}

}  // namespace trelix
