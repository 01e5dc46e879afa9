/*
 * Supplies the microphone rows for the settings grid of one device. The base class drives it:
 * setDevice() asks shape() which rows are due, calls build() when that list differs from the last
 * one, then runs the refreshers that build() registered. Widgets are created and wired once per
 * build, while values and enabled states are set in the refreshers, which read device() and the
 * store at the time they run. Edits of the device's own fields go out through set(), the Command
 * routing through setOutput() and the link mode through LinkModeActions.
 */
#include "ui/zadezavu/settings/DeviceMicSettingsBlock.h"

#include "foundation/params/Params.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/settings/DSNumberControls.h"
#include "ui/zadezavu/settings/SettingsLook.h"
#include "zadezavu/shell/links/LinkModeActions.h"
#include "zadezavu/shell/links/LinkModeListRules.h"
#include "zadezavu/shell/settings/MicSettingsRules.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// A record that is not a JSON object counts as one without fields, so callers get an object to
// look keys up in either way.
JSONValue::Object recordOf(const MobileDevice& device)
{
    return device.json.objectValue().value_or(JSONValue::Object{});
}

// Asks only whether the key is there, not what type its value has. A row whose refresher relies on
// a type needs a stricter test, as the tone row has in shape().
bool has(const MobileDevice& device, const char* key)
{
    return device.json[key].has_value();
}

} // namespace

// The capsule line is a footer in the outer column, not a row, so it is created once here and
// outlives each rebuild of the grid. The base constructor has by then added the title, the lock
// line, the rows and the generic grid, which puts this line below them. It stays hidden until a
// refresher finds text for it.
DeviceMicSettingsBlock::DeviceMicSettingsBlock(StationWrites* writes, QWidget* parent)
    : DeviceSettingsGrid(writes, QStringLiteral("mic"), parent)
{
    setObjectName(QStringLiteral("micSettings"));
    m_capsule = SettingsLook::secondaryText(this, SettingsLook::kCaption);
    m_capsule->setObjectName(QStringLiteral("capsule"));
    m_capsule->hide();
    addFooter(m_capsule);
}

QString DeviceMicSettingsBlock::title() const
{
    return MicSettingsRules::title();
}

QStringList DeviceMicSettingsBlock::otherKeys() const
{
    return MicSettingsRules::otherKeys(device());
}

// Lists the type and a name for each optional row that is due. The base class rebuilds when this
// list differs from the previous one, so what belongs here is whether a row exists, not what it
// shows: a new commandState value leaves the list equal and the controls alive, while a
// commandState field that appears adds an entry and brings a rebuild. The type comes first so that
// a change of type rebuilds too, even when the same fields are present.
QStringList DeviceMicSettingsBlock::shape() const
{
    const MobileDevice& d = device();
    const JSONValue::Object record = recordOf(d);
    QStringList present{d.type()};
    const auto add = [&present](bool shown, const char* row) {
        if (shown)
            present.append(QString::fromLatin1(row));
    };
    // A slider row needs a spec with a range, not just the field, because numberRow() leaves its
    // control untouched without one.
    add(FieldControlLogic::sliderSpec(QStringLiteral("micPreampGain"), record).has_value(), "gain");
    add(has(d, "micLowCutHz"), "lowCut");
    add(MicSettingsRules::showsCable(d), "cable");
    // Requires a bool, because the tone row's refresher dereferences this field without a check.
    // When a device arrives without it, the list differs and the rebuild drops that refresher
    // before it can run.
    add(d.json["micTestToneEnabled"] && d.json["micTestToneEnabled"]->isBool(), "tone");
    add(FieldControlLogic::sliderSpec(QStringLiteral("micTestToneLevel"), record).has_value(), "toneLevel");
    add(has(d, "commandBehavior"), "command");
    add(has(d, "commandState"), "commandState");
    // Depends on the store as well as on the record: the routing fields sit in the output, so
    // without a store or an output there is nothing to edit.
    add(m_store && !StationLookups::outputs(*m_store, d).isEmpty(), "routing");
    return present;
}

