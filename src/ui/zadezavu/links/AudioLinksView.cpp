/*
 * Shows a station's audio links on one scrolling page, with channel capacity above them and the
 * output and input ports below. The constructor builds the parts that stay; redraw() throws away
 * and rebuilds the capacity boxes, the pending box and the link rows whenever the store, the
 * settings or the colours change. The helpers at the top each build one such piece from a model
 * record and keep no link to the store. Creating and deleting a link never touch the rows
 * directly: the write goes to the station, and the page follows when the store reports the change.
 */
#include "ui/zadezavu/links/AudioLinksView.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/links/CreateLinkSheet.h"
#include "ui/zadezavu/links/LinkPanel.h"
#include "ui/zadezavu/links/PortList.h"
#include "zadezavu/shell/links/AudioLinksModel.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The bar of a capacity box: the used share of 128 slots, in the accent
/// colour, orange once the channel is almost full.
class SlotUseBar : public QWidget
{
public:
    // Keeps a copy of the capacity. There is no setter, because redraw() makes a new bar for each
    // change.
    SlotUseBar(const AudioLinksModel::Capacity& capacity, QWidget* parent)
        : QWidget(parent)
        , m_capacity(capacity)
    {
        setObjectName(QStringLiteral("slotBar"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QColor tint() const
    {
        // Worked out at each paint, so the bar takes the accent colour in force at that time.
        return m_capacity.almostFull() ? KitColors::orange() : KitLook::accent(this);
    }
    QSize sizeHint() const override { return {UIScale::px(this, 120), UIScale::px(this, 6)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the smoothed edges inside the widget. The radius of half the
        // height gives round ends: a bar 6 high has a track 5 high and a radius of 2.5.
        const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = track.height() / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(palette().color(QPalette::WindowText), 0.12));
        p.drawRoundedRect(track, radius, radius);
        // The share is capped at the full channel so the fill can't run past the track: 64 of 128
        // slots give 0.5, and a count of 140 gives 1. The casts keep this from being an integer
        // division, which would give 0 for everything below full.
        const double share = double(std::min(m_capacity.used, LinkMode::kSlotsPerRFChannel)) /
                             double(LinkMode::kSlotsPerRFChannel);
        // An unused channel has to stop here, or the minimum width below would still paint a dot.
        if (share <= 0)
            return;
        QRectF filled = track;
        // The fill is never narrower than it is high, so its ends stay round. One slot of 128 on a
        // track 119 wide and 5 high would be about 0.9 wide and is drawn 5 wide.
        filled.setWidth(std::max(track.height(), track.width() * share));
        p.setBrush(tint());
        p.drawRoundedRect(filled, radius, radius);
    }

private:
    AudioLinksModel::Capacity m_capacity;
};

// Text is set as plain, so a name that contains markup characters is shown as it is written. An
// invalid colour, the default, leaves the label in its palette's colour.
QLabel* linksText(const QString& text, QWidget* parent, const QColor& color = QColor())
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (color.isValid()) {
        KitLook::setSignalColor(label, color);
    }
    return label;
}

// The colour is painted into the pixmap. A change of scale draws the pixmap again with the same
// colour; a change of theme needs a new label, which redraw() makes.
QLabel* linksSymbol(const QString& name, const QColor& color, double points, QWidget* parent)
{
    auto* label = new QLabel(parent);
    UIScale::track(label, "pixmap", [label, name, color, points] {
        label->setPixmap(LinkSymbols::pixmap(label, name, color, points));
    });
    label->setAlignment(Qt::AlignCenter);
    return label;
}

/// The plus of "New link" at the button's scale, in its palette's colours.
void setPlusIcon(QPushButton* button, const QPalette& palette)
{
    // The icon gets its own pixmap for the disabled state, so Qt does not derive a greyed one from
    // the normal picture. Both are fixed pictures, so this has to run again after a change of
    // scale or of palette.
    QIcon plus(LinkSymbols::pixmap(button, QStringLiteral("plus"), palette.color(QPalette::ButtonText), 14));
    plus.addPixmap(LinkSymbols::pixmap(button, QStringLiteral("plus"),
                                       palette.color(QPalette::Disabled, QPalette::ButtonText), 14),
                   QIcon::Disabled);
    button->setIcon(plus);
}

// Builds the box of one channel: name, frequency and slot count on a line, with the bar below. The
// secondary colour is read from the parent's palette once, so a new theme reaches it only through
// a rebuild.
QWidget* linksCapacityBox(const AudioLinksModel::Capacity& capacity, QWidget* parent)
{
    auto* box = new LinkPanel(0.04, true, parent);
    box->setObjectName(QStringLiteral("capacity"));
    const QColor secondary = KitColors::secondary(parent->palette());
    auto* column = new QVBoxLayout(box);
    UIScale::trackLayout(parent, column, 6, QMarginsF(10, 10, 10, 10));
    auto* line = new QHBoxLayout;
    auto* title = linksText(capacity.title(), box);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    line->addWidget(title);
    line->addWidget(linksText(capacity.frequencyText(), box, secondary));
    line->addStretch(1);
    auto* count = linksText(capacity.countText(), box);
    count->setObjectName(QStringLiteral("count"));
    line->addWidget(count);
    column->addLayout(line);
    auto* bar = new SlotUseBar(capacity, box);
    KitLook::setTip(bar, capacity.tip());
    column->addWidget(bar);
    UIScale::track(box, [box] { box->setMinimumWidth(UIScale::px(box, 220)); });
    return box;
}

/// One link row; onDelete runs after the click has been delivered.
QWidget* linksRowWidget(const AudioLinksModel::LinkRow& row, QWidget* parent, std::function<void()> onDelete)
{
    // The number, direction and mode cells get fixed widths further down, so the columns of
    // separate rows line up although each row has a layout of its own.
    auto* box = new LinkPanel(0.07, false, parent);
    box->setObjectName(QStringLiteral("linkRow"));
    KitLook::setTip(box, AudioLinksModel::rawTip(row.link));
    const QColor secondary = KitColors::secondary(parent->palette());
    const QColor orange = KitColors::orange();
    auto* line = new QHBoxLayout(box);
    UIScale::trackLayout(parent, line, 14, QMarginsF(10, 10, 10, 10));

    auto* number = linksText(AudioLinksModel::number(row.link), box);
    KitText::followDigits(number, 20.0 / 13.0, QFont::Bold);
    UIScale::track(number, [number] { number->setFixedWidth(UIScale::px(number, 56)); });
    line->addWidget(number);

    auto* direction = row.mic ? linksSymbol(QStringLiteral("mic.fill"), KitColors::blue(), 16, box)
                              : linksSymbol(QStringLiteral("headphones"), QColor(175, 82, 222), 16, box);
    direction->setObjectName(row.mic ? QStringLiteral("micSymbol") : QStringLiteral("headphonesSymbol"));
    UIScale::track(direction, [direction] { direction->setFixedWidth(UIScale::px(direction, 20)); });
    KitLook::setTip(direction, AudioLinksModel::directionTip(row.mic));
    line->addWidget(direction);

    auto* modeColumn = new QVBoxLayout;
    UIScale::trackLayout(parent, modeColumn, 2);
    auto* mode = linksText(StationLinks::linkModeLabel(row.link), box);
    UIScale::followText(mode, 1.0, QFont::Medium);
    modeColumn->addWidget(mode);
    auto* details = linksText(AudioLinksModel::linkDetails(row.link, row.mode), box, secondary);
    UIScale::followText(details, UIScale::kCaption);
    modeColumn->addWidget(details);
    // A layout can't be given a fixed width, so the two mode lines sit in a holder widget that
    // can. The margins are cleared because a layout set on a widget would otherwise bring the
    // style's own.
    auto* modeHolder = new QWidget(box);
    modeColumn->setContentsMargins(0, 0, 0, 0);
    modeHolder->setLayout(modeColumn);
    UIScale::track(modeHolder, [modeHolder] { modeHolder->setFixedWidth(UIScale::px(modeHolder, 240)); });
    line->addWidget(modeHolder);

    line->addWidget(linksSymbol(QStringLiteral("arrow.left.and.right"), secondary, 14, box));

    auto* usersColumn = new QVBoxLayout;
    UIScale::trackLayout(parent, usersColumn, 2);
    // A link without users, or without ports, gets its text in orange and a different tip; the two
    // are judged separately, so a row can show one warning and not the other.
    const bool hasUsers = !row.users.isEmpty();
    auto* users = linksText(AudioLinksModel::usersText(row), box, hasUsers ? QColor() : orange);
    users->setObjectName(QStringLiteral("users"));
    KitLook::setTip(users, AudioLinksModel::usersTip(hasUsers));
    usersColumn->addWidget(users);
    const bool hasPorts = !row.ports.isEmpty();
    auto* ports = linksText(AudioLinksModel::portsText(row), box, hasPorts ? secondary : orange);
    ports->setObjectName(QStringLiteral("ports"));
    UIScale::followText(ports, UIScale::kCaption);
    KitLook::setTip(ports, AudioLinksModel::portsTip(hasPorts));
    usersColumn->addWidget(ports);
    line->addLayout(usersColumn);
    line->addStretch(1);

    auto* trash = new QToolButton(box);
    trash->setObjectName(QStringLiteral("delete"));
    trash->setAutoRaise(true);
    UIScale::track(trash, "icon", [trash] {
        const int side = UIScale::px(trash, 16);
        trash->setIconSize(QSize(side, side));
        trash->setIcon(QIcon(LinkSymbols::pixmap(trash, QStringLiteral("trash"), KitColors::red(), 16)));
    });
    KitLook::setTip(trash, AudioLinksModel::deleteTip(row.link.id));
    // The box is the context of both the connection and the timer: if the row is deleted before
    // the timer fires, the callback is dropped.
    QObject::connect(trash, &QToolButton::clicked, box, [onDelete = std::move(onDelete), box] {
        // The rows are drawn again on every change: let the click finish first.
        QTimer::singleShot(0, box, onDelete);
    });
    line->addWidget(trash);
    return box;
}

} // namespace

// With a null writes the page still shows its heading, but nothing is subscribed to and redraw()
// stops after the heading with "New link" disabled.
AudioLinksView::AudioLinksView(StationWrites* writes, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("audioLinksView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The rows fit the width; only the length scrolls.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("content"));
    scroll->setWidget(content);
    m_column = new QVBoxLayout(content);

    // 1. header
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    m_title = linksText(QString(), content);
    m_subtitle = linksText(QString(), content);
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    m_newLink = new QPushButton(content);
    m_newLink->setObjectName(QStringLiteral("newLink"));
    header->addWidget(m_newLink, 0, Qt::AlignTop);
    m_column->addLayout(header);

    // 2. capacity, 3. pending actions and 4. links are drawn by redraw().
    m_capacityRow = new QWidget(content);
    auto* capacityLine = new QHBoxLayout(m_capacityRow);
    capacityLine->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_capacityRow);
    m_linksHolder = new QWidget(content);
    auto* linksColumn = new QVBoxLayout(m_linksHolder);
    linksColumn->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_linksHolder);

