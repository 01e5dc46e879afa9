/*
 * Draws a rack order in two columns and passes the user's choices to the shared RackOrder, which
 * holds all the state of the sorting. Clicks on rows, the footer's buttons and the keys call the
 * order; its `changed` signal brings control back to refresh(), which reads everything again and
 * rebuilds both columns. The widgets are therefore never updated directly by a choice. The
 * constructor must build header, columns and footer before the first refresh(), because that uses
 * the pointers they set. A change of language makes a second sheet on the same order.
 */
#include "ui/planning/RackOrderSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/PlanningText.h"
#include "ui/shell/SheetRenewal.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace {

/// One receiver of a column; a click on an unsorted one makes it blink.
class RackRow final : public QFrame
{
public:
    // A number puts the row in the sorted look and takes precedence over `blinking` for the
    // marker; without one the marker is a lamp for the blinking device and a small dot for the
    // others. An empty `onClick` makes a row that can't be clicked.
    RackRow(const RackDevice& device, std::optional<qsizetype> number, bool blinking,
            std::function<void()> onClick, QWidget* parent)
        : QFrame(parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("rackRow"));
        setProperty("deviceId", device.id);
        // paintEvent reads this property back to decide on the yellow ground.
        setProperty("blinking", blinking);
        auto* row = new QHBoxLayout(this);
        auto* marker = new QLabel(this);
        marker->setObjectName(QStringLiteral("rackMarker"));
        marker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (number) {
            marker->setText(QString::number(*number) + u'.');
            KitLook::followSecondary(marker);
        } else if (blinking) {
            marker->setAlignment(Qt::AlignCenter);
            PlanningText::showSymbol(marker, QStringLiteral("lightbulb.max.fill"), KitLook::kYellow, 12);
        } else {
            marker->setAlignment(Qt::AlignCenter);
            PlanningText::showSymbol(marker, QStringLiteral("circle.fill"), KitLook::kGreen, 7);
        }
        row->addWidget(marker);
        auto* name = new QLabel(device.name, this);
        name->setObjectName(QStringLiteral("rackName"));
        name->setTextFormat(Qt::PlainText);
        UIScale::followText(name, 1.0, blinking ? QFont::DemiBold : QFont::Normal);
        row->addWidget(name);
        row->addStretch(1);
        row->addWidget(PlanningText::label(device.model, UIScale::kCaption, true, this));
        // The marker's width is fixed so that the names line up down the column: 26 points leave
        // room for a right-aligned number such as "12.", 16 are enough for a symbol.
        UIScale::track(this, [this, row, marker, numbered = number.has_value()] {
            row->setContentsMargins(UIScale::px(this, 6), UIScale::px(this, 3), UIScale::px(this, 6),
                                    UIScale::px(this, 3));
            row->setSpacing(UIScale::px(this, 8));
            marker->setFixedWidth(UIScale::px(this, numbered ? 26 : 16));
        });
        if (m_onClick)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    // The tint is painted first, so that the frame is drawn over it.
    void paintEvent(QPaintEvent* event) override
    {
        if (property("blinking").toBool()) {
            QColor yellow = KitLook::kYellow;
            yellow.setAlphaF(0.15);
            QPainter(this).fillRect(rect(), yellow);
        }
        QFrame::paintEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The callback can lead through RackOrder to refresh(), which retires this very row. The
        // row is still alive for the base call below because fillColumn deletes rows later, not at
        // once.
        if (m_onClick && event->button() == Qt::LeftButton)
            m_onClick();
        QFrame::mousePressEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

QPushButton* rackButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Space and Return belong to the sheet ("Not this one", "This is next"),
    // never to whichever button had the focus.
    button->setFocusPolicy(Qt::NoFocus);
    // An auto-default push button in a dialog can take over the role of default button; here that
    // role is set explicitly in buildFooter.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Makes a fresh order and hands it to the private constructor, so a new sheet and a successor are
// built by the same code.
RackOrderSheet::RackOrderSheet(QList<OtherSystemKind> kinds, std::shared_ptr<RackBackend> backend,
                               QWidget* parent)
    : RackOrderSheet(std::make_shared<RackOrder>(std::move(kinds), std::move(backend)), parent)
{
}

RackOrderSheet::RackOrderSheet(std::shared_ptr<RackOrder> order, QWidget* parent)
    : QDialog(parent)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("rackOrderSheet"));
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(L("Järjesta riiuli järgi", "Sort by rack"));
    UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 760), UIScale::px(this, 560)); });

    auto* sheet = new QVBoxLayout(this);
    sheet->setContentsMargins(0, 0, 0, 0);
    sheet->setSpacing(0);
    sheet->addWidget(buildHeader());
    auto* topRule = new QFrame(this);
    topRule->setFrameShape(QFrame::HLine);
    sheet->addWidget(topRule);

    auto* columns = new QWidget(this);
    auto* side = new QHBoxLayout(columns);
    UIScale::track(columns, [columns, side] {
        const int margin = UIScale::px(columns, 20);
        side->setContentsMargins(margin, margin, margin, margin);
        side->setSpacing(UIScale::px(columns, 16));
    });
    // column() writes the row layout and hint label into the members passed by reference;
    // refresh() fills them, so both calls must come before it.
    side->addWidget(column(L("Järjestamata", "Not sorted yet"), false, m_remainingRows, m_remainingHint), 1);
    side->addWidget(
        column(L("Riiulis ülevalt alla", "In the rack, top down"), true, m_sortedRows, m_sortedHint), 1);
    sheet->addWidget(columns, 1);

    auto* bottomRule = new QFrame(this);
    bottomRule->setFrameShape(QFrame::HLine);
    sheet->addWidget(bottomRule);
    sheet->addWidget(buildFooter());

    // The signal reports later changes; the direct call shows the state the order has now, which
    // for a successor may already include sorted devices.
    connect(m_order.get(), &RackOrder::changed, this, &RackOrderSheet::refresh);
    refresh();
    // A switch of the language makes the sheet again in the new words on the same order, the same
    // receiver blinking.
    SheetRenewal::follow(this, [this] {
        // Both sheets hold the same order, so the old one stops listening before the new one is
        // built; otherwise a change would still refresh the sheet being replaced.
        disconnect(m_order.get(), nullptr, this, nullptr);
        return new RackOrderSheet(m_order, parentWidget());
    });
}

