#pragma once

#include "links/family/Family.h"

#include <QObject>

/// The Dante family's manager as far as the device pages need it so far:
/// its loop runs while something views the family and the family is
/// switched on and not offline. It finds no devices yet. One process-wide
/// instance (SharedInstance, reset in tests). GUI thread.
class DanteManager final : public QObject, public Family, public FamilyViewersRole, public FamilyAccessRole
{
    Q_OBJECT
public:
    static DanteManager& shared();

    [[nodiscard]] bool engineRunning() const { return m_running; }
    void startEngine();
    void stopEngine();
    /// Starts or stops the loop to match the family's switch and mode.
    void accessChanged() override;

Q_SIGNALS:
    void engineRunningChanged();

protected:
    void viewersChanged(int previous, int now) override;

private:
    [[nodiscard]] static bool isLive();
    bool m_running = false;
};
