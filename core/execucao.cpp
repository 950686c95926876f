// The calculation run.
#include "core/execucao.h"

#include <cmath>
#include <exception>

namespace trelix {

void Calculo::Glossario(const std::vector<std::string>& linhas) { glossario_ = MontaGlossario(linhas); }

void Calculo::ParaComNota(const std::string& texto, int tipo, int tempo) {
  servicos.Notifica(texto, tipo, tempo);
  throw CalculoInterrompido{};
}

void Calculo::ParaComMensagem(const std::string& texto) {
  servicos.Mensagem(texto, "", false);
  throw CalculoInterrompido{};
}

void Calculo::Para() { throw CalculoInterrompido{}; }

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

FimDaExecucao ExecutaCalculo(const DefinicaoDoModulo& modulo, const Entradas& entradas,
                             Servicos& servicos, EstadoDaExecucao& estado) {
  // 1. Clear notices, memory and summary.
  servicos.LimpaTodasAsNotas();
  estado.slMemoriaDeCalculo.clear();
  estado.TextoMensagem.clear();

  // 2. Required fields.
  const std::string pendentes = CamposAPreencherNoObjeto(entradas);
  if (!pendentes.empty()) {
    servicos.Notifica(kTextoCamposPendentes + pendentes, kNotaAviso);
    return FimDaExecucao::CamposPendentes;
  }

  try {
    // 3. What the user typed survives even if the calculation fails.
    servicos.SalvarConteudoDoUsuario();

    // 4 to 8: the module's own reading, validation and design.
    Calculo calculo(entradas, servicos, estado);
    modulo.calcula(calculo);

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
    // 12. Failure path: lines written so far stay, nothing is delivered.
    servicos.Notifica(kTextoInstabilidade, kNotaErro);
    return FimDaExecucao::Instabilidade;
  }
}

}  // namespace trelix
