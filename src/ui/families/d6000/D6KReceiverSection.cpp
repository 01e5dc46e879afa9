/*
 * Edits the settings of one or several selected receivers in the inspector. The constructor
 * decides by selection and feature switches which controls exist, and refresh() fills them from
 * the manager's current records, so it can run after any change. The device name only goes into
 * the shared draft, while clock and booster ask first, and brightness and lock take effect
 * directly. Controls show what the receivers report rather than what was clicked, which is why the
 * handlers end in refresh(). Optional controls stay null when not made, and refresh() tests for
 * that.
 */
#include "ui/families/d6000/D6KReceiverSection.h"

#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"
#include "platform/Clock.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/d6000/D6KInspectorKit.h"
#include "ui/families/d6000/D6KNetworkEditor.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Asked while the section is built for booster, brightness and network, so a change of those
// switches shows only in a new section. The Dante switch is read at each refresh.
bool d6rOn(SystemFeature::Value feature)
{
    return SystemFeature(feature).isOn();
}

} // namespace

// Needs at least one id, because refresh() uses the first for the clock choices. The draft is held
// by reference and must outlive the section; a typed name therefore survives when the section is
// made again.
D6KReceiverSection::D6KReceiverSection(const QStringList& receiverIds, D6KInspectorDraft& draft,
                                       std::function<void()> edited, QWidget* parent)
    : QWidget(parent)
    , m_manager(D6000Manager::shared())
    , m_ids(receiverIds)
    , m_draft(draft)
    , m_edited(std::move(edited))
{
    setObjectName(QStringLiteral("d6kReceiverSection"));
    // The layout's own margins, as the other sections' rows have.
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 7);
    // Decided once: one id whose receiver the manager knows. An unknown receiver gets the layout
    // for several, without name field, network group or Dante row.
    m_single = m_ids.size() == 1 && m_manager.receiver(m_ids.first());

    if (m_single) {
        m_name = new QLineEdit;
        m_name->setObjectName(QStringLiteral("d6i_deviceName"));
        d6iFont(m_name, kD6ICallout);
        ShellTip::set(m_name, L("Vastuvõtja nimi (device/name); seade lisab nimele ise MAC-aadressi",
                                "Receiver name (device/name); the device appends its MAC address"));
        // textEdited is not emitted by the setText() in refresh(), so showing a reported name does
        // not create a draft.
        connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
            const std::optional<D6KReceiver> receiver = m_manager.receiver(m_ids.first());
            // Typing the reported name back removes the draft. With "A1" reported, "A12" is a
            // pending change, and deleting the 2 leaves nothing to send.
            if (receiver && text == receiver->name)
                m_draft.deviceName.reset();
            else
                m_draft.deviceName = text;
            // Called for each edit, also when the draft was just cleared, so the owner can follow
            // both directions.
            m_edited();
        });
        m_nameMark = new D6KPendingMark;
        column->addWidget(d6iRow(this, QStringLiteral("Device name"), {m_name, m_nameMark}));
        column->addWidget(d6iInfoRow(this, QStringLiteral("IP"), m_host));
        column->addWidget(d6iInfoRow(this, QStringLiteral("Product"), m_product));
        column->addWidget(d6iInfoRow(this, QStringLiteral("Version"), m_firmware));
        m_statusDot = new QLabel;
        m_status = d6iText(nullptr);
        m_status->setWordWrap(true);
        m_status->setObjectName(QStringLiteral("d6i_status"));
        column->addWidget(d6iRow(this, L("Olek", "Status"), {m_statusDot, m_status}));
    } else {
        column->addWidget(d6iInfoRow(this, L("Vastuvõtjad", "Receivers"), m_receivers));
        // A name cannot be edited for several receivers at once, so the row holds a fixed dash and
        // its label needs no member.
        QLabel* name = nullptr;
        column->addWidget(d6iInfoRow(this, QStringLiteral("Device name"), name));
        d6iSetInfo(name, QStringLiteral("—"));
    }

    m_clock = new QComboBox;
    m_clock->setObjectName(QStringLiteral("d6i_clock"));
    m_clock->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    d6iFont(m_clock, kD6ICallout);
    ShellTip::set(m_clock,
                  L("Vastuvõtja kell (sys/clock); muutmine küsib kinnitust ja katkestab heli hetkeks",
                    "Receiver clock (sys/clock); changing asks for confirmation and briefly "
                    "interrupts audio"));
    // activated comes from the user's choice alone; the setCurrentIndex() in refresh() does not
    // open the question.
    connect(m_clock, &QComboBox::activated, this, &D6KReceiverSection::chooseClock);
    column->addWidget(d6iRow(this, QStringLiteral("Wordclock"), {m_clock}));

    m_measuredDot = new QLabel;
    m_measured = d6iText(nullptr);
    m_measured->setObjectName(QStringLiteral("d6i_measured"));
    // The row itself is kept, since refresh() hides caption and value together.
    m_measuredRow = d6iRow(this, L("Mõõdetud", "Measured"), {m_measuredDot, m_measured});
    column->addWidget(m_measuredRow);

    if (d6rOn(SystemFeature::d6kBooster)) {
        m_booster = new QCheckBox;
        m_booster->setObjectName(QStringLiteral("d6i_booster"));
        d6iFont(m_booster, kD6ICallout);
        ShellTip::set(m_booster, L("12 V toide antennivõimendile (BNC); jääb sisse ka ooterežiimis",
                                   "12 V feed to the antenna booster (BNC); stays on in standby"));
        // clicked and not toggled: refresh() sets the tick from the report, and that must not ask
        // for confirmation.
        connect(m_booster, &QCheckBox::clicked, this, &D6KReceiverSection::toggleBooster);
        column->addWidget(d6iRow(this, QStringLiteral("Booster Feed"), {m_booster}));
    }
    if (d6rOn(SystemFeature::d6kBrightness)) {
        m_brightness = new QSlider(Qt::Horizontal);
        m_brightness->setObjectName(QStringLiteral("d6i_brightness"));
        m_brightness->setRange(0, 100);
        // Keyboard steps match the grid of 5 to which dragBrightness() rounds.
        m_brightness->setSingleStep(5);
        m_brightness->setPageStep(5);
        UIScale::track(m_brightness, [s = m_brightness] { s->setMaximumWidth(UIScale::px(s, 120)); });
        m_brightnessText = d6iText(nullptr);
        m_brightnessText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        UIScale::track(m_brightnessText, [t = m_brightnessText] { t->setFixedWidth(UIScale::px(t, 40)); });
        // A drag changes just the draft and the readout; the write waits for the release, so the
        // receivers are not sent every position on the way.
        connect(m_brightness, &QSlider::sliderMoved, this, &D6KReceiverSection::dragBrightness);
        connect(m_brightness, &QSlider::sliderReleased, this, &D6KReceiverSection::releaseBrightness);
        // Keys move the slider without a drag: each step counts as let go.
        connect(m_brightness, &QSlider::actionTriggered, this, [this](int action) {
            // Movement by dragging is already handled by the two slider signals above, and must
            // not be written step by step.
            if (action == QAbstractSlider::SliderMove || m_brightness->isSliderDown())
                return;
            // At this signal the slider's position has moved but value() is still the old one. An
            // arrow key at 50 gives position 55, which is drafted and written at once.
            dragBrightness(m_brightness->sliderPosition());
            releaseBrightness();
        });
        auto* row = d6iRow(this, L("Heledus", "Brightness"), {m_brightness, m_brightnessText});
        ShellTip::set(row, L("Mõlema ekraani heledus (sys/brightness)",
                             "Brightness of both displays (sys/brightness)"));
        column->addWidget(row);
    }
    // Addresses belong to one receiver, so the group exists for a single selection only. It starts
    // closed and without an editor; setNetworkOpen() makes one on demand.
    if (m_single && d6rOn(SystemFeature::d6kNetwork)) {
        m_networkToggle = new QToolButton(this);
        m_networkToggle->setObjectName(QStringLiteral("d6i_networkToggle"));
        m_networkToggle->setText(L("Võrguseaded", "Network settings"));
        m_networkToggle->setCheckable(true);
        m_networkToggle->setAutoRaise(true);
        m_networkToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_networkToggle->setArrowType(Qt::RightArrow);
        d6iFont(m_networkToggle, kD6ICallout);
        connect(m_networkToggle, &QToolButton::toggled, this, &D6KReceiverSection::setNetworkOpen);
        column->addWidget(m_networkToggle);
        m_networkBox = new QWidget(this);
        auto* box = new QVBoxLayout(m_networkBox);
        box->setContentsMargins(0, 0, 0, 0);
        m_networkBox->setVisible(false);
        column->addWidget(m_networkBox);
    }
    if (m_single) {
        m_danteRow = d6iInfoRow(this, QStringLiteral("Dante"), m_dante);
        column->addWidget(m_danteRow);
    }
    m_lock = new QCheckBox(L("Ainult vaatamine", "View only"));
    m_lock->setObjectName(QStringLiteral("d6i_lock"));
    d6iFont(m_lock, kD6ICallout);
    m_lockMixed = d6iText(nullptr, QStringLiteral("—"));
    d6iSecondary(m_lockMixed);
    ShellTip::set(m_lock, L("Lukus vastuvõtjat ei muudeta ka Online-režiimis (ainult selles programmis; "
                            "rakendub kohe)",
                            "A locked receiver is not changed even when online (only in this app; takes "
                            "effect at once)"));
    // Gives all the receivers the same state. A mixed selection shows no tick, so with two of
    // three locked a click means on and locks the third too.
    connect(m_lock, &QCheckBox::clicked, this, [this](bool on) {
        for (const QString& id : std::as_const(m_ids))
            m_manager.strips().setLocked(id, on);
        refresh();
    });
    column->addWidget(d6iRow(this, L("Lukk", "Lock"), {m_lock, m_lockMixed}));
    // The dots are drawn at the scale in force.
    UIScale::track(this, [this] { refresh(); });
}

