#include "ui/main/banners/UsagemarkBanner.h"

#include "platform/Clock.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/shell/TakeControlButton.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/store/StationUsage.h"

#include <QHBoxLayout>
#include <QLabel>

UsagemarkBanner::UsagemarkBanner(WriteTab tab, const QString& other, QWidget* parent)
    : ShellBanner(QStringLiteral("person.2.fill"), KitColors::orange(), KitColors::orange(), 0.18, 10, parent)
    , m_tab(std::move(tab))
    , m_other(other)
{
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    row()->addWidget(m_text, 1);
    m_button = new TakeControlButton(*m_tab.usage, other, this);
    row()->addWidget(m_button, 0, Qt::AlignVCenter);
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &UsagemarkBanner::refresh);
    refresh();
}

void UsagemarkBanner::setOther(const QString& other)
{
    m_other = other;
    m_button->setOther(other);
    refresh();
}

MarkedText UsagemarkBanner::message() const
{
    return ControlBannerText::usagemarkMessage(*m_tab.usage, m_other);
}

void UsagemarkBanner::refresh()
{
    // The name came from the station: a run of its own, shown as it is.
    m_text->setText(message().html());
}

void UsagemarkBanner::showEvent(QShowEvent* event)
{
    ShellBanner::showEvent(event);
    refresh();
    m_timer->start(kRedrawMs);
}

void UsagemarkBanner::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    ShellBanner::hideEvent(event);
}
