#include "links/sennheiser/d6000/D6KCodec.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/net/SSC.h"
#include "foundation/settings/AppLanguage.h"

#include <QMap>
#include <algorithm>
#include <cmath>

D6KReplySink::~D6KReplySink() = default;
void D6KReplySink::nameReported(const QString&) {}
void D6KReplySink::errorsReported(const JSONValue&) {}
void D6KReplySink::limitsReported(const JSONValue&) {}
void D6KReplySink::meterIntervalGranted(qint64) {}
void D6KReplySink::metersRead(qsizetype) {}
void D6KReplySink::counterReported(int, qint64) {}
void D6KReplySink::banksReported(int, const JSONValue&) {}
void D6KReplySink::syncEnded(int, const QString&) {}
void D6KReplySink::scanReported(int, const JSONValue&) {}
void D6KReplySink::walkTestReported(int, const JSONValue&) {}

namespace {

/// The member under key, else the first whose name matches with its blanks
/// removed; read in place.
const JSONValue* fieldOf(const JSONValue& value, const QString& key)
{
    return SSC::field(value, key);
}

QStringList textElements(const JSONValue& array)
{
    QStringList texts;
    if (const JSONValue::Array* elements = array.elements()) {
        for (const JSONValue& element : *elements) {
            if (element.isString())
                texts.append(*element.stringValue());
        }
    }
    return texts;
}

void readText(const std::optional<JSONValue>& value, QString& field)
{
    if (value && value->isString())
        field = *value->stringValue();
}

void readText(const std::optional<JSONValue>& value, std::optional<QString>& field)
{
    if (value && value->isString())
        field = *value->stringValue();
}

void readFlag(const std::optional<JSONValue>& value, std::optional<bool>& field)
{
    if (value && value->isBool())
        field = *value->boolValue();
}

void readInt(const std::optional<JSONValue>& value, std::optional<qint64>& field)
{
    if (!value)
        return;
    if (const auto number = value->intValue())
        field = number;
}

/// A meter value: a number or a numeric text, anything else 0.
double meterValue(const JSONValue& value)
{
    return value.doubleValue().value_or(0.0);
}

/// The nine fields of one meter row; `at(n)` gives value n (0-based).
template<class At> void readMeterRow(D6KChannel& channel, At at)
{
    channel.rf1Dbm = (at(0) - 255) * 0.5;
    channel.rf1Peak = at(1) != 0;
    channel.rf2Dbm = (at(2) - 255) * 0.5;
    channel.rf2Peak = at(3) != 0;
    channel.div1 = at(4) != 0;
    channel.div2 = at(5) != 0;
    // The fraction dropped; a value no integer can hold is no reading.
    const double lqi = std::trunc(at(6));
    channel.lqi = std::isfinite(lqi) && std::abs(lqi) < 9.0e18 ? std::optional(qint64(lqi)) : std::nullopt;
    channel.afDbfs = (at(7) + 1) * 0.5 - 128;
    channel.afPeak = at(8) != 0;
}

void readDevice(const JSONValue& device, D6KReceiver& receiver, D6KReplySink& sink)
{
    if (const auto name = D6KParse::field(device, QStringLiteral("name")); name && name->isString()) {
        receiver.name = *name->stringValue();
        sink.nameReported(receiver.name);
    }
    const auto identity = D6KParse::field(device, QStringLiteral("identity"));
    readText(D6KParse::field(identity, QStringLiteral("product")), receiver.product);
    readText(D6KParse::field(identity, QStringLiteral("version")), receiver.firmware);

    const auto network = D6KParse::field(device, QStringLiteral("network"));
    // The address is shown only; the link keeps the endpoint it was made with.
    if (network && network->isObject()) {
        if (const auto exact = (*network)["ipv4"]) {
            if (const auto address = (*exact)["ipaddr"];
                address && address->isString() && !address->stringValue()->isEmpty())
                receiver.host = *address->stringValue();
        }
    }
    const auto ipv4 = D6KParse::field(network, QStringLiteral("ipv4"));
    D6KNetwork& net = receiver.net;
    readFlag(D6KParse::field(ipv4, QStringLiteral("auto")), net.autoAddress);
    readFlag(D6KParse::field(ipv4, QStringLiteral("mdns")), net.mdns);
    readText(D6KParse::field(ipv4, QStringLiteral("static_ipaddr")), net.staticIP);
    readText(D6KParse::field(ipv4, QStringLiteral("static_netmask")), net.staticMask);
    readText(D6KParse::field(ipv4, QStringLiteral("static_gateway")), net.staticGateway);
    readText(D6KParse::field(ipv4, QStringLiteral("netmask")), net.netmask);
    readText(D6KParse::field(ipv4, QStringLiteral("gateway")), net.gateway);
    const auto dante = D6KParse::field(network, QStringLiteral("ipv4_dante"));
    readFlag(D6KParse::field(dante, QStringLiteral("auto")), net.danteAuto);
    readText(D6KParse::field(dante, QStringLiteral("ipaddr")), net.danteIP);
    readText(D6KParse::field(dante, QStringLiteral("netmask")), net.danteMask);
    readText(D6KParse::field(dante, QStringLiteral("gateway")), net.danteGateway);
}

void readAudio(const JSONValue& audio, D6KReceiver& receiver)
{
    for (int position = 1; position <= 2 && position <= receiver.channels.size(); ++position) {
        const auto level = D6KParse::field(D6KParse::field(audio, QStringLiteral("out%1").arg(position)),
                                           QStringLiteral("level_db"));
        readInt(level, receiver.channels[position - 1].afOutDb);
    }
}

void readSys(const JSONValue& sys, D6KReceiver& receiver, D6KReplySink& sink)
{
    readInt(D6KParse::field(sys, QStringLiteral("clock")), receiver.clock);
    readText(D6KParse::field(sys, QStringLiteral("clock_frequency_measured")), receiver.clockMeasured);
    readInt(D6KParse::field(sys, QStringLiteral("brightness")), receiver.brightness);
    const auto dante = D6KParse::field(sys, QStringLiteral("dante"));
    if (const auto version = D6KParse::field(dante, QStringLiteral("version")))
        receiver.danteVersion = D6KParse::text(*version);
    if (const auto name = D6KParse::field(dante, QStringLiteral("name")))
        receiver.danteName = D6KParse::text(*name);
    readFlag(D6KParse::field(sys, QStringLiteral("booster")), receiver.booster);
    if (const auto counter = D6KParse::field(sys, QStringLiteral("wsm_master_cnt")))
        if (const auto value = counter->intValue())
            sink.counterReported(0, *value);
}

void readRx(const JSONValue& rx, int index, D6KReceiver& receiver, D6KReplySink& sink)
{
    if (index < 0 || index >= receiver.channels.size())
        return;
    const int number = index + 1;
    D6KChannel& channel = receiver.channels[index];
    if (const auto freq = D6KParse::field(rx, QStringLiteral("freq")); freq && freq->isObject())
        sink.banksReported(number, *freq);

    readText(D6KParse::field(rx, QStringLiteral("name")), channel.name);
    readInt(D6KParse::field(rx, QStringLiteral("carrier")), channel.carrierKHz);
    if (const auto active = D6KParse::field(rx, QStringLiteral("active_bank_channel"))) {
        if (const JSONValue::Array* elements = active->elements()) {
            channel.bank = !elements->isEmpty() && elements->first().isString()
                               ? std::optional(*elements->first().stringValue())
                               : std::nullopt;
            channel.bankChannel = elements->size() < 2 ? std::nullopt : elements->at(1).intValue();
        }
    }
    readFlag(D6KParse::field(rx, QStringLiteral("audio_mute")), channel.mute);
    readFlag(D6KParse::field(rx, QStringLiteral("encryption")), channel.encryption);
    readInt(D6KParse::field(rx, QStringLiteral("testtone")), channel.testtone);
    if (const auto warnings = D6KParse::field(rx, QStringLiteral("active_warnings"));
        warnings && warnings->isArray())
        channel.warnings = textElements(*warnings);
    if (const auto status = D6KParse::field(rx, QStringLiteral("active_status"));
        status && status->isArray()) {
        const QStringList previous = channel.status;
        channel.status = textElements(*status);
        // The first list a channel reports is its state, not a sync that just ended.
        if (!previous.isEmpty() && channel.status != previous) {
            if (const auto text = D6KCodec::syncResultText(channel.status, channel.displayName()))
                sink.syncEnded(number, *text);
        }
    }

    const auto skx = D6KParse::field(rx, QStringLiteral("skx"));
    const std::pair<const char*, QString D6KChannel::*> skxTexts[] = {
        {"type", &D6KChannel::txType},
        {"name", &D6KChannel::txName},
        {"lowcut", &D6KChannel::txLowcut},
        {"gain", &D6KChannel::txGain},
        {"display", &D6KChannel::txDisplay},
        {"capsule", &D6KChannel::txCapsule},
        {"cable_emulation", &D6KChannel::txCableEmulation},
        {"autolock", &D6KChannel::txAutolock},
    };
    for (const auto& [key, field] : skxTexts) {
        if (const auto value = D6KParse::field(skx, QString::fromLatin1(key)))
            channel.*field = D6KParse::text(*value);
    }
    if (const auto battery = D6KParse::field(skx, QStringLiteral("battery"))) {
        if (const JSONValue::Array* elements = battery->elements()) {
            if (elements->isEmpty()) {
                channel.txBattery.reset();
                channel.txRuntime.reset();
            } else {
                channel.txBattery = elements->first().stringValue();
                channel.txRuntime = elements->size() > 1 ? elements->at(1).stringValue() : std::nullopt;
            }
        }
    }

    if (const auto sync = D6KParse::field(rx, QStringLiteral("sync_settings"))) {
        readInt(D6KParse::field(sync, QStringLiteral("gain")), channel.syncGain);
        readInt(D6KParse::field(sync, QStringLiteral("low_cut_frequency")), channel.syncLowCut);
        if (sync->isObject())
            D6KCodec::readSyncExtras(*sync, channel);
    }
    if (const auto counter = D6KParse::field(rx, QStringLiteral("wsm_master_cnt")))
        if (const auto value = counter->intValue())
            sink.counterReported(number, *value);

    if (const auto scan = D6KParse::field(rx, QStringLiteral("scan")))
        sink.scanReported(number, *scan);
    if (const auto walk = D6KParse::field(rx, QStringLiteral("walktest")))
        sink.walkTestReported(number, *walk);
}

void readMetersOf(const JSONValue& mm, D6KReceiver& receiver, D6KReplySink& sink)
{
    qsizetype rows = 0;
    if (D6KCodec::readMeters(mm, receiver, rows))
        sink.metersRead(rows);
}

/// One tree of a subscription's answer: read like a reply but for "device"
/// and "audio", which no subscription asks for.
void readSubscribed(const JSONValue& element, D6KReceiver& receiver, D6KReplySink& sink)
{
    if (!element.isObject())
        return;
    if (fieldOf(element, QStringLiteral("mm"))) {
        // The receiver may grant a slower meter rate than asked.
        const JSONValue* terms = element.member(QStringLiteral("#"));
        const JSONValue* min = terms ? terms->member(QStringLiteral("min")) : nullptr;
        if (const auto granted = min ? min->intValue() : std::nullopt)
            sink.meterIntervalGranted(*granted);
    }
    for (const auto& [key, value] : element.members()) {
        if (key == u"#")
            continue;
        const QString name = TextBlanks::spacesAndTabsTrimmed(key);
        if (name == u"mm")
            readMetersOf(value, receiver, sink);
        else if (name == u"rx1")
            readRx(value, 0, receiver, sink);
        else if (name == u"rx2")
            readRx(value, 1, receiver, sink);
        else if (name == u"sys")
            readSys(value, receiver, sink);
    }
}

void readOsc(const JSONValue& osc, D6KReceiver& receiver, D6KReplySink& sink)
{
    if (!osc.isObject())
        return;
    if (const JSONValue* error = osc.member(QStringLiteral("error")))
        sink.errorsReported(*error);
    if (const JSONValue* limits = osc.member(QStringLiteral("limits")))
        sink.limitsReported(*limits);
    const JSONValue* state = osc.member(QStringLiteral("state"));
    const JSONValue* subscribed = state ? state->member(QStringLiteral("subscribe")) : nullptr;
    if (const JSONValue::Array* elements = subscribed ? subscribed->elements() : nullptr) {
        for (const JSONValue& element : *elements)
            readSubscribed(element, receiver, sink);
    }
}

/// The usual labels of the clock values the receivers number 1 to 4.
std::optional<QString> fixedClockLabel(qint64 value)
{
    switch (value) {
    case 1: return QStringLiteral("Internal 48 kHz");
    case 2: return QStringLiteral("Internal 96 kHz");
    case 3: return QStringLiteral("External");
    case 4: return QStringLiteral("Internal MAN");
    default: return std::nullopt;
    }
}

/// A number a receiver reported for a limit, cut towards zero; the fallback
/// when it is absent, not finite or beyond any kHz or length it could mean.
qint64 wholeLimit(std::optional<double> value, qint64 fallback)
{
    return value && std::isfinite(*value) && std::abs(*value) < 1e15 ? static_cast<qint64>(*value) : fallback;
}

QString channelNode(int channel)
{
    return QStringLiteral("rx") + QString::number(channel);
}

QList<QStringList> splitPaths(std::initializer_list<const char*> paths)
{
    QList<QStringList> list;
    for (const char* path : paths)
        list.append(QString::fromLatin1(path).split(u'/'));
    return list;
}

void collectLeaves(const JSONValue& value, const QString& prefix, QStringList& into)
{
    if (!value.isObject() || value.members().empty()) {
        into.append(prefix);
        return;
    }
    for (const auto& [key, member] : value.members())
        collectLeaves(member, prefix.isEmpty() ? key : prefix + u'/' + key, into);
}

/// The tree without the path; members that lose their last member go too.
JSONValue withoutPath(const JSONValue& tree, const QStringList& path, qsizetype at)
{
    if (at >= path.size() || !tree.isObject())
        return tree;
    const JSONValue* member = tree.member(path.at(at));
    if (!member)
        return tree;
    JSONValue::Object object = *tree.objectValue();
    if (at + 1 == path.size()) {
        object.remove(path.at(at));
    } else {
        const JSONValue inner = withoutPath(*member, path, at + 1);
        if (inner.isObject() && inner.members().empty() && !member->members().empty())
            object.remove(path.at(at));
        else
            object.insert(path.at(at), inner);
    }
    return JSONValue(object);
}

} // namespace

