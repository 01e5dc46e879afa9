// The write gate of the Digital 6000 family, the channel setters, the
// receivers' value limits they check against, and what follows a write.

#include "links/sennheiser/d6000/D6KWrites.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/SSCLimits.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"
#include "records/session/PlanWrites.h"

// Channel setters build a small JSON tree, mostly through writeChannel, and hand it to write,
// which asks the gate, passes the tree to the device and schedules the read-back poll.
// sendWalkTest and identify instead call the device's send directly and schedule no poll here.
// Receivers are looked up by id through the manager on each call, so no device pointer is kept
// between calls. The limits table filled by limitsReported is consulted by setName and setCarrier
// before a value is planned or sent. The transmitter sync setters finish in syncStaged, which asks
// the gate again before it shows its notice.
D6KWrites::D6KWrites(D6000Manager& manager)
    : m_manager(manager)
{
}

// ---- the gate ------------------------------------------------------------------------------

std::optional<QString> D6KWrites::writeBlockReason(const QString& receiverId) const
{
    // A planned receiver counts as not blocked, whatever the mode or lock. An empty result
    // therefore doesn't prove that a datagram can go out; write tests plannedOnly itself first.
    if (m_manager.plannedOnly(receiverId))
        return std::nullopt;
    const OtherSystems& systems = OtherSystems::shared();
    const SystemAccess access = systems.access(OtherSystemKind::d6000);
    // The order of the checks picks the reason shown: a locked receiver without a link reports
    // "View only" while the family is in that mode, and its lock only once the mode allows
    // writing.
    if (!systems.isEnabled(OtherSystemKind::d6000) || access == SystemAccess::offline)
        return L("Digital 6000 on Offline – muudatusi ei saadeta",
                 "Digital 6000 is offline – changes are not sent");
    if (access == SystemAccess::viewOnly)
        return L("Digital 6000 on View only – muutmiseks vali Online",
                 "Digital 6000 is view only – choose Online to make changes");
    if (m_manager.strips().lockedIds().contains(receiverId))
        return L("See vastuvõtja on lukus (ainult vaatamine)", "This receiver is locked (view only)");
    if (m_manager.hasLink(receiverId))
        return std::nullopt;
    return L("Vastuvõtja pole ühendatud", "Receiver is not connected");
}

bool D6KWrites::write(const QString& receiverId, const JSONValue& message)
{
    // Has to come before writeBlockReason, which returns nothing for a planned receiver; the
    // planning toast would otherwise never be reached.
    if (m_manager.plannedOnly(receiverId)) {
        ToastCenter::shared().show(
            L("Vastuvõtja pole võrgus – planeerida saab nime ja sagedust",
              "The receiver is not on the network – you can plan its name and frequency"));
        return false;
    }
    if (const auto reason = writeBlockReason(receiverId)) {
        m_manager.setLastMessage(*reason);
        ToastCenter::shared().show(*reason);
        return false;
    }
    D6KDevice* device = m_manager.deviceOf(receiverId);
    // Guards the dereference below; this path returns false with no message or toast.
    if (!device || !device->linked())
        return false;
    // The device keeps it among its pending writes until it is read back.
    const bool sent = device->write(message, Clock::shared().now());
    // Scheduled whatever the device's write returned, so the displayed values are refreshed after
    // a failed send too.
    repoll(receiverId);
    return sent;
}

bool D6KWrites::writeChannel(const D6KChannel& channel, const QStringList& path, const JSONValue& value)
{
    JSONValue::Object tree;
    // The channel index becomes the first path element: index 2 with {"audio_mute"} addresses
    // rx2/audio_mute.
    SSC::insert(QStringList{QStringLiteral("rx") + QString::number(channel.index)} + path, value, tree);
    return write(channel.receiverId, JSONValue(tree));
}

