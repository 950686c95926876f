// The user content file: every persistent component of the form, in form order, as records of
// two lines (key, value), scrambled into one line. Also the grid text and the full reset.
#include "persistence/conteudo.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "core/texto.h"
#include "persistence/arquivos.h"
#include "persistence/embaralhamento.h"

namespace trelix {

namespace fs = std::filesystem;

namespace {

// True when the text ends in either CR or LF.
bool TerminaEmQuebra(std::string_view texto) {
  return !texto.empty() && (texto.back() == '\r' || texto.back() == '\n');
}

// A value must stay on its own line, or every record after it would shift.
std::string SemQuebras(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  // A CRLF pair counts as one break, and each break becomes one space: "a\r\nb\nc" becomes "a b
  // c".
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      r.push_back(' ');
    } else {
      r.push_back(s[i]);
    }
  }
  return r;
}

bool TemQuebra(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// Well-formed UTF-8 without NUL: what a typed text can be.
bool Utf8Valido(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    char32_t cp = 0, minimo = 0;
    // The lead byte sets the number of continuation bytes n and the smallest code point that
    // length may encode. Checking against that minimum rejects overlong forms such as C0 80, which
    // would otherwise smuggle in a NUL.
    if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07, minimo = 0x10000;
    } else {
      return false;
    }
    // The sequence must end inside the text: at i with n continuation bytes, the last one is at i
    // + n.
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects overlong encodings, code points above U+10FFFF and UTF-16 surrogates.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// Spin boxes are stored as a rounded integer, halves away from zero.
std::string ValorInteiro(const std::string& valor) {
  // A value that does not parse as a number is kept as text, with its breaks removed.
  auto numero = LeNumero(valor);
  if (!numero) return SemQuebras(valor);
  double r = std::round(*numero);
  // Rounding -0.4 gives -0.0, which to_chars would print as "-0".
  if (r == 0) r = 0;  // no "-0"
  char buf[400];
  // Fixed notation with no decimals: "2.5" is written "3" and "-2.5" is written "-3". The 400-byte
  // buffer fits the longest fixed double.
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 0);
  return std::string(buf, res.ptr);
}

std::string Registro(const FormularioDeConteudo& form, const ComponenteDoFormulario& c) {
  // The value line of one record. A switch or check box is "1" only when the form holds exactly
  // "1". A combo whose value is not an integer is written "-1". A grid is written as its encoded
  // table text.
  switch (c.tipo) {
    case TipoDeComponente::Edit:
      return SemQuebras(form.Valor(c.nome));
    case TipoDeComponente::Switch:
    case TipoDeComponente::CheckBox:
      return form.Valor(c.nome) == "1" ? "1" : "0";
    case TipoDeComponente::Combo: {
      auto indice = LeInteiro(form.Valor(c.nome));
      return indice ? std::to_string(*indice) : "-1";
    }
    case TipoDeComponente::SpinBox:
      return ValorInteiro(form.Valor(c.nome));
    case TipoDeComponente::Grade:
      return TabelaParaStr(form, c.nome);
  }
  return {};
}

// First component with exactly this name (case-sensitive), or null when none matches.
const ComponenteDoFormulario* ProcuraComponente(const std::vector<ComponenteDoFormulario>& lista,
                                                std::string_view nome) {
  for (const auto& c : lista)
    if (c.nome == nome) return &c;
  return nullptr;
}

// Module numbers 1 to 12, each once, in the order given; anything else is dropped. The
// separators are those the menu itself accepts: blanks, line breaks and "-".
std::vector<int> LeOrdemDoMenu(std::string_view valor) {
  // Text that fails to decode yields an empty order.
  std::vector<int> ordem;
  auto texto = DecodificaBase64(valor);
  if (!texto) return ordem;
  // Indexed by module number 1 to 12, so slot 0 is unused. For example "3-1 3 13" gives {3, 1}:
  // the second 3 is a repeat and 13 is out of range.
  bool visto[13] = {};
  std::size_t i = 0;
  while (i < texto->size()) {
    const std::size_t fim = texto->find_first_of(" \t\r\n-", i);
    const std::size_t n = (fim == std::string::npos ? texto->size() : fim) - i;
    auto numero = LeInteiro(std::string_view(*texto).substr(i, n));
    if (numero && *numero >= 1 && *numero <= 12 && !visto[*numero]) {
      visto[*numero] = true;
      ordem.push_back(static_cast<int>(*numero));
    }
    if (fim == std::string::npos) break;
    i = fim + 1;
  }
  return ordem;
}

