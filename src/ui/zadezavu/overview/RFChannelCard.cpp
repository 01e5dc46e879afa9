/*
 * Shows one RF channel as a card, building its widgets once and then only rewriting their
 * contents. The constructor lays out the rows and ends in refresh(), which fills them from two
 * sources: the held channel gives title, state, frequency, bandwidth and power, while the store,
 * looked up by the channel's id, gives used slots, device count and violation reasons.
 * setChannel() and a language change lead back to refresh(). No store signal is connected here, so
 * a change in the store shows up only when one of these runs.
 */
#include "ui/zadezavu/overview/RFChannelCard.h"

#include "coordination/rfconfig/RFConfigModel.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/families/AppSection.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/RFViolationFixButton.h"
#include "zadezavu/shell/overview/OverviewTexts.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A size of 0 leaves the font alone, and the weight is then ignored too; callers use this for
// labels that keep the default font or set their own.
QLabel* rfCardText(QWidget* parent, bool secondary, double sizePt = 0, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(parent);
    // QLabel otherwise guesses the format, and a text that looks like markup would be rendered
    // instead of shown literally.
    label->setTextFormat(Qt::PlainText);
    if (sizePt > 0)
        UIScale::track(label,
                       [label, sizePt, weight] { label->setFont(UIScale::font(label, sizePt, weight)); });
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

} // namespace

// Without writes the store is null as well, and refresh() then counts 0 used slots and 0 devices.
RFChannelCard::RFChannelCard(StationWrites* writes, StationManager* manager, const RFChannel& channel,
                             QWidget* parent)
    : QGroupBox(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
    , m_channel(channel)
{
    setObjectName(QStringLiteral("rfChannelCard"));
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 8, QMarginsF(4, 4, 4, 4));

    auto* header = new QHBoxLayout;
    m_title = rfCardText(this, false, 13, QFont::Bold);
    header->addWidget(m_title);
    header->addStretch(1);
    m_pill = new Pill(QString(), KitColors::orange(), this);
    header->addWidget(m_pill, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* frequencyRow = new QHBoxLayout;
    UIScale::trackLayout(this, frequencyRow, 4);
    m_frequency = rfCardText(this, false);
    // The label was made with size 0, so this is the only place that sets its font.
    UIScale::track(m_frequency, [label = m_frequency] {
        label->setFont(KitText::steadyDigits(UIScale::font(label, 26, QFont::DemiBold)));
    });
    frequencyRow->addWidget(m_frequency, 0, Qt::AlignBaseline);
    m_mhz = rfCardText(this, true);
    m_mhz->setText(QStringLiteral("MHz"));
    frequencyRow->addWidget(m_mhz, 0, Qt::AlignBaseline);
    frequencyRow->addStretch(1);
    m_bandwidth = rfCardText(this, true);
    frequencyRow->addWidget(m_bandwidth, 0, Qt::AlignBaseline);
    column->addLayout(frequencyRow);

    auto* slotsBox = new QVBoxLayout;
    UIScale::trackLayout(this, slotsBox, 2);
    m_slots = rfCardText(this, false, 10);
    slotsBox->addWidget(m_slots);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, int(RFChannelCardTexts::kSlotCapacity));
    m_bar->setTextVisible(false);
    UIScale::track(m_bar, [this] { m_bar->setFixedHeight(UIScale::px(m_bar, 6)); });
    slotsBox->addWidget(m_bar);
    column->addLayout(slotsBox);

    auto* powerRow = new QHBoxLayout;
    m_power = rfCardText(this, true, 10);
    powerRow->addWidget(m_power);
    powerRow->addStretch(1);
    m_devices = rfCardText(this, true, 10);
    powerRow->addWidget(m_devices);
    column->addLayout(powerRow);

    // One wrapper for sign, text and fix button, so a single setVisible() in refresh() switches
    // the whole row and a hidden row takes no space in the column.
    m_violation = new QWidget(this);
    m_violation->setObjectName(QStringLiteral("violationRow"));
    auto* violationRow = new QHBoxLayout(m_violation);
    // A layout installed on a widget gets the style's margins, which would indent this row against
    // the ones above.
    violationRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, violationRow, 6);
    auto* warning = new QWidget(m_violation);
    auto* warningRow = new QHBoxLayout(warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, warningRow, 4);
    auto* sign = new QLabel(warning);
    // A pixmap has a fixed size, so it is drawn anew for the current scale and the screen's pixel
    // ratio.
    UIScale::track(sign, [sign] {
        const int side = UIScale::px(sign, 11);
        sign->setPixmap(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle.fill"), KitColors::red(),
                                          side, sign->devicePixelRatioF())
                            .pixmap(side, side));
    });
    warningRow->addWidget(sign);
    m_violationText = rfCardText(warning, false, 10);
    KitLook::setSignalColor(m_violationText, KitColors::red());
    warningRow->addWidget(m_violationText);
    // Attached to sign and text only, leaving the fix button outside it. The tip text stays empty
    // until refresh() finds a violation.
    m_violationTip = WarningTip::attach(warning, QString(), [this] { openRFPage(); });
    violationRow->addWidget(warning);
    m_fix = new RFViolationFixButton(m_writes, m_violation);
    violationRow->addWidget(m_fix);
    violationRow->addStretch(1);
    column->addWidget(m_violation);
    // Takes up spare height, so the rows stay at the top when the card is taller than its content.
    column->addStretch(1);

    // Must come last: refresh() uses the widgets created above without null checks.
    refresh();
}

