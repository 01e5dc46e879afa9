#pragma once

#include <QList>
#include <QMutex>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <optional>

class QNetworkReply;

/// Trust on first use for the HTTPS connections of one HttpsClient.
///
/// Base stations and receivers serve self-signed certificates. The first certificate seen
/// for a host is pinned: the SHA-256 of its DER form, as 32 upper-case hex
/// pairs joined by ":", under the user default "certPin." + host (a host with
/// a port has its own pin). Later connections are accepted only while the
/// leaf certificate has that fingerprint; a changed one aborts the connection
/// before any request byte is sent and sets mismatch(), so the caller can show
/// the new fingerprint and let the user accept it (forgetPin()).
///
/// TLS errors are never ignored wholesale: only the exact errors of a
/// connection whose leaf matches the pin (or that is being pinned) are.
///
/// Thread: attach() on the reply's thread; observed() and mismatch() from any.
class CertificateTrust
{
public:
    /// What one TLS connection gets.
    enum class Outcome {
        DefaultHandling, ///< another host (a redirect): the usual certificate checks apply
        Accept,          ///< the leaf matches the stored pin
        AcceptAndPin,    ///< no pin yet: store this fingerprint and accept
        Mismatch,        ///< the leaf differs from the pin: abort
        Cancel,          ///< no certificate was presented: abort
    };

    /// host: the client's trimmed host text, possibly "name:port" or "[v6]:port".
    explicit CertificateTrust(QString host);

    [[nodiscard]] QString host() const { return m_host; }
    /// The host without port and brackets, as a URL's host() gives it.
    [[nodiscard]] QString hostOnly() const;
    [[nodiscard]] QString pinKey() const { return pinKey(m_host); }

    /// The fingerprint of the last certificate the server presented.
    [[nodiscard]] std::optional<QString> observed() const;
    /// Set once a presented certificate did not match the pin; never cleared.
    [[nodiscard]] bool mismatch() const;

    /// Watches the TLS handshake of one reply: ignores the exact TLS errors of
    /// a trusted leaf, and aborts the reply on a mismatch as soon as the
    /// handshake ends, before the request is written.
    void attach(QNetworkReply* reply);

    /// The decision for one connection, without side effects.
    [[nodiscard]] static Outcome decide(const QString& hostOnly, const QString& connectionHost,
                                        const std::optional<QString>& leafFingerprint,
                                        const std::optional<QString>& storedPin);

    /// Decides for one connection and records it: sets observed(), sets
    /// mismatch() or stores the first pin.
    Outcome evaluate(const QString& connectionHost, const QList<QSslCertificate>& chain);

    [[nodiscard]] static QString fingerprint(const QSslCertificate& certificate);
    [[nodiscard]] static QString pinKey(const QString& host);
    /// Removes the stored pin of host (trimmed), so the next connection pins
    /// the certificate it is shown. Called when the user accepts a change.
    static void forgetPin(const QString& host);

private:
    QString m_host;
    mutable QMutex m_mutex; // guards m_observed and m_mismatch
    std::optional<QString> m_observed;
    bool m_mismatch = false;
};
