// Module 7, columns: the complete output of many runs (memory, summary, notices, named values,
// cards, tables, drawings, the result kept for the window and the search's progress) compared
// byte for byte with data/pilar_memorias.txt. Any change in what a run writes shows here as the
// first differing line. TRELIX_REGRAVA_REFERENCIAS=1 rewrites the file from the current code (and
// fails, so that a rewrite is reviewed).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/execucao.h"
#include "modules/columns/pilar.h"
#include "tests/comum/golden.h"
#include "tests/modules/columns/exemplo_pilar.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

using pilares::teste::Campos;
using pilares::teste::Exemplo;

// A named set of panel fields. interromper sets the state's cancellation flag before the run, and
// the "interrompido" case is the only one that turns it on.
struct Caso {
  std::string nome;
  Campos campos;
  bool interromper = false;
};

// Shorthands for the shared golden-test helpers. Every writer below formats numbers, line breaks,
// colours and end states through these alone, so the same value always prints the same text.
const auto N = trelix::teste::Numero;
const auto Escapa = trelix::teste::EscapaQuebras;
const auto Cor_ = trelix::teste::TextoDaCor;
const auto Fim_ = trelix::teste::NomeDoFim;
using trelix::teste::Digesto;

// Colour, width, then "t" for a dashed line or "c" for a continuous one.
std::string Traco_(const Traco& t) {
  return Cor_(t.cor) + "/" + N(t.largura) + (t.tracejado ? "/t" : "/c");
}
std::string Ponto_(const Ponto& p) {
  return N(p.x) + ";" + N(p.y);
}
std::string Pontos_(const std::vector<Ponto>& ps) {
  std::string r;
  for (const Ponto& p : ps) r += Ponto_(p) + " ";
  return r;
}

// Each kind of primitive gets its own leading tag (L, PL, PG, C, A, T), so two kinds with similar
// coordinates never print alike. An optional fill or outline prints "-" when absent, which keeps
// absence apart from any colour. The final else takes every alternative not matched above and
// reads it with a text's members.
std::string Primitiva_(const Primitiva& pr) {
  return std::visit(
      [](const auto& x) -> std::string {
        using Tipo = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<Tipo, trelix::Linha>)
          return "L " + Ponto_(x.a) + " " + Ponto_(x.b) + " " + Traco_(x.traco);
        else if constexpr (std::is_same_v<Tipo, Poligonal>)
          return "PL " + Pontos_(x.pontos) + Traco_(x.traco);
        else if constexpr (std::is_same_v<Tipo, Poligono>)
          return "PG " + Pontos_(x.pontos) +
                 (x.preenchimento ? Cor_(*x.preenchimento) : std::string("-")) + " " +
                 (x.contorno ? Traco_(*x.contorno) : std::string("-"));
        else if constexpr (std::is_same_v<Tipo, Circulo>)
          return "C " + Ponto_(x.centro) + " " + N(x.raio) + " " +
                 (x.preenchimento ? Cor_(*x.preenchimento) : std::string("-")) + " " +
                 (x.contorno ? Traco_(*x.contorno) : std::string("-"));
        else if constexpr (std::is_same_v<Tipo, Arco>)
          return "A " + Ponto_(x.centro) + " " + N(x.raio) + " " + N(x.inicio) + " " + N(x.fim) +
                 " " + Traco_(x.traco);
        else
          return "T " + Ponto_(x.posicao) + " " + x.texto + " " + N(x.altura) + " " +
                 std::to_string(static_cast<int>(x.ancora)) + " " + Cor_(x.cor) +
                 (x.negrito ? " n " : " - ") + N(x.rotacao);
      },
      pr);
}

