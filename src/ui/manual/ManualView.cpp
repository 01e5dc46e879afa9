/*
 * The manual page: a sidebar with search, system filter and a list, beside a stack that shows one
 * chapter. The navigator holds the state; input handlers change it, and its signals bring the
 * widgets up to date, so a click and a change made elsewhere take the same path. The list is
 * rebuilt whole, as an outline or as search results, while the chapter page is replaced only when
 * its identity changes. Scrolling and requested sections wait for a later turn of the event loop,
 * when the new widgets can be measured.
 */
#include "ui/manual/ManualView.h"

#include "foundation/families/AppSection.h"
#include "foundation/settings/AppLanguage.h"
#include "manual/ManualNavigator.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualChapterView.h"
#include "ui/manual/ManualHighlight.h"
#include "ui/manual/ManualRichText.h"
#include "ui/manual/ManualTextStyles.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Width before scaling; the constructor passes it through UIScale::px.
constexpr double kSidebarWidth = 270;

// Decides whether a search is on: a query of spaces trims to nothing and so keeps the outline.
QString trimmedQuery(const QString& query)
{
    return query.trimmed();
}

/// A whole-row button of the sidebar's lists, tinted while it is the current section.
class ManualRow : public QAbstractButton
{
public:
    explicit ManualRow(QWidget* parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_layout = new QVBoxLayout(this);
    }

    QVBoxLayout* content() const { return m_layout; }

    // Does nothing when the state is unchanged, so markCurrent can call it on every row and
    // restyle just the ones that differ.
    void setCurrent(bool current)
    {
        if (m_current == current)
            return;
        m_current = current;
        setProperty("current", current);
        if (m_onCurrent)
            m_onCurrent(current);
        update();
    }
    [[nodiscard]] bool isCurrent() const { return m_current; }
    /// Restyles the row's own texts when it becomes current or stops being it.
    void onCurrent(std::function<void(bool)> restyle)
    {
        // Runs the restyle at once with the present state, so a new row gets its colours without
        // waiting for a change.
        m_onCurrent = std::move(restyle);
        m_onCurrent(m_current);
    }

    QSize sizeHint() const override { return m_layout->sizeHint(); }
    QSize minimumSizeHint() const override { return m_layout->minimumSize(); }
    // Sizes come from the inner layout, so a title that wraps in the narrow sidebar makes its row
    // taller.
    bool hasHeightForWidth() const override { return m_layout->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return m_layout->heightForWidth(width); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Keyboard focus also tints the row, more faintly (0.06 against 0.15); a row that is both
        // current and focused gets the stronger tint.
        if (!m_current && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const double radius = UIScale::pt(this, 5);
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, KitColors::withAlpha(KitLook::accent(this), m_current ? 0.15 : 0.06));
    }

private:
    QVBoxLayout* m_layout = nullptr;
    bool m_current = false;
    std::function<void(bool)> m_onCurrent;
};

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// The symbol in a colour of the look in force (`ink` of the label's palette).
QLabel* symbolLabel(const QString& symbol, double points, QWidget* parent,
                    const std::function<QColor(const QPalette&)>& ink)
{
    auto* label = new QLabel(parent);
    // The callback captures the symbol, size and ink by value, since it outlives this call and its
    // arguments.
    UIScale::track(label, [label, symbol, points, ink] {
        SymbolGlyph::show(label, symbol, ink, UIScale::px(label, points));
    });
    return label;
}

