/*
 * Shows the dB value a set of devices shares and lets the user pick another from a popover.
 * setMembers feeds refresh, which derives the range and the common value; painting, size and the
 * popover all read those two. A choice closes the popover, starts the write and passes it to
 * report, which signals the end and the outcome. Without a range the control has no size, paints
 * nothing and doesn't open. The headphone volume variant runs the same path with one device or
 * none.
 */
#include "ui/zadezavu/groups/GroupDbFader.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"
#include "zadezavu/shell/devices/GroupDbFaderRules.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The range stays unset until the first setMembers, so a new fader takes no room. With widthPt the
// width is fixed and the label is drawn; without it the fader stretches in its layout and paints
// only the value and the mark.
GroupDbFader::GroupDbFader(StationRead* store, StationWrites* writes, const QString& key,
                           const QString& label, std::optional<double> widthPt, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_writes(writes)
    , m_key(key)
    , m_label(label)
    , m_widthPt(widthPt)
{
    setObjectName(QStringLiteral("dbFader_") + key);
    setCursor(Qt::PointingHandCursor);
    PopoverOpener::mark(this, [this] { open(); });
    if (!widthPt)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The width and the text size follow the interface scale.
    UIScale::track(this, [this] {
        if (m_widthPt)
            setFixedWidth(UIScale::px(this, *m_widthPt));
        updateGeometry();
    });
}

GroupDbFader::~GroupDbFader()
{
    if (m_popover)
        m_popover->deleteLater();
}

void GroupDbFader::setMembers(const QList<MobileDevice>& members)
{
    m_members = members;
    refresh();
}

// Must run after anything the range, value, tip or enabled state depends on has changed, as
// nothing here is recomputed while painting. An empty member list skips the context lookup and
// clears the range, which hides the control. updateGeometry is needed beside update because the
// size hint depends on the range and on the length of the value text.
void GroupDbFader::refresh()
{
    const std::optional<FieldControlLogic::SliderSpec> spec =
        m_members.isEmpty() ? std::nullopt
                            : FieldControlLogic::sliderSpec(m_key, GroupDbFaderRules::context(m_members));
    m_range = spec ? std::optional(Range{spec->lower, spec->upper, spec->step}) : std::nullopt;
    m_current = GroupDbFaderRules::commonValue(m_key, m_members);
    const std::optional<QString> reason = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    setEnabled(!reason);
    KitLook::setTip(this,
                    GroupDbFaderRules::tip(m_key, m_label, m_current, m_members.size(), reason, m_scopeNote));
    updateGeometry();
    update();
}

QString GroupDbFader::valueText() const
{
    return m_current ? GroupDbFaderRules::dbText(m_key, *m_current) : QStringLiteral("—");
}

QSize GroupDbFader::sizeHint() const
{
    if (!m_range)
        return {0, 0};
    const QFontMetrics metrics(UIScale::font(this, 11));
    const int height = metrics.height() + UIScale::px(this, 4);
    if (m_widthPt)
        return {UIScale::px(this, *m_widthPt), height};
    // The 30 covers what paintEvent puts round the value: 7 at each side, a gap of 4 and the mark
    // of 8 make 26, and 4 are spare. Change it together with the numbers there.
    return {metrics.horizontalAdvance(valueText()) + UIScale::px(this, 30), height};
}

void GroupDbFader::paintEvent(QPaintEvent*)
{
    if (!m_range)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    const QFont font = UIScale::font(this, 11);
    const QFontMetricsF metrics(font);
    const QColor secondary = KitLook::secondary(this);
    const QString value = valueText();
    // The rounded face holds label, value and the up-down mark, at the leading edge.
    double content = metrics.horizontalAdvance(value) + 4 * s + 8 * s;
    // The label gets what value, mark and margins leave, never less than zero. At scale 1 with a
    // width of 120 and a value 40 wide, content is 52 and the label may take 120 - 14 - 52 - 4 =
    // 50; a longer one is shortened, so the value is kept whole.
    const double labelRoom = m_widthPt ? std::max(0.0, width() - 14 * s - content - 4 * s) : 0;
    const QString label =
        m_widthPt ? TextFit::elided(this, 0, metrics, m_label, labelRoom, TextFit::Shortening::allowed)
                  : QString();
    if (!label.isEmpty())
        content += metrics.horizontalAdvance(label) + 4 * s;
    // The face hugs its content but stops at the widget's edge. In the example above a label of 50
    // makes content 106 and the face 120, the full width.
    const QRectF face(0, 0, std::min<double>(width(), content + 14 * s), height());
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(secondary, 0.15));
    p.drawRoundedRect(face, 5 * s, 5 * s);
    p.setFont(font);
    double x = 7 * s;
    if (!label.isEmpty()) {
        p.setPen(secondary);
        p.drawText(QRectF(x, 0, metrics.horizontalAdvance(label) + 1, height()), Qt::AlignVCenter, label);
        x += metrics.horizontalAdvance(label) + 4 * s;
    }
    // Full text colour marks a shared value that can be edited; the dash and a disabled fader take
    // the dimmer one.
    p.setPen(m_current && isEnabled() ? palette().color(QPalette::WindowText) : secondary);
    p.drawText(QRectF(x, 0, metrics.horizontalAdvance(value) + 1, height()), Qt::AlignVCenter, value);
    x += metrics.horizontalAdvance(value) + 4 * s;
    SymbolGlyph::paint(p, QStringLiteral("chevron.up.chevron.down"),
                       QRectF(x, (height() - 8 * s) / 2, 8 * s, 8 * s), secondary);
}

