// Module 8: spread footings. The checks and the design are pure functions returning structs; the
// run reads the panel, stops with the notices the engineer expects, and writes the memory from
// the structs.
#include "modules/foundations/sapata.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "core/armaduras.h"
#include "core/formato.h"

namespace trelix::fundacoes {

namespace {

using T = TipoDeControle;

std::string F3(double v) {
  return FormatFloat("#####0.###", v);
}
std::string F2(double v) {
  return FormatFloat("#####0.##", v);
}
std::string P3(double v) {
  return FormatFloat("0.###", v);
}

bool Menor(double a, double b) {
  return a < b - kToleranciaDecimal;
}
bool Maior(double a, double b) {
  return a > b + kToleranciaDecimal;
}
bool Igual(double a, double b) {
  return std::fabs(a - b) <= kToleranciaDecimal;
}

const double kTan30 = std::tan(std::numbers::pi / 6);

Painel CriaPainel() {
  Painel p;
  p.modulo = 8;
  p.listaDeEntrada = sap::kLista;
  p.unidadesSI = sap::kUnidadesSI;
  p.exibirCriterios = sap::kExibirCriterios;
  auto edit = [](const char* nome, std::string legenda, std::string prompt, std::string dica,
                 int posicao, Unidade unidade, std::string padrao = "", bool criterio = false) {
    return ItemDoPainel{.tipo = T::Edit,
                        .nome = nome,
                        .legenda = std::move(legenda),
                        .padrao = std::move(padrao),
                        .prompt = std::move(prompt),
                        .dica = std::move(dica),
                        .helpContext = 800 + posicao,
                        .tag = posicao,
                        .criterio = criterio,
                        .unidade = unidade};
  };
  auto chave = [](const char* nome, std::string legenda, std::string padrao, std::string dica) {
    return ItemDoPainel{.tipo = T::Switch,
                        .nome = nome,
                        .legenda = std::move(legenda),
                        .padrao = std::move(padrao),
                        .dica = std::move(dica),
                        .criterio = true};
  };
  p.itens = {
      {.tipo = T::Cabecalho, .legenda = "Materiais", .tag = kTagCabecalho},
      LinhaTipoDeAco(sap::kTipoAco, "Categoria do aço"),
      edit(sap::kFck, "Fck (kgf/cm²)", "Concreto",
           "Resistência característica do concreto à compressão", 1, Unidade::TensaoKgfCm2),
      {.tipo = T::Cabecalho, .legenda = "PILAR", .tag = kTagCabecalho},
      edit(sap::kAp, "Largura (cm)", "Dimensão X", "Dimensão do pilar da direção X", 2,
           Unidade::ComprimentoCm),
      edit(sap::kBp, "Comprimento (cm)", "Dimensão Y", "Dimensão do pilar da direção Y", 3,
           Unidade::ComprimentoCm),
      {.tipo = T::Cabecalho, .legenda = "Solicitação", .tag = kTagCabecalho},
      edit(sap::kFzk, "Força (Tf)", "Normal Axial",
           "Força vertical axial característica solicitante", 4, Unidade::ForcaTf),
      edit(sap::kMkXX, "Momento X (kgf.m)", "Fletor X-X",
           "Momento fletor característico solicitante na direção X (convenção vetorial: regra da "
           "mão direita)",
           5, Unidade::MomentoKgfM),
      edit(sap::kMkYY, "Momento Y (kgf.m)", "Fletor Y-Y",
           "Momento fletor característico solicitante na direção Y (convenção vetorial: regra da "
           "mão direita)",
           6, Unidade::MomentoKgfM),
      {.tipo = T::Cabecalho, .legenda = "SOLO", .tag = kTagCabecalho},
      edit(sap::kTadm, "Tensão (kgf/cm²)", "Tensão Admissível", "Tensão admissível no solo", 7,
           Unidade::TensaoKgfCm2),
      {.tipo = T::Cabecalho, .legenda = "SAPATA", .tag = kTagCabecalho},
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
      ChaveExibirCriterios(sap::kExibirCriterios),
      CabecalhoDeCriterios(),
      LinhaMinoradorConcreto(sap::kGamaC, 812, 12),
      LinhaMinoradorAco(sap::kGamaS, 813, 13),
      LinhaMajoradorEsforco(sap::kGamaF, 814, 14, "Majorador dos esforços solicitantes"),
      edit(sap::kGamaSapata, "Majorador adicional", "Gama A",
           "Majorador adicional da carga vertical da sapata, de modo a estimar peso próprio e peso "
           "de terra sobre a sapata",
           15, Unidade::Nenhuma, "1.1", true),
      edit(sap::kD1, "D1 (cm)", "Cobrimento + Arm.",
           "Distância do centro de gravidade da armadura principal à face inferior da sapata", 16,
           Unidade::ComprimentoCm, "5", true),
      edit(sap::kTadmMinima, "Tensão mínima (kgf/cm²)", "Tensão Mínima",
           "Tensão MÍNIMA admissível no solo. Útil em caso de haver momentos aplicados (flexão "
           "composta oblíqua), para definir a tensão mínima desejada abaixo da sapata como "
           "negativa, ZERO, ou positiva.",
           17, Unidade::TensaoKgfCm2, "-0.1", true),
      chave(sap::kTalude, "Talude máximo de 30º", "1",
            "Se ativado, leva em consideração que talude de concreto não deve ser mais íngreme que "
            "30º"),
      chave(sap::kBiela45, "Biela mínima de 45º", "0", ""),
      chave(sap::kLimitarTensaoBasePilar, "Limitar tensão topo sapata", "0",
            "Se ativado, limita tensão na base do pilar a 20% de Fcd"),
      chave(sap::kListarEspacamentos, "Listar espaçamentos", "1",
            "Se ativado, lista bitolas e espaçamentos no relatório de resultados"),
      ChaveUnidadesSI(sap::kUnidadesSI),
  };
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

struct OpcaoDeBarra {
  double phi = 0, s = 0;
  long long n = 0;
};

// Diameters of the series whose spacing for `as` over `largura` lies between 5 and 30 cm. The
// count is the least that covers the area (a rounded count may fall short of it) and the spacing
// is the one those bars take over the width.
std::vector<OpcaoDeBarra> OpcoesDeBarras(double as, double largura, Aco aco) {
  if (!(std::isfinite(as) && as > 0 && std::isfinite(largura) && largura > 0))
    throw ErroDeCalculo("área ou largura inválida para a listagem");
  std::vector<OpcaoDeBarra> r;
  for (double phi : SerieDeBitolas(aco)) {
    const long long n = NumeroDeBarras(as, A1(phi));
    const double s = ArredondaEspacamento(100 * largura / static_cast<double>(n));
    if (Menor(s, kEspacamentoMinimo) || Maior(s, kEspacamentoMaximo)) continue;
    r.push_back({phi, s, n});
  }
  return r;
}

// The layout drawn: the first in the best spacing class (10 to 20 cm), else the first listed.
std::optional<BarrasDesenhadas> BarrasParaDesenho(double as, double largura, Aco aco) {
  const auto opcoes = OpcoesDeBarras(as, largura, aco);
  if (opcoes.empty()) return std::nullopt;
  for (const auto& o : opcoes)
    if (!Menor(o.s, 10) && !Maior(o.s, 20)) return BarrasDesenhadas{o.phi, o.s};
  return BarrasDesenhadas{opcoes.front().phi, opcoes.front().s};
}

[[noreturn]] void Invalido(Calculo& c, const std::string& motivo, int tipo = kNotaAviso) {
  c.ParaComNota("DADOS INVÁLIDOS\r\n" + motivo, tipo);
}

// The numeric fields in panel order with the name a refusal gives them.
struct CampoNumerico {
  const char* nome;
  const char* rotulo;
};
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

bool DimensaoDaSapata(std::string_view nome) {
  return nome == sap::kAs || nome == sap::kBs || nome == sap::kHt || nome == sap::kH0;
}

// The first field whose text is not a number, named. The footing's own dimensions may be empty:
// an empty pair counts as zero.
std::optional<std::string> CampoNaoNumerico(const Entradas& e) {
  for (const CampoNumerico& campo : kCamposNumericos) {
    if (DimensaoDaSapata(campo.nome) && e.Texto(campo.nome).empty()) continue;
    try {
      e.Numero(campo.nome);
    } catch (const ErroDeCalculo&) {
      return std::string(campo.rotulo) + " NÃO É UM NÚMERO";
    }
  }
  return std::nullopt;
}

}  // namespace

std::string CamposPendentesDaSapata(const Entradas& e) {
  const std::string todos = CamposAPreencherNoObjeto(e);
  try {
    if (todos.empty() || !e.Ligado(sap::kUtilizarIdeais)) return todos;
    // Only the suggested dimensions may be left out, and only when the suggestion could not be
    // made because a value it reads is refused: the run then names that value.
    Entradas semDimensoes = e;
    for (auto& campo : semDimensoes.Campos())
      if (DimensaoDaSapata(campo.nome)) campo.habilitado = false;
    if (!CamposAPreencherNoObjeto(semDimensoes).empty()) return todos;
    const std::optional<DadosDaSapata> dados = LeDadosDaSugestao(e);
    if (dados && DadosDaSugestaoValidos(*dados)) return todos;
    return "";
  } catch (...) {
    return todos;
  }
}

AlturasMinimas CalculaAlturasMinimas(const DadosDaSapata& d, const GeometriaDaSapata& g) {
  AlturasMinimas a;
  a.ca = (g.xsap - d.xpil) / 2;
  a.cb = (g.ysap - d.ypil) / 2;
  const double fcd = d.fck / d.gamaC;
  const double tauRd2 = 0.27 * (1 - d.fck * 1e-6 / 250) * fcd;
  a.hMinCis = d.gamaF * d.nk / (2 * (d.xpil + d.ypil) * tauRd2) + d.d1;
  a.htMinimo = std::max({kHtMinimo, (g.xsap - d.xpil) / 3, (g.ysap - d.ypil) / 3, a.hMinCis});
  if (d.biela45) a.htMinimo = std::max({a.htMinimo, (g.xsap - d.xpil) / 2, (g.ysap - d.ypil) / 2});
  a.h0Minimo = std::max(kH0Minimo, g.ht / 3);
  if (d.talude) a.h0Minimo = std::max({a.h0Minimo, g.ht - kTan30 * a.ca, g.ht - kTan30 * a.cb});
  return a;
}

DimensionamentoDaSapata DimensionaSapata(const DadosDaSapata& d, const GeometriaDaSapata& g,
                                         double fyd, bool limitarTensaoBasePilar) {
  DimensionamentoDaSapata r;
  const double gamaF = d.gamaF;
  const double fcd = d.fck / d.gamaC;
  // The load that, centred, gives the largest soil stress: it replaces Nk from here on.
  r.sigmaMax = CalculaTensoesNoSolo(d.gamaSapata, d.nk, d.mkx, d.mky, g.xsap, g.ysap).sigmaMax;
  r.neq = g.xsap * g.ysap * r.sigmaMax / d.gamaSapata;

  // Compressed strut at the column perimeter (NBR 6118 19.5.3.1).
  r.tauRd2 = 0.27 * (1 - d.fck * 1e-6 / 250) * fcd;
  r.tauSd = gamaF * r.neq / (2 * (d.xpil + d.ypil) * (g.ht - d.d1));
  r.bielaEsmagada = r.tauRd2 < r.tauSd;

  r.volume =
      (g.ht - g.h0) / 3 *
          (g.xsap * g.ysap + d.xpil * d.ypil + std::sqrt(g.xsap * g.ysap * d.xpil * d.ypil)) +
      g.xsap * g.ysap * g.h0;

  // Strut and tie.
  r.d = g.ht - d.d1;
  r.z = r.d;
  r.limitouTensao = limitarTensaoBasePilar;
  if (limitarTensaoBasePilar) {
    r.sigmaPilar = r.neq * gamaF / (d.xpil * d.ypil);
    r.z = 0.2 * fcd > r.sigmaPilar ? r.d : 0.85 * r.d;
  }
  r.tx = d.gamaSapata * r.neq * (g.xsap - d.xpil) / (8 * r.z);
  r.ty = d.gamaSapata * r.neq * (g.ysap - d.ypil) / (8 * r.z);
  r.asxNecessaria = gamaF * r.tx / fyd * 1e4;
  r.asyNecessaria = gamaF * r.ty / fyd * 1e4;

  // Minimum (NBR 6118 17.3.5.2.1): 0.2·fctk,sup/fyd, at least 0.15 %.
  const double fckMPa = d.fck / 1e6;
  r.rhoCalculada = FckAte50MPa(d.fck) ? 0.078 * std::pow(fckMPa, 2.0 / 3.0) * 1e6 / fyd
                                      : 0.5512 * std::log(1 + 0.11 * fckMPa) * 1e6 / fyd;
  r.rhoMinima = Menor(r.rhoCalculada, 0.0015) ? 0.0015 : r.rhoCalculada;
  r.asxMinima = 0.67 * r.rhoMinima * g.ht * g.ysap * 1e4;
  r.asyMinima = 0.67 * r.rhoMinima * g.ht * g.xsap * 1e4;
  r.asx = Menor(r.asxNecessaria, r.asxMinima) ? r.asxMinima : r.asxNecessaria;
  r.asy = Menor(r.asyNecessaria, r.asyMinima) ? r.asyMinima : r.asyNecessaria;
  return r;
}

std::vector<std::string> ListaDeBarrasDaSapata(double as, double largura, Aco aco) {
  std::vector<std::string> linhas;
  for (const auto& o : OpcoesDeBarras(as, largura, aco))
    linhas.push_back("   " + std::to_string(o.n) + " Ø " + FormatFloat("0.#", o.phi) + " c/" +
                     FormatFloat("0.#", o.s) + " " + ClasseDoEspacamento(o.s));
  return linhas;
}

const Painel& PainelSapata() {
  static const Painel p = CriaPainel();
  return p;
}

void CalculaSapata(Calculo& c) {
  const Entradas& e = c.entradas;

  // A text that is not a number is named before anything is computed from the others.
  if (const auto motivo = CampoNaoNumerico(e)) Invalido(c, *motivo);

  // Partial factors: a warning, not a stop.
  const double gamaC = e.Numero(sap::kGamaC);
  const double gamaS = e.Numero(sap::kGamaS);
  const double gamaF = e.Numero(sap::kGamaF);
  if (PonderadoresForaDoPadrao(gamaC, gamaS, gamaF))
    c.servicos.Notifica("ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: " + FormatFloat("0.0#", gamaC) +
                            "  GamaS: " + FormatFloat("0.0#", gamaS) +
                            "  GamaF: " + FormatFloat("0.0#", gamaF),
                        kNotaAviso, 3000);

  // Values as typed first: a zero column side, load, soil stress or fck cannot be designed.
  const Aco aco = AcoDoItem(e.Indice(sap::kTipoAco));
  const double fckDigitado = e.Numero(sap::kFck);
  const double nkDigitado = e.Numero(sap::kFzk);
  const double xpilDigitado = e.Numero(sap::kAp);
  const double ypilDigitado = e.Numero(sap::kBp);
  const double tadmDigitado = e.Numero(sap::kTadm);
  // A zero stops as the footing run always has (an error notice), a negative value as every
  // other refused value does; both name the field. Negative values would "design" a footing all
  // the same (a negative area, a negative tie).
  const char* const kMotivoFck = "FCK DEVE SER MAIOR QUE ZERO";
  const char* const kMotivoPilar = "DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO";
  const char* const kMotivoForca = "FORÇA NORMAL DEVE SER MAIOR QUE ZERO";
  const char* const kMotivoTensao = "TENSÃO ADMISSÍVEL DEVE SER MAIOR QUE ZERO";
  if (fckDigitado == 0) Invalido(c, kMotivoFck, kNotaErro);
  if (xpilDigitado == 0 || ypilDigitado == 0) Invalido(c, kMotivoPilar, kNotaErro);
  if (nkDigitado == 0) Invalido(c, kMotivoForca, kNotaErro);
  if (tadmDigitado == 0) Invalido(c, kMotivoTensao, kNotaErro);
  if (!(gamaC > 0 && gamaS > 0 && gamaF > 0))
    Invalido(c, "PONDERADORES DEVEM SER MAIORES QUE ZERO");
  if (fckDigitado < 0) Invalido(c, kMotivoFck);
  if (xpilDigitado < 0 || ypilDigitado < 0) Invalido(c, kMotivoPilar);
  if (nkDigitado < 0) Invalido(c, kMotivoForca);
  if (tadmDigitado < 0) Invalido(c, kMotivoTensao);

  DadosDaSapata d;
  d.fck = e.NumeroSI(sap::kFck);
  d.nk = e.NumeroSI(sap::kFzk);
  d.xpil = e.NumeroSI(sap::kAp);
  d.ypil = e.NumeroSI(sap::kBp);
  d.tadm = e.NumeroSI(sap::kTadm);
  d.tadmMin = e.NumeroSI(sap::kTadmMinima);
  d.d1 = e.NumeroSI(sap::kD1);
  d.mkx = e.NumeroSI(sap::kMkXX);
  d.mky = e.NumeroSI(sap::kMkYY);
  d.gamaC = gamaC;
  d.gamaF = gamaF;
  d.talude = e.Ligado(sap::kTalude);
  d.biela45 = e.Ligado(sap::kBiela45);
  // Typed values so large that their SI form overflows cannot be checked against anything.
  for (double v : {d.fck, d.nk, d.xpil, d.ypil, d.tadm, d.tadmMin, d.d1, d.mkx, d.mky})
    if (!std::isfinite(v)) Invalido(c, "VALOR FORA DO INTERVALO ACEITO");
  if (d.d1 < 0) Invalido(c, "D1 NÃO PODE SER NEGATIVO");
  if (Maior(d.fck, 90e6))
    c.ParaComNota("Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro);
  const double fyk = Fyk(aco);
  const double fcd = d.fck / gamaC;
  const double fyd = fyk / gamaS;
  d.nk = std::max(d.nk, kCargaMinima);
  const double nk = d.nk;

  c.LinhaVazia();
  c.Linha("::DADOS DE ENTRADA::");
  c.Linha("  GamaC: " + F3(gamaC));
  c.Linha("  GamaS: " + F3(gamaS));
  c.Linha("  GamaF: " + F3(gamaF));
  c.Linha("  Fck(MPa): " + F3(d.fck / 1e6));
  c.Linha("  Fyk(MPa): " + F3(fyk / 1e6));
  c.Linha("  Nk(N): " + F3(nk));
  c.Linha("  MkX(N.m): " + F3(d.mkx));
  c.Linha("  MkY(N.m): " + F3(d.mky));
  c.Linha("  Tadm(Pa): " + F3(d.tadm));
  c.Linha("  Xpil(m): " + F3(d.xpil));
  c.Linha("  Ypil(m): " + F3(d.ypil));

  // The footing's own dimensions; a disabled, empty pair counts as zero.
  GeometriaDaSapata g;
  if (!e.Texto(sap::kAs).empty() && !e.Texto(sap::kBs).empty()) {
    g.xsap = e.NumeroSI(sap::kAs);
    g.ysap = e.NumeroSI(sap::kBs);
  }
  if (!e.Texto(sap::kH0).empty() && !e.Texto(sap::kHt).empty()) {
    g.h0 = e.NumeroSI(sap::kH0);
    g.ht = e.NumeroSI(sap::kHt);
  }
  for (double v : {g.xsap, g.ysap, g.ht, g.h0})
    if (!std::isfinite(v)) Invalido(c, "VALOR FORA DO INTERVALO ACEITO");
  d.gamaSapata = e.Numero(sap::kGamaSapata);
  d.textoGamaSapata = e.Texto(sap::kGamaSapata);
  if (!(d.gamaSapata > 0)) Invalido(c, "MAJORADOR ADICIONAL DEVE SER MAIOR QUE ZERO");

  // The suggestion for these very values: typed dimensions equal to it are the suggested ones.
  std::optional<SugestaoDeSapata> sugestao;
  if (e.Ligado(sap::kUtilizarIdeais)) {
    sugestao = SugereSapata(d);
    if (!sugestao)
      c.servicos.Notifica(
          "ATENÇÃO\r\nNENHUMA DIMENSÃO SUGERIDA ATENDE ÀS TENSÕES NO SOLO\r\nVERIFICANDO AS "
          "DIMENSÕES INFORMADAS",
          kNotaAviso);
  }

  if (sugestao && Igual(g.xsap, sugestao->xsap) && Igual(g.ysap, sugestao->ysap)) {
    for (const auto& l : sugestao->fragmentoDimensoes) c.Linha(l);
  } else {
    const double amin = d.gamaSapata * nk / d.tadm;
    const double area = g.xsap * g.ysap;
    if (Maior(0.99 * amin, area))
      c.ParaComNota("ERRO. Área insuficiente.\r\nÁrea Mín.(m²): " + FormatFloat("##0.##", amin),
                    kNotaErro, 0);
    // A long, narrow footing no longer spreads the load as a rigid pad.
    if (g.xsap > 0 && g.ysap > 0 && Maior(std::max(g.xsap, g.ysap) / std::min(g.xsap, g.ysap), 3))
      c.servicos.Notifica("ATENÇÃO\r\nProporção entre lados menor que 3.", kNotaAviso);
    if (Menor(g.xsap, kLadoMinimo)) c.ParaComNota("ERRO\r\nXsap menor que 60cm.", kNotaErro);
    if (Menor(g.ysap, kLadoMinimo)) c.ParaComNota("ERRO\r\nYsap menor que 60cm.", kNotaErro);
    // A base narrower than its column has negative overhangs: negative ties, no strut model.
    if (Menor(g.xsap, d.xpil) || Menor(g.ysap, d.ypil)) Invalido(c, "SAPATA MENOR QUE O PILAR");
    c.LinhaVazia();
    c.Linha("::DIMENSÕES IMPOSTAS DA SAPATA::");
    c.Linha("    :::Xsap = " + F3(g.xsap) + " m");
    c.Linha("    :::Ysap = " + F3(g.ysap) + " m");
    c.Linha("  Área mínima:");
    if (!Menor(area, amin))
      c.Linha("    Área.Mínima = " + F3(amin) + "m² < Xsap * Ysap  OK!");
    else
      c.Linha("    Área.Mínima = " + F3(amin) + "m² > Xsap * Ysap  ATENÇÃO!");
    const TensoesNoSolo t = CalculaTensoesNoSolo(d.gamaSapata, nk, d.mkx, d.mky, g.xsap, g.ysap);
    // Core of the base: the resultant must stay inside the middle third.
    const NucleoDaBase nucleo = CalculaNucleoDaBase(nk, d.mkx, d.mky);
    if (Menor(g.xsap, nucleo.xMinimo))
      c.ParaComNota("REDIMENSIONE\r\nDIMENSÃO X MENOR QUE MÍNIMO (" + F3(nucleo.xMinimo) + " m)",
                    kNotaErro);
    if (Menor(g.ysap, nucleo.yMinimo))
      c.ParaComNota("REDIMENSIONE\r\nDIMENSÃO Y MENOR QUE MÍNIMO (" + F3(nucleo.yMinimo) + " m)",
                    kNotaErro);
    if (Maior(t.sigmaMax, d.tadm))
      c.ParaComNota("REDIMENSIONE\r\nTENSÃO MÁXIMA NO SOLO ACIMA DO ADMITIDO (" +
                        F3(t.sigmaMax / 1e6) + " MPa)",
                    kNotaErro);
    if (Menor(t.sigmaMin, d.tadmMin))
      c.ParaComNota("REDIMENSIONE\r\nTENSÃO MÍNIMA NO SOLO ABAIXO DO ADMITIDO", kNotaErro);
    // Imposed dimensions keep the whole base in compression, whatever the minimum allows.
    if (Menor(t.sigmaMin, 0))
      c.ParaComNota("REDIMENSIONE\r\nAS DIMENSÕES INFORMADAS NÃO SÃO SATISFATÓRIAS", kNotaErro);
  }

  if (sugestao && Igual(g.h0, sugestao->h0) && Igual(g.ht, sugestao->ht)) {
    for (const auto& l : sugestao->fragmentoAlturas) c.Linha(l);
  } else {
    const AlturasMinimas a = CalculaAlturasMinimas(d, g);
    if (Maior(0.999 * a.htMinimo, g.ht))
      c.servicos.Notifica("ATENÇÃO\r\nALTURA TOTAL ( " + FormatFloat(" 0. #", 100 * g.ht) +
                              " cm ) MENOR QUE MÍNIMO ( " + FormatFloat(" 0. #", 100 * a.htMinimo) +
                              " cm )",
                          kNotaErro, 0);
    if (Maior(0.999 * a.h0Minimo, g.h0))
      c.ParaComNota("ERRO: H0 menor que o mínimo (" + FormatFloat("0.#", 100 * a.h0Minimo) + "cm).",
                    kNotaErro, 0);
    if (Maior(g.h0, g.ht)) Invalido(c, "ALTURA BASE MAIOR QUE ALTURA TOTAL");
    c.LinhaVazia();
    c.Linha("::ALTURAS IMPOSTAS DA SAPATA::");
    c.Linha("    :::Ht = " + F3(g.ht) + " m");
    c.Linha("    :::H0 = " + F3(g.h0) + " m");
    c.Linha("  Valores mínimos:");
    c.Linha("    Ht.Mínimo = " + F2(a.htMinimo) + " m");
    c.Linha("    H0.Mínimo = " + F2(a.h0Minimo) + " m");
  }

  // A cover at or above the total height leaves no depth for the struts.
  if (g.ht - d.d1 < 0) c.ParaComMensagem("Erro.\r\n\r\nD1 é maior que H!");

  const bool limitar = e.Ligado(sap::kLimitarTensaoBasePilar);
  const DimensionamentoDaSapata r = DimensionaSapata(d, g, fyd, limitar);
  if (r.bielaEsmagada)
    c.ParaComNota("Erro: Altura menor que a necessária para diagonais comprimidas.", kNotaErro, 0);

  c.LinhaVazia();
  c.Linha("::VOLUME DE CONCRETO::");
  c.Linha("  Volume da sapata centrada:");
  c.Linha(
      "    Volume = ( Ht - H0 ) / 3 * ( Xsap * Ysap + Xpil * Ypil + Sqrt( Xsap * Ysap * Xpil * "
      "Ypil ) ) + Xsap * Ysap * H0");
  c.Linha("    Volume = ( " + F2(g.ht) + " - " + F2(g.h0) + " ) / 3 * ( " + F2(g.xsap) + " * " +
          F2(g.ysap) + " + " + F2(d.xpil) + " * " + F2(d.ypil) + " + Sqrt( " + F2(g.xsap) + " * " +
          F2(g.ysap) + " * " + F2(d.xpil) + " * " + F2(d.ypil) + " ) ) + " + F2(g.xsap) + " * " +
          F2(g.ysap) + " * " + F2(g.h0));
  c.Linha("    :::Volume = " + F2(r.volume) + " m³");

  c.LinhaVazia();
  c.Linha("::CÁLCULO DOS ESFORÇOS PELO MÉTODO DAS BIELAS-TIRANTES::");
  c.Linha("  Altura útil:");
  c.Linha("    D = Ht - D1");
  c.Linha("    D = " + F3(g.ht) + " - " + F3(d.d1));
  c.Linha("    D = " + F3(r.d) + " m");
  if (limitar) {
    c.Linha("  Verificação de tensão de compressão das bielas na base do pilar:");
    c.Linha("    Tensão = Nk * GamaF / ( Xpil * Ypil )");
    c.Linha("    Tensão = " + F3(r.neq) + " * " + F3(gamaF) + " / ( " + F3(d.xpil) + " * " +
            F3(d.ypil) + " )");
    c.Linha("    :::Tensão = " + F2(r.sigmaPilar / 1e6) + " MPa");
    if (0.2 * fcd > r.sigmaPilar)
      c.Linha("      Tensão de compressão (" + F2(r.sigmaPilar / 1e6) +
              " MPa) menor que 20% de Fcd (" + F2(0.2 * fcd / 1e6) + " MPa), adota-se Z = D !");
    else
      c.Linha("      Tensão de compressão (" + F2(r.sigmaPilar / 1e6) +
              " MPa) maior que 20% de Fcd (" + F2(0.2 * fcd / 1e6) +
              " MPa), adota-se Z = 0.85 * D !");
  }
  c.Linha("  Tração máxima nos tirantes:");
  c.Linha("    Direção X:");
  c.Linha("      Tx = GamaSapata * Nk * ( Xsap - Xpil ) / ( 8 * Z )");
  c.Linha("      Tx = " + F3(d.gamaSapata) + " * " + F3(r.neq) + " * ( " + F3(g.xsap) + " - " +
          F3(d.xpil) + " ) / ( 8 * " + F3(r.z) + " )");
  c.Linha("      :::Tx = " + F3(r.tx) + " N");
  c.Linha("    Direção Y:");
  c.Linha("      Ty = GamaSapata * Nk * ( Ysap - Ypil ) / ( 8 * Z )");
  c.Linha("      Ty = " + F3(d.gamaSapata) + " * " + F3(r.neq) + " * ( " + F3(g.ysap) + " - " +
          F3(d.ypil) + " ) / ( 8 * " + F3(r.z) + " )");
  c.Linha("      :::Ty = " + F3(r.ty) + " N");

  c.LinhaVazia();
  c.Linha("::DIMENSIONAMENTO DA ARMADURA DE TRAÇÃO::");
  c.Linha("  Área total de aço na direção X:");
  c.Linha("    ASx = GamaF * Tx / Fyd");
  c.Linha("    ASx = " + F3(gamaF) + " * " + F3(r.tx) + " / " + F3(fyd));
  c.Linha("    :::ASx = " + F2(r.asxNecessaria) + " cm²");
  c.Linha("  Área total de aço na direção Y:");
  c.Linha("    ASy = GamaF * Ty / Fyd");
  c.Linha("    ASy = " + F3(gamaF) + " * " + F3(r.ty) + " / " + F3(fyd));
  c.Linha("    :::ASy = " + F2(r.asyNecessaria) + " cm²");

  const double fckMPa = d.fck / 1e6;
  c.Linha("// NBR6118:2014 , 17.3.5.2.1");
  if (FckAte50MPa(d.fck)) {
    c.Linha("  Taxa mínima de armadura para Fck = " + P3(fckMPa) + " MPa <= 50 MPa :");
    c.Linha("    Taxa.Mínima = ( 0.2 * Fct / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.078 * ( Fck / 1e6 ) ^ ( 2 / 3 ) * 1e6 / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.078 * ( " + P3(fckMPa) + " ) ^ ( 2 / 3 ) * 1e6 / " + P3(fyd) +
            " )");
  } else {
    c.Linha("  Taxa mínima de armadura para Fck = " + P3(fckMPa) + " MPa > 50MPa :");
    c.Linha("    Taxa.Mínima = ( 0.2 * Fct / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.5512 * ln( 1 + 0.11 * Fck / 1e6 ) * 1e6 / Fyd )");
    c.Linha("    Taxa.Mínima = ( 0.5512 * ln( 1 + 0.11 * " + P3(fckMPa) + " ) * 1e6 / " + P3(fyd) +
            " )");
  }
  if (Menor(r.rhoCalculada, 0.0015)) {
    c.Linha("    Taxa.Mínima = " + P3(100 * r.rhoCalculada) + "%");
    c.Linha("    Como " + FormatFloat("0.##", 100 * r.rhoCalculada) + "% < 0.15% , adota-se:");
    c.Linha("      :::Taxa.Mínima =  0.15% ");
  } else {
    c.Linha("    :::Taxa.Mínima = " + P3(100 * r.rhoCalculada) + "%");
  }
  c.Linha("  Armadura mínima na direção X:");
  c.Linha("    ASx.Mínimo = 0.67 * Taxa.Mínima * Ht * Ysap * 1e4");
  c.Linha("    ASx.Mínimo = 0.67 * " + P3(100 * r.rhoMinima) + "% * " + P3(g.ht) + " * " +
          P3(g.ysap) + " * 1e4");
  c.Linha("    :::ASx.Mínimo = " + FormatFloat("0.##", r.asxMinima) + " cm²");
  c.Linha("  Armadura mínima na direção Y:");
  c.Linha("    ASy.Mínimo = 0.67 * Taxa.Mínima * Ht * Xsap * 1e4");
  c.Linha("    ASy.Mínimo = 0.67 * " + P3(100 * r.rhoMinima) + "% * " + P3(g.ht) + " * " +
          P3(g.xsap) + " * 1e4");
  c.Linha("    :::ASy.Mínimo = " + FormatFloat("0.##", r.asyMinima) + " cm²");
  if (Menor(r.asxNecessaria, r.asxMinima)) {
    c.Linha("  Como ASx < ASx.Mín:");
    c.Linha("    ASx = ASx.Mín");
  } else {
    c.Linha("  Como ASx >= ASx.Mín:");
    c.Linha("    ASx = ASx.Necessário");
  }
  c.Linha("    ASx = " + F2(r.asx) + " cm² ( " + F2(r.asx / g.ysap) +
          " cm²/m )      SOLUÇÃO!      ");
  if (Menor(r.asyNecessaria, r.asyMinima)) {
    c.Linha("  Como ASy < ASy.Mín:");
    c.Linha("    ASy = ASy.Mín");
  } else {
    c.Linha("  Como ASy >= ASy.Mín:");
    c.Linha("    ASy = ASy.Necessário");
  }
  c.Linha("    ASy = " + F2(r.asy) + " cm² ( " + F2(r.asy / g.xsap) +
          " cm²/m )      SOLUÇÃO!      ");

  c.Resumo("ÁREA DE AÇO DIREÇÃO X\r\n" + FormatFloat("#####0.0", r.asx) + " cm²" + "\r\n" + "\r\n" +
           "ÁREA DE AÇO DIREÇÃO Y" + "\r\n" + FormatFloat("#####0.0", r.asy) + " cm²" + "\r\n" +
           "\r\n" + "VOLUME DA SAPATA" + "\r\n" + FormatFloat("#####0.##", r.volume) + " m³");

  if (e.Ligado(sap::kListarEspacamentos)) {
    const std::string cabecalho =
        "  BITOLA " + std::string(NomeDoAco(aco)) + " E ESPAÇAMENTO (cm):";
    c.LinhaVazia();
    c.Linha("::ARMADURA NA DIREÇÃO X::");
    c.Linha(cabecalho);
    for (auto& l : ListaDeBarrasDaSapata(r.asx, g.ysap, aco)) c.Linha(std::move(l));
    c.LinhaVazia();
    c.Linha("::ARMADURA NA DIREÇÃO Y::");
    c.Linha(cabecalho);
    for (auto& l : ListaDeBarrasDaSapata(r.asy, g.xsap, aco)) c.Linha(std::move(l));
  }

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
  c.Desenha(DesenhoDaSapata(d, g, BarrasParaDesenho(r.asx, g.ysap, aco),
                            BarrasParaDesenho(r.asy, g.xsap, aco)));

  c.GlossarioPronto(kGlossario);
}

const DefinicaoDoModulo& ModuloSapata() {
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
