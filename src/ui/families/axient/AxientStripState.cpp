#include "ui/families/axient/AxientStripState.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/screen/AxientInspectorModel.h"
#include "links/shure/common/ShureReceiverRecords.h"

namespace AxientStatus {

bool online(const std::optional<AXDevice>& receiver, const QDateTime& now)
{
    return receiver && ShureReceiverRecords::isLive(*receiver, now);
}

QString heightKey(StripSize size)
{
    return ShureStripParts::heightKey(QStringLiteral("axient"), size);
}

} // namespace AxientStatus

QString AxientStripState::showLinkTip()
{
    return L("ShowLink: saatjat saab juhtida vastuvõtja kaudu",
             "ShowLink: the transmitter can be controlled through the receiver");
}

AxientStripState AxientStripState::of(const AXChannel& channel, const std::optional<AXDevice>& receiver,
                                      const QDateTime& now)
{
    AxientStripState s;
    ShureStripHead& head = s;
    head = ShureStripParts::head(channel, receiver, now, channel.interference || channel.encryptionError,
                                 [](const AXTransmitter& tx) { return tx.model->contains(u'2'); });

    static const QString kLabels = QStringLiteral("ABCD");
    const qsizetype count = channel.rssi.isEmpty() ? 2 : channel.rssi.size();
    for (qsizetype i = 0; i < count; ++i) {
        Meter m;
        m.value = i < channel.rssi.size() ? channel.rssi.at(i) : std::nullopt;
        m.label = kLabels.at(std::min<qsizetype>(i, 3));
        if (i < channel.antennas.size())
            m.active = channel.antennas.at(i) == u'B';
        m.tip = L("Antenn ", "Antenna ") + m.label + QStringLiteral(": ") +
                ShureStripParts::levelText(m.value, " dBm");
        if (i < channel.antennas.size() && channel.antennas.at(i) == u'R')
            m.tip += L(" (punane)", " (red)");
        s.antennas.append(m);
    }
    s.quality.value = channel.quality ? std::optional<double>(*channel.quality) : std::nullopt;
    s.quality.label = QStringLiteral("Q");
    s.quality.tip =
        L("Kanali kvaliteet ", "Channel quality ") +
        (channel.quality ? QString::number(*channel.quality) + QStringLiteral("/5") : QStringLiteral("–"));
    s.audio.value = channel.audioRms;
    s.audio.label = QStringLiteral("AF");
    s.audio.tip = QStringLiteral("AF RMS ") + ShureStripParts::levelText(channel.audioRms, "") +
                  QStringLiteral(" / peak ") + ShureStripParts::levelText(channel.audioPeak, " dBFS");
    s.audioPeak = channel.audioPeak;
    s.clip = channel.audioPeak && *channel.audioPeak > -1.0;

    s.showLink = channel.activeSlot().has_value();
    return s;
}
