/*
 * Collects pending edits for the selected channels, summarises the selection as text, and sends
 * the edits out on commit. The draft's choose and set methods store a value only where it differs
 * from what the channels share, so an empty field means nothing to write. A carrier and a bank
 * choice exclude each other, and each edit of one clears the other. commit() looks the channels
 * up, applies the zone, checks whether writing is blocked, and only then writes the remaining
 * fields.
 */
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"

#include <cmath>

namespace {

/// Sets the field to the choice, or clears it when the choice is the common value.
template<class T> void d6kChoose(std::optional<T>& field, const T& choice, const std::optional<T>& common)
{
    // Choosing the shared value again takes the edit back. If the channels differ there is no
    // common value, so any choice is kept and will be written.
    field = common && *common == choice ? std::nullopt : std::optional<T>(choice);
}

} // namespace

// ---- draft ----------------------------------------------------------------------------------------

void D6KInspectorDraft::editName(const D6KChannel& channel, const QString& text)
{
    // Typing the present name again leaves nothing pending, while an emptied field counts as an
    // edit unless the name is already empty.
    name = text == channel.name ? std::nullopt : std::optional(text);
}

bool D6KInspectorDraft::enterFrequency(const D6KChannel& channel, double mhz,
                                       const std::function<bool(qint64)>& valid)
{
    // The bound keeps the value times 1000 within qint64 before the cast.
    if (!std::isfinite(mhz) || std::abs(mhz) > 1e12)
        return false;
    const qint64 kHz = qint64(std::round(mhz * 1000));
    // Checked before any field changes, so a refused frequency leaves the draft as it was,
    // including a pending bank.
    if (!valid(kHz))
        return false;
    bank.reset();
    bankChannel.reset();
    // Entering the carrier already in use clears the pending one, and the bank edits above stay
    // cleared as well.
    carrierKHz = channel.carrierKHz == kHz ? std::nullopt : std::optional(kHz);
    return true;
}

void D6KInspectorDraft::chooseBank(const D6KChannel& channel, const QString& chosen)
{
    if (chosen.isEmpty())
        return;
    carrierKHz.reset();
    // The current bank is dropped as an edit only while no channel number is pending. With a
    // pending number the bank must stay set, because commit() looks at the number only when there
    // is a bank.
    bank = chosen == D6KInspectorRules::currentBank(channel) && !bankChannel ? std::nullopt
                                                                             : std::optional(chosen);
}

void D6KInspectorDraft::chooseBankChannel(const D6KChannel& channel, qint64 number)
{
    carrierKHz.reset();
    // A number needs a bank to be written, so the channel's present one is filled in, or "u1" if
    // it has none. A bank chosen earlier in the draft is kept.
    if (!bank) {
        const QString present = D6KInspectorRules::currentBank(channel);
        bank = present.isEmpty() ? QStringLiteral("u1") : present;
    }
    bankChannel = number;
}

void D6KInspectorDraft::chooseMute(const QList<D6KChannel>& channels, bool on)
{
    d6kChoose(mute, on, D6KInspectorRules::Common::mute(channels));
}

void D6KInspectorDraft::chooseEncryption(const QList<D6KChannel>& channels, bool on)
{
    d6kChoose(encryption, on, D6KInspectorRules::Common::encryption(channels));
}

void D6KInspectorDraft::chooseLowCut(const QList<D6KChannel>& channels, qint64 index)
{
    d6kChoose(syncLowCut, index, D6KInspectorRules::Common::syncLowCut(channels));
}

void D6KInspectorDraft::setAF(const QList<D6KChannel>& channels, qint64 dB)
{
    // Limited before the comparison: a request for 25 becomes 18, and if all channels already
    // report 18 nothing is pending.
    d6kChoose(afOutDb, std::clamp<qint64>(dB, -10, 18), D6KInspectorRules::Common::afOut(channels));
}

void D6KInspectorDraft::setGain(const QList<D6KChannel>& channels, qint64 dB)
{
    const qint64 v = std::clamp<qint64>(dB, -6, 60);
    // Snaps to steps of 3 dB counted from -6. For 10 dB, 16 / 3 rounds to 5, which gives 9; for 11
    // dB, 17 / 3 rounds to 6, which gives 12. Since -6 and 60 both lie on this grid, snapping
    // cannot leave the range.
    const qint64 snapped = qint64(std::round(double(v + 6) / 3.0)) * 3 - 6;
    d6kChoose(syncGain, snapped, D6KInspectorRules::Common::syncGain(channels));
}

// ---- rules ----------------------------------------------------------------------------------------

QString D6KInspectorRules::currentBank(const D6KChannel& channel)
{
    // Lower case matches the spelling in banks(), so the result can be compared directly with a
    // chosen entry. The "--" marker and a missing bank both give an empty string.
    const QString bank = channel.bank.value_or(QString()).toLower();
    return bank == u"--" ? QString() : bank;
}

