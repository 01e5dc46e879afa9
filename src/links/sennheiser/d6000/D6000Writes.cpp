// The write gate of the Digital 6000 manager, the channel setters and the
// user banks written through it, and the look-ups the setters share.

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"
#include "platform/Clock.h"
#include "session/records/PlanWrites.h"

#include <algorithm>

bool D6000Manager::write(const QString& receiverId, const JSONValue& message)
{
    if (plannedOnly(receiverId)) {
        ToastCenter::shared().show(
            L("Vastuvõtja pole võrgus – planeerida saab nime ja sagedust",
              "The receiver is not on the network – you can plan its name and frequency"));
        return false;
    }
    if (const auto reason = writeBlockReason(receiverId)) {
        setLastMessage(*reason);
        ToastCenter::shared().show(*reason);
        return false;
    }
    D6KDevice* device = deviceOf(receiverId);
    if (!device || !device->linked())
        return false;
    const bool sent = device->write(message, Clock::shared().now());
    // Every write is read back on its own; nothing is coalesced.
    repoll(receiverId);
    return sent;
}

bool D6000Manager::writeChannel(const D6KChannel& channel, const QStringList& path, const JSONValue& value)
{
    JSONValue::Object tree;
    SSC::insert(QStringList{QStringLiteral("rx") + QString::number(channel.index)} + path, value, tree);
    return write(channel.receiverId, JSONValue(tree));
}

// ---- channel setters -----------------------------------------------------------------------

void D6000Manager::setName(const D6KChannel& channel, const QString& name)
{
    QString text = D6KInternal::trimmedHorizontal(name);
    const auto limits = m_limits.constFind(channel.receiverId);
    if (limits != m_limits.cend()) {
        if (const std::optional<qint64> max = D6KCodec::nameLimit(*limits, channel.index))
            text = D6KInternal::firstCharacters(text, *max);
    }
    if (setPlanned(channel, text, std::nullopt))
        return;
    writeChannel(channel, {QStringLiteral("name")}, JSONValue(text));
    if (!writeBlockReason(channel.receiverId))
        PlanWrites::noteDeviceWrite(OtherSystemKind::d6000, channel.receiverId, channel.id, text,
                                    std::nullopt);
}

bool D6000Manager::setCarrier(const D6KChannel& channel, qint64 kHz)
{
    if (!validCarrier(channel, kHz)) {
        setLastMessage(
            L("Sagedus pole lubatud vahemikus või sammus", "Frequency is outside the allowed range or step"));
        return false;
    }
    if (setPlanned(channel, std::nullopt, kHz))
        return false;
    const bool sent = writeChannel(channel, {QStringLiteral("carrier")}, JSONValue(kHz));
    if (!writeBlockReason(channel.receiverId))
        PlanWrites::noteDeviceWrite(OtherSystemKind::d6000, channel.receiverId, channel.id, std::nullopt,
                                    kHz);
    return sent;
}

bool D6000Manager::setBankChannel(const D6KChannel& channel, const QString& bank, qint64 bankChannel)
{
    return writeChannel(channel, {QStringLiteral("active_bank_channel")},
                        JSONValue::array({JSONValue(bank), JSONValue(bankChannel)}));
}

bool D6000Manager::setMute(const D6KChannel& channel, bool on)
{
    return writeChannel(channel, {QStringLiteral("audio_mute")}, JSONValue(on));
}

void D6000Manager::setEncryption(const D6KChannel& channel, bool on)
{
    writeChannel(channel, {QStringLiteral("encryption")}, JSONValue(on));
}

void D6000Manager::setAFOut(const D6KChannel& channel, qint64 dB)
{
    JSONValue::Object tree;
    SSC::insert({QStringLiteral("audio"), QStringLiteral("out") + QString::number(channel.index),
                 QStringLiteral("level_db")},
                JSONValue(dB), tree);
    write(channel.receiverId, JSONValue(tree));
}

