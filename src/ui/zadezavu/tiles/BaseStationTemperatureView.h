#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class ThermometerView;
class WarningTip;
class StationRead;

/// The compact temperature of a base station: a small thermometer, the
/// value (or the station's state text) in its colour and, beside a value,
/// the state text. Its hover text becomes a warning bubble from 65 °C or
/// when the state warns. Follows the station's temperature resource.
/// GUI thread.
class BaseStationTemperatureView : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    explicit BaseStationTemperatureView(StationRead* store, QWidget* parent = nullptr);

    void refresh();

    [[nodiscard]] ThermometerView* thermometer() const { return m_thermometer; }
    [[nodiscard]] QLabel* valueLabel() const { return m_value; }
    [[nodiscard]] QLabel* stateLabel() const { return m_state; }
    /// The hover text shown as a warning bubble (empty while ordinary help).
    [[nodiscard]] QString warningText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    WeakStationRead m_store;
    ThermometerView* m_thermometer = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_state = nullptr;
    WarningTip* m_tip = nullptr;
};
