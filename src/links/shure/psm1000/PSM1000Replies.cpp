// The PSM 1000 manager's reply handling: reports onto the records, the
// changed-elsewhere notices, the meter store and its read-outs, and the
// connection tests.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSM1000Codec.h"
#include "links/shure/psm1000/PSMConnTest.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double psmDbfs(double raw)
{
    return 20 * std::log10(std::max(raw, 1.0) / PSM1000Manager::kMeterFullScale);
}

/// "%.0f" when whole, else "%.1f".
QString psmWholeOrTenth(double value)
{
    return PSMFormat::raw(value);
}

} // namespace

// ---- reports ---------------------------------------------------------------------------------

void PSM1000Manager::lineMessage(ShureLineUnit& unit, const QString& text)
{
    auto& tx = static_cast<PSMTransmitter&>(unit);
    const QString& host = tx.host();
    const QDateTime now = Clock::shared().now();
    PSMDevice& record = tx.record();
    // What the silence check and the coordination freshness read.
    record.lastSeen = now;
    const PSMReport report = PSM1000Codec::read(
        text, record, now, [&tx](std::optional<int> channel, const QString& key, const QString& value) {
            return tx.holdsBack(channel, key, value);
        });
    if (!report.parsed || report.logged)
        addLog(host, QStringLiteral("←"), QLatin1Char('<') + text + QLatin1Char('>'));
    if (report.nameChanged)
        rememberName(host, record.deviceName);
    if (PSMChannel* channel = report.channel ? tx.channel(*report.channel) : nullptr) {
        if (report.frequencyBefore && channel->frequencyKHz) {
            if (tx.ownFrequencyChange(channel->id, now)) {
                channel->freqChange.reset();
            } else {
                channel->freqChange = PSMFreqChange{*report.frequencyBefore, *channel->frequencyKHz, now};
                addLog(host, QStringLiteral("!"),
                       QStringLiteral("CH") + QString::number(channel->index) + QLatin1Char(' ') +
                           channel->freqChange->text());
            }
        }
        if (report.key == QLatin1String("METER_RATE"))
            checkMeterRate(tx, report.meterRateMs, now);
        if (report.meter)
            applyMeterSample(*channel, *report.meter, now);
        if (report.frequency)
            tx.noteFrequencyReport(channel->id, now);
    }
    scheduleFlush();
}

void PSM1000Manager::applyMeterSample(PSMChannel& channel, const PSMMeterReading& reading,
                                      const QDateTime& now)
{
    m_samples.append(PSMMeterSample{now, channel.id, reading.side, reading.raw});
    while (m_samples.size() > kSampleLimit)
        m_samples.removeFirst();
    if (reading.raw > m_rawMaxEver) {
        m_rawMaxEver = reading.raw;
        m_rawMaxDirty = true;
    }
    const double average = movingAverage(channel.id, reading.side, now).value_or(reading.raw);
    (reading.side == QLatin1String("L") ? channel.meterAvgL : channel.meterAvgR) = average;
}

void PSM1000Manager::checkMeterRate(PSMTransmitter& tx, std::optional<int> rate, const QDateTime& now)
{
    switch (m_engine.meterRateReported(tx, rate, now)) {
    case ShureLineEngine::MeterRate::expected: return;
    case ShureLineEngine::MeterRate::adopted:
        addLog(tx.host(), QStringLiteral("•"),
               L(QStringLiteral("Saatja kasutab METER_RATE %1 ms (soovitud 50)"),
                 QStringLiteral("Transmitter uses METER_RATE %1 ms (requested 50)"))
                   .arg(*rate));
        return;
    case ShureLineEngine::MeterRate::elsewhere:
        addLog(tx.host(), QStringLiteral("!"),
               L(QStringLiteral("METER_RATE on %1 ms (muudeti mujal?)"),
                 QStringLiteral("METER_RATE is %1 ms (changed elsewhere?)"))
                   .arg(*rate));
        return;
    }
}

