#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/family/Family.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class HubWatch;
class StationDiscovery;
struct DiscoveredStation;

/// The state of the network search of all systems while its sheet is open:
/// the base-station search run once for 8 s, and each switched-on family
/// counted as a viewer with its own search started (FamilyViewers,
/// FamilySearchRole). Closing stops exactly what this search started, in the
/// order it started them, whatever was switched meanwhile: a family turned
/// off while the sheet was open does not keep its engine and search, and one
/// turned on elsewhere keeps the viewer another page holds. Also what the
/// sheet lists, group by group. GUI thread.
///
///     NetworkSearch search(StationDiscovery::shared());
///     search.startAll();   // the sheet appeared
///     search.stopAll();    // it went (the destructor does it too)
class NetworkSearch : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kStationSearchMs = 8'000;

    /// How a family's group reads.
    enum class GroupState : quint8 {
        searching, ///< switched on and not offline: its found list
        offline,   ///< switched on, offline: the offline text
        off,       ///< switched off: the turn-on row
    };

    /// One found row of a family, as the sheet shows it.
    struct Row
    {
        QString id;
        QString title;
        QString subtitle;
        FamilySearchRow::Trailing trailing = FamilySearchRow::Trailing::add;
        bool asksPassword = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    /// stations: not owned; it outlives the search.
    explicit NetworkSearch(StationDiscovery& stations, QObject* parent = nullptr);
    ~NetworkSearch() override;

    /// The sheet appeared: the base-station run and every switched-on
    /// family's start, once (again only after stopAll()).
    void startAll();
    /// The sheet went: the stops of what was started. Safe to repeat.
    void stopAll();
    /// Starts one family (one that was just switched on); nothing when this
    /// search started it already.
    void startOne(OtherSystemKind kind);
    /// "Turn on": the family switched on in view-only access and started.
    void turnOn(OtherSystemKind kind);
    [[nodiscard]] bool started(OtherSystemKind kind) const { return m_started.contains(kind); }

    /// The families the sheet shows, in the family order.
    [[nodiscard]] static QList<OtherSystemKind> kinds();
    [[nodiscard]] static GroupState state(OtherSystemKind kind);
    /// The group header's note: empty while on, "turned off" while off.
    [[nodiscard]] static QString note(OtherSystemKind kind);
    [[nodiscard]] static QList<Row> rows(OtherSystemKind kind);
    /// Takes a found row's device in, with the password typed beside it.
    static void add(OtherSystemKind kind, const QString& id, const QString& password);

    /// A found base station's title (its name, else its product) and subtitle.
    [[nodiscard]] static QString stationTitle(const DiscoveredStation& station);
    [[nodiscard]] static QString stationSubtitle(const DiscoveredStation& station);
    [[nodiscard]] const QList<DiscoveredStation>& stations() const;

Q_SIGNALS:
    /// Something the sheet lists changed (once per event-loop turn).
    void changed();

private:
    QPointer<StationDiscovery> m_stations;
    HubWatch* m_watch = nullptr;
    bool m_running = false;
    QList<OtherSystemKind> m_started;
};