void GroupDbFader::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the control and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QWidget::mouseReleaseEvent(event);
}

void GroupDbFader::changeEvent(QEvent* event)
{
    // The tip holds translated text and has to be built again. The setEnabled inside refresh
    // raises a change event of another type, so this doesn't recurse.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

// Builds the popover anew each time from the current range and value, closing one still open
// first. Closing also deletes it, so m_popover and the list must not be expected to outlast a
// choice.
void GroupDbFader::open()
{
    if (!m_range || !isEnabled())
        return;
    if (m_popover)
        m_popover->close();
    const Range range = *m_range;
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("dbValuePopover"));
    popover->setFrameShape(QFrame::StyledPanel);
    UIScaleController::shared().addRoot(popover, true);
    m_popover = popover;
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(popover, column, 6, QMarginsF(10, 10, 10, 10));
    UIScale::track(popover, [popover] { popover->setFixedWidth(UIScale::px(popover, 190)); });

    auto* title = new QLabel(popover);
    title->setTextFormat(Qt::PlainText);
    const QString heading = GroupDbFaderRules::heading(m_label, m_members);
    // Shortened again at a new scale: the room and the font both change.
    UIScale::track(title, "font", [title, heading] {
        title->setFont(UIScale::font(title, 13, QFont::Bold));
        // 170 is the popover's width of 190 less its margins of 10 on both sides.
        title->setText(TextFit::elided(title, 0, QFontMetrics(title->font()), heading,
                                       UIScale::px(title, 170), TextFit::Shortening::allowed));
    });
    title->setToolTip(KitLook::plainTip(heading));
    column->addWidget(title);
    // The relative buttons exist only while there is no common value: they shift the devices by a
    // step, where the list below would level them.
    if (!m_current) {
        auto* note = new QLabel(L("Väärtused on erinevad – valik seab kõigile sama väärtuse.",
                                  "Values differ – a choice sets the same value on all."),
                                popover);
        note->setWordWrap(true);
        UIScale::track(note, "font", [note] { note->setFont(UIScale::font(note, 10)); });
        column->addWidget(note);
        auto* relative = new QHBoxLayout;
        UIScale::trackLayout(popover, relative, 4);
        relative->addWidget(new QLabel(L("Kõigile", "All"), popover));
        for (const double delta : GroupDbFaderRules::relativeDeltas(range.step)) {
            auto* button = new QPushButton(GroupDbFaderRules::deltaTitle(delta), popover);
            button->setObjectName(QStringLiteral("relative"));
            KitLook::setTip(button, GroupDbFaderRules::deltaTip(delta));
            connect(button, &QPushButton::clicked, this, [this, delta] { chooseRelative(delta); });
            relative->addWidget(button);
        }
        column->addLayout(relative);
    }
    auto* list = new QListWidget(popover);
    list->setObjectName(QStringLiteral("dbValues"));
    UIScale::track(list, [list] { list->setFixedHeight(UIScale::px(list, 260)); });
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list = list;
    const double focus = GroupDbFaderRules::focusValue(m_current, range.lower, range.upper, range.step);
    QListWidgetItem* focusItem = nullptr;
    const QIcon check = SymbolGlyph::icon(QStringLiteral("checkmark"), palette().color(QPalette::WindowText),
                                          UIScale::px(popover, 12), devicePixelRatioF());
    for (const double value : GroupDbFaderRules::values(range.lower, range.upper, range.step)) {
        auto* item = new QListWidgetItem(GroupDbFaderRules::dbText(m_key, value), list);
        // The number itself travels with the item, so a click doesn't have to parse the displayed
        // text back.
        item->setData(Qt::UserRole, value);
        if (GroupDbFaderRules::isSelected(m_current, value, range.step)) {
            item->setIcon(check);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setSelected(true);
        }
        // Exact comparison: if no listed value equals the focus, focusItem stays null and the list
        // isn't scrolled.
        if (value == focus)
            focusItem = item;
    }
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseValue(item->data(Qt::UserRole).toDouble()); });
    column->addWidget(list);
    PopoverPlacement::show(popover, this, false);
    // Scrolling comes after showing, because centring needs the list's final height.
    if (focusItem)
        list->scrollToItem(focusItem, QAbstractItemView::PositionAtCenter);
}

