#include "ui/settings/SettingsPage.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace SettingsPage {

QWidget* make(std::function<void()> reset, QVBoxLayout** column, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* inner = new QVBoxLayout(content);
    UIScale::trackLayout(page, inner, 12, QMarginsF(16, 16, 16, 16));
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto* bar = new QHBoxLayout;
    UIScale::trackLayout(page, bar, -1, QMarginsF(16, 0, 16, 16));
    bar->addStretch(1);
    auto* restore = new QPushButton(L("Taasta vaikeväärtused", "Restore defaults"), page);
    restore->setObjectName(QStringLiteral("restoreDefaults"));
    restore->setAutoDefault(false);
    ShellTip::set(restore,
                  L("Taastab ainult selle kaardi seadete algväärtused; teisi kaarte ei muuda",
                    "Resets only this tab's settings to their defaults; other tabs stay as they are"));
    QObject::connect(restore, &QPushButton::clicked, page, [reset = std::move(reset)] {
        if (reset)
            reset();
    });
    bar->addWidget(restore);
    layout->addLayout(bar);

    *column = inner;
    return page;
}

QGroupBox* section(const QString& title, QFormLayout** form, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(box);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->setRowWrapPolicy(QFormLayout::DontWrapRows);
    *form = layout;
    return box;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::track(
        label, [label] { label->setFont(UIScale::font(label, UIScale::baseFont().pointSizeF() * 0.85)); });
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace SettingsPage

void TooltipGate::install()
{
    static TooltipGate* gate = nullptr;
    if (gate || !qApp)
        return;
    gate = new TooltipGate(qApp);
    qApp->installEventFilter(gate);
}

bool TooltipGate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !AppSettings::tooltipsOn())
        return true;
    return QObject::eventFilter(watched, event);
}
