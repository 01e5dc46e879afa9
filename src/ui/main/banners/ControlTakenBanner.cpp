#include "ui/main/banners/ControlTakenBanner.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/store/StationUsage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ControlTakenBanner::ControlTakenBanner(WriteTab tab, const QString& by, QWidget* parent)
    : ShellBanner(QStringLiteral("person.fill.questionmark"), KitColors::orange(), KitColors::orange(), 0.12,
                  10, parent)
    , m_tab(std::move(tab))
{
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    row()->addWidget(m_text, 1);
    m_close = new QToolButton(this);
    m_close->setAutoRaise(true);
    m_close->setIcon(ShellSymbol::icon(QStringLiteral("xmark"), palette().color(QPalette::WindowText), 14));
    KitLook::setTip(m_close, ControlBannerText::controlTakenCloseTip());
    row()->addWidget(m_close, 0, Qt::AlignVCenter);
    connect(m_close, &QToolButton::clicked, this, [this] { m_tab.usage->clearControlTakenBy(); });
    setBy(by);
}

void ControlTakenBanner::setBy(const QString& by)
{
    m_by = by;
    m_text->setText(text().html());
}

MarkedText ControlTakenBanner::text() const
{
    return ControlBannerText::controlTakenMessage(m_by);
}
