/*
 * Works out the texts, flags and choices of the interfaces card from the store's JSON reports.
 * memberOf() and stringOf() carry a missing value through as nullopt, so each reader can chain
 * lookups and decide only at the end what to show. Most functions are pure; the open rows, for
 * instance, live in a comma-separated string that callers pass in and get back. The exception is
 * writeOutputClock(), which sends a clock choice and then re-reads the output and its status in
 * that order. Display texts pass through L() where the two languages differ, while JSON keys and
 * values stay literal.
 */
#include "zadezavu/shell/overview/InterfacesCardRules.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <algorithm>

namespace InterfacesCard {

namespace {

// One step down into a JSON object. An absent value or a non-object gives nullopt, so nested calls
// such as memberOf(memberOf(port, "ipv4"), "address") need no checks between the steps.
std::optional<JSONValue> memberOf(const std::optional<JSONValue>& value, const char* key)
{
    if (!value || !value->isObject())
        return std::nullopt;
    return (*value)[key];
}

std::optional<QString> stringOf(const std::optional<JSONValue>& value)
{
    return value ? value->stringValue() : std::nullopt;
}

// The names under which a clock deviation is looked for in MADI and word clock input status.
// danteDeviation() keeps a longer list of its own, so a name added here does not reach it.
const QStringList& deviationKeys()
{
    static const QStringList keys{QStringLiteral("ppm"), QStringLiteral("deviationPpm"),
                                  QStringLiteral("frequencyOffsetPpm")};
    return keys;
}

std::optional<JSONValue> madiInput(const InterfaceStatus& status, int card)
{
    return memberOf(status.madi(card), "inputStatus");
}

// Builds the name from the card number: card 2 asks for "madi2".
bool madiFitted(const InterfaceStatus& status, int card)
{
    return NetworkPorts::interfacePresent(status.store(), QStringLiteral("madi") + QString::number(card));
}

} // namespace

// The keys are both the display order and the words kept in the stored string. Renaming one makes
// an already stored open row read as closed.
const QStringList& rows()
{
    static const QStringList keys{QStringLiteral("dante"), QStringLiteral("madi1"), QStringLiteral("madi2"),
                                  QStringLiteral("wc"), QStringLiteral("defaults")};
    return keys;
}

QSet<QString> openRows(const QString& stored)
{
    // Skipping empty parts makes an empty string mean "no row open" instead of a set with one
    // empty key. Repeated keys collapse in the set; unknown ones are kept.
    const QStringList pieces = stored.split(u',', Qt::SkipEmptyParts);
    return QSet<QString>(pieces.begin(), pieces.end());
}

bool allOpen(const QString& stored)
{
    const QSet<QString> open = openRows(stored);
    // Asks only whether each known row is present, so extra unknown keys in the stored string do
    // not matter.
    return std::ranges::all_of(rows(), [&](const QString& row) { return open.contains(row); });
}

QString toggled(const QString& stored, const QString& row)
{
    QSet<QString> open = openRows(stored);
    // remove() tells whether the key was there, so one call both closes an open row and detects a
    // closed one. "dante,wc" toggled with "madi1" gives "dante,madi1,wc"; toggling "madi1" again
    // gives "dante,wc".
    if (!open.remove(row))
        open.insert(row);
    // QSet has no fixed iteration order. Sorting gives the same set the same string each time, so
    // a stored value does not change without cause.
    QStringList sorted(open.begin(), open.end());
    sorted.sort();
    return sorted.join(u',');
}

QString toggledAll(const QString& stored)
{
    // A partly open card opens fully first; only a fully open one closes. The result is in rows()
    // order, not sorted as in toggled(), which is harmless to openRows() because it reads a set.
    return allOpen(stored) ? QString() : rows().join(u',');
}

QString withRowHint(const IfaceState& state, bool rowOpen)
{
    // The hint is added only for a warning or an error in a closed row, where opening it shows
    // more. Other states keep their tip as it is.
    const bool troubled = state.health == IfaceHealth::warn || state.health == IfaceHealth::error;
    if (!troubled || rowOpen)
        return state.tip;
    return state.tip + L(" Klõps avab rea.", " Click to expand the row.");
}

QString headerTip(bool rowOpen)
{
    return rowOpen ? L("Klõpsa rea sulgemiseks", "Click to collapse this row")
                   : L("Klõpsa rea avamiseks", "Click to expand this row");
}

QString columnTip(bool allRowsOpen)
{
    return allRowsOpen ? L("Sulge kõik read", "Collapse all rows") : L("Ava kõik read", "Expand all rows");
}

QString ppm(const std::optional<JSONValue>& value)
{
    // Takes a number or numeric text, and falls back to 0 for anything else. 1.26 gives "+1.3
    // ppm", the text " -0.5 " gives "-0.5 ppm", and a missing value gives "+0.0 ppm", so a zero
    // here does not prove that a deviation was reported.
    double x = 0;
    if (value && value->isNumber()) {
        x = value->doubleValue().value_or(0);
    } else if (const std::optional<QString> text = stringOf(value)) {
        bool ok = false;
        const double read = text->trimmed().toDouble(&ok);
        x = ok ? read : 0;
    }
    // number() writes the minus itself, so only the plus has to be added, zero included.
    return (x >= 0 ? QStringLiteral("+") : QString()) + QString::number(x, 'f', 1) + QStringLiteral(" ppm");
}

QString speakerTipText(const QString& et, const QString& en, bool muted)
{
    if (muted)
        return L(
            et + QStringLiteral(": vaigistatud või signaal puudub\nHeli ei liigu – vaata kõrval olevat "
                                "olekuikooni."),
            en + QStringLiteral(": Muted or No Signal\nNo audio passes – see the status icon next to it."));
    return L(et + QStringLiteral(": heli läbib"), en + QStringLiteral(": Audio Passing"));
}

QString speakerBubble(bool muted, const QString& tip)
{
    // A specific tip wins over the general wording; muted matters only when the tip is empty.
    if (!tip.isEmpty())
        return tip;
    return muted ? L("Vaigistatud või signaal puudub", "Muted or no signal")
                 : L("Heli läbib", "Audio passing");
}

QString channelTipText(const QString& et, const QString& en, std::optional<qint64> channels)
{
    // An unknown count gives an empty text, unlike a known 0, which reads "0 channels". Only
    // exactly 1 takes the singular.
    if (!channels)
        return {};
    const QString n = QString::number(*channels);
    const bool one = *channels == 1;
    return L(et + QStringLiteral(": ") + n + (one ? QStringLiteral(" kanal") : QStringLiteral(" kanalit")),
             en + QStringLiteral(": ") + n +
                 (one ? QStringLiteral(" channel") : QStringLiteral(" channels")));
}

// Filled by position, with the display label last. The other strings are identifiers and must stay
// as spelled: lockedTip() uses the input one to ask whether the card is present.
const QList<Iface>& interfaces()
{
    static const QList<Iface> list{
        {QStringLiteral("aoIp"), QStringLiteral("AoIp"), QStringLiteral("Dante®")},
        {QStringLiteral("madi1"), QStringLiteral("Madi1"), QStringLiteral("MADI 1")},
        {QStringLiteral("madi2"), QStringLiteral("Madi2"), QStringLiteral("MADI 2")},
    };
    return list;
}

// nullopt means the card is present and the option can be used; a text means it is locked and says
// why.
std::optional<QString> lockedTip(const StationRead& store, const Iface& iface)
{
    if (NetworkPorts::interfacePresent(store, iface.input))
        return std::nullopt;
    return L(iface.label + QStringLiteral(" kaarti pole baasjaamas – seda valikut ei saa kasutada."),
             QStringLiteral("No ") + iface.label +
                 QStringLiteral(" card in the base station – this option cannot be used."));
}

QString radioTip(const Iface& iface)
{
    return L(
        QStringLiteral("Vaikimisi IEM-sisendi allikas: ") + iface.label +
            QStringLiteral(". Salvestatakse seadistusfaili ning taastatakse seadistusfaili laadimisel ja "
                           "lähtestamisel."),
        QStringLiteral("Default IEM input source: ") + iface.label +
            QStringLiteral(". Stored in setup files and restored when loading a setup file or resetting."));
}

QString checkTip(const Iface& iface, bool ticked)
{
    if (ticked)
        return L(
            QStringLiteral("Kui mobiilseade määratakse tühjale MIC-väljundile, lülitatakse väljund sisse ka "
                           "siin: ") +
                iface.label,
            QStringLiteral("When a Mobile Device is assigned to an empty MIC output, the output is also "
                           "enabled on: ") +
                iface.label);
    return L(QStringLiteral("Tühjale MIC-väljundile määratud seadme väljund ei lähe siia: ") + iface.label,
             QStringLiteral("A Mobile Device assigned to an empty MIC output is not sent to: ") +
                 iface.label);
}

// Returns a changed copy and leaves the caller's set alone. The same id applied twice gives back
// the original set.
QSet<QString> toggledOutput(const QSet<QString>& current, const QString& id)
{
    QSet<QString> next = current;
    if (!next.remove(id))
        next.insert(id);
    return next;
}

QString defaultsExplanation()
{
    return L(
        "IN: kasutatakse seadistusfailide laadimisel ja lähtestamisel. OUT: kui mobiilseade määratakse "
        "tühjale MIC-väljundile, saadetakse väljund märgitud liidestesse. Salvestatud selles Macis selle "
        "baasjaama jaoks.",
        "IN: used when loading setup files and when resetting. OUT: when a Mobile Device is assigned to an "
        "empty MIC output, the output is sent to the checked interfaces. Stored on this Mac for this base "
        "station.");
}

// Each entry pairs the label shown with the value the station uses. outputClock() recognises the
// current setting by the value, so labels may be reworded but values may not.
const QList<ClockChoice>& clockChoices()
{
    static const QList<ClockChoice> choices{
        {QStringLiteral("Internal 48 kHz"), QStringLiteral("Internal48kHz")},
        {QStringLiteral("Internal 96 kHz"), QStringLiteral("Internal96kHz")},
        {QStringLiteral("Follow Dante"), QStringLiteral("AoIp")},
        {QStringLiteral("Follow MADI 1 Input"), QStringLiteral("Madi1In")},
        {QStringLiteral("Follow MADI 2 Input"), QStringLiteral("Madi2In")},
        {QStringLiteral("Follow Word Clock Input"), QStringLiteral("WordclockIn")},
    };
    return choices;
}

// Picks the key to write, the current value and the menu entries together. An output of
// {"clockSource": "AoIp"} gives the write key "clockSource", the current value "AoIp" and the six
// standard entries. An absent or empty output gives "outputClockSource" and takes its current
// value from the fallback.
OutputClock outputClock(const std::optional<JSONValue>& output, const std::optional<JSONValue>& fallback)
{
    OutputClock clock;
    // The older key is used only when the output has it and lacks the newer one. With both
    // present, or neither, the newer key is read and written.
    const bool onlyOlderKey = output && output->isObject() && !output->members().empty() &&
                              memberOf(output, "clockSource") && !memberOf(output, "outputClockSource");
    clock.writeKey = onlyOlderKey ? QStringLiteral("clockSource") : QStringLiteral("outputClockSource");
    // qPrintable() points into a temporary that lives until the end of this statement. Moving it
    // into a separate const char* variable would leave that pointer dangling.
    clock.current = stringOf(memberOf(output, qPrintable(clock.writeKey)))
                        .or_else([&] { return stringOf(fallback); })
                        .value_or(QString());
    const bool known =
        std::ranges::any_of(clockChoices(), [&](const ClockChoice& c) { return c.value == clock.current; });
    // A value outside the list gets an entry of its own at the top, so the menu can show what is
    // really set instead of a wrong choice. With no value at all, the entry reads "–" and there
    // are seven in total.
    if (!known)
        clock.entries.append({clock.current.isEmpty() ? QStringLiteral("–") : clock.current, clock.current});
    clock.entries += clockChoices();
    return clock;
}

std::optional<JSONValue> clockFallback(const std::optional<JSONValue>& status)
{
    const std::optional<JSONValue> out = memberOf(status, "outputStatus");
    // The newer key wins by being present, whatever type its value has; the older one is read only
    // when the newer is missing.
    if (const std::optional<JSONValue> source = memberOf(out, "outputClockSource"))
        return source;
    return memberOf(out, "clockSource");
}

namespace {

// A body with one member: key "clockSource" and value "AoIp" give {"clockSource": "AoIp"}.
JSONValue clockBody(const QString& key, const QString& value)
{
    JSONValue::Object body;
    body.insert(key, JSONValue(value));
    return JSONValue(std::move(body));
}

} // namespace

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
QCoro::Task<> writeOutputClock(QPointer<StationWrites> writes, QString outputPath, QString statusPath,
                               QString key, QString value)
{
    // The store is held weakly and tested again after each await, since it can go away while a
    // request is under way. Each co_return below drops the remaining steps in that case.
    const WeakStationRead store = writes ? &writes->read() : nullptr;
    if (!store)
        co_return;
    // The store reports a refused write; the re-reads bring back what the station holds.
    co_await writes->path().request(QStringLiteral("PUT"), outputPath, clockBody(key, value));
    if (!store)
        co_return;
    // Runs whether or not the PUT succeeded, so a refused choice is replaced by the station's real
    // setting.
    co_await store->refresh(outputPath);
    if (!store)
        co_return;
    co_await store->refresh(statusPath);
}

QString madiTitle(int card, const std::optional<JSONValue>& status)
{
    const QString base = QStringLiteral("MADI ") + QString::number(card);
    // Card 1 with "Coax" reads "MADI 1 BNC". A missing or unknown module type leaves the plain
    // "MADI 1".
    const QString type = stringOf(memberOf(status, "moduleType")).value_or(QString());
    if (type == u"Coax")
        return base + QStringLiteral(" BNC");
    if (type == u"OpticalMultimode")
        return L(base + QStringLiteral(" optiline"), base + QStringLiteral(" optical"));
    return base;
}

// Three outcomes: true, false, or nullopt when neither key gives a boolean. The callers here treat
// nullopt as not muted and go on to judge by status.
std::optional<bool> muteFlag(const std::optional<JSONValue>& object)
{
    const std::optional<JSONValue> flag =
        InterfaceStatus::find(object, {QStringLiteral("mute"), QStringLiteral("muted")});
    return flag ? flag->boolValue() : std::nullopt;
}

bool madiInputMuted(const InterfaceStatus& status, int card)
{
    // A missing card counts as muted before any status is looked at.
    if (!madiFitted(status, card) || muteFlag(madiInput(status, card)).value_or(false))
        return true;
    // Anything but ok mutes the input, a warning included. madiOutputMuted() is more lenient.
    return InterfaceStatus::health(status.madiInStatus(card)) != IfaceHealth::ok;
}

bool madiOutputMuted(const InterfaceStatus& status, int card)
{
    if (!madiFitted(status, card) || muteFlag(memberOf(status.madi(card), "outputStatus")).value_or(false))
        return true;
    // Only an error mutes the output; a warning still counts as audio passing, unlike on the input
    // side.
    return status.madiOutRaw(card) == IfaceHealth::error;
}

QString madiInputRate(const InterfaceStatus& status, int card)
{
    return InterfaceStatus::rateText(memberOf(madiInput(status, card), "sampleRateHz"));
}

QString madiInputDeviation(const InterfaceStatus& status, int card)
{
    // With no deviation reported this still reads "+0.0 ppm", because ppm() turns a missing value
    // into zero.
    return ppm(InterfaceStatus::find(madiInput(status, card), deviationKeys()));
}

bool madiFewerChannels(const InterfaceStatus& status, int card)
{
    const std::optional<JSONValue> flag = memberOf(madiInput(status, card), "fewerChannelsThanUsed");
    // A missing flag, or one that is not a boolean, raises no warning.
    return flag && flag->boolValue().value_or(false);
}

QString fewerChannelsText()
{
    return L("Sisendis on vähem kanaleid kui kasutusel", "Input has fewer channels than in use");
}

QString fewerChannelsTip(int card)
{
    const QString n = QString::number(card);
    return L(
        QStringLiteral("MADI ") + n +
            QStringLiteral(" sisend toob vähem kanaleid, kui IEM-sisendid kasutavad – osa sisenditest jääb "
                           "vaikseks.\nKontrolli MADI saatja kanalite arvu (56/64) või vali neile "
                           "sisenditele teine allikas."),
        QStringLiteral("The MADI ") + n +
            QStringLiteral(" input carries fewer channels than the IEM inputs use – some inputs stay "
                           "silent.\nCheck the channel count of the MADI source (56/64) or choose another "
                           "source for those inputs."));
}

QString wordclockInputRate(const InterfaceStatus& status)
{
    const std::optional<JSONValue> input = memberOf(status.wordclock(), "inputStatus");
    // The sample rate comes first; the frequency is used only when that member is missing
    // altogether.
    if (const std::optional<JSONValue> rate = memberOf(input, "sampleRateHz"))
        return InterfaceStatus::rateText(rate);
    return InterfaceStatus::rateText(memberOf(input, "frequencyHz"));
}

QString wordclockInputDeviation(const InterfaceStatus& status)
{
    return ppm(InterfaceStatus::find(memberOf(status.wordclock(), "inputStatus"), deviationKeys()));
}

QString danteTitle(const InterfaceStatus& status)
{
    const std::optional<QString> type = stringOf(memberOf(status.aoip(), "aoIpType"));
    // "None" and a missing type both fall back to the Dante title; any other type is shown as
    // reported, with the mark added.
    if (!type || *type == u"None")
        return QStringLiteral("Dante®");
    return *type + QStringLiteral("®");
}

bool danteMuted(const InterfaceStatus& status)
{
    const std::optional<JSONValue> aoip = status.aoip();
    const std::optional<JSONValue> mute = memberOf(aoip, "mute");
    // Comparing the optional with true makes a missing or non-boolean flag count as not muted, and
    // the status below then decides. Any health other than ok is muted, as for a MADI input.
    if (mute && mute->boolValue() == true)
        return true;
    return InterfaceStatus::health(stringOf(memberOf(aoip, "status"))) != IfaceHealth::ok;
}

QString danteRate(const InterfaceStatus& status)
{
    // The interface's own rate has priority; the clock report is asked only when that member is
    // missing.
    if (const std::optional<JSONValue> own = memberOf(status.aoip(), "sampleRateHz"))
        return InterfaceStatus::rateText(own);
    return InterfaceStatus::rateText(InterfaceStatus::find(
        status.aoipClock(), {QStringLiteral("sampleRateHz"), QStringLiteral("sampleRate")}));
}

QString danteDeviation(const InterfaceStatus& status)
{
    // Read from the clock report, not from the interface status, and with "offsetPpm" as one more
    // possible name.
    return ppm(InterfaceStatus::find(status.aoipClock(),
                                     {QStringLiteral("ppm"), QStringLiteral("deviationPpm"),
                                      QStringLiteral("frequencyOffsetPpm"), QStringLiteral("offsetPpm")}));
}

QString portIP(const std::optional<JSONValue>& port)
{
    // The nested ipv4 address decides as soon as it is text: an empty one gives a dash at once,
    // and the flat names below are not tried.
    if (const std::optional<QString> address = stringOf(memberOf(memberOf(port, "ipv4"), "address")))
        return address->isEmpty() ? QStringLiteral("–") : *address;
    if (const std::optional<JSONValue> found = InterfaceStatus::find(
            port, {QStringLiteral("ipAddress"), QStringLiteral("ip"), QStringLiteral("address")}))
        return found->displayString();
    return QStringLiteral("–");
}

QString portMode(const std::optional<JSONValue>& port)
{
    if (const std::optional<QString> method = stringOf(memberOf(memberOf(port, "ipv4"), "method"))) {
        if (*method == u"Auto")
            return QStringLiteral("Auto IP");
        if (*method == u"Fixed")
            return QStringLiteral("Fixed IP");
        // A method other than the two known ones is shown word for word rather than hidden.
        return *method;
    }
    if (const std::optional<JSONValue> found = InterfaceStatus::find(
            port, {QStringLiteral("mode"), QStringLiteral("ipMode"), QStringLiteral("addressMode"),
                   QStringLiteral("ipConfig"), QStringLiteral("configMode")}))
        return found->displayString();
    // Empty, not a dash as in portIP(), when no method is found.
    return {};
}

QString portMAC(const std::optional<JSONValue>& port)
{
    if (const std::optional<QString> mac = stringOf(memberOf(port, "mac")))
        return *mac;
    // "mac" is tried again here so that a value which gave no text above can still be shown
    // through displayString().
    if (const std::optional<JSONValue> found =
            InterfaceStatus::find(port, {QStringLiteral("macAddress"), QStringLiteral("mac")}))
        return found->displayString();
    return QStringLiteral("–");
}

QString portMask(const std::optional<JSONValue>& port)
{
    const std::optional<QString> mask = stringOf(memberOf(memberOf(port, "ipv4"), "netmask"));
    return mask && !mask->isEmpty() ? QStringLiteral("Mask ") + *mask : QString();
}

QString danteEditTip(const StationRead& store)
{
    // The read-only reason comes before the missing report, so a locked station is explained by
    // its lock even when the ports are not reported either.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(store))
        return L(QStringLiteral("Muuta ei saa: ") + *reason, QStringLiteral("Cannot edit: ") + *reason);
    if (NetworkPorts::port(store, QStringLiteral("DantePrimary")))
        return L(
            "Dante Primary/Secondary pordi Auto IP või Fixed IP (aadress, mask, gateway). Control võrku "
            "siin ei muudeta.",
            "Auto IP or Fixed IP (address, mask, gateway) for the Dante Primary/Secondary port. The Control "
            "network is never changed here.");
    return L("Baasjaam ei teatanud Dante portide võrguseadeid",
             "The base station did not report the Dante port network settings");
}

bool danteEditable(const StationRead& store)
{
    // The same two conditions as in danteEditTip(), which must stay in step or the tip would
    // contradict the button. Only the Primary port is asked for; a report of the Secondary alone
    // does not enable editing.
    return !StationNotices::readOnlyReason(store) &&
           NetworkPorts::port(store, QStringLiteral("DantePrimary"));
}

} // namespace InterfacesCard
