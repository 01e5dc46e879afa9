#pragma once

#include <QWidget>

class AppSettings;
class BatteryIcon;
class QLabel;
class QSpinBox;

/// The Battery tab: the green, red and pop-up-list limits in 5 % steps, the
/// yellow range between them and a preview of four batteries drawn with the
/// current limits. A change the user makes keeps green above red.
class BatterySettingsTab : public QWidget
{
    Q_OBJECT
public:
    explicit BatterySettingsTab(AppSettings& settings, QWidget* parent = nullptr);

    [[nodiscard]] QList<BatteryIcon*> preview() const { return m_preview; }

private:
    void load();

    AppSettings& m_settings;
    QSpinBox* m_green = nullptr;
    QSpinBox* m_red = nullptr;
    QSpinBox* m_list = nullptr;
    QLabel* m_greenLabel = nullptr;
    QLabel* m_yellowLabel = nullptr;
    QLabel* m_redLabel = nullptr;
    QLabel* m_listLabel = nullptr;
    QWidget* m_yellowRow = nullptr;
    QWidget* m_previewRow = nullptr;
    QList<BatteryIcon*> m_preview;
};
