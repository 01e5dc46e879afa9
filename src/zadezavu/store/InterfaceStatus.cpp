/*
 * Judges the audio interfaces of a base station (Dante, MADI, Word Clock) and gives each a health
 * level with an explanation in the user's language. Lookups fetch status documents from the store
 * through doc() and tolerate several spellings and nestings, health() and stateWords() interpret
 * the reported word, and the usage methods work out which devices and output clocks depend on an
 * interface. The verdict methods join these: rowVerdict() turns a bad state gray while nothing
 * uses the interface, whereas Word Clock OUT and the Dante ports follow rules of their own.
 * Documents are read again on each call, and the store has to outlive the object.
 */
#include "zadezavu/store/InterfaceStatus.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/RecordFields.h"
#include "zadezavu/store/StationRead.h"

#include <cmath>

namespace {

const QString kInterfacePrefix = QStringLiteral("/api/audio/interface/");
// Means two things by context: as a module type it says the slot is empty, as an input status it
// says there is no signal.
const QString kNoneWord = QStringLiteral("None");

// Alternative spellings of a channel count, in order of preference. find() tries them in this
// order at each level of an object.
const QStringList& channelKeys()
{
    static const QStringList keys{QStringLiteral("channels"),      QStringLiteral("channelCount"),
                                  QStringLiteral("numChannels"),   QStringLiteral("numberOfChannels"),
                                  QStringLiteral("channelsCount"), QStringLiteral("activeChannels")};
    return keys;
}

// Lets lookups be chained: a missing parent simply gives a missing child, so member(member(x,
// "a"), "b") needs no test in between.
std::optional<JSONValue> member(const std::optional<JSONValue>& value, const char* key)
{
    return value ? (*value)[key] : std::nullopt;
}

std::optional<QString> textOf(const std::optional<JSONValue>& value)
{
    return value ? value->stringValue() : std::nullopt;
}

std::optional<qint64> intOf(const std::optional<JSONValue>& value)
{
    return value ? value->intValue() : std::nullopt;
}

/// A number, or a text that reads as one, when finite.
std::optional<double> finiteNumber(const std::optional<JSONValue>& value)
{
    // Other kinds, such as booleans, are refused before the conversion, so they cannot pass as a
    // speed or a rate.
    if (!value || !(value->isNumber() || value->isString()))
        return std::nullopt;
    const std::optional<double> d = value->doubleValue();
    // Text such as "inf" or "nan" can read as a number, but truncating or dividing it would give
    // no usable figure.
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return d;
}

// Gray is not bad: it stands for unknown or irrelevant, and the rows treat it differently from a
// reported problem.
bool isBad(IfaceHealth h)
{
    return h == IfaceHealth::warn || h == IfaceHealth::error;
}

/// A link member that names a link: an integer of 0 or more.
std::optional<qint64> linkOf(const JSONValue& record, const char* key)
{
    const std::optional<qint64> id = RecordFields::integer(record, key);
    if (!id || *id < 0)
        return std::nullopt;
    return id;
}

/// The ids of the devices whose link member names the same link as the port's.
QList<qint64> devicesOnLink(const StationRead& store, const JSONValue& port, const char* key)
{
    QList<qint64> ids;
    const std::optional<qint64> link = linkOf(port, key);
    // This early return is essential. Without it an unlinked port would compare nullopt with
    // nullopt below and match each device that has no link either.
    if (!link)
        return ids;
    for (const MobileDevice& device : store.devices()) {
        // The same key is read from the device and from the port, so microphone links are compared
        // with microphone links and IEM links with IEM links.
        if (linkOf(device.json, key) == link)
            ids << device.id;
    }
    return ids;
}

QString madiName(int card)
{
    return QStringLiteral("MADI ") + QString::number(card);
}

IfaceWords unstableClockAdvice()
{
    return {QStringLiteral(
                "Väljundi kell pole stabiilne – vali töötav Output Clock allikas (Audio Interfaces → rida → "
                "Output Clock)."),
            QStringLiteral(
                "The output clock is not stable – choose a working Output Clock source (Audio Interfaces → "
                "row → Output Clock).")};
}

/// The row rule shared by Dante IO, the MADI rows and the word clock input:
/// a bad state counts only while something uses the interface.
IfaceState rowVerdict(IfaceHealth h, const IfaceUsage& usage, const QString& firstLine,
                      const IfaceWords& advice, const IfaceWords& idle)
{
    // Example: "Mismatch" is an error. With two devices on the interface it stays an error and the
    // second line reads "Used by 2 Mobile Devices." plus the advice; with no user it becomes gray
    // and the idle text is shown. An ok or gray state passes unchanged.
    const IfaceHealth rowHealth = (!isBad(h) || usage.inUse()) ? h : IfaceHealth::gray;
    const std::optional<QString> sentence = InterfaceStatus::usageSentence(usage);
    QString second;
    switch (rowHealth) {
    case IfaceHealth::warn:
    // The sentence comes first and ends with a full stop, so a space is enough to join the advice.
    case IfaceHealth::error: second = (sentence ? *sentence + u' ' : QString()) + advice.current(); break;
    case IfaceHealth::ok:
        second = sentence ? *sentence : L("Praegu pole kasutusel.", "Not in use right now.");
        break;
    case IfaceHealth::gray:
        // Gray has two origins here, and h tells them apart: a bad state nobody is affected by, or
        // a state the station never reported. rowHealth alone no longer shows the difference.
        second = isBad(h) ? idle.current()
                          : L("Olek pole teada – baasjaam ei teatanud seda; põhjus pole teada.",
                              "State unknown – the base station did not report it; the reason is not known.");
        break;
    }
    return {rowHealth, firstLine + u'\n' + second};
}

QString rateSuffix(const std::optional<JSONValue>& value)
{
    // A missing or unreadable rate gives " (0 Hz)", because rateText() falls back to zero.
    return QStringLiteral(" (") + InterfaceStatus::rateText(value) + u')';
}

} // namespace

