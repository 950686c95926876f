// Taking a report out of the program: the TXT and HTM files the share button writes, the names
// it suggests, the HTML handed to a PDF converter, the converter's answer, the table and the
// diagnostic texts. Pure text work; the window and the CLI write the files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/relatorio.h"
#include "core/resultado.h"

namespace trelix {

enum class FormatoDeCompartilhamento { PDF = 0, HTM = 1, TXT = 2 };

// "pdf"/"htm"/"html"/"txt" (any case) or the index of the settings combo; nothing otherwise.
std::optional<FormatoDeCompartilhamento> FormatoPorNome(std::string_view nome);
std::string_view Extensao(FormatoDeCompartilhamento f);         // ".pdf", ".htm", ".txt"
std::string_view RotuloDoFormato(FormatoDeCompartilhamento f);  // "PDF", "HTM", "TXT"
// Working file in the data folder: "Trelix-MemorialDeDimensionamento" + extension.
std::string ArquivoDeTrabalho(FormatoDeCompartilhamento f);

// A raw memory text shorter than this is no report.
inline constexpr std::size_t kTamanhoMinimoDoRelatorio = 5;
bool HaRelatorioACompartilhar(std::string_view texto);

// "dd/mm/yyyy hh:nn:ss" of now (local time).
std::string TimeStamp();
// "dd-mm-yy hh-nn-ss" of now, for file names.
std::string CarimboParaNome();
// "ddmmyyhhnnss" of now, for the names of pictures of solutions.
std::string CarimboCompacto();

// "Memória de Cálculo - " + memory title + " - " + carimbo + extension; characters a file
// system refuses ("/", "\\", ":", ...) become "-".
std::string NomeSugerido(int modulo, FormatoDeCompartilhamento f, const std::string& carimbo);
// Keeps a file name safe on every desktop system: path separators and reserved characters out.
std::string NomeDeArquivoSeguro(std::string_view nome);

// The lines of a raw memory as the TXT file numbers them ("001. "), "::" and ":::" removed.
std::vector<std::string> LinhasNumeradasDoRelatorioTXT(const std::string& texto);

// The TXT file: five header lines, an empty line, then every report line numbered "001. ";
// "::" and ":::" markers removed; CR LF line ends.
std::string RelatorioTXTParaCompartilhar(const std::string& texto, int modulo,
                                         const std::string& dataHora);

// The HTM file: the HTML report of the escaped text, its head declaring the UTF-8 the bytes are.
std::string RelatorioHTMParaCompartilhar(const std::string& texto, const OpcoesDoRelatorio& op);

// The HTML adjusted for the PDF converter: no unbreakable 99% block, every small size at 10pt,
// UTF-8 charset.
std::string AjustaHTMLParaPDF(const std::string& html);

// `strLen` characters drawn uniformly from "ABCDEFGHJKLMNPQRSTUVWXYZ123456789" by the system's
// cryptographic generator (getrandom).
std::string RandomString(int strLen);
// A converted file's name as the converter accepts it: ten of those characters and ".pdf".
bool NomeDePDFValido(std::string_view nome);
// The converter's answer: "<p>" deleted, "</p>" a line break; success with "OK-PDF" and no
// "ERR-PDF".
bool RespostaDoConversorOK(std::string_view resposta);

// A results table as text: every cell followed by a tab, four blanks and a tab; CR LF after each
// row; no heading row.
std::string TabelaParaCompartilhar(const Tabela& t);

// The diagnostic for technical support (CR LF line ends).
struct DadosDoDiagnostico {
  std::string dataHora;       // TimeStamp()
  std::string identificador;  // 32 upper-case hexadecimal digits
  std::string sistema;        // operating system name and version
  int larguraDaTela = 0, alturaDaTela = 0;
};
std::string SobreDispositivoAtual(const std::string& sistema, int largura, int altura);
std::string TextoDoDiagnostico(const DadosDoDiagnostico& d);
// The notice after copying it to the clipboard.
std::string AvisoDoDiagnosticoCopiado();

}  // namespace trelix

namespace trelix {
// The TXT or HTM file of a raw memory text, as the share button writes it (PDF: see pdf/).
std::string ConteudoParaCompartilhar(const std::string& texto, FormatoDeCompartilhamento f,
                                     const OpcoesDoRelatorio& op);
}  // namespace trelix
