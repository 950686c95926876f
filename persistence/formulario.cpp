// The form as the user content file sees it, and its plain in-memory implementation.
#include "persistence/formulario.h"

#include "persistence/conteudo.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace trelix {

// The whole text must be the number. std::from_chars takes no leading blanks or '+', the pointer
// check rejects trailing characters such as "12x", and ec catches values beyond 64 bits.
std::optional<std::int64_t> LeInteiro(std::string_view texto) {
  std::int64_t valor = 0;
  const char* fim = texto.data() + texto.size();
  auto [p, ec] = std::from_chars(texto.data(), fim, valor);
  if (texto.empty() || ec != std::errc() || p != fim) return std::nullopt;
  return valor;
}

std::optional<double> LeNumero(std::string_view texto) {
  double valor = 0;
  const char* fim = texto.data() + texto.size();
  // from_chars also parses "inf" and "nan"; isfinite drops them. An overflowing "1e999" fails
  // through ec.
  auto [p, ec] = std::from_chars(texto.data(), fim, valor);
  if (texto.empty() || ec != std::errc() || p != fim || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

// indice_ maps each name to its position in itens_, so names must be non-empty and unique; both
// violations throw std::invalid_argument. The index is taken before push_back, which makes it
// equal to the new item's position.
FormularioEmMemoria& FormularioEmMemoria::Adiciona(Item item) {
  if (item.nome.empty() || indice_.count(item.nome))
    throw std::invalid_argument("componente sem nome ou repetido: " + item.nome);
  indice_.emplace(item.nome, itens_.size());
  itens_.push_back(std::move(item));
  return *this;
}

FormularioEmMemoria& FormularioEmMemoria::AdicionaEdit(std::string nome, int tag,
                                                       std::string texto) {
  Item i;
  i.tipo = TipoDeComponente::Edit;
  i.nome = std::move(nome);
  i.tag = tag;
  i.valor = std::move(texto);
  return Adiciona(std::move(i));
}

FormularioEmMemoria& FormularioEmMemoria::AdicionaSwitch(std::string nome, int tag, bool ligado) {
  Item i;
  i.tipo = TipoDeComponente::Switch;
  i.nome = std::move(nome);
  i.tag = tag;
  // Stored as "1"/"0", the only texts DefineValor accepts for this kind.
  i.valor = ligado ? "1" : "0";
  return Adiciona(std::move(i));
}

FormularioEmMemoria& FormularioEmMemoria::AdicionaCheckBox(std::string nome, int tag,
                                                           bool marcado) {
  Item i;
  i.tipo = TipoDeComponente::CheckBox;
  i.nome = std::move(nome);
  i.tag = tag;
  i.valor = marcado ? "1" : "0";
  return Adiciona(std::move(i));
}

FormularioEmMemoria& FormularioEmMemoria::AdicionaCombo(std::string nome, int tag, int itens,
                                                        int indice) {
  // The initial index must lie in [-1, itens). With 3 items, -1 to 2 pass; with 0 items, only -1
  // (nothing chosen) passes.
  if (itens < 0 || indice < -1 || indice >= itens)
    throw std::invalid_argument("índice fora da lista: " + nome);
  Item i;
  i.tipo = TipoDeComponente::Combo;
  i.nome = std::move(nome);
  i.tag = tag;
  i.itens = itens;
  i.valor = std::to_string(indice);
  return Adiciona(std::move(i));
}

FormularioEmMemoria& FormularioEmMemoria::AdicionaSpinBox(std::string nome, int tag, double valor,
                                                          double minimo, double maximo) {
  Item i;
  i.tipo = TipoDeComponente::SpinBox;
  i.nome = std::move(nome);
  i.tag = tag;
  i.minimo = minimo;
  i.maximo = maximo;
  char buf[64];
  // The starting value is not checked against the range. to_chars with no format gives the
  // shortest text that reads back to the same double, e.g. 2.5 gives "2.5".
  auto r = std::to_chars(buf, buf + sizeof buf, valor);
  i.valor.assign(buf, r.ptr);
  return Adiciona(std::move(i));
}

FormularioEmMemoria& FormularioEmMemoria::AdicionaGrade(std::string nome, int tag, int colunas,
                                                        int linhas) {
  if (colunas < 0 || linhas < 0) throw std::invalid_argument("grade com tamanho negativo: " + nome);
  Item i;
  i.tipo = TipoDeComponente::Grade;
  i.nome = std::move(nome);
  i.tag = tag;
  i.colunas = colunas;
  // Creates `linhas` rows, each holding `colunas` empty cells. Later resizes keep this row width.
  i.celulas.assign(static_cast<std::size_t>(linhas),
                   std::vector<std::string>(static_cast<std::size_t>(colunas)));
  return Adiciona(std::move(i));
}

// The pointer points into itens_, so a later Adiciona that reallocates the vector invalidates it.
FormularioEmMemoria::Item* FormularioEmMemoria::Procura(std::string_view nome) {
  auto it = indice_.find(nome);
  return it == indice_.end() ? nullptr : &itens_[it->second];
}

const FormularioEmMemoria::Item* FormularioEmMemoria::Procura(std::string_view nome) const {
  auto it = indice_.find(nome);
  return it == indice_.end() ? nullptr : &itens_[it->second];
}

std::vector<std::vector<std::string>> FormularioEmMemoria::Tabela(std::string_view nome) const {
  const Item* i = Procura(nome);
  // Returns a copy. A name that is not a grid yields its (empty) cell rows.
  return i ? i->celulas : std::vector<std::vector<std::string>>{};
}

std::vector<ComponenteDoFormulario> FormularioEmMemoria::Componentes() const {
  std::vector<ComponenteDoFormulario> lista;
  lista.reserve(itens_.size());
  // Every item is listed in insertion order, grids and negative tags included; choosing which
  // records to save or restore is left to the tag.
  for (const Item& i : itens_) lista.push_back({i.tipo, i.nome, i.tag, i.chaveDeUnidades});
  return lista;
}

std::string FormularioEmMemoria::Valor(const std::string& nome) const {
  const Item* i = Procura(nome);
  return i ? i->valor : std::string{};
}

// Each kind is validated before the single assignment at the end, so a false return leaves the
// stored value unchanged.
bool FormularioEmMemoria::DefineValor(const std::string& nome, const std::string& valor) {
  Item* i = Procura(nome);
  if (!i) return false;
  switch (i->tipo) {
    case TipoDeComponente::Edit:
      break;
    case TipoDeComponente::Switch:
    case TipoDeComponente::CheckBox:
      if (valor != "0" && valor != "1") return false;
      break;
    case TipoDeComponente::Combo: {
      auto indice = LeInteiro(valor);
      // For example, with 4 items "4" and "1.0" are refused, while "-1" and "3" are taken.
      if (!indice || *indice < -1 || *indice >= i->itens) return false;
      break;
    }
    case TipoDeComponente::SpinBox: {
      auto numero = LeNumero(valor);
      // Text that does not parse fully, or a number outside [minimo, maximo], is refused. With a
      // maximum of 5, "7" fails.
      if (!numero || *numero < i->minimo || *numero > i->maximo) return false;
      break;
    }
    case TipoDeComponente::Grade:
      // Grid contents go through the cell methods only.
      return false;
  }
  i->valor = valor;
  return true;
}

int FormularioEmMemoria::LinhasDaGrade(const std::string& nome) const {
  const Item* i = Procura(nome);
  // Gives 0 both for unknown names and for components that are not grids.
  return i && i->tipo == TipoDeComponente::Grade ? static_cast<int>(i->celulas.size()) : 0;
}

int FormularioEmMemoria::ColunasDaGrade(const std::string& nome) const {
  const Item* i = Procura(nome);
  return i && i->tipo == TipoDeComponente::Grade ? i->colunas : 0;
}

std::string FormularioEmMemoria::Celula(const std::string& nome, int coluna, int linha) const {
  const Item* i = Procura(nome);
  // Rows and columns are bounded by the stored rows and the fixed column count; anything outside
  // gives an empty text.
  if (!i || i->tipo != TipoDeComponente::Grade || linha < 0 || coluna < 0 ||
      linha >= static_cast<int>(i->celulas.size()) || coluna >= i->colunas)
    return {};
  return i->celulas[static_cast<std::size_t>(linha)][static_cast<std::size_t>(coluna)];
}

bool FormularioEmMemoria::DefineLinhasDaGrade(const std::string& nome, int linhas) {
  Item* i = Procura(nome);
  if (!i || i->tipo != TipoDeComponente::Grade || linhas < 0) return false;
  // Shrinking drops trailing rows. Growing appends rows of `colunas` empty cells and keeps the
  // rows already there.
  i->celulas.resize(static_cast<std::size_t>(linhas),
                    std::vector<std::string>(static_cast<std::size_t>(i->colunas)));
  return true;
}

bool FormularioEmMemoria::DefineCelula(const std::string& nome, int coluna, int linha,
                                       const std::string& texto) {
  Item* i = Procura(nome);
  if (!i || i->tipo != TipoDeComponente::Grade || linha < 0 || coluna < 0 ||
      linha >= static_cast<int>(i->celulas.size()) || coluna >= i->colunas)
    return false;
  i->celulas[static_cast<std::size_t>(linha)][static_cast<std::size_t>(coluna)] = texto;
  return true;
}

// Maps a panel control kind to the record kind used in the user file.
TipoDeComponente TipoPersistente(TipoDeControle t) {
  switch (t) {
    case TipoDeControle::Edit:
      return TipoDeComponente::Edit;
    case TipoDeControle::Combo:
      return TipoDeComponente::Combo;
    case TipoDeControle::Switch:
      return TipoDeComponente::Switch;
    case TipoDeControle::CheckBox:
      return TipoDeComponente::CheckBox;
    case TipoDeControle::SpinBox:
      return TipoDeComponente::SpinBox;
    case TipoDeControle::Grade:
      return TipoDeComponente::Grade;
    // Headers, figures and buttons, and any value outside the listed cases, fall back to the edit
    // kind.
    case TipoDeControle::Cabecalho:
    case TipoDeControle::Figura:
    case TipoDeControle::Botao:
      break;
  }
  return TipoDeComponente::Edit;
}

FormularioEmMemoria::Item ItemDoFormulario(const ItemDoPainel& item, const Painel& painel) {
  FormularioEmMemoria::Item i;
  // The units flag is set only for a named control whose name equals the panel's unidadesSI.
  i.chaveDeUnidades = !item.nome.empty() && item.nome == painel.unidadesSI;
  i.tipo = TipoPersistente(item.tipo);
  i.nome = item.nome;
  i.tag = item.tag;
  i.itens = static_cast<int>(item.itens.size());
  // The item starts from the control's default text. The range is copied only for spin boxes;
  // other kinds keep the Item defaults.
  i.valor = item.padrao;
  i.colunas = item.colunas;
  if (item.tipo == TipoDeControle::SpinBox) {
    i.minimo = item.minimo;
    i.maximo = item.maximo;
  }
  return i;
}

// Only references are kept, so the panel and the snapshot must outlive this form.
FormularioDasEntradas::FormularioDasEntradas(const Painel& painel, Entradas& entradas)
    : painel_(painel), entradas_(entradas) {}

std::vector<ComponenteDoFormulario> FormularioDasEntradas::Componentes() const {
  std::vector<ComponenteDoFormulario> lista;
  // The auto-save switch is listed first with tag 0 even though the snapshot has no such field.
  // After it come the panel controls present in the snapshot, in panel order.
  lista.push_back({TipoDeComponente::Switch, std::string(kSalvarDadosAutomaticamente), 0, false});
  for (const ItemDoPainel* item : painel_.Controles())
    if (entradas_.Existe(item->nome))
      lista.push_back({TipoPersistente(item->tipo), item->nome, item->tag,
                       item->nome == painel_.unidadesSI});
  return lista;
}

std::string FormularioDasEntradas::Valor(const std::string& nome) const {
  // Names missing from the snapshot read as empty, except the auto-save switch, which always reads
  // "1".
  if (!entradas_.Existe(nome)) return nome == std::string(kSalvarDadosAutomaticamente) ? "1" : "";
  const EstadoDoCampo& c = entradas_.Campo(nome);
  switch (c.tipo) {
    case TipoDeControle::Edit: return c.texto;
    case TipoDeControle::Combo: return std::to_string(c.indice);
    case TipoDeControle::Switch:
    case TipoDeControle::CheckBox: return c.ligado ? "1" : "0";
    case TipoDeControle::SpinBox: {
      char buf[64];
      const auto r = std::to_chars(buf, buf + sizeof buf, c.valor);
      return std::string(buf, r.ptr);
    }
    default: return {};
  }
}

bool FormularioDasEntradas::DefineValor(const std::string& nome, const std::string& valor) {
  // A restored auto-save record reports success but stores nothing; any other unknown name fails.
  if (!entradas_.Existe(nome)) return nome == std::string(kSalvarDadosAutomaticamente);
  // The units key is checked before the field type and goes through DefineUnidadesSI rather than
  // Define. It takes only "0" or "1".
  if (nome == entradas_.ChaveDeUnidades()) {
    if (valor != "0" && valor != "1") return false;
    entradas_.DefineUnidadesSI(valor == "1");
    return true;
  }
  const EstadoDoCampo& c = entradas_.Campo(nome);
  if (c.tipo == TipoDeControle::SpinBox) {
    // A saved count outside the control's range is not taken (the window's spin box refuses it).
    auto numero = LeNumero(valor);
    if (!numero || *numero < c.minimo || *numero > c.maximo) return false;
  }
  // Grids are refused. Every other value is left to the snapshot's Define, which decides whether
  // it fits.
  return c.tipo != TipoDeControle::Grade && entradas_.Define(nome, valor);
}

const EstadoDoCampo* FormularioDasEntradas::Grade(const std::string& nome) const {
  if (!entradas_.Existe(nome)) return nullptr;
  const EstadoDoCampo& c = entradas_.Campo(nome);
  // Gives the field only when it exists and is a grid, so callers can use one null check for both
  // cases.
  return c.tipo == TipoDeControle::Grade ? &c : nullptr;
}

int FormularioDasEntradas::LinhasDaGrade(const std::string& nome) const {
  const EstadoDoCampo* g = Grade(nome);
  return g ? static_cast<int>(g->celulas.size()) : 0;
}

int FormularioDasEntradas::ColunasDaGrade(const std::string& nome) const {
  // The column count comes from the panel control, not from the snapshot rows.
  const ItemDoPainel* item = Grade(nome) ? painel_.Procura(nome) : nullptr;
  return item ? item->colunas : 0;
}

std::string FormularioDasEntradas::Celula(const std::string& nome, int coluna, int linha) const {
  const EstadoDoCampo* g = Grade(nome);
  // The column is bounded by the row's own length, because snapshot rows are not guaranteed to
  // share the panel width.
  if (!g || linha < 0 || coluna < 0 || linha >= static_cast<int>(g->celulas.size()) ||
      coluna >= static_cast<int>(g->celulas[static_cast<std::size_t>(linha)].size()))
    return {};
  return g->celulas[static_cast<std::size_t>(linha)][static_cast<std::size_t>(coluna)];
}

bool FormularioDasEntradas::DefineLinhasDaGrade(const std::string& nome, int linhas) {
  if (!Grade(nome) || linhas < 0) return false;
  const std::size_t colunas = static_cast<std::size_t>(ColunasDaGrade(nome));
  auto& celulas = entradas_.Campo(nome).celulas;
  celulas.resize(static_cast<std::size_t>(linhas));
  // Every row, existing ones included, is resized to the panel column count. This is what lets
  // DefineCelula bound columns by ColunasDaGrade alone.
  for (auto& linha : celulas) linha.resize(colunas);
  return true;
}

bool FormularioDasEntradas::DefineCelula(const std::string& nome, int coluna, int linha,
                                         const std::string& texto) {
  // The column is checked against the panel width and the row against the current row count; the
  // row width is relied on from DefineLinhasDaGrade.
  if (!Grade(nome) || linha < 0 || coluna < 0 || coluna >= ColunasDaGrade(nome)) return false;
  auto& celulas = entradas_.Campo(nome).celulas;
  if (linha >= static_cast<int>(celulas.size())) return false;
  celulas[static_cast<std::size_t>(linha)][static_cast<std::size_t>(coluna)] = texto;
  return true;
}

}  // namespace trelix
