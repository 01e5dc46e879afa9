#pragma once

#include "links/family/kit/DeviceLink.h"
#include "links/family/kit/DeviceUnit.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"
#include "links/sennheiser/ewdx/EWDXSession.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class EWDXManager;
class HttpsClient;
class StoreLoop;

/// One EW-DX receiver its manager holds (a planned "offline-…" one too):
/// the record the views read, its link and what the link's current attempt
/// left it, the password that attempt uses, the client writes go through,
/// and the meter stream on a client of its own.
///
/// The link makes one EWDXSession per attempt and waits 2, 4, 8, 16, then
/// 30 s after each, never shorter while the link lives, however well an
/// attempt went; a link started again (reconnect, a change of access) begins
/// at 2 s with its first attempt at once. The meter stream runs only while
/// a view shows live values and the SSCv2 session is past its password check:
///
///     EWDXReceiver& rx = …;             // made and owned by EWDXManager
///     rx.startLink();                   // attempts until stopLink()
///     if (rx.isConnected()) rx.client()->request("PUT", path, body);
///     rx.startMeters();                 // a view appeared
///
/// Records, channels and the log are its manager's: the receiver writes
/// them through it, which publishes only real changes. GUI thread.
class EWDXReceiver final : public QObject,
                           public DeviceUnit<EWDXDevice, NoSteps, QString, JSONValue>,
                           public EWDXSessionOwner
{
    Q_OBJECT
public:
    /// The first wait after an attempt; each next one doubles, up to kLongestPauseMs.
    static constexpr qint64 kFirstPauseMs = 2'000;
    static constexpr qint64 kLongestPauseMs = 30'000;

    /// The waits between attempts: doubling from kFirstPauseMs to
    /// kLongestPauseMs, never reset while the link lives, on the link's own timer.
    [[nodiscard]] static LinkTimings linkTimings();

    /// A fresh record of `host`; the manager outlives it.
    EWDXReceiver(EWDXManager& manager, const QString& host);
    ~EWDXReceiver() override;

    [[nodiscard]] const QString& host() const { return record().host; }
    /// A receiver of the work session's plan ("offline-…"): never connected.
    [[nodiscard]] bool isPlanned() const;

    /// Starts the attempts, the first at once; nothing for a planned
    /// receiver, while the network is forbidden, or while they run.
    void startLink();
    /// Ends the attempt and the meter stream and schedules nothing; the
    /// record and the password stay as they are.
    void stopLink();
    /// The link's attempts run (or it waits between them).
    [[nodiscard]] bool hasTask() const;
    /// The SSCv2 session is past its password check (writes and meters can go out).
    [[nodiscard]] bool isConnected() const { return !m_client.isNull(); }
    /// The current attempt's client; nullptr unless connected.
    [[nodiscard]] HttpsClient* client() const;

    /// Opens the meter stream unless one runs or the receiver is not connected.
    void startMeters();
    void stopMeters();
    [[nodiscard]] bool hasMeterStream() const { return m_meterLoop != nullptr; }

    // ---- sync settings sent and not reported back yet ------------------------------------------
    // The receiver takes a channel's sync object whole, so a second quick
    // change built on the reported object alone would undo the first.
    /// The object to send for a change of one setting: the reported one with
    /// every change still under way laid over it, then this one.
    [[nodiscard]] JSONObject syncBody(qint64 index, const JSONObject& reported, const QString& key,
                                      const JSONValue& value) const;
    /// A change goes out; its id.
    quint64 syncSent(qint64 index, const QString& key, const JSONValue& value);
    /// The receiver answered the change: a refused or unsent one is
    /// dropped, a taken one waits for the receiver's report.
    void syncAnswered(quint64 id, bool taken);
    /// The receiver reported the channel's sync object: changes it shows are
    /// done, and so are taken ones it reports otherwise (changed since).
    void syncReported(qint64 index, const JSONObject& sync);

    // ---- EWDXSessionOwner --------------------------------------------------------------------
    [[nodiscard]] std::optional<EWDXDevice> device() const override { return record(); }
    [[nodiscard]] bool metersWanted() const override;
    [[nodiscard]] bool mayPoll() const override;
    void legacyAnswered() override;
    void legacyReply(const JSONValue& reply) override;
    void legacyChannels(int count) override;
    void legacyPassEnded() override;
    void legacySilent() override;
    void legacyStopped() override;
    void log(const QString& text) override;
    void attemptStarted() override;
    void versionRead(const JSONValue& reply) override;
    void identityRead(const QByteArray& body) override;
    void refused(Refusal refusal, int status, const QString& detail) override;
    void connected(HttpsClient* client) override;
    void legacyModeRead(int status, const QByteArray& body) override;
    void online(int channels) override;
    void stateEvent(const QString& path, const JSONValue& value) override;
    void streamEnded(const std::optional<QString>& failure) override;

private:
    void update(const std::function<void(EWDXDevice&)>& mutate);
    /// Channels 0 … count - 1 exist and are in the saved order.
    void takeChannels(int count);
    std::unique_ptr<DeviceTransport> makeAttempt();
    static QCoro::Task<> meterStream(QPointer<EWDXReceiver> self, std::shared_ptr<StoreLoop> loop,
                                     QPointer<HttpsClient> client, QStringList paths);

    EWDXManager& m_manager;
    /// The password the current attempt uses (the meter stream's client uses it too).
    QString m_password;
    QPointer<HttpsClient> m_client;
    std::shared_ptr<StoreLoop> m_meterLoop;
    QPointer<HttpsClient> m_meterClient;
    /// The sync changes the receiver answered with success.
    QSet<quint64> m_syncTaken;
};
