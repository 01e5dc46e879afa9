// The single write path, the request log and the texts they share.

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QRegularExpression>

namespace {

const QString kGet = QStringLiteral("GET");

} // namespace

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
        if (m_gate->userLock()) {
            co_return std::unexpected(RequestFailure{WriteGate::lockedText(), std::nullopt});
        }
        if (m_mark->claimDue()) {
            co_await refresh(kUsagemarkPath);
            if (!self)
                co_return std::unexpected(RequestFailure{});
        }
        updateStale();
        if (const std::optional<QString> name = otherUser(); name && !m_mark->overrideUsagemark()) {
            co_return std::unexpected(RequestFailure{WriteGate::controlledByText(*name), std::nullopt});
        }
        m_mark->wrote();
        co_await claimUsage(false);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }

    const std::shared_ptr<StationTransport> transport = m_connection->transport();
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
        const QString text = describe(result.error());
        addLogEntry(method, path, std::nullopt, text);
        co_return std::unexpected(
            RequestFailure{method + u' ' + path + QStringLiteral(": ") + text, std::nullopt});
    }
    const APIResponse& answer = *result;
    addLogEntry(method, path, answer.status, logNote(isWrite, body));
    // An in-process station tells what its answer changed right away.
    for (const StationTransport::Change& change : reply.changes)
        ingest(change.path, change.value);
    if (!self) {
        if (answer.ok())
            co_return answer;
        co_return std::unexpected(RequestFailure{{}, answer});
    }
    if (isWrite && answer.status == 403 && transport->shared())
        assign(m_forbiddenSeen, true, nullptr);
    if (answer.ok()) {
        if (isWrite && !liveUpdates() && method != QLatin1String("DELETE"))
            co_await refresh(path);
        co_return answer;
    }
    co_return std::unexpected(RequestFailure{failureText(method, path, answer), answer});
}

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

std::optional<QString> ZadezavuStore::readOnlyReason() const
{
    // What holds writes back is the shared station's: its users, its state.
    if (!sharedStation())
        return std::nullopt;
    if (m_gate->userLock())
        return L("Lukustatud ainult vaatamiseks (sinu lukk)", "Locked to view-only (your lock)");
    if (const std::optional<QString> name = otherUser(); name && !m_mark->overrideUsagemark())
        return L("Baasjaama juhib praegu ", "The base station is currently controlled by ") + *name;
    if (const std::optional<JSONValue> device = resource(QStringLiteral("/api/device/state"))) {
        const std::optional<JSONValue> state = (*device)["state"];
        if (const std::optional<QString> text = state ? state->stringValue() : std::nullopt;
            text && *text != QLatin1String("Normal"))
            return L("Baasjaam pole töövalmis (", "Base station is not ready (") + *text + u')';
    }
    if (const std::optional<JSONValue> firmware = resource(QStringLiteral("/api/firmware/update/state"))) {
        const std::optional<JSONValue> state = (*firmware)["state"];
        if (const std::optional<QString> text = state ? state->stringValue() : std::nullopt;
            text && *text != QLatin1String("Idle"))
            return L("Püsivara uuendus käib", "Firmware update in progress");
    }
    if (m_forbiddenSeen)
        return L("Baasjaam keelas muutmise (HTTP 403)", "The base station denied changes (HTTP 403)");
    return std::nullopt;
}

std::optional<qint64> ZadezavuStore::createdId(const APIResponse& response, const QStringList& idKeys)
{
    const std::optional<JSONValue> body = JSONValue::parse(response.data);
    if (body && body->isObject()) {
        if (const std::optional<JSONValue> link = (*body)["audiolinkId"]) {
            if (const std::optional<qint64> id = link->intValue())
                return id;
        }
    }
    if (const std::optional<QString> location = response.location()) {
        const QStringList pieces = location->split(u'/', Qt::SkipEmptyParts);
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!pieces.isEmpty() && digits.match(pieces.last()).hasMatch()) {
            bool ok = false;
            const qint64 id = pieces.last().toLongLong(&ok);
            if (ok)
                return id;
        }
    }
    if (!body)
        return std::nullopt;
    if (body->isObject()) {
        for (const QString& k : idKeys) {
            if (const std::optional<JSONValue> v = (*body)[k]) {
                if (const std::optional<qint64> id = v->intValue())
                    return id;
            }
        }
    }
    return body->intValue();
}

// ---- the gate, under the names callers know ------------------------------------

bool ZadezavuStore::userLock() const
{
    return m_gate->userLock();
}

std::optional<QString> ZadezavuStore::lastError() const
{
    return m_gate->lastError();
}

const QList<LogEntry>& ZadezavuStore::log() const
{
    return m_gate->log();
}

QString ZadezavuStore::statusHint(int status)
{
    return WriteGate::statusHint(status);
}

QString ZadezavuStore::describe(const ZadezavuError& error)
{
    return WriteGate::describe(error);
}

QString ZadezavuStore::connectionLimitText()
{
    return WriteGate::connectionLimitText();
}

QString ZadezavuStore::failureText(const QString& method, const QString& path, const APIResponse& answer)
{
    return WriteGate::failureText(method, path, answer);
}

QString ZadezavuStore::agoText(const std::optional<QDateTime>& date)
{
    return WriteGate::agoText(date);
}

QString ZadezavuStore::logNote(bool isWrite, const std::optional<JSONValue>& body)
{
    return WriteGate::logNote(isWrite, body);
}

void ZadezavuStore::addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                                const QString& note)
{
    m_gate->addLogEntry(method, path, status, note);
    notify(&ZadezavuStore::logChanged);
}
