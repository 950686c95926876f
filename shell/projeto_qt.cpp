// The open project in the window.
#include "shell/projeto_qt.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <exception>

#include "core/catalogo.h"
#include "core/digitacao.h"
#include "core/relatorio_projeto.h"
#include "pdf/relatorio_projeto_pdf.h"
#include "projects/calculo.h"
#include "projects/importacao.h"
#include "shell/compartilhar.h"
#include "shell/controle_do_calculo.h"
#include "shell/janela_principal.h"
#include "shell/notas.h"
#include "shell/painel_qt.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_projeto.h"

namespace trelix::shell {

namespace {

// Wraps QString::fromStdString for the many std::string values from the project store and the
// core.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Caps the recent list both when a file is remembered and when PROJETOS.TXT is read back.
constexpr int kMaximoDeRecentes = 5;
const char* const kArquivoDosProjetos = "PROJETOS.TXT";
const char* const kExtensao = ".trelix";

// An empty name is returned as is, so a cancelled dialog stays "". The extension is matched
// without regard to case: "Obra" becomes "Obra.trelix", while "Obra.TRELIX" is left unchanged.
QString ComExtensao(QString arquivo) {
  if (!arquivo.isEmpty() && !arquivo.endsWith(QString::fromLatin1(kExtensao), Qt::CaseInsensitive))
    arquivo += QString::fromLatin1(kExtensao);
  return arquivo;
}

// A module's caption in the choice of a new element, with the panel's tab when it has several.
QString OpcaoDoModulo(int modulo, const std::string& aba, bool variosPaineis) {
  QString t = Q(LegendaDoModulo(modulo));
  // The tab's name is added only when the module has more than one panel, so a one-panel module
  // shows just its caption.
  if (variosPaineis) t += QStringLiteral(" — ") + Q(aba);
  return t;
}

}  // namespace

// `lido` is the element as it was last read or stored, with its id, module, panel and field
// revision. `proprios` is the panel's snapshot taken just before the element's fields were
// applied. DesvinculaTela and ComCamposProprios put it back.
struct ProjetoNaJanela::ElementoAberto {
  projetos::Elemento lido;
  Entradas proprios;  // the module's own fields, put aside while the element is on the panel
};

ProjetoNaJanela::ProjetoNaJanela(JanelaPrincipal& janela, TelaDoProjeto& tela,
                                 Compartilhamento& compartilhamento)
    : QObject(&janela), janela_(janela), tela_(tela), compartilhamento_(compartilhamento) {
  // In the default dialogs, a new project uses the save dialog at the suggested path. Opening
  // starts in the folder that holds the suggestion.
  escolheArquivo = [this](bool novo, const QString& sugestao) {
    const QString filtro = QStringLiteral("Projetos Trelix (*.trelix)");
    return novo ? QFileDialog::getSaveFileName(&janela_, QStringLiteral("Novo projeto"), sugestao,
                                               filtro)
                : QFileDialog::getOpenFileName(&janela_, QStringLiteral("Abrir projeto"),
                                               QFileInfo(sugestao).absolutePath(), filtro);
  };
  // With no suggestions, this is a free text box. Otherwise it is an editable list: `inicial` is
  // put first when it is not among the suggestions, so indexOf always finds it. For example,
  // {"Térreo","1º"} with an empty initial becomes {"", "Térreo","1º"}, with entry 0 selected.
  pedeTexto = [this](const QString& titulo, const QString& rotulo, const QString& inicial,
                     const QStringList& sugestoes) -> std::optional<QString> {
    bool ok = false;
    QString r;
    if (sugestoes.isEmpty()) {
      r = QInputDialog::getText(&janela_, titulo, rotulo, QLineEdit::Normal, inicial, &ok);
    } else {
      QStringList itens = sugestoes;
      if (!itens.contains(inicial)) itens.prepend(inicial);
      r = QInputDialog::getItem(&janela_, titulo, rotulo, itens,
                                static_cast<int>(itens.indexOf(inicial)), true, &ok);
    }
    if (!ok) return std::nullopt;
    return r;
  };
  // The list is not editable, so the chosen text is one of `opcoes`, and indexOf turns it back
  // into the index the caller maps to a module and panel.
  escolheModulo = [this](const QStringList& opcoes) -> std::optional<int> {
    bool ok = false;
    const QString r = QInputDialog::getItem(&janela_, QStringLiteral("Novo elemento"),
                                            QStringLiteral("Módulo:"), opcoes, 0, false, &ok);
    if (!ok) return std::nullopt;
    return static_cast<int>(opcoes.indexOf(r));
  };

  // The import dialog starts in the same folder the sharing dialogs use.
  escolheImportacao = [this] {
    return QFileDialog::getOpenFileName(&janela_, QStringLiteral("Importar elementos"),
                                        compartilhamento_.PastaDoDialogo(),
                                        QStringLiteral("Planilha ou cópia (*.csv *.json)"));
  };
  // Every command on the project tab is routed here. A recent file goes straight to Abre with no
  // dialog.
  connect(&tela_, &TelaDoProjeto::importar, this, &ProjetoNaJanela::Importar);
  connect(&tela_, &TelaDoProjeto::novoProjeto, this, &ProjetoNaJanela::NovoProjeto);
  connect(&tela_, &TelaDoProjeto::abrirProjeto, this, &ProjetoNaJanela::AbrirProjeto);
  connect(&tela_, &TelaDoProjeto::abrirRecente, this, [this](const QString& a) { Abre(a); });
  connect(&tela_, &TelaDoProjeto::dadosAlterados, this, &ProjetoNaJanela::DadosAlterados);
  connect(&tela_, &TelaDoProjeto::novoElemento, this, &ProjetoNaJanela::NovoElemento);
  connect(&tela_, &TelaDoProjeto::abrir, this, &ProjetoNaJanela::AbreElemento);
  connect(&tela_, &TelaDoProjeto::duplicar, this, &ProjetoNaJanela::Duplicar);
  connect(&tela_, &TelaDoProjeto::renomear, this, &ProjetoNaJanela::Renomear);
  connect(&tela_, &TelaDoProjeto::mover, this, &ProjetoNaJanela::Mover);
  connect(&tela_, &TelaDoProjeto::excluir, this, &ProjetoNaJanela::Excluir);
  connect(&tela_, &TelaDoProjeto::calcularTudo, this, &ProjetoNaJanela::CalcularTudo);
  connect(&tela_, &TelaDoProjeto::relatorio, this, &ProjetoNaJanela::Relatorio);
  // The recent list is read before SemProjeto so that the empty tab can already offer those files.
  LeRecentes();
  tela_.SemProjeto(recentes_);
}

ProjetoNaJanela::~ProjetoNaJanela() = default;

// ---------------------------------------------------------------- the project file

bool ProjetoNaJanela::Abre(const QString& arquivo) {
  // This is refused while a run is going, since CalcularTudo and Relatorio hand the running task a
  // raw pointer to the current project, and replacing it would free that object.
  if (janela_.CalculoEmAndamento()) return false;
  try {
    // The new project is opened before Fecha. If the file fails to open, the exception skips Fecha
    // and the current project stays open untouched.
    auto novo = std::make_unique<projetos::Projeto>(
        projetos::Projeto::Abre(std::filesystem::path(arquivo.toStdString())));
    Fecha();
    projeto_ = std::move(novo);
  } catch (const std::exception& e) {
    janela_.Notifica(std::string(e.what()) + "\r\n" + arquivo.toStdString(), kNotaErro);
    return false;
  }
  // Only a successful open is remembered. The store's warning, if any, is shown after the file is
  // in place.
  Lembra(arquivo);
  if (!projeto_->Aviso().empty()) janela_.Notifica(projeto_->Aviso(), kNotaAviso);
  // Recarrega fills the tab and the Salvar buttons before the window switches to the project view.
  Recarrega();
  janela_.MostraProjeto();
  emit projetoAlterado();
  return true;
}

bool ProjetoNaJanela::Cria(const QString& arquivo) {
  if (janela_.CalculoEmAndamento()) return false;
  try {
    projetos::DadosDoProjeto dados;
    // The new project's "obra" starts as the file's complete base name, so "Edificio.A.trelix"
    // gives "Edificio.A".
    dados.obra = QFileInfo(arquivo).completeBaseName().toStdString();
    auto novo = std::make_unique<projetos::Projeto>(
        projetos::Projeto::Cria(std::filesystem::path(arquivo.toStdString()), dados));
    Fecha();
    projeto_ = std::move(novo);
  } catch (const std::exception& e) {
    janela_.Notifica(std::string(e.what()) + "\r\n" + arquivo.toStdString(), kNotaErro);
    return false;
  }
  Lembra(arquivo);
  Recarrega();
  janela_.MostraProjeto();
  emit projetoAlterado();
  return true;
}

void ProjetoNaJanela::Fecha() {
  if (!projeto_) return;
  // The element on screen must be stored while projeto_ still exists, and its panel must get the
  // module's own fields back, before the project is dropped.
  GuardaElementoNaTela();
  DesvinculaTela();
  projeto_.reset();
  elementos_.clear();
  tela_.SemProjeto(recentes_);
  // Modules are numbered from 1 to kUltimoModulo. Each screen that exists loses its Salvar no
  // projeto button.
  for (int n = 1; n <= kUltimoModulo; ++n)
    if (TelaDoModulo* t = janela_.Tela(n)) t->MostraSalvarNoProjeto(false);
  emit projetoAlterado();
}

void ProjetoNaJanela::NovoProjeto() {
  const QString pasta = compartilhamento_.PastaDoDialogo();
  // The dialog suggests "Projeto.trelix" in the sharing folder. ComExtensao completes a name typed
  // without the extension.
  const QString arquivo =
      ComExtensao(escolheArquivo(true, QDir(pasta).filePath(QStringLiteral("Projeto.trelix"))));
  if (arquivo.isEmpty()) return;
  // The save dialog has asked about replacing a file; a project is never written over.
  if (QFileInfo::exists(arquivo) && !QFile::remove(arquivo)) {
    // If the old file cannot be removed, nothing is created and the old file remains.
    janela_.Notifica("NÃO FOI POSSÍVEL SUBSTITUIR O ARQUIVO\r\n" + arquivo.toStdString(),
                     kNotaErro);
    return;
  }
  Cria(arquivo);
}

void ProjetoNaJanela::AbrirProjeto() {
  // The dialog starts at the latest project, or, when there are none, at the sharing folder.
  // filePath(".") makes absolutePath in escolheArquivo give that folder itself.
  const QString inicio =
      recentes_.isEmpty() ? QDir(compartilhamento_.PastaDoDialogo()).filePath(QStringLiteral("."))
                          : recentes_.front();
  const QString arquivo = escolheArquivo(false, inicio);
  if (!arquivo.isEmpty()) Abre(arquivo);
}

void ProjetoNaJanela::RestauraAoIniciar() {
  // A project is reopened only when PROJETOS.TXT said "aberto" and the latest file still exists on
  // disk.
  if (abertoAoEncerrar_ && !recentes_.isEmpty() && QFileInfo::exists(recentes_.front()))
    Abre(recentes_.front());
}

void ProjetoNaJanela::AoEncerrar() {
  // The flag is taken before GravaRecentes so the file records whether a project is open at this
  // exit.
  abertoAoEncerrar_ = projeto_ != nullptr;
  // The element is stored and the panel gets the module's own fields back, so that whatever the
  // window saves afterwards holds the module's fields, not the element's.
  GuardaElementoNaTela();
  DesvinculaTela();
  GravaRecentes();
}

void ProjetoNaJanela::Lembra(const QString& arquivo) {
  // Absolute paths make one file reached by different relative paths a single entry. With
  // [A,B,C,D,E], opening C gives [C,A,B,D,E], and opening F gives [F,A,B,C,D], dropping E.
  const QString absoluto = QFileInfo(arquivo).absoluteFilePath();
  recentes_.removeAll(absoluto);
  recentes_.prepend(absoluto);
  while (recentes_.size() > kMaximoDeRecentes) recentes_.removeLast();
  // Being open now counts as open at exit until AoEncerrar says otherwise.
  abertoAoEncerrar_ = true;
  GravaRecentes();
}

// PROJETOS.TXT: "aberto" when a project was open at exit, then one recent file per line.
void ProjetoNaJanela::GravaRecentes() const {
  // With no data folder there is nowhere to write, so the list lives only in memory.
  if (janela_.Pasta().empty()) return;
  QSaveFile f(QString::fromStdString((janela_.Pasta() / kArquivoDosProjetos).string()));
  if (!f.open(QIODevice::WriteOnly)) return;
  QTextStream s(&f);
  // "aberto" also needs a recent file, since RestauraAoIniciar reopens recentes_.front().
  s << ((projeto_ || abertoAoEncerrar_) && !recentes_.isEmpty() ? "aberto" : "fechado") << '\n';
  for (const QString& r : recentes_) s << r << '\n';
  s.flush();
  f.commit();  // a failed write keeps the previous list: only the recent files would be lost
}

void ProjetoNaJanela::LeRecentes() {
  recentes_.clear();
  if (janela_.Pasta().empty()) return;
  QFile f(QString::fromStdString((janela_.Pasta() / kArquivoDosProjetos).string()));
  if (!f.open(QIODevice::ReadOnly)) return;
  QTextStream s(&f);
  // Only the exact word "aberto" restores a project; any other first line, or an empty file,
  // counts as closed.
  abertoAoEncerrar_ = s.readLine() == QStringLiteral("aberto");
  // At most five entries are read. Blank lines and repeats are skipped, so a hand-edited file
  // still yields distinct entries.
  while (!s.atEnd() && recentes_.size() < kMaximoDeRecentes) {
    const QString linha = s.readLine().trimmed();
    if (!linha.isEmpty() && !recentes_.contains(linha)) recentes_ << linha;
  }
}

// ---------------------------------------------------------------- reading the store

bool ProjetoNaJanela::Tenta(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    janela_.Notifica(e.what(), kNotaErro);
  }
  try {
    Recarrega();
  } catch (const std::exception& e) {
    janela_.Notifica(e.what(), kNotaErro);
  }
  return false;
}

