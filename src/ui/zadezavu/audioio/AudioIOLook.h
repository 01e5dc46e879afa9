#pragma once

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/audioio/InterfaceDot.h"
#include "zadezavu/shell/audioio/RFUsageModel.h"

#include <QBoxLayout>
#include <QColor>
#include <QWidget>

/// Text sizes (relative to the body text) and colours the audio I/O page
/// shares with its parts.
namespace AudioIOLook {

inline constexpr double kTitle2 = 17.0 / 13.0;
inline constexpr double kTitle3 = 15.0 / 13.0;
inline constexpr double kCallout = 12.0 / 13.0;
inline constexpr double kSubheadline = 11.0 / 13.0;

/// Sizes and fonts set here follow the widget's interface scale and page
/// zoom from then on (UIScale::track).
inline void fixWidth(QWidget* w, double pt)
{
    UIScale::track(w, [w, pt] { w->setFixedWidth(UIScale::px(w, pt)); });
}
inline void fixHeight(QWidget* w, double pt)
{
    UIScale::track(w, [w, pt] { w->setFixedHeight(UIScale::px(w, pt)); });
}
inline void fixSize(QWidget* w, double widthPt, double heightPt)
{
    UIScale::track(
        w, [w, widthPt, heightPt] { w->setFixedSize(UIScale::px(w, widthPt), UIScale::px(w, heightPt)); });
}
inline void fixFont(QWidget* w, double relative, QFont::Weight weight = QFont::Normal)
{
    UIScale::track(w, [w, relative, weight] { w->setFont(UIScale::textFont(w, relative, weight)); });
}
/// Margins (left, top, right, bottom) and spacing of the owner's layout, in points.
inline void fixLayout(QWidget* owner, QBoxLayout* layout, double left, double top, double right,
                      double bottom, double spacing)
{
    UIScale::track(owner, [owner, layout, left, top, right, bottom, spacing] {
        layout->setContentsMargins(UIScale::px(owner, left), UIScale::px(owner, top),
                                   UIScale::px(owner, right), UIScale::px(owner, bottom));
        layout->setSpacing(UIScale::px(owner, spacing));
    });
}

/// The fill of a hovered row or column: the accent colour at 0.09.
[[nodiscard]] inline QColor hoverBand(const QWidget* widget)
{
    return KitColors::withAlpha(KitLook::accent(widget), 0.09);
}

[[nodiscard]] inline QColor dotColor(const QWidget* widget, const InterfaceDot& dot)
{
    QColor c;
    switch (dot.tone) {
    case InterfaceDot::Tone::green: c = KitColors::green(); break;
    case InterfaceDot::Tone::orange: c = KitColors::orange(); break;
    case InterfaceDot::Tone::red: c = KitColors::red(); break;
    case InterfaceDot::Tone::secondary: c = KitLook::secondary(widget); break;
    }
    return KitColors::withAlpha(c, dot.opacity);
}

/// Text in the usage colour: the normal text colour, orange or red.
[[nodiscard]] inline QColor usageText(const QWidget* widget, RFUsageModel::Level level)
{
    switch (level) {
    case RFUsageModel::Level::full: return KitColors::red();
    case RFUsageModel::Level::warn: return KitColors::orange();
    case RFUsageModel::Level::normal: break;
    }
    return widget->palette().color(QPalette::WindowText);
}

/// A bar in the usage colour: the accent colour, orange or red.
[[nodiscard]] inline QColor usageBar(const QWidget* widget, RFUsageModel::Level level)
{
    return level == RFUsageModel::Level::normal ? KitLook::accent(widget) : usageText(widget, level);
}

} // namespace AudioIOLook
