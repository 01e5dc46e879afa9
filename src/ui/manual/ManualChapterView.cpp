/*
 * Shows a chapter as a scrolling page and moves it to the section the navigator names as current.
 * The constructor lays out the header, a first portion of sections and the sources, then timers
 * insert the remaining sections above the sources. A section lives in the waiting list until its
 * view is made, and from then on in a hash by id, which highlighting and scrolling use. A scroll
 * request that comes too early is kept as a single pending flag and carried out when the waiting
 * list is empty.
 */
#include "ui/manual/ManualChapterView.h"

#include "foundation/families/AppSection.h"
#include "foundation/settings/AppLanguage.h"
#include "manual/ManualNavigator.h"
#include "manual/ManualSourceName.h"
#include "platform/UrlOpener.h"
#include "shell/AppModel.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualSectionView.h"
#include "ui/manual/ManualTextStyles.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

// Duration of an animated scroll, in milliseconds.
constexpr int kScrollMs = 250;
/// About how much text a chapter shows at once, and adds on each later turn:
/// about one section each (at least one), since a section with a table of
/// text cells costs as much as several plain ones.
constexpr qsizetype kFirstCharacters = 600;
// With waiting bodies of 250, 300 and 200 characters, a limit of 400 takes two (251, then 552),
// while the first limit of 600 would take all three (251, 552, 753).
constexpr qsizetype kTurnCharacters = 400;
// Stands for the chapter's top among scroll targets that are otherwise section ids, so no section
// may use it as its id.
const QString kTop = QStringLiteral("manual.top");

