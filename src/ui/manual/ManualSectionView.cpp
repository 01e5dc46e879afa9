/*
 * Builds one manual section top to bottom (title, parsed body blocks, footer) in the constructor;
 * afterwards only the highlight changes. Clicks leave by two routes: the page button calls the
 * callback given by the owner, and related links drive the shared navigator, so this widget does
 * not open anything itself. The navigator is held by reference and must outlive the widget. The
 * current-section bar is not a child widget but is painted into the left margin that the column
 * keeps free for it.
 */
#include "ui/manual/ManualSectionView.h"

#include "foundation/families/AppSection.h"
#include "foundation/settings/AppLanguage.h"
#include "manual/ManualBlock.h"
#include "manual/ManualNavigator.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualBlockView.h"
#include "ui/manual/ManualTextStyles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

} // namespace

ManualSectionView::ManualSectionView(ManualNavigator& nav, const ManualSection& section, bool highlighted,
                                     std::function<void(const QString&)> openApp, QWidget* parent)
    : QWidget(parent)
    , m_nav(nav)
    , m_id(section.id)
    , m_highlighted(highlighted)
    , m_openApp(std::move(openApp))
{
    setObjectName(QStringLiteral("manualSection"));
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(section.title(), this);
    title->setObjectName(QStringLiteral("manualSectionTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    UIScale::followText(title, ManualTextStyles::kTitle2, QFont::Bold);
    column->addWidget(title);
    for (const ManualBlock& block : ManualBlock::parse(section.body()))
        column->addWidget(new ManualBlockView(block, this));
    // The footer is null when the section has neither a known page nor a known related section, so
    // no empty box adds spacing.
    if (QWidget* links = footer(section, this))
        column->addWidget(links);
    // Left room is 3 for the bar plus 12 for the gap, 15 before scaling. The 3 must stay equal to
    // the bar width in paintEvent, or the bar runs into the text or leaves a wider gap.
    UIScale::track(this, [this, column] {
        // The bar's width and the gap after it, as room left of the column.
        column->setContentsMargins(UIScale::px(this, 3 + 12), 0, 0, 0);
        column->setSpacing(UIScale::px(this, 12));
    });
}

void ManualSectionView::setHighlighted(bool on)
{
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    update();
}

// A section "Setup" held by the chapter "Basics" gives "Basics › Setup"; if the navigator finds no
// chapter for the id, the result is just "Setup".
QString ManualSectionView::relatedLabel(const ManualNavigator& nav, const ManualSection& related)
{
    if (const ManualChapter* chapter = nav.chapter(related.id))
        return chapter->title() + QStringLiteral(" › ") + related.title();
    return related.title();
}

QWidget* ManualSectionView::footer(const ManualSection& section, QWidget* parent)
{
    QList<const ManualSection*> related;
    for (const QString& id : section.related) {
        // Ids that the navigator does not know are dropped here, so a list of unknown ids alone
        // gives no "See also" heading.
        if (const ManualSection* found = m_nav.section(id))
            related.append(found);
    }
    // A raw value that fromRaw does not recognise leaves page empty, the same as a section with no
    // page.
    const std::optional<AppSection> page =
        section.appSection ? AppSection::fromRaw(*section.appSection) : std::nullopt;
    if (related.isEmpty() && !page)
        return nullptr;

    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("manualFooter"));
    auto* layout = new QVBoxLayout(box);
    if (page) {
        auto* open = new QPushButton(L("Ava vaates: ", "Open view: ") + page->title(), box);
        open->setObjectName(QStringLiteral("manualOpenView"));
        open->setIcon(SymbolGlyph::icon(page->icon(), QPalette::ButtonText));
        UIScale::track(open, [open] {
            const int side = UIScale::px(open, 14);
            open->setIconSize(QSize(side, side));
        });
        KitLook::setTip(open,
                        L("Avab programmis vaate „%1“", "Opens the “%1” view in the app").arg(page->title()));
        // Copied out because page is local to this call, while the click handler runs long after
        // it.
        const QString raw = page->rawValue();
        connect(open, &QPushButton::clicked, this, [this, raw] {
            // An empty callback is allowed: the button is still shown, and a click does nothing.
            if (m_openApp)
                m_openApp(raw);
        });
        layout->addWidget(open, 0, Qt::AlignLeft);
    }
    if (!related.isEmpty()) {
        auto* heading = new QLabel(L("Vaata ka", "See also"), box);
        heading->setObjectName(QStringLiteral("manualSeeAlso"));
        heading->setTextFormat(Qt::PlainText);
        UIScale::followText(heading, UIScale::kCaption, QFont::DemiBold);
        KitLook::followSecondary(heading);
        layout->addWidget(heading);
        for (const ManualSection* target : related) {
            auto* row = new QWidget(box);
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            auto* arrow = new QLabel(row);
            UIScale::track(arrow, [arrow] {
                SymbolGlyph::show(arrow, QStringLiteral("arrow.turn.down.right"), QPalette::Link,
                                  UIScale::px(arrow, 12));
            });
            auto* link = new LinkButton(relatedLabel(m_nav, *target), row);
            link->setObjectName(QStringLiteral("manualRelated_") + target->id);
            KitLook::setTip(link,
                            L("Ava juhendi lõik „%1“", "Open the manual section “%1”").arg(target->title()));
            // The handler keeps the id rather than the section pointer, so a later click does not
            // depend on how long that record lives.
            const QString id = target->id;
            connect(link, &LinkButton::clicked, this, [this, id] {
                // The search is cleared before the section is shown, so the sidebar is back on its
                // outline when the current section changes.
                m_nav.setQuery(QString());
                m_nav.show(id);
            });
            rowLayout->addWidget(arrow, 0, Qt::AlignTop);
            rowLayout->addWidget(link, 1);
            layout->addWidget(row);
        }
    }
    UIScale::track(box, [box, layout] {
        layout->setContentsMargins(0, UIScale::px(box, 4), 0, 0);
        layout->setSpacing(UIScale::px(box, 6));
    });
    return box;
}

void ManualSectionView::paintEvent(QPaintEvent*)
{
    // The margin is reserved either way, so turning the highlight on or off needs a repaint but no
    // new layout.
    if (!m_highlighted)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    const double radius = UIScale::pt(this, 2);
    // The bar takes the full height of the widget, footer included.
    bar.addRoundedRect(QRectF(0, 0, UIScale::pt(this, 3), height()), radius, radius);
    painter.fillPath(bar, KitLook::accent(this));
}