void ProjetoNaJanela::Recarrega() {
  if (!projeto_) return;
  // Pointers from Lido point into this vector and go stale here, which is why callers copy the
  // element before running a command that reloads.
  elementos_ = projeto_->Lista();
  tela_.MostraProjeto(QString::fromStdString(projeto_->Arquivo().string()), projeto_->Dados(),
                      elementos_, projeto_->SomenteLeitura());
  const bool salvar = !projeto_->SomenteLeitura();
  // Salvar no projeto is shown on every module screen except the one holding an element, and on
  // none when the project is read-only.
  for (int n = 1; n <= kUltimoModulo; ++n)
    if (TelaDoModulo* t = janela_.Tela(n))
      t->MostraSalvarNoProjeto(salvar && !(aberto_ && aberto_->lido.modulo == n));
}

// Returns a pointer into elementos_, or null for an unknown id. It stays valid only until the next
// Recarrega.
const projetos::Elemento* ProjetoNaJanela::Lido(std::int64_t id) const {
  auto it = std::find_if(elementos_.begin(), elementos_.end(),
                         [id](const projetos::Elemento& e) { return e.id == id; });
  return it == elementos_.end() ? nullptr : &*it;
}

// Names are compared through ChaveDoNome keys, so names that differ only in ways the key ignores
// count as taken. The base is cut to 34 characters and numbered from 2: for "Viga V1", when "Viga
// V1 (2)" is taken, the result is "Viga V1 (3)". The base itself is never returned. The loop ends
// because the list is finite.
std::string ProjetoNaJanela::NomeLivre(const std::string& base) const {
  auto usado = [this](const std::string& nome) {
    const std::string chave = projetos::ChaveDoNome(nome);
    return std::any_of(elementos_.begin(), elementos_.end(), [&](const projetos::Elemento& e) {
      return projetos::ChaveDoNome(e.nome) == chave;
    });
  };
  for (int i = 2;; ++i) {
    std::string nome = base.substr(0, 34) + " (" + std::to_string(i) + ")";
    if (!usado(nome)) return nome;
  }
}

