#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QCoroTask>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class ChargerDevice;
class ChargerManager;
struct DeviceTarget;

/// What the L 6000 chargers are called: the names kept only in this
/// program ("chargers.alias"), the last name each charger reported
/// ("chargers.known", shown while it does not tell one), and renames,
/// which write the name to the charger (cut to its limit) and keep a
/// refused one as a local alias. Owned by the manager, whose units it
/// reads; tells through the manager's signals. GUI thread.
class ChargerNames
{
public:
    /// The name limit of a charger that reports none.
    static constexpr qint64 kDefaultNameLimit = 16;

    explicit ChargerNames(ChargerManager& chargers);

    /// Reads the aliases again (another work session).
    void reload();

    /// The alias kept in this program, else the charger's name, its product,
    /// or "L 6000".
    [[nodiscard]] QString displayName(const ChargerInfo& info) const;
    [[nodiscard]] bool hasAlias(const ChargerInfo& info) const;
    void setAlias(const std::optional<QString>& alias, const QString& id);
    /// The name the charger reported last ("chargers.known"), else `fallback`.
    [[nodiscard]] static QString knownName(const QString& id, const QString& fallback);
    /// Keeps the name the charger reported.
    static void rememberName(const QString& id, const QString& name);

    /// The ids of the chargers a rename is in flight for.
    [[nodiscard]] const QSet<QString>& renaming() const { return m_renaming; }
    /// Reads the units' renames in flight again; renamingChanged() when they changed.
    void updateRenaming();
    /// Why the charger cannot be renamed now; nothing when it can.
    [[nodiscard]] std::optional<QString> renameBlockReason(const ChargerInfo& info) const;
    /// Writes the name to the charger (shortened to its limit); the charger
    /// shows it once it confirmed it, and a refused name is kept as a local
    /// alias. Reports through lastMessage and toasts.
    void rename(const ChargerInfo& info, const QString& name);
    /// The longest name the charger takes: what it reported, else 16.
    [[nodiscard]] qint64 nameLimit(const QString& id) const;

private:
    /// The name limit a unit of the charger reported already.
    [[nodiscard]] std::optional<qint64> cachedNameLimit(const QString& id) const;
    QCoro::Task<> renameTask(QString id, QString name, std::weak_ptr<ChargerDevice> device, quint64 writeId,
                             DeviceTarget target);
    void finishRename(const QString& id, const QString& name, ChargerNameWrite result);

    ChargerManager& m_chargers;
    QMap<QString, QString> m_aliases;
    QSet<QString> m_renaming;
};
