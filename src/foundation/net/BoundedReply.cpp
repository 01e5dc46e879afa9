#include "foundation/net/BoundedReply.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <utility>

BoundedReply::BoundedReply(QNetworkReply* reply, ReplyLimits limits)
    : m_reply(reply)
    , m_limits(limits)
{
    if (!reply)
        return;
    holdReadAhead();
    // Qt hands this size to the request's connection thread only once that
    // request exists, and a new request starts without it: one with a body
    // starts an event turn after the reply is made, each redirect followed
    // starts another (a verified one up to three turns after it is allowed),
    // and untold, that thread reads the answer without bound into queued
    // copies (gigabytes before the check here saw the first). Told again
    // after each of those turns, the thread has the size as its request
    // starts, ahead of the body it takes from this thread, so before any
    // answer; each head of an answer tells it once more.
    holdReadAheadLater();
    connect(reply, &QNetworkReply::redirected, this, [this] { holdReadAheadLater(); });
    connect(reply, &QNetworkReply::redirectAllowed, this, [this] { holdReadAheadLater(); });
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::holdReadAhead);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkAnnouncedLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::gather);
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::gather);
    if (m_limits.idleMs > 0) {
        m_idle = Clock::shared().createTimer(this);
        m_idle->setSingleShot(true);
        connect(m_idle, &ClockTimer::timeout, this, [this] { halt(Stop::idle); });
        const auto restart = [this] {
            if (m_stop == Stop::none)
                m_idle->start(m_limits.idleMs);
        };
        connect(reply, &QNetworkReply::downloadProgress, m_idle, restart);
        connect(reply, &QNetworkReply::uploadProgress, m_idle, restart);
        m_idle->start(m_limits.idleMs);
    }
    if (m_limits.deadlineMs > 0) {
        m_deadline = Clock::shared().createTimer(this);
        m_deadline->setSingleShot(true);
        connect(m_deadline, &ClockTimer::timeout, this, [this] { halt(Stop::deadline); });
        m_deadline->start(m_limits.deadlineMs);
    }
    connect(reply, &QNetworkReply::finished, this, [this] {
        if (m_idle)
            m_idle->stop();
        if (m_deadline)
            m_deadline->stop();
    });
}

BoundedReply::~BoundedReply() = default;

QByteArray BoundedReply::takeBody()
{
    gather();
    // What the answer did not fill of its room goes.
    if (m_body.capacity() - m_body.size() > kReadBufferBytes)
        m_body.squeeze();
    return std::exchange(m_body, {});
}

std::optional<BoundedReply::Cut> BoundedReply::cut()
{
    if (!m_reply || m_stop != Stop::none)
        return std::nullopt;
    gather();
    const QNetworkReply::NetworkError error = m_reply->error();
    if (error != QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError)
        return Cut{error, m_reply->errorString()};
    // A HEAD answer announces the body it leaves out; these statuses carry none.
    if (m_reply->operation() == QNetworkAccessManager::HeadOperation)
        return std::nullopt;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if ((status >= 100 && status < 200) || status == 204 || status == 304)
        return std::nullopt;
    // Qt drops the header of a body it decompresses, whose length it does not announce.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || m_gathered >= length.toLongLong())
        return std::nullopt;
    return Cut{QNetworkReply::RemoteHostClosedError, L("Ühendus sulgus enne, kui vastus oli tervikuna kohal.",
                                                       "The connection closed before the answer was whole.")};
}

void BoundedReply::holdReadAhead()
{
    // Qt stops reading the socket when this is full: what has arrived waits
    // here, counted, and never in a buffer of its own without bound.
    if (m_reply && !m_reply->isFinished())
        m_reply->setReadBufferSize(kReadBufferBytes);
}

void BoundedReply::holdReadAheadLater(int turns)
{
    if (turns <= 0 || !m_reply)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, turns] {
            holdReadAhead();
            holdReadAheadLater(turns - 1);
        },
        Qt::QueuedConnection);
}

void BoundedReply::checkAnnouncedLength()
{
    if (m_stop != Stop::none || !m_reply || m_limits.maxBodyBytes <= 0)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limits.maxBodyBytes)
        halt(Stop::tooLarge);
}

void BoundedReply::gather()
{
    if (m_stop != Stop::none || !m_reply)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return;
    if (m_limits.maxBodyBytes > 0 && m_body.size() + available > m_limits.maxBodyBytes) {
        halt(Stop::tooLarge);
        return;
    }
    // Room for the whole answer at once: grown by doubling, the old and the
    // new copy would be held together, up to twice the limit for an answer
    // refused at it. Pages not written yet take no memory.
    if (m_limits.maxBodyBytes > 0 && m_body.capacity() < m_body.size() + available) {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 length = announced.isValid() ? announced.toLongLong() : 0;
        m_body.reserve(length >= m_body.size() + available ? length : m_limits.maxBodyBytes);
    }
    const QByteArray chunk = m_reply->readAll();
    m_gathered += chunk.size();
    m_body += chunk;
    // Qt tells progress at most every 100 ms; every read is news of the peer.
    if (m_idle)
        m_idle->start(m_limits.idleMs);
}

void BoundedReply::halt(Stop why)
{
    if (m_stop != Stop::none || !m_reply || m_reply->isFinished())
        return;
    m_stop = why;
    m_body.clear();
    m_body.squeeze();
    if (m_idle)
        m_idle->stop();
    if (m_deadline)
        m_deadline->stop();
    m_reply->abort();
}

QString BoundedReply::failureText(Stop stop, const ReplyLimits& limits)
{
    switch (stop) {
    case Stop::none: break;
    case Stop::idle: {
        const QString seconds = QString::number(limits.idleMs / 1000);
        return L("Vastus jäi %1 s vaikseks; päring katkestati.",
                 "The answer went quiet for %1 s; the request was stopped.")
            .arg(seconds);
    }
    case Stop::deadline: {
        const QString seconds = QString::number(limits.deadlineMs / 1000);
        return L("Vastus ei jõudnud %1 s jooksul kohale; päring katkestati.",
                 "The answer did not arrive whole within %1 s; the request was stopped.")
            .arg(seconds);
    }
    case Stop::tooLarge: {
        constexpr qint64 kMB = 1024 * 1024;
        const qint64 bytes = limits.maxBodyBytes;
        const QString size = bytes % kMB == 0
                                 ? QString::number(bytes / kMB) + QStringLiteral(" MB")
                                 : QString::number((bytes + 1023) / 1024) + QStringLiteral(" KB");
        return L("Vastus on suurem kui %1; seda ei võetud vastu.",
                 "The answer is larger than %1; it was refused.")
            .arg(size);
    }
    }
    return {};
}