// The new channel may have another id, since refresh() looks everything up afresh.
void RFChannelCard::setChannel(const RFChannel& channel)
{
    m_channel = channel;
    refresh();
}

QColor RFChannelCard::slotsColor() const
{
    return m_bar->palette().color(QPalette::Highlight);
}

QString RFChannelCard::violationTip() const
{
    return m_violationTip->text();
}

// Does nothing without a manager.
void RFChannelCard::openRFPage()
{
    if (m_manager)
        m_manager->app().setSection(AppSection::rf);
}

void RFChannelCard::refresh()
{
    namespace T = RFChannelCardTexts;
    m_title->setText(T::title(m_channel));
    m_pill->setText(T::stateText(m_channel));
    m_pill->setColor(T::isActive(m_channel) ? KitColors::green() : KitColors::orange());
    KitLook::setTip(m_pill, T::stateTip(m_channel));
    m_frequency->setText(T::frequencyText(m_channel));
    m_bandwidth->setText(T::bandwidthText(m_channel));

    const qint64 used = m_store ? StationLookups::usedSlots(*m_store, m_channel.id) : 0;
    m_slots->setText(T::slotsLabel(used));
    // QProgressBar ignores a value outside its range and would keep the old one. With two slots
    // over capacity the label gets the real number while the bar is simply full.
    m_bar->setValue(int(std::clamp<qint64>(used, 0, T::kSlotCapacity)));
    QPalette tint = m_bar->palette();
    // Exactly at capacity the bar keeps the accent colour; one slot more turns it red.
    tint.setColor(QPalette::Highlight, used > T::kSlotCapacity ? KitColors::red() : KitLook::accent(this));
    m_bar->setPalette(tint);
    KitLook::setTip(m_bar, T::slotsTip(used));
    KitLook::setTip(m_slots, T::slotsTip(used));

    m_power->setText(T::powerText(m_channel));
    m_devices->setText(T::devicesText(m_store ? T::deviceCount(m_store->devices(), m_channel.id) : 0));

    const bool violated = m_channel.restrictionViolation();
    // Visibility follows the channel's own flag; the reasons are worked out only while it is set.
    m_violation->setVisible(violated);
    if (violated && m_store) {
        m_violationText->setText(T::violationText());
        const QList<RFViolation> reasons = RFConfigModel::violationReasons(*m_store, m_channel);
        m_violationTip->setText(RFChannelCardTexts::violationTip(RFPlanning::violationTipText(reasons)));
        m_fix->setChannel(m_channel);
    }
}

void RFChannelCard::changeEvent(QEvent* event)
{
    // The texts were fetched in the previous language and stored in the labels, so they have to be
    // set again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QGroupBox::changeEvent(event);
}
