/*
 * Builds the headers, row labels and highlight bands that surround the matrix cells. The hoverable
 * pieces fetch a HoverFlag from the MatrixHover given to their constructor, which must not be null
 * there, repaint when it changes and read it while painting. Number, name and interface labels
 * also report the pointer entering and leaving, so they light the same row or column in the other
 * widgets; the bands only listen. Widths come from MatrixGeometry in points, which keeps headers
 * and cells aligned at each scale. The section header also follows a HorizontalPin to stay as wide
 * as the visible area.
 */
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "zadezavu/shell/audioio/InterfaceDot.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/store/NetworkPorts.h"

#include <QColor>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr double kStepPadX = 6;
constexpr double kStepPadY = 2;
constexpr double kStepSpacing = 6;
constexpr double kNumberHeight = 18;
constexpr double kBandHeight = 20;
constexpr double kDot = 7;
constexpr double kInterfaceRowHeight = 22;

// A width of zero or less leaves the label at its natural width, as the section title needs. Plain
// text format keeps characters such as "<" in a caption from being read as markup.
QLabel* headerText(const QString& text, QWidget* parent, double widthPt, Qt::Alignment align, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    if (widthPt > 0)
        AudioIOLook::fixWidth(label, widthPt);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QWidget* headerGap(QWidget* parent, double widthPt)
{
    auto* gap = new QWidget(parent);
    AudioIOLook::fixWidth(gap, widthPt);
    return gap;
}

/// Redraws the view whenever the flag turns.
void redrawOn(HoverFlag* flag, QWidget* view)
{
    // The view is the connection's context object, so Qt drops the connection when the view is
    // destroyed and the lambda cannot run on a dead widget.
    QObject::connect(flag, &HoverFlag::onChanged, view, [view] { view->update(); });
}

} // namespace

// ---- FlowCaption -----------------------------------------------------------------------

FlowCaption::FlowCaption(QStringList steps, QWidget* parent)
    : QWidget(parent)
    , m_steps(std::move(steps))
{
    // With a fixed policy the layout gives exactly the size hint, which is the size paintEvent
    // counts on.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Adds up the same widths that paintEvent walks through, so the two must change together or the
// last step is cut off. At scale 1, with a font height of 14 and texts 40, 50 and 30 wide, the
// capsules take 52 + 62 + 42 and the two arrows 26 each: 208 in all, and 18 high.
QSize FlowCaption::sizeHint() const
{
    const QFont font = UIScale::textFont(this, UIScale::kCaption);
    const QFontMetricsF fm(font);
    const double pad = UIScale::pt(this, kStepPadX);
    const double gap = UIScale::pt(this, kStepSpacing);
    const double arrow = fm.height();
    double width = 0;
    for (int i = 0; i < m_steps.size(); ++i) {
        if (i > 0)
            width += gap + arrow + gap;
        width += fm.horizontalAdvance(m_steps[i]) + 2 * pad;
    }
    // Rounding up keeps a fractional width from clipping the last capsule.
    return QSize(int(std::ceil(width)), int(std::ceil(fm.height() + 2 * UIScale::pt(this, kStepPadY))));
}

void FlowCaption::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = UIScale::textFont(this, UIScale::kCaption);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double pad = UIScale::pt(this, kStepPadX);
    const double gap = UIScale::pt(this, kStepSpacing);
    const double h = height();
    const double arrow = fm.height();
    const QColor capsule = KitColors::withAlpha(KitLook::accent(this), 0.12);
    const QColor text = palette().color(QPalette::WindowText);
    double x = 0;
    for (int i = 0; i < m_steps.size(); ++i) {
        // An arrow stands only between steps, so a single step has none and an empty list draws
        // nothing.
        if (i > 0) {
            x += gap;
            const QRectF box(x, (h - arrow) / 2, arrow, arrow);
            SymbolGlyph::paint(p, QStringLiteral("arrow.right"), box, KitLook::secondary(this));
            x += arrow + gap;
        }
        const double w = fm.horizontalAdvance(m_steps[i]) + 2 * pad;
        const QRectF pill(x, 0, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(capsule);
        // A radius of half the height turns the ends into half circles.
        p.drawRoundedRect(pill, h / 2, h / 2);
        p.setPen(text);
        p.drawText(pill, Qt::AlignCenter, m_steps[i]);
        x += w;
    }
}

// ---- ChannelNumberLabel ----------------------------------------------------------------

ChannelNumberLabel::ChannelNumberLabel(qsizetype index, const QString& prefix, MatrixHover* hover,
                                       QWidget* parent)
    : QWidget(parent)
    , m_index(index)
    , m_hover(hover)
    , m_flag(hover->cols().flag(index))
{
    // The index counts from 0 because it is also the key of the column flag, while the shown
    // number is one higher: index 4 reads 5 in both the tip and the label.
    AudioIOLook::fixSize(this, MatrixGeometry::kPitch, kNumberHeight);
    KitLook::setTip(this, prefix + u' ' + QString::number(index + 1));
    redrawOn(m_flag, this);
}

bool ChannelNumberLabel::lit() const
{
    return m_flag->on();
}

void ChannelNumberLabel::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter p(this);
    const bool on = lit();
    if (on)
        p.fillRect(rect(), AudioIOLook::hoverBand(this));
    // The widget has a fixed size, so the change of font on hover does not push the neighbouring
    // numbers aside.
    p.setFont(on ? UIScale::textFont(this, AudioIOLook::kCallout, QFont::Black)
                 : UIScale::textFont(this, UIScale::kCaption, QFont::Bold));
    p.setPen(on ? KitLook::accent(this) : palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, QString::number(m_index + 1));
}