// ---------------------------------------------------------------- elements on module screens

std::optional<std::int64_t> ProjetoNaJanela::ElementoNaTela(int modulo) const {
  // Only one element is open at a time, across all modules.
  if (aberto_ && aberto_->lido.modulo == modulo) return aberto_->lido.id;
  return std::nullopt;
}

void ProjetoNaJanela::AbreElemento(std::int64_t id) {
  if (!projeto_ || janela_.CalculoEmAndamento()) return;
  // The element already on screen is stored and released first, and the list is reread so that `e`
  // comes from fresh data.
  GuardaElementoNaTela();
  DesvinculaTela();
  Recarrega();
  const projetos::Elemento* e = Lido(id);
  TelaDoModulo* tela = e ? janela_.Tela(e->modulo) : nullptr;
  // A null `e` gives a null `tela`, so the panel checks run only on a found element.
  if (!tela || e->painel < 0 || e->painel >= static_cast<int>(tela->Paineis().size())) {
    janela_.Notifica("MÓDULO OU PAINEL INDISPONÍVEL", kNotaErro);
    return;
  }
  // A copy, so nothing below depends on elementos_ staying unchanged across the window calls that
  // follow.
  const projetos::Elemento elemento = *e;
  Entradas campos;
  try {
    // The element's fields are typed into the panel's definition before the screen changes. A
    // field that is refused aborts with the screen untouched.
    Digitacao d(tela->Definicao().Paineis()[static_cast<size_t>(elemento.painel)]);
    d.DigitaElemento(elemento.campos);
    campos = d.entradas();
  } catch (const std::exception& x) {
    janela_.Notifica(x.what(), kNotaErro);
    return;
  }
  janela_.ExecutaModulo(elemento.modulo);
  // If the window did not switch to the module, no snapshot is taken and nothing is applied.
  if (janela_.ModuloAtual() != elemento.modulo) return;
  PainelQt* painel = tela->Paineis()[static_cast<size_t>(elemento.painel)];
  // The snapshot is taken before Aplica, so `proprios` holds the module's own fields.
  aberto_ = std::make_unique<ElementoAberto>(ElementoAberto{elemento, painel->Instantaneo()});
  painel->Aplica(campos);
  // What the screen showed belongs to the module's own fields.
  tela->MostraResultado({});
  tela->LimpaRelatorio();
  tela->DefineElemento(Q(elemento.nome));
  // While an element is on screen it is stored in place, so that screen's Salvar button is hidden.
  tela->MostraSalvarNoProjeto(false);
  tela->setCurrentIndex(elemento.painel);
  // GuardaElementoNaTela returns early for a read-only project, hence this warning.
  if (projeto_->SomenteLeitura())
    janela_.Notifica(std::string(projetos::kTextoVersaoMaisNova) +
                         "\r\nAS ALTERAÇÕES DESTE ELEMENTO NÃO SERÃO GRAVADAS",
                     kNotaAviso);
}

