#include "zadezavu/shell/settings/MicSettingsRules.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/shell/settings/DSStepping.h"

#include <algorithm>

namespace MicSettingsRules {

Caption caption(Row row)
{
    switch (row) {
    case Row::linkMode:
        return {QStringLiteral("Link Mode"), L("MIC Audio Linki režiim (latentsus, kodek, RF-maht)",
                                               "MIC Audio Link mode (latency, codec, RF capacity)")};
    case Row::output:
        return {L("Väljund", "Output"),
                L("Baasjaama väljund(id), kuhu MIC läheb", "Base station output(s) the MIC goes to")};
    case Row::micLine:
        return {QStringLiteral("Mic / Line"), L("Sisendi tüüp: mikrofon, line või automaatne tuvastus",
                                                "Input type: microphone, line or automatic detection")};
    case Row::gain:
        return {QStringLiteral("Gain"), L("Mikrofoni eelvõimendus (dB)", "Microphone preamp gain (dB)")};
    case Row::lowCut:
        return {QStringLiteral("Low Cut"), L("Madalate sageduste filter", "High-pass (low cut) filter")};
    case Row::cable:
        return {QStringLiteral("Cable Emulation"),
                L("Kitarrikaabli mahtuvuse jäljendamine (line-sisendil)",
                  "Emulates guitar cable capacitance (on the line input)")};
    case Row::testTone:
        return {QStringLiteral("Test Tone"), L("Seade saadab MIC-lingil testtooni mikrofoni asemel",
                                               "The device sends a test tone on the MIC link instead of the "
                                               "microphone")};
    case Row::testToneLevel:
        return {L("Testtooni tase", "Test Tone Level"), L("Testtooni tase (dBFS)", "Test tone level (dBFS)")};
    case Row::command:
        return {L("Command-nupp", "Command Button"), L("Command-nupu käitumine", "Command button behaviour")};
    case Row::commandRouting:
        return {
            L("Command-suunamine", "Command Routing"),
            L("Mis juhtub väljundiga, kui Command-nupp on all (Dante / MADI 1 / MADI 2)",
              "What happens to the output while the Command button is pressed (Dante / MADI 1 / MADI 2)")};
    }
    return {};
}

QString title()
{
    return L("Mic seaded", "Mic Settings");
}

const QSet<QString>& handledKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("micPreampGain"),      QStringLiteral("micLowCutHz"),
        QStringLiteral("micLineSelection"),   QStringLiteral("micLineSelectionAutoValue"),
        QStringLiteral("cableEmulation"),     QStringLiteral("micTestToneEnabled"),
        QStringLiteral("micTestToneLevel"),   QStringLiteral("commandBehavior"),
        QStringLiteral("commandState"),       QStringLiteral("micAudiolinkId"),
        QStringLiteral("micAudiolinkActive"), QStringLiteral("micLqi")};
    return keys;
}

