#include "zadezavu/shell/devices/DeviceRowTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"

namespace {

QString sourceLabel(const std::optional<QString>& source)
{
    if (source == u"AoIp")
        return QStringLiteral("Dante");
    if (source == u"Madi1")
        return QStringLiteral("MADI 1");
    if (source == u"Madi2")
        return QStringLiteral("MADI 2");
    return {};
}

} // namespace

QString DeviceRowTexts::outputsText(const StationRead& store, const MobileDevice& device)
{
    QStringList parts;
    for (const AudioPort& port : StationLookups::outputs(store, device))
        parts.append(QString::number(port.id + 1));
    return parts.isEmpty() ? QStringLiteral("–") : parts.join(u',');
}

QString DeviceRowTexts::outputsTip(const StationRead& store, const MobileDevice& device)
{
    if (StationLookups::outputs(store, device).isEmpty())
        return L("MIC pole ühelegi baasjaama väljundile suunatud – suuna see Audio I/O vaates",
                 "MIC is not routed to any base station output – route it in Audio I/O");
    return L("MIC läheb baasjaama väljundisse ", "MIC goes to base station output ") +
           outputsText(store, device);
}

QString DeviceRowTexts::inputText(const StationRead& store, const MobileDevice& device)
{
    const std::optional<AudioPort> input = StationLookups::input(store, device);
    return input ? QStringLiteral("IN ") + QString::number(input->id + 1) : QStringLiteral("–");
}

QString DeviceRowTexts::inputTip(const StationRead& store, const MobileDevice& device)
{
    const std::optional<AudioPort> input = StationLookups::input(store, device);
    if (!input)
        return L(
            "IEM-ile pole baasjaama sisendit valitud – vali Audio Channel lahtisel real või Audio I/O vaates",
            "No base station input is feeding the IEM – choose an Audio Channel in the expanded row or in "
            "Audio I/O");
    return L("IEM saab heli baasjaama sisendist ", "The IEM gets audio from base station input ") +
           QString::number(input->id + 1);
}

std::optional<QString> DeviceRowTexts::noIEMText(const MobileDevice& device)
{
    const QString type = device.type();
    if (type == u"SEK")
        return std::nullopt;
    if (type == u"SKM")
        return L("SKM: IEM puudub", "SKM: no IEM");
    return QStringLiteral("—");
}

QString DeviceRowTexts::noIEMTip()
{
    return L("SKM on käsimikrofon – sellel pole IEM vastuvõttu ega kõrvaklappe",
             "The SKM is a handheld microphone – it has no IEM receiver or headphones");
}

std::optional<qint64> DeviceRowTexts::micLqiValue(const MobileDevice& device)
{
    return device.hasRadioContact() ? device.micLqi() : std::nullopt;
}

std::optional<qint64> DeviceRowTexts::iemLqiValue(const MobileDevice& device)
{
    if (!device.iemLink() || !device.hasRadioContact())
        return std::nullopt;
    return device.iemLqi();
}

bool DeviceRowTexts::identifying(const MobileDevice& device)
{
    const std::optional<JSONValue> value = device.json["identify"];
    return value && value->boolValue() == true;
}

QString DeviceRowTexts::identifyTip(bool on)
{
    return on ? L("Identify on sees – seadme LED vilgub; klõps lõpetab",
                  "Identify is on – the device LED is blinking; click to stop")
              : L("Identify – klõps paneb seadme LED-i vilkuma",
                  "Identify – click to make the device LED blink");
}

QString DeviceRowTexts::expandTip(bool expanded)
{
    return expanded ? L("Sulge seadme üksikasjad (←)", "Collapse device details (←)")
                    : L("Ava seadme üksikasjad (→)", "Expand device details (→)");
}

QString DeviceRowTexts::micLevelTip(const StationRead& store, const MobileDevice& device)
{
    const QList<AudioPort> outputs = StationLookups::outputs(store, device);
    if (outputs.isEmpty())
        return L("MIC taset pole – MIC pole ühelegi väljundile suunatud",
                 "No MIC level – the MIC is not routed to any output");
    return L("MIC heli tase baasjaama väljundis ", "MIC audio level at base station output ") +
           QString::number(outputs.first().id + 1);
}

QString DeviceRowTexts::iemLevelTip(const StationRead& store, const MobileDevice& device)
{
    const std::optional<AudioPort> input = StationLookups::input(store, device);
    if (!input)
        return L("IEM taset pole – IEM-ile pole baasjaama sisendit valitud",
                 "No IEM level – no base station input is feeding the IEM");
    return L("IEM heli tase baasjaama sisendis ", "IEM audio level at base station input ") +
           QString::number(input->id + 1);
}

DeviceRowTexts::IEMMeter DeviceRowTexts::iemMeter(const StationRead& store, const MobileDevice& device)
{
    IEMMeter meter;
    meter.input = StationLookups::input(store, device);
    if (const std::optional<qint64> linkId = device.iemLink())
        if (const std::optional<AudioLink> link = StationLookups::audioLink(store, *linkId))
            meter.mode = StationLinks::linkMode(*link);
    if (meter.input)
        if (const std::optional<JSONValue> source = meter.input->json["inputSource"])
            meter.source = source->stringValue();
    meter.stereo = meter.input && meter.mode && meter.mode->channels == 2;
    if (!meter.input) {
        meter.tip = iemLevelTip(store, device);
        return meter;
    }
    QString channels = QStringLiteral("IN ") + QString::number(meter.input->id + 1);
    if (meter.stereo)
        channels += QStringLiteral(" / IN ") + QString::number(meter.input->id + 2);
    QStringList parts{channels};
    if (const QString label = sourceLabel(meter.source); !label.isEmpty())
        parts.append(label);
    if (meter.mode)
        parts.append(meter.mode->name +
                     (meter.mode->channels == 2 ? QStringLiteral(" stereo") : QStringLiteral(" mono")));
    meter.tip = parts.join(QStringLiteral(" · "));
    return meter;
}
