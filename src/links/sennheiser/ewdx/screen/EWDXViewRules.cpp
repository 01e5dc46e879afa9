/*
 * Turns channel, receiver, discovery and log records into the texts, choices and states shown by
 * the EW-DX strips, inspector, bars, page and log, and turns typed text back into values. The
 * functions keep no state and send nothing: they work from their arguments, and texts that differ
 * by language go through L as an Estonian and English pair. A value that is missing becomes an en
 * dash where a row or label must stay, and nullopt where the caller can leave the item out.
 */
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXManager.h"

#include <cmath>

namespace {

// Marks a missing value, so that it cannot be mistaken for zero or for an empty field.
const QChar kEwdxDash(0x2013);

QString ewdxDashed(const QString& text)
{
    return text.isEmpty() ? QString(kEwdxDash) : text;
}

// A missing object and a value that yields no string both end as an empty string. Callers cannot
// tell the two apart, and ewdxDashed shows the same dash for both.
QString ewdxString(const std::optional<JSONObject>& object, const QString& key)
{
    return object ? object->value(key).stringValue().value_or(QString()) : QString();
}

} // namespace

// ---- strip -------------------------------------------------------------------------------------

namespace EWDXStripRules {

// A receiver without a record counts as offline.
bool online(const std::optional<EWDXDevice>& device)
{
    return device && device->online;
}

// One NoLink among the warnings is enough for 2, any other set gives 1, and the text lists them
// all: AfPeak with NoLink gives 2 and "AfPeak, NoLink".
std::optional<StripAlert> alert(const EWDXChannel& channel)
{
    if (channel.warnings.isEmpty())
        return std::nullopt;
    return StripAlert{channel.warnings.contains(QStringLiteral("NoLink")) ? 2 : 1,
                      channel.warnings.join(QStringLiteral(", "))};
}

// Reads the same list as alert, so a peak shows in both places.
bool afClip(const EWDXChannel& channel)
{
    return channel.warnings.contains(QStringLiteral("AfPeak"));
}

QString statusTip(const EWDXChannel& channel, const std::optional<EWDXDevice>& device)
{
    // The label is the receiver's name, else its host, else the channel's deviceId when there is
    // no record at all. Being offline is not spelled out; the tip just lacks the online ending.
    QString label = channel.deviceId;
    if (device)
        label = device->name.isEmpty() ? device->host : device->name;
    QString tip = label + QStringLiteral(" · CH ") + QString::number(channel.index + 1);
    if (online(device))
        tip += QStringLiteral(" – online");
    return tip;
}

std::optional<TxGlyph> txGlyph(const EWDXChannel& channel)
{
    if (!channel.tx)
        return std::nullopt;
    const QString type = ewdxString(channel.tx, QStringLiteral("type"));
    // SKM and SKP both contain SK, so SKP has to be excluded by name, while SKM passes and is told
    // apart on the next line. "SKM_S" gives a handheld labelled "SKM S"; an SKP type, an unknown
    // one or an empty one falls through to the waves glyph without a label.
    if (type.contains(QLatin1String("SK")) && !type.contains(QLatin1String("SKP"))) {
        return TxGlyph{type.contains(QLatin1String("SKM")) ? TxGlyph::handheld : TxGlyph::bodypack,
                       QString(type).replace(u'_', u' ')};
    }
    return TxGlyph{TxGlyph::waves, QString()};
}

QString frequencyText(const std::optional<qint64>& kHz)
{
    if (!kHz)
        return QString(kEwdxDash) + QStringLiteral(" MHz");
    // 548325 becomes "548.325 MHz". asprintf ignores the locale, so the decimal sign stays a dot
    // in either language.
    return QString::asprintf("%.3f MHz", double(*kHz) / 1000.0);
}

QString rfTip(const EWDXChannel& channel)
{
    QString tip = L("RF tase ", "RF level ") +
                  (channel.rssi ? QString::asprintf("%.0f dBm", *channel.rssi) : QString(kEwdxDash));
    // Any diversity value other than 1 or 2 leaves the antenna out of the tip.
    if (channel.diversity == 1)
        tip += L(" · antenn A", " · antenna A");
    else if (channel.diversity == 2)
        tip += L(" · antenn B", " · antenna B");
    return tip;
}

namespace {

// Blanks are removed before comparing, so "Primary Cell" and "PrimaryCell" both match; upper and
// lower case still count. The removal works on a copy because remove changes the string in place.
bool ewdxPrimaryCell(const EWDXChannel& channel)
{
    return channel.batteryType && QString(*channel.batteryType).remove(u' ') == QLatin1String("PrimaryCell");
}

} // namespace

std::optional<QString> batteryRuntime(const EWDXChannel& channel)
{
    // Tested before the minutes, so a primary cell shows AA even if a runtime is present.
    if (ewdxPrimaryCell(channel))
        return QStringLiteral("AA");
    if (channel.batteryMinutes) {
        const qint64 minutes = *channel.batteryMinutes;
        // 125 minutes give "2:05": the minutes are padded to two digits, the hours are not and may
        // pass 24.
        return QString::asprintf("%lld:%02lld", static_cast<long long>(minutes / 60),
                                 static_cast<long long>(minutes % 60));
    }
    return std::nullopt;
}

QString batteryTip(const EWDXChannel& channel)
{
    // Uses the same test as batteryRuntime, so this explanation appears exactly when the strip
    // shows AA.
    if (ewdxPrimaryCell(channel))
        return L("AA patareid – EW-DX näitab kestvust ainult BA 70 akuga",
                 "AA batteries – EW-DX shows the runtime only with the BA 70 battery pack");
    return L("Saatja aku: protsent ja järelejäänud aeg (BA 70)",
             "Transmitter battery: percent and remaining time (BA 70)");
}

std::optional<QString> syncTip(const EWDXChannel& channel)
{
    const QStringList mismatches = channel.syncMismatches();
    if (mismatches.isEmpty())
        return std::nullopt;
    return L("Erineb saatjas: ", "Differs on the transmitter: ") + mismatches.join(QStringLiteral(", "));
}

QString heightKey(StripSize size)
{
    return QStringLiteral("ewdx.") + size.caseName();
}

} // namespace EWDXStripRules

