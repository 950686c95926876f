// Report renderers. Every replacement runs in the order the reports have always been built in;
// several later steps rely on what the earlier ones left (the "&nbsp;" before a suffix, the nested
// span around "Sqrt").
#include "core/relatorio.h"

#include <ctime>
#include <vector>

#include "core/catalogo.h"
#include "core/formato.h"
#include "core/texto.h"
#include "core/versao.h"

#ifndef TRELIX_PUBLICADOR_NOME
#define TRELIX_PUBLICADOR_NOME "Trelix Engenharia"
#endif
#ifndef TRELIX_PUBLICADOR_SITE
#define TRELIX_PUBLICADOR_SITE "www.trelix.example"
#endif
#ifndef TRELIX_PUBLICADOR_EMAIL
#define TRELIX_PUBLICADOR_EMAIL "suporte@trelix.example"
#endif

namespace trelix {

// The macros can be defined at build time to replace these fallbacks. The static is built on first
// call and shared after that.
const Publicador& DadosDoPublicador() {
  static const Publicador p{TRELIX_PUBLICADOR_NOME, TRELIX_PUBLICADOR_SITE,
                            TRELIX_PUBLICADOR_EMAIL};
  return p;
}

std::string VersaoDoPrograma() { return TRELIX_VERSAO; }

// `localtime_r` fills a local `tm`, so no shared static buffer is involved. The "dd/mm/yyyy
// hh:mm:ss" text is 19 characters and fits the 32-byte buffer.
std::string DataHoraAtual() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
  return buf;
}

// Escaping stops at the first NUL character, and everything after it is dropped. Apostrophes and
// "%" pass through unchanged, which lets the header code later turn "%" into line breaks.
std::string EscapaHTML(std::string_view texto) {
  std::string r;
  r.reserve(texto.size() + texto.size() / 8);
  for (char c : texto) {
    switch (c) {
      // Returning here truncates the text at an embedded NUL instead of copying it into the
      // markup.
      case '\0': return r;
      case '&': r += "&amp;"; break;
      case '"': r += "&quot;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      default: r += c;
    }
  }
  return r;
}