void ProjetoNaJanela::GuardaElementoNaTela() {
  if (!aberto_ || !projeto_ || projeto_->SomenteLeitura()) return;
  TelaDoModulo* tela = janela_.Tela(aberto_->lido.modulo);
  if (!tela) return;
  PainelQt* painel = tela->Paineis()[static_cast<size_t>(aberto_->lido.painel)];
  // The panel's entries are turned into stored fields through the panel's description.
  const projetos::Campos campos =
      projetos::CamposDasEntradas(painel->Descricao(), painel->Instantaneo());
  try {
    // The store returns the element with its new revision, and keeping it lets the next store
    // match it.
    aberto_->lido = projeto_->SubstituiCampos(aberto_->lido, campos);
  } catch (const std::exception& e) {
    // Changed or removed elsewhere since it was opened: what was typed goes into a copy.
    try {
      // The list is reread so NomeLivre sees the current names. The copy keeps the group, module
      // and panel, and aberto_ then follows the copy.
      Recarrega();
      projetos::NovoElemento copia{NomeLivre(aberto_->lido.nome), aberto_->lido.grupo,
                                   aberto_->lido.modulo, aberto_->lido.painel, campos};
      aberto_->lido = projeto_->Adiciona(copia);
      tela->DefineElemento(Q(aberto_->lido.nome));
      janela_.Notifica(
          std::string(e.what()) + "\r\nDADOS GUARDADOS EM \"" + aberto_->lido.nome + "\"",
          kNotaAviso);
    } catch (const std::exception& x) {
      janela_.Notifica(x.what(), kNotaErro);
    }
  }
}

