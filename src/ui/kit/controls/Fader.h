#pragma once

#include "ui/kit/controls/FaderStyle.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

class NumberEntryText;
class FaderTrack;
class QHBoxLayout;

/// A horizontal level fader: a track with a coloured fill and a round knob,
/// optional tick labels, and a typed read-out (a number entry).
///
/// The owner keeps the value: committed() carries every new value (live drag
/// values at most every 0.1 s by the shared Clock, the drag's final value,
/// wheel steps, typed values, the default on a double-click) and the owner
/// answers with setValue(). Alt-drag moves at a tenth of the speed; the
/// horizontal wheel (or the vertical one with Alt) steps. Disabled: 50 %
/// opacity and every input ignored. Sizes in points follow the UI scale.
/// GUI thread.
class Fader : public QWidget
{
    Q_OBJECT
public:
    explicit Fader(QWidget* parent = nullptr);

    void setValue(double value);
    [[nodiscard]] double value() const { return m_value; }
    void setRange(double lower, double upper);
    [[nodiscard]] double lower() const { return m_lower; }
    [[nodiscard]] double upper() const { return m_upper; }
    /// Snapping step of drags and typed values and the change of one wheel
    /// step; 0 or less: drags do not snap, the wheel does nothing.
    void setStep(double step) { m_step = step; }
    /// Where the fill starts; nothing: the lower bound.
    void setFillFrom(std::optional<double> from);
    void setTicks(QList<double> ticks);
    /// The value a double-click on the track sends; nothing disables it.
    void setDefaultValue(std::optional<double> value) { m_defaultValue = value; }
    void setCompact(bool compact);
    void setShowValue(bool show);
    /// Width of the read-out in points.
    void setValueWidth(double points);
    void setFormat(FaderStyle::Formatter format);
    void setTickLabel(FaderStyle::Formatter tickLabel);
    void setDisabled(bool disabled);
    [[nodiscard]] bool isFaderDisabled() const { return m_disabled; }

    /// The value shown: the drag's value while dragging, else value().
    [[nodiscard]] double shownValue() const { return m_dragValue.value_or(m_value); }
    [[nodiscard]] bool isDragging() const { return m_dragValue.has_value(); }
    [[nodiscard]] FaderGeometry geometryFor() const;
    [[nodiscard]] QWidget* track() const;
    /// The read-out, made now if it was not yet: one that is never shown is
    /// made only when asked for.
    [[nodiscard]] NumberEntryText* readout();

Q_SIGNALS:
    void committed(double value);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class FaderTrack;
    void dragTo(double pointerX, double translationX, bool fine);
    void dragEnded();
    void doubleClicked();
    void readoutCommitted(double v, bool relative);
    void makeReadout();
    void refreshReadout();
    void refresh();
    void send(double v);

    double m_value = 0;
    double m_lower = 0;
    double m_upper = 1;
    double m_step = 1;
    std::optional<double> m_fillFrom;
    QList<double> m_ticks;
    std::optional<double> m_defaultValue;
    bool m_compact = false;
    bool m_showValue = true;
    double m_valueWidthPt = 70;
    int m_valueWidthPx = 0;
    std::optional<QFont> m_readoutFont;
    FaderStyle::Formatter m_format;
    FaderStyle::Formatter m_tickLabel;
    bool m_disabled = false;

    std::optional<double> m_dragValue;
    double m_dragStartValue = 0;
    std::optional<qint64> m_lastSentMs;
    double m_wheelValue = 0; ///< the live value wheel steps build on

    FaderTrack* m_track = nullptr;
    QHBoxLayout* m_row = nullptr;
    NumberEntryText* m_readout = nullptr;
};
