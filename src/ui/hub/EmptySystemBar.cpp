#include "ui/hub/EmptySystemBar.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "session/HubRules.h"
#include "session/HubWatch.h"
#include "shell/AppModel.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

EmptySystemBar::EmptySystemBar(OtherSystemKind kind, AppModel& app, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("emptySystemBar"));
    auto* row = new QHBoxLayout(this);
    UIScale::track(this, [this, row] {
        row->setContentsMargins(UIScale::px(this, 14), UIScale::px(this, 8), UIScale::px(this, 14),
                                UIScale::px(this, 8));
        row->setSpacing(UIScale::px(this, 10));
    });
    row->addWidget(new ShellSymbol(QStringLiteral("powersleep"), KitColors::secondary, 14, this));
    m_text = HubStyle::label(HubRules::emptyBarText(kind), HubStyle::kCallout, QFont::Normal, false, this);
    m_text->setWordWrap(true);
    // At most two lines: the label is held to two lines' height, at the
    // text size of the moment.
    UIScale::track(m_text, [this] { m_text->setMaximumHeight(m_text->fontMetrics().lineSpacing() * 2); });
    row->addWidget(m_text, 1);
    m_viewOnly = new QPushButton(L("Lülita vaatamisele", "Switch to view only"), this);
    m_viewOnly->setObjectName(QStringLiteral("switchToViewOnly"));
    connect(m_viewOnly, &QPushButton::clicked, this,
            [kind] { OtherSystems::shared().setAccess(SystemAccess::viewOnly, kind); });
    row->addWidget(m_viewOnly);
    if (HubRules::offersPlanning(kind)) {
        m_plan = new QPushButton(L("Planeeri offline…", "Plan offline…"), this);
        m_plan->setObjectName(QStringLiteral("planOffline"));
        AppModel* model = &app;
        connect(m_plan, &QPushButton::clicked, this, [model] { model->setShowPlanned(true); });
        row->addWidget(m_plan);
    }
    auto* watch = new HubWatch(this);
    watch->watchFamilies({kind});
    connect(watch, &HubWatch::changed, this, &EmptySystemBar::refresh);
    refresh();
}

QString EmptySystemBar::message() const
{
    return m_text->text();
}

void EmptySystemBar::refresh()
{
    setVisible(HubRules::showsEmptyBar(m_kind));
}

void EmptySystemBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), KitColors::withAlpha(KitColors::secondary(palette()), 0.12));
}