// The index is passed as the column key, the same key the cells use in MatrixCellSpec::col, so
// hovering a number lights the cells below it.
void ChannelNumberLabel::enterEvent(QEnterEvent* event)
{
    if (m_hover)
        m_hover->enterColumn(m_index);
    QWidget::enterEvent(event);
}

void ChannelNumberLabel::leaveEvent(QEvent* event)
{
    if (m_hover)
        m_hover->leaveColumn(m_index);
    QWidget::leaveEvent(event);
}

// ---- MatrixSectionHeader ---------------------------------------------------------------

MatrixSectionHeader::MatrixSectionHeader(const QString& title, const QStringList& steps, qsizetype count,
                                         const QString& prefix, MatrixHover* hover, HorizontalPin* pin,
                                         QWidget* parent)
    : QWidget(parent)
    , m_pin(pin)
{
    setObjectName(QStringLiteral("matrixSectionHeader"));
    // The header stays in view while the rows scroll, so it needs an opaque background to keep
    // them from showing through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* column = new QVBoxLayout(this);
    AudioIOLook::fixLayout(this, column, 0, 6, 0, 6, 6);

    m_titleRow = new QWidget(this);
    auto* titleLine = new QHBoxLayout(m_titleRow);
    AudioIOLook::fixLayout(m_titleRow, titleLine, 0, 0, 0, 0, 14);
    m_title = headerText(title, m_titleRow, 0, Qt::AlignLeft, false);
    AudioIOLook::fixFont(m_title, AudioIOLook::kTitle3, QFont::Bold);
    titleLine->addWidget(m_title);
    titleLine->addWidget(new FlowCaption(steps, m_titleRow));
    titleLine->addStretch(1);
    // Only the title row is wrapped with the pin. The numbers are added to the column directly,
    // because they have to move sideways together with the cells.
    column->addWidget(new PinnedToViewport(m_titleRow, pin, this));

    auto* numbers = new QWidget(this);
    auto* numberLine = new QHBoxLayout(numbers);
    // Any margin or spacing here would add up along the row: with a spacing of 6, the fourth
    // number would already sit 18 pixels off its column.
    numberLine->setContentsMargins(0, 0, 0, 0);
    numberLine->setSpacing(0);
    QLabel* heading = headerText(L("Audio kanal", "Audio channel"), numbers, MatrixGeometry::kLabelColumn,
                                 Qt::AlignRight, true);
    KitLook::setTip(heading, L("Baasjaama kanalinumbrid – rida jääb kerimisel üles nähtavaks.",
                               "Base station channel numbers – the row stays visible while scrolling."));
    numberLine->addWidget(heading);
    // The numbers are as wide as the column pitch, so the first one starts
    // where the first cell's square does.
    numberLine->addWidget(headerGap(
        numbers, (MatrixGeometry::kSpacing * 2 - MatrixGeometry::kPitch + MatrixGeometry::kCell) / 2));
    for (qsizetype i = 0; i < count; ++i) {
        auto* number = new ChannelNumberLabel(i, prefix, hover, numbers);
        m_numbers.append(number);
        numberLine->addWidget(number);
    }
    numberLine->addStretch(1);
    column->addWidget(numbers);
    UIScale::track(this, [this] { fitWidth(); });
    // The pin is optional; without one the header keeps the width of its own columns.
    if (m_pin) {
        connect(m_pin, &HorizontalPin::xChanged, this, &MatrixSectionHeader::fitWidth);
        connect(m_pin, &HorizontalPin::widthChanged, this, &MatrixSectionHeader::fitWidth);
    }
}

