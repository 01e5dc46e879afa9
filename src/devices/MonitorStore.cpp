#include "devices/MonitorStore.h"

#include "devices/MeterOwner.h"
#include "devices/MeterStore.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace {

std::optional<double> asDouble(std::optional<qint64> value)
{
    return value ? std::optional<double>(double(*value)) : std::nullopt;
}

std::optional<double> interferenceLevel(const JSONValue& device)
{
    const JSONValue* interference = device.member(QStringLiteral("interference"));
    const JSONValue* severity = interference ? interference->member(QStringLiteral("severity")) : nullptr;
    const std::optional<QString> text = severity ? severity->stringValue() : std::nullopt;
    if (!text)
        return std::nullopt;
    static const QStringList kLevels{QStringLiteral("None"), QStringLiteral("Low"), QStringLiteral("Mid"),
                                     QStringLiteral("High")};
    const qsizetype level = kLevels.indexOf(*text);
    return level < 0 ? std::nullopt : std::optional<double>(double(level));
}

void fill(MonitorSample& s, const MobileDevice& device, const MeterOwner& station)
{
    s.rssi = asDouble(device.rssi());
    if (const std::optional<qint64> battery = device.battery(); battery && *battery >= 0)
        s.battery = double(*battery);
    s.micLqi = asDouble(device.micLqi());
    // Without an IEM link the device's "iemLqi" means nothing.
    if (device.iemLink())
        s.iemLqi = asDouble(device.iemLqi());
    s.interference = interferenceLevel(device.json);

    const MeterStore& meters = station.meters();
    if (const QList<AudioPort> outputs = station.outputs(device); !outputs.isEmpty()) {
        if (const std::optional<MeterLevel> level = meters.outputLevel(outputs.first().id)) {
            s.micPeak = level->peak;
            s.micRms = level->rms;
        }
    }
    if (const std::optional<AudioPort> input = station.input(device)) {
        const JSONValue* source = input->json.member(QStringLiteral("inputSource"));
        if (const std::optional<MeterLevel> level =
                meters.inputLevel(input->id, source ? source->stringValue() : std::nullopt)) {
            s.iemPeak = level->peak;
            s.iemRms = level->rms;
        }
    }
}

} // namespace

MonitorStore::MonitorStore(QObject* parent)
    : QObject(parent)
{
}

qsizetype MonitorStore::sampleLimit()
{
    const UserDefaults& defaults = UserDefaults::standard();
    const qint64 minutes = defaults.integer(kMinutesKey);
    const qint64 interval = defaults.integer(kIntervalKey);
    // Bounded before it is multiplied, so an absurd setting cannot overflow.
    const qint64 windowSeconds = (minutes >= 1 ? std::min(minutes, kMaxMinutes) : 60) * 60;
    const qint64 seconds = interval >= 2 ? interval : 1;
    return qsizetype(std::max<qint64>(windowSeconds / seconds, kMinSamples));
}

void MonitorStore::sample(const MeterOwner& station)
{
    const QDateTime now = Clock::shared().now();
    QHash<qint64, QList<MonitorSample>> next = m_samples;
    const qsizetype limit = sampleLimit();
    for (const MobileDevice& device : station.devices()) {
        MonitorSample s;
        s.time = now;
        if (device.hasRadioContact())
            fill(s, device, station);
        QList<MonitorSample>& list = next[device.id];
        list.append(std::move(s));
        if (list.size() > limit)
            list.remove(0, list.size() - limit);
    }
    m_samples = std::move(next);
    Q_EMIT sampled();
}

// ---- the metrics ----------------------------------------------------------------------

