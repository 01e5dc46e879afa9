// The PSM 1000 manager's reply handling: reports onto the records, the
// changed-elsewhere notices, the meter store and its read-outs, and the
// connection tests.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSMConnTest.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kPSMMeterKeyL = QStringLiteral("AUDIO_IN_LVL_L");
const QString kPSMMeterKeyR = QStringLiteral("AUDIO_IN_LVL_R");

/// A meter value: blanks trimmed, every "+" removed, then a finite decimal
/// number (sign, fraction and exponent allowed).
std::optional<double> psmMeterNumber(const QString& value)
{
    QString text = PSMParse::trimBlanks(value);
    text.remove(u'+');
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

/// The digits of a FREQUENCY value as kHz; none when there are none, when
/// they give 0 or more than an int holds.
std::optional<int> psmFrequencyDigits(const QString& value)
{
    qint64 kHz = 0;
    bool any = false;
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            continue;
        any = true;
        kHz = kHz * 10 + (c.unicode() - u'0');
        if (kHz > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (!any || kHz <= 0)
        return std::nullopt;
    return int(kHz);
}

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

void PSM1000Manager::apply(const QString& key, const QString& value, PSMChannel& channel,
                           const QDateTime& now)
{
    const QString v = PSMParse::trimBlanks(value);
    if (key == QLatin1String("CHAN_NAME")) {
        channel.name = v;
    } else if (key == QLatin1String("FREQUENCY")) {
        channel.frequencyKHz = psmFrequencyDigits(v);
    } else if (key == QLatin1String("GROUP_CHAN")) {
        if (v.isEmpty() || v.startsWith(QLatin1String("--")))
            channel.groupChan.reset();
        else
            channel.groupChan = v;
    } else if (key == QLatin1String("RF_TX_LVL") || key == QLatin1String("RF_TX_LEVEL")) {
        channel.rfPowerMW = PSMParse::intValue(v);
    } else if (key == QLatin1String("RF_MUTE")) {
        channel.rfMute = PSMParse::boolValue(v);
    } else if (key == QLatin1String("AUDIO_TX_MODE")) {
        channel.txMode = PSMParse::intValue(v);
    } else if (key == QLatin1String("AUDIO_IN_LINE_LVL")) {
        channel.lineLevel = PSMParse::intValue(v);
    } else if (key == QLatin1String("AUDIO_IN_LVL")) {
        channel.inputLevelDb = PSMParse::intValue(v);
    } else if (key == QLatin1String("METER_RATE")) {
        channel.meterRateMs = PSMParse::intValue(v);
    } else if (key == kPSMMeterKeyL || key == kPSMMeterKeyR) {
        if (const std::optional<double> number = psmMeterNumber(v)) {
            (key == kPSMMeterKeyL ? channel.meterL : channel.meterR) = *number;
            channel.meterAt = now;
        }
    } else if (key.contains(QLatin1String("ALARM")) || key.contains(QLatin1String("FAULT")) ||
               key.contains(QLatin1String("WARN"))) {
        channel.flags.insert(key, v);
    }
}

void PSM1000Manager::handle(const QStringList& lines, const QString& host, quint64 gen)
{
    const auto current = m_linkGen.constFind(host);
    if (current == m_linkGen.cend() || *current != gen)
        return;
    const auto stored = m_states.find(host);
    if (stored == m_states.end())
        return;
    const QDateTime now = Clock::shared().now();
    PSMDevice record = *stored;
    record.lastSeen = now;
    bool nameChanged = false;

    for (const QString& line : lines) {
        const std::optional<PSMMessage> message = PSMParse::message(line);
        if (!message) {
            addLog(host, QStringLiteral("←"), QLatin1Char('<') + line + QLatin1Char('>'));
            continue;
        }
        const bool meter = message->key == kPSMMeterKeyL || message->key == kPSMMeterKeyR;
        if (!meter)
            addLog(host, QStringLiteral("←"), QLatin1Char('<') + line + QLatin1Char('>'));
        if (message->type != QLatin1String("REP") && message->type != QLatin1String("REPORT") &&
            message->type != QLatin1String("SAMPLE"))
            continue;
        if (message->key.contains(QLatin1String("BAND")) &&
            !message->key.contains(QLatin1String("BANDWIDTH"))) {
            const QString band = message->value.trimmed();
            if (!band.isEmpty())
                record.reportedBand = band;
            continue;
        }
        if (!message->channel) {
            if (message->key == QLatin1String("DEVICE_NAME")) {
                const QString name = message->value.trimmed();
                if (name != record.deviceName) {
                    record.deviceName = name;
                    nameChanged = true;
                }
            }
            continue;
        }
        const auto channel = std::ranges::find_if(
            record.channels, [&message](const PSMChannel& c) { return c.index == *message->channel; });
        if (channel == record.channels.end())
            continue;

        const std::optional<int> old = channel->frequencyKHz;
        apply(message->key, message->value, *channel, now);
        const bool frequency = message->key == QLatin1String("FREQUENCY");
        if (frequency && old && channel->frequencyKHz && *old != *channel->frequencyKHz) {
            const auto own = m_ownFreqChangeUntil.constFind(channel->id);
            if (own != m_ownFreqChangeUntil.cend() && now <= *own) {
                channel->freqChange.reset();
            } else {
                channel->freqChange = PSMFreqChange{*old, *channel->frequencyKHz, now};
                addLog(host, QStringLiteral("!"),
                       QStringLiteral("CH") + QString::number(channel->index) + QLatin1Char(' ') +
                           channel->freqChange->text());
            }
        }
        if (message->key == QLatin1String("METER_RATE"))
            checkMeterRate(host, channel->meterRateMs, now);
        if (meter)
            applyMeterSample(*channel, *message, now);
        if (frequency)
            m_freqReportAt.insert(channel->id, now);
    }

    *stored = record;
    if (nameChanged)
        rememberName(host, record.deviceName);
    scheduleFlush();
}

void PSM1000Manager::applyMeterSample(PSMChannel& channel, const PSMMessage& message, const QDateTime& now)
{
    const std::optional<double> number = psmMeterNumber(message.value);
    if (!number)
        return;
    const QString side =
        message.key.endsWith(QLatin1String("_L")) ? QStringLiteral("L") : QStringLiteral("R");
    m_samples.append(PSMMeterSample{now, channel.id, side, *number});
    while (m_samples.size() > kSampleLimit)
        m_samples.removeFirst();
    if (*number > m_rawMaxEver) {
        m_rawMaxEver = *number;
        m_rawMaxDirty = true;
    }
    const double average = movingAverage(channel.id, side, now).value_or(*number);
    (side == QLatin1String("L") ? channel.meterAvgL : channel.meterAvgR) = average;
}

void PSM1000Manager::checkMeterRate(const QString& host, std::optional<int> rate, const QDateTime& now)
{
    const int expected = m_meterRateAccepted.value(host, kDefaultMeterRateMs);
    if (!rate || !m_meterOn.contains(host) || *rate == expected)
        return;
    const auto setAt = m_meterSetAt.constFind(host);
    if (*rate > 0 && setAt != m_meterSetAt.cend() && setAt->msecsTo(now) < kMeterAdoptMs) {
        m_meterRateAccepted.insert(host, *rate);
        addLog(host, QStringLiteral("•"),
               L(QStringLiteral("Saatja kasutab METER_RATE %1 ms (soovitud 50)"),
                 QStringLiteral("Transmitter uses METER_RATE %1 ms (requested 50)"))
                   .arg(*rate));
        return;
    }
    addLog(host, QStringLiteral("!"),
           L(QStringLiteral("METER_RATE on %1 ms (muudeti mujal?)"),
             QStringLiteral("METER_RATE is %1 ms (changed elsewhere?)"))
               .arg(*rate));
    const auto restored = m_meterRestoreAt.constFind(host);
    if (restored == m_meterRestoreAt.cend() || restored->msecsTo(now) > kMeterRestoreMs) {
        m_meterRestoreAt.insert(host, now);
        m_meterOn.remove(host);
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
    for (PSMDevice& device : m_states) {
        for (PSMChannel& channel : device.channels) {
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
    m_ownFreqChangeUntil.insert(channelId, Clock::shared().now().addMSecs(kOwnFrequencyWindowMs));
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
    PSMConnTest::start(host, m_port, this,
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
    const std::optional<double> raw = side == u"L" ? channel.meterL : channel.meterR;
    if (!raw)
        return std::nullopt;
    return m_calibration ? m_calibration->db(*raw) : psmDbfs(*raw);
}

bool PSM1000Manager::meterClip(std::optional<double> raw) const
{
    if (!raw)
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
