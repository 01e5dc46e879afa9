#include "ui/zadezavu/devicekit/DeviceTexts.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"

bool DeviceTexts::hasRadioContact(const MobileDevice& device)
{
    return device.hasRadioContact();
}

QString DeviceTexts::deviceRSSITip(std::optional<qint64> rssi)
{
    if (!rssi)
        return L("RSSI puudub – seade pole ühendatud", "No RSSI – device not connected");
    QString ending;
    if (*rssi >= -69)
        ending = L(" dBm – signaal on tugev", " dBm – strong signal");
    else if (*rssi >= -84)
        ending = L(" dBm – signaal on nõrgenemas; kontrolli kaugust ja antenne",
                   " dBm – signal is getting weak; check distance and antennas");
    else
        ending = L(" dBm – signaal on väga nõrk, heli võib katkeda; vii seade antennile lähemale",
                   " dBm – very weak signal, audio may drop out; move the device closer to the antenna");
    return QStringLiteral("RSSI ") + QString::number(*rssi) + ending;
}

QString DeviceTexts::deviceLQITip(const QString& link, std::optional<qint64> lqi, qint64 maxValue)
{
    if (!lqi)
        return L(link + QStringLiteral(" LQI puudub – seade pole ühendatud või ") + link +
                     QStringLiteral(" lingil pole Audio Linki"),
                 link + QStringLiteral(" LQI unavailable – device not connected or no ") + link +
                     QStringLiteral(" Audio Link"));
    QString ending;
    if (*lqi >= maxValue - 1)
        ending = L(" – lingi kvaliteet on hea", " – link quality is good");
    else if (*lqi < maxValue / 2)
        ending = L(" – nõrk link, heli võib katkeda; kontrolli kaugust, antenne ja häireid",
                   " – weak link, audio may drop out; check distance, antennas and interference");
    else
        ending = L(" – keskmine kvaliteet; kontrolli kaugust ja antenne",
                   " – fair quality; check distance and antennas");
    return link + QStringLiteral(" LQI ") + QString::number(*lqi) + u'/' + QString::number(maxValue) + ending;
}

QString DeviceTexts::kindDescription(const MobileDevice& device)
{
    const QString type = device.type();
    if (type == QLatin1String("SKM"))
        return L("SKM – käsimikrofon (ainult MIC, IEM puudub)",
                 "SKM – handheld microphone (MIC only, no IEM)");
    if (type == QLatin1String("SEK"))
        return L("SEK – taskusaatja (MIC + IEM kõrvaklappidele)", "SEK – bodypack (MIC + IEM to headphones)");
    return L("Tundmatu seadme tüüp: ", "Unknown device type: ") + type;
}

std::optional<JSONValue> DeviceTexts::capsuleModule(const MobileDevice& device)
{
    const auto object = device.json.objectValue();
    if (!object || object->isEmpty())
        return std::nullopt;
    for (const char* key : {"micModule", "capsule", "micCapsule", "capsuleType", "module"}) {
        const auto it = object->constFind(QString::fromLatin1(key));
        if (it != object->cend() && !it->isNull())
            return *it;
    }
    return std::nullopt;
}

QString DeviceTexts::capsuleText(const JSONValue& capsule)
{
    const auto member = [&](const char* key, const QString& missing) {
        const auto v = capsule[key];
        return v ? v->displayString() : missing;
    };
    return L("Kapsel: ", "Capsule: ") + member("name", QStringLiteral("\u2013")) + QStringLiteral(" · ") +
           member("pickupPattern", {}) + QStringLiteral(" · pad ") + member("pad", {});
}

std::optional<QString> DeviceTexts::capsuleSummary(const MobileDevice& device)
{
    const auto module = capsuleModule(device);
    if (!module)
        return std::nullopt;
    if (module->isObject())
        return capsuleText(*module);
    const QString shown = module->displayString();
    if (shown == QStringLiteral("\u2013"))
        return std::nullopt;
    return L("Kapsel: ", "Capsule: ") + shown;
}

QString DeviceTexts::dominantAntenna(const MobileDevice& device)
{
    const auto v = device.json["dominantAntenna"];
    const auto text = v ? v->stringValue() : std::nullopt;
    return text ? text->toLower() : QString();
}

std::optional<Antenna> DeviceTexts::matchedAntenna(const MobileDevice& device, const QList<Antenna>& antennas)
{
    const QString name = dominantAntenna(device);
    for (const Antenna& a : antennas)
        if (a.id.toLower() == name)
            return a;
    return std::nullopt;
}

QString DeviceTexts::antennaLabel(const MobileDevice& device)
{
    const QString name = dominantAntenna(device);
    if (!name.isEmpty() && hasRadioContact(device))
        return L("Antenn ", "Antenna ") + name.toUpper();
    return L("Antenn –", "Antenna –");
}

QString DeviceTexts::antennaStateLine(const Antenna& antenna)
{
    return antenna.stateLabel() + QStringLiteral(" · ") +
           Params::choiceLabel(Params::antennaBinding(), JSONValue(antenna.binding()));
}

QString DeviceTexts::antennaTip(const MobileDevice& device, const std::optional<Antenna>& antenna)
{
    const QString name = dominantAntenna(device);
    if (name.isEmpty() || !hasRadioContact(device))
        return L("Peamine antenn pole teada – seade pole ühendatud",
                 "Main antenna unknown – device not connected");
    QString tip =
        L("Peamine antenn " + name.toUpper() + " – seade on praegu kõige paremini kuuldav sellel antennil",
          "Main antenna " + name.toUpper() + " – the device is currently received best on this antenna");
    if (antenna)
        tip += u'\n' + L("Antenni olek: ", "Antenna state: ") + antennaStateLine(*antenna);
    return tip;
}

QString DeviceTexts::interferenceLevelText(const std::optional<InterferenceSummary>& info)
{
    if (!info)
        return L("Häired: –", "Interference: –");
    switch (info->level) {
    case 0: return L("Häireid pole", "No interference");
    case 1: return L("Häired: madal", "Interference: low");
    case 2: return L("Häired: keskmine", "Interference: medium");
    default: return L("Häired: kõrge", "Interference: high");
    }
}

QString DeviceTexts::interferenceTip(const std::optional<InterferenceSummary>& info)
{
    if (!info)
        return L("Raadioühendus puudub – seade on väljas või levist väljas",
                 "No radio connection – the device is off or out of range");
    if (info->level == 0)
        return info->text;
    return info->text + u'\n' +
           L("Kontrolli Frequency Scan vaates või vaheta sagedust",
             "Check in Frequency Scan or change the frequency");
}

QColor DeviceKindPalette::sek()
{
    return QColor::fromRgbF(0.15f, 0.62f, 0.80f);
}

QColor DeviceKindPalette::skm()
{
    return QColor::fromRgbF(0.95f, 0.55f, 0.15f);
}
