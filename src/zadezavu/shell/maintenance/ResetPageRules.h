#pragma once

#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/maintenance/BaseStationResetter.h"
#include "zadezavu/records/RFChannel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The reset page's and the new-station choice's rules without widgets:
/// the names that confirm, why Reset is locked, the summary lines, the RF
/// channels in brief and the Continue tip.
namespace ResetPageRules {

/// The shown name, then the station's own name when it differs in more than case.
[[nodiscard]] QStringList acceptedNames(const QString& displayName, const QString& stationName);
/// Trimmed and ignoring case only.
[[nodiscard]] bool nameMatches(const QString& typed, const QStringList& accepted);
/// „Name“ or „Other“.
[[nodiscard]] QString namesText(const QStringList& accepted);

struct State
{
    bool connected = false;
    std::optional<QString> readOnlyReason;
    bool running = false;
    bool finished = false;
    bool confirmWithCheckbox = false;
    bool acknowledged = false;
    bool nameMatches = false;
    bool rename = false;
    QString newName;
};
[[nodiscard]] std::optional<QString> blockReason(const State& state);
[[nodiscard]] bool canStart(const State& state);
[[nodiscard]] QString startTip(const State& state);

struct Line
{
    QString text;
    enum class Style : quint8 { plain, red, note } style = Style::plain;
};
[[nodiscard]] QList<Line> summaryLines(const BaseStationResetSummary& summary,
                                       const BaseStationResetOptions& options);

/// "RF 1: 470.200 MHz (8 MHz) · …", "–" without a usable channel.
[[nodiscard]] QString frequencies(const QList<RFChannel>& channels);
/// The tip of Continue for choice 0 (keep), 1 (start clean) or 2 (load a file).
[[nodiscard]] QString continueTip(int choice);

} // namespace ResetPageRules
