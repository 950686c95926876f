// The window's controls as the user content file sees them.
#include "shell/formulario_janela.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>
#include <stdexcept>

namespace trelix::shell {

namespace {
// `fromStdString` and `toStdString` convert through UTF-8, so names and values cross between
// std::string and QString as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

// Registers a control under its objectName. It throws `std::invalid_argument` when the name is
// empty or already registered. The index stores the record's position, so `Componentes` lists
// controls in registration order.
void FormularioDaJanela::Registra(QWidget* controle, TipoDeComponente tipo, int tag,
                                  bool chaveDeUnidades) {
  const std::string nome = S(controle->objectName());
  if (nome.empty() || indice_.count(nome))
    throw std::invalid_argument("componente sem nome ou repetido: " + nome);
  // The index is written before `push_back`, so `size()` at this point is the new record's
  // position.
  indice_.emplace(nome, registros_.size());
  registros_.push_back({controle, {tipo, nome, tag, chaveDeUnidades}});
}

// Looks a name up in the index. A `QPointer` becomes null once its widget is destroyed, so a
// destroyed control reads as absent. Its name stays in the index, though, and registering that
// name again still throws.
const FormularioDaJanela::Registro* FormularioDaJanela::Procura(const std::string& nome) const {
  auto it = indice_.find(nome);
  if (it == indice_.end() || !registros_[it->second].controle) return nullptr;
  return &registros_[it->second];
}

QWidget* FormularioDaJanela::Controle(const std::string& nome) const {
  const Registro* r = Procura(nome);
  return r ? r->controle.data() : nullptr;
}

// Lists the components in registration order and skips any whose widget has been destroyed.
std::vector<ComponenteDoFormulario> FormularioDaJanela::Componentes() const {
  std::vector<ComponenteDoFormulario> r;
  r.reserve(registros_.size());
  for (const Registro& reg : registros_)
    if (reg.controle) r.push_back(reg.componente);
  return r;
}

// Switches and check boxes give "1" or "0". A combo gives its index in decimal, which is -1 when
// nothing is selected. A grade gives an empty string, because its content is read cell by cell
// through `Celula`.
std::string FormularioDaJanela::Valor(const std::string& nome) const {
  const Registro* r = Procura(nome);
  if (!r) return {};
  QWidget* w = r->controle;
  switch (r->componente.tipo) {
    case TipoDeComponente::Edit:
      return S(static_cast<QLineEdit*>(w)->text());
    case TipoDeComponente::Switch:
    case TipoDeComponente::CheckBox:
      return static_cast<QAbstractButton*>(w)->isChecked() ? "1" : "0";
    case TipoDeComponente::Combo:
      return std::to_string(static_cast<QComboBox*>(w)->currentIndex());
    case TipoDeComponente::SpinBox:
      return std::to_string(static_cast<QSpinBox*>(w)->value());
    case TipoDeComponente::Grade:
      return {};
  }
  return {};
}

// Returns false for an unknown or destroyed name, for a grade, or for text the control cannot
// take. Switches and check boxes accept only exactly "0" or "1".
bool FormularioDaJanela::DefineValor(const std::string& nome, const std::string& valor) {
  const Registro* r = Procura(nome);
  if (!r) return false;
  QWidget* w = r->controle;
  switch (r->componente.tipo) {
    case TipoDeComponente::Edit:
      static_cast<QLineEdit*>(w)->setText(Q(valor));
      return true;
    case TipoDeComponente::Switch:
    case TipoDeComponente::CheckBox:
      if (valor != "0" && valor != "1") return false;
      static_cast<QAbstractButton*>(w)->setChecked(valor == "1");
      return true;
    case TipoDeComponente::Combo: {
      auto* combo = static_cast<QComboBox*>(w);
      auto i = LeInteiro(valor);
      // Accepts -1 (no selection) up to count-1. For example, with three items "2" is accepted and
      // "3" is rejected.
      if (!i || *i < -1 || *i >= combo->count()) return false;
      combo->setCurrentIndex(static_cast<int>(*i));
      return true;
    }
    case TipoDeComponente::SpinBox: {
      auto* spin = static_cast<QSpinBox*>(w);
      auto v = LeNumero(valor);
      // The range is checked before rounding. With a range of 0..10, "9.6" passes and becomes 10,
      // while "10.4" is rejected.
      if (!v || *v < spin->minimum() || *v > spin->maximum()) return false;
      spin->setValue(static_cast<int>(std::lround(*v)));
      return true;
    }
    case TipoDeComponente::Grade:
      return false;
  }
  return false;
}

int FormularioDaJanela::LinhasDaGrade(const std::string& nome) const {
  const Registro* r = Procura(nome);
  if (!r || r->componente.tipo != TipoDeComponente::Grade) return 0;
  return static_cast<QTableWidget*>(r->controle.data())->rowCount();
}

int FormularioDaJanela::ColunasDaGrade(const std::string& nome) const {
  const Registro* r = Procura(nome);
  if (!r || r->componente.tipo != TipoDeComponente::Grade) return 0;
  return static_cast<QTableWidget*>(r->controle.data())->columnCount();
}

// The arguments come as column then row, but `item` takes row then column. A cell that never
// received an item, or a position outside the table, reads as empty.
std::string FormularioDaJanela::Celula(const std::string& nome, int coluna, int linha) const {
  const Registro* r = Procura(nome);
  if (!r || r->componente.tipo != TipoDeComponente::Grade) return {};
  auto* t = static_cast<QTableWidget*>(r->controle.data());
  const QTableWidgetItem* c = t->item(linha, coluna);
  return c ? S(c->text()) : std::string{};
}

bool FormularioDaJanela::DefineLinhasDaGrade(const std::string& nome, int linhas) {
  const Registro* r = Procura(nome);
  if (!r || r->componente.tipo != TipoDeComponente::Grade || linhas < 0) return false;
  // `setRowCount` drops the rows past the new count or appends empty rows.
  static_cast<QTableWidget*>(r->controle.data())->setRowCount(linhas);
  return true;
}

bool FormularioDaJanela::DefineCelula(const std::string& nome, int coluna, int linha,
                                      const std::string& texto) {
  const Registro* r = Procura(nome);
  if (!r || r->componente.tipo != TipoDeComponente::Grade) return false;
  auto* t = static_cast<QTableWidget*>(r->controle.data());
  if (linha < 0 || coluna < 0 || linha >= t->rowCount() || coluna >= t->columnCount()) return false;
  // The table takes ownership of the new item and deletes any item already in that cell.
  t->setItem(linha, coluna, new QTableWidgetItem(Q(texto)));
  return true;
}

// Without a reader set, the order is empty.
std::vector<int> FormularioDaJanela::OrdemDoMenu() const {
  return lerOrdemDoMenu ? lerOrdemDoMenu() : std::vector<int>{};
}

void FormularioDaJanela::DefineOrdemDoMenuSalva(std::vector<int> ordem) {
  if (guardarOrdemDoMenu) guardarOrdemDoMenu(std::move(ordem));
}

}  // namespace trelix::shell
