#include "ui/main/banners/ErrorBanner.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

ErrorBanner::ErrorBanner(StationWrites* writes, const QString& message, QWidget* parent)
    : ShellBanner(QStringLiteral("exclamationmark.octagon.fill"), KitColors::red(), KitColors::red(), 0.12,
                  10, parent)
    , m_writes(writes)
{
    row()->setAlignment(glyph(), Qt::AlignTop);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The banner's tint shows through.
    QPalette clear = m_scroll->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Window, Qt::transparent);
    m_scroll->setPalette(clear);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_text = new QLabel;
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setAutoFillBackground(false);
    m_scroll->setWidget(m_text);
    row()->addWidget(m_scroll, 1);
    m_close = new QToolButton(this);
    m_close->setAutoRaise(true);
    m_close->setIcon(ShellSymbol::icon(QStringLiteral("xmark"), palette().color(QPalette::WindowText), 14));
    KitLook::setTip(m_close, ControlBannerText::errorCloseTip());
    row()->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_writes)
            m_writes->path().setLastError(std::nullopt);
    });
    setMessage(message);
    UIScale::track(this, [this] { fitHeight(); });
}

void ErrorBanner::setMessage(const QString& message)
{
    m_text->setText(ControlBannerText::errorMessage(message));
    fitHeight();
}

QString ErrorBanner::shownText() const
{
    return m_text->text();
}

void ErrorBanner::fitHeight()
{
    // The text's height at the width the row gives it, at most kMaxTextHeightPt.
    const int width =
        std::max(100, m_scroll->width() > 100 ? m_scroll->width() : this->width() - UIScale::px(this, 70));
    const int needed = std::max(m_text->heightForWidth(width), m_text->fontMetrics().height());
    const int limit = UIScale::px(this, kMaxTextHeightPt);
    m_scroll->setFixedHeight(std::min(limit, needed));
    m_scroll->setVerticalScrollBarPolicy(needed > limit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void ErrorBanner::resizeEvent(QResizeEvent* event)
{
    ShellBanner::resizeEvent(event);
    fitHeight();
}
