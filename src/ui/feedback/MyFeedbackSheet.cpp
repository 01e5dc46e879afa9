/*
 * Shows the sent messages with their status and replies, as a modal sheet over the list that the
 * feedback centre keeps. The constructor lays out header, body and footer and connects the
 * centre's signals; itemsChanged leads to rebuild(), which drops the rows and lets fill() make new
 * ones through row(). fill() builds only as many rows as the scroll position calls for, and runs
 * again on scrolling and resizing. The built rows are always the first items of the list, in its
 * order, so their number is also the index of the next item to build. Closing the sheet marks the
 * replies as seen.
 */
#include "ui/feedback/MyFeedbackSheet.h"

#include "feedback/FeedbackCenter.h"
#include "feedback/FeedbackForm.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/feedback/FeedbackClipboard.h"
#include "ui/feedback/FeedbackLooks.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The most lines of a sent message that a row shows; replies have no such limit.
constexpr int kTextLines = 4;

QColor toneColor(FeedbackTone tone, const QWidget* widget)
{
    // There is no default case, so the compiler can warn when a tone is added without a colour;
    // the return below covers a value outside the enumeration.
    switch (tone) {
    case FeedbackTone::orange: return KitColors::orange();
    case FeedbackTone::green: return KitColors::green();
    case FeedbackTone::secondary: return KitLook::secondary(widget);
    case FeedbackTone::blue: return KitColors::blue();
    }
    return KitColors::blue();
}

/// A box on a rounded tint of the secondary or the accent colour.
class TintedBox final : public QWidget
{
public:
    TintedBox(bool accent, double alpha, double radius, QWidget* parent)
        : QWidget(parent)
        , m_accent(accent)
        , m_alpha(alpha)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is looked up at each paint rather than stored, so a repaint after a theme
        // change picks up the new one.
        const QColor tint = m_accent ? KitLook::accent(this) : KitLook::secondary(this);
        p.setBrush(KitColors::withAlpha(tint, m_alpha));
        const double r = UIScale::pt(this, m_radius);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    bool m_accent;
    double m_alpha;
    double m_radius;
};

/// A short text on a capsule: the kind (secondary tint) or "NEW" (accent, white text).
class Capsule final : public QLabel
{
public:
    Capsule(const QString& text, bool accent, QWidget* parent)
        : QLabel(text, parent)
        , m_accent(accent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        UIScale::followText(this, accent ? UIScale::kCaption2 : UIScale::kCaption, QFont::Bold);
        // QLabel draws its text in the WindowText colour, so changing that role in this label's
        // own palette is enough for white text.
        if (accent) {
            QPalette white = palette();
            white.setColor(QPalette::WindowText, Qt::white);
            setPalette(white);
        }
        UIScale::track(this, [this] {
            // The accent badge is tighter than the kind capsule: 4 points at the sides and none
            // above or below, against 6 and 1.
            setContentsMargins(UIScale::px(this, m_accent ? 4 : 6), UIScale::px(this, m_accent ? 0 : 1),
                               UIScale::px(this, m_accent ? 4 : 6), UIScale::px(this, m_accent ? 0 : 1));
        });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // This painter must end before QLabel::paintEvent() opens its own on the same widget,
            // hence the inner block around it.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_accent ? KitLook::accent(this)
                                : KitColors::withAlpha(KitLook::secondary(this), 0.15));
            // Half the height as the radius makes the ends full half circles: a label 18 pixels
            // high gets a radius of 9.
            const double r = height() / 2.0;
            p.drawRoundedRect(QRectF(rect()), r, r);
        }
        // The label paints last, so that its text lies on top of the capsule.
        QLabel::paintEvent(event);
    }

private:
    bool m_accent;
};

/// The status dot, 7 points across.
class ToneDot final : public QWidget
{
public:
    ToneDot(FeedbackTone tone, QWidget* parent)
        : QWidget(parent)
        , m_tone(tone)
    {
        // With a fixed policy the layout keeps the dot at its size hint; stretched, it would
        // become an ellipse, since the painting fills the whole rectangle.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override { return {UIScale::px(this, 7), UIScale::px(this, 7)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(toneColor(m_tone, this));
        p.drawEllipse(QRectF(rect()));
    }

private:
    FeedbackTone m_tone;
};

// Plain text is set explicitly because QLabel otherwise guesses the format: a message containing
// "<b>" would be shown as formatted text instead of as it was typed.
QLabel* plainLabel(const QString& text, double relative, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    return label;
}

