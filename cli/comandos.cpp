// trelix-cli commands. Output is Portuguese, like the product; the report is the same text the
// window shows.
#include "cli/comandos.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "cli/atualizacao.h"
#include "cli/diagrama.h"
#include "cli/projeto.h"
#include "cli/sincronizar.h"
#include "core/catalogo.h"
#include "core/compartilhamento.h"
#include "core/digitacao.h"
#include "core/entradas.h"
#include "core/execucao.h"
#include "core/impressao.h"
#include "core/relatorio.h"
#include "core/resultado.h"
#include "core/texto.h"
#include "modules/registro.h"
#include "persistence/conteudo.h"
#include "persistence/formulario.h"
#ifdef TRELIX_COM_PDF
#include "pdf/relatorio_pdf.h"
#endif

namespace trelix::cli {

namespace {

// Gives the type column of `campos`. The final return covers a value outside the listed
// enumerators.
std::string NomeDoTipo(TipoDeControle t) {
  switch (t) {
    case TipoDeControle::Edit:
      return "edit";
    case TipoDeControle::Combo:
      return "combo";
    case TipoDeControle::Switch:
      return "chave";
    case TipoDeControle::CheckBox:
      return "caixa";
    case TipoDeControle::SpinBox:
      return "número";
    case TipoDeControle::Grade:
      return "grade";
    case TipoDeControle::Cabecalho:
      return "grupo";
    case TipoDeControle::Figura:
      return "figura";
    case TipoDeControle::Botao:
      return "botão";
  }
  return "";
}

// Unknown note kinds print as NOTA.
std::string NomeDaNota(int tipo) {
  switch (tipo) {
    case kNotaSucesso:
      return "SUCESSO";
    case kNotaAviso:
      return "AVISO";
    case kNotaErro:
      return "ERRO";
    default:
      return "NOTA";
  }
}

// Usage errors. ExecutaCli catches them and returns kSaidaUso.
struct ErroDeUso : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Accepts a module number or prefix. An unknown code becomes a usage error that points to
// `modulos`.
int Modulo(const std::string& codigo) {
  auto n = ModuloPorCodigo(codigo);
  if (!n) throw ErroDeUso("Módulo desconhecido: \"" + codigo + "\". Veja \"trelix-cli modulos\".");
  return *n;
}

// A catalogue entry can lack a registered definition. The error then names it by indexing
// Catalogo() with n.
const DefinicaoDoModulo& ModuloDisponivel(int n) {
  const DefinicaoDoModulo* m = ModuloRegistrado(n);
  if (!m)
    throw ErroDeUso("O módulo " + std::to_string(n) + " (" + std::string(Catalogo()[n].legenda) +
                    ") ainda não está disponível.");
  return *m;
}

// Prints tab-separated lines for scripts, skipping entry 0. The prefix is printed without its last
// character.
void ComandoModulos(std::ostream& out) {
  for (const auto& m : Catalogo()) {
    if (m.numero == 0) continue;
    std::string prefixo(m.prefixo);
    prefixo.pop_back();
    out << m.numero << "\t" << prefixo << "\t" << m.titulo << "\t"
        << (ModuloRegistrado(m.numero) ? "disponível" : "não disponível") << "\n";
  }
}

// A grid default (row count, column count, cells, one per line) in the form --campo takes.
std::string GradeNaLinha(const std::string& texto) {
  const std::vector<std::string> linhas = DivideLinhas(texto);
  if (linhas.size() < 2) return "";
  const size_t colunas = static_cast<size_t>(std::max(1, std::atoi(linhas[1].c_str())));
  std::string r;
  for (size_t i = 2; i < linhas.size(); ++i)
    r += (i == 2 ? "" : (i - 2) % colunas == 0 ? ";" : ",") + linhas[i];
  return r;
}

// Declared here because ComandoCampos calls it before its definition.
void ListaCampos(const Painel& painel, bool si, std::ostream& out);

void ComandoCampos(const std::string& codigo, bool si, std::ostream& out) {
  const DefinicaoDoModulo& m = ModuloDisponivel(Modulo(codigo));
  out << "componente\ttipo\tlegenda\tpadrão\n";
  const std::vector<PainelDoModulo> paineis = m.Paineis();
  for (size_t n = 0; n < paineis.size(); ++n) {
    // Only modules with more than one panel get a heading naming the index that --painel accepts.
    if (paineis.size() > 1)
      out << "## painel " << n << ": " << paineis[n].aba << " (--painel " << n << ")\n";
    ListaCampos(*paineis[n].painel, si, out);
  }
}

void ListaCampos(const Painel& painel, bool si, std::ostream& out) {
  // The defaults as the panel shows them in the chosen system.
  Entradas padroes = Entradas::DoPainel(painel);
  if (si) padroes.DefineUnidadesSI(true);
  for (const auto& item : painel.itens) {
    // Figures and buttons hold no value and are left out. Group headers print as "# " lines.
    if (item.tipo == TipoDeControle::Figura || item.tipo == TipoDeControle::Botao) continue;
    if (item.tipo == TipoDeControle::Cabecalho) {
      out << "# " << item.legenda << (item.criterio ? " (critérios)" : "") << "\n";
      continue;
    }
    std::string padrao = item.padrao;
    // Edit defaults are read back from the entries, so with --si they show the converted value
    // rather than the item's raw default.
    if (item.tipo == TipoDeControle::Edit) padrao = padroes.Texto(item.nome);
    // Grids with unit columns are read from the entries, which are converted. Other grids reformat
    // the raw default into the --campo form.
    if (item.tipo == TipoDeControle::Grade)
      padrao = item.colunasComUnidade.empty() ? GradeNaLinha(item.padrao)
                                              : LinhaDaGrade(padroes.Campo(item.nome).celulas);
    if (item.tipo == TipoDeControle::Combo) {
      std::string itens;
      for (size_t i = 0; i < item.itens.size(); ++i)
        itens += (i ? ", " : "") + std::to_string(i) + "=" + item.itens[i];
      // A combo's default is its index, with -1 shown as "nenhum", followed by every index=caption
      // pair, for example "0 (0=X, 1=Y)".
      padrao = (padrao == "-1" ? std::string("nenhum") : padrao) + " (" + itens + ")";
    }
    // The legend is adapted to the chosen unit system, an empty default prints "(vazio)", and the
    // criterion column appears only for criterion items.
    out << item.nome << "\t" << NomeDoTipo(item.tipo) << "\t" << AdaptaUnidades(si, item.legenda)
        << "\t" << (padrao.empty() ? "(vazio)" : padrao) << (item.criterio ? "\tcritério" : "")
        << "\n";
  }
}


// Restores the panel from a user content file, through the same loader the window uses.
void CarregaDados(const std::string& arquivo, const Painel& painel, Entradas& entradas) {
  // The form wraps the panel and the entries, so the loader writes straight into the entries. Its
  // message reaches the ErroDeArquivo through the callback.
  FormularioDasEntradas form(painel, entradas);
  std::string erro;
  auto r = CarregarConteudoDoArquivo(form, arquivo, [&erro](const std::string& m) { erro = m; });
  if (r == ResultadoDaCarga::SemArquivo)
    throw ErroDeArquivo("Arquivo de dados não encontrado: " + arquivo);
  if (r == ResultadoDaCarga::Ilegivel)
    throw ErroDeArquivo("Arquivo de dados ilegível ou danificado: " + arquivo);
  if (r == ResultadoDaCarga::Erro) throw ErroDeArquivo(erro + " (" + arquivo + ")");
}

// The engine's typing with the CLI's own hint for an unknown field.
void DigitaCampo(const Painel& painel, Entradas& e, const std::string& nome,
                 const std::string& valor) {
  try {
    // The value is normalized as the window would take it, then typed. A typing error becomes a
    // usage error, with a hint added only for an unknown field.
    trelix::DefineCampo(e, nome, ValorComoNaJanela(painel, nome, valor));
  } catch (const ErroDeDigitacao& ex) {
    throw ErroDeUso(std::string(ex.what()) +
                    (ex.campoDesconhecido ? " Veja \"trelix-cli campos\"." : ""));
  }
}

void AplicaEntradaJson(const std::string& arquivo, const Painel& painel, Entradas& e,
                       const std::function<void(const std::string&)>& digitado) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw ErroDeArquivo("Não foi possível abrir o arquivo de entrada: " + arquivo);
  nlohmann::json j;
  try {
    // The parser's detail is dropped, and only the file name is reported.
    j = nlohmann::json::parse(in);
  } catch (const std::exception& ex) {
    throw ErroDeArquivo("Arquivo de entrada não é um JSON válido: " + arquivo);
  }
  if (!j.is_object())
    throw ErroDeArquivo("O arquivo de entrada deve conter um objeto {\"COMPONENTE\": valor, ...}.");
  // The file describes one panel: its values are in the system its units switch says, so the
  // switch is turned first and the values are then taken as they stand.
  std::vector<std::pair<std::string, const nlohmann::json*>> itens;
  // The units switch is moved to the front. The other keys keep the object's iteration order,
  // which for nlohmann::json is key order.
  for (auto& [nome, v] : j.items()) {
    if (nome == e.ChaveDeUnidades())
      itens.insert(itens.begin(), {nome, &v});
    else
      itens.emplace_back(nome, &v);
  }
  for (const auto& [nome, pv] : itens) {
    const nlohmann::json& v = *pv;
    std::string valor;
    // Strings pass as they are, booleans become "1" or "0", and integers go through to_string.
    // Other numbers use dump, so 2.5 becomes "2.5". Null, arrays and objects are refused.
    if (v.is_string())
      valor = v.get<std::string>();
    else if (v.is_boolean())
      valor = v.get<bool>() ? "1" : "0";
    else if (v.is_number_integer())
      valor = std::to_string(v.get<long long>());
    else if (v.is_number())
      valor = v.dump();
    else
      throw ErroDeUso("Valor inválido para " + nome + " no arquivo de entrada.");
    DigitaCampo(painel, e, nome, valor);
    // The panel reacts after each field, before the next one is typed.
    digitado(nome);
  }
}

// Holds everything `calcular` was given on the command line, filled by the CLI11 options in
// ExecutaCli.
struct OpcoesDeCalculo {
  std::string modulo;
  std::string painel;  // index or tab caption; empty: the first panel
  std::string entrada;
  std::vector<std::string> campos;
  std::string dados;
  std::string formato = "txt";
  bool formatoDado = false;  // --formato given: the report as the share button writes it
  std::string saida;         // --saida: that file instead of standard output
  std::string pastaSvg, pastaCsv;
  bool json = false;
  bool si = false;
};

// A choice matches a panel by its decimal index or by its tab caption, compared in upper case. An
// unknown choice lists every index=caption pair.
size_t EscolhePainel(const std::vector<PainelDoModulo>& paineis, const std::string& escolha) {
  if (escolha.empty()) return 0;
  for (size_t i = 0; i < paineis.size(); ++i)
    if (escolha == std::to_string(i) || Maiusculas(escolha) == Maiusculas(paineis[i].aba)) return i;
  std::string opcoes;
  for (size_t i = 0; i < paineis.size(); ++i)
    opcoes += (i ? ", " : "") + std::to_string(i) + "=" + paineis[i].aba;
  throw ErroDeUso("Painel desconhecido: \"" + escolha + "\" (use " + opcoes + ").");
}

// A file name from a drawing or table name: letters, digits, "-" and "_" only.
std::string NomeDeArquivo(const std::string& nome, const std::string& reserva) {
  // Each byte outside ASCII letters, digits, "-" and "_" becomes "_", so "Corte A-A 1" gives
  // "Corte_A-A_1". Only an empty name falls back to the spare name.
  std::string r;
  for (unsigned char ch : nome)
    r += std::isalnum(ch) || ch == '-' || ch == '_' ? static_cast<char>(ch) : '_';
  return r.empty() ? reserva : r;
}

void EscreveArquivo(const std::filesystem::path& arquivo, const std::string& conteudo) {
  // The file is truncated, and it is closed before the check so a failed final flush is caught
  // too.
  std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
  f << conteudo;
  f.close();
  if (!f) throw ErroDeArquivo("Não foi possível gravar " + arquivo.string());
}

std::filesystem::path PreparaPasta(const std::string& pasta) {
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  // A folder that already exists is fine. An error, or a path that exists but is not a folder, is
  // a file error.
  if (erro || !std::filesystem::is_directory(pasta))
    throw ErroDeArquivo("Não foi possível criar a pasta " + pasta);
  return pasta;
}

// Writes every drawing as SVG, on an A4 sheet with its title block as the window exports it, and
// every table as CSV; returns the files written.
std::vector<std::string> GravaSaidas(const ResultadoDoModulo& r, const OpcoesDeCalculo& op,
                                     const CarimboDaFolha& carimbo) {
  std::vector<std::string> gravados;
  if (!op.pastaSvg.empty()) {
    const auto pasta = PreparaPasta(op.pastaSvg);
    for (size_t i = 0; i < r.desenhos.size(); ++i) {
      const auto arquivo =
          pasta / (NomeDeArquivo(r.desenhos[i].nome, "desenho-" + std::to_string(i + 1)) + ".svg");
      EscreveArquivo(arquivo, EscreveSVGDaFolha(DesenhoNaFolha(r.desenhos[i], carimbo)));
      gravados.push_back(arquivo.string());
    }
    // Each solution's own interaction diagram, under the name its JSON gives.
    for (const Solucao& s : r.solucoes) {
      // Solutions without a diagram are skipped. An unnamed diagram is written as diagrama.svg.
      if (!s.diagrama) continue;
      const auto arquivo = pasta / (NomeDeArquivo(s.diagrama->nome, "diagrama") + ".svg");
      EscreveArquivo(arquivo, EscreveSVGDaFolha(DesenhoNaFolha(*s.diagrama, carimbo)));
      gravados.push_back(arquivo.string());
    }
  }
  if (!op.pastaCsv.empty()) {
    const auto pasta = PreparaPasta(op.pastaCsv);
    for (size_t i = 0; i < r.tabelas.size(); ++i) {
      const auto arquivo =
          pasta / (NomeDeArquivo(r.tabelas[i].nome, "tabela-" + std::to_string(i + 1)) + ".csv");
      EscreveArquivo(arquivo, TabelaEmCSV(r.tabelas[i]));
      gravados.push_back(arquivo.string());
    }
  }
  return gravados;
}

nlohmann::json TabelaEmJson(const Tabela& t) {
  return {{"nome", t.nome}, {"titulo", t.titulo}, {"cabecalho", t.cabecalho}, {"linhas", t.linhas}};
}

nlohmann::json ResultadoEmJson(const ResultadoDoModulo& r) {
  nlohmann::json j;
  // Grid fields that were rewritten go out as their cell array, and other rewritten fields as
  // text.
  j["valores"] = ValoresEmJson(r.valores);
  j["camposReescritos"] = nlohmann::json::object();
  for (const auto& c : r.camposReescritos) {
    if (c.celulas)
      j["camposReescritos"][c.nome] = *c.celulas;
    else
      j["camposReescritos"][c.nome] = c.texto;
  }
  j["solucoes"] = nlohmann::json::array();
  for (const auto& s : r.solucoes) {
    nlohmann::json itens = nlohmann::json::object();
    for (const auto& [legenda, texto] : s.itens) itens[legenda] = texto;
    // The arrangement as a script takes it out: bar centres (m, lower left corner of the
    // section), the diameter, and the names of its drawings.
    nlohmann::json barras = nlohmann::json::array();
    for (const Ponto& b : s.barras) barras.push_back({{"x", b.x}, {"y", b.y}});
    nlohmann::json sj = {{"titulo", s.titulo},
                         {"itens", itens},
                         {"valores", ValoresEmJson(s.valores)},
                         {"economia", s.economia},
                         {"atende", s.atende},
                         {"bitola", s.bitola},
                         {"barras", barras}};
    // A drawing index that is negative or beyond the drawings list adds no "desenho" key.
    if (s.desenho >= 0 && s.desenho < static_cast<int>(r.desenhos.size()))
      sj["desenho"] = r.desenhos[static_cast<size_t>(s.desenho)].nome;
    if (s.diagrama) sj["diagrama"] = s.diagrama->nome;
    j["solucoes"].push_back(std::move(sj));
  }
  j["tabelas"] = nlohmann::json::array();
  for (const auto& t : r.tabelas) j["tabelas"].push_back(TabelaEmJson(t));
  j["desenhos"] = nlohmann::json::array();
  for (const auto& d : r.desenhos)
    j["desenhos"].push_back({{"nome", d.nome}, {"titulo", d.titulo}});
  return j;
}

// The file the share button writes, for the run's memory in the report's order.
std::string ConteudoDoArquivo(const std::vector<std::string>& memoria, int numero,
                              FormatoDeCompartilhamento formato) {
  // The memory is reordered as the report prints it. Every format except PDF goes through
  // ConteudoParaCompartilhar. The PDF exists only in builds with TRELIX_COM_PDF, and its
  // runtime_error reaches the internal exit in ExecutaCli.
  const std::string texto = JuntaLinhas(MemoriaNaOrdemDoRelatorio(memoria, true));
  OpcoesDoRelatorio op;
  op.ModuloAtual = numero;
  if (formato != FormatoDeCompartilhamento::PDF)
    return ConteudoParaCompartilhar(texto, formato, op);
#ifdef TRELIX_COM_PDF
  pdf::GarantaAplicacaoGrafica();
  std::string erro;
  if (auto bytes = pdf::RelatorioPDFParaCompartilhar(texto, op, &erro)) return *bytes;
  throw std::runtime_error("Não foi possível gerar o PDF: " + erro + ".");
#else
  throw ErroDeUso("Esta compilação do trelix-cli não gera PDF (compilada sem Qt).");
#endif
}

// Writes through a temporary file in the same folder: a failed write leaves no partial file and
// does not destroy an older file of the same name.
void GravaArquivoCompleto(const std::filesystem::path& destino, const std::string& conteudo) {
  // The temporary file is the destination plus ".tmp-" and six random characters, so it sits in
  // the same folder and the rename stays on one filesystem. On failure the temporary file is
  // removed and the destination is left as it was.
  std::filesystem::path temporario = destino;
  temporario += ".tmp-" + RandomString(6);
  std::error_code erro;
  {
    std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
    f << conteudo;
    f.close();
    if (!f) {
      std::filesystem::remove(temporario, erro);
      throw ErroDeArquivo("Não foi possível gravar " + destino.string());
    }
  }
  std::filesystem::rename(temporario, destino, erro);
  if (erro) {
    std::filesystem::remove(temporario, erro);
    throw ErroDeArquivo("Não foi possível gravar " + destino.string());
  }
}

int ComandoCalcular(const OpcoesDeCalculo& op, std::ostream& out, std::ostream& err) {
  const int numero = Modulo(op.modulo);
  const DefinicaoDoModulo& modulo = ModuloDisponivel(numero);
  const std::vector<PainelDoModulo> paineis = modulo.Paineis();
  const size_t indiceDoPainel = EscolhePainel(paineis, op.painel);
  const PainelDoModulo& escolhido = paineis[indiceDoPainel];
  const Painel& painel = *escolhido.painel;
  // The panel starts from its defaults, and a DADOS.DAT, if given, overwrites them.
  Entradas restaurado = Entradas::DoPainel(painel);
  if (!op.dados.empty()) CarregaDados(op.dados, painel, restaurado);
  // A restored panel decides its shown rows as the window does after loading; each value is then
  // typed in turn, and the panel reacts to it as it does in the window.
  Digitacao digitacao(escolhido, std::move(restaurado));
  Entradas& entradas = digitacao.entradas();
  auto digitado = [&](const std::string& nome) { digitacao.Digitado(nome); };
  // --si: the values given on the command line are in SI; what the panel already holds (its
  // defaults, a restored file) is converted first.
  if (op.si) {
    // The reaction to the units switch runs only when DefineUnidadesSI returns true.
    if (painel.unidadesSI.empty()) throw ErroDeUso("Este módulo não tem a opção de unidades S.I.");
    if (entradas.DefineUnidadesSI(true)) digitado(painel.unidadesSI);
  }
  // The DADOS.DAT is applied first, then the JSON, then each --campo. A field given in more than
  // one place keeps the last value typed.
  if (!op.entrada.empty()) AplicaEntradaJson(op.entrada, painel, entradas, digitado);
  for (const auto& campo : op.campos) {
    // The split happens at the first '=', so a value may contain '='. A missing '=' or an empty
    // name is refused. For example, "fck=25" gives "fck" and "25".
    auto igual = campo.find('=');
    if (igual == std::string::npos || igual == 0)
      throw ErroDeUso("Use --campo NOME=VALOR (recebido \"" + campo + "\").");
    DigitaCampo(painel, entradas, campo.substr(0, igual), campo.substr(igual + 1));
    digitado(campo.substr(0, igual));
  }
  // Nothing re-applies the panel's switches after the last reaction: captions a reaction set (the
  // loads of a concentrated-load model) stay as the window shows them.

  ServicosGravados servicos;
  EstadoDaExecucao estado;
  estado.ModuloAtual = numero;
  OpcoesDaExecucao opcoes;
  opcoes.painel = static_cast<int>(indiceDoPainel);
  // The chosen panel index is passed on so the module runs that panel.
  const FimDaExecucao fim = ExecutaCalculo(modulo, entradas, servicos, estado, opcoes);
  const std::vector<std::string> memoria = estado.slMemoriaDeCalculo;
  std::string relatorio;
  if (fim == FimDaExecucao::Concluida) {
    ConfiguracaoDaMemoria config;
    // Only "html" turns formatting on. The report is rendered only for a completed run.
    config.ComFormatacao = op.formato == "html";
    config.relatorio.ModuloAtual = numero;
    if (auto r = RenderizaRelatorio(memoria, numero, config, &servicos)) relatorio = r->texto;
  }
  const ResultadoDoModulo& resultado = estado.Resultado;
  // No project here: the module names the drawings.
  std::vector<std::string> gravados = GravaSaidas(
      resultado, op, {"", TituloDaMemoriaDeCalculo(numero), DataHoraAtual().substr(0, 10)});

  // Share mode applies when --formato or --saida was given.
  const bool compartilhar = op.formatoDado || !op.saida.empty();
  // In this branch the shared file goes to standard output. An interrupted run writes no file and
  // returns kSaidaInterrompida.
  if (compartilhar && !op.json && op.saida.empty()) {
    // Standard output holds the file alone; what the run said goes to the error stream.
    for (const auto& n : servicos.notas)
      err << "[" << NomeDaNota(n.TipoDaNota) << "] " << ParaTerminal(n.Texto) << "\n";
    for (const auto& m : servicos.mensagens) err << "[MENSAGEM]\n" << ParaTerminal(m) << "\n";
    if (fim != FimDaExecucao::Concluida) return kSaidaInterrompida;
    // The CLI11 check limits the format to txt, html, htm or pdf, with txt as the default, so the
    // name always resolves.
    out << ConteudoDoArquivo(memoria, numero, *FormatoPorNome(op.formato));
    return kSaidaConcluida;
  }
  // With --saida the file is written only for a completed run. Its path joins the list of written
  // files, and the normal output still follows.
  if (compartilhar && fim == FimDaExecucao::Concluida) {
    GravaArquivoCompleto(op.saida, ConteudoDoArquivo(memoria, numero, *FormatoPorNome(op.formato)));
    gravados.push_back(op.saida);
  }

  if (op.json) {
    nlohmann::json j;
    j["avisos"] = nlohmann::json::array();
    for (const auto& n : servicos.notas)
      j["avisos"].push_back({{"texto", n.Texto}, {"tipo", n.TipoDaNota}});
    j["mensagens"] = servicos.mensagens;
    j["memoria"] = memoria;
    j["relatorio"] = relatorio;
    j["resultadoPendente"] = estado.ResultadoPendente;
    // update merges the result's keys into the answer on top of the ones set above.
    j.update(ResultadoEmJson(resultado));
    j["arquivos"] = gravados;
    // A field may hold bytes that are not UTF-8 (a paste, a damaged DADOS.DAT); they come back
    // as U+FFFD instead of throwing away the whole answer.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    // Plain output prints notes, messages, rewritten fields, the report, the tables and the
    // written files, in that order.
    for (const auto& n : servicos.notas)
      out << "[" << NomeDaNota(n.TipoDaNota) << "] " << ParaTerminal(n.Texto) << "\n";
    for (const auto& m : servicos.mensagens) out << "[MENSAGEM]\n" << ParaTerminal(m) << "\n";
    for (const auto& c : resultado.camposReescritos)
      out << "[CAMPO REESCRITO] " << c.nome << " = "
          << (c.celulas ? LinhaDaGrade(*c.celulas) : c.texto) << "\n";
    if (!relatorio.empty()) out << "\n" << ParaTerminal(relatorio);
    for (const auto& t : resultado.tabelas) out << "\n" << TabelaEmTexto(t);
    for (const auto& g : gravados) out << "[ARQUIVO] " << g << "\n";
  }
  return fim == FimDaExecucao::Concluida ? kSaidaConcluida : kSaidaInterrompida;
}


}  // namespace

