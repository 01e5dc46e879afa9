#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamKind.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <optional>

/// The texts, menu entries and shown values of the row that edits every
/// device of a group at once; the writes and confirmations themselves are
/// CommonSettingsLogic's. Texts in the current language.
namespace GroupRowRules {

/// One entry of a cell's choice menu.
struct Entry
{
    int id = 0;
    QString title;
    bool checked = false;
    friend bool operator==(const Entry&, const Entry&) = default;
};

/// A cell's hover help: the text and the read-only reason, else the text, a
/// line break and the scope note (the break stays for an empty note).
[[nodiscard]] QString lockedTip(const QString& text, const std::optional<QString>& readOnlyReason,
                                const QString& scopeNote);

[[nodiscard]] bool isSEK(const MobileDevice& device);
[[nodiscard]] bool hasSEK(const QList<MobileDevice>& devices);
[[nodiscard]] QList<MobileDevice> seks(const QList<MobileDevice>& devices);

/// rfText without "RF " ("1"), or "—".
[[nodiscard]] QString rfLabel(const QString& rfText);
/// "RF Channel 1" (id 0) and "RF Channel 2" (id 1), the current one ticked.
[[nodiscard]] QList<Entry> rfEntries(const QString& rfText);
[[nodiscard]] QString rfTip(const QString& rfText);

[[nodiscard]] QString ledTip(bool hasCommonColor);
[[nodiscard]] QString ledHeading(qsizetype members);
[[nodiscard]] QString swatchTip(const QString& label);
/// Whether the shared LED value names the swatch (letters compared upper-case).
[[nodiscard]] bool isCurrentSwatch(const std::optional<JSONValue>& common, const QString& hex);

/// "—" when the values differ, "ON" for true, "OFF" for anything else.
[[nodiscard]] QString sleepState(const std::optional<JSONValue>& common);
[[nodiscard]] QList<Entry> sleepEntries(const QString& state);
[[nodiscard]] QString sleepTip(const QString& state, qsizetype members);

/// "MIC Link Mode" / "IEM Link Mode".
[[nodiscard]] QString linkTitle(bool mic);
/// The shared mode's short name, else "—".
[[nodiscard]] QString linkShortText(const std::optional<LinkMode>& current);
/// One entry per mode: its label among them, " · " and the latency.
[[nodiscard]] QList<Entry> linkEntries(const QList<LinkMode>& modes, const std::optional<LinkMode>& current);
[[nodiscard]] QString linkTip(const QString& title, const std::optional<LinkMode>& current, qsizetype links);

/// One entry per choice (id its index); ticks the equal value, and the off
/// entry for a low cut that is off (0) on all devices; none when they differ.
[[nodiscard]] QList<Entry> choiceItems(const QString& key, const QList<Choice>& choices,
                                       const std::optional<JSONValue>& common);
[[nodiscard]] QString lineTip(const QString& label, const QString& current, qsizetype members);

/// What the low-cut glyph shows for the shared value.
struct LowCutFace
{
    std::optional<qint64> hz;
    bool off = false;
};
[[nodiscard]] LowCutFace lowCutFace(const std::optional<JSONValue>& common);
/// "Low cut: — (different) – the choice applies to all".
[[nodiscard]] QString lowCutDiffersTip();

/// The balance the SEKs holding it share as a number; none when they differ.
[[nodiscard]] std::optional<double> commonBalance(const QList<MobileDevice>& seks);
[[nodiscard]] QString iemTip(qsizetype seks, const QString& balanceText);

} // namespace GroupRowRules
