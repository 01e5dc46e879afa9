/*
 * Shows one device setting in a table cell and lets the user change it there. setDevice() stores a
 * copy of the device, picks a form from the key, the value and the parameter's description, and
 * fills either the face or the low-cut menu; the other methods branch on that form. A click goes
 * through activate() to a menu, a fader popover or a direct toggle, and all of them end in
 * write(). write() leaves the stored device as it is, so a new value appears here with the next
 * setDevice().
 */
#include "ui/zadezavu/devices/InlineParam.h"

#include "ui/kit/scale/KitText.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/controls/PopoverChoiceMenu.h"
#include "ui/kit/controls/ValueSlider.h"
#include "ui/kit/glyphs/LowCutGlyph.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/SizeHintMemo.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/devices/PopoverTitle.h"
#include "zadezavu/shell/devices/InlineParamTexts.h"
#include "zadezavu/store/DeviceFieldWrites.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr double kMinCellWidth = 34;
// The text starts one point below this frame whether or not an icon is drawn, so texts in
// neighbouring cells stay level. sizeHint() and paintEvent() must both count that extra point.
constexpr double kIconHeight = 13;
constexpr double kTextPoints = 9;
} // namespace

/// The face of a cell: the key's icon in a 13-point frame above the text,
/// both in the accent colour when highlighted.
class InlineParamFace : public QAbstractButton
{
public:
    // What to draw in the icon frame. A set balance wins over the symbol; with neither, the frame
    // stays blank but keeps its height.
    struct Icon
    {
        QString symbol;        ///< SymbolGlyph name; empty for none
        double points = 11;    ///< symbol size
        bool autoMark = false; ///< the "A" of automatic line selection
        // When set, a balance knob at this value is painted in place of the symbol.
        std::optional<double> balance;
    };