QString sentText(const QDateTime& at)
{
    const QLocale locale;
    // Both date and time come from the local value, so they agree around midnight: 23:30 UTC shows
    // as 01:30 of the next day at UTC+2.
    const QDateTime local = at.toLocalTime();
    return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(", ") +
           locale.toString(local.time(), QLocale::ShortFormat);
}

QString repliedText(const QDateTime& at)
{
    return QLocale().toString(at.toLocalTime().date(), QStringLiteral("d MMM yyyy"));
}

} // namespace

MyFeedbackSheet::MyFeedbackSheet(FeedbackCenter& center, QWidget* parent)
    : QDialog(parent)
    , m_center(&center)
{
    setObjectName(QStringLiteral("myFeedbackSheet"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // 1. header
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = plainLabel(QString(), FeedbackLooks::kTitle, QFont::Bold, this);
    title->setObjectName(QStringLiteral("title"));
    auto* subtitle = plainLabel(QString(), FeedbackLooks::kCallout, QFont::Normal, this);
    KitLook::followSecondary(subtitle);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles);
    header->addStretch(1);
    m_spinner = new ActivitySpinner(12, this);
    header->addWidget(m_spinner);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setAutoRaise(true);
    SymbolButton::set(m_refresh, QStringLiteral("arrow.clockwise"));
    header->addWidget(m_refresh);
    layout->addLayout(header);

    // Each call appends a line at the current end of the layout, so the place of the call decides
    // where the line goes: below the header and above the footer.
    const auto divider = [this, layout] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
        layout->addWidget(line);
    };
    divider();

    // 2. the body: the list, or the words that there is none
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    KitLook::followSecondary(m_empty);
    // The empty text and the list have the same stretch, and rebuild() shows one of them at a
    // time; whichever is visible takes the space between the dividers.
    layout->addWidget(m_empty, 1);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("list"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget(m_scroll);
    m_column = new QVBoxLayout(m_content);
    // The stretch stays the last entry of the column, because fill() inserts rows before it. It
    // keeps a short list at the top instead of spreading the rows out.
    m_column->addStretch(1);
    m_scroll->setWidget(m_content);
    layout->addWidget(m_scroll, 1);
    divider();

    // 3. footer
    auto* footer = new QHBoxLayout;
    m_sendNew = new QPushButton(this);
    m_sendNew->setObjectName(QStringLiteral("sendNew"));
    // In a dialog an auto-default button takes over Return when it has the focus; switching that
    // off leaves Close as the default button.
    m_sendNew->setAutoDefault(false);
    footer->addWidget(m_sendNew);
    footer->addStretch(1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setDefault(true);
    footer->addWidget(m_close);
    layout->addLayout(footer);

    // The two labels are captured by value as pointers. They are children of the sheet, which is
    // also the context of the settings connection, so they live as long as that connection can
    // fire.
    const auto retranslate = [this, title, subtitle] {
        setWindowTitle(L("Minu tagasiside", "My feedback"));
        title->setText(L("Minu tagasiside", "My feedback"));
        subtitle->setText(L("Sinu saadetud kirjad, nende olek ja meie vastused.",
                            "Messages you sent, their status and our replies."));
        KitLook::setTip(m_refresh, L("Küsi olekud uuesti", "Check the status again"));
        m_empty->setText(L("Sa pole veel tagasisidet saatnud.", "You haven’t sent any feedback yet."));
        m_sendNew->setText(L("Saada uus…", "Send new…"));
        m_close->setText(L("Sulge", "Close"));
    };
    retranslate();
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this, retranslate] {
        retranslate();
        // The rows take their texts when they are built, so a language change reaches them only
        // through new rows.
        rebuild();
    });

    connect(m_refresh, &QToolButton::clicked, this, [this] {
        if (m_center)
            m_center->refresh();
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_sendNew, &QPushButton::clicked, this, [this] {
        // The sheet closes first, and by way of done() this also marks the replies as seen, before
        // the form is asked for.
        reject();
        if (m_center)
            QTimer::singleShot(0, m_center.data(), [center = m_center] {
                if (center)
                    center->openSend();
            });
    });
    connect(&center, &FeedbackCenter::itemsChanged, this, &MyFeedbackSheet::rebuild);
    connect(&center, &FeedbackCenter::refreshingChanged, this, &MyFeedbackSheet::syncRefreshing);
    // Scrolling down raises the height fill() aims for, so further rows are added before the end
    // of the built ones is reached.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &MyFeedbackSheet::fill);

    UIScale::track(this, [this, header, titles, footer] {
        const int margin = UIScale::px(this, 20);
        header->setContentsMargins(margin, margin, margin, margin);
        titles->setSpacing(UIScale::px(this, 2));
        m_column->setContentsMargins(margin, margin, margin, margin);
        m_column->setSpacing(UIScale::px(this, 10));
        const int foot = UIScale::px(this, 14);
        footer->setContentsMargins(foot, foot, foot, foot);
        // The sheet has a fixed size in points, so a long list scrolls instead of making the
        // window grow.
        setFixedSize(UIScale::px(this, 620), UIScale::px(this, 560));
    });
    // The signals report only later changes, so the current state is fetched once here.
    syncRefreshing();
    rebuild();
}

MyFeedbackSheet::~MyFeedbackSheet() = default;

// accept() and reject() both end in done(), as does closing the window, so this one place covers
// each of these ways out. Until then the replies are not marked by the sheet, and their badges can
// stay while the user reads.
void MyFeedbackSheet::done(int result)
{
    if (m_center)
        m_center->markRepliesSeen();
    QDialog::done(result);
}

void MyFeedbackSheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A higher viewport can show more rows than have been built so far.
    fill();
}

