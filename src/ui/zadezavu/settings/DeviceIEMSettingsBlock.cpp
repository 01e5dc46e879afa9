/*
 * Builds the rows for a device's headphone side and turns what the user picks there into store
 * writes. build() creates the widgets, and the functions handed to onRefresh() fill them from
 * device() and m_store, so a shown value comes from the device and not from the widget. shape()
 * names the headphone keys the device reports, and build() makes rows for just those. The handlers
 * test readOnly() again at the moment of the write, except the link mode picker, which goes by a
 * lock reason. Volume, minimum and maximum bound one another, so their ranges are worked out anew
 * on refresh.
 */
#include "ui/zadezavu/settings/DeviceIEMSettingsBlock.h"

#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/devicekit/HeadphonePlug.h"
#include "ui/zadezavu/devices/DeviceTableCells.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/settings/DSNumberControls.h"
#include "ui/zadezavu/settings/SettingsLook.h"
#include "zadezavu/shell/audioio/rows/IEMActions.h"
#include "zadezavu/shell/links/LinkModeActions.h"
#include "zadezavu/shell/links/LinkModeListRules.h"
#include "zadezavu/shell/settings/HeadphoneLimits.h"
#include "zadezavu/shell/settings/IEMSettingsRules.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include <QButtonGroup>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// These strings serve three ends at once: the key in the device's JSON, the object name of the
// control and the key in m_numbers and m_presets. Changing one changes what is read and written on
// the device, not just a label.
const QString kBalance = QStringLiteral("headphoneBalance");
const QString kVolume = QStringLiteral("headphoneVolume");
const QString kVolumeMin = QStringLiteral("headphoneVolumeMin");
const QString kVolumeMax = QStringLiteral("headphoneVolumeMax");
const QString kVolumeLimit = QStringLiteral("headphoneVolumeLimit");
const QString kMonoBalanced = QStringLiteral("headphoneMonoBalanced");
const QString kPlugState = QStringLiteral("headphonePlugState");

// The pixmap has its colour baked in, so it is drawn inside the followPalette() callback and
// nowhere else. The symbol is captured by value because the callback outlives this call.
QLabel* glyphLabel(const QString& symbol, QWidget* parent)
{
    auto* label = new QLabel(parent);
    KitLook::followPalette(label, [label, symbol] {
        const int side = UIScale::px(label, 12);
        label->setPixmap(
            SymbolGlyph::icon(symbol, KitLook::secondary(label), side, label->devicePixelRatioF())
                .pixmap(side, side));
    });
    return label;
}

} // namespace

// Creates no rows: the row pointers stay null until build() has run, so the accessors return null
// before that.
DeviceIEMSettingsBlock::DeviceIEMSettingsBlock(StationWrites* writes, QWidget* parent)
    : DeviceSettingsGrid(writes, QStringLiteral("headphones"), parent)
{
    setObjectName(QStringLiteral("iemSettings"));
}

QString DeviceIEMSettingsBlock::title() const
{
    return IEMSettingsRules::title();
}

QStringList DeviceIEMSettingsBlock::otherKeys() const
{
    return IEMSettingsRules::otherKeys(device());
}

// Empty both when there is no store yet and when the device has no live mode; callers treat the
// two alike. The flag true is the same in each LinkModeActions call of this block that takes one,
// so live mode, planned mode, free slots and lock reason all speak of the same side of the device.
std::optional<LinkMode> DeviceIEMSettingsBlock::currentMode() const
{
    return m_store ? LinkModeActions::liveMode(*m_store, device(), true) : std::nullopt;
}

// Needs no store, unlike currentMode(), so a plan can be shown before a store is there.
std::optional<LinkMode> DeviceIEMSettingsBlock::plannedMode() const
{
    return LinkModeActions::plannedMode(device(), true);
}

// Decides between a mono input and a stereo pair for the channel menu and for chooseChannel().
// Both must ask here, or the menu could offer pairs while the choice is routed as a mono input.
bool DeviceIEMSettingsBlock::channelStereo() const
{
    return IEMSettingsRules::stereo(currentMode(), plannedMode());
}

