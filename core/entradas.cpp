// Snapshot reading rules.
#include "core/entradas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/formato.h"
#include "core/texto.h"

namespace trelix {

// Blanks and tabs are trimmed, then one sign is removed here because std::from_chars does not
// accept a leading '+'. Example: " -1.5e3 " trims to "-1.5e3", sets negativo, parses 1500 and
// returns -1500. "--5" still has a '-' in front after the first sign is removed, so it throws.
double LeNumeroDoCampo(std::string_view texto) {
  auto branco = [](char c) { return c == ' ' || c == '\t'; };
  while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
  bool negativo = false;
  if (!texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
    negativo = texto.front() == '-';
    texto.remove_prefix(1);
  }
  // Only digits, one point and an exponent: from_chars alone would also take "inf" and "nan".
  if (texto.empty() || !(std::isdigit(static_cast<unsigned char>(texto.front())) ||
                         texto.front() == '.'))
    throw ErroDeCalculo("número inválido");
  double v = 0;
  // The whole text must be consumed: for "1.2.3" the parse stops at the second '.', so p falls
  // short of the end and it throws. Overflow shows up as an error code, and isfinite rejects
  // anything left over.
  auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v,
                                 std::chars_format::general);
  if (ec != std::errc() || p != texto.data() + texto.size() || !std::isfinite(v))
    throw ErroDeCalculo("número inválido");
  return negativo ? -v : v;
}

// The grid starts as item.linhas by item.colunas empty cells. A default text with two or more
// lines resizes it to the n by m given in those lines, and std::stoi throws if either line is not
// a number. Cells with no line of their own stay empty.
std::vector<std::vector<std::string>> CelulasPadraoDaGrade(const ItemDoPainel& item) {
  std::vector<std::vector<std::string>> celulas(item.linhas, std::vector<std::string>(item.colunas));
  const std::vector<std::string> linhas = DivideLinhas(item.padrao);
  if (linhas.size() < 2) return celulas;
  const int n = std::stoi(linhas[0]), m = std::stoi(linhas[1]);
  celulas.assign(n, std::vector<std::string>(m));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < m; ++c) {
      const std::size_t k = 2 + static_cast<std::size_t>(r) * m + c;
      if (k < linhas.size()) celulas[r][c] = linhas[k];
    }
  return celulas;
}

// Headers, pictures and buttons never enter the snapshot. Every other item copies its static
// attributes and parses its default by control type. The switches are applied only after all
// fields exist, because AplicaChaves looks up other fields by name.
Entradas Entradas::DoPainel(const Painel& painel) {
  Entradas e;
  std::string legendaDoGrupo;
  for (const auto& item : painel.itens) {
    if (item.tipo == TipoDeControle::Cabecalho || item.tipo == TipoDeControle::Figura ||
        item.tipo == TipoDeControle::Botao)
      continue;
    EstadoDoCampo c;
    c.tipo = item.tipo;
    c.nome = item.nome;
    c.legenda = item.legenda;
    c.prompt = item.prompt;
    c.criterio = item.criterio;
    c.numeroDeItens = static_cast<int>(item.itens.size());
    c.unidade = item.unidade;
    c.colunasComUnidade = item.colunasComUnidade;
    c.visivel = !item.oculto;
    c.emItemDeLista = !item.foraDeItemDeLista;
    c.minimo = item.minimo;
    c.maximo = item.maximo;
    switch (item.tipo) {
      case TipoDeControle::Edit: c.texto = item.padrao; break;
      // An empty combo default gives -1, "nothing chosen", which CamposAPreencherNoObjeto reports
      // as pending. A spin box default goes through LeNumeroDoCampo and can throw.
      case TipoDeControle::Combo: c.indice = item.padrao.empty() ? -1 : std::stoi(item.padrao); break;
      case TipoDeControle::Switch:
      case TipoDeControle::CheckBox: c.ligado = item.padrao == "1"; break;
      case TipoDeControle::SpinBox: c.valor = item.padrao.empty() ? 0 : LeNumeroDoCampo(item.padrao); break;
      case TipoDeControle::Grade: c.celulas = CelulasPadraoDaGrade(item); break;
      case TipoDeControle::Cabecalho:
      case TipoDeControle::Figura:
      case TipoDeControle::Botao: break;
    }
    // The index is taken before push_back, so it is the new element's position. With a duplicate
    // name the later field owns the index, while both stay in campos_.
    e.indice_[c.nome] = e.campos_.size();
    e.campos_.push_back(std::move(c));
  }
  e.chaveSI_ = painel.unidadesSI;
  e.AplicaChaves(painel);
  return e;
}