// Takes one set of values and one time for the whole pass, so that the parts agree with each
// other, such as the status dot and its text. It sends nothing to the receivers.
void D6KReceiverSection::refresh()
{
    using namespace D6KReceiverRules;
    const Values v = values(m_manager, m_ids);
    const QDateTime now = Clock::shared().now();
    const bool blocked = !v.writable;
    const QPalette& palette = this->palette();

    // The receiver may have gone since the section was built; the rows then keep their last
    // content.
    if (m_single && !v.resolved.isEmpty()) {
        const D6KReceiver& receiver = v.resolved.first();
        // The draft has priority over the reported name until it is cleared.
        const QString shown = m_draft.deviceName.value_or(receiver.name);
        // Set only on a difference, because setText() moves the cursor to the end and would
        // disturb typing in the middle of the name.
        if (m_name->text() != shown) {
            m_name->setText(shown);
            // A name longer than the field shows its start, as the rows below do, not its end.
            if (!m_name->hasFocus())
                m_name->setCursorPosition(0);
        }
        m_name->setEnabled(!m_manager.writes().writeBlockReason(receiver.id));
        m_nameMark->setPending(m_draft.deviceName.has_value());
        d6iSetInfo(m_host, receiver.host);
        // The full product text is preferred; the short label fills in when the report has none.
        d6iSetInfo(m_product, receiver.product.isEmpty() ? receiver.productLabel() : receiver.product);
        d6iSetInfo(m_firmware, receiver.firmware);
        const bool online = D6KOnline::isOnline(receiver, now);
        d6iSetDot(m_statusDot, online ? KitColors::green() : KitColors::secondary(palette));
        m_status->setText(statusText(receiver, now));
        if (m_danteRow) {
            const QString dante = danteText(receiver);
            m_danteRow->setVisible(d6rOn(SystemFeature::d6kDante) && !dante.isEmpty());
            d6iSetInfo(m_dante, dante);
        }
        // Gives the open editor the newer record for its buttons; what was typed there stays.
        if (m_network)
            m_network->setReceiver(receiver);
    }
    if (m_receivers)
        d6iSetInfo(m_receivers, names(m_manager, m_ids));

    // The picker shows what the receivers report, never the pick itself.
    QList<std::pair<qint64, QString>> choices;
    // With no clock to show, a dash with the value -1 leads the list. chooseClock() takes a
    // negative value as no choice.
    if (!v.clock)
        choices.append({-1, QStringLiteral("—")});
    for (const D6000Manager::ClockOption& option : m_manager.writes().clockOptions(m_ids.first()))
        choices.append({option.value, option.label});
    {
        const QSignalBlocker block(m_clock);
        // The list is compared by text and value first, and rebuilt only if something differs, so
        // a refresh without news leaves the entries in place.
        bool same = m_clock->count() == choices.size();
        for (int i = 0; same && i < choices.size(); ++i)
            same = m_clock->itemText(i) == choices.at(i).second &&
                   m_clock->itemData(i).toLongLong() == choices.at(i).first;
        if (!same) {
            m_clock->clear();
            for (const auto& [value, label] : choices)
                m_clock->addItem(label, QVariant::fromValue<qlonglong>(value));
        }
        // Search value and stored data have the same type, qlonglong. With no clock, -1 finds the
        // dash at index 0; the lower limit of 0 keeps a failed search, which returns -1, from
        // emptying the picker.
        m_clock->setCurrentIndex(
            std::max(0, m_clock->findData(QVariant::fromValue<qlonglong>(v.clock.value_or(-1)))));
    }
    m_clock->setEnabled(!blocked);

    // Counts the receivers found, not the ids: with two ids of which one is known, the row still
    // appears for that one.
    m_measuredRow->setVisible(v.resolved.size() == 1);
    if (v.resolved.size() == 1) {
        const D6KReceiver& receiver = v.resolved.first();
        const bool measured = receiver.clockMeasured && !receiver.clockMeasured->isEmpty();
        // A bad clock outranks a measured value: red first, then green for a measurement, grey for
        // none.
        d6iSetDot(m_measuredDot, v.badClock ? KitColors::red()
                                 : measured ? KitColors::green()
                                            : KitColors::secondary(palette));
        m_measured->setText(measuredText(receiver, v.badClock));
    }

    if (m_booster) {
        m_booster->setText(boosterLabel(v));
        m_booster->setChecked(boosterTicked(v));
        m_booster->setEnabled(!blocked);
    }
    if (m_brightness) {
        // While the handle is held, a report must not pull it from under the user's hand; the
        // readout below takes the draft for the same reason.
        if (!m_brightness->isSliderDown()) {
            const QSignalBlocker block(m_brightness);
            m_brightness->setValue(brightnessPosition(v));
        }
        m_brightnessText->setText(brightnessReadout(v, m_brightnessDraft));
        m_brightness->setEnabled(!blocked);
    }
    // The tick needs every receiver locked; a partly locked selection shows an empty box with the
    // dash beside it.
    m_lock->setChecked(v.lock == LockState::all);
    m_lockMixed->setVisible(v.lock == LockState::mixed);
}

