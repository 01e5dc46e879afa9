#include "ui/families/sbc/SBCViews.h"

#include "foundation/families/FamilyLabels.h"
#include "links/shure/sbc/SBCManager.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"

#include <QLabel>

namespace {

// The chargers by name until the family's tiles exist.
FamilyHubSection sbcHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("sbc");
    section.rank = 5;
    section.hasDevices = [] { return !SBCManager::shared().chargers().isEmpty(); };
    section.content = [](int, qint64) -> QWidget* {
        auto* list = new QLabel;
        list->setObjectName(QStringLiteral("sbcTiles"));
        list->setTextFormat(Qt::PlainText);
        return list;
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(FamilyLabels::fullTitle(OtherSystemKind::sbc));
        shown.setSummary(SystemCounts::of(OtherSystemKind::sbc).text(), 0);
        QStringList lines;
        for (const SBCCharger& c : SBCManager::shared().chargers())
            lines.append(c.displayName());
        if (auto* list = qobject_cast<QLabel*>(shown.content()))
            list->setText(lines.join(QLatin1Char('\n')));
    };
    return section;
}

} // namespace

void SBCViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = sbcHubSection();
    registry.add(OtherSystemKind::sbc, std::move(views));
}