QString IfaceWords::current() const
{
    // Estonian is the fallback for any language setting other than English.
    return AppLanguage::current() == AppLanguage::en ? en : et;
}

InterfaceStatus::InterfaceStatus(const StationRead& store, bool danteSecondaryUnused)
    : m_store(&store)
    , m_danteSecondaryUnused(danteSecondaryUnused)
{
}

// ---- documents and lookups ---------------------------------------------------------------

std::optional<JSONValue> InterfaceStatus::find(const std::optional<JSONValue>& value, const QStringList& keys)
{
    if (!value)
        return std::nullopt;
    const std::optional<JSONValue::Object> object = value->objectValue();
    if (!object)
        return std::nullopt;
    for (const QString& key : keys) {
        const auto it = object->constFind(key);
        if (it != object->cend() && !it->isNull())
            return *it;
    }
    for (const JSONValue& child : *object) {
        if (std::optional<JSONValue> hit = find(child, keys))
            return hit;
    }
    return std::nullopt;
}

// Names the documents that the lookups below read for cards 1 and 2. A lookup that starts reading
// another path needs its entry here, or the two drift apart.
QStringList InterfaceStatus::documentKinds()
{
    QStringList kinds;
    for (const char* card : {"aoip", "madi1", "madi2", "wordclock"})
        kinds << kInterfacePrefix + QString::fromLatin1(card) + QStringLiteral("/status");
    // Dante is absent from this group: clockSource() is asked only about the interfaces in
    // clockIfaces(), and these are the same three.
    for (const char* card : {"madi1", "madi2", "wordclock"})
        kinds << kInterfacePrefix + QString::fromLatin1(card) + QStringLiteral("/output");
    kinds << kInterfacePrefix + QStringLiteral("aoip/clock/input/status")
          << QStringLiteral("/api/interfaces/network");
    return kinds;
}

std::optional<JSONValue> InterfaceStatus::doc(const QString& path) const
{
    return m_store->resource(path);
}

std::optional<JSONValue> InterfaceStatus::aoip() const
{
    return doc(kInterfacePrefix + QStringLiteral("aoip/status"));
}

std::optional<JSONValue> InterfaceStatus::aoipClock() const
{
    return doc(kInterfacePrefix + QStringLiteral("aoip/clock/input/status"));
}

std::optional<JSONValue> InterfaceStatus::network() const
{
    return doc(QStringLiteral("/api/interfaces/network"));
}

std::optional<JSONValue> InterfaceStatus::wordclock() const
{
    return doc(kInterfacePrefix + QStringLiteral("wordclock/status"));
}

std::optional<JSONValue> InterfaceStatus::madi(int card) const
{
    return doc(kInterfacePrefix + QStringLiteral("madi") + QString::number(card) + QStringLiteral("/status"));
}

bool InterfaceStatus::hasCard(int card) const
{
    const std::optional<JSONValue> status = madi(card);
    if (!status)
        return false;
    // A status without a module type counts as no card, just like "None". A missing document also
    // gives false, so madiMissing() looks at the document itself to tell the two cases apart.
    return textOf(member(status, "moduleType")).value_or(kNoneWord) != kNoneWord;
}

// nullopt covers both an absent card and a card that reports no word; health() maps either to
// gray.
std::optional<QString> InterfaceStatus::madiInStatus(int card) const
{
    if (!hasCard(card))
        return std::nullopt;
    return textOf(member(member(madi(card), "inputStatus"), "status"));
}

std::optional<qint64> InterfaceStatus::madiInChannels(int card) const
{
    if (!hasCard(card))
        return std::nullopt;
    const std::optional<JSONValue> status = madi(card);
    // The general channel names are searched only inside "inputStatus", since over the whole
    // document they could hit the count of the output side. The name "inputChannels" is specific
    // enough to be searched everywhere, and serves when the first search gives no integer.
    if (const std::optional<qint64> n = intOf(find(member(status, "inputStatus"), channelKeys())))
        return n;
    return intOf(find(status, {QStringLiteral("inputChannels")}));
}

std::optional<qint64> InterfaceStatus::madiOutChannels(int card) const
{
    if (!hasCard(card))
        return std::nullopt;
    const std::optional<JSONValue> status = madi(card);
    // Mirrors madiInChannels() for the output side: general names inside "outputStatus", then
    // "outputChannels" anywhere.
    if (const std::optional<qint64> n = intOf(find(member(status, "outputStatus"), channelKeys())))
        return n;
    return intOf(find(status, {QStringLiteral("outputChannels")}));
}