// Lists the optional rows in a fixed order, whatever the order in the JSON. A key counts when its
// value has the type its row needs: a number for balance and the volumes, a bool for the phones
// output, any value for the plug state. A device with just a numeric balance and a plug state
// gives {headphoneBalance, headphonePlugState}.
QStringList DeviceIEMSettingsBlock::shape() const
{
    QStringList present;
    for (const QString& key : {kBalance, kVolume, kVolumeMin, kVolumeMax, kVolumeLimit})
        if (HeadphoneLimits::number(device(), key))
            present.append(key);
    const std::optional<JSONValue> balanced = device().json[kMonoBalanced];
    if (balanced && balanced->isBool())
        present.append(kMonoBalanced);
    if (device().json[kPlugState])
        present.append(kPlugState);
    return present;
}

void DeviceIEMSettingsBlock::build()
{
    // Forget the widgets of an earlier build first. The headphone rows are optional, so a row that
    // is not made again would otherwise leave its accessor with an old pointer. The interface,
    // channel and link mode pointers need no reset, as their rows are made in every build.
    m_numbers.clear();
    m_presets.clear();
    m_standard = m_balanced = nullptr;
    m_phonesLock = m_plug = nullptr;
    addInterfaceRow();
    addChannelRow();
    addLinkModeRow();
    addDivider();
    addHeadphoneRows(shape());
}

// The menu has one entry per interface choice. An entry is checked when commonSource() gives a
// value equal to it; when it gives none, no entry is checked. Without inputs there is nothing to
// write to, so the button is disabled.
void DeviceIEMSettingsBlock::addInterfaceRow()
{
    m_interface = SettingsLook::menuButton(rows(), QStringLiteral("interface"));
    onRefresh([this] {
        const QList<AudioPort> inputs =
            m_store ? StationLookups::iemInputs(*m_store, device()) : QList<AudioPort>{};
        const std::optional<QString> common = IEMSettingsRules::commonSource(inputs);
        QList<Entry> entries;
        // The value is copied into the action, since the choice is gone when the user opens the
        // menu.
        for (const Choice& choice : IEMSettingsRules::interfaceChoices())
            entries.append({choice.label, common && choice.value == JSONValue(*common), true,
                            [this, v = choice.value] { chooseSource(v); }});
        SettingsLook::fillMenu(m_interface, IEMSettingsRules::interfaceLabel(inputs), entries);
        m_interface->setEnabled(!readOnly() && !inputs.isEmpty());
        KitLook::setTip(m_interface, IEMSettingsRules::interfaceTip(inputs, readOnly()));
    });
    const IEMSettingsRules::Caption c = IEMSettingsRules::caption(IEMSettingsRules::Row::interface);
    addRow(c.text, c.tip, m_interface);
}

void DeviceIEMSettingsBlock::chooseSource(const JSONValue& source)
{
    // Tested here although the button is disabled while read-only: the method is public, and the
    // station may change while the menu is open.
    if (!m_writes || readOnly())
        return;
    IEMSettingsRules::writeSources(
        m_writes, IEMSettingsRules::sourceWrites(*m_store, StationLookups::iemInputs(*m_store, device())),
        source);
}

// Offers None and the choices for the current channel count. The id -1 stands for None and reaches
// clearChannel() through chooseChannel(); the other entries pass the id of their input.
void DeviceIEMSettingsBlock::addChannelRow()
{
    m_channel = SettingsLook::menuButton(rows(), QStringLiteral("audioChannel"));
    m_shared = SettingsLook::secondaryText(rows(), SettingsLook::kCaption);
    m_shared->setObjectName(QStringLiteral("shared"));
    onRefresh([this] {
        if (!m_store)
            return;
        const QList<AudioPort> inputs = StationLookups::iemInputs(*m_store, device());
        const bool stereo = channelStereo();
        QList<Entry> entries{{QStringLiteral("None"), inputs.isEmpty(), true, [this] { chooseChannel(-1); }},
                             {QString(), false, true, nullptr}};
        // A stereo pair goes by the id of its first input, so comparing with inputs.first() marks
        // the right entry for mono and stereo alike. The isEmpty() test must come first, as
        // first() may not be called on an empty list.
        for (const IEMSettingsRules::ChannelChoice& choice :
             IEMSettingsRules::channelChoices(*m_store, device(), stereo))
            entries.append({choice.title, !inputs.isEmpty() && inputs.first().id == choice.id, choice.enabled,
                            [this, id = choice.id] { chooseChannel(id); }});
        const QString text = IEMSettingsRules::channelText(inputs);
        SettingsLook::fillMenu(m_channel, text, entries);
        m_channel->setEnabled(!readOnly());
        KitLook::setTip(m_channel, lockTip(IEMSettingsRules::channelTip(text, stereo)));
        const std::optional<QString> shared =
            IEMSettingsRules::sharedText(LinkModeActions::sharedIEMCount(*m_store, device()));
        // Hidden as well as emptied when there is nothing to say, so that the label takes no room
        // beside the menu.
        m_shared->setVisible(shared.has_value());
        m_shared->setText(shared.value_or(QString()));
    });
    const IEMSettingsRules::Caption c = IEMSettingsRules::caption(IEMSettingsRules::Row::audioChannel);
    addRow(c.text, c.tip, SettingsLook::hStack(rows(), 6, {m_channel, m_shared}));
}

