#pragma once

#include "fakes/FakeShureDevice.h"
#include "links/shure/common/ShureLineEngine.h"

#include <QStringList>

/// A Shure device that says, in the line protocol, what one of the
/// simulator's devices says when asked, with its names replaced by any text
/// a test chooses, as a hostile or broken device on the network could
/// (the simulator keeps to the names a real device allows). It answers
/// nothing itself: each client that connects is told everything at once.
///
///     ShureMimic mimic(AXSimulator::shared().portOf(kSim).value(), {"GET 0 ALL"});
///     mimic.rename({"DEVICE_ID", "CHAN_NAME"}, hostileName);
///     AxientTestKit::start({"127.0.0.1"}, SystemAccess::online, mimic.transports());
///     // the manager reads those names
class ShureMimic
{
public:
    /// Asks the simulated device listening at `simPort` the requests and
    /// keeps what it says until it has been quiet for a while.
    ShureMimic(quint16 simPort, const QStringList& requests);

    /// Something was said.
    [[nodiscard]] bool captured() const { return !m_messages.isEmpty(); }
    /// Every message that reports one of the keys says `value` instead (in
    /// braces where the device wrote braces).
    void rename(const QStringList& keys, const QString& value);
    [[nodiscard]] quint16 port() const { return m_device.port(); }
    /// Lines to the mimic, whatever port a manager asks for.
    [[nodiscard]] ShureLineEngine::TransportFactory transports() const;
    /// The traffic target those lines count what they read under.
    [[nodiscard]] static QString statsTarget() { return QStringLiteral("test"); }
    [[nodiscard]] const QStringList& messages() const { return m_messages; }
    /// The bytes said to every client so far.
    [[nodiscard]] qint64 sentBytes() const { return m_sentBytes; }

private:
    FakeShureDevice m_device;
    QStringList m_messages; ///< without their angle brackets
    qint64 m_sentBytes = 0;
};
