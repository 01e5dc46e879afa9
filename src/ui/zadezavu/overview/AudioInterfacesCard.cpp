/*
 * Fills the card with one line per audio interface plus a line for the default inputs and outputs.
 * Station values come from m_store, while which rows are open and whether the second Dante port
 * counts come from AppSettings. The row builders never update a widget in place: refresh() throws
 * the whole content away and builds it again. Controls write to AppSettings or through m_writes
 * and leave the display alone, and the change notices heard in the constructor lead back to
 * refresh(). refresh() has to read the open rows before it calls the builders, and the station
 * rows need a store.
 */
#include "ui/zadezavu/overview/AudioInterfacesCard.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/overview/DanteNetworkSheet.h"
#include "ui/zadezavu/overview/IfaceStatusIcon.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/overview/InterfacesCardRules.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Unscaled widths that go through UIScale::px. They line up between lines because the layouts
// holding them have no spacing: chevron 22 + name 150 puts the first value at 172, the next at 312
// and the third at 452. Changing one width moves these columns in headers and detail lines alike.
constexpr double kAicChevW = 22;
constexpr double kAicNameW = 150;
// Has to hold the parts of a block side by side: tag 32 + icon 26 + speaker 26 + gap 4 + channel
// count 36 = 124, which leaves 16 of the 140 to the closing stretch.
constexpr double kAicBlockW = 140;
constexpr double kAicTagW = 32;
constexpr double kAicIconW = 26;
constexpr double kAicSpeakerW = 26;
constexpr double kAicChanW = 36;

/// A line that runs its action on a left click anywhere inside it.
class AicClickLine : public QWidget
{
public:
    // An empty action is allowed; a click then does nothing.
    AicClickLine(QWidget* parent, std::function<void()> action)
        : QWidget(parent)
        , m_action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so the
    // rect() test lets the user cancel a click by dragging away.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
            m_action();
        // Runs after the action and still uses this object, so an action must not delete the line
        // directly. toggle() can lead to refresh(), which keeps to this by using deleteLater().
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_action;
};

/// The defaults row's radio and box: a rounded square, with a dot or a check
/// mark when on, dimmed while disabled.
class AicChoiceBox : public QAbstractButton
{
public:
    AicChoiceBox(QWidget* parent, bool radio)
        : QAbstractButton(parent)
        , m_radio(radio)
    {
        // A click must not flip the mark by itself. The box shows what the station has stored, so
        // the mark changes only through setOn(), which the card calls when it builds the row.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // sizeHint() depends on the scale, and with a Fixed size policy the layout has to be told
        // to ask for it again.
        UIScale::track(this, [this] { updateGeometry(); });
    }
    void setOn(bool on)
    {
        m_on = on;
        // m_on has no getter; the dynamic property lets the state be read from outside.
        setProperty("on", on);
        update();
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const int side = UIScale::px(this, 18);
        return {side, side};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(isEnabled() ? 1.0 : 0.4);
        // Kept as a double so that the divisions below do not truncate: a side of 20 gives a
        // corner radius of 80 / 18 = 4.44, not 4. In a widget of 30 by 18 the side is 18 and the
        // square starts at x = 6.
        const double side = std::min(width(), height());
        const QRectF sq((width() - side) / 2, (height() - side) / 2, side, side);
        QColor fill = KitLook::secondary(this);
        fill.setAlphaF(0.25);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // Proportions refer to a side of 18: corner radius 4, dot radius 6 (12 across), and a
        // check mark inset by 3.6 on each edge, so 10.8 across.
        const double radius = side * 4 / 18;
        p.drawRoundedRect(sq, radius, radius);
        if (!m_on)
            return;
        const QColor accent = KitLook::accent(this);
        if (m_radio) {
            p.setBrush(accent);
            p.drawEllipse(sq.center(), side * 6 / 18, side * 6 / 18);
        } else {
            SymbolGlyph::paint(p, QStringLiteral("checkmark"),
                               sq.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2), accent);
        }
    }

private:
    bool m_radio;
    bool m_on = false;
};