    // 5. and 6. the port lists, closed at first
    const auto addPorts = [&](bool inputs) {
        auto* title = linksText(QString(), content);
        title->setFont(UIScale::textFont(this, 1.0, QFont::DemiBold));
        auto* portsHeader = new BigDisclosureHeader(title, content);
        portsHeader->setObjectName(inputs ? QStringLiteral("inputsHeader") : QStringLiteral("outputsHeader"));
        auto* list = new PortList(writes, inputs, content);
        // The list starts hidden to match its closed header, and from then on the header's signal
        // alone shows or hides it. redraw() rewrites just the titles, so an opened list stays open
        // when links change.
        list->hide();
        connect(portsHeader, &BigDisclosureHeader::expandedChanged, list, &QWidget::setVisible);
        m_column->addWidget(portsHeader);
        m_column->addWidget(list);
        (inputs ? m_inputsHeader : m_outputsHeader) = portsHeader;
        (inputs ? m_inputsTitle : m_outputsTitle) = title;
        (inputs ? m_inputs : m_outputs) = list;
    };
    // The order of the two calls is the order on the page: outputs above inputs.
    addPorts(false);
    addPorts(true);
    m_column->addStretch(1);

    connect(m_newLink, &QPushButton::clicked, this, &AudioLinksView::openCreateSheet);
    if (m_store) {
        // The path of the pending actions is added to the routing kinds because this page shows
        // them in a box of their own.
        StationChanges::hear(
            *m_store, StationRouting::routingKinds() + QStringList{AudioLinksModel::kPendingActionsPath},
            this, [this] { redraw(); });
        // The write lock and the offline colour do not change what is drawn here.
    }
    connect(&AppSettings::shared(), &AppSettings::changed, this, &AudioLinksView::redraw);
    // Registered after addPorts() has run for both directions, since applyMetrics() uses both port
    // titles.
    UIScale::track(this, [this, titles] {
        titles->setSpacing(UIScale::px(this, 4));
        applyMetrics();
    });
    UIScale::track(m_newLink, "icon", [this] { setPlusIcon(m_newLink, palette()); });
    // The first fill comes last, when every widget redraw() writes to exists.
    redraw();
}

