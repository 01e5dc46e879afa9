// The spectrum page's backups, replacements, threshold and list helpers,
// members of HubSpectrumModel kept apart from its chart and calculation.
#include "coordination/hub/HubBackupSearch.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/inputs/CoordInputBuilder.h"
#include "coordination/stores/BackupFrequencies.h"
#include "coordination/stores/CoordLocks.h"
#include "platform/OnWorker.h"

#include <QCoroFuture>
#include <algorithm>
#include <cmath>
#include <limits>

// QCoro starts the task at once on the calling thread, so the work list reflects the store at the
// moment of the call. The parameters are copies because the model may be gone after an await; self
// then reads null and the task ends.
QCoro::Task<> runHubBackups(QPointer<HubSpectrumModel> self, QList<CoordChannel> channels, CoordPlan plan,
                            CoordInput input, qint64 count)
{
    const QList<HubBackupSearch::Work> work =
        HubBackupSearch::workList(channels, BackupFrequencies::shared().bySystem());
    // One family after another, so each later family keeps its distance
    // from the backups found before it.
    QList<FrequencyCoordinator::ExtraCarrier> extra;
    QList<std::pair<QString, QList<qint64>>> results;
    for (const HubBackupSearch::Work& w : work) {
        // The worker gets its own snapshot of extra, so appending to the list here after the await
        // never touches what a running search reads.
        QFuture<QList<qint64>> pending = onWorker<QList<qint64>>([w, count, plan, input, extra] {
            return HubBackupSearch::familySearch(w.templ, count, plan, input, w.stored, extra);
        });
        QList<qint64> found = co_await pending;
        if (!self)
            co_return;
        for (const qint64 f : std::as_const(found))
            extra.append({f, w.templ});
        results.append({w.key, std::move(found)});
    }
    // Stored only after the last family is done: if the model goes away halfway, the previous
    // backup lists stay whole.
    for (const auto& [key, list] : std::as_const(results))
        BackupFrequencies::shared().set(list, key);
    self->m_computingBackups = false;
    self->refresh();
}

void HubSpectrumModel::computeBackups()
{
    if (m_computingBackups)
        return;
    const QList<CoordChannel> channels = coordChannels();
    CoordInput input = coordInput(channels);
    CoordPlan plan = CoordInputBuilder::plan(channels, CoordLocks::shared().ids(), {}, m_outcome);
    const qint64 count = std::max<qint64>(0, BackupFrequencies::shared().countPerSystem());
    // Set before the task starts, because with no families to search it runs to its end inside the
    // call and clears the flag itself.
    m_computingBackups = true;
    Q_EMIT changed();
    runHubBackups(QPointer<HubSpectrumModel>(this), channels, std::move(plan), std::move(input), count);
}

void HubSpectrumModel::findReplacement(const CoordChannel& channel)
{
    const QList<CoordChannel> channels = coordChannels();
    const CoordInput input = coordInput(channels);
    const CoordPlan plan = CoordInputBuilder::plan(channels, CoordLocks::shared().ids(), {}, m_outcome);
    m_replaceOptions = FrequencyCoordinator::suggestions(channel, plan, input, 6);
    m_replaceFor = channel.id;
    Q_EMIT changed();
}

void HubSpectrumModel::applyReplacement(const CoordChannel& channel, qint64 kHz)
{
    if (!m_outcome) {
        // Not a calculation: no other channel counts as left without a frequency.
        m_outcome = CoordOutcome{};
        m_calculated.clear();
    }
    // The picked frequency joins the outcome, so the next plan contains it and coordState() offers
    // it as a change to send; nothing reaches the device here.
    m_outcome->assignment.insert(channel.id, kHz);
    m_replaceFor.reset();
    refresh();
}

void HubSpectrumModel::dismissReplacement()
{
    if (!m_replaceFor)
        return;
    m_replaceFor.reset();
    Q_EMIT changed();
}

void HubSpectrumModel::setThresholdDBm(double dBm)
{
    // NaN or infinity would be saved and spoil each later comparison with a measured level, so the
    // old threshold stays.
    if (!std::isfinite(dBm))
        return;
    m_settings.thresholdDBm = dBm;
    m_settings.save();
    refresh();
}

std::optional<double> HubSpectrumModel::noiseDBm() const
{
    return SpectrumAnalysis::noiseFloor(m_sortedPoints);
}

void HubSpectrumModel::setShowAllUnknown(bool all)
{
    m_showAllUnknown = all;
    Q_EMIT changed();
}

QList<CoordChannel> HubSpectrumModel::frequencyOrder(QList<CoordChannel> channels)
{
    // Channels without a current frequency compare as the largest number and end up last; equal
    // ones keep their order.
    std::stable_sort(channels.begin(), channels.end(), [](const CoordChannel& a, const CoordChannel& b) {
        return a.currentKHz.value_or(std::numeric_limits<qint64>::max()) <
               b.currentKHz.value_or(std::numeric_limits<qint64>::max());
    });
    return channels;
}

bool HubSpectrumModel::allViewOnly() const
{
    // An empty list answers false, so a page without channels is not reported as view only.
    // Channels of external groups do not count as writable here.
    return !m_channels.isEmpty() &&
           std::none_of(m_channels.cbegin(), m_channels.cend(),
                        [](const CoordChannel& c) { return c.writable && !c.externalGroup; });
}
