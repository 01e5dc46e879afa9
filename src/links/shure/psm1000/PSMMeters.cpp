/*
 * Keeps a bounded list of raw meter readings and derives averages, levels, tooltips and a text
 * export from it. take() appends each reading, and movingAverage() and history() walk back from
 * the newest, so readings have to arrive in time order. Levels are computed from the current
 * calibration at each call, so changing it needs no change to the samples. setCalibration() stores
 * its value at once, whereas a new raw maximum is only marked until saveRawMax() writes it.
 */
#include "links/shure/psm1000/PSMMeters.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Codec.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Raising the reading to at least 1 keeps zero and negative values out of the logarithm. Full
// scale gives 0 dBFS, a tenth of it -20, and a raw 0 or 1 about -138.5.
double psmDbfs(double raw)
{
    return 20 * std::log10(std::max(raw, 1.0) / PSMMeters::kFullScale);
}

/// "%.0f" when whole, else "%.1f".
QString psmWholeOrTenth(double value)
{
    return PSMFormat::raw(value);
}

} // namespace

PSMMeters::PSMMeters(PSM1000Manager& psm)
    : m_psm(psm)
    , m_rawMaxEver(UserDefaults::standard().doubleValue(PSM1000Manager::kRawMaxKey))
    , m_calibration(PSMMeterCalibration::load())
{
}

// ---- samples -------------------------------------------------------------------------------

void PSMMeters::take(PSMChannel& channel, const PSMMeterReading& reading, const QDateTime& now)
{
    // Appended before the average is taken, so the new reading counts in its own average.
    m_samples.append(PSMMeterSample{now, channel.id, reading.side, reading.raw});
    while (m_samples.size() > kSampleLimit)
        m_samples.removeFirst();
    // Only marks the new maximum: readings come often, and the user defaults are written in
    // saveRawMax() instead. A NaN never compares greater and so cannot become the maximum.
    if (reading.raw > m_rawMaxEver) {
        m_rawMaxEver = reading.raw;
        m_rawMaxDirty = true;
    }
    // Any side other than "L" is stored as the right average.
    const double average = movingAverage(channel.id, reading.side, now).value_or(reading.raw);
    (reading.side == QLatin1String("L") ? channel.meterAvgL : channel.meterAvgR) = average;
}

