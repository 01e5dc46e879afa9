#include "ui/zadezavu/settings/SettingsLook.h"

#include "ui/kit/scale/KitText.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

namespace {

class SettingsMenuButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override
    {
        // The menu arrow sits in the text's way unless it has room of its own.
        const QSize hint = QToolButton::sizeHint();
        return {hint.width() + UIScale::px(this, 12), hint.height()};
    }
};

} // namespace

namespace SettingsLook {

QToolButton* menuButton(QWidget* parent, const QString& objectName)
{
    auto* button = new SettingsMenuButton(parent);
    button->setObjectName(objectName);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMenu(new QMenu(button));
    return button;
}

QWidget* hStack(QWidget* parent, double spacing, const QList<QWidget*>& parts)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::track(row, [row, line, spacing] { line->setSpacing(UIScale::px(row, spacing)); });
    for (QWidget* part : parts) {
        part->setParent(row);
        line->addWidget(part, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    return row;
}

void fillMenu(QToolButton* button, const QString& title, const QList<MenuEntry>& entries)
{
    button->setText(title);
    QMenu* menu = button->menu();
    menu->clear();
    // Most menus of a panel mark no entry: the mark is drawn only for one that does.
    const bool marks =
        std::any_of(entries.cbegin(), entries.cend(), [](const MenuEntry& entry) { return entry.checked; });
    const QIcon check =
        marks ? SymbolGlyph::icon(QStringLiteral("checkmark"), button->palette().color(QPalette::Text),
                                  UIScale::px(button, 12), button->devicePixelRatioF())
              : QIcon();
    for (const MenuEntry& entry : entries) {
        if (entry.label.isEmpty() && !entry.pick) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.checked ? check : QIcon(), KitText::buttonText(entry.label));
        action->setEnabled(entry.enabled);
        QObject::connect(action, &QAction::triggered, button, entry.pick);
    }
}

LockLine lockLine(QWidget* parent, double relative)
{
    LockLine line;
    line.row = new QWidget(parent);
    auto* row = new QHBoxLayout(line.row);
    row->setContentsMargins(0, 0, 0, 0);
    auto* padlock = new QLabel(line.row);
    row->addWidget(padlock, 0, Qt::AlignTop);
    line.text = new QLabel(line.row);
    line.text->setObjectName(QStringLiteral("lock"));
    line.text->setTextFormat(Qt::PlainText);
    line.text->setWordWrap(true);
    UIScale::followText(line.text, relative);
    QPalette orange = line.text->palette();
    orange.setColor(QPalette::WindowText, KitColors::orange());
    line.text->setPalette(orange);
    row->addWidget(line.text, 1);
    UIScale::track(padlock, [padlock, row, relative] {
        row->setSpacing(UIScale::px(padlock, 4));
        const int side = UIScale::px(padlock, 13 * relative);
        padlock->setPixmap(SymbolGlyph::icon(QStringLiteral("lock.fill"), KitColors::orange(), side,
                                             padlock->devicePixelRatioF())
                               .pixmap(side, side));
    });
    line.row->hide();
    return line;
}

QLabel* secondaryText(QWidget* parent, double relative)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(label);
    if (relative != 1.0)
        UIScale::followText(label, relative);
    return label;
}

} // namespace SettingsLook
