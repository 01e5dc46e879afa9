#pragma once

#include "links/shure/psm1000/PSMTransmitter.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class ElidedLabel;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

/// The state dot of a transmitter: green live, orange with an error, grey otherwise.
class PSMStateDot : public QWidget
{
    Q_OBJECT
public:
    explicit PSMStateDot(QWidget* parent = nullptr);
    void setDevice(const PSMDevice& device);
    [[nodiscard]] QColor color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = 2;
};

/// One added transmitter in the page's devices bar: state dot, name and
/// host, a subnet warning; its menu tests the connection and, with a remove
/// callback, asks the page to remove it. GUI thread.
class PSMDeviceChip : public QWidget
{
    Q_OBJECT
public:
    PSMDeviceChip(const PSMDevice& device, std::function<void()> onRemove, QWidget* parent = nullptr);

    void setDevice(const PSMDevice& device);
    [[nodiscard]] const PSMDevice& device() const { return m_device; }
    /// The chip's menu as a right-click opens it (owned by the caller).
    [[nodiscard]] QMenu* makeMenu(QWidget* parent);
    [[nodiscard]] QWidget* inner() const { return m_inner; }
    [[nodiscard]] QWidget* warning() const { return m_warning; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PSMDevice m_device;
    std::function<void()> m_onRemove;
    QWidget* m_inner = nullptr;
    PSMStateDot* m_dot = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_host = nullptr;
    QWidget* m_warning = nullptr;
};

/// The list of added transmitters with their state and, with callbacks, an
/// add button and a remove button per row; shown on the page while no
/// transmitter is added and in the header's popover. Rebuilt from the
/// manager on each of its changes. GUI thread.
class PSMDevicePanel : public QWidget
{
    Q_OBJECT
public:
    PSMDevicePanel(std::function<void()> onAdd, std::function<void(const QStringList&)> onRemove,
                   QWidget* parent = nullptr);

    void refresh();
    [[nodiscard]] QPushButton* addButton() const { return m_add; }
    /// The rows' remove buttons, in row order.
    [[nodiscard]] QList<QAbstractButton*> removeButtons() const;

private:
    std::function<void()> m_onAdd;
    std::function<void(const QStringList&)> m_onRemove;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_add = nullptr;
    QStringList m_rowsKey;
    bool m_rowsBuilt = false;
};