// Has the signature symbolLabel expects for its ink, so the colour is looked up in the palette
// passed in rather than fixed when the label is made.
QColor manualAccent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QFrame* divider(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

/// One segment of the system filter: its text centred (shortened only when it
/// alone is wider than the sidebar), the chosen one tinted in the accent colour.
class Segment : public QAbstractButton
{
public:
    Segment(const QString& text, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(text);
        setCheckable(true);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The text plus 10 across and 6 down. At a scale of 1, a text 50 wide asks for 60;
        // painting keeps 3 free on each side, which leaves 54, so it is not shortened at this
        // width.
        return {metrics.horizontalAdvance(text()) + UIScale::px(this, 10),
                metrics.height() + UIScale::px(this, 6)};
    }
    // A minimum far below the hint lets a layout squeeze the segment, and the painter then
    // shortens the text.
    QSize minimumSizeHint() const override { return {UIScale::px(this, 16), sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side puts the centre of the 1-wide pen on pixel centres, so the
        // outline is crisp and not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = UIScale::pt(this, 5);
        const QColor accent = KitLook::accent(this);
        painter.setPen(
            QPen(isChecked() ? accent : KitColors::withAlpha(KitColors::secondary(palette()), 0.5), 1));
        painter.setBrush(isChecked() ? KitColors::withAlpha(accent, 0.2) : palette().color(QPalette::Button));
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(isChecked() ? accent : palette().color(QPalette::ButtonText));
        const QRect inner = rect().adjusted(UIScale::px(this, 3), 0, -UIScale::px(this, 3), 0);
        painter.drawText(inner, Qt::AlignCenter,
                         TextFit::elided(this, 0, fontMetrics(), text(), inner.width()));
    }
};

/// The search row's ground: a rounded rectangle in the secondary colour at 12 %.
class SearchBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const double radius = UIScale::pt(this, 7);
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, KitColors::withAlpha(KitColors::secondary(palette()), 0.12));
    }
};

} // namespace

// Uses the shared navigator; the other constructor takes one from the caller, which must outlive
// the view.
ManualView::ManualView(AppModel& app, QWidget* parent)
    : ManualView(app, ManualNavigator::shared(), parent)
{
}

