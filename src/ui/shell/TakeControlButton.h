#pragma once

#include <QPushButton>

class StationUsage;

/// "Take control" with its confirmation: on yes, the tab's usage takes
/// control over the other user's mark (the question does not wait for it).
class TakeControlButton : public QPushButton
{
    Q_OBJECT
public:
    /// usage: the tab's usage face, which outlives the button; other: the
    /// user now in control.
    TakeControlButton(StationUsage& usage, const QString& other, QWidget* parent = nullptr);
    void setOther(const QString& other);
    /// Asks, and takes control once the user confirms.
    void confirmAndTake();

private:
    StationUsage& m_usage;
    QString m_other;
};