namespace D6KCodec {

// ---- replies -------------------------------------------------------------------------------

bool read(const JSONValue& reply, D6KReceiver& receiver, D6KReplySink& sink)
{
    if (!reply.isObject())
        return false;
    for (const auto& [key, value] : reply.members()) {
        const QString name = TextBlanks::spacesAndTabsTrimmed(key);
        if (name == u"osc")
            readOsc(value, receiver, sink);
        else if (name == u"device")
            readDevice(value, receiver, sink);
        else if (name == u"audio")
            readAudio(value, receiver);
        else if (name == u"sys")
            readSys(value, receiver, sink);
        else if (name == u"mm")
            readMetersOf(value, receiver, sink);
        else if (name == u"rx1")
            readRx(value, 0, receiver, sink);
        else if (name == u"rx2")
            readRx(value, 1, receiver, sink);
    }
    return true;
}

bool readMeters(const JSONValue& mm, D6KReceiver& receiver, qsizetype& rows)
{
    const JSONValue::Array* values = mm.elements();
    rows = 0;
    if (!values)
        return false;
    const qsizetype channels = std::min<qsizetype>(2, receiver.channels.size());
    const bool nested = !values->isEmpty() && values->first().isArray();
    const bool flat = !nested && values->size() >= 18;
    rows = nested ? std::min<qsizetype>(channels, values->size()) : flat ? channels : 0;
    for (qsizetype row = 0; row < rows; ++row) {
        D6KChannel& channel = receiver.channels[row];
        if (nested) {
            const JSONValue::Array* cells = values->at(row).elements();
            if (cells && cells->size() >= 9)
                readMeterRow(channel, [cells](int n) { return meterValue(cells->at(n)); });
        } else {
            readMeterRow(channel, [values, row](int n) { return meterValue(values->at(row * 9 + n)); });
        }
    }
    return true;
}

void readBanks(const JSONValue& freq, QMap<QString, QMap<qint64, qint64>>& table)
{
    for (const auto& [bankKey, bank] : freq.members()) {
        const QString name = TextBlanks::spacesAndTabsTrimmed(bankKey).toLower();
        QMap<qint64, qint64>& channels = table[name];
        for (const auto& [channelKey, kHz] : bank.members()) {
            bool ok = false;
            const qint64 number = TextBlanks::spacesAndTabsTrimmed(channelKey).toLongLong(&ok);
            if (!ok)
                continue;
            if (const auto value = kHz.intValue())
                channels.insert(number, *value);
        }
    }
}

std::optional<bool> flag(const JSONValue& value, const QString& key)
{
    const auto member = D6KParse::field(value, key);
    if (!member)
        return std::nullopt;
    if (member->isBool())
        return member->boolValue();
    if (!member->isNumber() && !member->isString())
        return std::nullopt;
    const auto number = member->intValue();
    if (!number)
        return std::nullopt;
    return *number != 0;
}

void readSyncExtras(const JSONValue& settings, D6KChannel& channel)
{
    auto readNumber = [&settings](const char* key, std::optional<qint64>& field) {
        if (const auto member = D6KParse::field(settings, QString::fromLatin1(key)))
            if (const auto number = member->intValue())
                field = number;
    };
    auto readSwitch = [&settings](const char* key, std::optional<bool>& field) {
        if (const auto value = flag(settings, QString::fromLatin1(key)))
            field = value;
    };
    readNumber("display", channel.syncDisplay);
    readNumber("cable_emulation", channel.syncCableEmulation);
    readNumber("auto_lock", channel.syncAutoLock);
    readSwitch("ignore_gain", channel.syncIgnoreGain);
    readSwitch("ignore_low_cut_frequency", channel.syncIgnoreLowCut);
    readSwitch("ignore_display", channel.syncIgnoreDisplay);
    readSwitch("ignore_cable_emulation", channel.syncIgnoreCableEmulation);
    readSwitch("ignore_auto_lock", channel.syncIgnoreAutoLock);
}

std::optional<QString> syncResultText(const QStringList& status, const QString& channelName)
{
    if (status.isEmpty())
        return std::nullopt;
    const QString& first = status.first();
    const bool ok = first == u"SyncOK";
    if (!ok && first != u"SyncFail")
        return std::nullopt;
    const QString second = status.size() > 1 ? status.at(1) : QStringLiteral("None");
    QString text;
    if (second == u"SyncResultACK")
        text = QStringLiteral("Sync OK");
    else if (second == u"SyncResultAdapted")
        text = L("Sync OK – saatja kohandas mõne seade (nt Low cut)",
                 "Sync OK – the transmitter adapted a setting (e.g. low cut)");
    else if (second == u"SyncResultNACK")
        text = L("Sync ebaõnnestus", "Sync failed");
    else if (second == u"SyncResultFreqRejected")
        text = L("Frequency Rejected – sagedus ei sobi saatja sagedusalasse",
                 "Frequency Rejected – the frequency is outside the transmitter's range");
    else if (second == u"SyncResultIncompatibleTx")
        text = L("Unsupported – saatja ei toeta seadeid (nt krüpteering)",
                 "Unsupported – the transmitter does not support the settings (e.g. encryption)");
    else if (second == u"SyncResultCancelled")
        text = L("Sync katkestati", "Sync cancelled");
    else if (second == u"SyncResultTimeout")
        text = L("Sync Timeout – hoia saatja IR-akent vastuvõtja vastas",
                 "Sync Timeout – hold the transmitter's IR window facing the receiver");
    else
        text = ok ? QStringLiteral("Sync OK") : L("Sync ebaõnnestus", "Sync failed");
    return channelName + QStringLiteral(": ") + text;
}

// ---- limits --------------------------------------------------------------------------------

std::optional<D6KLimit> limit(const Limits& limits, const QString& path)
{
    if (const auto it = limits.constFind(path); it != limits.cend())
        return it.value();
    // Some descriptions are asked of the first channel only.
    if (path.startsWith(u"rx2/")) {
        if (const auto it = limits.constFind(QStringLiteral("rx1/") + path.mid(4)); it != limits.cend())
            return it.value();
    }
    return std::nullopt;
}

CarrierRange carrierRange(const Limits& limits, const QString& node)
{
    const std::optional<D6KLimit> described = limit(limits, node + QStringLiteral("/carrier"));
    CarrierRange range;
    const qint64 lo = wholeLimit(described ? described->min : std::nullopt, range.lowKHz);
    const qint64 hi = wholeLimit(described ? described->max : std::nullopt, range.highKHz);
    range.lowKHz = std::min(lo, hi);
    range.highKHz = std::max(lo, hi);
    range.stepKHz = std::max<qint64>(1, wholeLimit(described ? described->inc : std::nullopt, range.stepKHz));
    return range;
}

bool validCarrier(const Limits& limits, int channel, qint64 kHz)
{
    const std::optional<D6KLimit> described =
        limit(limits, channelNode(channel) + QStringLiteral("/carrier"));
    const CarrierRange defaults;
    const qint64 lowest = wholeLimit(described ? described->min : std::nullopt, defaults.lowKHz);
    const qint64 highest = wholeLimit(described ? described->max : std::nullopt, defaults.highKHz);
    const qint64 step =
        std::max<qint64>(1, wholeLimit(described ? described->inc : std::nullopt, defaults.stepKHz));
    // Bounds reported the wrong way round admit nothing.
    return kHz >= lowest && kHz <= highest && kHz % step == 0;
}

CarrierRange coordinationRange(const CarrierRange& reported)
{
    // One receiver reporting nonsense must not stall a coordination run.
    static constexpr qint64 kLowestKHz = 30000;
    static constexpr qint64 kHighestKHz = 6000000;
    static constexpr qint64 kMostCandidates = 100000;
    const bool sane = reported.lowKHz >= kLowestKHz && reported.highKHz <= kHighestKHz &&
                      (reported.highKHz - reported.lowKHz) / reported.stepKHz < kMostCandidates;
    return sane ? reported : CarrierRange{};
}

std::optional<qint64> nameLimit(const Limits& limits, int channel)
{
    const std::optional<D6KLimit> described = limit(limits, channelNode(channel) + QStringLiteral("/name"));
    if (!described)
        return std::nullopt;
    const qint64 max = wholeLimit(described->max, 0);
    return max > 0 ? std::optional(max) : std::nullopt;
}

QList<ClockOption> clockOptions(const Limits& limits)
{
    const auto described = limits.constFind(QStringLiteral("sys/clock"));
    QList<qint64> values;
    if (described != limits.cend() && described->options) {
        for (const JSONValue& option : *described->options) {
            if (!option.isNumber() && !option.isString())
                continue;
            if (const std::optional<qint64> value = option.intValue())
                values.append(*value);
        }
    }
    QList<ClockOption> out;
    if (values.isEmpty()) {
        for (qint64 value = 1; value <= 4; ++value)
            out.append({value, *fixedClockLabel(value)});
        return out;
    }
    const QStringList descriptions = described->optionDesc.value_or(QStringList{});
    for (qsizetype i = 0; i < values.size(); ++i) {
        const qint64 value = values.at(i);
        // A blank description would offer a choice with nothing to read: it is labelled as undescribed.
        const bool labelled = i < descriptions.size() && !descriptions.at(i).trimmed().isEmpty();
        out.append(
            {value, labelled ? descriptions.at(i) : fixedClockLabel(value).value_or(QString::number(value))});
    }
    return out;
}

// ---- requests ------------------------------------------------------------------------------

QList<QStringList> pollPaths()
{
    static const QList<QStringList> fixed = [] {
        QList<QStringList> list = splitPaths(
            {"device/name", "device/identity/product", "device/identity/version", "device/network/ether/macs",
             "device/network/ipv4/ipaddr", "audio/out1/level_db", "audio/out2/level_db", "sys/clock",
             "sys/booster", "sys/wsm_master_cnt", "sys/clock_frequency_measured", "sys/brightness",
             "sys/dante/version", "sys/dante/name"});
        QList<QStringList> leaves = splitPaths({"name",
                                                "carrier",
                                                "active_bank_channel",
                                                "audio_mute",
                                                "encryption",
                                                "testtone",
                                                "active_warnings",
                                                "active_status",
                                                "wsm_master_cnt",
                                                "skx/type",
                                                "skx/name",
                                                "skx/lowcut",
                                                "skx/gain",
                                                "skx/display",
                                                "skx/capsule",
                                                "skx/cable_emulation",
                                                "skx/battery",
                                                "skx/autolock",
                                                "sync_settings/gain",
                                                "sync_settings/low_cut_frequency"});
        leaves += syncExtraLeaves();
        for (const QString& rx : {QStringLiteral("rx1"), QStringLiteral("rx2")}) {
            for (const QStringList& leaf : std::as_const(leaves))
                list.append(QStringList{rx} + leaf);
        }
        return list;
    }();
    static const QList<QStringList> network = [] {
        QList<QStringList> list;
        for (const char* leaf :
             {"auto", "mdns", "static_ipaddr", "static_netmask", "static_gateway", "netmask", "gateway"})
            list.append({QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ipv4"),
                         QString::fromLatin1(leaf)});
        for (const char* leaf : {"auto", "ipaddr", "netmask", "gateway"})
            list.append({QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ipv4_dante"),
                         QString::fromLatin1(leaf)});
        return list;
    }();
    if (!SystemFeature(SystemFeature::d6kNetwork).isOn())
        return fixed;
    return fixed + network;
}

const QList<QStringList>& syncExtraLeaves()
{
    static const QList<QStringList> leaves = [] {
        QList<QStringList> list;
        for (const char* leaf :
             {"display", "cable_emulation", "auto_lock", "ignore_gain", "ignore_low_cut_frequency",
              "ignore_display", "ignore_cable_emulation", "ignore_auto_lock"})
            list.append({QStringLiteral("sync_settings"), QString::fromLatin1(leaf)});
        return list;
    }();
    return leaves;
}

const QList<QStringList>& syncSkxLeaves()
{
    static const QList<QStringList> leaves = [] {
        QList<QStringList> list;
        for (const char* leaf : {"gain", "lowcut", "display", "cable_emulation", "autolock"})
            list.append({QStringLiteral("skx"), QString::fromLatin1(leaf)});
        return list;
    }();
    return leaves;
}

JSONValue::Object leafTree(const QList<QStringList>& paths)
{
    JSONValue::Object tree;
    for (const QStringList& path : paths)
        SSC::insert(path, JSONValue(), tree);
    return tree;
}

JSONValue subscribeMessage(const JSONValue::Object& tree, const JSONValue& options)
{
    return SSC::subscribeMessage(tree, options);
}

QList<JSONValue> valueSubscriptions(const QSet<QString>& unsupported)
{
    static const QList<QStringList> channelLeaves = [] {
        QList<QStringList> leaves = splitPaths({"audio_mute", "active_warnings", "active_status",
                                                "wsm_master_cnt", "skx/battery", "skx/name", "skx/type"});
        leaves += syncSkxLeaves();
        return leaves;
    }();
    const JSONValue options = JSONValue::object(
        {{QStringLiteral("count"), JSONValue(1000)}, {QStringLiteral("lifetime"), JSONValue(12)}});
    QList<JSONValue> messages;
    for (const QString& rx : {QStringLiteral("rx1"), QStringLiteral("rx2")}) {
        QList<QStringList> paths;
        for (const QStringList& leaf : channelLeaves) {
            const QStringList path = QStringList{rx} + leaf;
            if (!unsupported.contains(path.join(u'/')))
                paths.append(path);
        }
        if (!paths.isEmpty())
            messages.append(subscribeMessage(leafTree(paths), options));
    }
    if (!unsupported.contains(QStringLiteral("sys/wsm_master_cnt")))
        messages.append(
            subscribeMessage(leafTree({{QStringLiteral("sys"), QStringLiteral("wsm_master_cnt")}}), options));
    return messages;
}

JSONValue meterSubscription(qint64 intervalMs)
{
    // At least twice the intervals of the 15 s lifetime.
    const qint64 interval = std::max<qint64>(1, intervalMs);
    const JSONValue options = JSONValue::object(
        {{QStringLiteral("min"), JSONValue(interval)},
         {QStringLiteral("max"), JSONValue(interval)},
         {QStringLiteral("count"), JSONValue(std::max<qint64>(1000, 2 * (15000 / interval)))},
         {QStringLiteral("lifetime"), JSONValue(15)}});
    return subscribeMessage({{QStringLiteral("mm"), JSONValue()}}, options);
}

JSONValue meterRead()
{
    return JSONValue::object({{QStringLiteral("mm"), JSONValue()}});
}

QList<JSONValue> poll(const QSet<QString>& unsupported, bool split)
{
    QList<QStringList> paths;
    for (const QStringList& path : pollPaths()) {
        if (!unsupported.contains(path.join(u'/')))
            paths.append(path);
    }
    QList<JSONValue> messages;
    if (split) {
        for (const QStringList& path : std::as_const(paths))
            messages.append(JSONValue(leafTree({path})));
        return messages;
    }
    QMap<QString, QList<QStringList>> groups;
    for (const QStringList& path : std::as_const(paths))
        groups[path.first()].append(path);
    for (const QList<QStringList>& group : std::as_const(groups))
        messages.append(JSONValue(leafTree(group)));
    return messages;
}

QList<JSONValue> limitsQuestions()
{
    static const QList<QStringList> paths = splitPaths(
        {"rx1/carrier", "rx2/carrier", "rx1/name", "rx2/name", "audio/out1/level_db", "audio/out2/level_db",
         "rx1/sync_settings/gain", "rx1/sync_settings/low_cut_frequency", "device/name", "sys/clock"});
    QList<JSONValue> messages;
    for (const QStringList& path : paths)
        messages.append(JSONValue::object(
            {{QStringLiteral("osc"),
              JSONValue::object(
                  {{QStringLiteral("limits"), JSONValue::array({JSONValue(leafTree({path}))})}})}}));
    return messages;
}

JSONValue tree(const QStringList& path, const JSONValue& value)
{
    JSONValue::Object tree;
    SSC::insert(path, value, tree);
    return JSONValue(tree);
}

// ---- written values read back --------------------------------------------------------------

QStringList leafPaths(const JSONValue& tree)
{
    QStringList paths;
    if (tree.isObject()) {
        for (const auto& [key, member] : tree.members())
            collectLeaves(member, key, paths);
    }
    return paths;
}

std::optional<JSONValue> reported(const JSONValue& reply, const QStringList& path)
{
    std::optional<JSONValue> found = SSC::value(path, reply);
    const JSONValue* osc = reply.member(QStringLiteral("osc"));
    const JSONValue* state = osc ? osc->member(QStringLiteral("state")) : nullptr;
    const JSONValue* subscribed = state ? state->member(QStringLiteral("subscribe")) : nullptr;
    if (const JSONValue::Array* elements = subscribed ? subscribed->elements() : nullptr) {
        // A subscription's answer is read after the direct members of "device" … "mm".
        for (const JSONValue& element : *elements) {
            if (auto value = SSC::value(path, element))
                found = std::move(value);
        }
    }
    return found;
}

JSONValue without(const JSONValue& reply, const QList<QStringList>& paths)
{
    JSONValue out = reply;
    for (const QStringList& path : paths)
        out = withoutPath(out, path, 0);
    const JSONValue* osc = out.member(QStringLiteral("osc"));
    const JSONValue* state = osc ? osc->member(QStringLiteral("state")) : nullptr;
    const JSONValue* subscribed = state ? state->member(QStringLiteral("subscribe")) : nullptr;
    if (const JSONValue::Array* elements = subscribed ? subscribed->elements() : nullptr) {
        JSONValue::Array kept;
        for (const JSONValue& element : *elements) {
            JSONValue trimmed = element;
            for (const QStringList& path : paths)
                trimmed = withoutPath(trimmed, path, 0);
            kept.append(trimmed);
        }
        JSONValue::Object object = *out.objectValue();
        JSONValue::Object oscObject = *osc->objectValue();
        JSONValue::Object stateObject = *state->objectValue();
        stateObject.insert(QStringLiteral("subscribe"), JSONValue(kept));
        oscObject.insert(QStringLiteral("state"), JSONValue(stateObject));
        object.insert(QStringLiteral("osc"), JSONValue(oscObject));
        out = JSONValue(object);
    }
    return out;
}

} // namespace D6KCodec
