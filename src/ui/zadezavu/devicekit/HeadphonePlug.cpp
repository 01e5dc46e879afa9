#include "ui/zadezavu/devicekit/HeadphonePlug.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"

#include <QSet>

std::optional<bool> HeadphonePlug::parse(const JSONValue& value)
{
    static const QSet<QString> plugged = {"plugged", "inserted", "connected", "in", "pluggedin",
                                          "true",    "1",        "yes",       "on"};
    static const QSet<QString> unplugged = {"unplugged",  "notinserted",  "disconnected", "out",
                                            "notplugged", "notconnected", "pluggedout",   "false",
                                            "0",          "no",           "off",          "removed"};
    switch (value.kind()) {
    case JSONValue::Kind::Number: {
        const double n = *value.doubleValue();
        if (n == 1)
            return true;
        if (n == 0)
            return false;
        return std::nullopt;
    }
    case JSONValue::Kind::Bool: return value.boolValue();
    case JSONValue::Kind::String: {
        QString word;
        for (const QChar c : value.stringValue()->toLower())
            if (c.isLetterOrNumber())
                word.append(c);
        if (plugged.contains(word))
            return true;
        if (unplugged.contains(word))
            return false;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<bool> HeadphonePlug::headphonesPlugged(const MobileDevice& device)
{
    const auto v = device.json["headphonePlugState"];
    return v ? parse(*v) : std::nullopt;
}

QString HeadphonePlug::rawText(const MobileDevice& device)
{
    const auto v = device.json["headphonePlugState"];
    return v ? v->displayString() : L("puudub", "missing");
}

bool HeadphonePlug::isKnown(const MobileDevice& device)
{
    return DeviceTexts::hasRadioContact(device) && headphonesPlugged(device).has_value();
}

QString HeadphonePlug::plugTip(const MobileDevice& device)
{
    QString sentence;
    if (!DeviceTexts::hasRadioContact(device))
        sentence = L("Kõrvaklappide olek pole teada – seade pole ühendatud",
                     "Headphone state unknown – device not connected");
    else if (const auto p = headphonesPlugged(device); !p)
        sentence = L("Kõrvaklappide olek pole teada – seade ei teata seda või väärtus on tundmatu",
                     "Headphone state unknown – the device does not report it or the value is unknown");
    else if (*p)
        sentence = L("Kõrvaklapid on SEK-i külge ühendatud", "Headphones are plugged into the SEK");
    else
        sentence = L("Kõrvaklapid pole ühendatud – IEM heli pole kuulda; kontrolli pistikut",
                     "Headphones not plugged in – no IEM audio; check the plug");
    return sentence + QStringLiteral(" (headphonePlugState: ") + rawText(device) + u')';
}
