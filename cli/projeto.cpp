// trelix-cli projeto criar | adicionar | editar | renomear | duplicar | remover | listar |
// calcular | relatorio | importar | exportar.
#include "cli/projeto.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "cli/comandos.h"
#include "core/catalogo.h"
#include "core/compartilhamento.h"
#include "core/digitacao.h"
#include "core/entradas.h"
#include "core/relatorio_projeto.h"
#include "core/texto.h"
#include "modules/registro.h"
#include "persistence/conteudo.h"
#include "persistence/formulario.h"
#include "projects/calculo.h"
#include "projects/importacao.h"
#include "projects/projeto.h"
#ifdef TRELIX_COM_PDF
#include "pdf/relatorio_pdf.h"
#include "pdf/relatorio_projeto_pdf.h"
#endif

namespace trelix::cli {

namespace {

namespace fs = std::filesystem;
using projetos::Campos;
using projetos::Elemento;
using projetos::ErroDeProjeto;
using projetos::Projeto;

// Thrown for misuse of the command, such as an unknown module or panel, a malformed --campo or
// nothing to edit. ComandoProjeto catches it and returns kSaidaUso, while ErroDeArquivo maps to
// kSaidaArquivo.
struct ErroDeUsoDoProjeto : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Accepts whatever ModuloPorCodigo resolves (the help offers a number or a prefix) and also
// requires the module to be registered. A code that resolves but has no registered definition gets
// the same message.
int ModuloDoCodigo(const std::string& codigo) {
  auto n = ModuloPorCodigo(codigo);
  if (!n || !ModuloRegistrado(*n))
    throw ErroDeUsoDoProjeto("Módulo desconhecido: \"" + codigo +
                             "\". Veja \"trelix-cli modulos\".");
  return *n;
}

// Text used for the module in listings, CSV and JSON: the catalogue prefix without a trailing
// underscore, e.g. a prefix "X_" prints as "X". A number outside the catalogue prints as the
// number itself.
std::string PrefixoDoModulo(int numero) {
  if (numero < 0 || numero >= static_cast<int>(Catalogo().size())) return std::to_string(numero);
  std::string p(Catalogo()[static_cast<size_t>(numero)].prefixo);
  if (!p.empty() && p.back() == '_') p.pop_back();
  return p;
}

// The choice is resolved or rejected by PainelDaEscolha alone; when it yields no panel the command
// fails as misuse instead of falling back to one.
int PainelDoModulo(int modulo, const std::string& escolha) {
  if (const auto painel = projetos::PainelDaEscolha(modulo, escolha)) return *painel;
  throw ErroDeUsoDoProjeto("Painel desconhecido: \"" + escolha + "\".");
}

// --campo values of one panel, number fields typed as the window takes them ("2,5").
Campos CamposDaLinha(const std::vector<std::string>& campos, int modulo, int painel) {
  // Tolerates an unregistered module or an out-of-range panel index: p then stays null and each
  // value is stored exactly as typed, without the window's number formatting.
  const DefinicaoDoModulo* definicao = ModuloRegistrado(modulo);
  const auto paineis = definicao ? definicao->Paineis() : std::vector<trelix::PainelDoModulo>{};
  const Painel* p = painel >= 0 && static_cast<size_t>(painel) < paineis.size()
                        ? paineis[static_cast<size_t>(painel)].painel
                        : nullptr;
  Campos r;
  for (const auto& c : campos) {
    // Split at the first '=' only, so a value may itself contain '='; e.g. "A=B=C" gives name "A"
    // and value "B=C". A leading '=' means an empty name and is rejected.
    const auto igual = c.find('=');
    if (igual == std::string::npos || igual == 0)
      throw ErroDeUsoDoProjeto("Use --campo NOME=VALOR (recebido \"" + c + "\").");
    const std::string nome = c.substr(0, igual);
    const std::string valor = c.substr(igual + 1);
    r.emplace_back(nome, p ? ValorComoNaJanela(*p, nome, valor) : valor);
  }
  return r;
}

// The fields of a DADOS.DAT panel that differ from the panel's defaults, units switch first.
Campos CamposDoArquivoDeDados(const std::string& arquivo, int modulo, int painel) {
  // Indexes without checks: callers pass a module and panel already validated by ModuloDoCodigo
  // and PainelDoModulo.
  const auto paineis = ModuloRegistrado(modulo)->Paineis();
  const Painel& p = *paineis[static_cast<size_t>(painel)].painel;
  const Entradas padrao = Entradas::DoPainel(p);
  // e starts from the panel defaults and the form loads the file into it, so components the file
  // lacks keep their default values.
  Entradas e = padrao;
  FormularioDasEntradas form(p, e);
  std::string erro;
  // The callback keeps the message reported while loading; it is used only for
  // ResultadoDaCarga::Erro, and the other failures have fixed texts.
  auto r = CarregarConteudoDoArquivo(form, arquivo, [&erro](const std::string& m) { erro = m; });
  if (r == ResultadoDaCarga::SemArquivo)
    throw ErroDeArquivo("Arquivo de dados não encontrado: " + arquivo);
  if (r == ResultadoDaCarga::Ilegivel)
    throw ErroDeArquivo("Arquivo de dados ilegível ou danificado: " + arquivo);
  if (r == ResultadoDaCarga::Erro) throw ErroDeArquivo(erro + " (" + arquivo + ")");
  return projetos::CamposDasEntradas(p, e);
}

// A JSON value of an input file as the text typed for it.
std::string TextoDoValorJson(const std::string& nome, const nlohmann::json& v) {
  // Strings pass as typed, booleans become "1" or "0" and integers print without a decimal point.
  // Other numbers use the JSON spelling, e.g. 2.5 gives "2.5". Null, arrays and objects are
  // rejected as misuse.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) return v.dump();
  throw ErroDeUsoDoProjeto("Valor inválido para " + nome + " no arquivo de entrada.");
}

// An input file describes one panel in the system its units switch says (as `calcular --entrada`
// reads it): the switch comes first.
Campos CamposDoJson(const std::string& arquivo, int modulo, int painel) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw ErroDeArquivo("Não foi possível abrir o arquivo de entrada: " + arquivo);
  // ordered_json keeps the keys in file order, so the fields reach the element in the order they
  // were written, apart from the units switch.
  nlohmann::ordered_json j;
  try {
    j = nlohmann::ordered_json::parse(in);
  } catch (const std::exception&) {
    throw ErroDeArquivo("Arquivo de entrada não é um JSON válido: " + arquivo);
  }
  if (!j.is_object())
    throw ErroDeArquivo("O arquivo de entrada deve conter um objeto {\"COMPONENTE\": valor, ...}.");
  const auto paineis = ModuloRegistrado(modulo)->Paineis();
  const std::string chave =
      Entradas::DoPainel(*paineis[static_cast<size_t>(painel)].painel).ChaveDeUnidades();
  Campos r;
  for (auto& [nome, v] : j.items()) {
    // The units switch is moved to the front wherever it sits in the file, so it is applied before
    // the values expressed in its units. A panel with no such key (empty chave) keeps file order.
    if (!chave.empty() && nome == chave)
      r.insert(r.begin(), {nome, TextoDoValorJson(nome, v)});
    else
      r.emplace_back(nome, TextoDoValorJson(nome, v));
  }
  return r;
}

Elemento ElementoExistente(const Projeto& p, const std::string& nome) {
  auto e = p.Procura(nome);
  if (!e) throw ErroDeProjeto("ELEMENTO NÃO ENCONTRADO: \"" + nome + "\"");
  return *e;
}

// Shape shared by listar --json and calcular --json. The situation comes from Situacao(), and
// values and reason appear only once the element has a result.
nlohmann::ordered_json ElementoEmJson(const Elemento& e) {
  nlohmann::ordered_json j;
  j["nome"] = e.nome;
  j["grupo"] = e.grupo;
  j["modulo"] = PrefixoDoModulo(e.modulo);
  j["painel"] = e.painel;
  j["situacao"] = projetos::NomeDaSituacao(e.Situacao());
  if (e.resultado) {
    j["valores"] = ValoresEmJson(e.resultado->valores);
    if (!e.resultado->motivo.empty()) j["motivo"] = e.resultado->motivo;
  }
  return j;
}

std::string DumpJson(const nlohmann::ordered_json& j) {
  // Indent of two spaces. Invalid UTF-8 in names or fields is replaced instead of throwing, so a
  // damaged string still produces output.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Lista(const Projeto& p, bool json, std::ostream& out) {
  const auto elementos = p.Lista();
  if (json) {
    nlohmann::ordered_json j;
    j["obra"] = p.Dados().obra;
    j["elementos"] = nlohmann::ordered_json::array();
    for (const auto& e : elementos) j["elementos"].push_back(ElementoEmJson(e));
    out << DumpJson(j);
    return;
  }
  // The text form is tab separated with a header line and one element per line; only the JSON form
  // carries the building name.
  out << "nome\tgrupo\tmódulo\tsituação\n";
  for (const auto& e : elementos)
    out << e.nome << "\t" << e.grupo << "\t" << PrefixoDoModulo(e.modulo) << "\t"
        << projetos::NomeDaSituacao(e.Situacao()) << "\n";
}

std::string CelulaCsv(const std::string& s) {
  // Cells with a comma, quote, CR or LF are quoted with inner quotes doubled, e.g. a"b becomes
  // "a""b". Any other text goes out unchanged.
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  return "\"" + SubstituiTudo(s, "\"", "\"\"") + "\"";
}

nlohmann::ordered_json CopiaEmJson(const Projeto& p) {
  const auto d = p.Dados();
  nlohmann::ordered_json j;
  // Everything the copy holds is written here: the format and version labels, all project data,
  // and per element its typed fields and, when present, its whole stored result.
  j["formato"] = projetos::kFormatoDaCopia;
  j["versao"] = projetos::kVersaoDoArquivo;
  j["projeto"] = {{"obra", d.obra},
                  {"cliente", d.cliente},
                  {"endereco", d.endereco},
                  {"engenheiro", d.engenheiro},
                  {"registro", d.registro},
                  {"notas", d.notas},
                  {"unidadesSI", d.unidadesSI}};
  j["elementos"] = nlohmann::ordered_json::array();
  for (const auto& e : p.Lista(true)) {
    nlohmann::ordered_json el;
    el["nome"] = e.nome;
    el["grupo"] = e.grupo;
    el["ordem"] = e.ordem;
    el["modulo"] = PrefixoDoModulo(e.modulo);
    el["painel"] = e.painel;
    el["campos"] = nlohmann::ordered_json::object();
    for (const auto& [nome, texto] : e.campos) el["campos"][nome] = texto;
    if (e.resultado) {
      const auto& r = *e.resultado;
      nlohmann::ordered_json valores = nlohmann::ordered_json::array();
      for (const auto& v : r.valores) valores.push_back({v.nome, v.valor, v.unidade});
      // "atual" is false only when Situacao() reports Desatualizado. "situacao" is the one
      // recorded with the result itself.
      el["resultado"] = {{"quando", r.quando},
                         {"situacao", projetos::NomeDaSituacao(r.situacao)},
                         {"atual", e.Situacao() != SituacaoDoElemento::Desatualizado},
                         {"motivo", r.motivo},
                         {"resumo", r.resumo},
                         {"valores", valores},
                         {"memoria", r.memoria}};
    }
    j["elementos"].push_back(std::move(el));
  }
  return j;
}

std::string LeArquivoTodo(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw ErroDeArquivo("Não foi possível abrir " + arquivo);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Grava(const std::string& arquivo, const std::string& conteudo) {
  const fs::path destino(arquivo);
  fs::path temporario = destino;
  // The content goes to a temporary file beside the destination, with a random suffix, and is then
  // renamed over it. A failed write therefore leaves any previous file at the destination
  // untouched.
  temporario += ".tmp-" + RandomString(6);
  std::error_code erro;
  std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
  f << conteudo;
  f.close();
  // The comma expression runs the rename only when the stream is still good, then tests the
  // rename's error code. On either failure the temporary file is removed before throwing.
  if (!f || (fs::rename(temporario, destino, erro), erro)) {
    fs::remove(temporario, erro);
    throw ErroDeArquivo("Não foi possível gravar " + arquivo);
  }
}

std::string CsvDoProjeto(const Projeto& p) {
  const auto elementos = p.Lista();
  // Columns are the union of all field names in first-seen order, and an element lacking a field
  // gets an empty cell. E.g. elements with fields {A,B} and {B,C} give columns
  // nome,grupo,modulo,painel,A,B,C, and the first row ends in an empty C.
  std::vector<std::string> nomes;
  for (const auto& e : elementos)
    for (const auto& [nome, texto] : e.campos)
      if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end()) nomes.push_back(nome);
  std::string r = "nome,grupo,modulo,painel";
  for (const auto& n : nomes) r += "," + CelulaCsv(n);
  r += "\r\n";
  for (const auto& e : elementos) {
    r += CelulaCsv(e.nome) + "," + CelulaCsv(e.grupo) + "," + PrefixoDoModulo(e.modulo) + "," +
         std::to_string(e.painel);
    for (const auto& n : nomes) {
      auto it = std::find_if(e.campos.begin(), e.campos.end(),
                             [&](const auto& c) { return c.first == n; });
      r += "," + (it == e.campos.end() ? std::string() : CelulaCsv(it->second));
    }
    r += "\r\n";
  }
  return r;
}

Projeto AbreParaEscrita(const std::string& arquivo, std::ostream& err) {
  // A non-empty Aviso from opening goes to err and the command carries on with the project.
  Projeto p = Projeto::Abre(arquivo);
  if (!p.Aviso().empty()) err << p.Aviso() << "\n";
  return p;
}

int Calcula(Projeto& p, const std::vector<std::string>& nomes, bool json, unsigned threads,
            std::ostream& out, std::ostream& err) {
  projetos::OpcoesDoCalculo op;
  op.nomes = nomes;
  op.threads = threads;
  // Progress lines go to err as each element finishes, and only in text mode, so in JSON mode out
  // holds a single document.
  op.progresso = [&](size_t feitos, size_t total, const Elemento& e,
                     const projetos::ResultadoDoElemento& r) {
    if (!json)
      err << "[" << feitos << "/" << total << "] " << e.nome << ": "
          << projetos::NomeDaSituacao(r.situacao) << "\n";
  };
  projetos::CalculaProjeto(p, op);
  auto elementos = p.Lista();
  // With names given, only those elements are reported. Both sides are matched through
  // ChaveDoNome, so the comparison follows that key and not the exact spelling.
  if (!nomes.empty()) {
    std::set<std::string> chaves;
    for (const auto& n : nomes) chaves.insert(projetos::ChaveDoNome(n));
    std::erase_if(elementos,
                  [&](const Elemento& e) { return !chaves.count(projetos::ChaveDoNome(e.nome)); });
  }
  bool parado = false;
  // Any reported element that is not Concluido makes the exit kSaidaInterrompida; an empty report
  // counts as concluded.
  for (const auto& e : elementos) parado |= e.Situacao() != SituacaoDoElemento::Concluido;
  if (json) {
    nlohmann::ordered_json j;
    j["obra"] = p.Dados().obra;
    j["elementos"] = nlohmann::ordered_json::array();
    for (const auto& e : elementos) j["elementos"].push_back(ElementoEmJson(e));
    out << DumpJson(j);
  } else {
    for (const auto& e : elementos) {
      out << e.nome << "\t" << PrefixoDoModulo(e.modulo) << "\t"
          << projetos::NomeDaSituacao(e.Situacao()) << "\n";
      if (e.resultado && !e.resultado->motivo.empty())
        out << "  " << SubstituiTudo(ParaTerminal(e.resultado->motivo), "\n", "\n  ") << "\n";
    }
  }
  return parado ? kSaidaInterrompida : kSaidaConcluida;
}

int Relatorio(const Projeto& p, const std::string& formato, const std::string& saida) {
  const projetos::ProjetoNoRelatorio r = projetos::ParaRelatorio(p);
  // formato is limited to pdf, html and txt by the option check, so the last branch is the PDF
  // one.
  if (formato == "txt") {
    Grava(saida, RelatorioDoProjetoTXT(r.dados, r.elementos));
  } else if (formato == "html") {
    Grava(saida, RelatorioDoProjetoHTML(r.dados, r.elementos));
  } else {
#ifdef TRELIX_COM_PDF
    pdf::GarantaAplicacaoGrafica();
    std::string erro;
    auto bytes = pdf::RelatorioDoProjetoPDF(r.dados, r.elementos, &erro);
    // This plain std::runtime_error is caught as unexpected by ComandoProjeto and gives
    // kSaidaInterna.
    if (!bytes) throw std::runtime_error("Não foi possível gerar o PDF: " + erro + ".");
    Grava(saida, *bytes);
#else
    throw ErroDeUsoDoProjeto("Esta compilação do trelix-cli não gera PDF (compilada sem Qt).");
#endif
  }
  return kSaidaConcluida;
}

}  // namespace