namespace {

constexpr std::string_view kCorOperador = "rgb(51, 51, 255)";
constexpr std::string_view kCorCabecalho = "rgb(153, 0, 0)";

std::string Envolve(std::string_view abre, const std::string& linha) {
  return std::string(abre) + linha + "</span>";
}

// Symbol letter case shared by both reports.
std::string NormalizaSimbolos(std::string t) {
  t = SubstituiTudoSemCaixa(t, "Msd", "Md");
  t = SubstituiTudoSemCaixa(t, "Vsd", "Vd");
  t = SubstituiTudoSemCaixa(t, "fyk", "Fyk");
  t = SubstituiTudoSemCaixa(t, "Fyd", "Fyd");
  t = SubstituiTudoSemCaixa(t, "fck", "Fck");
  t = SubstituiTudoSemCaixa(t, "fcd", "Fcd");
  return t;
}

std::string SpanOperador(std::string_view texto) {
  return "<span style=\"color: " + std::string(kCorOperador) + ";\">" + std::string(texto) +
         "</span>";
}

// The numbered, marked-up lines of the report's body, with no header around them.
std::vector<std::string> LinhasDoCorpoHTML(const std::string& Texto) {
  // The input has already been escaped, so the "&nbsp;" and span markup added here is never
  // escaped again. An escaped "<" in the text is already "&lt;" and cannot match " / " or the
  // other operator patterns.
  std::string t = NormalizaSimbolos(Texto);
  // Two spaces become four "&nbsp;" before the operators are wrapped. Because of this, a spaced
  // suffix such as "  -cinza" can no longer match " - ", and the suffix table below lists the grey
  // names without their leading space.
  t = SubstituiTudoSemCaixa(t, "  ", "&nbsp;&nbsp;&nbsp;&nbsp;");
  for (std::string_view operador : {" ² ", " ³ ", " / ", " * ", " + ", " - ", " = "}) {
    t = SubstituiTudoSemCaixa(t, operador,
                              "<span style=\"font-weight: bold; color: " +
                                  std::string(kCorOperador) + ";\">" + std::string(operador) +
                                  "</span>");
  }
  // "Sqrt" is wrapped first; the "Sqr" pass below then also matches inside that span, which nests
  // a second span around "Sqr". Swapping the two passes would change that markup.
  t = SubstituiTudoSemCaixa(t, "Sqrt", SpanOperador("Sqrt"));
  t = SubstituiTudoSemCaixa(t, "ABS", SpanOperador("Abs"));
  t = SubstituiTudoSemCaixa(t, "Sqr", SpanOperador("Sqr"));
  t = SubstituiTudoSemCaixa(t, "sin(", SpanOperador("sen") + "(");
  t = SubstituiTudoSemCaixa(t, "cos(", SpanOperador("cos") + "(");
  t = SubstituiTudoSemCaixa(t, "tan(", SpanOperador("tg") + "(");
  t = SubstituiTudoSemCaixa(t, "cot(", SpanOperador("cot") + "(");
  t = SubstituiTudoSemCaixa(t, " ^ ", SpanOperador(" ^ "));
  t = SubstituiTudoSemCaixa(
      t, "Observação: unidades em S.I.",
      "<span style=\"color:RGB(150,0,0);\">Atenção: unidades do sistema internacional</span>");

  std::vector<std::string> linhas = DivideLinhas(t);
  struct Cor {
    std::string_view sufixo, estilo;
  };
  // The first suffix found wins, so "-cinzaclaro" and "-cinzaescuro" must stay before "-cinza".
  // Otherwise "-cinza" would match first and leave "claro" or "escuro" in the text. A line takes
  // at most one colour and one weight.
  static constexpr Cor kCores[] = {
      {"-cinzaclaro", "<span style=\"color: rgb(180,180,180);\">"},
      {"-cinzaescuro", "<span style=\"color: rgb(80,80,80);\">"},
      {"-cinza", "<span style=\"color: rgb(130,130,130);\">"},
      {" -verdeclaro", "<span style=\"color: rgb(0,120,0);\">"},
      {" -verdeescuro", "<span style=\"color: rgb(0,50,0);\">"},
      {" -vermelho", "<span style=\"color: rgb(255,0,0);\">"},
      {" -azul", "<span style=\"color: rgb(0,0,255);\">"},
  };
  static constexpr Cor kPesos[] = {
      {" -negrito", "<span style=\"font-weight: bold;\">"},
      {" -italico", "<span style=\"font-style:italic;\">"},
  };
  for (size_t i = 0; i < linhas.size(); ++i) {
    std::string& l = linhas[i];
    // Lines ending in ':', '%' or '!' become bold; a "::HEADER::" line ends in ':' and is wrapped
    // again by the header rule below.
    if (!l.empty() && (l.back() == ':' || l.back() == '%' || l.back() == '!'))
      l = Envolve("<span style=\"font-weight: bold;\">", l);
    if (ComecaCom(l, "//")) {
      l = SubstituiTudo(l, "// ", "");
      l = SubstituiTudo(l, "//", "");
      l = Envolve("<span style=\"color: #3A86BC;font-style: italic;\">", l);
    }
    for (const Cor& c : kCores) {
      if (l.find(c.sufixo) != std::string::npos) {
        l = Envolve(c.estilo, SubstituiTudoSemCaixa(l, c.sufixo, ""));
        break;
      }
    }
    for (const Cor& c : kPesos) {
      if (l.find(c.sufixo) != std::string::npos) {
        l = Envolve(c.estilo, SubstituiTudoSemCaixa(l, c.sufixo, ""));
        break;
      }
    }
    // ":::" is removed right after it is wrapped, so the "::" test below does not also colour such
    // a line as a header.
    if (l.find(":::") != std::string::npos) {
      l = Envolve("<span style=\"font-weight: bold; font-style: italic; color: rgb(0,100,0);\">", l);
      l = SubstituiTudo(l, ":::", "");
    }
    if (l.find("SOLUÇÃO!") != std::string::npos)
      l = Envolve(
          "<span style=\"font-weight: bold; font-style: italic; BACKGROUND-COLOR: "
          "rgb(255,240,160)\">",
          l);
    // The "::" markers stay in the text until every line is numbered and styled; they are removed
    // afterwards in one pass over the lines.
    if (l.find("::") != std::string::npos)
      l = Envolve("<span style=\"font-weight: bold; font-style: italic; color: " +
                      std::string(kCorCabecalho) + ";\">",
                  l);
    // Lines are numbered from 1 in a light grey span before the line break is added.
    l = "<span style=\"color: rgb(180,180,180);\">" + IntStr(static_cast<long long>(i) + 1, 3) +
        ".</span>  " + l + "<br>";
  }
  for (auto& l : linhas) l = SubstituiTudo(l, "::", "");
  return linhas;
}

std::string FormataHTML(const std::string& Texto, const OpcoesDoRelatorio& op) {
  std::vector<std::string> linhas = LinhasDoCorpoHTML(Texto);
  const std::string dataHora = op.DataHora.empty() ? DataHoraAtual() : op.DataHora;
  std::string primeira;
  // The header table opens a div that the line appended last closes.
  if (op.Cabecalho) {
    const Publicador& p = DadosDoPublicador();
    std::string esquerda = EscapaHTML(p.nome) + "<br>" + "\r\n" + EscapaHTML(p.site) + " - " +
                           EscapaHTML(p.email) + "<br>" + "\r\n" + "Trelix v" +
                           VersaoDoPrograma() + " - " + TituloDaMemoriaDeCalculo(op.ModuloAtual) +
                           "<br>" + "\r\n" + "Memória de Cálculo de Dimensionamento<br>" + "\r\n" +
                           dataHora + "<br>";
    // The user's header fields are escaped before "%" becomes a line break, so they can neither
    // break the table nor inject markup into the report.
    std::string direita =
        EscapaHTML(op.ID1) + "<br>" + EscapaHTML(op.ID2) + "<br>" + EscapaHTML(op.ID3) + "\r\n";
    direita = SubstituiTudo(direita, "%", "<br>");
    primeira =
        "<table style=\"width:100%;background:#EFEFEF;border-width:1px;border-style:solid;"
        "border-color:#CCCCCE;font-size:10pt;\" border=\"0\" cellpadding=\"8\" "
        "cellspacing=\"0\"><tbody><tr style=\"font-size:10pt;\"><td "
        "style=\"white-space:nowrap;vertical-align:middle;text-align:left;font-family:Arial;"
        "font-weight:bold;font-size:10pt;\">" +
        esquerda +
        "</td><td>&nbsp;&nbsp;&nbsp;&nbsp;</td><td "
        "style=\"white-space:nowrap;vertical-align:middle;text-align:right;font-family:Arial;"
        "font-weight:bold;font-size:10pt;\">" +
        direita + "</td></tr></tbody></table><br><div style=\"width:99%;white-space:nowrap;\">";
  } else {
    primeira = "<div STYLE=\"text-align:left;color: rgb(180,180,180);\">" + dataHora +
               "</div><br><br><br>";
  }
  // The first line is inserted before the document head, so the head ends up above it.
  linhas.insert(linhas.begin(), primeira);
  linhas.insert(linhas.begin(),
                "<html lang=\"pt-BR\">\r\n<head>\r\n<meta charset=\"ISO-8859-1\">\r\n<title>"
                "Memória de Cálculo</title>\r\n<STYLE type=\"text/css\">html, body "
                "{width:100%;height:100%;margin:0px;padding:0px;}</STYLE></head>\r\n<body "
                "style=\"border:0px;font-family: Arial, Helvetica, sans-serif; font-size: "
                "10pt;\">");
  linhas.push_back("</div><br></body></html>");
  return JuntaLinhas(linhas);
}

std::string FormataTXT(const std::string& Texto) {
  std::string t = NormalizaSimbolos(Texto);
  t = SubstituiTudoSemCaixa(t, "Sqrt", "Sqrt");
  t = SubstituiTudoSemCaixa(t, "ABS", "Abs");
  t = SubstituiTudoSemCaixa(t, "Sqr", "Sqr");
  t = SubstituiTudoSemCaixa(t, "sin(", "sen(");
  t = SubstituiTudoSemCaixa(t, "cos(", "cos(");
  t = SubstituiTudoSemCaixa(t, "tan(", "tg(");
  t = SubstituiTudoSemCaixa(t, "cot(", "cot(");
  t = SubstituiTudoSemCaixa(
      t, "Observação: unidades em S.I.",
      "Atenção: unidades em SI - Força em N, Tensão em Pa, Momento em N.m, Área em m²");
  for (std::string_view s : {"-cinzaclaro", "-cinzaescuro", "-cinza", "-verdeclaro",
                             "-verdeescuro", "-vermelho", "-azul", "-negrito", "-italico"})
    t = SubstituiTudoSemCaixa(t, s, "");
  return t;
}

}  // namespace