void DeviceIEMSettingsBlock::chooseChannel(qint64 id)
{
    if (!m_writes || readOnly())
        return;
    // A negative id is None. It removes the link if the device has one and otherwise writes
    // nothing; in both cases it must return here, before the id is used as an input.
    if (id < 0) {
        if (device().iemLink())
            clearChannel();
        return;
    }
    const bool stereo = channelStereo();
    // The mode is settled before the routing call, from the live and the planned mode as they
    // stand now, because routing may change them.
    const qint64 mode = IEMSettingsRules::chosenMode(*m_store, id, stereo, currentMode(), plannedMode());
    // Mind the argument order: the stereo call takes the device first and the input second, the
    // mono call the input first and the device second.
    if (stereo)
        m_writes->inEar().makeStereoIEM(device().id, id, mode);
    else
        m_writes->inEar().routeInputToDevice(id, device().id, mode);
}

// Does not look whether a link exists; chooseChannel() does that before it calls.
void DeviceIEMSettingsBlock::clearChannel()
{
    if (!m_writes || readOnly())
        return;
    IEMActions::remove(m_writes.data(), device().id);
}

// The picker shows the live mode, or the planned one while there is no live link. Beside it stand
// a link glyph for a shared link and a text for a missing one.
void DeviceIEMSettingsBlock::addLinkModeRow()
{
    // No readOnly() test in this handler, unlike the others: a mode may still be planned while the
    // station is read-only. Setting the same device again afterwards brings the rows in line with
    // the choice.
    m_picker = new LinkModePicker(
        std::nullopt, LinkMode::iemModes(), std::nullopt, std::nullopt, false, std::nullopt, nullptr,
        [this](qint64 id) {
            if (!m_writes)
                return;
            LinkModeActions::select(*m_writes, device(), true, id);
            setDevice(device());
        },
        rows());
    m_linkShared = glyphLabel(QStringLiteral("link"), rows());
    m_linkShared->setObjectName(QStringLiteral("linkShared"));
    KitLook::setTip(m_linkShared, IEMSettingsRules::sharedLinkTip());
    m_noLink = SettingsLook::secondaryText(rows());
    m_noLink->setObjectName(QStringLiteral("noLink"));
    KitLook::setTip(m_noLink, IEMSettingsRules::noLinkTip());
    onRefresh([this] {
        if (!m_store)
            return;
        const std::optional<LinkMode> live = currentMode();
        const std::optional<LinkMode> planned = plannedMode();
        // Live wins over planned. With neither, the picker gets an empty selection.
        const std::optional<LinkMode> shown = live ? live : planned;
        m_picker->update(shown ? std::optional<qint64>(shown->id) : std::nullopt,
                         LinkModeActions::modes(*m_store, device(), true), device().rfChannel());
        m_picker->setFreeSlots(LinkModeActions::freeSlots(*m_store, device(), true));
        m_picker->setEnabled(!LinkModeActions::lockReason(*m_store, device(), true));
        // The glyph needs a live link and a count of at least 1. The text beside it depends on the
        // live mode alone, so it also shows when a mode is merely planned, and then words it
        // accordingly.
        m_linkShared->setVisible(live && LinkModeActions::sharedIEMCount(*m_store, device()) >= 1);
        m_noLink->setVisible(!live);
        m_noLink->setText(LinkModeListRules::noLinkText(planned.has_value()));
    });
    const IEMSettingsRules::Caption c = IEMSettingsRules::caption(IEMSettingsRules::Row::linkMode);
    addRow(c.text, c.tip, SettingsLook::hStack(rows(), 6, {m_picker, m_linkShared, m_noLink}));
}

