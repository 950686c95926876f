/*
 * Turns typed text into field state and back, and drives a panel's reactions while values are
 * typed. CelulasDoTexto and LinhaDaGrade split and join grid text; TextoDoCampo writes a field in
 * the form DefineCampo reads. DefineCampo sends grids, the units switch and every other field down
 * separate paths, and throws ErroDeDigitacao with the allowed range. Digitacao owns the Entradas
 * and, after each value, runs the same three steps in order: exclusive check boxes, AplicaChaves,
 * then the panel's aoEditar callback.
 */
#include "core/digitacao.h"

#include <cstdio>
#include <cmath>
#include <cstdlib>

namespace trelix {

std::vector<std::vector<std::string>> CelulasDoTexto(const std::string& valor) {
  // Starts with one row holding one empty cell, so empty text gives a single empty cell and a
  // trailing ";" ends with a row of one empty cell; "10,5;12" gives {{"10","5"},{"12"}}.
  std::vector<std::vector<std::string>> celulas(1, std::vector<std::string>(1));
  for (char ch : valor) {
    if (ch == ';')
      celulas.emplace_back(1);
    else if (ch == ',')
      celulas.back().emplace_back();
    else
      celulas.back().back() += ch;
  }
  return celulas;
}

std::string LinhaDaGrade(const std::vector<std::vector<std::string>>& celulas) {
  std::string r;
  for (size_t i = 0; i < celulas.size(); ++i) {
    if (i) r += ";";
    // Cells holding "," or ";" would not split back into the same grid.
    for (size_t k = 0; k < celulas[i].size(); ++k) r += (k ? "," : "") + celulas[i][k];
  }
  return r;
}

std::string TextoDoCampo(const EstadoDoCampo& c) {
  switch (c.tipo) {
    case TipoDeControle::Combo:
      return std::to_string(c.indice);
    case TipoDeControle::Switch:
    case TipoDeControle::CheckBox:
      return c.ligado ? "1" : "0";
    case TipoDeControle::SpinBox: {
      // The shortest text that reads back as the same number.
      char b[32];
      // Tries 15, then 16, then 17 significant digits and stops at the first that strtod reads
      // back equal; 0.1 stops at 15 as "0.1". When none matches, the 17-digit text is kept.
      for (int digitos = 15; digitos <= 17; ++digitos) {
        std::snprintf(b, sizeof b, "%.*g", digitos, c.valor);
        if (std::strtod(b, nullptr) == c.valor) break;
      }
      return b;
    }
    case TipoDeControle::Grade:
      return LinhaDaGrade(c.celulas);
    default:
      return c.texto;
  }
}

void MarcaSozinho(const Painel& painel, Entradas& e, const std::string& nome) {
  const ItemDoPainel* item = painel.Procura(nome);
  // Only a check box with a nonzero tag that is now checked clears the others; unchecking one
  // leaves the rest as they are.
  if (!item || item->tipo != TipoDeControle::CheckBox || item->tag == 0 || !e.Ligado(nome)) return;
  for (const ItemDoPainel& outro : painel.itens)
    if (outro.tipo == TipoDeControle::CheckBox && outro.tag == item->tag && outro.nome != nome &&
        e.Existe(outro.nome))
      e.Campo(outro.nome).ligado = false;
}

void DefineCampo(Entradas& e, const std::string& nome, const std::string& valor) {
  if (!e.Existe(nome)) throw ErroDeDigitacao("Campo desconhecido: \"" + nome + "\".", true);
  // A grid takes the split text as is, with no check of its cells, so it never throws past this
  // point.
  if (e.Campo(nome).tipo == TipoDeControle::Grade) {
    e.Campo(nome).celulas = CelulasDoTexto(valor);
    return;
  }
  // Any other text for the units key goes on to Define like an ordinary field.
  if (nome == e.ChaveDeUnidades() && (valor == "0" || valor == "1")) {
    e.DefineUnidadesSI(valor == "1");
    return;
  }
  if (!e.Define(nome, valor)) {
    const EstadoDoCampo& c = e.Campo(nome);
    std::string faixa = "0 ou 1";
    // The message shows the range of the field's type; SpinBox bounds are rounded to integers.
    if (c.tipo == TipoDeControle::Combo)
      faixa = "um índice de -1 a " + std::to_string(c.numeroDeItens - 1);
    else if (c.tipo == TipoDeControle::SpinBox)
      faixa = "um número inteiro de " + std::to_string(std::llround(c.minimo)) + " a " +
              std::to_string(std::llround(c.maximo));
    throw ErroDeDigitacao(
        "Valor inválido para " + nome + ": \"" + valor + "\" (use " + faixa + ").", false);
  }
}

Digitacao::Digitacao(const PainelDoModulo& painel)
    : Digitacao(painel, Entradas::DoPainel(*painel.painel)) {}

Digitacao::Digitacao(const PainelDoModulo& painel, Entradas inicial)
    : painel_(painel), entradas_(std::move(inicial)) {
  entradas_.AplicaChaves(*painel_.painel);
  // The empty name tells the callback that no field changed, only the initial state.
  if (painel_.aoEditar) painel_.aoEditar(entradas_, "");
}

void Digitacao::Digitado(const std::string& nome) {
  // Exclusive boxes are settled before AplicaChaves, so the shown rows and the callback see the
  // final choice.
  MarcaSozinho(*painel_.painel, entradas_, nome);
  entradas_.AplicaChaves(*painel_.painel);
  if (painel_.aoEditar) painel_.aoEditar(entradas_, nome);
}

void Digitacao::Digita(const std::string& nome, const std::string& valor) {
  DefineCampo(entradas_, nome, valor);
  Digitado(nome);
}

void Digitacao::DigitaElemento(const std::vector<std::pair<std::string, std::string>>& campos) {
  const std::string& chave = entradas_.ChaveDeUnidades();
  // Every entry for the units key is typed before the others, so later values are read in the
  // system it selects.
  if (!chave.empty())
    for (const auto& [nome, valor] : campos)
      if (nome == chave) Digita(nome, valor);
  for (const auto& [nome, valor] : campos)
    if (chave.empty() || nome != chave) Digita(nome, valor);
}

}  // namespace trelix
