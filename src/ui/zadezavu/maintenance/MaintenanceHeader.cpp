#include "ui/zadezavu/maintenance/MaintenanceHeader.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace MaintenanceHeader {

QLabel* add(QVBoxLayout* column, QWidget* owner, QWidget* parent, const QString& symbol,
            std::function<QColor(const QWidget*)> color, const QString& title,
            const std::function<QLabel*()>& line)
{
    auto* header = new QHBoxLayout;
    UIScale::trackLayout(owner, header, 12);
    auto* icon = new QLabel(parent);
    UIScale::track(icon, [icon, symbol, color = std::move(color)] {
        SymbolGlyph::show(icon, symbol, color(icon), UIScale::px(icon, 30));
    });
    header->addWidget(icon);
    auto* lines = new QVBoxLayout;
    UIScale::trackLayout(owner, lines, 2);
    auto* titleLabel = new QLabel(title, parent);
    UIScale::track(titleLabel,
                   [titleLabel] { titleLabel->setFont(UIScale::font(titleLabel, 17, QFont::Bold)); });
    lines->addWidget(titleLabel);
    lines->addWidget(line());
    header->addLayout(lines, 1);
    column->addLayout(header);
    return titleLabel;
}

} // namespace MaintenanceHeader
