/*
 * Shows one charger as a tile: name and warnings, model and address, then the bays in columns of
 * two with a module's name beneath. setCharger() stores a new record, rebuilds the columns only if
 * their shape changed, and lets refresh() write the record into the widgets. Liveness depends on
 * the clock as well as on the record, so refresh() also has to run when no new data has come.
 * Commands go out through the manager and are not written into the stored record; the tile shows
 * their effect when a newer record arrives.
 */
#include "ui/families/sbc/SBCTile.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCViewRules.h"
#include "platform/Clock.h"
#include "ui/families/sbc/SBCBaySquare.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/chrome/TileBackground.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The 8 × 8 point status dot: green while live.
class SBCTileDot final : public QWidget
{
public:
    explicit SBCTileDot(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("sbcDot"));
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 8), UIScale::px(this, 8)); });
    }
    // A plain field: whoever sets it must also call update(), as SBCTile::refresh() does, or the
    // old colour stays on screen.
    bool live = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(live ? KitColors::green() : KitColors::secondary(palette()));
        p.drawEllipse(QRectF(rect()));
    }
};

/// The model badge: the text on the secondary colour at 18 %, corners of 3 points.
class SBCTileBadge final : public QLabel
{
public:
    explicit SBCTileBadge(QWidget* parent)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before QLabel opens its own, since a widget may
            // have only one active painter at a time. The background comes first so that the text
            // lies on top.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(KitColors::secondary(palette()), 0.18));
            const double r = UIScale::pt(this, 3);
            p.drawRoundedRect(QRectF(rect()), r, r);
        }
        QLabel::paintEvent(event);
    }
};

QLabel* sbcTileLabel(QWidget* parent, double relative, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    return label;
}

QLabel* sbcSymbolLabel(QWidget* parent, const QString& symbol, const QColor& color, double points)
{
    auto* label = new QLabel(parent);
    // The callback runs again at later scale changes, so it copies the symbol, colour and size
    // instead of referring to the arguments.
    UIScale::track(label, [label, symbol, color, points] {
        SymbolGlyph::show(label, symbol, color, UIScale::px(label, points));
    });
    return label;
}

// The rule for menu entries that change a charger: the family must be enabled and its access
// online. It is read when a menu is built, so each new menu follows the present access.
bool sbcCanChange()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::sbc) &&
           systems.access(OtherSystemKind::sbc) == SystemAccess::online;
}

} // namespace

