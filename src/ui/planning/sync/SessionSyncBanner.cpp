/*
 * Turns the number of differences from SessionSync::diffs() into a tinted strip that is shown or
 * hidden. A HubWatch gathers changes of the plan and the families and leads to refresh(), which
 * counts anew, asks SyncBannerRule whether to show, and has fitMessage() cut the words to the
 * label's width. The hide button reports the count to that same rule and refreshes, so visibility
 * is set in one place.
 */
#include "ui/planning/sync/SessionSyncBanner.h"

#include "foundation/settings/AppLanguage.h"
#include "session/HubWatch.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "shell/AppModel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

SessionSyncBanner::SessionSyncBanner(AppModel& app, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sessionSyncBanner"));
    auto* row = new QHBoxLayout(this);
    UIScale::trackLayout(this, row, 10, QMarginsF(12, 7, 12, 7));
    row->addWidget(
        new ShellSymbol(QStringLiteral("arrow.triangle.2.circlepath"), KitColors::orange(), 14, this));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("message"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(m_text, 1);
    m_review = new QPushButton(L("Vaata ja sünkroniseeri…", "Review and sync…"), this);
    m_review->setObjectName(QStringLiteral("reviewSync"));
    AppModel* model = &app;
    connect(m_review, &QPushButton::clicked, this, [model] { model->setShowSync(true); });
    row->addWidget(m_review);
    m_hide = new QToolButton(this);
    m_hide->setObjectName(QStringLiteral("hideSync"));
    m_hide->setAutoRaise(true);
    m_hide->setIcon(ShellSymbol::icon(QStringLiteral("xmark"), KitColors::secondary(palette()), 12));
    KitLook::setTip(m_hide, L("Peida, kuni erinevused muutuvad", "Hide until the differences change"));
    connect(m_hide, &QToolButton::clicked, this, [this] {
        // The rule has to know the hidden count before refresh() asks it again; the other way
        // round the click would leave the banner standing.
        m_rule.hide(m_count);
        refresh();
    });
    row->addWidget(m_hide);

    auto* watch = new HubWatch(this);
    watch->watchFamilies(SessionSync::systems());
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, watch, &HubWatch::poke);
    connect(watch, &HubWatch::changed, this, &SessionSyncBanner::refresh);
    refresh();
}

SessionSyncBanner::~SessionSyncBanner() = default;

QString SessionSyncBanner::message() const
{
    return m_message;
}

void SessionSyncBanner::refresh()
{
    // The count is kept even while the banner is hidden, because the hide button and count() read
    // it. The message changes only when the banner shows.
    m_count = int(SessionSync::diffs().size());
    const bool shows = m_rule.shows(m_count);
    if (shows) {
        m_message = SyncBannerRule::message(m_count);
        fitMessage();
    }
    setVisible(shows);
}

void SessionSyncBanner::fitMessage()
{
    // At most two lines: words that would wrap onto a third give way to "…".
    const QFontMetrics metrics(m_text->font());
    const int width = std::max(1, m_text->width());
    // The rectangle is made very tall so that only the width limits the text. A wrapped height of
    // 48 at a line spacing of 16 counts as 3 lines.
    const auto lines = [&metrics, width](const QString& text) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height() /
               std::max(1, metrics.lineSpacing());
    };
    QString shown = m_message;
    QStringList words = m_message.split(QLatin1Char(' '));
    // Each pass drops the last word and measures again with the ellipsis included. One word is
    // left in any case, so the loop ends at the narrowest width too.
    while (words.size() > 1 && lines(shown) > 2) {
        words.removeLast();
        shown = words.join(QLatin1Char(' ')) + QStringLiteral("…");
    }
    m_text->setText(shown);
    m_text->setFixedHeight(std::clamp(lines(shown), 1, 2) * metrics.lineSpacing());
}

void SessionSyncBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fitting starts from the whole message, not from the shortened label, so dropped words return
    // when the bar grows wider.
    if (!m_message.isEmpty())
        fitMessage();
}

void SessionSyncBanner::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), KitColors::withAlpha(KitColors::orange(), 0.14));
}
