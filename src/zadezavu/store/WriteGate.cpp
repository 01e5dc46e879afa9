#include "zadezavu/store/WriteGate.h"

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"

#include <QNetworkReply>
#include <algorithm>

void WriteGate::setUserLock(bool on)
{
    if (m_userLock == on)
        return;
    m_userLock = on;
    Q_EMIT userLockChanged();
}

void WriteGate::setLastError(const std::optional<QString>& text)
{
    m_lastError = text;
    Q_EMIT lastErrorChanged();
}

QString WriteGate::lockedText()
{
    return L("Programm on lukustatud ainult vaatamiseks. Ava lukk ülal olekuribal.",
             "The app is locked to view-only. Unlock it in the status bar at the top.");
}

QString WriteGate::controlledByText(const QString& name)
{
    return L("Baasjaama juhib praegu „", "The base station is currently controlled by “") + name +
           L("“. Kirjutamine on ohutuse mõttes peatatud. Vajuta üleval „Võta juhtimine üle“, kui "
             "oled "
             "kindel.",
             "”. Writing is paused for safety. Click “Take control” at the top if you are sure.");
}

void WriteGate::addLogEntry(const QString& method, const QString& path, std::optional<int> status,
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
    Q_EMIT logChanged();
}

QString WriteGate::statusHint(int status)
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

QString WriteGate::describe(const ZadezavuError& error)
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

QString WriteGate::connectionLimitText()
{
    return L(
        "Baasjaama ühenduste arv on täis – sulge mõni WebUI aken või teine programm ja proovi uuesti.",
        "The base station has reached its connection limit – close a WebUI window or another program and try "
        "again.");
}

QString WriteGate::failureText(const QString& method, const QString& path, const APIResponse& answer)
{
    // The body is the station's own words and may echo what was sent.
    return method + u' ' + path + QStringLiteral(" → HTTP ") + QString::number(answer.status) +
           statusHint(answer.status) + u'\n' + SecretRedactor::redact(answer.text());
}

QString WriteGate::agoText(const std::optional<QDateTime>& date)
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

void WriteGate::registerPasswords(const JSONValue& body)
{
    if (const JSONValue::Array* elements = body.elements()) {
        for (const JSONValue& element : *elements)
            registerPasswords(element);
        return;
    }
    for (const JSONValue::Member& member : body.members()) {
        const std::optional<QString> text = member.second.stringValue();
        if (text && member.first.contains(QLatin1String("password"), Qt::CaseInsensitive))
            SecretRedactor::registerSecret(*text);
        else
            registerPasswords(member.second);
    }
}

QString WriteGate::logNote(bool isWrite, const std::optional<JSONValue>& body)
{
    const QString bodyText = body ? body->encoded() : QString();
    if (!isWrite)
        return bodyText;
    QString note = u'[' + AppSettings::currentUserName() + u']';
    if (!bodyText.isEmpty())
        note += u' ' + bodyText;
    return note;
}
