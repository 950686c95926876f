// The export rate limit and its record file.
#include "persistence/exportacoes.h"

#include <cstdio>
#include <vector>

#include "core/texto.h"
#include "persistence/arquivos.h"
#include "persistence/embaralhamento.h"

namespace trelix {

namespace fs = std::filesystem;
using Relogio = std::chrono::system_clock;

// Formats with localtime_r and strftime into a 32-byte buffer. For four-digit years the pattern
// gives exactly 19 characters, the same shape StrToDateTimeFormat checks, so a recorded moment can
// be read back.
std::string TimeStampDe(Relogio::time_point momento) {
  const std::time_t t = Relogio::to_time_t(momento);
  std::tm local{};
  localtime_r(&t, &local);
  char texto[32];
  std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M:%S", &local);
  return texto;
}

std::optional<Relogio::time_point> StrToDateTimeFormat(std::string_view texto) {
  // Length and separator positions are checked before any digit is read, so the digit reader below
  // never indexes past the text.
  if (texto.size() != 19 || texto[2] != '/' || texto[5] != '/' || texto[10] != ' ' ||
      texto[13] != ':' || texto[16] != ':')
    return std::nullopt;
  // Returns -1 on any non-digit. The range checks below turn that into nullopt: a bad month
  // becomes -2, a bad year becomes -1901, and a bad day, hour, minute or second is -1.
  auto numero = [&](std::size_t inicio, std::size_t n) -> int {
    int v = 0;
    for (std::size_t i = inicio; i < inicio + n; ++i) {
      if (texto[i] < '0' || texto[i] > '9') return -1;
      v = v * 10 + (texto[i] - '0');
    }
    return v;
  };
  std::tm tm{};
  tm.tm_mday = numero(0, 2);
  tm.tm_mon = numero(3, 2) - 1;
  tm.tm_year = numero(6, 4) - 1900;
  tm.tm_hour = numero(11, 2);
  tm.tm_min = numero(14, 2);
  tm.tm_sec = numero(17, 2);
  // Day 31 passes for every month and second 60 passes. mktime normalises such values, so "31" in
  // a 30-day month lands on the first day of the next month.
  if (tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_year < 0 ||
      tm.tm_hour < 0 || tm.tm_hour > 23 || tm.tm_min < 0 || tm.tm_min > 59 || tm.tm_sec < 0 ||
      tm.tm_sec > 60)
    return std::nullopt;
  // -1 lets mktime work out whether daylight saving applies to that local moment.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  // mktime gives -1 when the moment cannot be represented.
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return Relogio::from_time_t(t);
}

bool isExportFrequencyReasonable(const fs::path& pasta, Relogio::time_point agora) {
  const fs::path arquivo = pasta / std::string(kArquivoDeExportacoes);
  std::vector<std::string> momentos;
  try {
    if (auto texto = LeArquivo(arquivo, 64 * 1024)) {
      std::string linha = *texto;
      while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
      // The strict variant keeps a damaged or foreign file from being split into moments.
      if (auto plano = DesembaralhaEstrito(linha))
        for (auto& m : DivideLinhas(*plano))
          if (!m.empty()) momentos.push_back(std::move(m));
    }
  } catch (...) {
    momentos.clear();  // unreadable: start a new record
  }

  // Moments within the window on either side of now: a clock set back does not free the limit.
  int recentes = 0;
  for (const auto& m : momentos) {
    const auto quando = StrToDateTimeFormat(m);
    // Entries that do not parse are not counted, but they stay in the list and are written back
    // until the trim drops them.
    if (!quando) continue;
    const auto distancia = agora > *quando ? agora - *quando : *quando - agora;
    if (distancia <= kJanelaDeExportacao) ++recentes;
  }
  // Refusing here leaves the record untouched, so the refused attempt is not counted.
  if (recentes >= kExportacoesPorJanela) return false;

  // The newest moment goes first. Once the list passes 10 entries it is cut to the newest 4; for
  // example, 10 stored plus this one makes 11, which leaves 4.
  momentos.insert(momentos.begin(), TimeStampDe(agora));
  if (momentos.size() > kMomentosMaximos) momentos.resize(kMomentosMantidos);
  try {
    EscreveArquivoAtomicamente(arquivo, Embaralha(JuntaLinhas(momentos)) + "\r\n");
  } catch (...) {
    // If the write fails the export is refused, so a moment is never allowed without being
    // recorded.
    return false;
  }
  return true;
}

}  // namespace trelix
