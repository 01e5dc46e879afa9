#pragma once

#include "coordination/live/PlenqoLiveItem.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class StoreLoop;

/// The live feed to Plenqo: while it is switched on and an event key is
/// stored, it posts the channels of the Digital 6000, EW-DX, ULX-D, Axient
/// Digital and PSM 1000 devices (neither planned nor simulated) to
/// "<server>/api/live" every 5 s, and keeps what the settings tab shows.
///
///     POST https://plenqo.app/api/live
///     Authorization: Bearer pql_…          (the key, read anew for every send)
///     Content-Type: application/json
///     {"devices":[{"channel":"RX 1","device":"EM 6000",…}],"source":"Corvaneth Air · stage-pc"}
///
///     HTTP/1.1 200 OK
///     {"event":"Summer Festival"}
///
/// One loop at a time: restart() ends the old one (aborting its request)
/// before it starts another, and the loop waits 5 s after a send ended, so
/// two sends never overlap. While running, the feed is a viewer of the five
/// families' links, so their values stay current. The key lives only in the
/// keychain and never reaches a status text or a log. The requests go out on
/// the system's default route and are not counted as device traffic.
///
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class PlenqoLive final : public QObject
{
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("plenqo.live.enabled");
    static inline const QString kServerKey = QStringLiteral("plenqo.live.server");
    static inline const QString kKeyAccount = QStringLiteral("plenqo.live.key");
    static inline const QString kDefaultServer = QStringLiteral("https://plenqo.app");
    /// How every event key the service issues begins.
    static inline const QString kKeyPrefix = QStringLiteral("pql_");
    static constexpr qint64 kPeriodMs = 5000;
    static constexpr int kRequestTimeoutMs = 10000;
    /// A send ends by then however slowly the service answers, and its
    /// answer is a short JSON object.
    static constexpr qint64 kRequestDeadlineMs = 30000;
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

    static PlenqoLive& shared();

    /// Reads the switch, the server and whether a key is stored; starts nothing.
    explicit PlenqoLive(QObject* parent = nullptr);
    ~PlenqoLive() override;

    [[nodiscard]] bool enabled() const { return m_enabled; }
    /// Stores the switch and restarts the feed.
    void setEnabled(bool enabled);
    /// The service's base address as the user typed it.
    [[nodiscard]] QString server() const { return m_server; }
    /// Stores the address; the next send uses it, nothing restarts.
    void setServer(const QString& server);

    [[nodiscard]] bool hasKey() const { return m_hasKey; }
    /// One line in the interface language of the moment it was made.
    [[nodiscard]] QString status() const { return m_status; }
    /// The last send was accepted.
    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] std::optional<QDateTime> lastSent() const { return m_lastSent; }
    [[nodiscard]] QString eventName() const { return m_eventName; }
    [[nodiscard]] int lastCount() const { return m_lastCount; }

    /// Ends the running loop and applies the switch and the key: "Off", the
    /// no-key text, or "Connecting…" and a new loop whose first send goes
    /// out at once.
    void restart();
    /// Stores the pasted key (trimmed of white space and line breaks), or
    /// removes the stored one when nothing is left; clears the event name
    /// and restarts.
    void setKey(const QString& key);

    /// The channels to report now, families in the order Digital 6000,
    /// EW-DX, ULX-D, Axient Digital, PSM 1000 (only those switched on), each
    /// in its link's order. Reads only.
    [[nodiscard]] static QList<PlenqoLiveItem> collect();

    /// The address a server text posts to: blanks and then "/" trimmed from
    /// both ends, "/api/live" appended. Only an "https" address, or "http"
    /// to this computer's loopback, so that the key never travels in the
    /// clear; none for any other text.
    [[nodiscard]] static std::optional<QUrl> endpoint(const QString& server);

    /// What an HTTP answer means for the feed.
    struct Answer
    {
        bool ok = false;
        QString status;
        /// The event name to show; none: keep the one shown.
        std::optional<QString> eventName;
    };
    /// The answer with `status` (0 when it was not an HTTP answer) and
    /// `body` to a send of `count` channels; the texts in the current
    /// language, any secret in them masked.
    [[nodiscard]] static Answer answer(int status, const QByteArray& body, int count);

    /// The request time-out (transfer time-out: no bytes for that long).
    void setRequestTimeoutMs(int ms);

Q_SIGNALS:
    /// Any of the fields the settings tab shows changed.
    void changed();

private:
    static QCoro::Task<> runLoop(QPointer<PlenqoLive> self, std::shared_ptr<StoreLoop> loop);
    QCoro::Task<> send(std::shared_ptr<StoreLoop> loop);
    void hold(bool on);
    void stopLoop();
    void setStatus(const QString& status, bool ok);

    bool m_enabled = false;
    QString m_server;
    bool m_hasKey = false;
    QString m_status;
    bool m_ok = false;
    std::optional<QDateTime> m_lastSent;
    QString m_eventName;
    int m_lastCount = 0;
    std::shared_ptr<StoreLoop> m_loop;
    bool m_holding = false;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
};
