// The PDF conversion service of trelix-server on loopback, and the remote client against it:
// a real conversion, the contract's refusals (bad names, a name in use, expired files, paths
// outside its folder) and the client's failures (server stopped, "ERR-PDF", garbage, slow).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "auxiliar.h"
#include "core/compartilhamento.h"
#include "core/texto.h"
#include "server/conversao_em_processo.h"
#include "server/conversor_pdf.h"
#include "services/conversao_pdf.h"
#ifdef TRELIX_COM_PDF
#include <QImage>

#include "pdf/relatorio_pdf.h"
#endif

namespace trelix::testes {
namespace {

using servidor::ConversorDePDF;

class PastaDeTeste {
 public:
  PastaDeTeste() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must sit in a writable
    // buffer; since C++17, std::string::data() gives a non-const pointer to one. A null return
    // means no folder was made, and it becomes an exception here.
    std::string modelo = (std::filesystem::temp_directory_path() / "trelix-mpdf-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
    p_ = modelo;
  }
  // Removes the folder and everything left in it when the test's scope ends, whatever the test
  // wrote below it.
  ~PastaDeTeste() { std::filesystem::remove_all(p_); }
  // Called as pasta() throughout, giving the folder's path.
  const std::filesystem::path& operator()() const { return p_; }

 private:
  std::filesystem::path p_;
};

// Every fake "PDF" starts with this prefix, so a test can tell that the bytes it fetched came from
// the fake renderer.
const char* kPdfFalso = "%PDF-1.4 falso";

// Ignores the title, counts each call in chamadas when a counter is given, and returns kPdfFalso,
// a newline, then the exact HTML it received, so a test can read back what the converter passed to
// it.
ConversorDePDF::Renderizador RenderizadorFalso(std::atomic<int>* chamadas = nullptr) {
  return [chamadas](const std::string& html, const std::string&) -> std::optional<std::string> {
    if (chamadas) ++*chamadas;
    return std::string(kPdfFalso) + "\n" + html;
  };
}

// A trelix-server with the conversion paths, on a free loopback port.
struct ServidorComConversor {
  // Declared before conversor on purpose: members are initialized in declaration order and the
  // converter is built from pasta, so swapping these two fields would hand it an unconstructed
  // path.
  std::filesystem::path pasta;
  std::shared_ptr<ConversorDePDF> conversor;
  servidor::ServidorDeAjuda http;
  // Stays -1 until Inicia reports the port it actually bound.
  int porta = -1;

