#pragma once

#include "foundation/net/NetworkAdapter.h"

#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <optional>

class ClockTimer;

/// What a client binds to when an adapter is chosen: the socket's local
/// address, and the interface index for multicast and DNS-SD.
struct NetworkBindTarget
{
    QString interfaceName;
    int interfaceIndex = 0;
    QHostAddress address;
    friend bool operator==(const NetworkBindTarget&, const NetworkBindTarget&) = default;
};

/// Follows the adapters while the application runs: publishes the list for
/// the settings window, answers which interface clients bind to, and warns
/// once per outage when the chosen adapter is gone (automatic selection
/// takes over meanwhile; the setting itself is never changed).
///
/// Lives on the GUI thread. Changes are found by a periodic rescan on the
/// shared Clock.
class NetworkAdapterWatcher : public QObject
{
    Q_OBJECT
public:
    /// How often the interface list is read again while started.
    static constexpr qint64 kRescanIntervalMs = 2000;

    explicit NetworkAdapterWatcher(QObject* parent = nullptr);
    ~NetworkAdapterWatcher() override;

    static NetworkAdapterWatcher& shared();

    /// Reads the adapters now and then every kRescanIntervalMs; idempotent.
    void start();
    [[nodiscard]] bool isStarted() const { return m_timer != nullptr; }
    /// Reads the adapters now (the periodic rescan calls this).
    void rescan();

    /// The adapters of the last scan; empty before start().
    [[nodiscard]] QList<NetworkAdapterInfo> adapters() const { return m_adapters; }
    /// The chosen adapter while it is usable and was seen by the last scan;
    /// nothing means: do not bind, let the system route.
    [[nodiscard]] std::optional<NetworkBindTarget> requiredInterface() const;

Q_SIGNALS:
    void adaptersChanged();

private:
    void checkSelection();

    ClockTimer* m_timer = nullptr;
    QList<NetworkAdapterInfo> m_adapters;
    QSet<QString> m_seenUsable; ///< interfaces usable at the last scan
    bool m_warnedMissing = false;
};
