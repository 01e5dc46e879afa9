// The PSM 1000 manager's writes: every change is a SET followed by a GET of
// the same key, and the mirror changes only with the transmitter's answer
// (a pending write keeps an older write's echo from landing after it).
// Group/channel and RF power are looked at again after kReadBackMs.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "session/records/PlanWrites.h"

#include <algorithm>
#include <limits>

namespace {

const QList<int>& psmDefaultPowers()
{
    static const QList<int> powers{10, 50, 100};
    return powers;
}

bool psmOnGrid(int kHz)
{
    return kHz >= PSM1000Manager::kMinKHz && kHz <= PSM1000Manager::kMaxKHz &&
           kHz % PSM1000Manager::kStepKHz == 0;
}

bool psmBandHolds(const PSMBand& band, int kHz)
{
    return std::ranges::any_of(band.ranges,
                               [kHz](const PSMBandRange& r) { return r.minKHz <= kHz && kHz <= r.maxKHz; });
}

QString psmJoinPowers(const QList<int>& powers)
{
    QStringList texts;
    for (int mW : powers)
        texts.append(QString::number(mW));
    return texts.join(u'/');
}

} // namespace

// ---- queries ---------------------------------------------------------------------------------

std::optional<PSMChannel> PSM1000Manager::channel(const QString& id) const
{
    for (const PSMDevice& device : m_devices) {
        for (const PSMChannel& c : device.channels) {
            if (c.id == id)
                return c;
        }
    }
    return std::nullopt;
}

QList<PSMChannel> PSM1000Manager::channels(const QSet<QString>& ids) const
{
    QList<PSMChannel> out;
    for (const PSMDevice& device : m_devices) {
        for (const PSMChannel& c : device.channels) {
            if (ids.contains(c.id))
                out.append(c);
        }
    }
    return out;
}

