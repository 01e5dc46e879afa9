#include "ui/families/axient/AxientViews.h"

#include "foundation/families/FamilyLabels.h"
#include "links/shure/axient/AxientManager.h"
#include "session/SystemCounts.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"

#include <QLabel>

namespace {

// The receivers by name until the family's tiles exist.
FamilyHubSection axientHubSection()
{
    FamilyHubSection section;
    section.word = QStringLiteral("axient");
    section.rank = 3;
    section.hasDevices = [] { return !AxientManager::shared().devices().isEmpty(); };
    section.content = [](int, qint64) -> QWidget* {
        auto* list = new QLabel;
        list->setObjectName(QStringLiteral("axientTiles"));
        list->setTextFormat(Qt::PlainText);
        return list;
    };
    section.refresh = [](CollapsibleTileSection& shown) {
        shown.setTitle(FamilyLabels::fullTitle(OtherSystemKind::axient));
        shown.setSummary(SystemCounts::of(OtherSystemKind::axient).text(), 0);
        QStringList lines;
        for (const AXDevice& d : AxientManager::shared().devices())
            lines.append(d.displayName());
        if (auto* list = qobject_cast<QLabel*>(shown.content()))
            list->setText(lines.join(QLatin1Char('\n')));
    };
    return section;
}

} // namespace

void AxientViews::registerIn(FamilyViewRegistry& registry)
{
    FamilyViews views;
    views.hubSection = axientHubSection();
    registry.add(OtherSystemKind::axient, std::move(views));
}