// onRemove may be empty; the menu then has no entry for removal. The size is brought to a valid
// step first, as both the name's font and the side of the bays depend on it.
SBCTile::SBCTile(SBCManager& manager, const SBCCharger& charger, int size, std::function<void()> onRemove,
                 QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_charger(charger)
    , m_size(SBCViewRules::sizeStep(size))
    , m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("sbcTile"));
    auto* column = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    auto* dot = new SBCTileDot(this);
    // refresh() casts m_dot back to SBCTileDot without a check, so nothing but this type may be
    // stored there.
    m_dot = dot;
    nameRow->addWidget(m_dot);
    // The charger's own name, of any length: cut with "…" when too long
    // instead of widening the tile, whole in its tip.
    m_name = new ElidedLabel(QString(), this);
    TextFit::allowShortening(m_name);
    m_name->setTipWhileShortened(true);
    UIScale::followText(m_name, m_size == 0 ? UIScale::kCallout : 1.0, QFont::Bold);
    m_name->setObjectName(QStringLiteral("sbcName"));
    // Together with the shortening this lets the row get narrower than the full name; the stretch
    // of 1 then gives the name the width that is left.
    m_name->setMinimumWidth(0);
    nameRow->addWidget(m_name, 1);
    nameRow->addSpacing(2);
    m_warning =
        sbcSymbolLabel(this, QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(), 13);
    m_warning->setObjectName(QStringLiteral("sbcWarnings"));
    m_warningTip = WarningTip::attach(m_warning, QString());
    nameRow->addWidget(m_warning);
    column->addLayout(nameRow);

    auto* detailRow = new QHBoxLayout;
    m_badge = new SBCTileBadge(this);
    UIScale::followText(m_badge, UIScale::kCaption, QFont::Bold);
    m_badge->setObjectName(QStringLiteral("sbcModel"));
    detailRow->addWidget(m_badge);
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("sbcAddress"));
    m_address->setTextFormat(Qt::PlainText);
    // The font is set by hand instead of through followText() because the steady digits must be
    // applied again on top of each newly scaled font.
    UIScale::track(m_address, [this] {
        m_address->setFont(KitText::steadyDigits(UIScale::textFont(this, UIScale::kCaption)));
    });
    KitLook::followSecondary(m_address);
    detailRow->addWidget(m_address);
    m_storage = sbcSymbolLabel(this, QStringLiteral("archivebox"), KitColors::blue(), 11);
    m_storage->setObjectName(QStringLiteral("sbcStorage"));
    KitLook::setTip(m_storage, L("Hoiustusrežiim: akud laetakse/tühjendatakse hoiustuspingele",
                                 "Storage mode: batteries are charged/discharged to storage voltage"));
    detailRow->addWidget(m_storage);
    // Pushes the identify button to the right edge, away from the badge and address.
    detailRow->addStretch(1);
    m_identify = new QToolButton(this);
    m_identify->setObjectName(QStringLiteral("sbcIdentify"));
    m_identify->setAutoRaise(true);
    SymbolButton::set(m_identify, QStringLiteral("lightbulb"));
    KitLook::setTip(m_identify, L("Identify: laadija LED-id vilguvad", "Identify: the charger's LEDs flash"));
    connect(m_identify, &QToolButton::clicked, this, &SBCTile::identify);
    detailRow->addWidget(m_identify);
    column->addLayout(detailRow);

    m_error = sbcTileLabel(this, UIScale::kCaption);
    m_error->setObjectName(QStringLiteral("sbcError"));
    m_error->setWordWrap(true);
    KitLook::followSecondary(m_error);
    column->addWidget(m_error);

    m_bayRow = new QHBoxLayout;
    m_bayRow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addLayout(m_bayRow);

    m_fade = new QGraphicsOpacityEffect(this);
    // The widget takes ownership of the effect. refresh() later switches it on or off but never
    // replaces it.
    setGraphicsEffect(m_fade);

    UIScale::track(this, [this, column, nameRow, detailRow] {
        const int pad = UIScale::px(this, 10);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 7));
        nameRow->setSpacing(UIScale::px(this, 6));
        detailRow->setSpacing(UIScale::px(this, 6));
        m_bayRow->setSpacing(UIScale::px(this, 4));
        const int h = UIScale::px(this, 5);
        const int v = UIScale::px(this, 1);
        // These margins are the room between the badge's text and the edge of the background it
        // paints over its whole rectangle.
        m_badge->setContentsMargins(h, v, h, v);
    });
    // Must follow the creation of all other widgets, because its scale callbacks call refresh(),
    // which touches every one of them. The refresh() after it fills in the module names, as the
    // labels are created empty.
    rebuildBays();
    refresh();
}

void SBCTile::setCharger(const SBCCharger& charger)
{
    // Compared before m_charger is overwritten. Going from 4 to 8 bays, or from no modules to
    // some, needs other widgets; a changed module in the same number of bays only needs new text.
    // Keeping the squares matters: an open details popover belongs to its square and follows the
    // newer record.
    const bool sameBays = charger.bays.size() == m_charger.bays.size() &&
                          charger.modules.isEmpty() == m_charger.modules.isEmpty();
    m_charger = charger;
    if (!sameBays)
        rebuildBays();
    refresh();
}

double SBCTile::opacity() const
{
    return m_fade->opacity();
}

