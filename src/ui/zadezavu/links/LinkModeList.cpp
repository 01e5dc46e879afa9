/*
 * Builds a table of link modes in groups, with an optional "none" entry, a free-slot text and a
 * close button, and reports choices through the callbacks of its setup. The widgets are built
 * once, in the constructor; after that a change of hover or free slots goes through refreshRows(),
 * which works out the state of every row anew. Rows keep no hover logic of their own: they report
 * enter, leave and click to the list by mode id, and the list answers with setState() and
 * setHot(). The id -1 stands for the "none" entry, so no mode may use it.
 */
#include "ui/zadezavu/links/LinkModeList.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"
#include "zadezavu/shell/links/LinkModeActions.h"
#include "zadezavu/shell/links/LinkModeListRules.h"

#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

/// A text size of the design (13 = body text) in this widget's scale.
QFont fontPt(const QWidget* widget, double points, QFont::Weight weight = QFont::Normal)
{
    return UIScale::textFont(widget, points / 13.0, weight);
}

// Points, not pixels: the header layout, the rows' size hint and their painting share the gap and
// the side margin, so a change here moves all three.
constexpr double kGap = 6;
constexpr double kSide = 6;
constexpr double kHotGrowth = 0.04;

/// The "none" entry: a cross, the caller's title, the whole row clickable.
class LinkModeNoneEntry : public QWidget
{
public:
    LinkModeNoneEntry(LinkModeList* list, QString title, double font, QWidget* parent)
        : QWidget(parent)
        , m_list(list)
        , m_title(std::move(title))
        , m_font(font)
    {
        setObjectName(QStringLiteral("noneEntry"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(fontPt(this, m_font));
        // The fixed part is 6 + 6 at the sides, 14 for the cross and 6 behind it, 32 points in
        // all; the title's width comes from the scaled font and is already in pixels.
        return {UIScale::px(this, kSide * 2 + 14 + 6) + metrics.horizontalAdvance(m_title),
                metrics.height() + UIScale::px(this, 8)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        // The highlight follows the list's hover and not the widget's own, which is why
        // refreshRows() has to repaint this entry.
        if (m_list->hovered() == -1) {
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(KitLook::accent(this), 0.12));
            p.drawRoundedRect(QRectF(rect()), 5 * s, 5 * s);
        }
        const double mid = height() / 2.0;
        SymbolGlyph::paint(p, QStringLiteral("xmark.circle"), QRectF(kSide * s, mid - 7 * s, 14 * s, 14 * s),
                           KitLook::secondary(this));
        p.setFont(fontPt(this, m_font));
        p.setPen(palette().color(QPalette::WindowText));
        const double x = (kSide + 14 + 6) * s;
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   m_title);
    }
    void changeEvent(QEvent* event) override
    {
        // The size hint depends on the font's metrics, so the layout must ask for it again.
        if (event->type() == QEvent::FontChange)
            updateGeometry();
        QWidget::changeEvent(event);
    }
    void enterEvent(QEnterEvent*) override { m_list->enterRow(-1); }
    void leaveEvent(QEvent*) override { m_list->leaveRow(-1); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press that is dragged off the entry and let go outside picks nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_list->clickRow(-1);
    }

private:
    LinkModeList* m_list;
    QString m_title;
    double m_font;
};

// The size is tied to the interface scale through followText, and titles from the caller are shown
// literally, without markup.
QLabel* plainLabel(const QString& text, QWidget* parent, double points, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, points / 13.0, weight);
    return label;
}

} // namespace

// The setup must be stored before build(), which reads columns, modes and callbacks from it.
LinkModeList::LinkModeList(Setup setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("linkModeList"));
    build();
}

LinkModeList::~LinkModeList() = default;

