#pragma once

#include <QWidget>

/// The connected / not-connected dot of a device: green with a plain tip,
/// or a dimmed grey with a two-line warning that shows even while the
/// tooltip setting is off. GUI thread.
class WarningTip;

class StatusDot : public QWidget
{
    Q_OBJECT
public:
    explicit StatusDot(QWidget* parent = nullptr);
    void setConnected(bool connected);
    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] QColor fillColor() const;
    /// The hover warning shown while not connected; empty while connected.
    [[nodiscard]] QString warningText() const;
    QSize sizeHint() const override;

    /// The connected tip and the not-connected warning (two lines).
    [[nodiscard]] static QString connectedTip();
    [[nodiscard]] static QString notConnectedWarning();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_connected = false;
    WarningTip* m_warning = nullptr;
};
