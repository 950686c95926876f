// Module 12, "Pré-dimensionamento": the panels and runs of the tabs "Vigas" and "Lajes", and the
// module with its three tabs (the column tab lives with the columns).
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/formato.h"
#include "modules/analysis/predimensionamento.h"
#include "modules/columns/predimensionamento_pilar.h"

namespace trelix::analise {

namespace {

using T = TipoDeControle;

// The step of the height searches, among the criteria.
ItemDoPainel LinhaPasso(const char* nome, int helpContext, int tag) {
  // The step is a criterion with a default of 0.5 cm. The beam limits raise it to at least 0.5 cm,
  // and the slab run clamps it to 0.5–5 cm, so a typed value outside those bounds is not used
  // unchanged by the searches.
  return ComoCriterio(CampoNumerico(nome, "Passo incremental (cm)", "Incremento",
                                    "Passo incremental mínimo adicionado à altura em cara iteração "
                                    "(quanto menor, mais exato; quanto maior, mais rápido)",
                                    helpContext, tag, Unidade::ComprimentoCm),
                      "0.5");
}

Painel CriaPainelViga() {
  // Both panels belong to module 12. The same show-criteria switch name is passed again to
  // LinhasDosPonderadores below, alongside the factor fields.
  Painel pn = NovoPainel(12, pdv::kLista, pdv::kUnidadesSI, pdv::kExibirCriterios);
  pn.eventoDeUso = 7002;  // "predim-viga"
  // The steel defaults use the search's coding (0 CA25, 1 CA50, 2 CA60): "1" makes the flexural
  // steel CA50 and "2" makes the shear steel CA60. D1 defaults to 4.0 cm. The tags increase down
  // the panel, from 2 for the width to 9 for the step.
  pn.itens = JuntaLinhas({
      {CabecalhoDoGrupo("Materiais"), LinhaTipoDeAco(pdv::kAcoFlexao, "Aço flexão", "", "1"),
       LinhaTipoDeAco(pdv::kAcoCisalhamento, "Aço cisalhamento", "", "2"),
       LinhaFck(pdv::kFck, 1215), CabecalhoDoGrupo("Geometria"),
       CampoNumerico(pdv::kBw, "Largura (cm)", "Largura Seção",
                     "Largura da seção para a qual se deseja pré-dimensionar a altura", 1216, 2,
                     Unidade::ComprimentoCm),
       CabecalhoDoGrupo("Esforços"),
       CampoNumerico(pdv::kMk, "Momento fletor (kgf.m)", "Fletor",
                     "Momento fletor característico solicitante na seção", 1217, 3,
                     Unidade::MomentoKgfM),
       CampoNumerico(pdv::kFk, "Força cortante (kgf)", "Cortante",
                     "Força cortante característica solicitante na seção", 1218, 4,
                     Unidade::ForcaKgf)},
      LinhasDosPonderadores(pdv::kExibirCriterios, pdv::kGamaC, pdv::kGamaS, pdv::kGamaF, 1219, 5,
                            "Majorador dos esforços característicos solicitantes",
                            "Majorador esforços"),
      {ComoCriterio(LinhaD1(pdv::kD1,
                            "Distância do centro de gravidade da armadura de tração à face mais "
                            "próxima da seção",
                            1222, 8),
                    "4.0"),
       LinhaPasso(pdv::kPasso, 1223, 9), ChaveUnidadesSI(pdv::kUnidadesSI)},
  });
  return pn;
}

Painel CriaPainelLaje() {
  Painel pn = NovoPainel(12, pdl::kLista, pdl::kUnidadesSI, pdl::kExibirCriterios);
  pn.eventoDeUso = 7003;  // "predim-laje"
  // The combo's default "0" selects its first item, "CASO 1". The run adds 1 to the index, so the
  // search receives a case in 1..6.
  ItemDoPainel caso{.tipo = T::Combo,
                    .nome = pdl::kCaso,
                    .legenda = "Caso de Marcus",
                    .padrao = "0",
                    .criterio = true,
                    .itens = {"CASO 1", "CASO 2", "CASO 3", "CASO 4", "CASO 5", "CASO 6"}};
  // Same layout as the beam panel, with spans and loads in place of width and actions. D1 defaults
  // to 3.0 cm.
  pn.itens = JuntaLinhas({
      {CabecalhoDoGrupo("Materiais"), LinhaTipoDeAco(pdl::kAco, "", "1"), LinhaFck(pdl::kFck, 1224),
       CabecalhoDoGrupo("DIMENSÕES"),
       CampoNumerico(pdl::kLx, "Vão principal (cm)", "Principal", kDicaVaoPrincipalDaLaje, 1225, 2,
                     Unidade::ComprimentoCm),
       CampoNumerico(pdl::kLy, "Vão secundário (cm)", "Secundário", kDicaVaoSecundarioDaLaje, 1226,
                     3, Unidade::ComprimentoCm),
       CabecalhoDoGrupo("Carregamento"), LinhaCargaPermanente(pdl::kG, 1227, 4),
       LinhaSobrecarga(pdl::kQ, 1228, 5)},
      LinhasDosPonderadores(pdl::kExibirCriterios, pdl::kGamaC, pdl::kGamaS, pdl::kGamaF, 1229, 6,
                            "Majorador do esforço solicitante", "Majorador esforços"),
      {ComoCriterio(LinhaD1(pdl::kD1,
                            "Distância do centro de gravidade da armadura principal à face da laje",
                            1232, 9),
                    "3.0"),
       caso, LinhaPasso(pdl::kPasso, 1233, 10), ChaveUnidadesSI(pdl::kUnidadesSI)},
  });
  return pn;
}

// Progress goes to the run's own tracker, and the cancel poll asks the run whether it was
// interrupted. The lambda captures `c` by reference, so the result must not outlive the run. Both
// runs call the search while `c` is alive.
AcompanhamentoDaBusca AcompanhamentoDe(Calculo& c) {
  AcompanhamentoDaBusca a;
  a.progresso = c.Acompanhamento();
  a.interromper = [&c] { return c.Interrompido(); };
  return a;
}

// The names of the fields every search reads: strength, factors, D1 and the height step.
struct NomesComunsDaBusca {
  const char *fck, *gamaC, *gamaS, *gamaF, *d1, *passo;
};

// Checks every search shares: factors and strength.
void ExigeMateriais(Calculo& c, const TDadosComunsDaBusca& d) {
  // The negated form also rejects NaN, since every comparison with NaN is false.
  if (!(d.GamaC > 0 && d.GamaS > 0 && d.GamaF > 0))
    c.ParaComDadosInvalidos("PONDERADORES DEVEM SER MAIORES QUE ZERO");
  if (!(d.Fck > 0)) c.ParaComDadosInvalidos("FCK DEVE SER MAIOR QUE ZERO");
  // Fck is in Pa here, and dividing by 1e6 gives MPa. For example, 95e6 Pa gives 95 > 90, and the
  // run stops with an error note. The tolerance keeps a typed 90 that converts with a rounding
  // error from being rejected.
  if (d.Fck / 1e6 > 90 + kToleranciaDecimal)
    c.ParaComNota("Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro);
}

// The fields every search reads, then the tab's own (`leProprios`), then the materials' checks.
// An empty field or a text that is not a number ends the run with "INSTABILIDADE".
template <class Dados, class LeProprios>
Dados LeDadosDaBusca(Calculo& c, const NomesComunsDaBusca& nomes, LeProprios&& leProprios) {
  Dados d;
  // Only the reading is guarded. Any std::exception raised while converting a field becomes the
  // generic INSTABILIDADE note.
  try {
    const Entradas& e = c.entradas;
    d.Fck = e.NumeroSI(nomes.fck);
    d.GamaC = e.Numero(nomes.gamaC);
    d.GamaS = e.Numero(nomes.gamaS);
    d.GamaF = e.Numero(nomes.gamaF);
    d.D1 = e.NumeroSI(nomes.d1);
    d.PassoAltura = e.NumeroSI(nomes.passo);
    leProprios(e, d);
  } catch (const std::exception&) {
    c.ParaComNota(kTextoInstabilidade, kNotaNeutra, 3000);
  }
  // The checks run after the tab's own fields have been read, on the values as converted to SI.
  ExigeMateriais(c, d);
  return d;
}

// Heights not found hold kNaoEncontrada (-1). They are left out of the results rather than written
// as negative values.
void ValorSeEncontrada(Calculo& c, const std::string& nome, double h) {
  if (Encontrada(h)) c.Valor(nome, h, "m");
}

}  // namespace

const Painel& PainelPreDimensionamentoViga() {
  // One panel is built by CriaPainelViga, and every caller gets a reference to it.
  return PainelUnico<CriaPainelViga>();
}

const Painel& PainelPreDimensionamentoLaje() {
  return PainelUnico<CriaPainelLaje>();
}

void CalculaPreDimensionamentoViga(Calculo& c) {
  // The steel indices are passed on as read, with no range check here.
  const TDadosDeEntradaViga dados = LeDadosDaBusca<TDadosDeEntradaViga>(
      c, {pdv::kFck, pdv::kGamaC, pdv::kGamaS, pdv::kGamaF, pdv::kD1, pdv::kPasso},
      [](const Entradas& e, TDadosDeEntradaViga& d) {
        d.TipoAcoFlexao = e.Indice(pdv::kAcoFlexao);
        d.TipoAcoCisalhamento = e.Indice(pdv::kAcoCisalhamento);
        d.Bw = e.NumeroSI(pdv::kBw);
        d.Mk = e.NumeroSI(pdv::kMk);
        d.Fk = e.NumeroSI(pdv::kFk);
      });
  // A value whose conversion to SI overflows, or that is NaN, stops the run before any search.
  if (!std::isfinite(dados.Mk) || !std::isfinite(dados.Fk) || !std::isfinite(dados.Bw))
    c.ParaComDadosInvalidos("VALORES FORA DE ESCALA");
  // A narrow beam is widened to 2·D1 + 3 cm below; no width at all is a typing error.
  if (!(dados.Bw > 0)) c.ParaComDadosInvalidos("LARGURA DEVE SER MAIOR QUE ZERO");

  // For example, with D1 = 4 cm and a typed width of 8 cm, the smallest width is 2·4 + 3 = 11 cm.
  // Bw becomes 0.11 m, and "ADOTADA LARGURA DE 11 cm" is shown.
  const LimitesDaViga limites = AplicaLimitesDaViga(dados);
  if (limites.larguraAdotada)
    c.servicos.Notifica(TextoLarguraAdotada(limites.dados.Bw), kNotaNeutra, 3000);
  // The reported width is the one used, which may differ from the typed one.
  c.Valor("Bw", limites.dados.Bw, "m");

  const RespostaDaViga r = PreDimensionaViga(limites.dados, AcompanhamentoDe(c));
  // A failure in either search only adds a note. The run goes on and reports whatever heights were
  // found.
  if (r.flexao.falha) c.servicos.Notifica(kTextoInstabilidade, kNotaErro);
  if (r.cisalhamento.falha) c.servicos.Notifica(kTextoInstabilidade, kNotaErro);
  // An interruption stops the run after the failure notes and before any height is written.
  if (r.interrompida) c.ParaComNota(kTextoInterrompido, kNotaAviso);

  ValorSeEncontrada(c, "Flexao.hDupla", r.flexao.hDupla);
  ValorSeEncontrada(c, "Flexao.hSimples", r.flexao.hSimples);
  ValorSeEncontrada(c, "Flexao.hRacionada", r.flexao.hRacionada);
  ValorSeEncontrada(c, "Flexao.hMinima", r.flexao.hMinima);
  // The suggestions are 0 when absent, so they are tested against 0 rather than with Encontrada.
  if (r.hFlexao != 0) c.Valor("Flexao.hSugerida", r.hFlexao, "m");
  ValorSeEncontrada(c, "Cisalhamento.hMaxima", r.cisalhamento.hMaxima);
  ValorSeEncontrada(c, "Cisalhamento.hMinima", r.cisalhamento.hMinima);
  if (r.hCisalhamento != 0) c.Valor("Cisalhamento.hSugerida", r.hCisalhamento, "m");
  if (r.hSugerida != 0) c.Valor("hSugerida", r.hSugerida, "m");

  // An empty text means no solution. The run stops before the provisional-value note and the
  // message box.
  if (r.texto.empty()) c.ParaComNota(kTextoSemSolucao, kNotaErro);
  c.servicos.Notifica(kTextoValorDefinitivo, kNotaAviso);
  c.servicos.Mensagem(r.texto, "", true);
}

void CalculaPreDimensionamentoLaje(Calculo& c) {
  // Without a check of its own the tab would only say "INSTABILIDADE" for an empty field.
  const std::string pendentes = CamposAPreencherNoObjeto(c.entradas);
  if (!pendentes.empty()) c.ParaComNota(kTextoCamposPendentes + pendentes, kNotaAviso);
  TDadosDeEntradaLaje dados = LeDadosDaBusca<TDadosDeEntradaLaje>(
      c, {pdl::kFck, pdl::kGamaC, pdl::kGamaS, pdl::kGamaF, pdl::kD1, pdl::kPasso},
      [](const Entradas& e, TDadosDeEntradaLaje& d) {
        d.Lx = e.NumeroSI(pdl::kLx);
        d.Ly = e.NumeroSI(pdl::kLy);
        d.G = e.NumeroSI(pdl::kG);
        d.Q = e.NumeroSI(pdl::kQ);
        // The combo index 0..5 maps to cases 1..6. An index outside that range gives a case
        // outside 1..6, which is caught below.
        d.Caso = e.Indice(pdl::kCaso) + 1;
        d.TipoAco = e.Indice(pdl::kAco);
      });
  if (!(dados.Lx > 0 && dados.Ly > 0)) c.ParaComDadosInvalidos("VÃOS DEVEM SER MAIORES QUE ZERO");
  if (!(dados.G >= 0 && dados.Q >= 0)) c.ParaComDadosInvalidos("CARGAS NÃO PODEM SER NEGATIVAS");
  if (!(dados.D1 >= 0)) c.ParaComDadosInvalidos("D1 NÃO PODE SER NEGATIVO");
  if (dados.Caso < 1 || dados.Caso > 6) c.ParaComDadosInvalidos("ESCOLHA O CASO DE MARCUS");
  if (dados.TipoAco < 0 || dados.TipoAco > 2) c.ParaComDadosInvalidos("ESCOLHA O AÇO");
  // Checks that the spans times the total load is finite, catching overflow or NaN in any of the
  // four values at once.
  if (!std::isfinite(dados.Lx * dados.Ly * (dados.G + dados.Q)))
    c.ParaComDadosInvalidos("VALORES FORA DE ESCALA");
  // The clamp is in metres. For example, a typed 0.1 cm becomes 0.005 m, and a typed 8 cm becomes
  // 0.05 m.
  dados.PassoAltura = std::clamp(dados.PassoAltura, 0.005, 0.05);

  const LajePreDimensionada r = DimensionaLaje(dados, AcompanhamentoDe(c));
  if (r.falha) c.servicos.Notifica(kTextoInstabilidade, kNotaErro);
  if (r.interrompida) c.ParaComNota(kTextoInterrompido, kNotaAviso);

  // Both directions write the same four names under their own prefix, e.g. "LajeX.hMinima" and
  // "LajeY.hMinima".
  for (const auto& [prefixo, dir] : {std::pair{"LajeX.", &r.x}, std::pair{"LajeY.", &r.y}}) {
    const std::string p = prefixo;
    ValorSeEncontrada(c, p + "hRacionada", dir->racionada);
    ValorSeEncontrada(c, p + "hSimples", dir->simples);
    ValorSeEncontrada(c, p + "hDupla", dir->dupla);
    ValorSeEncontrada(c, p + "hMinima", dir->minima);
  }
  ValorSeEncontrada(c, "hDeformacao", r.deformacao);

  // Unlike the beam run, this run stops when the search is not complete even if some text exists.
  // As a result, hSugerida is written only on success.
  if (!r.encontrada || r.TextoResposta.empty()) c.ParaComNota(kTextoSemSolucao, kNotaErro);
  c.Valor("hSugerida", r.hSugerida, "m");
  c.servicos.Notifica(kTextoValorDefinitivo, kNotaAviso);
  c.servicos.Mensagem(r.TextoResposta, "", true);
}

const DefinicaoDoModulo& ModuloPreDimensionamento() {
  // The definition is built once, on the first call, by initializing a function-local static.
  static const DefinicaoDoModulo m = [] {
    DefinicaoDoModulo d;
    d.numero = 12;
    // The column tab is the module's main panel. Beams and slabs are added as further panels.
    d.painel = &pilares::PainelPreDimensionamentoPilar();
    d.calcula = pilares::CalculaPreDimensionamentoPilar;
    d.abaDoPainel = "Pilares";
    PainelDoModulo vigas{
        "Vigas", &PainelPreDimensionamentoViga(), CalculaPreDimensionamentoViga, {}};
    // Both tabs opt out of the module's field verification. The slab run checks pending fields
    // itself, while an empty beam field reaches the INSTABILIDADE path in LeDadosDaBusca.
    vigas.semVerificacaoDeCampos = true;
    PainelDoModulo lajes{
        "Lajes", &PainelPreDimensionamentoLaje(), CalculaPreDimensionamentoLaje, {}};
    lajes.semVerificacaoDeCampos = true;
    d.outrosPaineis = {vigas, lajes};
    d.memoriaNaEntrega = false;
    // Wildcard entries cover the prefixed names the runs write, such as "Flexao.hDupla" or
    // "LajeY.hRacionada". "hSugerida" is shared by the beam and slab tabs.
    d.valores = {
        {"Nk", "N", "pilar: força axial característica estimada"},
        {"b", "m", "pilar: largura sugerida"},
        {"h", "m", "pilar: altura sugerida"},
        {"IndiceDeEsbeltez", "", "pilar: índice de esbeltez da largura sugerida"},
        {"Taxa", "", "pilar: taxa de armadura"},
        {"Bw", "m", "viga: largura usada"},
        {"Flexao.*", "m", "viga: primeiras alturas de cada regime de flexão e a sugerida"},
        {"Cisalhamento.*", "m",
         "viga: primeiras alturas de cada regime de cisalhamento e a "
         "sugerida"},
        {"LajeX.*", "m", "laje: primeiras alturas de cada regime na direção X"},
        {"LajeY.*", "m", "laje: primeiras alturas de cada regime na direção Y"},
        {"hDeformacao", "m", "laje: primeira altura com deformação admissível"},
        {"hSugerida", "m", "altura sugerida"},
    };
    return d;
  }();
  return m;
}

}  // namespace trelix::analise
