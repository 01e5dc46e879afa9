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
/// inputs' sources and the repairs of a pair. A part of a tab's write face,
/// handed out by it (StationWrites::inEar()), over the store's write path and
/// mirror; the links it makes and releases are LinkRouting's, the device and
/// input writes the face's. GUI thread.
class InEarRouting
{
public:
    using Outcome = StoreOutcome;
    using RequestFailure = StoreFailure;

    InEarRouting(StationAccess& access, StationRead& read, StationWrites& writes, LinkRouting& links);

    // Each stops at the first refused request and reports why (also in
    // lastError); callers read the routing from the mirror once done.
    /// Makes an SEK hear the input: joins the link the input feeds (given the
    /// mode) or makes a new link on the device's RF channel; a stereo mode
    /// works on the pair holding the input (it starts at the even id). When
    /// the new link fails after the device left its old one, the old routing
    /// is put back and the failure says whether that worked.
    QCoro::Task<Outcome> routeInputToDevice(qint64 inputId, qint64 mtUid, qint64 modeId);
    /// Turns the device's in-ear audio into a stereo link on the pair at the
    /// chosen input; when that fails the mono routing it had is put back.
    QCoro::Task<Outcome> makeStereoIEM(qint64 mtUid, qint64 leftInputId, qint64 modeId);
    // Every write is awaited before the next step; each reports its failure
    // to its caller and shows it in lastError.
    /// Gives the input, and its stereo partner, the source; a failure names
    /// the inputs that kept their own.
    QCoro::Task<Outcome> setInputSource(qint64 inputId, JSONValue source);
    /// Writes the source again when the input's source text differs from it;
    /// nothing for no or an empty source.
    QCoro::Task<Outcome> ensureInputSource(qint64 inputId, std::optional<QString> source);
    /// Takes the device's MIC link off it and its outputs; the link goes once nothing plays it.
    QCoro::Task<Outcome> clearMIC(qint64 mtUid);
    /// Moves the device's stereo link to a free valid pair and gives both inputs
    /// the left channel's source, or only aligns the sources. When the move is
    /// refused the link is put back on its old inputs.
    QCoro::Task<Outcome> fixStereoPairIssue(qint64 mtUid);
    /// Makes the device's IEM link mono on the kept input; when no mono link
    /// can be made after the stereo one was given up, the stereo routing is
    /// put back and the failure says so.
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