bool Entradas::Existe(std::string_view nome) const { return indice_.find(nome) != indice_.end(); }

const EstadoDoCampo& Entradas::Campo(std::string_view nome) const {
  auto it = indice_.find(nome);
  if (it == indice_.end()) throw std::out_of_range("campo desconhecido: " + std::string(nome));
  return campos_[it->second];
}

EstadoDoCampo& Entradas::Campo(std::string_view nome) {
  // The const_cast is sound here because this overload is only reached through a non-const object.
  return const_cast<EstadoDoCampo&>(static_cast<const Entradas&>(*this).Campo(nome));
}

std::string Entradas::Texto(std::string_view nome) const { return Campo(nome).texto; }

double Entradas::Numero(std::string_view nome) const { return LeNumeroDoCampo(Campo(nome).texto); }

double Entradas::NumeroSI(std::string_view nome) const {
  const EstadoDoCampo& c = Campo(nome);
  return LeNumeroDoCampo(c.texto) * FatorDeLeitura(c.unidade, UnidadesSI());
}

bool Entradas::UnidadesSI() const {
  return !chaveSI_.empty() && Existe(chaveSI_) && Ligado(chaveSI_);
}

// When the state does not change, nothing is converted, so a repeated call cannot convert the
// values twice.
bool Entradas::DefineUnidadesSI(bool ligado) {
  if (chaveSI_.empty() || !Existe(chaveSI_)) return false;
  EstadoDoCampo& chave = Campo(chaveSI_);
  if (chave.ligado == ligado) return false;
  chave.ligado = ligado;
  ConverteUnidades(ligado);
  return true;
}

void Entradas::ConverteUnidades(bool paraSI) {
  for (EstadoDoCampo& c : campos_) {
    if (c.unidade == Unidade::Nenhuma) continue;
    if (c.tipo == TipoDeControle::Edit) {
      c.texto = ConverteTextoDeUnidade(c.texto, c.unidade, paraSI);
    } else if (c.tipo == TipoDeControle::Grade) {
      // Row 0 is never converted. Only the listed unit columns that lie inside the row's length
      // are touched.
      for (size_t r = 1; r < c.celulas.size(); ++r)
        for (int k : c.colunasComUnidade)
          if (k >= 0 && static_cast<size_t>(k) < c.celulas[r].size())
            c.celulas[r][k] = ConverteTextoDeUnidade(c.celulas[r][k], c.unidade, paraSI);
    }
  }
}

int Entradas::Indice(std::string_view nome) const { return Campo(nome).indice; }

bool Entradas::Ligado(std::string_view nome) const { return Campo(nome).ligado; }

// Combo indices from -1 to numeroDeItens - 1 are accepted, and "-1" clears the choice. Switches
// take exactly "0" or "1". Grids and static controls always refuse.
bool Entradas::Define(std::string_view nome, std::string_view valor) {
  if (!Existe(nome)) return false;
  EstadoDoCampo& c = Campo(nome);
  switch (c.tipo) {
    case TipoDeControle::Edit: c.texto = std::string(valor); return true;
    case TipoDeControle::Combo: {
      int i = 0;
      auto [p, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), i);
      if (ec != std::errc() || p != valor.data() + valor.size() || i < -1 || i >= c.numeroDeItens)
        return false;
      c.indice = i;
      return true;
    }
    case TipoDeControle::Switch:
    case TipoDeControle::CheckBox:
      if (valor != "0" && valor != "1") return false;
      c.ligado = valor == "1";
      return true;
    case TipoDeControle::SpinBox:
      try {
        // As a spin box does: a count outside its range takes the nearest end.
        c.valor = std::clamp(std::round(LeNumeroDoCampo(valor)), c.minimo, c.maximo);
      } catch (const ErroDeCalculo&) {
        return false;
      }
      return true;
    case TipoDeControle::Grade:
    case TipoDeControle::Cabecalho:
    case TipoDeControle::Figura:
    case TipoDeControle::Botao: return false;
  }
  return false;
}