// The input must already be HTML-escaped, as `RenderizaRelatorio` does before calling
// `FormataRelatorioHTML`.
std::string CorpoDoRelatorioHTML(const std::string& TextoEscapado) {
  return JuntaLinhas(LinhasDoCorpoHTML(TextoEscapado));
}

// Any exception becomes an empty string, together with a message when `servicos` is given.
std::string FormataRelatorioHTML(const std::string& Texto, const std::string& /*Titulo*/,
                                 const OpcoesDoRelatorio& opcoes, Servicos* servicos) {
  try {
    return FormataHTML(Texto, opcoes);
  } catch (...) {
    if (servicos) servicos->Mensagem("Instabilidade ao formatar o relatório.");
    return {};
  }
}

std::string FormataRelatorioTXT(const std::string& Texto, const std::string& /*Titulo*/,
                                Servicos* servicos) {
  try {
    return FormataTXT(Texto);
  } catch (...) {
    if (servicos) servicos->Mensagem("Instabilidade ao formatar o relatório TXT.");
    return {};
  }
}

std::vector<std::string> MemoriaNaOrdemDoRelatorio(std::vector<std::string> lista,
                                                   bool ListagemDeVariaveis) {
  if (ListagemDeVariaveis) return lista;
  auto procura = [&lista](std::string_view cabecalho) -> long {
    for (size_t i = 0; i < lista.size(); ++i)
      if (Maiusculas(lista[i]).find(cabecalho) != std::string::npos) return static_cast<long>(i);
    return -1;
  };
  const long g = procura("::CONVENÇÃO DE VARIÁVEIS::");
  const long e = procura("::DADOS DE ENTRADA::");
  if (g >= 0 && e >= 0) {
    const long n = std::min<long>(std::labs(e - g), static_cast<long>(lista.size()) - g);
    std::string juntas;
    for (long i = 0; i < n; ++i) juntas += "\r\n" + lista[g + i];
    lista.erase(lista.begin() + g, lista.begin() + g + n);
    lista.push_back(SubstituiTudo(juntas, "\r\n\r\n", ""));
  }
  return lista;
}

