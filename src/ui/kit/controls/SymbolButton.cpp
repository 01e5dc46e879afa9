/*
 * Draws a kit symbol as a button's icon and has the drawing repeated when the scale or the palette
 * changes.
 */
#include "ui/kit/controls/SymbolButton.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractButton>

void SymbolButton::set(QAbstractButton* button, const QString& symbol, double points)
{
    if (!SymbolGlyph::knows(symbol)) {
        button->setIcon(QIcon());
        return;
    }
    // Captured by value, since it runs again long after set() returns; each run reads the button's
    // current colour and pixel ratio.
    const auto apply = [button, symbol, points] {
        const int side = UIScale::px(button, points);
        button->setIconSize({side, side});
        button->setIcon(SymbolGlyph::icon(symbol, button->palette().color(QPalette::ButtonText), side,
                                          button->devicePixelRatioF()));
    };
    UIScale::track(button, apply);
    KitLook::followPalette(button, apply);
}
