#include "coordination/scans/ScanHoverInfo.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/rfplanning/TVChannel.h"
#include "coordination/scans/SpectrumZoom.h"
#include "foundation/settings/AppLanguage.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

QString hoverLines(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : u'\n' + lines.join(u'\n');
}

QString hoverMHz(double mhz)
{
    return RFPlanning::decimalText(mhz, 3) + QStringLiteral(" MHz");
}

} // namespace

std::optional<QString> ScanHoverInfo::channelInfo(const ScanHoverInputs& in, double x, double width)
{
    const double plotWidth = width - kPlotInsets;
    if (!(x >= kPlotLeft && x <= kPlotLeft + plotWidth))
        return std::nullopt;
    const double span = in.range.highMHz - in.range.lowMHz;
    const double f = in.range.lowMHz + (x - kPlotLeft) / plotWidth * span;
    const double tolerance = span / std::max(1.0, plotWidth) * 4;
    return readout(in, f, tolerance);
}

QString ScanHoverInfo::readout(const ScanHoverInputs& in, double mhz, double toleranceMHz)
{
    const QString extra =
        rfInfo(in, mhz) + overlayInfo(in, mhz, toleranceMHz) + traceInfo(in.visibleTraces, mhz, toleranceMHz);
    const std::optional<TVChannel> tv = TVChannel::at(mhz);
    if (!tv)
        return QString::asprintf("%.2f MHz", mhz) + extra;
    const QString edges = QString::number(qint64(std::trunc(tv->startMHz))) + QStringLiteral("–") +
                          QString::number(qint64(std::trunc(tv->endMHz)));
    QString text = L("Kanal ", "Channel ") + QString::number(tv->number) + QStringLiteral(" · ") + edges +
                   L(" MHz · kursor ", " MHz · cursor ") + QString::asprintf("%.2f MHz", mhz);
    if (const std::optional<TVChannel::Stats> stats = TVChannel::stats(*tv, in.result, in.peakHold)) {
        text += L("\nkeskm. ", "\navg ") +
                QString::asprintf("%.0f dBm · max %.0f dBm · ", stats->mean, stats->max) +
                TVChannel::verdict(stats->max).text;
    }
    return text + extra;
}

QString ScanHoverInfo::rfInfo(const ScanHoverInputs& in, double mhz)
{
    const QMap<qint64, QList<RFOverlap>> overlaps = RFPlanning::rfOverlaps(in.rfChannels);
    QStringList lines;
    for (const RFChannel& channel : in.rfChannels) {
        if (!channel.json.isObject())
            continue;
        const std::optional<double> centre = channel.frequencyMHz();
        if (!centre)
            continue;
        const std::optional<double> bandwidth = channel.bandwidthMHz();
        const double half = bandwidth ? *bandwidth / 2 : kDefaultHalfWidthMHz;
        if (!(std::abs(mhz - *centre) <= half))
            continue;
        lines << QStringLiteral("RF Channel ") + QString::number(channel.id + 1) + QStringLiteral(" · ") +
                     hoverMHz(*centre);
        if (const std::optional<QString> off = RFPlanning::offCenterText(*centre))
            lines << QStringLiteral("  ") + *off;
        for (const RFOverlap& overlap : overlaps.value(channel.id))
            lines << QStringLiteral("  ") + RFPlanning::overlapText(overlap);
        if (channel.restrictionViolation()) {
            for (const RFViolation& reason :
                 RFPlanning::violationReasons(channel.json, in.restrictions, channel.id, in.rfChannels))
                lines << QStringLiteral("  ⚠ ") + reason.text;
        }
    }
    return hoverLines(lines);
}

QString ScanHoverInfo::overlayInfo(const ScanHoverInputs& in, double mhz, double toleranceMHz)
{
    QStringList lines;
    for (const ScanOverlayBand& overlay : in.overlayBands) {
        const RFStationBand& b = overlay.band;
        if (!(mhz >= b.centerMHz - b.bandwidthMHz / 2 && mhz <= b.centerMHz + b.bandwidthMHz / 2))
            continue;
        QString state = b.state;
        if (state.startsWith(QLatin1String("Rf")))
            state.remove(0, 2);
        QString line = b.stationName + QStringLiteral(" · RF Channel ") + QString::number(b.channelId + 1) +
                       QStringLiteral(" · ") + RFPlanning::decimalText(b.centerMHz, 3) +
                       QStringLiteral(" MHz · ") + JSONValue::format(b.bandwidthMHz) +
                       QStringLiteral(" MHz · ") + b.power + QStringLiteral(" · ") + state;
        if (b.offline)
            line += L(" (offline / ühenduseta)", " (offline / not connected)");
        lines << line;
    }
    for (const ScanCarrierMarker& marker : in.carrierMarkers) {
        if (std::abs(marker.mhz - mhz) <= toleranceMHz)
            lines << marker.system + QStringLiteral(" · ") + marker.name + QStringLiteral(" · ") +
                         hoverMHz(marker.mhz);
    }
    for (const ScanConflictZone& zone : in.conflictZones) {
        if (mhz >= zone.lowMHz - toleranceMHz && mhz <= zone.highMHz + toleranceMHz)
            lines << QStringLiteral("⚠ ") + zone.text;
    }
    return hoverLines(lines);
}

QString ScanHoverInfo::traceInfo(const QList<ScanTrace>& traces, double mhz, double toleranceMHz)
{
    if (traces.isEmpty())
        return {};
    const qint64 c = SpectrumZoom::nearestKHz(mhz);
    qint64 t = SpectrumZoom::nearestKHz(toleranceMHz);
    if (t < 6)
        t = kLeastTraceKHz;
    QStringList lines;
    for (const ScanTrace& trace : traces) {
        const auto from = std::lower_bound(trace.points.cbegin(), trace.points.cend(), c - t,
                                           [](const ScanPoint& p, qint64 kHz) { return p.kHz < kHz; });
        if (from == trace.points.cend() || from->kHz > c + t)
            continue;
        double best = from->dBm;
        for (auto it = from; it != trace.points.cend() && it->kHz <= c + t; ++it)
            best = std::max(best, it->dBm);
        lines << trace.name + QStringLiteral(": ") + QString::asprintf("%.0f dBm", best);
    }
    return hoverLines(lines);
}