// Makes the columns anew from m_charger, so the record must be stored before the call.
void SBCTile::rebuildBays()
{
    for (QWidget* old : std::as_const(m_columns)) {
        m_bayRow->removeWidget(old);
        // Deleting a holder also deletes the squares and label inside it. m_squares and m_modules
        // point to them, so all three lists are cleared before anything else uses them.
        delete old;
    }
    m_columns.clear();
    m_squares.clear();
    m_modules.clear();
    const int side = SBCViewRules::baySide(m_size);
    const int columns = SBCViewRules::columnCount(m_charger.bays.size());
    for (int c = 0; c < columns; ++c) {
        auto* holder = new QWidget(this);
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
        UIScale::track(holder, [holder, stack] { stack->setSpacing(UIScale::px(holder, 4)); });
        // Column c takes bays 2c and 2c + 1: c = 1 takes indexes 2 and 3. With three bays, index 3
        // fails the size test and that column gets a single square.
        for (qsizetype b = 2 * c; b < 2 * c + 2 && b < m_charger.bays.size(); ++b) {
            auto* square = new SBCBaySquare(m_charger.bays.at(b), side, holder);
            stack->addWidget(square, 0, Qt::AlignHCenter);
            m_squares.append(square);
        }
        // Either every column gets a label or none does, so an index in m_modules is also the
        // index of the column.
        if (!m_charger.modules.isEmpty()) {
            // A module's name as wide as the squares, ending in "…" when longer.
            auto* label = new ElidedLabel(QString(), holder);
            TextFit::allowShortening(label);
            label->setAlignment(Qt::AlignHCenter);
            UIScale::track(label, [this, label, side] {
                label->setFont(UIScale::font(label, 8));
                label->setFixedWidth(UIScale::px(label, side));
                // Sets the text again after the font and width have changed, since both decide
                // where it is cut.
                refresh();
            });
            KitLook::followSecondary(label);
            stack->addWidget(label, 0, Qt::AlignHCenter);
            m_modules.append(label);
        }
        stack->addStretch(1);
        m_bayRow->addWidget(holder, 0, Qt::AlignTop);
        m_columns.append(holder);
    }
}

// Writes the stored record into the widgets without creating or deleting any, so it can run as
// often as needed.
void SBCTile::refresh()
{
    // The section asks again every second, as liveness runs out with time:
    // only a change is drawn.
    const bool live = SBCViewRules::isLive(m_charger, Clock::shared().now());
    if (live != m_live) {
        m_live = live;
        static_cast<SBCTileDot*>(m_dot)->live = live;
        m_dot->update();
    }
    // A charger that is not live fades to 0.55 but keeps showing its last known values.
    m_fade->setOpacity(m_live ? 1.0 : 0.55);
    // At full opacity the tile paints straight onto the page: through the
    // effect, every pulse of a charging bay would draw the whole tile anew.
    m_fade->setEnabled(!m_live);
    m_name->setFullText(m_charger.displayName());
    const QStringList warnings = m_charger.warnings();
    m_warning->setVisible(!warnings.isEmpty());
    m_warningTip->setText(warnings.join(u'\n'));
    m_badge->setText(m_charger.productLabel());
    m_address->setText(SBCViewRules::addressText(m_charger.id));
    // A charger that has not reported its storage mode is shown like one with the mode off.
    m_storage->setVisible(m_charger.storageMode.value_or(false));
    m_identify->setVisible(m_live);
    // An error is shown only while the charger is not live; one still in the record of a live
    // charger stays hidden. The same flag guards the dereference below.
    const bool showError = m_charger.error.has_value() && !m_live;
    m_error->setVisible(showError);
    m_error->setText(showError ? *m_charger.error : QString());
    // Limited by both lists, so a call from a scale callback is fine even while rebuildBays() is
    // still filling m_squares.
    for (qsizetype i = 0; i < m_squares.size() && i < m_charger.bays.size(); ++i)
        m_squares[i]->setBay(m_charger.bays.at(i));
    m_moduleTexts.clear();
    for (qsizetype i = 0; i < m_modules.size(); ++i) {
        // Modules are numbered from 1 and the labels from 0: label 0 asks for module 1. A missing
        // module gives an empty text, so the later names stay under their own columns.
        const QString text = SBCViewRules::moduleLabel(m_charger.modules, int(i) + 1).value_or(QString());
        // Keeps the full name for moduleLabels(), as the label itself may show it cut.
        m_moduleTexts.append(text);
        m_modules[i]->setFullText(text);
    }
}

QStringList SBCTile::moduleLabels() const
{
    return m_moduleTexts;
}

