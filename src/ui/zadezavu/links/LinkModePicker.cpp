#include "ui/zadezavu/links/LinkModePicker.h"

#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/links/LinkModeList.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double kPickerText = 12.0 / 13.0;

std::optional<QRectF> availableUnder(const QWidget* widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return QRectF(screen->availableGeometry());
}

} // namespace

LinkModePicker::LinkModePicker(std::optional<qint64> selection, QList<LinkMode> modes,
                               std::optional<qint64> rfChannelId, std::optional<qint64> excludingLinkId,
                               bool disabled, std::optional<QString> noneTitle, std::function<void()> onNone,
                               std::function<void(qint64)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_selection(selection)
    , m_modes(std::move(modes))
    , m_rfChannelId(rfChannelId)
    , m_excludingLinkId(excludingLinkId)
    , m_noneTitle(std::move(noneTitle))
    , m_onNone(std::move(onNone))
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("linkMode"));
    PopoverOpener::mark(this, [this] { presentList(); });
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    UIScale::followText(this, kPickerText);
    setEnabled(!disabled);
    refresh();
}

LinkModePicker::~LinkModePicker()
{
    // The list lives in a window of its own: it goes with the picker.
    if (m_popover)
        m_popover->deleteLater();
    if (m_sheet)
        m_sheet->deleteLater();
}

void LinkModePicker::update(std::optional<qint64> selection, const QList<LinkMode>& modes,
                            std::optional<qint64> rfChannelId)
{
    m_selection = selection;
    m_modes = modes;
    m_rfChannelId = rfChannelId;
    refresh();
}

void LinkModePicker::setFreeSlots(std::optional<qint64> free)
{
    if (m_freeSlots == free)
        return;
    m_freeSlots = free;
    if (m_list)
        m_list->setFreeSlots(free);
}

void LinkModePicker::setNone(std::optional<QString> title, std::function<void()> onNone)
{
    m_noneTitle = std::move(title);
    m_onNone = std::move(onNone);
}

QString LinkModePicker::percentText(double percent)
{
    return AudioIODefaults::percentText(percent);
}

std::optional<QString> LinkModePicker::noneEntry() const
{
    return m_noneTitle && m_onNone ? m_noneTitle : std::nullopt;
}

QString LinkModePicker::buttonText() const
{
    return LinkModeListRules::buttonText(m_selection);
}

void LinkModePicker::refresh()
{
    // A tip the owner set on the picker stays: it knows what the choice means there.
    if (toolTip().isEmpty() || toolTip() == m_ownTip) {
        m_ownTip = LinkModeListRules::buttonTip(m_selection, m_modes, !isEnabled());
        KitLook::setTip(this, m_ownTip);
        m_ownTip = toolTip();
    }
    updateGeometry();
    QWidget::update();
}

QSize LinkModePicker::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int text = metrics.horizontalAdvance(buttonText());
    return {UIScale::px(this, 6 + 7 + 4 + 4 + 8 + 6) + text + 2,
            std::max(metrics.height(), UIScale::px(this, 8)) + UIScale::px(this, 4)};
}

QSize LinkModePicker::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return {UIScale::px(this, 6 + 7 + 4 + 12 + 4 + 8 + 6), hint.height()};
}

void LinkModePicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    if (!isEnabled())
        p.setOpacity(0.5);
    const QColor secondary = KitLook::secondary(this);
    const QRectF box(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(secondary, 0.1));
    p.drawRoundedRect(box, 5 * s, 5 * s);
    if (hasFocus()) {
        p.setPen(QPen(KitColors::withAlpha(KitLook::accent(this), 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 5 * s, 5 * s);
    }
    const double mid = box.center().y();
    double x = 6 * s;
    p.setPen(Qt::NoPen);
    p.setBrush(LinkModeListRules::buttonDot(m_selection).value_or(KitColors::withAlpha(secondary, 0.4)));
    p.drawEllipse(QRectF(x, mid - 3.5 * s, 7 * s, 7 * s));
    x += 11 * s;
    const double chevron = 8 * s;
    const double textWidth = std::max(0.0, width() - x - 4 * s - chevron - 6 * s);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               TextFit::elided(this, 0, fontMetrics(), buttonText(), int(textWidth)));
    SymbolGlyph::paint(p, QStringLiteral("chevron.down"),
                       QRectF(width() - 6 * s - chevron, mid - chevron / 2, chevron, chevron), secondary);
}

void LinkModePicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        presentList();
    QWidget::mouseReleaseEvent(event);
}

void LinkModePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        presentList();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LinkModePicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        refresh();
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void LinkModePicker::presentList()
{
    const std::optional<QRectF> screen = availableUnder(this);
    if (screen && isEnabled()) {
        // The sides are tried within the window first, so that the list
        // opens where the window shows all of it; a window with room on no
        // side leaves the choice to its screen.
        const QRectF window(PopoverPlacement::room(this));
        const QSizeF estimated =
            LinkModeListRules::estimatedSize(m_modes, m_selection, m_rfChannelId.has_value()) *
            UIScale::factorFor(this);
        const QRectF button(QRectF(mapToGlobal(QPointF(0, 0)), QSizeF(size())));
        if (!LinkModeListRules::place(button, window, estimated).sheet) {
            presentList(window);
            return;
        }
    }
    presentList(screen);
}

void LinkModePicker::presentList(const std::optional<QRectF>& available)
{
    if (!isEnabled())
        return;
    closeList();
    const QRectF button(QRectF(mapToGlobal(QPointF(0, 0)), QSizeF(size())));
    const double s = UIScale::factorFor(this);
    const QSizeF estimated =
        LinkModeListRules::estimatedSize(m_modes, m_selection, m_rfChannelId.has_value()) * s;
    const LinkModeListRules::Placement placement = LinkModeListRules::place(button, available, estimated);
    // The list's window hangs on the picker's window, not on the picker,
    // so an owner that rebuilds the picker from onSelect takes no list
    // away from under its own click.
    QWidget* owner = window();
    if (placement.sheet) {
        auto* sheet = new QDialog(owner);
        sheet->setObjectName(QStringLiteral("linkModeSheet"));
        sheet->setWindowTitle(QStringLiteral("Link Mode"));
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setWindowModality(Qt::WindowModal);
        UIScaleController::shared().addRoot(sheet, true);
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSizeConstraint(QLayout::SetFixedSize);
        m_list = makeList(sheet, true);
        column->addWidget(m_list);
        m_sheet = sheet;
        sheet->open();
        return;
    }
    m_edge = placement.edge;
    auto* popover = new QFrame(owner, Qt::Popup);
    popover->setObjectName(QStringLiteral("linkModePopover"));
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    UIScaleController::shared().addRoot(popover, true);
    auto* column = new QVBoxLayout(popover);
    column->setContentsMargins(0, 0, 0, 0);
    m_list = makeList(popover, false);
    column->addWidget(m_list);
    m_popover = popover;
    const auto place = [this, popover, button, available] {
        popover->adjustSize();
        popover->move(
            LinkModeListRules::popoverOrigin(m_edge, button, QSizeF(popover->size()), available).toPoint());
    };
    place();
    popover->show();
    // The scaled root may settle its factor once shown: fit and place it again.
    QTimer::singleShot(0, popover, place);
}

LinkModeList* LinkModePicker::makeList(QWidget* parent, bool inSheet)
{
    LinkModeList::Setup setup;
    setup.selection = m_selection;
    setup.modes = m_modes;
    setup.rfChannelId = m_rfChannelId;
    setup.freeSlots = m_freeSlots;
    setup.showClose = inSheet;
    QPointer<LinkModePicker> self(this);
    if (m_onNone) {
        setup.noneTitle = m_noneTitle;
        setup.onNone = [self] {
            if (self)
                self->chooseNone();
        };
    }
    setup.onClose = [self] {
        if (self)
            self->closeList();
    };
    setup.onPick = [self](qint64 id) {
        if (self)
            self->picked(id);
    };
    return new LinkModeList(std::move(setup), parent);
}

LinkModeList* LinkModePicker::list() const
{
    return m_list.data();
}

void LinkModePicker::closeList()
{
    if (m_popover)
        m_popover->close();
    if (m_sheet)
        m_sheet->close();
    m_popover.clear();
    m_sheet.clear();
    m_list.clear();
}

void LinkModePicker::picked(qint64 id)
{
    closeList();
    // A copy: the owner may replace or delete the picker from within.
    const std::function<void(qint64)> onSelect = m_onSelect;
    if (onSelect)
        onSelect(id);
}

void LinkModePicker::chooseNone()
{
    closeList();
    const std::function<void()> onNone = m_onNone;
    if (onNone)
        onNone();
}
