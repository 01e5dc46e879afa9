/*
 * Builds the device page's tips, titles and warnings and applies its small selection rules, taking
 * everything from the arguments and, for the audio warning, from lookups in the store. Nothing is
 * kept between calls, so a text must be asked for again after the language or a device record
 * changes. Most texts are joined from pairs given to L(), Estonian first and English second, with
 * numbers and names placed between them. The bulk edit helpers work in two steps: quickPick()
 * yields an unordered set of ids, and editorIds() turns such a set back into a list in device
 * order.
 */
#include "zadezavu/shell/devices/DeviceActionTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StationLookups.h"

#include <QStringList>

namespace {
// A missing key and a value without a string reading both end as an empty string, so callers can't
// tell them apart.
QString deviceActionText(const MobileDevice& device, const char* key)
{
    const std::optional<JSONValue> value = device.json[key];
    return value ? value->stringValue().value_or(QString()) : QString();
}
} // namespace

QString DeviceActionTexts::addDeviceTip(qsizetype waiting)
{
    if (waiting > 0)
        return QString::number(waiting) + L(" seadet ootab sidumist – klõps avab sidumisriba",
                                            " devices waiting to be paired – click to open the pairing bar");
    return L("Lülitab sidumisrežiimi sisse ja näitab ootel seadmeid PIN-koodiga",
             "Turns pairing mode on and shows waiting devices with their PIN");
}

QString DeviceActionTexts::addMenuTip()
{
    return L(
        "Seo seade: sidumisrežiim ja ootel seadmed PIN-koodiga. Offline-seadmed: SEK-id / SKM-id "
        "ettevalmistuseks – päris seade seotakse sünkroniseerimisel seerianumbri või nime järgi.",
        "Pair a device: pairing mode and waiting devices with their PIN. Offline devices: SEKs / SKMs for "
        "preparation – the real device is matched by serial number or name when syncing.");
}

QString DeviceActionTexts::removeSelectedTip(qsizetype selected, const QString& keyText,
                                             const QString& toggleKey, const QString& rangeKey)
{
    // The sentence is split around the count because Estonian and English need different words on
    // both sides of it. A change to one fragment must still read correctly with its neighbours in
    // both languages.
    if (selected > 0)
        return L("Eemaldab ", "Unpairs the ") + QString::number(selected) +
               L(" valitud seadme sidumise, küsib enne kinnitust (",
                 " selected devices, asks for confirmation first (") +
               keyText + u')';
    return L("Pole saadaval – vali enne seadmed (", "Unavailable – select devices first (") + toggleKey +
           L("-klõps või ", "-click or ") + rangeKey +
           L("-klõps) või kasuta rea lõpus olevat 🗑", "-click) or use the 🗑 at the end of a row");
}

QString DeviceActionTexts::clearSelectionTip(const QString& keyText)
{
    return L("Eemaldab valiku kõigilt ridadelt (", "Unselects all rows (") + keyText + u')';
}

QString DeviceActionTexts::removeButtonTip(const QString& name)
{
    return L("Eemaldab seadme ", "Unpairs ") + name +
           L(" sidumise – küsib enne kinnitust", " – asks for confirmation first");
}

QString DeviceActionTexts::removeQuestionTitle(const QString& name)
{
    return L("Eemaldada ", "Remove ") + name + u'?';
}

QString DeviceActionTexts::removeConfirmTip(bool working, const std::optional<QString>& readOnly,
                                            bool several)
{
    // The order sets the priority: a running removal hides the read-only reason, and either one
    // hides the warnings about what the click does.
    if (working)
        return L("Pole saadaval – eemaldamine käib", "Unavailable – removal in progress");
    if (readOnly)
        return L("Pole saadaval: ", "Unavailable: ") + *readOnly;
    if (several)
        return L("Eemaldab loetletud seadmete sidumise (ohtlik – kinnita klõpsuga)",
                 "Unpairs the listed devices (dangerous – confirm with a click)");
    return L("Eemaldab sidumise kohe (ohtlik – kinnita klõpsuga)",
             "Unpairs the device now (dangerous – confirm with a click)");
}

