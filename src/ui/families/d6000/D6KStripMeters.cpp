/*
 * Turns one channel's readings into small widgets: level bars, battery texts, antenna and LQI
 * rows, an audio level, warning badges and a sync badge. Setters take raw values, and
 * D6KMeterRules turns most of them into a fraction, a text and a tone. Tones stay symbolic until
 * D6KColors::of() maps them to a colour. Missing readings travel as empty optionals down to the
 * bar, which then draws only its track. Fonts, spacings and fixed widths are set in
 * UIScale::track() callbacks, so those callbacks must capture what they need by value.
 */
#include "ui/families/d6000/D6KStripMeters.h"

#include "ui/kit/chrome/TileBackground.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// The caption-2 text of the rows and badges.
constexpr double kD6KSmallPt = 9;
constexpr double kD6KCaptionPt = 10;

/// A label of a fixed column width, at least as wide as `widest` in its font
/// (the desktop's fonts run wider than the column allows for).
QLabel* d6kFixedLabel(QWidget* parent, double widthPt, Qt::Alignment align, bool bold,
                      const QString& widest = {})
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    // `widest` arrives by reference, possibly to a temporary such as the default argument, so the
    // callback keeps its own copy of the string.
    UIScale::track(label, [label, widthPt, bold, widest] {
        QFont font = UIScale::font(label, kD6KSmallPt, bold ? QFont::Bold : QFont::Normal);
        label->setFont(font);
        // Measured in the font just set. If the column comes to 44 px and the widest text to 50,
        // the label becomes 52 px wide. An empty `widest` measures 0, which leaves the column
        // width in charge.
        label->setFixedWidth(
            std::max(UIScale::px(label, widthPt), QFontMetrics(font).horizontalAdvance(widest) + 2));
    });
    return label;
}

/// The label's text in the tone, worked out from the palette around it now
/// and again after every switch of the look.
void d6kSetTone(QLabel* label, D6KTone tone)
{
    // The callback holds the tone and not a finished colour, because the secondary tone depends on
    // the palette it is handed.
    KitLook::followInk(label, [tone](const QPalette& palette) { return D6KColors::of(tone, palette); });
}

} // namespace

QColor D6KColors::of(D6KTone tone, const QPalette& palette)
{
    // Only the secondary tone reads the palette. There is no default case, so a compiler that
    // checks enum switches can point out a tone added later.
    switch (tone) {
    case D6KTone::secondary: return KitColors::secondary(palette);
    case D6KTone::grey: return KitColors::grey();
    case D6KTone::green: return KitColors::green();
    case D6KTone::yellow: return KitColors::yellow();
    case D6KTone::orange: return KitColors::orange();
    case D6KTone::red: return KitColors::red();
    case D6KTone::blue: return KitColors::blue();
    }
    // Reached only with a value outside the enumerators; it falls back to the secondary colour.
    return KitColors::secondary(palette);
}

QColor D6KCardBackground::resolve()
{
    return TileBackground::resolve();
}

// ---- bar --------------------------------------------------------------------------------------------

D6KBar::D6KBar(double heightPt, QWidget* parent)
    : QWidget(parent)
    , m_heightPt(heightPt)
{
    // The bar takes spare width from its row, while its height stays at what sizeHint() gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void D6KBar::set(std::optional<double> fraction, D6KTone tone)
{
    // Two empty fractions compare equal, so repeating the same reading, or the same absence of
    // one, costs no repaint.
    if (fraction == m_fraction && tone == m_tone)
        return;
    m_fraction = fraction;
    m_tone = tone;
    update();
}

QSize D6KBar::sizeHint() const
{
    return {UIScale::px(this, 60), UIScale::px(this, m_heightPt)};
}

QSize D6KBar::minimumSizeHint() const
{
    return {UIScale::px(this, 20), UIScale::px(this, m_heightPt)};
}

void D6KBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath clip;
    const double radius = UIScale::pt(this, 2);
    clip.addRoundedRect(r, radius, radius);
    // The clip covers both fills below: the coloured part gets the rounded left corners, and a
    // fraction above 1 is cut off at the track's end.
    p.setClipPath(clip);
    p.fillRect(r, KitColors::withAlpha(KitColors::secondary(palette()), 0.15));
    // At a width of 200 px a fraction of 0.25 fills 50 px. No value and a fraction of 0 look the
    // same here, so the text beside the bar has to tell them apart.
    if (m_fraction)
        p.fillRect(QRectF(r.left(), r.top(), r.width() * *m_fraction, r.height()),
                   KitColors::withAlpha(D6KColors::of(m_tone, palette()), 0.85));
}

// ---- battery ----------------------------------------------------------------------------------------

