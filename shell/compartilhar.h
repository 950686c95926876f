// Taking reports out of the window: the share button of every results tab (PDF made here, HTM,
// TXT), the save dialog and the opening of the saved file; the diagnostic on the clipboard and
// the contact page of the settings tab.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "core/compartilhamento.h"
#include "core/impressao.h"
#include "core/resultado.h"

namespace trelix::shell {

class JanelaPrincipal;
class TelaPrincipal;

class Compartilhamento : public QObject {
  Q_OBJECT
 public:
  // Wires itself to the share button of every module screen and to the support buttons of the
  // settings. `hostDeServicos`: base URL of the contact page; empty: the configured one.
  Compartilhamento(JanelaPrincipal& janela, TelaPrincipal& principal,
                   const std::string& hostDeServicos);

  // The share button (bCompartilharMouseUp) of module `modulo`'s results.
  void Compartilhar(int modulo);
  // A drawing of a result as PNG (or SVG when the chosen name says so); a table as text (tab
  // separated) or CSV.
  void ExportaDesenho(int modulo, const Desenho& desenho);
  void ExportaTabela(int modulo, const Tabela& tabela);
  // The solutions of a run: every section side by side in one PNG; one solution's diagram over
  // its section in one PNG, with its detail copied as text.
  void ExportaSolucoes(int modulo, const std::vector<Desenho>& secoes);
  void ExportaSolucao(int modulo, const Solucao& solucao, const Desenho& secao);
  void GerarDiagnostico();  // "Diagnóstico" - GERAR
  void FaleConosco();       // "Enviar mensagem" - FALE CONOSCO

  // The file the last successful share wrote ("" after a failure or a cancel).
  const QString& UltimoArquivo() const { return ultimo_; }
  // The working file of a format in the data folder.
  QString ArquivoDeTrabalho(FormatoDeCompartilhamento f) const;

  // Platform seams, replaced by the tests: the save dialog (returns "" on cancel), opening a
  // file or a page with the system's application, the connectivity check of the contact page.
  std::function<QString(const QString& sugestao, const QString& filtro)> escolheArquivo;
  std::function<void(const QUrl&)> abre;
  std::function<bool()> conectado;
  // Pause between a successful save and opening the file.
  int pausaAntesDeAbrirMs = 500;

  // The title block of a module's drawings: the open project's work, the element or module,
  // today's date.
  CarimboDaFolha Carimbo(int modulo) const;
  // The format chosen in the settings.
  FormatoDeCompartilhamento FormatoEscolhido() const;
  // The save dialog with a suggested name; "" on cancel. Forces one of the extensions.
  QString PerguntaArquivo(const QString& nome, const QStringList& extensoes);
  // Where the save dialog starts.
  QString PastaDoDialogo() const;
  // Writes a file, saying "FALHA AO SALVAR ARQUIVO" when it fails.
  bool Grava(const QString& caminho, const std::string& bytes);
  // After a file was written: remembered, announced with `aviso`, opened after the pause.
  void Entrega(const QString& caminho, const std::string& aviso);

 private:
  std::string TextoDoRelatorio(int modulo) const;
  OpcoesDoRelatorio Opcoes(int modulo) const;
  // Writes the working file; on failure deletes it and returns the reason.
  bool GravaArquivoDeTrabalho(int modulo, FormatoDeCompartilhamento f, const std::string& texto,
                              QString& motivo);

  bool GravaBytes(const QString& caminho, const std::string& bytes);

  JanelaPrincipal& janela_;
  TelaPrincipal& principal_;
  QUrl contato_;
  QString ultimo_;
  QString pastaDoDialogo_;
};

}  // namespace trelix::shell