// Each value is checked before it is set. A value that fails the check leaves the component as it
// was. A combo accepts -1 and up. A spin box keeps the stored text itself when it parses as a
// number.
void Restaura(FormularioDeConteudo& form, const ComponenteDoFormulario& c, const std::string& v) {
  switch (c.tipo) {
    case TipoDeComponente::Edit:
      if (Utf8Valido(v)) form.DefineValor(c.nome, v);
      break;
    case TipoDeComponente::Switch:
      if (c.tag != kTagNaoRestaurar && (v == "0" || v == "1")) form.DefineValor(c.nome, v);
      break;
    case TipoDeComponente::CheckBox:
      if (v == "0" || v == "1") form.DefineValor(c.nome, v);
      break;
    case TipoDeComponente::Combo:
      if (auto i = LeInteiro(v); i && *i >= -1) form.DefineValor(c.nome, std::to_string(*i));
      break;
    case TipoDeComponente::SpinBox:
      if (LeNumero(v)) form.DefineValor(c.nome, v);
      break;
    case TipoDeComponente::Grade:
      if (c.tag != kTagGradeNaoRestaurar) StrParaTabela(v, form, c.nome);
      break;
  }
}

// Records of two lines: a value is never taken for a key, whatever it holds.
std::unordered_map<std::string, std::string> RegistrosDoTexto(const std::string& plano) {
  std::vector<std::string> linhas = DivideLinhas(plano);
  // Every line is written with its break: a last line without one was cut short.
  if (!plano.empty() && !TerminaEmQuebra(plano)) linhas.pop_back();
  std::unordered_map<std::string, std::string> registros;
  // Keys sit at even indexes and values at the odd ones after them. A key with no value line is
  // dropped. Keys are upper-cased, so lookups ignore case. With duplicate keys, try_emplace keeps
  // the first.
  for (std::size_t i = 0; i + 1 < linhas.size(); i += 2)
    registros.try_emplace(Maiusculas(linhas[i]), std::move(linhas[i + 1]));
  return registros;
}

// The form as a transfer sees it: the auto-save switch reads as on, so the dump holds every
// record and the receiving device restores them at each start.
class FormularioParaTransferir : public FormularioDeConteudo {
 public:
  // Holds a reference to the real form, so it must not outlive it. Every setter refuses or does
  // nothing, so writing through it never changes the real form.
  explicit FormularioParaTransferir(const FormularioDeConteudo& f) : f_(f) {}
  std::vector<ComponenteDoFormulario> Componentes() const override { return f_.Componentes(); }
  std::string Valor(const std::string& nome) const override {
    return nome == kSalvarDadosAutomaticamente ? "1" : f_.Valor(nome);
  }
  bool DefineValor(const std::string&, const std::string&) override { return false; }
  int LinhasDaGrade(const std::string& nome) const override { return f_.LinhasDaGrade(nome); }
  int ColunasDaGrade(const std::string& nome) const override { return f_.ColunasDaGrade(nome); }
  std::string Celula(const std::string& nome, int coluna, int linha) const override {
    return f_.Celula(nome, coluna, linha);
  }
  bool DefineLinhasDaGrade(const std::string&, int) override { return false; }
  bool DefineCelula(const std::string&, int, int, const std::string&) override { return false; }
  std::vector<int> OrdemDoMenu() const override { return f_.OrdemDoMenu(); }
  void DefineOrdemDoMenuSalva(std::vector<int>) override {}

 private:
  const FormularioDeConteudo& f_;
};

// Clears the loading state on every way out, exceptions included.
struct Carregando {
  FormularioDeConteudo& form;
  // CarregandoConteudo stays true for the whole load, including the restores that run inside it.
  explicit Carregando(FormularioDeConteudo& f) : form(f) { form.CarregandoConteudo = true; }
  ~Carregando() { form.CarregandoConteudo = false; }
};