int MatrixSectionHeader::frameWidth() const
{
    return UIScale::px(this, MatrixGeometry::headerWidth(m_numbers.size()));
}

// Takes the larger of the columns' width and the right edge of the visible area, so the background
// and bottom line reach that edge however far the view is scrolled. With columns 900 wide and a
// viewport of 800 scrolled to 300, the edge is at 1100 and the header grows to 1100; scrolled back
// to 0, it returns to 900.
void MatrixSectionHeader::fitWidth()
{
    const int visibleRight = m_pin ? int(std::lround(m_pin->x() + m_pin->width())) : 0;
    const int width = std::max(frameWidth(), visibleRight);
    // setFixedWidth sets both the minimum and the maximum, so both are compared. Skipping an
    // unchanged width avoids a new layout pass on each scroll step.
    if (width != minimumWidth() || width != maximumWidth())
        setFixedWidth(width);
}

void MatrixSectionHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is already filled by Qt before this runs, so only the one-pixel line at the
    // bottom is left to draw.
    p.fillRect(QRect(0, height() - 1, width(), 1), palette().color(QPalette::Mid));
}

// ---- ColumnBand and DeviceColumnsHeader ------------------------------------------------

ColumnBand::ColumnBand(qsizetype index, MatrixHover* hover, QWidget* parent)
    : QWidget(parent)
    , m_flag(hover->cols().flag(index))
{
    // The band only displays the highlight, so pointer events pass through it to the widget
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AudioIOLook::fixSize(this, MatrixGeometry::kPitch, kBandHeight);
    redrawOn(m_flag, this);
}

bool ColumnBand::lit() const
{
    return m_flag->on();
}

void ColumnBand::paintEvent(QPaintEvent*)
{
    if (!lit())
        return;
    QPainter p(this);
    p.fillRect(rect(), AudioIOLook::hoverBand(this));
}

DeviceColumnsHeader::DeviceColumnsHeader(qsizetype count, MatrixHover* hover, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("deviceColumnsHeader"));
    auto* line = new QHBoxLayout(this);
    AudioIOLook::fixLayout(this, line, 0, 8, 0, 0, 0);
    line->addWidget(headerText(L("Mobiilseade", "Mobile device"), this, MatrixGeometry::kNameHeading,
                               Qt::AlignLeft, true));
    line->addWidget(headerGap(this, MatrixGeometry::kSpacing));
    QLabel* rf = headerText(QStringLiteral("RF"), this, MatrixGeometry::kRFHeading, Qt::AlignHCenter, true);
    KitLook::setTip(rf,
                    L("Seadme RF Channel. Klõps badge'il pakub teisaldamist teisele RF Channelile.",
                      "The device's RF Channel. Click the badge to move the device to another RF Channel."));
    line->addWidget(rf);
    line->addWidget(headerGap(this, MatrixGeometry::kSpacing));
    line->addWidget(headerText(QStringLiteral("Audio Link Mode"), this, MatrixGeometry::kModeHeading,
                               Qt::AlignLeft, true));
    // The same gap expression as before the first number in MatrixSectionHeader. The two must
    // change together, or the bands and the numbers no longer line up.
    line->addWidget(
        headerGap(this, (MatrixGeometry::kSpacing * 2 - MatrixGeometry::kPitch + MatrixGeometry::kCell) / 2));
    // The bands use the keys 0 to count - 1, like the channel numbers, so both light up for the
    // same column.
    for (qsizetype i = 0; i < count; ++i) {
        auto* band = new ColumnBand(i, hover, this);
        m_bands.append(band);
        line->addWidget(band);
    }
    line->addStretch(1);
}