AudioLinksView::~AudioLinksView() = default;

// Sizes only the parts that stay. Boxes and rows made by redraw() follow the scale through their
// own tracking.
void AudioLinksView::applyMetrics()
{
    const int margin = UIScale::px(this, 20);
    m_column->setContentsMargins(margin, margin, margin, margin);
    m_column->setSpacing(UIScale::px(this, 18));
    m_capacityRow->layout()->setSpacing(UIScale::px(this, 16));
    m_linksHolder->layout()->setSpacing(UIScale::px(this, 6));
    m_title->setFont(UIScale::textFont(this, 22.0 / 13.0, QFont::Bold));
    m_outputsTitle->setFont(UIScale::textFont(this, 1.0, QFont::DemiBold));
    m_inputsTitle->setFont(UIScale::textFont(this, 1.0, QFont::DemiBold));
    const int side = UIScale::px(this, 14);
    m_newLink->setIconSize(QSize(side, side));
}

// A new palette calls for a full redraw because symbols and secondary texts have their colours
// fixed when made. Change events can arrive while the constructor is still running, hence the
// check of m_title.
void AudioLinksView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (KitLook::takesColoursAnew(this, event) && m_title)
        redraw();
}

// Removes what the last redraw() made. Hiding at once matters, as the old widgets live on until
// the event loop runs and would otherwise be seen beside the new ones. The lists and pointers are
// emptied here so that none of them outlives its widget.
void AudioLinksView::clearDynamic()
{
    // Rows may be delivering a click: they go once the event loop is back.
    const auto drop = [](QWidget* w) {
        if (!w)
            return;
        w->hide();
        w->deleteLater();
    };
    for (QWidget* w : std::as_const(m_capacityBoxes))
        drop(w);
    m_capacityBoxes.clear();
    drop(m_pending);
    m_pending = nullptr;
    for (QWidget* w : std::as_const(m_linkRows))
        drop(w);
    m_linkRows.clear();
    drop(m_placeholder);
    m_placeholder = nullptr;
}

