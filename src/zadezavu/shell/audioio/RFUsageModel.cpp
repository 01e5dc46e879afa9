/*
 * Computes radio and port usage as a finished value of numbers, levels and texts. build indexes
 * the device names by link, makes a row for each RF channel worth showing with a segment for each
 * of its links, and last counts the ports. level, segmentWidth and percentOf hold the arithmetic,
 * with LinkMode::kSlotsPerRFChannel as the common divisor for slots. tooltipsOn affects the tips
 * alone; the numbers are the same either way.
 */
#include "zadezavu/shell/audioio/RFUsageModel.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// The total shown while the store lists no ports, so an empty list reads "0 / 32".
constexpr qint64 kNoPortsTotal = 32;

// One fact a line: the link number, its mode, its slots, the devices and the ports. Without a mode
// the second and third are left out; without ports the last is.
QString usageSegmentTip(const AudioLink& link, const std::optional<LinkMode>& mode,
                        const QStringList& devices, const QStringList& ports)
{
    QStringList lines{QStringLiteral("Link #") + QString::number(link.id)};
    if (mode) {
        lines << mode->name + QStringLiteral(" (") +
                     (mode->channels == 2 ? QStringLiteral("stereo") : QStringLiteral("mono")) +
                     QStringLiteral(") · ") + AudioIODefaults::latencyText(mode->latencyMs) +
                     QStringLiteral(" · ") + LinkMode::rangeName(mode->range());
        // The 100.0 keeps the share in floating point: 12 slots of 128 reach percentText as 9.375,
        // not 9.
        lines << QString::number(mode->slots) + L(" ajapilu (", " time slots (") +
                     AudioIODefaults::percentText(double(mode->slots) * 100.0 /
                                                  double(LinkMode::kSlotsPerRFChannel)) +
                     u')';
    }
    lines << (devices.isEmpty() ? L("seadmeta", "no device") : devices.join(QStringLiteral(", ")));
    if (!ports.isEmpty())
        lines << ports.join(QStringLiteral(", "));
    return lines.join(u'\n');
}

RFUsageModel::PortRow usagePortRow(const QString& title, const QList<AudioPort>& ports, const QString& key,
                                   const QString& what, bool tooltipsOn)
{
    RFUsageModel::PortRow row;
    row.title = title;
    // Counts ports, not links: two ports that name the same link count as two used.
    for (const AudioPort& port : ports)
        if (StationLinks::linkReference(port.json, key))
            ++row.used;
    row.total = ports.isEmpty() ? kNoPortsTotal : ports.size();
    const double fraction = row.total < 1 ? 0.0 : double(row.used) / double(row.total);
    row.fraction = std::min(1.0, fraction);
    row.level = RFUsageModel::level(fraction);
    row.valueText = QString::number(row.used) + QStringLiteral(" / ") + QString::number(row.total);
    if (tooltipsOn)
        row.tip = title + QStringLiteral(": ") + row.valueText + u' ' + what + u'.';
    return row;
}

} // namespace

RFUsageModel::Level RFUsageModel::level(double fraction)
{
    // Tested before the 0.85 limit, which a full share would pass as well. 108 of 128 slots
    // (0.844) is normal, 109 (0.852) is warn, 128 is full.
    if (fraction >= 1)
        return Level::full;
    if (fraction > 0.85)
        return Level::warn;
    return Level::normal;
}

double RFUsageModel::segmentWidth(qint64 slots, double barWidth)
{
    // 32 slots on a bar 400 wide give 32 * 400 / 128 - 1 = 99. A segment with 0 slots would come
    // to -1 and is raised to 2, so a link without a known mode stays visible.
    return std::max(2.0, double(slots) * barWidth / double(LinkMode::kSlotsPerRFChannel) - 1.0);
}

qint64 RFUsageModel::percentOf(qint64 used)
{
    // 54 slots give 42.19 and so 42. There is no cap: 160 slots give 125.
    return qint64(std::round(double(used) * 100.0 / double(LinkMode::kSlotsPerRFChannel)));
}

