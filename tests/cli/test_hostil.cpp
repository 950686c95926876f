// Hostile input through trelix-cli: every registered module, every panel, every field, typed with
// letters, broken numbers, blanks, NaN/inf, huge and tiny numbers, negative sizes and odd Unicode.
// The runs must end with 0, 1 or 2, write valid JSON, never print "nan"/"inf", and finish.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "cli/comandos.h"
#include "core/catalogo.h"
#include "core/execucao.h"
#include "core/painel.h"
#include "modules/registro.h"

using namespace trelix;

namespace {

// Stops the whole program, naming the run, when one run takes longer than this: a hang must not
// pass as a slow test. Generous for the sanitizer build on a busy machine.
constexpr auto kLimiteDeUmaExecucao = std::chrono::seconds(60);

class Vigia {
 public:
  Vigia() : fio_([this] { Vigia::Laco(); }) {}
  ~Vigia() {
    fim_ = true;
    fio_.join();
  }
  void Comeca(const std::string& caso) {
    std::lock_guard<std::mutex> l(m_);
    caso_ = caso;
    inicio_ = std::chrono::steady_clock::now();
    ativo_ = true;
  }
  std::chrono::duration<double> Termina() {
    std::lock_guard<std::mutex> l(m_);
    ativo_ = false;
    return std::chrono::steady_clock::now() - inicio_;
  }

 private:
  void Laco() {
    while (!fim_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::lock_guard<std::mutex> l(m_);
      if (ativo_ && std::chrono::steady_clock::now() - inicio_ > kLimiteDeUmaExecucao) {
        std::fprintf(stderr, "TRAVOU: %s\n", caso_.c_str());
        std::fflush(stderr);
        std::_Exit(3);
      }
    }
  }
  std::mutex m_;
  std::string caso_;
  std::chrono::steady_clock::time_point inicio_;
  bool ativo_ = false;
  std::atomic<bool> fim_{false};
  std::thread fio_;
};

// Texts an engineer's keyboard, a paste or a script can put in a field.
const std::vector<std::string> kTextosHostis = {
    "abc",
    "1.2.3",
    "",
    " ",
    "\t",
    "  12  ",
    "1,5",
    "12a",
    "1e",
    ".",
    "-",
    "+5",
    "0x10",
    "NaN",
    "-nan",
    "inf",
    "-Infinity",
    "1e308",
    "-1e308",
    "1e400",
    "1e-300",
    "4.9e-324",
    "0",
    "-0",
    "-20",
    "-1e-9",
    "99999999999999999999",
    std::string(400, '9'),
    "\xEF\xBC\x91\xEF\xBC\x92",  // fullwidth "12"
    "\xE2\x88\x92"
    "20",          // minus sign U+2212
    "12\xC2\xA0",  // no-break space
    "\xE2\x80\x8B"
    "12",                // zero-width space
    "\xD9\xA3\xD9\xA4",  // Arabic-Indic "34"
    "\xE2\x80\xAE"
    "21",                        // right-to-left override
    "\xF0\x9F\x98\x80",          // emoji
    "\xFF\xFE\xC3",              // not UTF-8
    "\xC3\xA9\xC3\x87\xC3\x83",  // "éÇÃ"
};
const std::vector<std::string> kEscolhasHostis = {"-2",  "999999", "abc",      "",
                                                  "1.5", "1e3",    "\xD9\xA1", "-0"};
const std::vector<std::string> kChavesHostis = {"2", "-1", "sim", "", "\xEF\xBC\x91"};
const std::vector<std::string> kGradesHostis = {"a,b;c,d",
                                                ";;;;",
                                                ",,,",
                                                "1e308,1e308;1e308,1e308",
                                                "-1,-1;-1,-1",
                                                "nan,inf;-inf,0",
                                                "0,0;0,0",
                                                "\xFF,\xFE",
                                                std::string(200, ';'),
                                                "1,2,3,4,5,6,7,8,9,10,11,12"};

const std::vector<std::string>& ValoresPara(TipoDeControle t) {
  switch (t) {
    case TipoDeControle::Combo:
    case TipoDeControle::SpinBox:
      return kEscolhasHostis;
    case TipoDeControle::Switch:
    case TipoDeControle::CheckBox:
      return kChavesHostis;
    case TipoDeControle::Grade:
      return kGradesHostis;
    default:
      return kTextosHostis;
  }
}

// A number written out as nan or inf, in any case, as a word of its own.
bool TemNaoNumero(const std::string& texto) {
  static const std::regex kNaoNumero("(^|[^A-Za-z])[-+]?(nan|inf|infinity)([^A-Za-z]|$)",
                                     std::regex::icase);
  return std::regex_search(texto, kNaoNumero);
}

std::string SemODigitado(std::string s, const std::string& digitado) {
  std::vector<std::string> partes = {digitado};
  std::string parte;
  for (char c : digitado + ";") {
    if (c == ';' || c == ',') {
      if (!parte.empty()) partes.push_back(parte);
      parte.clear();
    } else {
      parte += c;
    }
  }
  for (const auto& p : partes)
    if (!p.empty())
      for (size_t i; (i = s.find(p)) != std::string::npos;) s.erase(i, p.size());
  return s;
}

// Every string and number of a JSON answer: strings without nan/inf, no null where a value was
// written (nlohmann writes a non-finite double as null).
void VerificaJson(const nlohmann::json& j, const std::string& digitado, const std::string& onde,
                  std::vector<std::string>& problemas) {
  if (j.is_null()) {
    problemas.push_back(onde + ": null (número não finito)");
  } else if (j.is_number_float()) {
    if (!std::isfinite(j.get<double>())) problemas.push_back(onde + ": número não finito");
  } else if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The typed text itself may be quoted back (a notice, a grid rewritten with the typed cells);
    // only what the program wrote counts.
    s = SemODigitado(s, digitado);
    if (TemNaoNumero(s)) problemas.push_back(onde + ": " + s.substr(0, 200));
  } else if (j.is_object()) {
    for (const auto& [k, v] : j.items()) VerificaJson(v, digitado, onde + "." + k, problemas);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i)
      VerificaJson(j[i], digitado, onde + "[" + std::to_string(i) + "]", problemas);
  }
}