void AudioLinksView::redraw()
{
    // The flag stops a call that arrives during a redraw from starting a second pass inside the
    // first, which would clear rows still being added. A call before the title exists is ignored
    // as well.
    if (m_redrawing || !m_title)
        return;
    m_redrawing = true;
    clearDynamic();
    const QColor secondary = KitColors::secondary(palette());
    // A copy of the view's palette with only the text colour changed, so the subtitle keeps every
    // other colour of the theme.
    const QPalette secondaryPalette = [&] {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, secondary);
        return p;
    }();

    m_title->setText(AudioLinksModel::title());
    m_subtitle->setText(AudioLinksModel::subtitle());
    m_subtitle->setPalette(secondaryPalette);
    m_newLink->setText(AudioLinksModel::newLinkLabel());
    setPlusIcon(m_newLink, palette());
    // A link needs a device, so without one the button is disabled and its tip changes.
    // openCreateSheet() relies on this state too.
    const bool hasDevices = m_store && !m_store->devices().isEmpty();
    m_newLink->setEnabled(hasDevices);
    KitLook::setTip(m_newLink, AudioLinksModel::newLinkTip(hasDevices));
    // The flag has to be reset on this early way out as well; left set, it would make each later
    // redraw() return at once.
    if (!m_store) {
        m_redrawing = false;
        return;
    }
    const StationRead& store = *m_store;

    auto* capacityLine = static_cast<QHBoxLayout*>(m_capacityRow->layout());
    // Deletes the layout items only; their widgets were already dealt with by clearDynamic(). This
    // also removes the stretch added at the end of the last pass, so that stretches do not pile
    // up.
    while (capacityLine->count() > 0)
        delete capacityLine->takeAt(0);
    for (const AudioLinksModel::Capacity& capacity : AudioLinksModel::capacities(store)) {
        QWidget* box = linksCapacityBox(capacity, m_capacityRow);
        // All boxes get the same stretch factor, so two channels take about half of the row each.
        capacityLine->addWidget(box, 1);
        m_capacityBoxes << box;
    }
    capacityLine->addStretch(0);

    // Pending actions sit between the capacity row and the links.
    if (const std::optional<QString> pending = AudioLinksModel::pendingActions(store)) {
        auto* box = new LinkPanel(0.04, true, this);
        box->setObjectName(QStringLiteral("pendingActions"));
        auto* column = new QVBoxLayout(box);
        UIScale::trackLayout(box, column, -1, QMarginsF(10, 10, 10, 10));
        auto* head = new QHBoxLayout;
        head->addWidget(
            linksSymbol(QStringLiteral("hourglass"), palette().color(QPalette::WindowText), 13, box));
        auto* title = linksText(AudioLinksModel::pendingTitle(), box);
        UIScale::followText(title, 1.0, QFont::DemiBold);
        head->addWidget(title);
        head->addStretch(1);
        column->addLayout(head);
        auto* text = linksText(*pending, box);
        text->setObjectName(QStringLiteral("pendingText"));
        KitText::followDigits(text, UIScale::kCaption);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
        KitLook::setTip(box, AudioLinksModel::pendingTip());
        // The place is looked up from the capacity row rather than written as a number. On the
        // first pass the header is item 0 and the capacity row item 1, so the box becomes item 2
        // and the links move down to 3.
        m_column->insertWidget(m_column->indexOf(m_capacityRow) + 1, box);
        m_pending = box;
    }

    auto* linksColumn = static_cast<QVBoxLayout*>(m_linksHolder->layout());
    const QList<AudioLinksModel::LinkRow> rows = AudioLinksModel::linkRows(store);
    for (const AudioLinksModel::LinkRow& row : rows) {
        const qint64 id = row.link.id;
        // The callback keeps the link's id, not the row, and a guarded pointer to the view. It
        // runs from a timer after the click, by which time the view may be gone.
        QWidget* w = linksRowWidget(row, m_linksHolder, [self = QPointer<AudioLinksView>(this), id] {
            if (self)
                self->confirmDelete(id);
        });
        linksColumn->addWidget(w);
        m_linkRows << w;
    }
    // With no links a placeholder of fixed height takes the place of the rows; the stretches above
    // and below keep its symbol and texts in the middle.
    if (rows.isEmpty()) {
        auto* placeholder = new QWidget(m_linksHolder);
        placeholder->setObjectName(QStringLiteral("noLinks"));
        UIScale::track(placeholder, "height",
                       [placeholder] { placeholder->setFixedHeight(UIScale::px(placeholder, 200)); });
        auto* column = new QVBoxLayout(placeholder);
        column->addStretch(1);
        column->addWidget(
            linksSymbol(QStringLiteral("point.3.connected.trianglepath.dotted"), secondary, 36, placeholder));
        auto* title = linksText(AudioLinksModel::noLinksTitle(), placeholder);
        title->setObjectName(QStringLiteral("noLinksTitle"));
        UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* text = linksText(AudioLinksModel::noLinksText(), placeholder, secondary);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addStretch(1);
        linksColumn->addWidget(placeholder);
        m_placeholder = placeholder;
    }

    // The port headers are not rebuilt, so their counts are written into the existing titles.
    m_outputsTitle->setText(AudioLinksModel::outputsTitle(store.audioOutputs().size()));
    m_inputsTitle->setText(AudioLinksModel::inputsTitle(store.audioInputs().size()));
    m_redrawing = false;
}

