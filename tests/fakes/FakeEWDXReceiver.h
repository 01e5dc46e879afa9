#pragma once

#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"

#include <QByteArray>
#include <QString>

/// An EW-DX receiver of current firmware on 127.0.0.1 for tests: SSCv2 over
/// HTTPS with its event stream, a thin script over FakeStation (the HTTPS
/// peer, its two test certificates and the stream) and DocumentStation (GET
/// and PUT of JSON documents, one answer overridden per method and path):
///
///     FakeEWDXReceiver rx;                       // healthy, "EWDX2CHS"
///     manager.addDevice(rx.host(), "secret");
///     rx.sendEvent("/api/rf/channels/0", R"({"frequency":548325})");
///
/// Scripts: healthy (the constructor), wrong password, non-JSON version,
/// stream end, refused path, a refused write.
class FakeEWDXReceiver
{
public:
    explicit FakeEWDXReceiver(const QString& product = QStringLiteral("EWDX2CHS"));

    /// "127.0.0.1:<port>"; empty when it could not listen.
    [[nodiscard]] QString host() const { return m_host; }

    // ---- scripts ---------------------------------------------------------------------------
    /// Every request under "/api/device/site" answered 401 or 403.
    void setWrongPassword(int status);
    /// The version request answered 200 with a page that is no JSON.
    void setNonJSONVersion();
    /// Ends every open event stream.
    void closeStreams() { station.closeStreams(); }
    /// Refuses to add the path to a subscription with that status.
    void rejectSubscriptionPath(const QString& path, int status)
    {
        station.rejectSubscriptionPath(path, status);
    }
    /// A PUT of the path is answered with that status.
    void refuseWrite(const QString& path, int status);
    /// Serves the other test certificate from now on (a changed pin).
    void setCertificate(FakeStation::Certificate certificate) { station.setCertificate(certificate); }
    /// One change event, {path: value}, on every open stream.
    void sendEvent(const QString& path, const QByteArray& json);

    // ---- what it saw ----------------------------------------------------------------------
    [[nodiscard]] const QList<FakeStation::Request>& requests() const { return station.requests(); }
    /// The requests of one method and path, in order.
    [[nodiscard]] QList<FakeStation::Request> requests(const QByteArray& method, const QString& path) const;
    [[nodiscard]] int openStreamCount() const { return station.openStreamCount(); }
    /// Paths the clients added to their subscriptions, in order.
    [[nodiscard]] QStringList subscribedPaths() const { return station.subscribedPaths(); }

    FakeStation station;
    DocumentStation documents{station};

private:
    QString m_host;
};