int ComandoProjeto(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    CLI::App app{"trelix-cli projeto: os elementos de uma obra num arquivo de projeto (.trelix).",
                 "trelix-cli projeto"};
    Rotulos(app);
    app.set_help_flag("-h,--help", "Mostra esta ajuda");
    // Exactly one subcommand must be given. They all share the variables below, and the branch
    // taken after parsing is found through parsed().
    app.require_subcommand(1);
    std::string arquivo, nome, novoNome, modulo, grupo, painel, entrada, dados, formato, saida, csv,
        json, origem;
    std::vector<std::string> campos, nomes;
    projetos::DadosDoProjeto dadosDoProjeto;
    bool comJson = false;
    unsigned threads = 0;
    std::optional<int> ordem;

    auto* criar = app.add_subcommand("criar", "Cria um arquivo de projeto");
    criar->add_option("ARQ", arquivo, "Arquivo do projeto (NOME.trelix)")->required();
    criar->add_option("--nome", dadosDoProjeto.obra, "Nome da obra")->required();
    criar->add_option("--cliente", dadosDoProjeto.cliente, "Cliente");
    criar->add_option("--endereco", dadosDoProjeto.endereco, "Endereço da obra");
    criar->add_option("--engenheiro", dadosDoProjeto.engenheiro, "Engenheiro responsável");
    criar->add_option("--crea", dadosDoProjeto.registro, "Registro no CREA");
    criar->add_option("--notas", dadosDoProjeto.notas, "Observações");
    criar->add_flag("--si", dadosDoProjeto.unidadesSI, "Unidades S.I.");

    auto* adicionar = app.add_subcommand("adicionar", "Adiciona um elemento");
    adicionar->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    adicionar->add_option("NOME", nome, "Nome do elemento (V101, P12 ...)")->required();
    adicionar->add_option("MODULO", modulo, "Número ou prefixo do módulo (1, FR, ...)")->required();
    adicionar->add_option("--grupo", grupo, "Grupo (pavimento: Térreo, Tipo 1 ...)");
    adicionar->add_option("--painel", painel, "Painel de um módulo com vários (índice ou aba)");
    adicionar->add_option("--campo", campos, "NOME=VALOR, como em calcular")
        ->allow_extra_args(false);
    adicionar->add_option("--entrada", entrada, "Arquivo JSON {\"COMPONENTE\": valor, ...}");
    adicionar->add_option("--dados", dados, "Os valores do painel num arquivo DADOS.DAT");

    auto* editar = app.add_subcommand("editar", "Altera campos ou o grupo de um elemento");
    editar->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    editar->add_option("NOME", nome, "Nome do elemento")->required();
    editar->add_option("--campo", campos, "NOME=VALOR")->allow_extra_args(false);
    // The option handle is kept because only its count() tells whether --grupo was given, even
    // with an empty value.
    auto* opcaoGrupo = editar->add_option("--grupo", grupo, "Move o elemento para o grupo");
    editar->add_option("--ordem", ordem, "Posição no grupo");

    auto* renomear = app.add_subcommand("renomear", "Muda o nome de um elemento");
    renomear->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    renomear->add_option("NOME", nome, "Nome atual")->required();
    renomear->add_option("NOVO", novoNome, "Nome novo")->required();

    auto* duplicar = app.add_subcommand("duplicar", "Copia um elemento com outro nome");
    duplicar->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    duplicar->add_option("NOME", nome, "Elemento copiado")->required();
    duplicar->add_option("NOVO", novoNome, "Nome da cópia")->required();

    auto* remover = app.add_subcommand("remover", "Remove um elemento");
    remover->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    remover->add_option("NOME", nome, "Nome do elemento")->required();

    auto* listar = app.add_subcommand("listar", "Lista os elementos e sua situação");
    listar->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    listar->add_flag("--json", comJson, "Saída em JSON");

    auto* calcular = app.add_subcommand("calcular", "Calcula os elementos (todos os núcleos)");
    calcular->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    calcular->add_option("NOME", nomes, "Só estes elementos");
    calcular->add_flag("--json", comJson, "Saída em JSON");
    calcular->add_option("--threads", threads, "Número de linhas de execução (padrão: núcleos)");

    auto* relatorio = app.add_subcommand("relatorio", "Relatório único do projeto");
    relatorio->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    relatorio->add_option("--formato", formato, "pdf, html ou txt")
        ->required()
        ->check(CLI::IsMember({"pdf", "html", "txt"}));
    relatorio->add_option("--saida", saida, "Arquivo do relatório")->required();

    auto* importar = app.add_subcommand(
        "importar",
        "Adiciona elementos de um CSV (nome,grupo,modulo,campos...) ou de uma cópia JSON");
    importar->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    importar->add_option("ORIGEM", origem, "elementos.csv ou cópia .json")->required();

    auto* exportar = app.add_subcommand("exportar", "Grava os elementos em CSV ou uma cópia JSON");
    exportar->add_option("ARQ", arquivo, "Arquivo do projeto")->required();
    auto* opCsv = exportar->add_option("--csv", csv, "Arquivo CSV");
    auto* opJson = exportar->add_option("--json", json, "Cópia completa em JSON");
    // Giving --csv and --json together is rejected by the parser; giving neither is checked after
    // parsing.
    opCsv->excludes(opJson);

    try {
      // CLI11's vector form of parse takes the arguments in reverse order, hence the reversed
      // copy.
      app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::ParseError& e) {
      // Exit code 0 marks a help request: the help text goes to out and the command succeeds.
      if (e.get_exit_code() == 0) {
        app.exit(e, out, err);
        return 0;
      }
      err << "Erro: " << e.what() << "\nUse trelix-cli projeto --help.\n";
      return kSaidaUso;
    }

    // criar only creates the file. listar, exportar and relatorio open the project themselves and
    // return before AbreParaEscrita, and of these only listar prints the opening warning.
    if (criar->parsed()) {
      Projeto::Cria(arquivo, dadosDoProjeto);
      return kSaidaConcluida;
    }
    if (listar->parsed()) {
      Projeto p = Projeto::Abre(arquivo);
      if (!p.Aviso().empty()) err << p.Aviso() << "\n";
      Lista(p, comJson, out);
      return kSaidaConcluida;
    }
    if (exportar->parsed()) {
      if (csv.empty() && json.empty())
        throw ErroDeUsoDoProjeto("Use --csv ARQUIVO ou --json ARQUIVO.");
      Projeto p = Projeto::Abre(arquivo);
      // Only one of csv and json is non-empty here: the CSV file is written if it was given,
      // otherwise the JSON copy.
      Grava(csv.empty() ? json : csv, csv.empty() ? DumpJson(CopiaEmJson(p)) : CsvDoProjeto(p));
      return kSaidaConcluida;
    }
    if (relatorio->parsed()) return Relatorio(Projeto::Abre(arquivo), formato, saida);

    // Every remaining subcommand opens the project through AbreParaEscrita, which echoes the
    // opening warning.
    Projeto p = AbreParaEscrita(arquivo, err);
    if (adicionar->parsed()) {
      projetos::NovoElemento novo;
      novo.nome = nome;
      novo.grupo = grupo;
      novo.modulo = ModuloDoCodigo(modulo);
      novo.painel = PainelDoModulo(novo.modulo, painel);
      // Fields are appended in a fixed order: the DADOS.DAT differences, then the JSON input, then
      // each --campo, so command-line values come last.
      if (!dados.empty()) novo.campos = CamposDoArquivoDeDados(dados, novo.modulo, novo.painel);
      if (!entrada.empty())
        for (auto& c : CamposDoJson(entrada, novo.modulo, novo.painel))
          novo.campos.push_back(std::move(c));
      for (auto& c : CamposDaLinha(campos, novo.modulo, novo.painel))
        novo.campos.push_back(std::move(c));
      p.Adiciona(novo);
    } else if (editar->parsed()) {
      Elemento e = ElementoExistente(p, nome);
      // --grupo is tested with count(), so an explicit empty group counts as a change. ordem is an
      // optional, so a given position 0 also counts.
      if (campos.empty() && !opcaoGrupo->count() && !ordem)
        throw ErroDeUsoDoProjeto("Nada a alterar: use --campo, --grupo ou --ordem.");
      if (!campos.empty()) {
        p.DefineCampos(e, CamposDaLinha(campos, e.modulo, e.painel));
        // Reread after DefineCampos so MoveParaGrupo receives the element as it is after the field
        // change, not the earlier copy.
        e = ElementoExistente(p, nome);
      }
      if (opcaoGrupo->count() || ordem)
        p.MoveParaGrupo(e, opcaoGrupo->count() ? grupo : e.grupo, ordem);
    } else if (renomear->parsed()) {
      p.Renomeia(ElementoExistente(p, nome), novoNome);
    } else if (duplicar->parsed()) {
      p.Duplica(ElementoExistente(p, nome), novoNome);
    } else if (remover->parsed()) {
      p.Remove(ElementoExistente(p, nome));
    } else if (calcular->parsed()) {
      return Calcula(p, nomes, comJson, threads, out, err);
    } else if (importar->parsed()) {
      const std::string texto = LeArquivoTodo(origem);
      // The extension test runs on the upper-cased name, so .json and .JSON are both read as a
      // copy; every other name is read as CSV.
      const bool ehJson = TerminaCom(Maiusculas(origem), ".JSON");
      const projetos::Importacao imp = projetos::LeImportacao(p, texto, ehJson);
      // Import is all or nothing: any reported line error means no element is added, and the exit
      // is kSaidaUso.
      if (!imp.erros.empty()) {
        err << "Nada foi importado; corrija " << (imp.erros.size() == 1 ? "a linha" : "as linhas")
            << " abaixo:\n";
        for (const auto& e : imp.erros) err << "  " << e << "\n";
        return kSaidaUso;
      }
      err << projetos::Importa(p, imp) << " elemento(s) importado(s).\n";
    }
    return kSaidaConcluida;
  } catch (const ErroDeProjeto& e) {
    err << "Erro: " << e.what() << "\n";
    return e.doArquivo ? kSaidaArquivo : kSaidaUso;
  } catch (const ErroDeUsoDoProjeto& e) {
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
