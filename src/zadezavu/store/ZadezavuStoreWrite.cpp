// The single write path.

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/ZadezavuStore.h"

namespace {

const QString kGet = QStringLiteral("GET");

} // namespace

// Carries a request through the usage checks, the transport and the log, and returns failures
// without touching lastError; send and write decide how to report them. A failure with no text
// means that the store is gone or no station is connected.
QCoro::Task<ZadezavuStore::RequestResult> ZadezavuStore::request(QString method, QString path,
                                                                 std::optional<JSONValue> body)
{
    QPointer<ZadezavuStore> self(this);
    if (!m_connection->transport())
        co_return std::unexpected(RequestFailure{});
    const bool isWrite = method != kGet;
    // Before anything can log the body or repeat it in a failure.
    if (body)
        WriteGate::registerPasswords(*body);

    // Only a station other users share has a usage mark to respect.
    if (isWrite && m_connection->transport()->shared()) {
        // The user's own lock is checked first, so a locked store sends nothing, not even the
        // reading of the usage mark.
        if (m_gate->userLock()) {
            co_return std::unexpected(RequestFailure{WriteGate::lockedText(), std::nullopt});
        }
        // When a claim is due, the mark is read afresh, so the check for another user below does
        // not rest on an old one.
        if (m_mark->claimDue()) {
            co_await refresh(ResourcePaths::kUsagemark);
            if (!self)
                co_return std::unexpected(RequestFailure{});
        }
        m_usage->updateStale();
        if (const std::optional<QString> name = m_usage->otherUser(); name && !m_mark->overrideUsagemark()) {
            co_return std::unexpected(RequestFailure{WriteGate::controlledByText(*name), std::nullopt});
        }
        // The claim is made before the write itself goes out, and only after the checks above
        // found no other user or an override.
        m_mark->wrote();
        co_await m_usage->claimUsage(false);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }

    // The transport is fetched again because the waits above may have ended the connection, and
    // the shared copy keeps it alive during the send.
    const std::shared_ptr<StationTransport> transport = m_connection->transport();
    if (!transport)
        co_return std::unexpected(RequestFailure{}); // disconnected while the mark was read
    const StationTransport::Answer reply = co_await transport->send(method, path, body);
    const ZadezavuResult<APIResponse>& result = reply.result;
    // With the store gone, nothing may be logged or ingested, but the caller still learns what the
    // station answered.
    if (!self) {
        if (result && result->ok())
            co_return *result;
        co_return std::unexpected(
            RequestFailure{{}, result ? std::optional<APIResponse>(*result) : std::nullopt});
    }

    // Here the station gave no answer, so the entry is logged without a status and the failure
    // carries text only.
    if (!result) {
        const QString text = WriteGate::describe(result.error());
        m_writes->addLogEntry(method, path, std::nullopt, text);
        co_return std::unexpected(
            RequestFailure{method + u' ' + path + QStringLiteral(": ") + text, std::nullopt});
    }
    const APIResponse& answer = *result;
    m_writes->addLogEntry(method, path, answer.status, WriteGate::logNote(isWrite, body));
    // An in-process station tells what its answer changed right away.
    for (const StationTransport::Change& change : reply.changes)
        ingest(change.path, change.value);
    // Ingesting changes can run code outside this method, so the store is checked again before its
    // members are used.
    if (!self) {
        if (answer.ok())
            co_return answer;
        co_return std::unexpected(RequestFailure{{}, answer});
    }
    if (isWrite && answer.status == 403 && transport->shared())
        assign(m_notices->forbiddenSeen, true, nullptr);
    if (answer.ok()) {
        // Without a live stream no event would report the change, so the written path is read
        // back. After a DELETE there is nothing left at that path to read.
        if (isWrite && !liveUpdates() && method != QLatin1String("DELETE"))
            co_await refresh(path);
        co_return answer;
    }
    // A refusal carries both the text for the user and the station's answer, so callers can still
    // look at the status.
    co_return std::unexpected(RequestFailure{WriteGate::failureText(method, path, answer), answer});
}

// Gives the station's answer even when it was a refusal, and nothing if no answer came. A failure
// without text leaves lastError as it was.
QCoro::Task<std::optional<APIResponse>> ZadezavuStore::send(QString method, QString path,
                                                            std::optional<JSONValue> body)
{
    QPointer<ZadezavuStore> self(this);
    RequestResult result = co_await request(std::move(method), std::move(path), std::move(body));
    if (result)
        co_return std::move(*result);
    // A store gone meanwhile has nobody to tell.
    if (self && !result.error().text.isEmpty())
        setLastError(result.error().text);
    co_return std::move(result.error().answer);
}

// Differs from send in keeping the failure as a value: it passes through fail while the store
// exists and is otherwise returned unchanged.
QCoro::Task<ZadezavuStore::RequestResult> ZadezavuStore::write(QString method, QString path,
                                                               std::optional<JSONValue> body)
{
    QPointer<ZadezavuStore> self(this);
    RequestResult result = co_await request(std::move(method), std::move(path), std::move(body));
    // A store gone meanwhile has nobody to tell.
    if (!result && self)
        co_return fail(std::move(result.error()));
    co_return result;
}