std::optional<QString> D6KWrites::sendWalkTest(const QString& receiverId, const JSONValue& message,
                                               bool isWrite)
{
    // Questions skip the gate, so the walk-test summary can still be asked of a locked receiver or
    // in View only. The family and link checks below hold for both kinds.
    if (isWrite) {
        if (auto reason = writeBlockReason(receiverId))
            return reason;
    }
    D6KDevice* device = m_manager.deviceOf(receiverId);
    if (!m_manager.familyActive() || !device || !device->linked())
        return L("Vastuvõtja pole ühendatud", "Receiver is not connected");
    // Noted before the message leaves, so a refusal or a changed counter that comes back is
    // already matched to this application.
    if (isWrite)
        device->noteOwnWrite(Clock::shared().now());
    device->send(message);
    return std::nullopt;
}

void D6KWrites::requestPoll(const QString& receiverId)
{
    // Reading isn't gated: a locked receiver is polled as well.
    if (D6KDevice* device = m_manager.deviceOf(receiverId); device && device->linked())
        device->poll(Clock::shared().now());
}

void D6KWrites::noteOwnWrite(const QString& receiverId)
{
    if (D6KDevice* written = m_manager.deviceOf(receiverId))
        written->noteOwnWrite(Clock::shared().now());
}

// ---- channel setters -----------------------------------------------------------------------

void D6KWrites::setName(const D6KChannel& channel, const QString& name)
{
    // Trimmed before it is cut, so outer spaces don't use up the limit: with a limit of 8, "
    // Vocal 12" keeps all of "Vocal 12". An empty result isn't refused here.
    QString text = D6KInternal::trimmedHorizontal(name);
    const auto limits = m_limits.constFind(channel.receiverId);
    // Until the receiver has reported its limits, the name goes out at full length.
    if (limits != m_limits.cend()) {
        if (const std::optional<qint64> max = D6KCodec::nameLimit(*limits, channel.index))
            text = D6KInternal::firstCharacters(text, *max);
    }
    // True means the plan took the name. Going on would only bring up the planning toast in write.
    if (m_manager.planning().setPlanned(channel, text, std::nullopt))
        return;
    writeChannel(channel, {QStringLiteral("name")}, JSONValue(text));
    // Asks the gate again instead of using the write's result: after a refusal the planned copy
    // keeps its old name.
    if (!writeBlockReason(channel.receiverId))
        PlanWrites::noteDeviceWrite(OtherSystemKind::d6000, channel.receiverId, channel.id, text,
                                    std::nullopt);
}

bool D6KWrites::setCarrier(const D6KChannel& channel, qint64 kHz)
{
    // Checked before planning, so a planned frequency obeys the same range and step. With the
    // default limits (470100–713900, step 25), 470125 passes and 470110 is refused.
    if (!validCarrier(channel, kHz)) {
        m_manager.setLastMessage(
            L("Sagedus pole lubatud vahemikus või sammus", "Frequency is outside the allowed range or step"));
        return false;
    }
    // False here means no datagram went out, although the plan did take the frequency; callers
    // can't read false as a refusal.
    if (m_manager.planning().setPlanned(channel, std::nullopt, kHz))
        return false;
    const bool sent = writeChannel(channel, {QStringLiteral("carrier")}, JSONValue(kHz));
    if (!writeBlockReason(channel.receiverId))
        PlanWrites::noteDeviceWrite(OtherSystemKind::d6000, channel.receiverId, channel.id, std::nullopt,
                                    kHz);
    return sent;
}

bool D6KWrites::setBankChannel(const D6KChannel& channel, const QString& bank, qint64 bankChannel)
{
    return writeChannel(channel, {QStringLiteral("active_bank_channel")},
                        JSONValue::array({JSONValue(bank), JSONValue(bankChannel)}));
}

bool D6KWrites::setMute(const D6KChannel& channel, bool on)
{
    return writeChannel(channel, {QStringLiteral("audio_mute")}, JSONValue(on));
}

void D6KWrites::setEncryption(const D6KChannel& channel, bool on)
{
    writeChannel(channel, {QStringLiteral("encryption")}, JSONValue(on));
}