RFUsageModel RFUsageModel::build(const StationRead& store, bool tooltipsOn)
{
    RFUsageModel model;
    const QList<AudioLink> links = store.audioLinks();
    const QList<MobileDevice> devices = store.devices();

    // The names of the devices on each link, in device order, each device once.
    QHash<qint64, QStringList> names;
    // Indexed once up front, so that each segment finds its names by a hash look-up instead of a
    // scan over the devices.
    for (const MobileDevice& device : devices) {
        const std::optional<qint64> mic = device.micLink();
        const std::optional<qint64> iem = device.iemLink();
        if (mic)
            names[*mic].append(device.name());
        // A device with the same link for both uses is listed once. When mic is empty the
        // comparison is true, so an IEM link alone is still entered.
        if (iem && iem != mic)
            names[*iem].append(device.name());
    }

    for (const RFChannel& channel : store.rfChannels()) {
        const qint64 used = StationLookups::usedSlots(store, channel.id);
        // A channel that is off the air keeps its row while links still take slots on it; only an
        // inactive and empty one is skipped.
        if (channel.rfState() != u"RfActive" && used <= 0)
            continue;
        ChannelRow row;
        row.rfId = channel.id;
        // Channel ids count from 0, the titles from 1: id 1 is "RF Channel 2".
        const QString n = QString::number(channel.id + 1);
        row.title = QStringLiteral("RF Channel ") + n;
        row.used = used;
        row.percent = percentOf(used);
        // An overbooked channel shows 0 free instead of a negative number: with 140 slots used,
        // free is 0 while percent is 109.
        row.free = std::max<qint64>(0, LinkMode::kSlotsPerRFChannel - used);
        // The level and the border use the exact share, not the rounded percentage: 109 slots read
        // "85 %" and yet are above 0.85.
        const double fraction = double(used) / double(LinkMode::kSlotsPerRFChannel);
        row.level = level(fraction);
        row.border = fraction > 0.85;
        row.valueText = QString::number(row.percent) + QStringLiteral(" %");
        row.freeText = QString::number(row.free) + L(" vaba / 128", " free / 128");
        if (tooltipsOn) {
            const QString u = QString::number(used);
            const QString p = QString::number(row.percent);
            const QString f = QString::number(row.free);
            row.tip = L("RF Channel " + n + ": " + u + " / 128 ajapilu kasutusel (" + p + " %), " + f +
                            " vaba. Iga lõik on üks Audio Link (laius = ajapilud, värv = režiim).",
                        "RF Channel " + n + ": " + u + " / 128 time slots used (" + p + " %), " + f +
                            " free. Each segment is one Audio Link (width = time slots, colour = mode).");
        }
        // Segments follow the store's link order. A link whose RF channel has no row does not
        // appear.
        for (const AudioLink& link : links) {
            if (StationLinks::linkRf(link) != channel.id)
                continue;
            Segment segment;
            segment.linkId = link.id;
            segment.mode = StationLinks::linkMode(link);
            // A link without a mode keeps its segment and id, but counts 0 slots.
            segment.slots = segment.mode ? segment.mode->slots : 0;
            if (tooltipsOn)
                segment.tip = usageSegmentTip(link, segment.mode, names.value(link.id),
                                              StationLinks::ports(store, link.id));
            row.segments.append(segment);
        }
        model.channels.append(row);
    }
    if (model.channels.isEmpty())
        model.emptyText = L("Aktiivseid RF Channeleid pole.", "No active RF Channels.");

    // Inputs feed IEM links and outputs play MIC links, so each row has to count by its own key.
    model.inputs =
        usagePortRow(L("Sisendid", "Inputs"), store.audioInputs(), QStringLiteral("iemAudiolinkId"),
                     L("sisendit kasutab IEM link", "inputs used by an IEM link"), tooltipsOn);
    model.outputs =
        usagePortRow(L("Väljundid", "Outputs"), store.audioOutputs(), QStringLiteral("micAudiolinkId"),
                     L("väljundit kasutab MIC link", "outputs used by a MIC link"), tooltipsOn);
    return model;
}