struct Execucao {
  int codigo = -1;
  std::string out, err;
};

std::string Mostra(const std::vector<std::string>& args) {
  std::string r = "trelix-cli";
  for (const auto& a : args) r += " '" + a + "'";
  return r;
}

struct Contagem {
  int execucoes = 0, prontas = 0, interrompidas = 0, usoIncorreto = 0, instabilidades = 0,
      errosDeArquivo = 0;
  double maisLonga = 0;
  std::map<std::string, int> instabilidadePorValor;
  std::string qualMaisLonga;
};

// Runs one command line and checks everything a caller relies on; returns the faults found.
std::vector<std::string> RodaEVerifica(Vigia& vigia, const std::vector<std::string>& args,
                                       const std::string& digitado, bool campoDeTexto,
                                       Contagem& n) {
  std::vector<std::string> problemas;
  std::ostringstream out, err;
  vigia.Comeca(Mostra(args));
  const int codigo = cli::ExecutaCli(args, out, err);
  const double segundos = vigia.Termina().count();
  ++n.execucoes;
  if (segundos > n.maisLonga) {
    n.maisLonga = segundos;
    n.qualMaisLonga = Mostra(args);
  }
  const std::string o = out.str(), e = err.str();

  if (codigo == cli::kSaidaConcluida) ++n.prontas;
  if (codigo == cli::kSaidaInterrompida) ++n.interrompidas;
  if (codigo == cli::kSaidaUso) ++n.usoIncorreto;
  if (codigo == cli::kSaidaArquivo) ++n.errosDeArquivo;
  if (codigo != 0 && codigo != 1 && codigo != 2 && codigo != cli::kSaidaArquivo)
    problemas.push_back("saída " + std::to_string(codigo));
  // Whatever a field of text holds, it is the run's business, never a usage error.
  if (campoDeTexto && codigo == cli::kSaidaUso) problemas.push_back("erro de uso: " + e);
  if (e.find("Erro inesperado") != std::string::npos) problemas.push_back("exceção: " + e);

  if (codigo == cli::kSaidaUso || codigo == cli::kSaidaArquivo) {
    if (!o.empty()) problemas.push_back("erro de uso com saída: " + o.substr(0, 200));
    if (e.rfind("Erro: ", 0) != 0) problemas.push_back("erro de uso sem motivo: " + e);
  } else {
    try {
      const nlohmann::json j = nlohmann::json::parse(o);
      if (!j.is_object() || !j.contains("memoria") || !j.contains("avisos"))
        problemas.push_back("JSON sem memoria/avisos");
      VerificaJson(j, digitado, "$", problemas);
      if (o.find("INSTABILIDADE") != std::string::npos) {
        ++n.instabilidades;
        ++n.instabilidadePorValor[digitado];
      }
      if (codigo == cli::kSaidaInterrompida && j["avisos"].empty() && j["mensagens"].empty())
        problemas.push_back("interrompido sem aviso nem mensagem");
    } catch (const nlohmann::json::exception& ex) {
      problemas.push_back(std::string("JSON inválido: ") + ex.what());
    }
  }
  if (TemNaoNumero(SemODigitado(e, digitado))) problemas.push_back("nan/inf no erro: " + e);
  for (auto& p : problemas) p = Mostra(args) + "\n    " + p;
  return problemas;
}