// The name, title and item count stay readable. Everything else, meaning the view, background,
// each primitive in order and any exploration data, goes into one digest. A difference then shows
// which drawing changed, but not which item.
std::string Desenho_(const Desenho& d) {
  Digesto g;
  g.Texto(d.nome);
  g.Texto(d.titulo);
  // The four view bounds are digested as one string with no separator.
  g.Texto(N(d.vista.xMin) + N(d.vista.yMin) + N(d.vista.xMax) + N(d.vista.yMax));
  g.Texto(Cor_(d.fundo));
  for (const Primitiva& p : d.itens) g.Texto(Primitiva_(p));
  if (d.exploracao) {
    g.Texto(Pontos_(d.exploracao->pontos));
    g.Texto(d.exploracao->rotuloX + d.exploracao->rotuloY + d.exploracao->unidade +
            d.exploracao->formato);
  }
  return d.nome + " | " + d.titulo + " | itens " + std::to_string(d.itens.size()) + " | " + g.Hex();
}

void EscreveResultadoDoPilar(std::ostream& o, const ResultadoDoPilar& r) {
  // Booleans are streamed as 0 or 1, since the stream is left in its default format.
  o << "pilar.esforcosProntos: " << r.esforcosProntos << "\n";
  const EsforcosDoPilar& e = r.esforcos;
  o << "pilar.esforcos: Nsd " << N(e.Nsd) << " GamaN " << N(e.GamaN) << " M1DMin "
    << N(e.M1DMinimoX) << " " << N(e.M1DMinimoY) << " AlfaB " << N(e.AlfaBx) << " " << N(e.AlfaBy)
    << " Lambda " << N(e.LambdaX) << " " << N(e.LambdaY) << " Lambda1 " << N(e.Lambda1X) << " "
    << N(e.Lambda1Y) << " 2a " << e.SegundaOrdemX << e.SegundaOrdemY << " MdTot " << N(e.MdTotX)
    << " " << N(e.MdTotY) << " L " << N(e.L) << "\n";
  // Three sections per direction: top, intermediate and base.
  for (int s = 0; s < 3; ++s)
    o << "pilar.Md." << s << ": " << N(e.MdX[s]) << " " << N(e.MdY[s]) << "\n";
  const CriteriosDeArranjo& k = r.criterios;
  o << "pilar.criterios: " << N(k.Hx) << " " << N(k.Hy) << " " << N(k.Cnom) << " " << N(k.distMin)
    << " " << N(k.distMax) << " " << N(k.fatorBitola) << " " << N(k.TaxaMinima) << " "
    << N(k.taxaMaxima) << " " << N(k.fck) << " " << N(k.fyk) << " " << N(k.gamaC) << " "
    << N(k.gamaS) << " " << k.barrasAdicionais << " " << k.grampos << k.solucoesAdicionais << "\n";
  o << "pilar.candidatos: " << r.candidatos << "\n";
  for (const TSolucaoFOC& s : r.solucoes) {
    Digesto g;
    // Bar coordinates are digested x first, then y, so the same bars listed in another order give
    // a different hex.
    for (double x : s.xBarrasFOC) g.Texto(N(x));
    for (double y : s.yBarrasFOC) g.Texto(N(y));
    o << "pilar.solucao: " << s.n << " " << s.nXX << " " << s.nYY << " " << N(s.Bitola) << " "
      << N(s.DistXX) << " " << N(s.DistYY) << " " << N(s.Taxa) << " " << N(s.ASnec) << " "
      << g.Hex() << "\n";
  }
  for (const auto& linha : r.estribos) {
    o << "pilar.estribos:";
    for (const auto& c : linha) o << " [" << c << "]";
    o << "\n";
  }
}

