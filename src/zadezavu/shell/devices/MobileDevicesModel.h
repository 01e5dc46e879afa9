#pragma once

#include "devices/DeviceGroupSections.h"
#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <Qt>
#include <optional>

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
/// The key a freshly paired device is remembered under: its "serial" text
/// when it is not empty, else "uid:" and the id.
[[nodiscard]] QString pairedKey(const MobileDevice& device);
/// The scope of the all-devices header: "applies to 4 devices", with a
/// type filter "applies to 3 SEKs" / "kehtib 3 SEK-ile".
[[nodiscard]] QString allScopeText(qsizetype shownCount, const QString& typeFilter);
/// The context menu's entries that name their count.
[[nodiscard]] QString commonSettingsEntry(qsizetype count);
[[nodiscard]] QString removePairingEntry(qsizetype count);

} // namespace MobileDevicesRules

/// The view state of one mobile devices page (lives as long as the page):
/// which rows are selected, open, renamed and new, and what a click, a key
/// or a drag does with them. Lists of rows are the page's visible order
/// (rows of collapsed sections and filtered rows are not in it). The
/// operations emit changed() when they change something the rows show.
class MobileDevicesState : public QObject
{
    Q_OBJECT
public:
    explicit MobileDevicesState(QUuid storeId, QObject* parent = nullptr);

    /// The keys the table answers; Backspace/Delete is `remove`.
    enum class TableKey : quint8 { escape, enter, right, left, space, moveUp, moveDown, remove };
    /// A row's state background, the first that holds.
    enum class RowBackground : quint8 { clear, flashed, selected, fresh };

    QSet<qint64> expanded;
    QSet<qint64> selection;
    /// Where a Shift-click range starts; set by every Ctrl- and Shift-click, never cleared.
    std::optional<qint64> anchor;
    /// The row whose name is being edited.
    std::optional<qint64> renaming;
    /// pairedKey() of the devices paired while the page lives.
    QSet<QString> newlyPaired;

    /// A click on a row: Ctrl toggles it and makes it the anchor, Shift adds
    /// the range from the anchor (or the row alone), a plain click opens or
    /// closes the row and never selects. Ctrl wins over Shift; Alt and Meta
    /// are ignored. True when the row's expansion changed.
    bool rowTap(qint64 id, Qt::KeyboardModifiers modifiers, const QList<qint64>& visibleOrder);
    /// What a drag started on the row carries, in table order.
    [[nodiscard]] QList<qint64> dragIds(qint64 id, const QList<qint64>& visibleOrder) const;
    /// Hands the name editor to the next or previous visible row; none past the ends.
    void renameNext(qint64 after, const QList<qint64>& visibleOrder);
    void renamePrevious(qint64 before, const QList<qint64>& visibleOrder);
    /// Starts (true) or ends the rename of id; ending clears only while id is still renamed.
    void setRenaming(qint64 id, bool on);
    void setExpanded(qint64 id, bool open);
    void setSelection(const QSet<qint64>& ids);
    [[nodiscard]] bool isNew(const MobileDevice& device) const;
    [[nodiscard]] RowBackground rowBackground(const MobileDevice& device) const;
    /// Whether the key acts now (names being edited keep their keys).
    [[nodiscard]] bool keyActive(TableKey key) const;
    /// Escape, Return, the arrows and Space on the state; false when the key
    /// is not active or acts elsewhere (moves and removal need the store).
    bool applyKey(TableKey key);
    /// The devices a context menu on the device acts on: the selected ones in
    /// station order when it is selected, else the device alone.
    [[nodiscard]] QList<MobileDevice> menuTargets(const MobileDevice& device,
                                                  const QList<MobileDevice>& devices) const;
    /// The selected devices in station order (also hidden ones).
    [[nodiscard]] QList<MobileDevice> selectedDevices(const QList<MobileDevice>& devices) const;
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
    /// Selection, expansion, renaming or the new marks changed.
    void changed();
    void flashChanged();
    /// A row to scroll to (the first of a flash).
    void scrollRequested(qint64 id);

private:
    QUuid m_storeId;
    QList<qint64> m_flashed;
    int m_flashToken = 0;
};
