#include "links/shure/psm1000/screen/PSMStripTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/PSMProtocol.h"

#include <QStringList>
#include <cmath>

namespace PSMStripTexts {

namespace {

QString dash()
{
    return QStringLiteral("–");
}

} // namespace

QString subtitle(const QString& transmitterName, int index)
{
    return transmitterName + QStringLiteral(" CH") + QString::number(index);
}

std::optional<StripAlert> alert(const PSMChannel& channel)
{
    const QStringList warnings = channel.warnings();
    if (warnings.isEmpty())
        return std::nullopt;
    return StripAlert{channel.rfMute.value_or(false) ? 2 : 1, warnings.join(u'\n')};
}

QString subLine(const PSMChannel& channel, const PSMTVRaster& raster)
{
    QStringList parts;
    if (const std::optional<QString> tv = channel.tvText(raster))
        parts.append(*tv);
    if (const std::optional<QString> gc = channel.groupChanText())
        parts.append(*gc);
    return parts.isEmpty() ? QStringLiteral(" ") : parts.join(QStringLiteral(" · "));
}

QString inputLevel(const std::optional<int>& dB)
{
    return dB ? QString::number(*dB) + QStringLiteral(" dB") : dash();
}

QString lineLevel(const std::optional<int>& level)
{
    if (!level)
        return dash();
    switch (*level) {
    case 0: return QStringLiteral("Aux −10 dBV");
    case 1: return QStringLiteral("Line +4 dBu");
    default: return QString::number(*level);
    }
}

QString txMode(const std::optional<int>& mode)
{
    return mode ? PSMProtocol::txModeLabel(*mode) : dash();
}

QString power(const std::optional<int>& mW)
{
    return QStringLiteral("RF ") + (mW ? PSMProtocol::rfPowerShort(*mW) : dash());
}

QString rawLine(const PSMChannel& channel)
{
    return QStringLiteral("raw ") + PSMFormat::raw(channel.meterL) + QStringLiteral(" / ") +
           PSMFormat::raw(channel.meterR);
}

std::optional<int> inputCommit(const std::optional<int>& level, double typed)
{
    // Refused before rounding: a non-finite or huge entry fits no int.
    if (!std::isfinite(typed) || std::abs(typed) > 1e6)
        return std::nullopt;
    const int n = int(std::lround(typed));
    if (level && *level == n)
        return std::nullopt;
    return n;
}

QString stripHelp(bool readOnly)
{
    if (readOnly)
        return L("Topeltklõps avab Shure PSM 1000 vaate (seal saab muuta)",
                 "Double-click opens the Shure PSM 1000 view (change settings there)");
    return L(
        "Klõps: vali · topeltklõps: nimeta ümber · Ctrl/Shift-klõps: vali mitu · paremklõps: menüü · "
        "lohista: "
        "järjekord",
        "Click: select · double-click: rename · Ctrl/Shift-click: select several · right-click: menu · drag: "
        "reorder");
}

QString frequencyHelp(const std::optional<QString>& blockReason)
{
    if (blockReason)
        return *blockReason;
    return L(
        "Sagedus, TV-kanal ja Group/Channel – klõps muudab sagedust (küsib kinnitust)",
        "Frequency, TV channel and group/channel – click to change the frequency (asks for confirmation)");
}

QString inputHelp(const std::optional<QString>& blockReason)
{
    if (blockReason)
        return *blockReason;
    return L(
        "Sisendi tase (AUDIO_IN_LVL); ▲▼ muudavad 1 dB kaupa, topeltklõps numbril = sisesta väärtus",
        "Input level (AUDIO_IN_LVL); ▲▼ change it in 1 dB steps, double-click the number to enter a value");
}

QString powerHelp(const std::optional<int>& mW, const std::optional<QString>& blockReason)
{
    if (blockReason)
        return *blockReason;
    const QString label = mW ? PSMProtocol::rfPowerLabel(*mW) : dash();
    return L("RF võimsus: ", "RF power: ") + label +
           L(" – klõps muudab (küsib kinnitust)", " – click to change (asks for confirmation)");
}

QString fixedPowerHelp(const std::optional<int>& mW)
{
    const QString label = mW ? PSMProtocol::rfPowerLabel(*mW) : dash();
    return L("RF võimsus: ", "RF power: ") + label + QStringLiteral(" – ") +
           L("saatja ei luba seda võrgu kaudu muuta (proovitud); muuda esipaneelilt või WWB-st",
             "the transmitter does not allow changing it over the network (tried); change it on the front "
             "panel or in WWB");
}

QString muteHelp(const std::optional<bool>& rfMute, const std::optional<QString>& blockReason)
{
    if (blockReason)
        return *blockReason;
    if (rfMute.value_or(false))
        return L("RF on vaigistatud (saatja ei kiirga) – klõps lülitab RF sisse",
                 "RF is muted (not transmitting) – click to unmute");
    return L("Vaigista RF (saatja lõpetab kiirgamise)", "Mute RF (the transmitter stops transmitting)");
}

QString resyncHelp(const PSMFreqChange& change)
{
    return change.text() + L(" – ✕ peidab teate", " – ✕ hides the notice");
}

} // namespace PSMStripTexts
