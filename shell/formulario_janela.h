// The window's controls as the user content file sees them: every persistent control registered
// in form order with its kind, component name and Tag. Saving and loading go through the
// persistence code; this class only reads and writes widgets.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "persistence/formulario.h"

namespace trelix::shell {

class FormularioDaJanela : public FormularioDeConteudo {
 public:
  // The control's objectName is its component name. `chaveDeUnidades`: a panel's units switch,
  // restored before the other records.
  void Registra(QWidget* controle, TipoDeComponente tipo, int tag, bool chaveDeUnidades = false);
  QWidget* Controle(const std::string& nome) const;

  std::vector<ComponenteDoFormulario> Componentes() const override;
  std::string Valor(const std::string& nome) const override;
  bool DefineValor(const std::string& nome, const std::string& valor) override;
  int LinhasDaGrade(const std::string& nome) const override;
  int ColunasDaGrade(const std::string& nome) const override;
  std::string Celula(const std::string& nome, int coluna, int linha) const override;
  bool DefineLinhasDaGrade(const std::string& nome, int linhas) override;
  bool DefineCelula(const std::string& nome, int coluna, int linha,
                    const std::string& texto) override;
  std::vector<int> OrdemDoMenu() const override;
  void DefineOrdemDoMenuSalva(std::vector<int> ordem) override;

  // The menu is the window's: how to read its order and where a loaded order goes.
  std::function<std::vector<int>()> lerOrdemDoMenu;
  std::function<void(std::vector<int>)> guardarOrdemDoMenu;

 private:
  struct Registro {
    QPointer<QWidget> controle;
    ComponenteDoFormulario componente;
  };
  const Registro* Procura(const std::string& nome) const;
  std::vector<Registro> registros_;
  std::map<std::string, std::size_t, std::less<>> indice_;
};

}  // namespace trelix::shell
