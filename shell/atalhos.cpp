// Keyboard shortcuts of the window.
#include "shell/atalhos.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>

#include "core/catalogo.h"
#include "shell/ajuda_qt.h"
#include "shell/janela_principal.h"
#include "shell/lista.h"
#include "shell/sincronizar_qt.h"
#include "shell/sobreposicoes.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_principal.h"

namespace trelix::shell {

AtalhosDaJanela::AtalhosDaJanela(JanelaPrincipal& janela) : QObject(&janela), janela_(janela) {
  setObjectName(QStringLiteral("atalhos"));
  for (int n = 1; n <= kUltimoModulo; ++n) {
    TelaDoModulo* tela = janela_.Tela(n);
    if (!tela) continue;
    connect(tela, &Abas::currentChanged, this, [this, tela](int i) {
      if (i >= 0 && i < tela->IndiceDosResultados()) ultimaAbaDeEntrada_[tela] = i;
    });
  }
  qApp->installEventFilter(this);
}

bool AtalhosDaJanela::SobreposicaoAberta() const {
  return janela_.CaixaMensagem()->isVisible() || janela_.Confirmacao()->isVisible() ||
         janela_.Processando()->isVisible();
}

bool AtalhosDaJanela::CalcularNaTela() {
  if (SobreposicaoAberta() || (janela_.Ajuda() && janela_.Ajuda()->isVisible())) return false;
  TelaDoModulo* tela = janela_.Tela(janela_.ModuloAtual());
  if (!tela || tela->currentIndex() < 0 || tela->currentIndex() >= tela->IndiceDosResultados())
    return false;
  // The button itself, so a run is started exactly as a click starts it (and not while the
  // screen is locked by a run).
  for (auto* b : tela->currentWidget()->findChildren<QPushButton*>())
    if (b->objectName().endsWith(QStringLiteral("bCalcular"))) {
      if (!b->isEnabled()) return false;
      b->click();
      return true;
    }
  return false;
}

bool AtalhosDaJanela::Volta() {
  if (janela_.CaixaMensagem()->isVisible()) {
    janela_.CaixaMensagem()->Fecha();
    return true;
  }
  if (janela_.Confirmacao()->Esperando()) {
    janela_.Confirmacao()->Cancela();
    return true;
  }
  if (janela_.Processando()->isVisible()) return false;
  if (janela_.Ajuda() && janela_.Ajuda()->isVisible()) {
    janela_.Ajuda()->Fecha();
    return true;
  }
  // A sign-convention picture open over a panel.
  for (auto* convencao : janela_.findChildren<CamadaDeConvencao*>())
    if (convencao->isVisible()) {
      convencao->Fecha();
      return true;
    }
  // The synchronisation screen goes back a step or closes, whichever control has the focus.
  if (auto* sincronizar = janela_.findChild<TelaDeSincronizacao*>();
      sincronizar && sincronizar->isVisible()) {
    sincronizar->Escape();
    return true;
  }
  if (auto* menu = janela_.findChild<QWidget*>(QStringLiteral("pMenuAdicional"));
      menu && menu->isVisible()) {
    menu->hide();
    return true;
  }
  if (TelaDoModulo* tela = janela_.Tela(janela_.ModuloAtual())) {
    if (tela->currentIndex() >= tela->IndiceDosResultados()) {
      auto it = ultimaAbaDeEntrada_.find(tela);
      tela->setCurrentIndex(it == ultimaAbaDeEntrada_.end() ? 0 : it->second);
      return true;
    }
    if (!tela->Voltar()->isEnabled()) return false;  // a run is going
    tela->Voltar()->click();
    return true;
  }
  auto* principal = janela_.findChild<TelaPrincipal*>();
  if (principal && principal->currentIndex() != 0) {
    principal->setCurrentIndex(0);
    return true;
  }
  return false;
}

bool AtalhosDaJanela::AbreBarraDeMenus() {
  QMenuBar* barra = janela_.menuBar();
  if (SobreposicaoAberta() || barra->actions().isEmpty()) return false;
  barra->setFocus(Qt::MenuBarFocusReason);
  barra->setActiveAction(barra->actions().front());
  return true;
}

bool AtalhosDaJanela::EntraNoMenuDeModulos(bool doFim) {
  auto* principal = janela_.findChild<TelaPrincipal*>();
  if (!principal || janela_.ModuloAtual() != kModuloPrincipal || principal->currentIndex() != 0 ||
      SobreposicaoAberta())
    return false;
  ListaDeItens* menu = principal->Menu();
  QList<ItemDaLista*> itens = menu->Itens();
  if (doFim) std::reverse(itens.begin(), itens.end());
  for (ItemDaLista* i : itens)
    if (i->isEnabled() && i->isVisible() && i->focusPolicy() != Qt::NoFocus) {
      i->setFocus(Qt::ShortcutFocusReason);
      menu->ensureWidgetVisible(i, 0, 0);
      return true;
    }
  return false;
}

bool AtalhosDaJanela::InicioOuFimDoRelatorio(QObject* alvo, bool fim) {
  QAbstractScrollArea* area = nullptr;
  QTextCursor cursor;
  if (auto* t = qobject_cast<QTextEdit*>(alvo); t && t->isReadOnly()) {
    cursor = t->textCursor();
    cursor.movePosition(fim ? QTextCursor::End : QTextCursor::Start);
    t->setTextCursor(cursor);
    area = t;
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(alvo); p && p->isReadOnly()) {
    cursor = p->textCursor();
    cursor.movePosition(fim ? QTextCursor::End : QTextCursor::Start);
    p->setTextCursor(cursor);
    area = p;
  }
  if (!area) return false;
  area->verticalScrollBar()->triggerAction(fim ? QAbstractSlider::SliderToMaximum
                                               : QAbstractSlider::SliderToMinimum);
  return true;
}

bool AtalhosDaJanela::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress || !alvo->isWidgetType() ||
      static_cast<QWidget*>(alvo)->window() != &janela_)
    return false;
  const auto* tecla = static_cast<QKeyEvent*>(evento);
  const Qt::KeyboardModifiers mods =
      tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = tecla->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if ((k == Qt::Key_F9 && mods == Qt::NoModifier) || (enter && mods == Qt::ControlModifier))
    return CalcularNaTela();
  if (k == Qt::Key_F10 && mods == Qt::NoModifier) return AbreBarraDeMenus();
  if (k == Qt::Key_Escape && mods == Qt::NoModifier) {
    // An open list of a combo box or a cell being edited close first.
    if (qobject_cast<QAbstractItemView*>(alvo) ||
        (alvo->parent() && qobject_cast<QAbstractItemView*>(alvo->parent()->parent())))
      return false;
    return Volta();
  }
  // The report viewers are read-only: Ctrl+Home and Ctrl+End would reach nothing there, so they
  // take the report to its top and its end, as in any document.
  if ((k == Qt::Key_Home || k == Qt::Key_End) && mods == Qt::ControlModifier)
    return InicioOuFimDoRelatorio(alvo, k == Qt::Key_End);
  if ((k == Qt::Key_Down || k == Qt::Key_Up) && mods == Qt::NoModifier) {
    // The module menu takes the arrows from a window with nothing focused (or only a tab bar);
    // once an entry has the focus, the menu moves between its entries itself.
    // A control that uses the arrows itself keeps them; any other (a button pressed a moment
    // ago, a field of a screen left behind) gives them back to the menu.
    QWidget* foco = QApplication::focusWidget();
    const bool usaAsSetas =
        foco && foco->isVisible() &&
        (qobject_cast<QLineEdit*>(foco) || qobject_cast<QAbstractSpinBox*>(foco) ||
         qobject_cast<QComboBox*>(foco) || qobject_cast<QAbstractItemView*>(foco) ||
         qobject_cast<QTextEdit*>(foco) || qobject_cast<QPlainTextEdit*>(foco) ||
         qobject_cast<QAbstractSlider*>(foco) || qobject_cast<ItemDaLista*>(foco));
    if (usaAsSetas) return false;
    return EntraNoMenuDeModulos(k == Qt::Key_Up);
  }
  return false;
}

}  // namespace trelix::shell
