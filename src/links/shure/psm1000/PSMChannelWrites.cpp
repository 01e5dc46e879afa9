/*
 * Sends the user's channel and device settings to the transmitters and follows up on those that
 * may not take effect. The setters check or clean their value, and write() then sends the SET,
 * notes it on the transmitter and asks for the keys again. Names and frequencies are offered to
 * the plan first, and a value the plan takes is not sent. Group/channel and RF power also start a
 * timer whose read-back compares the request with what the transmitter reports by then. Frequency
 * changes made here are announced beforehand, so they are not mistaken for changes made elsewhere.
 */
#include "links/shure/psm1000/PSMChannelWrites.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/Clock.h"
#include "records/session/PlanWrites.h"

#include <algorithm>

PSMChannelWrites::PSMChannelWrites(PSM1000Manager& psm)
    : m_psm(psm)
{
}

// ---- writes --------------------------------------------------------------------------------

void PSMChannelWrites::refuse(const QString& text)
{
    m_psm.setLastMessage(text);
    ToastCenter::shared().show(text);
}

bool PSMChannelWrites::write(const QString& host, std::optional<int> channel, const QString& key,
                             const QString& value, const QStringList& readBackKeys)
{
    if (!m_psm.engine().send(PSMCommandKind::write, host,
                             channel ? PSMCommand::set(*channel, key, value) : PSMCommand::set(key, value)))
        return false;
    // Kept once it went (no answer can come before this returns): a newer
    // write of the key is what the views end up with, whatever an older
    // one's echo says meanwhile; a refused write overtakes nothing.
    if (PSMTransmitter* tx = m_psm.transmitter(host))
        (void)tx->issueWrite(channel, key, value);
    // The results of these reads are not checked: true means that the SET went out, not that the
    // transmitter took the value.
    for (const QString& readBack : readBackKeys)
        m_psm.engine().send(PSMCommandKind::read, host,
                            channel ? PSMCommand::get(*channel, readBack) : PSMCommand::get(readBack));
    return true;
}

void PSMChannelWrites::setName(const PSMChannel& channel, const QString& name)
{
    const PSMCommand::CleanName clean = PSMCommand::cleanName(name, kMaxNameLength);
    if (clean.shortened)
        ToastCenter::shared().show(
            L("PSM 1000 nimi lühendati 8 märgini", "PSM 1000 name shortened to 8 characters"));
    // The plan gets the cleaned and shortened text, the same that would have been sent.
    if (m_psm.plan().setPlanned(channel, clean.text, std::nullopt))
        return;
    const QString key = QStringLiteral("CHAN_NAME");
    // A write that did not go out must not be noted below as a device write.
    if (!write(channel.deviceId, channel.index, key, clean.text, {key}))
        return;
    PlanWrites::noteDeviceWrite(OtherSystemKind::psm1000, channel.deviceId, channel.id, clean.text,
                                std::nullopt);
}

void PSMChannelWrites::setDeviceName(const QString& host, const QString& name)
{
    const QString key = QStringLiteral("DEVICE_NAME");
    // Without a channel number write() uses the device-wide forms of SET and GET.
    write(host, std::nullopt, key, PSMCommand::cleanName(name, kMaxNameLength).text, {key});
}

void PSMChannelWrites::setFrequency(const PSMChannel& channel, int kHz)
{
    // The band is checked before the plan is asked, so a planned frequency has to fit the band as
    // well.
    if (const std::optional<QString> problem = m_psm.bandRules().frequencyProblem(channel, kHz)) {
        refuse(*problem);
        return;
    }
    if (m_psm.plan().setPlanned(channel, std::nullopt, kHz))
        return;
    // Opened before the SET goes out, so the window already covers the first report of the new
    // frequency.
    expectOwnFrequencyChange(channel.id);
    if (!write(channel.deviceId, channel.index, QStringLiteral("FREQUENCY"), PSMCommand::frequency(kHz),
               {QStringLiteral("FREQUENCY"), QStringLiteral("GROUP_CHAN")}))
        return;
    PlanWrites::noteDeviceWrite(OtherSystemKind::psm1000, channel.deviceId, channel.id, std::nullopt, kHz);
    // An earlier notice about a change made elsewhere is settled once the user has sent a
    // frequency of their own.
    dismissFrequencyChange(channel.id);
}

