#pragma once

#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QObject>

/// The open base-station tabs as code beside the station manager reads them
/// (coordination's station bands and spectrum inputs, the hub's watch): each
/// tab as a reader holds it (its read face and its connection, read-only),
/// in tab order, and word when the list changes. The station manager is the
/// implementation; reading through this leaves the rest of the manager
/// (opening, closing, start-up, navigation) and the tabs' writes out of the
/// reader's reach.
///
///     for (const ReadTab& tab : tabs.tabs()) ...
///     connect(&tabs, &StationTabs::stationsChanged, this, &Reader::refresh);
///
/// GUI thread.
class StationTabs : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~StationTabs() override = default;

    /// Every open tab, in the order the tabs were added.
    [[nodiscard]] virtual QList<ReadTab> tabs() const = 0;

Q_SIGNALS:
    /// A tab was added, removed or replaced.
    void stationsChanged();
};
