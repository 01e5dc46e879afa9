/*
 * Pins one certificate per host text and judges each TLS handshake of a reply against that pin.
 * attach() hooks a reply's two TLS signals, and both lead to evaluate(), which reads the stored
 * pin, lets decide() choose an outcome and records the result. The signal handler then turns the
 * outcome into ignored errors, an abort or no action. The pin lives in the user defaults, while
 * the last fingerprint and the mismatch flag live in the object behind a mutex.
 */
#include "foundation/net/CertificateTrust.h"

#include "platform/UserDefaults.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

Q_LOGGING_CATEGORY(lcTrust, "cvair.net.trust")

CertificateTrust::CertificateTrust(QString host)
    : m_host(std::move(host))
{
}

QString CertificateTrust::hostOnly() const
{
    // "[fe80::1]:443" → "fe80::1": a URL gives the connection's host without
    // brackets, so keeping them would never match and a pinned IPv6 station
    // could never connect.
    if (m_host.startsWith(u'[')) {
        const qsizetype end = m_host.indexOf(u']');
        // "[]:443" (end is 1) and a bracket that never closes (end is -1) hold no address, so the
        // text comes back unchanged.
        return end > 1 ? m_host.mid(1, end - 1) : m_host;
    }
    const QStringList pieces = m_host.split(u':', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? m_host : pieces.first();
}

std::optional<QString> CertificateTrust::observed() const
{
    QMutexLocker lock(&m_mutex);
    return m_observed;
}

bool CertificateTrust::mismatch() const
{
    QMutexLocker lock(&m_mutex);
    return m_mismatch;
}

CertificateTrust::Outcome CertificateTrust::decide(const QString& hostOnly, const QString& connectionHost,
                                                   const std::optional<QString>& leafFingerprint,
                                                   const std::optional<QString>& storedPin)
{
    // Checked first, so the certificate of a redirect target is neither compared with this host's
    // pin nor stored as it.
    if (connectionHost.compare(hostOnly, Qt::CaseInsensitive) != 0)
        return Outcome::DefaultHandling;
    if (!leafFingerprint || leafFingerprint->isEmpty())
        return Outcome::Cancel;
    if (!storedPin)
        return Outcome::AcceptAndPin;
    return *storedPin == *leafFingerprint ? Outcome::Accept : Outcome::Mismatch;
}

CertificateTrust::Outcome CertificateTrust::evaluate(const QString& connectionHost,
                                                     const QList<QSslCertificate>& chain)
{
    std::optional<QString> leaf;
    // The peer's own certificate comes first in the chain; the issuers after it play no part in
    // the pin.
    if (!chain.isEmpty() && !chain.first().isNull())
        leaf = fingerprint(chain.first());
    const std::optional<QString> pin = UserDefaults::standard().string(pinKey());
    const Outcome outcome = decide(hostOnly(), connectionHost, leaf, pin);
    // Returning before the lock keeps the last recorded fingerprint when a redirect or an empty
    // chain is judged.
    if (outcome == Outcome::DefaultHandling || outcome == Outcome::Cancel)
        return outcome;
    {
        QMutexLocker lock(&m_mutex);
        m_observed = leaf;
        if (outcome == Outcome::Mismatch)
            m_mismatch = true;
    }
    if (outcome == Outcome::AcceptAndPin) {
        // The leaf has a value here, since decide() answers Cancel without one. On a first contact
        // with TLS errors, sslErrors stores the pin and the later encrypted signal finds it and
        // gets Accept.
        UserDefaults::standard().set(pinKey(), *leaf);
        qCInfo(lcTrust) << "pinned the certificate of" << m_host << *leaf;
    } else if (outcome == Outcome::Mismatch) {
        qCWarning(lcTrust) << "certificate of" << m_host << "changed: expected" << *pin << "got" << *leaf;
    }
    return outcome;
}

void CertificateTrust::attach(QNetworkReply* reply)
{
    if (!reply)
        return;
    // Both signals reach this thread while the connection's thread waits, so
    // the verdict is in place before any request byte is written.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, reply](const QList<QSslError>& errors) {
        const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
        switch (evaluate(reply->url().host(), chain)) {
        case Outcome::Accept:
        case Outcome::AcceptAndPin: reply->ignoreSslErrors(errors); break;
        case Outcome::DefaultHandling:
        case Outcome::Mismatch:
        case Outcome::Cancel: break; // the errors stand and fail the handshake
        }
    });
    // A certificate that passes the usual checks raises no sslErrors, so without this second check
    // a changed but valid one would go unnoticed.
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [this, reply] {
        const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
        const Outcome outcome = evaluate(reply->url().host(), chain);
        if (outcome == Outcome::Mismatch || outcome == Outcome::Cancel)
            reply->abort();
    });
}

QString CertificateTrust::fingerprint(const QSslCertificate& certificate)
{
    const QByteArray digest = QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256);
    // decide() compares this text exactly, so a change of case or separator would turn every
    // stored pin into a mismatch.
    return QString::fromLatin1(digest.toHex(':').toUpper());
}

QString CertificateTrust::pinKey(const QString& host)
{
    return QStringLiteral("certPin.") + host;
}

void CertificateTrust::forgetPin(const QString& host)
{
    // Trimmed as the client trims its host, so both build the same key. Objects that already saw a
    // mismatch keep their flag.
    UserDefaults::standard().remove(pinKey(host.trimmed()));
}
