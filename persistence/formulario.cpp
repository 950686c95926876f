// The form as the user content file sees it, and its plain in-memory implementation.
#include "persistence/formulario.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace trelix {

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
  auto [p, ec] = std::from_chars(texto.data(), fim, valor);
  if (texto.empty() || ec != std::errc() || p != fim || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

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
  i.celulas.assign(static_cast<std::size_t>(linhas),
                   std::vector<std::string>(static_cast<std::size_t>(colunas)));
  return Adiciona(std::move(i));
}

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
  return i ? i->celulas : std::vector<std::vector<std::string>>{};
}

std::vector<ComponenteDoFormulario> FormularioEmMemoria::Componentes() const {
  std::vector<ComponenteDoFormulario> lista;
  lista.reserve(itens_.size());
  for (const Item& i : itens_) lista.push_back({i.tipo, i.nome, i.tag});
  return lista;
}

std::string FormularioEmMemoria::Valor(const std::string& nome) const {
  const Item* i = Procura(nome);
  return i ? i->valor : std::string{};
}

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
      if (!indice || *indice < -1 || *indice >= i->itens) return false;
      break;
    }
    case TipoDeComponente::SpinBox: {
      auto numero = LeNumero(valor);
      if (!numero || *numero < i->minimo || *numero > i->maximo) return false;
      break;
    }
    case TipoDeComponente::Grade:
      return false;
  }
  i->valor = valor;
  return true;
}

int FormularioEmMemoria::LinhasDaGrade(const std::string& nome) const {
  const Item* i = Procura(nome);
  return i && i->tipo == TipoDeComponente::Grade ? static_cast<int>(i->celulas.size()) : 0;
}

int FormularioEmMemoria::ColunasDaGrade(const std::string& nome) const {
  const Item* i = Procura(nome);
  return i && i->tipo == TipoDeComponente::Grade ? i->colunas : 0;
}

std::string FormularioEmMemoria::Celula(const std::string& nome, int coluna, int linha) const {
  const Item* i = Procura(nome);
  if (!i || i->tipo != TipoDeComponente::Grade || linha < 0 || coluna < 0 ||
      linha >= static_cast<int>(i->celulas.size()) || coluna >= i->colunas)
    return {};
  return i->celulas[static_cast<std::size_t>(linha)][static_cast<std::size_t>(coluna)];
}

bool FormularioEmMemoria::DefineLinhasDaGrade(const std::string& nome, int linhas) {
  Item* i = Procura(nome);
  if (!i || i->tipo != TipoDeComponente::Grade || linhas < 0) return false;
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
    case TipoDeControle::Cabecalho:
    case TipoDeControle::Figura:
    case TipoDeControle::Botao:
      break;
  }
  return TipoDeComponente::Edit;
}

FormularioEmMemoria::Item ItemDoFormulario(const ItemDoPainel& item) {
  FormularioEmMemoria::Item i;
  i.tipo = TipoPersistente(item.tipo);
  i.nome = item.nome;
  i.tag = item.tag;
  i.itens = static_cast<int>(item.itens.size());
  i.valor = item.padrao;
  i.colunas = item.colunas;
  if (item.tipo == TipoDeControle::SpinBox) {
    i.minimo = item.minimo;
    i.maximo = item.maximo;
  }
  return i;
}

}  // namespace trelix