// Does nothing while m_sheet is set, so a second click does not stack another sheet. The button's
// state is checked here too, because this can be called without a click.
void AudioLinksView::openCreateSheet()
{
    if (m_sheet || !m_store || !m_newLink->isEnabled())
        return;
    // The parent is the window, not this view, so the sheet is laid over the whole window.
    auto* sheet = new CreateLinkSheet(m_writes.data(), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    m_sheet = sheet;
    SheetOverlay::present(sheet, window());
}

// Only the id is captured, as the link's record may change while the question is open. The prompt
// hands the view back as an argument, so neither callback keeps a pointer to it.
void AudioLinksView::confirmDelete(qint64 linkId)
{
    ConfirmPrompt::open(
        this,
        [linkId](const AudioLinksView&) {
            ConfirmPrompt prompt;
            prompt.title = AudioLinksModel::deleteTitle(linkId);
            prompt.message = AudioLinksModel::deleteMessage();
            prompt.cancelText = AudioLinksModel::deleteCancel();
            prompt.confirmText = AudioLinksModel::deleteConfirm();
            return prompt;
        },
        [linkId](AudioLinksView& view, bool yes) {
            // The store is checked after the answer and not before asking, since the station can
            // go away while the prompt is open.
            if (!yes || !view.m_store)
                return;
            // Not awaited: the row goes once the mirror drops the link.
            view.m_writes->links().deleteLink(linkId);
        });
}