void MyFeedbackSheet::syncRefreshing()
{
    // Without the centre the spinner is hidden, since nothing is left to report the end of a
    // refresh.
    m_spinner->setVisible(m_center && m_center->refreshing());
}

void MyFeedbackSheet::rebuild()
{
    // Remembered so that a status update or a removed item does not throw the reader back to the
    // top.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    for (QWidget* row : std::as_const(m_rows)) {
        m_column->removeWidget(row);
        row->hide();
        // Deletion waits for the event loop, as the rebuild may have been started from a signal of
        // something inside the row. Hiding it first keeps the old row from showing beside the new
        // ones.
        row->deleteLater();
    }
    m_rows.clear();
    // The height must be reset together with the rows; a leftover sum would make fill() stop too
    // early and leave the list short.
    m_builtHeight = 0;
    const bool none = !m_center || m_center->items().isEmpty();
    m_empty->setVisible(none);
    m_scroll->setVisible(!none);
    // The scroll bar's position counts towards the height to build, so a reader far down the list
    // gets the rows down to there again, not just the first ones.
    fill();
    // The scroll bar limits the value to its range, so a position past the end of a shorter list
    // is harmless.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void MyFeedbackSheet::fill()
{
    if (!m_center)
        return;
    const QList<FeedbackItem>& items = m_center->items();
    // The list is never higher than the sheet, also before it is laid out.
    const int screen = std::max(m_scroll->viewport()->height(), UIScale::px(this, 560));
    // Two screens below the scroll position are kept ready. With a screen of 560 at the top the
    // reach is 1120; rows of 100 with a spacing of 10 add 110 each, so ten make 1100 and an
    // eleventh is still built.
    const int reach = m_scroll->verticalScrollBar()->value() + 2 * screen;
    while (m_rows.size() < items.size() && m_builtHeight < reach) {
        QWidget* built = row(items.at(m_rows.size()));
        m_column->insertWidget(int(m_rows.size()), built);
        m_rows.append(built);
        // The size hint is used because a new row has not been laid out yet and its actual height
        // is not known; the sum is therefore an estimate that only steers how many rows to build.
        m_builtHeight += built->sizeHint().height() + m_column->spacing();
    }
}