// Applies the file's menu order in every case. Other values are restored only when the saved
// switch is "1", or when the text came from the caller (origemDada) rather than from the data
// file.
ResultadoDaCarga CarregaTexto(FormularioDeConteudo& form, std::string_view embaralhado,
                              bool origemDada) {
  Carregando carregando(form);
  // Oversized input is refused before it is unscrambled.
  if (embaralhado.size() > kTamanhoMaximoDoConteudo) return ResultadoDaCarga::Ilegivel;
  auto plano = DesembaralhaEstrito(embaralhado);
  if (!plano) return ResultadoDaCarga::Ilegivel;

  std::unordered_map<std::string, std::string> registros = RegistrosDoTexto(*plano);

  // Without a menu record, the saved order is set to empty rather than left as it was.
  auto menu = registros.find(Maiusculas(kChaveOrdemDoMenu));
  form.DefineOrdemDoMenuSalva(menu != registros.end() ? LeOrdemDoMenu(menu->second)
                                                      : std::vector<int>{});

  auto auto_salvar = registros.find(Maiusculas(kSalvarDadosAutomaticamente));
  // A content with no switch record restores nothing else, yet still counts as loaded.
  if (auto_salvar == registros.end()) return ResultadoDaCarga::Carregado;
  const bool ligado = auto_salvar->second == "1";
  const auto componentes = form.Componentes();
  // The switch is written back only when the form has it. Any value other than "1" is set as "0".
  if (ProcuraComponente(componentes, kSalvarDadosAutomaticamente))
    form.DefineValor(std::string(kSalvarDadosAutomaticamente), ligado ? "1" : "0");
  if (!ligado && !origemDada) return ResultadoDaCarga::Carregado;

  // Components that are never saved are never restored either. The units switches go first:
  // turning one converts the whole panel to the file's system, and the file's own texts (saved in
  // that system) then replace what it holds.
  for (const bool chaves : {true, false})
    for (const auto& c : componentes) {
      // Components with a negative tag are skipped. A component with no record in the file keeps
      // its current value.
      if (c.tag < 0 || c.chaveDeUnidades != chaves) continue;
      auto r = registros.find(Maiusculas(c.nome));
      if (r != registros.end()) Restaura(form, c, r->second);
    }
  return ResultadoDaCarga::Carregado;
}

void Mostra(const MensagemDeConteudo& mensagem, std::string_view texto) {
  // A null callback means the message is silently dropped.
  if (mensagem) mensagem(std::string(texto));
}

}  // namespace

// The table text is the row count, then the column count, then the cells row by row: a 2 by 3 grid
// gives 8 lines before encoding. Any exception yields an empty string, and that empty string
// becomes the record's value.
std::string TabelaParaStr(const FormularioDeConteudo& form, const std::string& nome) {
  try {
    const int linhas = form.LinhasDaGrade(nome);
    const int colunas = form.ColunasDaGrade(nome);
    std::vector<std::string> texto{std::to_string(linhas), std::to_string(colunas)};
    for (int r = 0; r < linhas; ++r)
      for (int c = 0; c < colunas; ++c) texto.push_back(SemQuebras(form.Celula(nome, c, r)));
    return CodificaBase64(JuntaLinhas(texto));
  } catch (...) {
    return {};
  }
}

