// Report sharing as text: file contents, names and the PDF converter's contract.
#include "core/compartilhamento.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "core/catalogo.h"
#include "core/texto.h"

namespace trelix {

namespace {

// localtime_r fills a local tm rather than shared static storage. The 40-byte buffer holds each of
// the three formats used below.
std::string Carimbo(const char* formato) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, formato, &tm);
  return buf;
}

// Pads to at least three digits: 7 gives "007"; 1000 gives "1000" and widens the prefix.
std::string Numero3(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

}  // namespace

// The input is lower-cased and stripped of accents first, so "PDF" and "Html" match. The digits
// are the settings combo indexes and equal the enum values.
std::optional<FormatoDeCompartilhamento> FormatoPorNome(std::string_view nome) {
  const std::string n = MinusculasSemAcento(nome);
  if (n == "pdf" || n == "0") return FormatoDeCompartilhamento::PDF;
  if (n == "htm" || n == "html" || n == "1") return FormatoDeCompartilhamento::HTM;
  if (n == "txt" || n == "2") return FormatoDeCompartilhamento::TXT;
  return std::nullopt;
}

// TXT breaks out of the switch so that the final return also covers any value that no case lists.
std::string_view Extensao(FormatoDeCompartilhamento f) {
  switch (f) {
    case FormatoDeCompartilhamento::PDF:
      return ".pdf";
    case FormatoDeCompartilhamento::HTM:
      return ".htm";
    case FormatoDeCompartilhamento::TXT:
      break;
  }
  return ".txt";
}

std::string_view RotuloDoFormato(FormatoDeCompartilhamento f) {
  switch (f) {
    case FormatoDeCompartilhamento::PDF:
      return "PDF";
    case FormatoDeCompartilhamento::HTM:
      return "HTM";
    case FormatoDeCompartilhamento::TXT:
      break;
  }
  return "TXT";
}

std::string ArquivoDeTrabalho(FormatoDeCompartilhamento f) {
  return "Trelix-MemorialDeDimensionamento" + std::string(Extensao(f));
}

// Counts bytes, not characters: "abcd" (4) is no report, "abcde" (5) is.
bool HaRelatorioACompartilhar(std::string_view texto) {
  return texto.size() >= kTamanhoMinimoDoRelatorio;
}

std::string TimeStamp() {
  return Carimbo("%d/%m/%Y %H:%M:%S");
}
std::string CarimboParaNome() {
  return Carimbo("%d-%m-%y %H-%M-%S");
}

std::string CarimboCompacto() {
  return Carimbo("%d%m%y%H%M%S");
}

// Works byte by byte. The unsigned test only rejects control bytes below 0x20, so the UTF-8 bytes
// of accented letters pass through unchanged. Example: "a/b:c" gives "a-b-c".
std::string NomeDeArquivoSeguro(std::string_view nome) {
  std::string r;
  for (char c : nome) {
    const bool proibido = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                          c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
    r += proibido ? '-' : c;
  }
  // "." and ".." alone would name a folder.
  if (r.empty() || r == "." || r == "..") r = "Trelix";
  return r;
}

// For a module outside 0..12 the title is empty, giving "Memória de Cálculo -  - ". Because the
// whole name is sanitised, a carimbo taken from TimeStamp would have its "/" and ":" turned into
// "-".
std::string NomeSugerido(int modulo, FormatoDeCompartilhamento f, const std::string& carimbo) {
  return NomeDeArquivoSeguro("Memória de Cálculo - " + TituloDaMemoriaDeCalculo(modulo) + " - " +
                             carimbo + std::string(Extensao(f)));
}

// Lines are numbered from 1. ":::" is removed before "::"; in the other order, "::" taken out of
// ":::" would leave a stray ":".
std::vector<std::string> LinhasNumeradasDoRelatorioTXT(const std::string& texto) {
  const std::string txt = FormataRelatorioTXT(texto, "");
  std::vector<std::string> linhas = DivideLinhas(txt);
  for (size_t i = 0; i < linhas.size(); ++i) {
    std::string l = Numero3(static_cast<int>(i + 1)) + ". " + linhas[i];
    l = SubstituiTudo(l, ":::", "");
    linhas[i] = SubstituiTudo(l, "::", "");
  }
  return linhas;
}

std::string RelatorioTXTParaCompartilhar(const std::string& texto, int modulo,
                                         const std::string& dataHora) {
  std::vector<std::string> linhas = LinhasNumeradasDoRelatorioTXT(texto);
  const Publicador& p = DadosDoPublicador();
  // Six entries (five text lines and one blank) go in front of the numbered lines, so the header
  // itself is not numbered.
  std::vector<std::string> cabecalho = {
      p.nome,
      p.site + " - " + p.email,
      "Trelix v" + VersaoDoPrograma() + " - " + TituloDaMemoriaDeCalculo(modulo),
      "Memória de Cálculo de Dimensionamento",
      dataHora,
      ""};
  linhas.insert(linhas.begin(), cabecalho.begin(), cabecalho.end());
  return JuntaLinhas(linhas);
}

std::string RelatorioHTMParaCompartilhar(const std::string& texto, const OpcoesDoRelatorio& op) {
  // The raw text is escaped before it is formatted, so characters such as "<" in the memory show
  // as text instead of being read as markup.
  const std::string html = FormataRelatorioHTML(EscapaHTML(texto), "", op);
  // The bytes are UTF-8: a head that says otherwise shows "Ã¡" for "á" in every browser.
  return SubstituiTudoSemCaixa(html, "charset=\"ISO-8859-1\"", "charset=\"UTF-8\"");
}