// Each value is keyed by its name. A repeated name keeps the later entry.
nlohmann::json ValoresEmJson(const std::vector<ValorNomeado>& valores) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& v : valores) j[v.nome] = {{"valor", v.valor}, {"unidade", v.unidade}};
  return j;
}

std::string ValorComoNaJanela(const Painel& painel, const std::string& nome,
                              const std::string& valor) {
  // Commas turn into points only for numeric edit fields. An unknown name passes unchanged, so
  // DefineCampo reports it.
  const ItemDoPainel* item = painel.Procura(nome);
  const bool numerico = item && item->tipo == TipoDeControle::Edit && !item->textoLivre;
  return numerico ? SubstituiTudo(valor, ",", ".") : valor;
}

// Gives CLI11's help headings in Portuguese.
void Rotulos(CLI::App& app) {
  auto f = app.get_formatter();
  f->label("Usage", "Uso");
  f->label("OPTIONS", "OPÇÕES");
  f->label("SUBCOMMAND", "COMANDO");
  f->label("SUBCOMMANDS", "COMANDOS");
  f->label("REQUIRED", "OBRIGATÓRIO");
  f->label("Positionals", "Argumentos");
  f->label("Options", "Opções");
  f->label("Subcommands", "Comandos");
  f->label("TEXT", "TEXTO");
  f->label("Excludes", "Exclui");
}