std::optional<qint64> InterfaceStatus::danteChannels() const
{
    // The receive count is preferred, then the transmit count, then the general names. Depth still
    // matters more than this order: "channels" at the top level is found before an "rxChannels"
    // nested below it.
    QStringList keys{QStringLiteral("rxChannels"), QStringLiteral("txChannels")};
    keys += channelKeys();
    return intOf(find(aoip(), keys));
}

QString InterfaceStatus::clockSource(const QString& iface) const
{
    // The first object that has either member decides, even with a value
    // that is not text.
    const auto decide = [](const std::optional<JSONValue>& holder) -> std::optional<QString> {
        if (!holder || !holder->isObject())
            return std::nullopt;
        for (const char* key : {"outputClockSource", "clockSource"}) {
            // Finding the key ends the search, whatever it holds. With "outputClockSource": 5 the
            // result is an empty text, and "clockSource" is not tried.
            if (const std::optional<JSONValue> value = (*holder)[key])
                return value->stringValue().value_or(QString());
        }
        return std::nullopt;
    };
    // The output document is asked before the status document, which is used only when the former
    // has neither member. An empty result means the source is unknown.
    if (const auto source = decide(doc(kInterfacePrefix + iface + QStringLiteral("/output"))))
        return *source;
    if (const auto source =
            decide(member(doc(kInterfacePrefix + iface + QStringLiteral("/status")), "outputStatus")))
        return *source;
    return {};
}

std::optional<JSONValue> InterfaceStatus::port(bool primary) const
{
    const std::optional<JSONValue> net = network();
    // The network document comes in two shapes. In an array, ports are told apart by an exact
    // "name"; in an object, by one of several possible keys. An array without the wanted name
    // means no port, not a reason to try the keys.
    if (net && net->isArray()) {
        const QString name = primary ? QStringLiteral("DantePrimary") : QStringLiteral("DanteSecondary");
        // The array is held here: a range-for over *net->arrayValue() would
        // walk an optional already destroyed.
        const JSONValue::Array elements = net->arrayValue().value_or(JSONValue::Array{});
        for (const JSONValue& element : elements) {
            if (element.isObject() && textOf(element["name"]) == name)
                return element;
        }
        return std::nullopt;
    }
    static const QStringList primaryKeys{QStringLiteral("primary"),      QStringLiteral("pri"),
                                         QStringLiteral("aoIpPrimary"),  QStringLiteral("dantePrimary"),
                                         QStringLiteral("DantePrimary"), QStringLiteral("aoip1"),
                                         QStringLiteral("dante1")};
    static const QStringList secondaryKeys{QStringLiteral("secondary"),      QStringLiteral("sec"),
                                           QStringLiteral("aoIpSecondary"),  QStringLiteral("danteSecondary"),
                                           QStringLiteral("DanteSecondary"), QStringLiteral("aoip2"),
                                           QStringLiteral("dante2")};
    return find(net, primary ? primaryKeys : secondaryKeys);
}

// Reduces the different shapes of a port record to one word that health() understands.
std::optional<QString> InterfaceStatus::portStatus(const std::optional<JSONValue>& port)
{
    if (!port)
        return std::nullopt;
    // The port may be the word itself instead of an object; it is then returned as reported.
    if (const std::optional<QString> text = port->stringValue())
        return text;
    if (const std::optional<QString> link = textOf(member(port, "linkStatus"))) {
        // Anything in "linkStatus" other than these two words means the link is up. A value like
        // "1000M" becomes "LinkUp" here, while portSpeed() still shows "1000M".
        if (*link == QLatin1String("LinkDown") || *link == QLatin1String("Down"))
            return QStringLiteral("LinkDown");
        return QStringLiteral("LinkUp");
    }
    return textOf(find(port, {QStringLiteral("link"), QStringLiteral("status"), QStringLiteral("state")}));
}

QString InterfaceStatus::portSpeed(const std::optional<JSONValue>& port)
{
    // A dead link comes first, so a speed left in the record is not shown for a port that is down.
    // Any word that health() rates as an error ends here.
    if (health(portStatus(port)) == IfaceHealth::error)
        return QStringLiteral("Link Down");
    if (const std::optional<QString> link = textOf(member(port, "linkStatus")))
        return *link;
    const std::optional<JSONValue> speed =
        find(port, {QStringLiteral("speed"), QStringLiteral("linkSpeed"), QStringLiteral("speedMbps")});
    if (!speed)
        return {};
    // A non-finite number has no speed text of its own: it is shown as reported.
    const std::optional<double> value = finiteNumber(speed);
    if (!value)
        return speed->displayString();
    // Reported values are taken as Mbps. 2500 is divided to 2.5 and shown in Gbps, while 100 stays
    // 100 Mbps; below 1000 the fraction is cut, so 99.9 becomes 99.
    if (*value >= 1000)
        return JSONValue::format(*value / 1000) + QStringLiteral(" Gbps");
    return JSONValue::format(std::trunc(*value)) + QStringLiteral(" Mbps");
}

