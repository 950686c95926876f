// Solution cards and the grid that lays them out.
#include "shell/cartoes.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/vista_desenho.h"

namespace trelix::shell {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

QColor CorDaSolucao(const Solucao& s) {
  if (!s.atende) return QColor(160, 160, 160);
  const double e = std::clamp(s.economia, 0.0, 1.0);
  // Green (46, 160, 67) through amber (230, 160, 30) to red (200, 60, 50).
  auto mistura = [](double a, double b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
  };
  if (e <= 0.5) return QColor(mistura(46, 230, e * 2), 160, mistura(67, 30, e * 2));
  return QColor(mistura(230, 200, e * 2 - 1), mistura(160, 60, e * 2 - 1),
                mistura(30, 50, e * 2 - 1));
}

int ColunasDosCartoes(int largura, int quantos) {
  const int cabem =
      (largura + kEspacoEntreCartoes) / (kLarguraMinimaDoCartao + kEspacoEntreCartoes);
  return std::max(1, std::min(cabem, quantos));
}

QFrame* CriaCartao(const Solucao& s, const Desenho* secao, const QString& nome,
                   std::function<void()> compartilhar) {
  auto* cartao = new QFrame;
  cartao->setObjectName(nome);
  cartao->setProperty("economia", s.economia);
  cartao->setAttribute(Qt::WA_StyledBackground);
  const QColor cor = CorDaSolucao(s);
  // One style sheet per card, not one per label: each sheet of its own costs a style of its own
  // (most of the time of building twenty cards).
  const QString titulo = nome + QStringLiteral("Titulo");
  cartao->setStyleSheet(
      QStringLiteral("QFrame#%1 { background: white; border: 1px solid #D0D7DE; "
                     "border-left: 6px solid %2; border-radius: 6px; } "
                     "QLabel { border: none; } "
                     "QLabel#%3 { font-weight: bold; font-size: 12pt; color: %4; background: %2; "
                     "padding: 4px 8px; border-radius: 4px; } "
                     "QLabel[papel=\"dica\"] { color: #5F6E7C; font-style: italic; } "
                     "QToolButton { border: 1px solid #D0D7DE; padding: 2px 8px; }")
          .arg(nome, cor.name(), titulo,
               cor.lightness() > 150 ? QStringLiteral("#1F2328") : QStringLiteral("white")));
  auto* lc = new QVBoxLayout(cartao);
  // The title on a bar of the card's colour, the drawing to scale under it, then the items:
  // a long list shows its first lines and keeps the rest, with the diagram, behind "Detalhes".
  auto* t = new QLabel(Q(s.titulo));
  t->setObjectName(titulo);
  lc->addWidget(t);
  if (secao) {
    auto* v = new VistaDoDesenho;
    v->setObjectName(nome + QStringLiteral("Secao"));
    // In a list that scrolls: the wheel scrolls, Ctrl + wheel zooms.
    v->DefineInteracao(VistaDoDesenho::Interacao::ComCtrl);
    v->DefineDesenho(*secao);
    // To scale but not taller than a card can spare: the items stay in view.
    v->setMaximumHeight(280);
    lc->addWidget(v);
  }
  // A long list shows its first lines; the rest and the diagram wait behind "Detalhes" and are
  // built the first time it opens (twenty cards at once would otherwise build them all).
  constexpr size_t kItensVisiveis = 4;
  const bool cabeTudo = s.itens.size() <= kItensVisiveis + 1 && !s.diagrama;
  const size_t visiveis = cabeTudo ? s.itens.size() : std::min(s.itens.size(), kItensVisiveis);
  auto linha = [](const std::pair<std::string, std::string>& item) {
    auto* l = new QLabel(Q(item.first) + QStringLiteral(": ") + Q(item.second));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
  };
  for (size_t k = 0; k < visiveis; ++k) lc->addWidget(linha(s.itens[k]));
  if (!cabeTudo) {
    auto* resto = new QWidget;
    resto->setObjectName(nome + QStringLiteral("Detalhes"));
    auto* lr = new QVBoxLayout(resto);
    lr->setContentsMargins(0, 0, 0, 0);
    resto->setVisible(false);
    auto* botao = new QToolButton;
    botao->setObjectName(nome + QStringLiteral("BotaoDetalhes"));
    botao->setText(QStringLiteral("Detalhes"));
    botao->setCheckable(true);
    auto preenche = [s, nome, linha, lr, visiveis, compartilhar = std::move(compartilhar),
                     cartao]() mutable {
      for (size_t k = visiveis; k < s.itens.size(); ++k) lr->addWidget(linha(s.itens[k]));
      // The bar locations of the detail text, in columns as the memory writes them.
      const auto inicio = std::find_if(s.detalhe.begin(), s.detalhe.end(), [](const auto& l) {
        return l.rfind("Locação das barras", 0) == 0;
      });
      if (inicio != s.detalhe.end()) {
        QString texto = Q(*inicio);
        for (auto l = inicio + 1; l != s.detalhe.end() && !l->empty(); ++l)
          texto += QStringLiteral("\n") + Q(*l);
        auto* locacao = new QLabel(texto);
        locacao->setObjectName(nome + QStringLiteral("Locacao"));
        locacao->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        locacao->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lr->addWidget(locacao);
      }
      if (!s.diagrama) return;
      auto* dica = new QLabel(QStringLiteral("Clique para explorar"));
      dica->setProperty("papel", "dica");
      lr->addWidget(dica);
      auto* v = new VistaDoDesenho;
      v->setObjectName(nome + QStringLiteral("Diagrama"));
      v->DefineInteracao(VistaDoDesenho::Interacao::ComCtrl);
      v->DefineDesenho(*s.diagrama);
      lr->addWidget(v);
      if (compartilhar) {
        auto* b = new QPushButton(QStringLiteral("EXPORTAR"));
        b->setObjectName(nome + QStringLiteral("_bExportar"));
        b->setCursor(Qt::PointingHandCursor);
        QObject::connect(b, &QPushButton::clicked, cartao, std::move(compartilhar));
        lr->addWidget(b, 0, Qt::AlignRight);
      }
    };
    QObject::connect(botao, &QToolButton::toggled, resto,
                     [resto, preenche = std::move(preenche), cheio = false](bool aberto) mutable {
                       if (aberto && !cheio) {
                         cheio = true;
                         preenche();
                       }
                       resto->setVisible(aberto);
                     });
    lc->addWidget(botao, 0, Qt::AlignLeft);
    lc->addWidget(resto);
  }
  lc->addStretch(1);
  return cartao;
}

GradeDeCartoes::GradeDeCartoes(QWidget* pai) : QWidget(pai), grade_(new QGridLayout(this)) {
  grade_->setContentsMargins(0, 0, 0, 0);
  grade_->setSpacing(kEspacoEntreCartoes);
  grade_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void GradeDeCartoes::Adiciona(QWidget* cartao) {
  cartoes_.push_back(cartao);
  cartao->setParent(this);
  Rearranja(ColunasDosCartoes(width(), static_cast<int>(cartoes_.size())));
}

QSize GradeDeCartoes::minimumSizeHint() const {
  return {kLarguraMinimaDoCartao, QWidget::minimumSizeHint().height()};
}

void GradeDeCartoes::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int colunas = ColunasDosCartoes(e->size().width(), static_cast<int>(cartoes_.size()));
  if (colunas != colunas_) Rearranja(colunas);
}

void GradeDeCartoes::Rearranja(int colunas) {
  colunas_ = colunas;
  for (QWidget* c : cartoes_) grade_->removeWidget(c);
  for (int i = 0; i < grade_->columnCount(); ++i) grade_->setColumnStretch(i, 0);
  for (size_t i = 0; i < cartoes_.size(); ++i)
    grade_->addWidget(cartoes_[i], static_cast<int>(i) / colunas, static_cast<int>(i) % colunas);
  // Columns share the width equally.
  for (int i = 0; i < colunas; ++i) grade_->setColumnStretch(i, 1);
}

}  // namespace trelix::shell