const QList<MonitorSeries>& MonitorSeries::all()
{
    const auto rgb = [](double r, double g, double b) {
        return QColor::fromRgbF(float(r), float(g), float(b));
    };
    static const QList<MonitorSeries> kAll{
        {QStringLiteral("micPeak"), QStringLiteral("MIC AF Peak"), rgb(0.75, 0.3, 0.35), -90, 0,
         QStringLiteral("dBFS")},
        {QStringLiteral("micRms"), QStringLiteral("MIC AF RMS"), rgb(0.3, 0.6, 1.0), -90, 0,
         QStringLiteral("dBFS")},
        {QStringLiteral("iemPeak"), QStringLiteral("IEM AF Peak"), rgb(0.6, 0.3, 0.4), -90, 0,
         QStringLiteral("dBFS")},
        {QStringLiteral("iemRms"), QStringLiteral("IEM AF RMS"), rgb(0.2, 0.5, 0.9), -90, 0,
         QStringLiteral("dBFS")},
        {QStringLiteral("rssi"), QStringLiteral("RSSI"), rgb(0.55, 0.8, 0.2), -120, -20,
         QStringLiteral("dBm")},
        // The platform's standard yellow.
        {QStringLiteral("interference"), QStringLiteral("Interference"), rgb(1.0, 0.8, 0.0), 0, 3, QString()},
        {QStringLiteral("battery"), QStringLiteral("Battery"), rgb(0.45, 0.35, 0.95), 0, 100,
         QStringLiteral("%")},
        {QStringLiteral("micLqi"), QStringLiteral("MIC LQI"), rgb(0.9, 0.4, 0.9), 0, 4, QString()},
        {QStringLiteral("iemLqi"), QStringLiteral("IEM LQI"), rgb(0.95, 0.5, 0.85), 0, 4, QString()},
    };
    return kAll;
}

std::optional<double> MonitorSeries::value(const MonitorSample& sample) const
{
    static const QHash<QString, std::optional<double> MonitorSample::*> kFields{
        {QStringLiteral("micPeak"), &MonitorSample::micPeak},
        {QStringLiteral("micRms"), &MonitorSample::micRms},
        {QStringLiteral("iemPeak"), &MonitorSample::iemPeak},
        {QStringLiteral("iemRms"), &MonitorSample::iemRms},
        {QStringLiteral("rssi"), &MonitorSample::rssi},
        {QStringLiteral("interference"), &MonitorSample::interference},
        {QStringLiteral("battery"), &MonitorSample::battery},
        {QStringLiteral("micLqi"), &MonitorSample::micLqi},
        {QStringLiteral("iemLqi"), &MonitorSample::iemLqi},
    };
    const auto field = kFields.constFind(id);
    return field == kFields.cend() ? std::nullopt : sample.*(*field);
}

QString MonitorSeries::axisId() const
{
    if (id == u"micPeak" || id == u"micRms" || id == u"iemPeak" || id == u"iemRms")
        return QStringLiteral("audio");
    if (id == u"micLqi" || id == u"iemLqi")
        return QStringLiteral("lqi");
    return id;
}

QString MonitorSeries::axisTitle() const
{
    const QString axis = axisId();
    if (axis == u"audio")
        return QStringLiteral("Audio dBFS");
    if (axis == u"rssi")
        return QStringLiteral("RSSI dBm");
    if (axis == u"battery")
        return QStringLiteral("Battery %");
    if (axis == u"lqi")
        return QStringLiteral("LQI 0\u20134");
    if (axis == u"interference")
        return QStringLiteral("Interference");
    return unit.isEmpty() ? label : label + u' ' + unit;
}

QList<double> MonitorSeries::axisTicks() const
{
    const QString axis = axisId();
    if (axis == u"audio")
        return {-90, -75, -60, -45, -30, -15, 0};
    if (axis == u"rssi")
        return {-120, -100, -80, -60, -40, -20};
    if (axis == u"battery")
        return {0, 20, 40, 60, 80, 100};
    if (axis == u"lqi")
        return {0, 1, 2, 3, 4};
    if (axis == u"interference")
        return {0, 1, 2, 3};
    return {low, (low + high) / 2, high};
}

QString MonitorSeries::axisLabel(double value) const
{
    const double whole = std::round(value) + 0.0; // no "-0"
    const QString axis = axisId();
    if (axis == u"interference") {
        if (whole <= 0)
            return QStringLiteral("None");
        if (whole <= 1)
            return QStringLiteral("Low");
        if (whole <= 2)
            return QStringLiteral("Mid");
        return QStringLiteral("High");
    }
    const QString number = QString::number(whole, 'f', 0);
    if (axis == u"battery")
        return number + QStringLiteral(" %");
    if (axis == u"lqi")
        return number;
    QString text = whole < 0 ? QStringLiteral("\u2212") + QString::number(-whole, 'f', 0) : number;
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}
