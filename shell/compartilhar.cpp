// The share button, the diagnostic and the contact page.
#include "shell/compartilhar.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/catalogo.h"
#include "core/impressao.h"
#include "core/relatorio.h"
#include "core/texto.h"
#include "pdf/relatorio_pdf.h"
#include "projects/projeto.h"
#include "services/conexao.h"
#include "services/endereco.h"
#include "shell/janela_principal.h"
#include "shell/painel_qt.h"
#include "shell/projeto_qt.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_principal.h"
#include "shell/vista_desenho.h"

namespace trelix::shell {

namespace {

// The PNG is encoded into memory. A failed encode throws std::runtime_error, which the export
// methods' catch blocks turn into a notification.
std::string BytesPng(const QImage& imagem) {
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  if (!imagem.save(&b, "PNG")) throw std::runtime_error("png");
  return std::string(png.constData(), static_cast<size_t>(png.size()));
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Copies through a temporary file next to the destination, so a failed copy leaves neither a
// partial file nor a damaged older one.
bool CopiaSobrescrevendo(const QString& origem, const QString& destino) {
  // A random six-character suffix keeps the temporary name from clashing with an existing file.
  // Comparing sizes catches a short copy. The destination is removed first because QFile::rename
  // does not replace an existing file.
  const QString temporario = destino + QStringLiteral(".tmp-") + Q(RandomString(6));
  QFile::remove(temporario);
  if (!QFile::copy(origem, temporario)) return false;
  if (QFile(temporario).size() != QFile(origem).size()) {
    QFile::remove(temporario);
    return false;
  }
  QFile::remove(destino);
  if (!QFile::rename(temporario, destino)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

}  // namespace

// Parented to the window, so it lives as long as the window. contato_ is set only when the host
// parses; otherwise it stays invalid and FaleConosco reports no connection. escolheArquivo, abre
// and conectado are replaceable. Their defaults use the save dialog, the desktop URL handler and a
// connection check against the same host.
Compartilhamento::Compartilhamento(JanelaPrincipal& janela, TelaPrincipal& principal,
                                   const std::string& hostDeServicos)
    : QObject(&janela), janela_(janela), principal_(principal) {
  setObjectName(QStringLiteral("compartilhamento"));
  const std::string host = hostDeServicos.empty() ? servicos::HostDeServicos() : hostDeServicos;
  if (auto e = servicos::InterpretaEndereco(host)) contato_ = QUrl(Q(e->Url("/contato.html")));

  escolheArquivo = [this](const QString& sugestao, const QString& filtro) {
    return QFileDialog::getSaveFileName(&janela_, QStringLiteral("Salvar"), sugestao, filtro);
  };
  abre = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  conectado = [host] {
    auto e = servicos::InterpretaEndereco(host);
    return e && servicos::VerificadorDeConexao::ParaEndereco(*e).VerificaConexao();
  };

  // Module numbers without a screen are skipped. The lambdas capture n, so each signal reaches the
  // method with its own module.
  for (int n = 1; n <= kUltimoModulo; ++n)
    if (TelaDoModulo* t = janela_.Tela(n)) {
      connect(t, &TelaDoModulo::compartilhar, this, [this, n] { Compartilhar(n); });
      connect(t, &TelaDoModulo::exportarDesenho, this,
              [this, n](const Desenho& d) { ExportaDesenho(n, d); });
      connect(t, &TelaDoModulo::exportarTabela, this,
              [this, n](const Tabela& tb) { ExportaTabela(n, tb); });
      connect(t, &TelaDoModulo::exportarSolucoes, this,
              [this, n](const std::vector<Desenho>& s) { ExportaSolucoes(n, s); });
      connect(t, &TelaDoModulo::exportarSolucao, this,
              [this, n](const Solucao& s, const Desenho& secao) { ExportaSolucao(n, s, secao); });
    }
  // A control that is missing, or is not a button, is simply left unconnected.
  if (auto* b = qobject_cast<QAbstractButton*>(principal_.Ajustes()->Controle("bGerarDiagnostico")))
    connect(b, &QAbstractButton::clicked, this, &Compartilhamento::GerarDiagnostico);
  if (auto* b = qobject_cast<QAbstractButton*>(principal_.Ajustes()->Controle("bFaleConosco")))
    connect(b, &QAbstractButton::clicked, this, &Compartilhamento::FaleConosco);
  // The desktop menu's "Suporte Técnico" leads to the settings, where both support buttons are.
  QTimer::singleShot(0, this, [this] {
    // This runs once control is back in the event loop, so an action added after this constructor
    // has run is still found. Without the action, nothing happens.
    if (auto* suporte = janela_.findChild<QAction*>(QStringLiteral("mnSuporte"))) {
      suporte->setEnabled(true);
      connect(suporte, &QAction::triggered, &janela_, &JanelaPrincipal::EditarAjustes);
    }
  });
}

// The work file lives in the window's folder, under the name trelix::ArquivoDeTrabalho gives the
// format.
QString Compartilhamento::ArquivoDeTrabalho(FormatoDeCompartilhamento f) const {
  return QDir(QString::fromStdString(janela_.Pasta().string()))
      .filePath(Q(trelix::ArquivoDeTrabalho(f)));
}

// Index 1 is HTM and 2 is TXT. Index 0, -1 for an empty combo, and a missing combo all give PDF.
FormatoDeCompartilhamento Compartilhamento::FormatoEscolhido() const {
  auto* combo =
      qobject_cast<QComboBox*>(principal_.Ajustes()->Controle(ajustes::kFormatoCompartilhar));
  const int i = combo ? combo->currentIndex() : 0;
  return i == 1   ? FormatoDeCompartilhamento::HTM
         : i == 2 ? FormatoDeCompartilhamento::TXT
                  : FormatoDeCompartilhamento::PDF;
}

// modulo indexes both the pending and the latest memory arrays. A pending memory is reordered as
// the report shows it, honouring the variable-listing setting.
std::string Compartilhamento::TextoDoRelatorio(int modulo) const {
  const auto& estado = janela_.Estado();
  const size_t m = static_cast<size_t>(modulo);
  // A report waiting for its tab to open is the module's latest one: share that, in the order
  // the report shows it.
  const std::string& pendente = estado.MemoriaPendenteDoModulo[m];
  if (!pendente.empty())
    return JuntaLinhas(MemoriaNaOrdemDoRelatorio(DivideLinhas(pendente),
                                                 principal_.Ligado(ajustes::kListarVariaveis)));
  return JuntaLinhas(estado.UltimaMemoriaDoModulo[m]);
}

OpcoesDoRelatorio Compartilhamento::Opcoes(int modulo) const {
  OpcoesDoRelatorio op;
  op.ModuloAtual = modulo;
  op.Cabecalho = principal_.Ligado(ajustes::kCabecalho);
  op.ID1 = principal_.Texto(ajustes::kID[0]);
  op.ID2 = principal_.Texto(ajustes::kID[1]);
  op.ID3 = principal_.Texto(ajustes::kID[2]);
  op.DataHora = TimeStamp();
  return op;
}

// The old work file is removed first, so a failed build cannot leave a stale one to be shared. The
// write counts only when every byte is written and flushed. Otherwise the partial file is removed
// and motivo names the failure.
bool Compartilhamento::GravaArquivoDeTrabalho(int modulo, FormatoDeCompartilhamento f,
                                              const std::string& texto, QString& motivo) {
  const QString arquivo = ArquivoDeTrabalho(f);
  QFile::remove(arquivo);
  std::string conteudo;
  if (f == FormatoDeCompartilhamento::PDF) {
    std::string erro;
    auto pdf = pdf::RelatorioPDFParaCompartilhar(texto, Opcoes(modulo), &erro);
    if (!pdf) {
      motivo = QStringLiteral("ERRO AO GERAR PDF");
      return false;
    }
    conteudo = std::move(*pdf);
  } else {
    conteudo = ConteudoParaCompartilhar(texto, f, Opcoes(modulo));
  }
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile saida(arquivo);
  const bool ok = saida.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  saida.write(conteudo.data(), static_cast<qint64>(conteudo.size())) ==
                      static_cast<qint64>(conteudo.size()) &&
                  saida.flush();
  saida.close();
  if (!ok) {
    QFile::remove(arquivo);
    motivo = f == FormatoDeCompartilhamento::PDF ? QStringLiteral("ERRO AO SALVAR PDF")
                                                 : QStringLiteral("FALHA AO COMPARTILHAR ARQUIVO");
    return false;
  }
  return true;
}

// The usage event is 6000 plus the module, so module 3 logs 6003. Flow: build the text, write the
// work file, ask for a destination, copy there, then open it. Any exception on the way clears the
// notes and shows one generic error.
void Compartilhamento::Compartilhar(int modulo) {
  ultimo_.clear();
  janela_.RegistraEventoDeUso(6000 + modulo);
  try {
    const std::string texto = TextoDoRelatorio(modulo);
    if (!HaRelatorioACompartilhar(texto)) {
      janela_.Notifica(janela_.ResultadoDescartado(modulo) ? "NENHUM RESULTADO A COMPARTILHAR"
                                                           : "NÃO HÁ RELATÓRIO A COMPARTILHAR",
                       kNotaAviso);
      return;
    }
    const FormatoDeCompartilhamento f = FormatoEscolhido();
    const std::string rotulo(RotuloDoFormato(f));
    janela_.Notifica("EXPORTANDO PARA " + rotulo, kNotaNeutra, 30000);
    QString motivo;
    if (!GravaArquivoDeTrabalho(modulo, f, texto, motivo)) {
      janela_.LimpaTodasAsNotas();
      janela_.Notifica(motivo.toStdString() + "\r\nFALHA AO COMPARTILHAR ARQUIVO", kNotaErro);
      return;
    }
    const QString extensao = Q(std::string(Extensao(f)));
    const QString sugestao =
        QDir(PastaDoDialogo()).filePath(Q(NomeSugerido(modulo, f, CarimboParaNome())));
    QString escolhido = escolheArquivo(sugestao, QStringLiteral("*") + extensao);
    if (escolhido.isEmpty()) {
      janela_.LimpaTodasAsNotas();
      return;
    }
    // Matching ignores case, so a name already ending in the extension in upper case is kept. A
    // name typed without it gets the extension appended.
    if (!escolhido.endsWith(extensao, Qt::CaseInsensitive)) escolhido += extensao;
    pastaDoDialogo_ = QFileInfo(escolhido).absolutePath();
    janela_.LimpaTodasAsNotas();
    // Success also requires the file to exist once the copy reports done.
    if (!CopiaSobrescrevendo(ArquivoDeTrabalho(f), escolhido) || !QFile::exists(escolhido)) {
      janela_.Notifica("FALHA AO SALVAR ARQUIVO", kNotaAviso);
      return;
    }
    ultimo_ = escolhido;
    janela_.Notifica(rotulo + " EXPORTADO COM SUCESSO", kNotaSucesso, 3000);
    const QUrl url = QUrl::fromLocalFile(escolhido);
    // The file is opened later through abre, after pausaAntesDeAbrirMs, from the event loop rather
    // than inside this call.
    QTimer::singleShot(pausaAntesDeAbrirMs, this, [this, url] { abre(url); });
  } catch (const std::exception&) {
    janela_.LimpaTodasAsNotas();
    janela_.Notifica("INSTABILIDADE AO COMPARTILHAR CONTEÚDO", kNotaErro);
  }
}

// pastaDoDialogo_ is empty until the first save, so the documents folder comes first.
QString Compartilhamento::PastaDoDialogo() const {
  // The folder of the last file saved; at first the documents folder; a folder that is not
  // there (no "Documentos" on this machine, a removed folder) gives way to the home folder.
  for (const QString& pasta :
       {pastaDoDialogo_, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) return pasta;
  return QDir::homePath();
}

// Each extension becomes a "*ext" filter, joined with ";;". extensoes must not be empty, since
// front() is appended when the name matches none. With .png and .svg, "planta" becomes
// "planta.png" and "planta.SVG" is kept. A cancel returns an empty string.
QString Compartilhamento::PerguntaArquivo(const QString& nome, const QStringList& extensoes) {
  QStringList filtros;
  for (const QString& e : extensoes) filtros << QStringLiteral("*") + e;
  QString escolhido =
      escolheArquivo(QDir(PastaDoDialogo()).filePath(nome), filtros.join(QStringLiteral(";;")));
  if (escolhido.isEmpty()) return {};
  bool temExtensao = false;
  for (const QString& e : extensoes) temExtensao |= escolhido.endsWith(e, Qt::CaseInsensitive);
  if (!temExtensao) escolhido += extensoes.front();
  pastaDoDialogo_ = QFileInfo(escolhido).absolutePath();
  return escolhido;
}

// Writes a temporary file and renames it over caminho, as CopiaSobrescrevendo does. It returns
// true only if caminho exists at the end.
bool Compartilhamento::GravaBytes(const QString& caminho, const std::string& bytes) {
  const QString temporario = caminho + QStringLiteral(".tmp-") + Q(RandomString(6));
  QFile f(temporario);
  bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            f.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                static_cast<qint64>(bytes.size()) &&
            f.flush();
  f.close();
  if (ok) {
    QFile::remove(caminho);
    ok = QFile::rename(temporario, caminho);
  }
  if (!ok) QFile::remove(temporario);
  return ok && QFile::exists(caminho);
}

// The date is the first ten characters of DataHoraAtual(). The element is the screen's non-empty
// Elemento, else the module's memory title.
CarimboDaFolha Compartilhamento::Carimbo(int modulo) const {
  CarimboDaFolha c;
  // The work of the open project, the element on the module's screen or else the module.
  if (ProjetoNaJanela* p = janela_.Projetos(); p && p->Projeto()) {
    try {
      c.obra = p->Projeto()->Dados().obra;
    } catch (const std::exception&) {
      // A project file that cannot be read now leaves the work blank; the drawing still goes.
    }
  }
  const TelaDoModulo* tela = janela_.Tela(modulo);
  c.elemento = tela && !tela->Elemento().isEmpty() ? tela->Elemento().toStdString()
                                                   : TituloDaMemoriaDeCalculo(modulo);
  c.data = DataHoraAtual().substr(0, 10);
  return c;
}

// The chosen extension picks SVG or PNG. A cancel returns with no message. Grava reports its own
// failures, so a false result just returns.
void Compartilhamento::ExportaDesenho(int modulo, const Desenho& desenho) {
  try {
    const std::string nome = NomeDeArquivoSeguro("Diagrama - " + TituloDaMemoriaDeCalculo(modulo) +
                                                 " - " + CarimboParaNome() + ".png");
    const QString caminho =
        PerguntaArquivo(Q(nome), {QStringLiteral(".png"), QStringLiteral(".svg")});
    if (caminho.isEmpty()) return;
    // At print size on an A4 sheet with its title block: what goes into the drawing set.
    const FolhaDeDesenho folha = DesenhoNaFolha(desenho, Carimbo(modulo));
    const std::string bytes = caminho.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                                  ? EscreveSVGDaFolha(folha)
                                  : BytesPng(ImagemDaFolha(folha));
    if (!Grava(caminho, bytes)) return;
    Entrega(caminho, "IMAGEM ARMAZENADA EM\r\n" + caminho.toStdString());
  } catch (const std::exception&) {
    janela_.Notifica("INSTABILIDADE AO COMPARTILHAR", kNotaErro);
  }
}

// A .csv name gets CSV; any other name gets the shared text layout.
void Compartilhamento::ExportaTabela(int modulo, const Tabela& tabela) {
  try {
    const std::string nome = NomeDeArquivoSeguro(
        "Resultados - " + TituloDaMemoriaDeCalculo(modulo) + " - " + CarimboParaNome() + ".txt");
    const QString caminho =
        PerguntaArquivo(Q(nome), {QStringLiteral(".txt"), QStringLiteral(".csv")});
    if (caminho.isEmpty()) return;
    const std::string bytes = caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
                                  ? TabelaEmCSV(tabela)
                                  : TabelaParaCompartilhar(tabela);
    if (!Grava(caminho, bytes)) return;
    Entrega(caminho, "ARQUIVO ARMAZENADO COM SUCESSO");
  } catch (const std::exception&) {
    janela_.Notifica("INSTABILIDADE AO COMPARTILHAR", kNotaErro);
  }
}

// Wraps GravaBytes with the failure warning, so callers only need to return.
bool Compartilhamento::Grava(const QString& caminho, const std::string& bytes) {
  if (GravaBytes(caminho, bytes)) return true;
  janela_.Notifica("FALHA AO SALVAR ARQUIVO", kNotaAviso);
  return false;
}

// Records the saved path in ultimo_ and opens it after the same pause Compartilhar uses.
void Compartilhamento::Entrega(const QString& caminho, const std::string& aviso) {
  ultimo_ = caminho;
  janela_.Notifica(aviso, kNotaSucesso);
  const QUrl url = QUrl::fromLocalFile(caminho);
  QTimer::singleShot(pausaAntesDeAbrirMs, this, [this, url] { abre(url); });
}

// An empty list is reported before any dialog opens. The prefix comes from the module's
// definition, or "Detalhamento-" when there is no screen. All sections go side by side on one PNG
// sheet.
void Compartilhamento::ExportaSolucoes(int modulo, const std::vector<Desenho>& secoes) {
  if (secoes.empty()) {
    janela_.Notifica("NENHUM RESULTADO A COMPARTILHAR", kNotaAviso);
    return;
  }
  try {
    const TelaDoModulo* tela = janela_.Tela(modulo);
    const std::string prefixo = tela ? tela->Definicao().exportaSolucoes : "Detalhamento-";
    const QString caminho = PerguntaArquivo(
        Q(NomeDeArquivoSeguro(prefixo + CarimboCompacto() + ".png")), {QStringLiteral(".png")});
    if (caminho.isEmpty()) return;
    const Desenho juntas = LadoALado(secoes, "SEÇÕES DAS SOLUÇÕES");
    if (!Grava(caminho, BytesPng(ImagemDaFolha(DesenhoNaFolha(juntas, Carimbo(modulo)))))) return;
    Entrega(caminho, "IMAGEM ARMAZENADA EM\r\n" + caminho.toStdString());
  } catch (const std::exception&) {
    janela_.Notifica("INSTABILIDADE AO COMPARTILHAR", kNotaErro);
  }
}

// Besides the image, the solution's detail lines are copied to the clipboard, each ended with
// CRLF. Unlike the other exports, a failure shows a message box.
void Compartilhamento::ExportaSolucao(int modulo, const Solucao& solucao, const Desenho& secao) {
  try {
    const TelaDoModulo* tela = janela_.Tela(modulo);
    const std::string prefixo = tela ? tela->Definicao().exportaSolucao : "ResultadoIndividual-";
    const QString caminho = PerguntaArquivo(
        Q(NomeDeArquivoSeguro(prefixo + CarimboCompacto() + ".png")), {QStringLiteral(".png")});
    if (caminho.isEmpty()) return;
    // The diagram over the section, on a sheet with the solution's title; a solution without a
    // diagram keeps its section alone, to scale when it is.
    Desenho juntos = secao;
    juntos.titulo = solucao.titulo;
    if (solucao.diagrama) juntos = EmColuna(*solucao.diagrama, secao, solucao.titulo);
    const QImage imagem = ImagemDaFolha(DesenhoNaFolha(juntos, Carimbo(modulo)));
    if (!Grava(caminho, BytesPng(imagem))) return;
    std::string texto;
    for (const std::string& linha : solucao.detalhe) texto += linha + "\r\n";
    QGuiApplication::clipboard()->setText(Q(texto));
    Entrega(caminho, "IMAGEM ARMAZENADA EM\r\n" + caminho.toStdString() + "\r\n\r\n" +
                         "E TEXTO COPIADO PARA ÁREA DE TRANSFERÊNCIA");
  } catch (const std::exception&) {
    janela_.Mensagem("Instabilidade ao compartilhar conteúdo.", true);
  }
}

// The identifier is the MD5 of the machine id, or of the host name when that id is empty, as 32
// upper-case hex characters. The screen size is filled only when the window has a screen.
void Compartilhamento::GerarDiagnostico() {
  janela_.RegistraEventoDeUso(8004);
  try {
    DadosDoDiagnostico d;
    d.dataHora = TimeStamp();
    QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty()) id = QSysInfo::machineHostName().toUtf8();
    d.identificador =
        QCryptographicHash::hash(id, QCryptographicHash::Md5).toHex().toUpper().toStdString();
    d.sistema = QSysInfo::prettyProductName().toStdString();
    if (QScreen* tela = janela_.screen()) {
      d.larguraDaTela = tela->size().width();
      d.alturaDaTela = tela->size().height();
    }
    QGuiApplication::clipboard()->setText(Q(TextoDoDiagnostico(d)));
    janela_.Notifica(AvisoDoDiagnosticoCopiado(), kNotaSucesso);
  } catch (const std::exception&) {
    janela_.Notifica("INSTABILIDADE AO GERAR DIAGNÓSTICO", kNotaErro);
  }
}

// contato_ is tested first, so an invalid URL skips the connection check altogether.
void Compartilhamento::FaleConosco() {
  janela_.RegistraEventoDeUso(8005);
  if (contato_.isValid() && conectado())
    abre(contato_);
  else
    janela_.Notifica("SEM CONEXÃO COM INTERNET\r\nCONECTE-SE PARA ENVIAR MENSAGEM", kNotaAviso);
}

}  // namespace trelix::shell