void LinkModeList::build()
{
    const Columns& c = m_setup.columns;
    // Sizes set in code are set again whenever the scale settles or changes.
    QList<std::function<void()>> metrics;
    auto* column = new QVBoxLayout(this);
    // Holds the widget at the layout's size hint, so it resizes itself when the scale or a row's
    // hint changes and cannot be stretched by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    UIScale::trackLayout(this, column, 6, QMarginsF(10, 10, 10, 10));

    auto* title = new QHBoxLayout;
    UIScale::trackLayout(this, title, 12);
    title->addWidget(plainLabel(QStringLiteral("Link Mode"), this, 13, QFont::DemiBold));
    title->addStretch(1);
    // The label exists only with an RF channel; refreshRows() relies on this when it reads the
    // channel number behind a test of m_free alone.
    if (m_setup.rfChannelId) {
        m_free = plainLabel(QString(), this, 11);
        m_free->setObjectName(QStringLiteral("freeSlots"));
        KitLook::followSecondary(m_free);
        KitLook::setTip(m_free, LinkModeListRules::freeSlotsTip());
        title->addWidget(m_free);
    }
    if (m_setup.showClose) {
        m_close = new QPushButton(LinkModeListRules::closeText(), this);
        m_close->setObjectName(QStringLiteral("close"));
        connect(m_close, &QPushButton::clicked, this, [this] {
            if (m_setup.onClose)
                m_setup.onClose();
        });
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        // Escape goes through the button, so key and click share one path; without the close
        // button there is no shortcut either.
        connect(escape, &QShortcut::activated, m_close, &QPushButton::click);
        title->addWidget(m_close);
    }
    column->addLayout(title);

    // Needs both the title and the callback: an entry that could do nothing is not shown.
    if (m_setup.noneTitle && m_setup.onNone) {
        m_none = new LinkModeNoneEntry(this, *m_setup.noneTitle, c.font, this);
        KitLook::setTip(m_none, LinkModeListRules::noneTip());
        column->addWidget(m_none);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        column->addWidget(line);
    }

    auto* header = new QHBoxLayout;
    UIScale::trackLayout(this, header, kGap, QMarginsF(kSide, 0, kSide, 0));
    const QStringList titles = LinkModeListRules::columnTitles();
    const double widths[] = {c.name, c.latency, c.quality, c.range, c.usage, c.max, c.fits};
    // The seventh column, the fit count, makes sense only for a known RF channel. Titles and
    // widths are matched by index, so both must keep the order in which the rows paint.
    const int shown = m_setup.rfChannelId ? 7 : 6;
    for (int i = 0; i < shown; ++i) {
        // A title longer than its column (Estonian "Latentsus") ends in "…".
        auto* label = new ElidedLabel(titles[i], this);
        TextFit::allowShortening(label);
        UIScale::followText(label, 10 / 13.0, QFont::Bold);
        KitLook::followSecondary(label);
        // The width is captured by value, since the array is local and the function runs again on
        // later scale changes.
        metrics.append([this, label, width = widths[i]] { label->setFixedWidth(UIScale::px(this, width)); });
        // Only latency, column 1, is right-aligned, as in the rows.
        label->setAlignment((i == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (i == 5)
            KitLook::setTip(label, LinkModeListRules::maxTip());
        if (i == 6)
            KitLook::setTip(label, LinkModeListRules::fitsTip());
        m_header.append(label);
        header->addWidget(label);
    }
    column->addLayout(header);

    // The selection is passed along with the modes when the usable ones are picked. Modes are read
    // only here, so rows are neither added nor removed later.
    for (const LinkModeListRules::Group& group :
         LinkModeListRules::groups(LinkModeListRules::usable(m_setup.modes, m_setup.selection))) {
        QLabel* heading = plainLabel(group.title, this, 10, QFont::Bold);
        KitLook::followSecondary(heading);
        metrics.append([this, heading] { heading->setContentsMargins(0, UIScale::px(this, 3), 0, 0); });
        m_groupLabels.append(heading);
        column->addWidget(heading);
        // No gaps between the rows: the whole area takes the click.
        auto* rows = new QVBoxLayout;
        rows->setSpacing(0);
        for (const LinkMode& mode : group.modes) {
            auto* row = new LinkModeListRow(this, mode, this);
            m_rows.append(row);
            rows->addWidget(row);
        }
        column->addLayout(rows);
    }
    // The callback holds its own copy of the list, as the local one ends with build(); the labels
    // it points to are children of this widget.
    UIScale::track(this, [metrics] {
        for (const std::function<void()>& apply : metrics)
            apply();
    });
    // Rows have no selection, fit count or tip until this first pass.
    refreshRows();
}

void LinkModeList::setFreeSlots(std::optional<qint64> freeSlots)
{
    // An unchanged count would only repaint the rows and set their tips again.
    if (m_setup.freeSlots == freeSlots)
        return;
    m_setup.freeSlots = freeSlots;
    refreshRows();
}

// Derives everything from the setup and m_hovered, so it can be called at any time and in any
// order with the setters. It changes existing rows only and keeps their number and order.
void LinkModeList::refreshRows()
{
    const std::optional<qint64> rf = m_setup.rfChannelId;
    if (m_free) {
        m_free->setVisible(m_setup.freeSlots.has_value());
        m_free->setText(m_setup.freeSlots ? LinkModeListRules::freeSlotsText(*rf, *m_setup.freeSlots)
                                          : QString());
    }
    for (LinkModeListRow* row : m_rows) {
        const LinkMode& mode = row->mode();
        // An empty selection equals no id, so then no row is marked.
        const bool selected = m_setup.selection == mode.id;
        const std::optional<qint64> count = LinkModeListRules::fitCount(mode, rf, m_setup.freeSlots);
        const bool enabled = LinkModeListRules::enabled(selected, count);
        row->setState(selected, enabled, count, rf.has_value());
        // A disabled row is not shown hot, but m_hovered still names it: if slots become free
        // under a resting pointer, the next refresh lights the row without a new enter event.
        row->setHot(m_hovered == mode.id && enabled);
        KitLook::setTip(row, LinkModeListRules::rowTip(mode, m_setup.modes, m_setup.selection, enabled, rf,
                                                       m_setup.freeSlots));
    }
    if (m_none)
        m_none->update();
}

// Records the row even when it is disabled; refreshRows() decides whether that shows.
void LinkModeList::enterRow(qint64 id)
{
    m_hovered = id;
    refreshRows();
}

void LinkModeList::leaveRow(qint64 id)
{
    // The rule gets both the current hover and the row being left, because the two need not be the
    // same; when it returns the hover unchanged, nothing is redrawn.
    const std::optional<qint64> next = LinkModeListRules::afterLeave(m_hovered, id);
    if (next == m_hovered)
        return;
    m_hovered = next;
    refreshRows();
}

void LinkModeList::clickRow(qint64 id)
{
    // The "none" entry has no row to look up, so it is handled before the search by mode id.
    if (id == -1) {
        if (m_none && m_setup.onNone)
            m_setup.onNone();
        return;
    }
    const LinkModeListRow* target = row(id);
    // The check sits here and not in the row's mouse handler: a click on a disabled row arrives as
    // well and ends at this test.
    if (target && target->rowEnabled() && m_setup.onPick)
        m_setup.onPick(id);
}

// Returns null for an id without a row, which includes a mode left out when the rows were built.
LinkModeListRow* LinkModeList::row(qint64 modeId) const
{
    for (LinkModeListRow* row : m_rows)
        if (row->mode().id == modeId)
            return row;
    return nullptr;
}

// Ids in the order shown, group after group, disabled rows included.
QList<qint64> LinkModeList::rowIds() const
{
    QList<qint64> ids;
    for (const LinkModeListRow* row : m_rows)
        ids.append(row->mode().id);
    return ids;
}

QStringList LinkModeList::groupTitles() const
{
    QStringList titles;
    for (const QLabel* label : m_groupLabels)
        titles.append(label->text());
    return titles;
}

LinkModeListRow::LinkModeListRow(LinkModeList* list, const LinkMode& mode, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("mode%1").arg(mode.id));
    setAttribute(Qt::WA_Hover);
}

// Called on every refresh, even with equal values. Whether the fit column shows changes the width
// hint, hence updateGeometry() besides the repaint.
void LinkModeListRow::setState(bool selected, bool enabled, std::optional<qint64> fitCount, bool showsFits)
{
    m_selected = selected;
    m_enabled = enabled;
    m_showsFits = showsFits;
    // Without the fit column a row never counts as full.
    m_full = showsFits && LinkModeListRules::isFull(fitCount);
    m_fitText = LinkModeListRules::fitText(fitCount);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
}

void LinkModeListRow::setHot(bool hot)
{
    // refreshRows() calls this for each row on each pass; without the test every pass would start
    // another animation.
    if (m_hot == hot)
        return;
    m_hot = hot;
    if (hot)
        raise();
    auto* grow = new QVariantAnimation(this);
    // Starts from the present growth, not from 0 or 1: a pointer leaving at 0.6 starts the way
    // back at 0.6, without a jump.
    grow->setStartValue(m_grow);
    grow->setEndValue(hot ? 1.0 : 0.0);
    grow->setDuration(120);
    grow->setEasingCurve(QEasingCurve::OutCubic);
    connect(grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_grow = value.toDouble();
        update();
    });
    // The animation deletes itself at its end, so they do not pile up under the row.
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}

