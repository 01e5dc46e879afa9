#include "zadezavu/shell/tiles/TileTexts.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"

#include <cmath>

namespace {

const QString kDash = QStringLiteral("–");

std::optional<double> tileNumber(const MobileDevice& device, const char* key)
{
    const std::optional<JSONValue> v = device.json[key];
    return v ? v->doubleValue() : std::nullopt;
}

std::optional<QString> tileString(const JSONValue& record, const char* key)
{
    const std::optional<JSONValue> v = record[key];
    return v ? v->stringValue() : std::nullopt;
}

} // namespace

QString TileTexts::gainText(const MobileDevice& device)
{
    const std::optional<double> gain = tileNumber(device, "micPreampGain");
    if (!gain || !std::isfinite(*gain))
        return kDash;
    return JSONValue::format(*gain) + QStringLiteral(" dB");
}

QString TileTexts::lowCutText(const MobileDevice& device)
{
    const std::optional<double> hz = tileNumber(device, "micLowCutHz");
    if (!hz || !std::isfinite(*hz))
        return kDash;
    const double rounded = std::round(*hz);
    const double lowest = device.type() == u"SKM" ? 60 : 20;
    if (rounded == lowest)
        return QStringLiteral("OFF");
    return JSONValue::format(rounded) + QStringLiteral(" Hz");
}

QString TileTexts::micLineText(const MobileDevice& device)
{
    const std::optional<QString> selection = tileString(device.json, "micLineSelection");
    if (!selection)
        return kDash;
    if (*selection == u"Auto") {
        const std::optional<QString> automatic = tileString(device.json, "micLineSelectionAutoValue");
        if (automatic && !automatic->isEmpty())
            return QStringLiteral("Auto (") + *automatic + u')';
    }
    return *selection;
}

QString TileTexts::inputText(const StationRead& store, const MobileDevice& device)
{
    const std::optional<AudioPort> input = StationLookups::input(store, device);
    if (!input)
        return kDash;
    static const QList<Choice> sources = {
        {QStringLiteral("Dante"), JSONValue(QStringLiteral("AoIp"))},
        {QStringLiteral("MADI 1"), JSONValue(QStringLiteral("Madi1"))},
        {QStringLiteral("MADI 2"), JSONValue(QStringLiteral("Madi2"))},
    };
    return QStringLiteral("IN ") + QString::number(input->id + 1) + QStringLiteral(" · ") +
           Params::choiceLabel(sources, input->json["inputSource"]);
}

QString TileTexts::modeText(const StationRead& store, const MobileDevice& device, const QString& prefix)
{
    const std::optional<JSONValue> idValue = device.json[prefix + QStringLiteral("linkId")];
    const std::optional<qint64> id = idValue ? idValue->intValue() : std::nullopt;
    if (!id || *id < 0)
        return kDash;
    const std::optional<AudioLink> link = StationLookups::audioLink(store, *id);
    const std::optional<LinkMode> mode = link ? StationLinks::linkMode(*link) : std::nullopt;
    if (!mode)
        return kDash;
    const QString latency =
        mode->latencyMs > 0 ? QString::asprintf("%.1f", mode->latencyMs) + QStringLiteral(" ms") : kDash;
    return mode->shortName() + QStringLiteral(" · ") + latency;
}

TileTexts::RSSIBars TileTexts::rssiBars(std::optional<qint64> rssi)
{
    if (!rssi)
        return {};
    const qint64 r = *rssi;
    if (r >= -59)
        return {4, TileTone::green};
    if (r >= -69)
        return {3, TileTone::green};
    if (r >= -79)
        return {2, TileTone::orange};
    if (r >= -84)
        return {1, TileTone::orange};
    if (r >= -89)
        return {1, TileTone::red};
    return {0, TileTone::red};
}

QString TileTexts::rssiText(std::optional<qint64> rssi)
{
    return rssi ? QString::number(*rssi) + QStringLiteral(" dBm") : QStringLiteral("– dBm");
}

TileTone TileTexts::rssiTone(std::optional<qint64> rssi)
{
    if (!rssi)
        return TileTone::secondary;
    if (*rssi >= -69)
        return TileTone::green;
    return *rssi >= -84 ? TileTone::orange : TileTone::red;
}

QString TileTexts::lqiText(std::optional<qint64> quality)
{
    return quality ? QString::number(*quality) + QStringLiteral("/4") : kDash;
}

TileTone TileTexts::lqiTone(std::optional<qint64> quality)
{
    if (!quality)
        return TileTone::secondary;
    if (*quality > 2)
        return TileTone::green;
    return *quality == 2 ? TileTone::orange : TileTone::red;
}

QString TileTexts::levelText(const std::optional<InterferenceInfo>& info)
{
    if (!info)
        return kDash;
    switch (info->level) {
    case 0: return QStringLiteral("OK");
    case 1: return L("madal", "low");
    case 2: return L("keskm.", "mid");
    default: return L("kõrge", "high");
    }
}

