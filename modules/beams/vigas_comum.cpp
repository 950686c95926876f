// Pieces the beam modules share; see vigas_comum.h.
#include "modules/beams/vigas_comum.h"

#include <algorithm>

#include "core/armaduras.h"
#include "core/dados_de_entrada.h"
#include "core/glossario.h"

namespace trelix::vigas {

// Each test is written as !(x > 0) rather than x <= 0, so a NaN input also fails and stops the
// run. Tests run in order: the load factors first, then Fck, width, height and D1, so the first
// failing group names the message. D1 may be zero; only negative values are refused.
void ExigePositivos(Calculo& c, const SecaoDaViga& s) {
  if (!(s.gamaC > 0 && s.gamaS > 0 && s.gamaF > 0))
    c.ParaComDadosInvalidos("PONDERADORES DEVEM SER MAIORES QUE ZERO");
  if (!(s.fck > 0)) c.ParaComDadosInvalidos("FCK DEVE SER MAIOR QUE ZERO");
  if (!(s.bw > 0)) c.ParaComDadosInvalidos("LARGURA DEVE SER MAIOR QUE ZERO");
  if (!(s.h > 0)) c.ParaComDadosInvalidos("ALTURA DEVE SER MAIOR QUE ZERO");
  if (!(s.d1 >= 0)) c.ParaComDadosInvalidos("D1 NÃO PODE SER NEGATIVO");
}

// Only D1 strictly greater than H stops the run; D1 equal to H passes here and gives a useful
// depth D of zero.
void ExigeD1AteH(Calculo& c, double h, double d1) {
  if (h - d1 < 0) c.ParaComMensagem("Erro.\r\n\r\nD1 é maior que H!");
}

// Fck arrives in Pa and is compared in MPa, with kToleranciaDecimal added so a value that reads as
// 90 after unit conversion is still accepted. Anything above that stops with an error note.
void ExigeFckAte90MPa(Calculo& c, double fck) {
  if (fck / 1e6 > 90 + kToleranciaDecimal)
    c.ParaComNota("Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro);
}

// The load factors are read as plain numbers, and the warning is shown before the rest is read.
// Fck, bw, h and d1 go through NumeroSI, so the struct holds Pa and metres as SecaoDaViga users
// expect. An empty aviso skips the warning entirely. The steel comes from the combo index through
// AcoDoItem.
void LeSecaoDaViga(Calculo& c, const NomesDaSecao& nomes, std::string_view aviso, SecaoDaViga& s) {
  const Entradas& e = c.entradas;
  s.gamaC = e.Numero(nomes.gamaC);
  s.gamaS = e.Numero(nomes.gamaS);
  s.gamaF = e.Numero(nomes.gamaF);
  if (!aviso.empty()) AvisaPonderadores(c, aviso, s.gamaC, s.gamaS, s.gamaF);
  s.fck = e.NumeroSI(nomes.fck);
  s.aco = AcoDoItem(e.Indice(nomes.aco));
  s.bw = e.NumeroSI(nomes.bw);
  s.h = e.NumeroSI(nomes.h);
  s.d1 = e.NumeroSI(nomes.d1);
}

void AvisaPonderadores(Calculo& c, std::string_view titulo, double gamaC, double gamaS,
                       double gamaF) {
  // The note is only sent when PonderadoresForaDoPadrao reports the factors as non-default. Each
  // factor is shown with UmaAteDuasCasas in the fixed order GamaC, GamaS, GamaF.
  if (!PonderadoresForaDoPadrao(gamaC, gamaS, gamaF)) return;
  c.servicos.Notifica(std::string(titulo) + "\r\nGamaC: " + UmaAteDuasCasas(gamaC) + "  GamaS: " +
                          UmaAteDuasCasas(gamaS) + "  GamaF: " + UmaAteDuasCasas(gamaF),
                      kNotaAviso, 3000);
}

using T = TipoDeControle;

// Returns exactly five rows: the "Seção" header, width, height, D1 and a closing "Solicitação"
// header. Load rows appended by the caller therefore fall under that last header. Help contexts
// run primeiroHelp, +1, +2 and tags run 2, 3, 4, so the caller must leave those values free for
// its other rows.
std::vector<ItemDoPainel> LinhasDaSecaoRetangular(const char* bw, const char* h, const char* d1,
                                                  int primeiroHelp, const char* dicaDaAltura) {
  return {
      CabecalhoDoGrupo("Seção"),
      CampoNumerico(bw, "Largura (cm)", "Largura total", "Largura da seção", primeiroHelp, 2,
                    Unidade::ComprimentoCm),
      CampoNumerico(h, "Altura (cm)", "Altura total", dicaDaAltura, primeiroHelp + 1, 3,
                    Unidade::ComprimentoCm),
      LinhaD1(d1, "Distância do centro de gravidade da armadura de tração à face da seção",
              primeiroHelp + 2, 4),
      CabecalhoDoGrupo("Solicitação"),
  };
}

// Shares the kgf·m unit with the panel, so the value is converted like other moment fields;
// helpContext and tag come from the caller.
ItemDoPainel LinhaMomentoFletor(const char* nome, int helpContext, int tag) {
  return CampoNumerico(nome, "Momento (kgf.m)", "Fletor",
                       "Momento fletor característico solicitante na seção", helpContext, tag,
                       Unidade::MomentoKgfM);
}

// Same pattern as the moment row, with the force unit in kgf.
ItemDoPainel LinhaForcaCortante(const char* nome, int helpContext, int tag) {
  return CampoNumerico(nome, "Força (kgf)", "Cortante",
                       "Força cortante característica solicitante na seção", helpContext, tag,
                       Unidade::ForcaKgf);
}

// Marked as a criterion row, so it sits with the other design-criteria controls rather than the
// section data.
ItemDoPainel LinhaAnguloDosEstribos(const char* nome, const char* dica) {
  return {.tipo = T::Combo,
          .nome = nome,
          .legenda = "Ângulo estribos (º)",
          .padrao = "0",
          .dica = dica,
          .criterio = true,
          .itens = {"90", "45"}};
}

// ComoCriterio wraps the numeric field and sets its default to "45", the upper end of the 30–45°
// range the hint allows.
ItemDoPainel LinhaAnguloDaBiela(const char* nome, int helpContext, int tag) {
  return ComoCriterio(CampoNumerico(nome, "Ângulo biela (º)", "Comprimida",
                                    "Ângulo das bielas de compressão do concreto. Modelo de "
                                    "cálculo II permite valores entre 30 e 45 graus",
                                    helpContext, tag),
                      "45");
}

// The prompt names what the field holds: the legs, not the strut of the row above.
ItemDoPainel LinhaRamosPorEstribo(const char* nome, const char* dica, int helpContext, int tag) {
  // The default of "2" legs matches the two-leg stirrups the torsion design assumes.
  return ComoCriterio(CampoNumerico(nome, "Ramos por estribo", "Ramos", dica, helpContext, tag),
                      "2");
}

// The switch is on by default ("1"); the neutral-axis limits it enforces are stated only in the
// hint text here.
ItemDoPainel ChaveGarantirDutilidade(const char* nome) {
  return {.tipo = T::Switch,
          .nome = nome,
          .legenda = "Garantir dutilidade",
          .padrao = "1",
          .dica =
              "Se ativado, limita profundidade da linha neutra em 45% de D para Fck menor que "
              "50 MPa e 35% de D para Fck maior que 50 MPa (14.6.4.3)",
          .criterio = true};
}

// On by default; when off, callers are expected to skip ListaQuantidades.
ItemDoPainel ChaveListarQuantidades(const char* nome) {
  return {.tipo = T::Switch,
          .nome = nome,
          .legenda = "Listar quantidades",
          .padrao = "1",
          .dica = "Se ativado, lista bitolas e quantidades no relatório de resultados",
          .criterio = true};
}

// These definitions give the strings for the glossario constants declared elsewhere; each one
// starts with the symbol, a colon and the description.
const char* const glossario::kMk = "Mk: momento fletor característico solicitante";
const char* const glossario::kMd = "Md: Mk multiplicado por GamaF";
const char* const glossario::kHtotal = "Htotal: altura total da seção";
const char* const glossario::kD1 = "D1: distância do CG da armadura principal à face do elemento";
const char* const glossario::kD = "D: altura útil ( Htotal-D1 )";
const char* const glossario::kBw = "Bw: largura da seção";
const char* const glossario::kX = "X: profundidade da linha neutra a partir do topo da seção";
const char* const glossario::kKx = "Kx: profundidade relativa da linha neutra ( X/D )";
const char* const glossario::kBhaskara = "a,b,c,Delta: variáveis auxiliares da fórmula de Bhaskara";
const char* const glossario::kAS = "AS: área de aço na seção";
const char* const glossario::kFctd =
    "Fctd: resistência do concreto à tração direta minorado por GamaC";
const char* const glossario::kVk = "Vk: força cortante característica solicitante";
const char* const glossario::kVrd2 =
    "Vrd2: força cortante resistente de cálculo, relativa à ruína das diagonais comprimidas de "
    "concreto";
const char* const glossario::kVrd3 =
    "Vrd3: força cortante resistente de cálculo, relativa à ruptura das diagonais tracionadas de "
    "aço";
const char* const glossario::kVc =
    "Vc: força cortante resistente pelos mecanismos complementares à treliça";
const char* const glossario::kVsw =
    "Vsw: parcela do cortante resistida pela armadura transversal ( estribos )";

// Built once from the shared materials glossary with Fcd and Fyd added, and reused by every call
// to GlossarioDaViga.
const std::vector<std::string> kGlossarioMateriais =
    trelix::glossario::ComMateriais({trelix::glossario::kFcd, trelix::glossario::kFyd});

// Returns a copy, so the shared list is never changed. The materials entries come first, followed
// by demais in the order given, which fixes the order of the printed glossary.
std::vector<std::string> GlossarioDaViga(std::initializer_list<const char*> demais) {
  std::vector<std::string> g = kGlossarioMateriais;
  g.insert(g.end(), demais.begin(), demais.end());
  return g;
}

// The order of the tests sets the classes. Zero is checked before negative, and each upper limit
// is inclusive. With kx23 = 0.3 and kx34 = 0.5: kx = 0.3 gives Dominio2, 0.4 gives Dominio3, and
// 0.6 gives Dupla. A NaN fails every comparison and ends in Dupla.
ClasseDeKx ClassificaKx(double kx, double kx23, double kx34) {
  if (kx == 0) return ClasseDeKx::Nula;
  if (kx < 0) return ClasseDeKx::Negativa;
  if (kx <= kx23) return ClasseDeKx::Dominio2;
  if (kx <= kx34) return ClasseDeKx::Dominio3;
  return ClasseDeKx::Dupla;
}

void MemoriaMateriaisDeEntrada(Calculo& c, std::string_view figura, const MateriaisDaViga& m) {
  // Fck and Fyk are stored in Pa and are divided by 1e6 here so the input table shows MPa.
  const DadoDeEntrada dados[] = {{"GamaC", m.gamaC},
                                 {"GamaS", m.gamaS},
                                 {"GamaF", m.gamaF},
                                 {"Fck(MPa)", m.fck / 1e6},
                                 {"Fyk(MPa)", Fyk(m.aco) / 1e6}};
  c.Linha("::DADOS DE ENTRADA::");
  EscreveDados(c, dados, figura);
}

void MemoriaFctm(Calculo& c, double fck, double fctm, std::string (*figuraDoFck)(double)) {
  c.Linha("// NBR6118:2014 , 8.2.5");
  c.Linha("  Resistência média do concreto à tração:");
  // The logarithmic formula is used above 50 MPa and the power formula otherwise. figuraDoFck lets
  // each module choose how Fck is written inside the formula. Fctm itself is printed as passed in
  // and is not computed here.
  if (!FckAte50MPa(fck)) {
    c.Linha("    Fctm = 2.12 * ln( 1 + 0.11 * Fck * 1e-6 ) * 1e6");
    c.Linha("    Fctm = 2.12 * ln( 1 + 0.11 * " + figuraDoFck(fck) + " * 1e-6 ) * 1e6");
  } else {
    c.Linha("    Fctm = 0.3 * Power( fck * 1e-6 , 2 / 3 ) * 1e6");
    c.Linha("    Fctm = 0.3 * Power( " + figuraDoFck(fck) + " * 1e-6 , 2 / 3 ) * 1e6");
  }
  c.Linha("    :::Fctm = " + Ate3Casas(fctm) + " Pa");
}

// Only prints. Fctd and Vc0 must already be computed by the caller from these same fctm, gamaC, bw
// and d, or the report will disagree with itself.
void MemoriaFctdEVc0(Calculo& c, double fctm, double gamaC, double fctd, double bw, double d,
                     double vc0) {
  c.Linha("  Fctd:");
  c.Linha("    Fctd = 0.7 * Fctm / GamaC ");
  c.Linha("    Fctd = 0.7 * " + Ate3Casas(fctm) + " / " + Ate3Casas(gamaC) + " ");
  c.Linha("    :::Fctd = " + Ate3Casas(fctd) + " Pa");
  c.Linha("// NBR6118:2014 , 17.4.2.2");
  c.Linha("  Força cortante resistente da seção sem armadura transversal:");
  c.Linha("    Vc0 = 0.6 * Fctd * Bw * D");
  c.Linha("    Vc0 = 0.6 * " + Cientifico(fctd) + " * " + Ate3Casas(bw) + " * " + Ate3Casas(d));
  c.Linha("    :::Vc0 = " + Ate3Casas(vc0) + " N");
}

void MemoriaVc1(Calculo& c, const std::string& recuo, double vsd, double vc0, double vrd2,
                double vc1) {
  // Maior picks which formula is printed. vc1 is printed as given, so the caller's calculation
  // must follow the same branch.
  if (Maior(vsd, vc0)) {
    c.Linha(recuo + "  Como Vsd > Vc0 , tem-se:");
    c.Linha(recuo + "    Vc1 = Vc0 * ( Vrd2 - Vsd ) / ( Vrd2 - Vc0 )");
    c.Linha(recuo + "    Vc1 = " + Ate3Casas(vc0) + " * ( " + Ate3Casas(vrd2) + " - " +
            Ate3Casas(vsd) + " ) / ( " + Ate3Casas(vrd2) + " - " + Ate3Casas(vc0) + " )");
  } else {
    c.Linha(recuo + "  Como Vsd <= Vc0 , tem-se:");
    c.Linha(recuo + "    Vc1 = Vc0");
  }
  c.Linha(recuo + "    :::Vc1 = " + Ate3Casas(vc1) + " N");
}

// When the computed Vsw is not positive, the raw negative value is printed after marcaDoNegativo
// and the result is shown as a literal 0. The vsw argument is then not printed.
void MemoriaVsw(Calculo& c, const std::string& recuo, const std::string& marcaDoNegativo,
                double vsd, double vc1, double vswCalculado, double vsw) {
  c.Linha(recuo + "    Vsd = Vrd3 = Vsw + Vc1");
  c.Linha(recuo + "    Vsw = Vsd - Vc1");
  c.Linha(recuo + "    Vsw = " + Ate3Casas(vsd) + " - " + Ate3Casas(vc1));
  if (!Maior(vswCalculado, 0)) {
    c.Linha(recuo + "    " + marcaDoNegativo + "Vsw = " + Ate3Casas(vswCalculado) + " N");
    c.Linha(recuo +
            "  Vsw < 0 , então mecanismos auxiliares suficientes para resistir ao cortante. "
            "Faz-se:");
    c.Linha(recuo + "    :::Vsw = 0");
  } else {
    c.Linha(recuo + "    :::Vsw = " + Ate3Casas(vsw) + " N");
  }
}

// The numeric line appends "* 1e4" to turn m²/m into cm²/m. asw is expected already in cm²/m.
void MemoriaAswDoCortante(Calculo& c, const std::string& recuo, const std::string& nome, double vsw,
                          double d, double fyd, double alfa, double theta, double asw) {
  c.Linha(recuo + "    " + nome +
          " = Vsw / { 0.9 * D * Fyd * sin( Alfa ) * [ cot( Theta ) + cot( Alfa ) ] }");
  c.Linha(recuo + "    " + nome + " = " + Ate3Casas(vsw) + " / { 0.9 * " + Ate3Casas(d) + " * " +
          Ate3Casas(fyd) + " * sin( " + Ate3Casas(alfa) + " ) * [ cot( " + Ate3Casas(theta) +
          " ) + cot( " + Ate3Casas(alfa) + " ) ] } * 1e4");
  c.Linha(recuo + "    :::" + nome + " = " + Ate3Casas(asw) + " cm²/m");
}

// noMinimo picks both the comparison wording and whether AS is shown as the minimum or as ASw. The
// value of as is printed unchanged either way.
void MemoriaEstribosMinimos(Calculo& c, double fctm, std::string (*figuraDoFctm)(double), double bw,
                            double alfa, double fyk, double asMinimo, bool noMinimo, double as) {
  c.Linha("  Verificação de armadura mínima:");
  c.Linha("// NBR6118:2014 , 17.4.1.1.1");
  c.Linha("    AS.Mínimo = 0.2 * Fctm * Bw * sin( Alfa ) * 1e4 / fyk");
  c.Linha("    AS.Mínimo = 0.2 * " + figuraDoFctm(fctm) + " * " + Ate3Casas(bw) + " * sin( " +
          Ate3Casas(alfa) + " ) * 1e4 / " + Ate3Casas(fyk));
  c.Linha("    :::AS.Mínimo = " + Ate3Casas(asMinimo) + " cm²/m");
  c.Linha(noMinimo ? "  Como ASw <= AS.Mínimo , então:" : "  Como ASw > AS.Mínimo , então:");
  c.Linha(noMinimo ? "    AS = AS.Mínimo" : "    AS = ASw");
  c.Linha("    AS = " + Ate3Casas(as) + " cm²/m      SOLUÇÃO!      ");
}

// Percent scaling applies only in the above-50 MPa branch. For Fck = 60 MPa with the flag set,
// AlfaC = 0.85·(1 − 10/200) = 0.8075 prints as 80.75 % and Lambda = 0.8 − 10/400 = 0.775 prints as
// 77.50 %. At or below 50 MPa, the raw factors are printed without formulas.
void MemoriaDiagrama(Calculo& c, double fck, double alfaC, double lambda,
                     bool percentualAcimaDe50) {
  const double fckMPa = fck / 1e6;
  const auto F2 = [](double v) { return Ate2Casas(v); };
  c.LinhaVazia();
  c.Linha("::PARÂMETROS DO DIAGRAMA PARÁBOLA-RETÂNGULO::");
  c.Linha("// NBR6118:2014 , 17.2.2");
  if (!FckAte50MPa(fck)) {
    const std::string pc = percentualAcimaDe50 ? " %" : "";
    const double escala = percentualAcimaDe50 ? 100 : 1;
    c.Linha("  Fck = " + Ate3Casas(fckMPa) + " MPa MAIOR QUE 50 MPa , logo:");
    c.Linha("    Percentual da tensão de compressão em relação à Fcd:");
    c.Linha("      AlfaC = 0.85 * ( 1 - ( Fck / 1e6 - 50 ) / 200 )");
    c.Linha("      AlfaC = 0.85 * ( 1 - ( " + Ate3Casas(fckMPa) + " - 50 ) / 200 )");
    c.Linha("      :::AlfaC = " + F2(escala * alfaC) + pc);
    c.Linha("    Percentual da profundidade do diagrama em relação à L.N.:");
    c.Linha("      Lambda = 0.8 - ( Fck / 1e6 - 50 ) / 400");
    c.Linha("      Lambda = 0.8 - ( " + Ate3Casas(fckMPa) + " - 50 ) / 400");
    c.Linha("      :::Lambda = " + F2(escala * lambda) + pc);
  } else {
    c.Linha("  Fck = " + Ate3Casas(fckMPa) + " MPa MENOR QUE 50 MPa , logo:");
    c.Linha("    Percentual da tensão de compressão em relação à Fcd:");
    c.Linha("      :::AlfaC = " + F2(alfaC));
    c.Linha("    Percentual da profundidade do diagrama em relação à L.N.:");
    c.Linha("      :::Lambda = " + F2(lambda));
  }
}

// The symbolic equation is fixed text; only the coefficients a, b, c and Delta from eq are filled
// in.
void MemoriaEquacaoDaLinhaNeutra(Calculo& c, const EquacaoDaLinhaNeutra& eq) {
  c.LinhaVazia();
  c.Linha("::PROFUNDIDADE DA LINHA NEUTRA::");
  c.Linha("  Equação de equilíbrio dos esforços internos:");
  c.Linha(
      "    :::X² * ( AlfaC * Lambda² / 2 ) * Bw * Fcd - X * ( AlfaC * Lambda ) * Bw * Fcd * D "
      "+ Msd = 0");
  c.Linha("    Resolvendo o polinômio de segundo grau:");
  c.Linha("      a = ( AlfaC * Lambda² / 2 ) * Bw * Fcd");
  c.Linha("      b = -1 * ( AlfaC * Lambda ) * Bw * Fcd * D");
  c.Linha("      c = Msd");
  c.Linha("      Delta = b * b - 4 * a * c");
  c.Linha("    Logo:");
  c.Linha("      a = " + Ate3Casas(eq.a));
  c.Linha("      b = " + Ate3Casas(eq.b));
  c.Linha("      c = " + Ate3Casas(eq.c));
  c.Linha("      Delta = " + Ate3Casas(eq.delta));
}

void MemoriaProfundidade(Calculo& c, const EquacaoDaLinhaNeutra& eq, double x) {
  // The printed formula always shows "+ Sqrt", whichever root was taken.
  c.Linha("    Portanto:");
  c.Linha("      X = (-1 * b + Sqrt( Delta ) ) / (2 * a)");
  c.Linha("      X = (-1 * " + Ate3Casas(eq.b) + " + Sqrt( " + Ate3Casas(eq.delta) +
          " ) ) / (2 * " + Ate3Casas(eq.a) + ")");
  c.Linha("      :::X = " + TresCasas(x) + " m");
}

// The strains esd and ecu are fractions. They are shown ×100 as percentages but written raw with
// five decimals inside the Kx formulas, where 1% appears as 0.01. For example, ecu = 0.0035 prints
// as 0.35 % and gives Kx.Limite[2,3] = 0.0035 / 0.0135 ≈ 0.259.
void MemoriaLimitesDeKx(Calculo& c, Aco aco, double fck, double ecu, double esd, double kx23,
                        double kx34) {
  const double fckMPa = fck / 1e6;
  c.LinhaVazia();
  c.Linha("::DOMÍNIO DE DEFORMAÇÃO::");
  c.Linha("// NBR6118:2014 , 17.2.2");
  c.Linha("  Aço " + std::string(NomeDoAco(aco)) + ", então:");
  c.Linha("    :::Esd = " + Ate3Casas(100 * esd) + " %");
  if (!FckAte50MPa(fck)) {
    c.Linha("  Fck = " + Ate3Casas(fckMPa) + " MPa *MAIOR QUE* 50 MPa , logo:");
    c.Linha("    Ecd = 2.6 + 35 * ( ( ( 90 - ( Fck / 1e6 ) ) / 100 ) ^ 4 ) / 1000");
    c.Linha("    Ecd = 2.6 + 35 * ( ( ( 90 - " + Ate3Casas(fckMPa) + " ) / 100 ) ^ 4 ) / 1000");
    c.Linha("    :::Ecd = " + Ate3Casas(100 * ecu) + " %");
  } else {
    c.Linha("  Fck = " + Ate3Casas(fckMPa) + " MPa *MENOR QUE* 50 MPa , logo:");
    c.Linha("    :::Ecd = " + Ate3Casas(100 * ecu) + " %");
  }
  c.Linha("  Kx limite armadura racionada (entre domínios 2 e 3):");
  c.Linha("    Kx.Limite[2,3] = Ecd / ( Ecd + 1% )");
  c.Linha("    Kx.Limite[2,3] = " + Ate5Casas(ecu) + " / ( " + Ate5Casas(ecu) + " + 0.01 )");
  c.Linha("    :::Kx.Limite[2,3] = " + Ate3Casas(kx23));
  c.Linha("  Kx limite para armadura simples (entre domínios 3 e 4):");
  c.Linha("    Kx.Limite[3,4] = Ecd / ( Ecd + Esd )");
  c.Linha("    Kx.Limite[3,4] = " + Ate5Casas(ecu) + " / ( " + Ate5Casas(ecu) + " + " +
          Ate5Casas(esd) + " )");
  c.Linha("    :::Kx.Limite[3,4] = " + Ate3Casas(kx34));
}

void MemoriaClassificacao(Calculo& c, double x, double d, double kx, double kx23, double kx34,
                          ClasseDeKx classe) {
  c.Linha("  Kx obtido no dimensionamento:");
  c.Linha("    Kx = X / D");
  c.Linha("    Kx = " + Ate3Casas(x) + " / " + Ate3Casas(d));
  c.Linha("    :::Kx = " + Ate3Casas(kx));
  // The message follows the classe passed in, not kx itself, so it must come from ClassificaKx
  // with the same limits.
  switch (classe) {
    case ClasseDeKx::Nula:
      c.Linha("  Como Kx = 0 : ARMADURA SIMPLES !");
      break;
    case ClasseDeKx::Negativa:
      c.ParaComMensagem("ERRO. Kx é negativo.");
    case ClasseDeKx::Dominio2:
      c.Linha("  Como Kx <= " + Ate3Casas(kx23) + " : ARMADURA SIMPLES !");
      break;
    case ClasseDeKx::Dominio3:
      c.Linha("  Como (Kx > " + Ate3Casas(kx23) + ") E (Kx <= " + Ate3Casas(kx34) +
              ") : ARMADURA SIMPLES !");
      break;
    case ClasseDeKx::Dupla:
      c.Linha("  Como Kx > " + Ate3Casas(kx34) + " : ARMADURA DUPLA !");
      break;
  }
}

// The header joins the steel name with sufixo. Each line returned by ListaDeQuantidades is moved
// straight into the report.
void ListaQuantidades(Calculo& c, const std::string& sufixo, double area, Aco aco, double bw,
                      double d1) {
  c.Linha("::QUANTIDADE E BITOLA " + std::string(NomeDoAco(aco)) + sufixo + "::");
  for (auto& l : ListaDeQuantidades(area, aco, bw, d1, c.servicos)) c.Linha(std::move(l));
}

}  // namespace trelix::vigas