void Relata(const char* titulo, const Contagem& n, size_t falhas) {
  std::printf(
      "%s: %d execuções (%d prontas, %d interrompidas, %d erros de uso; %d com INSTABILIDADE), "
      "%zu falhas; a mais longa %.3f s: %s\n",
      titulo, n.execucoes, n.prontas, n.interrompidas, n.usoIncorreto, n.instabilidades, falhas,
      n.maisLonga, n.qualMaisLonga.c_str());
  std::string porValor;
  for (const auto& [valor, k] : n.instabilidadePorValor)
    porValor += " '" + valor.substr(0, 12) + "':" + std::to_string(k);
  if (!porValor.empty()) std::printf("  INSTABILIDADE por texto digitado:%s\n", porValor.c_str());
}

// A complete, sensible set of inputs per module, so that a hostile text in one field reaches the
// calculation instead of stopping at the check for empty fields. Modules without an entry start
// from their empty edits typed as "1" and unchosen lists on their first item.
const std::map<std::string, std::vector<std::string>>& Exemplos() {
  static const std::map<std::string, std::vector<std::string>> exemplos = {
      {"FR", {"FR_cTipoAco=1", "FR_eFck=250", "FR_eBw=20", "FR_eH=50", "FR_eD1=5", "FR_eMk=10000"}},
      {"C", {"C_cTipoAco=1", "C_eFck=250", "C_eBw=20", "C_eH=50", "C_eD1=5", "C_eVk=10000"}},
      {"FT",
       {"FT_cTipoAco=1", "FT_eFck=250", "FT_eBw=20", "FT_eBf=80", "FT_eH=50", "FT_eHf=10",
        "FT_eD1=5", "FT_eMk=10000"}},
      {"T",
       {"T_cTipoAco=1", "T_eFck=250", "T_eBw=20", "T_eH=50", "T_eD1=5", "T_eVk=5000", "T_eTk=500"}},
      {"LM",
       {"LM_cTipoAco=1", "LM_eFck=250", "LM_eLx=400", "LM_eLy=500", "LM_eH=10", "LM_eD1=2",
        "LM_eG=200", "LM_eQ=150", "rC1=1"}},
      {"P",
       {"P_eFck=250", "P_eHxx=20", "P_eHyy=40", "P_eLe=280", "P_eCnom=3", "P_eNsk=50",
        "P_eMxxTopo=1000", "P_eMxxBase=1000", "P_eMyyTopo=500", "P_eMyyBase=500",
        "P_rXX_RotulaRotula=1", "P_rYY_RotulaRotula=1"}},
      {"FOC",
       {"FO_cTipoAco=1", "FO_eFck=250", "FO_eBw=20", "FO_eH=50",
        "FO_grdArm=-6,-21;6,-21;6,21;-6,21", "FO_eFzk=10000", "FO_eMx=3000", "FO_eMy=1000"}},
      {"S",
       {"S_cTipoAco=1", "S_eFck=250", "S_eAp=20", "S_eBp=40", "S_eFzk=50", "S_eMkXX=0", "S_eMkYY=0",
        "S_eTadm=3", "S_eAs=150", "S_eBs=170", "S_eHt=50", "S_eH0=25"}},
      {"MD",
       {"MD_eFck=250", "MD_eBw=20", "MD_eH=50", "MD_eD1=5", "MD_eAreaAcoTracionado=8",
        "MD_eAreaAcoComprimido=0", "MD_rModeloA=1", "MD_P=1000", "MD_Q=500", "MD_L=500", "MD_A=100",
        "MD_B=100"}},
  };
  return exemplos;
}

