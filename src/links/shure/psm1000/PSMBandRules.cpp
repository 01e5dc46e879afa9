/*
 * Decides what a channel may be set to from its transmitter's band, and remembers two saved
 * per-host facts: the band chosen by hand and the refusal of RF power writes. band() is the root
 * of the frequency and power checks; without a band they fall back to a window around the current
 * frequency and a default power list. Changes go to memory first, then to the settings, and last
 * to listeners through the manager's changed() signal, though reload() and forgetHost() raise no
 * signal.
 */
#include "links/shure/psm1000/PSMBandRules.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace {

const QList<int>& psmDefaultPowers()
{
    static const QList<int> powers{10, 50, 100};
    return powers;
}

QString psmJoinPowers(const QList<int>& powers)
{
    QStringList texts;
    for (int mW : powers)
        texts.append(QString::number(mW));
    return texts.join(u'/');
}

} // namespace

PSMBandRules::PSMBandRules(PSM1000Manager& psm)
    : m_psm(psm)
    , m_manualBands(UserDefaults::standard().textMap(PSM1000Manager::kBandsKey))
{
    // Saved as a list but kept as a set, so duplicates in the settings collapse.
    const QStringList fixed = UserDefaults::standard().texts(PSM1000Manager::kRFPowerFixedKey);
    m_rfPowerFixedHosts = QSet<QString>(fixed.cbegin(), fixed.cend());
}

void PSMBandRules::reload()
{
    m_manualBands = UserDefaults::standard().textMap(PSM1000Manager::kBandsKey);
}

bool PSMBandRules::onGrid(qint64 kHz)
{
    // The remainder is taken from zero, which works because 470000 is itself a multiple of 25.
    // 518125 passes; 518110 leaves 10 and fails.
    return kHz >= kMinKHz && kHz <= kMaxKHz && kHz % kStepKHz == 0;
}

bool PSMBandRules::holds(const PSMBand& band, qint64 kHz)
{
    return std::ranges::any_of(band.ranges,
                               [kHz](const PSMBandRange& r) { return r.minKHz <= kHz && kHz <= r.maxKHz; });
}

std::optional<PSMBand> PSMBandRules::band(const QString& host) const
{
    if (const auto manual = m_manualBands.constFind(host); manual != m_manualBands.cend()) {
        // A saved code the table does not know is passed over, not treated as an error, and the
        // reported band then decides.
        if (std::optional<PSMBand> chosen = PSMBand::find(*manual))
            return chosen;
    }
    const PSMTransmitter* tx = m_psm.transmitter(host);
    if (!tx)
        return std::nullopt;
    return PSMBand::find(tx->record().reportedBand);
}

PSMBandRules::TuningRange PSMBandRules::tuningRange(const PSMChannel& channel) const
{
    // This is the outer span, gaps included: J8A gives 554000 to 616000 although 608000 to 614000
    // is not tunable. frequencyProblem() therefore tests the single ranges with holds().
    if (const std::optional<PSMBand> b = band(channel.deviceId))
        return {b->minKHz(), b->maxKHz(), true};
    if (!channel.frequencyKHz)
        return {kMinKHz, kMaxKHz, false};
    // Reported frequencies reach up to INT_MAX: the window is worked out wide.
    const qint64 f = *channel.frequencyKHz;
    // At 480000 the window would start at 444000, so it is cut to 470000 and runs to 516000.
    const int low = int(std::max<qint64>(f - kUnknownBandWindowKHz, kMinKHz));
    const int high = int(std::min<qint64>(f + kUnknownBandWindowKHz, kMaxKHz));
    // A frequency far outside the limits turns the window inside out: 2000000 gives 1964000 to
    // 960000. The full range is offered instead.
    if (low >= high)
        return {kMinKHz, kMaxKHz, false};
    return {low, high, false};
}

std::optional<QString> PSMBandRules::frequencyProblem(const PSMChannel& channel, int kHz) const
{
    const QString mhz = PSMFormat::mhz(kHz) + QStringLiteral(" MHz");
    // Checked before the band, so a value off the grid is refused even inside a band's range.
    if (!onGrid(kHz))
        return L("Sagedus pole lubatud: ", "Frequency not allowed: ") + mhz +
               L(" (470–960 MHz, samm 25 kHz)", " (470–960 MHz, 25 kHz step)");
    if (const std::optional<PSMBand> b = band(channel.deviceId)) {
        if (holds(*b, kHz))
            return std::nullopt;
        return mhz + L(" on väljaspool riba ", " is outside band ") + b->code + QStringLiteral(" (") +
               b->rangeText() + QStringLiteral(")");
    }
    // With no band, the window follows the channel's current frequency: at 518000 it is 482000 to
    // 554000, so 560000 is refused with the advice to choose a band.
    const TuningRange range = tuningRange(channel);
    if (range.minKHz <= kHz && kHz <= range.maxKHz)
        return std::nullopt;
    return mhz + L(" on väljaspool lubatud ala – vali inspektoris saatja riba",
                   " is outside the allowed range – choose the transmitter band in the inspector");
}