std::optional<QString> InterfaceStatus::outStatus(const std::optional<JSONValue>& outputStatus)
{
    if (!outputStatus || !outputStatus->isObject())
        return std::nullopt;
    // The clock's own status is preferred to the general one. The second is read only if the first
    // is missing or no text, not if it is an unknown word.
    std::optional<QString> word = textOf(member(outputStatus, "clockSourceStatus"));
    if (!word)
        word = textOf(member(outputStatus, "status"));
    // A word without a known meaning is treated as none, which makes outState() derive the verdict
    // from the clock source instead of showing a gray row.
    if (!word || health(word) == IfaceHealth::gray)
        return std::nullopt;
    return word;
}

// ---- vocabulary ----------------------------------------------------------------------------

IfaceHealth InterfaceStatus::health(const std::optional<QString>& word)
{
    if (!word)
        return IfaceHealth::gray;
    static const QSet<QString> ok{"Locked", "LoopThrough", "Ok", "OK", "Connected", "Up", "LinkUp", "Active"};
    static const QSet<QString> warn{"Unlocked", "Warning"};
    static const QSet<QString> error{"Mismatch", "TooFast",  "Error",    "Down",
                                     "LinkDown", "NoToggle", "NoSignal", "None"};
    if (ok.contains(*word))
        return IfaceHealth::ok;
    if (warn.contains(*word))
        return IfaceHealth::warn;
    if (error.contains(*word))
        return IfaceHealth::error;
    return IfaceHealth::gray;
}

IfaceWords InterfaceStatus::stateWords(const std::optional<QString>& word)
{
    if (!word)
        return {QStringLiteral("andmed puuduvad"), QStringLiteral("No Data")};
    // Has an entry for each word in the three sets of health(); a word added there needs a text
    // here, or it is shown untranslated.
    static const QHash<QString, IfaceWords> words{
        {"Locked", {"lukus", "Locked"}},
        {"LoopThrough", {"läbilaske", "Loop Through"}},
        {"Unlocked", {"pole lukus", "Unlocked"}},
        {"Mismatch", {"sagedus ei sobi", "Sample Rate Mismatch"}},
        {"TooFast", {"liiga kiire", "Too Fast"}},
        {"NoToggle", {"signaal puudub", "Not Toggling"}},
        {"NoSignal", {"signaal puudub", "No Signal"}},
        {"None", {"puudub", "None"}},
        {"Ok", {"korras", "OK"}},
        {"OK", {"korras", "OK"}},
        {"Active", {"aktiivne", "Active"}},
        {"Connected", {"ühendus olemas", "Link Up"}},
        {"Up", {"ühendus olemas", "Link Up"}},
        {"LinkUp", {"ühendus olemas", "Link Up"}},
        {"Down", {"ühendus puudub", "Link Down"}},
        {"LinkDown", {"ühendus puudub", "Link Down"}},
        {"Warning", {"hoiatus", "Warning"}},
        {"Error", {"viga", "Error"}},
    };
    // An unknown word stands for itself in both languages, so the user sees what the station sent.
    return words.value(*word, IfaceWords{*word, *word});
}

// Both language versions are built in full before one is chosen, for instance "MADI 1 Input:
// Locked".
QString InterfaceStatus::statusLine(const QString& et, const QString& en, const std::optional<QString>& word)
{
    const IfaceWords state = stateWords(word);
    return L(et + QStringLiteral(": ") + state.et, en + QStringLiteral(": ") + state.en);
}

// Advice is picked by the cause the word points to: clock not locking, wrong rate, or no signal.
// The last text serves the other words, such as "Error" or "Warning", and also a missing one.
IfaceWords InterfaceStatus::inputFix(const std::optional<QString>& word)
{
    if (word == QLatin1String("Unlocked"))
        return {QStringLiteral(
                    "Signaal on, aga kell ei lukustu – kontrolli allika kella ja sagedust (48/96 kHz)."),
                QStringLiteral("Signal present but the clock does not lock – check the source clock and rate "
                               "(48/96 kHz).")};
    if (word == QLatin1String("Mismatch") || word == QLatin1String("TooFast"))
        return {
            QStringLiteral(
                "Sisendi sagedus ei sobi baasjaama omaga – sea allikas samale sagedusele (48/96 kHz)."),
            QStringLiteral("The input rate does not match the base station – set the source to the same rate "
                           "(48/96 kHz).")};
    if (word == QLatin1String("NoToggle") || word == QLatin1String("NoSignal") || word == kNoneWord)
        return {QStringLiteral("Kontrolli kaablit ja et allikas saadab signaali."),
                QStringLiteral("Check the cable and that the source is sending a signal.")};
    return {QStringLiteral("Kontrolli kaablit ja allika kella."),
            QStringLiteral("Check the cable and the source clock.")};
}

QString InterfaceStatus::rateText(const std::optional<JSONValue>& value)
{
    const std::optional<double> number = finiteNumber(value);
    // Truncates instead of rounding, so 47999.6 reads "47999 Hz". A missing or non-finite value is
    // shown as "0 Hz".
    return JSONValue::format(number ? std::trunc(*number) : 0.0) + QStringLiteral(" Hz");
}