void ProjetoNaJanela::DesvinculaTela() {
  if (!aberto_) return;
  if (TelaDoModulo* tela = janela_.Tela(aberto_->lido.modulo)) {
    // Puts the module's own fields back on the element's panel and clears the result, report and
    // name, which all belonged to the element. aberto_ is cleared even when the screen is gone.
    tela->Paineis()[static_cast<size_t>(aberto_->lido.painel)]->Aplica(aberto_->proprios);
    tela->MostraResultado({});
    tela->LimpaRelatorio();
    tela->DefineElemento({});
    tela->MostraSalvarNoProjeto(projeto_ && !projeto_->SomenteLeitura());
  }
  aberto_.reset();
}

void ProjetoNaJanela::SaindoDoModulo(int modulo) {
  if (!aberto_ || aberto_->lido.modulo != modulo) return;
  // The id is kept because DesvinculaTela clears aberto_. It is selected in the tree afterwards.
  const std::int64_t id = aberto_->lido.id;
  GuardaElementoNaTela();
  DesvinculaTela();
  Recarrega();
  tela_.Seleciona(id);
}

void ProjetoNaJanela::AntesDoCalculo(int modulo, int painel) {
  // Zero means "no element". Resetting here means a run on a panel without an element stores no
  // result.
  calculando_ = revisaoDoCalculo_ = 0;
  if (!aberto_ || aberto_->lido.modulo != modulo || aberto_->lido.painel != painel) return;
  if (projeto_->SomenteLeitura()) return;
  // The fields are stored before the run, so the captured revision is that of the fields being
  // calculated.
  GuardaElementoNaTela();
  calculando_ = aberto_->lido.id;
  revisaoDoCalculo_ = aberto_->lido.revisaoDosCampos;
}

void ProjetoNaJanela::DepoisDoCalculo(FimDaExecucao fim, const EstadoDaExecucao& estado,
                                      const std::vector<std::string>& notas,
                                      const std::vector<std::string>& mensagens) {
  if (!calculando_ || !projeto_) return;
  projetos::ResultadoDoElemento r = projetos::ResultadoDaExecucao(fim, notas, mensagens, estado);
  // The result carries the revision captured before the run, which ties it to the fields that were
  // calculated.
  r.revisaoDosCampos = revisaoDoCalculo_;
  const std::int64_t id = calculando_;
  // Cleared before storing, so a second call for the same run does nothing.
  calculando_ = revisaoDoCalculo_ = 0;
  Tenta([&] {
    // When the store does not record the result, neither the list nor the tree is touched. The
    // in-memory copy drops `memoria`.
    if (projeto_->GravaResultado(id, r)) {
      for (projetos::Elemento& e : elementos_)
        if (e.id == id) {
          e.resultado = r;
          e.resultado->memoria.clear();
        }
      tela_.AtualizaResultado(id, r);
    }
  });
}