// Picking the value already shared writes nothing. The read-only state is asked again here since
// it may have changed while the popover was open; the members are those of the moment of the
// click, not of the opening.
void GroupDbFader::chooseValue(double value)
{
    if (m_popover)
        m_popover->close();
    if (!m_range || GroupDbFaderRules::isSelected(m_current, value, m_range->step))
        return;
    if (!m_store || !m_writes || StationNotices::readOnlyReason(*m_store))
        return;
    // Sent before the change is created: a QCoro task starts running at once and could otherwise
    // finish, and report busy(false), before busy(true).
    Q_EMIT busy(true);
    report(CommonSettingsLogic::apply(m_writes, m_key, JSONValue(value), m_members));
}

// Has no check for an unchanged value, unlike chooseValue, as a delta is no target to compare
// with. The range's limits go along with the delta.
void GroupDbFader::chooseRelative(double delta)
{
    if (m_popover)
        m_popover->close();
    if (!m_range || !m_store || !m_writes || StationNotices::readOnlyReason(*m_store))
        return;
    Q_EMIT busy(true);
    report(CommonSettingsLogic::applyRelative(m_writes, m_key, delta, m_range->lower, m_range->upper,
                                              m_members));
}

// Callers drop the returned task; the coroutine still runs to its end. The fader may be deleted
// during the wait, so self is tested before any member is touched, and in that case neither signal
// is sent.
QCoro::Task<> GroupDbFader::report(QCoro::Task<QString> change)
{
    QPointer<GroupDbFader> self(this);
    const QString text = co_await std::move(change);
    if (!self)
        co_return;
    Q_EMIT busy(false);
    Q_EMIT result(text);
}

HeadphoneVolumeFader::HeadphoneVolumeFader(StationRead* store, StationWrites* writes,
                                           std::optional<double> widthPt, QWidget* parent)
    : GroupDbFader(store, writes, QStringLiteral("headphoneVolume"), QStringLiteral("Volume"), widthPt,
                   parent)
{
}

// The kind is tested before type and key are read from the record. A volume given as a string
// counts if it yields a number; a missing one, or one of another kind, does not.
bool HeadphoneVolumeFader::applies(const MobileDevice& device)
{
    if (device.json.kind() != JSONValue::Kind::Object || device.type() != QLatin1String("SEK"))
        return false;
    const std::optional<JSONValue> volume = device.json["headphoneVolume"];
    return volume && (volume->isNumber() || volume->isString()) && volume->doubleValue().has_value();
}

void HeadphoneVolumeFader::setDevice(const MobileDevice& device)
{
    const bool shown = applies(device);
    // A device that doesn't apply leaves the member list empty, so besides being hidden the fader
    // keeps no earlier device to write to.
    setMembers(shown ? QList<MobileDevice>{device} : QList<MobileDevice>{});
    setVisible(shown);
}