std::optional<IfaceWords> InterfaceStatus::clockFrom(const QString& source)
{
    // The Estonian phrases are inflected to follow "Kell tuleb" in wordclockIn(), so they do not
    // work as standalone labels; clockShort() has those.
    static const QHash<QString, IfaceWords> phrases{
        {"Internal48kHz", {"sisemisest 48 kHz kellast", "the internal 48 kHz clock"}},
        {"Internal96kHz", {"sisemisest 96 kHz kellast", "the internal 96 kHz clock"}},
        {"AoIp", {"Dantest", "Dante"}},
        {"Madi1In", {"MADI 1 sisendist", "the MADI 1 Input"}},
        {"Madi2In", {"MADI 2 sisendist", "the MADI 2 Input"}},
        {"WordclockIn", {"Word Clock sisendist", "the Word Clock Input"}},
    };
    const auto it = phrases.constFind(source);
    // An empty or unknown source has no phrase, and the caller must choose a sentence that names
    // no source.
    if (it == phrases.cend())
        return std::nullopt;
    return *it;
}

QString InterfaceStatus::clockShort(const QString& source)
{
    static const QHash<QString, QString> labels{
        {"Internal48kHz", "Int 48k"}, {"Internal96kHz", "Int 96k"}, {"AoIp", "Dante"},
        {"Madi1In", "MADI 1"},        {"Madi2In", "MADI 2"},        {"WordclockIn", "WC"},
    };
    if (source.isEmpty())
        return QStringLiteral("\u2013");
    // An unknown source appears under its raw name, while an empty one has already become a dash
    // above.
    return labels.value(source, source);
}

// ---- usage ---------------------------------------------------------------------------------

const QStringList& InterfaceStatus::clockIfaces()
{
    // The interfaces with an output clock of their own. Their order is also the order in which
    // clockUsage() collects them and usageSentence() names them.
    static const QStringList names{QStringLiteral("madi1"), QStringLiteral("madi2"),
                                   QStringLiteral("wordclock")};
    return names;
}

IfaceUsage InterfaceStatus::outUsage(const QString& iface) const
{
    IfaceUsage usage;
    // The key is built from the interface name, so "madi1" gives "madi1EnableIfCommandIsDisabled".
    // Dante must be passed as "aoIp" here, unlike the "aoip" in the document paths.
    const QString enableKey = iface + QStringLiteral("EnableIfCommandIsDisabled");
    for (const AudioPort& output : m_store->audioOutputs()) {
        if (!output.json.isObject() || !linkOf(output.json, "micAudiolinkId"))
            continue;
        if (textOf(output.json[enableKey]) != QLatin1String("On"))
            continue;
        // Set even if no device shares the link: an output that is linked and switched on counts
        // as use, and usageSentence() then says "In use" without a number.
        usage.used = true;
        for (const qint64 id : devicesOnLink(*m_store, output.json, "micAudiolinkId"))
            usage.devices.insert(id);
    }
    return usage;
}

IfaceUsage InterfaceStatus::inUsage(const QString& source) const
{
    IfaceUsage usage;
    for (const AudioPort& input : m_store->audioInputs()) {
        if (!input.json.isObject() || !linkOf(input.json, "iemAudiolinkId"))
            continue;
        // The source names here lack the "In" of the clock sources: a MADI 1 input is "Madi1" for
        // audio but "Madi1In" for the clock.
        if (textOf(input.json["inputSource"]) != source)
            continue;
        usage.used = true;
        for (const qint64 id : devicesOnLink(*m_store, input.json, "iemAudiolinkId"))
            usage.devices.insert(id);
    }
    return usage;
}

// Fills only the clock users. Callers that also need audio use take the rest from inUsage() or
// outUsage().
IfaceUsage InterfaceStatus::clockUsage(const QString& source) const
{
    IfaceUsage usage;
    for (const QString& iface : clockIfaces()) {
        if (clockSource(iface) == source)
            usage.clockUsers << iface;
    }
    return usage;
}

IfaceUsage InterfaceStatus::danteUsage() const
{
    const IfaceUsage out = outUsage(QStringLiteral("aoIp"));
    const IfaceUsage in = inUsage(QStringLiteral("AoIp"));
    IfaceUsage usage;
    // A union, so a device that both sends and receives over Dante counts once.
    usage.devices = out.devices + in.devices;
    usage.used = out.used || in.used;
    usage.clockUsers = clockUsage(QStringLiteral("AoIp")).clockUsers;
    return usage;
}

