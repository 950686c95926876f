// The form as the user content file sees it: components in form order with kind, name, Tag and
// value. The Qt window and the command-line driver each implement it; FormularioEmMemoria is the
// plain implementation for the driver and the tests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/entradas.h"
#include "core/painel.h"

namespace trelix {

enum class TipoDeComponente { Edit, Switch, CheckBox, Combo, SpinBox, Grade };

struct ComponenteDoFormulario {
  TipoDeComponente tipo = TipoDeComponente::Edit;
  std::string nome;  // component name, the key of its record
  // < 0: neither saved nor restored (headers, criteria grids with -1); 999 on a switch: saved
  // but never restored, so it starts as the form sets it.
  int tag = 0;
  // A panel's "Unidades S.I." switch: restored before every other record, so that the fields a
  // file does not hold are converted to the file's system before the others take its texts.
  bool chaveDeUnidades = false;
};

inline constexpr int kTagNaoRestaurar = 999;
inline constexpr int kTagGradeNaoRestaurar = -1;

class FormularioDeConteudo {
 public:
  virtual ~FormularioDeConteudo() = default;

  // Every component that may be persisted, in form order.
  virtual std::vector<ComponenteDoFormulario> Componentes() const = 0;

  // Value as text: edit text; switch and check box "1"/"0"; combo index ("-1": none chosen);
  // spin box its number. Not used for grids.
  virtual std::string Valor(const std::string& nome) const = 0;
  // Writes a value in the same text form. Returns false, changing nothing, when the value does
  // not fit the control (combo index out of range, spin value that does not parse or is out of
  // range, unknown component, grid).
  virtual bool DefineValor(const std::string& nome, const std::string& valor) = 0;

  // String grids: the column count is fixed by the form; only the row count is set from a file.
  virtual int LinhasDaGrade(const std::string& nome) const = 0;
  virtual int ColunasDaGrade(const std::string& nome) const = 0;
  virtual std::string Celula(const std::string& nome, int coluna, int linha) const = 0;
  virtual bool DefineLinhasDaGrade(const std::string& nome, int linhas) = 0;
  // False when the cell lies outside the grid.
  virtual bool DefineCelula(const std::string& nome, int coluna, int linha,
                            const std::string& texto) = 0;

  // Module numbers of the main menu items in display order.
  virtual std::vector<int> OrdemDoMenu() const = 0;
  // The order read from the content (module numbers 1 to 12, each at most once; empty when the
  // content has none); the menu applies it later.
  virtual void DefineOrdemDoMenuSalva(std::vector<int> ordem) = 0;

  // True while a load is in progress: the handlers of the auto-save and menu-order switches do
  // nothing meanwhile, so restoring them does not trigger saves.
  bool CarregandoConteudo = false;
};

// Strict readers shared by the loader and the form implementations: the whole text must be the
// number, nothing around it.
std::optional<std::int64_t> LeInteiro(std::string_view texto);
std::optional<double> LeNumero(std::string_view texto);  // finite values only

// A plain form: a list of components with their values, in insertion order.
class FormularioEmMemoria : public FormularioDeConteudo {
 public:
  struct Item {
    TipoDeComponente tipo = TipoDeComponente::Edit;
    std::string nome;
    int tag = 0;
    std::string valor;              // as in Valor()
    int itens = 0;                  // combo: item count
    double minimo = -2147483648.0;  // spin box range
    double maximo = 2147483647.0;
    int colunas = 0;                                // grid: fixed column count
    std::vector<std::vector<std::string>> celulas;  // grid: rows of `colunas` cells
    bool chaveDeUnidades = false;                   // the panel's units switch
  };

  FormularioEmMemoria& Adiciona(Item item);
  FormularioEmMemoria& AdicionaEdit(std::string nome, int tag, std::string texto = {});
  FormularioEmMemoria& AdicionaSwitch(std::string nome, int tag, bool ligado);
  FormularioEmMemoria& AdicionaCheckBox(std::string nome, int tag, bool marcado);
  FormularioEmMemoria& AdicionaCombo(std::string nome, int tag, int itens, int indice = -1);
  FormularioEmMemoria& AdicionaSpinBox(std::string nome, int tag, double valor,
                                       double minimo = -2147483648.0, double maximo = 2147483647.0);
  FormularioEmMemoria& AdicionaGrade(std::string nome, int tag, int colunas, int linhas = 0);

  Item* Procura(std::string_view nome);
  const Item* Procura(std::string_view nome) const;
  const std::vector<Item>& Itens() const { return itens_; }
  // Grid cells, rows of columns (empty for an unknown name).
  std::vector<std::vector<std::string>> Tabela(std::string_view nome) const;

  std::vector<ComponenteDoFormulario> Componentes() const override;
  std::string Valor(const std::string& nome) const override;
  bool DefineValor(const std::string& nome, const std::string& valor) override;
  int LinhasDaGrade(const std::string& nome) const override;
  int ColunasDaGrade(const std::string& nome) const override;
  std::string Celula(const std::string& nome, int coluna, int linha) const override;
  bool DefineLinhasDaGrade(const std::string& nome, int linhas) override;
  bool DefineCelula(const std::string& nome, int coluna, int linha,
                    const std::string& texto) override;
  std::vector<int> OrdemDoMenu() const override { return ordemDoMenu; }
  void DefineOrdemDoMenuSalva(std::vector<int> ordem) override {
    ordemDoMenuSalva = std::move(ordem);
  }

  std::vector<int> ordemDoMenu{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<int> ordemDoMenuSalva;

 private:
  std::vector<Item> itens_;
  std::map<std::string, std::size_t, std::less<>> indice_;
};

// The kind of record a panel control keeps in the user file (an edit's for anything else).
TipoDeComponente TipoPersistente(TipoDeControle t);
// A form item for a panel control of `painel`, holding its default value.
FormularioEmMemoria::Item ItemDoFormulario(const ItemDoPainel& item, const Painel& painel);

// The form of one panel over its input snapshot, holding the auto-save switch as on: a user file
// restored into it fills the snapshot as it fills the window's panel (the units switch converts
// the fields the file does not hold to the file's system).
class FormularioDasEntradas : public FormularioDeConteudo {
 public:
  FormularioDasEntradas(const Painel& painel, Entradas& entradas);

  std::vector<ComponenteDoFormulario> Componentes() const override;
  std::string Valor(const std::string& nome) const override;
  bool DefineValor(const std::string& nome, const std::string& valor) override;
  int LinhasDaGrade(const std::string& nome) const override;
  int ColunasDaGrade(const std::string& nome) const override;
  std::string Celula(const std::string& nome, int coluna, int linha) const override;
  bool DefineLinhasDaGrade(const std::string& nome, int linhas) override;
  bool DefineCelula(const std::string& nome, int coluna, int linha,
                    const std::string& texto) override;
  std::vector<int> OrdemDoMenu() const override { return {}; }
  void DefineOrdemDoMenuSalva(std::vector<int>) override {}

 private:
  const EstadoDoCampo* Grade(const std::string& nome) const;
  const Painel& painel_;
  Entradas& entradas_;
};

}  // namespace trelix
