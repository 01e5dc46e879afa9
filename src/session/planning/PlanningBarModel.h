#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QObject>
#include <QString>
#include <optional>

/// What the planning bar of a family page shows, read afresh at each call
/// from the work session and the family: the planned (offline) devices,
/// the devices waiting on the network, and whether the rack order can run.
/// While it lives it keeps the family looking for waiting devices; a share
/// of a counted search it took is given back when it goes, on every way
/// the bar goes. GUI thread.
///
///     PlanningBarModel bar(kind);
///     if (bar.offlineCount() > 0) chip->setText(bar.chipText());
class PlanningBarModel final : public QObject
{
    Q_OBJECT
public:
    enum class Waiting : quint8 {
        hidden,  ///< nothing planned and nothing waiting
        waiting, ///< devices found on the network, not added yet
        bind,    ///< planned devices, nothing waiting: "Bind to real devices…"
    };

    explicit PlanningBarModel(OtherSystemKind kind, QObject* parent = nullptr);
    ~PlanningBarModel() override;

    /// The family a page of this family plans, when it has a bar: a family
    /// that plans (SessionSync::systems()) and is switched on, whatever its
    /// access mode; none otherwise.
    [[nodiscard]] static std::optional<OtherSystemKind> planningKind(OtherSystemKind page);

    /// One family's planned devices with an "offline-" id, and the chip's text for a count.
    [[nodiscard]] static int offlineCount(OtherSystemKind kind);
    [[nodiscard]] static QString offlineText(int count);
    /// One family's devices waiting on the network, and the waiting element's
    /// text for a count ("Bind to real devices…" for none).
    [[nodiscard]] static int waitingCount(OtherSystemKind kind);
    [[nodiscard]] static QString waitingText(int count);
    /// Whether the rack order can run over these families: two receivers online.
    [[nodiscard]] static bool rackEnabled(const QList<OtherSystemKind>& kinds);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    /// The family's planned devices with an "offline-" id.
    [[nodiscard]] int offlineCount() const;
    /// "<n> offline devices".
    [[nodiscard]] QString chipText() const;
    /// The devices the family found on the network and holds not yet.
    [[nodiscard]] int waitingCount() const;
    [[nodiscard]] Waiting waiting() const;
    /// "<n> waiting on the network", or "Bind to real devices…".
    [[nodiscard]] QString waitingText() const;
    /// The family sorts its strips by rack.
    [[nodiscard]] bool hasRack() const;
    /// At least two of its receivers are online (RackDevice::online).
    [[nodiscard]] bool rackEnabled() const;

Q_SIGNALS:
    /// The plan, the family's devices or what its search found changed.
    void changed();

private:
    OtherSystemKind m_kind;
    bool m_searchTaken = false;
};