// Runs after rebuild() has emptied the grid and the refreshers. Asking shape() again gives the
// names for the device setDevice() has just stored. Link mode and output are added for every
// device, the other rows by condition, and the order of the addRow() calls is the order on screen.
void DeviceMicSettingsBlock::build()
{
    const QStringList present = shape();
    const auto shown = [&present](const char* row) { return present.contains(QString::fromLatin1(row)); };
    addLinkModeRow();
    addOutputRow();
    if (MicSettingsRules::showsMicLine(device())) {
        // The last argument adds to the read-only test: while the record has no such field the
        // menu stays disabled, so a pick cannot write it.
        QToolButton* menu = choiceMenu(
            QStringLiteral("micLineSelection"), [] { return Params::micLine(); },
            [](const QString& label) -> QString { return QStringLiteral("Mic / Line: ") + label; },
            [this] { return has(device(), "micLineSelection"); });
        QLabel* detected = SettingsLook::secondaryText(rows(), SettingsLook::kCaption);
        detected->setObjectName(QStringLiteral("detected"));
        KitLook::setTip(detected, MicSettingsRules::detectedTip());
        // An empty result hides the label and clears it too, so the text of an earlier device does
        // not linger in it.
        onRefresh([this, detected] {
            const std::optional<QString> text = MicSettingsRules::detectedText(device());
            detected->setVisible(text.has_value());
            detected->setText(text.value_or(QString()));
        });
        const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::micLine);
        addRow(c.text, c.tip, SettingsLook::hStack(rows(), 6, {menu, detected}));
    }
    if (shown("gain")) {
        const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::gain);
        // The unit brings its own leading space because numberRow() appends it directly: a value
        // formatted as 12 reads "12 dB".
        addRow(c.text, c.tip,
               numberRow(QStringLiteral("micPreampGain"), QStringLiteral("Gain"), QStringLiteral(" dB"), 70,
                         [](const QString& value) { return MicSettingsRules::gainTip(value); }));
    }
    if (shown("lowCut")) {
        const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::lowCut);
        addRow(c.text, c.tip,
               choiceMenu(
                   QStringLiteral("micLowCutHz"),
                   [this] { return MicSettingsRules::lowCutChoices(device()); },
                   [](const QString& label) -> QString { return QStringLiteral("Low Cut: ") + label; }));
    }
    if (shown("cable")) {
        const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::cable);
        addRow(
            c.text, c.tip,
            choiceMenu(
                QStringLiteral("cableEmulation"), [] { return Params::cableEmulation(); },
                [](const QString& label) -> QString { return QStringLiteral("Cable Emulation: ") + label; }));
    }
    if (shown("tone")) {
        auto* tone = new QCheckBox(rows());
        tone->setObjectName(QStringLiteral("micTestToneEnabled"));
        // clicked comes from the user's action only, not from setChecked(). With toggled, the
        // refresher below would send the station's own value back as a new write.
        connect(tone, &QCheckBox::clicked, this, [this](bool on) {
            if (!readOnly())
                set(QStringLiteral("micTestToneEnabled"), JSONValue(on));
        });
        onRefresh([this, tone] {
            const bool on = device().json["micTestToneEnabled"]->boolValue().value_or(false);
            tone->setChecked(on);
            tone->setEnabled(!readOnly());
            KitLook::setTip(tone, lockTip(MicSettingsRules::testToneTip(on)));
        });
        const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::testTone);
        addRow(c.text, c.tip, tone);
    }
    if (shown("toneLevel")) {
        QWidget* level = numberRow(QStringLiteral("micTestToneLevel"), MicSettingsRules::testToneLevelName(),
                                   QStringLiteral(" dBFS"), 78,
                                   [](const QString&) { return MicSettingsRules::testToneLevelTip(); });
        auto* fade = new QGraphicsOpacityEffect(level);
        // The widget takes ownership of the effect, so both go together when the row is discarded.
        level->setGraphicsEffect(fade);
        onRefresh([this, fade] {
            const std::optional<JSONValue> on = device().json["micTestToneEnabled"];
            // Only an explicit false dims the row. A missing field, or one that is not a bool,
            // does not compare equal to false and leaves the opacity at 1.0. The dimming is visual
            // and does not disable the control.
            fade->setOpacity(on && on->boolValue() == false ? 0.6 : 1.0);
        });
        const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::testToneLevel);
        addRow(c.text, c.tip, level);
    }
    if (shown("command")) {
        QToolButton* menu = choiceMenu(
            QStringLiteral("commandBehavior"), [] { return Params::commandBehavior(); },
            [](const QString& label) { return MicSettingsRules::commandBehaviourTip(label); });
        QList<QWidget*> parts{menu};
        // The badge is part of the Command row, so a record with commandState but no
        // commandBehavior shows neither.
        if (shown("commandState")) {
            auto* badge = new Pill(QString(), KitColors::grey(), rows());
            badge->setObjectName(QStringLiteral("commandState"));
            onRefresh([this, badge] {
                const JSONValue state = device().json["commandState"].value_or(JSONValue());
                const bool pressed = MicSettingsRules::commandPressed(state);
                badge->setText(MicSettingsRules::commandBadge(pressed));
                badge->setColor(pressed ? KitColors::orange() : KitLook::secondary(badge));
                KitLook::setTip(badge, MicSettingsRules::commandBadgeTip(state));
            });
            parts.append(badge);
        }
        const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::command);
        addRow(c.text, c.tip, SettingsLook::hStack(rows(), 8, parts));
    }
    if (shown("routing"))
        addRoutingRow();
    // Registered on each build although the label is permanent, because rebuild() clears the
    // refreshers. A type other than SKM gives no summary, which hides the line and clears what the
    // previous device left in it.
    onRefresh([this] {
        const std::optional<QString> capsule =
            device().type() == QLatin1String("SKM") ? DeviceTexts::capsuleSummary(device()) : std::nullopt;
        m_capsule->setVisible(capsule.has_value());
        m_capsule->setText(capsule.value_or(QString()));
    });
}