ManualView::ManualView(AppModel& app, ManualNavigator& nav, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_nav(nav)
{
    setObjectName(QStringLiteral("manualView"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Creates the search field, filter, list and version label, so it has to run before the
    // connections and the first retranslate and followQuery, which use them without null checks.
    QWidget* sidebar = buildSidebar();
    row->addWidget(sidebar);
    row->addWidget(divider(Qt::Vertical, this));
    m_content = new QStackedWidget(this);
    // Blank until the chapter comes: "empty" would be a wrong word for that turn.
    m_content->addWidget(new QWidget(m_content));
    // Second page of the stack; the blank one added before it is what a QStackedWidget shows at
    // first.
    m_empty = plainLabel(QString(), m_content);
    m_empty->setObjectName(QStringLiteral("manualEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    KitLook::followSecondary(m_empty);
    m_content->addWidget(m_empty);
    row->addWidget(m_content, 1);
    UIScale::track(sidebar, [sidebar] { sidebar->setFixedWidth(UIScale::px(sidebar, kSidebarWidth)); });

    connect(&nav, &ManualNavigator::queryChanged, this, &ManualView::followQuery);
    connect(&nav, &ManualNavigator::systemChanged, this, [this] {
        // Checking a button in code does not emit idClicked, so following the navigator here does
        // not select the system a second time.
        if (QAbstractButton* button = m_systems->button(int(ManualSystem::Value(m_nav.system()))))
            button->setChecked(true);
        // The filter changes which chapters are listed and can change a chapter's number, so both
        // the list and the shown chapter are brought up to date.
        rebuildList();
        showContent();
        scrollOutline(true);
    });
    // The rows stay the same when the current section moves, so marking is enough and the list
    // keeps its scroll position.
    connect(&nav, &ManualNavigator::currentSectionChanged, this, [this] {
        markCurrent();
        showContent();
    });
    connect(&nav, &ManualNavigator::requestedSectionChanged, this, &ManualView::consumeRequest);
    // A new language: the texts here, the list and the chapter in it.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        // The signal covers every settings key; the others do not affect these texts.
        if (key != QLatin1String("language"))
            return;
        retranslate();
        rebuildList();
        // The identity is made of id and number, which do not change with the language, so
        // showContent would keep the old page. An invalid value reads as an empty string, which
        // cannot match.
        if (m_chapter)
            m_chapter->setProperty("identity", QVariant());
        showContent();
    });
    // The signals above report later changes only, so the first texts and the first list are
    // filled in by hand.
    retranslate();
    followQuery();
    // The chapter on a later turn: the page shows with its sidebar first, so
    // opening it holds the window for half as long. A timer rather than a
    // queued call: those run in the same pass as the page's own first layout.
    QTimer::singleShot(1, this, &ManualView::showContent);
}

// Sets the fixed texts only. The list and the chapter carry their own translated strings and are
// rebuilt by the caller.
void ManualView::retranslate()
{
    m_empty->setText(L("Juhend on tühi", "The manual is empty"));
    m_search->setPlaceholderText(L("Otsi juhendist", "Search the manual"));
    KitLook::setTip(m_search,
                    L("Otsib pealkirjadest ja tekstist (suur- ja väiketäht ning täpitähed ei loe). Enter "
                      "avab esimese tulemuse",
                      "Searches titles and text (case and accents ignored). Return opens the first result"));
    KitLook::setTip(m_clear,
                    L("Tühjenda otsing ja näita sisukorda", "Clear the search and show the contents"));
    m_picker->setAccessibleName(L("Süsteem", "System"));
    KitLook::setTip(
        m_picker,
        L("Näita juhendit ainult selle süsteemi kohta. Peatükid „Corvaneth Air“ ja „Sõnastik“ on kõigi "
          "juures. Otsing otsib kõigist.",
          "Show the manual for this system only. The “Corvaneth Air” and “Glossary” chapters appear "
          "with every system. Search covers all of them."));
    for (ManualSystem system : ManualSystem::allCases()) {
        // Buttons are looked up by the system's enum value, the same id that buildSidebar
        // registers them under.
        if (QAbstractButton* segment = m_systems->button(int(ManualSystem::Value(system)))) {
            segment->setText(system.title());
            // Reads the tip back from the picker, so the picker's tip has to be set before this
            // loop.
            segment->setToolTip(m_picker->toolTip());
        }
    }
    m_version->setText(L("Juhendi versioon ", "Manual version ") + m_nav.book().version);
}

// Null until the first delayed showContent has run, and again whenever there is no chapter to
// show.
ManualChapterView* ManualView::chapterView() const
{
    return m_chapter;
}

// Returns the finished column and fills the members the rest of the class relies on. Texts that
// depend on the language are left empty, apart from the segment titles, until retranslate runs.
QWidget* ManualView::buildSidebar()
{
    auto* sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("manualSidebar"));
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The search row on its rounded tint.
    auto* searchOuter = new QWidget(sidebar);
    auto* outerLayout = new QVBoxLayout(searchOuter);
    auto* searchBox = new SearchBox(searchOuter);
    searchBox->setObjectName(QStringLiteral("manualSearchBox"));
    auto* search = new QHBoxLayout(searchBox);
    search->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), 13, searchBox, KitColors::secondary));
    m_search = new QLineEdit(searchBox);
    m_search->setObjectName(QStringLiteral("manualSearch"));
    m_search->setFrame(false);
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A line edit paints its Base colour behind the text; made transparent, it lets the rounded
    // tint of the box show through.
    QPalette clearBase = m_search->palette();
    clearBase.setColor(QPalette::Base, Qt::transparent);
    m_search->setPalette(clearBase);
    search->addWidget(m_search, 1);
    m_clear = new QToolButton(searchBox);
    m_clear->setObjectName(QStringLiteral("manualSearchClear"));
    m_clear->setAutoRaise(true);
    search->addWidget(m_clear);
    outerLayout->addWidget(searchBox);
    column->addWidget(searchOuter);
    // One callback scales the whole search row, with the outer widget as the reference for each
    // size, so the parts stay in proportion.
    UIScale::track(searchOuter, [this, searchOuter, outerLayout, search] {
        const int pad = UIScale::px(searchOuter, 10);
        outerLayout->setContentsMargins(pad, pad, pad, pad);
        search->setContentsMargins(UIScale::px(searchOuter, 8), UIScale::px(searchOuter, 6),
                                   UIScale::px(searchOuter, 8), UIScale::px(searchOuter, 6));
        search->setSpacing(UIScale::px(searchOuter, 6));
        const int side = UIScale::px(searchOuter, 13);
        m_clear->setIconSize(QSize(side, side));
        m_clear->setIcon(SymbolGlyph::icon(QStringLiteral("xmark.circle.fill"), QPalette::PlaceholderText));
    });
    // textEdited comes from typing and not from setText, so followQuery can write to the field
    // without sending the query round again.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_nav.setQuery(text); });
    connect(m_search, &QLineEdit::returnPressed, this, &ManualView::openFirstResult);
    // Clears the navigator's query, not the field; followQuery then empties the field and hides
    // this button.
    connect(m_clear, &QToolButton::clicked, this, [this] { m_nav.setQuery(QString()); });

    // The system filter, a row of segments.
    m_picker = new QWidget(sidebar);
    m_picker->setObjectName(QStringLiteral("manualSystems"));
    // Segments that do not fit beside each other in the sidebar go on in a
    // second row, each whole.
    auto* segments = new FlowRowLayout(m_picker);
    segments->setGaps(2, 2);
    m_systems = new QButtonGroup(m_picker);
    m_systems->setExclusive(true);
    for (ManualSystem system : ManualSystem::allCases()) {
        auto* segment = new Segment(system.title(), m_picker);
        segment->setObjectName(QStringLiteral("manualSystem_") + system.rawValue());
        // Shows the navigator's present choice from the start; the systemChanged handler keeps it
        // in step afterwards.
        segment->setChecked(system == m_nav.system());
        UIScale::followText(segment, UIScale::kCaption2);
        // The enum value as id lets idClicked be turned straight back into a system.
        m_systems->addButton(segment, int(ManualSystem::Value(system)));
        segments->addWidget(segment);
    }
    // A click changes just the navigator here; the list and the chapter follow through
    // systemChanged.
    connect(m_systems, &QButtonGroup::idClicked, this,
            [this](int id) { m_nav.selectSystem(ManualSystem(ManualSystem::Value(id))); });
    column->addWidget(m_picker);
    UIScale::track(m_picker, [this, segments] {
        const int pad = UIScale::px(m_picker, 10);
        // No top margin, because the search row above already ends with the same padding of 10.
        segments->setContentsMargins(pad, 0, pad, pad);
    });

    column->addWidget(divider(Qt::Horizontal, sidebar));
    m_list = new QScrollArea(sidebar);
    m_list->setObjectName(QStringLiteral("manualList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width, so with the horizontal bar off long titles wrap instead
    // of running out of sight.
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_list, 1);
    column->addWidget(divider(Qt::Horizontal, sidebar));

    // Left empty here; retranslate writes the version text, as its wording depends on the
    // language.
    auto* version = plainLabel(QString(), sidebar);
    m_version = version;
    version->setObjectName(QStringLiteral("manualVersion"));
    UIScale::followText(version, UIScale::kCaption2);
    KitLook::followSecondary(version);
    column->addWidget(version);
    UIScale::track(version, [version] {
        version->setContentsMargins(UIScale::px(version, 12), UIScale::px(version, 6),
                                    UIScale::px(version, 12), UIScale::px(version, 6));
    });
    return sidebar;
}

