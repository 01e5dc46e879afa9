#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QColor>
#include <QWidget>

/// The drawn mark of a device kind: a handheld microphone (SKM) or a
/// bodypack (SEK), size points tall. GUI thread.
class DeviceKindGlyph : public QWidget
{
    Q_OBJECT
public:
    DeviceKindGlyph(bool isSKM, double size, QColor color, QWidget* parent = nullptr);
    void setKind(bool isSKM, QColor color);
    QSize sizeHint() const override;
    /// Draws the mark into rect (used by the badge and the icon).
    static void paint(QPainter& painter, const QRectF& rect, bool isSKM, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isSKM;
    double m_size;
    QColor m_color;
};

/// The mark of a device's kind without text (the device table's name cell):
/// the drawn glyph in the kind colour, or a question mark for an unknown
/// type; tip: the kind description.
class DeviceTypeIcon : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceTypeIcon(double size = 14, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MobileDevice m_device;
    double m_size;
};

/// A tinted badge with the kind mark and the type text ("SEK", "SKM", "?");
/// tip: the kind description and, when known, the capsule on a second line.
class DeviceTypeBadge : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceTypeBadge(double glyphSize = 11, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    [[nodiscard]] QColor kindColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MobileDevice m_device;
    double m_glyphSize;
};

/// Draws the "unknown kind" question-mark square.
void paintUnknownKind(QPainter& painter, const QRectF& rect, const QColor& color);