const QStringList& D6KInspectorRules::banks()
{
    static const QStringList list{"b1", "b2", "b3", "b4", "b5", "b6", "u1", "u2", "u3", "u4", "u5", "u6"};
    return list;
}

std::optional<bool> D6KInspectorRules::Common::mute(const QList<D6KChannel>& channels)
{
    return common<bool>(channels, [](const D6KChannel& c) { return c.mute; });
}

std::optional<bool> D6KInspectorRules::Common::encryption(const QList<D6KChannel>& channels)
{
    return common<bool>(channels, [](const D6KChannel& c) { return c.encryption; });
}

std::optional<qint64> D6KInspectorRules::Common::afOut(const QList<D6KChannel>& channels)
{
    return common<qint64>(channels, [](const D6KChannel& c) { return c.afOutDb; });
}

std::optional<qint64> D6KInspectorRules::Common::syncGain(const QList<D6KChannel>& channels)
{
    return common<qint64>(channels, [](const D6KChannel& c) { return c.syncGain; });
}

std::optional<qint64> D6KInspectorRules::Common::syncLowCut(const QList<D6KChannel>& channels)
{
    return common<qint64>(channels, [](const D6KChannel& c) { return c.syncLowCut; });
}

QString D6KInspectorRules::commonText(const QList<D6KChannel>& channels,
                                      const std::function<QString(const D6KChannel&)>& read)
{
    if (channels.isEmpty())
        return {};
    const QString first = read(channels.first());
    // The formatted texts are compared, not the raw values, so channels count as equal when read()
    // gives the same text for them.
    for (const D6KChannel& c : channels)
        if (read(c) != first)
            return QStringLiteral("—");
    return first;
}

bool D6KInspectorRules::commonFlag(const QList<D6KChannel>& channels,
                                   const std::function<std::optional<bool>(const D6KChannel&)>& read)
{
    // No channels gives false; without this check the loop would fall through to true.
    if (channels.isEmpty())
        return false;
    for (const D6KChannel& c : channels)
        if (!read(c).value_or(false))
            return false;
    return true;
}

QStringList D6KInspectorRules::receiverIds(const QList<D6KChannel>& channels)
{
    QStringList ids;
    // Keeps the order of first appearance, so the first blocked receiver in blockReason() follows
    // the channel order.
    for (const D6KChannel& c : channels)
        if (!ids.contains(c.receiverId))
            ids.append(c.receiverId);
    return ids;
}

std::optional<QString> D6KInspectorRules::blockReason(const D6000Manager& manager,
                                                      const QList<D6KChannel>& channels)
{
    for (const QString& id : receiverIds(channels))
        if (std::optional<QString> why = manager.writes().writeBlockReason(id))
            return why;
    return std::nullopt;
}

QString D6KInspectorRules::dbText(std::optional<qint64> dB)
{
    if (!dB)
        return QStringLiteral("—");
    // Only positive values need a sign added: 6 gives "+6 dB", while 0 stays plain and negative
    // numbers bring their own minus.
    return (*dB >= 1 ? QStringLiteral("+") : QString()) + QString::number(*dB) + QStringLiteral(" dB");
}

QString D6KInspectorRules::dangerMessage(const D6KInspectorDraft& draft, const QList<D6KChannel>& channels)
{
    QStringList lines;
    if (draft.carrierKHz)
        lines.append(L("Sagedus → ", "Frequency → ") +
                     QString::asprintf("%.3f", double(*draft.carrierKHz) / 1000.0) + QStringLiteral(" MHz"));
    if (draft.bank && !channels.isEmpty()) {
        // Uses the same fallback as commit(): the drafted number, else the channel's present one,
        // else 0. Bank "u1" with number 5 reads "U1.05".
        const qint64 number = draft.bankChannel.value_or(channels.first().bankChannel.value_or(0));
        lines.append(QStringLiteral("Bank / Channel → ") + draft.bank->toUpper() + u'.' +
                     QString::asprintf("%02lld", static_cast<long long>(number)));
    }
    if (draft.encryption)
        lines.append(L("Krüpteering → ", "Encryption → ") +
                     (*draft.encryption ? QStringLiteral("AES 256") : L("väljas", "off")));
    // Added whatever the draft holds, so the message is never empty.
    lines.append(L("Saatja peab järgnema (Sync) – muidu heli katkeb.",
                   "The transmitter must follow (sync) – otherwise audio drops."));
    return lines.join(u'\n');
}

QString D6KInspectorRules::multiTitle(const QList<D6KChannel>& channels)
{
    return L("Ühised seaded · ", "Common properties · ") + QString::number(channels.size()) +
           L(" kanalit", " channels");
}

QString D6KInspectorRules::multiNames(const QList<D6KChannel>& channels)
{
    QStringList names;
    for (const D6KChannel& c : channels)
        names.append(c.displayName());
    return names.join(QStringLiteral(", "));
}

QString D6KInspectorRules::nameSummary(const QList<D6KChannel>& channels)
{
    return commonText(channels, [](const D6KChannel& c) { return c.displayName(); });
}

