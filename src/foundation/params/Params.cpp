#include "foundation/params/Params.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>
#include <cmath>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

Choice C(QString label, JSONValue value)
{
    return Choice{std::move(label), std::move(value)};
}

/// A number of the record, given as a number or as decimal text; the
/// fallback for anything else (including non-finite values, which must never
/// become a slider bound).
double contextNumber(const JSONValue::Object& context, const char* key, double fallback)
{
    const auto it = context.constFind(S(key));
    if (it == context.cend())
        return fallback;
    const auto number = it->doubleValue();
    return number && std::isfinite(*number) ? *number : fallback;
}

bool isSKM(const JSONValue::Object& context)
{
    const auto it = context.constFind(QStringLiteral("type"));
    return it != context.cend() && it->stringValue() == QStringLiteral("SKM");
}

constexpr double kVolumeFloorDB = -100;
constexpr double kVolumeCeilingDB = 27.5;

} // namespace

QList<Choice> Params::lowCutSEK()
{
    return {C(L("Väljas", "Off"), 20), C(S("30 Hz"), 30),   C(S("60 Hz"), 60),
            C(S("80 Hz"), 80),         C(S("100 Hz"), 100), C(S("120 Hz"), 120)};
}

QList<Choice> Params::lowCutSKM()
{
    return {C(L("Väljas", "Off"), 60), C(S("80 Hz"), 80), C(S("100 Hz"), 100), C(S("120 Hz"), 120)};
}

QList<Choice> Params::txPower()
{
    QList<Choice> list;
    for (int mW : {10, 20, 30, 50, 100})
        list.append(C(QString::number(mW) + QStringLiteral(" mW"), mW));
    return list;
}

QList<Choice> Params::bandwidth()
{
    return {C(S("6 MHz"), 6000), C(S("8 MHz"), 8000),
            C(L("10 MHz (pole sertifitseeritud)", "10 MHz (not certified)"), 10000)};
}

QList<Choice> Params::micLine()
{
    return {C(L("Automaatne", "Automatic"), "Auto"), C(L("Mikrofon", "Microphone"), "Mic"),
            C(S("Line"), "Line")};
}

QList<Choice> Params::cableEmulation()
{
    return {C(L("Väljas", "Off"), "Off"), C(L("Lühike", "Short"), "Short"), C(L("Keskmine", "Medium"), "Mid"),
            C(L("Pikk", "Long"), "Long")};
}

QList<Choice> Params::commandBehavior()
{
    return {C(L("Väljas", "Off"), "Disabled"),
            C(L("Hetkeline (hoia all)", "Momentary (hold down)"), "Momentary"),
            C(L("Lukustuv (vajuta sisse/välja)", "Latching (press on/off)"), "Latching")};
}

QList<Choice> Params::onOff()
{
    return {C(L("Sees", "On"), "On"), C(L("Väljas", "Off"), "Off")};
}

QList<Choice> Params::commandRouting()
{
    return {C(L("Sees", "On"), "On"), C(L("Väljas", "Off"), "Off"),
            C(L("Mute (nupp vaigistab)", "Mute (button mutes)"), "Mute"),
            C(L("Talk (nupp avab)", "Talk (button opens)"), "Talk")};
}

QList<Choice> Params::clockSource()
{
    return {C(L("Sisemine 48 kHz", "Internal 48 kHz"), "Internal48kHz"),
            C(L("Sisemine 96 kHz", "Internal 96 kHz"), "Internal96kHz"),
            C(L("Wordclock sisend", "Word Clock input"), "WordclockIn"),
            C(S("Dante"), "AoIp"),
            C(L("MADI 1 sisend", "MADI 1 input"), "Madi1In"),
            C(L("MADI 2 sisend", "MADI 2 input"), "Madi2In")};
}

QList<Choice> Params::antennaBinding()
{
    return {C(S("RF 1"), "RfChannel0"), C(S("RF 2"), "RfChannel1"), C(L("Skaneerimine", "Scan"), "Scan"),
            C(L("Väljas", "Off"), "Off")};
}

QString Params::choiceLabel(const QList<Choice>& choices, const std::optional<JSONValue>& value)
{
    if (!value)
        return QStringLiteral("–");
    for (const Choice& c : choices) {
        if (c.value == *value)
            return c.label;
    }
    return value->displayString();
}

std::optional<ParamSpec> Params::spec(const QString& key, const JSONValue& record)
{
    return spec(key, record.objectValue().value_or(JSONValue::Object{}));
}

