// The single write path, the request log and the texts they share.

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QRegularExpression>

namespace {

const QString kGet = QStringLiteral("GET");

} // namespace

void ZadezavuStore::addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                                const QString& note)
{
    LogEntry entry;
    entry.date = Clock::shared().now();
    entry.method = method;
    entry.path = SecretRedactor::redact(path);
    entry.status = status;
    entry.note = SecretRedactor::redact(note);
    m_log.prepend(std::move(entry));
    if (m_log.size() > kLogLimit)
        m_log.resize(kLogLimit);
    notify(&ZadezavuStore::logChanged);
}

QCoro::Task<ZadezavuStore::RequestResult> ZadezavuStore::request(QString method, QString path,
                                                                 std::optional<JSONValue> body)
{
    QPointer<ZadezavuStore> self(this);
    if (!m_transport)
        co_return std::unexpected(RequestFailure{});
    const bool isWrite = method != kGet;

    // Only a station other users share has a usage mark to respect.
    if (isWrite && m_transport->shared()) {
        if (m_userLock) {
            co_return std::unexpected(
                RequestFailure{L("Programm on lukustatud ainult vaatamiseks. Ava lukk ülal olekuribal.",
                                 "The app is locked to view-only. Unlock it in the status bar at the top."),
                               std::nullopt});
        }
        if (m_lastUsageClaim.msecsTo(Clock::shared().now()) > kClaimRenewMs) {
            co_await refresh(kUsagemarkPath);
            if (!self)
                co_return std::unexpected(RequestFailure{});
        }
        updateStale();
        if (const std::optional<QString> name = otherUser(); name && !m_overrideUsagemark) {
            co_return std::unexpected(RequestFailure{
                L("Baasjaama juhib praegu „", "The base station is currently controlled by “") + *name +
                    L("“. Kirjutamine on ohutuse mõttes peatatud. Vajuta üleval „Võta juhtimine üle“, kui "
                      "oled "
                      "kindel.",
                      "”. Writing is paused for safety. Click “Take control” at the top if you are sure."),
                std::nullopt});
        }
        m_lastWriteAt = Clock::shared().now();
        co_await claimUsage(false);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }

    const std::shared_ptr<StationTransport> transport = m_transport;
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
        if (isWrite && !m_liveUpdates && method != QLatin1String("DELETE"))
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

QString ZadezavuStore::failureText(const QString& method, const QString& path, const APIResponse& answer)
{
    // The body is the station's own words and may echo what was sent.
    return method + u' ' + path + QStringLiteral(" → HTTP ") + QString::number(answer.status) +
           statusHint(answer.status) + u'\n' + SecretRedactor::redact(answer.text());
}

std::optional<QString> ZadezavuStore::readOnlyReason() const
{
    // What holds writes back is the shared station's: its users, its state.
    if (!sharedStation())
        return std::nullopt;
    if (m_userLock)
        return L("Lukustatud ainult vaatamiseks (sinu lukk)", "Locked to view-only (your lock)");
    if (const std::optional<QString> name = otherUser(); name && !m_overrideUsagemark)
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

QString ZadezavuStore::statusHint(int status)
{
    switch (status) {
    case 400:
        return L(" (vigane päring – väärtus vahemikust väljas või vale väli)",
                 " (bad request – value out of range or wrong field)");
    case 401: return L(" (autentimine ebaõnnestus)", " (authentication failed)");
    case 403: return L(" (pole lubatud)", " (forbidden)");
    case 404: return L(" (ressurssi ei leitud)", " (resource not found)");
    case 405: return L(" (meetod pole lubatud)", " (method not allowed)");
    case 409: return L(" (konflikt seadme olekuga)", " (conflict with device state)");
    case 422: return L(" (loogiline viga)", " (logical error)");
    case 503: return QStringLiteral(" (") + connectionLimitText() + u')';
    default: return {};
    }
}

QString ZadezavuStore::describe(const ZadezavuError& error)
{
    if (error.kind() == ZadezavuError::http && error.status() == 503)
        return connectionLimitText();
    if (error.kind() != ZadezavuError::transport)
        return error.description();
    switch (error.networkError()) {
    case QNetworkReply::SslHandshakeFailedError:
        return L("Turvaline ühendus ebaõnnestus (TLS).", "Secure connection failed (TLS).");
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return L("Võrguühendus puudub või katkes.", "No network connection, or it was lost.");
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
        return L("Baasjaamaga ei saa ühendust. Kontrolli IP-aadressi ja võrgukaablit.",
                 "Cannot connect to the base station. Check the IP address and network cable.");
    case QNetworkReply::TimeoutError:
        return L("Ühendus aegus. Kas IP-aadress on õige ja baasjaam samas võrgus?",
                 "Connection timed out. Is the IP address correct and the base station on the same network?");
    case QNetworkReply::OperationCanceledError:
        return L("Ühendus katkestati (võimalik, et sertifikaati ei usaldatud).",
                 "Connection was cancelled (the certificate may not have been trusted).");
    default: return error.description();
    }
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

QString ZadezavuStore::agoText(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return L("teadmata ajal", "at an unknown time");
    const qint64 seconds = std::max<qint64>(0, date->msecsTo(Clock::shared().now()) / 1000);
    if (seconds <= 59)
        return QString::number(seconds) + L(" s tagasi", " s ago");
    if (seconds <= 7199)
        return QString::number(seconds / 60) + L(" min tagasi", " min ago");
    return QString::number(seconds / 3600) + L(" h tagasi", " h ago");
}

QString ZadezavuStore::logNote(bool isWrite, const std::optional<JSONValue>& body)
{
    const QString bodyText = body ? body->encoded() : QString();
    if (!isWrite)
        return bodyText;
    QString note = u'[' + AppSettings::currentUserName() + u']';
    if (!bodyText.isEmpty())
        note += u' ' + bodyText;
    return note;
}
