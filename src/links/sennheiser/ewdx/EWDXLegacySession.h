#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stop_token>

class StoreLoop;

/// What an SSCv1 session asks of the receiver it runs for and tells it; the
/// receiver turns it into its record (EWDXLegacySession never touches one).
/// Called on the GUI thread, never after the session's loop was cancelled.
class EWDXLegacyOwner
{
public:
    virtual ~EWDXLegacyOwner();

    /// The receiver's record now; nothing once it was removed.
    [[nodiscard]] virtual std::optional<EWDXDevice> device() const = 0;
    /// A view shows live values: every pass reads the meters, the settings
    /// only every sixth.
    [[nodiscard]] virtual bool metersWanted() const = 0;
    /// Passes may go on: the family is switched on and not offline (or the
    /// connection self-check runs).
    [[nodiscard]] virtual bool mayPoll() const = 0;

    /// The probe was answered: the receiver is online over SSCv1.
    virtual void legacyAnswered() = 0;
    /// Any reply of the receiver (probe, start-up, meters, settings).
    virtual void legacyReply(const JSONValue& reply) = 0;
    /// The receiver has channels 0 … count - 1.
    virtual void legacyChannels(int count) = 0;
    /// A pass ended without ending the session.
    virtual void legacyPassEnded() = 0;
    /// Five passes in a row went unanswered: the session ends.
    virtual void legacySilent() = 0;
    /// The family went off or offline, or the record was removed: the session ends.
    virtual void legacyStopped() = 0;
};

/// The SSCv1 session of a receiver of firmware 3.x: one JSON datagram each
/// way on UDP 45, strictly one request in flight. It asks the probe (and
/// gives up at once when that goes unanswered), the band, the mode and, for
/// Dante products, the Dante version, then runs a pass every 0.5 s: the
/// meters while a view shows values with the settings every sixth pass, the
/// settings every pass without one. Five passes in a row without any answer
/// end it. Every reply goes to the owner as it comes (EWDXLegacy reads it).
///
///     → {"device":{"identity":{"product":null,"version":null},"name":null}}
///     ← {"device":{"identity":{"product":"EWDX2CH","version":"3.11.2"},"name":"Rack A"}}
///
/// A cancelled loop (the attempt went: disconnect, reconnect, offline) ends
/// the session without a word to the owner: a newer attempt may own the
/// receiver already. Waits and time-outs run on the shared Clock. GUI thread.
class EWDXLegacySession
{
public:
    static constexpr qint64 kTimeoutMs = 1000;
    static constexpr qint64 kMeterTimeoutMs = 800;
    static constexpr qint64 kPassPauseMs = 500;
    static constexpr int kSilentPasses = 5;
    static constexpr int kSettingsEvery = 6;

    /// One request to the receiver's UDP port and its reply; nothing on
    /// time-out, failure, a stop request or a reply that is no JSON. The
    /// port of an HTTPS address ("10.0.0.5:8443") is not SSCv1's: `port` is.
    [[nodiscard]] static QCoro::Task<std::optional<JSONValue>>
    exchange(QString host, quint16 port, JSONValue request, qint64 timeoutMs, std::stop_token stop = {});

    /// The session of `host` on `port`; it talks to `owner` until `loop` is
    /// cancelled, and the owner outlives it until then.
    EWDXLegacySession(QString host, quint16 port, EWDXLegacyOwner& owner, std::shared_ptr<StoreLoop> loop);

    /// Runs the session: false when the receiver did not answer the probe
    /// (nothing was told), true once an answered session has ended (or the
    /// loop was cancelled meanwhile). Call once; the session object may go
    /// while it runs.
    [[nodiscard]] QCoro::Task<bool> run();

private:
    struct Run;
    static QCoro::Task<bool> settings(std::shared_ptr<Run> run, int channels);
    /// One request; its reply (if any) told to the owner while the loop lives.
    static QCoro::Task<bool> ask(std::shared_ptr<Run> run, JSONValue request, qint64 timeoutMs);

    std::shared_ptr<Run> m_run;
};
