/*
 * Shows a block of content under a clickable header and keeps its open state in TileSectionState
 * under the section's id. Clicks, the signal to all sections and changes of the stored key end in
 * applyState(), which copies the stored value to m_collapsed, builds or deletes the content and
 * calls refreshLabel(). The setters for title, icon, summary and dot also go through
 * refreshLabel(), which hands every value to the header again. Label, tip and background depend on
 * m_collapsed, so applyState() must run before they are right.
 */
#include "ui/kit/chrome/CollapsibleTileSection.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/kit/TileSectionState.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>

namespace {

// Sizes relative to the body font.
constexpr double kCallout = 12.0 / 13.0;

/// A painted circle, symbol or one-line text cut at the end with an ellipsis.
class Glyph final : public QWidget
{
public:
    enum class Kind { dot, symbol, text };
    Glyph(Kind kind, QWidget* parent)
        : QWidget(parent)
        , m_kind(kind)
    {
        // Keeps the glyph from taking the mouse, so a click on it still reaches the header.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The summary takes what room there is and is cut with an ellipsis.
        if (kind == Kind::text)
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    void set(QString symbolOrText, QColor color, double points)
    {
        // The header is told its values again at every publication of its
        // family: only a change is drawn.
        const int side = UIScale::px(this, points);
        if (symbolOrText == m_value && color == m_color && points == m_points && side == m_side)
            return;
        m_value = std::move(symbolOrText);
        m_color = color;
        m_points = points;
        m_side = side;
        updateGeometry();
        update();
    }
    [[nodiscard]] QString value() const { return m_value; }

    [[nodiscard]] QSize sizeHint() const override
    {
        if (m_kind == Kind::text)
            return {fontMetrics().horizontalAdvance(m_value) + 2, fontMetrics().height()};
        const int side = UIScale::px(this, m_points);
        return {side, side};
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        // The least width still fits the leading dot and an ellipsis; the height of 0 leaves the
        // row's minimum height to its other items.
        return m_kind == Kind::text ? QSize(fontMetrics().horizontalAdvance(QStringLiteral("· …")), 0)
                                    : sizeHint();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        switch (m_kind) {
        case Kind::dot:
            p.setPen(Qt::NoPen);
            p.setBrush(m_color);
            p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        case Kind::symbol: SymbolGlyph::paint(p, m_value, rect(), m_color); break;
        case Kind::text:
            p.setPen(m_color);
            p.drawText(
                rect(), Qt::AlignLeft | Qt::AlignVCenter,
                TextFit::elided(this, 0, fontMetrics(), m_value, width(), TextFit::Shortening::allowed));
            break;
        }
    }

private:
    Kind m_kind;
    QString m_value;
    QColor m_color;
    double m_points = 9;
    // Starts at a value no pixel size has, so the first set() is not mistaken for a repeat.
    int m_side = -1; ///< m_points in pixels at the scale last drawn
};

// An unchecked cast: pass only the views that the constructor made as Glyph.
Glyph* glyph(QWidget* w)
{
    return static_cast<Glyph*>(w);
}

/// "Alt" here, "⌥" on a Mac: the modifier as the desktop writes shortcuts.
QString optionKeyText()
{
    // A shortcut with a dummy letter is written out and the letter cut off again: "Alt+A" becomes
    // "Alt+" and then "Alt", while "⌥A" becomes "⌥" and has no plus sign to drop.
    QString text = QKeySequence(Qt::AltModifier | Qt::Key_A).toString(QKeySequence::NativeText);
    text.chop(1);
    if (text.endsWith(QLatin1Char('+')))
        text.chop(1);
    return text;
}

} // namespace

CollapsibleTileSection::CollapsibleTileSection(QString id, QString title, ContentFactory content,
                                               QWidget* parent)
    : QWidget(parent)
    , m_id(std::move(id))
    , m_title(std::move(title))
    , m_factory(std::move(content))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    m_dotView = new Glyph(Glyph::Kind::dot, label);
    m_iconView = new Glyph(Glyph::Kind::symbol, label);
    m_titleLabel = new QLabel(label);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_warnView = new Glyph(Glyph::Kind::symbol, label);
    m_summaryView = new Glyph(Glyph::Kind::text, label);
    row->addWidget(m_dotView, 0, Qt::AlignVCenter);
    row->addWidget(m_iconView, 0, Qt::AlignVCenter);
    row->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_warnView, 0, Qt::AlignVCenter);
    // The only item with a stretch, so the summary takes the spare width and the others stay at
    // the left.
    row->addWidget(m_summaryView, 1, Qt::AlignVCenter);
    m_header = new BigDisclosureHeader(label, this);
    // The summary may shrink to its ellipsis; the label fills the header.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_layout->addWidget(m_header);

    // The header speaks of expanded, the store of collapsed, so the value is turned round here and
    // again in applyState().
    connect(m_header, &BigDisclosureHeader::expandedChanged, this,
            [this](bool expanded) { setCollapsed(!expanded); });
    // The target is the opposite of this section's own state: with this one open, all are asked to
    // collapse, even if some already are.
    m_header->setOnOptionClick([this] { TileSectionState::setAll(!isCollapsed()); });

    connect(&TileSectionState::shared(), &TileSectionState::tileSectionsSetAll, this, [this](bool collapsed) {
        // Only sections on screen follow; the others keep their stored state.
        if (isVisible() && collapsed != isCollapsed())
            setCollapsed(collapsed);
    });
    // Catches a change of the stored state made elsewhere, such as by another section with the
    // same id. The other two keys affect just the texts and the tip.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == TileSectionState::collapsedKey(m_id))
            applyState();
        else if (key == QLatin1String("language") || key == QLatin1String("set.tooltips"))
            refreshLabel();
    });
    // Builds the content at once when the section is stored as open; one stored as collapsed
    // doesn't call the factory until it is first opened.
    applyState();
    // Not only on a font change: a section made before its page joined the
    // scaled window keeps the same font when the page becomes a root (the
    // application font already carries the factor), so it hears none.
    UIScale::track(this, [this, row] {
        m_layout->setSpacing(UIScale::px(this, 8));
        row->setSpacing(UIScale::px(this, 8));
        refreshLabel();
    });
}