void EscreveResultadoDoModulo(std::ostream& o, const ResultadoDoModulo& m) {
  for (const ValorNomeado& v : m.valores)
    o << "valor: " << v.nome << " = " << N(v.valor) << " " << v.unidade << "\n";
  for (const CampoReescrito& c : m.camposReescritos) {
    o << "campo: " << c.nome << " = " << Escapa(c.texto);
    // The optional table cells follow the text, with each row opened by " |".
    if (c.celulas)
      for (const auto& linha : *c.celulas) {
        o << " |";
        for (const auto& x : linha) o << " [" << x << "]";
      }
    o << "\n";
  }
  for (const Desenho& d : m.desenhos) o << "desenho: " << Desenho_(d) << "\n";
  // A table is printed only by name, title and row count, while its full TabelaEmTexto rendering
  // goes into the digest.
  for (const Tabela& t : m.tabelas) {
    Digesto g;
    g.Texto(TabelaEmTexto(t));
    o << "tabela: " << t.nome << " | " << t.titulo << " | linhas " << t.linhas.size() << " | "
      << g.Hex() << "\n";
  }
  // The cards are long (items, values, detail lines, a diagram each): one digest per card.
  for (const Solucao& s : m.solucoes) {
    Digesto g;
    for (const auto& [legenda, texto] : s.itens) g.Texto(legenda + "=" + texto);
    for (const ValorNomeado& v : s.valores) g.Texto(v.nome + "=" + N(v.valor) + v.unidade);
    g.Texto(Pontos_(s.barras) + N(s.bitola));
    if (s.diagrama) g.Texto(Desenho_(*s.diagrama));
    for (const std::string& l : s.detalhe) g.Texto(l);
    o << "cartao: " << s.titulo << " | economia " << N(s.economia) << " | atende " << s.atende
      << " | desenho " << s.desenho << " | itens " << s.itens.size() << " | valores "
      << s.valores.size() << " | detalhe " << s.detalhe.size() << " | " << g.Hex() << "\n";
  }
}

// Runs a case in the panel's usual units or, with the units switch turned as the user turns it,
// in SI, and writes everything the run produced.
void EscreveCaso(std::ostream& o, const Caso& caso, bool si) {
  // Each case builds its own inputs, services, state and result, so nothing carries from one case
  // to the next.
  const Painel& painel = PainelPilar();
  Entradas e = trelix::teste::DigitaNoPainel(painel, caso.campos, si, caso.nome);
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  // 7 is the columns module's number, as given in the file header.
  estado.ModuloAtual = 7;
  estado.InterromperCalculos = caso.interromper;
  ResultadoDoPilar pilar;
  // Both the count and a digest of every callback are kept in call order, so a dropped report and
  // a changed report both show.
  int buscas = 0, progressos = 0;
  Digesto dBusca, dProgresso;
  AcompanhamentoDaBusca acomp{.progresso = [&](const ProgressoDaBusca& p) {
    ++buscas;
    dBusca.Texto(std::to_string(p.candidatos) + "," + std::to_string(p.solucoes) + "," +
                 std::to_string(p.indiceBitola) + "," + std::to_string(p.totalBitolas));
  }};
  OpcoesDaExecucao opcoes{.progresso = [&](double fracao, const std::string& texto) {
    ++progressos;
    dProgresso.Texto(N(fracao) + texto);
  }};
  // The callbacks capture local counters and digests by reference, so they must not be invoked
  // after this function returns.
  const FimDaExecucao fim =
      ExecutaCalculo(ModuloPilarCom(pilar, std::move(acomp)), e, servicos, estado, opcoes);

  o << "=== " << caso.nome << (si ? " [SI]" : "") << "\n";
  o << "fim: " << Fim_(fim) << "\n";
  // Notes, messages and memory lines escape their line breaks, so each one stays on a single line
  // of the reference file.
  for (const Nota& n : servicos.notas)
    o << "nota: tipo " << n.TipoDaNota << " tempo " << n.TempoParaAutoFechar << " | "
      << Escapa(n.Texto) << "\n";
  for (const std::string& m : servicos.mensagens) o << "mensagem: " << Escapa(m) << "\n";
  for (const std::string& l : estado.slMemoriaDeCalculo) o << "memoria: " << Escapa(l) << "\n";
  EscreveResultadoDoModulo(o, estado.Resultado);
  EscreveResultadoDoPilar(o, pilar);
  o << "busca: " << buscas << " " << dBusca.Hex() << "\n";
  o << "progresso: " << progressos << " " << dProgresso.Hex() << "\n";
}

// Keys in mais overwrite those already in base, and new keys are added.
Campos Com(Campos base, const Campos& mais) {
  for (const auto& [k, v] : mais) base[k] = v;
  return base;
}