  // The converter works in the mpdf subfolder of p and keeps files for servidor::kValidadeDoPDF
  // measured by relogio; relogio defaults to null and is passed on unchanged.
  ServidorComConversor(const std::filesystem::path& p, ConversorDePDF::Renderizador r,
                       ConversorDePDF::Relogio relogio = nullptr)
      : pasta(p / "mpdf"),
        conversor(std::make_shared<ConversorDePDF>(pasta, std::move(r), servidor::kValidadeDoPDF,
                                                   std::move(relogio))),
        http(servidor::SiteDeAjuda::Carrega(kPaginas)) {
    http.DefineConversor(conversor);
    // Port 0 lets the system pick a free port, and Inicia returns the one chosen; zero or less is
    // taken as a failed start.
    porta = http.Inicia("127.0.0.1", 0);
    if (porta <= 0) throw std::runtime_error("servidor não iniciou");
  }
  servicos::EnderecoDeServico Endereco() const {
    return *servicos::InterpretaEndereco("http://127.0.0.1:" + std::to_string(porta));
  }
};

// A report of a few hundred lines: far beyond the 8 KiB a form body may have in the HTTP
// library's own parsing.
std::string Html() {
  // Module 1, the same module number the tests pass to the client.
  OpcoesDoRelatorio op;
  op.ModuloAtual = 1;
  std::string memoria = "::DADOS DE ENTRADA::\r\n    :::AS = 8.235 cm²\r\n";
  // The 300 appended lines keep the report large, and the check below fails the calling test if
  // the generated HTML ever drops to 32 KiB or less.
  for (int i = 0; i < 300; ++i) memoria += "  Md = 1.4 * " + std::to_string(i) + " N.m\r\n";
  const std::string html = RelatorioHTMParaCompartilhar(memoria, op);
  EXPECT_GT(html.size(), 32u * 1024);
  return html;
}

// Posts a raw form body to the conversion path and flattens the reply into "status body", or "sem
// resposta" when nothing came back, so each refusal can be compared as one string.
std::string Posta(int porta, const std::string& corpo) {
  httplib::Client c("127.0.0.1", porta);
  auto r = c.Post("/mpdf/gerar.php", corpo, "application/x-www-form-urlencoded");
  return r ? std::to_string(r->status) + " " + r->body : "sem resposta";
}

TEST(ConversorPdf, ConverteEBuscaPeloCliente) {
  PastaDeTeste pasta;
  std::atomic<int> chamadas{0};
  ServidorComConversor s(pasta(), RenderizadorFalso(&chamadas));
  const auto destino = pasta() / "saida.pdf";
  // Runs the whole client path with module 1: it posts the HTML, then fetches the converted file
  // and writes it to destino.
  const auto r = servicos::ConverteRemotamente(s.Endereco(), 1, Html(), destino);
  ASSERT_TRUE(r.ok) << r.motivo;
  const std::string bytes = LeArquivo(destino);
  ASSERT_TRUE(ComecaCom(bytes, kPdfFalso));
  // The converter got the adjusted HTML, decoded intact (Base64's "+" and "/" survived).
  EXPECT_NE(bytes.find("charset=\"UTF-8\""), std::string::npos);
  // Non-ASCII text from the report arrived unchanged.
  EXPECT_NE(bytes.find("8.235 cm²"), std::string::npos);
  // The renderer did not get this nowrap style closing a tag, so the HTML was adjusted before
  // rendering.
  EXPECT_EQ(bytes.find("white-space:nowrap;\">"), std::string::npos);
  EXPECT_EQ(chamadas.load(), 1);
  // After a successful download, no temporary file is left next to the destination.
  EXPECT_FALSE(std::filesystem::exists(destino.string() + ".tmp"));
}

// Splits the body on "&" by turning each separator into a line break, then keeps each field's
// name. The names must come in exactly this order, with s appearing twice.
TEST(ConversorPdf, CorpoDoPedidoNaOrdemComSinaisCodificados) {
  const std::string corpo = servicos::CorpoDoPedidoDeConversao(1, "<p>a+b/c</p>", "ABCDEFGHJK.pdf");
  std::vector<std::string> nomes;
  for (const auto& par : DivideLinhas(SubstituiTudo(corpo, "&", "\n")))
    nomes.push_back(par.substr(0, par.find('=')));
  EXPECT_EQ(nomes, (std::vector<std::string>{"t", "a", "s", "k", "f", "c", "u", "s"}));
  EXPECT_TRUE(TerminaCom(corpo, "&u=1&s=win"));
  // A raw "+" in a form body reads as a space, so none may appear; it must travel percent-encoded.
  EXPECT_EQ(corpo.find('+'), std::string::npos);
  // The file name travels Base64-encoded in f, with the padding "=" percent-encoded as %3D.
  EXPECT_NE(corpo.find("f=QUJDREVGR0hKSy5wZGY%3D"), std::string::npos) << corpo;
}

TEST(ConversorPdf, RecusasDoServidor) {
  PastaDeTeste pasta;
  auto agora = std::chrono::system_clock::now();
  // The clock lambda captures agora by reference, so advancing agora later moves the converter's
  // time without any waiting.
  ServidorComConversor s(pasta(), RenderizadorFalso(), [&] { return agora; });
  auto corpo = [](const std::string& nome) {
    return servicos::CorpoDoPedidoDeConversao(1, "<p>x</p>", nome);
  };
  struct Caso {
    std::string nome;
    const char* esperado;
  };
  // Only ten uppercase letters plus .pdf pass. These names differ by a path prefix with eight
  // letters, a digit, lowercase letters, or an .html extension, and each gets 400 with ERR-PDF.
  const Caso recusas[] = {{"../ABCDEFGH.pdf", "400 <p>ERR-PDF</p>"},
                          {"ABCDEFGHJ0.pdf", "400 <p>ERR-PDF</p>"},
                          {"abcdefghjk.pdf", "400 <p>ERR-PDF</p>"},
                          {"ABCDEFGHJK.html", "400 <p>ERR-PDF</p>"}};
  for (const auto& c : recusas)
    EXPECT_TRUE(ComecaCom(Posta(s.porta, corpo(c.nome)), c.esperado)) << c.nome;
  // A short f field with no c field at all is refused in the same way.
  EXPECT_TRUE(ComecaCom(Posta(s.porta, "f=QUJD"), "400 <p>ERR-PDF</p>"));

  EXPECT_EQ(Posta(s.porta, corpo("ABCDEFGHJK.pdf")), "200 <p>OK-PDF</p>");
  // The same name again is refused: one client's file is never replaced by another's.
  EXPECT_TRUE(ComecaCom(Posta(s.porta, corpo("ABCDEFGHJK.pdf")), "409 <p>ERR-PDF</p>"));
  // The stored file is then served by GET under the name it was given, as application/pdf.
  httplib::Client c("127.0.0.1", s.porta);
  auto r = c.Get("/mpdf/files/ABCDEFGHJK.pdf");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/pdf");
  // Each of these must give 404: an encoded "../" that leads back into the same folder, a name
  // never converted, and the temporary name of a file in progress.
  for (const char* caminho : {"/mpdf/files/..%2Fmpdf%2FABCDEFGHJK.pdf",
                              "/mpdf/files/ZZZZZZZZZZ.pdf", "/mpdf/files/ABCDEFGHJK.pdf.tmp"}) {
    auto n = c.Get(caminho);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->status, 404) << caminho;
  }
  // Expired: gone from the answers and from the disk.
  agora += servidor::kValidadeDoPDF + std::chrono::seconds(1);
  // This request comes after the clock passed the validity. By the time it is answered, the
  // expired file must be gone from the disk as well as from the replies.
  r = c.Get("/mpdf/files/ABCDEFGHJK.pdf");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);
  EXPECT_FALSE(std::filesystem::exists(s.pasta / "ABCDEFGHJK.pdf"));
  // Only the converter's folder was ever written.
  for (const auto& e : std::filesystem::directory_iterator(pasta()))
    EXPECT_EQ(e.path().filename(), "mpdf");
}

