#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

class LinkRouting;
class StationAccess;
class StationRead;
class StationWrites;

/// Base-station inputs onto in-ear receivers, mono and as stereo pairs, the
/// inputs' sources and the repairs of a pair. Part of a tab's write face
/// (StationWrites runs it), over the store's write path and mirror; an
/// operation of another part is reached through the face. Each operation is
/// documented where the face declares it. GUI thread.
class InEarRouting
{
public:
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;

    InEarRouting(StationAccess& access, StationRead& read, StationWrites& writes, LinkRouting& links);

    QCoro::Task<Outcome> routeInputToDevice(qint64 inputId, qint64 mtUid, qint64 modeId);
    QCoro::Task<Outcome> makeStereoIEM(qint64 mtUid, qint64 leftInputId, qint64 modeId);
    QCoro::Task<Outcome> setInputSource(qint64 inputId, JSONValue source);
    QCoro::Task<Outcome> ensureInputSource(qint64 inputId, std::optional<QString> source);
    QCoro::Task<Outcome> clearMIC(qint64 mtUid);
    QCoro::Task<Outcome> fixStereoPairIssue(qint64 mtUid);
    QCoro::Task<Outcome> makeMonoIEM(qint64 mtUid, qint64 keepInputId, qint64 modeId);

    /// Re-reads the paths in order; false when the store went away meanwhile.
    static QCoro::Task<bool> refreshPaths(StationAccess& access, QStringList paths);
    /// Re-reads outputs, inputs, links and devices, whatever the live updates.
    static QCoro::Task<> hardSync(StationAccess& access);

private:
    [[nodiscard]] bool deviceHasStereo(qint64 mtUid, qint64 left) const;
    /// The source back on the right input of a pair, or on both.
    QCoro::Task<> ensurePairSource(qint64 left, bool onlyRight, std::optional<QString> source);
    /// Routes the input the device heard before back to it after a failed
    /// change; the failure, with the outcome appended.
    QCoro::Task<Outcome> restoreIEM(qint64 mtUid, std::optional<qint64> inputId, std::optional<qint64> modeId,
                                    RequestFailure failure);
    /// Done when the device ends with a stereo link on the pair at left; else
    /// the newest failure of the routing steps.
    QCoro::Task<Outcome> tryStereoIEM(qint64 mtUid, qint64 left, qint64 modeId);

    StationAccess& m_access;
    StationRead& m_read;
    StationWrites& m_writes;
    LinkRouting& m_links;
    /// On while a failed in-ear change puts the old routing back, so that
    /// putting back never starts another putting back.
    bool m_restoringIEM = false;
};
