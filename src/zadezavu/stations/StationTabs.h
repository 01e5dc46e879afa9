#pragma once

#include <QList>
#include <QObject>
#include <memory>

class ZadezavuStore;

/// The open base-station tabs as code beside the station manager reads them
/// (coordination's station bands and spectrum inputs): one store per tab, in
/// tab order, and word when the list changes. The station manager is the
/// implementation; reading through this leaves the rest of the manager
/// (opening, closing, start-up, navigation) out of the reader's reach.
///
///     for (const StationTabs::StorePtr& store : tabs.stations()) ...
///     connect(&tabs, &StationTabs::stationsChanged, this, &Reader::refresh);
///
/// GUI thread.
class StationTabs : public QObject
{
    Q_OBJECT
public:
    using StorePtr = std::shared_ptr<ZadezavuStore>;

    using QObject::QObject;
    ~StationTabs() override = default;

    /// Every open tab's store, in the order the tabs were added.
    [[nodiscard]] virtual const QList<StorePtr>& stations() const = 0;

Q_SIGNALS:
    /// A tab was added, removed or replaced.
    void stationsChanged();
};
