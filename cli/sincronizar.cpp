// trelix-cli sincronizar exportar | importar CODIGO.
#include "cli/sincronizar.h"

#include <sys/utsname.h>

#include <exception>
#include <filesystem>

#include "cli/comandos.h"
#include "core/compartilhamento.h"
#include "core/execucao.h"
#include "core/texto.h"
#include "modules/registro.h"
#include "persistence/arquivos.h"
#include "persistence/conteudo.h"
#include "services/sincronizacao.h"

namespace trelix::cli {

namespace {

namespace fs = std::filesystem;

// Printed for -h or --help, and after each argument error in ComandoSincronizar.
constexpr const char* kAjuda =
    "Uso: trelix-cli sincronizar exportar [--pasta PASTA]\n"
    "     trelix-cli sincronizar importar CODIGO [--sim] [--pasta PASTA]\n"
    "\n"
    "exportar  envia os dados de cálculo (DADOS.DAT) ao serviço de armazenamento e mostra o\n"
    "          código de sincronização (válido por 72h, uso único).\n"
    "importar  busca os dados do código e substitui o DADOS.DAT desse dispositivo; sem --sim só\n"
    "          mostra a confirmação e não altera nada (o código continua válido).\n"
    "--pasta   a pasta de DADOS.DAT (padrão: a pasta de dados do usuário).\n"
    "O servidor é o de TRELIX_HOST_SERVICOS (ou o definido na compilação).\n";

std::string Dispositivo() {
  utsname u{};
  std::string sistema = "Linux";
  // If uname fails the system is reported as plain "Linux"; otherwise it is sysname plus release,
  // tagged with the command name.
  if (::uname(&u) == 0) sistema = std::string(u.sysname) + " " + u.release;
  return SobreDispositivoAtual(sistema + " (trelix-cli)", 0, 0);
}

int Exporta(const fs::path& pasta, std::ostream& out, std::ostream& err) {
  // The stored file as it is: this driver has no window whose fields could say more.
  std::string conteudo;
  // The file is read only up to kTamanhoMaximoDoConteudo. Trailing CR and LF are stripped,
  // matching the CRLF that Importa appends when writing. A missing or unrecognised file leaves
  // conteudo empty, and that empty text is still passed to ExportaDados.
  if (auto texto = LeArquivo(pasta / std::string(kArquivoDeDados), kTamanhoMaximoDoConteudo)) {
    std::string linha = *texto;
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
    if (ConteudoComDados(linha, FormularioDosModulos().Componentes())) conteudo = linha;
  }
  const servicos::ClienteDeSincronizacao cliente;
  const auto r = servicos::ExportaDados(cliente, pasta, conteudo, Dispositivo());
  // On failure only the notice is shown and the exit is 1. On success the code alone goes to out,
  // so it can be captured, and the notice goes to err.
  if (!r.ok) {
    err << ParaTerminal(r.aviso.texto) << "\n";
    return 1;
  }
  out << r.codigo << "\n";
  err << ParaTerminal(r.aviso.texto) << "\n";
  return 0;
}

int Importa(const fs::path& pasta, const std::string& codigo, bool sim, std::ostream& out,
            std::ostream& err) {
  const auto conhecidos = FormularioDosModulos().Componentes();
  servicos::PassosDaImportacao passos;
  passos.reconhece = [&](const std::string& c) { return ConteudoComDados(c, conhecidos); };
  // Without --sim the confirmation text is printed and false is returned, so nothing is written.
  passos.confirma = [&](const std::string& texto, const std::string&) {
    if (!sim) err << ParaTerminal(texto) << " (use --sim para importar)\n";
    return sim;
  };
  bool semGravar = false;
  // The content is written atomically with a CRLF ending. A write failure is recorded, so the exit
  // becomes kSaidaArquivo instead of kSaidaInterrompida.
  passos.aplica = [&](const std::string& c) {
    try {
      EscreveArquivoAtomicamente(pasta / std::string(kArquivoDeDados), c + "\r\n");
      return true;
    } catch (const std::exception& e) {
      err << e.what() << "\n";
      semGravar = true;
      return false;
    }
  };
  const servicos::ClienteDeSincronizacao cliente;
  const auto r = servicos::ImportaDados(cliente, codigo, passos);
  // The service notice goes to out on success and to err otherwise.
  if (!r.aviso.texto.empty()) (r.ok ? out : err) << ParaTerminal(r.aviso.texto) << "\n";
  if (r.ok) return kSaidaConcluida;
  return semGravar ? kSaidaArquivo : kSaidaInterrompida;
}

}  // namespace

FormularioEmMemoria FormularioDosModulos() {
  FormularioEmMemoria form;
  form.AdicionaSwitch(std::string(kSalvarDadosAutomaticamente), 0, true);
  // Modules 1 to 12 are scanned and unregistered numbers skipped. A component name met in several
  // panels is added only once, with the first panel's definition.
  for (int n = 1; n <= 12; ++n) {
    const DefinicaoDoModulo* m = ModuloRegistrado(n);
    if (!m) continue;
    for (const auto& p : m->Paineis()) {
      if (!p.painel) continue;
      for (const ItemDoPainel* item : p.painel->Controles()) {
        if (form.Procura(item->nome)) continue;
        form.Adiciona(ItemDoFormulario(*item, *p.painel));
      }
    }
  }
  return form;
}

int ComandoSincronizar(const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
  std::vector<std::string> palavras;
  std::string pasta;
  bool sim = false;
  // A --pasta with no following word falls through to the unknown-option error. --pasta=DIR takes
  // the text after its eight-character prefix.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      out << kAjuda;
      return 0;
    }
    if (a == "--sim") {
      sim = true;
    } else if (a == "--pasta" && i + 1 < args.size()) {
      pasta = args[++i];
    } else if (a.rfind("--pasta=", 0) == 0) {
      pasta = a.substr(8);
    } else if (a.rfind("-", 0) == 0) {
      err << "Erro: opção desconhecida \"" << a << "\".\n" << kAjuda;
      return 2;
    } else {
      palavras.push_back(a);
    }
  }
  const bool exportar = palavras.size() == 1 && palavras[0] == "exportar";
  // importar needs exactly one code; extra or missing words are a usage error with exit 2.
  const bool importar = palavras.size() == 2 && palavras[0] == "importar";
  if (!exportar && !importar) {
    err << "Erro: use \"sincronizar exportar\" ou \"sincronizar importar CODIGO\".\n" << kAjuda;
    return 2;
  }
  try {
    fs::path base = pasta.empty() ? PastaDeDados() : fs::path(pasta);
    // Only a folder given by --pasta is created; the default folder is used as PastaDeDados
    // returns it.
    if (!pasta.empty()) fs::create_directories(base);
    return exportar ? Exporta(base, out, err) : Importa(base, palavras[1], sim, out, err);
  } catch (const fs::filesystem_error& e) {
    err << "Erro: " << e.what() << "\n";
    return kSaidaArquivo;
  } catch (const std::exception& e) {
    err << "Erro inesperado: " << e.what() << "\n";
    return kSaidaInterna;
  }
}

}  // namespace trelix::cli