void SBCTile::identify()
{
    // Sent as an action, unlike the storage mode, which is sent as a write.
    m_manager.send(SBCManager::Kind::action, m_charger.id, SBCProtocol::identify());
}

// Builds a new menu at each call, so its texts and enabled entries match the moment it opens.
// Identify does not depend on sbcCanChange().
QMenu* SBCTile::menu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const bool change = sbcCanChange();
    // Each action runs on the next turn: the menu is still in its own signal.
    const auto later = [this](std::function<void()> run) { QTimer::singleShot(0, this, std::move(run)); };
    connect(menu->addAction(QStringLiteral("Identify")), &QAction::triggered, this,
            [this, later] { later([this] { identify(); }); });
    QAction* rename = menu->addAction(L("Nimeta ümber…", "Rename…"));
    rename->setEnabled(change);
    connect(rename, &QAction::triggered, this, [this, later] { later([this] { startRenaming(); }); });
    const SBCViewRules::StorageItem storage = SBCViewRules::storageItem(m_charger.storageMode);
    QAction* storageAction = menu->addAction(storage.text);
    storageAction->setEnabled(change);
    // The wanted state is copied when the menu is built, so a click does what the entry said even
    // if a newer record has come in meanwhile.
    connect(storageAction, &QAction::triggered, this, [this, later, on = storage.turnOn] {
        later([this, on] {
            m_manager.send(SBCManager::Kind::write, m_charger.id, SBCProtocol::storageMode(on));
        });
    });
    if (m_onRemove) {
        menu->addSeparator();
        connect(menu->addAction(L("Eemalda seade…", "Remove device…")), &QAction::triggered, this,
                [this, later] { later(m_onRemove); });
    }
    return menu;
}

void SBCTile::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* shown = menu(this);
    // popup() returns at once, so the menu has to outlive this method; without this flag every
    // right click would leave another child on the tile.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(event->globalPos());
}

void SBCTile::startRenaming()
{
    // Only one rename popover at a time: an earlier one is closed before the new one is made.
    if (m_renaming)
        m_renaming->close();
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("sbcRename"));
    popover->setFrameShape(QFrame::StyledPanel);
    // The popover is a window of its own, so it is registered as a root for scaling.
    UIScaleController::shared().addRoot(popover, true);
    auto* column = new QVBoxLayout(popover);
    QLabel* title = sbcTileLabel(popover, 1.0, QFont::Bold);
    title->setText(L("Laadija nimi", "Charger name"));
    column->addWidget(title);
    // Starts from the charger's stored name, not from displayName(), which is what the tile shows.
    auto* field = new CommitTextField(m_charger.name, L("kuni 8 märki", "up to 8 characters"), 180, popover);
    field->setObjectName(QStringLiteral("sbcRenameField"));
    column->addWidget(field);
    UIScale::track(popover, [popover, column] {
        const int pad = UIScale::px(popover, 14);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(popover, 8));
    });
    // Copied because setCharger() may replace m_charger while the popover is open; the name still
    // goes to the charger it was opened for.
    const QString id = m_charger.id;
    connect(field, &CommitTextField::committed, this, [this, id, popover](const QString& text) {
        m_manager.setName(id, text);
        popover->close();
    });
    m_renaming = popover;
    m_renameField = field;
    // The size must be settled before the move, which centres the popover under the tile. For a
    // tile 320 wide and a popover 200 wide, the left edge lands 160 - 100 = 60 from the tile's.
    popover->adjustSize();
    const QPoint below = mapToGlobal(QPoint(width() / 2, height()));
    popover->move(below.x() - popover->width() / 2, below.y());
    popover->show();
    field->setFocus();
}

void SBCTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double line = UIScale::pt(this, 1);
    const double radius = UIScale::pt(this, 10);
    p.setPen(QPen(KitColors::withAlpha(KitColors::secondary(palette()), 0.25), line));
    p.setBrush(TileBackground::resolve());
    // The pen draws half its width to each side of the path. Moving the path in by half a line,
    // 0.5 for a line of 1, keeps the whole border inside the widget instead of cutting off its
    // outer half.
    p.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), radius, radius);
}