QList<int> PSMBandRules::allowedPowers(const PSMChannel& channel) const
{
    if (const std::optional<PSMBand> b = band(channel.deviceId))
        return b->powers(channel.frequencyKHz);
    return psmDefaultPowers();
}

QList<int> PSMBandRules::rfPowerOptions(const PSMChannel& channel) const
{
    QList<int> options = allowedPowers(channel);
    // Keeps the present value in the options even when the band forbids it: J8A at 615000 with 50
    // mW set offers 10 and 50.
    if (channel.rfPowerMW && !options.contains(*channel.rfPowerMW)) {
        options.append(*channel.rfPowerMW);
        std::ranges::sort(options);
    }
    return options;
}

QList<int> PSMBandRules::rfPowerOptions(const QList<PSMChannel>& channels) const
{
    if (channels.isEmpty())
        return psmDefaultPowers();
    // Intersects the allowed powers, each taken at its channel's own frequency. Current powers are
    // not added here, so a value in use may be absent from the result.
    QList<int> common = allowedPowers(channels.first());
    for (qsizetype i = 1; i < channels.size(); ++i) {
        const QList<int> allowed = allowedPowers(channels[i]);
        common.removeIf([&allowed](int mW) { return !allowed.contains(mW); });
    }
    std::ranges::sort(common);
    return common;
}

std::optional<QString> PSMBandRules::powerWarning(const PSMChannel& channel, int kHz,
                                                  std::optional<int> powerMW) const
{
    // A power passed in takes precedence over the channel's own, and the check uses the kHz
    // argument, so a planned setting can be judged before it is made.
    const std::optional<int> power = powerMW ? powerMW : channel.rfPowerMW;
    const std::optional<PSMBand> b = band(channel.deviceId);
    if (!power || !b)
        return std::nullopt;
    const QList<int> allowed = b->powers(kHz);
    if (allowed.contains(*power))
        return std::nullopt;
    const QString list = psmJoinPowers(allowed);
    const QString now = QString::number(*power);
    return L(QStringLiteral("Riba ") + b->code + QStringLiteral(": sellel sagedusel on lubatud ainult ") +
                 list + QStringLiteral(" mW (praegu ") + now + QStringLiteral(" mW) – muuda RF võimsust"),
             QStringLiteral("Band ") + b->code + QStringLiteral(": only ") + list +
                 QStringLiteral(" mW is allowed on this frequency (now ") + now +
                 QStringLiteral(" mW) – change the RF power"));
}

void PSMBandRules::setManualBand(const std::optional<QString>& code, const QString& host)
{
    // The code is stored as given, without a table check; band() does that on each lookup.
    if (code && !code->isEmpty())
        m_manualBands.insert(host, *code);
    else
        m_manualBands.remove(host);
    // The settings key holds the whole map, so every change rewrites all hosts.
    QVariantMap stored;
    for (auto it = m_manualBands.cbegin(); it != m_manualBands.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(PSM1000Manager::kBandsKey, stored);
    Q_EMIT m_psm.changed();
}

// ---- RF power refusals ---------------------------------------------------------------------

void PSMBandRules::storeRFPowerFixed() const
{
    QStringList sorted(m_rfPowerFixedHosts.cbegin(), m_rfPowerFixedHosts.cend());
    // A QSet has no fixed order; sorting makes the same hosts save as the same list.
    std::ranges::sort(sorted);
    UserDefaults::standard().set(PSM1000Manager::kRFPowerFixedKey,
                                 QVariantList(sorted.cbegin(), sorted.cend()));
}

void PSMBandRules::markRFPowerFixed(const QString& host)
{
    // A repeated refusal neither writes the settings nor signals again.
    if (m_rfPowerFixedHosts.contains(host))
        return;
    m_rfPowerFixedHosts.insert(host);
    storeRFPowerFixed();
    Q_EMIT m_psm.changed();
}

void PSMBandRules::allowRFPower(const QStringList& hosts)
{
    bool changedAny = false;
    for (const QString& host : hosts) {
        if (!m_rfPowerFixedHosts.remove(host))
            continue;
        changedAny = true;
        storeRFPowerFixed();
    }
    // Signalled once after the loop, so listeners see the final set, and not at all when none of
    // the hosts was marked.
    if (changedAny)
        Q_EMIT m_psm.changed();
}

void PSMBandRules::forgetHost(const QString& host)
{
    // Only the refusal is dropped; a band chosen by hand for this host stays.
    if (m_rfPowerFixedHosts.remove(host))
        storeRFPowerFixed();
}

QString PSMBandRules::rfPowerFixedText(const QString& name)
{
    return name + L(": saatja ei luba RF võimsust võrgu kaudu muuta – muuda esipaneelilt (või WWB-st)",
                    ": the transmitter does not allow changing RF power over the network – change it on the "
                    "front panel (or in WWB)");
}
