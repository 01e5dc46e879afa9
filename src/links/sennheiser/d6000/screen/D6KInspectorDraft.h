#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class D6000Manager;

/// The inspector's pending channel edits; an absent field leaves its setting
/// as it is. Rows write only here; commit() sends it.
struct D6KInspectorDraft
{
    std::optional<QString> deviceName;
    std::optional<QString> name;
    std::optional<qint64> carrierKHz;
    std::optional<QString> bank;
    std::optional<qint64> bankChannel;
    std::optional<bool> mute;
    std::optional<bool> encryption;
    std::optional<qint64> afOutDb;
    std::optional<qint64> syncGain;
    std::optional<qint64> syncLowCut;
    std::optional<QString> zone;

    [[nodiscard]] bool isEmpty() const { return *this == D6KInspectorDraft{}; }
    /// Frequency, bank, bank channel or encryption: Apply asks first.
    [[nodiscard]] bool isRisky() const { return carrierKHz || bank || bankChannel || encryption; }

    // ---- what the rows write (a value equal to the live one clears its field) ----
    /// The name as typed; the channel's own name clears it.
    void editName(const D6KChannel& channel, const QString& text);
    /// A frequency the channel accepts clears a pending bank and bank
    /// channel and is kept unless it is the present carrier; false (nothing
    /// changed) for one the channel refuses.
    bool enterFrequency(const D6KChannel& channel, double mhz, const std::function<bool(qint64)>& valid);
    /// A bank ("" changes nothing) clears a pending frequency; the present
    /// bank without a pending bank channel is no change.
    void chooseBank(const D6KChannel& channel, const QString& bank);
    /// A bank channel clears a pending frequency and brings a bank along
    /// (the present one, or "u1" without one).
    void chooseBankChannel(const D6KChannel& channel, qint64 number);
    /// A choice of a setting shared by the channels: recorded unless it is
    /// their common value.
    void chooseMute(const QList<D6KChannel>& channels, bool on);
    void chooseEncryption(const QList<D6KChannel>& channels, bool on);
    void chooseLowCut(const QList<D6KChannel>& channels, qint64 index);
    /// Limited to −10…18.
    void setAF(const QList<D6KChannel>& channels, qint64 dB);
    /// Limited to −6…60 and snapped to the 3 dB grid from −6.
    void setGain(const QList<D6KChannel>& channels, qint64 dB);

    friend bool operator==(const D6KInspectorDraft&, const D6KInspectorDraft&) = default;
};

/// The inspector's rules without widgets: common values over the selected
/// channels, the texts of the title, rows, sync state and confirmation, and
/// sending a draft.
namespace D6KInspectorRules {

/// A channel's bank in lower case; "" without one or for "--".
[[nodiscard]] QString currentBank(const D6KChannel& channel);
/// The twelve banks, "b1"…"b6", "u1"…"u6".
[[nodiscard]] const QStringList& banks();
/// The value every channel reports alike; nothing when one differs or reports none.
template<class T, class Read>
[[nodiscard]] std::optional<T> common(const QList<D6KChannel>& channels, Read read)
{
    std::optional<T> value;
    for (const D6KChannel& c : channels) {
        const std::optional<T> each = read(c);
        if (!each || (value && *value != *each))
            return std::nullopt;
        value = each;
    }
    return value;
}
/// The shared values the audio rows show.
namespace Common {
[[nodiscard]] std::optional<bool> mute(const QList<D6KChannel>& channels);
[[nodiscard]] std::optional<bool> encryption(const QList<D6KChannel>& channels);
[[nodiscard]] std::optional<qint64> afOut(const QList<D6KChannel>& channels);
[[nodiscard]] std::optional<qint64> syncGain(const QList<D6KChannel>& channels);
[[nodiscard]] std::optional<qint64> syncLowCut(const QList<D6KChannel>& channels);
} // namespace Common
/// "" for no channel, the text when every channel has exactly it, else "—".
[[nodiscard]] QString commonText(const QList<D6KChannel>& channels,
                                 const std::function<QString(const D6KChannel&)>& read);
/// On only when every channel reports the flag true.
[[nodiscard]] bool commonFlag(const QList<D6KChannel>& channels,
                              const std::function<std::optional<bool>(const D6KChannel&)>& read);
/// The receivers of the channels, each once, in order.
[[nodiscard]] QStringList receiverIds(const QList<D6KChannel>& channels);
/// The first write-block reason of their receivers.
[[nodiscard]] std::optional<QString> blockReason(const D6000Manager& manager,
                                                 const QList<D6KChannel>& channels);
/// "—" without a value, else "+3 dB", "0 dB", "-6 dB".
[[nodiscard]] QString dbText(std::optional<qint64> dB);
/// The risky-change question's lines.
[[nodiscard]] QString dangerMessage(const D6KInspectorDraft& draft, const QList<D6KChannel>& channels);
/// "Common properties · 3 channels" and the names under it.
[[nodiscard]] QString multiTitle(const QList<D6KChannel>& channels);
[[nodiscard]] QString multiNames(const QList<D6KChannel>& channels);
/// The several-channels summary of the name and frequency.
[[nodiscard]] QString nameSummary(const QList<D6KChannel>& channels);
[[nodiscard]] QString frequencySummary(const QList<D6KChannel>& channels);
/// "Double-click: enter the frequency in MHz (470.100–713.900, step 25 kHz); …".
[[nodiscard]] QString frequencyTip(qint64 lowKHz, qint64 highKHz, qint64 stepKHz);
/// The cable-emulation row: some channel's transmitter type is empty or starts with "SK6".
[[nodiscard]] bool showsCableEmulation(const QList<D6KChannel>& channels);
/// The channels out of sync, "N channels need a sync" and its tooltip.
[[nodiscard]] qsizetype outOfSync(const QList<D6KChannel>& channels);
[[nodiscard]] QString outOfSyncText(qsizetype count);
[[nodiscard]] QString outOfSyncTip(const QList<D6KChannel>& channels);
/// A mismatch as the sync status lists it.
[[nodiscard]] QString mismatchLine(const D6KSyncMismatch& mismatch);

/// Sends the draft in the inspector's order: the zone always, then nothing
/// for a blocked receiver (its reason as a toast), the device name for one
/// receiver, name, carrier or bank channel for one channel, encryption
/// where it differs, and the shared values through applyCommon.
void commit(D6000Manager& manager, const QSet<QString>& channelIds, const D6KInspectorDraft& draft);

} // namespace D6KInspectorRules
