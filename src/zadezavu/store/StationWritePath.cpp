// The single write path: the requests, the failures they show and the
// request log, and what the operations see of the tab over it.

#include "zadezavu/store/StationWritePath.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirrorIntake.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationNotifier.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"

namespace {

// Turns a request to the station into either an answer or one failure. request() does the work: it
// checks who may write, renews the application's claim, sends, logs, takes in changes and reads
// back what was written. send() and write() wrap it and add the reporting of failures; the
// remaining methods pass calls on to the tab's parts. The object can be destroyed while request()
// is suspended, so self is tested before members are used again.
const QString kGet = QStringLiteral("GET");

} // namespace

StationWritePath::StationWritePath(StationConnection& connection, WriteGate& gate, StationUsage& usage,
                                   UsageMark& mark, StationNotifier& notifier, StoreNotices& notices,
                                   MirrorIntake& intake, const StationMirror& mirror)
    : m_connection(connection)
    , m_gate(gate)
    , m_usage(usage)
    , m_mark(mark)
    , m_notifier(notifier)
    , m_notices(notices)
    , m_intake(intake)
    , m_mirror(mirror)
{
}

StationWritePath::~StationWritePath() = default;

QCoro::Task<StoreReply> StationWritePath::request(QString method, QString path, std::optional<JSONValue> body)
{
    using RequestFailure = StoreFailure;
    // The path goes with its tab, and first: once it is gone nothing of the
    // tab is touched again.
    const QPointer<StationWritePath> self(this);
    // A failure with neither text nor answer means there is nothing to show: no connection, or the
    // tab is gone. send() relies on the empty text to leave lastError alone.
    if (!m_connection.transport())
        co_return std::unexpected(RequestFailure{});
    // Anything but GET counts as a write, so an unfamiliar method meets the same checks.
    const bool isWrite = method != kGet;
    // Before anything can log the body or repeat it in a failure.
    if (body)
        WriteGate::registerPasswords(*body);

    // Only a station other users share has a usage mark to respect.
    if (isWrite && m_connection.transport()->shared()) {
        // Tested before the mark is read, so a locked write causes no traffic at all.
        if (m_gate.userLock()) {
            co_return std::unexpected(RequestFailure{WriteGate::lockedText(), std::nullopt});
        }
        // The mark is read again only when a claim is due. In a quick series of writes the first
        // one reads and claims, and those after it go straight through while that claim is fresh.
        if (m_mark.claimDue()) {
            co_await m_connection.readPath(ResourcePaths::kUsagemark);
            if (!self)
                co_return std::unexpected(RequestFailure{});
        }
        // Must come before otherUser(), so that an abandoned mark does not refuse the write.
        m_usage.updateStale();
        if (const std::optional<QString> name = m_usage.otherUser(); name && !m_mark.overrideUsagemark()) {
            co_return std::unexpected(RequestFailure{WriteGate::controlledByText(*name), std::nullopt});
        }
        // Noted before sending, so the attempt counts even if the station then rejects it.
        m_mark.wrote();
        // The result is ignored on purpose: a claim that fails does not hold up the write. A claim
        // not yet due returns at once.
        co_await m_usage.claimUsage(false);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }

    // Fetched anew, since the connection may have changed during the awaits above. The local copy
    // keeps it alive through the send.
    const std::shared_ptr<StationTransport> transport = m_connection.transport();
    if (!transport)
        co_return std::unexpected(RequestFailure{}); // disconnected while the mark was read
    const StationTransport::Answer reply = co_await transport->send(method, path, body);
    const ZadezavuResult<APIResponse>& result = reply.result;
    // The station may already have carried out the request, so its answer still goes to the
    // caller, but nothing is logged or taken in.
    if (!self) {
        if (result && result->ok())
            co_return *result;
        co_return std::unexpected(
            RequestFailure{{}, result ? std::optional<APIResponse>(*result) : std::nullopt});
    }

    // No answer arrived at all, so the log entry has no status and the failure no answer. Its text
    // reads like "PUT /path: reason".
    if (!result) {
        const QString text = WriteGate::describe(result.error());
        addLogEntry(method, path, std::nullopt, text);
        co_return std::unexpected(
            RequestFailure{method + u' ' + path + QStringLiteral(": ") + text, std::nullopt});
    }
    const APIResponse& answer = *result;
    addLogEntry(method, path, answer.status, WriteGate::logNote(isWrite, body));
    // An in-process station tells what its answer changed right away.
    for (const StationTransport::Change& change : reply.changes)
        m_intake.ingest(change.path, change.value);
    // Listeners told of the changes may have closed the tab, so self is tested again although
    // nothing was awaited. answer lives in this frame and stays valid.
    if (!self) {
        if (answer.ok())
            co_return answer;
        co_return std::unexpected(RequestFailure{{}, answer});
    }
    // On a shared station a 403 is also remembered in the tab's notices; the failure below is
    // still returned.
    if (isWrite && answer.status == 403 && transport->shared())
        m_notifier.assign(m_notices.forbiddenSeen, true, nullptr);
    if (answer.ok()) {
        // Without live updates the mirror would not learn of the write, so the path is read back
        // before the caller continues. After a DELETE there is nothing left to read there.
        if (isWrite && !liveUpdates() && method != QLatin1String("DELETE"))
            co_await m_connection.readPath(path);
        co_return answer;
    }
    co_return std::unexpected(RequestFailure{WriteGate::failureText(method, path, answer), answer});
}

QCoro::Task<std::optional<APIResponse>> StationWritePath::send(QString method, QString path,
                                                               std::optional<JSONValue> body)
{
    const QPointer<StationWritePath> self(this);
    StoreReply result = co_await request(std::move(method), std::move(path), std::move(body));
    if (result)
        co_return std::move(*result);
    // A tab gone meanwhile has nobody to tell.
    if (self && !result.error().text.isEmpty())
        setLastError(result.error().text);
    // A rejected request, such as one with status 404, still returns its answer. A refused or
    // unanswered one returns nothing.
    co_return std::move(result.error().answer);
}

// Differs from send() in handing back the failure itself, after fail() has dealt with it. If the
// tab is gone, the result is returned untouched.
QCoro::Task<StoreReply> StationWritePath::write(QString method, QString path, std::optional<JSONValue> body)
{
    const QPointer<StationWritePath> self(this);
    StoreReply result = co_await request(std::move(method), std::move(path), std::move(body));
    // A tab gone meanwhile has nobody to tell.
    if (!result && self)
        co_return fail(std::move(result.error()));
    co_return result;
}

void StationWritePath::setLastError(const std::optional<QString>& text)
{
    m_gate.setLastError(text);
}

void StationWritePath::addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                                   const QString& note)
{
    m_gate.addLogEntry(method, path, status, note);
}

// Not a coroutine itself: it returns the connection's task directly, so no frame here depends on
// this object.
QCoro::Task<> StationWritePath::refresh(QString path)
{
    return m_connection.readPath(std::move(path));
}

void StationWritePath::ingest(const QString& path, const JSONValue& value)
{
    m_intake.ingest(path, value);
}

std::optional<JSONValue> StationWritePath::resource(const QString& path) const
{
    return m_mirror.resource(path);
}

QList<std::pair<qint64, JSONValue>> StationWritePath::items(const QString& collectionPath) const
{
    return m_mirror.items(collectionPath);
}

bool StationWritePath::liveUpdates() const
{
    return m_connection.liveUpdates();
}
