// Full-window layers brought to the front over the screens: the message box ("Fechar"), the
// confirmation box (waits for an answer while the window stays responsive, with a time-out) and
// the processing overlay with its animated dot line.
#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QFrame;

#include "core/painel.h"

namespace trelix::shell {

// Dims the window and covers it; follows the size of its parent.
class Sobreposicao : public QWidget {
  Q_OBJECT
 public:
  explicit Sobreposicao(QWidget* pai, bool escurecer = true);
  void Mostra();

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // After the layer followed its parent's new size.
  virtual void Redimensionada() {}
  // The card in the middle of the layer, between `larguraMinima` and `larguraMaxima` wide.
  void CentraCartao(int larguraMaxima, int larguraMinima = 0);
  QFrame* cartao_;

 private:
  bool escurecer_;
};

// A picture with its notes over the window (how a panel's fields are measured and signed);
// "Fechar", Escape or a click outside the card closes it.
class CamadaDeConvencao : public Sobreposicao {
  Q_OBJECT
 public:
  CamadaDeConvencao(QWidget* pai, const ConvencaoDosCampos& convencao);
  void Mostra();
  void Fecha();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QPushButton* fechar_;
};

class CaixaDeMensagem : public Sobreposicao {
  Q_OBJECT
 public:
  explicit CaixaDeMensagem(QWidget* pai);
  void Mostra(const QString& texto, bool centralizar);
  void Fecha();  // what "Fechar" does
  QString Texto() const;

 signals:
  void fechada();  // closed by the user, not hidden by the shell

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void Redimensionada() override;

 private:
  // Sizes the text area for the text and the window: short texts sit in the card, long ones
  // (or a window made small) scroll inside it, so "Fechar" always stays in the window.
  void AjustaTexto();

  QLabel* texto_;
  QScrollArea* rolagem_;
  QPushButton* fechar_;
};

class CaixaDeConfirmacao : public Sobreposicao {
  Q_OBJECT
 public:
  static constexpr int kTempoLimitePadrao = 3600000;  // ms without an answer

  explicit CaixaDeConfirmacao(QWidget* pai);
  // Shows the question and waits (running the window's events) until an answer, the time-out or
  // Cancela(). While a question waits, a second one is answered false at once.
  bool Pergunta(const QString& texto, const QString& tituloBotaoConfirmar, bool centralizar);
  void Cancela();
  bool Esperando() const { return espera_ != nullptr; }
  QString Texto() const;

  int tempoLimiteMs = kTempoLimitePadrao;
  std::function<void()> aoExpirar;  // shows the expiry notice

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Termina(bool resposta);

  QLabel* texto_;
  QPushButton* confirmar_;
  QPushButton* cancelar_;
  QTimer* tempoLimite_;
  QPointer<QEventLoop> espera_;
  bool resposta_ = false;
};

class Processamento : public Sobreposicao {
  Q_OBJECT
 public:
  explicit Processamento(QWidget* pai);
  void Mostra(const QString& texto);
  void DefineTexto(const QString& texto);
  void Esconde();
  QString Texto() const;
  // A run's progress: a bar for the fraction (hidden below 0) and a short detail text.
  void DefineProgresso(double fracao, const QString& detalhe);
  QString Progresso() const;
  // Shows "CANCELAR" while a run can be stopped.
  void DefineCancelavel(bool cancelavel);

 signals:
  void cancelado();

 public slots:
  // Tick of tProcessando: the dot line cycles ". ", ". . ", ". . . ", " ".
  void tProcessandoTimer();

 private:
  void Atualiza();
  QLabel* texto_;
  QProgressBar* barra_;
  QLabel* detalhe_;
  QPushButton* cancelar_;
  QTimer* tProcessando_;
  QString base_;
  int passo_ = 0;  // 0: no dot line yet
};

}  // namespace trelix::shell