void RackOrderSheet::apply()
{
    // Checked here as well as through the button's enabled state, since apply() is public and can
    // be called without the button.
    if (!m_order->canApply())
        return;
    // The order is written before accept() reports success to whoever listens for the sheet's
    // result.
    m_order->apply();
    accept();
}

void RackOrderSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at every show event, a successor's included, so start() may meet an order that is
    // already under way.
    m_order->start();
}

void RackOrderSheet::keyPressEvent(QKeyEvent* event)
{
    // Space is accepted even when nothing can be skipped, so it is used up here and doesn't travel
    // on to the dialog or its parent.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (m_order->canSkip())
            m_order->skip();
        event->accept();
        return;
    }
    // Enter on the number pad arrives with KeypadModifier, which is masked out before the
    // comparison. Keypad Enter alone thus becomes NoModifier and confirms, while Ctrl+Return keeps
    // its ControlModifier and falls through to QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_order->takeBlinking();
        event->accept();
        return;
    }
    // Other keys keep their dialog meaning: Escape rejects the sheet, and apply() isn't called.
    QDialog::keyPressEvent(event);
}

QWidget* RackOrderSheet::buildHeader()
{
    const PlanningText::SheetHead head =
        PlanningText::sheetHead(L("Järjesta riiuli järgi", "Sort by rack"), 6, this);
    QWidget* header = head.box;
    QVBoxLayout* column = head.lines;
    auto* instructions =
        PlanningText::label(L("Programm vilgutab seadmeid ükshaaval. Vaata riiulit ülevalt alla: kui "
                              "vilgub järgmine seade, vajuta „See "
                              "on järgmine“ (Enter); kui mitte, „Mitte see“ (tühik). Lõpus saavad "
                              "ribad selle järjekorra; seadme kanalid "
                              "jäävad numbri järgi.",
                              "The app blinks the devices one at a time. Look at the rack from the top "
                              "down: when the next device "
                              "blinks, press “This is next” (Return); if not, “Not this one” (Space). "
                              "At the end the strips take this "
                              "order; a device's channels stay in number order."),
                            UIScale::kCallout, true, header);
    instructions->setWordWrap(true);
    column->addWidget(instructions);

    auto* warning = new QWidget(header);
    warning->setObjectName(QStringLiteral("rackOfflineWarning"));
    auto* warningRow = new QHBoxLayout(warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    auto* triangle = new QLabel(warning);
    PlanningText::showSymbol(triangle, QStringLiteral("exclamationmark.triangle"), KitLook::kOrange, 11);
    warningRow->addWidget(triangle);
    // Starts empty; refresh() sets the text and shows or hides the row around it.
    m_warning = PlanningText::label({}, UIScale::kCaption, false, warning);
    m_warning->setWordWrap(true);
    KitLook::setSignalColor(m_warning, KitLook::kOrange);
    warningRow->addWidget(m_warning, 1);
    column->addWidget(warning);
    return header;
}

// Builds one list with its heading and hint, and returns the holder. `rows` and `hint` are outputs
// that the caller keeps for fillColumn; `numbered` here only picks the object names.
QWidget* RackOrderSheet::column(const QString& title, bool numbered, QVBoxLayout*& rows, QLabel*& hint)
{
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(holder, [holder, column] { column->setSpacing(UIScale::px(holder, 6)); });
    auto* heading = new QLabel(title, holder);
    UIScale::followText(heading, 1.0, QFont::DemiBold);
    column->addWidget(heading);

    auto* scroll = new QScrollArea(holder);
    scroll->setObjectName(numbered ? QStringLiteral("rackSorted") : QStringLiteral("rackRemaining"));
    // Lets the list grow to the viewport, so that its base-coloured ground fills the whole area
    // even with few rows or none.
    scroll->setWidgetResizable(true);
    // Keeps the keyboard focus out of the lists, so key presses aren't taken there for scrolling.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::StyledPanel);
    auto* list = new QWidget(scroll);
    list->setBackgroundRole(QPalette::Base);
    list->setAutoFillBackground(true);
    rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // This stretch holds the rows at the top and must stay the last item: fillColumn leaves it in
    // place and inserts rows in front of it.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    hint = PlanningText::label({}, UIScale::kCaption, true, holder);
    hint->setObjectName(numbered ? QStringLiteral("rackSortedHint") : QStringLiteral("rackRemainingHint"));
    hint->setWordWrap(true);
    column->addWidget(hint);
    return holder;
}

QWidget* RackOrderSheet::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    UIScale::track(footer, [footer, row] {
        const int margin = UIScale::px(footer, 14);
        row->setContentsMargins(margin, margin, margin, margin);
        row->setSpacing(UIScale::px(footer, 10));
    });
    // This icon and the next share one place in the row. refresh() shows at most one of them, as
    // each belongs to a different status, and neither in any other status.
    m_blinkingIcon = new QLabel(footer);
    PlanningText::showSymbol(m_blinkingIcon, QStringLiteral("lightbulb.max.fill"), KitLook::kYellow, 14);
    row->addWidget(m_blinkingIcon);
    m_sortedIcon = new QLabel(footer);
    PlanningText::showSymbol(m_sortedIcon, QStringLiteral("checkmark.circle.fill"), KitLook::kGreen, 14);
    row->addWidget(m_sortedIcon);
    m_statusText = new QLabel(footer);
    m_statusText->setObjectName(QStringLiteral("rackStatus"));
    m_statusText->setTextFormat(Qt::PlainText);
    UIScale::followText(m_statusText, 1.0, QFont::Medium);
    row->addWidget(m_statusText);

    // Return is "This is next" here: the action waits for a click, and like
    // every button of the row neither it nor Cancel takes the focus.
    const SheetButtons foot =
        SheetButtons::make(footer,
                           {L("Loobu", "Cancel"), L("Rakenda järjekord", "Apply order"), QString(),
                            L("Järjestatud seadmed lähevad ette, ülejäänud (ka offline) jäävad nende järele",
                              "The sorted devices go first, the rest (offline too) stay after them"),
                            QStringLiteral("rackCancel"), QStringLiteral("rackApply"), false},
                           row);
    // SheetButtons makes these two buttons, so they don't pass through rackButton and need the
    // focus policy set here.
    foot.cancel->setFocusPolicy(Qt::NoFocus);
    m_apply = foot.action;
    m_apply->setFocusPolicy(Qt::NoFocus);
    KitLook::setSignalColor(m_apply, KitLook::accent(m_apply), QPalette::ButtonText);
    // font() gives a copy, so the changed weight has to be set back on the button.
    QFont prominent = m_apply->font();
    prominent.setWeight(QFont::DemiBold);
    m_apply->setFont(prominent);
    connect(m_apply, &QPushButton::clicked, this, &RackOrderSheet::apply);

    m_undo = rackButton(L("Tagasi", "Undo"), QStringLiteral("rackUndo"), footer);
    KitLook::setTip(m_undo, L("Viimane valitud seade läheb tagasi järjestamata seadmete hulka",
                              "The last chosen device goes back to the unsorted ones"));
    // Undo, skip and confirm go straight to the order; the sheet learns of the result through
    // `changed` alone.
    connect(m_undo, &QPushButton::clicked, m_order.get(), &RackOrder::undo);
    // Each of these calls places its widget before Cancel, so the order of the calls is the order
    // on screen: Undo, Not this one, This is next, divider, Cancel.
    foot.addBefore(foot.cancel, m_undo);
    m_skip = rackButton(L("Mitte see", "Not this one"), QStringLiteral("rackSkip"), footer);
    connect(m_skip, &QPushButton::clicked, m_order.get(), &RackOrder::skip);
    foot.addBefore(foot.cancel, m_skip);
    m_confirm = rackButton(L("See on järgmine", "This is next"), QStringLiteral("rackConfirm"), footer);
    // A Return that reaches the sheet is handled in keyPressEvent before QDialog could click the
    // default button, so one press doesn't confirm twice.
    m_confirm->setDefault(true);
    connect(m_confirm, &QPushButton::clicked, m_order.get(), &RackOrder::takeBlinking);
    foot.addBefore(foot.cancel, m_confirm);

    auto* divider = new QFrame(footer);
    divider->setFrameShape(QFrame::VLine);
    UIScale::track(divider, [divider] { divider->setFixedHeight(UIScale::px(divider, 20)); });
    foot.addBefore(foot.cancel, divider);
    return footer;
}

