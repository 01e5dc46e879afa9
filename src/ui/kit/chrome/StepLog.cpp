#include "ui/kit/chrome/StepLog.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QListWidget>

QListWidgetItem* StepLog::add(QListWidget* log, const QString& text, bool ok)
{
    auto* item = new QListWidgetItem(text, log);
    if (ok) {
        item->setIcon(SymbolGlyph::icon(QStringLiteral("checkmark.circle.fill"), QPalette::WindowText));
        return item;
    }
    item->setIcon(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(),
                                    UIScale::px(log, 14), log->devicePixelRatioF()));
    item->setForeground(KitColors::ink(KitColors::orange(), log->palette(), QPalette::Base));
    return item;
}
