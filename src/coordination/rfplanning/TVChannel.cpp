#include "coordination/rfplanning/TVChannel.h"

#include "coordination/scans/ScanResult.h"
#include "foundation/settings/AppLanguage.h"

#include <cmath>

namespace {

/// No raster has this many channels below 790 MHz (6 MHz ones have some
/// fifty); an index beyond it comes of a hostile raster and ends the walk
/// before a channel number could overflow or a step stop counting.
constexpr double kMaxIndex = 100000.0;

struct RasterMHz
{
    int first = 21;
    double start = 470.0;
    double width = 8.0;
};

std::optional<RasterMHz> rasterMHz(const TVRaster& raster)
{
    const RasterMHz r{raster.firstChannel, double(raster.startKHz) / 1000.0,
                      double(raster.widthKHz) / 1000.0};
    if (!(r.width > 0.0) || !std::isfinite(r.start))
        return std::nullopt;
    return r;
}

TVChannel channelOf(const RasterMHz& r, double k)
{
    const double start = r.start + k * r.width;
    return {r.first + int(k), start + r.width / 2.0, start, start + r.width};
}

} // namespace

TVRaster TVChannel::raster()
{
    const std::optional<RFRegion> region = RegionRules::selected();
    return region ? region->tv : TVRaster{};
}

std::optional<TVChannel> TVChannel::at(double mhz)
{
    return at(mhz, raster());
}

std::optional<TVChannel> TVChannel::at(double mhz, const TVRaster& raster)
{
    const std::optional<RasterMHz> r = rasterMHz(raster);
    // A NaN fails both comparisons, so it is refused here as well.
    if (!r || !(mhz < kRasterEndMHz) || !(mhz >= r->start))
        return std::nullopt;
    const double k = std::floor((mhz - r->start) / r->width);
    if (!(k < kMaxIndex))
        return std::nullopt;
    return channelOf(*r, k);
}

QList<TVChannel> TVChannel::all(double loMHz, double hiMHz)
{
    return all(loMHz, hiMHz, raster());
}

QList<TVChannel> TVChannel::all(double loMHz, double hiMHz, const TVRaster& raster)
{
    QList<TVChannel> out;
    const std::optional<RasterMHz> r = rasterMHz(raster);
    if (!r || !std::isfinite(loMHz) || std::isnan(hiMHz))
        return out;
    const double end = std::min(hiMHz, kRasterEndMHz);
    // Far above the raster the first index is past its end already; the
    // bound keeps the count of channels (and the loop) small whatever lo is.
    const double k0 = std::max(0.0, std::trunc((loMHz - r->start) / r->width));
    for (double k = k0; k < kMaxIndex && r->start + k * r->width < end; ++k)
        out.append(channelOf(*r, k));
    return out;
}

std::optional<TVChannel::Stats> TVChannel::stats(const TVChannel& channel, const ScanResult& result,
                                                 const QList<double>& peak)
{
    if (!(result.incMHz > 0.0) || result.rms.isEmpty())
        return std::nullopt;
    qsizetype count = 0;
    double sum = 0.0;
    double max = -200.0;
    for (qsizetype j = 0; j < result.rms.size(); ++j) {
        const double f = double(j) * result.incMHz + result.startMHz;
        if (!(f >= channel.startMHz && f < channel.endMHz))
            continue;
        ++count;
        sum += result.rms[j];
        const double level = j < peak.size() ? peak[j] : result.rms[j];
        if (level >= max)
            max = level;
    }
    if (count == 0)
        return std::nullopt;
    return Stats{sum / double(count), max};
}

TVChannel::Verdict TVChannel::verdict(double dBm)
{
    if (dBm > -75.0)
        return {L("hõivatud", "occupied"), QColor(255, 59, 48)};
    if (dBm > -88.0)
        return {L("nõrk signaal", "weak signal"), QColor(255, 204, 0)};
    return {L("vaba", "free"), QColor(52, 199, 89)};
}
