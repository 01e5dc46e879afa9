#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QAbstractButton>
#include <QFont>
#include <QPointer>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;

/// One battery bay of a charger's bay grid: a dashed outline while empty,
/// else filled by the charge class (blue while it charges, with a pulsing
/// bolt) and the charge written on it. A click on a bay holding a battery
/// opens its details under it; a click on an empty bay does nothing.
/// Every charging bay on screen pulses to one shared clock timer, which
/// runs only while one is shown. GUI thread.
class SlotSquare : public QAbstractButton
{
    Q_OBJECT
public:
    /// side: width and height in points.
    SlotSquare(const ChargerSlot& slot, double side, QWidget* parent = nullptr);
    ~SlotSquare() override;

    void setSlot(const ChargerSlot& slot);
    void setSide(double side);
    [[nodiscard]] const ChargerSlot& slot() const { return m_slot; }
    [[nodiscard]] double side() const { return m_side; }

    /// The hover text, in the interface language.
    [[nodiscard]] static QString tipText(const ChargerSlot& slot);
    /// The fill: blue while charging, else the charge class's colour; none while empty.
    [[nodiscard]] std::optional<QColor> fillColor() const;
    /// What is written on the square: "85%", "–", nothing while empty.
    [[nodiscard]] QString chargeText() const;
    /// The charge text's size in points.
    [[nodiscard]] double chargePoints() const { return m_side < 36 ? 9 : 12; }

    /// What a bay holding a battery has written on it, in the widget's pixels.
    struct Face
    {
        QRectF box;    ///< the coloured square
        QRectF inside; ///< the box less its padding: bolt and charge stay in it
        QRectF bolt;   ///< empty unless the battery charges
        QRectF charge; ///< the charge text's own extent
        QFont font;    ///< of the charge
        QColor ink;    ///< of bolt and charge
    };
    /// The charge in bold at chargePoints(), smaller where the widest charge
    /// ("100%") would not fit inside the padding, so every bay of a size
    /// writes alike; the ink black or white, whichever stands out more on the fill.
    [[nodiscard]] Face face() const;

    /// The open details popover, or nothing.
    [[nodiscard]] QFrame* details() const { return m_details; }
    void openDetails();

    /// Charging bays on screen, and whether their shared pulse timer runs.
    [[nodiscard]] static int pulsingCount();
    [[nodiscard]] static bool pulseRunning();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshPulse();

    ChargerSlot m_slot;
    double m_side;
    QPointer<QFrame> m_details;
};

/// The full reading of one battery: charge, state, times, health and the
/// measured values (every row shown, "–" where unknown), and the bay's raw
/// data as reported, folded away at first. GUI thread.
class SlotDetails : public QWidget
{
    Q_OBJECT
public:
    explicit SlotDetails(const ChargerSlot& slot, QWidget* parent = nullptr);

    /// "–" (absent or negative), "59 min", "2 h 05 min".
    [[nodiscard]] static QString minutes(std::optional<qint64> minutes);
    /// The value column's texts in row order, from "State" on.
    [[nodiscard]] QStringList values() const;
    [[nodiscard]] QToolButton* rawToggle() const { return m_rawToggle; }
    [[nodiscard]] QPlainTextEdit* rawText() const { return m_raw; }

private:
    QList<QLabel*> m_values;
    QToolButton* m_rawToggle = nullptr;
    QPlainTextEdit* m_raw = nullptr;
};