// ---- RowBand ---------------------------------------------------------------------------

RowBand::RowBand(qint64 row, MatrixHover* hover, std::optional<IEMGroupHover> group, QWidget* parent)
    : QWidget(parent)
    , m_rowFlag(hover->rows().flag(row))
{
    redrawOn(m_rowFlag, this);
    // Goes through setGroup so that the group's flag is connected in one place, for the first
    // group and for later ones.
    setGroup(std::move(group));
}

// The old link is cut first, or the band would go on redrawing for a group it has left; on the
// first call the link is empty and disconnect does nothing. Without a group or a tracker the group
// flag stays null and the band follows its row alone. The final update is needed because the
// colour can change without any flag turning.
void RowBand::setGroup(std::optional<IEMGroupHover> group)
{
    QObject::disconnect(m_groupLink);
    m_groupFlag = nullptr;
    m_group = std::move(group);
    if (m_group && m_group->tracker) {
        m_groupFlag = m_group->tracker->flag(m_group->link);
        m_groupLink = connect(m_groupFlag, &HoverFlag::onChanged, this, [this] { update(); });
    }
    update();
}

QColor RowBand::fill() const
{
    // The group's colour wins over the row's band when both are lit. setGroup sets m_groupFlag
    // only when m_group holds a value, so the flag check also covers the access to m_group.
    if (m_groupFlag && m_groupFlag->on())
        return KitColors::withAlpha(m_group->color, 0.16);
    if (m_rowFlag->on())
        return AudioIOLook::hoverBand(this);
    return Qt::transparent;
}

void RowBand::paintEvent(QPaintEvent*)
{
    const QColor c = fill();
    // With neither flag lit nothing is painted, and the background behind the band stays visible.
    if (c.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), c);
}

// ---- AudioIONameCell -------------------------------------------------------------------

AudioIONameCell::AudioIONameCell(const MobileDevice& device, MatrixHover* hover, bool trailing,
                                 std::optional<double> widthPt, QWidget* parent)
    : QWidget(parent)
    , m_row(device.id)
    , m_text(device.name())
    , m_trailing(trailing)
    , m_hover(hover)
    , m_flag(hover->rows().flag(device.id))
{
    // An explicit width takes precedence; otherwise the trailing flag chooses between the two
    // standard widths.
    const double width =
        widthPt.value_or(trailing ? MatrixGeometry::kTrailingName : MatrixGeometry::kNameHeading);
    AudioIOLook::fixWidth(this, width);
    // The name is painted by hand and gives the layout no size hint, so the text height is set as
    // a minimum and follows the scale.
    UIScale::track(this, [this] { setMinimumHeight(QFontMetrics(textFont()).height()); });
    KitLook::setTip(this, m_text + QStringLiteral(" · ") + device.type() + u' ' + device.serial());
    redrawOn(m_flag, this);
}

bool AudioIONameCell::lit() const
{
    return m_flag->on();
}

QColor AudioIONameCell::textColor() const
{
    // Hover is tested first, so a lit trailing name takes the accent colour too.
    if (lit())
        return KitLook::accent(this);
    return m_trailing ? KitLook::secondary(this) : palette().color(QPalette::WindowText);
}

