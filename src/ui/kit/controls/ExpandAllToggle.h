#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

/// A small three-position switch that opens or closes every row of a
/// device list: the knob sits left (none open), in the middle (some) or
/// right (all). Releasing the pointer right of the middle opens all,
/// anywhere else closes all; the owner receives the new open set through
/// expandedRequested() and hands the state back with setState(). Dimmed to
/// 40 % without devices. 54 × 20 points. GUI thread.
class ExpandAllToggle : public QWidget
{
    Q_OBJECT
public:
    explicit ExpandAllToggle(QWidget* parent = nullptr);

    /// The open ids and the ids the switch acts on.
    void setState(const QSet<qint64>& expanded, const QList<qint64>& all);
    [[nodiscard]] QSize sizeHint() const override;
    /// Releasing at x points from the leading edge (what a click there does).
    void releaseAt(double xPoints);

Q_SIGNALS:
    void expandedRequested(const QSet<qint64>& expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshTip();

    QSet<qint64> m_expanded;
    QList<qint64> m_all;
};
