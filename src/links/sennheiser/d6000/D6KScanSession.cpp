#include "links/sennheiser/d6000/D6KScanSession.h"

#include "foundation/net/SSC.h"
#include "links/sennheiser/d6000/D6KCodec.h"

#include <algorithm>
#include <cmath>

namespace {

/// The numbers of a config answer in order: numbers and numeric texts to
/// the nearest whole number; anything else, or a value no integer holds, left out.
QList<qint64> configNumbers(const JSONValue::Array& values)
{
    QList<qint64> numbers;
    for (const JSONValue& value : values) {
        if (!value.isNumber() && !value.isString())
            continue;
        if (const std::optional<qint64> number = value.intValue())
            numbers.append(*number);
    }
    return numbers;
}

/// A header value of a result block: a number or numeric text to the
/// nearest whole number; anything else, or a value no integer holds, is 0.
qint64 blockHeader(const JSONValue::Array& values, qsizetype at)
{
    const JSONValue& value = values.at(at);
    if (!value.isNumber() && !value.isString())
        return 0;
    return value.intValue().value_or(0);
}

/// One raw level value: a number, or a plain numeric text; anything else 0.
double rawLevel(const JSONValue& value)
{
    if (!value.isNumber() && !value.isString())
        return 0.0;
    return value.doubleValue().value_or(0.0);
}

/// The level data from position 6 on, element arrays flattened one level.
QList<double> blockData(const JSONValue::Array& values)
{
    QList<double> data;
    data.reserve(values.size() * 2);
    for (qsizetype i = 6; i < values.size(); ++i) {
        const JSONValue& value = values.at(i);
        if (const JSONValue::Array* inner = value.elements()) {
            for (const JSONValue& element : *inner)
                data.append(rawLevel(element));
        } else {
            data.append(rawLevel(value));
        }
    }
    return data;
}

} // namespace

