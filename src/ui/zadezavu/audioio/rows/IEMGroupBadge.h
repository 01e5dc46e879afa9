#pragma once

#include "zadezavu/shell/audioio/rows/IEMRouting.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class HoverFlag;
class HoverTracker;

/// The badge of an IEM group in an SEK row (50 × 16 pt): the group's label
/// in its colour on a tinted capsule, stronger while the pointer rests on
/// it. Entering marks the group in the tracker (so every row of the group is
/// tinted); leaving clears the mark only while it is still this group's.
/// Tooltip: the group's inputs, mode, RF channel and listeners. GUI thread.
class IEMGroupBadge : public QWidget
{
    Q_OBJECT
public:
    /// tracker: the IEM rows' group tracker, not owned, outlives the badge.
    IEMGroupBadge(IEMRouting::IEMGroup group, HoverTracker* tracker, QWidget* parent = nullptr);

    [[nodiscard]] const IEMRouting::IEMGroup& group() const { return m_group; }
    /// The group's colour in this widget's appearance.
    [[nodiscard]] QColor color() const;
    [[nodiscard]] bool hovered() const;
    /// Opacities of the fill and the outline now.
    [[nodiscard]] double fillOpacity() const { return hovered() ? 0.35 : 0.18; }
    [[nodiscard]] double strokeOpacity() const { return hovered() ? 0.9 : 0.5; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    IEMRouting::IEMGroup m_group;
    QPointer<HoverTracker> m_tracker;
    HoverFlag* m_flag = nullptr;
};
