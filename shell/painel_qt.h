// A module's input list built from its panel description: group headers, rows with captions and
// units, one control per row named by its component name; the criteria rows follow the panel's
// "Exibir critérios" switch and the captions its "Unidades S.I." switch.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <string>

#include "core/entradas.h"
#include "core/execucao.h"
#include "core/painel.h"
#include "core/resultado.h"
#include "shell/formulario_janela.h"
#include "shell/lista.h"

class QButtonGroup;
class QTableWidget;

namespace trelix::shell {

// Creates the control of one panel item (objectName = component name), or nullptr for headers.
QWidget* CriaControle(const ItemDoPainel& item);

class PainelQt : public QObject {
  Q_OBJECT
 public:
  // Registers every control in `form`, in panel order.
  PainelQt(const Painel& painel, FormularioDaJanela& form, QObject* pai = nullptr);

  const Painel& Descricao() const { return painel_; }
  ListaDeItens* Lista() const { return lista_; }
  QWidget* Controle(const std::string& nome) const;
  ItemDaLista* ItemDo(const std::string& nome) const;

  // What the run reads: values, current captions, and whether each row is shown and enabled.
  Entradas Instantaneo() const;
  // Puts a snapshot back on the widgets: values, captions, shown rows, enabled controls.
  void Aplica(const Entradas& entradas);
  // Fields a run rewrote (spans exchanged, a repaired grid).
  void AplicaCamposReescritos(const std::vector<CampoReescrito>& campos);
  // The panel's reaction to what the user types (suggested values, rows a choice shows).
  void LigaReacao(ReacaoAEdicao reacao);
  // Runs the reaction for an edit of `campo`; "" after the panel was restored as a whole.
  void Reage(const std::string& campo);
  // The picture of the panel's sign convention (what the "i" inside its fields opens).
  void MostraConvencao();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  // Controls enabled by a switch, always-disabled ones, and exclusive check boxes.
  void LigaRegrasDosControles();
  void UnidadesAlteradas(bool si);
  void CriteriosAlterados(bool exibir);
  static void DefineCelulas(QTableWidget* t, const std::vector<std::vector<std::string>>& celulas);

  const Painel& painel_;
  ListaDeItens* lista_;
  std::map<std::string, ItemDaLista*, std::less<>> itens_;
  ReacaoAEdicao reacao_;
  // The "i" inside the fields the panel's sign convention explains, and its picture (made when
  // first asked for).
  void LigaConvencao();
  QPointer<class CamadaDeConvencao> convencao_;
  std::map<int, QButtonGroup*> grupos_;  // one-of-several choices, by Tag
  bool aplicando_ = false;  // the panel's own writes do not trigger the reaction again
};

}  // namespace trelix::shell