// The example changed by each group of fields in turn.
Campos E(std::initializer_list<Campos> grupos) {
  // Groups are applied in order, so when two groups set the same key, the later one wins.
  Campos c = Exemplo();
  for (const Campos& g : grupos) c = Com(c, g);
  return c;
}
Campos Secao(const char* hx, const char* hy) {
  // Sides are typed as strings in the panel's usual units, as a user would type them; "15", "30"
  // is the 15 × 30 section.
  return {{p::kHxx, hx}, {p::kHyy, hy}};
}
Campos Momentos(const char* xTopo, const char* xBase, const char* yTopo, const char* yBase) {
  return {{p::kMxxTopo, xTopo}, {p::kMxxBase, xBase}, {p::kMyyTopo, yTopo}, {p::kMyyBase, yBase}};
}
// A cantilever ("Le = 2 L") in X or Y instead of pinned ends.
Campos Balanco(bool x) {
  // Both keys are needed because Exemplo has pinned-pinned on. Turning that off alone leaves no
  // support chosen, which is the "sem apoios" stop further down.
  if (x) return {{p::kXRotulaRotula, "0"}, {p::kXLivreRotula, "1"}};
  return {{p::kYRotulaRotula, "0"}, {p::kYLivreRotula, "1"}};
}
// "Le = K L" in X or Y with the K typed.
Campos K(bool x, const char* k) {
  // This also turns off pinned-pinned and selects the K option before typing the multiplier. A K
  // of "1000000" gives the vinculação stop.
  if (x) return {{p::kXRotulaRotula, "0"}, {p::kXK, "1"}, {p::kKLx, k}};
  return {{p::kYRotulaRotula, "0"}, {p::kYK, "1"}, {p::kKLy, k}};
}
const Campos kSemMomentos = Momentos("0", "0", "0", "0");
// A light load on a thin column: the γn block.
const Campos kCargaLeve = Com({{p::kNsk, "30"}}, Momentos("300", "200", "150", "100"));
// 15 × 30, 2.8 m, 50 Tf, Mx 3000 / 1500: γn = 1.2.
const Campos k15x30 =
    Com(Com(Secao("15", "30"), {{p::kLe, "280"}, {p::kCnom, "2.5"}, {p::kNsk, "50"}}),
        Momentos("3000", "1500", "0", "0"));

