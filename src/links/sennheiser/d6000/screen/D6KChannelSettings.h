#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QString>
#include <QStringList>
#include <optional>

class D6000Manager;

/// The channel settings sheet's rules without widgets: reading a typed
/// frequency, whether it may be sent, the receiver's limits as the sheet
/// uses them, the fields it fills once, and its texts.
namespace D6KChannelSettings {

/// A typed frequency in MHz ("540,2" reads as 540.2, blanks around it
/// removed) in whole kHz, halves away from zero; nothing for anything that
/// is not a plain decimal number.
[[nodiscard]] std::optional<qint64> readKHz(const QString& text);

/// What the MHz field's text allows.
struct Entry
{
    std::optional<qint64> kHz;
    /// A number the channel's carrier limits and step take.
    bool valid = false;
    /// Valid and not the carrier in use: "Change…" is offered.
    bool canChange = false;
    /// Text that is no allowed frequency: the red "not allowed" note.
    bool notAllowed = false;
};
[[nodiscard]] Entry entry(const D6000Manager& manager, const D6KChannel& channel, const QString& text);

/// The AF output's limits (whole dB): −10, 18 and step 1 where the receiver
/// describes none; the bounds in order, a step below 1 counts as 1.
struct Levels
{
    qint64 low = -10;
    qint64 high = 18;
    qint64 step = 1;
};
[[nodiscard]] Levels afLimits(const D6000Manager& manager, const D6KChannel& channel);

/// What the sheet's fields start from, taken once from the channel.
struct Fields
{
    QString name;
    QString freqText;
    QString bank = QStringLiteral("u1");
    qint64 bankChannel = 0;
};
[[nodiscard]] Fields load(const D6KChannel& channel);

/// "Rack 1 · RX2".
[[nodiscard]] QString title(const QString& receiverName, int index);
/// "Frequency in MHz, range 470.100–713.900, step 25 kHz".
[[nodiscard]] QString frequencyTip(qint64 lowKHz, qint64 highKHz, qint64 stepKHz);
/// The name field's tooltip, with the receiver's length limit when it has one.
[[nodiscard]] QString nameTip(int index, std::optional<qint64> maxLength);
/// "Select U1.05".
[[nodiscard]] QString bankChoice(const QString& bank, qint64 bankChannel);
/// "Low · 2:10": the battery text and the run time when reported.
[[nodiscard]] QString batteryText(const D6KChannel& channel);
/// The warning codes by their short labels, joined by ", ".
[[nodiscard]] QString warningsText(const QStringList& codes);
/// "These reach the transmitter on the next sync (IR). Transmitter now: …".
[[nodiscard]] QString syncNote(const D6KChannel& channel);

} // namespace D6KChannelSettings
