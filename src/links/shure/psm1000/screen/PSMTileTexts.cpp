#include "links/shure/psm1000/screen/PSMTileTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"

namespace PSMTileTexts {

int stripWidth(qint64 tileSize)
{
    return tileSize == 0 ? 100 : tileSize == 2 ? 160 : 128;
}

StripSize stripSize(qint64 tileSize)
{
    return tileSize == 0 ? StripSize::compact : tileSize == 2 ? StripSize::large : StripSize::normal;
}

QString onlineText(const QList<PSMDevice>& devices, const QDateTime& now)
{
    qsizetype online = 0;
    for (const PSMDevice& device : devices)
        online += PSMScreenRules::isLive(device, now) ? 1 : 0;
    return QString::number(online) + QStringLiteral(" / ") + QString::number(devices.size()) +
           L(" saatjat võrgus", " transmitters online");
}

QString rfLine(const PSMChannel& channel)
{
    return QStringLiteral("RF ") +
           (channel.rfPowerMW ? PSMProtocol::rfPowerLabel(*channel.rfPowerMW) : QStringLiteral("–")) +
           QStringLiteral(" · ") +
           (channel.txMode ? PSMProtocol::txModeLabel(*channel.txMode) : QStringLiteral("–"));
}

QString removeTitle(const QString& transmitterName)
{
    return L("Eemalda saatja ", "Remove transmitter ") + transmitterName + QStringLiteral(" (CH1 + CH2)…");
}

} // namespace PSMTileTexts
