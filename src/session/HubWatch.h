#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class StationTabs;
class TabHearings;

/// What a hub page reads, heard as one change per event-loop turn: the
/// families it is told to watch (what each publishes, FamilyDevicesRole::
/// watchChanges(), and their switch and mode), the station tabs with each
/// tab's connection and name, settings keys, and the end of the
/// "connecting…" grace after the start. A page refreshes on changed() in one
/// pass, however many of its sources spoke. GUI thread.
///
///     auto* watch = new HubWatch(this);
///     watch->watchFamilies(FamilyRegistry::shared().kinds());
///     watch->watchStations(manager);
///     connect(watch, &HubWatch::changed, this, &Page::refresh);
class HubWatch : public QObject
{
    Q_OBJECT
public:
    explicit HubWatch(QObject* parent = nullptr);
    ~HubWatch() override;

    /// The families' publications and, with `switches`, every family's
    /// switch or mode change.
    void watchFamilies(const QList<OtherSystemKind>& kinds, bool switches = true);
    /// The tabs, and each tab's connection state and name.
    void watchStations(StationTabs& tabs);
    /// Changes of these AppSettings keys.
    void watchSettings(const QStringList& keys);
    /// Tells changed() in the next turn (once, with whatever else comes).
    void poke();
    /// How often it began to hear a tab: once for each tab while it is
    /// listed, however often the list changed.
    [[nodiscard]] qsizetype tabsHeard() const { return m_tabsHeard; }

Q_SIGNALS:
    void changed();

private:
    QPointer<StationTabs> m_tabs;
    /// Each listed tab's connection and name, heard from the tab's arrival on.
    TabHearings* m_stores = nullptr;
    qsizetype m_tabsHeard = 0;
    bool m_pending = false;
    bool m_accessWatched = false;
};