// Example: two devices, with madi1 and wordclock as clock users, give "Used by 2 Mobile Devices;
// Output Clock source for MADI 1, Word Clock." Nothing in use gives nullopt, which lets
// rowVerdict() choose another text.
std::optional<QString> InterfaceStatus::usageSentence(const IfaceUsage& usage)
{
    QStringList et;
    QStringList en;
    const qsizetype n = usage.devices.size();
    // The number of devices already implies use, so the plain "In use" is added only when no
    // device is known.
    if (n > 0) {
        et << QStringLiteral("Kasutab ") + QString::number(n) +
                  (n == 1 ? QStringLiteral(" seade") : QStringLiteral(" seadet"));
        en << QStringLiteral("Used by ") + QString::number(n) +
                  (n == 1 ? QStringLiteral(" Mobile Device") : QStringLiteral(" Mobile Devices"));
    } else if (usage.used) {
        et << QStringLiteral("Kasutusel");
        en << QStringLiteral("In use");
    }
    if (!usage.clockUsers.isEmpty()) {
        QStringList names;
        for (const QString& iface : usage.clockUsers) {
            if (iface == QLatin1String("madi1"))
                names << QStringLiteral("MADI 1");
            else if (iface == QLatin1String("madi2"))
                names << QStringLiteral("MADI 2");
            else if (iface == QLatin1String("wordclock"))
                names << QStringLiteral("Word Clock");
            else
                names << iface;
        }
        et << QStringLiteral("Output Clock allikas: ") + names.join(QStringLiteral(", "));
        en << QStringLiteral("Output Clock source for ") + names.join(QStringLiteral(", "));
    }
    // Both lists are filled in step, so testing one of them covers the other.
    if (et.isEmpty())
        return std::nullopt;
    return L(et.join(QStringLiteral("; ")), en.join(QStringLiteral("; "))) + u'.';
}

// ---- verdicts ----------------------------------------------------------------------------------

std::optional<QString> InterfaceStatus::danteWord() const
{
    return textOf(member(aoip(), "status"));
}

std::optional<QString> InterfaceStatus::wordclockInWord() const
{
    return textOf(member(member(wordclock(), "inputStatus"), "status"));
}

// Judges an output clock in falling order of evidence: the word the station reported for it, an
// internal clock, the state of the input it follows, and last the caller's default. Only that last
// case returns known as false, which wordclockOut() uses to choose its advice.
InterfaceStatus::OutState InterfaceStatus::outState(const QString& et, const QString& en,
                                                    const QString& iface,
                                                    const std::optional<QString>& explicitWord,
                                                    IfaceHealth otherwise) const
{
    if (explicitWord)
        return {health(explicitWord), statusLine(et, en, explicitWord), true};

    const QString source = clockSource(iface);
    // An internal clock depends on no signal, so it is ok without looking at any input.
    if (source == QLatin1String("Internal48kHz") || source == QLatin1String("Internal96kHz")) {
        const QString rate =
            source == QLatin1String("Internal48kHz") ? QStringLiteral("48") : QStringLiteral("96");
        return {IfaceHealth::ok,
                L(et + QStringLiteral(": sisemine kell ") + rate + QStringLiteral(" kHz – korras"),
                  en + QStringLiteral(": Internal ") + rate + QStringLiteral(" kHz – OK")),
                true};
    }
    const auto follows = [&](IfaceHealth h, const QString& whatEt, const QString& whatEn,
                             const std::optional<QString>& word) {
        const IfaceWords state = stateWords(word);
        return OutState{h,
                        L(et + QStringLiteral(" järgib ") + whatEt + QStringLiteral(" – ") + state.et,
                          en + QStringLiteral(" follows ") + whatEn + QStringLiteral(" – ") + state.en),
                        true};
    };
    if (source == QLatin1String("Madi1In") || source == QLatin1String("Madi2In")) {
        const int card = source == QLatin1String("Madi1In") ? 1 : 2;
        const std::optional<QString> word = madiInStatus(card);
        // A followed MADI input that is not ok makes the output warn, whatever the word.
        // "NoSignal" on MADI 1 thus gives warn here, while the same word on the Word Clock input
        // below gives error, and a missing word there gives gray.
        return follows(health(word) == IfaceHealth::ok ? IfaceHealth::ok : IfaceHealth::warn,
                       madiName(card) + QStringLiteral(" sisendit"),
                       madiName(card) + QStringLiteral(" Input"), word);
    }
    if (source == QLatin1String("WordclockIn")) {
        const std::optional<QString> word = wordclockInWord();
        return follows(health(word), QStringLiteral("Word Clock sisendit"),
                       QStringLiteral("Word Clock Input"), word);
    }
    if (source == QLatin1String("AoIp")) {
        const std::optional<QString> word = danteWord();
        return follows(health(word), QStringLiteral("Dantet"), QStringLiteral("Dante"), word);
    }
    return {otherwise,
            L(et + QStringLiteral(": Output Clock allikas pole teada"),
              en + QStringLiteral(": Output Clock source unknown")),
            false};
}

IfaceState InterfaceStatus::danteIO() const
{
    const std::optional<QString> word = danteWord();
    // Use by devices and use as a clock source both count here, so a Dante fault stays visible
    // even if only an output clock depends on it.
    return rowVerdict(
        health(word), danteUsage(), statusLine(QStringLiteral("Dante IO"), QStringLiteral("Dante IO"), word),
        {QStringLiteral("Kontrolli Dante võrku ja tellimusi (subscriptions) Dante Controlleris."),
         QStringLiteral("Check the Dante network and the subscriptions in Dante Controller.")},
        {QStringLiteral("Ükski seade ega Output Clock ei kasuta Dantet – see on korras."),
         QStringLiteral("No Mobile Device or Output Clock uses Dante – this is fine.")});
}