void ProjetoNaJanela::SalvarNoProjeto(int modulo, int painel) {
  TelaDoModulo* tela = janela_.Tela(modulo);
  // Invalid modules or panels and a missing project do nothing, and so does a cancelled name.
  if (!projeto_ || !tela || painel < 0 || painel >= static_cast<int>(tela->Paineis().size()))
    return;
  const std::optional<QString> nome =
      pedeTexto(QStringLiteral("Salvar no projeto"), QStringLiteral("Nome do elemento:"), {}, {});
  if (!nome) return;
  PainelQt* p = tela->Paineis()[static_cast<size_t>(painel)];
  const projetos::Campos campos = projetos::CamposDasEntradas(p->Descricao(), p->Instantaneo());
  Tenta([&] {
    const projetos::Elemento e = projeto_->Adiciona(
        {nome->trimmed().toStdString(), tela_.GrupoSelecionado(), modulo, painel, campos});
    Recarrega();
    tela_.Seleciona(e.id);
    janela_.Notifica("ELEMENTO GUARDADO NO PROJETO: " + e.nome, kNotaSucesso);
  });
}

void ProjetoNaJanela::ComCamposProprios(const std::function<void()>& salvar) {
  if (!aberto_) {
    salvar();
    return;
  }
  // With an element open, it is stored and the panel gets the module's own fields while `salvar`
  // runs. Then the element's fields return, and the element stays open.
  GuardaElementoNaTela();
  TelaDoModulo* tela = janela_.Tela(aberto_->lido.modulo);
  PainelQt* painel = tela->Paineis()[static_cast<size_t>(aberto_->lido.painel)];
  const Entradas doElemento = painel->Instantaneo();
  painel->Aplica(aberto_->proprios);
  salvar();
  painel->Aplica(doElemento);
}

// ---------------------------------------------------------------- the project tab's commands

void ProjetoNaJanela::DadosAlterados() {
  if (!projeto_ || projeto_->SomenteLeitura()) return;
  Tenta([&] {
    projetos::DadosDoProjeto d = tela_.Dados();
    // unidadesSI is always kept from the store, not taken from the tab.
    d.unidadesSI = projeto_->Dados().unidadesSI;
    projeto_->DefineDados(d);
  });
  // Emitted even after a refusal, so the title follows whatever Tenta reloaded.
  emit projetoAlterado();
}

void ProjetoNaJanela::NovoElemento() {
  if (!projeto_ || projeto_->SomenteLeitura()) return;
  QStringList opcoes;
  // Parallel to `opcoes`: entry i is the (module, panel) of option i. Module 1 with two panels and
  // module 3 with one give {(1,0),(1,1),(3,0)}, so option 2 means module 3, panel 0.
  std::vector<std::pair<int, int>> escolhas;
  for (int n = 1; n <= kUltimoModulo; ++n) {
    TelaDoModulo* t = janela_.Tela(n);
    if (!t) continue;
    const auto paineis = t->Definicao().Paineis();
    for (size_t i = 0; i < paineis.size(); ++i) {
      opcoes << OpcaoDoModulo(n, paineis[i].aba, paineis.size() > 1);
      escolhas.emplace_back(n, static_cast<int>(i));
    }
  }
  const std::optional<int> escolha = escolheModulo(opcoes);
  if (!escolha || *escolha < 0 || *escolha >= static_cast<int>(escolhas.size())) return;
  const std::optional<QString> nome =
      pedeTexto(QStringLiteral("Novo elemento"), QStringLiteral("Nome do elemento:"), {}, {});
  if (!nome) return;
  const auto [modulo, painel] = escolhas[static_cast<size_t>(*escolha)];
  std::int64_t id = 0;
  // The element starts with no fields and is opened on its screen only when it was added.
  if (!Tenta([&] {
        id = projeto_
                 ->Adiciona(
                     {nome->trimmed().toStdString(), tela_.GrupoSelecionado(), modulo, painel, {}})
                 .id;
        Recarrega();
      }))
    return;
  AbreElemento(id);
}

void ProjetoNaJanela::Duplicar(std::int64_t id) {
  const projetos::Elemento* e = Lido(id);
  if (!projeto_ || !e) return;
  // The suggested name is a free one, such as "V1 (2)" for "V1".
  const std::optional<QString> nome = pedeTexto(
      QStringLiteral("Duplicar"), QStringLiteral("Nome da cópia:"), Q(NomeLivre(e->nome)), {});
  if (!nome) return;
  // Copied because Recarrega in the command invalidates `e`.
  const projetos::Elemento lido = *e;
  Tenta([&] {
    const projetos::Elemento copia = projeto_->Duplica(lido, nome->trimmed().toStdString());
    Recarrega();
    tela_.Seleciona(copia.id);
  });
}