// Turns a pick into a question. Whatever the outcome, refresh() then sets the picker back to the
// reported clock, so a pick alone does not look like a change.
void D6KReceiverSection::chooseClock(int index)
{
    const qint64 value = m_clock->itemData(index).toLongLong();
    // Worked out afresh, as the report may have changed since the list was filled.
    const D6KReceiverRules::Values v = D6KReceiverRules::values(m_manager, m_ids);
    // The dash and the clock already in force need no question. An empty v.clock equals no value,
    // so with differing or unknown clocks every real option goes on to the prompt.
    if (value < 0 || v.clock == value) {
        refresh();
        return;
    }
    ConfirmPrompt::open(
        this,
        [ids = m_ids](const D6KReceiverSection& section) {
            ConfirmPrompt prompt{L("Muuta kella?", "Change the clock?"),
                                 L("Kella muutmine katkestab vastuvõtja(te) heli hetkeks: ",
                                   "Changing the clock briefly interrupts the audio of: ") +
                                     D6KReceiverRules::names(section.m_manager, ids),
                                 L("Tühista", "Cancel"), L("Muuda", "Change")};
            prompt.destructive = true;
            return prompt;
        },
        [ids = m_ids, value](D6KReceiverSection& section, bool yes) {
            if (yes)
                section.m_manager.writes().setClock(ids, value);
            section.refresh();
        });
}

