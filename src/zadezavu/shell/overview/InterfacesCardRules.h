#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/InterfaceStatus.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;
class StationWrites;

/// The rules and texts of a base station's audio interfaces card,
/// widget-free and read in the current language on every call.
namespace InterfacesCard {

// ---- open rows ------------------------------------------------------------------------
/// "dante", "madi1", "madi2", "wc", "defaults", in display order.
[[nodiscard]] const QStringList& rows();
/// The open rows of a stored comma list; empty pieces dropped, unknown keys kept.
[[nodiscard]] QSet<QString> openRows(const QString& stored);
/// Every row key is open (extra keys do not matter).
[[nodiscard]] bool allOpen(const QString& stored);
/// The stored list after opening or closing one row: sorted, without repeats.
[[nodiscard]] QString toggled(const QString& stored, const QString& row);
/// The stored list after a click on the column line: "" when all were open,
/// else every row in display order.
[[nodiscard]] QString toggledAll(const QString& stored);
/// A troubled (warn, error) tip on a closed row gets the hint to open it.
[[nodiscard]] QString withRowHint(const IfaceState& state, bool rowOpen);
/// "Click to expand this row" or "… collapse …".
[[nodiscard]] QString headerTip(bool rowOpen);
/// "Expand all rows" or "Collapse all rows".
[[nodiscard]] QString columnTip(bool allRowsOpen);

// ---- the interface block ---------------------------------------------------------------
/// "+1.5 ppm": a number or numeric text, anything else 0.
[[nodiscard]] QString ppm(const std::optional<JSONValue>& value);
[[nodiscard]] QString speakerTipText(const QString& et, const QString& en, bool muted);
/// The speaker's bubble: the tip, or the plain muted / passing text when it is empty.
[[nodiscard]] QString speakerBubble(bool muted, const QString& tip);
/// "Dante IO: 64 channels"; empty without a count.
[[nodiscard]] QString channelTipText(const QString& et, const QString& en, std::optional<qint64> channels);

// ---- the interfaces a device can be routed to ----------------------------------------
struct Iface
{
    QString id;    ///< kept in the default output interfaces ("aoIp")
    QString input; ///< the station's name: the default input source ("AoIp")
    QString label; ///< shown ("Dante®")
};
[[nodiscard]] const QList<Iface>& interfaces();
/// The note on an interface whose card the station lacks; nothing when fitted.
[[nodiscard]] std::optional<QString> lockedTip(const StationRead& store, const Iface& iface);
[[nodiscard]] QString radioTip(const Iface& iface);
[[nodiscard]] QString checkTip(const Iface& iface, bool ticked);
/// The default output interfaces after a click on one box.
[[nodiscard]] QSet<QString> toggledOutput(const QSet<QString>& current, const QString& id);
[[nodiscard]] QString defaultsExplanation();

// ---- output clock ---------------------------------------------------------------------
struct ClockChoice
{
    QString label;
    QString value;
};
[[nodiscard]] const QList<ClockChoice>& clockChoices();
/// What an output clock line shows and writes, from the mirrored output
/// document and the status document's report.
struct OutputClock
{
    QString writeKey; ///< "clockSource" or "outputClockSource"
    QString current;  ///< the source shown; empty when nothing says
    /// The picker's entries, in order; the first is the selected one when
    /// the current source is not a known choice ("–" or the raw word).
    QList<ClockChoice> entries;
};
[[nodiscard]] OutputClock outputClock(const std::optional<JSONValue>& output,
                                      const std::optional<JSONValue>& fallback);
/// The status document's "outputStatus" source: "outputClockSource" when it
/// is there (even null), else "clockSource".
[[nodiscard]] std::optional<JSONValue> clockFallback(const std::optional<JSONValue>& status);
/// PUTs {key: value} on the output path, then re-reads the output and the
/// status document, whatever the write's outcome; stops when the store goes.
QCoro::Task<> writeOutputClock(QPointer<StationWrites> writes, QString outputPath, QString statusPath,
                               QString key, QString value);

// ---- MADI and word clock ------------------------------------------------------------------
[[nodiscard]] QString madiTitle(int card, const std::optional<JSONValue>& status);
/// The mute keys of an object: the first of "mute", "muted" that is there; nothing unless boolean.
[[nodiscard]] std::optional<bool> muteFlag(const std::optional<JSONValue>& object);
/// The input's speaker: muted by its flag, or by a status word not ok.
[[nodiscard]] bool madiInputMuted(const InterfaceStatus& status, int card);
[[nodiscard]] bool madiOutputMuted(const InterfaceStatus& status, int card);
[[nodiscard]] QString madiInputRate(const InterfaceStatus& status, int card);
[[nodiscard]] QString madiInputDeviation(const InterfaceStatus& status, int card);
[[nodiscard]] bool madiFewerChannels(const InterfaceStatus& status, int card);
[[nodiscard]] QString fewerChannelsText();
[[nodiscard]] QString fewerChannelsTip(int card);
/// "Input Rate" of word clock: "sampleRateHz" when there (even null), else "frequencyHz".
[[nodiscard]] QString wordclockInputRate(const InterfaceStatus& status);
[[nodiscard]] QString wordclockInputDeviation(const InterfaceStatus& status);

// ---- Dante ----------------------------------------------------------------------------------
[[nodiscard]] QString danteTitle(const InterfaceStatus& status);
/// Muted by "mute" true, or by a status word that is not ok (or missing).
[[nodiscard]] bool danteMuted(const InterfaceStatus& status);
/// The Dante clock's sample rate: aoip's own "sampleRateHz" when it has the key.
[[nodiscard]] QString danteRate(const InterfaceStatus& status);
[[nodiscard]] QString danteDeviation(const InterfaceStatus& status);
[[nodiscard]] QString portIP(const std::optional<JSONValue>& port);
[[nodiscard]] QString portMode(const std::optional<JSONValue>& port);
[[nodiscard]] QString portMAC(const std::optional<JSONValue>& port);
[[nodiscard]] QString portMask(const std::optional<JSONValue>& port);
[[nodiscard]] QString danteEditTip(const StationRead& store);
/// Whether the Dante network settings may be edited now.
[[nodiscard]] bool danteEditable(const StationRead& store);

} // namespace InterfacesCard
