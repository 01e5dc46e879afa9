#pragma once

#include "records/coordination/CoordinatorSettings.h"

#include <QList>
#include <QPair>
#include <QWidget>

class CoordinationModel;
class QCheckBox;
class QComboBox;
class QLineEdit;

/// The review step's rules: steppers, switches and the Digital 6000 mode
/// over the model's coordination settings (each change saved at once and
/// re-evaluated, no calculation), the avoided TV channels and "Defaults".
class CoordRulesSection : public QWidget
{
    Q_OBJECT
public:
    explicit CoordRulesSection(CoordinationModel& model, QWidget* parent = nullptr);
    void sync();

private:
    CoordinationModel& m_model;
    QList<QWidget*> m_steppers;
    QList<QPair<QCheckBox*, bool CoordinatorSettings::*>> m_toggles;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_avoid = nullptr;
};