void CollapsibleTileSection::setTitle(const QString& title)
{
    m_title = title;
    refreshLabel();
}

void CollapsibleTileSection::setIcon(std::optional<QString> symbol)
{
    m_icon = std::move(symbol);
    refreshLabel();
}

void CollapsibleTileSection::setSummary(const QString& summary, int alertLevel)
{
    // Repeated values stop here, before any font, text or tip is worked out again.
    if (summary == m_summary && alertLevel == m_alertLevel)
        return;
    m_summary = summary;
    m_alertLevel = alertLevel;
    refreshLabel();
    // The level also tints the row behind the header, which this widget paints itself.
    update();
}

void CollapsibleTileSection::setDot(std::optional<QColor> color)
{
    m_dot = color;
    refreshLabel();
}

// Reads the store and not m_collapsed, which is the state last applied and may lag behind until
// applyState() runs.
bool CollapsibleTileSection::isCollapsed() const
{
    return TileSectionState::isCollapsed(m_id);
}

void CollapsibleTileSection::setCollapsed(bool collapsed)
{
    TileSectionState::setCollapsed(m_id, collapsed);
    // The header has already switched its own display on a click, so it is brought into line with
    // the store even when nothing was written.
    applyState(); // also when the stored value did not change
}

// May be run any number of times: content is built only when there is none and deleted only when
// there is some, so a call that finds the state unchanged just refreshes the label.
void CollapsibleTileSection::applyState()
{
    m_collapsed = isCollapsed();
    m_header->setExpanded(!m_collapsed);
    if (m_collapsed && m_content) {
        m_layout->removeWidget(m_content);
        // Collapsing destroys the widgets instead of hiding them. What they hold only in
        // themselves, such as a scroll position, is lost, and the factory must be able to build
        // them again on each opening.
        delete m_content;
    } else if (!m_collapsed && !m_content && m_factory) {
        m_content = m_factory();
        // A factory may return null; the section then opens with nothing below its header, and the
        // next applyState() while open asks the factory again.
        if (m_content)
            m_layout->addWidget(m_content);
    }
    refreshLabel();
    update();
}

