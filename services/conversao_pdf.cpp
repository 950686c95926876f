// The remote PDF conversion client.
#include "services/conversao_pdf.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/catalogo.h"
#include "core/compartilhamento.h"
#include "core/relatorio.h"
#include "services/http.h"

namespace trelix::servicos {

namespace {

// EVP_EncodeBlock writes 4 characters per 3 input bytes, padded, plus a terminating NUL. For 10
// bytes the buffer is 17 and n is 16. The NUL is excluded from the result.
std::string Base64(std::string_view bytes) {
  std::vector<unsigned char> saida(4 * ((bytes.size() + 2) / 3) + 1);
  const int n = EVP_EncodeBlock(saida.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(saida.data()), static_cast<size_t>(n));
}

// Fields follow ResultadoDaConversao's order: ok, aviso, motivo.
ResultadoDaConversao Falha(const char* aviso, std::string motivo) {
  return {false, aviso, std::move(motivo)};
}

}  // namespace

std::string CorpoDoPedidoDeConversao(int modulo, const std::string& html,
                                     const std::string& nomeDoArquivo) {
  // Every value except "u" and the final "s" is Base64 text. The file name in "f" is the one
  // fetched later.
  const CamposHttp campos = {
      {"t", Base64(TituloDaMemoriaDeCalculo(modulo))},
      {"a", Base64("Trelix " + VersaoDoPrograma() + " - " + DadosDoPublicador().site)},
      {"s", Base64("Relatório de Memória de Cálculo")},
      {"k", Base64("trelix, calculo estrutural, engenharia civil, dimensionamento, concreto "
                   "armado")},
      {"f", Base64(nomeDoArquivo)},
      {"c", Base64(AjustaHTMLParaPDF(html))},
      {"u", "1"},
      {"s", "win"}};
  return CorpoDeFormulario(campos);
}

ResultadoDaConversao ConverteRemotamente(const EnderecoDeServico& endereco, int modulo,
                                         const std::string& html,
                                         const std::filesystem::path& destino,
                                         std::chrono::milliseconds limite) {
  // The old destination is removed first, so a failed conversion cannot leave an earlier PDF
  // there. A missing file is ignored through `erro`.
  std::error_code erro;
  std::filesystem::remove(destino, erro);
  // The client is given the base without its prefix; the prefix is put back in front of each
  // request path.
  EnderecoDeServico base = endereco;
  base.prefixo.clear();
  httplib::Client cliente(base.Base());
  if (!cliente.is_valid()) return Falha("ERRO AO GERAR PDF", "endereço inválido");
  const auto s = static_cast<time_t>(limite.count() / 1000);
  const auto us = static_cast<time_t>((limite.count() % 1000) * 1000);
  cliente.set_connection_timeout(s, us);
  cliente.set_read_timeout(s, us);
  cliente.set_write_timeout(s, us);
  cliente.set_keep_alive(false);
  const httplib::Headers cabecalhos = {{"User-Agent", std::string(kAgenteDoConversor)}};

  // The random name is sent in the form and then used to fetch the generated file.
  const std::string nome = RandomString(10) + ".pdf";
  auto pedido = cliente.Post((endereco.prefixo + "/mpdf/gerar.php").c_str(), cabecalhos,
                             CorpoDoPedidoDeConversao(modulo, html, nome),
                             "application/x-www-form-urlencoded");
  if (!pedido)
    return Falha("ERRO AO GERAR PDF", "sem resposta: " + httplib::to_string(pedido.error()));
  if (pedido->status != 200 || !RespostaDoConversorOK(pedido->body))
    return Falha("ERRO AO GERAR PDF", "resposta " + std::to_string(pedido->status));

  // Redirects are followed only for the file download, not for the conversion request.
  cliente.set_follow_location(true);
  auto arquivo = cliente.Get((endereco.prefixo + "/mpdf/files/" + nome).c_str(), cabecalhos);
  if (!arquivo)
    return Falha("ERRO AO SALVAR PDF", "sem resposta: " + httplib::to_string(arquivo.error()));
  // The body must start with "%PDF-" to count as a PDF.
  if (arquivo->status != 200 || arquivo->body.rfind("%PDF-", 0) != 0)
    return Falha("ERRO AO SALVAR PDF", "o arquivo recebido não é um PDF");

  // Writing to "<destino>.tmp" and then renaming means destino ends up either complete or absent.
  std::filesystem::path temporario = destino;
  temporario += ".tmp";
  {
    std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
    f.write(arquivo->body.data(), static_cast<std::streamsize>(arquivo->body.size()));
    f.close();
    // Checking after close catches both write and close failures.
    if (!f) {
      std::filesystem::remove(temporario, erro);
      return Falha("ERRO AO SALVAR PDF", "não foi possível gravar");
    }
  }
  // rename replaces any file already at destino. On error the temporary file is removed.
  std::filesystem::rename(temporario, destino, erro);
  if (erro) {
    std::filesystem::remove(temporario, erro);
    return Falha("ERRO AO SALVAR PDF", "não foi possível gravar");
  }
  return {true, "", ""};
}

}  // namespace trelix::servicos