void D6KWrites::setAFOut(const D6KChannel& channel, qint64 dB)
{
    JSONValue::Object tree;
    // Output level lives under audio/out1 or audio/out2, not under the rx node, so writeChannel
    // can't address it.
    SSC::insert({QStringLiteral("audio"), QStringLiteral("out") + QString::number(channel.index),
                 QStringLiteral("level_db")},
                JSONValue(dB), tree);
    write(channel.receiverId, JSONValue(tree));
}

void D6KWrites::setSyncGain(const D6KChannel& channel, qint64 dB)
{
    JSONValue::Object tree;
    const QString node = QStringLiteral("rx") + QString::number(channel.index);
    SSC::insert({node, QStringLiteral("sync_settings"), QStringLiteral("gain")}, JSONValue(dB), tree);
    // Put in the same tree as the gain, so value and cleared ignore flag travel in one message
    // with one read-back.
    SSC::insert({node, QStringLiteral("sync_settings"), QStringLiteral("ignore_gain")}, JSONValue(false),
                tree);
    write(channel.receiverId, JSONValue(tree));
    // Called even when the write was refused; syncStaged asks the gate itself and stays silent
    // then.
    D6KSyncNotice::staged(channel.receiverId);
}

void D6KWrites::setSyncLowCut(const D6KChannel& channel, qint64 index)
{
    JSONValue::Object tree;
    const QString node = QStringLiteral("rx") + QString::number(channel.index);
    SSC::insert({node, QStringLiteral("sync_settings"), QStringLiteral("low_cut_frequency")},
                JSONValue(index), tree);
    SSC::insert({node, QStringLiteral("sync_settings"), QStringLiteral("ignore_low_cut_frequency")},
                JSONValue(false), tree);
    write(channel.receiverId, JSONValue(tree));
    D6KSyncNotice::staged(channel.receiverId);
}

void D6KWrites::setSyncSetting(const D6KChannel& channel, const QString& key, qint64 value)
{
    writeChannel(channel, {QStringLiteral("sync_settings"), key}, JSONValue(value));
    D6KSyncNotice::staged(channel.receiverId);
}

void D6KWrites::setSyncIgnored(const D6KChannel& channel, const QString& key, bool ignored)
{
    // The key comes without its prefix: "gain" addresses ignore_gain.
    writeChannel(channel, {QStringLiteral("sync_settings"), QStringLiteral("ignore_") + key},
                 JSONValue(ignored));
    D6KSyncNotice::staged(channel.receiverId);
}

void D6KWrites::identify(const D6KChannel& channel)
{
    // Showing itself changes nothing on the receiver: View only suffices.
    if (!m_manager.familyActive())
        return;
    // Uses send rather than write, so a locked receiver can be identified too and no read-back
    // follows.
    if (D6KDevice* device = m_manager.deviceOf(channel.receiverId); device && device->linked())
        device->send(JSONValue(D6KCodec::leafTree(
            {{QStringLiteral("rx") + QString::number(channel.index), QStringLiteral("identify")}})));
}

void D6KWrites::applyCommon(const D6KCommonValues& values, const QSet<QString>& ids)
{
    // Each differing value is a write of its own. With mute on requested for two channels, one
    // already muted, only the other gets a datagram; a channel differing in all four values gets
    // four.
    for (const D6KChannel& c : m_manager.channels(ids)) {
        if (values.mute && c.mute != values.mute)
            setMute(c, *values.mute);
        if (values.afOutDb && c.afOutDb != values.afOutDb)
            setAFOut(c, *values.afOutDb);
        if (values.syncGain && c.syncGain != values.syncGain)
            setSyncGain(c, *values.syncGain);
        if (values.syncLowCut && c.syncLowCut != values.syncLowCut)
            setSyncLowCut(c, *values.syncLowCut);
    }
}

// ---- limits --------------------------------------------------------------------------------

