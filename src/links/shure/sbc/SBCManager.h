#pragma once

#include "links/family/Family.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <optional>

/// One Shure networked charger as the other families' views name it.
struct SBCCharger
{
    QString id; ///< the host it is reached at ("sim-sbc-<n>" for a simulated one)
    QString displayName;
    QString productLabel;
};

/// The Shure charger family's manager as far as the device pages need it so
/// far: the saved charger hosts with their remembered names and models, the
/// removal of chargers and the viewer count. It holds no link yet, so a
/// pass of its loop (tick()) has nothing to ask. One process-wide instance
/// (SharedInstance, reset in tests). GUI thread.
class SBCManager final : public QObject,
                         public Family,
                         public FamilyViewersRole,
                         public FamilyDevicesRole,
                         public FamilyRemovalRole
{
    Q_OBJECT
public:
    static inline const QString kHostsKey = QStringLiteral("sbc.hosts");
    static inline const QString kNamesKey = QStringLiteral("sbc.names");
    static inline const QString kModelsKey = QStringLiteral("sbc.models");
    static inline const QString kRemovedKey = QStringLiteral("sbc.removed");
    static inline const QString kSimulatorPrefix = QStringLiteral("sim-sbc-");

    explicit SBCManager(QObject* parent = nullptr);
    static SBCManager& shared();

    [[nodiscard]] const QStringList& hosts() const { return m_hosts; }
    [[nodiscard]] const QSet<QString>& removedHosts() const { return m_removedHosts; }
    /// The charger at the host; nothing for a host that is not saved.
    [[nodiscard]] std::optional<SBCCharger> charger(const QString& id) const;
    /// Drops the chargers; real ones are remembered as removed, simulated ones not.
    void removeChargers(const QStringList& ids);
    /// One pass of the charger loop, at once.
    void tick();

    void removeDevices(const QStringList& ids) override { removeChargers(ids); }
    /// A saved charger by its host: its shown name and model label.
    [[nodiscard]] std::optional<FamilyDeviceListing> listedDevice(const QString& id) const override;

Q_SIGNALS:
    void chargersChanged();
    /// A pass of the loop ran.
    void ticked();

protected:
    // Only the first viewer wakes the loop; the last one leaving lets it idle by itself.
    void viewersChanged(int previous, int now) override
    {
        if (previous == 0 && now == 1)
            tick();
    }

private:
    QStringList m_hosts;
    QSet<QString> m_removedHosts;
    QMap<QString, QString> m_names;
    QMap<QString, QString> m_models;
};