TEST(ConversorPdf, LinkPlantadoNaPastaNaoEhSeguido) {
  PastaDeTeste pasta;
  // The file the planted link points to; its content must still read "intacto" after the
  // conversion.
  const auto vitima = pasta() / "vitima.txt";
  { std::ofstream(vitima) << "intacto"; }
  // mpdf exists before the server starts, so the link is already in place under the temporary name
  // that the conversion of ABCDEFGHJK.pdf would use.
  std::filesystem::create_directories(pasta() / "mpdf");
  // Someone who can write to the folder guesses the name of a file in progress.
  std::filesystem::create_symlink(vitima, pasta() / "mpdf" / "ABCDEFGHJK.pdf.tmp");
  ServidorComConversor s(pasta(), RenderizadorFalso());
  // f carries the same encoded name as in the refusal test, and c carries a small HTML body.
  const std::string r = Posta(s.porta, "f=QUJDREVGR0hKSy5wZGY%3D&c=PHA%2BeDwvcD4%3D");
  // The conversion still succeeds, and the victim file below shows that nothing was written
  // through the link.
  EXPECT_TRUE(ComecaCom(r, "200")) << r;
  EXPECT_EQ(LeArquivo(vitima), "intacto");
  struct stat st {};
  // lstat does not follow links, so this inspects the final file itself. It must be a regular file
  // with mode 0600, read and write for the owner only.
  ASSERT_EQ(::lstat((pasta() / "mpdf" / "ABCDEFGHJK.pdf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ConversorPdf, TextoSemQuebraLongoERecusadoSemRenderizar) {
  PastaDeTeste pasta;
  std::atomic<int> chamadas{0};
  ServidorComConversor s(pasta(), RenderizadorFalso(&chamadas));
  // One character past kSequenciaSemQuebraMaxima with no space in it: the shortest run that is
  // refused.
  const std::string longo =
      "<p>" + std::string(servidor::kSequenciaSemQuebraMaxima + 1, 'A') + "</p>";
  const std::string r =
      Posta(s.porta, servicos::CorpoDoPedidoDeConversao(1, longo, "ABCDEFGHJK.pdf"));
  // A 400 with a reason mentioning "sem espaço", and a call count of zero, show that the check
  // runs before any rendering.
  EXPECT_TRUE(ComecaCom(r, "400 <p>ERR-PDF</p>")) << r.substr(0, 60);
  EXPECT_NE(r.find("sem espaço"), std::string::npos) << r.substr(0, 80);
  EXPECT_EQ(chamadas.load(), 0);
  // The same amount of text, broken into words, is a report like any other.
  std::string palavras = "<p>";
  // kSequenciaSemQuebraMaxima / 10 words of nine A's and a space give about the same length. No
  // run is longer than nine, so the report is accepted.
  for (std::size_t i = 0; i < servidor::kSequenciaSemQuebraMaxima / 10; ++i)
    palavras += "AAAAAAAAA ";
  EXPECT_EQ(Posta(s.porta, servicos::CorpoDoPedidoDeConversao(1, palavras, "ABCDEFGHJL.pdf")),
            "200 <p>OK-PDF</p>");
}

TEST(ConversorPdf, ConversorOcupadoResponde503EOResto) {
  PastaDeTeste pasta;
  std::mutex m;
  std::condition_variable cv;
  bool solta = false;
  std::atomic<int> chamadas{0};
  // This renderer blocks on cv until solta is set, or for at most 20 s. The first conversion stays
  // in progress while the test sends other requests.
  ServidorComConversor s(pasta(), [&](const std::string& html, const std::string&) {
    ++chamadas;
    std::unique_lock<std::mutex> l(m);
    cv.wait_for(l, std::chrono::seconds(20), [&] { return solta; });
    return std::optional<std::string>(std::string(kPdfFalso) + html);
  });
  std::string primeira;
  // Posta blocks until the renderer lets go, so the first request runs on its own thread.
  std::thread t([&] {
    primeira = Posta(s.porta, servicos::CorpoDoPedidoDeConversao(1, "<p>a</p>", "ABCDEFGHJK.pdf"));
  });
  // Polls at most 2000 × 5 ms = 10 s for the renderer to be entered, then requires exactly one
  // call.
  for (int i = 0; i < 2000 && chamadas.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(chamadas.load(), 1);
  httplib::Client c("127.0.0.1", s.porta);
  // With a 3 s read limit, a second request that were queued behind the blocked one would fail
  // here instead of hanging the test.
  c.set_read_timeout(3, 0);
  // A second conversion while the first is blocked must be refused at once with 503 and
  // Retry-After 5.
  auto ocupado =
      c.Post("/mpdf/gerar.php", servicos::CorpoDoPedidoDeConversao(1, "<p>b</p>", "ABCDEFGHJL.pdf"),
             "application/x-www-form-urlencoded");
  // An ordinary page is still served while the renderer is busy.
  auto pagina = c.Get("/contato.html");
  {
    // solta is set under the mutex before the notify, so the waiting predicate cannot miss the
    // change.
    std::lock_guard<std::mutex> l(m);
    solta = true;
  }
  cv.notify_all();
  t.join();
  ASSERT_TRUE(ocupado);
  EXPECT_EQ(ocupado->status, 503);
  EXPECT_EQ(ocupado->get_header_value("Retry-After"), "5");
  ASSERT_TRUE(pagina);
  EXPECT_EQ(pagina->status, 200);
  EXPECT_EQ(primeira, "200 <p>OK-PDF</p>");
  // Still one call: the refused request never reached the renderer.
  EXPECT_EQ(chamadas.load(), 1);
}

TEST(ConversorPdf, PedidoGrandeDemaisERecusado) {
  PastaDeTeste pasta;
  ServidorComConversor s(pasta(), RenderizadorFalso());
  // The c field alone is one byte longer than kPedidoMaximoDeConversao, so the whole body is over
  // the limit and must get 413.
  const std::string enorme(servidor::kPedidoMaximoDeConversao + 1, 'A');
  const std::string r = Posta(s.porta, "f=QUJDREVGR0hKSy5wZGY%3D&c=" + enorme);
  EXPECT_TRUE(ComecaCom(r, "413")) << r.substr(0, 40);
}

// A fake converter's POST that reads the whole body (the library's own form parsing would stop
// at 8 KiB) and answers `corpo` after `pausa`.
void PostQueLe(httplib::Server& h, std::string corpo,
               std::chrono::milliseconds pausa = std::chrono::milliseconds(0)) {
  // Because the handler takes a ContentReader, the library streams the body through it instead of
  // parsing the form. The callback discards each chunk and returns true to keep reading to the
  // end.
  h.Post("/mpdf/gerar.php", [corpo, pausa](const httplib::Request&, httplib::Response& r,
                                           const httplib::ContentReader& leitor) {
    leitor([](const char*, size_t) { return true; });
    // pausa defaults to zero. Only the "lento" case sets it, to 1500 ms, which outlasts the
    // client's 300 ms limit.
    std::this_thread::sleep_for(pausa);
    r.set_content(corpo, "text/html");
  });
}

// One fake-server case: a name for the trace, the routes it installs, and the aviso the client
// must report.
struct FalhaDoCliente {
  const char* nome;
  std::function<void(httplib::Server&)> rotas;
  const char* aviso;
};

TEST(ConversorPdf, FalhasDoClienteDizemPorQueENaoDeixamArquivo) {
  using namespace std::chrono_literals;
  // Covers ERR-PDF in a reply that also holds OK-PDF, a garbage reply, OK-PDF followed by a
  // download that is HTML rather than a PDF (reported as ERRO AO SALVAR PDF), and a reply slower
  // than the time-out.
  const FalhaDoCliente casos[] = {
      {"ERR-PDF", [](httplib::Server& h) { PostQueLe(h, "<p>OK-PDF</p><p>ERR-PDF</p>"); },
       "ERRO AO GERAR PDF"},
      {"lixo", [](httplib::Server& h) { PostQueLe(h, "\x01\x02garbage"); }, "ERRO AO GERAR PDF"},
      {"OK sem PDF",
       [](httplib::Server& h) {
         PostQueLe(h, "<p>OK-PDF</p>");
         h.Get(R"(/mpdf/files/.*)", [](const httplib::Request&, httplib::Response& r) {
           r.set_content("<html>não é PDF</html>", "text/html");
         });
       },
       "ERRO AO SALVAR PDF"},
      {"lento", [](httplib::Server& h) { PostQueLe(h, "<p>OK-PDF</p>", 1500ms); },
       "ERRO AO GERAR PDF"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    PastaDeTeste pasta;
    httplib::Server h;
    caso.rotas(h);
    // bind_to_any_port returns the chosen port before listening starts. listen_after_bind then
    // runs on its own thread, and the loop below waits until the server is running.
    const int porta = h.bind_to_any_port("127.0.0.1");
    std::thread fio([&] { h.listen_after_bind(); });
    while (!h.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto destino = pasta() / "saida.pdf";
    // A file left by an earlier export sits at destino; every failure must remove it.
    std::ofstream(destino) << "antigo";
    const auto inicio = std::chrono::steady_clock::now();
    const auto r = servicos::ConverteRemotamente(
        *servicos::InterpretaEndereco("http://127.0.0.1:" + std::to_string(porta)), 1, Html(),
        destino, 300ms);
    // Under 1400 ms shows that the slow case was cut by the 300 ms time-out, not ended by the 1500
    // ms pause.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 1400ms);  // the time-out held
    // stop comes before join because listen_after_bind only returns once the server is stopped.
    h.stop();
    fio.join();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.aviso, caso.aviso) << r.motivo;
    // motivo must not mention 413, so each failure comes from the case's own reply and not from a
    // size refusal of the large Html() body.
    EXPECT_EQ(r.motivo.find("413"), std::string::npos) << r.motivo;
    // A stale file of an earlier export would pass for this one: it is gone too.
    EXPECT_FALSE(std::filesystem::exists(destino));
    EXPECT_FALSE(std::filesystem::exists(destino.string() + ".tmp"));
  }
}

TEST(ConversorPdf, ServidorParado) {
  PastaDeTeste pasta;
  int porta;
  {
    // The server is started and stopped inside this block. Its port is known, but nothing listens
    // on it when the client connects.
    ServidorComConversor s(pasta(), RenderizadorFalso());
    porta = s.porta;
    s.http.Para();
  }
  const auto r = servicos::ConverteRemotamente(
      *servicos::InterpretaEndereco("http://127.0.0.1:" + std::to_string(porta)), 1, Html(),
      pasta() / "x.pdf", std::chrono::milliseconds(500));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.aviso, "ERRO AO GERAR PDF");
}

// An empty optional from the renderer must reach the client as ERRO AO GERAR PDF.
TEST(ConversorPdf, RenderizadorQueFalhaDaERRPDF) {
  PastaDeTeste pasta;
  ServidorComConversor s(
      pasta(), [](const std::string&, const std::string&) { return std::optional<std::string>{}; });
  const auto r = servicos::ConverteRemotamente(s.Endereco(), 1, Html(), pasta() / "x.pdf");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.aviso, "ERRO AO GERAR PDF");
}

// The child process a conversion runs in, tried with the shell: output, deadline, size cap, exit
// status, and nothing of this process handed down.
TEST(ConversaoEmProcesso, ExecutaComPrazoDevolveASaidaOuDizPorQueNao) {
  using Fim = servidor::ResultadoDoProcesso::Fim;
  // A descriptor of this process without close-on-exec: the child must not get it.
  const int herdavel = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(herdavel, 0);
  // The child shell tests /proc/$$/fd/N for this number, and N exists there only if the descriptor
  // was inherited.
  const std::string fd = std::to_string(herdavel);
  std::string megabyte;
  // Counting numbers are appended until the text passes 1 MiB, so the echo case moves more than a
  // megabyte each way.
  for (int i = 0; megabyte.size() < 1024 * 1024; ++i) megabyte += std::to_string(i) + " ";
  struct Caso {
    std::string nome, script, entrada;
    Fim fim;
    std::string saida;
  };
  // Covers each Fim. Concluido returns the output. TempoEsgotado comes at 700 ms. Falhou covers a
  // closed stdout while the child lives on, and exit status 3, whose partial output is dropped.
  // SaidaGrande covers 3,000,000 bytes against the 2,097,152-byte cap.
  const Caso casos[] = {
      {"ecoa a entrada", "cat", megabyte, Fim::Concluido, megabyte},
      {"sem entrada", "printf ok", "", Fim::Concluido, "ok"},
      {"descritores", "[ -e /proc/$$/fd/" + fd + " ] && echo herdou || echo limpo", "",
       Fim::Concluido, "limpo\n"},
      {"demora", "sleep 20", "", Fim::TempoEsgotado, ""},
      {"fecha a saída e demora", "exec 1>&-; sleep 20", "", Fim::Falhou, ""},
      {"saída grande", "head -c 3000000 /dev/zero", "", Fim::SaidaGrande, ""},
      {"falha", "echo parcial; exit 3", "", Fim::Falhou, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto inicio = std::chrono::steady_clock::now();
    // Every case runs under the same 700 ms deadline and a 2 * 1024 * 1024 = 2,097,152-byte output
    // cap.
    const auto r = servidor::ExecutaComPrazo("/bin/sh", {"-c", c.script}, c.entrada,
                                             std::chrono::milliseconds(700), 2 * 1024 * 1024);
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_EQ(r.fim, c.fim);
    EXPECT_EQ(r.saida, c.saida);
    // Killed at its deadline, not when it would have ended.
    EXPECT_LT(segundos, 5.0);
  }
  ::close(herdavel);
  // A program that cannot be started ends as Falhou as well.
  EXPECT_EQ(servidor::ExecutaComPrazo("/nao/existe", {}, "", std::chrono::seconds(2), 100).fim,
            Fim::Falhou);
}

TEST(ConversaoEmProcesso, EntradaDoFilhoLidaDeVolta) {
  std::string html, titulo;
  // The pairs cover plain text, two empty fields, newlines inside both fields, and an embedded
  // NUL. The explicit length 8 keeps the \0 that a C string would cut.
  for (const auto& [h, t] :
       std::vector<std::pair<std::string, std::string>>{{"<p>a</p>", "Título"},
                                                        {"", ""},
                                                        {"x\ny", "12\n34"},
                                                        {std::string("<p>\0</p>", 8), ""}}) {
    // EntradaDaConversao builds the child's input, and LeEntradaDaConversao must restore both
    // fields exactly.
    ASSERT_TRUE(servidor::LeEntradaDaConversao(servidor::EntradaDaConversao(h, t), html, titulo));
    EXPECT_EQ(html, h);
    EXPECT_EQ(titulo, t);
  }
  // Each malformed input must make LeEntradaDaConversao return false.
  for (const std::string ruim : {"", "\n", "x\nabc", "5\nabc", "-1\nabc", "99999999999999\nab"})
    EXPECT_FALSE(servidor::LeEntradaDaConversao(ruim, html, titulo)) << ruim;
}

#ifdef TRELIX_COM_PDF
// A report of unbroken runs just under the refused length: each costs the text layout tens of
// milliseconds, so a few dozen take seconds.
std::string RelatorioLento(int sequencias) {
  std::string html = "<p>\n";
  for (int i = 0; i < sequencias; ++i)
    html += std::string(servidor::kSequenciaSemQuebraMaxima - 1, 'A') + " ";
  return html + "</p>";
}

TEST(ConversaoEmProcesso, ConversaoQuePassaDoLimiteEInterrompidaELiberaOConversor) {
  PastaDeTeste pasta;
  // Conversions run in a child of TRELIX_SERVER_BIN that gets 1000 ms each.
  ServidorComConversor s(pasta(), servidor::RenderizadorEmProcesso(
                                      TRELIX_SERVER_BIN, std::chrono::milliseconds(1000)));
  // Far more work than the limit on any machine (80 runs took 1.2 to 5 s here, by load), and
  // still under the 4 MiB a request may carry once encoded.
  const std::string lento = RelatorioLento(300);
  ASSERT_LE(servidor::MaiorSequenciaSemQuebra(lento), servidor::kSequenciaSemQuebraMaxima);
  const auto inicio = std::chrono::steady_clock::now();
  const std::string r =
      Posta(s.porta, servicos::CorpoDoPedidoDeConversao(1, lento, "ABCDEFGHJK.pdf"));
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("conversão interrompida após %.2f s (limite 1 s)\n", segundos);
  // Over the limit, the reply is a 422 with ERR-PDF and a reason saying the 1 s limit was passed.
  EXPECT_TRUE(ComecaCom(r, "422 <p>ERR-PDF</p>")) << r.substr(0, 300);
  EXPECT_NE(r.find("passou de 1 s e foi interrompida"), std::string::npos) << r.substr(0, 160);
  // Finishing within 4.5 s shows that the child was stopped near its limit and not left to finish.
  EXPECT_LT(segundos, 4.5);
  // Nothing kept under its name, which is free again; the converter takes the next request.
  EXPECT_EQ(s.conversor->Arquivo("ABCDEFGHJK.pdf").status, 404);
  const auto destino = pasta() / "depois.pdf";
  const auto depois = servicos::ConverteRemotamente(s.Endereco(), 1, Html(), destino);
  ASSERT_TRUE(depois.ok) << depois.motivo;
  EXPECT_TRUE(ComecaCom(LeArquivo(destino), "%PDF-"));
  // The same name is accepted again with 200, so the interrupted conversion no longer holds it.
  EXPECT_EQ(Posta(s.porta, servicos::CorpoDoPedidoDeConversao(1, "<p>a</p>", "ABCDEFGHJK.pdf")),
            "200 <p>OK-PDF</p>");
}

// The executable as an operator runs it converts in a child of its own image.
TEST(ConversaoEmProcesso, OExecutavelConverteNumProcessoFilho) {
  PastaDeTeste pasta;
  // Port 0 lets the executable pick a free port, which Porta reports; PrimeiraLinha explains a
  // failed start.
  Executavel servidor({"--port", "0", "--data-dir", kPaginas.string()});
  ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
  const auto destino = pasta() / "executavel.pdf";
  const auto r = servicos::ConverteRemotamente(
      *servicos::InterpretaEndereco("http://127.0.0.1:" + std::to_string(servidor.Porta())), 1,
      Html(), destino);
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_TRUE(ComecaCom(LeArquivo(destino), "%PDF-"));
  // After SIGTERM, the process must exit with status 0.
  EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
}
#endif

#ifdef TRELIX_COM_PDF
TEST(ConversorPdf, ComORenderizadorDoPrograma) {
  // Called before any rendering with the program's real renderer.
  pdf::GarantaAplicacaoGrafica();
  PastaDeTeste pasta;
  ServidorComConversor s(pasta(), [](const std::string& html, const std::string& titulo) {
    // The title goes to the left header and to the document title; the right header stays empty.
    return pdf::RenderizaPDF(html, {.esquerda = titulo, .direita = "", .titulo = titulo});
  });
  const auto destino = pasta() / "real.pdf";
  const auto r = servicos::ConverteRemotamente(s.Endereco(), 1, Html(), destino);
  ASSERT_TRUE(r.ok) << r.motivo;
  ASSERT_TRUE(ComecaCom(LeArquivo(destino), "%PDF-"));
  // Skipped when pdftotext is not on PATH; the PDF header check above has already run.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP();
  const auto txt = pasta() / "real.txt";
  ASSERT_EQ(std::system(("pdftotext '" + destino.string() + "' '" + txt.string() + "'").c_str()),
            0);
  // The extracted text holds "AS = 8.235 cm²", so the real renderer kept the non-ASCII text.
  EXPECT_NE(LeArquivo(txt).find("AS = 8.235 cm²"), std::string::npos) << LeArquivo(txt);
}

TEST(ConversorPdf, ImagensDaMaquinaNaoEntramNoPDF) {
  pdf::GarantaAplicacaoGrafica();
  PastaDeTeste pasta;
  // A picture of this machine with a size no report drawing has: its image object in the PDF
  // would carry "/Width 37".
  const auto imagem = pasta() / "segredo.png";
  // A 37 × 53 image: the size named above, which an embedded copy would show as "/Width 37".
  QImage segredo(37, 53, QImage::Format_RGB32);
  segredo.fill(Qt::red);
  ASSERT_TRUE(segredo.save(QString::fromStdString(imagem.string()), "PNG"));
  ServidorComConversor s(pasta(), [](const std::string& html, const std::string& titulo) {
    return pdf::RenderizaPDF(html, {.esquerda = titulo, .direita = "", .titulo = titulo});
  });
  for (const std::string& origem : {imagem.string(), "file://" + imagem.string()}) {
    SCOPED_TRACE(origem);
    const auto destino = pasta() / "com-imagem.pdf";
    const auto r = servicos::ConverteRemotamente(
        s.Endereco(), 1, "<html><body><p>Relatório</p><img src=\"" + origem + "\"></body></html>",
        destino);
    ASSERT_TRUE(r.ok) << r.motivo;
    const std::string bytes = LeArquivo(destino);
    ASSERT_TRUE(ComecaCom(bytes, "%PDF-"));
    EXPECT_EQ(bytes.find("/Width 37"), std::string::npos);
    // Removed after each pass, so the second pass cannot read the first one's PDF.
    std::filesystem::remove(destino);
  }
}
#endif

}  // namespace
}  // namespace trelix::testes