std::optional<PSMChannel> PSM1000Manager::stateChannel(const QString& id) const
{
    const PSMTransmitter* tx = unitOfChannel(id);
    if (!tx)
        return std::nullopt;
    for (const PSMChannel& c : tx->record().channels) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

std::optional<PSMBand> PSM1000Manager::band(const QString& host) const
{
    if (const auto manual = m_manualBands.constFind(host); manual != m_manualBands.cend()) {
        if (std::optional<PSMBand> chosen = PSMBand::find(*manual))
            return chosen;
    }
    const PSMTransmitter* tx = findUnit(host);
    if (!tx)
        return std::nullopt;
    return PSMBand::find(tx->record().reportedBand);
}

PSM1000Manager::TuningRange PSM1000Manager::tuningRange(const PSMChannel& channel) const
{
    if (const std::optional<PSMBand> b = band(channel.deviceId))
        return {b->minKHz(), b->maxKHz(), true};
    if (!channel.frequencyKHz)
        return {kMinKHz, kMaxKHz, false};
    // Reported frequencies reach up to INT_MAX: the window is worked out wide.
    const qint64 f = *channel.frequencyKHz;
    const int low = int(std::max<qint64>(f - kUnknownBandWindowKHz, kMinKHz));
    const int high = int(std::min<qint64>(f + kUnknownBandWindowKHz, kMaxKHz));
    if (low >= high)
        return {kMinKHz, kMaxKHz, false};
    return {low, high, false};
}

std::optional<QString> PSM1000Manager::frequencyProblem(const PSMChannel& channel, int kHz) const
{
    const QString mhz = PSMFormat::mhz(kHz) + QStringLiteral(" MHz");
    if (!psmOnGrid(kHz))
        return L("Sagedus pole lubatud: ", "Frequency not allowed: ") + mhz +
               L(" (470–960 MHz, samm 25 kHz)", " (470–960 MHz, 25 kHz step)");
    if (const std::optional<PSMBand> b = band(channel.deviceId)) {
        if (psmBandHolds(*b, kHz))
            return std::nullopt;
        return mhz + L(" on väljaspool riba ", " is outside band ") + b->code + QStringLiteral(" (") +
               b->rangeText() + QStringLiteral(")");
    }
    const TuningRange range = tuningRange(channel);
    if (range.minKHz <= kHz && kHz <= range.maxKHz)
        return std::nullopt;
    return mhz + L(" on väljaspool lubatud ala – vali inspektoris saatja riba",
                   " is outside the allowed range – choose the transmitter band in the inspector");
}

QList<int> PSM1000Manager::allowedPowers(const PSMChannel& channel) const
{
    if (const std::optional<PSMBand> b = band(channel.deviceId))
        return b->powers(channel.frequencyKHz);
    return psmDefaultPowers();
}

QList<int> PSM1000Manager::rfPowerOptions(const PSMChannel& channel) const
{
    QList<int> options = allowedPowers(channel);
    if (channel.rfPowerMW && !options.contains(*channel.rfPowerMW)) {
        options.append(*channel.rfPowerMW);
        std::ranges::sort(options);
    }
    return options;
}

QList<int> PSM1000Manager::rfPowerOptions(const QList<PSMChannel>& channels) const
{
    if (channels.isEmpty())
        return psmDefaultPowers();
    QList<int> common = allowedPowers(channels.first());
    for (qsizetype i = 1; i < channels.size(); ++i) {
        const QList<int> allowed = allowedPowers(channels[i]);
        common.removeIf([&allowed](int mW) { return !allowed.contains(mW); });
    }
    std::ranges::sort(common);
    return common;
}

std::optional<QString> PSM1000Manager::powerWarning(const PSMChannel& channel, int kHz,
                                                    std::optional<int> powerMW) const
{
    const std::optional<int> power = powerMW ? powerMW : channel.rfPowerMW;
    const std::optional<PSMBand> b = band(channel.deviceId);
    if (!power || !b)
        return std::nullopt;
    const QList<int> allowed = b->powers(kHz);
    if (allowed.contains(*power))
        return std::nullopt;
    const QString list = psmJoinPowers(allowed);
    const QString now = QString::number(*power);
    return L(QStringLiteral("Riba ") + b->code + QStringLiteral(": sellel sagedusel on lubatud ainult ") +
                 list + QStringLiteral(" mW (praegu ") + now + QStringLiteral(" mW) – muuda RF võimsust"),
             QStringLiteral("Band ") + b->code + QStringLiteral(": only ") + list +
                 QStringLiteral(" mW is allowed on this frequency (now ") + now +
                 QStringLiteral(" mW) – change the RF power"));
}

QStringList PSM1000Manager::knownRFZones() const
{
    QStringList zones;
    for (const QString& zone : m_rfZones) {
        if (!zones.contains(zone))
            zones.append(zone);
    }
    std::ranges::sort(zones);
    return zones;
}

// ---- local settings --------------------------------------------------------------------------

void PSM1000Manager::setRFZone(const QString& zone, const QStringList& channelIds)
{
    const QString trimmed = PSMParse::trimBlanks(zone);
    for (const QString& id : channelIds) {
        if (trimmed.isEmpty())
            m_rfZones.remove(id);
        else
            m_rfZones.insert(id, trimmed);
    }
    QVariantMap stored;
    for (auto it = m_rfZones.cbegin(); it != m_rfZones.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(kZonesKey, stored);
    Q_EMIT changed();
}

void PSM1000Manager::setManualBand(const std::optional<QString>& code, const QString& host)
{
    if (code && !code->isEmpty())
        m_manualBands.insert(host, *code);
    else
        m_manualBands.remove(host);
    QVariantMap stored;
    for (auto it = m_manualBands.cbegin(); it != m_manualBands.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(kBandsKey, stored);
    Q_EMIT changed();
}

void PSM1000Manager::markRFPowerFixed(const QString& host)
{
    if (m_rfPowerFixedHosts.contains(host))
        return;
    m_rfPowerFixedHosts.insert(host);
    QStringList sorted(m_rfPowerFixedHosts.cbegin(), m_rfPowerFixedHosts.cend());
    std::ranges::sort(sorted);
    UserDefaults::standard().set(kRFPowerFixedKey, QVariantList(sorted.cbegin(), sorted.cend()));
    Q_EMIT changed();
}

void PSM1000Manager::allowRFPower(const QStringList& hosts)
{
    bool changedAny = false;
    for (const QString& host : hosts) {
        if (!m_rfPowerFixedHosts.remove(host))
            continue;
        changedAny = true;
        QStringList sorted(m_rfPowerFixedHosts.cbegin(), m_rfPowerFixedHosts.cend());
        std::ranges::sort(sorted);
        UserDefaults::standard().set(kRFPowerFixedKey, QVariantList(sorted.cbegin(), sorted.cend()));
    }
    if (changedAny)
        Q_EMIT changed();
}

// ---- writes ----------------------------------------------------------------------------------

void PSM1000Manager::refuse(const QString& text)
{
    setLastMessage(text);
    ToastCenter::shared().show(text);
}

bool PSM1000Manager::write(const QString& host, std::optional<int> channel, const QString& key,
                           const QString& value, const QStringList& readBackKeys)
{
    if (!send(PSMCommandKind::write, host,
              channel ? PSMCommand::set(*channel, key, value) : PSMCommand::set(key, value)))
        return false;
    // Kept once it went (no answer can come before this returns): a newer
    // write of the key is what the views end up with, whatever an older
    // one's echo says meanwhile; a refused write overtakes nothing.
    if (PSMTransmitter* tx = findUnit(host))
        (void)tx->issueWrite(channel, key, value);
    for (const QString& readBack : readBackKeys)
        send(PSMCommandKind::read, host,
             channel ? PSMCommand::get(*channel, readBack) : PSMCommand::get(readBack));
    return true;
}

void PSM1000Manager::setName(const PSMChannel& channel, const QString& name)
{
    const PSMCommand::CleanName clean = PSMCommand::cleanName(name, kMaxNameLength);
    if (clean.shortened)
        ToastCenter::shared().show(
            L("PSM 1000 nimi lühendati 8 märgini", "PSM 1000 name shortened to 8 characters"));
    if (setPlanned(channel, clean.text, std::nullopt))
        return;
    const QString key = QStringLiteral("CHAN_NAME");
    if (!write(channel.deviceId, channel.index, key, clean.text, {key}))
        return;
    PlanWrites::noteDeviceWrite(OtherSystemKind::psm1000, channel.deviceId, channel.id, clean.text,
                                std::nullopt);
}

void PSM1000Manager::setDeviceName(const QString& host, const QString& name)
{
    const QString key = QStringLiteral("DEVICE_NAME");
    write(host, std::nullopt, key, PSMCommand::cleanName(name, kMaxNameLength).text, {key});
}

void PSM1000Manager::setFrequency(const PSMChannel& channel, int kHz)
{
    if (const std::optional<QString> problem = frequencyProblem(channel, kHz)) {
        refuse(*problem);
        return;
    }
    if (setPlanned(channel, std::nullopt, kHz))
        return;
    expectOwnFrequencyChange(channel.id);
    if (!write(channel.deviceId, channel.index, QStringLiteral("FREQUENCY"), PSMCommand::frequency(kHz),
               {QStringLiteral("FREQUENCY"), QStringLiteral("GROUP_CHAN")}))
        return;
    PlanWrites::noteDeviceWrite(OtherSystemKind::psm1000, channel.deviceId, channel.id, std::nullopt, kHz);
    dismissFrequencyChange(channel.id);
}

void PSM1000Manager::setGroupChannel(const PSMChannel& channel, int group, int channelNumber)
{
    if (group < 1 || group > 99 || channelNumber < 1 || channelNumber > 99) {
        refuse(L("Grupp ja kanal peavad olema 1…99", "Group and channel must be 1…99"));
        return;
    }
    expectOwnFrequencyChange(channel.id);
    if (!write(channel.deviceId, channel.index, QStringLiteral("GROUP_CHAN"),
               PSMCommand::groupChannel(group, channelNumber),
               {QStringLiteral("FREQUENCY"), QStringLiteral("GROUP_CHAN")}))
        return;
    dismissFrequencyChange(channel.id);
    const QString id = channel.id;
    const QString name = channel.displayName();
    Clock::shared().singleShot(kReadBackMs, this, [this, id, name, group, channelNumber] {
        groupChannelReadBack(id, name, group, channelNumber);
    });
}

void PSM1000Manager::groupChannelReadBack(const QString& channelId, const QString& name, int group,
                                          int channelNumber)
{
    const std::optional<PSMChannel> now = stateChannel(channelId);
    if (!now)
        return;
    const QString target = QString::asprintf("G%02d · Ch%02d", group, channelNumber);
    if (now->groupChanNumbers() == std::pair(group, channelNumber)) {
        ToastCenter::shared().show(name + QStringLiteral(": ") + target + QStringLiteral(" → ") +
                                   now->frequencyText());
        return;
    }
    const QString current = now->groupChanText().value_or(QStringLiteral("--,--"));
    const QString message =
        L(name + QStringLiteral(": saatja ei võtnud ") + target + QStringLiteral(" vastu (praegu ") +
              current + QStringLiteral(", ") + now->frequencyText() +
              QStringLiteral(") – grupp/kanal ei pruugi riba tabelis olemas olla"),
          name + QStringLiteral(": the transmitter did not accept ") + target + QStringLiteral(" (now ") +
              current + QStringLiteral(", ") + now->frequencyText() +
              QStringLiteral(") – the group/channel may not exist in the band table"));
    refuse(message);
    addLog(now->deviceId, QStringLiteral("!"), message);
}

void PSM1000Manager::setRFPower(const PSMChannel& channel, int mW)
{
    if (!allowedPowers(channel).contains(mW)) {
        refuse(channel.displayName() + QStringLiteral(": ") + QString::number(mW) +
               L(" mW pole riba järgi lubatud", " mW is not allowed for the band"));
        return;
    }
    if (m_rfPowerFixedHosts.contains(channel.deviceId)) {
        setLastMessage(rfPowerFixedText(channel.displayName()));
        return;
    }
    const QString key = QStringLiteral("RF_TX_LVL");
    if (!write(channel.deviceId, channel.index, key, QString::number(mW), {key}))
        return;
    const QString id = channel.id;
    const QString name = channel.displayName();
    Clock::shared().singleShot(kReadBackMs, this, [this, id, name, mW] { rfPowerReadBack(id, name, mW); });
}

void PSM1000Manager::rfPowerReadBack(const QString& channelId, const QString& name, int requested)
{
    // The published channel: what the page showed the user by now.
    const std::optional<PSMChannel> now = channel(channelId);
    if (!now || !now->rfPowerMW || *now->rfPowerMW == requested)
        return;
    markRFPowerFixed(now->deviceId);
    setLastMessage(rfPowerFixedText(name));
    const QString wanted = QString::number(requested);
    const QString stayed = QString::number(*now->rfPowerMW);
    addLog(now->deviceId, QStringLiteral("!"),
           L(QStringLiteral("RF_TX_LVL ") + wanted + QStringLiteral(" ei rakendunud – saatja jäi ") + stayed +
                 QStringLiteral(" mW peale"),
             QStringLiteral("RF_TX_LVL ") + wanted +
                 QStringLiteral(" was not applied – the transmitter stayed at ") + stayed +
                 QStringLiteral(" mW")));
}

void PSM1000Manager::setRFMute(const PSMChannel& channel, bool on)
{
    const QString key = QStringLiteral("RF_MUTE");
    write(channel.deviceId, channel.index, key, on ? QStringLiteral("1") : QStringLiteral("0"), {key});
}

void PSM1000Manager::setTxMode(const PSMChannel& channel, int mode)
{
    if (mode < 1 || mode > 3)
        return;
    const QString key = QStringLiteral("AUDIO_TX_MODE");
    write(channel.deviceId, channel.index, key, QString::number(mode), {key});
}

void PSM1000Manager::setLineLevel(const PSMChannel& channel, int level)
{
    if (level != 0 && level != 1)
        return;
    const QString key = QStringLiteral("AUDIO_IN_LINE_LVL");
    write(channel.deviceId, channel.index, key, QString::number(level), {key});
}

void PSM1000Manager::setInputLevel(const PSMChannel& channel, int dB)
{
    const QString key = QStringLiteral("AUDIO_IN_LVL");
    const int clamped = std::clamp(dB, -67, 0);
    write(channel.deviceId, channel.index, key, QString::number(clamped), {key});
}

void PSM1000Manager::writeChannelName(const QString& channelId, const QString& name)
{
    if (const std::optional<PSMChannel> c = channel(channelId))
        setName(*c, name);
}

void PSM1000Manager::writeChannelFrequency(const QString& channelId, qint64 kHz)
{
    // A value beyond an int is refused as off the grid all the same.
    if (const std::optional<PSMChannel> c = channel(channelId))
        setFrequency(*c, int(std::clamp<qint64>(kHz, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max())));
}

// ---- planned transmitters --------------------------------------------------------------------

bool PSM1000Manager::plannedOnly(const QString& host) const
{
    if (const PSMTransmitter* tx = findUnit(host); tx && tx->record().connected)
        return false;
    return m_plan.contains(host);
}

bool PSM1000Manager::setPlanned(const PSMChannel& channel, const std::optional<QString>& name,
                                std::optional<int> kHz)
{
    if (!plannedOnly(channel.deviceId))
        return false;
    const SessionDevice planned = m_plan.value(channel.deviceId);
    // The session keeps the channels sorted and publishes its plan back.
    PlanWrites::setPlanned(OtherSystemKind::psm1000, channel.deviceId,
                           planned.host.isEmpty() ? channel.deviceId : planned.host,
                           planned.product.isEmpty() ? QStringLiteral("P10T") : planned.product, channel.id,
                           channel.index, name, kHz ? std::optional<qint64>(*kHz) : std::nullopt);
    publish();
    return true;
}
