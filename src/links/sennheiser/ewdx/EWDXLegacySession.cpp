/*
 * Holds the request-and-reply conversation with one receiver as coroutines that share a Run block,
 * which lives on even when the session object goes. run() sends the probe and the start-up
 * requests, then loops over passes. ask() and settings() pass their requests through exchange(),
 * awaited one after the other, and ask() hands each reply to the owner. The owner is a raw pointer
 * that may dangle once the loop is cancelled, so gone() has to be checked after an await before
 * the owner is touched again.
 */
#include "links/sennheiser/ewdx/EWDXLegacySession.h"

#include "foundation/net/SSC.h"
#include "foundation/net/TypedAddress.h"
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"
#include "platform/StoreLoop.h"

EWDXLegacyOwner::~EWDXLegacyOwner() = default;

struct EWDXLegacySession::Run
{
    QString host;
    quint16 port = 0;
    EWDXLegacyOwner* owner = nullptr;
    std::shared_ptr<StoreLoop> loop;

    /// The owner may be gone once the loop was cancelled.
    [[nodiscard]] bool gone() const { return loop->cancelled(); }
};

QCoro::Task<std::optional<JSONValue>> EWDXLegacySession::exchange(QString host, quint16 port,
                                                                  JSONValue request, qint64 timeoutMs,
                                                                  std::stop_token stop)
{
    const std::optional<QByteArray> bytes = request.encodedBytes();
    if (!bytes)
        co_return std::nullopt;
    // SSCv1 answers on its own port, whatever port the HTTPS address names.
    const std::optional<TypedAddress> address = TypedAddress::read(host);
    const SSC::ExchangeResult result =
        co_await SSC::exchange(*bytes, SSCEndpoint::hostPort(address ? address->host : host, port), timeoutMs,
                               QString(), std::move(stop));
    if (!result.reply)
        co_return std::nullopt;
    co_return SSC::parseReply(*result.reply);
}

EWDXLegacySession::EWDXLegacySession(QString host, quint16 port, EWDXLegacyOwner& owner,
                                     std::shared_ptr<StoreLoop> loop)
    : m_run(std::make_shared<Run>(Run{std::move(host), port, &owner, std::move(loop)}))
{
}

// False means either no usable reply or a cancelled loop, so callers check gone() afterwards to
// tell the two apart.
QCoro::Task<bool> EWDXLegacySession::ask(std::shared_ptr<Run> run, JSONValue request, qint64 timeoutMs)
{
    const std::optional<JSONValue> reply =
        co_await exchange(run->host, run->port, std::move(request), timeoutMs, run->loop->token());
    if (run->gone() || !reply)
        co_return false;
    run->owner->legacyReply(*reply);
    co_return true;
}

QCoro::Task<bool> EWDXLegacySession::run()
{
    const std::shared_ptr<Run> run = m_run; // the frame's own: the session object may go meanwhile

    const std::optional<JSONValue> probe =
        co_await exchange(run->host, run->port, EWDXLegacy::probeRequest(), kTimeoutMs, run->loop->token());
    if (run->gone())
        co_return true;
    if (!probe || !(*probe)["device"])
        co_return false;
    run->owner->legacyAnswered();
    run->owner->legacyReply(*probe);

    const QList<JSONValue> startup{EWDXLegacy::bandRequest(), EWDXLegacy::modeRequest()};
    // The results are ignored: an unanswered start-up request does not end the session, since
    // silence is counted only in the passes below.
    for (const JSONValue& request : startup) {
        co_await ask(run, request, kTimeoutMs);
        if (run->gone())
            co_return true;
    }
    if (const std::optional<EWDXDevice> d = run->owner->device(); d && EWDXLegacy::hasDante(d->product)) {
        co_await ask(run, EWDXLegacy::danteRequest(), kTimeoutMs);
        if (run->gone())
            co_return true;
    }

    // Read again because the record may have changed or gone during the awaits. The count then
    // stays fixed for the whole session.
    const std::optional<EWDXDevice> record = run->owner->device();
    const int channels = record ? record->channelCount() : 2;
    run->owner->legacyChannels(channels);

    int misses = 0;
    for (qint64 pass = 0;; ++pass) {
        if (run->gone())
            co_return true;
        if (!run->owner->mayPoll() || !run->owner->device()) {
            run->owner->legacyStopped();
            co_return true;
        }
        bool answered = false;
        if (run->owner->metersWanted()) {
            answered = co_await ask(run, EWDXLegacy::meterRequest(channels), kMeterTimeoutMs);
            if (run->gone())
                co_return true;
            // Passes 0, 6, 12 and so on read the settings too. The await stands left of || so that
            // the settings are requested even when the meters have answered.
            if (pass % kSettingsEvery == 0)
                answered = co_await settings(run, channels) || answered;
        } else {
            answered = co_await settings(run, channels);
        }
        if (run->gone())
            co_return true;

        // One answer in a pass resets the count: four silent passes and an answered one give 0,
        // while a fifth silent one gives 5 and ends the session.
        misses = answered ? 0 : misses + 1;
        if (misses >= kSilentPasses) {
            run->owner->legacySilent();
            co_return true;
        }
        run->owner->legacyPassEnded();
        co_await run->loop->sleep(kPassPauseMs);
    }
}

QCoro::Task<bool> EWDXLegacySession::settings(std::shared_ptr<Run> run, int channels)
{
    bool answered = false;
    const QList<JSONValue> requests = EWDXLegacy::settingsQueries(channels);
    for (const JSONValue& request : requests) {
        // With `answered` on the left, || would skip the remaining requests after the first reply.
        answered = co_await ask(run, request, kTimeoutMs) || answered;
        if (run->gone())
            co_return answered;
    }
    co_return answered;
}
