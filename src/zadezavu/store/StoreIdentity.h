#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QMetaObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class OfflineStation;
class QObject;

/// What a tab's identity shows of the offline station it stands for: the
/// station's own name, its colour name and whether it changed since its
/// file was saved, read from the station as they are now. It hands out
/// nothing of the station itself, which answers requests, renames itself
/// and writes its file: the store holds that for the connection's face,
/// which puts it in front of the tab, and the write face
/// (StationWrites::offlineStation()). GUI thread.
class OfflineIdentity
{
public:
    /// Shows whichever station the store's slot holds, none for a live tab.
    explicit OfflineIdentity(const std::shared_ptr<OfflineStation>& station)
        : m_station(station)
    {
    }

    /// Whether the tab stands for an offline station now.
    [[nodiscard]] explicit operator bool() const { return m_station != nullptr; }
    /// Empty for a live tab.
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString colorName() const;
    [[nodiscard]] bool unsaved() const;
    /// Calls onChange, while context lives, whenever unsaved() of the
    /// station shown now flips; nothing for a live tab.
    void hearUnsaved(const QObject* context, std::function<void()> onChange) const;

private:
    const std::shared_ptr<OfflineStation>& m_station;
};

/// Who a tab's station is, as its store keeps it: the tab's id, the
/// connected host, whether it stands for an offline station (and what it
/// shows of it) and the other family's system it stands for. Set by the
/// store and its faces as the connection moves; read through
/// StationIdentity's functions. GUI thread.
struct StoreIdentity
{
    /// The store's slot of the offline station, which it keeps beside this.
    explicit StoreIdentity(const std::shared_ptr<OfflineStation>& offlineStation)
        : offline(offlineStation)
    {
    }

    const QUuid id = QUuid::createUuid();
    /// The connected station's trimmed host; "offline:" + UUID for an offline store.
    QString host;
    bool isOffline = false;
    OfflineIdentity offline;
    std::optional<OtherSystemKind> otherSystemsTab;
};