// Brings the sidebar in line with the navigator's query, whoever changed it: typing, the clear
// button, a related link or a section request.
void ManualView::followQuery()
{
    const QString query = m_nav.query();
    // setText moves the cursor to the end. While the user types, the field already holds the
    // query, so skipping it keeps the cursor where it is.
    if (m_search->text() != query)
        m_search->setText(query);
    // Tests the raw query, unlike the next line: two spaces show the clear button, yet the outline
    // and the filter stay.
    m_clear->setVisible(!query.isEmpty());
    const bool results = !trimmedQuery(query).isEmpty();
    m_picker->setVisible(!results);
    rebuildList();
    // Coming back from results, the new outline starts at the top, so the current section is
    // brought into view. The old flag must be read before it is overwritten below.
    if (!results && m_showingResults)
        scrollOutline(false);
    m_showingResults = results;
}

// Replaces the whole list page. The new page has no parent until setWidget gives it to the scroll
// area.
void ManualView::rebuildList()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("manualListPage"));
    auto* layout = new QVBoxLayout(page);
    // Emptied before the old page goes, so the map does not hold pointers to rows about to be
    // deleted.
    m_rows.clear();
    // takeWidget passes ownership to this method. Deleting later keeps the old rows alive until
    // control returns to the event loop, even if one of them is still handling its click.
    if (QWidget* old = m_list->takeWidget())
        old->deleteLater();
    const QString query = trimmedQuery(m_nav.query());
    if (query.isEmpty())
        rebuildOutline(layout);
    else
        rebuildResults(layout, query);
    m_list->setWidget(page);
    // New rows start as not current, so the mark has to be set again after each rebuild.
    markCurrent();
}