void D6000Manager::setSyncGain(const D6KChannel& channel, qint64 dB)
{
    JSONValue::Object tree;
    const QString node = QStringLiteral("rx") + QString::number(channel.index);
    SSC::insert({node, QStringLiteral("sync_settings"), QStringLiteral("gain")}, JSONValue(dB), tree);
    SSC::insert({node, QStringLiteral("sync_settings"), QStringLiteral("ignore_gain")}, JSONValue(false),
                tree);
    write(channel.receiverId, JSONValue(tree));
    D6KSyncNotice::staged(channel.receiverId);
}

void D6000Manager::setSyncLowCut(const D6KChannel& channel, qint64 index)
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

void D6000Manager::setSyncSetting(const D6KChannel& channel, const QString& key, qint64 value)
{
    writeChannel(channel, {QStringLiteral("sync_settings"), key}, JSONValue(value));
    D6KSyncNotice::staged(channel.receiverId);
}

void D6000Manager::setSyncIgnored(const D6KChannel& channel, const QString& key, bool ignored)
{
    writeChannel(channel, {QStringLiteral("sync_settings"), QStringLiteral("ignore_") + key},
                 JSONValue(ignored));
    D6KSyncNotice::staged(channel.receiverId);
}

void D6000Manager::identify(const D6KChannel& channel)
{
    // Showing itself changes nothing on the receiver: View only suffices.
    if (!isLive())
        return;
    if (D6KDevice* device = deviceOf(channel.receiverId); device && device->linked())
        device->send(JSONValue(D6KCodec::leafTree(
            {{QStringLiteral("rx") + QString::number(channel.index), QStringLiteral("identify")}})));
}

void D6000Manager::applyCommon(const D6KCommonValues& values, const QSet<QString>& ids)
{
    for (const D6KChannel& c : channels(ids)) {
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

std::optional<QString> D6000Manager::sendWalkTest(const QString& receiverId, const JSONValue& message,
                                                  bool isWrite)
{
    if (isWrite) {
        if (auto reason = writeBlockReason(receiverId))
            return reason;
    }
    D6KDevice* device = deviceOf(receiverId);
    if (!isLive() || !device || !device->linked())
        return L("Vastuvõtja pole ühendatud", "Receiver is not connected");
    if (isWrite)
        device->noteOwnWrite(Clock::shared().now());
    device->send(message);
    return std::nullopt;
}

void D6000Manager::requestPoll(const QString& receiverId)
{
    if (D6KDevice* device = deviceOf(receiverId); device && device->linked())
        device->poll(Clock::shared().now());
}

// ---- limits and look-ups -------------------------------------------------------------------

std::optional<D6KLimit> D6000Manager::limit(const QString& receiverId, const QString& path) const
{
    const auto table = m_limits.constFind(receiverId);
    return table == m_limits.cend() ? std::nullopt : D6KCodec::limit(*table, path);
}

bool D6000Manager::validCarrier(const D6KChannel& channel, qint64 kHz) const
{
    static const D6KCodec::Limits kNone;
    const auto table = m_limits.constFind(channel.receiverId);
    return D6KCodec::validCarrier(table == m_limits.cend() ? kNone : *table, channel.index, kHz);
}

D6000Manager::CarrierRange D6000Manager::carrierRange(const QString& receiverId, const QString& node) const
{
    static const D6KCodec::Limits kNone;
    const auto table = m_limits.constFind(receiverId);
    return D6KCodec::carrierRange(table == m_limits.cend() ? kNone : *table, node);
}

QList<D6KChannel> D6000Manager::channels(const QSet<QString>& ids) const
{
    QList<D6KChannel> out;
    for (const D6KReceiver& r : receivers()) {
        for (const D6KChannel& c : r.channels) {
            if (ids.contains(c.id))
                out.append(c);
        }
    }
    return out;
}

std::optional<D6KChannel> D6000Manager::channel(const QString& id) const
{
    for (const D6KReceiver& r : receivers()) {
        for (const D6KChannel& c : r.channels) {
            if (c.id == id)
                return c;
        }
    }
    return std::nullopt;
}

std::optional<FamilyDeviceListing> D6000Manager::listedDevice(const QString& id) const
{
    const std::optional<D6KReceiver> r = receiver(id);
    if (!r)
        return std::nullopt;
    // Every EM 6000 has the two channels RX1 and RX2.
    return FamilyDeviceListing{r->id, r->host, r->name, r->productLabel(), r->product, 2};
}

std::optional<D6KReceiver> D6000Manager::receiver(const QString& id) const
{
    for (const D6KReceiver& r : receivers()) {
        if (r.id == id)
            return r;
    }
    return std::nullopt;
}

// ---- user banks ----------------------------------------------------------------------------

void D6000Manager::requestBank(const D6KChannel& channel, const QString& bank)
{
    D6KDevice* device = deviceOf(channel.receiverId);
    if (!device || !device->linked())
        return;
    const QString name = bank.toLower();
    if (name.isEmpty() || name == u"--")
        return;
    device->send(JSONValue(D6KCodec::leafTree(
        {{QStringLiteral("rx") + QString::number(channel.index), QStringLiteral("freq"), name}})));
}

QList<std::pair<qint64, qint64>> D6000Manager::bankChannels(const D6KChannel& channel,
                                                            const QString& bank) const
{
    const QString key = channel.receiverId + QStringLiteral("/rx") + QString::number(channel.index);
    const QMap<qint64, qint64> table = m_bankTables.value(key).value(bank.toLower());
    QList<std::pair<qint64, qint64>> list;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() > 0)
            list.append({it.key(), it.value()});
    }
    return list; // the map keeps the channel numbers in order
}