/// digits: a count or a value (a rate, an address) in steady digits.
QLabel* aicText(QWidget* parent, const QString& text, double width = 0, bool selectable = false,
                bool digits = false)
{
    // Plain text, so that a "<" in a value from the station is shown as it is and not parsed as
    // markup.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (digits)
        KitText::followDigits(label, UIScale::kCallout);
    else
        UIScale::followText(label, UIScale::kCallout);
    // A width of 0 leaves the label at its natural size, as the absence note in madiRow() needs
    // for a long text.
    if (width > 0)
        UIScale::track(label, [label, width] { label->setFixedWidth(UIScale::px(label, width)); });
    // A selectable label handles the mouse itself. The detail lines use this; labels inside a
    // clickable header leave it off so that clicks on them still reach the line.
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An empty widget that holds a column's place. Its height of 1 keeps it from making the line
// taller.
QWidget* aicFiller(QWidget* parent, double width)
{
    auto* filler = new QWidget(parent);
    UIScale::track(filler, [filler, width] { filler->setFixedSize(UIScale::px(filler, width), 1); });
    return filler;
}

// Margins and spacing are zero so that fixed widths add up exactly to the column positions. A line
// that needs spacing has to make its own layout and subtract the spacing, as the Dante edit line
// does.
QHBoxLayout* aicLine(QWidget* widget)
{
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    return line;
}

// The direction is fixed when the label is made; an opened or closed row gets a new chevron with
// the rebuild.
QLabel* aicChevron(QWidget* parent, bool open)
{
    auto* label = new QLabel(parent);
    UIScale::track(label, [label] { label->setFixedWidth(UIScale::px(label, kAicChevW)); });
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    UIScale::track(label, "symbol", [label, open] {
        SymbolGlyph::show(label,
                          open ? QStringLiteral("arrowtriangle.down") : QStringLiteral("arrowtriangle.right"),
                          open ? QPalette::Highlight : QPalette::WindowText, UIScale::px(label, 11));
    });
    label->setProperty("open", open);
    return label;
}

} // namespace

// What blockWidget() needs for one tag, icon, speaker and count. Callers fill it by position in
// braces, so the order of the fields matters. With just the first three given, as for the Dante
// ports and word clock, the block has no speaker and no count.
struct AudioInterfacesCard::Block
{
    // Key of the row the block sits in, by which blockWidget() asks isOpen() for the hint in the
    // status tip.
    QString row;
    QString tag;
    IfaceState state;
    bool showSpeaker = false;
    bool muted = false;
    QString speakerTip;
    // Unset leaves the number out, whereas 0 is shown as "0".
    std::optional<qint64> channels;
    QString channelTip;
};

// writes may be null. m_store is then null too, nothing is heard from a station, and the card
// shows just its column line. Both pointers come from the same argument, so a set m_store means
// that m_writes is set as well.
AudioInterfacesCard::AudioInterfacesCard(StationWrites* writes, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("audioInterfacesRows"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (m_store) {
        StationChanges::hear(*m_store, InterfaceStatus::documentKinds(),
                             {StationFact::Defaults, StationFact::ReadOnlyReason}, this,
                             [this] { refresh(); });
    }
    // Closes the loop for clicks that change a setting: toggle(), the column line and the Dante
    // Secondary controls only store a value, and the rows follow from here.
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString& key) {
        // Changes of other keys are ignored, so a row builder that starts to read another setting
        // needs its key in this list, or the card will keep showing the old value.
        static const QStringList shown{QStringLiteral("overviewIfOpen"), QStringLiteral("set.danteSecUnused"),
                                       QStringLiteral("set.tooltips")};
        if (shown.contains(key))
            refresh();
    });
    refresh();
}

// Answers from the copy taken by the latest refresh(), so all rows of one build see the same state
// even though the setting itself may already have moved on.
bool AudioInterfacesCard::isOpen(const QString& row) const
{
    return m_open.contains(row);
}

// Starts from the stored value, not from m_open, and leaves m_open alone. The copy is renewed when
// the settings change brings refresh() about.
void AudioInterfacesCard::toggle(const QString& row)
{
    AppSettings& settings = AppSettings::shared();
    settings.setOverviewIfOpen(InterfacesCard::toggled(settings.overviewIfOpen(), row));
}