std::string Prefixo(int modulo) {
  std::string p(Catalogo()[modulo].prefixo);
  if (!p.empty()) p.pop_back();
  return p;
}

// The command line of the module's example (first panel) or of its panel of ones.
std::vector<std::string> Exemplo(int modulo, size_t indice, const Painel& painel) {
  std::vector<std::string> args = {"calcular", std::to_string(modulo), "--painel",
                                   std::to_string(indice), "--json"};
  auto e = Exemplos().find(Prefixo(modulo));
  if (indice == 0 && e != Exemplos().end()) {
    for (const auto& c : e->second) args.insert(args.end(), {"--campo", c});
    return args;
  }
  for (const ItemDoPainel* item : painel.Controles()) {
    if (item->tipo == TipoDeControle::Edit && item->padrao.empty() && !item->textoLivre)
      args.insert(args.end(), {"--campo", item->nome + "=1"});
    if (item->tipo == TipoDeControle::Combo && item->padrao == "-1" && !item->itens.empty())
      args.insert(args.end(), {"--campo", item->nome + "=0"});
  }
  return args;
}

std::vector<const ItemDoPainel*> CamposDe(const Painel& painel) {
  std::vector<const ItemDoPainel*> r;
  for (const ItemDoPainel* item : painel.Controles())
    if (item->tipo != TipoDeControle::Figura && item->tipo != TipoDeControle::Botao &&
        item->tipo != TipoDeControle::Cabecalho)
      r.push_back(item);
  return r;
}

void Acumula(std::vector<std::string>& todas, std::vector<std::string> novas) {
  for (auto& p : novas) todas.push_back(std::move(p));
}

void Falha(const std::vector<std::string>& problemas) {
  std::string texto;
  for (size_t i = 0; i < problemas.size() && i < 40; ++i) texto += problemas[i] + "\n";
  ADD_FAILURE() << problemas.size() << " falhas (até 40 abaixo):\n" << texto;
}

// The examples themselves run to the end: otherwise the hostile texts below would only meet the
// check for empty fields.
TEST(EntradaHostil, TheExamplesRunToTheEnd) {
  Vigia vigia;
  for (int modulo : ModulosDisponiveis()) {
    if (!Exemplos().count(Prefixo(modulo))) continue;
    const auto args = Exemplo(modulo, 0, *ModuloRegistrado(modulo)->painel);
    Contagem n;
    const auto problemas = RodaEVerifica(vigia, args, "", true, n);
    EXPECT_TRUE(problemas.empty()) << problemas.front();
    EXPECT_EQ(n.prontas, 1) << Mostra(args);
  }
}