void D6KWrites::limitsReported(const QString& receiverId, const JSONValue& answer)
{
    // The index operator creates the receiver's table on its first answer; later answers are read
    // into that same table.
    SSC::readLimits(answer, m_limits[receiverId]);
    Q_EMIT m_manager.limitsChanged();
}

void D6KWrites::clearLimits()
{
    if (m_limits.isEmpty())
        return;
    m_limits.clear();
    Q_EMIT m_manager.limitsChanged();
}

const D6KCodec::Limits& D6KWrites::limitsOf(const QString& receiverId) const
{
    // Static because a reference is returned: it must outlive the call. A reference into m_limits
    // holds only until that map changes.
    static const D6KCodec::Limits kNone;
    const auto table = m_limits.constFind(receiverId);
    return table == m_limits.cend() ? kNone : *table;
}

std::optional<D6KLimit> D6KWrites::limit(const QString& receiverId, const QString& path) const
{
    const auto table = m_limits.constFind(receiverId);
    return table == m_limits.cend() ? std::nullopt : D6KCodec::limit(*table, path);
}

bool D6KWrites::validCarrier(const D6KChannel& channel, qint64 kHz) const
{
    return D6KCodec::validCarrier(limitsOf(channel.receiverId), channel.index, kHz);
}

D6KCodec::CarrierRange D6KWrites::carrierRange(const QString& receiverId, const QString& node) const
{
    return D6KCodec::carrierRange(limitsOf(receiverId), node);
}

QList<D6KCodec::ClockOption> D6KWrites::clockOptions(const QString& receiverId) const
{
    return D6KCodec::clockOptions(limitsOf(receiverId));
}

// ---- after a write -------------------------------------------------------------------------

void D6KWrites::repoll(const QString& receiverId)
{
    // Every write is read back on its own poll.
    D6000Manager* manager = &m_manager;
    // The device is looked up again when the timer fires, since it may be gone or unlinked by
    // then; the id is captured by value because the caller's reference may not last.
    Clock::shared().singleShot(kRepollDelayMs, manager, [manager, receiverId] {
        if (D6KDevice* polled = manager->deviceOf(receiverId); polled && polled->linked())
            polled->poll(Clock::shared().now());
    });
}

void D6KWrites::noteForeignChange(const QString& receiverId)
{
    const QDateTime now = Clock::shared().now();
    if (D6KInternal::ageMs(D6KInternal::entry(m_lastForeignNotice, receiverId), now) < kForeignNoticeMs)
        return;
    // Only a shown notice moves the time. After a toast at 0 s, a change at 3 s is silent and one
    // at 6 s shows again.
    m_lastForeignNotice.insert(receiverId, now);
    const D6KDevice* changed = m_manager.deviceOf(receiverId);
    // Falls back on the manager's known name when the receiver has no device now.
    const QString name = changed ? changed->record().name : m_manager.knownName(receiverId);
    ToastCenter::shared().show(
        L("Seadet muudeti teisest arvutist: ", "Device changed from another computer: ") + name);
}

void D6KWrites::syncStaged(const QString& receiverId)
{
    if (writeBlockReason(receiverId))
        return;
    const QDateTime now = Clock::shared().now();
    // Once per burst: many channels written together give one notice.
    if (m_lastSyncNotice && m_lastSyncNotice->msecsTo(now) <= kSyncNoticeMs)
        return;
    // One time serves all receivers, and silent calls don't renew it: after a notice at 0 s, calls
    // at 2 s and exactly 4 s stay silent, and one at 4.1 s shows.
    m_lastSyncNotice = now;
    ToastCenter::shared().show(
        L("Saatja seade salvestati vastuvõtjasse – saatjas rakendub see alles pärast IR-sünkroniseerimist "
          "(SYNC)",
          "Transmitter setting stored on the receiver – it takes effect on the transmitter only after an IR "
          "sync (SYNC)"));
}

void D6KSyncNotice::staged(const QString& receiverId)
{
    D6000Manager::shared().writes().syncStaged(receiverId);
}
