#pragma once

#include <QNetworkReply>
#include <QString>
#include <expected>

/// Why an operation of HttpsClient failed. HTTP error statuses are not
/// failures of a request (they come back as an APIResponse); only the state
/// stream turns a refused opening into `http`.
class HttpsError
{
public:
    enum Kind : quint8 {
        badURL,       ///< the path gives no valid URL
        http,         ///< the stream was refused with a status
        notHTTP,      ///< the answer was not HTTP
        streamClosed, ///< the peer ended the state stream
        invalidBody,  ///< the request body could not be written as JSON
        transport,    ///< no answer: refused, time-out, broken, cancelled (also after a pin mismatch)
        tooSlow,      ///< the answer did not end within the request's deadline
        tooLarge,     ///< the answer's body was over the request's size limit
    };

    [[nodiscard]] static HttpsError badUrl(const QString& path) { return {badURL, path}; }
    [[nodiscard]] static HttpsError httpStatus(int status, const QString& body = {});
    [[nodiscard]] static HttpsError notHttp() { return {notHTTP, {}}; }
    [[nodiscard]] static HttpsError closed() { return {streamClosed, {}}; }
    [[nodiscard]] static HttpsError badBody() { return {invalidBody, {}}; }
    /// message is the network layer's own description.
    [[nodiscard]] static HttpsError network(QNetworkReply::NetworkError code, const QString& message);
    /// A request stopped at one of its limits; message says which.
    [[nodiscard]] static HttpsError overDeadline(const QString& message);
    [[nodiscard]] static HttpsError overSize(const QString& message);

    [[nodiscard]] Kind kind() const { return m_kind; }
    /// The path of badURL, the body of http, the message of transport,
    /// tooSlow and tooLarge.
    [[nodiscard]] QString detail() const { return m_detail; }
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] QNetworkReply::NetworkError networkError() const { return m_networkError; }
    [[nodiscard]] bool isTimeout() const
    {
        return m_kind == transport && m_networkError == QNetworkReply::TimeoutError;
    }
    [[nodiscard]] bool isCancelled() const
    {
        return m_kind == transport && m_networkError == QNetworkReply::OperationCanceledError;
    }

    /// The text for the user and the logs, with every registered secret masked.
    [[nodiscard]] QString description() const;

private:
    HttpsError(Kind kind, QString detail)
        : m_kind(kind)
        , m_detail(std::move(detail))
    {
    }

    Kind m_kind;
    QString m_detail;
    int m_status = 0;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
};

template<class T> using HttpsResult = std::expected<T, HttpsError>;