QString CollapsibleTileSection::shownSummary() const
{
    // The summary stands in for the hidden content, so an open section shows none.
    return m_collapsed && !m_summary.isEmpty() ? QStringLiteral("· ") + m_summary : QString();
}

bool CollapsibleTileSection::showsWarningSymbol() const
{
    return m_collapsed && !m_summary.isEmpty() && m_alertLevel >= 1;
}

QString CollapsibleTileSection::headerTip() const
{
    QString tip;
    // The label holds the title as PeerName::cut() returned it; where that differs from the full
    // title, the tip begins with the full one.
    if (m_titleLabel->text() != m_title)
        tip = m_title + QLatin1Char('\n');
    // Replaces the line above instead of adding to it, as this one has the full title too: "Title:
    // summary", then the hint on its own line.
    if (m_collapsed && !m_summary.isEmpty())
        tip = m_title + QStringLiteral(": ") + m_summary + QLatin1Char('\n');
    tip += m_collapsed ? L("Plokk on kokku pandud – klõps avab", "Section is collapsed – click to expand")
                       : L("Klõps paneb ploki kokku (näha jääb kokkuvõte)",
                           "Click to collapse the section (a summary stays visible)");
    const QString key = optionKeyText();
    tip += L(" · %1-klõps avab/sulgeb kõik plokid", " · %1-click expands/collapses all sections").arg(key);
    return tip;
}

QColor CollapsibleTileSection::rowBackground() const
{
    if (!m_collapsed)
        return Qt::transparent;
    // Level 2 and up is red, 1 is orange and lower levels a faint grey. An alert in an open
    // section doesn't tint the row.
    if (m_alertLevel >= 2)
        return KitColors::withAlpha(KitColors::red(), 0.16);
    if (m_alertLevel == 1)
        return KitColors::withAlpha(KitColors::orange(), 0.16);
    return KitColors::withAlpha(KitColors::secondary(palette()), 0.07);
}

void CollapsibleTileSection::refreshLabel()
{
    const QPalette& pal = palette();
    glyph(m_dotView)->set({}, m_dot.value_or(Qt::transparent), 9);
    m_dotView->setVisible(m_dot.has_value());
    glyph(m_iconView)->set(m_icon.value_or(QString()), KitColors::secondary(pal), 15);
    m_iconView->setVisible(m_icon.has_value());

    // The font is set before the title is cut, because the cut is measured with the label's font;
    // the other order would fit the title to the size of the previous state.
    m_titleLabel->setFont(m_collapsed ? UIScale::textFont(this, kCallout, QFont::DemiBold)
                                      : UIScale::textFont(this, 1.0, QFont::Bold));
    // A title may be a station's or a device's name: one line, as every peer's name.
    m_titleLabel->setText(PeerName::cut(this, m_titleLabel->font(), m_title));

    const QColor tint = KitColors::alert(m_alertLevel, pal);
    m_summaryView->setFont(UIScale::textFont(this, UIScale::kCaption));
    glyph(m_warnView)->set(QStringLiteral("exclamationmark.triangle.fill"), tint, 11);
    m_warnView->setVisible(showsWarningSymbol());
    // The 0 points go unused for text, whose size hint comes from the font set just above.
    glyph(m_summaryView)->set(shownSummary(), tint, 0);
    m_summaryView->setVisible(!shownSummary().isEmpty());

    m_header->setToolTip(KitLook::shownTip(headerTip()));
}

void CollapsibleTileSection::changeEvent(QEvent* event)
{
    // The glyphs keep the colours they were given and don't read the palette when painting, so new
    // colours have to be handed to them again.
    if (KitLook::takesColoursAnew(this, event))
        refreshLabel();
    QWidget::changeEvent(event);
}

void CollapsibleTileSection::paintEvent(QPaintEvent*)
{
    const QColor fill = rowBackground();
    // The transparent fill of an open section ends the paint here.
    if (fill.alpha() == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const double r = UIScale::pt(this, 6);
    // Covers the header's rectangle alone, in this widget's coordinates; the header is a child and
    // paints its hover fill and outline on top.
    p.drawRoundedRect(QRectF(m_header->geometry()), r, r);
}
