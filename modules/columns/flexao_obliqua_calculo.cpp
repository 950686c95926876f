// Module 10: the run of "CALCULAR" — reading and checking the panel, the design, the rosette and
// what the run hands back (memory, summary, values, drawings, tables).
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/entradas.h"
#include "core/formato.h"
#include "core/glossario.h"
#include "modules/columns/detalhamento.h"
#include "modules/columns/flexao_obliqua.h"

namespace trelix::pilares {

namespace {

// The module's symbols merged with the material entries by ComMateriais; MontaGlossario turns them
// into the glossary near the end of the run.
const std::vector<std::string> kGlossario = trelix::glossario::ComMateriais({
    "Nk: força normal característica axial centrada solicitante",
    "Mxk: vetor momento fletor característico solicitante no eixo X",
    "Myk: vetor momento fletor característico solicitante no eixo Y",
    "H: altura total da seção",
    "Bw: largura da seção",
});

// Shown when the design did not converge, threw, or found no commercial diameter.
constexpr const char* kSemArranjo =
    "Nenhum arranjo de bitola comercial viável.\r\n\r\nModifique a seção ou locação de "
    "armaduras.";

// True for a string made only of spaces and tabs, the empty one included; used to find unfilled
// coordinate cells.
bool Vazia(const std::string& s) {
  return s.find_first_not_of(" \t") == std::string::npos;
}

// Reads and checks the panel; stops the run with the user told why.
DadosFOC LeDados(Calculo& c) {
  const Entradas& e = c.entradas;
  // The count comes from the spin box; anything below 1 stops the run.
  const double contagem = e.Campo(fo::kBarras).valor;
  c.ExigeDados(contagem >= 1, "QUANTIDADE DE BARRAS DEVE SER MAIOR QUE ZERO");
  // The count is capped at kMaximoDeBarras and truncated, so 3.7 reads three bars.
  const int n = static_cast<int>(std::min(contagem, 1.0 * fo::kMaximoDeBarras));
  const auto& celulas = e.Campo(fo::kGrade).celulas;
  // Returns "" for a missing row or cell, so a short grid shows as unfilled instead of being
  // indexed out of range.
  auto celula = [&celulas](int linha, int coluna) -> std::string {
    if (linha >= static_cast<int>(celulas.size())) return "";
    const auto& l = celulas[static_cast<size_t>(linha)];
    return coluna < static_cast<int>(l.size()) ? l[static_cast<size_t>(coluna)] : "";
  };
  // Row 0 is the header, so bars are rows 1 … n with X in column 1 and Y in column 2; any blank
  // cell stops the run before a number is read.
  for (int i = 1; i <= n; ++i)
    if (Vazia(celula(i, 1)) || Vazia(celula(i, 2)))
      c.ParaComMensagem("Antes de iniciar, preencha todas as coordenadas das barras de aço.");

  DadosFOC d;
  d.Bw = e.NumeroSI(fo::kBw);
  d.H = e.NumeroSI(fo::kH);
  d.fck = e.NumeroSI(fo::kFck);
  d.GamaC = e.Numero(fo::kGamaC);
  d.GamaF = e.Numero(fo::kGamaF);
  d.GamaS = e.Numero(fo::kGamaS);
  // Unusual factors only notify; the run goes on with them.
  if (PonderadoresForaDoPadrao(d.GamaC, d.GamaS, d.GamaF))
    c.servicos.Notifica(
        "ATENÇÃO: Verifique os ponderadores.\r\nGamaC: " + UmaAteDuasCasas(d.GamaC) +
            "  GamaS: " + UmaAteDuasCasas(d.GamaS) + "  GamaF: " + UmaAteDuasCasas(d.GamaF),
        kNotaAviso, 3000);
  d.Mxk = e.NumeroSI(fo::kMx);
  d.Myk = e.NumeroSI(fo::kMy);
  d.Nk = e.NumeroSI(fo::kFzk);
  // The grid is in the panel's length unit, like the sizes.
  const double fator = FatorDeLeitura(Unidade::ComprimentoCm, e.UnidadesSI());
  for (int i = 1; i <= n; ++i) {
    double X = 0, Y = 0;
    // A cell that does not parse stops the run naming its bar, counted from 1.
    try {
      X = LeNumeroDoCampo(celula(i, 1)) * fator;
      Y = LeNumeroDoCampo(celula(i, 2)) * fator;
    } catch (const ErroDeCalculo&) {
      c.ParaComNota(kTextoDadosInvalidos + std::string("COORDENADA DA BARRA ") + std::to_string(i) +
                        " NÃO É UM NÚMERO",
                    kNotaAviso);
    }
    d.X.push_back(X);
    d.Y.push_back(Y);
  }
  d.TaxaMinima = e.Numero(fo::kAreaMinima);
  d.TaxaMaxima = e.Numero(fo::kAreaMaxima);

  // Only the three items 0, 1 and 2 of the steel list are accepted.
  const int aco = e.Indice(fo::kTipoAco);
  if (aco < 0 || aco > 2) c.ParaComMensagem("Selecione o tipo de aço.");
  d.aco = AcoDoItem(aco);
  // fck may pass 50 MPa only by the relative tolerance before the run stops.
  if (d.fck > 50e6 * (1 + kToleranciaDecimal))
    c.ParaComNota("Fck MAIOR QUE 50 MPa\r\nREDIMENSIONE", kNotaAviso);

  c.ExigeDados(d.GamaC > 0 && d.GamaS > 0 && d.GamaF > 0,
               "PONDERADORES DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(d.fck > 0, "FCK DEVE SER MAIOR QUE ZERO");
  // The product check also refuses sizes whose area overflows.
  c.ExigeDados(d.Bw > 0 && d.H > 0 && std::isfinite(d.Bw * d.H),
               "DIMENSÕES DA SEÇÃO DEVEM SER MAIORES QUE ZERO");
  c.ExigeDados(d.TaxaMinima > 0 && d.TaxaMaxima > 0,
               "TAXAS DE ARMADURA DEVEM SER MAIORES QUE ZERO");
  // The minimum ratio may exceed the maximum only by the tolerance.
  c.ExigeDados(!(d.TaxaMinima > d.TaxaMaxima + kToleranciaDecimal),
               "TAXA MÍNIMA MAIOR QUE A TAXA MÁXIMA");
  // A centre may sit on a face: with Bw 0.3, X 0.15 passes and 0.16 stops the run.
  for (size_t i = 0; i < d.X.size(); ++i)
    c.ExigeDados(!(std::abs(d.X[i]) > d.Bw / 2 + kToleranciaDecimal ||
                   std::abs(d.Y[i]) > d.H / 2 + kToleranciaDecimal),
                 "BARRA " + std::to_string(i + 1) + " FORA DA SEÇÃO");
  // The same products DimensionaFOC forms must be finite.
  c.ExigeDados(!(!std::isfinite(d.GamaF * d.Nk) || !std::isfinite(d.GamaF * d.Mxk) ||
                 !std::isfinite(d.GamaF * d.Myk)),
               "ESFORÇOS FORA DO INTERVALO NUMÉRICO");
  return d;
}

}  // namespace

// Reads the data, writes its memory, designs, stops on failure, builds the rosette, refuses a
// force above the section's maximum, then hands back memory, summary, values, drawings and tables.
void CalculaFlexaoObliqua(Calculo& c) {
  const DadosFOC d = LeDados(c);
  const int n = static_cast<int>(d.X.size());

  // The factored actions are set here so the data memory is written before the design, which may
  // throw.
  ResultadoFOC r;
  r.Nsd = d.GamaF * d.Nk;
  r.Mxd = d.GamaF * d.Mxk;
  r.Myd = d.GamaF * d.Myk;
  MemoriaDadosFOC(c, d, r);
  try {
    // When DimensionaFOC throws, `r` keeps these actions and viavel false, and the status marks
    // the exception.
    r = DimensionaFOC(d);
  } catch (const std::exception&) {
    r.dimensionamento.status = kExcecao;
  }
  // A section that could not be built shows each message, then stops.
  if (!r.leituraOk) {
    for (const auto& m : r.mensagens) c.servicos.Mensagem(m);
    c.Para();
  }
  // Stops on no convergence, on the exception, or when no diameter holds the share.
  if (r.dimensionamento.status != kConvergiu || !r.viavel) c.ParaComMensagem(kSemArranjo);

  // The rosette of the section with the chosen diameter at the design axial force.
  std::optional<ResistenciaFOC> k;
  try {
    // A failed rosette only notifies; `k` stays empty and the run continues.
    k = DiagramaFOC(d, r);
  } catch (const std::exception&) {
    c.servicos.Notifica("INSTABILIDADE AO CALCULAR DIAGRAMA ROSETA", kNotaErro);
  }
  // A tilted plane can strain the bars past 2‰ and let the design hold a force above the
  // uniform 2‰ one, which is the section's maximum that the module reports and above which it
  // draws no rosette: such a design is not approved.
  if (k &&
      r.Nsd > k->diagrama.Nmax + kToleranciaDecimal * std::max(1.0, std::abs(k->diagrama.Nmax)))
    c.ParaComNota("FORÇA NORMAL DE CÁLCULO ACIMA DA MÁXIMA DA SEÇÃO\r\nNsd: " + TresCasas(r.Nsd) +
                      " N\r\nNd.Máximo: " + TresCasas(k->diagrama.Nmax) + " N\r\nREDIMENSIONE",
                  kNotaAviso);
  // A null pointer tells the memory and the summary to leave out the resisting lines.
  MemoriaArmaduraFOC(c, d, r, k ? &*k : nullptr);
  c.GlossarioPronto(MontaGlossario(kGlossario));
  const std::vector<std::string> resumo = LinhasDoResumoFOC(d, r, k ? &*k : nullptr);
  // Every summary line after the first starts with CRLF, so the pieces join into one text.
  for (size_t i = 0; i < resumo.size(); ++i) c.Resumo((i ? "\r\n" : "") + resumo[i]);

  c.Valor("Nsd", r.Nsd, "N");
  c.Valor("Mxd", r.Mxd, "N.m");
  c.Valor("Myd", r.Myd, "N.m");
  c.Valor("AsMin", r.AsMin, "m²");
  c.Valor("AsMax", r.AsMax, "m²");
  c.Valor("AS", r.dimensionamento.As, "m²");
  c.Valor("ASExistente", r.AsExistente(n), "m²");
  c.Valor("Bitola", r.Bitola, "m");
  c.Valor("nBarras", n, "");

  std::vector<double> x, y;
  CoordenadasDoCanto(d, x, y);
  // The section is drawn only when detailing returns one, with dimensions in the panel's unit.
  if (auto s = DetalhaSecaoPilarFM({.largura = d.Bw,
                                    .altura = d.H,
                                    .bitola = r.Bitola,
                                    .x = x,
                                    .y = y,
                                    .cotas = UnidadeDeCotaDoPainel(c.entradas.UnidadesSI())})) {
    Desenho secao = s->desenho;
    secao.nome = "secao";
    secao.titulo = "Seção - " + std::to_string(n) + " Ø " + Ate2Casas(r.Bitola * 1000);
    c.Desenha(std::move(secao));
  }
  // Bar coordinates from the centroid, numbered from 1, in metres.
  Tabela barras{"barras", "Locação das barras (CG = 0,0)", {"Barra", "X (m)", "Y (m)"}, {}};
  for (int i = 0; i < n; ++i)
    barras.linhas.push_back({std::to_string(i + 1), QuatroCasas(d.X[i]), QuatroCasas(d.Y[i])});
  c.AdicionaTabela(std::move(barras));
  // Without a rosette the run ends here: no resisting values, rosette drawing or rosette table.
  if (!k) return;

  c.Valor("MxDMaximo", k->MxMaximo, "N.m");
  c.Valor("MyDMaximo", k->MyMaximo, "N.m");
  c.Valor("NdMinimo", k->diagrama.Nmin, "N");
  c.Valor("NdMaximo", k->diagrama.Nmax, "N");
  c.Desenha(DesenhoFOC(d, r, *k, c.entradas.Ligado(fo::kPlotarSecao)));
  Tabela roseta{"roseta",
                "Diagrama de interação (Nd = " + TresCasas(r.Nsd / 1000) + " KN)",
                {"Ângulo (graus)", "Mx (KN.m)", "My (KN.m)"},
                {}};
  // A default request has the angles DiagramaFOC used, since it set only N, so row i reads
  // anguloInicial + i·passo capped at anguloMaximo; with a start of 0 and a step of 5, row 3 is
  // 15°. Moments go from N·m to kN·m.
  const PedidoDiagrama q;
  const auto curva = CurvaDoDiagrama(k->diagrama);
  for (size_t i = 0; i < curva.size(); ++i)
    roseta.linhas.push_back(
        {Inteiro(std::min(q.anguloInicial + static_cast<double>(i) * q.passo, q.anguloMaximo)),
         TresCasas(curva[i].x / 1000), TresCasas(curva[i].y / 1000)});
  c.AdicionaTabela(std::move(roseta));
}

}  // namespace trelix::pilares