std::optional<RelatorioGerado> RenderizaRelatorio(const std::vector<std::string>& memoria,
                                                  int modulo, const ConfiguracaoDaMemoria& config,
                                                  Servicos* servicos) {
  try {
    const std::vector<std::string> lista =
        MemoriaNaOrdemDoRelatorio(memoria, config.ListagemDeVariaveis);
    // An empty memory yields no report.
    if (lista.empty()) return std::nullopt;
    RelatorioGerado r;
    r.html = config.ComFormatacao;
    const std::string bruto = JuntaLinhas(lista);
    if (r.html) {
      OpcoesDoRelatorio op = config.relatorio;
      op.ModuloAtual = modulo;
      r.texto = FormataRelatorioHTML(EscapaHTML(bruto), TituloDaMemoriaDeCalculo(modulo), op,
                                     servicos);
    } else {
      r.texto = FormataRelatorioTXT(bruto, TituloDaMemoriaDeCalculo(modulo), servicos);
    }
    return r;
  } catch (...) {
    if (servicos) servicos->Mensagem("Instabilidade ao gerar relatório de memória de cálculo.");
    return std::nullopt;
  }
}

std::optional<RelatorioGerado> GerarMemoriaDeCalculo(EstadoDaExecucao& estado,
                                                     const ConfiguracaoDaMemoria& config,
                                                     const std::string& TextoAlternativo,
                                                     Servicos* servicos) {
  try {
    auto& lista = estado.slMemoriaDeCalculo;
    if (!TextoAlternativo.empty()) {
      // The same alternative text twice in a row gives no report the second time, and the state is
      // left as it was.
      if (TextoAlternativo == estado.UltimoTextoAlternativo) return std::nullopt;
      estado.UltimoTextoAlternativo = TextoAlternativo;
      lista = DivideLinhas(TextoAlternativo);
    }
    lista = MemoriaNaOrdemDoRelatorio(std::move(lista), config.ListagemDeVariaveis);
    const int modulo = estado.ModuloAtual;
    // The reordered memory is kept per module before rendering, and only for a module index in
    // range.
    if (modulo >= 0 && modulo < kNumeroDeModulos) estado.UltimaMemoriaDoModulo[modulo] = lista;
    if (lista.empty()) return std::nullopt;
    ConfiguracaoDaMemoria semReordenar = config;
    // Reordering again would move the block a second time.
    semReordenar.ListagemDeVariaveis = true;  // already in report order
    auto r = RenderizaRelatorio(lista, modulo, semReordenar, servicos);
    // After a successful render, the state's list holds the rendered report split into lines, not
    // the raw memory.
    if (r) lista = DivideLinhas(r->texto);
    return r;
  } catch (...) {
    if (servicos) servicos->Mensagem("Instabilidade ao gerar relatório de memória de cálculo.");
    return std::nullopt;
  }
}

}  // namespace trelix