QSize LinkModeListRow::sizeHint() const
{
    const LinkModeList::Columns& c = m_list->setup().columns;
    // Six columns have five gaps between them; the fit column adds its width and a sixth gap.
    double points = kSide * 2 + c.name + c.latency + c.quality + c.range + c.usage + c.max + kGap * 5;
    if (m_showsFits)
        points += kGap + c.fits;
    const QFontMetrics metrics(fontPt(this, c.font));
    return {UIScale::px(this, points), metrics.height() + UIScale::px(this, 6)};
}

void LinkModeListRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    const LinkModeList::Columns& c = m_list->setup().columns;
    // Applies to everything painted below, so a row is faded as a whole.
    p.setOpacity(opacity());
    // Drawn within the part that a grown hot row fills, so it never clips.
    const QRectF full(rect());
    const QPointF centre = full.center();
    const double factor = 1.0 + kHotGrowth * m_grow;
    // Moving the centre to the origin and back makes the scaling grow the row evenly from its
    // middle.
    p.translate(centre);
    p.scale(factor, factor);
    p.translate(-centre);
    // At rest the box is narrower than the widget by the growth factor: in a row 416 wide it is
    // 400, with 8 free on each side, and fully hot 400 * 1.04 fills the 416.
    const QRectF box(centre.x() - full.width() / (2 * (1 + kHotGrowth)), full.top(),
                     full.width() / (1 + kHotGrowth), full.height());
    const QColor accent = KitLook::accent(this);
    const QColor ink = palette().color(QPalette::WindowText);
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    if (m_selected) {
        fill = KitColors::withAlpha(accent, m_hot ? 0.3 : 0.2);
        border = KitColors::withAlpha(accent, m_hot ? 0.8 : 0.45);
    } else if (m_hot) {
        fill = KitColors::withAlpha(ink, 0.09);
        border = KitColors::withAlpha(ink, 0.25);
    }
    // A row neither selected nor hot keeps its transparent colours and gets no outline.
    p.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    // Inset by half the pen, so the line of 1 stays within the box.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5 * s, 5 * s);

    const QFont regular = fontPt(this, c.font);
    QFont bold = fontPt(this, c.font, QFont::DemiBold);
    const double mid = box.center().y();
    int place = 0; // the texts come in one order on every paint
    // Each cell keeps to its column: a text wider than it ends in "…".
    const auto textIn = [&](double x, double w, const QString& text, Qt::Alignment align) {
        p.drawText(
            QRectF(x, box.top(), w, box.height()), align | Qt::AlignVCenter | Qt::TextSingleLine,
            TextFit::elided(this, place++, p.fontMetrics(), text, int(w), TextFit::Shortening::allowed));
    };
    double x = box.left() + kSide * s;
    // Mode
    p.setPen(ink);
    double nameX = x;
    if (m_selected) {
        SymbolGlyph::paint(p, QStringLiteral("checkmark"), QRectF(x, mid - 5 * s, 10 * s, 10 * s), accent);
        // The check mark uses 13 points of the name column itself, and the name's width shrinks by
        // as much, so the later columns stay where they are.
        nameX += 13 * s;
    }
    p.setFont(m_selected ? bold : regular);
    textIn(nameX, c.name * s - (nameX - x), LinkModeActions::compactName(m_mode), Qt::AlignLeft);
    x += (c.name + kGap) * s;
    // Latency
    p.setFont(regular);
    textIn(x, c.latency * s, AudioIODefaults::latencyText(m_mode.latencyMs), Qt::AlignRight);
    x += (c.latency + kGap) * s;
    // Codec
    textIn(x, c.quality * s, LinkModeListRules::codecText(m_mode), Qt::AlignLeft);
    x += (c.quality + kGap) * s;
    // Range
    p.setPen(Qt::NoPen);
    p.setBrush(LinkModeListRules::rangeColor(m_mode.range()));
    p.drawEllipse(QRectF(x, mid - 3.5 * s, 7 * s, 7 * s));
    p.setPen(ink);
    // The coloured dot of 7 and a gap of 4 come out of the range column, leaving the text the
    // rest.
    textIn(x + 11 * s, (c.range - 11) * s, LinkModeListRules::rangeText(m_mode), Qt::AlignLeft);
    x += (c.range + kGap) * s;
    // RF usage
    const QColor secondary = KitLook::secondary(this);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(secondary, 0.18));
    // The pale track is 40 points long and the share's text starts at 44; the coloured bar is laid
    // over it from the same left edge.
    p.drawRoundedRect(QRectF(x, mid - 3 * s, 40 * s, 6 * s), 2 * s, 2 * s);
    // The fill is in points like the track and is scaled here; at zero no bar is drawn, only the
    // track.
    if (const double w = LinkModeListRules::barFill(m_mode); w > 0) {
        p.setBrush(m_mode.color());
        p.drawRoundedRect(QRectF(x, mid - 3 * s, w * s, 6 * s), 2 * s, 2 * s);
    }
    p.setPen(secondary);
    // The percentage has its own size of 10, whatever font the columns ask for, so the regular
    // font is set again before the next column.
    p.setFont(fontPt(this, 10));
    textIn(x + 44 * s, (c.usage - 44) * s, AudioIODefaults::percentText(m_mode.slotSharePercent()),
           Qt::AlignLeft);
    x += (c.usage + kGap) * s;
    // Max
    p.setPen(ink);
    p.setFont(regular);
    textIn(x, c.max * s, LinkModeListRules::maxText(m_mode), Qt::AlignLeft);
    x += (c.max + kGap) * s;
    // Fits
    if (m_showsFits) {
        // A full mode stands out in red and bold; pen and font need no reset, as this is the last
        // text.
        if (m_full) {
            p.setPen(KitColors::red());
            p.setFont(bold);
        }
        textIn(x, c.fits * s, m_fitText, Qt::AlignLeft);
    }
}

void LinkModeListRow::changeEvent(QEvent* event)
{
    // The row's height comes from the font's metrics, so a new font needs a new size hint.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void LinkModeListRow::enterEvent(QEnterEvent*)
{
    m_list->enterRow(m_mode.id);
}

void LinkModeListRow::leaveEvent(QEvent*)
{
    m_list->leaveRow(m_mode.id);
}

void LinkModeListRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts as a click only when let go over the row; whether the mode may be picked is left to
    // clickRow().
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_list->clickRow(m_mode.id);
}
