#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class AppModel;
class ClockTimer;
class StationRead;

/// The orange capsule of a station page's toolbar naming the antennas that
/// run a frequency scan (and carry no audio); a click opens Frequency Scan
/// on the first of them. Takes no space while none scans.
class ScanningPill : public QWidget
{
    Q_OBJECT
public:
    /// app: where the click navigates; not owned, may be null.
    ScanningPill(std::shared_ptr<StationRead> station, AppModel* app, QWidget* parent = nullptr);
    void refresh();
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QStringList antennas() const { return m_antennas; }
    /// The click: remembers the first antenna and opens the scan page.
    void activate();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::shared_ptr<StationRead> m_station;
    QPointer<AppModel> m_app;
    QStringList m_antennas;
    QString m_text;
    ClockTimer* m_pulse = nullptr;
    int m_phase = 0;
};