TEST(EntradaHostil, EachFieldOfEveryModuleTakesEveryHostileText) {
  ASSERT_FALSE(ModulosDisponiveis().empty());
  Vigia vigia;
  Contagem n;
  std::vector<std::string> problemas;
  for (int modulo : ModulosDisponiveis()) {
    const std::vector<PainelDoModulo> paineis = ModuloRegistrado(modulo)->Paineis();
    for (size_t p = 0; p < paineis.size(); ++p) {
      const std::vector<std::string> exemplo = Exemplo(modulo, p, *paineis[p].painel);
      for (const ItemDoPainel* item : CamposDe(*paineis[p].painel)) {
        const bool texto = item->tipo == TipoDeControle::Edit;
        for (const std::string& valor : ValoresPara(item->tipo)) {
          // The hostile text is typed last, over the example's value.
          std::vector<std::string> args = exemplo;
          args.insert(args.end(), {"--campo", item->nome + "=" + valor});
          Acumula(problemas, RodaEVerifica(vigia, args, valor, texto, n));
        }
      }
    }
  }
  Relata("campo a campo", n, problemas.size());
  if (!problemas.empty()) Falha(problemas);
}

// The same hostile number in every edit of a panel at once, in both unit systems: checks the
// paths where one bad value meets another (a zero width and a huge load, ...).
TEST(EntradaHostil, AllEditsOfAPanelHoldTheSameHostileNumber) {
  const std::vector<std::string> numeros = {"0",    "-1",   "-20",      "1e308", "1e-300",
                                            "1e-9", "1e12", "4.9e-324", "abc",   ""};
  Vigia vigia;
  Contagem n;
  std::vector<std::string> problemas;
  for (int modulo : ModulosDisponiveis()) {
    const std::vector<PainelDoModulo> paineis = ModuloRegistrado(modulo)->Paineis();
    for (size_t p = 0; p < paineis.size(); ++p) {
      for (const std::string& valor : numeros) {
        for (bool si : {false, true}) {
          if (si && paineis[p].painel->unidadesSI.empty()) continue;
          std::vector<std::string> args = Exemplo(modulo, p, *paineis[p].painel);
          if (si) args.push_back("--si");
          for (const ItemDoPainel* item : CamposDe(*paineis[p].painel)) {
            if (item->tipo != TipoDeControle::Edit || item->textoLivre) continue;
            args.push_back("--campo");
            args.push_back(item->nome + "=" + valor);
          }
          Acumula(problemas, RodaEVerifica(vigia, args, valor, true, n));
        }
      }
    }
  }
  Relata("todos os campos", n, problemas.size());
  if (!problemas.empty()) Falha(problemas);
}

// The command line itself: unknown modules, options and malformed --campo are usage errors.
TEST(EntradaHostil, MalformedCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string>> casos = {
      {"calcular"},
      {"calcular", ""},
      {"calcular", "0"},
      {"calcular", "-1"},
      {"calcular", "99"},
      {"calcular", "\xFF\xFE"},
      {"calcular", "FR", "--campo"},
      {"calcular", "FR", "--campo", "="},
      {"calcular", "FR", "--campo", "=1"},
      {"calcular", "FR", "--campo", "FR_eNaoExiste=1"},
      {"calcular", "FR", "--campo", "\xC3\xA9=1"},
      {"calcular", "FR", "--painel", "99"},
      {"calcular", "FR", "--painel", "-1"},
      {"calcular", "FR", "--formato", "doc"},
      {"campos", "\xE2\x80\xAE"},
      {"--naoexiste"},
      {std::string(10000, 'x')},
  };
  Vigia vigia;
  Contagem n;
  std::vector<std::string> problemas;
  for (const auto& args : casos) {
    Acumula(problemas, RodaEVerifica(vigia, args, "", false, n));
    if (n.usoIncorreto != n.execucoes) {
      problemas.push_back(Mostra(args) + "\n    não foi erro de uso");
      n.usoIncorreto = n.execucoes;
    }
  }
  // Files that are not there: a file error, with its own exit code (these two were usage errors
  // while the two shared code 2).
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"calcular", "FR", "--entrada", "/nao/existe.json"},
        {"calcular", "FR", "--dados", "/nao/existe.dat"}}) {
    const int antes = n.errosDeArquivo;
    Acumula(problemas, RodaEVerifica(vigia, args, "", false, n));
    if (n.errosDeArquivo != antes + 1)
      problemas.push_back(Mostra(args) + "\n    não foi erro de arquivo");
  }
  Relata("linhas de comando", n, problemas.size());
  if (!problemas.empty()) Falha(problemas);
}

}  // namespace