// Returns the verdict for a card that cannot be judged, or nullopt when it is present. The
// document is tested first: no document means unknown, while a document without a module means the
// slot is empty.
std::optional<IfaceState> InterfaceStatus::madiMissing(int card) const
{
    const std::optional<JSONValue> status = madi(card);
    const QString n = QString::number(card);
    if (!status)
        return IfaceState{
            IfaceHealth::gray,
            L(QStringLiteral("MADI ") + n +
                  QStringLiteral(": olek pole teada – baasjaam ei teatanud seda (kaart võib puududa)."),
              QStringLiteral("MADI ") + n +
                  QStringLiteral(": state unknown – the base station did not report it (the card may be "
                                 "missing)."))};
    if (!hasCard(card))
        return IfaceState{IfaceHealth::gray,
                          L(QStringLiteral("MADI ") + n +
                                QStringLiteral(" kaarti pole baasjaamas – kanalid pole kasutatavad."),
                            QStringLiteral("No MADI ") + n +
                                QStringLiteral(" card in the base station – its channels cannot be used."))};
    return std::nullopt;
}

IfaceState InterfaceStatus::madiIn(int card) const
{
    if (std::optional<IfaceState> missing = madiMissing(card))
        return *missing;
    const std::optional<QString> word = madiInStatus(card);
    const IfaceHealth h = health(word);
    const QString n = QString::number(card);
    IfaceUsage usage = inUsage(QStringLiteral("Madi") + n);
    // inUsage() leaves the clock users empty, so they are added here. An input without audio
    // devices still counts as used if an output clock follows it.
    usage.clockUsers = clockUsage(QStringLiteral("Madi") + n + QStringLiteral("In")).clockUsers;
    QString first = statusLine(madiName(card) + QStringLiteral(" sisend"),
                               madiName(card) + QStringLiteral(" Input"), word);
    if (isBad(h))
        first += rateSuffix(member(member(madi(card), "inputStatus"), "sampleRateHz"));
    return rowVerdict(
        h, usage, first, inputFix(word),
        {QStringLiteral("Ükski seade ega Output Clock ei kasuta seda sisendit – see on korras."),
         QStringLiteral("No Mobile Device or Output Clock uses this input – this is fine.")});
}

// The health of the output before the usage rule: a fault stays a fault even if nothing uses the
// output. The arguments match those in madiOut(), and should change together with them; the texts
// are built but only the health is kept.
IfaceHealth InterfaceStatus::madiOutRaw(int card) const
{
    if (!hasCard(card))
        return IfaceHealth::gray;
    const std::optional<JSONValue> outputStatus = member(madi(card), "outputStatus");
    return outState(madiName(card) + QStringLiteral(" väljund"), madiName(card) + QStringLiteral(" Output"),
                    QStringLiteral("madi") + QString::number(card), outStatus(outputStatus),
                    outputStatus ? IfaceHealth::ok : IfaceHealth::gray)
        .health;
}

IfaceState InterfaceStatus::madiOut(int card) const
{
    if (std::optional<IfaceState> missing = madiMissing(card))
        return *missing;
    const std::optional<JSONValue> outputStatus = member(madi(card), "outputStatus");
    const QString iface = QStringLiteral("madi") + QString::number(card);
    const OutState out =
        outState(madiName(card) + QStringLiteral(" väljund"), madiName(card) + QStringLiteral(" Output"),
                 iface, outStatus(outputStatus), outputStatus ? IfaceHealth::ok : IfaceHealth::gray);
    // Only audio outputs count as use, since outUsage() collects no clock users.
    return rowVerdict(out.health, outUsage(iface), out.line, unstableClockAdvice(),
                      {QStringLiteral("Ükski seade ei kasuta seda väljundit – see on korras."),
                       QStringLiteral("No Mobile Device uses this output – this is fine.")});
}

IfaceState InterfaceStatus::wordclockIn() const
{
    const std::optional<QString> word = wordclockInWord();
    const IfaceHealth h = health(word);
    QString first = statusLine(QStringLiteral("Word Clock IN"), QStringLiteral("Word Clock IN"), word);
    if (isBad(h)) {
        const std::optional<JSONValue> input = member(wordclock(), "inputStatus");
        std::optional<JSONValue> rate = member(input, "sampleRateHz");
        // The rate has two possible names; the second is read only when the first is absent.
        if (!rate)
            rate = member(input, "frequencyHz");
        first += rateSuffix(rate);
    }
    const QString source = clockSource(QStringLiteral("wordclock"));
    const std::optional<IfaceWords> from = clockFrom(source);
    // Explains why a bad input does not matter. With source "Internal48kHz" the text is "The clock
    // comes from the internal 48 kHz clock, this is fine."; with an unknown source, or the input
    // itself as source, the general sentence is used.
    const IfaceWords idle =
        (from && source != QLatin1String("WordclockIn"))
            ? IfaceWords{QStringLiteral("Kell tuleb ") + from->et + QStringLiteral(", see on korras."),
                         QStringLiteral("The clock comes from ") + from->en +
                             QStringLiteral(", this is fine.")}
            : IfaceWords{
                  QStringLiteral("Ükski väljund ei võta kella Word Clock sisendist – see on korras."),
                  QStringLiteral("No output takes its clock from the Word Clock input – this is fine.")};
    // Only clock users are passed, so audio devices play no part in this row.
    return rowVerdict(h, clockUsage(QStringLiteral("WordclockIn")), first, inputFix(word), idle);
}