std::optional<double> PSMMeters::movingAverage(const QString& channelId, QStringView side,
                                               const QDateTime& now) const
{
    const QDateTime from = now.addMSecs(-kMovingAverageMs);
    double sum = 0;
    int count = 0;
    // Stops at the first sample older than the window, whichever channel it belongs to, so the
    // cost follows the window and not the whole list. With samples at 0, 200 and 400 ms and now at
    // 400 ms, the window starts at 100 ms and the last two are averaged. A sample out of time
    // order could end the walk too early.
    for (auto it = m_samples.crbegin(); it != m_samples.crend() && it->at >= from; ++it) {
        if (it->channelId == channelId && it->side == side) {
            sum += it->raw;
            ++count;
        }
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

void PSMMeters::saveRawMax()
{
    if (!m_rawMaxDirty)
        return;
    m_rawMaxDirty = false;
    UserDefaults::standard().set(PSM1000Manager::kRawMaxKey, m_rawMaxEver);
}

// ---- meter read-outs -------------------------------------------------------------------------

std::optional<double> PSMMeters::display(const PSMChannel& channel, QStringView side) const
{
    return level(side == u"L" ? channel.meterL : channel.meterR);
}

std::optional<double> PSMMeters::level(std::optional<double> raw) const
{
    // A non-finite reading is no reading: it would draw as a full or a missing bar.
    if (!raw || !std::isfinite(*raw))
        return std::nullopt;
    return m_calibration ? m_calibration->db(*raw) : psmDbfs(*raw);
}

bool PSMMeters::clip(std::optional<double> raw) const
{
    if (!raw || !std::isfinite(*raw))
        return false;
    // The limit depends on the scale: 0 dB when calibrated, otherwise half a dB below full scale,
    // which is a raw value of about 7.92 million.
    return m_calibration ? m_calibration->db(*raw) >= 0 : psmDbfs(*raw) >= -0.5;
}

QString PSMMeters::tip(const PSMChannel& channel) const
{
    const QString rawL = PSMFormat::raw(channel.meterL);
    const QString rawR = PSMFormat::raw(channel.meterR);
    // The format has to hold exactly one floating-point conversion, as it is passed to asprintf()
    // with a single double. A side without a usable reading shows a dash.
    const auto level = [this, &channel](QStringView side, const char* format) {
        const std::optional<double> db = display(channel, side);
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
    // The unit is part of the format here, so a missing reading shows a bare dash without "dB".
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

std::optional<double> PSMMeters::recentRawAverage(const QString& channelId, double seconds) const
{
    double sum = 0;
    int count = 0;
    // Both inputs go into one mean: samples of 100 on L and 300 on R give 200. None means that the
    // window held no sample of the channel.
    for (const PSMMeterSample& sample : history(channelId, seconds)) {
        sum += sample.raw;
        ++count;
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

QList<PSMMeterSample> PSMMeters::history(const QString& channelId, double seconds) const
{
    // The limits keep the conversion to whole milliseconds in range: at most 1e9 s becomes 1e12
    // ms. A NaN or infinite length counts as 0, which leaves only samples stamped now or later.
    const double window = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e9) : 0.0;
    const QDateTime from = Clock::shared().now().addMSecs(-qint64(std::llround(window * 1000)));
    QList<PSMMeterSample> out;
    for (auto it = m_samples.crbegin(); it != m_samples.crend() && it->at >= from; ++it) {
        // The walk runs from newest to oldest, so prepending restores the time order.
        if (it->channelId == channelId)
            out.prepend(*it);
    }
    return out;
}

void PSMMeters::setCalibration(const std::optional<PSMMeterCalibration>& calibration)
{
    // An invalid calibration is not ignored: it clears the one in use.
    const std::optional<PSMMeterCalibration> kept =
        calibration && calibration->isValid() ? calibration : std::nullopt;
    // Saved even when nothing changes in memory. If load() refused a stored calibration,
    // m_calibration is already none, and clearing it again must still remove the stored bytes.
    PSMMeterCalibration::save(kept);
    if (kept == m_calibration)
        return;
    m_calibration = kept;
    Q_EMIT m_psm.changed();
}

QString PSMMeters::samplesText(const std::optional<QString>& channelId) const
{
    // Labels are collected once, ahead of the loop over the samples. Samples outlive their
    // transmitter, and one whose channel is no longer listed is exported under its channel id.
    QHash<QString, QString> labels;
    for (const PSMDevice& device : m_psm.devices()) {
        const QString trimmedName = device.deviceName.trimmed();
        const QString deviceLabel = trimmedName.isEmpty() ? QStringLiteral("P10T ") + device.id : trimmedName;
        for (const PSMChannel& channel : device.channels) {
            const QString number = QString::number(channel.index);
            const QString name = channel.name.trimmed();
            labels.insert(channel.id, deviceLabel + QStringLiteral(" CH") + number + QLatin1Char(' ') +
                                          (name.isEmpty() ? QStringLiteral("CH ") + number : name));
        }
    }
    // The C locale keeps the digits of the time stamps the same in every system language.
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

int PSMMeters::samplesCount(const std::optional<QString>& channelId) const
{
    // The cast cannot overflow, as take() holds the list to kSampleLimit.
    if (!channelId)
        return int(m_samples.size());
    return int(std::ranges::count_if(
        m_samples, [&channelId](const PSMMeterSample& s) { return s.channelId == *channelId; }));
}

void PSMMeters::resetRawMax()
{
    // Marked as changed so that the 0 itself gets saved; otherwise the old maximum would be read
    // again at the next start. From 0, the next positive reading becomes the new maximum.
    m_rawMaxEver = 0;
    m_rawMaxDirty = true;
    m_psm.engine().requestPublish();
}
