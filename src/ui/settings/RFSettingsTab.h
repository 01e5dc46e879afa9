#pragma once

#include <QWidget>

class AppSettings;
class QCheckBox;

/// The RF tab: whether 10 MHz may be offered where the base station reports
/// no licence limit, and the note that a reported limit always applies.
class RFSettingsTab : public QWidget
{
    Q_OBJECT
public:
    explicit RFSettingsTab(AppSettings& settings, QWidget* parent = nullptr);

private:
    void load();

    AppSettings& m_settings;
    QCheckBox* m_allow10 = nullptr;
};
