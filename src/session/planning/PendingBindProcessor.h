#pragma once

#include <QObject>
#include <functional>

/// Carries out the binds that wait for their device: whenever a planning
/// family's devices or channels change while the session holds pending bind
/// intents, it runs the session sync's intents (by default
/// SessionSync::processBindIntents), which sends or adopts what has become
/// readable and keeps the rest. Nothing runs while none is pending, nor
/// when it is created. The main window holds one for its whole life. GUI
/// thread.
class PendingBindProcessor final : public QObject
{
    Q_OBJECT
public:
    /// `process` stands in for the session sync's run (tests).
    explicit PendingBindProcessor(QObject* parent = nullptr, std::function<void()> process = {});

private:
    void familyChanged();

    std::function<void()> m_process;
    bool m_running = false;
    bool m_again = false;
};
