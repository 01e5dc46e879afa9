#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class QGridLayout;
class QLabel;
class StationRead;

/// Everything known about one paired device, read-only: identity,
/// firmware, state, radio figures, antenna and interference, capsule,
/// battery and where its audio goes and comes from. Follows the store's
/// mirror while it exists. A window of its own (the button decides whether
/// it is a pinned popup or a hover panel that takes neither focus nor the
/// mouse). GUI thread; the store is not owned.
class DeviceInfoPopover : public QWidget
{
    Q_OBJECT
public:
    DeviceInfoPopover(StationRead* store, qint64 deviceId, QWidget* parent = nullptr);

    /// "output 1, 2 · M": the outputs the MIC link reaches and its mode; "–" for none.
    [[nodiscard]] static QString micText(const StationRead& store, const MobileDevice& device);
    /// "input 4 · S (stereo)": the input of the IEM link and its mode; "–" for none.
    [[nodiscard]] static QString iemText(const StationRead& store, const MobileDevice& device);

    /// The labels of the grid's rows top to bottom (empty for the warning row).
    [[nodiscard]] QStringList rowLabels() const;
    /// The text of a row's value; nothing when the row is not shown or holds a view.
    [[nodiscard]] std::optional<QString> value(const QString& label) const;
    /// Reads the device again and rebuilds the rows.
    void refresh();

Q_SIGNALS:
    /// The window was closed (dismissed, or hidden by the button).
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    WeakStationRead m_store;
    qint64 m_deviceId;
    QWidget* m_body = nullptr;
    QList<std::pair<QString, QLabel*>> m_rows;
};

/// The info icon of a device row: green while the device is reachable.
/// Resting the pointer on it for 0.5 s opens the device's popover, which
/// closes again when the pointer leaves; a click opens it pinned, until it
/// is dismissed (a click elsewhere, Escape).
class DeviceInfoButton : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kHoverDelayMs = 500;

    /// store: not owned.
    DeviceInfoButton(StationRead* store, QWidget* parent = nullptr);
    ~DeviceInfoButton() override;
    void setDevice(const MobileDevice& device);

    [[nodiscard]] DeviceInfoPopover* popover() const { return m_popover; }
    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool isPinned() const { return m_pinned; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void open(bool pinned);
    void close();
    void refreshTip();

    WeakStationRead m_store;
    MobileDevice m_device;
    bool m_pinned = false;
    int m_hoverToken = 0;
    QPointer<DeviceInfoPopover> m_popover;
};
