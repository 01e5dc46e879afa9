#pragma once

#include "ui/kit/scale/UIScale.h"

#include <QBoxLayout>
#include <QSpacerItem>

namespace ScaledGap {

/// Adds a fixed gap of `points` to `row`, at `owner`'s scale now and after
/// every scale change, for as long as the row lives.
inline void add(QBoxLayout* row, QWidget* owner, double points)
{
    auto* gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addSpacerItem(gap);
    UIScale::track(row, owner, [row, owner, gap, points] {
        gap->changeSize(UIScale::px(owner, points), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row->invalidate();
    });
}

} // namespace ScaledGap
