// Catalogue rows. The help page names are the file part of "/ajuda-trelix-14/<name>.html".
#include "core/catalogo.h"

#include <charconv>

#include "core/texto.h"

namespace trelix {

// Built once on first call and shared by every lookup below. Each row's first field equals its
// position (0..12), so callers index the vector directly by module number once the number is in
// range. Row 0 is the main screen, with an empty prefix and two list boxes; rows 9 and 12 have an
// empty result layout.
const std::vector<ModuloDoCatalogo>& Catalogo() {
  static const std::vector<ModuloDoCatalogo> c = {
      {0, "", "", "", "TODOS OS MÓDULOS", {"QV_lMenu", "QV_lConfig"}, "tabTrelix", "",
       "sistema-de-calculo-estrutural-windows-mac-android-ios"},
      {1, "FR_", "QV_liFR", "Flexão Pura", "Módulo de Flexão Pura", {"FR_lEntrada"}, "tabFR",
       "FR_lBrowser", "flexao-pura-em-secao-retangular"},
      {2, "C_", "QV_liC", "Cisalhamento", "Módulo de Cisalhamento Puro", {"C_lEntrada"}, "tabC",
       "C_lBrowser", "cisalhamento-em-secao-retangular"},
      {3, "FT_", "QV_liFT", "Flexão Pura - T", "Módulo de Flexão Pura - T", {"FT_lEntrada"},
       "tabFT", "FT_lBrowser", "flexao-pura-em-secao-t"},
      {4, "T_", "QV_liT", "Torção", "Módulo de Torção com Cisalhamento", {"T_lEntrada"}, "tabT",
       "T_lBrowser", "torcao-em-vigas"},
      {5, "LM_", "QV_liLM", "Lajes Maciças", "Módulo de Lajes Maciças", {"LM_lEntrada"}, "tabLM",
       "LM_lBrowser", "lajes-macicas-de-concreto"},
      {6, "LN_", "QV_liLN", "Lajes Nervuradas", "Módulo de Lajes Nervuradas", {"LN_lEntrada"},
       "tabLN", "LN_lBrowser", "lajes-nervuradas-de-concreto"},
      {7, "P_", "QV_liP", "Pilares", "Módulo de Pilares", {"P_lEntrada"}, "tabP", "P_lBrowser",
       "pilares-medianamente-esbeltos-de-concreto"},
      {8, "S_", "QV_liS", "Sapatas", "Módulo de Sapatas", {"S_lEntrada"}, "tabS", "S_lBrowser",
       "sapatas-centradas-e-excentricas-de-concreto"},
      {9, "CC_", "QV_liAV", "Capacidade de Carga", "Módulo de Capacidade de Carga",
       {"CC_lEntrada"}, "tabCC", "",
       "capacidade-de-carga-em-estacas-aoki-velloso-decourt-quaresma"},
      {10, "FOC_", "QV_liFOC", "Flexão Composta Oblíqua", "Módulo de Flexão Composta Oblíqua",
       {"FOC_lEntrada"}, "tabFOC", "FOC_lBrowser", "flexao-composta-obliqua-em-secoes-de-concreto"},
      {11, "MD_", "QV_liMD", "Momentos e Deformações", "Módulo de Momentos e Deformações",
       {"MD_lEntrada"}, "tabMD", "MD_lBrowser",
       "momentos-fletores-estaticos-e-deformacoes-em-estruturas"},
      {12, "PD_", "QV_liPD", "Pré-dimensionamento", "Módulo de Pré-dimensionamento",
       {"PD_Pil_lEntrada", "PD_Vig_lEntrada", "PD_Laj_lEntrada"}, "tabPD", "",
       "pre-dimensionamento-lajes-vigas-pilares-concreto"},
  };
  return c;
}

// Lists each of 0..12 exactly once, so every panel, including the main screen's settings (0),
// gives its rows once.
const std::vector<int>& OrdemDaTabelaDeDicas() {
  static const std::vector<int> ordem = {2, 10, 1, 3, 5, 6, 7, 8, 4, 0, 11, 12, 9};
  return ordem;
}

namespace {
// Accepts 0..kUltimoModulo inclusive, so the main screen row 0 counts as valid for titles,
// layouts, list boxes and help pages.
bool Valido(int n) { return n >= 0 && n <= kUltimoModulo; }
}  // namespace

std::string TituloDaMemoriaDeCalculo(int App) {
  return Valido(App) ? std::string(Catalogo()[App].titulo) : std::string();
}

std::string TabDoModulo(int Indice) {
  // Index 0 also takes this branch; it yields the same "tabTrelix" that row 0 holds, so the result
  // matches the table either way.
  if (Indice < 1 || Indice > kUltimoModulo) return "tabTrelix";
  return std::string(Catalogo()[Indice].tabControl);
}

std::string LayoutDoModulo(int App) {
  return Valido(App) ? std::string(Catalogo()[App].layoutDeResultado) : std::string();
}

std::vector<std::string> ListBoxAtual(int Indice) {
  // kMenuAdicional (-100) is tested before the range check because it has no catalogue row but
  // still owns a list box.
  if (Indice == kMenuAdicional) return {"lMenuAdicional"};
  if (!Valido(Indice)) return {};
  std::vector<std::string> r;
  for (auto n : Catalogo()[Indice].listasDeEntrada) r.emplace_back(n);
  return r;
}

std::string PaginaDeAjuda(int App) {
  return Valido(App) ? std::string(Catalogo()[App].paginaDeAjuda) : std::string();
}

std::optional<int> ModuloPorCodigo(std::string_view codigo) {
  int n = 0;
  // A code counts as numeric only when from_chars consumes all of it, so "1x" falls through to the
  // prefix search. "0" and negatives such as "-3" parse but give nullopt, so the main screen
  // cannot be picked by number.
  auto [p, ec] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), n);
  if (ec == std::errc() && p == codigo.data() + codigo.size())
    return (n >= 1 && n <= kUltimoModulo) ? std::optional<int>(n) : std::nullopt;
  // Example: "fr" becomes "FR", then "FR_", which matches row 1. "fr_" already ends in '_' and
  // gets no second one. An empty code stays empty and matches nothing.
  std::string c = Maiusculas(codigo);
  if (!c.empty() && c.back() != '_') c += '_';
  for (const auto& m : Catalogo())
    if (m.numero > 0 && c == m.prefixo) return m.numero;
  return std::nullopt;
}

}  // namespace trelix
