// The single write path: the write face's requests, the failures they show
// and the request log, and the store's write for its operations over it.

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/ZadezavuStore.h"

namespace {

const QString kGet = QStringLiteral("GET");

} // namespace

QCoro::Task<StationWrites::RequestResult> StationWrites::request(QString method, QString path,
                                                                 std::optional<JSONValue> body)
{
    // The face goes with its store, and first: once it is gone nothing of
    // either is touched again.
    const QPointer<StationWrites> self(this);
    ZadezavuStore& s = m_store;
    if (!s.m_connection->transport())
        co_return std::unexpected(RequestFailure{});
    const bool isWrite = method != kGet;
    // Before anything can log the body or repeat it in a failure.
    if (body)
        WriteGate::registerPasswords(*body);

    // Only a station other users share has a usage mark to respect.
    if (isWrite && s.m_connection->transport()->shared()) {
        if (s.m_gate->userLock()) {
            co_return std::unexpected(RequestFailure{WriteGate::lockedText(), std::nullopt});
        }
        if (s.m_mark->claimDue()) {
            co_await s.refresh(ResourcePaths::kUsagemark);
            if (!self)
                co_return std::unexpected(RequestFailure{});
        }
        s.m_usage->updateStale();
        if (const std::optional<QString> name = s.m_usage->otherUser();
            name && !s.m_mark->overrideUsagemark()) {
            co_return std::unexpected(RequestFailure{WriteGate::controlledByText(*name), std::nullopt});
        }
        s.m_mark->wrote();
        co_await s.m_usage->claimUsage(false);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }

    const std::shared_ptr<StationTransport> transport = s.m_connection->transport();
    if (!transport)
        co_return std::unexpected(RequestFailure{}); // disconnected while the mark was read
    const StationTransport::Answer reply = co_await transport->send(method, path, body);
    const ZadezavuResult<APIResponse>& result = reply.result;
    if (!self) {
        if (result && result->ok())
            co_return *result;
        co_return std::unexpected(
            RequestFailure{{}, result ? std::optional<APIResponse>(*result) : std::nullopt});
    }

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
        s.ingest(change.path, change.value);
    if (!self) {
        if (answer.ok())
            co_return answer;
        co_return std::unexpected(RequestFailure{{}, answer});
    }
    if (isWrite && answer.status == 403 && transport->shared())
        s.assign(s.m_notices->forbiddenSeen, true, nullptr);
    if (answer.ok()) {
        if (isWrite && !s.liveUpdates() && method != QLatin1String("DELETE"))
            co_await s.refresh(path);
        co_return answer;
    }
    co_return std::unexpected(RequestFailure{WriteGate::failureText(method, path, answer), answer});
}

QCoro::Task<std::optional<APIResponse>> StationWrites::send(QString method, QString path,
                                                            std::optional<JSONValue> body)
{
    const QPointer<StationWrites> self(this);
    RequestResult result = co_await request(std::move(method), std::move(path), std::move(body));
    if (result)
        co_return std::move(*result);
    // A store gone meanwhile has nobody to tell.
    if (self && !result.error().text.isEmpty())
        setLastError(result.error().text);
    co_return std::move(result.error().answer);
}

void StationWrites::setLastError(const std::optional<QString>& text)
{
    // Published even when unchanged: a repeated failure is a new message.
    m_store.m_gate->setLastError(text);
    m_store.notify(&StationRead::lastErrorChanged);
}

void StationWrites::addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                                const QString& note)
{
    m_store.m_gate->addLogEntry(method, path, status, note);
    m_store.notify(&StationRead::logChanged);
}

QCoro::Task<ZadezavuStore::RequestResult> ZadezavuStore::write(QString method, QString path,
                                                               std::optional<JSONValue> body)
{
    QPointer<ZadezavuStore> self(this);
    RequestResult result = co_await m_writes->request(std::move(method), std::move(path), std::move(body));
    // A store gone meanwhile has nobody to tell.
    if (!result && self)
        co_return fail(std::move(result.error()));
    co_return result;
}
