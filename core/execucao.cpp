// The calculation run.
#include "core/execucao.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace trelix {

void Calculo::Glossario(const std::vector<std::string>& linhas) {
  glossario_ = MontaGlossario(linhas);
}

void Calculo::ParaComDadosInvalidos(std::string_view motivo) {
  ParaComNota(kTextoDadosInvalidos + std::string(motivo), kNotaAviso);
}

void Calculo::ParaComNota(const std::string& texto, int tipo, int tempo) {
  servicos.Notifica(texto, tipo, tempo);
  throw CalculoInterrompido{};
}

void Calculo::ParaComMensagem(const std::string& texto) {
  servicos.Mensagem(texto, "", false);
  throw CalculoInterrompido{};
}

void Calculo::Para() {
  throw CalculoInterrompido{};
}

void Calculo::ReescreveCampo(const std::string& nome, const std::string& texto) {
  auto& lista = estado_.Resultado.camposReescritos;
  std::erase_if(lista, [&nome](const CampoReescrito& c) { return c.nome == nome; });
  lista.push_back({nome, texto, std::nullopt});
}

void Calculo::ReescreveGrade(const std::string& nome,
                             std::vector<std::vector<std::string>> celulas) {
  auto& lista = estado_.Resultado.camposReescritos;
  std::erase_if(lista, [&nome](const CampoReescrito& c) { return c.nome == nome; });
  lista.push_back({nome, "", std::move(celulas)});
}

void Calculo::Valor(std::string nome, double valor, std::string unidade) {
  // An infinite or undefined result (a factor of 1e308 overflowing a ratio) means the design
  // broke down: the run ends on the failure path instead of handing out a value no one can use.
  if (!std::isfinite(valor)) throw std::domain_error("valor não finito: " + nome);
  auto& valores = estado_.Resultado.valores;
  auto it = std::find_if(valores.begin(), valores.end(),
                         [&nome](const ValorNomeado& v) { return v.nome == nome; });
  if (it != valores.end())
    *it = {std::move(nome), valor, std::move(unidade)};
  else
    valores.push_back({std::move(nome), valor, std::move(unidade)});
}

std::vector<PainelDoModulo> DefinicaoDoModulo::Paineis() const {
  std::vector<PainelDoModulo> r;
  r.push_back({abaDoPainel, painel, calcula, aoEditar, false, camposPendentes});
  r.insert(r.end(), outrosPaineis.begin(), outrosPaineis.end());
  return r;
}

bool DefinicaoDoModulo::DeclaraValor(std::string_view nome) const {
  for (const ValorDeclarado& v : valores) {
    if (v.nome == nome) return true;
    if (v.nome.size() >= 2 && v.nome.ends_with(".*") &&
        nome.starts_with(std::string_view(v.nome).substr(0, v.nome.size() - 1)))
      return true;
  }
  return false;
}

std::string MontaGlossario(const std::vector<std::string>& linhas) {
  std::string g = "::CONVENÇÃO DE VARIÁVEIS::\r\n";
  for (const auto& l : linhas) g += "  " + l + "\r\n";
  g += "  Observação: unidades em S.I.\r\n";
  return g;
}

bool PonderadoresForaDoPadrao(double gamaC, double gamaS, double gamaF) {
  auto fora = [](double valor, double padrao) {
    return !(std::fabs(valor - padrao) <= 0.01 + kToleranciaDecimal);
  };
  return fora(gamaC, 1.4) || fora(gamaS, 1.15) || fora(gamaF, 1.4);
}

namespace {

bool SolucoesFinitas(const std::vector<Solucao>& solucoes) {
  for (const Solucao& s : solucoes) {
    if (!std::isfinite(s.economia) || !std::isfinite(s.bitola)) return false;
    for (const ValorNomeado& v : s.valores)
      if (!std::isfinite(v.valor)) return false;
    for (const Ponto& p : s.barras)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

}  // namespace

FimDaExecucao ExecutaCalculo(const DefinicaoDoModulo& modulo, const Entradas& entradas,
                             Servicos& servicos, EstadoDaExecucao& estado,
                             const OpcoesDaExecucao& opcoes) {
  // 1. Clear notices, memory, summary and the typed results.
  servicos.LimpaTodasAsNotas();
  estado.slMemoriaDeCalculo.clear();
  estado.TextoMensagem.clear();
  estado.Resultado = {};

  // 2. Required fields.
  const std::vector<PainelDoModulo> paineis = modulo.Paineis();
  const bool painelValido = opcoes.painel >= 0 && opcoes.painel < static_cast<int>(paineis.size());
  const bool verificaCampos =
      !painelValido || !paineis[static_cast<size_t>(opcoes.painel)].semVerificacaoDeCampos;
  std::string pendentes;
  if (verificaCampos) {
    const CamposPendentesDoPainel* proprio =
        painelValido ? &paineis[static_cast<size_t>(opcoes.painel)].camposPendentes : nullptr;
    pendentes = proprio && *proprio ? (*proprio)(entradas) : CamposAPreencherNoObjeto(entradas);
  }
  if (!pendentes.empty()) {
    servicos.Notifica(kTextoCamposPendentes + pendentes, kNotaAviso);
    return FimDaExecucao::CamposPendentes;
  }

  try {
    // 3. What the user typed survives even if the calculation fails.
    if (verificaCampos) servicos.SalvarConteudoDoUsuario();

    // A magnitude no building element has (G = 1e300, a 1000 km span) is a typing slip: refused
    // before any module turns it into 300-digit moments.
    if (const std::string fora = CampoForaDoIntervalo(entradas); !fora.empty()) {
      servicos.Notifica(kTextoForaDoIntervalo + fora, kNotaAviso);
      return FimDaExecucao::Interrompida;
    }

    // 4 to 8: the module's own reading, validation and design.
    if (opcoes.painel < 0 || opcoes.painel >= static_cast<int>(paineis.size()) ||
        !paineis[static_cast<size_t>(opcoes.painel)].calcula)
      throw std::logic_error("painel sem cálculo");
    Calculo calculo(entradas, servicos, estado, opcoes.progresso);
    paineis[static_cast<size_t>(opcoes.painel)].calcula(calculo);
    // The cards carry numbers too; one that overflowed is never shown beside the others.
    if (!SolucoesFinitas(estado.Resultado.solucoes))
      throw std::domain_error("solução com valor não finito");

    // 9. Glossary as the first memory entry.
    if (!calculo.GlossarioMontado().empty())
      estado.slMemoriaDeCalculo.insert(estado.slMemoriaDeCalculo.begin(),
                                       calculo.GlossarioMontado());
    // 10. Results ready.
    estado.ResultadoPendente = true;
    // 11. Summary.
    if (!estado.TextoMensagem.empty()) {
      servicos.Mensagem(estado.TextoMensagem, "", false);
      estado.TextoMensagem.clear();
    }
    return FimDaExecucao::Concluida;
  } catch (const CalculoInterrompido&) {
    return FimDaExecucao::Interrompida;
  } catch (...) {
    // 12. Failure path: lines written so far stay, nothing is delivered: no value, card, table
    // or drawing of a run that broke down (the fields it rewrote stay, as on a stop).
    ResultadoDoModulo& r = estado.Resultado;
    r.valores.clear();
    r.solucoes.clear();
    r.tabelas.clear();
    r.desenhos.clear();
    servicos.Notifica(kTextoInstabilidade, kNotaErro);
    return FimDaExecucao::Instabilidade;
  }
}

}  // namespace trelix
