#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <optional>

class QFrame;
class QPainter;
class StationRead;
class StationWrites;

/// The needle dial of the headphone balance: -100 leans 135° left, 100
/// leans 135° right (no limit beyond), drawn in the text colour.
class BalanceKnob : public QWidget
{
    Q_OBJECT
public:
    explicit BalanceKnob(QWidget* parent = nullptr);
    void setValue(double value);
    [[nodiscard]] double value() const { return m_value; }
    /// The needle's turn in degrees, clockwise.
    [[nodiscard]] static double needleDegrees(double value) { return value / 100.0 * 135.0; }
    QSize sizeHint() const override;
    /// Draws the knob (12 points across at scale) around centre.
    static void paintKnob(QPainter& painter, QPointF centre, double scale, double value, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
};

/// A device's RF summary: the radio wave symbol coloured by interference,
/// and while the device is reachable with an RSSI a badge with the main
/// antenna letter over the level in dBm; a dash otherwise. Each part has
/// its own hover help.
class RFInfoCell : public QWidget
{
    Q_OBJECT
public:
    explicit RFInfoCell(QWidget* parent = nullptr);
    void setDevice(const StationRead& store, const MobileDevice& device);
    /// The badge texts; nothing while the dash is shown.
    [[nodiscard]] std::optional<std::pair<QString, QString>> badge() const { return m_badge; }
    [[nodiscard]] QColor waveColor() const { return m_waveColor; }
    /// Where the wave and the badge (or dash) stand in the cell.
    [[nodiscard]] QRect waveRect() const;
    [[nodiscard]] QRect signalRect() const;
    /// The hover help of the part at pos; nothing between the parts.
    [[nodiscard]] QString tipAt(QPoint pos) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QSize waveSize() const;
    [[nodiscard]] QSize signalSize() const;

    QColor m_waveColor;
    std::optional<std::pair<QString, QString>> m_badge;
    QString m_waveTip;
    QString m_signalTip;
};

/// The LED colour a device shows while connected ("connectedStateColor"),
/// with a popover of eight swatches that writes the chosen one. Disabled
/// while the device reports no colour text.
class LEDColorButton : public QToolButton
{
    Q_OBJECT
public:
    struct Swatch
    {
        const char* en;
        const char* et;
        QColor color;
    };
    [[nodiscard]] static const QList<Swatch>& swatches();
    /// The dot colour of a record: its colour text, else green.
    [[nodiscard]] static QColor shownColor(const MobileDevice& device);
    /// The device reports a colour: the field is a text.
    [[nodiscard]] static bool reportsColor(const MobileDevice& device);

    /// writes: not owned.
    LEDColorButton(StationWrites* writes, QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    [[nodiscard]] QColor dotColor() const { return shownColor(m_device); }
    /// Opens the swatch popover (a click does it).
    void openSwatches();
    [[nodiscard]] QFrame* swatchPopover() const { return m_popover.data(); }
    /// Writes swatch index (0…7) unless the station is read-only; closes the popover.
    void choose(int index);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    MobileDevice m_device;
    QPointer<QFrame> m_popover;
};

/// The SEK/SKM type filter of the table header: "All", "SEK", "SKM" as one
/// small segmented control, kept in "devices.typeFilter" (the table reads
/// the same key). Follows the key when it changes elsewhere.
class DeviceTypeFilterPicker : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceTypeFilterPicker(QWidget* parent = nullptr);
    /// "", "SEK" or "SKM" as stored (anything else counts as "").
    [[nodiscard]] QString value() const;
    /// Stores the value (what a click on a segment does).
    void choose(const QString& value);
    [[nodiscard]] QList<QToolButton*> segments() const { return m_segments; }
    /// The tooltip for a stored value.
    [[nodiscard]] static QString tipFor(const QString& value);
    /// Texts, tooltip and the checked segment from the stored value.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<QToolButton*> m_segments;
};
