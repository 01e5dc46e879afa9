#pragma once

#include "foundation/families/SystemAccess.h"
#include "foundation/kit/StripStyle.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// What the EW-DX views decide, without widgets: the strip's texts and
// marks, the inspector's header, common values and typed numbers, the
// receiver bars' chips and the page's selection. Texts in the interface
// language of the moment.

/// One channel strip's values.
namespace EWDXStripRules {

/// The receiver is known and online.
[[nodiscard]] bool online(const std::optional<EWDXDevice>& device);
/// All warning codes joined by ", "; red (2) with "NoLink", else orange (1); none without warnings.
[[nodiscard]] std::optional<StripAlert> alert(const EWDXChannel& channel);
/// The AF clip lamp: the receiver warns of audio peaks.
[[nodiscard]] bool afClip(const EWDXChannel& channel);
/// The receiver's name (its host when unnamed, the channel's device id when
/// unknown), " · CH " and the number, then " – online" while online.
[[nodiscard]] QString statusTip(const EWDXChannel& channel, const std::optional<EWDXDevice>& device);

/// The mark beside the title for the linked transmitter's type.
struct TxGlyph
{
    enum Kind : quint8 { handheld, bodypack, waves };
    Kind kind = waves;
    /// The type with blanks for "_" (marks of a drawn kind only).
    QString tip;
    friend bool operator==(const TxGlyph&, const TxGlyph&) = default;
};
/// None without a transmitter; a plug-on ("SKP") or unknown type shows the radio waves.
[[nodiscard]] std::optional<TxGlyph> txGlyph(const EWDXChannel& channel);

/// "%.3f MHz", "– MHz" when unknown.
[[nodiscard]] QString frequencyText(const std::optional<qint64>& kHz);
/// "RF level -72 dBm · antenna A"; "–" without a level, no antenna for another diversity value.
[[nodiscard]] QString rfTip(const EWDXChannel& channel);
/// "AA" for primary cells, else "h:mm" of the minutes left, else none.
[[nodiscard]] std::optional<QString> batteryRuntime(const EWDXChannel& channel);
[[nodiscard]] QString batteryTip(const EWDXChannel& channel);
/// "Differs on the transmitter: Trim, Lock"; none without mismatches (no SYNC badge).
[[nodiscard]] std::optional<QString> syncTip(const EWDXChannel& channel);
/// "ewdx." and the size's case name: one height per size for every EW-DX strip.
[[nodiscard]] QString heightKey(StripSize size);

} // namespace EWDXStripRules

/// The inspector's values for the selected channels.
namespace EWDXInspectorRules {

/// The ordered channels whose ids are selected, in that order (others ignored).
[[nodiscard]] QList<EWDXChannel> shown(const QList<EWDXChannel>& ordered, const QSet<QString>& ids);
/// "Inspector", the one channel's name, or "Common properties · N channels".
[[nodiscard]] QString title(const QList<EWDXChannel>& channels);
/// The channels' names joined by ", " (two or more channels), else empty.
[[nodiscard]] QString names(const QList<EWDXChannel>& channels);

/// The first channel's reading when every channel reads the same (two
/// absent readings are equal), else none; none for no channel.
template<class T, class Read>
[[nodiscard]] std::optional<T> common(const QList<EWDXChannel>& channels, Read read)
{
    if (channels.isEmpty())
        return std::nullopt;
    const std::optional<T> first = read(channels.first());
    for (const EWDXChannel& channel : channels) {
        if (std::optional<T>(read(channel)) != first)
            return std::nullopt;
    }
    return first;
}

/// The typed name to write: upper case, at most 8 characters; none when empty.
[[nodiscard]] std::optional<QString> typedName(const QString& text);
/// The typed MHz as whole kHz: "," reads as ".", the text as it stands (a
/// blank makes it no number); a finite number between 0 and 10 GHz,
/// rounded half away from zero. None otherwise.
[[nodiscard]] std::optional<qint64> typedKHz(const QString& text);

/// One entry of a choice list: its text and the JSON value it writes.
struct Choice
{
    QString text;
    JSONValue value;
};
/// Gain -3 … 42 dB in 3 dB steps, output -24 … 18 dB in 6 dB steps.
[[nodiscard]] QList<qint64> gainValues();
[[nodiscard]] QList<qint64> outputValues();

/// One row of the sync section.
struct SyncRow
{
    QString label;
    QString key;
    QList<Choice> options;
};
/// Trim, Low cut, Cable emulation, Mute mode, Lock and LED, in that order.
[[nodiscard]] QList<SyncRow> syncRows();

/// One read-only row of the transmitter or receiver section.
struct InfoRow
{
    QString label;
    QString value; ///< "–" when there is none
    friend bool operator==(const InfoRow&, const InfoRow&) = default;
};
[[nodiscard]] QList<InfoRow> transmitterRows(const EWDXChannel& channel);
/// "Differs: Trim, Lock – sync (SYNC)"; none without mismatches.
[[nodiscard]] std::optional<QString> mismatchText(const EWDXChannel& channel);
[[nodiscard]] QList<InfoRow> deviceRows(const EWDXDevice& device);
/// The receiver lets unsecured SSCv1 in beside SSCv2.
[[nodiscard]] bool legacyModeOpen(const EWDXDevice& device);

} // namespace EWDXInspectorRules

