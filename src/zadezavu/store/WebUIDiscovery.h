#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// What a crawl of a base station's own web interface found
/// (ZadezavuStore::discoverWebUIApi): the API paths its scripts name, the
/// passages around scan settings and where the text files went.
struct DiscoveryResult
{
    QStringList apiPaths;          ///< distinct, ascending
    QStringList scanSnippets;      ///< in text order, duplicates kept, at most kMaxScanSnippets
    qint64 scriptBytes = 0;        ///< bytes of the scripts read (HTML answers not counted)
    std::optional<QString> folder; ///< absent when the run stopped before writing

    bool operator==(const DiscoveryResult&) const = default;
};

/// The text rules of the crawl, apart from the requests. Every function
/// takes text the station sent and is safe on any input.
namespace WebUIDiscovery {

inline constexpr qsizetype kMaxScanSnippets = 400;
/// Levels of scripts followed below the start page (0, 1, 2).
inline constexpr int kLevels = 3;

inline constexpr auto kPathsFile = "zadezavu-api-teed.txt";
inline constexpr auto kScanFile = "zadezavu-scan.txt";
inline constexpr auto kIndexFile = "webui-index.html";
inline constexpr auto kLogFile = "webui-otsing-logi.txt";

/// The distinct script references of a text ("[A-Za-z0-9_./-]+\.js"),
/// without those beginning with "http"; in no particular order.
[[nodiscard]] QStringList scriptReferences(const QString& text);

/// Every distinct "/api/…" path of a text, sorted ascending.
[[nodiscard]] QStringList apiPaths(const QString& text);

/// The first `limit` non-overlapping passages of up to 160 characters
/// either side of a scan word, left to right, as the pattern
/// ".{0,160}(?i:scan|sweep|spectrum|rbw|resolutionBandwidth|refLevel).{0,160}"
/// gives them; linear in the text's size, also on one-line scripts of
/// several megabytes where that pattern alone backtracks at every character.
[[nodiscard]] QStringList scanPassages(const QString& text, qsizetype limit = kMaxScanSnippets);

/// The pattern scanPassages() stands for (for comparing them).
[[nodiscard]] const QString& scanPattern();

/// The folder a start page's references are relative to: the path itself
/// when it ends with "/", else up to and including its last "/" ("/" when
/// it holds none).
[[nodiscard]] QString baseFolder(const QString& finalPath);

} // namespace WebUIDiscovery