void PSMChannelWrites::setGroupChannel(const PSMChannel& channel, int group, int channelNumber)
{
    // Both ends are allowed: 1 and 99 pass, while 0 and 100 are refused with a message and nothing
    // is sent.
    if (group < 1 || group > 99 || channelNumber < 1 || channelNumber > 99) {
        refuse(L("Grupp ja kanal peavad olema 1…99", "Group and channel must be 1…99"));
        return;
    }
    // Choosing a group and channel also moves the frequency, so that report has to be expected as
    // well.
    expectOwnFrequencyChange(channel.id);
    if (!write(channel.deviceId, channel.index, QStringLiteral("GROUP_CHAN"),
               PSMCommand::groupChannel(group, channelNumber),
               {QStringLiteral("FREQUENCY"), QStringLiteral("GROUP_CHAN")}))
        return;
    dismissFrequencyChange(channel.id);
    // The id and name are copied because the channel is only a reference and may be gone when the
    // timer fires kReadBackMs (3 s) later. The channel is then looked up again by its id.
    const QString id = channel.id;
    const QString name = channel.displayName();
    Clock::shared().singleShot(kReadBackMs, &m_psm, [this, id, name, group, channelNumber] {
        groupChannelReadBack(id, name, group, channelNumber);
    });
}

void PSMChannelWrites::groupChannelReadBack(const QString& channelId, const QString& name, int group,
                                            int channelNumber)
{
    // A channel that has disappeared in the meantime ends the check without a message.
    const std::optional<PSMChannel> now = m_psm.stateChannel(channelId);
    if (!now)
        return;
    // Group 5 and channel 12 give "G05 · Ch12".
    const QString target = QString::asprintf("G%02d · Ch%02d", group, channelNumber);
    // Both numbers have to match. On success the toast adds the frequency the pair led to, which
    // the user did not enter.
    if (now->groupChanNumbers() == std::pair(group, channelNumber)) {
        ToastCenter::shared().show(name + QStringLiteral(": ") + target + QStringLiteral(" → ") +
                                   now->frequencyText());
        return;
    }
    // The dashes stand in when the transmitter has reported no group and channel.
    const QString current = now->groupChanText().value_or(QStringLiteral("--,--"));
    const QString message =
        L(name + QStringLiteral(": saatja ei võtnud ") + target + QStringLiteral(" vastu (praegu ") +
              current + QStringLiteral(", ") + now->frequencyText() +
              QStringLiteral(") – grupp/kanal ei pruugi riba tabelis olemas olla"),
          name + QStringLiteral(": the transmitter did not accept ") + target + QStringLiteral(" (now ") +
              current + QStringLiteral(", ") + now->frequencyText() +
              QStringLiteral(") – the group/channel may not exist in the band table"));
    refuse(message);
    // The refusal is also kept in the diagnostics under the transmitter, as the toast does not say
    // which device it was.
    m_psm.diagnostics().append(now->deviceId, QStringLiteral("!"), message);
}

void PSMChannelWrites::setRFPower(const PSMChannel& channel, int mW)
{
    if (!m_psm.bandRules().allowedPowers(channel).contains(mW)) {
        refuse(channel.displayName() + QStringLiteral(": ") + QString::number(mW) +
               L(" mW pole riba järgi lubatud", " mW is not allowed for the band"));
        return;
    }
    // Once a read-back has marked the transmitter, further power writes stop here; only the last
    // message is set, without the toast that refuse() would show.
    if (m_psm.bandRules().rfPowerFixedHosts().contains(channel.deviceId)) {
        m_psm.setLastMessage(PSMBandRules::rfPowerFixedText(channel.displayName()));
        return;
    }
    const QString key = QStringLiteral("RF_TX_LVL");
    if (!write(channel.deviceId, channel.index, key, QString::number(mW), {key}))
        return;
    const QString id = channel.id;
    const QString name = channel.displayName();
    Clock::shared().singleShot(kReadBackMs, &m_psm, [this, id, name, mW] { rfPowerReadBack(id, name, mW); });
}

