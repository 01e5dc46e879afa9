/*
 * Describes a device replacement from the store's present state without changing anything.
 * candidates() orders the devices on offer with isSpare(), and preselection() and label() apply
 * the same test, so order, default choice and wording agree. plan() turns the old and the chosen
 * device into lines, which confirmText() flattens into one text. No result is kept between calls:
 * a plan describes the store as it was when plan() ran and has to be built again after the station
 * changes.
 */
#include "zadezavu/shell/devices/ReplaceDevicePlan.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/memory/DeviceRestore.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"

#include <algorithm>

namespace {

// Shifts the zero-based port ids to the numbers users see: ids 0 and 1 with ", " give "1, 2". An
// empty list gives an empty string, which plan() uses to leave out the output part of the MIC
// line.
QString replacePlanNumbers(const QList<AudioPort>& ports, const QString& separator)
{
    QStringList numbers;
    for (const AudioPort& port : ports)
        numbers.append(QString::number(port.id + 1));
    return numbers.join(separator);
}

/// The settings that would reach the new device; the LED colour and the RF
/// channel have lines of their own.
qsizetype replacePlanSettingsCount(const MobileDevice& old, const MobileDevice& fresh)
{
    // A record that is not a JSON object has no settings to carry, so plan() shows 0.
    const std::optional<JSONValue::Object> record = old.json.objectValue();
    if (!record)
        return 0;
    JSONValue::Object values;
    // Walks the known setting keys, not the record, so other fields of the old device are not
    // counted. A key that is missing or null has no value to transfer and is skipped.
    for (const QString& key : DeviceRestore::settingKeys()) {
        if (key == u"connectedStateColor" || key == u"rfChannelId")
            continue;
        if (record->contains(key) && !record->value(key).isNull())
            values.insert(key, record->value(key));
    }
    // Counts what DeviceRestore::applicable() returns for the new device, not the values gathered
    // above, so the number depends on both devices.
    return DeviceRestore::applicable(values, fresh).size();
}

} // namespace

