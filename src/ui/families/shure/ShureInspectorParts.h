#pragma once

#include "links/shure/common/screen/ShureSelection.h"

#include <QGroupBox>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class ElidedLabel;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

/// The building blocks the inspectors of the Shure receiver families make their
/// side panel from: the frame (header, empty state, write-block notice,
/// sections in a scroll view), titled sections with labelled and read-only
/// rows, the gain stepper and the rows that act on every selected channel.
/// They show plain values and report what the user did; the family's
/// inspector reads its manager and writes through it. Updated in place, so
/// a field being edited keeps its text and focus while values stream in.
/// GUI thread.

/// The panel: a header ("Inspector", a channel's name, or "Common
/// properties · N channels" over the names), a divider, then either the
/// empty-state text or a scroll view holding the notice and the sections.
class ShureInspectorFrame final : public QWidget
{
    Q_OBJECT
public:
    explicit ShureInspectorFrame(QWidget* parent = nullptr);

    void setHeader(const ShureSelection::Header& header);
    /// Shows the empty state in place of the scroll view.
    void setEmpty(bool empty);
    /// The orange lock notice above the sections; none hides it.
    void setLock(const std::optional<QString>& reason);
    /// Appends a section below the earlier ones (taken over).
    void addSection(QWidget* section);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString names() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QString emptyText() const;
    /// The notice's text; empty while hidden.
    [[nodiscard]] QString lockText() const;
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

private:
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_names = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_lock = nullptr;
    QLabel* m_lockText = nullptr;
    QVBoxLayout* m_column = nullptr;
};

/// A read-only row: the label in the 96 pt label column (secondary), the
/// value as selectable plain text.
class ShureInfoRow final : public QWidget
{
    Q_OBJECT
public:
    explicit ShureInfoRow(const QString& label, QWidget* parent = nullptr);
    /// Shows the row with the value; none hides it.
    void setValue(const std::optional<QString>& value);
    void setLabel(const QString& label);
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString value() const;

private:
    QLabel* m_label = nullptr;
    ElidedLabel* m_value = nullptr;
};

/// A titled group of rows.
class ShureSection final : public QGroupBox
{
    Q_OBJECT
public:
    /// spacing: between the rows, in points.
    explicit ShureSection(const QString& title, double spacing = 6, QWidget* parent = nullptr);

    /// A labelled row around a control (both taken over); returns the row.
    QWidget* addRow(const QString& label, QWidget* control);
    /// A read-only row, hidden until it has a value.
    ShureInfoRow* addInfo(const QString& label);
    /// Any other widget on a line of its own (taken over).
    void addWidget(QWidget* widget);
    /// Shows these rows, in order, in the pool's read-only rows and hides
    /// the rest; the pool grows as needed, new rows going above `before`
    /// (none: at the end).
    void showInfo(QList<ShureInfoRow*>& pool, const QList<ShureSelection::Info>& rows,
                  QWidget* before = nullptr);
    /// The visible read-only rows as "label: value".
    [[nodiscard]] QStringList infoTexts() const;
    /// The label of a row made by addRow().
    [[nodiscard]] static QLabel* rowLabel(QWidget* row);

private:
    QVBoxLayout* m_rows = nullptr;
};

namespace ShureInspectorParts {
/// A toggle that shows what the receiver reports: a click hands the new
/// state to `write` and the box goes back until the report arrives.
[[nodiscard]] QCheckBox* reportedToggle(const QString& title, QObject* context,
                                        std::function<void(bool)> write);
/// Shows the entries (filled anew only when they changed) with the one
/// carrying `value` selected (none selected for none, or when no entry
/// carries it); tells nothing.
void showChoices(QComboBox* picker, const QList<ShureSelection::Choice>& entries,
                 const std::optional<QString>& value);
/// A push button as wide as its text needs (a row beside fields has no room
/// for the style's wide minimum).
[[nodiscard]] QPushButton* compactButton(const QString& text);
/// The name fields' placeholder: "up to 8 characters".
[[nodiscard]] QString nameHint();
/// A wrapping plain-text line in the caption font.
[[nodiscard]] QLabel* caption(const QString& text = {});
} // namespace ShureInspectorParts

/// A −/+ pair beside the value's label: a stepper whose label may read
/// "mixed", which a spin box cannot show. A button is off at its end of the range.
class ShureStepper final : public QWidget
{
    Q_OBJECT
public:
    ShureStepper(int minimum, int maximum, QWidget* parent = nullptr);

    /// The label, the value a step starts from, whether it may be used.
    void setState(const QString& label, int value, bool enabled);
    [[nodiscard]] QString labelText() const;
    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] QToolButton* downButton() const { return m_down; }
    [[nodiscard]] QToolButton* upButton() const { return m_up; }

Q_SIGNALS:
    /// The value one step sets.
    void stepTo(int value);

private:
    void sync();

    int m_minimum;
    int m_maximum;
    int m_value = 0;
    bool m_enabled = true;
    QToolButton* m_down = nullptr;
    QLabel* m_label = nullptr;
    QToolButton* m_up = nullptr;
};

/// The warning texts, one orange line each behind a triangle.
class ShureWarningList final : public QWidget
{
    Q_OBJECT
public:
    explicit ShureWarningList(QWidget* parent = nullptr);
    void setWarnings(const QStringList& warnings);
    [[nodiscard]] const QStringList& warnings() const { return m_warnings; }

private:
    QStringList m_warnings;
    QVBoxLayout* m_lines = nullptr;
};

/// The rows of a channel section that act on every selected channel at
/// once, added to a section: Gain (the stepper over −18…42 dB), Mute (a
/// switch), the Identify button and the warnings.
class ShureCommonRows final : public QObject
{
    Q_OBJECT
public:
    explicit ShureCommonRows(ShureSection& section);

    /// The selection's values; `enabled` is for gain and mute (Identify is never disabled).
    void update(const ShureSelection::Gain& gain, bool muteOn, bool enabled, const QStringList& warnings);

    [[nodiscard]] ShureStepper* gain() const { return m_gain; }
    [[nodiscard]] QCheckBox* mute() const { return m_mute; }
    [[nodiscard]] QPushButton* identify() const { return m_identify; }
    [[nodiscard]] ShureWarningList* warnings() const { return m_warnings; }

Q_SIGNALS:
    void gainTo(int dB);
    void muteTo(bool on);
    void identifyPressed();

private:
    ShureStepper* m_gain = nullptr;
    QCheckBox* m_mute = nullptr;
    QPushButton* m_identify = nullptr;
    ShureWarningList* m_warnings = nullptr;
};