// The member pointer picks the property, nome or grupo, to show and compare.
void ProjetoNaJanela::AlteraTexto(
    std::int64_t id, const QString& titulo, const QString& rotulo,
    std::string projetos::Elemento::*campo, const QStringList& sugestoes,
    const std::function<void(const projetos::Elemento&, const std::string&)>& altera) {
  const projetos::Elemento* e = Lido(id);
  if (!projeto_ || !e) return;
  const std::optional<QString> texto = pedeTexto(titulo, rotulo, Q((*e).*campo), sugestoes);
  // The trimmed text is compared with the current one, so "V1" given back as " V1 " calls nothing.
  if (!texto || texto->trimmed().toStdString() == (*e).*campo) return;
  const projetos::Elemento lido = *e;
  Tenta([&] {
    altera(lido, texto->trimmed().toStdString());
    Recarrega();
    tela_.Seleciona(id);
  });
}

void ProjetoNaJanela::Renomear(std::int64_t id) {
  AlteraTexto(id, QStringLiteral("Renomear"), QStringLiteral("Novo nome:"),
              &projetos::Elemento::nome, {},
              [this](const projetos::Elemento& e, const std::string& nome) {
                projeto_->Renomeia(e, nome);
              });
}

void ProjetoNaJanela::Mover(std::int64_t id) {
  QStringList grupos;
  // The suggestions are the distinct non-empty groups, in the order they first appear.
  for (const projetos::Elemento& x : elementos_)
    if (!x.grupo.empty() && !grupos.contains(Q(x.grupo))) grupos << Q(x.grupo);
  AlteraTexto(id, QStringLiteral("Mover para grupo"), QStringLiteral("Grupo (pavimento):"),
              &projetos::Elemento::grupo, grupos,
              [this](const projetos::Elemento& e, const std::string& grupo) {
                projeto_->MoveParaGrupo(e, grupo);
              });
}

void ProjetoNaJanela::Excluir(std::int64_t id) {
  const projetos::Elemento* e = Lido(id);
  if (!projeto_ || !e) return;
  // Copied so the name is still at hand for the notice after Recarrega.
  const projetos::Elemento lido = *e;
  if (!janela_.MensagemConf("EXCLUIR O ELEMENTO \"" + lido.nome + "\" DO PROJETO?", "EXCLUIR"))
    return;
  Tenta([&] {
    projeto_->Remove(lido);
    Recarrega();
    janela_.Notifica("ELEMENTO EXCLUÍDO: " + lido.nome, kNotaSucesso);
  });
}

void ProjetoNaJanela::CalcularTudo() {
  if (!projeto_ || projeto_->SomenteLeitura() || janela_.CalculoEmAndamento()) return;
  // Typed fields are stored first, so the run uses them.
  GuardaElementoNaTela();
  if (elementos_.empty()) {
    janela_.Notifica("O PROJETO NÃO TEM ELEMENTOS", kNotaAviso);
    return;
  }
  // Shared between the task and the end callback, which read the summary and the error after the
  // run.
  auto resumo = std::make_shared<projetos::ResumoDoCalculo>();
  auto erro = std::make_shared<std::string>();
  projetos::Projeto* projeto = projeto_.get();
  const bool iniciou = janela_.ExecutaTarefa(
      [this, projeto, resumo, erro](const std::atomic<bool>& cancelar,
                                    const ControleDoCalculo::Progresso& progresso) {
        projetos::OpcoesDoCalculo opcoes;
        opcoes.cancelar = &cancelar;
        opcoes.progresso = [this, &progresso](std::size_t feitos, std::size_t total,
                                              const projetos::Elemento& e,
                                              const projetos::ResultadoDoElemento& r) {
          // The fraction done: 3 of 8 gives 0.375 and "3 de 8: <name>".
          progresso(static_cast<double>(feitos) / static_cast<double>(total),
                    std::to_string(feitos) + " de " + std::to_string(total) + ": " + e.nome);
          // The tree follows each element as it is stored.
          QMetaObject::invokeMethod(
              this, [this, id = e.id, r] { tela_.AtualizaResultado(id, r); }, Qt::QueuedConnection);
        };
        try {
          *resumo = projetos::CalculaProjeto(*projeto, opcoes);
        } catch (const std::exception& e) {
          *erro = e.what();
        }
      },
      [this, resumo, erro] {
        if (!erro->empty()) janela_.Notifica(*erro, kNotaErro);
        // The list is reread even after an error, since some elements may have been stored before
        // it.
        Tenta([&] { Recarrega(); });
        if (!erro->empty()) return;
        const std::string feitos =
            std::to_string(resumo->concluidos) + " DE " + std::to_string(resumo->total);
        // An interrupted run reports how many were calculated. A full run warns unless every
        // element was concluded.
        if (resumo->cancelado)
          janela_.Notifica("CÁLCULO INTERROMPIDO: " + std::to_string(resumo->calculados) + " DE " +
                               std::to_string(resumo->total) + " ELEMENTOS CALCULADOS",
                           kNotaAviso);
        else
          janela_.Notifica("PROJETO CALCULADO: " + feitos + " ELEMENTOS CONCLUÍDOS",
                           resumo->concluidos == resumo->total ? kNotaSucesso : kNotaAviso);
      });
  // ExecutaTarefa returns false when the task did not start.
  if (!iniciou) janela_.Notifica("AGUARDE O TÉRMINO DO CÁLCULO", kNotaAviso);
}