// Lists each visible chapter as a numbered heading, which cannot be clicked, followed by one row
// per section.
void ManualView::rebuildOutline(QVBoxLayout* layout)
{
    QWidget* page = layout->parentWidget();
    // scrollOutline reads this flag to tell the outline from a page of results.
    page->setProperty("outline", true);
    const QList<ManualChapter> chapters = m_nav.visibleChapters();
    for (int n = 0; n < chapters.size(); ++n) {
        const ManualChapter& chapter = chapters[n];
        auto* header = new QWidget(page);
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 0, 0, 0);
        headerRow->addWidget(symbolLabel(chapter.icon, 13, header, manualAccent));
        // Numbers count the visible chapters from 1, so a chapter's number can change with the
        // system filter.
        auto* title = plainLabel(QString::number(n + 1) + QStringLiteral(". ") + chapter.title(), header);
        title->setObjectName(QStringLiteral("manualOutlineChapter"));
        title->setWordWrap(true);
        UIScale::followText(title, ManualTextStyles::kCallout, QFont::DemiBold);
        headerRow->addWidget(title, 1);
        layout->addWidget(header);
        for (const ManualSection& section : chapter.sections) {
            auto* row = new ManualRow(page);
            row->setObjectName(QStringLiteral("outline.") + section.id);
            auto* label = plainLabel(section.title(), row);
            label->setWordWrap(true);
            // Mouse events pass through the label to the row, which makes the whole row one click
            // target.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->content()->addWidget(label);
            // The row is built before the list sits in the page's scaled tree:
            // its text takes the body size again once it is there.
            UIScale::track(row, [row, label] {
                // Asks the row for its state each time, so a change of scale keeps the current
                // row's bolder face.
                label->setFont(
                    UIScale::textFont(row, 1.0, row->isCurrent() ? QFont::DemiBold : QFont::Normal));
                row->content()->setContentsMargins(UIScale::px(row, 6), UIScale::px(row, 2),
                                                   UIScale::px(row, 4), UIScale::px(row, 2));
                // At most two lines of title: with a line spacing of 16 the limit is 33. The tip
                // carries the full title.
                label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 1);
            });
            row->onCurrent([row, label](bool current) {
                label->setFont(UIScale::textFont(row, 1.0, current ? QFont::DemiBold : QFont::Normal));
                QPalette p = label->palette();
                // The normal colour is taken from the row's palette, because the label's own may
                // still hold the accent from when it was current.
                p.setColor(QPalette::WindowText,
                           current ? KitLook::accent(row) : row->palette().color(QPalette::WindowText));
                label->setPalette(p);
            });
            KitLook::setTip(row, section.title());
            const QString id = section.id;
            connect(row, &QAbstractButton::clicked, this, [this, id] { m_nav.show(id); });
            // Keyed by section id, which is how markCurrent and scrollOutline find the row.
            m_rows.insert(id, row);
            layout->addWidget(row);
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    layout->addStretch(1);
    UIScale::track(page, [page, layout] {
        const int pad = UIScale::px(page, 8);
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(UIScale::px(page, 2));
    });
}