// Builds the whole content anew, so nothing held only in the old widgets survives, such as a text
// selection in a detail line.
void AudioInterfacesCard::refresh()
{
    // First, because the builders called below ask isOpen(), which reads m_open.
    m_open = InterfacesCard::openRows(AppSettings::shared().overviewIfOpen());
    if (m_content) {
        // A click on a row's own control may have started this: the old rows go once it returns.
        m_content->hide();
        // Taken out at once, since deletion waits for the event loop and the old content would
        // otherwise share the layout with the new one until then.
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_content, column, 10);
    auto* divider = new QFrame(m_content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    column->addWidget(columnLine(m_content));
    // The row builders dereference m_store without a test of their own; this is the guard they
    // rely on.
    if (m_store) {
        column->addWidget(danteRow(m_content));
        column->addWidget(madiRow(m_content, 1));
        column->addWidget(madiRow(m_content, 2));
        column->addWidget(wordclockRow(m_content));
        column->addWidget(defaultsRow(m_content));
    }
    m_layout->addWidget(m_content);
    // A child made while its parent is already visible does not appear at once by itself.
    m_content->show();
}

// Works without a station, as it depends on settings alone. The click reads the setting afresh
// instead of using the value of "all" from the time of building.
QWidget* AudioInterfacesCard::columnLine(QWidget* parent)
{
    const bool all = InterfacesCard::allOpen(AppSettings::shared().overviewIfOpen());
    auto* line = new AicClickLine(parent, [] {
        AppSettings& settings = AppSettings::shared();
        settings.setOverviewIfOpen(InterfacesCard::toggledAll(settings.overviewIfOpen()));
    });
    line->setObjectName(QStringLiteral("columnLine"));
    QHBoxLayout* row = aicLine(line);
    row->addWidget(aicChevron(line, all));
    auto* title = new QLabel(QStringLiteral("Interface"), line);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    row->addWidget(title);
    row->addStretch(1);
    KitLook::setTip(line, InterfacesCard::columnTip(all));
    return line;
}

// Lays out the clickable top line of a row. The blocks arrive with the row as parent and are moved
// into two holders, 140 wide on the left and 280 on the right. The right holder keeps its width
// with a single block in it, so MADI OUT starts at 312, just like Dante PRI.
QWidget* AudioInterfacesCard::header(QWidget* parent, const QString& row, const QString& title,
                                     const QList<QWidget*>& left, const QList<QWidget*>& right)
{
    // row is captured by value, as the reference ends with this call while the click comes later.
    auto* line = new AicClickLine(parent, [this, row] { toggle(row); });
    line->setObjectName(QStringLiteral("row.") + row);
    QHBoxLayout* layout = aicLine(line);
    layout->addWidget(aicChevron(line, isOpen(row)));
    QLabel* name = aicText(line, title, kAicNameW);
    name->setObjectName(QStringLiteral("title"));
    layout->addWidget(name);
    const auto holder = [&](const QList<QWidget*>& parts, double width) {
        auto* box = new QWidget(line);
        UIScale::track(box, [box, width] { box->setFixedWidth(UIScale::px(box, width)); });
        QHBoxLayout* inner = aicLine(box);
        for (QWidget* part : parts) {
            part->setParent(box);
            inner->addWidget(part);
        }
        inner->addStretch(1);
        layout->addWidget(box);
    };
    holder(left, kAicBlockW);
    holder(right, 2 * kAicBlockW);
    layout->addStretch(1);
    KitLook::setTip(line, InterfacesCard::headerTip(isOpen(row)));
    return line;
}

// Parts have fixed places: tag at 0, icon at 32, speaker at 58, count at 88 after the gap of 4.
// The icon, speaker and count get tips of their own in addition to the one header() puts on the
// whole line.
QWidget* AudioInterfacesCard::blockWidget(QWidget* parent, const Block& block) const
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("block.") + block.tag);
    UIScale::track(box, [box] { box->setFixedWidth(UIScale::px(box, kAicBlockW)); });
    QHBoxLayout* line = aicLine(box);
    QLabel* tag = aicText(box, block.tag, kAicTagW);
    tag->setAlignment(Qt::AlignCenter);
    line->addWidget(tag);
    auto* iconSlot = new QWidget(box);
    UIScale::track(iconSlot, [iconSlot] { iconSlot->setFixedWidth(UIScale::px(iconSlot, kAicIconW)); });
    auto* icon = new IfaceStatusIcon(block.state.health, 20, iconSlot);
    icon->setObjectName(QStringLiteral("status"));
    QHBoxLayout* iconLine = aicLine(iconSlot);
    iconLine->addWidget(icon, 0, Qt::AlignCenter);
    WarningTip::attach(icon, InterfacesCard::withRowHint(block.state, isOpen(block.row)));
    line->addWidget(iconSlot);
    if (block.showSpeaker) {
        auto* speaker = new QLabel(box);
        speaker->setObjectName(QStringLiteral("speaker"));
        UIScale::track(speaker, [speaker] { speaker->setFixedWidth(UIScale::px(speaker, kAicSpeakerW)); });
        speaker->setAlignment(Qt::AlignCenter);
        const QString symbol =
            block.muted ? QStringLiteral("speaker.slash") : QStringLiteral("speaker.wave.2");
        // Copies what it needs instead of holding on to block: the callers pass a temporary that
        // is gone after the call, while a tracked callback can run later.
        UIScale::track(speaker, "symbol", [speaker, symbol, muted = block.muted] {
            if (muted)
                SymbolGlyph::show(speaker, symbol, KitLook::secondary(speaker), UIScale::px(speaker, 16));
            else
                SymbolGlyph::show(speaker, symbol, QPalette::WindowText, UIScale::px(speaker, 16));
        });
        speaker->setProperty("symbol", symbol);
        WarningTip::attach(speaker, InterfacesCard::speakerBubble(block.muted, block.speakerTip));
        line->addWidget(speaker);
    } else {
        // Holds the speaker's place, so the block keeps the same column positions with or without
        // one.
        line->addWidget(aicFiller(box, kAicSpeakerW));
    }
    if (block.channels) {
        line->addWidget(aicFiller(box, 4));
        QLabel* count = aicText(box, QString::number(*block.channels), kAicChanW, false, true);
        count->setObjectName(QStringLiteral("channels"));
        KitLook::setTip(count, block.channelTip);
        line->addWidget(count);
    }
    line->addStretch(1);
    return box;
}