    explicit InlineParamFace(QWidget* parent)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    // Replaces icon, text and highlight together, so the three never come from different devices.
    void setContent(Icon icon, QString text, bool highlighted)
    {
        m_icon = std::move(icon);
        setText(std::move(text));
        m_highlighted = highlighted;
        // The remembered hint belongs to the old text. It has to go before updateGeometry(), or
        // the layout would be answered with the old width.
        m_hint.forget();
        updateGeometry();
        update();
    }
    [[nodiscard]] bool highlighted() const { return m_highlighted; }
    QSize sizeHint() const override
    {
        // The width is the text's, rounded up plus 2 pixels, but not below the minimum cell width.
        // Where a point is a pixel, a text 40.3 wide gives 41 + 2 = 43, and one 20 wide gives 34.
        return m_hint.get(this, [this]() -> QSize {
            const QFontMetricsF metrics(textFont());
            const double width = std::max(UIScale::px(this, kMinCellWidth),
                                          int(std::ceil(metrics.horizontalAdvance(text()))) + 2);
            return {int(width), UIScale::px(this, kIconHeight + 1) + int(std::ceil(metrics.height()))};
        });
    }

protected:
    bool event(QEvent* event) override
    {
        // Apart from forget() in setContent(), this is how the memo learns of changes to the face,
        // so every event is passed to it before the button handles it.
        m_hint.hear(event);
        return QAbstractButton::event(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        // The highlight replaces the text colour for icon and text alike; the disabled check below
        // comes later so that it overrides the accent too.
        QColor color = m_highlighted ? KitLook::accent(this) : palette().color(QPalette::WindowText);
        // Disabled (or beneath a sheet) as a label is: in the palette's disabled text.
        if (!isEnabled())
            color = palette().color(QPalette::Disabled, QPalette::WindowText);
        const QRectF iconBox(0, 0, width(), kIconHeight * s);
        if (m_icon.balance) {
            BalanceKnob::paintKnob(p, iconBox.center(), s, *m_icon.balance, color);
        } else if (!m_icon.symbol.isEmpty()) {
            const double side = m_icon.points * s;
            double left = (width() - side) / 2;
            QFont mark = UIScale::font(this, 7, QFont::Bold);
            mark.setPointSizeF(7 * s); // the small "A" may go below the text floor
            // Includes one scaled point of gap before the letter, and is 0 without the mark, so
            // the lines below need no second case.
            const double markWidth = m_icon.autoMark ? QFontMetricsF(mark).horizontalAdvance(u'A') + s : 0;
            // Centres symbol and mark as a pair. In a width of 40 at scale 1, a side of 11 and a
            // mark width of 6 give 14.5 - 3 = 11.5; the pair then spans 11.5 to 28.5, with 20 as
            // its middle.
            left -= markWidth / 2;
            SymbolGlyph::paint(p, m_icon.symbol, QRectF(left, iconBox.center().y() - side / 2, side, side),
                               color);
            if (m_icon.autoMark) {
                p.setFont(mark);
                p.setPen(color);
                // The box is a little wider than the letter; left alignment keeps the "A" one
                // point from the symbol all the same.
                p.drawText(QRectF(left + side + s, 0, markWidth + 2 * s, iconBox.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("A"));
            }
        }
        p.setFont(textFont());
        p.setPen(color);
        p.drawText(QRectF(0, iconBox.bottom() + s, width(), height() - iconBox.bottom() - s),
                   Qt::AlignHCenter | Qt::AlignTop, text());
    }

private:
    // Used for both measuring and painting, so the hint fits the text that is drawn.
    [[nodiscard]] QFont textFont() const { return UIScale::font(this, kTextPoints); }

    Icon m_icon;
    bool m_highlighted = false;
    SizeHintMemo m_hint;
};

// With null writes the store handle is null as well, and setDevice() then asks for no read-only
// reason. The cell starts as a placeholder until the first setDevice().
InlineParam::InlineParam(StationWrites* writes, const QString& key, QWidget* parent, const QString& icon)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_key(key)
    , m_icon(icon)
{
    setObjectName(QStringLiteral("param_") + key);
    // The cell places its one shown part itself (place()): a layout for it
    // would cost every row of a table one more layout to build and run.
    m_face = new InlineParamFace(this);
    connect(m_face, &QAbstractButton::clicked, this, &InlineParam::activate);
    // Only the fader is a popover: a choice is a menu, a toggle writes at once.
    PopoverOpener::mark(this, [this] {
        if (m_form == Form::slider)
            openFader();
    });
    // These two parts exist for this key alone. setDevice() picks Form::lowCut for the same key
    // only, which is why code under that form uses both pointers without a null check.
    if (key == QLatin1String("micLowCutHz")) {
        m_lowCutGlyph = new LowCutGlyph;
        m_lowCutMenu = new PopoverChoiceMenu(m_lowCutGlyph, this);
        connect(m_lowCutMenu, &PopoverChoiceMenu::selected, this, &InlineParam::choose);
    }
    // The width is fixed to the size hint, so a change of content must be followed by
    // updateGeometry() to reach the table.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

InlineParam::~InlineParam()
{
    // Both popups delete themselves on closing and their QPointers then turn null, so this reaches
    // only one that still exists.
    if (m_popover)
        m_popover->deleteLater();
    if (m_menu)
        m_menu->deleteLater();
}

// Reads the copy taken by the last setDevice(), not the store. A key missing from the device's
// JSON gives no value, which makes the cell a placeholder.
std::optional<JSONValue> InlineParam::value() const
{
    return m_device.json[m_key];
}

QString InlineParam::iconName() const
{
    // The one symbol that depends on the value: "Line" gives the connector, while anything else,
    // "Auto" and a missing value included, gives the microphone. The "A" for "Auto" is added in
    // setDevice().
    if (m_key == QLatin1String("micLineSelection")) {
        const std::optional<JSONValue> line = m_device.json["micLineSelection"];
        return line && line->stringValue() == std::optional<QString>(QStringLiteral("Line"))
                   ? QStringLiteral("cable.connector")
                   : QStringLiteral("mic");
    }
    if (m_key == QLatin1String("micPreampGain"))
        return QStringLiteral("arrowtriangle.right");
    if (m_key == QLatin1String("cableEmulation"))
        return QStringLiteral("point.topleft.down.to.point.bottomright.curvepath");
    if (m_key == QLatin1String("micTestToneEnabled"))
        return QStringLiteral("waveform");
    if (m_key == QLatin1String("commandBehavior"))
        return QStringLiteral("button.programmable");
    return m_icon;
}

// Rebuilds the cell from this device. The form is settled first, because visibility, content,
// enabling and placing below all depend on it.
void InlineParam::setDevice(const MobileDevice& device)
{
    m_device = device;
    const std::optional<JSONValue> current = value();
    // Looked up again for each device, since the description is derived from the device's JSON as
    // well as the key.
    m_spec = Params::spec(m_key, device.json);
    // Both are required here, so the later cases may dereference current and m_spec without
    // testing them again.
    if (!current || !m_spec) {
        m_form = Form::placeholder;
    } else {
        switch (m_spec->kind.which()) {
        case ParamKind::Case::slider: m_form = Form::slider; break;
        case ParamKind::Case::choice:
            // The low cut is an ordinary choice in its description; only the key sends it to its
            // own form with the glyph and list.
            m_form = m_key == QLatin1String("micLowCutHz") ? Form::lowCut : Form::choice;
            break;
        case ParamKind::Case::toggle: m_form = Form::toggle; break;
        // A described value of another kind is still shown as text, but its face is disabled and
        // activate() does nothing for it.
        default: m_form = Form::plain;
        }
    }

    InlineParamFace::Icon icon;
    icon.symbol = iconName();
    icon.points = m_key == QLatin1String("micPreampGain") ? 10 : 11;
    // For "Auto" the face shows the microphone with an "A"; for "Line" it shows the connector
    // without one.
    icon.autoMark = m_key == QLatin1String("micLineSelection") && current &&
                    current->stringValue() == std::optional<QString>(QStringLiteral("Auto"));
    if (m_key == QLatin1String("headphoneBalance"))
        icon.balance = InlineParamTexts::number(current);
    // Used by the slider and choice forms. A toggle is highlighted by being on instead, and a
    // plain value is not highlighted.
    const bool highlighted = InlineParamTexts::isUnusual(m_key, current);
    // Goes into the tips of the choice and low-cut forms. It does not disable the cell.
    const std::optional<QString> reason = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;

    // Exactly one of face and low-cut menu is visible. A placeholder keeps its empty face, which
    // place() shrinks to a line.
    m_face->setVisible(m_form != Form::lowCut);
    if (m_lowCutMenu)
        m_lowCutMenu->setVisible(m_form == Form::lowCut);
    switch (m_form) {
    case Form::placeholder:
        // Clears what an earlier device left, as the same cell is refilled by later calls.
        m_face->setContent({}, QString(), false);
        m_face->setEnabled(false);
        KitLook::setTip(m_face, QString());
        break;
    case Form::slider: {
        const double v = InlineParamTexts::number(current);
        const SliderRange range = *m_spec->kind.sliderRange();
        // The balance has its own wording, such as "L 30"; other sliders show the number with the
        // unit of their range.
        const QString text = m_key == QLatin1String("headphoneBalance")
                                 ? FaderStyle::balanceText(v)
                                 : InlineParamTexts::numberText(v, range.unit);
        m_face->setContent(icon, text, highlighted);
        KitLook::setTip(m_face, InlineParamTexts::sliderTip(*m_spec, text));
        break;
    }
    case Form::choice: {
        const QString label = Params::choiceLabel(m_spec->kind.choices(), current);
        m_face->setContent(icon, InlineParamTexts::shortLabel(m_key, label, current), highlighted);
        KitLook::setTip(m_face, InlineParamTexts::choiceTip(*m_spec, device, current, reason));
        break;
    }
    case Form::lowCut: {
        const InlineParamTexts::LowCut cut = InlineParamTexts::lowCut(device, current);
        // The glyph is brought to its new value and size first, because place() at the end reads
        // the size hint of the menu that holds it.
        m_lowCutGlyph->setValue(cut.hz, cut.off);
        m_lowCutGlyph->adjustSize();
        m_lowCutMenu->setTitle(QStringLiteral("Low cut – ") + device.name());
        QList<PopoverChoiceItem> items;
        const QList<Choice>& choices = m_spec->kind.choices();
        // A row's id is its index in the choices, the number choose() receives when the row is
        // picked. The rows must therefore keep the order of the list; the last field ticks the
        // current value.
        for (int i = 0; i < choices.size(); ++i)
            items.append({i, choices[i].label, choices[i].value == *current});
        m_lowCutMenu->setItems(items);
        KitLook::setTip(m_lowCutMenu, InlineParamTexts::choiceTip(*m_spec, device, current, reason));
        break;
    }
    case Form::toggle: {
        const bool on = InlineParamTexts::toggleOn(current);
        m_face->setContent(icon, on ? QStringLiteral("ON") : QStringLiteral("OFF"), on);
        KitLook::setTip(m_face, InlineParamTexts::toggleTip(*m_spec, on));
        break;
    }
    case Form::plain:
        m_face->setContent(icon, current->displayString(), false);
        KitLook::setTip(m_face, QString());
        break;
    }
    // Enables the face again after an earlier placeholder or plain value had disabled it; the
    // placeholder was already handled in its case.
    if (m_form != Form::placeholder)
        m_face->setEnabled(m_form != Form::plain);
    // The table hears of the new hint, but the cell's own size may stay the same and then no
    // resize event comes. So the part is also placed here.
    updateGeometry();
    place();
}

void InlineParam::place()
{
    // Centred at its size hint (a placeholder's thin line at the empty
    // place's width), no larger than the cell: as an item aligned to the
    // centre of a layout.
    QWidget* shown = m_form == Form::lowCut ? static_cast<QWidget*>(m_lowCutMenu) : m_face;
    QSize want(UIScale::px(this, kMinCellWidth), 1);
    // The hint is held within the part's own minimum and maximum size, with the minimum applied
    // last so that it wins.
    if (m_form != Form::placeholder)
        want = shown->sizeHint()
                   .expandedTo(shown->minimumSizeHint())
                   .boundedTo(shown->maximumSize())
                   .expandedTo(shown->minimumSize());
    // A part wanting 41 by 24 in a 60 by 30 cell lands at x (60 - 41) / 2 = 9 and y 3. One wider
    // than the cell gets the cell's width at x 0.
    const QSize s = size().boundedTo(want);
    shown->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

bool InlineParam::event(QEvent* event)
{
    // A part's new size hint (a new low-cut glyph) comes as a layout request.
    if (event->type() == QEvent::LayoutRequest) {
        // With no layout on the cell, Qt sends a child's changed hint to the cell itself. The part
        // is placed again, and updateGeometry() passes the change on to the table.
        place();
        updateGeometry();
    }
    return QWidget::event(event);
}

void InlineParam::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

QString InlineParam::text() const
{
    if (m_form == Form::lowCut)
        return m_lowCutGlyph->text();
    return m_face->text();
}

bool InlineParam::isHighlighted() const
{
    // The face keeps its last highlight while hidden, so the low-cut form has to be ruled out
    // first.
    return m_form != Form::lowCut && m_face->highlighted();
}

QString InlineParam::tip() const
{
    return m_form == Form::lowCut ? m_lowCutMenu->toolTip() : m_face->toolTip();
}

QSize InlineParam::sizeHint() const
{
    const QSize inner = m_form == Form::lowCut ? m_lowCutMenu->sizeHint() : m_face->sizeHint();
    // A height of 1 keeps an empty cell from making its row taller, whatever the face would ask
    // for.
    if (m_form == Form::placeholder)
        return {UIScale::px(this, kMinCellWidth), 1};
    return {std::max(inner.width(), UIScale::px(this, kMinCellWidth)), inner.height()};
}

void InlineParam::activate()
{
    switch (m_form) {
    case Form::slider: openFader(); break;
    case Form::choice: openMenu(); break;
    case Form::lowCut: m_lowCutMenu->open(); break;
    // Writes the opposite of the value last given to setDevice(); the text turns from OFF to ON
    // only when the device comes back changed.
    case Form::toggle: write(JSONValue(!InlineParamTexts::toggleOn(value()))); break;
    case Form::placeholder:
    case Form::plain: break;
    }
}

void InlineParam::openMenu()
{
    if (!m_spec)
        return;
    // An earlier menu that still exists is dropped before m_menu is pointed at the new one.
    if (m_menu)
        m_menu->deleteLater();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("paramMenu"));
    m_menu = menu;
    const std::optional<JSONValue> current = value();
    const QList<Choice>& choices = m_spec->kind.choices();
    for (int i = 0; i < choices.size(); ++i) {
        QAction* action = menu->addAction(KitText::buttonText(choices[i].label));
        // The tick is set once, from the value at opening; the menu is built anew each time.
        if (current && choices[i].value == *current)
            action->setIcon(SymbolGlyph::icon(QStringLiteral("checkmark"), QPalette::WindowText));
        // The action carries the index, not the value, so choose() looks the choice up in the
        // description that holds at the moment of the click.
        connect(action, &QAction::triggered, this, [this, i] { choose(i); });
    }
    // popup() returns at once and the choice arrives later through the action. The menu's corner
    // is the face's lower left.
    menu->popup(m_face->mapToGlobal(QPoint(0, m_face->height())));
}

// Reached both from a click and from the popover opener, so the form's preconditions are tested
// here again.
void InlineParam::openFader()
{
    if (!m_spec || !m_spec->kind.sliderRange())
        return;
    // Closing also deletes the old popover, as it has WA_DeleteOnClose; m_popover is then free for
    // the new one.
    if (m_popover)
        m_popover->close();
    const SliderRange range = *m_spec->kind.sliderRange();
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("faderPopover"));
    popover->setFrameShape(QFrame::StyledPanel);
    // The popover is a window of its own. It is registered with the scale controller before its
    // margins and fonts are worked out.
    UIScaleController::shared().addRoot(popover, true);
    m_popover = popover;
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(popover, column, 8, QMarginsF(12, 12, 12, 12));
    QLabel* title = PopoverTitle::make(m_spec->label + QStringLiteral(" – ") + m_device.name(), popover);
    UIScale::track(title, "font",
                   [popover, title] { title->setFont(UIScale::font(popover, 13, QFont::Bold)); });
    column->addWidget(title);
    auto* fader = new ValueSlider(range.min, range.max, range.step, range.unit, 220, popover);
    // Set before the signal is connected, so the starting value cannot be written back as if the
    // user had moved the fader.
    fader->setValue(InlineParamTexts::faderStart(value(), range.min));
    // Each edit is a write of its own; there is no confirming step when the popover closes.
    connect(fader, &ValueSlider::valueEdited, this, [this](double v) { write(JSONValue(v)); });
    m_fader = fader;
    column->addWidget(fader);
    PopoverPlacement::show(popover, this, false);
}

// Common end of the choice menu and the low-cut list. With three choices, indexes 0 to 2 are
// written, while -1 and 3 are ignored.
void InlineParam::choose(int index)
{
    if (!m_spec)
        return;
    const QList<Choice>& choices = m_spec->kind.choices();
    if (index < 0 || index >= choices.size())
        return;
    write(choices[index].value);
}

// The one way out for changes from this cell, so order and read-only handling stay in
// DeviceFieldWrites. When of() yields none, nothing is written.
void InlineParam::write(const JSONValue& value)
{
    if (DeviceFieldWrites* writes = DeviceFieldWrites::of(m_writes.data()))
        writes->write(m_device, m_key, value);
}
