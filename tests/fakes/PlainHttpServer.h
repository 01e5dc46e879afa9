#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

/// A plain-HTTP peer on 127.0.0.1 for clients that are not base stations:
/// it records every request and answers each with the scripted status and
/// body (queued answers first, then the standing one), or never answers at
/// all, so a client's time-out is what ends the request.
///
///     PlainHttpServer server;                     // 127.0.0.1, ephemeral port
///     server.setAnswer(200, R"({"event":"Gig"})");
///     // POST /api/live …  →  HTTP/1.1 200 OK  {"event":"Gig"}
class PlainHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; ///< names in lower case
        QByteArray body;
    };
    struct Answer
    {
        int status = 200;
        QByteArray body;
    };

    explicit PlainHttpServer(QObject* parent = nullptr);
    ~PlainHttpServer() override;

    [[nodiscard]] quint16 port() const;
    /// "http://127.0.0.1:<port>"
    [[nodiscard]] QString baseUrl() const;

    /// The answer to every request after the queued ones.
    void setAnswer(int status, QByteArray body = {});
    /// Answers the next request this way, before the standing answer.
    void queueAnswer(int status, QByteArray body = {});
    /// Requests are read and recorded but never answered.
    void setSilent(bool silent) { m_silent = silent; }

    /// How one path is answered, before the queued and standing answers: a
    /// status with a body and a Content-Type (none when empty), no answer at
    /// all (kSilent), or the connection closed at once (kHangUp). A HEAD
    /// request gets the headers without the body.
    static constexpr int kSilent = 0;
    static constexpr int kHangUp = -1;
    struct Route
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
    };
    /// method empty: any method.
    void setRoute(const QByteArray& path, Route route, const QByteArray& method = {});
    /// The requests for one path, in order.
    [[nodiscard]] QList<Request> requestsFor(const QByteArray& path) const;

    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }
    /// Client connections open now.
    [[nodiscard]] qsizetype openConnections() const { return m_buffers.size(); }

Q_SIGNALS:
    void requestReceived();

private:
    void readFrom(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
    QList<Answer> m_queued;
    Answer m_answer;
    QHash<QByteArray, Route> m_routes; ///< "METHOD path" or " path"
    bool m_silent = false;
};
