/*
 * Shows one receiver as a compact framed row and offers lock, rename and removal from it. New data
 * enters through set(), which stores it and calls apply() to redraw labels, symbols and tips; a
 * change of scale or palette reaches apply() as well. User actions go the other way, to the
 * manager or to onRemove, and the chip does not alter its own record or lock state on a click: it
 * shows the result when set() is called again.
 */
#include "ui/families/d6000/D6KReceiverChip.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The size is passed on as a ratio to 13: a 13-point title gives 1.0, a 10-point label about 0.77.
QLabel* d6kChipLabel(QWidget* parent, double points, QFont::Weight weight, bool secondary)
{
    auto* label = new QLabel(parent);
    // Host, firmware and product texts come from the receiver; as plain text they are shown
    // literally, even if they look like markup.
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, points / 13.0, weight);
    if (secondary) {
        KitLook::followInk(label, KitColors::secondary);
    }
    return label;
}

QPixmap d6kChipSymbol(const QWidget* widget, const QString& name, const QColor& color, double points)
{
    const int px = UIScale::px(widget, points);
    // The widget's pixel ratio goes into the icon so the symbol stays sharp on a high-density
    // screen, while px remains its logical size.
    return SymbolGlyph::icon(name, color, px, widget->devicePixelRatioF()).pixmap(px, px);
}

} // namespace

// The manager is kept as a reference and must outlive the chip.
D6KReceiverChip::D6KReceiverChip(const D6KReceiver& receiver, bool locked, D6000Manager& manager,
                                 QWidget* parent)
    : QFrame(parent)
    , m_receiver(receiver)
    , m_locked(locked)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("d6kReceiverChip"));
    auto* row = new QHBoxLayout(this);
    m_dot = new QLabel(this);
    // The receiver's own name, of any length: the chips stay in one row within reach.
    m_name = PeerName::label(this);
    UIScale::followText(m_name, 12 / 13.0, QFont::Bold);
    m_badge = d6kChipLabel(this, 9, QFont::Bold, false);
    m_host = d6kChipLabel(this, 10, QFont::Normal, true);
    m_firmware = d6kChipLabel(this, 10, QFont::Normal, true);
    m_booster = d6kChipLabel(this, 9, QFont::Normal, true);
    m_booster->setText(QStringLiteral("Booster"));
    ShellTip::set(m_booster,
                  L("Antenni võimendi toide (Booster feed) on sees", "Antenna booster feed is on"));
    m_protocol = new QLabel(this);
    m_lock = new QToolButton(this);
    m_lock->setAutoRaise(true);
    // Asks for the opposite of the state held at the time of the click. m_locked is left alone, so
    // the icon turns over once set() brings the new state.
    connect(m_lock, &QToolButton::clicked, this,
            [this] { m_manager.strips().setLocked(m_receiver.id, !m_locked); });
    // The order of this list is the order in the row.
    for (QWidget* w : std::initializer_list<QWidget*>{m_dot, m_name, m_badge, m_host, m_firmware, m_booster,
                                                      m_protocol, m_lock})
        row->addWidget(w);
    // The badge's well, the dot and the lock are drawn from the palette: again after each switch of the look.
    const auto look = [this, row] {
        row->setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 4), UIScale::px(this, 8),
                                UIScale::px(this, 4));
        row->setSpacing(UIScale::px(this, 6));
        m_host->setFont(KitText::steadyDigits(UIScale::textFont(m_host, UIScale::kCaption)));
        const int pad = UIScale::px(this, 4);
        // HexArgb keeps the alpha in the colour's name; the default name format would drop it and
        // give a solid well.
        m_badge->setStyleSheet(
            QStringLiteral("QLabel { background: %1; border-radius: %2px; padding: %3px %4px; }")
                .arg(KitColors::withAlpha(KitColors::secondary(palette()), 0.18).name(QColor::HexArgb))
                .arg(UIScale::px(this, 3))
                .arg(UIScale::px(this, 1))
                .arg(pad));
        // The pixmaps were drawn for the old scale or palette and do not follow by themselves, so
        // they are made again here.
        apply();
    };
    UIScale::track(this, look);
    KitLook::followPalette(this, look);
}

// Both paths end in apply(), since the online state is worked out there anew; the comparison
// merely spares storing an equal record.
void D6KReceiverChip::set(const D6KReceiver& receiver, bool locked)
{
    if (receiver == m_receiver && locked == m_locked)
        return apply(); // the online state may have changed with time
    m_receiver = receiver;
    m_locked = locked;
    apply();
}

