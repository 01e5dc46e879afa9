#include "zadezavu/shell/audioio/matrix/OutputGridModel.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationLookups.h"

#include <algorithm>

namespace OutputGrid {

const QStringList& interfaceKeys()
{
    static const QStringList keys{QStringLiteral("aoIpEnableIfCommandIsDisabled"),
                                  QStringLiteral("madi1EnableIfCommandIsDisabled"),
                                  QStringLiteral("madi2EnableIfCommandIsDisabled")};
    return keys;
}

QString interfaceTitle(const QString& key)
{
    if (key.startsWith(QLatin1String("aoIp")))
        return QStringLiteral("Dante");
    if (key.startsWith(QLatin1String("madi1")))
        return QStringLiteral("MADI 1");
    return QStringLiteral("MADI 2");
}

std::optional<qint64> linkId(const JSONValue& output)
{
    return RoutingRecords::linkRef(output, QStringLiteral("micAudiolinkId"));
}

std::optional<qint64> currentMode(const StationRead& store, const AudioPort& output)
{
    const std::optional<qint64> link = linkId(output.json);
    const std::optional<AudioLink> record = link ? StationLookups::audioLink(store, *link) : std::nullopt;
    const std::optional<JSONValue> mode = record ? record->json[QStringLiteral("modeId")] : std::nullopt;
    return mode ? mode->intValue() : std::nullopt;
}

qint64 routingMode(const StationRead& store, const AudioPort& output)
{
    return currentMode(store, output).value_or(kFallbackMode);
}

std::optional<QString> textValue(const JSONValue& output, const QString& key)
{
    const std::optional<JSONValue> value = output[key];
    return value ? value->stringValue() : std::nullopt;
}

bool interfaceAvailable(const JSONValue& output, const QString& key)
{
    const std::optional<JSONValue::Object> object = output.objectValue();
    return object && object->contains(key);
}

bool interfaceOn(const JSONValue& output, const QString& key)
{
    return textValue(output, key) == QStringLiteral("On");
}

QString commandChoice(const JSONValue& output, const QString& key)
{
    return textValue(output, key).value_or(QStringLiteral("On"));
}

QString commandSummary(const JSONValue& output)
{
    QStringList values;
    for (const QString& key : interfaceKeys())
        if (const std::optional<QString> value = textValue(output, key))
            values << *value;
    if (std::all_of(values.cbegin(), values.cend(), [](const QString& v) { return v == u"On"; }))
        return L("tavaline", "normal");
    if (values.contains(QStringLiteral("Talk")))
        return QStringLiteral("Talk");
    if (values.contains(QStringLiteral("Mute")))
        return QStringLiteral("Mute");
    return L("kohandatud", "custom");
}

QString explanation()
{
    return L(
        "Iga väljund saab ühe mobiilseadme mikrofoni. Lülititega valid, millistele liidestele (Dante, MADI "
        "1, MADI 2) väljund läheb. „Command“ veerg määrab, mis juhtub, kui seadme Command-nupp on sisse "
        "lülitatud.",
        "Each output carries one mobile device's microphone. The checkboxes choose which interfaces "
        "(Dante, MADI 1, MADI 2) the output goes to. The “Command” column sets what happens when the "
        "device's Command button is on.");
}

QStringList headers()
{
    return {L("Väljund", "Output"),   L("Mobiilseade", "Mobile device"), L("Lingi režiim", "Link mode"),
            QStringLiteral("Dante"),  QStringLiteral("MADI 1"),          QStringLiteral("MADI 2"),
            QStringLiteral("Command")};
}

QString busyText()
{
    return L("Muudatus saadetakse baasjaama…", "Sending the change to the base station…");
}

QString deviceHelp(qint64 outputId, const std::optional<QString>& deviceName)
{
    const QString n = QString::number(outputId + 1);
    const QString name = deviceName.value_or(QStringLiteral("–"));
    return L("Väljund " + n + ": " + name +
                 ". Vali mobiilseade, mille MIC sellele väljundile läheb (– eemaldab).",
             "Output " + n + ": " + name +
                 ". Choose the mobile device whose MIC goes to this output (– removes it).");
}

QString modeHelp(bool hasLink, std::optional<qint64> modeId)
{
    if (!hasLink)
        return L(
            "Väljundil pole seadet – vali enne mobiilseade, siis saab Link Mode'i muuta.",
            "No device on this output – choose a mobile device first, then the Link Mode can be changed.");
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    return QStringLiteral("Link Mode: ") + (mode ? mode->name : QStringLiteral("–")) +
           L(". Klõps muudab selle MIC lingi latentsust ja ajapilude kulu.",
             ". Click to change this MIC link's latency and time slot use.");
}

QString interfaceToggleTip(const JSONValue& output, qint64 outputId, const QString& key)
{
    const QString title = interfaceTitle(key);
    const QString n = QString::number(outputId + 1);
    if (!interfaceAvailable(output, key))
        return L(title + " liides pole sellel baasjaamal saadaval (nt kaart puudub).",
                 "The " + title + " interface is not available on this base station (e.g. no card).");
    if (interfaceOn(output, key))
        return L("Väljund " + n + " läheb " + title + " liidesesse. Klõps lülitab välja.",
                 "Output " + n + " goes to " + title + ". Click to turn off.");
    return L("Väljund " + n + " ei lähe " + title + " liidesesse. Klõps lülitab sisse.",
             "Output " + n + " does not go to " + title + ". Click to turn on.");
}

QString commandHelp(bool hasLink, const QString& summary)
{
    if (!hasLink)
        return L("Väljundil pole seadet – vali enne mobiilseade, siis saab Command-käitumist muuta.",
                 "No device on this output – choose a mobile device first, then the Command behaviour can be "
                 "changed.");
    return QStringLiteral("Command: ") + summary +
           L(". Klõps määrab, kuhu väljund läheb, kui seadme Command-nupp on all.",
             ". Click to set where the output goes while the device's Command button is pressed.");
}

} // namespace OutputGrid