D6KBattery::D6KBattery(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_icon = new BatteryIcon(std::nullopt, std::nullopt, false, 10, this);
    m_text = new QLabel(this);
    m_runtime = new QLabel(this);
    for (QLabel* label : {m_text, m_runtime}) {
        label->setTextFormat(Qt::PlainText);
        UIScale::track(label, [label] {
            QFont font = UIScale::font(label, kD6KCaptionPt);
            label->setFont(font);
        });
    }
    row->addWidget(m_icon);
    row->addWidget(m_text);
    row->addWidget(m_runtime);
    // The stretch takes the leftover width, so icon and texts stay together at the left when the
    // runtime is hidden.
    row->addStretch(1);
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 4)); });
    ShellTip::set(this, D6KMeterRules::batteryTip());
}

// The percentage drives both the icon and the text's tone, while the wording comes from the
// channel itself. The tone is set anew on each call because it changes with the charge.
void D6KBattery::setChannel(const D6KChannel& channel)
{
    const std::optional<qint64> percent = channel.batteryPercent();
    m_icon->setPercent(percent);
    m_text->setText(channel.batteryText());
    d6kSetTone(m_text, D6KMeterRules::batteryTone(percent));
    // An empty result hides the runtime label and clears its text, so no old runtime stays behind.
    const std::optional<QString> runtime = D6KMeterRules::runtimeShown(channel.txRuntime);
    m_runtime->setVisible(runtime.has_value());
    m_runtime->setText(runtime.value_or(QString()));
    d6kSetTone(m_runtime, D6KTone::secondary);
}

// Returns the charge text only, without the runtime.
QString D6KBattery::text() const
{
    return m_text->text();
}

// ---- RF row -----------------------------------------------------------------------------------------

D6KRFRow::D6KRFRow(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The order is fixed: setChannel() treats indexes 0 and 1 as the antennas and 2 as LQI.
    const QString names[3] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("LQI")};
    for (int i = 0; i < 3; ++i) {
        m_rows[i] = new QWidget(this);
        auto* row = new QHBoxLayout(m_rows[i]);
        row->setContentsMargins(0, 0, 0, 0);
        m_names[i] = d6kFixedLabel(m_rows[i], 22, Qt::AlignLeft, true);
        m_names[i]->setText(names[i]);
        m_bars[i] = new D6KBar(7, m_rows[i]);
        // The LQI row reserves room for a dBm text as well, so the three bars end at the same
        // place.
        m_values[i] = d6kFixedLabel(m_rows[i], 44, Qt::AlignRight, false, QStringLiteral("-100 dBm"));
        row->addWidget(m_names[i]);
        row->addWidget(m_bars[i], 1);
        row->addWidget(m_values[i]);
        // The row's pointer is copied into the callback, since the loop index is gone by the time
        // a later call would need it.
        UIScale::track(m_rows[i], [row, w = m_rows[i]] { row->setSpacing(UIScale::px(w, 6)); });
        column->addWidget(m_rows[i]);
    }
    UIScale::track(this, [this, column] { column->setSpacing(UIScale::px(this, 3)); });
    // This tip doesn't depend on readings, so it is set once; the antenna tips are renewed in
    // setChannel().
    ShellTip::set(m_rows[2], D6KMeterRules::lqiTip());
}

void D6KRFRow::setChannel(const D6KChannel& c)
{
    const std::optional<double> dbm[2] = {c.rf1Dbm, c.rf2Dbm};
    const bool peak[2] = {c.rf1Peak, c.rf2Peak};
    const bool active[2] = {c.div1, c.div2};
    // Covers the two antenna rows only; LQI follows separately because it has neither a peak nor
    // an active state.
    for (int i = 0; i < 2; ++i) {
        m_bars[i]->set(dbm[i] ? std::optional(D6KMeterRules::rfFraction(*dbm[i])) : std::nullopt,
                       D6KMeterRules::rfTone(dbm[i], peak[i]));
        m_values[i]->setText(D6KMeterRules::dbmText(dbm[i]));
        // An active antenna's name in the text colour, the other's in the secondary one.
        if (active[i])
            KitLook::followInk(m_names[i], {});
        else
            d6kSetTone(m_names[i], D6KTone::secondary);
        ShellTip::set(m_rows[i], D6KMeterRules::antennaTip(i == 0 ? QStringLiteral("A") : QStringLiteral("B"),
                                                           active[i], peak[i]));
    }
    const std::optional<qint64> p = D6KMeterRules::lqiPercent(c.lqi);
    // The bar wants 0 to 1, so 75 percent becomes 0.75. Without a percentage the tone has no
    // visible effect, as the bar draws no fill.
    m_bars[2]->set(p ? std::optional(double(*p) / 100.0) : std::nullopt,
                   p ? D6KMeterRules::lqiTone(*p) : D6KTone::secondary);
    m_values[2]->setText(D6KMeterRules::lqiText(c.lqi));
    d6kSetTone(m_names[2], D6KTone::secondary);
}

// ---- level meter ------------------------------------------------------------------------------------

D6KLevelMeter::D6KLevelMeter(double heightPt, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_bar = new D6KBar(heightPt, this);
    // As wide as the RF rows' numbers, so the bars above and below end together.
    m_value = d6kFixedLabel(this, 44, Qt::AlignRight, false, QStringLiteral("-100 dBm"));
    row->addWidget(m_bar, 1);
    row->addWidget(m_value);
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 6)); });
    set(std::nullopt, false);
}