void ProjetoNaJanela::Importar() {
  if (!projeto_ || projeto_->SomenteLeitura() || janela_.CalculoEmAndamento()) return;
  const QString arquivo = escolheImportacao();
  if (arquivo.isEmpty()) return;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    janela_.Notifica("NÃO FOI POSSÍVEL ABRIR O ARQUIVO\r\n" + arquivo.toStdString(), kNotaErro);
    return;
  }
  const std::string texto = f.readAll().toStdString();
  // The extension decides the reader: ".json", in any case, is JSON, and anything else is read as
  // CSV.
  const bool json = arquivo.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
  Tenta([&] {
    const projetos::Importacao importacao = projetos::LeImportacao(*projeto_, texto, json);
    // LeImportacao checks the whole file first. Any error imports nothing and lists every bad
    // line.
    if (!importacao.erros.empty()) {
      // Every bad line at once, so the table is mended in one go.
      std::string lista = importacao.erros.size() == 1
                              ? "NADA FOI IMPORTADO; CORRIJA A LINHA ABAIXO:"
                              : "NADA FOI IMPORTADO; CORRIJA AS LINHAS ABAIXO:";
      for (const std::string& e : importacao.erros) lista += "\r\n" + e;
      janela_.Mensagem(lista);
      return;
    }
    // Importa returns how many elements it added.
    const std::size_t n = projetos::Importa(*projeto_, importacao);
    Recarrega();
    janela_.Notifica(std::to_string(n) + " ELEMENTO(S) IMPORTADO(S)", kNotaSucesso);
  });
}

void ProjetoNaJanela::Relatorio() {
  if (!projeto_ || janela_.CalculoEmAndamento()) return;
  GuardaElementoNaTela();
  const FormatoDeCompartilhamento f = compartilhamento_.FormatoEscolhido();
  const QString extensao = Q(std::string(Extensao(f)));
  // The report's name comes from "obra", or from the file's base name when that is blank.
  QString base = Q(projeto_->Dados().obra).trimmed();
  if (base.isEmpty()) base = QFileInfo(Q(projeto_->Arquivo().string())).completeBaseName();
  // Characters not allowed in Windows file names become "_", so "Bloco A/B" gives "Projeto-Bloco
  // A_B" plus the format's extension.
  base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
  const QString destino =
      compartilhamento_.PerguntaArquivo(QStringLiteral("Projeto-") + base + extensao, {extensao});
  if (destino.isEmpty()) return;
  auto bytes = std::make_shared<std::optional<std::string>>();
  auto erro = std::make_shared<std::string>();
  const projetos::Projeto* projeto = projeto_.get();
  // The task reads the project through a const pointer and only builds bytes. Writing the file
  // happens in the end callback.
  janela_.ExecutaTarefa(
      [projeto, f, bytes, erro](const std::atomic<bool>&,
                                const ControleDoCalculo::Progresso& progresso) {
        try {
          progresso(-1, "Montando o relatório do projeto");
          const projetos::ProjetoNoRelatorio r = projetos::ParaRelatorio(*projeto);
          if (f == FormatoDeCompartilhamento::TXT)
            *bytes = RelatorioDoProjetoTXT(r.dados, r.elementos);
          else if (f == FormatoDeCompartilhamento::HTM)
            *bytes = RelatorioDoProjetoHTML(r.dados, r.elementos);
          else
            *bytes = pdf::RelatorioDoProjetoPDF(r.dados, r.elementos, erro.get());
        } catch (const std::exception& e) {
          *erro = e.what();
          // An exception leaves no bytes, which the end callback reports as a failure.
          bytes->reset();
        }
      },
      [this, f, destino, bytes, erro] {
        // The PDF writer may also leave no bytes and fill `erro`. The error text is appended to
        // the notice when there is one.
        if (!*bytes) {
          janela_.Notifica("FALHA AO GERAR O RELATÓRIO DO PROJETO" +
                               (erro->empty() ? std::string() : "\r\n" + *erro),
                           kNotaErro);
          return;
        }
        // Entrega runs only when Grava succeeds.
        if (compartilhamento_.Grava(destino, **bytes))
          compartilhamento_.Entrega(destino,
                                    std::string(RotuloDoFormato(f)) + " EXPORTADO COM SUCESSO");
      });
}

}  // namespace trelix::shell