// Returns false without touching the form when the text does not decode, is not valid UTF-8, or
// gives counts that are negative or over the limits.
bool StrParaTabela(std::string_view txt, FormularioDeConteudo& form, const std::string& nome) {
  auto texto = DecodificaBase64(txt);
  if (!texto || !Utf8Valido(*texto)) return false;
  std::vector<std::string> linhas = DivideLinhas(*texto);
  if (linhas.size() < 2) return false;
  auto linhasDaGrade = LeInteiro(linhas[0]);
  auto colunasDaGrade = LeInteiro(linhas[1]);
  if (!linhasDaGrade || !colunasDaGrade || *linhasDaGrade < 0 || *colunasDaGrade < 0 ||
      *linhasDaGrade > kMaximoDeLinhasDaGrade || *colunasDaGrade > kMaximoDeColunasDaGrade ||
      *linhasDaGrade * *colunasDaGrade > kMaximoDeCelulasDaGrade)
    return false;
  const auto nl = static_cast<int>(*linhasDaGrade);
  const auto nc = static_cast<int>(*colunasDaGrade);
  // For example, 2 rows by 3 columns need 2 + 6 = 8 lines.
  const std::size_t necessarias = 2 + static_cast<std::size_t>(nl) * static_cast<std::size_t>(nc);
  // An empty last cell leaves only the final break behind it.
  if (linhas.size() + 1 == necessarias && TerminaEmQuebra(*texto)) linhas.emplace_back();
  if (linhas.size() < necessarias) return false;

  // If the grid refuses the row count the result is false. A refused cell stops the filling, but
  // the result is still true.
  if (!form.DefineLinhasDaGrade(nome, nl)) return false;
  for (int r = 0; r < nl; ++r)
    for (int c = 0; c < nc; ++c)
      if (!form.DefineCelula(nome, c, r, linhas[2 + static_cast<std::size_t>(r * nc + c)]))
        return true;  // a grid narrower than the text keeps what was filled
  return true;
}

// With the switch off, only the switch record is written, so the other saved data is not written
// out. A form with no switch is treated as on. A component whose name is empty or holds a break is
// skipped, because that name would shift every later record.
std::vector<std::string> LinhasDoConteudo(const FormularioDeConteudo& form) {
  const auto componentes = form.Componentes();
  const ComponenteDoFormulario* auto_salvar =
      ProcuraComponente(componentes, kSalvarDadosAutomaticamente);
  const bool ligado = !auto_salvar || form.Valor(auto_salvar->nome) == "1";
  if (!ligado) return {Maiusculas(kSalvarDadosAutomaticamente), "0"};

  std::vector<std::string> linhas;
  // A form without the switch (the command-line driver) still writes a content that loads.
  if (!auto_salvar) linhas = {Maiusculas(kSalvarDadosAutomaticamente), "1"};
  for (const auto& c : componentes) {
    if (c.tag < 0 || c.nome.empty() || TemQuebra(c.nome)) continue;
    linhas.push_back(Maiusculas(c.nome));
    linhas.push_back(Registro(form, c));
  }
  std::vector<std::string> ordem;
  for (int m : form.OrdemDoMenu()) ordem.push_back(std::to_string(m));
  linhas.emplace_back(kChaveOrdemDoMenu);
  // The menu order goes last, as the encoded text of one module number per line.
  linhas.push_back(CodificaBase64(JuntaLinhas(ordem)));
  return linhas;
}

std::string ConteudoEmbaralhado(const FormularioDeConteudo& form) {
  return Embaralha(JuntaLinhas(LinhasDoConteudo(form)));
}

// Applies the same size and unscrambling checks as a load, but leaves the form untouched.
std::optional<std::unordered_map<std::string, std::string>> RegistrosDoConteudo(
    std::string_view embaralhado) {
  if (embaralhado.size() > kTamanhoMaximoDoConteudo) return std::nullopt;
  auto plano = DesembaralhaEstrito(embaralhado);
  if (!plano) return std::nullopt;
  return RegistrosDoTexto(*plano);
}

std::string ConteudoParaTransferir(const FormularioDeConteudo& form) {
  return ConteudoEmbaralhado(FormularioParaTransferir(form));
}

// True only when the switch record is exactly "0" or "1" and at least one other known saved
// component has a record. The values of those records are not checked.
bool ConteudoComDados(std::string_view embaralhado,
                      const std::vector<ComponenteDoFormulario>& conhecidos) {
  auto registros = RegistrosDoConteudo(embaralhado);
  if (!registros) return false;
  const auto chave = registros->find(Maiusculas(kSalvarDadosAutomaticamente));
  if (chave == registros->end() || (chave->second != "0" && chave->second != "1")) return false;
  for (const auto& c : conhecidos)
    if (c.tag >= 0 && c.nome != kSalvarDadosAutomaticamente &&
        registros->count(Maiusculas(c.nome)) != 0)
      return true;
  return false;
}

