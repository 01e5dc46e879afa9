#pragma once

#include "foundation/params/NumberEntryLogic.h"
#include "zadezavu/shell/settings/DSStepping.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

class Fader;
class NumberEntryText;
class QAbstractButton;

/// Two small triangles, up over down: one step per click, ten with Shift
/// held at the click. GUI thread.
class DSStepArrows : public QWidget
{
    Q_OBJECT
public:
    explicit DSStepArrows(QWidget* parent = nullptr);
    void setTips(const QString& downTip, const QString& upTip);
    void setArrowsDisabled(bool disabled);
    [[nodiscard]] bool arrowsDisabled() const { return m_disabled; }
    [[nodiscard]] QAbstractButton* upButton() const { return m_up; }
    [[nodiscard]] QAbstractButton* downButton() const { return m_down; }

Q_SIGNALS:
    /// direction +1 or −1; shift: the Shift key was down at the click.
    void stepped(double direction, bool shift);

private:
    QAbstractButton* m_up = nullptr;
    QAbstractButton* m_down = nullptr;
    bool m_disabled = false;
};

/// One numeric device setting as a compact row: the value text that turns
/// into a typing field on a double-click (Alt held or a leading "Δ" types a
/// change), the step arrows and optionally a fader. It computes the new
/// value (stepped, rounded to the step, clamped) and hands it to onSet; an
/// arrow that would not change the value sends nothing, and nothing at all
/// goes out while disabled. GUI thread.
class DSNumberControl : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        QString text; ///< the value as shown with its unit, or "–"
        std::optional<double> value;
        DSStepping::Range range;
        double step = 1;
        NumberEntryParse::Reader parse;
        bool disabled = false;
        bool showFader = false;
        double faderWidth = 160;
        std::optional<double> fillFrom;
        double textWidth = 70;
        QString name; ///< for the arrows' tips
        std::function<void(double)> onSet;
    };

    explicit DSNumberControl(Setup setup, QWidget* parent = nullptr);
    /// The owner's new state; the typing field and a drag keep theirs.
    void update(Setup setup);
    [[nodiscard]] const Setup& setup() const { return m_setup; }

    /// What a click, a typed entry and a fader commit do.
    void arrow(double direction, bool shift);
    void typed(double entered, bool relative);
    void faderCommitted(double value);

    [[nodiscard]] NumberEntryText* entry() const { return m_entry; }
    [[nodiscard]] DSStepArrows* arrows() const { return m_arrows; }
    [[nodiscard]] Fader* fader() const { return m_fader; }

private:
    void apply();
    /// The entry's font and the entry's and fader's widths at the control's scale.
    void applySizes();
    void send(double value);

    Setup m_setup;
    NumberEntryText* m_entry = nullptr;
    DSStepArrows* m_arrows = nullptr;
    Fader* m_fader = nullptr;
};

/// The caption at the start of a settings row: secondary, trailing, its
/// tip the given one or the caption itself.
class DSLabel : public QLabel
{
    Q_OBJECT
public:
    DSLabel(const QString& text, const std::optional<QString>& tip, QWidget* parent = nullptr);
};