// Adds the picker and the label beside it. Both belong to the current rows, so each build replaces
// m_picker and m_noLink, and a pointer taken from linkModePicker() or noLinkLabel() must not be
// kept across a rebuild. Before the first build both are null.
void DeviceMicSettingsBlock::addLinkModeRow()
{
    m_picker = new LinkModePicker(
        std::nullopt, LinkMode::micModes(), std::nullopt, std::nullopt, false, std::nullopt, nullptr,
        [this](qint64 id) {
            // m_writes is a QPointer, so it reads as null once the writer has been destroyed.
            if (!m_writes)
                return;
            // The same rules as the dot: a live link changes (not while
            // read-only), a device without one keeps the choice as its plan.
            LinkModeActions::select(*m_writes, device(), false, id);
            // Runs the whole update with the device already held, so that the picker and the label
            // read the live and the planned mode again. If this leads to a rebuild, the picker
            // whose callback is running is only marked for later deletion.
            setDevice(device());
        },
        rows());
    m_noLink = SettingsLook::secondaryText(rows());
    m_noLink->setObjectName(QStringLiteral("noLink"));
    KitLook::setTip(m_noLink, MicSettingsRules::noLinkTip());
    onRefresh([this] {
        // With no store to look the link up in, the picker and the label keep what they last
        // showed.
        if (!m_store)
            return;
        const std::optional<LinkMode> live = LinkModeActions::liveMode(*m_store, device(), false);
        const std::optional<LinkMode> planned = LinkModeActions::plannedMode(device(), false);
        // The live mode wins: with a live id of 2 and a planned id of 5 the picker shows 2, and
        // with neither it has no selection. The label depends on the live mode alone, so it is
        // visible beside a plan as well.
        const std::optional<LinkMode> shown = live ? live : planned;
        m_picker->update(shown ? std::optional<qint64>(shown->id) : std::nullopt, LinkMode::micModes(),
                         device().rfChannel());
        m_picker->setFreeSlots(LinkModeActions::freeSlots(*m_store, device(), false));
        m_picker->setEnabled(!LinkModeActions::lockReason(*m_store, device(), false));
        m_noLink->setVisible(!live);
        m_noLink->setText(LinkModeListRules::noLinkText(planned.has_value()));
    });
    const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::linkMode);
    addRow(c.text, c.tip, SettingsLook::hStack(rows(), 6, {m_picker, m_noLink}));
}

void DeviceMicSettingsBlock::addOutputRow()
{
    auto* outputs = new QLabel(rows());
    outputs->setObjectName(QStringLiteral("outputs"));
    outputs->setTextFormat(Qt::PlainText);
    onRefresh([this, outputs] {
        const QList<AudioPort> ports =
            m_store ? StationLookups::outputs(*m_store, device()) : QList<AudioPort>{};
        outputs->setText(MicSettingsRules::outputsText(ports));
        QPalette palette = outputs->palette();
        // The normal colour comes from the parent, because the label's own palette may still hold
        // the secondary colour from an earlier refresh without ports.
        palette.setColor(QPalette::WindowText, ports.isEmpty()
                                                   ? KitLook::secondary(outputs)
                                                   : rows()->palette().color(QPalette::WindowText));
        outputs->setPalette(palette);
        KitLook::setTip(outputs, MicSettingsRules::outputsTip(ports));
    });
    const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::output);
    addRow(c.text, c.tip, outputs);
}