// Exemplo with one group changes a single field set, while E merges several. The later stop cases
// pair two faults to check which stop wins. "interrompido" runs the plain example with
// cancellation requested. Adding, removing or reordering entries changes the reference file.
std::vector<Caso> CasosEscolhidos() {
  return {
      {"exemplo", Exemplo()},
      {"gama n 15 x 30", E({k15x30})},
      {"gama n primeira ordem", E({k15x30, {{p::kSempreSegundaOrdem, "0"}}})},
      {"balanco Y", E({Secao("25", "50"),
                       {{p::kNsk, "80"}},
                       Momentos("2000", "8000", "1000", "1000"),
                       Balanco(false)})},
      {"momentos nulos", E({Secao("30", "30"), kSemMomentos})},
      {"minimo em uma direcao", E({Secao("30", "30"),
                                   Momentos("500", "500", "6000", "6000"),
                                   {{p::kM1dMinimoXY, "0"}, {p::kSempreSegundaOrdem, "0"}}})},
      {"minimo nas duas direcoes sem concomitancia",
       E({Secao("30", "30"), Momentos("500", "300", "400", "-200"), {{p::kM1dMinimoXY, "0"}}})},
      {"momento igual ao minimo",
       E({Secao("30", "70"), {{p::kPesoProprio, "0"}}, Momentos("3600", "1800", "3000", "3000")})},
      {"gama n 14", E({Secao("14", "40"), kCargaLeve})},
      {"gama n 19", E({Secao("19", "40"), kCargaLeve})},
      {"gama n deitado", E({Secao("40", "16"), kCargaLeve})},
      {"20 x 101", Exemplo({{p::kHyy, "101"}, {p::kNsk, "30"}})},
      {"14 cm exatos", E({Secao("14", "30"), kCargaLeve, {{p::kNsk, "20"}}})},
      {"0.7 L", Exemplo({{p::kXRotulaRotula, "0"}, {p::kXRotulaEngaste, "1"}})},
      {"0.5 L", Exemplo({{p::kYRotulaRotula, "0"}, {p::kYEngasteEngaste, "1"}})},
      {"K L", E({K(false, "1.5")})},
      {"K L zero", E({K(true, "0")})},
      {"K L negativo", E({K(true, "-1")})},
      {"taxa minima digitada pequena",
       E({{{p::kTaxaMinima, "0.1"}, {p::kNsk, "20"}, {p::kMxxTopo, "300"}, {p::kMxxBase, "200"}}})},
      {"taxa minima digitada maior", Exemplo({{p::kTaxaMinima, "1"}})},
      {"taxa minima negativa", Exemplo({{p::kTaxaMinima, "-2"}})},
      {"forca zero com peso proprio", E({{{p::kNsk, "0"}}, kSemMomentos})},
      {"sem peso proprio", Exemplo({{p::kPesoProprio, "0"}})},
      {"taxa maxima 9", Exemplo({{p::kTaxaMaxima, "9"}})},
      {"taxa maxima 8.1", Exemplo({{p::kTaxaMaxima, "8.1"}})},
      {"taxa maxima 200", Exemplo({{p::kTaxaMaxima, "200"}})},
      {"gamas negativos",
       Exemplo({{p::kGamaC, "-1.4"}, {p::kGamaS, "-1.15"}, {p::kGamaF, "-1.4"}})},
      {"gamas fora do padrao",
       Exemplo({{p::kGamaC, "1.5"}, {p::kGamaS, "1.2"}, {p::kGamaF, "1.3"}})},
      {"dimensoes negativas", E({Secao("-20", "-40"), {{p::kLe, "-300"}}})},
      {"momentos negativos", E({Momentos("-3000", "-2000", "-1500", "-1000")})},
      {"momentos opostos em Y", Exemplo({{p::kMyyTopo, "4000"}, {p::kMyyBase, "-3000"}})},
      {"alfa balanco acima de 1",
       E({Balanco(false), {{p::kMxxTopo, "6000"}, {p::kMxxBase, "4500"}}})},
      {"alfa balanco abaixo de 0.85",
       E({Balanco(false), {{p::kMxxTopo, "-4500"}, {p::kMxxBase, "4500"}}})},
      {"alfa balanco X acima de 1",
       E({Balanco(true), Secao("40", "40"), {{p::kMyyTopo, "9000"}, {p::kMyyBase, "6000"}}})},
      {"alfa balanco X abaixo de 0.85",
       E({Balanco(true), Secao("40", "40"), {{p::kMyyTopo, "-6000"}, {p::kMyyBase, "6000"}}})},
      {"balanco X com minimo", E({Balanco(true), {{p::kHxx, "30"}}})},
      {"biapoiado X abaixo de 0.4", Exemplo({{p::kMyyTopo, "4000"}, {p::kMyyBase, "-3000"}})},
      {"minimo Y", Exemplo({{p::kMxxTopo, "100"}, {p::kMxxBase, "100"}})},
      {"primeira ordem sem o criterio", E({{{p::kSempreSegundaOrdem, "0"},
                                            {p::kHxx, "30"},
                                            {p::kMyyTopo, "0"},
                                            {p::kMyyBase, "0"}}})},
      {"primeira ordem nas duas direcoes", E({Secao("40", "40"),
                                              {{p::kSempreSegundaOrdem, "0"},
                                               {p::kLe, "250"},
                                               {p::kMyyTopo, "0"},
                                               {p::kMxxBase, "0"}}})},
      {"segunda ordem em uma direcao so",
       Exemplo({{p::kSempreSegundaOrdem, "0"}, {p::kMxxTopo, "0"}, {p::kMyyBase, "0"}})},
      {"grampos e solucoes adicionais",
       Exemplo({{p::kGrampos, "1"}, {p::kSolucoesAdicionais, "1"}, {p::kBarrasAdicionais, "2"}})},
      {"barras adicionais negativas",
       Exemplo({{p::kSolucoesAdicionais, "1"}, {p::kBarrasAdicionais, "-3"}})},
      {"fator de bitola 12", Exemplo({{p::kFatorBitola, "12"}})},
      {"distancias apertadas", Exemplo({{p::kDistMin, "5"}, {p::kDistMax, "20"}})},
      {"fck 50", Exemplo({{p::kFck, "509.858"}})},
      {"pilar grande",
       E({Secao("60", "60"), {{p::kNsk, "400"}}, Momentos("20000", "-15000", "10000", "8000")})},
      // Stops and failures, in the order the run meets them.
      {"campo vazio", Exemplo({{p::kFck, "-"}})},
      {"tracao", Exemplo({{p::kNsk, "-1"}})},
      {"tracao sem apoios", Exemplo({{p::kNsk, "-1"}, {p::kXRotulaRotula, "0"}})},
      {"sem apoios X", Exemplo({{p::kXRotulaRotula, "0"}})},
      {"sem apoios Y", Exemplo({{p::kYRotulaRotula, "0"}})},
      {"sem apoios X e fck alto", Exemplo({{p::kXRotulaRotula, "0"}, {p::kFck, "510"}})},
      {"fck acima de 50", Exemplo({{p::kFck, "510"}})},
      {"fck acima de 50 e gama zero", Exemplo({{p::kFck, "510"}, {p::kGamaC, "0"}})},
      {"gama zero", Exemplo({{p::kGamaC, "0"}})},
      {"gama s zero", Exemplo({{p::kGamaS, "0"}})},
      {"gama f zero", Exemplo({{p::kGamaF, "0"}})},
      {"fck zero", Exemplo({{p::kFck, "0"}})},
      {"fck zero e largura zero", Exemplo({{p::kFck, "0"}, {p::kHxx, "0"}})},
      {"largura zero", Exemplo({{p::kHxx, "0"}})},
      {"comprimento zero", Exemplo({{p::kHyy, "0"}})},
      {"altura zero", Exemplo({{p::kLe, "0"}})},
      {"distancia minima", Exemplo({{p::kDistMin, "40"}})},
      {"distancia minima so em uma face", Exemplo({{p::kDistMin, "20"}})},
      {"vinculacao nao definida", E({K(true, "1000000")})},
      {"vinculacao Y nao definida", E({K(false, "1000000")})},
      {"taxa minima acima da maxima", Exemplo({{p::kTaxaMaxima, "0.3"}})},
      {"taxa digitada acima da maxima", Exemplo({{p::kTaxaMinima, "5"}, {p::kTaxaMaxima, "4"}})},
      {"parede 20 x 102", Exemplo({{p::kHyy, "102"}})},
      {"parede deitada", E({Secao("102", "20")})},
      {"menor que 14 cm", E({Secao("12", "30")})},
      {"menos de 360 cm2", E({Secao("14", "25")})},
      {"esbeltez X", Exemplo({{p::kLe, "600"}})},
      {"esbeltez X e Y", Exemplo({{p::kLe, "1200"}})},
      {"esbeltez Y", E({Secao("40", "20"), Balanco(false)})},
      {"nenhum arranjo", Exemplo({{p::kDistMax, "0.5"}})},
      {"sem solucao", Exemplo({{p::kNsk, "300"}})},
      {"letras", Exemplo({{p::kHxx, "vinte"}})},
      {"virgula", Exemplo({{p::kFck, "25,5"}})},
      {"K com letras", E({K(true, "k")})},
      {"forca nula sem peso proprio", E({{{p::kNsk, "0"}, {p::kPesoProprio, "0"}}, kSemMomentos})},
      {"balanco com base nula", E({Balanco(false), {{p::kMxxTopo, "9000"}, {p::kMxxBase, "0"}}})},
      {"secao gigante", E({Secao("1e5", "1e5"), kSemMomentos})},
      {"secao de milhares de quilometros", Exemplo({{p::kHxx, "1e10"}})},
      {"interrompido", Exemplo(), true},
  };
}

