/*
 * Supplies texts that follow the interface language and the common head of the maintenance
 * windows. Each word setter wraps a text function in a callback registered with
 * KitText::followLanguage, and add() uses one of them for its title while its sizes and spacings
 * follow UIScale.
 */
#include "ui/zadezavu/maintenance/MaintenanceHeader.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace MaintenanceWords {

void text(QLabel* label, Words words)
{
    // The closure owns the moved function, so the caller's may be a temporary. What it captures
    // must stay valid as long as the label.
    KitText::followLanguage(label, [label, words = std::move(words)] { label->setText(words()); });
}

void text(QAbstractButton* button, Words words)
{
    KitText::followLanguage(button, [button, words = std::move(words)] { button->setText(words()); });
}

void title(QGroupBox* group, Words words)
{
    KitText::followLanguage(group, [group, words = std::move(words)] { group->setTitle(words()); });
}

void tip(QWidget* widget, Words words)
{
    KitText::followLanguage(widget, [widget, words = std::move(words)] { KitLook::setTip(widget, words()); });
}

} // namespace MaintenanceWords

namespace MaintenanceHeader {

QLabel* add(QVBoxLayout* column, QWidget* owner, QWidget* parent, const QString& symbol,
            std::function<QColor(const QWidget*)> color, MaintenanceWords::Words title,
            const std::function<QLabel*()>& line)
{
    auto* header = new QHBoxLayout;
    UIScale::trackLayout(owner, header, 12);
    auto* icon = new QLabel(parent);
    // The colour is asked for anew on each run, so it can depend on the label's current look.
    UIScale::track(icon, [icon, symbol, color = std::move(color)] {
        SymbolGlyph::show(icon, symbol, color(icon), UIScale::px(icon, 30));
    });
    header->addWidget(icon);
    auto* lines = new QVBoxLayout;
    UIScale::trackLayout(owner, lines, 2);
    auto* titleLabel = new QLabel(parent);
    MaintenanceWords::text(titleLabel, std::move(title));
    UIScale::track(titleLabel,
                   [titleLabel] { titleLabel->setFont(UIScale::font(titleLabel, 17, QFont::Bold)); });
    lines->addWidget(titleLabel);
    // Called exactly once, and its result must not be null.
    lines->addWidget(line());
    header->addLayout(lines, 1);
    column->addLayout(header);
    return titleLabel;
}

} // namespace MaintenanceHeader
