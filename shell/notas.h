// The notice area: coloured strips stacked over the top of the window, newest first. Each strip
// closes itself after its time-out (0: stays until pressed); the same text within 5000 ms of
// one of the last two notices is not shown again. The clock is injectable so the rules can be
// checked without waiting.
#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include "core/servicos.h"

class QLabel;
class QTimer;

namespace trelix::shell {

using Relogio = RegraDeNotasRepetidas::Relogio;

class FaixaDeNota : public QFrame {
  Q_OBJECT
 public:
  FaixaDeNota(const Nota& nota, QWidget* pai);
  QString Texto() const;
  int Tipo() const { return tipo_; }
  qint64 mostradaEm = 0;
  int tempo = kTempoPadraoDaNota;

 signals:
  void pressionada();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  QLabel* texto_;
  QColor fundo_;
  int tipo_;
};

class AreaDeNotas : public QWidget {
  Q_OBJECT
 public:
  AreaDeNotas(QWidget* pai, Relogio relogio = {});

  // False when the repeated-notice rule dropped it.
  bool Notifica(const Nota& nota);
  void LimpaTodasAsNotas();
  QList<FaixaDeNota*> Faixas() const { return faixas_; }  // newest first
  QStringList Textos() const;

 public slots:
  // Tick of tNotas: removes the strips whose time is up.
  void tNotasTimer();
  void Reposiciona();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void Remove(FaixaDeNota* faixa);
  qint64 Agora() const;

  Relogio relogio_;
  RegraDeNotasRepetidas regra_;
  QList<FaixaDeNota*> faixas_;
  QTimer* tNotas_;
  int contador_ = 0;
};

}  // namespace trelix::shell
