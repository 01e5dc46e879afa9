#pragma once

#include <QWidget>

class CoordinationModel;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// The deploy step's content: what a send would change (or why nothing),
/// the reminder to sync the transmitters by infrared, and, while the
/// Digital 6000 bank feature is on and there is a plan for it, the row that
/// writes the plan into a user bank.
class CoordDeployStep : public QWidget
{
    Q_OBJECT
public:
    explicit CoordDeployStep(CoordinationModel& model, QWidget* parent = nullptr);
    void sync();

private:
    void rebuild();

    CoordinationModel& m_model;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QComboBox* m_bank = nullptr;
    QPushButton* m_write = nullptr;
    QString m_key;
};
