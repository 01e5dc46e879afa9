#include "links/sennheiser/l6000/ChargerTemperature.h"

#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/l6000/ChargerManager.h"

#include <QStringList>
#include <algorithm>

namespace ChargerTemperature {

namespace {

QString celsiusText(double value)
{
    return JSONValue::format(value) + QStringLiteral(" °C");
}

} // namespace

std::optional<double> hottest(const ChargerInfo& info)
{
    std::optional<double> top;
    for (const ChargerSlot& slot : info.bays) {
        if (slot.present && slot.temperature && (!top || *slot.temperature > *top))
            top = slot.temperature;
    }
    return top;
}

std::optional<QString> unavailableNote(const ChargerInfo& info, const QDateTime& now)
{
    if (!ChargerManager::isLive())
        return L("L 6000 on Offline – temperatuure ei loeta",
                 "L 6000 is offline – temperatures are not read");
    if (!ChargerManager::answering(info, now))
        return L("Laadija ei vasta – kontrolli toidet ja võrguühendust",
                 "Charger not responding – check power and network connection");
    return std::nullopt;
}

QString slotLine(const ChargerSlot& slot)
{
    QString line = L("Pesa ", "Slot ") + slot.id;
    if (!slot.present)
        return line + L(": tühi", ": empty");
    return line +
           (slot.temperature ? QStringLiteral(": ") + celsiusText(*slot.temperature) : QStringLiteral(": –"));
}

Shown shown(const ChargerManager& manager, const ChargerInfo& info, double warnAt, const QDateTime& now)
{
    Shown out;
    out.note = unavailableNote(info, now);
    const bool live = ChargerManager::isLive();
    const bool empty =
        std::none_of(info.bays.cbegin(), info.bays.cend(), [](const ChargerSlot& s) { return s.present; });
    const std::optional<double> top = hottest(info);
    if (out.note) {
        out.value = live ? L("ei vasta", "no reply") : QStringLiteral("Offline");
        out.dimmed = true;
    } else {
        out.celsius = top;
        out.heatColoured = top.has_value();
        out.value = empty ? L("Akusid pole", "No batteries") : top ? celsiusText(*top) : QStringLiteral("–");
    }
    out.alert = (out.note && live) || (!out.note && top && *top >= warnAt - 10);

    QStringList lines{QStringLiteral("L 6000 – ") + manager.names().displayName(info)};
    if (out.note)
        lines << *out.note;
    if (empty) {
        lines << L("Laadijas pole akusid", "No batteries in the charger");
    } else {
        // Ordered by reference: the bays themselves stay where they are.
        QList<const ChargerSlot*> bays;
        for (const ChargerSlot& slot : info.bays)
            bays << &slot;
        std::stable_sort(bays.begin(), bays.end(),
                         [](const ChargerSlot* a, const ChargerSlot* b) { return a->id < b->id; });
        for (const ChargerSlot* slot : std::as_const(bays))
            lines << slotLine(*slot);
        if (top && !out.note) {
            lines << L("Kuumim: ", "Hottest: ") + JSONValue::format(*top) +
                         L(" °C. Üle 45 °C laetakse ainult 70 %-ni.",
                           " °C. Above 45 °C batteries charge only to 70 %.");
            if (*top >= warnAt - 10)
                lines << L("Akud on soojad – hoia laadija jahedas ja ventileeritud kohas.",
                           "Batteries are warm – keep the charger in a cool, ventilated place.");
        }
    }
    if (manager.names().hasAlias(info))
        lines << L("Nimi salvestati ainult selles programmis – laadija ei lubanud muuta",
                   "Name saved in this program only – the charger did not allow changing it");
    const QString open =
        L("Klõps avab laadija L 6000 vaates", "Click to open the charger in the L 6000 view");
    if (const auto reason = manager.names().renameBlockReason(info))
        lines << open << L("Nime muutmine on lukus: ", "Renaming is locked: ") + *reason;
    else
        lines << open + L(" · topeltklõps muudab nime", " · double-click to rename");
    out.tip = lines.join(QLatin1Char('\n'));
    return out;
}

} // namespace ChargerTemperature
