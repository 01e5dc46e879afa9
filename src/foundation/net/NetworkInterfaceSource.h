#pragma once

#include <QList>
#include <QString>

/// One network interface as the system reports it.
struct SystemInterface
{
    enum class Type : quint8 { other, wired, wifi };
    struct Address
    {
        QString ipv4;    ///< dotted form
        QString netmask; ///< dotted form, empty when the system gives none
        friend bool operator==(const Address&, const Address&) = default;
    };

    QString name;        ///< the system's interface name, e.g. enp3s0
    QString displayName; ///< a readable name; the name itself when the system has none
    int index = 0;       ///< the system's interface index (0 = unknown)
    bool isUp = false;
    bool isRunning = false;
    bool isLoopback = false;
    Type type = Type::other;
    QList<Address> ipv4Addresses; ///< in the system's order
};

/// Where the adapter choice reads the interface list from. The application
/// uses the system's list; tests give fake adapters (the build machines have
/// only loopback). Implementations are called from any thread.
class NetworkInterfaceSource
{
public:
    virtual ~NetworkInterfaceSource();
    /// The interfaces now, read afresh on every call.
    [[nodiscard]] virtual QList<SystemInterface> interfaces() const = 0;
};

/// The system's interfaces through QNetworkInterface.
class SystemNetworkInterfaceSource final : public NetworkInterfaceSource
{
public:
    [[nodiscard]] QList<SystemInterface> interfaces() const override;
};