// Makes the editor for one volume key. The range comes as a function, not a value, because it
// hangs on the other volume limits and is asked again on each refresh.
DSNumberControl* DeviceIEMSettingsBlock::volumeControl(const QString& key, const QString& name, bool fader,
                                                       std::function<DSStepping::Range()> range)
{
    DSNumberControl::Setup shape;
    shape.showFader = fader;
    shape.faderWidth = fader ? 170 : 160;
    shape.textWidth = 70;
    auto* control = new DSNumberControl(std::move(shape), rows());
    control->setObjectName(key);
    m_numbers.insert(key, control);
    onRefresh([this, control, key, name, fader, range] {
        // A missing number reads as kMute, not as 0, which would be a level of its own on this
        // scale.
        const double v = HeadphoneLimits::number(device(), key).value_or(HeadphoneLimits::kMute);
        // A new Setup replaces the whole earlier one, so the fader flag and the widths are given
        // again. Keep them equal to those used at construction, 170 with a fader and 160 without,
        // or the control changes size on its first refresh.
        DSNumberControl::Setup setup;
        setup.text = HeadphoneLimits::volumeText(v);
        setup.value = v;
        setup.range = range();
        setup.step = 0.5;
        setup.parse = &HeadphoneLimits::parseVolume;
        setup.disabled = readOnly().has_value();
        setup.showFader = fader;
        setup.faderWidth = fader ? 170 : 160;
        setup.textWidth = 70;
        setup.name = name;
        setup.onSet = [this, key](double value) {
            if (!readOnly())
                set(key, JSONValue(value));
        };
        control->update(std::move(setup));
    });
    return control;
}

// Makes the small menu beside a number control, for example "headphoneVolumeMinPresets" for the
// key headphoneVolumeMin. The key decides whether texts and check marks follow the balance or the
// volume rules.
QToolButton* DeviceIEMSettingsBlock::volumePresets(const QString& key, std::function<QList<double>()> presets)
{
    auto* menu = new QToolButton(rows());
    menu->setObjectName(key + QStringLiteral("Presets"));
    menu->setPopupMode(QToolButton::InstantPopup);
    menu->setAutoRaise(true);
    // Hides Qt's own menu arrow, since the chevron icon set on refresh takes its place.
    menu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // setMenu() does not take ownership, so the menu is made a child of the button to be deleted
    // with it.
    menu->setMenu(new QMenu(menu));
    m_presets.insert(key, menu);
    onRefresh([this, menu, key, presets] {
        const double v = HeadphoneLimits::number(device(), key).value_or(0);
        const bool balance = key == kBalance;
        QList<Entry> entries;
        // The presets are asked for on refresh because those of minimum and maximum depend on the
        // opposite limit.
        for (const double p : presets())
            entries.append({balance ? HeadphoneLimits::balancePresetText(p, FaderStyle::balanceText(p))
                                    : HeadphoneLimits::volumeText(p),
                            balance ? HeadphoneLimits::balancePresetChecked(p, v)
                                    : HeadphoneLimits::volumePresetChecked(p, v),
                            true, [this, key, p] {
                                if (!readOnly())
                                    set(key, JSONValue(p));
                            }});
        SettingsLook::fillMenu(menu, QString(), entries);
        menu->setIcon(SymbolGlyph::icon(QStringLiteral("chevron.down"), KitLook::secondary(menu),
                                        UIScale::px(menu, 10), menu->devicePixelRatioF()));
        menu->setEnabled(!readOnly());
        // The balance menu has a tip of its own; the minimum and maximum menus leave it to the
        // stack around them.
        if (balance)
            KitLook::setTip(menu, lockTip(HeadphoneLimits::balancePresetsTip()));
    });
    return menu;
}