// Criteria rows are shown unless the panel's criteria switch exists in the snapshot and is off.
void Entradas::AplicaChaves(const Painel& painel) {
  bool criterios = painel.exibirCriterios.empty() || !Existe(painel.exibirCriterios) ||
                   Ligado(painel.exibirCriterios);
  bool si = !painel.unidadesSI.empty() && Existe(painel.unidadesSI) && Ligado(painel.unidadesSI);
  std::map<int, bool> grupoMarcado;
  for (auto& c : campos_) {
    if (c.criterio) c.visivel = criterios;
    const ItemDoPainel* item = painel.Procura(c.nome);
    if (!item) continue;
    c.legenda = AdaptaUnidades(si, item->legenda);
    // Nothing here sets habilitado back to true, except a habilitadoPor switch that is on.
    if (item->desabilitado) c.habilitado = false;
    if (!item->habilitadoPor.empty() && Existe(item->habilitadoPor)) {
      c.habilitado = Ligado(item->habilitadoPor);
      if (!c.habilitado && !item->textoDesabilitado.empty()) c.texto = item->textoDesabilitado;
    }
    // Check boxes sharing a non-zero tag are exclusive in field order. If A and B in tag 2 are
    // both on, A stays on and B is turned off. Tag 0 forms no group.
    if (item->tipo == TipoDeControle::CheckBox && item->tag != 0 && c.ligado) {
      if (grupoMarcado[item->tag]) c.ligado = false;
      grupoMarcado[item->tag] = true;
    }
  }
}

// Each value is brought to SI with the same factor NumeroSI uses, then its magnitude is compared
// with MagnitudeMaximaSI. A text that does not parse counts as within range.
std::string CampoForaDoIntervalo(const Entradas& entradas) {
  const bool si = entradas.UnidadesSI();
  auto fora = [si](const std::string& texto, Unidade u) {
    try {
      return std::fabs(LeNumeroDoCampo(texto) * FatorDeLeitura(u, si)) > MagnitudeMaximaSI(u);
    } catch (const ErroDeCalculo&) {
      return false;
    }
  };
  for (const EstadoDoCampo& c : entradas.Campos()) {
    if (c.unidade == Unidade::Nenhuma || !c.habilitado) continue;
    // Rows a panel's reaction hides (another model's spans) are not in use; criteria rows are.
    if (c.emItemDeLista && !c.visivel && !c.criterio) continue;
    // Named by its caption with the unit; a field on a picture has only its prompt.
    std::string rotulo = !c.legenda.empty() ? c.legenda : c.prompt;
    if (rotulo.empty()) rotulo = c.nome;  // never empty: empty means nothing is out of range
    if (c.tipo == TipoDeControle::Edit && fora(c.texto, c.unidade)) return rotulo;
    if (c.tipo == TipoDeControle::Grade)
      for (size_t r = 1; r < c.celulas.size(); ++r)
        for (int k : c.colunasComUnidade)
          if (k >= 0 && static_cast<size_t>(k) < c.celulas[r].size() &&
              fora(c.celulas[r][k], c.unidade))
            return rotulo;
  }
  return {};
}

// Edits inside a list item use the caption; others use the prompt. Combos outside a list item use
// the component name. A hidden edit outside a list item is still checked when enabled. Two empty
// edits captioned "A" and "B" give "A, B".
std::string CamposAPreencherNoObjeto(const Entradas& entradas) {
  try {
    std::string r;
    auto junta = [&r](const std::string& rotulo) {
      if (!r.empty()) r += ", ";
      r += rotulo;
    };
    for (const auto& c : entradas.Campos()) {
      if (c.tipo == TipoDeControle::Edit) {
        if (c.emItemDeLista && (!c.visivel || !c.habilitado)) continue;
        if (c.habilitado && c.texto.empty()) junta(c.emItemDeLista ? c.legenda : c.prompt);
      } else if (c.tipo == TipoDeControle::Combo) {
        if (c.habilitado && c.indice < 0) junta(c.emItemDeLista ? c.legenda : c.nome);
      }
    }
    return r;
  } catch (...) {
    return {};
  }
}

}  // namespace trelix
