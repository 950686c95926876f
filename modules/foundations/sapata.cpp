// Module 8: spread footings. A run in three steps: the panel read into SI values with its
// refusals (LeSapata), the design as pure functions whose stops are fields of their structs
// (ProjetaSapata), and the memory, summary, values and drawing written from those structs.
#include "modules/foundations/sapata.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/armaduras.h"
#include "core/dados_de_entrada.h"
#include "core/flexao.h"
#include "core/formato.h"
#include "modules/foundations/sapata_comum.h"

namespace trelix::fundacoes {

namespace {

using T = TipoDeControle;

// Builds module 8's input panel in the order the run reads it: materials, column, loads, soil and
// footing first, then the partial factors and the criterion fields with their typed defaults (1.1,
// 5 and -0.1) and switches.
Painel CriaPainel() {
  // The 8 given here is the same module number that ModuloSapata declares.
  Painel p = NovoPainel(8, sap::kLista, sap::kUnidadesSI, sap::kExibirCriterios);
  // The help context of each field is 800 plus its position in the input order.
  auto edit = [](const char* nome, std::string legenda, std::string prompt, std::string dica,
                 int posicao, Unidade unidade) {
    // Resolves to the panel's field builder. The local struct of the same name declared further
    // down is not in scope yet. Moving this function below that struct would change what the name
    // finds.
    return CampoNumerico(nome, std::move(legenda), std::move(prompt), std::move(dica),
                         800 + posicao, posicao, unidade);
  };
  // Positions run across the groups. The materials block starts at context 801, the factors at
  // context 812 and position 12, and the criterion fields continue at positions 15, 16 and 17.
  // Inserting a field means renumbering those that follow.
  p.itens = JuntaLinhas({
      LinhasDosMateriais(sap::kTipoAco, "Categoria do aço", sap::kFck, 801),
      {
          CabecalhoDoGrupo("PILAR"),
          edit(sap::kAp, "Largura (cm)", "Dimensão X", "Dimensão do pilar da direção X", 2,
               Unidade::ComprimentoCm),
          edit(sap::kBp, "Comprimento (cm)", "Dimensão Y", "Dimensão do pilar da direção Y", 3,
               Unidade::ComprimentoCm),
          CabecalhoDoGrupo("Solicitação"),
          edit(sap::kFzk, "Força (Tf)", "Normal Axial",
               "Força vertical axial característica solicitante", 4, Unidade::ForcaTf),
          edit(sap::kMkXX, "Momento X (kgf.m)", "Fletor X-X",
               "Momento fletor característico solicitante na direção X (convenção vetorial: regra "
               "da "
               "mão direita)",
               5, Unidade::MomentoKgfM),
          edit(sap::kMkYY, "Momento Y (kgf.m)", "Fletor Y-Y",
               "Momento fletor característico solicitante na direção Y (convenção vetorial: regra "
               "da "
               "mão direita)",
               6, Unidade::MomentoKgfM),
          CabecalhoDoGrupo("SOLO"),
          edit(sap::kTadm, "Tensão (kgf/cm²)", "Tensão Admissível", "Tensão admissível no solo", 7,
               Unidade::TensaoKgfCm2),
          CabecalhoDoGrupo("SAPATA"),
          {.tipo = T::Switch,
           .nome = sap::kUtilizarIdeais,
           .legenda = "Sugerir dimensões",
           .padrao = "1",
           .dica = "Se ativado, calcula as dimensões ideais par a sapata; caso contrário, conforme "
                   "definido pelo usuário"},
          edit(sap::kAs, "Dimensão X (cm)", "Largura", "Dimensão da sapata    na direção X", 8,
               Unidade::ComprimentoCm),
          edit(sap::kBs, "Dimensão Y (cm)", "Comprimento", "Dimensão da sapata    na direção Y", 9,
               Unidade::ComprimentoCm),
          edit(sap::kHt, "Altura total (cm)", "Dimensão Z", "Altura total da sapata", 10,
               Unidade::ComprimentoCm),
          edit(sap::kH0, "Altura base (cm)", "Altura Prisma", "Altura do prisma-base da sapata", 11,
               Unidade::ComprimentoCm),
      },
      LinhasDosPonderadores(sap::kExibirCriterios, sap::kGamaC, sap::kGamaS, sap::kGamaF, 812, 12,
                            "Majorador dos esforços solicitantes"),
      {ComoCriterio(edit(sap::kGamaSapata, "Majorador adicional", "Gama A",
                         "Majorador adicional da carga vertical da sapata, de modo a estimar peso "
                         "próprio e peso "
                         "de terra sobre a sapata",
                         15, Unidade::Nenhuma),
                    "1.1"),
       ComoCriterio(
           edit(sap::kD1, "D1 (cm)", "Cobrimento + Arm.",
                "Distância do centro de gravidade da armadura principal à face inferior da sapata",
                16, Unidade::ComprimentoCm),
           "5"),
       ComoCriterio(
           edit(
               sap::kTadmMinima, "Tensão mínima (kgf/cm²)", "Tensão Mínima",
               "Tensão MÍNIMA admissível no solo. Útil em caso de haver momentos aplicados (flexão "
               "composta oblíqua), para definir a tensão mínima desejada abaixo da sapata como "
               "negativa, ZERO, ou positiva.",
               17, Unidade::TensaoKgfCm2),
           "-0.1"),
       ChaveDeCriterio(
           sap::kTalude, "Talude máximo de 30º", "1",
           "Se ativado, leva em consideração que talude de concreto não deve ser mais íngreme que "
           "30º"),
       ChaveDeCriterio(sap::kBiela45, "Biela mínima de 45º", "0", ""),
       ChaveDeCriterio(sap::kLimitarTensaoBasePilar, "Limitar tensão topo sapata", "0",
                       "Se ativado, limita tensão na base do pilar a 20% de Fcd"),
       ChaveListarEspacamentos(sap::kListarEspacamentos, "1"), ChaveUnidadesSI(sap::kUnidadesSI)},
  });
  return p;
}

// Ends with a carriage return alone, as the footing reports always did.
const char* const kGlossario =
    "::CONVENÇÃO DE VARIÁVEIS::\r\n"
    "  Fck: tensão característica do concreto à compressão\r\n"
    "  Fyk: tensão característica do aço à tração\r\n"
    "  GamaC: minorador do Fck\r\n"
    "  GamaS: minorador do Fyk\r\n"
    "  GamaF: majorador das ações\r\n"
    "  Fcd: Fck/GamaC\r\n"
    "  Fyd: Fyk/GamaS\r\n"
    "  Fctd: resistência do concreto à tração direta minorado por GamaC\r\n"
    "  Nk: força normal característica solicitante\r\n"
    "  Tadm: tensão de compressão admissível no solo\r\n"
    "  Xpil: dimensão da seção do pilar na direção X\r\n"
    "  Ypil: dimensão da seção do pilar na direção Y\r\n"
    "  Xsap: dimensão da seção da sapata na direção X\r\n"
    "  Ysap: dimensão da seção da sapata na direção Y\r\n"
    "  Ht: altura total da sapata\r\n"
    "  H0: altura do prisma-base da sapata\r\n"
    "  Observação: unidades em S.I.\r";

// One listed bar layout for a direction: diameter, spacing and bar count.
struct OpcaoDeBarra {
  // s is in centimetres, because it is 100 times a width in metres divided by the bar count.
  double phi = 0, s = 0;
  long long n = 0;
};

// Diameters of the series whose spacing for `as` over `largura` lies between 5 and 30 cm. The
// count is the least that covers the area (a rounded count may fall short of it) and the spacing
// is the one those bars take over the width.
std::vector<OpcaoDeBarra> OpcoesDeBarras(double as, double largura, Aco aco) {
  // Rejects NaN, infinite, zero and negative values before any count or division is attempted. It
  // throws rather than returning an empty list, so callers see an error and not an absence of
  // options.
  if (!(std::isfinite(as) && as > 0 && std::isfinite(largura) && largura > 0))
    throw ErroDeCalculo("área ou largura inválida para a listagem");
  std::vector<OpcaoDeBarra> r;
  for (double phi : SerieDeBitolas(aco)) {
    // The least count of bars of this diameter whose total area reaches as.
    const long long n = NumeroDeBarras(as, A1(phi));
    // Spacing is the width over the count. For example, 1.5 m with 10 bars gives 15 cm before
    // rounding.
    const double s = ArredondaEspacamento(100 * largura / static_cast<double>(n));
    // Diameters whose rounded spacing Menor or Maior places outside the spacing bounds are
    // dropped. The survivors keep the order of the diameter series.
    if (Menor(s, kEspacamentoMinimo) || Maior(s, kEspacamentoMaximo)) continue;
    r.push_back({phi, s, n});
  }
  return r;
}

// The layout drawn: the first in the best spacing class (10 to 20 cm), else the first listed.
std::optional<BarrasDesenhadas> BarrasParaDesenho(double as, double largura, Aco aco) {
  // Any throw from the listing, on an invalid area or width, passes straight through to the
  // caller.
  const auto opcoes = OpcoesDeBarras(as, largura, aco);
  // No diameter fits the spacing bounds, so the drawing gets no bars for this direction.
  if (opcoes.empty()) return std::nullopt;
  for (const auto& o : opcoes)
    if (!Menor(o.s, 10) && !Maior(o.s, 20)) return BarrasDesenhadas{o.phi, o.s};
  return BarrasDesenhadas{opcoes.front().phi, opcoes.front().s};
}

// A refused value: "DADOS INVÁLIDOS" and why.
Parada Recusa(const std::string& motivo, int tipo = kNotaAviso) {
  // The Parada's third member, its time, is left at its default here. ParadaDaPlanta and
  // EscreveAlturas pass 0 explicitly where they need it.
  return {kTextoDadosInvalidos + motivo, tipo};
}

// The numeric fields in panel order with the name a refusal gives them.
struct CampoNumerico {
  const char* nome;
  const char* rotulo;
};
// The order matters. CampoNaoNumerico reports only the first bad field in this order, so
// reordering changes which field a run names when several are wrong.
constexpr CampoNumerico kCamposNumericos[] = {
    {sap::kFck, "FCK"},
    {sap::kAp, "LARGURA DO PILAR"},
    {sap::kBp, "COMPRIMENTO DO PILAR"},
    {sap::kFzk, "FORÇA NORMAL"},
    {sap::kMkXX, "MOMENTO X"},
    {sap::kMkYY, "MOMENTO Y"},
    {sap::kTadm, "TENSÃO ADMISSÍVEL"},
    {sap::kAs, "DIMENSÃO X DA SAPATA"},
    {sap::kBs, "DIMENSÃO Y DA SAPATA"},
    {sap::kHt, "ALTURA TOTAL"},
    {sap::kH0, "ALTURA BASE"},
    {sap::kGamaC, "MINORADOR CONCRETO"},
    {sap::kGamaS, "MINORADOR AÇO"},
    {sap::kGamaF, "MAJORADOR ESFORÇO"},
    {sap::kGamaSapata, "MAJORADOR ADICIONAL"},
    {sap::kD1, "D1"},
    {sap::kTadmMinima, "TENSÃO MÍNIMA"},
};

// The four footing dimensions. They are the fields that may be left empty, and the ones
// CamposPendentesDaSapata disables on its copy.
bool DimensaoDaSapata(std::string_view nome) {
  return nome == sap::kAs || nome == sap::kBs || nome == sap::kHt || nome == sap::kH0;
}

// The first field whose text is not a number, named. The footing's own dimensions may be empty:
// an empty pair counts as zero.
std::optional<std::string> CampoNaoNumerico(const Entradas& e) {
  for (const CampoNumerico& campo : kCamposNumericos) {
    // An empty footing dimension is skipped and never parsed. A non-empty one must still be a
    // number.
    if (DimensaoDaSapata(campo.nome) && e.Texto(campo.nome).empty()) continue;
    try {
      // Called only for its throw; the value read is discarded. Exceptions other than
      // ErroDeCalculo are not caught here.
      e.Numero(campo.nome);
    } catch (const ErroDeCalculo&) {
      return std::string(campo.rotulo) + " NÃO É UM NÚMERO";
    }
  }
  return std::nullopt;
}

}  // namespace

// Returns the pending-field text from CamposAPreencherNoObjeto. The list is cleared to an empty
// string in one case only: suggestion is on, the only missing fields are footing dimensions, and
// the suggestion's inputs fail to read or fail validation. In that case the run goes ahead and
// stops on the refused value instead of on the empty dimensions.
std::string CamposPendentesDaSapata(const Entradas& e) {
  const std::string todos = CamposAPreencherNoObjeto(e);
  try {
    // Nothing pending, or no suggestion requested: the list is returned unchanged.
    if (todos.empty() || !e.Ligado(sap::kUtilizarIdeais)) return todos;
    // Only the suggested dimensions may be left out, and only when the suggestion could not be
    // made because a value it reads is refused: the run then names that value.
    Entradas semDimensoes = e;
    for (auto& campo : semDimensoes.Campos())
      if (DimensaoDaSapata(campo.nome)) campo.habilitado = false;
    // Some field other than the footing dimensions is still missing, so everything stays pending.
    if (!CamposAPreencherNoObjeto(semDimensoes).empty()) return todos;
    const std::optional<DadosDaSapata> dados = LeDadosDaSugestao(e);
    // When the suggestion's inputs read and pass, the empty dimensions stay pending. Only a failed
    // read or refused data clears the list.
    if (dados && DadosDaSugestaoValidos(*dados)) return todos;
    return "";
  } catch (...) {
    // Any exception during this test falls back to the full pending list.
    return todos;
  }
}

// ---------------------------------------------------------------------------------------------
// Reading the panel

Ponderadores LePonderadores(const Entradas& e) {
  // The three factors are read as typed, without SI conversion. They are dimensionless.
  Ponderadores p;
  p.gamaC = e.Numero(sap::kGamaC);
  p.gamaS = e.Numero(sap::kGamaS);
  p.gamaF = e.Numero(sap::kGamaF);
  // Flags a set that differs from the usual factors. CalculaSapata turns it into a warning only,
  // never a stop.
  p.foraDoPadrao = PonderadoresForaDoPadrao(p.gamaC, p.gamaS, p.gamaF);
  return p;
}

namespace {

// Values as typed first: a zero column side, load, soil stress or fck cannot be designed. A zero
// stops as the footing run always has (an error notice), a negative value as every other refused
// value does; both name the field. Negative values would "design" a footing all the same (a
// negative area, a negative tie).
std::optional<Parada> RecusaDosValoresDigitados(const Entradas& e, const Ponderadores& p) {
  // All four zero tests come before any negative test. So with a zero column side and a negative
  // fck, the column is named, as an error, before the fck warning. Moments and the minimum stress
  // are not checked here; they may be negative.
  const char* const kMotivoFck = "FCK DEVE SER MAIOR QUE ZERO";
  const char* const kMotivoPilar = "DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO";
  const char* const kMotivoForca = "FORÇA NORMAL DEVE SER MAIOR QUE ZERO";
  const char* const kMotivoTensao = "TENSÃO ADMISSÍVEL DEVE SER MAIOR QUE ZERO";
  // Read as typed rather than in SI: comparing with zero gives the same answer in either unit.
  const double fck = e.Numero(sap::kFck);
  const double nk = e.Numero(sap::kFzk);
  const double xpil = e.Numero(sap::kAp);
  const double ypil = e.Numero(sap::kBp);
  const double tadm = e.Numero(sap::kTadm);
  if (fck == 0) return Recusa(kMotivoFck, kNotaErro);
  if (xpil == 0 || ypil == 0) return Recusa(kMotivoPilar, kNotaErro);
  if (nk == 0) return Recusa(kMotivoForca, kNotaErro);
  if (tadm == 0) return Recusa(kMotivoTensao, kNotaErro);
  // The negated test also refuses NaN factors. A zero factor would later divide fck, fyk or the
  // strengths.
  if (!(p.gamaC > 0 && p.gamaS > 0 && p.gamaF > 0))
    return Recusa("PONDERADORES DEVEM SER MAIORES QUE ZERO");
  if (fck < 0) return Recusa(kMotivoFck);
  if (xpil < 0 || ypil < 0) return Recusa(kMotivoPilar);
  if (nk < 0) return Recusa(kMotivoForca);
  if (tadm < 0) return Recusa(kMotivoTensao);
  return std::nullopt;
}

// The values in SI, read as the suggestion reads them, refused when they overflow, when D1 is
// negative or fck beyond the standard.
std::optional<Parada> LeDados(const Entradas& e, DadosDaSapata& d) {
  // Fills the SI data the same way the suggestion does, so the design and the suggestion start
  // from identical values.
  const std::optional<DadosDaSapata> lidos = LeDadosDaSugestao(e);
  // Every field holds a number by now (the run named the first that did not).
  if (!lidos) throw ErroDeCalculo("dados da sapata ilegíveis");
  d = *lidos;
  // Typed values so large that their SI form overflows cannot be checked against anything.
  for (double v : {d.fck, d.nk, d.xpil, d.ypil, d.tadm, d.tadmMin, d.d1, d.mkx, d.mky})
    if (!std::isfinite(v)) return Recusa("VALOR FORA DO INTERVALO ACEITO");
  // A zero D1 is accepted; only a negative one is refused.
  if (d.d1 < 0) return Recusa("D1 NÃO PODE SER NEGATIVO");
  // d.fck is in pascals here (the input block divides it by 1e6 to print MPa). A value Maior does
  // not judge above the maximum passes.
  if (Maior(d.fck, kFckMaximo))
    return Parada{"Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro};
  return std::nullopt;
}

// The footing's own dimensions, and its load factor (read with the values).
std::optional<Parada> LeSapataPropriamente(const Entradas& e, LeituraDaSapata& l) {
  // A disabled, empty pair counts as zero.
  GeometriaDaSapata& g = l.g;
  // Both sides must be typed for either to be read. With Xsap typed as 150 and Ysap empty, both
  // sides keep the geometry's defaults.
  if (!e.Texto(sap::kAs).empty() && !e.Texto(sap::kBs).empty()) {
    // NumeroSI turns the typed centimetres into metres.
    g.xsap = e.NumeroSI(sap::kAs);
    g.ysap = e.NumeroSI(sap::kBs);
  }
  // Heights follow the same pair rule: a lone H0 or a lone Ht is ignored.
  if (!e.Texto(sap::kH0).empty() && !e.Texto(sap::kHt).empty()) {
    g.h0 = e.NumeroSI(sap::kH0);
    g.ht = e.NumeroSI(sap::kHt);
  }
  for (double v : {g.xsap, g.ysap, g.ht, g.h0})
    if (!std::isfinite(v)) return Recusa("VALOR FORA DO INTERVALO ACEITO");
  // The additional factor was read by LeDados, but it is refused here. That places its stop in
  // recusaDaSapata, which CalculaSapata raises only after writing the input block. The negated
  // test also catches NaN.
  if (!(l.d.gamaSapata > 0)) return Recusa("MAJORADOR ADICIONAL DEVE SER MAIOR QUE ZERO");
  return std::nullopt;
}

}  // namespace

// The steel comes from the list index before anything else. On a typed-value or data refusal it
// returns early, leaving fyk, fcd, fyd and the geometry unset, so callers must test recusa first.
// The footing refusal is kept apart so the input data can still be written before that stop.
LeituraDaSapata LeSapata(const Entradas& e, const Ponderadores& p) {
  LeituraDaSapata l;
  l.ponderadores = p;
  l.aco = AcoDoItem(e.Indice(sap::kTipoAco));
  l.recusa = RecusaDosValoresDigitados(e, p);
  // LeDados runs only when the typed values passed, so a zero or negative field is never converted
  // to SI.
  if (!l.recusa) l.recusa = LeDados(e, l.d);
  if (l.recusa) return l;
  l.fyk = Fyk(l.aco);
  // Uses the SI fck, so fcd is in pascals.
  l.fcd = l.d.fck / p.gamaC;
  l.fyd = l.fyk / p.gamaS;
  l.recusaDaSapata = LeSapataPropriamente(e, l);
  l.sugerir = e.Ligado(sap::kUtilizarIdeais);
  l.limitarTensaoBasePilar = e.Ligado(sap::kLimitarTensaoBasePilar);
  l.listarEspacamentos = e.Ligado(sap::kListarEspacamentos);
  return l;
}

// ---------------------------------------------------------------------------------------------
// The design

VerificacaoDaPlanta VerificaPlanta(const DadosDaSapata& d, const GeometriaDaSapata& g) {
  using F = FalhaDaPlanta;
  // v starts with no failure. Each later stage fills its own fields before it can fail.
  VerificacaoDaPlanta v;
  // Records the failure and returns a copy of v as filled so far. amin is set before the area
  // failure, the core before the core failures, and the stresses before the stress failures. This
  // is exactly what ParadaDaPlanta prints.
  const auto falha = [&v](FalhaDaPlanta f) {
    v.falha = f;
    return v;
  };
  // For example, an additional factor of 1.1, Nk 500000 N and Tadm 200000 Pa give amin = 2.75 m².
  v.amin = d.gamaSapata * d.nk / d.tadm;
  v.area = g.xsap * g.ysap;
  if (Maior(kFolgaDaArea * v.amin, v.area)) return falha(F::AreaInsuficiente);
  // A long, narrow footing no longer spreads the load as a rigid pad.
  v.proporcaoExcessiva =
      g.xsap > 0 && g.ysap > 0 &&
      Maior(std::max(g.xsap, g.ysap) / std::min(g.xsap, g.ysap), kProporcaoMaximaEntreLados);
  // The side minimum is tested before the column comparison and the stresses. A small footing is
  // therefore reported by its side, even if it is also narrower than the column.
  if (Menor(g.xsap, kLadoMinimo)) return falha(F::XsapAbaixoDoMinimo);
  if (Menor(g.ysap, kLadoMinimo)) return falha(F::YsapAbaixoDoMinimo);
  // A base narrower than its column has negative overhangs: negative ties, no strut model.
  if (Menor(g.xsap, d.xpil) || Menor(g.ysap, d.ypil)) return falha(F::MenorQueOPilar);
  v.tensoes = CalculaTensoesNoSolo(d.gamaSapata, d.nk, d.mkx, d.mky, g.xsap, g.ysap);
  // Core of the base: the resultant must stay inside the middle third.
  v.nucleo = CalculaNucleoDaBase(d.nk, d.mkx, d.mky);
  // The core minima depend only on Nk and the moments; each is compared with the typed side in the
  // same direction.
  if (Menor(g.xsap, v.nucleo.xMinimo)) return falha(F::ForaDoNucleoX);
  if (Menor(g.ysap, v.nucleo.yMinimo)) return falha(F::ForaDoNucleoY);
  // The maximum stress is tested before the minimum, so a footing failing both is reported as
  // overloaded.
  if (Maior(v.tensoes.sigmaMax, d.tadm)) return falha(F::TensaoMaximaAcimaDaAdmissivel);
  if (Menor(v.tensoes.sigmaMin, d.tadmMin)) return falha(F::TensaoMinimaAbaixoDaAdmitida);
  // Imposed dimensions keep the whole base in compression, whatever the minimum allows.
  if (Menor(v.tensoes.sigmaMin, 0)) return falha(F::BaseTracionada);
  return v;
}

AlturasMinimas CalculaAlturasMinimas(const DadosDaSapata& d, const GeometriaDaSapata& g) {
  const AlturasLimite l = CalculaAlturasLimite(d, g.xsap, g.ysap);
  AlturasMinimas a;
  a.ca = l.ca;
  a.cb = l.cb;
  a.hMinCis = l.hMinCis;
  // The total height must meet every floor at once: the absolute minimum, rigidity in X and in Y,
  // and the shear height.
  a.htMinimo = std::max({kHtMinimo, l.hRigidezX, l.hRigidezY, a.hMinCis});
  // The strut heights are added only when the 45° switch is on.
  if (d.biela45) a.htMinimo = std::max({a.htMinimo, l.hBielasX, l.hBielasY});
  // H0 is at least a third of Ht. For example, Ht 0.60 m gives 0.20 m, so the typed Ht raises the
  // H0 floor.
  a.h0Minimo = std::max(kH0Minimo, g.ht / 3);
  // With the slope switch on, for example Ht 0.60 m and ca 0.5 m, the floor becomes 0.60 − kTan30
  // × 0.5 ≈ 0.311 m.
  if (d.talude) a.h0Minimo = std::max({a.h0Minimo, g.ht - kTan30 * a.ca, g.ht - kTan30 * a.cb});
  return a;
}

// Ht below its minimum sets only a flag. H0 below its minimum is tested before H0 above Ht, so a
// case with both problems reports the minimum.
VerificacaoDasAlturas VerificaAlturas(const DadosDaSapata& d, const GeometriaDaSapata& g) {
  VerificacaoDasAlturas v;
  v.minimas = CalculaAlturasMinimas(d, g);
  v.htAbaixoDoMinimo = Maior(kFolgaDaAltura * v.minimas.htMinimo, g.ht);
  if (Maior(kFolgaDaAltura * v.minimas.h0Minimo, g.h0))
    v.falha = FalhaDasAlturas::H0AbaixoDoMinimo;
  else if (Maior(g.h0, g.ht))
    v.falha = FalhaDasAlturas::H0AcimaDeHt;
  return v;
}

// Kept as a named step so DimensionaSapata's minimum rate has its own entry point.
double TaxaMinimaCalculada(double fck, double fyd) {
  return TaxaMinimaDeFlexao(fck, fyd);
}

DimensionamentoDaSapata DimensionaSapata(const DadosDaSapata& d, const GeometriaDaSapata& g,
                                         double fyd, bool limitarTensaoBasePilar) {
  DimensionamentoDaSapata r;
  const double gamaF = d.gamaF;
  // Recomputed from the data rather than taken from the reading's fcd. Both come from fck over
  // GamaC.
  const double fcd = d.fck / d.gamaC;
  // The load that, centred, gives the largest soil stress: it replaces Nk from here on.
  r.sigmaMax = CalculaTensoesNoSolo(d.gamaSapata, d.nk, d.mkx, d.mky, g.xsap, g.ysap).sigmaMax;
  // The centred load that gives the same maximum stress, net of the additional factor. For
  // example, 2 × 2 m, sigmaMax 150000 Pa and a factor of 1.1 give 4 × 150000 / 1.1 ≈ 545455 N.
  r.neq = g.xsap * g.ysap * r.sigmaMax / d.gamaSapata;

  // Compressed strut at the column perimeter (NBR 6118 19.5.3.1).
  r.tauRd2 = TauRd2(d.fck, d.gamaC);
  // Design load over the column perimeter times the effective depth. For example, GamaF 1.4, Neq
  // 500000 N, a 0.3 × 0.5 m column and Ht − D1 = 0.55 m give 700000 / 0.88 ≈ 795455 Pa.
  r.tauSd = gamaF * r.neq / (2 * (d.xpil + d.ypil) * (g.ht - d.d1));
  // The comparison is strict, so a shear equal to the resistance passes.
  r.bielaEsmagada = r.tauRd2 < r.tauSd;

  // A truncated pyramid from the footing base up to the column section, plus the base prism. For
  // example, a 2 × 2 m footing, a 0.4 × 0.4 m column, Ht 0.6 m and H0 0.25 m give 0.35 / 3 × 4.96
  // + 1 ≈ 1.579 m³.
  r.volume =
      (g.ht - g.h0) / 3 *
          (g.xsap * g.ysap + d.xpil * d.ypil + std::sqrt(g.xsap * g.ysap * d.xpil * d.ypil)) +
      g.xsap * g.ysap * g.h0;

  // Strut and tie.
  r.d = g.ht - d.d1;
  // The lever arm defaults to the full effective depth. Only the column-base check below can
  // shorten it.
  r.z = r.d;
  r.limitouTensao = limitarTensaoBasePilar;
  if (limitarTensaoBasePilar) {
    r.sigmaPilar = r.neq * gamaF / (d.xpil * d.ypil);
    r.limiteNaBaseDoPilar = kFracaoDeFcdNaBaseDoPilar * fcd;
    // The negation reduces the arm when the column stress reaches the limit, so equality counts as
    // exceeding it.
    r.bracoReduzido = !(r.limiteNaBaseDoPilar > r.sigmaPilar);
    r.z = r.bracoReduzido ? kReducaoDoBraco * r.d : r.d;
  }
  // For example, a factor of 1.1, Neq 500000 N, Xsap 2 m, Xpil 0.4 m and Z 0.55 m give 880000 /
  // 4.4 = 200000 N.
  r.tx = d.gamaSapata * r.neq * (g.xsap - d.xpil) / (8 * r.z);
  r.ty = d.gamaSapata * r.neq * (g.ysap - d.ypil) / (8 * r.z);
  // fyd is in pascals, so the quotient is in m². The 1e4 turns it into cm². For example, 1.4 ×
  // 200000 / 434.78e6 ≈ 6.44 cm².
  r.asxNecessaria = gamaF * r.tx / fyd * 1e4;
  r.asyNecessaria = gamaF * r.ty / fyd * 1e4;

  // Minimum, at least 0.15 %.
  r.rhoCalculada = TaxaMinimaCalculada(d.fck, fyd);
  // The floor flag is kept so the memory can show the calculated rate and then the adopted one.
  r.taxaNoPiso = Menor(r.rhoCalculada, kTaxaMinimaAbsoluta);
  r.rhoMinima = r.taxaNoPiso ? kTaxaMinimaAbsoluta : r.rhoCalculada;
  // X bars are spread across Ysap, so the X minimum uses the section Ht × Ysap. For example, with
  // the factor the memory prints as 0.67, a rate of 0.0015, Ht 0.6 m and Ysap 2 m give 12.06 cm².
  r.asxMinima = kFatorDaArmaduraMinima * r.rhoMinima * g.ht * g.ysap * 1e4;
  r.asyMinima = kFatorDaArmaduraMinima * r.rhoMinima * g.ht * g.xsap * 1e4;
  // Menor is strict, so a required area equal to the minimum is adopted as required.
  r.asxPelaMinima = Menor(r.asxNecessaria, r.asxMinima);
  r.asyPelaMinima = Menor(r.asyNecessaria, r.asyMinima);
  r.asx = r.asxPelaMinima ? r.asxMinima : r.asxNecessaria;
  r.asy = r.asyPelaMinima ? r.asyMinima : r.asyNecessaria;
  return r;
}

// True when any of the four stops was recorded. Parts skipped because the suggestion was accepted
// keep their no-failure defaults.
bool ProjetoDaSapata::Parou() const {
  return planta.falha != FalhaDaPlanta::Nenhuma || alturas.falha != FalhaDasAlturas::Nenhuma ||
         d1AcimaDaAltura || dimensionamento.bielaEsmagada;
}

ProjetoDaSapata ProjetaSapata(const LeituraDaSapata& l) {
  const DadosDaSapata& d = l.d;
  const GeometriaDaSapata& g = l.g;
  ProjetoDaSapata p;
  // The suggestion for these very values: typed dimensions equal to it are the suggested ones.
  if (l.sugerir) p.sugestao = SugereSapata(d);
  // Typed sides equal to the suggested ones skip the plan checks entirely. The suggestion's own
  // fragment is written in their place.
  p.plantaSugerida =
      p.sugestao && Igual(g.xsap, p.sugestao->xsap) && Igual(g.ysap, p.sugestao->ysap);
  if (!p.plantaSugerida) {
    p.planta = VerificaPlanta(d, g);
    // Returns with heights and sizing left at their defaults. The writers stop before reading
    // them.
    if (p.planta.falha != FalhaDaPlanta::Nenhuma) return p;
  }
  // Heights are compared on their own. A suggested plan with typed heights still gets the height
  // checks, and the reverse holds too.
  p.alturasSugeridas = p.sugestao && Igual(g.h0, p.sugestao->h0) && Igual(g.ht, p.sugestao->ht);
  if (!p.alturasSugeridas) {
    p.alturas = VerificaAlturas(d, g);
    if (p.alturas.falha != FalhaDasAlturas::Nenhuma) return p;
  }
  // A cover at or above the total height leaves no depth for the struts.
  p.d1AcimaDaAltura = g.ht - d.d1 < 0;
  if (p.d1AcimaDaAltura) return p;
  p.dimensionamento = DimensionaSapata(d, g, l.fyd, l.limitarTensaoBasePilar);
  return p;
}

// One line per option in the order OpcoesDeBarras keeps: count, Ø, diameter, c/ spacing and its
// class. Invalid input throws, just as the listing does.
std::vector<std::string> ListaDeBarrasDaSapata(double as, double largura, Aco aco) {
  std::vector<std::string> linhas;
  for (const auto& o : OpcoesDeBarras(as, largura, aco))
    linhas.push_back("   " + std::to_string(o.n) + " Ø " + Ate1Casa(o.phi) + " c/" + Ate1Casa(o.s) +
                     " " + ClasseDoEspacamento(o.s));
  return linhas;
}

// ---------------------------------------------------------------------------------------------
// The memory, the summary, the values and the drawing

namespace {

// Declared [[noreturn]], so ParaComNota must not return. Code after each call to Para runs only
// when no stop was raised.
[[noreturn]] void Para(Calculo& c, const Parada& p) {
  c.ParaComNota(p.texto, p.tipo, p.tempo);
}

// A warning shown for 3000 units of the notice's time. The run carries on.
void AvisaPonderadores(Calculo& c, const Ponderadores& p) {
  c.servicos.Notifica("ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: " + UmaAteDuasCasas(p.gamaC) +
                          "  GamaS: " + UmaAteDuasCasas(p.gamaS) +
                          "  GamaF: " + UmaAteDuasCasas(p.gamaF),
                      kNotaAviso, 3000);
}

// Values are printed in SI as read, except fck and fyk, which are divided by 1e6 to print MPa.
void EscreveDadosDeEntrada(Calculo& c, const LeituraDaSapata& l) {
  const DadosDaSapata& d = l.d;
  const DadoDeEntrada dados[] = {{"GamaC", l.ponderadores.gamaC},
                                 {"GamaS", l.ponderadores.gamaS},
                                 {"GamaF", l.ponderadores.gamaF},
                                 {"Fck(MPa)", d.fck / 1e6},
                                 {"Fyk(MPa)", l.fyk / 1e6},
                                 {"Nk(N)", d.nk},
                                 {"MkX(N.m)", d.mkx},
                                 {"MkY(N.m)", d.mky},
                                 {"Tadm(Pa)", d.tadm},
                                 {"Xpil(m)", d.xpil},
                                 {"Ypil(m)", d.ypil}};
  c.LinhaVazia();
  c.Linha("::DADOS DE ENTRADA::");
  EscreveDados(c, dados);
}

// Maps a plan failure to its stop. BaseTracionada and Nenhuma fall through to the generic message
// below. The column comparison alone goes through Recusa, taking its prefix and warning type.
Parada ParadaDaPlanta(const VerificacaoDaPlanta& v) {
  using F = FalhaDaPlanta;
  switch (v.falha) {
    case F::AreaInsuficiente:
      return {"ERRO. Área insuficiente.\r\nÁrea Mín.(m²): " + Ate2Casas(v.amin), kNotaErro, 0};
    case F::XsapAbaixoDoMinimo:
      return {"ERRO\r\nXsap menor que 60cm.", kNotaErro};
    case F::YsapAbaixoDoMinimo:
      return {"ERRO\r\nYsap menor que 60cm.", kNotaErro};
    case F::MenorQueOPilar:
      return Recusa("SAPATA MENOR QUE O PILAR");
    case F::ForaDoNucleoX:
      return {"REDIMENSIONE\r\nDIMENSÃO X MENOR QUE MÍNIMO (" + Ate3Casas(v.nucleo.xMinimo) + " m)",
              kNotaErro};
    case F::ForaDoNucleoY:
      return {"REDIMENSIONE\r\nDIMENSÃO Y MENOR QUE MÍNIMO (" + Ate3Casas(v.nucleo.yMinimo) + " m)",
              kNotaErro};
    case F::TensaoMaximaAcimaDaAdmissivel:
      return {"REDIMENSIONE\r\nTENSÃO MÁXIMA NO SOLO ACIMA DO ADMITIDO (" +
                  Ate3Casas(v.tensoes.sigmaMax / 1e6) + " MPa)",
              kNotaErro};
    case F::TensaoMinimaAbaixoDaAdmitida:
      return {"REDIMENSIONE\r\nTENSÃO MÍNIMA NO SOLO ABAIXO DO ADMITIDO", kNotaErro};
    case F::BaseTracionada:
    case F::Nenhuma:
      break;
  }
  return {"REDIMENSIONE\r\nAS DIMENSÕES INFORMADAS NÃO SÃO SATISFATÓRIAS", kNotaErro};
}

// The plan: the suggestion's fragment, or the typed plan with its checks.
void EscrevePlanta(Calculo& c, const LeituraDaSapata& l, const ProjetoDaSapata& p) {
  // The suggested plan writes only its fragment: no area line and no proportion warning.
  if (p.plantaSugerida) {
    for (const auto& linha : p.sugestao->fragmentoDimensoes) c.Linha(linha);
    return;
  }
  const VerificacaoDaPlanta& v = p.planta;
  // The area stop comes before the proportion warning, so an undersized footing never shows that
  // warning.
  if (v.falha == FalhaDaPlanta::AreaInsuficiente) Para(c, ParadaDaPlanta(v));
  if (v.proporcaoExcessiva)
    c.servicos.Notifica("ATENÇÃO\r\nProporção entre lados menor que 3.", kNotaAviso);
  // Relies on the enum's order. Failures up to MenorQueOPilar stop before the imposed-dimensions
  // block is written; later ones stop after it.
  if (v.falha != FalhaDaPlanta::Nenhuma && v.falha <= FalhaDaPlanta::MenorQueOPilar)
    Para(c, ParadaDaPlanta(v));
  c.LinhaVazia();
  c.Linha("::DIMENSÕES IMPOSTAS DA SAPATA::");
  c.Linha("    :::Xsap = " + Ate3Casas(l.g.xsap) + " m");
  c.Linha("    :::Ysap = " + Ate3Casas(l.g.ysap) + " m");
  c.Linha("  Área mínima:");
  // The failure test used kFolgaDaArea times amin, while this line compares with amin itself. An
  // area lying between the two passes the check yet may print the ATENÇÃO text.
  c.Linha("    Área.Mínima = " + Ate3Casas(v.amin) +
          (Menor(v.area, v.amin) ? "m² > Xsap * Ysap  ATENÇÃO!" : "m² < Xsap * Ysap  OK!"));
  // Core and stress failures stop here, after the memory already shows the imposed dimensions and
  // the minimum area.
  if (v.falha != FalhaDaPlanta::Nenhuma) Para(c, ParadaDaPlanta(v));
}

// The heights: the suggestion's fragment, or the typed heights with their checks.
void EscreveAlturas(Calculo& c, const LeituraDaSapata& l, const ProjetoDaSapata& p) {
  if (p.alturasSugeridas) {
    for (const auto& linha : p.sugestao->fragmentoAlturas) c.Linha(linha);
    return;
  }
  const GeometriaDaSapata& g = l.g;
  const AlturasMinimas& a = p.alturas.minimas;
  // An error-type notice with time 0, but not a stop. The run continues with the too-low Ht.
  if (p.alturas.htAbaixoDoMinimo)
    c.servicos.Notifica("ATENÇÃO\r\nALTURA TOTAL ( " + FormatFloat(" 0. #", 100 * g.ht) +
                            " cm ) MENOR QUE MÍNIMO ( " + FormatFloat(" 0. #", 100 * a.htMinimo) +
                            " cm )",
                        kNotaErro, 0);
  // The H0 minimum is tested before H0 above Ht, matching the order VerificaAlturas sets.
  if (p.alturas.falha == FalhaDasAlturas::H0AbaixoDoMinimo)
    Para(c, {"ERRO: H0 menor que o mínimo (" + Ate1Casa(100 * a.h0Minimo) + "cm).", kNotaErro, 0});
  if (p.alturas.falha == FalhaDasAlturas::H0AcimaDeHt)
    Para(c, Recusa("ALTURA BASE MAIOR QUE ALTURA TOTAL"));
  c.LinhaVazia();
  c.Linha("::ALTURAS IMPOSTAS DA SAPATA::");
  c.Linha("    :::Ht = " + Ate3Casas(g.ht) + " m");
  c.Linha("    :::H0 = " + Ate3Casas(g.h0) + " m");
  c.Linha("  Valores mínimos:");
  c.Linha("    Ht.Mínimo = " + Ate2Casas(a.htMinimo) + " m");
  c.Linha("    H0.Mínimo = " + Ate2Casas(a.h0Minimo) + " m");
}

// The substituted values are rounded to two decimals while r.volume is not. The printed expression
// may therefore not reproduce the result's last digit.
void EscreveVolume(Calculo& c, const LeituraDaSapata& l, const DimensionamentoDaSapata& r) {
  const DadosDaSapata& d = l.d;
  const GeometriaDaSapata& g = l.g;
  const std::string xs = Ate2Casas(g.xsap), ys = Ate2Casas(g.ysap);
  const std::string xp = Ate2Casas(d.xpil), yp = Ate2Casas(d.ypil);
  c.LinhaVazia();
  c.Linha("::VOLUME DE CONCRETO::");
  c.Linha("  Volume da sapata centrada:");
  c.Linha(
      "    Volume = ( Ht - H0 ) / 3 * ( Xsap * Ysap + Xpil * Ypil + Sqrt( Xsap * Ysap * Xpil * "
      "Ypil ) ) + Xsap * Ysap * H0");
  c.Linha("    Volume = ( " + Ate2Casas(g.ht) + " - " + Ate2Casas(g.h0) + " ) / 3 * ( " + xs +
          " * " + ys + " + " + xp + " * " + yp + " + Sqrt( " + xs + " * " + ys + " * " + xp +
          " * " + yp + " ) ) + " + xs + " * " + ys + " * " + Ate2Casas(g.h0));
  c.Linha("    :::Volume = " + Ate2Casas(r.volume) + " m³");
}

// "Tx = GamaSapata * Nk * ( Xsap - Xpil ) / ( 8 * Z )" for one direction.
void EscreveTirante(Calculo& c, char eixo, const LeituraDaSapata& l,
                    const DimensionamentoDaSapata& r) {
  // The formula names Nk, but the number substituted is neq, the equivalent centred load that the
  // ties use.
  const bool x = eixo == 'X';
  const std::string e(1, eixo), t = std::string("T") + (x ? 'x' : 'y');
  c.Linha("    Direção " + e + ":");
  c.Linha("      " + t + " = GamaSapata * Nk * ( " + e + "sap - " + e + "pil ) / ( 8 * Z )");
  c.Linha("      " + t + " = " + Ate3Casas(l.d.gamaSapata) + " * " + Ate3Casas(r.neq) + " * ( " +
          Ate3Casas(x ? l.g.xsap : l.g.ysap) + " - " + Ate3Casas(x ? l.d.xpil : l.d.ypil) +
          " ) / ( 8 * " + Ate3Casas(r.z) + " )");
  c.Linha("      :::" + t + " = " + Ate3Casas(x ? r.tx : r.ty) + " N");
}

void EscreveBielasETirantes(Calculo& c, const LeituraDaSapata& l,
                            const DimensionamentoDaSapata& r) {
  const DadosDaSapata& d = l.d;
  c.LinhaVazia();
  c.Linha("::CÁLCULO DOS ESFORÇOS PELO MÉTODO DAS BIELAS-TIRANTES::");
  c.Linha("  Altura útil:");
  c.Linha("    D = Ht - D1");
  c.Linha("    D = " + Ate3Casas(l.g.ht) + " - " + Ate3Casas(d.d1));
  c.Linha("    D = " + Ate3Casas(r.d) + " m");
  // Printed only when the column-base limit was applied. The branch text follows bracoReduzido,
  // which reduces the arm at equality.
  if (r.limitouTensao) {
    const std::string sigma = Ate2Casas(r.sigmaPilar / 1e6);
    const std::string limite = Ate2Casas(r.limiteNaBaseDoPilar / 1e6);
    c.Linha("  Verificação de tensão de compressão das bielas na base do pilar:");
    c.Linha("    Tensão = Nk * GamaF / ( Xpil * Ypil )");
    c.Linha("    Tensão = " + Ate3Casas(r.neq) + " * " + Ate3Casas(d.gamaF) + " / ( " +
            Ate3Casas(d.xpil) + " * " + Ate3Casas(d.ypil) + " )");
    c.Linha("    :::Tensão = " + sigma + " MPa");
    if (!r.bracoReduzido)
      c.Linha("      Tensão de compressão (" + sigma + " MPa) menor que 20% de Fcd (" + limite +
              " MPa), adota-se Z = D !");
    else
      c.Linha("      Tensão de compressão (" + sigma + " MPa) maior que 20% de Fcd (" + limite +
              " MPa), adota-se Z = 0.85 * D !");
  }
  c.Linha("  Tração máxima nos tirantes:");
  EscreveTirante(c, 'X', l, r);
  EscreveTirante(c, 'Y', l, r);
}

// "ASx = GamaF * Tx / Fyd" for one direction.
void EscreveAreaNecessaria(Calculo& c, char eixo, const LeituraDaSapata& l, double tracao,
                           double area) {
  // eixo − 'A' + 'a' lowers the axis letter, so 'X' becomes 'x'. It holds only for upper-case
  // letters.
  const std::string as = std::string("AS") + static_cast<char>(eixo - 'A' + 'a');
  const std::string t = std::string("T") + static_cast<char>(eixo - 'A' + 'a');
  c.Linha("  Área total de aço na direção " + std::string(1, eixo) + ":");
  c.Linha("    " + as + " = GamaF * " + t + " / Fyd");
  c.Linha("    " + as + " = " + Ate3Casas(l.d.gamaF) + " * " + Ate3Casas(tracao) + " / " +
          Ate3Casas(l.fyd));
  c.Linha("    :::" + as + " = " + Ate2Casas(area) + " cm²");
}

// Only the formula text depends on the 50 MPa branch. The rate shown is rhoCalculada, computed
// once by TaxaMinimaDeFlexao.
void EscreveTaxaMinima(Calculo& c, const LeituraDaSapata& l, const DimensionamentoDaSapata& r) {
  const std::string fck = Ate3Casas(l.d.fck / 1e6), fyd = Ate3Casas(l.fyd);
  c.Linha("// NBR6118:2014 , 17.3.5.2.1");
  if (FckAte50MPa(l.d.fck)) {
    c.Linha("  Taxa mínima de armadura para Fck = " + fck + " MPa <= 50 MPa :");
    c.Linha("    Taxa.Mínima = ( 0.2 * Fct / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.078 * ( Fck / 1e6 ) ^ ( 2 / 3 ) * 1e6 / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.078 * ( " + fck + " ) ^ ( 2 / 3 ) * 1e6 / " + fyd + " )");
  } else {
    c.Linha("  Taxa mínima de armadura para Fck = " + fck + " MPa > 50MPa :");
    c.Linha("    Taxa.Mínima = ( 0.2 * Fct / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.5512 * ln( 1 + 0.11 * Fck / 1e6 ) * 1e6 / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.5512 * ln( 1 + 0.11 * " + fck + " ) * 1e6 / " + fyd + " )");
  }
  // In the floor case the calculated rate is printed twice, with three and then two decimals,
  // before the adopted 0.15%.
  if (r.taxaNoPiso) {
    c.Linha("    Taxa.Mínima = " + Ate3Casas(100 * r.rhoCalculada) + "%");
    c.Linha("    Como " + Ate2Casas(100 * r.rhoCalculada) + "% < 0.15% , adota-se:");
    c.Linha("      :::Taxa.Mínima =  0.15% ");
  } else {
    c.Linha("    :::Taxa.Mínima = " + Ate3Casas(100 * r.rhoCalculada) + "%");
  }
}

// "ASx.Mínimo = 0.67 * Taxa.Mínima * Ht * Ysap * 1e4": the bars of one direction spread over the
// other side.
void EscreveAreaMinima(Calculo& c, char eixo, const LeituraDaSapata& l,
                       const DimensionamentoDaSapata& r) {
  // Uses rhoMinima, the floored rate, so the printed percentage matches the area computed from it.
  const bool x = eixo == 'X';
  const std::string as = std::string("AS") + (x ? 'x' : 'y');
  c.Linha("  Armadura mínima na direção " + std::string(1, eixo) + ":");
  c.Linha("    " + as + ".Mínimo = 0.67 * Taxa.Mínima * Ht * " + (x ? "Ysap" : "Xsap") + " * 1e4");
  c.Linha("    " + as + ".Mínimo = 0.67 * " + Ate3Casas(100 * r.rhoMinima) + "% * " +
          Ate3Casas(l.g.ht) + " * " + Ate3Casas(x ? l.g.ysap : l.g.xsap) + " * 1e4");
  c.Linha("    :::" + as + ".Mínimo = " + Ate2Casas(x ? r.asxMinima : r.asyMinima) + " cm²");
}

// largura is in metres, so area / largura is cm² per metre. For example, 12.06 cm² over Ysap 2 m
// gives 6.03 cm²/m.
void EscreveAreaAdotada(Calculo& c, char eixo, bool pelaMinima, double area, double largura) {
  const std::string as = std::string("AS") + static_cast<char>(eixo - 'A' + 'a');
  if (pelaMinima) {
    c.Linha("  Como " + as + " < " + as + ".Mín:");
    c.Linha("    " + as + " = " + as + ".Mín");
  } else {
    c.Linha("  Como " + as + " >= " + as + ".Mín:");
    c.Linha("    " + as + " = " + as + ".Necessário");
  }
  c.Linha("    " + as + " = " + Ate2Casas(area) + " cm² ( " + Ate2Casas(area / largura) +
          " cm²/m )      SOLUÇÃO!      ");
}

// Each direction's adopted area is spread over the other side: X over Ysap and Y over Xsap.
void EscreveArmaduraDeTracao(Calculo& c, const LeituraDaSapata& l,
                             const DimensionamentoDaSapata& r) {
  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO DA ARMADURA DE TRAÇÃO::");
  EscreveAreaNecessaria(c, 'X', l, r.tx, r.asxNecessaria);
  EscreveAreaNecessaria(c, 'Y', l, r.ty, r.asyNecessaria);
  EscreveTaxaMinima(c, l, r);
  EscreveAreaMinima(c, 'X', l, r);
  EscreveAreaMinima(c, 'Y', l, r);
  EscreveAreaAdotada(c, 'X', r.asxPelaMinima, r.asx, l.g.ysap);
  EscreveAreaAdotada(c, 'Y', r.asyPelaMinima, r.asy, l.g.xsap);
}

// Areas are printed with one decimal here but two in the memory, so the two may differ in their
// rounding.
void EscreveResumo(Calculo& c, const DimensionamentoDaSapata& r) {
  c.Resumo("ÁREA DE AÇO DIREÇÃO X\r\n" + UmaCasa(r.asx) + " cm²" + "\r\n" + "\r\n" +
           "ÁREA DE AÇO DIREÇÃO Y" + "\r\n" + UmaCasa(r.asy) + " cm²" + "\r\n" + "\r\n" +
           "VOLUME DA SAPATA" + "\r\n" + Ate2Casas(r.volume) + " m³");
}

// Each direction lists options over the opposite side's width, as the adopted areas were spread. A
// non-positive area makes the listing throw.
void EscreveListagem(Calculo& c, const LeituraDaSapata& l, const DimensionamentoDaSapata& r) {
  const std::string cabecalho =
      "  BITOLA " + std::string(NomeDoAco(l.aco)) + " E ESPAÇAMENTO (cm):";
  c.LinhaVazia();
  c.Linha("::ARMADURA NA DIREÇÃO X::");
  c.Linha(cabecalho);
  for (auto& linha : ListaDeBarrasDaSapata(r.asx, l.g.ysap, l.aco)) c.Linha(std::move(linha));
  c.LinhaVazia();
  c.Linha("::ARMADURA NA DIREÇÃO Y::");
  c.Linha(cabecalho);
  for (auto& linha : ListaDeBarrasDaSapata(r.asy, l.g.xsap, l.aco)) c.Linha(std::move(linha));
}

// Values are given in SI. The steel areas go from cm² to m² through 1e-4. The twelve names and
// units match, in the same order, the list declared in ModuloSapata.
void EscreveValoresEDesenho(Calculo& c, const LeituraDaSapata& l,
                            const DimensionamentoDaSapata& r) {
  const GeometriaDaSapata& g = l.g;
  c.Valor("Xsap", g.xsap, "m");
  c.Valor("Ysap", g.ysap, "m");
  c.Valor("Ht", g.ht, "m");
  c.Valor("H0", g.h0, "m");
  c.Valor("SigmaMax", r.sigmaMax, "Pa");
  c.Valor("Neq", r.neq, "N");
  c.Valor("Volume", r.volume, "m³");
  c.Valor("Z", r.z, "m");
  c.Valor("Tx", r.tx, "N");
  c.Valor("Ty", r.ty, "N");
  c.Valor("ASx", r.asx * 1e-4, "m²");
  c.Valor("ASy", r.asy * 1e-4, "m²");
  // A direction whose area fits no diameter is drawn without bars (nullopt).
  c.Desenha(DesenhoDaSapata(l.d, g, BarrasParaDesenho(r.asx, g.ysap, l.aco),
                            BarrasParaDesenho(r.asy, g.xsap, l.aco),
                            UnidadeDeCotaDoPainel(c.entradas.UnidadesSI())));
}

}  // namespace

// The panel comes through PainelUnico, instantiated with CriaPainel as its builder.
const Painel& PainelSapata() {
  return PainelUnico<CriaPainel>();
}

// The order is fixed: non-numeric text, factors, typed-value and data refusals, the input block,
// the footing refusal, design, plan and heights, the D1 and strut stops, then the memory, summary,
// listing, values and glossary. Each stop ends the run where it stands.
void CalculaSapata(Calculo& c) {
  const Entradas& e = c.entradas;
  // A text that is not a number is named before anything is computed from the others.
  if (const auto motivo = CampoNaoNumerico(e)) Para(c, Recusa(*motivo));
  // Partial factors off the usual ones: a warning, not a stop.
  const Ponderadores ponderadores = LePonderadores(e);
  if (ponderadores.foraDoPadrao) AvisaPonderadores(c, ponderadores);
  const LeituraDaSapata l = LeSapata(e, ponderadores);
  // Stops before the input block, since its values may be unset after a refusal.
  if (l.recusa) Para(c, *l.recusa);
  EscreveDadosDeEntrada(c, l);
  // The footing's own refusal is raised only after the input data are written.
  if (l.recusaDaSapata) Para(c, *l.recusaDaSapata);

  const ProjetoDaSapata projeto = ProjetaSapata(l);
  // Warns, but does not stop, when suggestion was asked for and found nothing; the typed
  // dimensions are then checked.
  if (l.sugerir && !projeto.sugestao)
    c.servicos.Notifica(
        "ATENÇÃO\r\nNENHUMA DIMENSÃO SUGERIDA ATENDE ÀS TENSÕES NO SOLO\r\nVERIFICANDO AS "
        "DIMENSÕES INFORMADAS",
        kNotaAviso);
  EscrevePlanta(c, l, projeto);
  EscreveAlturas(c, l, projeto);
  // Raised only after the plan and heights are written, because ProjetaSapata sets it after their
  // checks.
  if (projeto.d1AcimaDaAltura) c.ParaComMensagem("Erro.\r\n\r\nD1 é maior que H!");
  const DimensionamentoDaSapata& r = projeto.dimensionamento;
  // When no other stop was raised, dimensionamento was filled, so reading the strut result is
  // valid here.
  if (r.bielaEsmagada)
    c.ParaComNota("Erro: Altura menor que a necessária para diagonais comprimidas.", kNotaErro, 0);

  EscreveVolume(c, l, r);
  EscreveBielasETirantes(c, l, r);
  EscreveArmaduraDeTracao(c, l, r);
  EscreveResumo(c, r);
  if (l.listarEspacamentos) EscreveListagem(c, l, r);
  EscreveValoresEDesenho(c, l, r);
  c.GlossarioPronto(kGlossario);
}

const DefinicaoDoModulo& ModuloSapata() {
  // Built once as a function-local static. The panel pointer comes from PainelSapata and the value
  // list mirrors EscreveValoresEDesenho.
  static const DefinicaoDoModulo m{.numero = 8,
                                   .painel = &PainelSapata(),
                                   .calcula = CalculaSapata,
                                   .valores = {{"Xsap", "m", "dimensão da sapata na direção X"},
                                               {"Ysap", "m", "dimensão da sapata na direção Y"},
                                               {"Ht", "m", "altura total da sapata"},
                                               {"H0", "m", "altura do prisma-base"},
                                               {"SigmaMax", "Pa", "tensão máxima no solo"},
                                               {"Neq", "N", "força centrada equivalente"},
                                               {"Volume", "m³", "volume de concreto"},
                                               {"Z", "m", "braço de alavanca"},
                                               {"Tx", "N", "tração no tirante da direção X"},
                                               {"Ty", "N", "tração no tirante da direção Y"},
                                               {"ASx", "m²", "área de aço adotada na direção X"},
                                               {"ASy", "m²", "área de aço adotada na direção Y"}},
                                   .aoEditar = SugestaoAoEditar,
                                   .camposPendentes = CamposPendentesDaSapata};
  return m;
}

}  // namespace trelix::fundacoes