// An empty name means the default data file in the user's data folder. The scrambled line is
// followed by CRLF. Any exception shows the save error and returns false.
bool SalvarTodoConteudoDoUsuario(const FormularioDeConteudo& form, const fs::path& NomeDoArquivo,
                                 const MensagemDeConteudo& Mensagem) {
  try {
    const fs::path arquivo =
        NomeDoArquivo.empty() ? PastaDeDados() / std::string(kArquivoDeDados) : NomeDoArquivo;
    EscreveArquivoAtomicamente(arquivo, ConteudoEmbaralhado(form) + std::string(CRLF));
    return true;
  } catch (...) {
    Mostra(Mensagem, kErroAoSalvarConteudo);
    return false;
  }
}

// A missing file gives SemArquivo with no message. Because the text counts as coming from a file,
// a saved switch that is off restores only the switch and the menu order.
ResultadoDaCarga CarregarConteudoDoArquivo(FormularioDeConteudo& form, const fs::path& arquivo,
                                           const MensagemDeConteudo& Mensagem) {
  try {
    auto texto = LeArquivo(arquivo, kTamanhoMaximoDoConteudo);
    if (!texto) return ResultadoDaCarga::SemArquivo;
    return CarregaTexto(form, *texto, false);
  } catch (...) {
    Mostra(Mensagem, kErroAoCarregarConteudo);
    return ResultadoDaCarga::Erro;
  }
}

// An empty Origem loads the data file. Otherwise Origem is the scrambled text itself, which is
// restored even when its switch is off.
ResultadoDaCarga CarregarTodoConteudoDoUsuario(FormularioDeConteudo& form, std::string_view Origem,
                                               const MensagemDeConteudo& Mensagem) {
  try {
    if (Origem.empty())
      return CarregarConteudoDoArquivo(form, PastaDeDados() / std::string(kArquivoDeDados),
                                       Mensagem);
    return CarregaTexto(form, Origem, true);
  } catch (...) {
    Mostra(Mensagem, kErroAoCarregarConteudo);
    return ResultadoDaCarga::Erro;
  }
}

// If the user declines, the event is logged and the result is false. Otherwise the data file is
// removed and the defaults are loaded when present. The result is true only when the defaults
// really loaded. Removing data with no defaults file still gives false.
bool SincronizarRemoverTudo(FormularioDeConteudo& form, const fs::path& pasta,
                            const ServicosDaRemocao& s) {
  const bool confirmado = s.MensagemConf && s.MensagemConf(std::string(kConfirmaRemoverTudo));
  if (!confirmado) {
    if (s.RegistraEventoDeUso) s.RegistraEventoDeUso(kEventoRemoverTudo);
    return false;
  }
  bool restaurado = false;
  try {
    if (s.MostraProcessamento) s.MostraProcessamento("Processando");
    if (s.SelecionaTelaPrincipal) s.SelecionaTelaPrincipal();
    const fs::path base = pasta.empty() ? PastaDeDados() : pasta;
    fs::remove(base / std::string(kArquivoDeDados));  // throws when it exists and cannot go

    // A missing or empty defaults file loads nothing. The menu order is still reset below.
    auto padrao = LeArquivo(base / std::string(kArquivoPadrao), kTamanhoMaximoDoConteudo);
    if (padrao && !padrao->empty()) {
      // Announce the defaults only when they were really restored.
      restaurado =
          CarregarTodoConteudoDoUsuario(form, *padrao, s.Mensagem) == ResultadoDaCarga::Carregado;
      if (restaurado && s.Notifica) s.Notifica(std::string(kAvisoConfiguracaoPadrao), 1);
    }
    if (s.RestauraOrdemPadraoDoMenu) s.RestauraOrdemPadraoDoMenu();
    if (s.EscondeProcessamento) s.EscondeProcessamento();
    if (s.RegistraEventoDeUso) s.RegistraEventoDeUso(kEventoRemoverTudo);
  } catch (...) {
    // After a failure, the indicator is hidden, but the menu order is not reset and no event is
    // logged.
    if (s.EscondeProcessamento) s.EscondeProcessamento();
    return false;
  }
  return restaurado;
}

}  // namespace trelix