// Fills the page with one row per hit, or with a notice when there are none. The query arrives
// trimmed and is used both for searching and for marking the matches.
void ManualView::rebuildResults(QVBoxLayout* layout, const QString& query)
{
    QWidget* page = layout->parentWidget();
    const QList<ManualSearchHit> hits = m_nav.search(query);
    if (hits.isEmpty()) {
        // This stretch and the one after the text share the free height, which centres the notice.
        layout->addStretch(1);
        // kLargeTitle is 26/13 of the body text, so times 13 it gives a symbol of 26 points before
        // scaling.
        auto* icon = symbolLabel(QStringLiteral("text.magnifyingglass"), ManualTextStyles::kLargeTitle * 13,
                                 page, KitColors::secondary);
        layout->addWidget(icon, 0, Qt::AlignHCenter);
        auto* none = plainLabel(L("Midagi ei leitud", "Nothing found"), page);
        none->setObjectName(QStringLiteral("manualNothingFound"));
        KitLook::followSecondary(none);
        layout->addWidget(none, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        UIScale::track(page, [page, layout] { layout->setSpacing(UIScale::px(page, 8)); });
        return;
    }
    auto* count = plainLabel(QString::number(hits.size()) + L(" tulemust", " results"), page);
    count->setObjectName(QStringLiteral("manualResultCount"));
    UIScale::followText(count, UIScale::kCaption);
    KitLook::followSecondary(count);
    layout->addWidget(count);
    for (const ManualSearchHit& hit : hits) {
        auto* row = new ManualRow(page);
        row->setObjectName(QStringLiteral("result.") + hit.id);
        auto* chapter = plainLabel(hit.chapterTitle, row);
        chapter->setAttribute(Qt::WA_TransparentForMouseEvents);
        UIScale::followText(chapter, UIScale::kCaption2);
        KitLook::followSecondary(chapter);
        ManualRichText::Look titleLook;
        titleLook.relativeSize = ManualTextStyles::kCallout;
        titleLook.weight = QFont::DemiBold;
        // Text that cannot be selected lets clicks through to the row; the snippet below needs the
        // same, or clicking on it would not open the section.
        titleLook.selectable = false;
        auto* title = new ManualRichText(ManualHighlight::text(hit.sectionTitle, query), titleLook, row);
        title->setObjectName(QStringLiteral("manualHitTitle"));
        ManualRichText::Look snippetLook;
        snippetLook.relativeSize = UIScale::kCaption;
        snippetLook.secondary = true;
        snippetLook.selectable = false;
        // Caps the snippet at three lines, so one long hit does not push the others far down.
        snippetLook.maxLines = 3;
        auto* snippet = new ManualRichText(ManualHighlight::text(hit.snippet, query), snippetLook, row);
        snippet->setObjectName(QStringLiteral("manualHitSnippet"));
        row->content()->addWidget(chapter);
        row->content()->addWidget(title);
        row->content()->addWidget(snippet);
        UIScale::track(row, [row] {
            row->content()->setContentsMargins(UIScale::px(row, 6), UIScale::px(row, 3), UIScale::px(row, 4),
                                               UIScale::px(row, 3));
            row->content()->setSpacing(UIScale::px(row, 3));
        });
        KitLook::setTip(row, L("Ava: ", "Open: ") + hit.sectionTitle);
        const QString id = hit.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { m_nav.show(id); });
        // Results go into the same map as outline rows, so the open section is marked among them
        // as well.
        m_rows.insert(id, row);
        layout->addWidget(row);
    }
    layout->addStretch(1);
    UIScale::track(page, [page, layout] {
        const int pad = UIScale::px(page, 8);
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(UIScale::px(page, 4));
    });
}

void ManualView::markCurrent()
{
    const QString current = m_nav.currentSectionId();
    // The cast holds because both rebuild methods put nothing but ManualRow objects in the map.
    // With an empty or unlisted current id, every row ends up unmarked.
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        static_cast<ManualRow*>(it.value())->setCurrent(it.key() == current);
}