bool D6000Manager::userBankWritable() const
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::d6000) &&
           systems.access(OtherSystemKind::d6000) == SystemAccess::online;
}

std::optional<QString> D6000Manager::userBankReceiver(const QString& channelId) const
{
    const QStringList parts = channelId.split(u'/', Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    return parts[1];
}

void D6000Manager::writeUserBank(const QStringList& receivers, const QString& bank,
                                 const QList<qint64>& frequencies)
{
    static constexpr qsizetype kBankSize = 100;
    const QString name = bank.toLower();
    if (!name.startsWith(u'u') || frequencies.isEmpty())
        return;
    JSONValue::Object table;
    const qsizetype written = std::min(kBankSize, frequencies.size());
    for (qsizetype i = 0; i < written; ++i)
        table.insert(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), JSONValue(frequencies.at(i)));
    QStringList refused;
    bool anyConnected = false;
    int done = 0;
    for (const QString& id : receivers) {
        anyConnected = anyConnected || hasLink(id);
        bool all = true;
        for (const char* rx : {"rx1", "rx2"}) {
            JSONValue::Object tree;
            SSC::insert({QString::fromLatin1(rx), QStringLiteral("freq"), name}, JSONValue(table), tree);
            all = write(id, JSONValue(tree)) && all;
        }
        if (all) {
            ++done;
            continue;
        }
        QString shown = knownName(id);
        for (const D6KReceiver& receiver : this->receivers()) {
            if (receiver.id == id) {
                shown = receiver.name;
                break;
            }
        }
        refused.append(shown);
    }

    // The summary says what reached the receivers, never more.
    const QString upper = name.toUpper();
    QString text;
    if (done == 0 && !anyConnected) {
        text =
            L(QStringLiteral("Ühtegi Digital 6000 vastuvõtjat pole ühendatud – panka ") + upper +
                  QStringLiteral(" ei kirjutatud midagi"),
              QStringLiteral("No Digital 6000 receiver is connected – nothing was written to bank ") + upper);
    } else if (done == 0) {
        text = L(QStringLiteral("Panka ") + upper + QStringLiteral(" ei kirjutatud midagi – keeldus: "),
                 QStringLiteral("Nothing was written to bank ") + upper + QStringLiteral(" – refused: ")) +
               refused.join(QStringLiteral(", "));
    } else {
        const QString count = written == frequencies.size()
                                  ? QString::number(frequencies.size())
                                  : L(QStringLiteral("%1/%2").arg(written).arg(frequencies.size()),
                                      QStringLiteral("%1 of %2").arg(written).arg(frequencies.size()));
        text = count + L(" sagedust kirjutati panka ", " frequencies written to bank ") + upper;
        if (!refused.isEmpty())
            text += L(" – kirjutamata: ", " – not written: ") + refused.join(QStringLiteral(", "));
    }
    setLastMessage(text);
    ToastCenter::shared().show(text);
}