// ---- inspector ---------------------------------------------------------------------------------

namespace EWDXInspectorRules {

// Walks the ordered list rather than the set, because a QSet has no order of its own. Ids without
// a channel drop out.
QList<EWDXChannel> shown(const QList<EWDXChannel>& ordered, const QSet<QString>& ids)
{
    QList<EWDXChannel> out;
    for (const EWDXChannel& channel : ordered) {
        if (ids.contains(channel.id))
            out.append(channel);
    }
    return out;
}

QString title(const QList<EWDXChannel>& channels)
{
    if (channels.isEmpty())
        return L("Inspektor", "Inspector");
    if (channels.size() == 1)
        return channels.first().displayName();
    return L("Ühised seaded · ", "Common properties · ") + QString::number(channels.size()) +
           L(" kanalit", " channels");
}

// Empty for a single channel, whose name title already shows.
QString names(const QList<EWDXChannel>& channels)
{
    if (channels.size() < 2)
        return {};
    QStringList out;
    for (const EWDXChannel& channel : channels)
        out.append(channel.displayName());
    return out.join(QStringLiteral(", "));
}

std::optional<QString> typedName(const QString& text)
{
    // Upper case comes before the cut because it can lengthen the text: "maße1234" has 8
    // characters, becomes "MASSE1234" with 9 and is cut to "MASSE123". The other order could let 9
    // through.
    const QString name = text.toUpper().left(8);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// Reads MHz and returns kHz, with a comma or a dot as decimal sign: "548,325" gives 548325. Only
// the form and the span of 0 to 10 000 MHz are tested here, not the tuning raster or the
// receiver's ranges.
std::optional<qint64> typedKHz(const QString& text)
{
    const QString number = QString(text).replace(u',', u'.');
    // QString::toDouble forgives surrounding blanks; a typed one makes it no number here.
    if (number.isEmpty() || number.front().isSpace() || number.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const double mhz = number.toDouble(&ok);
    if (!ok || !std::isfinite(mhz) || mhz < 0 || mhz > 10'000.0)
        return std::nullopt;
    // The product can land just below the whole number, where a plain cast would lose 1 kHz.
    return static_cast<qint64>(std::llround(mhz * 1000.0));
}

// Both ends belong to the list: -3, 0, 3 and so on up to 42, 16 values in all.
QList<qint64> gainValues()
{
    QList<qint64> out;
    for (qint64 v = -3; v <= 42; v += 3)
        out.append(v);
    return out;
}

// Runs from -24 to 18 with both ends included, 8 values.
QList<qint64> outputValues()
{
    QList<qint64> out;
    for (qint64 v = -24; v <= 18; v += 6)
        out.append(v);
    return out;
}

// Each row holds a label, the sync key and its choices. The choices keep the JSON type of their
// setting: a number for trim, a string for the named modes, a bool for lock and LED.
QList<SyncRow> syncRows()
{
    const auto texts = [](std::initializer_list<const char*> values) {
        QList<Choice> out;
        // The text serves as both label and value, so rewording it for display would change the
        // value too.
        for (const char* v : values)
            out.append(Choice{QString::fromLatin1(v), JSONValue(QString::fromLatin1(v))});
        return out;
    };
    QList<Choice> trim;
    for (qint64 v = -12; v <= 6; ++v)
        trim.append(Choice{QString::number(v) + QStringLiteral(" dB"), JSONValue(v)});
    const QList<Choice> onOff{{QStringLiteral("Off"), JSONValue(false)},
                              {QStringLiteral("On"), JSONValue(true)}};
    return {
        {QStringLiteral("Trim"), QStringLiteral("trim"), trim},
        {QStringLiteral("Low cut"), QStringLiteral("lowcut"),
         texts({"Off", "30Hz", "60Hz", "80Hz", "100Hz", "120Hz"})},
        {QStringLiteral("Cable emulation"), QStringLiteral("cableEmulation"),
         texts({"Off", "Type1", "Type2", "Type3"})},
        {QStringLiteral("Mute mode"), QStringLiteral("muteConfig"), texts({"Off", "RfMute", "AfMute"})},
        {QStringLiteral("Lock"), QStringLiteral("lock"), onOff},
        {QStringLiteral("LED"), QStringLiteral("led"), onOff},
    };
}

// The same seven rows come back even without a transmitter, with dashes in place of its values.
// The battery figure is the exception: it is read from the channel, not from the transmitter
// object.
QList<InfoRow> transmitterRows(const EWDXChannel& channel)
{
    const auto text = [&channel](const char* key) {
        return ewdxString(channel.tx, QString::fromLatin1(key));
    };
    // Kept as a JSONValue instead of going through ewdxString, so a trim of 0 is shown as a value
    // and only null becomes the dash.
    const JSONValue trim = channel.tx ? channel.tx->value(QStringLiteral("trim")) : JSONValue();
    return {
        {L("Tüüp", "Type"), ewdxDashed(text("type").replace(u'_', u' '))},
        {L("Nimi", "Name"), ewdxDashed(text("name"))},
        {L("Aku", "Battery"), channel.batteryGauge
                                  ? QString::number(*channel.batteryGauge) + QStringLiteral(" %")
                                  : QString(kEwdxDash)},
        {QStringLiteral("Trim"), trim.isNull() ? QString(kEwdxDash) : ewdxDashed(trim.displayString())},
        {QStringLiteral("Low cut"), ewdxDashed(text("lowcut"))},
        {L("Kapsel", "Capsule"), ewdxDashed(text("capsule").replace(u'_', u' '))},
        {L("Püsivara", "Firmware"), ewdxDashed(text("version"))},
    };
}

std::optional<QString> mismatchText(const EWDXChannel& channel)
{
    const QStringList mismatches = channel.syncMismatches();
    if (mismatches.isEmpty())
        return std::nullopt;
    return L("Erineb: ", "Differs: ") + mismatches.join(QStringLiteral(", ")) +
           L(" – sünkroniseeri (SYNC)", " – sync (SYNC)");
}

// The number of rows varies: Dante appears only for products with a matching ending, and Legacy
// Mode only for receivers not on SSCv1.
QList<InfoRow> deviceRows(const EWDXDevice& device)
{
    QList<InfoRow> rows{
        {L("Mudel", "Model"), ewdxDashed(device.model())},
        {QStringLiteral("IP"), ewdxDashed(device.host)},
        {L("Seerianumber", "Serial"), ewdxDashed(device.serial)},
        {L("Püsivara", "Firmware"), ewdxDashed(device.firmware)},
        {L("Protokoll", "Protocol"),
         device.legacy
             ? QStringLiteral("SSCv1 (UDP 45)")
             : (device.protocolVersion.isEmpty() ? QString(kEwdxDash)
                                                 : QStringLiteral("SSCv2 ") + device.protocolVersion)},
    };
    // Both endings are needed, since a name ending in CHDS does not end in CHD.
    if (device.product.endsWith(QLatin1String("CHD")) || device.product.endsWith(QLatin1String("CHDS")))
        rows.append({QStringLiteral("Dante"), ewdxDashed(device.danteVersion)});
    rows.append({L("Sagedusala", "Band"), ewdxDashed(device.band)});
    rows.append({QStringLiteral("Link Density"),
                 device.linkDensity.value_or(false) ? QStringLiteral("On") : QStringLiteral("Off")});
    if (!device.legacy) {
        // Three states: a dash while the receiver has not reported the mode, otherwise on or off.
        rows.append({QStringLiteral("Legacy Mode"), !device.legacyMode   ? QString(kEwdxDash)
                                                    : *device.legacyMode ? L("sees", "on")
                                                                         : L("väljas", "off")});
    }
    return rows;
}

// An unreported mode counts as closed, and an SSCv1 receiver never counts as open.
bool legacyModeOpen(const EWDXDevice& device)
{
    return !device.legacy && device.legacyMode.value_or(false);
}

} // namespace EWDXInspectorRules

// ---- bars --------------------------------------------------------------------------------------

namespace EWDXBarRules {

Dot dot(const EWDXDevice& device)
{
    // Online wins: a receiver that needs a password turns orange only while it is not online.
    if (device.online)
        return Dot::green;
    return device.needsPassword ? Dot::orange : Dot::grey;
}

QString chipName(const EWDXDevice& device)
{
    return device.name.isEmpty() ? device.host : device.name;
}

QString chipTip(const EWDXDevice& device)
{
    // The host is always the first line; serial and error follow only when there is one.
    QStringList lines{device.host};
    if (!device.serial.isEmpty())
        lines.append(QStringLiteral("SN ") + device.serial);
    if (device.error)
        lines.append(*device.error);
    return lines.join(u'\n');
}

bool showsLegacyLock(const EWDXDevice& device)
{
    return EWDXInspectorRules::legacyModeOpen(device);
}

// Leaves out what isAdded matches to a receiver in the list and keeps the order of discovery for
// the rest.
QList<EWDXFound> offered(const QList<EWDXFound>& found, const QList<EWDXDevice>& devices)
{
    QList<EWDXFound> out;
    for (const EWDXFound& f : found) {
        if (!EWDXManager::isAdded(f, devices))
            out.append(f);
    }
    return out;
}

QString foundModel(const EWDXFound& found)
{
    // Fills in a bare record with only the product to borrow its model(), so found and added
    // receivers get their model name by the same rule.
    EWDXDevice device;
    device.product = found.product;
    return device.model();
}

QString foundIdentity(const EWDXFound& found)
{
    return found.serial.isEmpty() ? found.service : QStringLiteral("SN ") + found.serial;
}

QString foundTip(const EWDXFound& found)
{
    return found.hostName.isEmpty() ? found.ip : found.hostName;
}

} // namespace EWDXBarRules

// ---- page --------------------------------------------------------------------------------------

namespace EWDXPageRules {

// A running check comes first, so it gives view only even when the system is disabled or its
// access is online or offline.
SystemAccess effectiveAccess(bool checkRunning, bool enabled, SystemAccess access)
{
    if (checkRunning)
        return SystemAccess::viewOnly;
    if (!enabled)
        return SystemAccess::offline;
    return access;
}

// Any number other than 0 and 2, negative ones included, falls back to normal.
StripSize stripSize(qint64 raw)
{
    if (raw == 0)
        return StripSize::compact;
    if (raw == 2)
        return StripSize::large;
    return StripSize::normal;
}

int columnWidth(StripSize size)
{
    // With no default branch, the compiler can warn when a new size is left out; the return below
    // covers normal and any value outside the enum.
    switch (size) {
    case StripSize::compact: return 100;
    case StripSize::large: return 160;
    case StripSize::normal: break;
    }
    return 128;
}

QString countText(const QList<EWDXDevice>& devices)
{
    const auto online = std::ranges::count_if(devices, [](const EWDXDevice& d) { return d.online; });
    return QString::number(online) + QStringLiteral(" / ") + QString::number(devices.size()) +
           L(" vastuvõtjat võrgus", " receivers online");
}

std::optional<Banner> banner(SystemAccess access)
{
    switch (access) {
    case SystemAccess::offline:
        return Banner{QStringLiteral("powersleep"),
                      L("Offline: EW-DX seadmetega ei suhelda. Vali üleval View only või Online.",
                        "Offline: no communication with EW-DX devices. Choose View only or Online above.")};
    case SystemAccess::viewOnly:
        return Banner{QStringLiteral("eye"),
                      L("View only: tasemed ja olek uuenevad, aga seadmetesse midagi ei saadeta.",
                        "View only: levels and status update, but nothing is sent to the devices.")};
    case SystemAccess::online: break;
    }
    return std::nullopt;
}

// Offline hides the line even while browsing is true; view only and online read the same.
std::optional<QString> searchLine(SystemAccess access, bool browsing)
{
    if (access == SystemAccess::offline)
        return std::nullopt;
    if (browsing)
        return L("Otsin võrgust… leitud seadmed ilmuvad üles.",
                 "Searching the network… found devices appear above.");
    return L("Otsing ei käi.", "Discovery is not running.");
}

// A plain click selects just this channel, whatever was selected before. A toggle flips this one
// id and can leave the selection empty.
QSet<QString> click(const QSet<QString>& selection, const QString& id, bool toggle)
{
    if (!toggle)
        return {id};
    QSet<QString> out = selection;
    // remove reports whether the id was there, so one call both tests and deselects.
    if (!out.remove(id))
        out.insert(id);
    return out;
}

// A command on a channel outside the selection applies to that channel alone. Inside it, the whole
// selection is taken in the order of the list: with a and c selected, id a and the order c, b, a,
// the result is c, a. Selected ids absent from the ordered list are left out.
QStringList targetIds(const QSet<QString>& selection, const QString& id, const QStringList& ordered)
{
    if (!selection.contains(id))
        return {id};
    QStringList out;
    for (const QString& each : ordered) {
        if (selection.contains(each))
            out.append(each);
    }
    return out;
}

// Lists each receiver once, in the order its first channel appears; two channels of one receiver
// yield a single entry. Ids without a channel are skipped.
QStringList deviceIds(const QStringList& channelIds, const QMap<QString, EWDXChannel>& channels)
{
    QStringList out;
    for (const QString& id : channelIds) {
        const auto it = channels.constFind(id);
        if (it != channels.cend() && !out.contains(it->deviceId))
            out.append(it->deviceId);
    }
    return out;
}

QString removeText(qsizetype receivers)
{
    // Counts receivers, not channels, and 0 reads like 1. Three give "Remove selected (3
    // devices)…".
    if (receivers < 2)
        return L("Eemalda seade…", "Remove device…");
    const QString n = QString::number(receivers);
    return L(QStringLiteral("Eemalda valitud (") + n + QStringLiteral(" seadet)…"),
             QStringLiteral("Remove selected (") + n + QStringLiteral(" devices)…"));
}

// Drops ids whose channel no longer exists and returns a new set; the one passed in stays as it
// was.
QSet<QString> pruned(const QSet<QString>& selection, const QMap<QString, EWDXChannel>& channels)
{
    QSet<QString> out;
    for (const QString& id : selection) {
        if (channels.contains(id))
            out.insert(id);
    }
    return out;
}

} // namespace EWDXPageRules

// ---- log ---------------------------------------------------------------------------------------

namespace EWDXLogText {

QString line(const EWDXLogEntry& entry)
{
    // The entry's time is converted to local time and shown to the millisecond.
    return entry.time.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral("  ") +
           entry.host + QStringLiteral("  ") + entry.text;
}

QString text(const QList<EWDXLogEntry>& log)
{
    QStringList lines;
    lines.reserve(log.size());
    for (const EWDXLogEntry& entry : log)
        lines.append(SecretRedactor::redact(line(entry)));
    return lines.join(u'\n');
}

} // namespace EWDXLogText
