// Notice colours and the repeated-notice rule.
#include "core/servicos.h"

namespace trelix {

CoresDaNota CoresDe(const Nota& n) {
  // Kinds 1 to 3 override the notice's own colours; kNotaNeutra and any other value keep them.
  switch (n.TipoDaNota) {
    case kNotaSucesso: return {90, 150, 90, 250, 255, 250, 0.8};
    case kNotaAviso: return {140, 140, 70, 255, 255, 250, 0.8};
    case kNotaErro: return {230, 95, 95, 255, 250, 250, 0.8};
    default: return {n.R, n.G, n.B, n.Rtxt, n.Gtxt, n.Btxt, n.Opacidade};
  }
}

RegraDeNotasRepetidas::RegraDeNotasRepetidas(Relogio agora) : agora_(std::move(agora)) {
  // An empty clock falls back to steady_clock milliseconds, which never go backwards.
  if (!agora_) {
    agora_ = [] {
      using namespace std::chrono;
      return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
  }
}

bool RegraDeNotasRepetidas::Aceita(const std::string& texto) {
  const std::int64_t agora = agora_();
  // Example: "A" at 0, "B" at 1000, then "A" at 3000 is refused as the one before the last; at
  // 6000 it passes.
  if (temUltimo_ && texto == ultimo_ && agora - tempoUltimo_ < kTempoPadraoDaNota) return false;
  if (temPenultimo_ && texto == penultimo_ && agora - tempoPenultimo_ < kTempoPadraoDaNota)
    return false;
  // Only accepted texts shift the two slots, so a refused repeat does not extend its own window.
  penultimo_ = ultimo_;
  tempoPenultimo_ = tempoUltimo_;
  temPenultimo_ = temUltimo_;
  ultimo_ = texto;
  tempoUltimo_ = agora;
  temUltimo_ = true;
  return true;
}

// After this, the next text is accepted whatever it is.
void RegraDeNotasRepetidas::Esquece() { temUltimo_ = temPenultimo_ = false; }

void ServicosGravados::Notifica(const Nota& nota) {
  if (!regra_.Aceita(nota.Texto)) return;
  Nota n = nota;
  // Only -1 is replaced; 0 and other times are recorded as given.
  if (n.TempoParaAutoFechar == -1) n.TempoParaAutoFechar = kTempoPadraoDaNota;
  notas.push_back(n);
  notasNaTela.push_back(n);
}

}  // namespace trelix
