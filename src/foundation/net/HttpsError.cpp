/*
 * Builds the errors that carry a status or network code and renders every kind as one text. Each
 * factory sets only its own code, so status() stays 0 for all but httpStatus().
 */
#include "foundation/net/HttpsError.h"

#include "foundation/security/SecretRedactor.h"

HttpsError HttpsError::httpStatus(int status, const QString& body)
{
    HttpsError e(http, body);
    e.m_status = status;
    return e;
}

HttpsError HttpsError::network(QNetworkReply::NetworkError code, const QString& message)
{
    HttpsError e(transport, message);
    e.m_networkError = code;
    return e;
}

HttpsError HttpsError::overDeadline(const QString& message)
{
    HttpsError e(tooSlow, message);
    // isTimeout() also tests for the transport kind, so it stays false here despite this code.
    e.m_networkError = QNetworkReply::TimeoutError;
    return e;
}

HttpsError HttpsError::overSize(const QString& message)
{
    HttpsError e(tooLarge, message);
    e.m_networkError = QNetworkReply::UnknownContentError;
    return e;
}

QString HttpsError::description() const
{
    QString text;
    switch (m_kind) {
    case badURL: text = QStringLiteral("Vigane aadress: ") + m_detail; break;
    case http:
        text = QStringLiteral("HTTP ") + QString::number(m_status);
        // Status 403 with body "denied" gives "HTTP 403: denied"; an empty body leaves "HTTP 403".
        if (!m_detail.isEmpty())
            text += QStringLiteral(": ") + m_detail;
        break;
    case notHTTP: text = QStringLiteral("Seade ei vastanud HTTP-vastusega."); break;
    case streamClosed: text = QStringLiteral("Baasjaam sulges uuenduste voo."); break;
    case invalidBody: text = QStringLiteral("Päringu sisu ei saa JSON-tekstiks kirjutada."); break;
    case transport:
    case tooSlow:
    case tooLarge: text = m_detail; break;
    }
    // Masking runs last, over the assembled text, so m_detail is covered in every case.
    return SecretRedactor::redact(text);
}