bool DeviceActionTexts::audioStops(const QString& removalMessage)
{
    // Goes by the first word alone, in either language, so the result doesn't depend on the
    // language now in force. The match is case-sensitive: the lower-case texts of
    // audioStopWarning() don't count. Rewording the start of the removal message changes the
    // result.
    return removalMessage.startsWith(QLatin1String("Audio")) ||
           removalMessage.startsWith(QLatin1String("Heli"));
}

QString DeviceActionTexts::removeSheetTitle(qsizetype count)
{
    // Only exactly one gets the singular; 0 takes the counted form as well.
    if (count == 1)
        return L("Eemaldada seadme sidumine?", "Remove device pairing?");
    return L("Eemaldada ", "Remove pairing of ") + QString::number(count) +
           L(" seadme sidumine?", " devices?");
}

// Collects up to three reasons in a fixed order. Output ids 0 and 2, input id 1 and radio contact
// give "audio stops: output 1,3, IEM input 2, on air".
std::optional<QString> DeviceActionTexts::audioStopWarning(const StationRead& store,
                                                           const MobileDevice& device)
{
    QStringList parts;
    if (const QList<AudioPort> outputs = StationLookups::outputs(store, device); !outputs.isEmpty()) {
        QStringList numbers;
        // Port ids count from 0, the numbers shown to the user from 1.
        for (const AudioPort& port : outputs)
            numbers.append(QString::number(port.id + 1));
        parts.append(L("väljund ", "output ") + numbers.join(u','));
    }
    if (const std::optional<AudioPort> input = StationLookups::input(store, device))
        parts.append(L("IEM sisend ", "IEM input ") + QString::number(input->id + 1));
    if (device.hasRadioContact())
        parts.append(L("eetris", "on air"));
    if (parts.isEmpty())
        return std::nullopt;
    return L("heli katkeb: ", "audio stops: ") + parts.join(QStringLiteral(", "));
}

QString DeviceActionTexts::typeAndSerial(const MobileDevice& device)
{
    return device.type() + QStringLiteral(" · SN ") + deviceActionText(device, "serial");
}

std::optional<qint64> DeviceActionTexts::firmwareProgress(const MobileDevice& device)
{
    const std::optional<JSONValue> value = device.json["swUpdateProgress"];
    const std::optional<qint64> percent = value ? value->intValue() : std::nullopt;
    // Both ends are left out: 0 and 100 give nothing, just like a missing or unreadable value,
    // while 1 and 99 still count as running.
    if (percent && *percent >= 1 && *percent <= 99)
        return percent;
    return std::nullopt;
}

QString DeviceActionTexts::firmwareBadgeTip(std::optional<qint64> progress, const QString& warning)
{
    // A running update takes precedence, and the warning text is then not used at all.
    if (progress)
        return L("Püsivara uuendus käib: ", "Firmware update in progress: ") + QString::number(*progress) +
               L(" % – klõps avab Firmware vaate", " % – click to open the Firmware view");
    return warning + L(" – klõps avab Firmware vaate, kus saad uuendada",
                       " – click to open the Firmware view to update");
}

QString DeviceActionTexts::bulkCountText(qsizetype count)
{
    return QString::number(count) + L(" seadet valitud", " devices selected");
}

QSet<qint64> DeviceActionTexts::quickPick(const QList<MobileDevice>& devices, const QString& type)
{
    QSet<qint64> ids;
    for (const MobileDevice& device : devices) {
        // A record without a type text counts as "?", so picking "SEK" or "SKM" passes it over,
        // while an empty type still includes it.
        const std::optional<JSONValue> raw = device.json["type"];
        const QString kind = raw ? raw->stringValue().value_or(QStringLiteral("?")) : QStringLiteral("?");
        if (type.isEmpty() || kind == type)
            ids.insert(device.id);
    }
    return ids;
}

QList<qint64> DeviceActionTexts::editorIds(const QList<MobileDevice>& devices, const QSet<qint64>& picked)
{
    QList<qint64> ids;
    // Walks the devices, not the set, because a QSet has no dependable order. Picked ids that are
    // no longer among the devices drop out here.
    for (const MobileDevice& device : devices)
        if (picked.contains(device.id))
            ids.append(device.id);
    return ids;
}
