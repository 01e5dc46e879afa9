#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AppSettings;
class ClockTimer;
class QLabel;
class QPushButton;
class AppModel;
class TileSymbol;

/// How a station's batteries stand, in a capsule: a battery in the colour
/// of the worst class, the good / medium / low counters and the lowest
/// battery with its runtime. Hovering opens a list of the connected devices
/// below "set.batList" (a frameless tool window that takes clicks and hides
/// shortly after the pointer has left both); a click on a device hands it to
/// the Mobile Devices page ("openDevice") and opens that page. GUI thread.
class BatterySummary : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kHideDelayMs = 250;

    /// app: where opening a device navigates (not owned; none: only the device is handed over).
    BatterySummary(AppSettings& settings, AppModel* app = nullptr, QWidget* parent = nullptr);
    ~BatterySummary() override;

    /// All paired devices of the station, in the store's order.
    void setDevices(const QList<MobileDevice>& devices);

    /// Shows or hides the list (the pointer does it).
    void setListShown(bool shown);
    [[nodiscard]] bool isListShown() const;
    [[nodiscard]] QWidget* listWindow() const { return m_list.data(); }
    /// The list's device buttons, top to bottom.
    [[nodiscard]] QList<QPushButton*> listButtons() const;
    /// Opens the device as a click on its row does.
    void openDevice(qint64 mtUid);

    [[nodiscard]] QString captionText() const;
    [[nodiscard]] QList<int> counts() const;
    [[nodiscard]] QColor overallColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuildList();
    void scheduleHide();

    AppSettings& m_s;
    AppModel* m_app;
    QList<MobileDevice> m_devices;
    TileSymbol* m_symbol = nullptr;
    QList<QLabel*> m_counts;
    QList<TileSymbol*> m_dots;
    QLabel* m_caption = nullptr;
    QPointer<QWidget> m_list;
    ClockTimer* m_hide = nullptr;
};