// One menu for each routing key, all for the first output of the device. The values live in the
// output's record, so choiceMenu(), which reads and writes device fields, does not fit; its
// pattern is repeated here with the port's JSON and setOutput().
void DeviceMicSettingsBlock::addRoutingRow()
{
    auto* channel = new QLabel(rows());
    channel->setObjectName(QStringLiteral("routingChannel"));
    QList<QWidget*> parts{channel};
    for (const MicSettingsRules::RoutingKey& routing : MicSettingsRules::routingKeys()) {
        QToolButton* menu = SettingsLook::menuButton(rows(), routing.key);
        onRefresh([this, menu, routing] {
            const QList<AudioPort> ports =
                m_store ? StationLookups::outputs(*m_store, device()) : QList<AudioPort>{};
            // first() below needs a list that is not empty.
            if (ports.isEmpty())
                return;
            const AudioPort port = ports.first();
            const std::optional<JSONValue> value = port.json[routing.key];
            const QList<Choice> choices = Params::commandRouting();
            const QString label = Params::choiceLabel(choices, value);
            QList<Entry> entries;
            for (const Choice& choice : choices)
                entries.append({choice.label, value && *value == choice.value, true,
                                [this, id = port.id, key = routing.key, v = choice.value] {
                                    // The entry carries the port id and the value from the refresh
                                    // that filled the menu, but the writer and the lock are tested
                                    // when it is picked, since either may have changed in between.
                                    if (!m_writes || readOnly())
                                        return;
                                    m_writes->setOutput(id, JSONValue::Object{{key, v}});
                                }});
            SettingsLook::fillMenu(menu, MicSettingsRules::routingTitle(routing.shortName, label), entries);
            // A routing field the output does not have leaves its menu disabled, and the tip below
            // is then given no current label.
            menu->setEnabled(!readOnly() && value.has_value());
            KitLook::setTip(menu,
                            lockTip(MicSettingsRules::routingTip(
                                routing.shortName, value ? std::optional<QString>(label) : std::nullopt)));
        });
        parts.append(menu);
    }
    onRefresh([this, channel] {
        const QList<AudioPort> ports =
            m_store ? StationLookups::outputs(*m_store, device()) : QList<AudioPort>{};
        // Ids are shown counted from 1: the output with id 0 reads "Ch 1".
        channel->setText(ports.isEmpty() ? QString()
                                         : QStringLiteral("Ch ") + QString::number(ports.first().id + 1));
    });
    const MicSettingsRules::Caption c = MicSettingsRules::caption(MicSettingsRules::Row::commandRouting);
    addRow(c.text, c.tip, SettingsLook::hStack(rows(), 10, parts));
}

// Makes a text field with a fader and registers the refresher that feeds it. The control is
// updated in place until the next build. The arguments are captured by value because the refresher
// runs long after this call has returned. key names the control and is also the record field that
// is read and written.
QWidget* DeviceMicSettingsBlock::numberRow(const QString& key, const QString& name, const QString& unit,
                                           double textWidth, std::function<QString(const QString&)> tip)
{
    DSNumberControl::Setup shape;
    shape.showFader = true;
    shape.faderWidth = 170;
    shape.textWidth = textWidth;
    auto* control = new DSNumberControl(std::move(shape), rows());
    control->setObjectName(key);
    onRefresh([this, control, key, name, unit, textWidth, tip] {
        const std::optional<FieldControlLogic::SliderSpec> spec =
            FieldControlLogic::sliderSpec(key, recordOf(device()));
        if (!spec)
            return;
        const std::optional<JSONValue> raw = device().json[key];
        const std::optional<double> value = raw ? raw->doubleValue() : std::nullopt;
        const QString valueText = value ? JSONValue::format(*value) : QStringLiteral("–");
        DSNumberControl::Setup setup;
        // Without a readable number the text is a dash with no unit, and the control is disabled
        // below, so there is no starting value to edit from.
        setup.text = value ? valueText + unit : QStringLiteral("–");
        setup.value = value;
        setup.range = {spec->lower, spec->upper};
        setup.step = spec->step;
        setup.disabled = readOnly().has_value() || !value;
        // A new Setup is filled on each refresh, so the look chosen at construction has to be
        // repeated here.
        setup.showFader = true;
        setup.faderWidth = 170;
        setup.textWidth = textWidth;
        setup.name = name;
        // Writes the bare number; the unit exists in the displayed text only. The lock is tested
        // at the time of the edit, not of the last refresh.
        setup.onSet = [this, key](double v) {
            if (!readOnly())
                set(key, JSONValue(v));
        };
        control->update(std::move(setup));
        KitLook::setTip(control, lockTip(tip(valueText)));
    });
    return control;
}
