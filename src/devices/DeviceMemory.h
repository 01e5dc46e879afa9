#pragma once

#include <QObject>
#include <QUuid>
#include <optional>

/// A request to replace one paired device of a station by another: the
/// replacement flow of that station's page takes it up.
struct ReplaceDeviceRequest
{
    QUuid id;      ///< fresh per request
    QUuid storeId; ///< the station's store
    qint64 mtUid = 0;
    friend bool operator==(const ReplaceDeviceRequest&, const ReplaceDeviceRequest&) = default;
};

/// What the application remembers of devices across their pairings; here
/// the replacement asked for. One process-wide instance
/// (SharedInstance<DeviceMemory>). GUI thread.
class DeviceMemory : public QObject
{
    Q_OBJECT
public:
    static DeviceMemory& shared();

    [[nodiscard]] const std::optional<ReplaceDeviceRequest>& replaceRequest() const { return m_replace; }
    void setReplaceRequest(std::optional<ReplaceDeviceRequest> request);

Q_SIGNALS:
    void replaceRequestChanged();

private:
    std::optional<ReplaceDeviceRequest> m_replace;
};
