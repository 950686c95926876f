// trelix-cli atualizacao [verificar] | baixar [--pasta PASTA].
#include "cli/atualizacao.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include "cli/comandos.h"
#include "core/texto.h"
#include "persistence/arquivos.h"
#include "services/atualizacao.h"

namespace trelix::cli {

namespace {

namespace fs = std::filesystem;

// Printed for -h or --help, and after any unexpected argument.
constexpr const char* kAjuda =
    "Uso: trelix-cli atualizacao [verificar]\n"
    "     trelix-cli atualizacao baixar [--pasta PASTA]\n"
    "\n"
    "verificar  lê o arquivo de versão do servidor e diz se há versão mais nova (14.x).\n"
    "baixar     baixa o pacote publicado, confere seu SHA-256 e o grava em PASTA (padrão: a\n"
    "           pasta de dados); o pacote não é executado: instale-o com o instalador de\n"
    "           pacotes do sistema.\n"
    "O servidor é o de TRELIX_HOST_SERVICOS (ou o definido na compilação).\n";

}  // namespace

// Makes the path apt will read as a file. It is made absolute and normalized, then left bare when
// it holds only letters, digits and / . _ - +. Otherwise it is wrapped in single quotes, with each
// inner quote written as '\'' (close, escaped quote, reopen). For example, /tmp/it's.deb becomes
// '/tmp/it'\''s.deb'.
std::string PacoteParaApt(const std::filesystem::path& arquivo) {
  const std::string caminho = fs::absolute(arquivo).lexically_normal().string();
  // Bytes go through unsigned char, so std::isalnum never receives a negative value for a byte
  // above 127.
  const bool simples = std::all_of(caminho.begin(), caminho.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '+';
  });
  if (simples) return caminho;
  return "'" + SubstituiTudo(caminho, "'", "'\\''") + "'";
}

int ComandoAtualizacao(const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
  // With no words the action is verificar.
  std::string acao = "verificar";
  std::string pasta;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      out << kAjuda;
      return 0;
    }
    // --pasta takes the next word wherever it appears. A trailing --pasta with nothing after it
    // falls through to the error branch.
    if (a == "--pasta" && i + 1 < args.size()) {
      pasta = args[++i];
    } else if (i == 0 && (a == "verificar" || a == "baixar")) {
      acao = a;
    } else {
      err << "Erro: argumento inesperado \"" << a << "\".\n" << kAjuda;
      return 2;
    }
  }
  try {
    const std::string host = servicos::HostDeServicos();
    const auto v = servicos::VerificaAtualizacao(host);
    // The version file is read for both actions, and a download only happens when a newer version
    // is published.
    if (!v.valido) {
      err << "Arquivo de versão indisponível em " << host << ".\n";
      return 1;
    }
    const std::string versao = std::to_string(v.versao.maior) + "." + std::to_string(v.versao.menor);
    if (!v.disponivel) {
      out << "Sem atualização: publicada " << versao << ", instalada "
          << servicos::kVersaoMaior << "." << servicos::kVersaoMenor << ".\n";
      return 0;
    }
    if (acao == "verificar") {
      out << servicos::kTituloAtualizacao << ": " << versao << " (" << v.versao.data << ")\n"
          << "Notas da versão: " << v.urlDasNotas << "\n"
          << "Pacote: " << v.urlDoPacote << "\n"
          << "SHA-256: " << v.versao.sha256 << "\n";
      return 0;
    }
    // Without --pasta the package goes to the data folder. A given folder is created first,
    // parents included.
    fs::path destino = pasta.empty() ? PastaDeDados() : fs::path(pasta);
    if (!pasta.empty()) fs::create_directories(destino);
    // The download is checked against the SHA-256 read from the version file.
    const auto r = servicos::BaixaPacote(host, v.versao.sha256, destino);
    if (!r.ok) {
      err << ParaTerminal(r.aviso) << "\n" << r.motivo << "\n";
      return 1;
    }
    // Only the saved path goes to standard output, so a script can capture it. The install hint
    // goes to the error stream.
    out << r.arquivo.string() << "\n";
    err << "Pacote " << versao << " conferido (SHA-256 " << v.versao.sha256
        << "). Instale-o com o instalador de pacotes do sistema, por exemplo:\n"
        << "  sudo apt install " << PacoteParaApt(r.arquivo) << "\n";
    return 0;
  } catch (const fs::filesystem_error& e) {
    err << "Erro: " << e.what() << "\n";
    return kSaidaArquivo;
  } catch (const std::exception& e) {
    err << "Erro inesperado: " << e.what() << "\n";
    return kSaidaInterna;
  }
}

}  // namespace trelix::cli