QFont AudioIONameCell::textFont() const
{
    return UIScale::textFont(this, m_trailing ? UIScale::kCaption : 1.0, lit() ? QFont::Bold : QFont::Normal);
}

void AudioIONameCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont font = textFont();
    p.setFont(font);
    p.setPen(textColor());
    // The text is shortened with the metrics of the font in use. Bold is usually wider, so a name
    // that just fits may be elided while its row is lit.
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
               TextFit::elided(this, 0, QFontMetrics(font), m_text, width()));
}

void AudioIONameCell::enterEvent(QEnterEvent* event)
{
    if (m_hover)
        m_hover->enterRow(m_row);
    QWidget::enterEvent(event);
}

void AudioIONameCell::leaveEvent(QEvent* event)
{
    if (m_hover)
        m_hover->leaveRow(m_row);
    QWidget::leaveEvent(event);
}

// ---- InterfaceRowLabel -----------------------------------------------------------------

InterfaceRowLabel::InterfaceRowLabel(const StationRead& store, const QString& source, const QString& label,
                                     qint64 row, MatrixHover* hover, QWidget* parent)
    : QWidget(parent)
    , m_source(source)
    , m_label(label)
    , m_row(row)
    , m_hover(hover)
    , m_flag(hover->rows().flag(row))
{
    AudioIOLook::fixSize(this, MatrixGeometry::kLabelColumn, kInterfaceRowHeight);
    redrawOn(m_flag, this);
    // Fills m_present and m_dot before the first paint, which reads both.
    refresh(store);
}

// The store is used only during this call and not kept. The label therefore shows the state of the
// last refresh, and its owner has to call this again after a store change.
void InterfaceRowLabel::refresh(const StationRead& store)
{
    m_present = NetworkPorts::interfacePresent(store, m_source);
    m_dot = interfaceDot(store, m_source, m_label);
    // Why an interface cannot be used is shown whatever the tooltip setting.
    if (m_present)
        KitLook::setTip(this, m_dot.text);
    else
        setToolTip(KitLook::plainTip(m_dot.text));
    update();
}

QColor InterfaceRowLabel::dotColor() const
{
    return AudioIOLook::dotColor(this, m_dot);
}

bool InterfaceRowLabel::lit() const
{
    return m_flag->on();
}

// An interface that is not present keeps the secondary colour even while its row is hovered; only
// the bold weight then shows the hover.
QColor InterfaceRowLabel::labelColor() const
{
    if (!m_present)
        return KitLook::secondary(this);
    return lit() ? KitLook::accent(this) : palette().color(QPalette::WindowText);
}

void InterfaceRowLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so it dims the text and the dot alike.
    p.setOpacity(drawOpacity());
    const QFont font = UIScale::textFont(this, 1.0, lit() ? QFont::Bold : QFont::Normal);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double textWidth = fm.horizontalAdvance(m_label);
    const double dot = UIScale::pt(this, kDot);
    const double right = width();
    // The text ends at the right edge and the dot sits 6 pt to its left. At scale 1, with a label
    // 120 wide and text 50 wide, the text starts at 70 and the 7 pt dot covers 57 to 64.
    const double textLeft = right - textWidth;
    p.setPen(labelColor());
    // The extra pixel of width leaves room for rounding, so the last letter is not clipped.
    p.drawText(QRectF(textLeft, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    p.setPen(Qt::NoPen);
    p.setBrush(dotColor());
    p.drawEllipse(QRectF(textLeft - UIScale::pt(this, 6) - dot, (height() - dot) / 2, dot, dot));
}

// Reports the row under the same key as its flag, so the label lights itself through the hover
// object and not directly.
void InterfaceRowLabel::enterEvent(QEnterEvent* event)
{
    if (m_hover)
        m_hover->enterRow(m_row);
    QWidget::enterEvent(event);
}

void InterfaceRowLabel::leaveEvent(QEvent* event)
{
    if (m_hover)
        m_hover->leaveRow(m_row);
    QWidget::leaveEvent(event);
}
