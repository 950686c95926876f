// Module 10: design of the total steel area of a section with placed bars under an axial force and
// biaxial bending, the commercial diameter, the rosette at the design axial force and the memory.
#include "modules/columns/flexao_obliqua.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

#include "core/armaduras.h"
#include "core/formato.h"
#include "modules/columns/detalhamento.h"

namespace trelix::pilares {

namespace {

// Formats a value for the memory lines through Ate3Casas; every input and result line of
// MemoriaDadosFOC goes through it.
std::string v(double x) {
  return Ate3Casas(x);
}
// Area of one round bar of diameter `bitola` in metres, π·d²/4; a 0.016 m bar gives about 2.01e-4
// m².
double AreaDaBarra(double bitola) {
  return std::numbers::pi * bitola * bitola / 4;
}

// A bar centre may sit on a face; anything farther out than this is outside (m).
constexpr double kTolPosicao = 1e-9;

const Cor kCorDoPonto{200, 30, 30, 1.0};
const Cor kCorDaCurva{30, 90, 160, 1.0};

}  // namespace

// Total area of `n` bars of the chosen diameter; while Bitola is 0 (no diameter found) it is 0 for
// any n.
double ResultadoFOC::AsExistente(int n) const {
  return n * AreaDaBarra(Bitola);
}

// Moves every bar centre from the centroid frame to the lower-left corner frame by adding half the
// width to X and half the height to Y; with Bw 0.4, an X of −0.15 becomes 0.05. Both outputs are
// cleared first, so reused vectors end with exactly one entry per bar.
void CoordenadasDoCanto(const DadosFOC& d, std::vector<double>& x, std::vector<double>& y) {
  x.clear();
  y.clear();
  for (double X : d.X) x.push_back(X + d.Bw / 2);
  for (double Y : d.Y) y.push_back(Y + d.H / 2);
}

// Scans the series in its order and returns the first candidate whose bar area reaches `area`. For
// 2e-4 m² on a series running 12.5, 16, … mm, 12.5 mm holds about 1.23e-4 and 16 mm about 2.01e-4,
// so 0.016 m is returned.
double PrimeiraBitolaQueCobre(std::span<const double> serieMm, double area) {
  // The candidates in metres as the design list holds them (mm × 0.001).
  for (double mm : serieMm)
    if (const double d = mm * 0.001; AreaDaBarra(d) >= area) return d;
  // Also reached on an empty series; callers read 0 as "no diameter", and DimensionaFOC turns it
  // into viavel false.
  return 0;
}

// Factors the actions, turns the ratio bounds into areas, builds the section from corner
// coordinates, hands the bounds and the design triple to dimensiona_armadura, then picks one
// diameter for all n bars from the required area.
ResultadoFOC DimensionaFOC(const DadosFOC& d) {
  ResultadoFOC r;
  const int n = static_cast<int>(d.X.size());
  // Each design action is the characteristic one times GamaF: Nk 100000 N with GamaF 1.4 gives Nsd
  // 140000 N.
  r.Nsd = d.GamaF * d.Nk;
  r.Mxd = d.GamaF * d.Mxk;
  r.Myd = d.GamaF * d.Myk;
  // The ratios are percent of the gross area: 0.1 % of 0.2 m × 0.4 m gives AsMin 8e-5 m².
  r.AsMin = d.TaxaMinima * d.H * d.Bw / 100;
  r.AsMax = d.TaxaMaxima * d.H * d.Bw / 100;
  const std::span<const double> serie = SerieDeBitolas(d.aco);
  // The minimum diameter is the one whose single bar holds an equal share of AsMin; with no bars
  // it stays 0 and no division by zero happens.
  if (n > 0) r.BitolaMinima = PrimeiraBitolaQueCobre(serie, (d.TaxaMinima * d.Bw * d.H / 100) / n);

  std::vector<double> x, y;
  CoordenadasDoCanto(d, x, y);
  // leitura_coordenadas takes coordinates from the lower-left corner, hence the conversion just
  // above.
  LeituraSecao l = leitura_coordenadas(d.Bw, d.H, d.fck, Fyk(d.aco), d.GamaC, d.GamaS, n, x, y);
  // On a failed reading the result returns with only the factored actions, the bounds and the
  // messages; Bitola stays 0 and viavel false.
  if (!l.ok) {
    r.leituraOk = false;
    r.mensagens = l.mensagens;
    return r;
  }
  r.dimensionamento =
      dimensiona_armadura(l.poligono, l.concreto, l.aco, {r.AsMin, r.AsMax}, {r.Nsd, r.Mxd, r.Myd});
  // Only a converged design with at least one bar goes on to the diameter; otherwise the status
  // travels back and viavel stays false.
  if (r.dimensionamento.status != kConvergiu || n <= 0) return r;
  const double As = r.dimensionamento.As;
  // Below AsMin the minimum diameter governs; otherwise the share As / n decides, e.g. As 1.2e-3
  // m² over 6 bars needs 2e-4 m² per bar.
  r.Bitola = As < r.AsMin ? r.BitolaMinima : PrimeiraBitolaQueCobre(serie, As / n);
  r.viavel = r.Bitola > 0;
  return r;
}

// Rebuilds the section as DimensionaFOC does, gives every bar the area of the chosen diameter and
// asks for the rosette at Nsd; the extremes of the curve feed the report and the drawing.
ResistenciaFOC DiagramaFOC(const DadosFOC& d, const ResultadoFOC& r) {
  const int n = static_cast<int>(d.X.size());
  std::vector<double> x, y;
  CoordenadasDoCanto(d, x, y);
  LeituraSecao l = leitura_coordenadas(d.Bw, d.H, d.fck, Fyk(d.aco), d.GamaC, d.GamaS, n, x, y);
  // Unlike DimensionaFOC, an unreadable section throws here; the run catches it and continues
  // without the rosette.
  if (!l.ok) throw std::invalid_argument("seção ilegível");
  // Every bar takes the area of r.Bitola, so the curve is the resistance of the arrangement
  // provided, not of the bare required area.
  for (double& a : l.poligono.a) a = AreaDaBarra(r.Bitola);
  // Only N is set; the angles keep PedidoDiagrama's defaults, which the run relies on to label the
  // rosette table.
  PedidoDiagrama q;
  q.N = r.Nsd;
  ResistenciaFOC k;
  k.diagrama = diagrama_interacao(l.poligono, l.concreto, l.aco, q);
  double mx = 0, my = 0;
  // The extremes start at 0, so an empty curve leaves both at 0 before the floor below.
  for (const Ponto& p : CurvaDoDiagrama(k.diagrama)) {
    mx = std::max(mx, std::abs(p.x));
    my = std::max(my, std::abs(p.y));
  }
  // Each maximum is at least 1 and at least the design moment, so the design point always fits the
  // plot; a curve peak of 8000 with Mxd −9000 gives 9000.
  k.MxMaximo = std::max({mx, 1.0, std::abs(r.Mxd)});
  k.MyMaximo = std::max({my, 1.0, std::abs(r.Myd)});
  return k;
}

// Builds the rosette request (title, filled curve, design point), draws it, adds dashed
// projections of the point and, when asked and when detailing succeeds, the section behind.
Desenho DesenhoFOC(const DadosFOC& d, const ResultadoFOC& r, const ResistenciaFOC& k,
                   bool comSecao) {
  PedidoDaRoseta pedido;
  pedido.nome = "roseta";
  // Bitola goes from m to mm and Nsd from N to kN for the title.
  pedido.titulo = "Diagrama de interação - " + std::to_string(d.X.size()) + " Ø " +
                  Ate2Casas(r.Bitola * 1000) + " - Nd = " + TresCasas(r.Nsd / 1000) + " kN";
  pedido.curvas.push_back(
      {"", CurvaDoDiagrama(k.diagrama), kCorDaCurva, Cor{30, 90, 160, 0.25}, false, false});
  pedido.pontos.push_back({"", "Fletor de Cálculo", r.Mxd, r.Myd, kCorDoPonto});
  Desenho des = DesenhaRoseta(pedido);
  // Dashed lines from the design point to both axes (model units are kN·m).
  const Ponto p{r.Mxd / 1000, r.Myd / 1000};
  // The first dashed line drops to the X axis, the second runs across to the Y axis.
  des.Adiciona(Linha{p, {p.x, 0}, Traco{kCorDoPonto, 1, true}});
  des.Adiciona(Linha{p, {0, p.y}, Traco{kCorDoPonto, 1, true}});
  if (comSecao) {
    std::vector<double> x, y;
    CoordenadasDoCanto(d, x, y);
    if (auto s = DetalhaSecaoPilarFM(
            {.largura = d.Bw, .altura = d.H, .bitola = r.Bitola, .x = x, .y = y}))
      DesenhaAoFundo(des, s->desenho, 0.7, 0.3);
  }
  return des;
}

// Uses only the factored actions of `r`, so it can be written before the design runs, as the run
// does.
void MemoriaDadosFOC(Calculo& c, const DadosFOC& d, const ResultadoFOC& r) {
  c.Linha("::DADOS DE ENTRADA::");
  c.Linha("  GamaC: " + v(d.GamaC));
  c.Linha("  GamaS: " + v(d.GamaS));
  c.Linha("  GamaF: " + v(d.GamaF));
  c.Linha("  Fck(MPa): " + v(d.fck / 1e6));
  c.Linha("  Fyk(MPa): " + v(Fyk(d.aco) / 1e6));
  c.Linha("  Bw(m): " + v(d.Bw));
  c.Linha("  H(m): " + v(d.H));
  c.Linha("  Nk(N): " + v(d.Nk));
  c.Linha("  Mxk(N.m): " + v(d.Mxk));
  c.Linha("  Myk(N.m): " + v(d.Myk));
  c.LinhaVazia();
  c.Linha("::SOLICITAÇÕES DE CÁLCULO::");
  c.Linha("  Força normal axial de cálculo:");
  c.Linha("    Nsd = Nk * GamaF");
  c.Linha("    Nsd = " + v(d.Nk) + " * " + v(d.GamaF));
  c.Linha("    :::Nsd = " + v(r.Nsd) + " N");
  // The X block is written first, then the Y one, each taking its names and moments from the flag.
  for (const bool x : {true, false}) {
    const std::string e = x ? "x" : "y";
    c.Linha(std::string("  Momento fletor de cálculo na direção ") + (x ? "X" : "Y") +
            " ( regra da mão direita ):");
    c.Linha("    M" + e + "d = M" + e + "k * GamaF");
    c.Linha("    M" + e + "d = " + v(x ? d.Mxk : d.Myk) + " * " + v(d.GamaF));
    c.Linha("    :::M" + e + "d = " + v(x ? r.Mxd : r.Myd) + " N.m");
  }
  c.LinhaVazia();
  c.Linha("::LOCAÇÃO BARRAS DE AÇO | CG (0,0)::");
  c.Linha("    i      X(m)         Y(m)");
  // Bars are numbered from 1, with their coordinates from the centroid as typed, in four decimals.
  for (size_t i = 0; i < d.X.size(); ++i)
    c.Linha("    " + std::to_string(i + 1) + "      " + QuatroCasas(d.X[i]) + "      " +
            QuatroCasas(d.Y[i]));
}

namespace {

// The two area lines; `memoria` adds the markers of the report.
std::vector<std::string> LinhasDeArea(const DadosFOC& d, const ResultadoFOC& r, bool memoria) {
  // Areas go to cm² by ×1e4; e.g. As 1.2e-3 m² over 6 bars reads 12.00 cm² and 2.00 cm² per bar.
  const int n = static_cast<int>(d.X.size());
  const double As = r.dimensionamento.As;
  const std::string necessario = "  AS.Necessário:   " + DuasCasas(As * 1e4) + " cm²";
  const std::string existente = "  AS.Existente:    " + DuasCasas(r.AsExistente(n) * 1e4) + " cm²";
  // A single bar has no per-bar share, so both lines stay short.
  if (n == 1) return {necessario + (memoria ? "      SOLUÇÃO!      " : ""), existente};
  return {necessario + "  ( " + DuasCasas(As / n * 1e4) + " cm² por barra )" +
              (memoria ? "    SOLUÇÃO!   " : ""),
          existente + "  ( " + DuasCasas(AreaDaBarra(r.Bitola) * 1e4) + " cm² por barra )" +
              (memoria ? " -negrito" : "")};
}

// Maximum moments of the curve and the axial limits of the diagram, in N·m and N.
std::vector<std::string> LinhasResistentes(const ResistenciaFOC& k) {
  return {"  MxD.Máximo:   " + TresCasas(k.MxMaximo) + " N.m",
          "  MyD.Máximo:   " + TresCasas(k.MyMaximo) + " N.m",
          "  Nd.Mínimo:     " + TresCasas(k.diagrama.Nmin) + " N",
          "  Nd.Máximo:     " + TresCasas(k.diagrama.Nmax) + " N"};
}

}  // namespace

// Writes the resisting block only when a rosette exists, then the area lines with the report
// markers and the ideal diameter in mm.
void MemoriaArmaduraFOC(Calculo& c, const DadosFOC& d, const ResultadoFOC& r,
                        const ResistenciaFOC* k) {
  if (k) {
    c.LinhaVazia();
    c.Linha("::ESFORÇOS RESISTENTES::");
    for (auto& l : LinhasResistentes(*k)) c.Linha(l);
  }
  c.LinhaVazia();
  c.Linha("::ARMADURA DE FLEXÃO COMPOSTA OBLÍQUA::");
  for (auto& l : LinhasDeArea(d, r, true)) c.Linha(l);
  c.Linha("  Bitola ideal:     " + Ate2Casas(r.Bitola * 1000) + " mm -negrito");
}

// The same area lines without markers and the diameter; with a rosette, four empty lines then the
// resisting block under its heading.
std::vector<std::string> LinhasDoResumoFOC(const DadosFOC& d, const ResultadoFOC& r,
                                           const ResistenciaFOC* k) {
  std::vector<std::string> linhas = LinhasDeArea(d, r, false);
  linhas.push_back("  Bitola comercial ideal:     " + Ate2Casas(r.Bitola * 1000) + " mm");
  if (k) {
    linhas.insert(linhas.end(), 4, "");
    linhas.push_back("ESFORÇOS RESISTENTES");
    for (auto& l : LinhasResistentes(*k)) linhas.push_back(l);
  }
  return linhas;
}

}  // namespace trelix::pilares