namespace ReplaceDevicePlan {

// One link of either kind is enough to make a device not spare, and so is a different type.
bool isSpare(const MobileDevice& candidate, const MobileDevice& old)
{
    return candidate.type() == old.type() && !candidate.micLink() && !candidate.iemLink();
}

// Fills two lists in a single pass, so each keeps the station's order without sorting. With A in
// use, B spare, C of another type and D spare, the result is B, D, A, C.
QList<MobileDevice> candidates(const StationRead& store, const MobileDevice& old)
{
    QList<MobileDevice> spares;
    QList<MobileDevice> others;
    for (const MobileDevice& device : store.devices()) {
        const QString serial = device.serial();
        // The old device cannot replace itself. The serial is needed later too: deviceLine() and
        // confirmText() identify the device by it.
        if (device.id == old.id || serial.isEmpty() || serial == u"0000000000")
            continue;
        (isSpare(device, old) ? spares : others).append(device);
    }
    return spares + others;
}

// Spares come first in candidates(), so the first entry already decides. An empty result means
// there is no spare; there may still be candidates, which the user has to pick by hand.
std::optional<qint64> preselection(const StationRead& store, const MobileDevice& old)
{
    for (const MobileDevice& device : candidates(store, old)) {
        if (isSpare(device, old))
            return device.id;
    }
    return std::nullopt;
}

QString deviceLine(const MobileDevice& device)
{
    return device.name() + QStringLiteral(" · ") + device.type() + QStringLiteral(" · SN ") + device.serial();
}

// The type is compared before use is considered, so a linked device of another type reads "other
// type". The last branch is left with devices of the same type that have at least one link.
QString label(const MobileDevice& candidate, const MobileDevice& old)
{
    QString suffix;
    if (isSpare(candidate, old))
        suffix = L(" – vaba", " – spare");
    else if (candidate.type() != old.type())
        suffix = L(" – teine tüüp", " – other type");
    else
        suffix = L(" – kasutusel", " – in use");
    return deviceLine(candidate) + suffix;
}

// Lines are appended in display order and confirmText() keeps that order, so moving a block here
// also moves its bullet in the confirmation.
QList<Line> plan(const StationRead& store, const MobileDevice& old, const MobileDevice& fresh, bool unpairOld)
{
    QList<Line> lines;
    const auto add = [&lines](const QString& text, bool warning = false) {
        lines.append(Line{text, warning});
    };
    add(L("Nimi: „", "Name: “") + old.name() + L("“", "”"));
    // The line needs a colour stored as text; a missing or differently typed value adds none.
    if (const std::optional<JSONValue> led = old.json[QStringLiteral("connectedStateColor")])
        if (const std::optional<QString> color = led->stringValue())
            add(L("LED-värv ", "LED color ") + *color);
    if (const std::optional<qint64> rf = old.rfChannel())
        add(QStringLiteral("RF Channel: RF ") + QString::number(*rf + 1));
    // This line is added even when the count is 0, unlike the lines that depend on a value being
    // present.
    add(QString::number(replacePlanSettingsCount(old, fresh)) +
        L(" seadet (gain, low-cut, kõrvaklapid …)", " settings (gain, low-cut, headphones …)"));
    if (old.type() != fresh.type())
        add(L("Tüübid erinevad (", "Types differ (") + old.type() + QStringLiteral(" → ") + fresh.type() +
                L(") – sobimatud seaded jäetakse vahele", ") – unsuitable settings are skipped"),
            true);
    if (old.micLink()) {
        // Output ids 2 and 3 give "MIC Audio Link → output 3, 4"; with no outputs the arrow part
        // is dropped and the rest of the line stays.
        const QString outputs = replacePlanNumbers(StationLookups::outputs(store, old), QStringLiteral(", "));
        add(QStringLiteral("MIC Audio Link") +
            (outputs.isEmpty() ? QString() : L(" → väljund ", " → output ") + outputs) +
            L(" (sama link, heli katkeb hetkeks)", " (same link, audio drops briefly)"));
    }
    if (old.iemLink()) {
        // Only a new device of type SEK gets the transfer line; for other types a warning says the
        // IEM link stays behind. Input ids 0 and 1 read "1–2".
        if (fresh.type() != u"SEK")
            add(L("IEM-i ei saa SKM-ile üle kanda – jääb vanale seadmele",
                  "IEM cannot move to an SKM – it stays on the old device"),
                true);
        else
            add(L("IEM Audio Link ← sisend ", "IEM Audio Link ← input ") +
                replacePlanNumbers(StationLookups::iemInputs(store, old), QStringLiteral("–")));
    }
    // The group store is shared, so the lookup needs the station's key besides the device's member
    // key. No group, no line.
    if (const std::optional<DeviceGroup> group =
            DeviceGroupStore::shared().group(groupMemberKey(old), StationIdentity::groupsKey(store)))
        add(L("Grupp: ", "Group: ") + group->name);
    // Holds one copy of the list, because the iterators compared and subtracted below must belong
    // to the same container.
    const QList<MobileDevice> listed = store.devices();
    const auto at = std::find_if(listed.cbegin(), listed.cend(),
                                 [&old](const MobileDevice& d) { return d.id == old.id; });
    if (at != listed.cend()) {
        // The distance from the start is zero-based, so the third device gets "#3".
        const QString position = QString::number(at - listed.cbegin() + 1);
        add(L("Järjekorras vana seadme kohale (", "Takes the old device's place in the order (#") + position +
            L(".)", ")"));
    }
    if (const std::optional<LinkMode> mode = LinkMode::byId(StationPreferences::plannedMode(old.serial())))
        add(L("Planeeritud režiim: ", "Planned mode: ") + mode->displayName());
    // Warns about links the new device has now. A spare has none, so this line appears only for a
    // device chosen from the others.
    if (fresh.micLink() || fresh.iemLink())
        add(L("„", "The current connections of “") + fresh.name() +
                L("“ praegused ühendused eemaldatakse", "” are removed"),
            true);
    if (unpairOld)
        add(L("„", "“") + old.name() + L("“ sidumine eemaldatakse", "” is unpaired"), true);
    return lines;
}

// Only the text of a line is carried over. The warning flag is lost here, so a warning must be
// clear from its words alone.
QString confirmText(const MobileDevice& fresh, const QList<Line>& plan)
{
    QStringList rows{L("Uus seade: ", "New device: ") + fresh.name() + QStringLiteral(" (SN ") +
                     fresh.serial() + u')'};
    for (const Line& line : plan)
        rows.append(QStringLiteral("• ") + line.text);
    return rows.join(u'\n');
}

QString confirmTitle(const QString& oldName)
{
    return L("Asendada „", "Replace “") + oldName + L("“?", "”?");
}

// A read-only reason wins over a missing choice, since choosing a device would not make the action
// available.
QString replaceTip(const std::optional<QString>& readOnly, bool chosen)
{
    if (readOnly)
        return L("Pole saadaval – ", "Unavailable – ") + *readOnly;
    if (!chosen)
        return L("Pole saadaval – vali enne uus seade", "Unavailable – choose the new device first");
    return L("Näitab kokkuvõtet ja küsib kinnitust, siis kannab kõik üle",
             "Shows a summary and asks for confirmation, then transfers everything");
}

QString unpairTip(bool on, const QString& oldName)
{
    if (on)
        return L("Sees: pärast ülekandmist eemaldatakse „", "On: after the transfer “") + oldName +
               L("“ sidumine baasjaamast", "” is unpaired from the base station");
    return L("Väljas: vana seade jääb seotuks (ilma ühendusteta)",
             "Off: the old device stays paired (without connections)");
}

// On success failureText is ignored, even when it is not empty. Without a serial the text reads
// "Done: “Vox” was replaced by SN ? (Vox 2)."
QString outcome(bool succeeded, const QString& oldName, const std::optional<QString>& newSerial,
                const QString& newName, const QString& failureText)
{
    if (succeeded)
        return L("Valmis: „", "Done: “") + oldName + L("“ asendati seadmega SN ", "” was replaced by SN ") +
               newSerial.value_or(QStringLiteral("?")) + QStringLiteral(" (") + newName +
               QStringLiteral(").");
    if (!failureText.isEmpty())
        return failureText;
    return L("Asendamine ei õnnestunud täielikult – kontrolli seadmeid.",
             "The replacement did not fully succeed – check the devices.");
}

} // namespace ReplaceDevicePlan