// Receives the state the click has just given the box. Both directions ask, as on puts voltage on
// the antenna cable and off may end reception.
void D6KReceiverSection::toggleBooster(bool on)
{
    ConfirmPrompt::open(
        this,
        [on](const D6KReceiverSection&) {
            ConfirmPrompt prompt{
                on ? L("Lülitada Booster Feed sisse?", "Turn Booster Feed on?")
                   : L("Lülitada Booster Feed välja?", "Turn Booster Feed off?"),
                on ? L("12 V läheb antennikaablisse (BNC). Kasuta ainult toidet vajava võimendi/antenniga.",
                       "12 V goes onto the antenna cable (BNC). Use only with a booster/antenna that needs "
                       "power.")
                   : L("Väljalülitamisel kaob toide antennivõimendilt – kui antenn vajab seda, katkeb "
                       "vastuvõtt.",
                       "Turning it off cuts power to the antenna booster – if the antenna needs it, "
                       "reception "
                       "drops."),
                L("Tühista", "Cancel"), on ? L("Lülita sisse", "Turn on") : L("Lülita välja", "Turn off")};
            prompt.destructive = true;
            return prompt;
        },
        [ids = m_ids, on](D6KReceiverSection& section, bool yes) {
            if (yes)
                section.m_manager.writes().setBooster(ids, on);
            // The box shows the receivers' report, not the click.
            section.refresh();
        });
}