namespace D6KScan {

JSONValue message(int channel, const QString& leaf, const JSONValue& value)
{
    JSONValue::Object tree;
    SSC::insert({QStringLiteral("rx") + QString::number(channel), QStringLiteral("scan"), leaf}, value, tree);
    return JSONValue(tree);
}

JSONValue start(const D6KScanSession& scan)
{
    return message(scan.channel, QStringLiteral("config"),
                   JSONValue::array({JSONValue(1), JSONValue(scan.startHz), JSONValue(scan.stopHz),
                                     JSONValue(D6KScanSession::kStepHz)}));
}

JSONValue stop(int channel)
{
    return message(channel, QStringLiteral("config"), JSONValue::array({JSONValue(0)}));
}

JSONValue subscribeResults(int channel)
{
    JSONValue::Object paths;
    SSC::insert(
        {QStringLiteral("rx") + QString::number(channel), QStringLiteral("scan"), QStringLiteral("result")},
        JSONValue(), paths);
    return D6KCodec::subscribeMessage(paths,
                                      JSONValue::object({{QStringLiteral("count"), JSONValue(100000)},
                                                         {QStringLiteral("lifetime"), JSONValue(15)}}));
}

JSONValue fetch(int channel, qint64 fromHz, qint64 toHz)
{
    return message(channel, QStringLiteral("result"), JSONValue::array({JSONValue(fromHz), JSONValue(toHz)}));
}

Reading read(const JSONValue& scan, D6KScanSession& session, const QDateTime& now)
{
    Reading reading;
    const auto config = D6KParse::field(scan, QStringLiteral("config"));
    if (const JSONValue::Array* values = config ? config->elements() : nullptr) {
        const QList<qint64> numbers = configNumbers(*values);
        if (!numbers.isEmpty() && numbers.first() == 1) {
            session.confirmed = true;
            if (numbers.size() >= 5) {
                session.startHz = numbers.at(1);
                session.stopHz = numbers.at(2);
                if (numbers.at(3) > 0)
                    session.stepHz = numbers.at(3);
                session.session = numbers.at(4);
            }
        } else if (!numbers.isEmpty() && numbers.first() == 0 &&
                   session.phase == D6KScanSession::Phase::running) {
            // The receiver no longer sweeps: the end of a confirmed scan, a refusal of one never begun.
            if (session.confirmed) {
                reading.outcome = Outcome::ended;
                return reading;
            }
            if (session.levels.isEmpty()) {
                reading.outcome = Outcome::refused;
                return reading;
            }
        }
    }
    const auto result = D6KParse::field(scan, QStringLiteral("result"));
    const JSONValue::Array* block = result ? result->elements() : nullptr;
    if (!block || block->size() <= 6)
        return reading;
    reading.blockRead = applyBlock(*block, session, now);
    // Half a step short of the stop is the last step of the sweep. Computed
    // in floating point: the receiver's numbers may lie at the ends of the range.
    if (session.phase == D6KScanSession::Phase::running &&
        double(session.maxBlockStopHz) >= double(session.stopHz) - double(session.stepHz / 2))
        reading.outcome = Outcome::swept;
    return reading;
}

bool applyBlock(const JSONValue::Array& values, D6KScanSession& session, const QDateTime& now)
{
    if (values.size() < 7)
        return false;
    const qint64 headerStep = blockHeader(values, 2);
    const qint64 step = headerStep > 0 ? headerStep : session.stepHz;
    const qint64 start = blockHeader(values, 3);
    const qint64 end = blockHeader(values, 4);
    if (step <= 0 || end < start)
        return false;
    const QList<double> data = blockData(values);
    for (qint64 i = 0; 2 * i + 1 < data.size(); ++i) {
        // The receiver's numbers may be anything: a frequency no integer holds ends the block.
        qint64 offset = 0;
        qint64 hz = 0;
        if (__builtin_mul_overflow(i, step, &offset) || __builtin_add_overflow(start, offset, &hz) ||
            hz > end)
            break;
        const double dBm = (std::max(data.at(2 * i), data.at(2 * i + 1)) - 255.0) * 0.5;
        const qint64 kHz = hz / 1000;
        const auto known = session.levels.find(kHz);
        if (known == session.levels.end())
            session.levels.insert(kHz, dBm);
        else if (dBm > known.value())
            known.value() = dBm;
    }
    session.confirmed = true;
    session.lastData = now;
    session.maxBlockStopHz = std::max(session.maxBlockStopHz, end);
    session.lastBlockStartHz = start;
    session.lastBlockStopHz = end;
    return true;
}

double progress(const D6KScanSession& session)
{
    const double progress = (double(session.maxBlockStopHz) - double(session.startHz)) /
                            std::max(double(session.stopHz) - double(session.startHz), 1.0);
    return std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
}

QList<ScanPoint> points(const D6KScanSession& session)
{
    // The levels are kept in kHz order: the list is one pass.
    QList<ScanPoint> points;
    points.reserve(session.levels.size());
    for (auto it = session.levels.cbegin(); it != session.levels.cend(); ++it)
        points.append({it.key(), it.value()});
    return points;
}

QList<std::pair<qint64, qint64>> missingBlocks(const D6KScanSession& session)
{
    static constexpr qsizetype kMostRanges = 120;
    static constexpr qint64 kStepsPerBlock = 100;
    QList<std::pair<qint64, qint64>> ranges;
    if (session.levels.isEmpty())
        return ranges;
    const qint64 step = std::max<qint64>(session.stepHz, D6KScanSession::kStepHz);
    qint64 span = 0;
    if (__builtin_mul_overflow(step, kStepsPerBlock, &span))
        return ranges;
    qint64 from = session.startHz;
    while (from <= session.stopHz && ranges.size() < kMostRanges) {
        qint64 last = 0;
        const qint64 blockEnd = __builtin_add_overflow(from, span - step, &last)
                                    ? session.stopHz
                                    : std::min(last, session.stopHz);
        for (qint64 hz = from; hz <= blockEnd;) {
            if (!session.levels.contains(hz / 1000)) {
                ranges.append({from, blockEnd});
                break;
            }
            if (__builtin_add_overflow(hz, step, &hz))
                break;
        }
        if (__builtin_add_overflow(blockEnd, step, &from))
            break;
    }
    return ranges;
}

} // namespace D6KScan