void PSMChannelWrites::rfPowerReadBack(const QString& channelId, const QString& name, int requested)
{
    // The published channel: what the page showed the user by now.
    const std::optional<PSMChannel> now = m_psm.channel(channelId);
    // An unknown power proves nothing, so the transmitter is marked only when it reports a
    // different value. After a request for 50 mW, a reported 10 marks it, while 50 or no value
    // does not.
    if (!now || !now->rfPowerMW || *now->rfPowerMW == requested)
        return;
    // The mark is set for the whole transmitter, so its other channels are held back by
    // setRFPower() as well.
    m_psm.bandRules().markRFPowerFixed(now->deviceId);
    m_psm.setLastMessage(PSMBandRules::rfPowerFixedText(name));
    const QString wanted = QString::number(requested);
    const QString stayed = QString::number(*now->rfPowerMW);
    m_psm.diagnostics().append(now->deviceId, QStringLiteral("!"),
                               L(QStringLiteral("RF_TX_LVL ") + wanted +
                                     QStringLiteral(" ei rakendunud – saatja jäi ") + stayed +
                                     QStringLiteral(" mW peale"),
                                 QStringLiteral("RF_TX_LVL ") + wanted +
                                     QStringLiteral(" was not applied – the transmitter stayed at ") +
                                     stayed + QStringLiteral(" mW")));
}

void PSMChannelWrites::setRFMute(const PSMChannel& channel, bool on)
{
    const QString key = QStringLiteral("RF_MUTE");
    write(channel.deviceId, channel.index, key, on ? QStringLiteral("1") : QStringLiteral("0"), {key});
}

void PSMChannelWrites::setTxMode(const PSMChannel& channel, int mode)
{
    if (mode < 1 || mode > 3)
        return;
    const QString key = QStringLiteral("AUDIO_TX_MODE");
    write(channel.deviceId, channel.index, key, QString::number(mode), {key});
}

void PSMChannelWrites::setLineLevel(const PSMChannel& channel, int level)
{
    if (level != 0 && level != 1)
        return;
    const QString key = QStringLiteral("AUDIO_IN_LINE_LVL");
    write(channel.deviceId, channel.index, key, QString::number(level), {key});
}

void PSMChannelWrites::setInputLevel(const PSMChannel& channel, int dB)
{
    const QString key = QStringLiteral("AUDIO_IN_LVL");
    // A request of 5 becomes 0 and one of −80 becomes −67, so an out-of-range level is still sent,
    // at the nearest limit.
    const int clamped = std::clamp(dB, -67, 0);
    write(channel.deviceId, channel.index, key, QString::number(clamped), {key});
}

// ---- the frequency-change notice -----------------------------------------------------------

void PSMChannelWrites::expectOwnFrequencyChange(const QString& channelId)
{
    // The window ends 5 s from now (kOwnFrequencyWindowMs); a channel without a transmitter has
    // nothing to expect.
    if (PSMTransmitter* tx = m_psm.transmitterOfChannel(channelId))
        tx->expectOwnFrequency(channelId, Clock::shared().now().addMSecs(kOwnFrequencyWindowMs));
}

void PSMChannelWrites::dismissFrequencyChange(const QString& channelId)
{
    PSMTransmitter* tx = m_psm.transmitterOfChannel(channelId);
    if (!tx)
        return;
    // By reference, since the reset below has to reach the transmitter's own record and not a
    // copy.
    for (PSMChannel& channel : tx->record().channels) {
        if (channel.id != channelId)
            continue;
        // Without a notice nothing changes, so publishing is skipped; setFrequency() and
        // setGroupChannel() call this after each write that went out.
        if (!channel.freqChange)
            return;
        channel.freqChange.reset();
        // The loop is left right after publishing, so the channel list is not walked any further.
        m_psm.publish();
        return;
    }
}
