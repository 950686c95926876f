// Reading elements into a project from a table (CSV) or from a complete copy (JSON): every line
// is checked before anything is written, and each problem is listed with its line.
#include "projects/importacao.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "core/catalogo.h"
#include "core/entradas.h"
#include "core/texto.h"
#include "modules/registro.h"

namespace trelix::projetos {

namespace {

// --- CSV (RFC 4180) -----------------------------------------------------------------------------

struct RegistroCsv {
  int linha = 0;  // where the record starts, from 1
  std::vector<std::string> celulas;
  // Set when the text ends inside a quoted cell. The record is still kept so that the importer can
  // report it with its line.
  bool aspasAbertas = false;
};

// Splits the text into records with RFC 4180 quoting: a quoted cell may hold commas, doubled
// quotes and line breaks, and text after its closing quote is added to the same cell. A record
// ends at LF, CR LF or a lone CR. Each of these adds one to the line count, as does an LF inside
// quotes.
std::vector<RegistroCsv> LeCsv(const std::string& texto) {
  std::vector<RegistroCsv> r;
  size_t i = 0;
  int linha = 1;
  // A UTF-8 byte order mark (a spreadsheet's export) is not part of the header.
  if (texto.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  while (i < texto.size()) {
    RegistroCsv reg;
    reg.linha = linha;
    std::string celula;
    bool fim = false;
    while (!fim) {
      if (i < texto.size() && texto[i] == '"') {
        ++i;
        for (;;) {
          if (i >= texto.size()) {
            reg.aspasAbertas = true;
            break;
          }
          if (texto[i] == '"') {
            if (i + 1 < texto.size() && texto[i + 1] == '"') {
              celula += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          // Line breaks inside a quoted cell advance the count, so the next record still gets the
          // line it starts on.
          if (texto[i] == '\n') ++linha;
          celula += texto[i++];
        }
      }
      while (i < texto.size() && texto[i] != ',' && texto[i] != '\n' && texto[i] != '\r')
        celula += texto[i++];
      reg.celulas.push_back(std::move(celula));
      celula.clear();
      // The end of the text closes the record, so a last line without a line break is still read.
      if (i >= texto.size()) {
        fim = true;
      } else if (texto[i] == ',') {
        ++i;
      } else {
        if (texto[i] == '\r') ++i;
        if (i < texto.size() && texto[i] == '\n') ++i;
        ++linha;
        fim = true;
      }
    }
    // Blank lines between records are not elements.
    if (reg.celulas.size() == 1 && reg.celulas[0].empty() && !reg.aspasAbertas) continue;
    r.push_back(std::move(reg));
  }
  return r;
}

// Checks the byte structure only. n is the number of continuation bytes, taken from the lead
// byte's high bits (110, 1110 or 11110). The size test needs all of them inside the string, and
// each must start with the bits 10. 0xC0 and 0xC1 are refused as two-byte leads.
bool Utf8Valido(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) return false;
    if (n == 1 && b < 0xC2) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) >> 6) != 2) return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

// The panel of a module that holds every typed field (module 12 has three).
std::optional<int> PainelDosCampos(int modulo, const Campos& campos) {
  // The module is dereferenced without a check, so callers pass only registered modules. The first
  // panel whose entries hold every typed name wins, and an empty field list matches panel 0.
  const auto paineis = ModuloRegistrado(modulo)->Paineis();
  for (size_t i = 0; i < paineis.size(); ++i) {
    const Entradas e = Entradas::DoPainel(*paineis[i].painel);
    if (std::all_of(campos.begin(), campos.end(), [&](const auto& c) { return e.Existe(c.first); }))
      return static_cast<int>(i);
  }
  return std::nullopt;
}

// Names already in the project and in earlier lines: a later line with the same name is bad.
class Nomes {
 public:
  explicit Nomes(const Projeto& p) {
    // Compared by key, so names that differ only in case count as the same name.
    for (const auto& e : p.Lista()) usados_.insert(ChaveDoNome(e.nome));
  }
  std::string Problema(const std::string& nome) {
    if (std::string p = ProblemaDoNome(nome); !p.empty()) return p;
    // A name is reserved as soon as it passes here, even if its line fails a later check. A later
    // line with the same name is then still reported as repeated.
    if (!usados_.insert(ChaveDoNome(nome)).second) return "NOME REPETIDO: \"" + nome + "\"";
    return "";
  }