// Shows the chapter of the current section, or the first visible one if the navigator finds none.
// It can be called after any change, as it returns early when the right page is already there.
void ManualView::showContent()
{
    const ManualChapter* chapter = m_nav.chapter(m_nav.currentSectionId());
    // A local list that must last for the whole method: chapter may point into it until the new
    // page has been built.
    const QList<ManualChapter> visible = m_nav.visibleChapters();
    if (!chapter && !visible.isEmpty())
        chapter = &visible.first();
    if (!chapter) {
        if (m_chapter)
            m_chapter->deleteLater();
        // The page is deleted later, so the pointer is cleared now; otherwise the next call would
        // read a property of a widget that may be gone.
        m_chapter = nullptr;
        m_content->setCurrentWidget(m_empty);
        return;
    }
    const int number = m_nav.chapterNumber(*chapter);
    // A chapter with id "radio" as number 3 gives "radio#3". The number is included because a
    // filter change can renumber the same chapter, and the page is built with that number.
    const QString identity = chapter->id + u'#' + QString::number(number);
    // Moving between sections of one chapter ends here, so the page is not rebuilt.
    if (m_chapter && m_chapter->property("identity").toString() == identity)
        return;
    if (m_chapter) {
        // removeWidget takes the page out of the stack but does not delete it, so that is done
        // separately.
        m_content->removeWidget(m_chapter);
        m_chapter->deleteLater();
    }
    m_chapter = new ManualChapterView(
        m_nav, m_app, *chapter, number,
        [this](const QString& raw) {
            // A raw value that matches no page is ignored, and the app stays where it is.
            if (const std::optional<AppSection> page = AppSection::fromRaw(raw))
                m_app.setSection(*page);
        },
        m_content);
    m_chapter->setProperty("identity", identity);
    m_content->addWidget(m_chapter);
    m_content->setCurrentWidget(m_chapter);
}

void ManualView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A section may have been requested while this view was hidden or before it was built, so
    // showing it checks for one.
    consumeRequest();
    scrollOutline(false);
}

// Opens the section another part of the app asked for and then clears the request, so it is
// carried out once.
void ManualView::consumeRequest()
{
    if (!m_nav.requestedSectionId())
        return;
    QTimer::singleShot(0, this, [this] {
        // Read again because things can change before the timer fires: if both showEvent and the
        // signal queue a call, the first clears the request and the second finds nothing.
        const std::optional<QString> id = m_nav.requestedSectionId();
        if (!id)
            return;
        if (m_nav.section(*id)) {
            // Clearing the query first brings the outline back, so the requested section has a row
            // to be marked in.
            m_nav.setQuery(QString());
            m_nav.show(*id);
        }
        // Cleared even when the section is unknown, so a bad id is not tried again each time the
        // page is shown. If this reports a change, consumeRequest stops at its first check.
        m_nav.setRequestedSectionId(std::nullopt);
    });
}

// Searches with the same trimmed query as the list, so Return opens the hit in the top row; with
// no hits it does nothing.
void ManualView::openFirstResult()
{
    const QList<ManualSearchHit> hits = m_nav.search(trimmedQuery(m_nav.query()));
    if (!hits.isEmpty())
        m_nav.show(hits.first().id);
}

// Puts the current section's row at the top of the list, or in the middle when toTop is false. It
// waits a turn because the rows of a list just rebuilt have no final positions yet.
void ManualView::scrollOutline(bool toTop)
{
    QTimer::singleShot(0, this, [this, toTop] {
        QWidget* page = m_list->widget();
        // By the time this runs a search may have replaced the outline; a results page lacks the
        // flag and keeps its scroll position.
        if (!page || !page->property("outline").toBool())
            return;
        // Null when the filter hides the current section's chapter; the list then stays where it
        // is.
        QAbstractButton* row = m_rows.value(m_nav.currentSectionId());
        if (!row)
            return;
        const int y = row->mapTo(page, QPoint(0, 0)).y();
        // For a row 20 high at y 500 in a viewport of 400, centring gives 500 - 190 = 310. At y 50
        // it gives -140, which is raised to 0; the scroll bar itself limits values past its end.
        const int value = toTop ? y : y - (m_list->viewport()->height() - row->height()) / 2;
        m_list->verticalScrollBar()->setValue(std::max(0, value));
    });
}