// Each value takes one block width, so the first stands under the left block and the next two
// under the right ones. An empty string still makes a label and so keeps its column.
QWidget* AudioInterfacesCard::detailRow(QWidget* parent, const QString& label,
                                        const QStringList& values) const
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("detail"));
    QHBoxLayout* line = aicLine(row);
    line->addWidget(aicFiller(row, kAicChevW));
    line->addWidget(aicText(row, label, kAicNameW, true));
    for (const QString& value : values)
        line->addWidget(aicText(row, value, kAicBlockW, true, true));
    line->addStretch(1);
    return row;
}

// The header is made in any case, the lines below it only while the row is open; the edit button
// and check box therefore do not exist in a closed row.
QWidget* AudioInterfacesCard::danteRow(QWidget* parent)
{
    // A local view of the store for this build. The click handlers below do not capture it; they
    // go back to AppSettings or the card instead.
    const InterfaceStatus status(*m_store, AppSettings::shared().danteSecondaryUnused());
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("danteRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(row, column, 6);
    const bool muted = InterfacesCard::danteMuted(status);
    const std::optional<qint64> channels = status.danteChannels();
    const QString name = QStringLiteral("Dante IO");
    QWidget* io = blockWidget(row, {QStringLiteral("dante"), QStringLiteral("IO"), status.danteIO(), true,
                                    muted, InterfacesCard::speakerTipText(name, name, muted), channels,
                                    InterfacesCard::channelTipText(name, name, channels)});
    QWidget* pri = blockWidget(row, {QStringLiteral("dante"), QStringLiteral("PRI"), status.dantePort(true)});
    QWidget* sec =
        blockWidget(row, {QStringLiteral("dante"), QStringLiteral("SEC"), status.dantePort(false)});
    // Offers the same setting as the check box further down, but can also be reached while the row
    // is closed.
    sec->setContextMenuPolicy(Qt::CustomContextMenu);
    // sec is also the receiver, so the connection ends with the block when the rows are replaced.
    connect(sec, &QWidget::customContextMenuRequested, sec, [sec](const QPoint& at) {
        // Not exec(): the card makes its rows anew while the menu is up, and the menu goes with its row.
        auto* menu = new QMenu(sec);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* unused = menu->addAction(L("Dante Secondary pole kasutusel", "Dante Secondary not used"));
        unused->setCheckable(true);
        unused->setChecked(AppSettings::shared().danteSecondaryUnused());
        connect(unused, &QAction::triggered, sec,
                [](bool checked) { AppSettings::shared().setDanteSecondaryUnused(checked); });
        menu->popup(sec->mapToGlobal(at));
    });
    column->addWidget(
        header(row, QStringLiteral("dante"), InterfacesCard::danteTitle(status), {io}, {pri, sec}));
    if (!isOpen(QStringLiteral("dante")))
        return row;

    column->addWidget(
        detailRow(row, QStringLiteral("Rate"),
                  {InterfacesCard::danteRate(status), InterfacesCard::danteDeviation(status), {}}));
    // Captures by reference, which holds because it is only called within this function. The port
    // may be unset and is handed on as such to the text functions.
    const auto portRows = [&](const QString& label, const std::optional<JSONValue>& port) {
        column->addWidget(detailRow(row, label,
                                    {InterfacesCard::portIP(port), InterfacesCard::portMode(port),
                                     InterfaceStatus::portSpeed(port)}));
        // The mask gets a line without a label, which puts it right under the IP address in the
        // first value column. No mask, no line.
        if (const QString mask = InterfacesCard::portMask(port); !mask.isEmpty())
            column->addWidget(detailRow(row, QString(), {mask, {}, {}}));
        auto* macLine = new QWidget(row);
        QHBoxLayout* line = aicLine(macLine);
        line->addWidget(aicFiller(macLine, kAicChevW + kAicNameW));
        // Spans two columns, 280 from position 172, because the prefix and address share one
        // label.
        QLabel* mac = aicText(macLine, QStringLiteral("MAC ") + InterfacesCard::portMAC(port), 2 * kAicBlockW,
                              true, true);
        line->addWidget(mac);
        line->addStretch(1);
        column->addWidget(macLine);
    };
    portRows(QStringLiteral("Primary"), status.port(true));
    portRows(QStringLiteral("Secondary"), status.port(false));

    auto* edit = new QWidget(row);
    auto* line = new QHBoxLayout(edit);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(edit, line, 12);
    // The layout adds its spacing of 12 after the filler, so the filler is 12 short: 160 + 12 =
    // 172, where the values above begin.
    line->addWidget(aicFiller(edit, kAicChevW + kAicNameW - 12));
    auto* button = new QPushButton(L("Muuda Dante IP…", "Edit Dante IP…"), edit);
    button->setObjectName(QStringLiteral("danteEdit"));
    UIScale::followText(button, UIScale::kCaption);
    button->setEnabled(InterfacesCard::danteEditable(*m_store));
    KitLook::setTip(button, InterfacesCard::danteEditTip(*m_store));
    connect(button, &QPushButton::clicked, this, &AudioInterfacesCard::openDanteSheet);
    line->addWidget(button);
    auto* unused = new QCheckBox(L("Secondary pole kasutusel", "Secondary not used"), edit);
    unused->setObjectName(QStringLiteral("danteSecondaryUnused"));
    UIScale::followText(unused, UIScale::kCaption);
    // Set before the connection below is made; otherwise loading the stored value would emit
    // toggled and write it straight back.
    unused->setChecked(AppSettings::shared().danteSecondaryUnused());
    KitLook::setTip(unused,
                    L("Kui Dante Secondary porti ei kasutata (redundantsust pole vaja), näidatakse selle "
                      "„Link Down“ hallina, mitte hoiatusena. Salvestatud selles Macis.",
                      "If the Dante Secondary port is not used (no redundancy needed), its “Link Down” is "
                      "shown grey instead of as a warning. Stored on this Mac."));
    connect(unused, &QCheckBox::toggled, this,
            [](bool on) { AppSettings::shared().setDanteSecondaryUnused(on); });
    line->addWidget(unused);
    line->addStretch(1);
    column->addWidget(edit);
    return row;
}

// Does nothing while m_danteSheet is still set, so repeated clicks do not stack sheets. The
// sheet's parent is the window and not the row, so a refresh() that deletes the button leaves the
// sheet open.
void AudioInterfacesCard::openDanteSheet()
{
    if (m_danteSheet || !m_store)
        return;
    auto* sheet = new DanteNetworkSheet(m_writes, window());
    m_danteSheet = sheet;
    SheetOverlay::present(sheet, window());
}

// card is 1 or 2 and gives the key, for example "madi1". The same key serves the open state, the
// presence test, the object names and the output clock's resource paths.
QWidget* AudioInterfacesCard::madiRow(QWidget* parent, int card)
{
    const InterfaceStatus status(*m_store, AppSettings::shared().danteSecondaryUnused());
    const QString n = QString::number(card);
    const QString key = QStringLiteral("madi") + n;
    auto* row = new QWidget(parent);
    row->setObjectName(key + QStringLiteral("Row"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(row, column, 6);
    const bool present = NetworkPorts::interfacePresent(*m_store, key);
    // When status reports nothing missing, this is the tip of a default IfaceState. It replaces
    // the speaker tips of an absent card and is the note in its opened row.
    const QString absence = status.madiMissing(card).value_or(IfaceState{}).tip;
    const QString inEt = QStringLiteral("MADI ") + n + QStringLiteral(" sisend");
    const QString inEn = QStringLiteral("MADI ") + n + QStringLiteral(" Input");
    const QString outEt = QStringLiteral("MADI ") + n + QStringLiteral(" väljund");
    const QString outEn = QStringLiteral("MADI ") + n + QStringLiteral(" Output");
    const bool inMuted = InterfacesCard::madiInputMuted(status, card);
    const bool outMuted = InterfacesCard::madiOutputMuted(status, card);
    const std::optional<qint64> inChannels = status.madiInChannels(card);
    const std::optional<qint64> outChannels = status.madiOutChannels(card);
    QWidget* in = blockWidget(row, {key, QStringLiteral("IN"), status.madiIn(card), true, inMuted,
                                    present ? InterfacesCard::speakerTipText(inEt, inEn, inMuted) : absence,
                                    inChannels, InterfacesCard::channelTipText(inEt, inEn, inChannels)});
    QWidget* out =
        blockWidget(row, {key, QStringLiteral("OUT"), status.madiOut(card), true, outMuted,
                          present ? InterfacesCard::speakerTipText(outEt, outEn, outMuted) : absence,
                          outChannels, InterfacesCard::channelTipText(outEt, outEn, outChannels)});
    column->addWidget(header(row, key, InterfacesCard::madiTitle(card, status.madi(card)), {in}, {out}));
    if (!isOpen(key))
        return row;
    // An absent card has no rate or clock to show, so its opened row ends with the reason and
    // offers no picker.
    if (!present) {
        auto* note = new QWidget(row);
        QHBoxLayout* line = aicLine(note);
        line->addWidget(aicFiller(note, kAicChevW));
        QLabel* text = aicText(note, absence);
        text->setObjectName(QStringLiteral("absence"));
        KitLook::followSecondary(text);
        line->addWidget(text);
        line->addStretch(1);
        column->addWidget(note);
        return row;
    }
    column->addWidget(detailRow(
        row, QStringLiteral("Input Rate"),
        {InterfacesCard::madiInputRate(status, card), InterfacesCard::madiInputDeviation(status, card), {}}));
    if (InterfacesCard::madiFewerChannels(status, card)) {
        auto* warning = new QWidget(row);
        warning->setObjectName(QStringLiteral("fewerChannels"));
        QHBoxLayout* line = aicLine(warning);
        // 22 + 150 = 172 places the warning under the input rate value, not under its label.
        line->addWidget(aicFiller(warning, kAicChevW + kAicNameW));
        auto* symbol = new QLabel(warning);
        UIScale::track(symbol, "symbol", [symbol] {
            SymbolGlyph::show(symbol, QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(),
                              UIScale::px(symbol, 11));
        });
        line->addWidget(symbol);
        line->addWidget(aicFiller(warning, 4));
        auto* text = new QLabel(InterfacesCard::fewerChannelsText(), warning);
        UIScale::followText(text, UIScale::kCaption);
        KitLook::setSignalColor(text, KitColors::orange());
        line->addWidget(text);
        line->addStretch(1);
        WarningTip::attach(warning, InterfacesCard::fewerChannelsTip(card));
        column->addWidget(warning);
    }
    column->addWidget(outputClockLine(row, key));
    return row;
}

QWidget* AudioInterfacesCard::wordclockRow(QWidget* parent)
{
    const InterfaceStatus status(*m_store, AppSettings::shared().danteSecondaryUnused());
    // Two names are in use here: "wc" for the open state and object names, "wordclock" for the
    // resource paths and the picker. Swapping them would look up a different open state or
    // resource.
    const QString key = QStringLiteral("wc");
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("wcRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(row, column, 6);
    QWidget* in = blockWidget(row, {key, QStringLiteral("IN"), status.wordclockIn()});
    QWidget* out = blockWidget(row, {key, QStringLiteral("OUT"), status.wordclockOut()});
    column->addWidget(header(row, key, QStringLiteral("Word Clock"), {in}, {out}));
    if (!isOpen(key))
        return row;
    column->addWidget(detailRow(
        row, QStringLiteral("Input Rate"),
        {InterfacesCard::wordclockInputRate(status), InterfacesCard::wordclockInputDeviation(status), {}}));
    column->addWidget(outputClockLine(row, QStringLiteral("wordclock")));
    return row;
}

// The choices and the current value come from the output resource, with a fallback taken from the
// status resource. Both paths are also passed on when a choice is written.
QWidget* AudioInterfacesCard::outputClockLine(QWidget* parent, const QString& iface)
{
    const QString outputPath = ResourcePaths::interfaceOutput(iface);
    const QString statusPath = ResourcePaths::interfaceStatus(iface);
    const InterfacesCard::OutputClock clock = InterfacesCard::outputClock(
        m_store->resource(outputPath), InterfacesCard::clockFallback(m_store->resource(statusPath)));
    auto* widget = new QWidget(parent);
    QHBoxLayout* line = aicLine(widget);
    line->addWidget(aicFiller(widget, kAicChevW));
    line->addWidget(aicText(widget, QStringLiteral("Output Clock"), kAicNameW));
    auto* picker = new QComboBox(widget);
    picker->setObjectName(QStringLiteral("clock.") + iface);
    UIScale::followText(picker, UIScale::kCallout);
    UIScale::track(picker, [picker] { picker->setFixedWidth(UIScale::px(picker, 2 * kAicBlockW - 8)); });
    // The label is for display; the value in the item data is what gets compared and written.
    for (const InterfacesCard::ClockChoice& entry : clock.entries)
        picker->addItem(entry.label, entry.value);
    // findData() gives -1 for a value that is not among the entries, and max turns that into 0, so
    // the first entry is shown. Picking that entry still writes, because the handler compares with
    // clock.current and not with the index.
    picker->setCurrentIndex(std::max(0, picker->findData(clock.current)));
    picker->setEnabled(!StationNotices::readOnlyReason(*m_store));
    KitLook::setTip(picker, L("Kust see väljund oma kella (sünkrooni) võtab",
                              "Where this output takes its clock (sync) from"));
    // activated comes from the user's choice alone, so setCurrentIndex() above writes nothing. The
    // values are copied because clock and the paths are locals of this call.
    connect(picker, &QComboBox::activated, this,
            [writes = m_writes, picker, outputPath, statusPath, key = clock.writeKey,
             current = clock.current](int index) {
                const QString value = picker->itemData(index).toString();
                // activated also fires when the entry already shown is picked again; the
                // comparison spares the station that write.
                if (value != current)
                    InterfacesCard::writeOutputClock(writes, outputPath, statusPath, key, value);
            });
    line->addWidget(picker);
    line->addStretch(1);
    return widget;
}

// index counts into InterfacesCard::interfaces(). The radios do not know of each other: each
// compares the stored default input with its own, and when a new choice is stored the rebuild
// moves the dot.
QWidget* AudioInterfacesCard::radio(QWidget* parent, int index)
{
    const InterfacesCard::Iface& iface = InterfacesCard::interfaces().at(index);
    auto* box = new AicChoiceBox(parent, true);
    box->setObjectName(QStringLiteral("radio.") + iface.id);
    box->setOn(StationPreferences::defaultInputSource(*m_store) == iface.input);
    // A set value both disables the box and replaces its usual tip, so the user can read why it is
    // locked.
    const std::optional<QString> locked = InterfacesCard::lockedTip(*m_store, iface);
    box->setEnabled(!locked);
    KitLook::setTip(box, locked.value_or(InterfacesCard::radioTip(iface)));
    connect(box, &QAbstractButton::clicked, this, [writes = m_writes, input = iface.input] {
        if (writes)
            writes->preferences().setDefaultInputSource(input);
    });
    return box;
}

// Like radio(), but the outputs are a set, so several boxes can be ticked at once.
QWidget* AudioInterfacesCard::check(QWidget* parent, int index)
{
    const InterfacesCard::Iface& iface = InterfacesCard::interfaces().at(index);
    auto* box = new AicChoiceBox(parent, false);
    box->setObjectName(QStringLiteral("check.") + iface.id);
    const bool ticked = StationPreferences::defaultOutputInterfaces(*m_store).contains(iface.id);
    box->setOn(ticked);
    const std::optional<QString> locked = InterfacesCard::lockedTip(*m_store, iface);
    box->setEnabled(!locked);
    KitLook::setTip(box, locked.value_or(InterfacesCard::checkTip(iface, ticked)));
    // Reads the stored set again at the click and toggles this id in it, so other interfaces
    // changed since the row was built are kept. ticked serves just the mark and the tip.
    connect(box, &QAbstractButton::clicked, this, [store = m_store, writes = m_writes, id = iface.id] {
        if (store && writes)
            writes->preferences().setDefaultOutputInterfaces(
                InterfacesCard::toggledOutput(StationPreferences::defaultOutputInterfaces(*store), id));
    });
    return box;
}

// Shows the same choices in two forms. Closed, all radios and boxes stand in the header beside IN
// and OUT. Open, the header keeps just the two tags and each interface gets a line with its own
// radio and box.
QWidget* AudioInterfacesCard::defaultsRow(QWidget* parent)
{
    const QString key = QStringLiteral("defaults");
    const bool open = isOpen(key);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("defaultsRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(row, column, 6);
    const qsizetype count = InterfacesCard::interfaces().size();
    const auto side = [&](const QString& tagText, bool radios) {
        auto* holder = new QWidget(row);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(holder, line, 6);
        QLabel* tag = aicText(holder, tagText, kAicTagW);
        tag->setAlignment(Qt::AlignCenter);
        line->addWidget(tag);
        // The test of open empties the loop for an opened row, so each radio and box exists once,
        // either here or in the lines below.
        for (int i = 0; !open && i < count; ++i)
            line->addWidget(radios ? radio(holder, i) : check(holder, i));
        line->addStretch(1);
        return holder;
    };
    QWidget* in = side(QStringLiteral("IN"), true);
    QWidget* out = side(QStringLiteral("OUT"), false);
    column->addWidget(header(row, key, QStringLiteral("Default IO Settings"), {in}, {out}));
    if (!open)
        return row;
    for (int i = 0; i < count; ++i) {
        const InterfacesCard::Iface& iface = InterfacesCard::interfaces().at(i);
        auto* widget = new QWidget(row);
        QHBoxLayout* line = aicLine(widget);
        line->addWidget(aicFiller(widget, kAicChevW));
        QLabel* label = aicText(widget, iface.label, kAicNameW);
        label->setObjectName(QStringLiteral("label.") + iface.id);
        // Greys only the name. Whether the radio and box can be used is decided separately by
        // lockedTip().
        if (!NetworkPorts::interfacePresent(*m_store, iface.input))
            KitLook::followSecondary(label);
        line->addWidget(label);
        // true comes first, so the radio lands under IN and the box under OUT: the slots start at
        // 22 + 150 = 172 and at 312, like the holders in header().
        for (const bool radios : {true, false}) {
            auto* slot = new QWidget(widget);
            UIScale::track(slot, [slot] { slot->setFixedWidth(UIScale::px(slot, kAicBlockW)); });
            QHBoxLayout* inner = aicLine(slot);
            // As wide as a tag, so the centred box sits in the middle below the tag: both cover
            // 172 to 204 on the IN side.
            auto* centre = new QWidget(slot);
            UIScale::track(centre, [centre] { centre->setFixedWidth(UIScale::px(centre, kAicTagW)); });
            QHBoxLayout* centreLine = aicLine(centre);
            centreLine->addWidget(radios ? radio(centre, i) : check(centre, i), 0, Qt::AlignCenter);
            inner->addWidget(centre);
            inner->addStretch(1);
            line->addWidget(slot);
        }
        line->addStretch(1);
        column->addWidget(widget);
    }
    auto* explanation = new QLabel(InterfacesCard::defaultsExplanation(), row);
    explanation->setObjectName(QStringLiteral("defaultsExplanation"));
    explanation->setWordWrap(true);
    UIScale::followText(explanation, UIScale::kCaption);
    // The indent is a margin of the label itself, so wrapped lines also start below the interface
    // names and not below the chevron.
    UIScale::track(explanation, [explanation] {
        explanation->setContentsMargins(UIScale::px(explanation, kAicChevW), 0, 0, 0);
    });
    KitLook::followSecondary(explanation);
    column->addWidget(explanation);
    return row;
}

// Texts and colours are chosen while the rows are built, so a new language or palette calls for a
// rebuild.
void AudioInterfacesCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || KitLook::takesColoursAnew(this, event))
        refresh();
    QWidget::changeEvent(event);
}