 private:
  std::set<std::string> usados_;
};

}  // namespace

// Reads the header, then checks each record in turn. A bad record adds one error and is skipped,
// and checking goes on, so the caller gets every problem at once. No project state is changed
// here.
Importacao ImportacaoCsv(const Projeto& p, const std::string& texto) {
  Importacao r;
  const auto registros = LeCsv(texto);
  if (registros.empty()) {
    r.erros.push_back("linha 1: arquivo vazio (esperado o cabeçalho nome,grupo,modulo,...)");
    return r;
  }
  const auto& cab = registros.front().celulas;
  // Only the first physical line is checked for UTF-8. The first three header cells must then
  // match exactly, case included.
  if (!Utf8Valido(texto.substr(0, texto.find('\n'))) || cab.size() < 3 || cab[0] != "nome" ||
      cab[1] != "grupo" || cab[2] != "modulo") {
    r.erros.push_back("linha 1: o cabeçalho deve começar por nome,grupo,modulo");
    return r;
  }
  // Field columns must be named and unique. Each one is searched for among the earlier columns
  // from the fourth on, and the error gives the column from 1. A header of nome,grupo,modulo,A,A
  // reports column 5 as repeated.
  for (size_t c = 3; c < cab.size(); ++c)
    if (cab[c].empty() || std::find(cab.begin() + 3, cab.begin() + static_cast<long>(c), cab[c]) !=
                              cab.begin() + static_cast<long>(c)) {
      r.erros.push_back("linha 1: coluna " + std::to_string(c + 1) +
                        (cab[c].empty() ? " sem nome" : " repetida: \"" + cab[c] + "\""));
      return r;
    }
  // An optional fourth column named painel chooses the panel, and the fields start after it.
  const bool comPainel = cab.size() > 3 && cab[3] == "painel";
  const size_t primeiroCampo = comPainel ? 4 : 3;
  Nomes nomes(p);
  for (size_t k = 1; k < registros.size(); ++k) {
    const RegistroCsv& reg = registros[k];
    const std::string onde = "linha " + std::to_string(reg.linha) + ": ";
    if (reg.aspasAbertas) {
      r.erros.push_back(onde + "aspas sem fechamento");
      continue;
    }
    // Every record must have exactly as many cells as the header.
    if (reg.celulas.size() != cab.size()) {
      r.erros.push_back(onde + std::to_string(reg.celulas.size()) + " colunas (o cabeçalho tem " +
                        std::to_string(cab.size()) + ")");
      continue;
    }
    if (!std::all_of(reg.celulas.begin(), reg.celulas.end(), Utf8Valido)) {
      r.erros.push_back(onde + "texto que não é UTF-8");
      continue;
    }
    NovoElemento novo;
    novo.nome = reg.celulas[0];
    novo.grupo = reg.celulas[1];
    if (std::string prob = nomes.Problema(novo.nome); !prob.empty()) {
      r.erros.push_back(onde + prob);
      continue;
    }
    const auto modulo = ModuloPorCodigo(reg.celulas[2]);
    if (!modulo || !ModuloRegistrado(*modulo)) {
      r.erros.push_back(onde + "módulo desconhecido: \"" + reg.celulas[2] + "\"");
      continue;
    }
    novo.modulo = *modulo;
    // Empty cells are left out so that the panel's default applies. Fields are kept in column
    // order.
    for (size_t c = primeiroCampo; c < cab.size(); ++c)
      if (!reg.celulas[c].empty()) novo.campos.emplace_back(cab[c], reg.celulas[c]);
    try {
      // Panel order: the painel cell through PainelDaEscolha, then the first panel that holds
      // every field, and otherwise novo.painel keeps its default. An unknown panel is thrown so
      // that it joins the other reasons below.
      if (comPainel && !reg.celulas[3].empty()) {
        const auto painel = PainelDaEscolha(novo.modulo, reg.celulas[3]);
        if (!painel) throw ErroDeProjeto("Painel desconhecido: \"" + reg.celulas[3] + "\".");
        novo.painel = *painel;
      } else if (auto painel = PainelDosCampos(novo.modulo, novo.campos)) {
        novo.painel = *painel;
      }
      // Types the fields into the chosen panel, so a bad value is reported with its line here
      // rather than when Importa writes.
      ValidaElemento(novo.modulo, novo.painel, novo.campos);
    } catch (const std::exception& e) {
      r.erros.push_back(onde + e.what());
      continue;
    }
    r.novos.push_back(std::move(novo));
  }
  return r;
}

namespace {

// Only the three situations a run can end in are accepted. The other two are derived by
// Elemento::Situacao, so a copy's result cannot carry them.
std::optional<SituacaoDoElemento> SituacaoDoNome(const std::string& nome) {
  for (auto s : {SituacaoDoElemento::Concluido, SituacaoDoElemento::Interrompido,
                 SituacaoDoElemento::Instabilidade})
    if (nome == NomeDaSituacao(s)) return s;
  return std::nullopt;
}

// Reads one element of a copy; throws std::exception with the reason.
Elemento ElementoDaCopia(const nlohmann::ordered_json& el) {
  if (!el.is_object()) throw std::runtime_error("não é um objeto");
  Elemento e;
  // at and get throw when a key is missing or has the wrong type. The caller adds that message to
  // the element's error.
  e.nome = el.at("nome").get<std::string>();
  e.grupo = el.value("grupo", "");
  e.ordem = el.value("ordem", 0);
  // The module code is accepted as a JSON number or as a string.
  const std::string codigo = el.at("modulo").is_number()
                                 ? std::to_string(el.at("modulo").get<int>())
                                 : el.at("modulo").get<std::string>();
  const auto modulo = ModuloPorCodigo(codigo);
  if (!modulo || !ModuloRegistrado(*modulo))
    throw std::runtime_error("módulo desconhecido: \"" + codigo + "\"");
  e.modulo = *modulo;
  e.painel = el.value("painel", 0);
  const auto campos = el.value("campos", nlohmann::ordered_json::object());
  if (!campos.is_object()) throw std::runtime_error("\"campos\" deve ser {\"NOME\": \"TEXTO\"}");
  for (const auto& [nome, texto] : campos.items()) {
    if (!texto.is_string()) throw std::runtime_error("o campo " + nome + " não é um texto");
    e.campos.emplace_back(nome, texto.get<std::string>());
  }
  ValidaElemento(e.modulo, e.painel, e.campos);
  // A copy's fields count as field revision 1, as in a row that Insere creates. The result's
  // revision is 1 when it is marked current ("atual", true when absent) and 0 otherwise, and
  // Restaura turns that back into current or out of date.
  e.revisaoDosCampos = 1;
  if (el.contains("resultado")) {
    const auto& r = el.at("resultado");
    ResultadoDoElemento res;
    res.quando = r.at("quando").get<std::string>();
    const auto s = SituacaoDoNome(r.at("situacao").get<std::string>());
    if (!s) throw std::runtime_error("situação desconhecida no resultado");
    res.situacao = *s;
    res.motivo = r.value("motivo", "");
    res.resumo = r.value("resumo", "");
    // Each value is a three-item array: name, number, unit.
    for (const auto& v : r.value("valores", nlohmann::ordered_json::array()))
      res.valores.push_back(
          {v.at(0).get<std::string>(), v.at(1).get<double>(), v.at(2).get<std::string>()});
    res.memoria = r.value("memoria", std::vector<std::string>{});
    res.revisaoDosCampos = r.value("atual", true) ? 1 : 0;
    e.resultado = std::move(res);
  }
  return e;
}

}  // namespace

// The whole text is parsed first, and a parse failure or a wrong "formato" gives a single error.
// After that each element is checked on its own and numbered from 1 in array order, and its name
// is added to the location once it has been read.
Importacao ImportacaoJson(const Projeto& p, const std::string& texto) {
  Importacao r;
  nlohmann::ordered_json j;
  try {
    j = nlohmann::ordered_json::parse(texto);
  } catch (const std::exception&) {
    r.erros.push_back("o arquivo não é um JSON válido");
    return r;
  }
  if (!j.is_object() || j.value("formato", "") != kFormatoDaCopia || !j.contains("elementos") ||
      !j["elementos"].is_array()) {
    r.erros.push_back("o arquivo não é uma cópia de projeto do Trelix (\"formato\": \"" +
                      std::string(kFormatoDaCopia) + "\")");
    return r;
  }
  Nomes nomes(p);
  size_t n = 0;
  for (const auto& el : j["elementos"]) {
    ++n;
    std::string onde = "elemento " + std::to_string(n);
    try {
      Elemento e = ElementoDaCopia(el);
      onde += " (" + e.nome + ")";
      // Names are checked after the element itself, so a bad element does not reserve its name.
      if (std::string prob = nomes.Problema(e.nome); !prob.empty()) throw std::runtime_error(prob);
      r.copias.push_back(std::move(e));
    } catch (const std::exception& e) {
      r.erros.push_back(onde + ": " + e.what());
    }
  }
  return r;
}

// An empty choice returns 0 without looking at the panels. Otherwise the choice matches an index
// written exactly as decimal text ("1", not "01") or a tab caption compared after Maiusculas.
std::optional<int> PainelDaEscolha(int modulo, const std::string& escolha) {
  const DefinicaoDoModulo* definicao = ModuloRegistrado(modulo);
  if (!definicao) return std::nullopt;
  const auto paineis = definicao->Paineis();
  if (escolha.empty()) return 0;
  for (size_t i = 0; i < paineis.size(); ++i)
    if (escolha == std::to_string(i) || Maiusculas(escolha) == Maiusculas(paineis[i].aba))
      return static_cast<int>(i);
  return std::nullopt;
}

Importacao LeImportacao(const Projeto& p, const std::string& texto, bool json) {
  return json ? ImportacaoJson(p, texto) : ImportacaoCsv(p, texto);
}

// Any error refuses the whole import. Restaura and AdicionaVarios each run their own transaction,
// and an import read by LeImportacao fills only one of the two lists. Insere checks names again,
// so a name taken since the import was read makes the store refuse the whole batch.
std::size_t Importa(Projeto& p, const Importacao& importacao) {
  if (!importacao.erros.empty()) throw ErroDeProjeto("IMPORTAÇÃO COM ERROS: NADA FOI IMPORTADO");
  if (!importacao.copias.empty()) p.Restaura(importacao.copias);
  if (!importacao.novos.empty()) p.AdicionaVarios(importacao.novos);
  return importacao.copias.size() + importacao.novos.size();
}

}  // namespace trelix::projetos