// Reads the whole state from the order each time instead of tracking what changed. It can be
// called at any time once the constructor has built the three parts.
void RackOrderSheet::refresh()
{
    const QString warning = m_order->offlineWarning();
    m_warning->setText(warning);
    // Hides the row rather than the label, so the triangle disappears with the text.
    m_warning->parentWidget()->setVisible(!warning.isEmpty());

    fillColumn(m_remainingRows, m_remainingHint, m_order->remaining(), false);
    fillColumn(m_sortedRows, m_sortedHint, m_order->sorted(), true);

    const RackOrder::Status status = m_order->status();
    m_statusText->setText(m_order->statusText());
    m_blinkingIcon->setVisible(status == RackOrder::Status::blinking);
    m_sortedIcon->setVisible(status == RackOrder::Status::allSorted);

    m_undo->setEnabled(m_order->canUndo());
    m_skip->setEnabled(m_order->canSkip());
    m_confirm->setEnabled(m_order->canConfirm());
    m_apply->setEnabled(m_order->canApply());
}

void RackOrderSheet::fillColumn(QVBoxLayout* rows, QLabel* hint, const QList<RackDevice>& devices,
                                bool numbered)
{
    // Stops at one item, the trailing stretch. With three rows the count is 4, and three passes
    // bring it down to 1.
    while (rows->count() > 1) {
        QLayoutItem* item = rows->takeAt(0);
        // Later: the click that led here may still be delivered to the row.
        item->widget()->hide();
        // A retired row remains a child of the list until the event loop deletes it. The property
        // tells it from the new rows, which carry the same object name.
        item->widget()->setProperty("retired", true);
        item->widget()->deleteLater();
        // takeAt gives up the layout item to the caller; the item doesn't own its widget, so the
        // two are disposed of separately.
        delete item;
    }
    const std::optional<RackDevice>& blinking = m_order->blinking();
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const RackDevice& device = devices.at(i);
        // An empty optional equals no device, so no row is lit while nothing blinks. Sorted rows
        // are never lit.
        const bool lit = !numbered && blinking == device;
        std::function<void()> onClick;
        // The device is copied because the loop's reference doesn't outlive this call. The plain
        // order pointer is enough, since the sheet that owns the row also shares ownership of the
        // order.
        if (!numbered)
            onClick = [order = m_order.get(), device] { order->choose(device); };
        // Positions are shown from 1: the device at index 0 gets "1.", the one at index 2 gets
        // "3.".
        auto* row = new RackRow(device, numbered ? std::optional<qsizetype>(i + 1) : std::nullopt, lit,
                                std::move(onClick), rows->parentWidget());
        // Inserts just before the stretch: at index 0 while only the stretch is there, then at 1,
        // so the rows keep the order of the list.
        rows->insertWidget(rows->count() - 1, row);
    }
    // The hint takes its text only when the list is empty; otherwise its old text stays, hidden.
    hint->setVisible(devices.isEmpty());
    if (devices.isEmpty())
        hint->setText(m_order->emptyHint(numbered));
}