std::string AjustaHTMLParaPDF(const std::string& html) {
  // Dropping the width and nowrap style lets wide blocks wrap on the page. The three point sizes
  // and "10px" are all mapped to 10pt.
  std::string h = SubstituiTudoSemCaixa(html, "style=\"width:99%;white-space:nowrap;\"", "");
  h = SubstituiTudoSemCaixa(h, "12pt", "10pt");
  h = SubstituiTudoSemCaixa(h, "9pt", "10pt");
  h = SubstituiTudoSemCaixa(h, "8pt", "10pt");
  h = SubstituiTudoSemCaixa(h, "10px", "10pt");
  return SubstituiTudoSemCaixa(h, "ISO-8859-1", "UTF-8");
}

// kAceitos is 256 / 33 * 33 = 231, so bytes 0..230 map to each of the 33 symbols exactly seven
// times. A strLen of zero or less returns an empty string.
std::string RandomString(int strLen) {
  // Codes and names others must not guess: the kernel's generator, each symbol equally likely
  // (bytes from 231 up would favour the first symbols, so they are drawn again).
  static constexpr std::string_view kLetras = "ABCDEFGHJKLMNPQRSTUVWXYZ123456789";
  constexpr unsigned kAceitos = 256 / kLetras.size() * kLetras.size();
  std::string r;
  unsigned char bytes[64];
  while (static_cast<int>(r.size()) < strLen) {
    // getrandom may return fewer bytes than asked for, so only the first n are used and the outer
    // loop draws again until the string is long enough. An interrupted call (EINTR) is retried;
    // any other failure throws.
    const ssize_t n = ::getrandom(bytes, sizeof bytes, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("gerador aleatório do sistema indisponível");
    }
    for (ssize_t i = 0; i < n && static_cast<int>(r.size()) < strLen; ++i)
      if (bytes[i] < kAceitos) r += kLetras[bytes[i] % kLetras.size()];
  }
  return r;
}

bool NomeDePDFValido(std::string_view nome) {
  // The name must be exactly 14 bytes: ten symbols, then ".pdf".
  if (nome.size() != 14 || nome.substr(10) != ".pdf") return false;
  for (char c : nome.substr(0, 10))
    if (!((c >= 'A' && c <= 'Z') || (c >= '1' && c <= '9'))) return false;
  return true;
}

// Success needs "OK-PDF" to appear and "ERR-PDF" to be absent; an answer that holds both counts as
// failure.
bool RespostaDoConversorOK(std::string_view resposta) {
  std::string r = SubstituiTudo(resposta, "<p>", "");
  r = SubstituiTudo(r, "</p>", "\r\n");
  return r.find("OK-PDF") != std::string::npos && r.find("ERR-PDF") == std::string::npos;
}

std::string TabelaParaCompartilhar(const Tabela& t) {
  std::string r;
  for (const auto& linha : t.linhas) {
    // The last cell of a row also gets the separator before CRLF.
    for (const auto& celula : linha) r += celula + "\t    \t";
    r += CRLF;
  }
  return r;
}

// Example: "Windows Version 10", 1920 and 1080 give "Windows 10 - Tela 1920x1080".
std::string SobreDispositivoAtual(const std::string& sistema, int largura, int altura) {
  return SubstituiTudo(sistema, "Version ", "") + " - Tela " + std::to_string(largura) + "x" +
         std::to_string(altura);
}

std::string TextoDoDiagnostico(const DadosDoDiagnostico& d) {
  // A 46-dash rule sits above and below the identifier and device lines.
  const std::string tracos(46, '-');
  const std::string email = Maiusculas(DadosDoPublicador().email);
  return JuntaLinhas({"TRELIX " + VersaoDoPrograma(), d.dataHora, "",
                      "DIAGNÓSTICO DE APLICATIVO PARA SUPORTE TÉCNICO", tracos, d.identificador,
                      SobreDispositivoAtual(d.sistema, d.larguraDaTela, d.alturaDaTela), tracos, "",
                      "Se o aplicativo apresentar problemas técnicos, gentileza enviar esse "
                      "relatório para " +
                          email + " para que possamos analisar e apresentar solução."});
}

std::string AvisoDoDiagnosticoCopiado() {
  return "RELATÓRIO COPIADO PARA ÁREA DE TRANSFERÊNCIA\r\n\r\nCOLE-O COMO TEXTO EM E-MAIL "
         "PARA\r\n" +
         Maiusculas(DadosDoPublicador().email);
}

}  // namespace trelix

namespace trelix {
std::string ConteudoParaCompartilhar(const std::string& texto, FormatoDeCompartilhamento f,
                                     const OpcoesDoRelatorio& op) {
  // The date is fixed once here, so the TXT header or the HTML options carry the caller's value,
  // or the current time when the caller gives none. The options are copied, so the caller's own
  // copy stays unchanged.
  const std::string dataHora = op.DataHora.empty() ? TimeStamp() : op.DataHora;
  if (f == FormatoDeCompartilhamento::TXT)
    return RelatorioTXTParaCompartilhar(texto, op.ModuloAtual, dataHora);
  OpcoesDoRelatorio o = op;
  o.DataHora = dataHora;
  return RelatorioHTMParaCompartilhar(texto, o);
}
}  // namespace trelix
