#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class StationWrites;

/// Swapping a device in use for another one paired to the same station: the
/// old device's name and remembered settings (as far as they suit the new
/// one), its MIC link and, for a bodypack, its IEM link, its group, its
/// place in the device order and its planned link modes move to the new
/// device, one request after another; then, when asked, the old device is
/// unpaired. No step stops the others: each part that fails or cannot be
/// done is a note.
///
///     const ReplaceOutcome done = co_await DeviceReplacement::replace(writes, old, spare, true);
///     if (!done.succeeded()) show(done.text);
///
/// Only public store operations are used, so it lives beside the device
/// memory it shares its settings rules with. GUI thread; the store is held
/// weakly across every wait (a store that went away ends the run).
struct ReplaceOutcome
{
    /// The parts that failed or could not be done, in the order they came.
    QStringList notes;
    /// What the user reads: "Replacement: " and the notes, or the refusal;
    /// empty when everything moved. The same text goes into lastError.
    QString text;
    /// The run started (not refused for a lock or a wrong choice).
    bool ran = false;
    /// It went through every step: a store that went away meanwhile ends it
    /// early, which is no success.
    bool finished = false;

    [[nodiscard]] bool succeeded() const { return ran && finished && notes.isEmpty() && text.isEmpty(); }
};

namespace DeviceReplacement {

[[nodiscard]] QCoro::Task<ReplaceOutcome> replace(StationWrites& writes, qint64 oldMtUid, qint64 newMtUid,
                                                  bool unpairOld);

} // namespace DeviceReplacement