std::string ParaTerminal(const std::string& s) {
  // Turns CRLF line ends into LF.
  return SubstituiTudo(s, "\r\n", "\n");
}

int ExecutaCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    // These four commands parse their own words and receive the arguments without the command
    // word. CLI11 never sees them.
    if (!args.empty() && args[0] == "diagrama")
      return ComandoDiagrama(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    if (!args.empty() && args[0] == "atualizacao")
      return ComandoAtualizacao(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    if (!args.empty() && args[0] == "projeto")
      return ComandoProjeto(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    if (!args.empty() && args[0] == "sincronizar")
      return ComandoSincronizar(std::vector<std::string>(args.begin() + 1, args.end()), out, err);

    CLI::App app{
        "trelix-cli: cálculo de elementos de concreto armado pela NBR 6118:2014, sem a "
        "janela."};
    Rotulos(app);
    app.set_help_flag("-h,--help", "Mostra esta ajuda");
    // Exactly one subcommand is required.
    app.require_subcommand(1);
    app.footer(
        "Comando diagrama: trelix-cli diagrama --help (diagrama de interação de uma seção "
        "retangular).\nComando sincronizar: trelix-cli sincronizar --help (dados de cálculo entre "
        "dispositivos).\nComando projeto: trelix-cli projeto --help (os elementos de uma obra num "
        "arquivo .trelix).\nComando atualizacao: trelix-cli atualizacao --help (versão publicada e "
        "pacote).\nSaída: 0 resultado pronto, 1 cálculo interrompido por aviso ou mensagem, 2 "
        "erro de uso, 3 erro de arquivo (não encontrado, ilegível ou sem gravar), 4 erro "
        "interno.");

    app.add_subcommand("modulos", "Lista os módulos (número, prefixo, título)");

    auto* campos = app.add_subcommand("campos", "Lista os campos do painel de um módulo");
    std::string moduloCampos;
    bool siCampos = false;
    campos->add_option("MODULO", moduloCampos, "Número ou prefixo do módulo (1, FR, ...)")
        ->required();
    campos->add_flag("--si", siCampos, "Legendas em unidades S.I.");

    auto* calcular = app.add_subcommand("calcular", "Calcula um módulo e mostra o relatório");
    OpcoesDeCalculo op;
    calcular->add_option("MODULO", op.modulo, "Número ou prefixo do módulo (1, FR, ...)")
        ->required();
    calcular->add_option("--entrada", op.entrada, "Arquivo JSON {\"COMPONENTE\": valor, ...}");
    calcular
        ->add_option("--campo", op.campos,
                     "NOME=VALOR (texto do campo, índice da lista, 0/1; grade: "
                     "linhas separadas por ';' e células por ',')")
        ->allow_extra_args(false);
    calcular->add_option(
        "--painel", op.painel,
        "Painel de um módulo com vários (índice ou nome da aba; padrão: o primeiro)");
    calcular->add_option("--dados", op.dados, "Parte dos valores de um arquivo DADOS.DAT");
    calcular->add_option("--svg", op.pastaSvg, "Grava cada desenho do resultado em PASTA (SVG)");
    calcular->add_option("--csv", op.pastaCsv, "Grava cada tabela do resultado em PASTA (CSV)");
    auto* formato = calcular
                        ->add_option("--formato", op.formato,
                                     "Só o relatório, como o botão compartilhar o grava: txt, "
                                     "html (htm) ou pdf")
                        ->check(CLI::IsMember({"txt", "html", "htm", "pdf"}));
    calcular->add_option("--saida", op.saida,
                         "Grava o relatório do --formato (padrão txt) em ARQUIVO");
    calcular->add_flag("--json", op.json,
                       "Saída em JSON (avisos, mensagens, memória, relatório, valores, campos "
                       "reescritos, soluções, tabelas)");
    calcular->add_flag("--si", op.si, "Liga a chave \"Unidades S.I.\" do painel");

    // CLI11's parse of a vector takes the arguments in reverse order, so they are reversed here.
    std::vector<std::string> invertidos(args.rbegin(), args.rend());
    try {
      app.parse(invertidos);
    } catch (const CLI::ParseError& e) {
      // A parse error with exit code 0 is a help request, which app.exit prints. Any other parse
      // error returns the usage exit.
      if (e.get_exit_code() == 0) {
        app.exit(e, out, err);
        return 0;
      }
      err << "Erro: " << e.what() << "\nUse trelix-cli --help.\n";
      return kSaidaUso;
    }

    // op.formato defaults to "txt", so only the option's count shows whether --formato was
    // actually given.
    op.formatoDado = formato->count() > 0;
    if (app.got_subcommand("modulos")) {
      ComandoModulos(out);
      return 0;
    }
    if (app.got_subcommand("campos")) {
      ComandoCampos(moduloCampos, siCampos, out);
      return 0;
    }
    // Standard output cannot carry both the JSON and the shared file, so --json with --formato
    // needs --saida.
    if (op.json && op.formatoDado && op.saida.empty())
      throw ErroDeUso("Com --json, --formato pede --saida ARQUIVO.");
    return ComandoCalcular(op, out, err);
  } catch (const ErroDeUso& e) {
    err << "Erro: " << e.what() << "\n";
    return kSaidaUso;
  } catch (const ErroDeArquivo& e) {
    err << "Erro: " << e.what() << "\n";
    return kSaidaArquivo;
  } catch (const std::exception& e) {
    err << "Erro inesperado: " << e.what() << "\n";
    return kSaidaInterna;
  }
}

}  // namespace trelix::cli