void D6KReceiverSection::dragBrightness(int position)
{
    // Rounds to the nearest step of 5: 52 / 5 = 10.4 becomes 10 and gives 50, while 53 / 5 = 10.6
    // becomes 11 and gives 55.
    m_brightnessDraft = std::llround(double(position) / 5.0) * 5;
    if (m_brightnessText)
        m_brightnessText->setText(QString::number(*m_brightnessDraft) + QStringLiteral(" %"));
}

void D6KReceiverSection::releaseBrightness()
{
    // Without a movement there is no draft, so pressing and letting go of the handle writes
    // nothing.
    if (!m_brightnessDraft)
        return;
    const qint64 percent = *m_brightnessDraft;
    // Cleared before refresh(), which would otherwise go on showing the draft in place of the
    // report; the value is copied out first.
    m_brightnessDraft.reset();
    m_manager.writes().setBrightness(m_ids, percent);
    refresh();
}

void D6KReceiverSection::setNetworkOpen(bool open)
{
    m_networkToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    // Made anew at each opening: unsent input is dropped and the receiver's values load again.
    delete m_network;
    // refresh() tests this pointer before it passes a record on, so it must not keep the deleted
    // editor's address.
    m_network = nullptr;
    if (open) {
        // The receiver may be unknown by now; then no editor is made and the box stays hidden
        // although the arrow points down.
        if (const std::optional<D6KReceiver> receiver = m_manager.receiver(m_ids.first())) {
            m_network = new D6KNetworkEditor(*receiver, m_networkBox);
            m_networkBox->layout()->addWidget(m_network);
        }
    }
    m_networkBox->setVisible(open && m_network);
}
