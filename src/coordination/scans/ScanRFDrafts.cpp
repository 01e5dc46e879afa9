/*
 * Keeps the frequencies tried out for channels and works out what each would mean before it is
 * used. The map changes in setDraft, remove and restore, and each emits changed() only when the
 * map really differs afterwards. The map and the checks work in kHz, while the raster helpers take
 * MHz and return kHz, ready for setDraft. previews() marks a draft by the same problems() list
 * that checkText() sums up, so chart and editor agree.
 */
#include "coordination/scans/ScanRFDrafts.h"

#include "coordination/rfconfig/RFConfigModel.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationRead.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstTV = 21;
constexpr int kLastTV = 69;
constexpr double kFitTolerance = 0.000001;

// Channel 21 gives 21 × 8000 + 306000 = 474000 kHz and channel 69 gives 858000; numbers outside
// are held to these ends.
double tvCentreKHz(int channel)
{
    return double(std::clamp(channel, kFirstTV, kLastTV)) * 8000.0 + 306000.0;
}

} // namespace

std::optional<double> ScanRFDrafts::draft(qint64 channelId) const
{
    const auto it = m_drafts.constFind(channelId);
    return it == m_drafts.cend() ? std::nullopt : std::optional(*it);
}

void ScanRFDrafts::restore(const QMap<qint64, double>& drafts)
{
    if (drafts == m_drafts)
        return;
    m_drafts = drafts;
    Q_EMIT changed();
}

void ScanRFDrafts::setDraft(const RFChannel& channel, double kHz)
{
    if (!std::isfinite(kHz))
        return;
    // A value back at the current frequency means no draft: with 500000 current, 500000.5 drops
    // the draft and 500001 is stored.
    if (std::abs(kHz - currentKHz(channel)) < 1.0) {
        if (m_drafts.remove(channel.id) == 0)
            return;
    } else {
        if (m_drafts.value(channel.id, -1) == kHz)
            return;
        m_drafts.insert(channel.id, kHz);
    }
    Q_EMIT changed();
}

void ScanRFDrafts::remove(qint64 channelId)
{
    if (m_drafts.remove(channelId) > 0)
        Q_EMIT changed();
}

double ScanRFDrafts::currentKHz(const RFChannel& channel)
{
    const std::optional<JSONValue> f = channel.json["frequency"];
    const std::optional<double> v = f ? f->doubleValue() : std::nullopt;
    // The 0 also serves setDraft as the current value, so for a channel without a frequency 1 kHz
    // or more counts as a change.
    return v && std::isfinite(*v) ? *v : 0.0;
}

double ScanRFDrafts::shownKHz(const RFChannel& channel) const
{
    return draft(channel.id).value_or(currentKHz(channel));
}

std::optional<double> ScanRFDrafts::stepDownKHz(double mhz)
{
    if (!(mhz > 0) || !std::isfinite(mhz))
        return std::nullopt;
    // TV centres fall on whole m: 480 MHz gives 21.75, up to 22, less one is 21, so 474 MHz. The
    // small subtraction keeps a centre with rounding noise from stepping onto itself.
    const double m = std::ceil((mhz - 306.0) * 0.125 - 0.000001);
    // Clamping before the cast keeps a huge input out of int overflow.
    return tvCentreKHz(int(std::clamp(m - 1, double(kFirstTV), double(kLastTV))));
}

std::optional<double> ScanRFDrafts::stepUpKHz(double mhz)
{
    if (!(mhz > 0) || !std::isfinite(mhz))
        return std::nullopt;
    // Mirror of the step down: 480 MHz gives 21, plus one is 22, so 482 MHz; from 858 MHz it stays
    // there.
    const double m = std::floor((mhz - 306.0) * 0.125 + 0.000001);
    return tvCentreKHz(int(std::clamp(m + 1, double(kFirstTV), double(kLastTV))));
}

std::optional<double> ScanRFDrafts::centreKHz(double mhz)
{
    if (!(mhz > 0) || !std::isfinite(mhz))
        return std::nullopt;
    const double centre = RFPlanning::tvChannel(mhz).centerMHz;
    // The extra billionth lets a gap of 1 kHz with rounding noise still count as centred.
    if (!(std::abs(mhz - centre) > 0.001000001))
        return std::nullopt;
    return double(std::llround(centre * 1000.0));
}

QStringList ScanRFDrafts::problems(const StationRead& store, const StationTabs* tabs,
                                   const RFChannel& channel, double kHz)
{
    QStringList out;
    const double f = kHz / 1000.0;
    const double width = channel.bandwidthMHz().value_or(8.0);
    for (const RFOverlap& overlap : RFPlanning::overlapIfSet(channel.id, f, std::nullopt, store.rfChannels()))
        out.append(RFPlanning::overlapText(overlap));
    if (tabs) {
        for (const RFBandConflict& conflict :
             RFConfigModel::stationConflicts(f, width, RFPlanning::otherStationBands(*tabs, store)))
            out.append(RFPlanning::conflictText(conflict));
    }
    const QList<MHzRange> licensed = RFPlanning::licenseRanges(store.resource(ResourcePaths::kRestrictions));
    // The whole occupied band must lie in one range: 500 MHz at 8 MHz width needs 496 to 504. A
    // band spread over two entries fits neither.
    const bool fits = std::any_of(licensed.cbegin(), licensed.cend(), [f, width](const MHzRange& r) {
        return f - width / 2 >= r.lowMHz - kFitTolerance && f + width / 2 <= r.highMHz + kFitTolerance;
    });
    if (!licensed.isEmpty() && !fits)
        out.append(L("Jääb litsentsi lubatud sagedusalast välja", "Outside the licensed frequency range"));
    return out;
}

QList<ScanRFPreview> ScanRFDrafts::previews(const StationRead& store, const StationTabs* tabs) const
{
    QList<ScanRFPreview> out;
    if (m_drafts.isEmpty())
        return out;
    // Walking the station's channels gives their order and passes over drafts whose channel is not
    // in the store; those stay in the map.
    for (const RFChannel& c : store.rfChannels()) {
        const std::optional<double> d = draft(c.id);
        if (!d)
            continue;
        out.append(
            {c.id, *d / 1000.0, c.bandwidthMHz().value_or(8.0), !problems(store, tabs, c, *d).isEmpty()});
    }
    return out;
}

QString ScanRFDrafts::checkText(const QStringList& problems)
{
    if (problems.isEmpty())
        return L("vaba", "clear");
    if (problems.size() == 1)
        return problems.first();
    return QString::number(problems.size()) + L(" probleemi", " problems");
}
