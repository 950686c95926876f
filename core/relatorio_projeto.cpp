// The project report in HTML and plain text. Each element's memory goes through the same
// renderers as a single report, so a project prints every calculation exactly as its module does.
#include "core/relatorio_projeto.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/catalogo.h"
#include "core/compartilhamento.h"
#include "core/formato.h"
#include "core/relatorio.h"
#include "core/texto.h"

namespace trelix {

namespace {

// A unit text of the engine and how the report prints it.
struct Conversao {
  // Unit text exactly as the engine reports it; `ValorConvertido` picks the first entry whose `si`
  // equals the value's unit.
  std::string_view si;      // as reported: "m²"
  // Multiplier from SI to the usual unit: 0.000452 m² times 1e4 gives 4.52, printed with picture
  // "0.00" and unit "cm²".
  double fator;             // usual = SI * fator
  std::string_view usual;   // "cm²"
  std::string_view padrao;  // picture of the usual value
  // Printed SI name used when `unidadesSI` is set, so "N.m" is shown with a middle dot.
  std::string_view nomeSI;  // how SI is printed ("N·m" for "N.m")
  // Picture used for the unconverted SI value.
  std::string_view padraoSI;
};

// The "" entry gives unitless values the picture "0.000"; a unit found nowhere in this table falls
// through to the "0.####" picture with its text unchanged.
constexpr Conversao kConversoes[] = {
    {"m²", 1e4, "cm²", "0.00", "m²", "0.000000"},
    {"m²/m", 1e4, "cm²/m", "0.00", "m²/m", "0.000000"},
    {"m", 100, "cm", "0.00", "m", "0.0000"},
    {"m³", 1, "m³", "0.000", "m³", "0.000"},
    {"m^4", 1e8, "cm⁴", "0", "m⁴", "0.00000000"},
    {"N", 1e-3, "kN", "0.00", "N", "0.0"},
    {"N/m", 1e-3, "kN/m", "0.00", "N/m", "0.0"},
    {"N.m", 1e-3, "kN·m", "0.00", "N·m", "0.0"},
    {"N.m/m", 1e-3, "kN·m/m", "0.00", "N·m/m", "0.0"},
    {"Pa", 1e-6, "MPa", "0.000", "Pa", "0"},
    {"%", 1, "%", "0.00", "%", "0.00"},
    {"", 1, "", "0.000", "", "0.000"},
};

// The main values of each module, by declared name; "X.*" takes the whole family in the order
// the run reported it.
const std::vector<std::string_view>& NomesPrincipais(int modulo) {
  // Built once on first call. The order of each list is the order of the summary table, and it
  // caps which values reach the six-value limit first.
  static const std::map<int, std::vector<std::string_view>> kNomes = {
      {1, {"AS", "ASc", "Md", "X"}},
      {2, {"ASw", "Vsd", "Vrd2"}},
      {3, {"AS", "Md", "X"}},
      {4, {"ASw", "ASl", "Tsd", "Vsd"}},
      {5, {"AS.*", "Flecha"}},
      {6, {"H", "AS.*", "Flecha"}},
      {7, {"AS", "Taxa", "Nsd"}},
      {8, {"Xsap", "Ysap", "Ht", "ASx", "ASy", "SigmaMax"}},
      {9, {"Qadm.*"}},
      {10, {"AS", "nBarras", "Bitola", "Nsd"}},
      {11, {"MomentoPositivo", "MomentoNegativo", "FlechaTotal"}},
      {12, {"hSugerida", "b", "h", "Bw"}},
  };
  // Unknown modules get a reference to this empty vector, so the returned reference always points
  // at an object that outlives the call.
  static const std::vector<std::string_view> kNenhum;
  auto it = kNomes.find(modulo);
  return it == kNomes.end() ? kNenhum : it->second;
}

// At most this many values per element in the summary table; `ValoresPrincipais` stops collecting
// once it reaches it.
constexpr std::size_t kMaximoDeValoresNoQuadro = 6;

// Only these two situations carry values, memory and drawings into the report; every other
// situation shows its `motivo` instead.
bool ComResultado(SituacaoDoElemento s) {
  return s == SituacaoDoElemento::Concluido || s == SituacaoDoElemento::Desatualizado;
}

// Non-finite values (NaN, infinity) print as an em dash rather than going through the picture.
std::string Numero(std::string_view padrao, double v) {
  return std::isfinite(v) ? FormatFloat(padrao, v) : "—";
}

// Line breaks of a user's text as "<br>" after escaping.
std::string EscapaComQuebras(const std::string& texto) {
  // Each line is escaped on its own, then the lines are joined with "<br>"; a text with no lines
  // gives "".
  std::vector<std::string> linhas = DivideLinhas(texto);
  std::string r;
  for (std::size_t i = 0; i < linhas.size(); ++i) r += (i ? "<br>" : "") + EscapaHTML(linhas[i]);
  return r;
}

// Uses the same size as the `<img>` path, so a drawing takes the same width whether it is inlined
// or supplied as a resource.
std::string SvgEmbutido(const Desenho& d) {
  const TamanhoDoDesenho t = TamanhoNoRelatorio(d);
  std::string svg = EscreveSVG(d, t.largura);
  // The XML declaration belongs to a file, not to an element inside HTML.
  if (ComecaCom(svg, "<?xml")) svg.erase(0, svg.find('\n') + 1);
  return svg;
}

// Label and count pairs for the cover's two count tables, already in display order.
struct Contagens {
  std::vector<std::pair<std::string, int>> porModulo;
  std::vector<std::pair<std::string, int>> porSituacao;
};

// `std::map` keys sort by module number and by enum declaration order, so the rows come out in
// that order. Only modules and situations that occur get a row.
Contagens Conta(const std::vector<ElementoNoRelatorio>& elementos) {
  std::map<int, int> modulos;
  std::map<SituacaoDoElemento, int> situacoes;
  for (const auto& e : elementos) {
    ++modulos[e.modulo];
    ++situacoes[e.situacao];
  }
  Contagens c;
  for (const auto& [m, n] : modulos) c.porModulo.emplace_back(LegendaDoModulo(m), n);
  for (const auto& [s, n] : situacoes) c.porSituacao.emplace_back(TextoDaSituacao(s), n);
  return c;
}

// The rows of the cover: caption and text (the engineer's line carries the CREA).
std::vector<std::pair<std::string, std::string>> LinhasDaCapa(const DadosDoProjetoNoRelatorio& d) {
  std::string engenheiro = d.engenheiro;
  // A registration with no engineer text yields "CREA <registro>" alone; with both, they are
  // joined by " — ".
  if (!d.registro.empty())
    engenheiro += (engenheiro.empty() ? "" : " — ") + std::string("CREA ") + d.registro;
  std::vector<std::pair<std::string, std::string>> r = {
      {"Obra", d.obra},           {"Cliente", d.cliente}, {"Endereço", d.endereco},
      {"Engenheiro", engenheiro}, {"Data", d.data},
  };
  // The first five rows are always present, even when empty; "Notas" appears only when there are
  // notes.
  if (!d.notas.empty()) r.emplace_back("Notas", d.notas);
  return r;
}

// Joins values as "AS = 4.52 cm²" separated by `sep`; the unit and its space are left out when the
// unit is empty.
std::string ValoresEmTexto(const std::vector<ValorNoRelatorio>& valores, std::string_view sep) {
  std::string r;
  for (std::size_t i = 0; i < valores.size(); ++i) {
    if (i) r += sep;
    r += valores[i].nome + " = " + valores[i].texto;
    if (!valores[i].unidade.empty()) r += " " + valores[i].unidade;
  }
  return r;
}

// Glossary kept first: passing `true` leaves the memory in its stored order.
std::string TextoDaMemoria(const ElementoNoRelatorio& e) {
  return JuntaLinhas(MemoriaNaOrdemDoRelatorio(e.memoria, true));
}

// Shared by the HTML and text reports so both print the same warning.
std::string AvisoDeDesatualizado() {
  return "Resultado desatualizado: um campo mudou depois do último cálculo.";
}

}  // namespace

std::string TextoDaSituacao(SituacaoDoElemento s) {
  switch (s) {
    case SituacaoDoElemento::NaoCalculado:
      return "Não calculado";
    case SituacaoDoElemento::Concluido:
      return "Concluído";
    case SituacaoDoElemento::Interrompido:
      return "Interrompido";
    case SituacaoDoElemento::Instabilidade:
      return "Instabilidade";
    case SituacaoDoElemento::Desatualizado:
      return "Desatualizado";
  }
  // Reached only for a value outside the enumerators, since every enumerator returns inside the
  // switch.
  return "Desconhecida";
}

std::string LegendaDoModulo(int modulo) {
  // The catalogue is indexed directly by module number, so only 1..kUltimoModulo is read from it;
  // any other number gets a generic "Módulo N".
  if (modulo >= 1 && modulo <= kUltimoModulo)
    return std::string(Catalogo()[static_cast<std::size_t>(modulo)].legenda);
  return "Módulo " + std::to_string(modulo);
}

// Used for the contents, the element headings and the text report, so all three name an element
// the same way.
std::string TituloDoElemento(const ElementoNoRelatorio& e) {
  return e.nome + " — " + LegendaDoModulo(e.modulo);
}

ValorNoRelatorio ValorConvertido(const ValorNomeado& v, bool unidadesSI) {
  for (const Conversao& c : kConversoes) {
    // Exact text match, so "m^4" must be written that way by the engine to become "cm⁴".
    if (c.si != v.unidade) continue;
    if (unidadesSI) return {v.nome, Numero(c.padraoSI, v.valor), std::string(c.nomeSI)};
    return {v.nome, Numero(c.padrao, v.valor * c.fator), std::string(c.usual)};
  }
  // A unit the report does not know is printed as reported.
  return {v.nome, Numero("0.####", v.valor), v.unidade};
}

// Goes through the module's names in list order. For each name it scans every value, so a name
// reported twice is taken twice, and family members keep the run's order.
std::vector<ValorNoRelatorio> ValoresPrincipais(const ElementoNoRelatorio& e, bool unidadesSI) {
  std::vector<ValorNoRelatorio> r;
  for (std::string_view nome : NomesPrincipais(e.modulo)) {
    // "AS.*" becomes the prefix "AS.", which matches "AS.Mx+" but not a plain "AS".
    const bool familia = TerminaCom(nome, ".*");
    const std::string_view raiz = familia ? nome.substr(0, nome.size() - 1) : nome;  // "AS."
    for (const ValorNomeado& v : e.valores) {
      // The limit is checked before each candidate, so the function returns as soon as six values
      // are held; fewer come back through the final return.
      if (r.size() == kMaximoDeValoresNoQuadro) return r;
      if (familia ? ComecaCom(v.nome, raiz) : v.nome == nome)
        r.push_back(ValorConvertido(v, unidadesSI));
    }
  }
  return r;
}

// Indices count from 0. The PDF renderer must resolve exactly this text, since the HTML refers to
// drawings only by it.
std::string UrlDoDesenho(std::size_t e, std::size_t d) {
  return "desenho:" + std::to_string(e) + "-" + std::to_string(d);
}

// The contents links use "#" plus this text and the headings use it as `name`, so both must come
// from here.
std::string AncoraDoElemento(std::size_t e) {
  return "elemento-" + std::to_string(e);
}

// Fits the width to 460 first, then caps the height at 600. A 1000×500 view gives 460×230; a
// 100×300 view would be 460×1380, so it becomes 200×600.
TamanhoDoDesenho TamanhoNoRelatorio(const Desenho& d) {
  constexpr double kLargura = 460, kAltura = 600;
  const double w = d.vista.Largura(), h = d.vista.Altura();
  // A zero, negative or NaN size, or a ratio that overflows, falls back to a 460×460 square.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w / h)) return {kLargura, kLargura};
  double largura = kLargura, altura = kLargura * h / w;
  if (altura > kAltura) {
    largura = kAltura * w / h;
    altura = kAltura;
  }
  // Rounded to whole pixels; the height is kept at least 1 so a very flat view still gets a
  // drawable box.
  return {std::round(largura), std::max(1.0, std::round(altura))};
}

std::string RelatorioDoProjetoHTML(const DadosDoProjetoNoRelatorio& dados,
                                   const std::vector<ElementoNoRelatorio>& elementos,
                                   const OpcoesDoRelatorioDoProjeto& opcoes) {
  // Added to every section heading after the cover, so the contents, the summary table and each
  // element each start a new printed page.
  const std::string quebra = " style=\"page-break-before: always;\"";
  std::string h;
  // A rough capacity estimate to limit reallocations; it has no effect on the output.
  h.reserve(4096 + elementos.size() * 8192);
  h += "<!DOCTYPE html>\r\n<html lang=\"pt-BR\">\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n<title>"
       "Relatório do Projeto - " +
       EscapaHTML(dados.obra) +
       "</title>\r\n<style type=\"text/css\">\r\n"
       "body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; }\r\n"
       "h1 { font-size: 18pt; } h2 { font-size: 14pt; color: rgb(153, 0, 0); }\r\n"
       "table.quadro { border-collapse: collapse; }\r\n"
       "table.quadro th, table.quadro td { border: 1px solid #999999; padding: 3px; }\r\n"
       "th { background-color: #EFEFEF; text-align: left; }\r\n"
       "</style>\r\n</head>\r\n<body>\r\n";

  // Cover.
  h += "<h1>Relatório do Projeto</h1>\r\n<table class=\"capa\" cellpadding=\"4\">\r\n";
  // Captions are fixed text and go in unescaped; the user's text is escaped and keeps its line
  // breaks.
  for (const auto& [rotulo, texto] : LinhasDaCapa(dados))
    h += "<tr><td><b>" + rotulo + "</b></td><td>" + EscapaComQuebras(texto) + "</td></tr>\r\n";
  h += "</table>\r\n";
  const Contagens contagens = Conta(elementos);
  h += "<p><b>Elementos: " + std::to_string(elementos.size()) + "</b></p>\r\n";
  // Writes one two-column count table into `h`. The labels come from the catalogue and situation
  // texts, so they are escaped too.
  auto tabelaDeContagem = [&h](const std::string& titulo,
                               const std::vector<std::pair<std::string, int>>& linhas) {
    h += "<h3>" + titulo +
         "</h3>\r\n<table class=\"quadro\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n";
    for (const auto& [rotulo, n] : linhas)
      h += "<tr><td>" + EscapaHTML(rotulo) + "</td><td align=\"right\">" + std::to_string(n) +
           "</td></tr>\r\n";
    h += "</table>\r\n";
  };
  tabelaDeContagem("Elementos por módulo", contagens.porModulo);
  tabelaDeContagem("Elementos por situação", contagens.porSituacao);
  const Publicador& pub = DadosDoPublicador();
  h += "<p>Trelix v" + VersaoDoPrograma() + " — " + EscapaHTML(pub.nome) + " — " +
       EscapaHTML(pub.site) + "</p>\r\n";

  // Contents.
  const bool comPaginas = opcoes.paginas.size() == elementos.size() && !elementos.empty();
  // Page numbers are printed only when `opcoes.paginas` has exactly one entry per element;
  // otherwise the contents is links alone.
  h += "<h2" + quebra +
       ">Sumário</h2>\r\n<table class=\"sumario\" width=\"100%\" cellpadding=\"2\">\r\n";
  for (std::size_t i = 0; i < elementos.size(); ++i) {
    h += "<tr><td><a href=\"#" + AncoraDoElemento(i) + "\">" +
         EscapaHTML(TituloDoElemento(elementos[i])) + "</a></td>";
    // `paginas[i]` lines up with element `i`, so the caller must list pages in element order.
    if (comPaginas) h += "<td align=\"right\">" + std::to_string(opcoes.paginas[i]) + "</td>";
    h += "</tr>\r\n";
  }
  h += "</table>\r\n";

  // Summary table.
  h += "<h2" + quebra +
       ">Quadro-resumo</h2>\r\n<table class=\"quadro\" border=\"1\" cellspacing=\"0\" "
       "cellpadding=\"3\" width=\"100%\">\r\n<tr><th>Elemento</th><th>Grupo</th><th>Módulo</th>"
       "<th>Situação</th><th>Valores principais</th></tr>\r\n";
  // One row per element, in input order. Columns: name, group, module caption, situation and the
  // main values.
  for (const auto& e : elementos) {
    std::string valores;
    // `v.texto` is number text from `Numero` and goes in unescaped; names and units are escaped.
    // Values are separated by "<br>".
    if (ComResultado(e.situacao)) {
      for (const auto& v : ValoresPrincipais(e, dados.unidadesSI)) {
        if (!valores.empty()) valores += "<br>";
        valores += EscapaHTML(v.nome) + " = " + v.texto + (v.unidade.empty() ? "" : " ") +
                   EscapaHTML(v.unidade);
      }
    } else if (!e.motivo.empty()) {
      // Elements without a result show why in the values column, or nothing when there is no
      // reason.
      valores = EscapaComQuebras(e.motivo);
    }
    h += "<tr><td>" + EscapaHTML(e.nome) + "</td><td>" + EscapaHTML(e.grupo) + "</td><td>" +
         EscapaHTML(LegendaDoModulo(e.modulo)) + "</td><td>" +
         EscapaHTML(TextoDaSituacao(e.situacao)) + "</td><td>" + valores + "</td></tr>\r\n";
  }
  h += "</table>\r\n";

  // Each element.
  for (std::size_t i = 0; i < elementos.size(); ++i) {
    // The heading carries the anchor that the contents links point to, using the same index `i`.
    const ElementoNoRelatorio& e = elementos[i];
    h += "<h2" + quebra + "><a name=\"" + AncoraDoElemento(i) + "\">" +
         EscapaHTML(TituloDoElemento(e)) + "</a></h2>\r\n<p>";
    if (!e.grupo.empty()) h += "<b>Grupo:</b> " + EscapaHTML(e.grupo) + "<br>";
    h += "<b>Situação:</b> " + EscapaHTML(TextoDaSituacao(e.situacao)) + "</p>\r\n";
    // Elements without a result get only their reason: no warning, summary, memory or drawings.
    if (!ComResultado(e.situacao)) {
      if (!e.motivo.empty()) h += "<p><b>Motivo:</b><br>" + EscapaComQuebras(e.motivo) + "</p>\r\n";
      continue;
    }
    if (e.situacao == SituacaoDoElemento::Desatualizado)
      h += "<p style=\"color: rgb(200, 0, 0);\"><b>" + AvisoDeDesatualizado() + "</b></p>\r\n";
    if (!e.resumo.empty()) h += "<p>" + EscapaComQuebras(e.resumo) + "</p>\r\n";
    // The memory is escaped here because `CorpoDoRelatorioHTML` expects text that is already
    // escaped; escaping again or skipping it would garble or expose markup.
    if (!e.memoria.empty())
      h += "<div class=\"memoria\">\r\n" + CorpoDoRelatorioHTML(EscapaHTML(TextoDaMemoria(e))) +
           "</div>\r\n";
    // `d` counts from 0 within the element, matching the resource name the PDF renderer is asked
    // for.
    for (std::size_t d = 0; d < e.desenhos.size(); ++d) {
      const Desenho& desenho = e.desenhos[d];
      // The caption under the picture, in the same paragraph: a picture that moves to the next
      // page takes its caption along instead of leaving it alone at the foot of a page.
      h += "<p class=\"desenho\">";
      // The resource path gives explicit width and height because the renderer draws no SVG and
      // needs the box before it supplies the image.
      if (opcoes.desenhosComoRecursos) {
        const TamanhoDoDesenho t = TamanhoNoRelatorio(desenho);
        h += "<img src=\"" + UrlDoDesenho(i, d) + "\" width=\"" + FormatFloat("0", t.largura) +
             "\" height=\"" + FormatFloat("0", t.altura) + "\" alt=\"" +
             EscapaHTML(desenho.titulo) + "\">";
      } else {
        // Inline SVG, with any XML declaration removed.
        h += SvgEmbutido(desenho);
      }
      h += "<br>\r\n<b>" + EscapaHTML(desenho.titulo) + "</b></p>\r\n";
    }
  }
  h += "</body>\r\n</html>\r\n";
  return h;
}

// Same sections and order as the HTML report. Lines gather in `l` and are joined with "\r\n" at
// the end.
std::string RelatorioDoProjetoTXT(const DadosDoProjetoNoRelatorio& dados,
                                  const std::vector<ElementoNoRelatorio>& elementos) {
  std::vector<std::string> l;
  // Heavy rules of 72 characters frame the section and element titles; the light rule separates an
  // element's summary from its memory.
  const std::string traco(72, '='), fino(72, '-');
  l.push_back("RELATÓRIO DO PROJETO");
  l.push_back(traco);
  // A multi-line cover text keeps its first line beside the caption and indents the rest by two
  // spaces; an empty text leaves just "Caption: ".
  for (const auto& [rotulo, texto] : LinhasDaCapa(dados)) {
    const std::vector<std::string> partes = DivideLinhas(texto);
    // Splitting an empty text yields no parts, hence the guard before `partes[0]`.
    l.push_back(rotulo + ": " + (partes.empty() ? "" : partes[0]));
    for (std::size_t k = 1; k < partes.size(); ++k) l.push_back("  " + partes[k]);
  }
  l.push_back("Trelix v" + VersaoDoPrograma() + " - " + DadosDoPublicador().nome);
  l.push_back("");
  const Contagens contagens = Conta(elementos);
  l.push_back("Elementos: " + std::to_string(elementos.size()));
  l.push_back("Elementos por módulo:");
  for (const auto& [rotulo, n] : contagens.porModulo)
    l.push_back("  " + rotulo + ": " + std::to_string(n));
  l.push_back("Elementos por situação:");
  for (const auto& [rotulo, n] : contagens.porSituacao)
    l.push_back("  " + rotulo + ": " + std::to_string(n));
  l.push_back("");

  l.push_back("SUMÁRIO");
  l.push_back(traco);
  for (std::size_t i = 0; i < elementos.size(); ++i)
    l.push_back(std::to_string(i + 1) + ". " + TituloDoElemento(elementos[i]));
  l.push_back("");

  // Table name, empty title, five column headers and rows added below; `TabelaEmTexto` lays it out
  // as text.
  Tabela quadro{
      "quadro", "", {"Elemento", "Grupo", "Módulo", "Situação", "Valores principais"}, {}};
  for (const auto& e : elementos) {
    std::string valores;
    // Splitting and rejoining the reason normalizes its line ends to "\r\n", which are then
    // replaced by spaces so the cell stays on one row. Trailing spaces are then trimmed.
    if (ComResultado(e.situacao))
      valores = ValoresEmTexto(ValoresPrincipais(e, dados.unidadesSI), "; ");
    else if (!e.motivo.empty())
      valores = SubstituiTudo(JuntaLinhas(DivideLinhas(e.motivo)), "\r\n", " ");
    while (!valores.empty() && valores.back() == ' ') valores.pop_back();
    // One row per element, matching the HTML columns.
    quadro.linhas.push_back(
        {e.nome, e.grupo, LegendaDoModulo(e.modulo), TextoDaSituacao(e.situacao), valores});
  }
  l.push_back("QUADRO-RESUMO");
  l.push_back(traco);
  // The laid-out table is split back into lines so it joins the report with the same line ends.
  for (auto& linha : DivideLinhas(TabelaEmTexto(quadro))) l.push_back(std::move(linha));
  l.push_back("");

  for (const auto& e : elementos) {
    l.push_back(traco);
    l.push_back(TituloDoElemento(e));
    l.push_back(traco);
    if (!e.grupo.empty()) l.push_back("Grupo: " + e.grupo);
    l.push_back("Situação: " + TextoDaSituacao(e.situacao));
    // As in HTML, elements without a result print their reason, indented line by line, and skip
    // the rest.
    if (!ComResultado(e.situacao)) {
      if (!e.motivo.empty()) {
        l.push_back("Motivo:");
        for (auto& linha : DivideLinhas(e.motivo)) l.push_back("  " + linha);
      }
      l.push_back("");
      continue;
    }
    if (e.situacao == SituacaoDoElemento::Desatualizado) l.push_back(AvisoDeDesatualizado());
    // An empty summary splits to no lines and adds nothing.
    for (auto& linha : DivideLinhas(e.resumo)) l.push_back(std::move(linha));
    l.push_back(fino);
    // Numbered memory lines come from the same text as the HTML body, glossary first.
    if (!e.memoria.empty())
      for (auto& linha : LinhasNumeradasDoRelatorioTXT(TextoDaMemoria(e)))
        l.push_back(std::move(linha));
    // Drawings cannot be drawn in text, so only their titles are listed.
    for (const Desenho& d : e.desenhos) l.push_back("[Desenho: " + d.titulo + "]");
    l.push_back("");
  }
  // Every line, the last included, ends with "\r\n".
  return JuntaLinhas(l);
}

}  // namespace trelix
