#pragma once

#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class StationRead;

/// Hears each tab of a changing tab list once: a tab that joins the list is
/// heard from then on, one that leaves it no more, and one that stays is not
/// heard anew however often the list changes. Following a list that grows
/// to n tabs one at a time so makes n hearings rather than one for every tab
/// at every change. What a tab is heard for is the owner's: `hear` connects
/// what it needs with the context given, which lives while the tab is
/// listed. GUI thread.
///
///     auto* heard = new TabHearings(
///         [this](const StationRead& tab, const QObject* context) {
///             StationChanges::hear(tab, kinds, facts, context, [this] { refresh(); });
///         },
///         this);
///     heard->follow(tabs.tabs());
///     connect(&tabs, &StationTabs::stationsChanged, heard, [heard, &tabs] { heard->follow(tabs.tabs()); });
class TabHearings : public QObject
{
public:
    using Hear = std::function<void(const StationRead& tab, const QObject* context)>;

    TabHearings(Hear hear, QObject* parent);
    ~TabHearings() override;

    /// Hears the tabs not heard yet and lets go of those no longer listed.
    void follow(const QList<ReadTab>& tabs);

private:
    struct Heard
    {
        WeakStationRead tab;
        QObject* context = nullptr;
    };

    Hear m_hear;
    /// By the tab's address, which the weak pointer confirms: a tab gone and
    /// another made where it lay is a new one.
    QHash<const StationRead*, Heard> m_heard;
};