std::optional<ParamSpec> Params::spec(const QString& key, const JSONValue::Object& context)
{
    const auto make = [&key](QString label, ParamKind kind) {
        return std::optional(ParamSpec{key, std::move(label), std::move(kind)});
    };
    // The four headphone volume ranges follow each other: the minimum's range
    // ends at the current maximum, the maximum's starts at the current
    // minimum, and no range ever ends below its start.
    const auto volumeMin = [&] { return contextNumber(context, "headphoneVolumeMin", kVolumeFloorDB); };
    const auto volumeMax = [&] { return contextNumber(context, "headphoneVolumeMax", kVolumeCeilingDB); };
    const auto volumeSlider = [&] {
        const double lo = volumeMin();
        return ParamKind::slider(lo, std::max(lo, volumeMax()), 0.5, S("dB"));
    };
    const auto activeMuted = [] {
        return QList<Choice>{C(S("Active"), "RfActive"), C(S("Muted"), "RfMuted")};
    };

    if (key == u"name")
        return make(L("Nimi", "Name"), ParamKind::deviceName());
    if (key == u"identify")
        return make(L("Identifitseeri (LED vilgub)", "Identify (LED flashes)"), ParamKind::toggle());
    if (key == u"sleep")
        return make(L("Unerežiim (eelversioon)", "Sleep mode (preview)"), ParamKind::toggle());
    if (key == u"connectedStateColor")
        return make(L("LED värv ühendatuna", "LED color when connected"), ParamKind::color());
    if (key == u"rfChannelId") {
        // Only a mobile device picks its RF channel; on an RF-channel record
        // the same key is the record's own identity.
        if (!context.contains(QStringLiteral("mtUid")))
            return std::nullopt;
        return make(S("RF Channel"), ParamKind::choice({C(S("RF 1"), 0), C(S("RF 2"), 1)}));
    }
    if (key == u"micPreampGain")
        return make(L("Eelvõimendus", "Preamp gain"),
                    ParamKind::slider(isSKM(context) ? -10 : -6, 42, 1, S("dB")));
    if (key == u"micLowCutHz")
        return make(S("Low-cut"), ParamKind::choice(isSKM(context) ? lowCutSKM() : lowCutSEK()));
    if (key == u"micLineSelection")
        return make(L("Sisend", "Input"), ParamKind::choice(micLine()));
    if (key == u"cableEmulation")
        return make(L("Kaabli emulatsioon", "Cable emulation"), ParamKind::choice(cableEmulation()));
    if (key == u"micTestToneEnabled")
        return make(L("Testtoon", "Test tone"), ParamKind::toggle());
    if (key == u"micTestToneLevel")
        return make(L("Testtooni tase", "Test tone level"), ParamKind::slider(-60, 0, 1, S("dBFS")));
    if (key == u"commandBehavior")
        return make(L("Command-nupp", "Command button"), ParamKind::choice(commandBehavior()));
    if (key == u"headphoneVolume")
        return make(S("Volume"), volumeSlider());
    if (key == u"headphoneVolumeLimit")
        return make(S("Volume Limit"), volumeSlider());
    if (key == u"headphoneVolumeMin")
        return make(S("Volume Min"),
                    ParamKind::slider(kVolumeFloorDB, std::max(kVolumeFloorDB, volumeMax()), 0.5, S("dB")));
    if (key == u"headphoneVolumeMax")
        return make(S("Volume Max"), ParamKind::slider(std::min(kVolumeCeilingDB, volumeMin()),
                                                       kVolumeCeilingDB, 0.5, S("dB")));
    if (key == u"headphoneBalance")
        return make(S("Balance"), ParamKind::slider(-100, 100, 1));
    if (key == u"headphoneMonoBalanced")
        return make(S("Phones Output"),
                    ParamKind::choice({C(S("Standard"), false), C(S("Balanced mono"), true)}));
    if (key == u"txPower")
        return make(S("RF Power"), ParamKind::choice(txPower()));
    if (key == u"bandwidthMode")
        return make(S("Bandwidth"), ParamKind::choice(bandwidth()));
    if (key == u"frequency")
        return make(L("Kesksagedus", "Center frequency"), ParamKind::frequencyMHz());
    if (key == u"rfState")
        return make(L("RF olek", "RF state"), ParamKind::choice(activeMuted()));
    if (key == u"rfStateOnStartup")
        return make(S("RF Startup"), ParamKind::choice(activeMuted() << C(S("Last state"), "RfLastState")));
    if (key == u"inputSource")
        return make(L("Allikas", "Source"), ParamKind::choice({C(S("Dante"), "AoIp"), C(S("MADI 1"), "Madi1"),
                                                               C(S("MADI 2"), "Madi2")}));
    if (key == u"aoIpEnableIfCommandIsDisabled")
        return make(S("Dante"), ParamKind::choice(onOff()));
    if (key == u"madi1EnableIfCommandIsDisabled")
        return make(S("MADI 1"), ParamKind::choice(onOff()));
    if (key == u"madi2EnableIfCommandIsDisabled")
        return make(S("MADI 2"), ParamKind::choice(onOff()));
    if (key == u"aoIpEnableIfCommandIsEnabled")
        return make(S("Dante (Command)"), ParamKind::choice(commandRouting()));
    if (key == u"madi1EnableIfCommandIsEnabled")
        return make(S("MADI 1 (Command)"), ParamKind::choice(commandRouting()));
    if (key == u"madi2EnableIfCommandIsEnabled")
        return make(S("MADI 2 (Command)"), ParamKind::choice(commandRouting()));
    if (key == u"outputClockSource" || key == u"clockSource")
        return make(S("Output Clock"), ParamKind::choice(clockSource()));
    return std::nullopt;
}
