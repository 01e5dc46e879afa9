#pragma once

#include "ui/kit/chrome/MeasuredLabel.h"

#include <QLabel>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class ElidedLabel;

/// One row of the main window's sidebar: an indent, a symbol in the accent
/// colour, a one-line title and trailing marks; a rounded highlight while
/// selected (the title then semibold). The whole row is the click target.
class SidebarRow : public QWidget
{
    Q_OBJECT
public:
    /// indentPt: left indent of the row and its highlight, in points.
    SidebarRow(const QString& icon, const QString& title, double indentPt, QWidget* parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString title() const;
    void setOnClick(std::function<void()> action) { m_onClick = std::move(action); }
    /// Adds a widget after the title (pushed to the right edge).
    void addTrailing(QWidget* widget);
    /// The symbol's label (to hang a mark on it).
    [[nodiscard]] QWidget* iconWidget() const { return m_icon; }
    [[nodiscard]] QHBoxLayout* rowLayout() const { return m_layout; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyMetrics();

    QString m_iconName;
    double m_indentPt = 0;
    bool m_selected = false;
    QHBoxLayout* m_layout = nullptr;
    QLabel* m_icon = nullptr;
    ElidedLabel* m_title = nullptr;
    std::function<void()> m_onClick;
};

/// The small grey heading above a run of sidebar rows.
class SidebarHeading : public MeasuredLabel
{
    Q_OBJECT
public:
    explicit SidebarHeading(const QString& title, QWidget* parent = nullptr);
};

/// A number on a capsule (the page rows' counts, the feedback replies).
class CountCapsule : public QWidget
{
    Q_OBJECT
public:
    /// accent: white on the accent colour; otherwise secondary text on a faint capsule.
    CountCapsule(int count, bool accent, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    [[nodiscard]] int count() const { return m_count; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    bool m_accent;
};