/// A symbol before a text, as one row; the symbol in a role of the look in force.
QWidget* iconRow(const QString& symbol, QPalette::ColorRole role, double side, QWidget* text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(row);
    UIScale::track(icon, [icon, symbol, role, side, layout] {
        SymbolGlyph::show(icon, symbol, role, UIScale::px(icon, side));
        layout->setSpacing(UIScale::px(icon, 6));
    });
    // The row takes over the text widget, so callers may pass one made without a parent.
    text->setParent(row);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

ManualChapterView::ManualChapterView(ManualNavigator& nav, AppModel& app, const ManualChapter& chapter,
                                     int number, std::function<void(const QString&)> openApp, QWidget* parent)
    : QScrollArea(parent)
    , m_nav(nav)
    , m_app(app)
    , m_chapterId(chapter.id)
    , m_firstSection(chapter.sections.isEmpty() ? QString() : chapter.sections.first().id)
{
    setObjectName(QStringLiteral("manualChapter"));
    setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so texts wrap to it; with the horizontal bar off,
    // anything wider could not be reached by a bar.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that came and went as sections arrived would change the viewport's width and make the
    // texts wrap anew.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(page);
    auto* stack = new QWidget(page);
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    // addSections finds the parent for new views through m_top, so the header must exist before
    // the first call. It takes index 0 of the column, hence m_nextIndex starts at 1.
    m_top = header(chapter, number, stack);
    column->addWidget(m_top);
    m_column = column;
    m_nextIndex = 1;
    // Set before the first addSections, which passes it on to every section view it makes.
    m_openApp = std::move(openApp);
    m_waiting = chapter.sections;
    // A paragraph is a text widget of its own: a long chapter built whole took
    // the window a quarter of a second. What the first screen shows comes now.
    // Each next part on a timer of its own, so the window gets a turn between
    // (a queued call would join the chapter's first layout and paint).
    if (addSections(kFirstCharacters))
        QTimer::singleShot(1, this, &ManualChapterView::addRemainingSections);
    // Added after the first sections only. Later ones go in at m_nextIndex, which is always just
    // above this box, so the order on the page stays right.
    if (const QStringList entries = chapter.sourceURLs(); !entries.isEmpty())
        column->addWidget(sources(entries, stack));
    column->addStretch(1);
    outer->addWidget(stack, 1);
    // Takes the width left over once the column reaches its maximum. At a scale of 1, a page 1200
    // wide leaves 1144 inside the insets: 860 for the column and 284 empty on its right.
    outer->addStretch(0);
    UIScale::track(page, [page, outer, column, stack] {
        const int inset = UIScale::px(page, 28);
        outer->setContentsMargins(inset, inset, inset, inset);
        column->setSpacing(UIScale::px(page, 30));
        stack->setMaximumWidth(UIScale::px(page, 860));
    });
    setWidget(page);

    // When the new current section belongs to another chapter, markCurrent clears the highlight
    // here and scroll returns without moving.
    connect(&nav, &ManualNavigator::currentSectionChanged, this, [this] {
        markCurrent();
        scroll(true);
    });
}

QWidget* ManualChapterView::header(const ManualChapter& chapter, int number, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("manualTop"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<AppSection> back = m_nav.returnSection()) {
        auto* button = new LinkButton(L("Tagasi: ", "Back: ") + back->title(), box);
        button->setObjectName(QStringLiteral("manualBack"));
        KitLook::setTip(button, L("Naaseb vaatesse, kust juhend avati",
                                  "Returns to the view the manual was opened from"));
        // A copy for the click handler, which runs long after the optional has gone out of scope.
        const AppSection to = *back;
        connect(button, &LinkButton::clicked, this, [this, to] {
            // Cleared before the switch, so whatever responds to the new section already finds no
            // way back set.
            m_nav.setReturnSection(std::nullopt);
            m_app.setSection(to);
        });
        layout->addWidget(iconRow(QStringLiteral("chevron.backward"), QPalette::Link, 12, button, box));
    }
    auto* title = new QLabel(QString::number(number) + QStringLiteral(". ") + chapter.title());
    title->setObjectName(QStringLiteral("manualChapterTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    UIScale::followText(title, ManualTextStyles::kLargeTitle, QFont::Bold);
    layout->addWidget(iconRow(chapter.icon, QPalette::Highlight, 26, title, box));
    UIScale::track(box, [box, layout] { layout->setSpacing(UIScale::px(box, 8)); });
    return box;
}

QWidget* ManualChapterView::sources(const QStringList& entries, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("manualSources"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* heading = new QLabel(L("Allikad", "Sources"), box);
    heading->setTextFormat(Qt::PlainText);
    UIScale::followText(heading, 1.0, QFont::DemiBold);
    layout->addWidget(heading);
    for (const QString& entry : entries) {
        const QUrl url(entry, QUrl::StrictMode);
        // Entries that are not web addresses with a host, a mail address for instance, get no link
        // and leave no gap in the list.
        if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"https" && url.scheme() != u"http"))
            continue;
        auto* link = new LinkButton(ManualSourceName::label(entry));
        link->setObjectName(QStringLiteral("manualSource"));
        // The button shows a label made from the entry; the tip gives the entry in full.
        KitLook::setTip(link, entry);
        connect(link, &LinkButton::clicked, this, [url] { UrlOpener::shared().open(url); });
        layout->addWidget(iconRow(QStringLiteral("arrow.up.right.square"), QPalette::Link, 12, link, box));
    }
    auto* remark =
        new QLabel(L("Juhendi tekst on Corvaneth Airi kokkuvõte. Täpsed ja ajakohased andmed leiad "
                     "Sennheiseri ametlikust dokumentatsioonist.",
                     "This text is a Corvaneth Air summary. For exact, up-to-date information see "
                     "Sennheiser's official documentation."),
                   box);
    remark->setObjectName(QStringLiteral("manualSourcesRemark"));
    remark->setTextFormat(Qt::PlainText);
    remark->setWordWrap(true);
    UIScale::followText(remark, UIScale::kCaption);
    KitLook::followSecondary(remark);
    layout->addWidget(remark);
    UIScale::track(box, [box, layout] { layout->setSpacing(UIScale::px(box, 6)); });
    return box;
}

bool ManualChapterView::addSections(qsizetype characters)
{
    QWidget* stack = m_top->parentWidget();
    qsizetype added = 0;
    // The limit is checked before a section is taken, so the last one may go past it. The test for
    // 0 lets at least one through whatever the limit.
    while (!m_waiting.isEmpty() && (added == 0 || added < characters)) {
        const ManualSection section = m_waiting.takeFirst();
        // The extra 1 makes a section with an empty body count too; otherwise added would stay 0
        // and the limit would not hold.
        added += section.body().size() + 1;
        // The highlight is given at creation because markCurrent reaches only views already in the
        // hash; a section that became current while waiting is marked here.
        auto* view =
            new ManualSectionView(m_nav, section, section.id == m_nav.currentSectionId(), m_openApp, stack);
        m_sections.insert(section.id, view);
        m_column->insertWidget(m_nextIndex++, view);
    }
    return !m_waiting.isEmpty();
}

void ManualChapterView::addRemainingSections()
{
    if (addSections(kTurnCharacters)) {
        // The timer is bound to this view, so the chain ends if the view is destroyed between
        // turns.
        QTimer::singleShot(1, this, &ManualChapterView::addRemainingSections);
        return;
    }
    // The request is emptied as it is read. Only the animation flag was kept: scroll asks the
    // navigator again, so it goes to the section that is current now.
    if (const std::optional<bool> animated = std::exchange(m_scrollWhenAdded, std::nullopt))
        scroll(*animated);
}

void ManualChapterView::markCurrent()
{
    const QString current = m_nav.currentSectionId();
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        it.value()->setHighlighted(it.key() == current);
}

void ManualChapterView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // Only the first showing moves the page; when it is hidden and shown again, the reader's place
    // stays.
    if (!m_shownOnce) {
        m_shownOnce = true;
        scroll(false);
    }
}

void ManualChapterView::scroll(bool animated)
{
    const QString current = m_nav.currentSectionId();
    // A section still waiting belongs to this chapter as well, so its request must be kept rather
    // than dropped.
    const bool waiting = std::any_of(m_waiting.cbegin(), m_waiting.cend(),
                                     [&current](const ManualSection& s) { return s.id == current; });
    if (!m_sections.contains(current) && !waiting)
        return;
    // The first section maps to the top so that the chapter's title comes into view with it.
    const QString target = current == m_firstSection ? kTop : current;
    // A section's place holds only once those above it and the rest below (the room to scroll) are in.
    if (!m_waiting.isEmpty() && target != kTop) {
        // A later request overwrites an earlier one, so at most one scroll follows when the
        // sections are in.
        m_scrollWhenAdded = animated;
        return;
    }
    // After the layout has settled in its new state.
    QTimer::singleShot(0, this, [this, target, animated] {
        QWidget* at = target == kTop ? m_top : static_cast<QWidget*>(m_sections.value(target));
        if (!at || !widget())
            return;
        // Measured against the page, not the viewport, so the result does not depend on how far it
        // is scrolled now.
        const int y = target == kTop ? 0 : at->mapTo(widget(), QPoint(0, 0)).y();
        m_lastTarget = target;
        m_lastAnimated = animated;
        // Two running animations would both write the bar's value, so the earlier one ends first.
        if (m_animation)
            m_animation->stop();
        QScrollBar* bar = verticalScrollBar();
        if (!animated) {
            bar->setValue(y);
            return;
        }
        auto* animation = new QPropertyAnimation(bar, "value", this);
        animation->setDuration(kScrollMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setStartValue(bar->value());
        // Cut to the bar's range so the easing covers the real distance: for y 900 and a maximum
        // of 700 it ends at 700, instead of stopping hard partway. The direct path needs no cut,
        // since setValue limits the value itself.
        animation->setEndValue(std::min(y, bar->maximum()));
        m_animation = animation;
        // The animation deletes itself when it stops, and the QPointer then becomes null, so the
        // check above never meets a dangling pointer.
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}
