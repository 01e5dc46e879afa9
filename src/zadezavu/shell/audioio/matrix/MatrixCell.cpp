#include "zadezavu/shell/audioio/matrix/MatrixCell.h"

MatrixCellLook MatrixCellLook::of(const MatrixCellSpec& spec, bool hot)
{
    using MatrixCell::Style;
    MatrixCellLook look;
    const bool weak = spec.dim || spec.blocked.has_value();
    switch (spec.style) {
    case Style::empty:
    case Style::replaceDot: look.background = weak ? 0.06 : 0.12; break;
    case Style::dot: look.background = 0.18; break;
    case Style::faintDot: look.background = 0.12; break;
    case Style::disabled: look.background = 0.25; break;
    }
    if (spec.bar != MatrixCell::BarSide::none) {
        look.bar = spec.bar;
        look.barOpacity = spec.style == Style::faintDot ? 0.3 : 1.0;
    }
    look.dotDiameter = hot ? 14 : 12;
    const bool unblocked = !spec.blocked;
    if (hot && spec.style == Style::empty && unblocked && spec.previewBar != MatrixCell::BarSide::none) {
        look.preview = spec.previewBar;
        look.previewOpacity = 0.25;
    }
    switch (spec.style) {
    case Style::empty:
        if (hot && unblocked) {
            look.dot = Ink::accent;
            look.dotOpacity = 0.25;
        }
        break;
    case Style::dot:
        look.dot = Ink::accent;
        look.dotOpacity = 1.0;
        break;
    case Style::faintDot:
        look.dot = Ink::accent;
        look.dotOpacity = 0.3;
        break;
    case Style::replaceDot:
        look.dot = Ink::orange;
        look.dotOpacity = 0.75;
        break;
    case Style::disabled: break;
    }
    if (look.dot == Ink::none)
        look.dotDiameter = 0;
    if (hot)
        look.ring = unblocked ? Ink::accent : Ink::secondary;
    return look;
}

QString matrixCellTip(const MatrixCellSpec& spec, bool tooltipsOn)
{
    if (spec.blocked)
        return *spec.blocked;
    return tooltipsOn ? spec.help : QString();
}

namespace MatrixRowProbe {

namespace {
bool& probeSwitch()
{
    static bool on = false;
    return on;
}
} // namespace

bool on()
{
    return probeSwitch();
}

void setOn(bool value)
{
    probeSwitch() = value;
}

QHash<QString, QRectF>& frames()
{
    static QHash<QString, QRectF> map;
    return map;
}

} // namespace MatrixRowProbe
