#include "zadezavu/shell/devices/GroupRowRules.h"

#include "foundation/settings/AppLanguage.h"

namespace GroupRowRules {

QString lockedTip(const QString& text, const std::optional<QString>& readOnlyReason, const QString& scopeNote)
{
    if (readOnlyReason)
        return text + L(" – muuta ei saa: ", " – can’t be changed: ") + *readOnlyReason;
    return text + QLatin1Char('\n') + scopeNote;
}

bool isSEK(const MobileDevice& device)
{
    return device.type() == QLatin1String("SEK");
}

bool hasSEK(const QList<MobileDevice>& devices)
{
    return std::ranges::any_of(devices, isSEK);
}

QList<MobileDevice> seks(const QList<MobileDevice>& devices)
{
    QList<MobileDevice> list;
    std::ranges::copy_if(devices, std::back_inserter(list), isSEK);
    return list;
}

QString rfLabel(const QString& rfText)
{
    const QString prefix = QStringLiteral("RF ");
    return rfText.startsWith(prefix) ? rfText.mid(prefix.size()) : QStringLiteral("—");
}

QList<Entry> rfEntries(const QString& rfText)
{
    return {{0, QStringLiteral("RF Channel 1"), rfText == QLatin1String("RF 1")},
            {1, QStringLiteral("RF Channel 2"), rfText == QLatin1String("RF 2")}};
}

QString rfTip(const QString& rfText)
{
    return QStringLiteral("RF Channel: ") + rfText +
           L(" – muutmine küsib kinnitust; linkidega seadmete lingid luuakse uuel kanalil uuesti",
             " – changing asks for confirmation; links of linked devices are recreated on the new channel");
}

QString ledTip(bool hasCommonColor)
{
    return hasCommonColor ? L("LED-värv – klõps seab kõigile", "LED color – click to set on all")
                          : L("LED-värv: — (erinevad) – klõps seab kõigile",
                              "LED color: — (different) – click to set on all");
}

QString ledHeading(qsizetype members)
{
    return L("LED-värv kõigile (", "LED color for all (") + QString::number(members) + QLatin1Char(')');
}

QString swatchTip(const QString& label)
{
    return L("Määra kõigi LED-värviks: ", "Set every LED color to: ") + label;
}

bool isCurrentSwatch(const std::optional<JSONValue>& common, const QString& hex)
{
    const std::optional<QString> text = common ? common->stringValue() : std::nullopt;
    return text && !hex.isEmpty() && text->toUpper() == hex.toUpper();
}

QString sleepState(const std::optional<JSONValue>& common)
{
    if (!common)
        return QStringLiteral("—");
    return common->boolValue() == true ? QStringLiteral("ON") : QStringLiteral("OFF");
}

QList<Entry> sleepEntries(const QString& state)
{
    return {{1, L("Sees", "On"), state == QLatin1String("ON")},
            {0, L("Väljas", "Off"), state == QLatin1String("OFF")}};
}

QString sleepTip(const QString& state, qsizetype members)
{
    return L("Unerežiim (eelversioon): ", "Sleep mode (preview): ") + state +
           L(" – valik rakendub kõigile (", " – the choice applies to all (") + QString::number(members) +
           QLatin1Char(')');
}

QString linkTitle(bool mic)
{
    return mic ? QStringLiteral("MIC Link Mode") : QStringLiteral("IEM Link Mode");
}

QString linkShortText(const std::optional<LinkMode>& current)
{
    return current ? current->shortName() : QStringLiteral("—");
}

QList<Entry> linkEntries(const QList<LinkMode>& modes, const std::optional<LinkMode>& current)
{
    QList<Entry> entries;
    for (const LinkMode& mode : modes) {
        const QString latency = mode.latencyMs > 0
                                    ? QString::asprintf("%.1f", mode.latencyMs) + QStringLiteral(" ms")
                                    : QStringLiteral("–");
        entries.append({static_cast<int>(mode.id), mode.label(modes) + QStringLiteral(" · ") + latency,
                        current && current->id == mode.id});
    }
    return entries;
}

QString linkTip(const QString& title, const std::optional<LinkMode>& current, qsizetype links)
{
    return title + QStringLiteral(": ") + (current ? current->displayName() : QStringLiteral("—")) +
           QStringLiteral(" – ") + QString::number(links) +
           L(" Audio Linki; muutmine küsib kinnitust", " Audio Links; changing asks for confirmation");
}

QList<Entry> choiceItems(const QString& key, const QList<Choice>& choices,
                         const std::optional<JSONValue>& common)
{
    const bool lowCutOff = common && key == QLatin1String("micLowCutHz") &&
                           (common->isNumber() || common->isString()) && common->intValue() == 0;
    QList<Entry> entries;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        bool checked = false;
        if (common)
            checked = lowCutOff ? choices[i].value == choices.first().value : choices[i].value == *common;
        entries.append({static_cast<int>(i), choices[i].label, checked});
    }
    return entries;
}

QString lineTip(const QString& label, const QString& current, qsizetype members)
{
    return label + QStringLiteral(": ") + current + QStringLiteral(" – ") +
           L("valik rakendub kõigile SEK-idele (", "the choice applies to all SEKs (") +
           QString::number(members) + QLatin1Char(')');
}

LowCutFace lowCutFace(const std::optional<JSONValue>& common)
{
    if (!common)
        return {};
    const std::optional<qint64> hz = common->intValue();
    if (hz == 0)
        return {std::nullopt, true};
    return {hz, false};
}

QString lowCutDiffersTip()
{
    return L("Low cut: — (erinevad) – valik rakendub kõigile",
             "Low cut: — (different) – the choice applies to all");
}

std::optional<double> commonBalance(const QList<MobileDevice>& seks)
{
    std::optional<JSONValue> shared;
    for (const MobileDevice& device : seks) {
        const std::optional<JSONValue> value = device.json["headphoneBalance"];
        if (!value)
            continue;
        if (shared && *shared != *value)
            return std::nullopt;
        shared = value;
    }
    return shared ? shared->doubleValue() : std::nullopt;
}

QString iemTip(qsizetype seks, const QString& balanceText)
{
    return L("IEM ühised seaded (", "IEM common settings (") + QString::number(seks) +
           QStringLiteral(" SEK): Balance ") + balanceText +
           L(", Volume Min, Volume Max, Phones Output – klõps avab",
             ", Volume Min, Volume Max, Phones Output – click to open");
}

} // namespace GroupRowRules