QString D6KInspectorRules::frequencySummary(const QList<D6KChannel>& channels)
{
    return commonText(channels, [](const D6KChannel& c) {
        // An unreported carrier is a short dash, distinct from the long dash commonText() gives
        // for differing values. If no channel reports a carrier, the short one is shown.
        return c.carrierKHz ? QString::asprintf("%.3f MHz", double(*c.carrierKHz) / 1000.0)
                            : QStringLiteral("–");
    });
}

QString D6KInspectorRules::frequencyTip(qint64 lowKHz, qint64 highKHz, qint64 stepKHz)
{
    const QString range = QString::asprintf("%.3f", double(lowKHz) / 1000.0) + u'–' +
                          QString::asprintf("%.3f", double(highKHz) / 1000.0);
    const QString step = QString::number(stepKHz);
    return L("Topeltklõps: sisesta sagedus MHz-des (", "Double-click: enter the frequency in MHz (") + range +
           L(", samm ", ", step ") + step +
           L(" kHz); rakendub „Apply“ järel kinnitusega", " kHz); applied with confirmation after “Apply”");
}

bool D6KInspectorRules::showsCableEmulation(const QList<D6KChannel>& channels)
{
    for (const D6KChannel& c : channels) {
        const QString type = c.txType.toUpper().remove(u' ');
        // An unknown transmitter type counts as a match, so one channel without a reported type is
        // enough. Case and spaces are removed first, so "SK 6000" matches as "SK6000".
        if (type.isEmpty() || type.startsWith(QStringLiteral("SK6")))
            return true;
    }
    return false;
}

qsizetype D6KInspectorRules::outOfSync(const QList<D6KChannel>& channels)
{
    qsizetype n = 0;
    for (const D6KChannel& c : channels)
        n += c.syncMismatches().isEmpty() ? 0 : 1;
    return n;
}

QString D6KInspectorRules::outOfSyncText(qsizetype count)
{
    return QString::number(count) + L(" kanalit vajab sünkroniseerimist", " channels need a sync");
}

QString D6KInspectorRules::outOfSyncTip(const QList<D6KChannel>& channels)
{
    QStringList lines;
    for (const D6KChannel& c : channels)
        if (!c.syncMismatches().isEmpty())
            lines.append(c.displayName() + QStringLiteral(": ") + c.syncMismatchText());
    return lines.join(u'\n');
}

QString D6KInspectorRules::mismatchLine(const D6KSyncMismatch& m)
{
    return m.label + L(": vastuvõtjas ", ": receiver ") + m.staged + L(", saatjas ", ", transmitter ") +
           m.live;
}

void D6KInspectorRules::commit(D6000Manager& manager, const QSet<QString>& channelIds,
                               const D6KInspectorDraft& draft)
{
    // Looked up once, so the receivers, the block check and the per-channel writes below all work
    // on the same list.
    const QList<D6KChannel> channels = manager.channels(channelIds);
    const QStringList receivers = receiverIds(channels);
    // The zone goes to the coordination object and not to a receiver, so it is applied even when
    // the block check below stops the rest.
    if (draft.zone) {
        QStringList ids;
        for (const D6KChannel& c : channels)
            ids.append(c.id);
        manager.coordination().setRFZone(*draft.zone, ids);
    }
    D6KInspectorDraft rest = draft;
    // Cleared in a copy so that isEmpty() tells whether anything is left for the receivers. A
    // draft with only a zone ends here without a block message.
    rest.zone.reset();
    if (rest.isEmpty())
        return;
    if (const std::optional<QString> why = blockReason(manager, channels)) {
        // Nothing has been sent to a receiver yet, so a block refuses the remaining edits as a
        // whole and tells the user why.
        ToastCenter::shared().show(*why);
        return;
    }
    // A device name is written only when all channels belong to one receiver; otherwise several
    // would get the same name.
    if (rest.deviceName && receivers.size() == 1)
        manager.writes().setDeviceName(receivers.first(), *rest.deviceName);
    // Name and frequency belong to one channel. With several selected these fields are passed
    // over, even if the draft holds them.
    if (channels.size() == 1) {
        const D6KChannel& channel = channels.first();
        if (rest.name)
            manager.writes().setName(channel, *rest.name);
        if (rest.carrierKHz)
            manager.writes().setCarrier(channel, *rest.carrierKHz);
        else if (rest.bank)
            manager.writes().setBankChannel(channel, *rest.bank,
                                            rest.bankChannel.value_or(channel.bankChannel.value_or(0)));
    }
    if (rest.encryption)
        for (const D6KChannel& c : channels)
            if (c.encryption != rest.encryption)
                manager.writes().setEncryption(c, *rest.encryption);
    // Fields not edited are passed on as empty optionals. This call receives the ids, not the
    // channel list looked up above.
    manager.writes().applyCommon(D6KCommonValues{rest.mute, rest.afOutDb, rest.syncGain, rest.syncLowCut},
                                 channelIds);
}
