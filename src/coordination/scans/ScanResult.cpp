/*
 * Turns a results document of varying shape into one sweep, and a sweep into chart points.
 * fromJson settles the frequency unit first, then collects the levels, and scales them last, once
 * all are known. It fails only for a value that is no object, so a parsed sweep may still have
 * nothing to draw; points() decides that.
 */
#include "coordination/scans/ScanResult.h"

#include <cmath>

namespace {

constexpr double kMissingLevel = -140.0;

// Missing members and members that are no number both end as nothing, so callers need one
// fallback.
std::optional<double> resultNumber(const std::optional<JSONValue>& value)
{
    return value ? value->doubleValue() : std::nullopt;
}

QList<double> resultNumbers(const std::optional<JSONValue>& list)
{
    QList<double> out;
    const std::optional<JSONValue::Array> elements = list ? list->arrayValue() : std::nullopt;
    if (!elements)
        return out;
    for (const JSONValue& e : *elements) {
        if (const std::optional<double> v = e.doubleValue())
            out.append(*v);
    }
    return out;
}

} // namespace

std::optional<ScanResult> ScanResult::fromJson(const JSONValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    ScanResult r;
    if (const std::optional<JSONValue> state = json["state"]; state && state->isString())
        r.state = *state->stringValue();
    if (const std::optional<JSONValue> seq = json["sequenceNumber"])
        r.sequence = seq->intValue().value_or(0);
    const double start = resultNumber(json["start"]).value_or(0.0);
    const double inc = resultNumber(json["inc"]).value_or(0.0);
    // The start decides the unit for the step too, as a step alone would not tell: 470000000 with
    // 25000 gives 470 MHz and 0.025 MHz.
    const double unit = start > 10000000.0 ? 1000000.0 : 1000.0;
    r.startMHz = start / unit;
    r.incMHz = inc / unit;

    if (const std::optional<JSONValue> results = json["results"]) {
        if (const std::optional<JSONValue::Array> elements = results->arrayValue()) {
            for (const JSONValue& e : *elements) {
                if (const std::optional<double> level = e.doubleValue()) {
                    // A plain number fills rms alone; with peak left empty, points() draws the rms
                    // trace.
                    r.rms.append(*level);
                } else if (e.isObject()) {
                    const std::optional<double> rms = resultNumber(e["rms"]);
                    r.rms.append(rms ? *rms : resultNumber(e["value"]).value_or(kMissingLevel));
                    const std::optional<double> peak = resultNumber(e["peak"]);
                    r.peak.append(peak ? *peak : rms.value_or(kMissingLevel));
                } else {
                    // An unreadable element still takes a place in rms, so the levels after it
                    // keep their frequencies.
                    r.rms.append(kMissingLevel);
                    r.peak.append(kMissingLevel);
                }
            }
        } else {
            r.rms = resultNumbers((*results)["rms"]);
            r.peak = resultNumbers((*results)["peak"]);
        }
    }

    // One value above 300 in size rescales both lists, which keeps them in the same unit: -950
    // becomes -95.0.
    double largest = 0.0;
    for (const QList<double>* list : {&r.rms, &r.peak}) {
        for (const double v : *list)
            largest = std::max(largest, std::abs(v));
    }
    if (largest > 300.0) {
        for (QList<double>* list : {&r.rms, &r.peak}) {
            for (double& v : *list)
                v /= 10.0;
        }
    }
    return r;
}

std::optional<QList<ScanPoint>> ScanResult::points() const
{
    const QList<double>& levels = peak.isEmpty() ? rms : peak;
    if (levels.isEmpty() || !(incMHz > 0.0))
        return std::nullopt;
    QList<ScanPoint> out;
    out.reserve(levels.size());
    for (qsizetype i = 0; i < levels.size(); ++i) {
        // Computed from the index instead of summed up, so rounding errors do not grow along the
        // sweep: 470 + 4 × 0.025 MHz gives 470100 kHz.
        const double kHz = (startMHz + double(i) * incMHz) * 1000.0;
        // 2^63 is the first double that no longer fits.
        if (!std::isfinite(kHz) || std::abs(kHz) >= 9223372036854775808.0)
            return std::nullopt;
        out.append(ScanPoint{qint64(std::round(kHz)), levels[i]});
    }
    return out;
}