TileTone TileTexts::interferenceSymbolTone(const std::optional<InterferenceInfo>& info)
{
    if (!info)
        return TileTone::faint;
    switch (info->level) {
    case 0: return TileTone::accent;
    case 1: return TileTone::yellow;
    case 2: return TileTone::orange;
    default: return TileTone::red;
    }
}

TileTone TileTexts::interferenceTextTone(const std::optional<InterferenceInfo>& info)
{
    if (!info || info->level == 0)
        return TileTone::secondary;
    return interferenceSymbolTone(info);
}

QString TileTexts::mainAntennaTip(const QString& letter, bool online)
{
    if (letter.isEmpty() || !online)
        return L("Peamine antenn pole teada – seade pole ühendatud",
                 "Main antenna unknown – device not connected");
    return L("Peamine antenn ", "Main antenna ") + letter.toUpper() +
           L(" – seade on praegu kõige paremini kuuldav sellel antennil",
             " – the device is currently received best on this antenna");
}

QString TileTexts::skmNoIEM()
{
    return L("SKM: IEM puudub", "SKM: no IEM");
}

QString TileTexts::rfText(const MobileDevice& device)
{
    const std::optional<qint64> rf = device.rfChannel();
    return rf ? QStringLiteral("RF ") + QString::number(*rf + 1) : QStringLiteral("RF –");
}

QString TileTexts::rfTip(const MobileDevice& device)
{
    const std::optional<qint64> rf = device.rfChannel();
    if (!rf)
        return L("RF Channel pole teada – seade pole ühendatud", "RF Channel unknown – device not connected");
    const QString n = QString::number(*rf + 1);
    return L("Seade töötab RF Channel " + n + " peal", "The device is on RF Channel " + n);
}

QString TileTexts::micMeterTip(std::optional<qint64> outputId)
{
    if (!outputId)
        return L("MIC taset pole – MIC pole ühelegi väljundile suunatud; suuna see Audio I/O vaates",
                 "No MIC level – the MIC is not routed to any output; route it in Audio I/O");
    const QString n = QString::number(*outputId + 1);
    return L("MIC tase baasjaama väljundis " + n + " (mono)",
             "MIC level at base station output " + n + " (mono)");
}

QString TileTexts::iemMeterTip(std::optional<qint64> inputId, bool stereo)
{
    if (!inputId)
        return L("IEM taset pole – IEM-ile pole baasjaama sisendit valitud",
                 "No IEM level – no base station input is feeding the IEM");
    const QString n = QString::number(*inputId + 1);
    return L("IEM tase baasjaama sisendis ", "IEM level at base station input ") + n +
           (stereo ? QStringLiteral(" (stereo)") : QStringLiteral(" (mono)"));
}

QString TileTexts::tileTip(bool readOnly, const QString& stationName)
{
    if (!readOnly)
        return L("Topeltklõps avab seadme Mobile Devices vaates · lohista järjekorra muutmiseks",
                 "Double-click to open the device in Mobile Devices · drag to reorder");
    return L("Vaata ainult – muutmiseks ava baasjaam " + stationName + " (topeltklõps)",
             "View only – to make changes, open base station " + stationName + " (double-click)");
}

QString TileTexts::firmwareTip(const QString& warning, bool readOnly)
{
    if (readOnly)
        return warning;
    return warning + u'\n' + L("Klõps avab Firmware vaate.", "Click to open the Firmware view.");
}

QString TileTexts::removeTitle(const MobileDevice& device)
{
    return L("Eemaldada " + device.name() + " sidumine?", "Remove pairing of " + device.name() + "?");
}

QString TileTexts::withState(const QString& tip, bool on)
{
    return tip + (on ? L(" – sees", " – on") : L(" – väljas", " – off"));
}

std::optional<MobileDevice> TileTexts::sampleDevice(const QList<MobileDevice>& devices,
                                                    std::optional<qint64> pickedId)
{
    if (pickedId) {
        for (const MobileDevice& d : devices)
            if (d.id == *pickedId)
                return d;
    }
    for (const MobileDevice& d : devices)
        if (d.type() == u"SEK" && d.hasRadioContact())
            return d;
    for (const MobileDevice& d : devices)
        if (d.type() == u"SEK")
            return d;
    if (!devices.isEmpty())
        return devices.first();
    return std::nullopt;
}

QString TileTexts::sizeText(const TileLayout& layout, double scale)
{
    const QString w = QString::number(qint64(layout.width()));
    const QString h = QString::number(qint64(layout.height()));
    QString text = L("Kasti suurus: ", "Tile size: ") + w + QStringLiteral(" × ") + h + QStringLiteral(" pt");
    if (scale < 0.999) {
        const QString n = QString::number(qint64(std::round(scale * 100)));
        text += L(" (eelvaade vähendatud " + n + " %)", " (preview scaled to " + n + " %)");
    }
    return text;
}
