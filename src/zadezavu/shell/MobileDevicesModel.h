#pragma once

#include "devices/DeviceGroupSections.h"
#include "zadezavu/records/MobileDevice.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

/// App-wide announcement that planned devices were added to an offline
/// station: the store's id and the added devices' names. The add form
/// emits it; the device table of that station flashes the rows.
/// GUI thread; one shared instance (SharedInstance<OfflineDevicesAdded>).
class OfflineDevicesAdded : public QObject
{
    Q_OBJECT
public:
    static OfflineDevicesAdded& shared();
    void post(const QUuid& storeId, const QStringList& names) { Q_EMIT added(storeId, names); }

Q_SIGNALS:
    void added(const QUuid& storeId, const QStringList& names);
};

/// Which devices the mobile devices page shows and in which order, and the
/// view state its rows share, without widgets. The station order is the
/// store's; the page never sorts.
namespace MobileDevicesRules {

inline constexpr auto kTypeFilterKey = "devices.typeFilter";
inline constexpr auto kCollapsedKey = "groupsCollapsed.devices";
inline constexpr auto kOpenDeviceKey = "openDevice";

/// devices whose raw "type" equals the filter ("?" when it has none); all
/// of them for an empty filter.
[[nodiscard]] QList<MobileDevice> shownDevices(const QList<MobileDevice>& devices, const QString& typeFilter);
/// The row ids top to bottom: the shown devices without groups; with
/// groups section by section, leaving out collapsed sections.
[[nodiscard]] QList<qint64> visibleOrder(const QList<MobileDevice>& shown, const QList<DeviceGroup>& groups,
                                         const QString& collapsedRaw);
/// The name a planned device was added under: its non-empty raw "name",
/// else its type and serial ("? " for a record that is not an object).
[[nodiscard]] QString displayKey(const MobileDevice& device);
/// Ids of the devices (in station order) whose display key is one of names.
[[nodiscard]] QList<qint64> matchingIds(const QList<MobileDevice>& devices, const QStringList& names);

} // namespace MobileDevicesRules

/// The view state of one mobile devices page (lives as long as the page).
class MobileDevicesState : public QObject
{
    Q_OBJECT
public:
    explicit MobileDevicesState(QUuid storeId, QObject* parent = nullptr);

    QSet<qint64> expanded;
    QSet<qint64> selection;
    [[nodiscard]] const QList<qint64>& flashed() const { return m_flashed; }

    /// The page was shown: an "openDevice" id in the user defaults opens
    /// that row and the key is removed. True when a row opened.
    bool consumeOpenDevice();
    /// Keeps only the selected ids that are still devices of the station.
    void pruneSelection(const QList<MobileDevice>& devices);
    /// Flashes the devices of this station added under names (replacing an
    /// earlier flash) and returns the token endFlash() takes; nothing for
    /// another station or when no name matches.
    std::optional<int> flashAdded(const QUuid& storeId, const QStringList& names,
                                  const QList<MobileDevice>& devices);
    /// Ends the flash of token unless a newer one replaced it.
    void endFlash(int token);

Q_SIGNALS:
    void flashChanged();
    /// A row to scroll to (the first of a flash).
    void scrollRequested(qint64 id);

private:
    QUuid m_storeId;
    QList<qint64> m_flashed;
    int m_flashToken = 0;
};
