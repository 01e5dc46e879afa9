#pragma once

#include "foundation/families/FamilyManagerServices.h"

#include <QObject>

/// The Dante family's manager as far as the device pages need it so far:
/// its loop runs while something views the family and the family is
/// switched on and not offline. It finds no devices yet. One process-wide
/// instance (SharedInstance, reset in tests). GUI thread.
class DanteManager final : public QObject, public FamilyManagerService
{
    Q_OBJECT
public:
    static DanteManager& shared();
    /// Lets the family switchboard and the viewer count reach the shared manager.
    static void registerService();

    [[nodiscard]] bool engineRunning() const { return m_running; }
    void startEngine();
    void stopEngine();
    /// Starts or stops the loop to match the family's switch and mode.
    void accessChanged() override;

Q_SIGNALS:
    void engineRunningChanged();

protected:
    void firstViewerArrived() override;
    void lastViewerLeft() override { stopEngine(); }

private:
    [[nodiscard]] static bool isLive();
    bool m_running = false;
};