// Adds a row for each key in present, in the order written here. The refresh functions capture the
// widgets and helper lambdas by value, because they run long after this method has returned.
void DeviceIEMSettingsBlock::addHeadphoneRows(const QStringList& present)
{
    const auto add = [this](IEMSettingsRules::Row row, QWidget* control) {
        const IEMSettingsRules::Caption c = IEMSettingsRules::caption(row);
        addRow(c.text, c.tip, control);
    };
    if (present.contains(kBalance)) {
        DSNumberControl::Setup shape;
        shape.textWidth = 52;
        auto* control = new DSNumberControl(std::move(shape), rows());
        control->setObjectName(kBalance);
        m_numbers.insert(kBalance, control);
        QToolButton* presets = volumePresets(kBalance, [] { return HeadphoneLimits::balancePresets(); });
        auto* knob = new BalanceKnob(rows());
        QWidget* stack = SettingsLook::hStack(rows(), 4, {control, presets, knob});
        onRefresh([this, control, knob, stack] {
            // A missing balance reads as 0, the middle of the range -100 to 100. The number
            // control and the knob get the same value here, and edits come back through the
            // control or its presets.
            const double v = HeadphoneLimits::number(device(), kBalance).value_or(0);
            DSNumberControl::Setup setup;
            setup.text = FaderStyle::balanceText(v);
            setup.value = v;
            setup.range = {-100, 100};
            setup.step = 1;
            setup.parse = &NumberEntryParse::balance;
            setup.disabled = readOnly().has_value();
            setup.textWidth = 52;
            setup.name = QStringLiteral("Balance");
            setup.onSet = [this](double value) {
                if (!readOnly())
                    set(kBalance, JSONValue(value));
            };
            control->update(std::move(setup));
            knob->setValue(v);
            KitLook::setTip(stack, lockTip(HeadphoneLimits::balanceTip(FaderStyle::balanceText(v))));
        });
        add(IEMSettingsRules::Row::balance, stack);
    }
    // Both read device() when called, so a copy kept in a refresh function still sees the latest
    // limits.
    const auto min = [this] { return HeadphoneLimits::volMin(device()); };
    const auto max = [this] { return HeadphoneLimits::volMax(device()); };
    if (present.contains(kVolume)) {
        DSNumberControl* control = volumeControl(kVolume, QStringLiteral("Volume"), true,
                                                 [=] { return HeadphoneLimits::volumeRange(min(), max()); });
        onRefresh([this, control, min, max] {
            const DSStepping::Range range = HeadphoneLimits::volumeRange(min(), max());
            KitLook::setTip(control,
                            lockTip(HeadphoneLimits::volumeTip(
                                HeadphoneLimits::number(device(), kVolume).value_or(HeadphoneLimits::kMute),
                                range.lower, range.upper)));
        });
        add(IEMSettingsRules::Row::volume, control);
    }
    if (present.contains(kVolumeMin)) {
        // The minimum is bounded by the current maximum, and below the maximum by the current
        // minimum. Raising one therefore widens or narrows what the other accepts at the next
        // refresh.
        DSNumberControl* control = volumeControl(kVolumeMin, QStringLiteral("Volume Min"), false,
                                                 [=] { return HeadphoneLimits::minRange(max()); });
        QWidget* stack = SettingsLook::hStack(
            rows(), 4, {control, volumePresets(kVolumeMin, [=] { return HeadphoneLimits::minMenu(max()); })});
        onRefresh(
            [this, stack, min] { KitLook::setTip(stack, lockTip(HeadphoneLimits::volumeMinTip(min()))); });
        add(IEMSettingsRules::Row::volumeMin, stack);
    }
    if (present.contains(kVolumeMax)) {
        DSNumberControl* control = volumeControl(kVolumeMax, QStringLiteral("Volume Max"), false,
                                                 [=] { return HeadphoneLimits::maxRange(min()); });
        QWidget* stack = SettingsLook::hStack(
            rows(), 4, {control, volumePresets(kVolumeMax, [=] { return HeadphoneLimits::maxMenu(min()); })});
        onRefresh(
            [this, stack, max] { KitLook::setTip(stack, lockTip(HeadphoneLimits::volumeMaxTip(max()))); });
        add(IEMSettingsRules::Row::volumeMax, stack);
    }
    // Shares the range of the volume itself, but has no fader and no preset menu.
    if (present.contains(kVolumeLimit))
        add(IEMSettingsRules::Row::volumeLimit,
            volumeControl(kVolumeLimit, QStringLiteral("Volume Limit"), false,
                          [=] { return HeadphoneLimits::volumeRange(min(), max()); }));
    if (present.contains(kMonoBalanced)) {
        auto* standard = new QPushButton(QStringLiteral("Standard"), rows());
        auto* balanced = new QPushButton(QStringLiteral("Balanced mono"), rows());
        // The group is exclusive by default, so one of the two buttons is checked. Its parent is
        // one of the buttons, which ties its life to the row.
        auto* group = new QButtonGroup(standard);
        for (QPushButton* option : {standard, balanced}) {
            option->setCheckable(true);
            option->setAutoDefault(false);
            group->addButton(option);
        }
        m_standard = standard;
        m_balanced = balanced;
        // Uses clicked and not toggled: the refresh below calls setChecked(), which emits toggled
        // but not clicked, so showing a value does not write it back.
        connect(standard, &QPushButton::clicked, this, [this] {
            if (!readOnly())
                set(kMonoBalanced, JSONValue(false));
        });
        connect(balanced, &QPushButton::clicked, this, [this] {
            if (!readOnly())
                set(kMonoBalanced, JSONValue(true));
        });
        m_phonesLock = new QLabel(rows());
        m_phonesLock->setTextFormat(Qt::PlainText);
        m_phonesLock->setText(HeadphoneLimits::phonesLockText());
        UIScale::followText(m_phonesLock, SettingsLook::kCaption);
        auto* padlock = new QLabel(rows());
        QWidget* lock = SettingsLook::hStack(rows(), 3, {padlock, m_phonesLock});
        KitLook::setTip(lock, HeadphoneLimits::phonesLockTip());
        QWidget* picker = SettingsLook::hStack(rows(), 0, {standard, balanced});
        onRefresh([this, picker, padlock, lock] {
            // Dereferenced without a test because this row is made just when shape() found a bool
            // under the key.
            const bool on = device().json[kMonoBalanced]->boolValue().value_or(false);
            const std::optional<LinkMode> live = currentMode();
            // Looks at the live mode alone, not at channelStereo(), which also takes the planned
            // mode into account.
            const bool stereo = live && live->channels == 2;
            // The order of the two calls does not matter. Going from Standard to Balanced mono,
            // unchecking the checked button is ignored by the exclusive group, and checking the
            // other one then clears it.
            m_standard->setChecked(!on);
            m_balanced->setChecked(on);
            picker->setEnabled(!readOnly() && !HeadphoneLimits::phonesLocked(on, stereo));
            const QString tip = HeadphoneLimits::phonesTip(on, stereo);
            // When the output is locked, the tip that explains this is shown as it is, without
            // passing through lockTip().
            KitLook::setTip(picker, HeadphoneLimits::phonesLocked(on, stereo) ? tip : lockTip(tip));
            lock->setVisible(stereo);
            // Text and padlock share one tint: orange when balanced mono is on, the secondary
            // colour otherwise.
            const QColor tint = on ? KitColors::orange() : KitLook::secondary(m_phonesLock);
            QPalette palette = m_phonesLock->palette();
            palette.setColor(QPalette::WindowText, tint);
            m_phonesLock->setPalette(palette);
            const int side = UIScale::px(padlock, 10);
            padlock->setPixmap(
                SymbolGlyph::icon(QStringLiteral("lock.fill"), tint, side, padlock->devicePixelRatioF())
                    .pixmap(side, side));
        });
        add(IEMSettingsRules::Row::phonesOutput, SettingsLook::hStack(rows(), 8, {picker, lock}));
    }
    if (present.contains(kPlugState)) {
        auto* icon = new HeadphoneIcon(13, rows());
        m_plug = new QLabel(rows());
        m_plug->setObjectName(QStringLiteral("plug"));
        m_plug->setTextFormat(Qt::PlainText);
        onRefresh([this, icon] {
            // Three states: plugged, unplugged and unknown. An empty optional does not equal
            // false, so red marks a known unplugged state and unknown keeps the secondary colour.
            const std::optional<bool> plugged =
                HeadphoneLimits::plugged(device(), HeadphonePlug::headphonesPlugged(device()));
            icon->setDevice(device());
            m_plug->setText(HeadphoneLimits::plugText(plugged));
            QPalette palette = m_plug->palette();
            palette.setColor(QPalette::WindowText,
                             plugged == false ? KitColors::red() : KitLook::secondary(m_plug));
            m_plug->setPalette(palette);
        });
        add(IEMSettingsRules::Row::headphones, SettingsLook::hStack(rows(), 6, {icon, m_plug}));
    }
}

DSNumberControl* DeviceIEMSettingsBlock::numberControl(const QString& key) const
{
    // For a key without a row, value() gives a default-constructed pointer, which is null.
    return m_numbers.value(key);
}

QToolButton* DeviceIEMSettingsBlock::presetMenu(const QString& key) const
{
    return m_presets.value(key);
}

QAbstractButton* DeviceIEMSettingsBlock::phonesButton(bool balanced) const
{
    return balanced ? m_balanced : m_standard;
}