// Builds one row as a child of the list's content; the caller puts it into the column and records
// it. The row is a snapshot of the item, so changes appear through rebuild().
QWidget* MyFeedbackSheet::row(const FeedbackItem& item)
{
    auto* box = new TintedBox(false, 0.06, 8, m_content);
    // The identifier makes the row's name distinct. The names inside, such as "date" or "status",
    // recur in each row, so look them up from the row's box.
    box->setObjectName(QStringLiteral("row.") + item.id);
    auto* column = new QVBoxLayout(box);

    // The line: kind, date, status, menu.
    auto* line = new QHBoxLayout;
    auto* kind = new Capsule(FeedbackCenter::kindText(item.kind), false, box);
    kind->setObjectName(QStringLiteral("kind"));
    line->addWidget(kind);
    auto* date = plainLabel(sentText(item.sentAt), UIScale::kCaption, QFont::Normal, box);
    date->setObjectName(QStringLiteral("date"));
    KitLook::followSecondary(date);
    line->addWidget(date);
    line->addStretch(1);
    auto* status = new QHBoxLayout;
    auto* dot = new ToneDot(FeedbackCenter::statusColor(item.status), box);
    dot->setObjectName(QStringLiteral("statusDot"));
    status->addWidget(dot);
    auto* statusText = plainLabel(FeedbackForm::statusLine(item.status, item.fixedIn), UIScale::kCaption,
                                  QFont::DemiBold, box);
    statusText->setObjectName(QStringLiteral("status"));
    status->addWidget(statusText);
    line->addLayout(status);
    auto* menuButton = new QToolButton(box);
    menuButton->setObjectName(QStringLiteral("menu"));
    menuButton->setAutoRaise(true);
    // The menu opens on the press itself; the style sheet below removes the arrow that Qt would
    // draw beside the symbol.
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    SymbolButton::set(menuButton, QStringLiteral("ellipsis.circle"));
    auto* menu = new QMenu(menuButton);
    QAction* copy = menu->addAction(L("Kopeeri tekst", "Copy text"));
    copy->setObjectName(QStringLiteral("copy"));
    QAction* remove = menu->addAction(L("Eemalda nimekirjast", "Remove from list"));
    remove->setObjectName(QStringLiteral("remove"));
    menuButton->setMenu(menu);
    // The text is copied into the handler, because the item is a reference into the centre's list
    // and may be gone by the time of the click. The whole message is copied, including lines the
    // row cuts off.
    connect(copy, &QAction::triggered, this, [text = item.text] { FeedbackClipboard::copy(text); });
    connect(remove, &QAction::triggered, this, [this, id = item.id] {
        // After the menu has gone: forgetting rebuilds the rows, this one's menu with them.
        QTimer::singleShot(0, this, [this, id] {
            if (m_center)
                m_center->forget(id);
        });
    });
    line->addWidget(menuButton);
    column->addLayout(line);

    // The message, its first lines.
    auto* text = plainLabel(item.text, 1.0, QFont::Normal, box);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(text);

    // The reply, whole.
    QWidget* replyBox = nullptr;
    // A reply that is absent or empty gets no box at all.
    if (item.reply && !item.reply->isEmpty()) {
        replyBox = new TintedBox(true, 0.08, 6, box);
        replyBox->setObjectName(QStringLiteral("replyBox"));
        auto* replyColumn = new QVBoxLayout(replyBox);
        auto* heading = new QHBoxLayout;
        auto* symbol = new QLabel(replyBox);
        symbol->setObjectName(QStringLiteral("replySymbol"));
        heading->addWidget(symbol);
        heading->addWidget(plainLabel(L("Vastus", "Reply"), UIScale::kCaption, QFont::Bold, replyBox));
        if (item.repliedAt) {
            auto* when = plainLabel(repliedText(*item.repliedAt), UIScale::kCaption, QFont::Normal, replyBox);
            when->setObjectName(QStringLiteral("repliedAt"));
            KitLook::followSecondary(when);
            heading->addWidget(when);
        }
        // The badge reflects the item's state when the row was built.
        if (!item.replySeen) {
            auto* badge = new Capsule(L("UUS", "NEW"), true, replyBox);
            badge->setObjectName(QStringLiteral("new"));
            heading->addWidget(badge);
        }
        heading->addStretch(1);
        replyColumn->addLayout(heading);
        auto* reply = plainLabel(*item.reply, 1.0, QFont::Normal, replyBox);
        reply->setObjectName(QStringLiteral("reply"));
        reply->setWordWrap(true);
        reply->setTextInteractionFlags(Qt::TextSelectableByMouse);
        replyColumn->addWidget(reply);
        column->addWidget(replyBox);
        UIScale::track(replyBox, [replyBox, replyColumn, heading, symbol] {
            const int inner = UIScale::px(replyBox, 8);
            replyColumn->setContentsMargins(inner, inner, inner, inner);
            replyColumn->setSpacing(UIScale::px(replyBox, 3));
            heading->setSpacing(UIScale::px(replyBox, 4));
            // The symbol follows the caption font: 1.3 times its point size, rounded by adding 0.5
            // and cutting off. 12 points give 15.6, then 16.1, so 16.
            const int side = int(UIScale::textFont(replyBox, UIScale::kCaption).pointSizeF() * 1.3 + 0.5);
            symbol->setPixmap(SymbolGlyph::icon(QStringLiteral("arrowshape.turn.up.left.fill"),
                                                replyBox->palette().color(QPalette::WindowText), side,
                                                replyBox->devicePixelRatioF())
                                  .pixmap(side, side));
        });
    }

    UIScale::track(box, [box, column, line, status, text] {
        const int inner = UIScale::px(box, 10);
        column->setContentsMargins(inner, inner, inner, inner);
        column->setSpacing(UIScale::px(box, 6));
        line->setSpacing(UIScale::px(box, 8));
        status->setSpacing(UIScale::px(box, 4));
        // At most four lines of the message; the rest is cut off.
        text->setMaximumHeight(QFontMetrics(UIScale::textFont(text, 1.0)).lineSpacing() * kTextLines);
    });
    return box;
}
