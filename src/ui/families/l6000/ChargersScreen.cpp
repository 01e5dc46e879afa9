/*
 * Builds the page as a fixed header, an access note and a scroll area around a ChargersSection,
 * then keeps the note and the scroll position in step with the shared objects. Access changes lead
 * to refreshNote, which rereads the whole state. Focus changes, a changed charger count and
 * showing the page lead to scrollToFocused, which needs the section to hold a tile for the focused
 * id. The signals do not scroll a hidden page; showEvent catches up.
 */
#include "ui/families/l6000/ChargersScreen.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/Clock.h"
#include "ui/families/l6000/ChargerTile.h"
#include "ui/families/l6000/ChargersSection.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr OtherSystemKind kScreenKind = OtherSystemKind::l6000;

/// The access note's row on its tint.
class ChargersNoteRow : public QWidget
{
public:
    using QWidget::QWidget;
    // A plain field: after a change the row needs update() to show it.
    QColor tint;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tint); }
};

} // namespace

ChargersScreen::ChargersScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chargersScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("L 6000"), this);
    UIScale::followText(title, UIScale::kTitle2, QFont::Bold);
    header->addWidget(title);
    header->addWidget(new SystemAccessPicker(kScreenKind, OtherSystems::shared(), this));
    header->addStretch(1);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    m_note = new ChargersNoteRow(this);
    m_note->setObjectName(QStringLiteral("accessNote"));
    auto* noteRow = new QHBoxLayout(m_note);
    m_noteSymbol = new QLabel(m_note);
    noteRow->addWidget(m_noteSymbol);
    m_noteText = new QLabel(m_note);
    m_noteText->setTextFormat(Qt::PlainText);
    m_noteText->setWordWrap(true);
    UIScale::followText(m_noteText, UIScale::kCallout);
    KitLook::followSecondary(m_noteText);
    noteRow->addWidget(m_noteText, 1);
    column->addWidget(m_note);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("chargersScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("chargersBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    // The tiles are 300 units wide before scaling, at the largest size. The stretch below keeps
    // the section at the top of a tall window.
    m_section = new ChargersSection(300, 2, body);
    bodyColumn->addWidget(m_section);
    bodyColumn->addStretch(1);
    m_scroll->setWidget(body);
    column->addWidget(m_scroll, 1);

    // refreshNote belongs here because it draws the symbol at a pixel size taken from the scale;
    // setting the margins alone would leave the old size.
    UIScale::track(this, [this, header, noteRow, bodyColumn] {
        header->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 12), UIScale::px(this, 20),
                                   UIScale::px(this, 12));
        header->setSpacing(UIScale::px(this, 14));
        noteRow->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 6), UIScale::px(this, 20),
                                    UIScale::px(this, 6));
        noteRow->setSpacing(UIScale::px(this, 8));
        const int inset = UIScale::px(this, 20);
        bodyColumn->setContentsMargins(inset, inset, inset, inset);
        refreshNote();
    });
    SoftBackground::apply(this);

    ChargerManager& chargers = ChargerManager::shared();
    m_listed = chargers.chargers().size();
    connect(&chargers, &ChargerManager::focusedChargerChanged, this, [this] {
        if (isVisible())
            scrollToFocused();
    });
    // The section connected its own slot to this signal earlier, when it was built. Qt calls slots
    // in connection order, so a newly listed charger already has its tile when scrollToFocused
    // looks for it.
    connect(&chargers, &ChargerManager::chargersChanged, this, [this] {
        const qsizetype listed = ChargerManager::shared().chargers().size();
        // The exchange stands first so that the count is stored even while hidden. Going from 3 to
        // 4 chargers scrolls; new data for the same 4 does not pull the page back.
        if (std::exchange(m_listed, listed) != listed && isVisible())
            scrollToFocused();
    });
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this](const QString& raw) {
        if (raw == OtherSystemKind(kScreenKind).rawValue())
            refreshNote();
    });
    refreshNote();
}

void ChargersScreen::refreshNote()
{
    const OtherSystems& systems = OtherSystems::shared();
    const bool enabled = systems.isEnabled(kScreenKind);
    // Switched off counts as offline whatever the access mode is, so an online mode cannot hide
    // the note of a disabled family.
    const SystemAccess access = enabled ? systems.access(kScreenKind) : SystemAccess(SystemAccess::offline);
    m_note->setVisible(access != SystemAccess::online);
    if (access == SystemAccess::online)
        return;
    const bool viewOnly = access == SystemAccess::viewOnly;
    const QColor colour = viewOnly ? KitColors::blue() : KitColors::grey();
    m_noteSymbolName = viewOnly ? QStringLiteral("eye") : QStringLiteral("powersleep");
    SymbolGlyph::show(m_noteSymbol, m_noteSymbolName, colour, UIScale::px(this, 14));
    static_cast<ChargersNoteRow*>(m_note)->tint = KitColors::withAlpha(colour, 0.1);
    m_noteText->setText(enabled ? access.explanation()
                                : L("L 6000 on välja lülitatud (Settings → Teised süsteemid)",
                                    "L 6000 is turned off (Settings → Other systems)"));
    m_note->update();
}

void ChargersScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_listed = ChargerManager::shared().chargers().size();
    scrollToFocused();
}

void ChargersScreen::scrollToFocused()
{
    ChargerManager& chargers = ChargerManager::shared();
    const std::optional<QString> id = chargers.focusedChargerId();
    if (!id || !m_section->tile(*id))
        return; // the focus stays until the charger is listed
    QPointer<ChargersScreen> self(this);
    // Waits for the next pass of the event loop, so that layout work already queued can place a
    // new tile before it is measured. The tile may be gone by then, hence the second lookup by id.
    QTimer::singleShot(0, this, [self, id = *id] {
        ChargerTile* tile = self ? self->m_section->tile(id) : nullptr;
        if (!tile)
            return;
        QScrollBar* bar = self->m_scroll->verticalScrollBar();
        const int middle = tile->mapTo(self->m_scroll->widget(), QPoint(0, tile->height() / 2)).y();
        // Centres the tile: with its middle at 700 in the body and a viewport 500 high, the target
        // is 450. A middle at 100 would give -150, which the clamp raises to the bar's minimum.
        const int target =
            std::clamp(middle - self->m_scroll->viewport()->height() / 2, bar->minimum(), bar->maximum());
        // No start value is set, so the glide begins wherever the bar stands.
        auto* glide = new QPropertyAnimation(bar, "value", bar);
        glide->setDuration(250);
        glide->setEasingCurve(QEasingCurve::InOutQuad);
        glide->setEndValue(target);
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    });
    // Counts from now, not from the end of the glide, and names the id so that it does not speak
    // for a charger focused later.
    Clock::shared().singleShot(kFocusClearMs, this, [id = *id] { ChargerManager::shared().clearFocus(id); });
}