void D6KReceiverChip::apply()
{
    const D6KReceiver& r = m_receiver;
    const bool online = D6KOnline::isOnline(r);
    const int d = UIScale::px(this, 8);
    // Drawn at double density: with d = 8 the pixmap has 16 × 16 pixels, and the ratio of 2 lets
    // the painter and the label treat it as 8 × 8.
    QPixmap dot(d * 2, d * 2);
    dot.setDevicePixelRatio(2);
    dot.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // label takes it.
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(online ? KitColors::green() : KitColors::secondary(palette()));
        p.drawEllipse(QRectF(0, 0, d, d));
    }
    m_dot->setPixmap(dot);
    // The online tip wins over a stored error; offline, the receiver's own error text is preferred
    // to the general hint.
    ShellTip::set(m_dot, online ? L("Vastuvõtja on võrgus ja vastab", "Receiver is online and responding")
                                : r.error.value_or(L("Vastuvõtja ei vasta – kontrolli toidet ja võrku",
                                                     "Receiver not responding – check power and network")));
    m_name->setFullText(r.name);
    m_badge->setText(r.productLabel());
    m_host->setVisible(!r.host.isEmpty());
    m_host->setText(r.host);
    m_firmware->setVisible(!r.firmware.isEmpty());
    m_firmware->setText(QStringLiteral("v") + r.firmware);
    // An unknown booster state is treated like off: the label appears only on a reported true.
    m_booster->setVisible(r.booster.value_or(false));
    m_protocol->setVisible(r.protocolError.has_value());
    // Symbol and tip are set only with an error present; without one the mark is hidden, so what
    // it held before does not show.
    if (r.protocolError) {
        m_protocol->setPixmap(d6kChipSymbol(this, QStringLiteral("exclamationmark.bubble"),
                                            KitColors::secondary(palette()), 12));
        ShellTip::set(m_protocol, L("Viimane protokolliviga: ", "Last protocol error: ") + *r.protocolError);
    }
    m_lock->setIcon(SymbolGlyph::icon(m_locked ? QStringLiteral("lock.fill") : QStringLiteral("lock.open"),
                                      m_locked ? KitColors::orange() : KitColors::secondary(palette()),
                                      UIScale::px(this, 12), devicePixelRatioF()));
    ShellTip::set(m_lock, m_locked
                              ? L("Lukus: seda vastuvõtjat ei muudeta ka Online-režiimis – klõps avab luku",
                                  "Locked: this receiver is not changed even when online – click to unlock")
                              : L("Lukusta: ainult vaatamine selle vastuvõtja jaoks",
                                  "Lock: view only for this receiver"));
    // The frame's colour depends on m_locked and is painted in paintEvent(), which the label
    // changes above need not trigger.
    update();
}

void D6KReceiverChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 6);
    // The one-unit pen is centred on its path. Moved in by half a unit, the line of a box 100 wide
    // runs from 0 to 100 and is not cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(D6KCardBackground::resolve());
    p.setPen(QPen(m_locked ? KitColors::withAlpha(KitColors::orange(), 0.6)
                           : KitColors::withAlpha(KitColors::secondary(palette()), 0.25),
                  1));
    p.drawRoundedRect(box, radius, radius);
}

QMenu* D6KReceiverChip::makeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* rename = menu->addAction(L("Nimeta vastuvõtja ümber…", "Rename receiver…"), this,
                                      &D6KReceiverChip::startRename);
    // The write block is read when the menu is made, so each opening has to build a new menu.
    rename->setEnabled(!m_manager.writes().writeBlockReason(m_receiver.id));
    menu->addAction(m_locked ? L("Ava lukk", "Unlock") : L("Lukusta (ainult vaatamine)", "Lock (view only)"),
                    this, [this] { m_manager.strips().setLocked(m_receiver.id, !m_locked); });
    if (onRemove) {
        menu->addSeparator();
        menu->addAction(L("Eemalda vastuvõtja…", "Remove receiver…"), this, [this] {
            // Tested again because the menu stays open without blocking, and onRemove may have
            // been unset since the entry was added.
            if (onRemove)
                onRemove();
        });
    }
    return menu;
}

void D6KReceiverChip::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeMenu(this);
    // popup() returns at once, so the menu cannot be deleted here. Without this attribute every
    // right click would leave one more menu as a child of the chip.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void D6KReceiverChip::startRename()
{
    // Keeps a single popover: one that is still open is closed, and its text dropped, before the
    // pointers move to the new one.
    if (m_popover)
        m_popover->close();
    auto* popover = new QDialog(this, Qt::Popup);
    // Closing deletes the dialog with its field; both members are QPointers and turn null then.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("d6kRenameReceiver"));
    auto* column = new QVBoxLayout(popover);
    auto* title = d6kChipLabel(popover, 13, QFont::Bold, false);
    title->setText(L("Vastuvõtja nimi (Device name)", "Receiver name (Device name)"));
    auto* field = new QLineEdit(m_receiver.name, popover);
    auto* note = d6kChipLabel(popover, 10, QFont::Normal, true);
    note->setText(
        L("Seade lisab nimele ise MAC-aadressi.", "The device appends its MAC address automatically."));
    const SheetButtons foot = SheetButtons::make(popover, {L("Tühista", "Cancel"), L("Salvesta", "Save")});
    column->addWidget(title);
    column->addWidget(field);
    column->addWidget(note);
    column->addLayout(foot.row);
    UIScale::track(popover, [popover, column, field] {
        const int pad = UIScale::px(popover, 14);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(popover, 8));
        field->setFixedWidth(UIScale::px(popover, 220));
    });
    // The button and the Return key share one path. Closing the popover in another way sends
    // nothing.
    connect(foot.action, &QPushButton::clicked, this, &D6KReceiverChip::saveRename);
    connect(field, &QLineEdit::returnPressed, this, &D6KReceiverChip::saveRename);
    m_popover = popover;
    m_field = field;
    // The size is settled before the popover is placed with its top left corner at the chip's
    // lower left corner.
    popover->adjustSize();
    popover->move(mapToGlobal(QPoint(0, height())));
    popover->show();
    field->setFocus();
}

void D6KReceiverChip::saveRename()
{
    if (!m_popover || !m_field)
        return;
    // Read before close(), which gives the dialog and its field up for deletion.
    const QString name = m_field->text();
    m_popover->close();
    // m_receiver.name keeps the old name here; the chip shows the new one when it comes back
    // through set().
    m_manager.writes().setDeviceName(m_receiver.id, name);
}