// Does not go through rowVerdict(), so a problem here is shown whether or not anything uses the
// output.
IfaceState InterfaceStatus::wordclockOut() const
{
    const OutState out = outState(QStringLiteral("Word Clock OUT"), QStringLiteral("Word Clock OUT"),
                                  QStringLiteral("wordclock"), outStatus(member(wordclock(), "outputStatus")),
                                  IfaceHealth::warn);
    QString tip = out.line;
    // Must be tested before isBad(): an unknown source gets warn as its default and would
    // otherwise receive the advice for an unstable clock.
    if (!out.known)
        tip += u'\n' + L("Baasjaam ei teatanud Output Clock allikat – põhjus pole teada. Vali allikas Audio "
                         "Interfaces → Word "
                         "Clock → Output Clock.",
                         "The base station did not report the Output Clock source – the reason is not known. "
                         "Choose it in Audio "
                         "Interfaces → Word Clock → Output Clock.");
    else if (isBad(out.health))
        tip += u'\n' + unstableClockAdvice().current();
    return {out.health, tip};
}

// Judges one port in the light of the other and of Dante use. Example: Primary "LinkDown",
// Secondary "LinkUp" and Dante in use gives warn, because audio still flows but redundancy is
// lost; with both down it is an error.
IfaceState InterfaceStatus::dantePort(bool primary) const
{
    const std::optional<JSONValue> record = port(primary);
    const std::optional<QString> word = portStatus(record);
    const std::optional<QString> otherWord = portStatus(port(!primary));
    const QString name = primary ? QStringLiteral("Dante Primary") : QStringLiteral("Dante Secondary");
    const IfaceHealth h = health(word);

    switch (h) {
    case IfaceHealth::ok: {
        const QString speed = portSpeed(record);
        // "LinkUp" would only repeat the words before it, so just a real speed or another link
        // text goes into the brackets.
        const QString suffix = (!speed.isEmpty() && speed != QLatin1String("LinkUp"))
                                   ? QStringLiteral(" (") + speed + u')'
                                   : QString();
        return {IfaceHealth::ok, name + L(": ühendus olemas", ": Link Up") + suffix + u'.'};
    }
    case IfaceHealth::gray:
        return {IfaceHealth::gray,
                statusLine(name, name, word) + u'\n' +
                    L("Baasjaam ei teatanud pordi olekut – põhjus pole teada.",
                      "The base station did not report the port state – the reason is not known.")};
    case IfaceHealth::warn:
        // The advice stays the same in both cases; only the level drops to gray while nothing uses
        // Dante.
        return {danteUsage().inUse() ? IfaceHealth::warn : IfaceHealth::gray,
                statusLine(name, name, word) + u'\n' +
                    L("Kontrolli võrgukaablit ja switchi porti.",
                      "Check the network cable and the switch port.")};
    case IfaceHealth::error: break;
    }

    const QString first = name + L(": Link Down – port pole ühendatud.", ": Link Down – port not connected.");
    // The user's mark is looked at before usage and the other port, so a marked Secondary stays
    // gray even when Dante is in use. The Primary has no such mark.
    if (!primary && m_danteSecondaryUnused)
        return {IfaceHealth::gray, first + u'\n' +
                                       L("Märgitud kasutamata pordiks (paremklõps muudab) – see on korras.",
                                         "Marked as not used (right-click to change) – this is fine.")};
    if (!danteUsage().inUse())
        return {IfaceHealth::gray, first + u'\n' +
                                       L("Dante pole praegu kasutusel – see on korras.",
                                         "Dante is not in use right now – this is fine.")};
    // A port whose state was not reported is gray, not ok, so it counts as no working path and the
    // result is an error.
    if (health(otherWord) != IfaceHealth::ok)
        return {
            IfaceHealth::error,
            first + u'\n' +
                L("Ükski Dante port pole ühendatud – Dante heli ei liigu. Kontrolli võrgukaableid ja "
                  "switchi.",
                  "No Dante port is connected – no Dante audio. Check the network cables and the switch.")};
    const QString other = primary ? QStringLiteral("Secondary") : QStringLiteral("Primary");
    // The hint about marking the port is added only for the Secondary, as the mark has no effect
    // on the Primary.
    const QString ending = primary ? QStringLiteral(".")
                                   : L(" või märgi paremklõpsuga „Dante Secondary pole kasutusel“.",
                                       " or right-click and mark “Dante Secondary not used”.");
    return {IfaceHealth::warn,
            first + u'\n' +
                L("Heli liigub " + other + " kaudu; redundantsus puudub. Kontrolli kaablit",
                  "Audio flows via " + other + "; no redundancy. Check the cable") +
                ending};
}
