#include "zadezavu/shell/settings/HeadphoneLimits.h"

#include "foundation/data/JSONValue.h"
#include "foundation/params/NumberEntryLogic.h"
#include "foundation/settings/AppLanguage.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace HeadphoneLimits {

QList<double> balancePresets()
{
    QList<double> presets;
    for (int v = -100; v <= 100; v += 10)
        presets.append(v);
    return presets;
}

const QList<double>& minPresets()
{
    static const QList<double> presets{-100, -60, -48, -36, -30, -24, -18, -12};
    return presets;
}

const QList<double>& maxPresets()
{
    static const QList<double> presets{27.5, 24, 18, 12, 6, 0, -6, -12, -18, -24};
    return presets;
}

QString volumeText(double dB)
{
    if (dB <= kMute)
        return QStringLiteral("MUTE");
    return (dB > 0 ? QStringLiteral("+") : QString()) + JSONValue::format(dB) + QStringLiteral(" dB");
}

std::optional<double> parseVolume(const QString& text)
{
    static const QSet<QString> muteWords{
        QStringLiteral("mute"),     QStringLiteral("muted"),       QStringLiteral("off"),
        QStringLiteral("-inf"),     QStringLiteral("inf"),         QStringLiteral("-∞"),
        QStringLiteral("∞"),        QStringLiteral("-infdb"),      QStringLiteral("-∞db"),
        QStringLiteral("vaigista"), QStringLiteral("vaigistatud"), QStringLiteral("väljas")};
    QString word = NumberEntryParse::normalize(text).toLower();
    word.remove(u' ');
    if (muteWords.contains(word))
        return kMute;
    return NumberEntryParse::number(text);
}

std::optional<double> number(const MobileDevice& device, const QString& key)
{
    const std::optional<JSONValue> value = device.json[key];
    return value ? value->doubleValue() : std::nullopt;
}

double volMin(const MobileDevice& device)
{
    return number(device, QStringLiteral("headphoneVolumeMin")).value_or(kMute);
}

double volMax(const MobileDevice& device)
{
    return number(device, QStringLiteral("headphoneVolumeMax")).value_or(kTop);
}

DSStepping::Range volumeRange(double min, double max)
{
    return {min, std::max(min, max)};
}

DSStepping::Range minRange(double max)
{
    return {kMute, std::max(kMute, max)};
}

DSStepping::Range maxRange(double min)
{
    return {std::min(kTop, min), kTop};
}

QList<double> minMenu(double max)
{
    QList<double> entries;
    for (const double p : minPresets())
        if (p <= std::max(kMute, max))
            entries.append(p);
    return entries;
}

QList<double> maxMenu(double min)
{
    QList<double> entries;
    for (const double p : maxPresets())
        if (p >= std::min(kTop, min))
            entries.append(p);
    return entries;
}

QString balancePresetText(double preset, const QString& balanceText)
{
    return preset == 0 ? QStringLiteral("Center") : balanceText;
}

bool balancePresetChecked(double preset, double value)
{
    return std::abs(preset - value) < 0.5;
}

bool volumePresetChecked(double preset, double value)
{
    return std::abs(preset - value) < 0.01;
}

QString balanceTip(const QString& balanceText)
{
    return QStringLiteral("Balance ") + balanceText +
           L(" – topeltklõps = trüki (nt L20, R35, C); ▲ = paremale, ▼ = vasakule",
             " – double-click to type (e.g. L20, R35, C); ▲ = right, ▼ = left");
}

QString balancePresetsTip()
{
    return L("Balansi kiirvalik (Center, L…, R…)", "Balance presets (Center, L…, R…)");
}

QString volumeTip(double value, double min, double upper)
{
    const QString alt = DSStepping::keyName(Qt::AltModifier);
    return QStringLiteral("Volume ") + volumeText(value) + QStringLiteral(" (") + volumeText(min) +
           QStringLiteral(" … ") + volumeText(upper) +
           L(") – topeltklõps = trüki (\"mute\" = MUTE, ", ") – double-click to type (\"mute\" = MUTE, ") +
           alt + L("/Δ = suhteline), ▲▼ = 0,5 dB", "/Δ = relative), ▲▼ = 0.5 dB");
}

QString volumeMinTip(double value)
{
    return QStringLiteral("Volume Min ") + volumeText(value) +
           L(" – MUTE või dB; ei saa olla suurem kui Volume Max", " – MUTE or dB; can’t exceed Volume Max");
}

QString volumeMaxTip(double value)
{
    return QStringLiteral("Volume Max ") + volumeText(value) +
           L(" – kuni +27,5 dB; ei saa olla väiksem kui Volume Min",
             " – up to +27.5 dB; can’t be lower than Volume Min");
}

bool phonesLocked(bool balanced, bool stereo)
{
    return stereo && !balanced;
}

QString phonesTip(bool balanced, bool stereo)
{
    if (phonesLocked(balanced, stereo))
        return QStringLiteral("Phones Output: Standard") +
               L(" – lukus: stereolinki ei saa balansseeritud mono väljundiga kasutada",
                 " – locked: a stereo link can’t use the balanced mono output");
    return QStringLiteral("Phones Output: ") +
           (balanced ? QStringLiteral("Balanced mono") : QStringLiteral("Standard")) +
           L(" – Standard = tavaline (stereo) pistik, Balanced mono = balansseeritud mono-väljund",
             " – Standard = normal (stereo) jack, Balanced mono = balanced mono output");
}

QString phonesLockText()
{
    return L("Stereolingiga pole Balanced mono võimalik", "Balanced mono isn’t possible with a stereo link");
}

QString phonesLockTip()
{
    return L(
        "Balanced mono kasutab kõrvaklappide pistiku mõlemat kontakti ühe mono-signaali jaoks. Stereolink "
        "vajab vasakut ja paremat kanalit eraldi – vali enne mono Link Mode.",
        "Balanced mono uses both contacts of the headphone jack for one mono signal. A stereo link needs "
        "separate left and right channels – choose a mono Link Mode first.");
}

std::optional<bool> plugged(const MobileDevice& device, std::optional<bool> reported)
{
    return device.hasRadioContact() ? reported : std::nullopt;
}

QString plugText(std::optional<bool> plugged)
{
    if (!plugged)
        return L("pole teada", "unknown");
    return *plugged ? L("ühendatud", "connected") : L("pole ühendatud", "not connected");
}

} // namespace HeadphoneLimits