// A deterministic generator (not std::mt19937 with a distribution, whose output the library
// may change): the same cases on every machine.
struct Gerador {
  // A 64-bit linear congruential step; the multiply and add wrap modulo 2^64 because the type is
  // unsigned.
  std::uint64_t s;
  double Uniforme() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits are scaled into [0, 1), and the value never reaches 1.
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  }
  // Because Uniforme stays below 1, the result always lies in [a, b]; Inteiro(14, 60), for
  // example, picks among 47 values.
  int Inteiro(int a, int b) { return a + static_cast<int>(Uniforme() * (b - a + 1)); }
  std::string Passo(int a, int b, int passo) {
    // Integer division truncates toward zero, so 7950 gives 7900 and −7950 gives −7900.
    return std::to_string(Inteiro(a, b) / passo * passo);
  }
};

// A sweep over the panel's usual ranges: many end in a stop, most in a design.
std::vector<Caso> CasosSorteados(int quantos) {
  // A fixed seed gives the same sequence every time. Changing the seed, the number of cases or the
  // order of draws changes every drawn case and the reference file.
  Gerador g{20261213};
  const char* apoiosX[] = {p::kXLivreRotula, p::kXRotulaRotula, p::kXRotulaEngaste,
                           p::kXEngasteEngaste, p::kXK};
  const char* apoiosY[] = {p::kYLivreRotula, p::kYRotulaRotula, p::kYRotulaEngaste,
                           p::kYEngasteEngaste, p::kYK};
  std::vector<Caso> r;
  for (int i = 0; i < quantos; ++i) {
    // The clauses of a braced initializer list are evaluated left to right, so the draws happen in
    // the written order on every compiler.
    Campos c = {{p::kFck, g.Passo(150, 450, 10)},
                {p::kHxx, std::to_string(g.Inteiro(14, 60))},
                {p::kHyy, std::to_string(g.Inteiro(14, 90))},
                {p::kLe, g.Passo(200, 600, 10)},
                {p::kCnom, g.Inteiro(0, 1) ? "2.5" : "3"},
                {p::kNsk, std::to_string(g.Inteiro(5, 350))},
                {p::kMxxTopo, g.Passo(-8000, 8000, 100)},
                {p::kMxxBase, g.Passo(-8000, 8000, 100)},
                {p::kMyyTopo, g.Passo(-8000, 8000, 100)},
                {p::kMyyBase, g.Passo(-8000, 8000, 100)},
                {apoiosX[g.Inteiro(0, 4)], "1"},
                {apoiosY[g.Inteiro(0, 4)], "1"},
                {p::kKLx, std::to_string(g.Inteiro(5, 25) / 10.0).substr(0, 3)},
                {p::kKLy, std::to_string(g.Inteiro(5, 25) / 10.0).substr(0, 3)},
                {p::kPesoProprio, g.Inteiro(0, 3) ? "1" : "0"},
                {p::kSempreSegundaOrdem, g.Inteiro(0, 1) ? "1" : "0"},
                {p::kM1dMinimoXY, g.Inteiro(0, 1) ? "1" : "0"},
                {p::kGrampos, g.Inteiro(0, 3) ? "0" : "1"},
                {p::kTaxaMinima, g.Inteiro(0, 3) ? "0.4" : "0.8"}};
    // About one case in five also asks for additional solutions, with 0 to 4 extra bars. This
    // happens after the main draws, so it does not shift them.
    if (g.Inteiro(0, 4) == 0) {
      c[p::kSolucoesAdicionais] = "1";
      c[p::kBarrasAdicionais] = std::to_string(g.Inteiro(0, 4));
    }
    r.push_back({"sorteado " + std::to_string(i), c});
  }
  return r;
}

std::string SaidaCompleta() {
  std::ostringstream o;
  for (const Caso& c : CasosEscolhidos()) {
    // Every chosen case runs twice, in panel units and then in SI, and the two runs are written
    // one after the other.
    EscreveCaso(o, c, false);
    EscreveCaso(o, c, true);
  }
  int i = 0;
  // Every third drawn case runs in SI (i = 2, 5, 8 …), and the rest in panel units.
  for (const Caso& c : CasosSorteados(80)) EscreveCaso(o, c, i++ % 3 == 2);
  return o.str();
}

}  // namespace

TEST(PilarMemorias, IguaisAsDeReferencia) {
  // The whole output is built in memory first and then compared or rewritten in one step.
  trelix::teste::ComparaComArquivo("pilar_memorias.txt", SaidaCompleta(),
                                   "TRELIX_REGRAVA_REFERENCIAS");
}
