// The export rate limit: the moments of recent exports in "LEXPO.DAT" of the data folder, newest
// first, scrambled like the user content. At most three exports are accepted within 60 seconds.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trelix {

inline constexpr std::string_view kArquivoDeExportacoes = "LEXPO.DAT";
inline constexpr int kExportacoesPorJanela = 3;
inline constexpr std::chrono::milliseconds kJanelaDeExportacao{60000};
// Past this many moments the record is cut back to the newest kMomentosMantidos.
inline constexpr std::size_t kMomentosMaximos = 10;
inline constexpr std::size_t kMomentosMantidos = 4;

inline constexpr std::string_view kAvisoExportacaoFrequente =
    "FREQUÊNCIA DE EXPORTAÇÃO DE DADOS MUITO ALTA\r\nAGUARDE ALGUNS INSTANTES E TENTE NOVAMENTE";
inline constexpr int kTempoDoAvisoDeFrequencia = 10001;  // ms

// "dd/mm/yyyy hh:nn:ss" of a moment, in local time.
std::string TimeStampDe(std::chrono::system_clock::time_point momento);
// The moment of a "dd/mm/yyyy hh:nn:ss" text read as local time; nullopt for anything else.
std::optional<std::chrono::system_clock::time_point> StrToDateTimeFormat(std::string_view texto);

// Decides whether an export may go now and, when it may, records the moment in
// `pasta`/LEXPO.DAT (written atomically). Refuses when three recorded moments lie within 60 s of
// `agora`. A record that is damaged or unreadable counts as empty and is rewritten: it must never
// block exports for good. Refuses only when the record cannot be written.
bool isExportFrequencyReasonable(
    const std::filesystem::path& pasta,
    std::chrono::system_clock::time_point agora = std::chrono::system_clock::now());

}  // namespace trelix
