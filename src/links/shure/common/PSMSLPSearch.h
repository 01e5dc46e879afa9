#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

/// Where the search sends its requests and listens. The application uses
/// the SLP multicast group; tests point it at a loopback responder (unicast,
/// no group joined, a port the system chooses), so no test ever sends
/// multicast on a real network.
struct PSMSLPDestination
{
    QString address = QStringLiteral("239.255.254.253");
    quint16 port = 8427;
    /// The local port; 0 lets the system choose. Falls back to that when
    /// the port is taken.
    quint16 localPort = 8427;
    /// Join the group on every source and send through each source's interface.
    bool multicast = true;

    friend bool operator==(const PSMSLPDestination&, const PSMSLPDestination&) = default;
};

/// The SLP (version 2) search for Shure network devices, shared by every
/// Shure link: on its own thread it sends a service-type request and a
/// service request for "service:shure" every kRoundMs through each source
/// address and reports the sender of every reply it accepts, with whether
/// the reply mentions Shure. It reads no URL: the host is the sender.
///
///     auto slp = std::make_unique<PSMSLPSearch>(sources, [this](QString host, bool shure) {
///         QMetaObject::invokeMethod(this, [=] { slpReply(host, shure); }, Qt::QueuedConnection);
///     }, ownIPs);
///     slp->start();
///     ...
///     slp.reset(); // stops: no report after this returns; the thread ends by itself
///
/// `onHost` runs on the search thread (once per accepted reply, so a device
/// answering every round is reported every round). Datagrams are counted
/// under "PSM 1000". Socket errors are not reported: a search that cannot
/// open its socket finds nothing.
class PSMSLPSearch
{
public:
    using HostCallback = std::function<void(const QString& host, bool shure)>;

    static constexpr quint16 kFirstXid = 21248;
    static constexpr int kTTL = 8;
    static constexpr int kReceiveTimeoutMs = 300;
    static constexpr int kRoundMs = 3000;
    static constexpr int kBufferSize = 4096;
    static inline const QString kStatsTarget = QStringLiteral("PSM 1000");

    PSMSLPSearch(QStringList sources, HostCallback onHost, QSet<QString> ownIPs = {},
                 PSMSLPDestination destination = {});
    /// Stops the search (see stop()).
    ~PSMSLPSearch();
    PSMSLPSearch(const PSMSLPSearch&) = delete;
    PSMSLPSearch& operator=(const PSMSLPSearch&) = delete;

    /// Starts the thread "psm1000.slp"; once per instance.
    void start();
    /// Clears the running flag: no report is made after this returns, and
    /// the thread ends after its current receive (at most about
    /// kReceiveTimeoutMs, plus a round if one was due).
    void stop();
    [[nodiscard]] bool running() const;
    /// Waits until the thread has ended; false when it still runs after ms.
    [[nodiscard]] bool waitFinished(int ms) const;

    [[nodiscard]] const QStringList& sources() const { return m_sources; }
    [[nodiscard]] const QSet<QString>& ownIPs() const { return m_ownIPs; }
    [[nodiscard]] const PSMSLPDestination& destination() const { return m_destination; }

    // ---- wire format (pure) ---------------------------------------------------------------
    /// The 29-byte service-type request (all naming authorities, scope "DEFAULT").
    [[nodiscard]] static QByteArray typeRequest(quint16 xid);
    /// The 46-byte service request for "service:shure" in "DEFAULT".
    [[nodiscard]] static QByteArray serviceRequest(quint16 xid);
    /// One round: the type request with xid + 1 and the service request with
    /// xid + 2 (wrapping); `xid` advances by 2.
    [[nodiscard]] static std::pair<QByteArray, QByteArray> round(quint16& xid);
    /// The verdict on one received datagram from `sender`: none when it is
    /// ignored, else whether it mentions Shure. Every length is checked
    /// before it is read.
    [[nodiscard]] static std::optional<bool> acceptReply(QByteArrayView datagram, const QString& sender,
                                                         const QSet<QString>& ownIPs);

private:
    struct State;

    QStringList m_sources;
    QSet<QString> m_ownIPs;
    PSMSLPDestination m_destination;
    std::shared_ptr<State> m_state;
    bool m_started = false;
};
