#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/StartupAccess.h"
#include "foundation/families/SystemAccess.h"

#include <QMap>
#include <QObject>
#include <functional>

/// The switchboard of the device families: per family whether it is
/// switched on, its access mode now and the mode it takes at the next
/// launch, all mirrored at once in the user defaults ("other." keys).
///
/// Contract of every family link: network work only while the family is on
/// and not offline; writes to devices only while online.
///
/// A switch or mode change first tells the families' notifier (the family
/// registry, which calls the families that follow their access directly)
/// and then emits accessChanged with the family's raw value. GUI thread only.
class OtherSystems : public QObject
{
    Q_OBJECT
public:
    /// Reads the state from the standard user defaults (see the keys below).
    explicit OtherSystems(QObject* parent = nullptr);

    static OtherSystems& shared();

    [[nodiscard]] bool isEnabled(OtherSystemKind kind) const;
    /// Does nothing when the value is unchanged.
    void setEnabled(bool enabled, OtherSystemKind kind);

    /// The current mode (view only when unknown; Dante never reads online).
    /// A family that is switched off keeps and reports its mode.
    [[nodiscard]] SystemAccess access(OtherSystemKind kind) const;
    /// Online becomes view only for Dante; does nothing when unchanged.
    void setAccess(SystemAccess access, OtherSystemKind kind);

    [[nodiscard]] StartupAccess startupAccess(OtherSystemKind kind) const;
    /// Stored and written every time (online becomes view only for Dante);
    /// takes effect at the next launch, so nothing is announced.
    void setStartupAccess(StartupAccess startup, OtherSystemKind kind);

    /// Every start-up choice back to view only and every family off; the
    /// current modes stay as they are until the next launch.
    void resetDefaults();

    /// Hears every switch or mode change before it is announced; one for the
    /// process (the family registry sets it). An empty one hears nothing.
    using FamilyNotifier = std::function<void(OtherSystemKind)>;
    static void setFamilyNotifier(FamilyNotifier notifier);

    [[nodiscard]] static QString enabledKey(OtherSystemKind kind);
    [[nodiscard]] static QString startupKey(OtherSystemKind kind);
    [[nodiscard]] static QString lastKey(OtherSystemKind kind);
    /// True once the first-run welcome has been completed.
    static constexpr auto kOnboardedKey = "set.onboarded";

Q_SIGNALS:
    /// A family's switch or mode changed ("otherSystemAccessChanged"); the
    /// argument is the family's raw value. Emitted after its manager ran.
    void accessChanged(const QString& rawValue);
    /// A family's start-up choice was set.
    void startupAccessChanged(const QString& rawValue);

private:
    void notify(OtherSystemKind kind);

    QMap<OtherSystemKind::Value, SystemAccess> m_access;
    QMap<OtherSystemKind::Value, bool> m_enabled;
    QMap<OtherSystemKind::Value, StartupAccess> m_startup;
};