/// The chips of the receiver bars.
namespace EWDXBarRules {

enum class Dot : quint8 { green, orange, grey };
/// Green online, orange when the password was refused, grey otherwise.
[[nodiscard]] Dot dot(const EWDXDevice& device);
/// The name, or the host when unnamed.
[[nodiscard]] QString chipName(const EWDXDevice& device);
/// The host, "SN " and the serial, and the error, one per line.
[[nodiscard]] QString chipTip(const EWDXDevice& device);
/// The Legacy Mode lock: the receiver allows SSCv1 while spoken to over SSCv2.
[[nodiscard]] bool showsLegacyLock(const EWDXDevice& device);
/// The found receivers not added yet, in their order.
[[nodiscard]] QList<EWDXFound> offered(const QList<EWDXFound>& found, const QList<EWDXDevice>& devices);
/// The model name of the found product.
[[nodiscard]] QString foundModel(const EWDXFound& found);
/// "SN " and the serial, or the service name without a serial.
[[nodiscard]] QString foundIdentity(const EWDXFound& found);
/// The host name, or the address without one.
[[nodiscard]] QString foundTip(const EWDXFound& found);

} // namespace EWDXBarRules

/// The page's state rules.
namespace EWDXPageRules {

/// View only while the connection self-check runs, offline while the family
/// is off, else its access mode.
[[nodiscard]] SystemAccess effectiveAccess(bool checkRunning, bool enabled, SystemAccess access);
/// 0 small, 2 large, anything else medium.
[[nodiscard]] StripSize stripSize(qint64 raw);
/// The grid's column width in points: 100, 128 or 160.
[[nodiscard]] int columnWidth(StripSize size);
/// "1 / 2 receivers online".
[[nodiscard]] QString countText(const QList<EWDXDevice>& devices);

/// The banner over the bars: its symbol and text; none online.
struct Banner
{
    QString symbol;
    QString text;
};
[[nodiscard]] std::optional<Banner> banner(SystemAccess access);
/// The empty state's search line; none while offline.
[[nodiscard]] std::optional<QString> searchLine(SystemAccess access, bool browsing);

/// A click: with Shift or Ctrl the id toggles, else it alone is selected.
[[nodiscard]] QSet<QString> click(const QSet<QString>& selection, const QString& id, bool toggle);
/// What a strip's menu acts on: the selection in page order when it holds
/// the strip, else the strip alone.
[[nodiscard]] QStringList targetIds(const QSet<QString>& selection, const QString& id,
                                    const QStringList& ordered);
/// The receivers of those channels the manager still holds, each once, in first-seen order.
[[nodiscard]] QStringList deviceIds(const QStringList& channelIds,
                                    const QMap<QString, EWDXChannel>& channels);
/// "Remove device…" below two receivers, else "Remove selected (N devices)…".
[[nodiscard]] QString removeText(qsizetype receivers);
/// The selection without the ids no channel has any more.
[[nodiscard]] QSet<QString> pruned(const QSet<QString>& selection,
                                   const QMap<QString, EWDXChannel>& channels);

} // namespace EWDXPageRules

/// The connection log as text.
namespace EWDXLogText {

/// "HH:mm:ss.SSS", two blanks, the host, two blanks, the text.
[[nodiscard]] QString line(const EWDXLogEntry& entry);
/// Every line, through the secret redactor, joined by "\n" (no line feed at the end).
[[nodiscard]] QString text(const QList<EWDXLogEntry>& log);

} // namespace EWDXLogText