QStringList otherKeys(const MobileDevice& device)
{
    QStringList keys;
    for (const QString& key : device.json.objectValue().value_or(JSONValue::Object{}).keys()) {
        const bool mic =
            key.startsWith(QLatin1String("mic")) && !key.toLower().contains(QLatin1String("audiolink"));
        if ((mic || key.startsWith(QLatin1String("command"))) && !handledKeys().contains(key))
            keys.append(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool showsMicLine(const MobileDevice& device)
{
    return device.type() == QLatin1String("SEK");
}

bool showsCable(const MobileDevice& device)
{
    return device.type() == QLatin1String("SEK") && device.json["cableEmulation"].has_value();
}

QList<Choice> lowCutChoices(const MobileDevice& device)
{
    return device.type() == QLatin1String("SKM") ? Params::lowCutSKM() : Params::lowCutSEK();
}

std::optional<QString> detectedText(const MobileDevice& device)
{
    const std::optional<JSONValue> selection = device.json["micLineSelection"];
    const std::optional<JSONValue> detected = device.json["micLineSelectionAutoValue"];
    if (!selection || selection->stringValue() != u"Auto" || !detected || !detected->isString())
        return std::nullopt;
    return L("tuvastatud: ", "detected: ") + *detected->stringValue();
}

QString detectedTip()
{
    return L("Automaatselt tuvastatud sisend (micLineSelectionAutoValue)",
             "Auto-detected input (micLineSelectionAutoValue)");
}

QString choiceTip(const QString& caption, const QString& label)
{
    return caption + QStringLiteral(": ") + label;
}

QString outputsText(const QList<AudioPort>& outputs)
{
    if (outputs.isEmpty())
        return QStringLiteral("None");
    QStringList numbers;
    for (const AudioPort& port : outputs)
        numbers.append(QString::number(port.id + 1));
    return numbers.join(QStringLiteral(", "));
}

QString outputsTip(const QList<AudioPort>& outputs)
{
    if (outputs.isEmpty())
        return L("MIC pole ühelegi väljundile suunatud – suuna see Audio I/O vaates",
                 "The MIC is not routed to any output – route it in Audio I/O");
    return L("MIC läheb baasjaama väljundisse ", "The MIC goes to base station output ") +
           outputsText(outputs);
}

QString noLinkTip()
{
    return L(
        "MIC-il pole Audio Linki – link luuakse, kui suunad MIC-i väljundisse (Audio I/O). Valitud režiim "
        "jääb plaaniks.",
        "The MIC has no Audio Link – it is created when you route the MIC to an output (Audio I/O). The "
        "chosen mode is kept as a plan.");
}

QString gainTip(const QString& valueText)
{
    const QString alt = DSStepping::keyName(Qt::AltModifier);
    return QStringLiteral("Gain ") + valueText +
           L(" dB – topeltklõps numbril = trüki väärtus (",
             " dB – double-click the number to type a value (") +
           alt + L(" või Δ ees = suhteline), ▲▼ = 1 dB", " or a leading Δ = relative), ▲▼ = 1 dB");
}

QString testToneTip(bool on)
{
    return on ? L("Testtoon on SEES – MIC-is kostab toon; klõps lülitab välja",
                  "Test tone is ON – the MIC carries a tone; click to turn off")
              : L("Testtoon väljas – klõps lülitab sisse", "Test tone off – click to turn on");
}

QString testToneLevelTip()
{
    return L("Testtooni tase – topeltklõps numbril = trüki väärtus",
             "Test tone level – double-click the number to type a value");
}

QString testToneLevelName()
{
    return L("Testtooni tase", "Test tone level");
}

bool commandPressed(const JSONValue& state)
{
    if (const std::optional<bool> flag = state.boolValue())
        return *flag;
    static const QSet<QString> pressed{QStringLiteral("pressed"), QStringLiteral("on"),
                                       QStringLiteral("active"),  QStringLiteral("enabled"),
                                       QStringLiteral("true"),    QStringLiteral("1")};
    const std::optional<QString> text = state.stringValue();
    return text && pressed.contains(text->toLower());
}

QString commandBadge(bool pressed)
{
    return pressed ? L("all", "pressed") : L("vaba", "released");
}

QString commandBadgeTip(const JSONValue& state)
{
    return L("Command-nupu olek praegu (commandState: ", "Command button state right now (commandState: ") +
           state.displayString() + u')';
}

QString commandBehaviourTip(const QString& label)
{
    return L("Command-nupu käitumine: ", "Command button behaviour: ") + label;
}

const QList<RoutingKey>& routingKeys()
{
    static const QList<RoutingKey> keys{
        {QStringLiteral("aoIpEnableIfCommandIsEnabled"), QStringLiteral("Dante")},
        {QStringLiteral("madi1EnableIfCommandIsEnabled"), QStringLiteral("MADI 1")},
        {QStringLiteral("madi2EnableIfCommandIsEnabled"), QStringLiteral("MADI 2")}};
    return keys;
}

QString routingTitle(const QString& shortName, const QString& label)
{
    return shortName + QStringLiteral(": ") + label;
}

QString routingTip(const QString& shortName, const std::optional<QString>& label)
{
    if (!label)
        return shortName + L(": väljund ei teata seda väärtust", ": the output does not report this value");
    return shortName + L(" Command all: ", " while Command pressed: ") + *label;
}

} // namespace MicSettingsRules