std::optional<double> PSM1000Manager::movingAverage(const QString& channelId, QStringView side,
                                                    const QDateTime& now) const
{
    const QDateTime from = now.addMSecs(-kMovingAverageMs);
    double sum = 0;
    int count = 0;
    for (auto it = m_samples.crbegin(); it != m_samples.crend() && it->at >= from; ++it) {
        if (it->channelId == channelId && it->side == side) {
            sum += it->raw;
            ++count;
        }
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

void PSM1000Manager::rememberName(const QString& host, const QString& name)
{
    QVariantMap names;
    const QVariantMap stored = UserDefaults::standard().dictionary(kNamesKey).value_or(QVariantMap{});
    const bool allTexts = std::ranges::all_of(
        stored, [](const QVariant& value) { return value.metaType().id() == QMetaType::QString; });
    if (allTexts)
        names = stored;
    names.insert(host, name);
    UserDefaults::standard().set(kNamesKey, names);
}

void PSM1000Manager::dismissFrequencyChange(const QString& channelId)
{
    for (const std::shared_ptr<PSMTransmitter>& tx : std::as_const(m_units)) {
        for (PSMChannel& channel : tx->record().channels) {
            if (channel.id != channelId)
                continue;
            if (!channel.freqChange)
                return;
            channel.freqChange.reset();
            publish();
            return;
        }
    }
}

void PSM1000Manager::expectOwnFrequencyChange(const QString& channelId)
{
    if (PSMTransmitter* tx = unitOfChannel(channelId))
        tx->expectOwnFrequency(channelId, Clock::shared().now().addMSecs(kOwnFrequencyWindowMs));
}

// ---- connection tests ------------------------------------------------------------------------

void PSM1000Manager::runConnectionTests()
{
    if (!familyActive()) {
        setLastMessage(
            L("PSM 1000 on Offline – test on peatatud", "PSM 1000 is offline – the test is stopped"));
        return;
    }
    for (const QString& host : hosts())
        runConnectionTest(host);
}

void PSM1000Manager::runConnectionTest(const QString& host)
{
    if (!familyActive())
        return;
    m_tests.insert(host,
                   PSMConnResult{PSMConnResult::Kind::testing, std::nullopt, {}, Clock::shared().now()});
    Q_EMIT changed();
    addLog(host, QStringLiteral("•"), L("Ühenduse test…", "Connection test…"));
    // The manager is the context: a test still running when it goes ends silently.
    PSMConnTest::start(host, m_engine.setup().port, this,
                       [this, host](const PSMConnResult& result) { testFinished(host, result); });
}

void PSM1000Manager::testFinished(const QString& host, const PSMConnResult& result)
{
    m_tests.insert(host, result);
    Q_EMIT changed();
    addLog(host, QStringLiteral("•"), QStringLiteral("Test: ") + result.text());
}

// ---- meter read-outs -------------------------------------------------------------------------

std::optional<double> PSM1000Manager::meterDisplay(const PSMChannel& channel, QStringView side) const
{
    return meterLevel(side == u"L" ? channel.meterL : channel.meterR);
}

std::optional<double> PSM1000Manager::meterLevel(std::optional<double> raw) const
{
    // A non-finite reading is no reading: it would draw as a full or a missing bar.
    if (!raw || !std::isfinite(*raw))
        return std::nullopt;
    return m_calibration ? m_calibration->db(*raw) : psmDbfs(*raw);
}

bool PSM1000Manager::meterClip(std::optional<double> raw) const
{
    if (!raw || !std::isfinite(*raw))
        return false;
    return m_calibration ? m_calibration->db(*raw) >= 0 : psmDbfs(*raw) >= -0.5;
}

QString PSM1000Manager::meterTip(const PSMChannel& channel) const
{
    const QString rawL = PSMFormat::raw(channel.meterL);
    const QString rawR = PSMFormat::raw(channel.meterR);
    const auto level = [this, &channel](QStringView side, const char* format) {
        const std::optional<double> db = meterDisplay(channel, side);
        return db ? QString::asprintf(format, *db) : QStringLiteral("–");
    };
    if (!m_calibration) {
        const QString l = level(u"L", "%.0f");
        const QString r = level(u"R", "%.0f");
        return L(
            QStringLiteral("L ≈ ") + l + QStringLiteral(" · R ≈ ") + r +
                QStringLiteral(" dBFS (toorväärtus ") + rawL + QStringLiteral(" / ") + rawR +
                QStringLiteral("). Skaala on oletatud: 24-bitine lineaarne (täisskaala 8 388 608) – Shure "
                               "seda ei dokumenteeri. Täpsemaks: nupp „Kalibreeri“ või paremklõps → "
                               "Kalibreeri meeter…"),
            QStringLiteral("L ≈ ") + l + QStringLiteral(" · R ≈ ") + r + QStringLiteral(" dBFS (raw ") +
                rawL + QStringLiteral(" / ") + rawR +
                QStringLiteral("). The scale is assumed: 24-bit linear (full scale 8,388,608) – Shure does "
                               "not document it. For accuracy: “Calibrate” button or right-click → Calibrate "
                               "meter…"));
    }
    const QString l = level(u"L", "%.0f dB");
    const QString r = level(u"R", "%.0f dB");
    const bool linear = m_calibration->linear.value_or(false);
    const QString silence = psmWholeOrTenth(m_calibration->rawAtSilence);
    const QString ref = psmWholeOrTenth(m_calibration->rawAtRef);
    const QString refDb = QString::asprintf("%.0f", m_calibration->refDb);
    return L(QStringLiteral("Sisendi tase L ") + l + QStringLiteral(" · R ") + r +
                 QStringLiteral(" (toorväärtus ") + rawL + QStringLiteral(" / ") + rawR +
                 QStringLiteral("). Kalibreeritud (") +
                 (linear ? QStringLiteral("lineaarne") : QStringLiteral("dB")) +
                 QStringLiteral("): vaikus = ") + silence + QStringLiteral(", ") + refDb +
                 QStringLiteral(" dB = ") + ref + QStringLiteral(". Punane täpp = üle 0 dB."),
             QStringLiteral("Input level L ") + l + QStringLiteral(" · R ") + r + QStringLiteral(" (raw ") +
                 rawL + QStringLiteral(" / ") + rawR + QStringLiteral("). Calibrated (") +
                 (linear ? QStringLiteral("linear") : QStringLiteral("dB")) +
                 QStringLiteral("): silence = ") + silence + QStringLiteral(", ") + refDb +
                 QStringLiteral(" dB = ") + ref + QStringLiteral(". Red dot = above 0 dB."));
}

std::optional<double> PSM1000Manager::recentRawAverage(const QString& channelId, double seconds) const
{
    double sum = 0;
    int count = 0;
    for (const PSMMeterSample& sample : meterHistory(channelId, seconds)) {
        sum += sample.raw;
        ++count;
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

QList<PSMMeterSample> PSM1000Manager::meterHistory(const QString& channelId, double seconds) const
{
    const double window = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e9) : 0.0;
    const QDateTime from = Clock::shared().now().addMSecs(-qint64(std::llround(window * 1000)));
    QList<PSMMeterSample> out;
    for (auto it = m_samples.crbegin(); it != m_samples.crend() && it->at >= from; ++it) {
        if (it->channelId == channelId)
            out.prepend(*it);
    }
    return out;
}

void PSM1000Manager::setCalibration(const std::optional<PSMMeterCalibration>& calibration)
{
    const std::optional<PSMMeterCalibration> kept =
        calibration && calibration->isValid() ? calibration : std::nullopt;
    PSMMeterCalibration::save(kept);
    if (kept == m_calibration)
        return;
    m_calibration = kept;
    Q_EMIT changed();
}

QString PSM1000Manager::meterSamplesText(const std::optional<QString>& channelId) const
{
    QHash<QString, QString> labels;
    for (const PSMDevice& device : m_devices) {
        const QString trimmedName = device.deviceName.trimmed();
        const QString deviceLabel = trimmedName.isEmpty() ? QStringLiteral("P10T ") + device.id : trimmedName;
        for (const PSMChannel& channel : device.channels) {
            const QString number = QString::number(channel.index);
            const QString name = channel.name.trimmed();
            labels.insert(channel.id, deviceLabel + QStringLiteral(" CH") + number + QLatin1Char(' ') +
                                          (name.isEmpty() ? QStringLiteral("CH ") + number : name));
        }
    }
    const QLocale posix(QLocale::C);
    QStringList lines{L("aeg\tkanal\tpool\ttoorväärtus", "time\tchannel\tside\traw")};
    for (const PSMMeterSample& sample : m_samples) {
        if (channelId && sample.channelId != *channelId)
            continue;
        lines.append(posix.toString(sample.at.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                     QLatin1Char('\t') + labels.value(sample.channelId, sample.channelId) +
                     QLatin1Char('\t') + sample.side + QLatin1Char('\t') + psmWholeOrTenth(sample.raw));
    }
    return lines.join(QLatin1Char('\n'));
}

int PSM1000Manager::meterSamplesCount(const std::optional<QString>& channelId) const
{
    if (!channelId)
        return int(m_samples.size());
    return int(std::ranges::count_if(
        m_samples, [&channelId](const PSMMeterSample& s) { return s.channelId == *channelId; }));
}

void PSM1000Manager::resetRawMax()
{
    m_rawMaxEver = 0;
    m_rawMaxDirty = true;
    scheduleFlush();
}
