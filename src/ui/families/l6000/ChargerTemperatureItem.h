#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"
#include "links/sennheiser/l6000/ChargerTemperature.h"

#include <QWidget>
#include <functional>

class ChargerNameLabel;
class QLabel;
class QTimer;
class ThermometerView;
class WarningTip;

/// The temperature strip's item for one L 6000 charger: its hottest battery
/// against the limit, dimmed with "no reply" when the charger has not
/// answered for 20 s. A single click opens the charger (after the system's
/// double-click interval, so a double click never does); a double click
/// opens the rename field, or beeps and shows why the name is locked.
/// Updated in place; its rename and pending click survive updates. GUI thread.
class ChargerTemperatureItem : public QWidget
{
    Q_OBJECT
public:
    /// open: what a single click does (reveal the charger on its page).
    ChargerTemperatureItem(const ChargerInfo& info, double warnAt, std::function<void()> open,
                           QWidget* parent = nullptr);

    [[nodiscard]] const QString& chargerId() const { return m_info.id; }
    void setInfo(const ChargerInfo& info);
    /// Recomputes what is shown at the clock's now.
    void refresh();

    [[nodiscard]] const ChargerTemperature::Shown& shown() const { return m_shown; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isEditing() const;
    [[nodiscard]] bool clickPending() const;
    [[nodiscard]] QColor valueColor() const;

    /// A click; second: it is the second click of a double click.
    void handleClick(bool second);
    void beginRename();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ChargerInfo m_info;
    double m_warnAt;
    std::function<void()> m_open;
    ChargerTemperature::Shown m_shown;
    ThermometerView* m_thermometer = nullptr;
    ChargerNameLabel* m_name = nullptr;
    QLabel* m_value = nullptr;
    QTimer* m_pending = nullptr;
    WarningTip* m_warning = nullptr;
};
