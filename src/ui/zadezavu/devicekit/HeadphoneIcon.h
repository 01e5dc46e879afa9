#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QWidget>

/// A small headphone symbol for a bodypack: green when plugged, red and
/// struck through when not, grey and struck through when unknown (no radio
/// contact or an unreadable value); its tip explains the state and shows
/// the raw value. GUI thread.
class HeadphoneIcon : public QWidget
{
    Q_OBJECT
public:
    /// size: the symbol's height in points.
    explicit HeadphoneIcon(double size = 14, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    /// The colour the symbol is drawn in now.
    [[nodiscard]] QColor symbolColor() const;
    [[nodiscard]] bool isStruck() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MobileDevice m_device;
    double m_size;
};
