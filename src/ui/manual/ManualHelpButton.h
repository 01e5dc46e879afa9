#pragma once

#include <QToolButton>

class AppModel;

/// The toolbar's "Manual" button: opens the manual at the section that
/// explains the page on screen. Disabled while the manual itself is shown. GUI thread.
class ManualHelpButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ManualHelpButton(AppModel& app, QWidget* parent = nullptr);

private:
    void follow();

    AppModel& m_app;
};