// Bar, number and tip all come from the same reading, and the peak flag affects the tone and the
// tip but not the bar's length.
void D6KLevelMeter::set(std::optional<double> dbfs, bool peak)
{
    m_bar->set(dbfs ? std::optional(D6KMeterRules::levelFraction(*dbfs)) : std::nullopt,
               D6KMeterRules::levelTone(dbfs, peak));
    m_value->setText(D6KMeterRules::levelText(dbfs));
    ShellTip::set(this, D6KMeterRules::levelTip(dbfs, peak));
}

// ---- warnings ---------------------------------------------------------------------------------------

D6KWarnings::D6KWarnings(QWidget* parent)
    : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this] { m_row->setSpacing(UIScale::px(this, 4)); });
    // Matches the empty code list at the start: setWarnings() returns early for an empty list then
    // and would not hide the widget itself.
    setVisible(false);
}

// Every direct QLabel child counts as a badge, and setWarnings() deletes them all, so no other
// label may be placed directly in this widget.
QList<QLabel*> D6KWarnings::badges() const
{
    return findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

void D6KWarnings::setWarnings(const QStringList& codes)
{
    // The comparison includes the order, so the same codes in another order rebuild the badges.
    if (codes == m_codes)
        return;
    m_codes = codes;
    // The labels are deleted at once, so pointers obtained earlier from badges() are invalid after
    // a change of codes. Deleting a widget also takes it out of the layout.
    qDeleteAll(badges());
    for (const QString& code : codes) {
        auto* badge = new QLabel(label(code), this);
        badge->setTextFormat(Qt::PlainText);
        const QColor fill =
            KitColors::withAlpha(D6KWarningTable::isRed(code) ? KitColors::red() : KitColors::orange(), 0.85);
        UIScale::track(badge, [badge, fill] {
            badge->setFont(UIScale::font(badge, kD6KSmallPt, QFont::Bold));
            // The colour is written with its alpha (#AARRGGBB), as the plain name would lose the
            // transparency. Radius and padding are pixel numbers inside the text, so a new scale
            // needs the whole sheet written again.
            badge->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: %2px; "
                                                "padding: %3px %4px; }")
                                     .arg(fill.name(QColor::HexArgb))
                                     .arg(UIScale::px(badge, 3))
                                     .arg(UIScale::px(badge, 1))
                                     .arg(UIScale::px(badge, 5)));
        });
        ShellTip::set(badge, hint(code));
        m_row->addWidget(badge);
    }
    setVisible(!codes.isEmpty());
}

// ---- sync badge -------------------------------------------------------------------------------------

D6KSyncBadge::D6KSyncBadge(double fontPt, QWidget* parent)
    : QWidget(parent)
    , m_fontPt(fontPt)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVisible(false);
}

// Used for both measuring and painting, so the reserved width fits the drawn text.
QFont D6KSyncBadge::badgeFont() const
{
    return UIScale::font(this, m_fontPt, QFont::Bold);
}

void D6KSyncBadge::setChannel(const D6KChannel& channel)
{
    const bool differs = !channel.syncMismatches().isEmpty();
    // With nothing differing, the tip is cleared too.
    ShellTip::set(this, differs ? channel.syncMismatchText() : QString());
    if (differs != isVisible())
        setVisible(differs);
}

QSize D6KSyncBadge::sizeHint() const
{
    const QFontMetrics fm(badgeFont());
    const int h = fm.height();
    // Must leave room for what paintEvent() draws. With one pixel per point, a font height of 15
    // and a text 30 wide, the badge is 55 by 17; the text starts at 4 + 12 + 2 = 18 and ends at
    // 48, leaving 7 at the right.
    return {h + UIScale::px(this, 2) + fm.horizontalAdvance(QStringLiteral("SYNC")) + UIScale::px(this, 8),
            h + UIScale::px(this, 2)};
}

void D6KSyncBadge::changeEvent(QEvent* event)
{
    // The size hint is measured from a font, so the layout has to ask for it again after a font
    // change.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void D6KSyncBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::orange());
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    const QFont font = badgeFont();
    const QFontMetrics fm(font);
    const double pad = UIScale::pt(this, 4);
    const double symbol = fm.height() * 0.8;
    // Centred vertically: a symbol of 12 in a height of 17 starts at 2.5.
    SymbolGlyph::paint(p, QStringLiteral("arrow.triangle.2.circlepath"),
                       QRectF(pad, (height() - symbol) / 2, symbol, symbol), Qt::white);
    p.setFont(font);
    // The pen was switched off for the background's outline; without a new one the text would not
    // appear.
    p.setPen(Qt::white);
    // The rectangle reaches past the right edge, which does no harm to left-aligned text and keeps
    // it from being cut short by the rectangle.
    p.drawText(QRectF(pad + symbol + UIScale::pt(this, 2), 0, width(), height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SYNC"));
}
