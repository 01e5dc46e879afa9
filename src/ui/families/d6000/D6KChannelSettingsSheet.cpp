/*
 * Builds a dialog for one receiver channel, looked up by its id in the shared manager, and keeps
 * it in step with what the manager reports. Device state flows in through refresh(), which runs on
 * the manager's change signals and rewrites the readouts and steppers. The name, new frequency and
 * bank fields are filled once by load(), so a later report doesn't overwrite what the user is
 * typing. User actions flow out through m_manager.writes(); the ones that change the frequency or
 * the encryption pass a confirmation first. A language change rebuilds the scrolled content and
 * carries the unsent input over.
 */
#include "ui/families/d6000/D6KChannelSettingsSheet.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KChannelSettings.h"
#include "links/sennheiser/d6000/screen/D6KCommonSettings.h"
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/families/d6000/D6KSyncStatus.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Makes a label that follows the interface scale: the text factor is points / 13.0, so the default
// 10 gives about 0.77. Plain text format is forced because some of these labels show names
// reported by devices, and a name with angle brackets must appear as it is and not be read as rich
// text.
QLabel* d6sLabel(QWidget* parent, const QString& text = {}, double points = 10,
                 QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, points / 13.0, weight);
    return label;
}

// Changes just the text colour role and keeps the rest of the widget's palette. The colour goes
// through KitColors::ink together with that palette, so the widget's own palette takes part in the
// final shade.
void d6sTint(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, KitColors::ink(color, palette));
    widget->setPalette(palette);
}

/// A stepper whose number shows with two digits, after an optional prefix.
class D6STwoDigitSpin : public QSpinBox
{
protected:
    // Affects the display alone: 7 shows as "07" while value() stays 7. QSpinBox puts the prefix
    // in front itself, so it must not be added here.
    [[nodiscard]] QString textFromValue(int value) const override { return QString::asprintf("%02d", value); }
};

// One tracker per layout: a second one would run first after a scale change
// and leave the first one's spacing in force.
QGroupBox* d6sGroup(QWidget* parent, const QString& title, QVBoxLayout*& column, double spacing = 8)
{
    // Returns the group and hands its layout back through column, which the caller fills. The
    // layout is installed on the group at once, and d6sLine relies on that when it asks the column
    // for its parent widget.
    auto* group = new QGroupBox(title, parent);
    column = new QVBoxLayout(group);
    UIScale::trackLayout(group, column, spacing, QMarginsF(6, 6, 6, 6));
    return group;
}

// Adds a horizontal row at the end of the column. The column must already sit on a widget, since
// the row's spacing is tracked through column->parentWidget(). The column owns the row after
// addLayout.
QHBoxLayout* d6sLine(QVBoxLayout* column, double spacing = 6)
{
    auto* line = new QHBoxLayout;
    UIScale::trackLayout(column->parentWidget(), line, spacing);
    column->addLayout(line);
    return line;
}

} // namespace

// The order matters: the content and the footer have to exist before applyTexts(), which writes to
// the close button and then calls refresh(), and that touches nearly every widget made here.
D6KChannelSettingsSheet::D6KChannelSettingsSheet(const QString& channelId, QWidget* parent)
    : QDialog(parent)
    , m_manager(D6000Manager::shared())
    , m_channelId(channelId)
{
    setObjectName(QStringLiteral("d6kChannelSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Shares the space with the scroll area: refresh() shows one of the two, depending on whether
    // the manager knows the channel.
    m_notFound = d6sLabel(this);
    UIScale::track(m_notFound, [label = m_notFound] {
        const int p = UIScale::px(label, 20);
        label->setContentsMargins(p, p, p, p);
    });
    outer->addWidget(m_notFound);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(m_scroll, 1);
    buildContent();
    buildFooter(outer);

    // The three signals have the same signature, so one loop can connect them. A refresh is cheap
    // to repeat: it reads the state again and doesn't depend on which signal came. Naming this as
    // the receiver ends the connections with the dialog.
    for (auto signal :
         {&D6000Manager::receiversChanged, &D6000Manager::lockedIdsChanged, &D6000Manager::limitsChanged})
        connect(&m_manager, signal, this, &D6KChannelSettingsSheet::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &D6KChannelSettingsSheet::refresh);
    applyTexts();
}

// Creates everything inside the scroll area, at construction and again on each language change.
// Member pointers to the widgets are replaced here, so after a language change nothing may hold on
// to the earlier ones. The scroll area takes ownership of the finished content.
void D6KChannelSettingsSheet::buildContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    UIScale::trackLayout(content, column, 14, QMarginsF(18, 18, 18, 18));
    // On a rebuild the list still points to labels that were deleted with the old content; without
    // clearing it, refresh() would write to them.
    m_info.clear();
    buildHeader(content, column);
    QGroupBox* nameGroup = buildNameGroup(content);
    column->addWidget(nameGroup);
    QGroupBox* frequencyGroup = buildFrequencyGroup(content);
    column->addWidget(frequencyGroup);
    QGroupBox* audioGroup = buildAudioGroup(content);
    column->addWidget(audioGroup);
    QGroupBox* syncGroup = buildSyncGroup(content);
    column->addWidget(syncGroup);
    // These groups are disabled together while writing is blocked. The information group is left
    // out, so its values stay enabled and can still be selected with the mouse.
    m_editable = {nameGroup, frequencyGroup, audioGroup, syncGroup};
    column->addWidget(buildInfoGroup(content));
    column->addStretch(1);
    m_scroll->setWidget(content);
}

// Sets the texts that live outside the rebuilt content. The rest is either given its language
// while being built or written by refresh(), which therefore comes last.
void D6KChannelSettingsSheet::applyTexts()
{
    m_notFound->setText(L("Kanalit ei leitud", "Channel not found"));
    m_close->setText(L("Sulge", "Close"));
    refresh();
}

void D6KChannelSettingsSheet::changeEvent(QEvent* event)
{
    // Change events can arrive while the dialog is still being constructed. The close button is
    // the last widget made, so once it exists the fields read below exist too.
    if (event->type() == QEvent::LanguageChange && m_close) {
        // The groups are made again in the new language; what is typed or
        // picked and not sent yet stays as it is.
        const QString shownName = m_name->name();
        // The field keeps a name apart from its text, so both are saved. They are put back in the
        // order name, then text, so that the half-typed text is what remains in the field. Setting
        // text from code doesn't emit textEdited, and m_nameTyped keeps its earlier value.
        const QString typedName = m_name->text();
        const QString typedFrequency = m_freq->text();
        const int bank = m_bank->currentIndex();
        const int bankChannel = m_bankChannel->value();
        // takeWidget() gives up the scroll area's ownership, so the old content must be deleted
        // here. Its connections go with it, and the input was copied out above because the fields
        // are gone after this.
        delete m_scroll->takeWidget();
        buildContent();
        m_name->setName(shownName);
        m_name->setText(typedName);
        m_freq->setText(typedFrequency);
        m_bank->setCurrentIndex(bank);
        m_bankChannel->setValue(bankChannel);
        applyTexts();
    }
    QDialog::changeEvent(event);
}

// Makes the title row and, under it, the notice that tells why writing is blocked. The title and
// the notice text stay empty here and are filled by refresh().
void D6KChannelSettingsSheet::buildHeader(QWidget* content, QVBoxLayout* column)
{
    auto* header = new QHBoxLayout;
    m_title = d6sLabel(content, {}, 15, QFont::Bold);
    header->addWidget(m_title);
    header->addStretch(1);
    m_identify = new QPushButton(QStringLiteral("Identify"), content);
    ShellTip::set(m_identify, L("Vastuvõtja ekraanile ilmub „Identified“ ja LED vilgub",
                                "The receiver shows “Identified” and its LED blinks"));
    // The channel is looked up at the moment of the click, not when the button is made. If it has
    // gone by then, nothing is sent. The other controls follow the same pattern.
    connect(m_identify, &QPushButton::clicked, this, [this] {
        if (const std::optional<D6KChannel> c = channel())
            m_manager.writes().identify(*c);
    });
    header->addWidget(m_identify);
    column->addLayout(header);
    // The lock symbol and the text share one widget so that refresh() can hide both through
    // m_block->parentWidget(). Moving m_block to another parent would make it hide that one
    // instead.
    auto* blockRow = new QWidget(content);
    auto* blockLine = new QHBoxLayout(blockRow);
    blockLine->setContentsMargins(0, 0, 0, 0);
    auto* lock = new QLabel(blockRow);
    // Drawn inside a scale tracker because the symbol has a size of its own, 12 before scaling,
    // and has to be made again when the scale changes.
    UIScale::track(lock, [lock] { d6kSetSymbol(lock, QStringLiteral("lock"), KitColors::orange(), 12); });
    blockLine->addWidget(lock, 0, Qt::AlignTop);
    m_block = d6sLabel(blockRow, {}, 12);
    m_block->setWordWrap(true);
    d6sTint(m_block, KitColors::orange());
    blockLine->addWidget(m_block, 1);
    column->addWidget(blockRow);
}

// The name is sent from commitName() when the field reports a commit. Cancelling puts back the
// name the channel has now, which may be newer than the one the field was filled with.
QGroupBox* D6KChannelSettingsSheet::buildNameGroup(QWidget* content)
{
    QVBoxLayout* box = nullptr;
    QGroupBox* nameGroup = d6sGroup(content, L("Nimi", "Name"), box);
    // Form mode: a click elsewhere in the sheet must not send a half-typed name.
    m_name = new LimitedNameField(LimitedNameField::Mode::form, nameGroup);
    m_name->setPlaceholderText(L("Kanali nimi", "Channel name"));
    m_name->setAutoFocus(true);
    // textEdited comes from the user's typing and not from setName() or setText(), so the flag
    // means that someone really typed here. commitName() needs it for a field that load() never
    // filled.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_nameTyped = true; });
    connect(m_name, &LimitedNameField::committed, this, &D6KChannelSettingsSheet::commitName);
    connect(m_name, &LimitedNameField::cancelled, this, [this] {
        if (const std::optional<D6KChannel> c = channel())
            m_name->setName(c->name);
    });
    box->addWidget(m_name);
    return nameGroup;
}

// Lays out three rows: the present frequency with its bank, a field for a new frequency, and a
// bank and channel choice. A double-click entry on the present value and the typed field end in
// the same prompt, confirmFrequency(); the bank row has its own.
QGroupBox* D6KChannelSettingsSheet::buildFrequencyGroup(QWidget* content)
{
    QVBoxLayout* box = nullptr;
    QGroupBox* frequencyGroup = d6sGroup(content, L("Sagedus", "Frequency"), box);
    QHBoxLayout* line = d6sLine(box);
    auto* now = d6sLabel(frequencyGroup, L("Praegu:", "Current:"));
    d6sTint(now, KitColors::secondary(now->palette()));
    line->addWidget(now);
    m_current = new NumberEntryText(frequencyGroup);
    // The number is the wanted frequency itself and not a change to the present one, so relative
    // input is off and the second argument of the signal can be ignored.
    m_current->setAllowsRelative(false);
    ShellTip::set(m_current,
                  L("Topeltklõps: sisesta uus sagedus MHz-des (Enter → küsib kinnitust)",
                    "Double-click: enter a new frequency in MHz (Return → asks for confirmation)"));
    connect(m_current, &NumberEntryText::committed, this,
            [this](double mhz, bool) { frequencyEntered(mhz); });
    line->addWidget(m_current);
    m_bankText = d6sLabel(frequencyGroup);
    d6sTint(m_bankText, KitColors::secondary(m_bankText->palette()));
    line->addWidget(m_bankText);
    line->addStretch(1);
    line = d6sLine(box);
    m_freq = new QLineEdit(frequencyGroup);
    m_freq->setPlaceholderText(QStringLiteral("MHz"));
    UIScale::track(m_freq, [this] { m_freq->setFixedWidth(UIScale::px(m_freq, 110)); });
    // textChanged also fires when code fills the field, unlike textEdited. The button and the "not
    // allowed" note are therefore right after load() and frequencyEntered() as well.
    connect(m_freq, &QLineEdit::textChanged, this, &D6KChannelSettingsSheet::refreshEntry);
    line->addWidget(m_freq);
    auto* unit = d6sLabel(frequencyGroup, QStringLiteral("MHz"));
    d6sTint(unit, KitColors::secondary(unit->palette()));
    line->addWidget(unit);
    m_changeFreq = new QPushButton(L("Muuda…", "Change…"), frequencyGroup);
    // Push buttons in a dialog are auto-default unless told otherwise, which could let Return in a
    // text field press this one and open the prompt.
    m_changeFreq->setAutoDefault(false);
    ShellTip::set(m_changeFreq, L("Küsib enne kinnitust", "Asks for confirmation first"));
    connect(m_changeFreq, &QPushButton::clicked, this, &D6KChannelSettingsSheet::confirmFrequency);
    line->addWidget(m_changeFreq);
    m_notAllowed = d6sLabel(frequencyGroup, L("lubamatu", "not allowed"), 10);
    d6sTint(m_notAllowed, KitColors::red());
    line->addWidget(m_notAllowed);
    line->addStretch(1);
    line = d6sLine(box);
    m_bank = new QComboBox(frequencyGroup);
    // Each entry shows the bank in capitals and carries the unchanged key as its data: "u1" is
    // shown as "U1". Lookups and writes use the data, so the shown text can change freely.
    for (const QString& bank : D6KInspectorRules::banks())
        m_bank->addItem(bank.toUpper(), bank);
    // A starting choice for the time before load() has a channel to take the bank from.
    m_bank->setCurrentIndex(m_bank->findData(QStringLiteral("u1")));
    ShellTip::set(m_bank, L("B1–B6 = süsteemi bank'id, U1–U6 = kasutaja bank'id",
                            "B1–B6 = system banks, U1–U6 = user banks"));
    line->addWidget(m_bank);
    // Made without a parent; adding it to the line below gives it to the group, because that line
    // already belongs to the group's layout.
    m_bankChannel = new D6STwoDigitSpin;
    m_bankChannel->setRange(0, 99);
    m_bankChannel->setPrefix(L("Kanal ", "Channel "));
    line->addWidget(m_bankChannel);
    m_selectBank = new QPushButton(L("Vali…", "Select…"), frequencyGroup);
    m_selectBank->setAutoDefault(false);
    ShellTip::set(m_selectBank, L("Valib bank'i kanali (muudab sagedust, küsib kinnitust)",
                                  "Selects the bank channel (changes the frequency, asks for confirmation)"));
    connect(m_selectBank, &QPushButton::clicked, this, &D6KChannelSettingsSheet::confirmBank);
    line->addWidget(m_selectBank);
    line->addStretch(1);
    return frequencyGroup;
}

// Mute and output level act at once, while encryption goes through a prompt. The level has two
// controls for one value: a number that can be typed over and a stepper beside it. refresh() gives
// both the same range and step.
QGroupBox* D6KChannelSettingsSheet::buildAudioGroup(QWidget* content)
{
    QVBoxLayout* box = nullptr;
    QGroupBox* audioGroup = d6sGroup(content, L("Heli", "Audio"), box);
    m_mute = new QCheckBox(QStringLiteral("Audio Mute"), audioGroup);
    ShellTip::set(m_mute, L("Vaigista selle kanali väljund", "Mute this channel’s output"));
    // clicked is sent for user actions only, so setChecked() in refresh() can't cause a write. The
    // refresh after the write sets the tick to the state the manager holds, whatever the click
    // left in the box.
    connect(m_mute, &QCheckBox::clicked, this, [this](bool on) {
        if (const std::optional<D6KChannel> c = channel())
            m_manager.writes().setMute(*c, on);
        refresh();
    });
    box->addWidget(m_mute);
    auto* afRow = new QWidget(audioGroup);
    auto* line = new QHBoxLayout(afRow);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(afRow, line, 6);
    line->addWidget(d6sLabel(afRow, QStringLiteral("AF Out")));
    m_af = new NumberEntryText(afRow);
    m_af->setAllowsRelative(false);
    UIScale::track(m_af, [this] { m_af->setMinimumWidth(UIScale::px(m_af, 64)); });
    connect(m_af, &NumberEntryText::committed, this, [this](double value, bool) {
        // The level is a whole number of dB, so the typed value is rounded to the nearest, halves
        // away from zero: -12.4 becomes -12 and -12.5 becomes -13. A value equal to the present
        // one isn't sent.
        const auto n = qint64(std::round(value));
        if (const std::optional<D6KChannel> c = channel(); c && c->afOutDb != n)
            m_manager.writes().setAFOut(*c, n);
    });
    line->addWidget(m_af);
    m_afStepper = new QSpinBox(afRow);
    m_afStepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // valueChanged also fires when code sets the value or when a new range cuts it off. Code that
    // updates the stepper must block its signals, as refresh() does, or it would write to the
    // receiver.
    connect(m_afStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (const std::optional<D6KChannel> c = channel())
            m_manager.writes().setAFOut(*c, value);
    });
    line->addWidget(m_afStepper);
    line->addStretch(1);
    box->addWidget(afRow);
    line = d6sLine(box);
    line->addWidget(d6sLabel(audioGroup, L("Krüpteering (AES 256):", "Encryption (AES 256):")));
    m_encryptionState = d6sLabel(audioGroup, {}, 10, QFont::Bold);
    line->addWidget(m_encryptionState);
    m_changeEncryption = new QPushButton(L("Muuda…", "Change…"), audioGroup);
    m_changeEncryption->setAutoDefault(false);
    ShellTip::set(m_changeEncryption, L("Küsib enne kinnitust", "Asks for confirmation first"));
    connect(m_changeEncryption, &QPushButton::clicked, this, &D6KChannelSettingsSheet::confirmEncryption);
    line->addWidget(m_changeEncryption);
    line->addStretch(1);
    return audioGroup;
}

// Edits the values stored for the transmitter, kept apart from what the transmitter reports about
// itself in the information group. The badge and the note below are filled from the channel in
// refresh().
QGroupBox* D6KChannelSettingsSheet::buildSyncGroup(QWidget* content)
{
    // Transmitter settings kept for the next sync.
    QVBoxLayout* box = nullptr;
    QGroupBox* syncGroup = d6sGroup(content, L("Saatja seaded (Sync)", "Transmitter settings (sync)"), box);
    ShellTip::set(syncGroup, L("Sync settings: vastuvõtja saadab need saatjale sünkroniseerimisel",
                               "Sync settings: the receiver sends these to the transmitter when syncing"));
    auto* gainRow = new QWidget(syncGroup);
    auto* line = new QHBoxLayout(gainRow);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(gainRow, line, 6);
    line->addWidget(d6sLabel(gainRow, QStringLiteral("Gain")));
    m_gain = new NumberEntryText(gainRow);
    // Range and step are fixed here, unlike the output level, whose limits are read per channel.
    // The stepper below repeats the same numbers, so change both together, along with the tip
    // text. From -6 in steps of 3 the stepper passes -3 and 0 and ends at 60.
    m_gain->setRange(-6, 60);
    m_gain->setStep(3);
    m_gain->setAllowsRelative(false);
    UIScale::track(m_gain, [this] { m_gain->setMinimumWidth(UIScale::px(m_gain, 56)); });
    connect(m_gain, &NumberEntryText::committed, this, [this](double value, bool) {
        const auto n = qint64(std::round(value));
        if (const std::optional<D6KChannel> c = channel(); c && c->syncGain != n)
            m_manager.writes().setSyncGain(*c, n);
    });
    line->addWidget(m_gain);
    m_gainStepper = new QSpinBox(gainRow);
    m_gainStepper->setRange(-6, 60);
    m_gainStepper->setSingleStep(3);
    connect(m_gainStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (const std::optional<D6KChannel> c = channel())
            m_manager.writes().setSyncGain(*c, value);
    });
    line->addWidget(m_gainStepper);
    line->addStretch(1);
    ShellTip::set(gainRow,
                  L("Saatja Gain −6…60 dB, samm 3 dB; topeltklõps numbril = sisesta väärtus",
                    "Transmitter gain −6…60 dB in 3 dB steps; double-click the number to enter a value"));
    box->addWidget(gainRow);
    m_lowCut = new QComboBox(syncGroup);
    // The position in this list is the value sent and read back: picking the third entry sends 2.
    // The order of lowCuts() is therefore part of the protocol with the manager and not just a
    // matter of display.
    for (const QString& label : D6KCommonSettings::lowCuts())
        m_lowCut->addItem(label);
    // activated reports a pick by the user and stays silent when refresh() sets the index from
    // code.
    connect(m_lowCut, &QComboBox::activated, this, [this](int index) {
        if (const std::optional<D6KChannel> c = channel())
            m_manager.writes().setSyncLowCut(*c, index);
    });
    line = d6sLine(box);
    line->addWidget(d6sLabel(syncGroup, QStringLiteral("Low Cut")));
    line->addWidget(m_lowCut);
    line->addStretch(1);
    m_sync = new D6KSyncBadge(9, syncGroup);
    box->addWidget(m_sync, 0, Qt::AlignLeft);
    m_syncNote = d6sLabel(syncGroup, {}, 10);
    m_syncNote->setWordWrap(true);
    d6sTint(m_syncNote, KitColors::secondary(m_syncNote->palette()));
    box->addWidget(m_syncNote);
    return syncGroup;
}

// Makes one row per reported value and records its label in m_info. Nothing is filled in here;
// refresh() finds each text by its key.
QGroupBox* D6KChannelSettingsSheet::buildInfoGroup(QWidget* content)
{
    // What the transmitter reports.
    QVBoxLayout* box = nullptr;
    QGroupBox* infoGroup = d6sGroup(content, L("Saatja ja olek", "Transmitter and status"), box, 4);
    // The first text is shown and translated, the second is a fixed key. refresh() uses the same
    // keys in its map, and a key spelled differently there would leave its row at "–".
    const QList<std::pair<QString, QString>> rows{
        {L("Tüüp", "Type"), QStringLiteral("Type")},
        {L("Nimi", "Name"), QStringLiteral("Name")},
        {L("Kapsel", "Capsule"), QStringLiteral("Capsule")},
        {QStringLiteral("Gain"), QStringLiteral("Gain")},
        {QStringLiteral("Low Cut"), QStringLiteral("Low Cut")},
        {QStringLiteral("Cable emulation"), QStringLiteral("Cable emulation")},
        {QStringLiteral("Auto lock"), QStringLiteral("Auto lock")},
        {L("Aku", "Battery"), QStringLiteral("Battery")},
        {QStringLiteral("Status"), QStringLiteral("Status")},
        {L("Hoiatused", "Warnings"), QStringLiteral("Warnings")},
    };
    for (const auto& [label, key] : rows) {
        QHBoxLayout* line = d6sLine(box, 8);
        auto* name = d6sLabel(infoGroup, label);
        d6sTint(name, KitColors::secondary(name->palette()));
        UIScale::track(name, [name] { name->setFixedWidth(UIScale::px(name, 130)); });
        line->addWidget(name, 0, Qt::AlignTop);
        auto* value = d6sLabel(infoGroup);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        line->addWidget(value, 1);
        m_info.append({key, value});
    }
    return infoGroup;
}

// Built once and placed below the scroll area, so the close button stays visible while the content
// scrolls and survives a language change. Its text comes from applyTexts().
void D6KChannelSettingsSheet::buildFooter(QVBoxLayout* outer)
{
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    outer->addWidget(rule);
    auto* bottom = new QHBoxLayout;
    UIScale::trackLayout(this, bottom, -1, QMarginsF(12, 12, 12, 12));
    bottom->addStretch(1);
    m_close = new QPushButton(this);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_close);
    outer->addLayout(bottom);
    // The width is fixed, while the scroll area has just an upper limit on its height. Both are
    // worked out again whenever the scale changes.
    UIScale::track(this, [this] {
        setFixedWidth(UIScale::px(this, 520));
        m_scroll->setMaximumHeight(UIScale::px(this, 620));
    });
}

// Returns the channel as the manager has it at this moment, or nothing if it isn't there. Callers
// ask again for each action and don't keep the result, since a prompt or a signal may come
// between.
std::optional<D6KChannel> D6KChannelSettingsSheet::channel() const
{
    return m_manager.channel(m_channelId);
}

// The fields are filled before the base class handles the event, so the values are in place when
// the dialog comes up.
void D6KChannelSettingsSheet::showEvent(QShowEvent* event)
{
    load();
    QDialog::showEvent(event);
}

// Fills the input fields once in the dialog's life. The flag is set only after a channel was
// found, so an attempt without one is repeated at the next show, while showing the dialog again
// later keeps what was typed.
void D6KChannelSettingsSheet::load()
{
    if (m_loaded)
        return;
    const std::optional<D6KChannel> c = channel();
    if (!c)
        return;
    m_loaded = true;
    const D6KChannelSettings::Fields fields = D6KChannelSettings::load(*c);
    m_name->setName(fields.name);
    m_freq->setText(fields.freqText);
    // findData() gives -1 for a bank that isn't in the list, and the box would then show no
    // choice; the first entry is taken instead. The channel number on the next line is held within
    // the spin box's range, so 120 would become 99.
    m_bank->setCurrentIndex(std::max(0, m_bank->findData(fields.bank)));
    m_bankChannel->setValue(int(std::clamp<qint64>(fields.bankChannel, 0, 99)));
    refresh();
}

// Looks a row up by its fixed key and not by the translated label. A known row without a value
// gives "–", an unknown key gives an empty string.
QString D6KChannelSettingsSheet::infoValue(const QString& label) const
{
    for (const auto& [key, value] : m_info)
        if (key == label)
            return value->text();
    return {};
}

// Writes the manager's present state into the widgets and can run at any time. It leaves the text
// of the name and new frequency fields and the bank choice alone, because those hold the user's
// input. Without a channel it stops after switching to the notice, and the hidden content keeps
// its old values.
void D6KChannelSettingsSheet::refresh()
{
    const std::optional<D6KChannel> found = channel();
    m_notFound->setVisible(!found);
    m_scroll->setVisible(found.has_value());
    if (!found)
        return;
    const D6KChannel& c = *found;
    const std::optional<D6KReceiver> receiver = m_manager.receiver(c.receiverId);
    m_title->setText(D6KChannelSettings::title(receiver ? receiver->name : QString(), c.index));
    // One optional reason drives the whole blocked state: its presence shows the notice and
    // disables the editable groups, and its text is what the user reads.
    const std::optional<QString> why = m_manager.writes().writeBlockReason(c.receiverId);
    m_block->setText(why.value_or(QString()));
    m_block->parentWidget()->setVisible(why.has_value());
    for (QGroupBox* group : std::as_const(m_editable))
        group->setEnabled(!why);

    std::optional<qint64> nameMax;
    // The limit is looked up by a path such as "rx1/name" for index 1. It is used only when it is
    // finite, because turning infinity or NaN into an integer is undefined. A fraction is cut off,
    // so 8.9 counts as 8; without a usable limit the tip gets none.
    if (const std::optional<D6KLimit> limit = m_manager.writes().limit(
            c.receiverId, QStringLiteral("rx") + QString::number(c.index) + QStringLiteral("/name"));
        limit && limit->max && std::isfinite(*limit->max))
        nameMax = qint64(std::trunc(*limit->max));
    ShellTip::set(m_name, D6KChannelSettings::nameTip(c.index, nameMax));

    const D6000Manager::CarrierRange range =
        m_manager.writes().carrierRange(c.receiverId, QStringLiteral("rx") + QString::number(c.index));
    // The manager works in kHz and the field in MHz, hence the division by 1000: 606125 becomes
    // 606.125. On the next line a step of zero or less is raised to 1 kHz, so the field gets a
    // step of at least 0.001.
    m_current->setRange(double(range.lowKHz) / 1000.0, double(range.highKHz) / 1000.0);
    m_current->setStep(double(std::max<qint64>(range.stepKHz, 1)) / 1000.0);
    m_current->setText(c.carrierKHz ? QString::asprintf("%.3f MHz", double(*c.carrierKHz) / 1000.0)
                                    : QString());
    m_current->setValue(c.carrierKHz ? std::optional(double(*c.carrierKHz) / 1000.0) : std::nullopt);
    // Without a reported carrier there is no present value to edit, so the number is disabled even
    // when writing is allowed.
    m_current->setDisabled(why.has_value() || !c.carrierKHz, why);
    m_bankText->setVisible(!c.bankText().isEmpty());
    // With an empty bank text this makes "()", which isn't seen because the line above has hidden
    // the label.
    m_bankText->setText(u'(' + c.bankText() + u')');
    ShellTip::set(m_freq, D6KChannelSettings::frequencyTip(range.lowKHz, range.highKHz, range.stepKHz));
    // The typed text may be unchanged while the limits or the carrier are not, so it has to be
    // judged again here.
    refreshEntry();

    {
        const QSignalBlocker block(m_mute);
        // The state is optional, and a missing one doesn't equal true, so an unknown mute shows as
        // not ticked.
        m_mute->setChecked(c.mute == true);
    }
    const D6KChannelSettings::Levels af = D6KChannelSettings::afLimits(m_manager, c);
    m_af->setRange(double(af.low), double(af.high));
    m_af->setStep(double(af.step));
    m_af->setText(c.afOutDb ? D6KInspectorRules::dbText(c.afOutDb) : QString());
    m_af->setValue(c.afOutDb ? std::optional(double(*c.afOutDb)) : std::nullopt);
    // Disabled when no level has been reported or when writing is blocked; the reason, if there is
    // one, goes along with it.
    m_af->setDisabled(!c.afOutDb || why, why);
    {
        // Setting the range or the value would emit valueChanged, and its handler writes to the
        // receiver, so each incoming report would be sent straight back. The block ends with this
        // scope.
        const QSignalBlocker block(m_afStepper);
        // The range must come before the value, since a spin box cuts a value to the range it has.
        // With its starting range of 0 to 99, a level of -10 would turn into 0.
        m_afStepper->setRange(int(af.low), int(af.high));
        m_afStepper->setSingleStep(int(af.step));
        // An unknown level is put in as 0, and the next line disables the stepper so that nobody
        // can step on from a number that was never reported.
        m_afStepper->setValue(int(c.afOutDb.value_or(0)));
        m_afStepper->setEnabled(c.afOutDb.has_value());
    }
    // Set on the row's widget, and built here because it names the output by the channel's index:
    // index 1 gives "audio/out1/level_db".
    ShellTip::set(m_af->parentWidget(),
                  L("Analoog AF out väljundtase (audio/out", "Analogue AF out level (audio/out") +
                      QString::number(c.index) +
                      L("/level_db); topeltklõps numbril = sisesta väärtus",
                        "/level_db); double-click the number to enter a value"));
    // An unknown state reads as off, but the button is then disabled, so no change can be asked
    // for on the strength of it.
    m_encryptionState->setText(c.encryption == true ? L("sees", "on") : L("väljas", "off"));
    m_changeEncryption->setEnabled(c.encryption.has_value());

    m_gain->setText(c.syncGain ? D6KCommonSettings::gainText(*c.syncGain) : QString());
    m_gain->setValue(c.syncGain ? std::optional(double(*c.syncGain)) : std::nullopt);
    m_gain->setDisabled(why.has_value(), why);
    {
        // Needed for the same reason as with the output level: without it, showing the stored gain
        // would send it.
        const QSignalBlocker block(m_gainStepper);
        m_gainStepper->setValue(int(c.syncGain.value_or(0)));
    }
    {
        const QSignalBlocker block(m_lowCut);
        // An unknown setting shows the first entry, and an index past the end is held to the last
        // one. This counts on the list having at least one entry, as std::clamp needs an upper
        // bound that isn't below the lower one.
        m_lowCut->setCurrentIndex(
            int(std::clamp<qint64>(c.syncLowCut.value_or(0), 0, m_lowCut->count() - 1)));
    }
    m_sync->setChannel(c);
    m_syncNote->setText(D6KChannelSettings::syncNote(c));

    QStringList status = c.status;
    const QMap<QString, QString> values{
        {QStringLiteral("Type"), c.txType},
        {QStringLiteral("Name"), c.txName},
        {QStringLiteral("Capsule"), c.txCapsule},
        {QStringLiteral("Gain"), c.txGain},
        {QStringLiteral("Low Cut"), c.txLowcut},
        {QStringLiteral("Cable emulation"), c.txCableEmulation},
        {QStringLiteral("Auto lock"), c.txAutolock},
        {QStringLiteral("Battery"), D6KChannelSettings::batteryText(c)},
        {QStringLiteral("Status"), status.join(QStringLiteral(" · "))},
        {QStringLiteral("Warnings"), D6KChannelSettings::warningsText(c.warnings)},
    };
    for (const auto& [key, value] : std::as_const(m_info)) {
        // A key missing from the map gives an empty string, the same as a value that wasn't
        // reported, and both end as "–".
        const QString text = values.value(key);
        value->setText(text.isEmpty() ? QStringLiteral("–") : text);
    }
}

// Judges the typed frequency against the channel's present state and sets the button and the note
// from the result. It runs on each change of the text, so it only shows the outcome and sends
// nothing.
void D6KChannelSettingsSheet::refreshEntry()
{
    const std::optional<D6KChannel> c = channel();
    if (!c)
        return;
    const D6KChannelSettings::Entry e = D6KChannelSettings::entry(m_manager, *c, m_freq->text());
    m_changeFreq->setEnabled(e.canChange);
    m_notAllowed->setVisible(e.notAllowed);
}

void D6KChannelSettingsSheet::commitName(const QString& typed)
{
    const std::optional<D6KChannel> c = channel();
    // A field never filled from the channel holds nothing of it: sending it
    // would erase the receiver's name.
    if (!c || (!m_loaded && !m_nameTyped))
        return;
    // Spaces and tabs are taken off both ends and those inside are kept: "  Vox 1 " becomes "Vox
    // 1". A name of spaces alone becomes empty, and an empty name is sent if the channel has
    // another one. An unchanged name sends nothing.
    QString name = typed;
    while (!name.isEmpty() && (name.front() == u' ' || name.front() == u'\t'))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'\t'))
        name.chop(1);
    if (name != c->name)
        m_manager.writes().setName(*c, name);
}

// Handles a frequency typed over the present value. It is copied into the new frequency field, so
// the prompt and the write work from one place whichever way the number was entered.
void D6KChannelSettingsSheet::frequencyEntered(double mhz)
{
    const std::optional<D6KChannel> c = channel();
    if (!c || !std::isfinite(mhz))
        return;
    // Rounding to whole kHz comes first, so the field, the comparison and the check use the same
    // number: 606.1254 MHz becomes 606125 kHz and is written back as 606.125.
    const auto kHz = qint64(std::round(mhz * 1000));
    m_freq->setText(QString::asprintf("%.3f", double(kHz) / 1000.0));
    if (c->carrierKHz == kHz)
        return;
    // A number the receiver doesn't accept opens no prompt. It stays in the field so that the user
    // can correct it.
    if (m_manager.writes().validCarrier(*c, kHz)) {
        confirmFrequency();
        return;
    }
    KitLook::beep();
    ToastCenter::shared().show(L("Sagedus pole lubatud: ", "Frequency not allowed: ") + m_freq->text() +
                               QStringLiteral(" MHz"));
}

// Asks before changing the carrier. The first function makes the prompt from the field's text, the
// second gets the answer. Nothing is sent on a no, when the channel has gone meanwhile, or when
// the text can't be read as a frequency.
void D6KChannelSettingsSheet::confirmFrequency()
{
    ConfirmPrompt::open(
        this,
        [](const D6KChannelSettingsSheet& sheet) {
            ConfirmPrompt prompt{
                L("Muuta sagedust?", "Change the frequency?"),
                L("Saatja peab olema samal sagedusel – muidu heli katkeb. Seejärel tee saatjaga Sync.",
                  "The transmitter must be on the same frequency – otherwise audio drops. Then sync the "
                  "transmitter."),
                L("Tühista", "Cancel"),
                L("Muuda sagedus: ", "Change frequency: ") + sheet.m_freq->text() + QStringLiteral(" MHz")};
            prompt.destructive = true;
            return prompt;
        },
        [](D6KChannelSettingsSheet& sheet, bool yes) {
            if (!yes)
                return;
            const std::optional<D6KChannel> c = sheet.channel();
            if (const std::optional<qint64> kHz = D6KChannelSettings::readKHz(sheet.m_freq->text()); c && kHz)
                sheet.m_manager.writes().setCarrier(*c, *kHz);
        });
}

// Choosing a bank and a channel has no effect until this prompt is answered with yes. The accept
// button carries the choice itself, so the user sees what will be selected, and the channel is
// looked up again before the write.
void D6KChannelSettingsSheet::confirmBank()
{
    ConfirmPrompt::open(
        this,
        [](const D6KChannelSettingsSheet& sheet) {
            ConfirmPrompt prompt{
                L("Vahetada Bank/Channel?", "Change bank/channel?"),
                L("See muudab vastuvõtja sagedust – saatja peab järgnema (Sync).",
                  "This changes the receiver frequency – the transmitter must follow (sync)."),
                L("Tühista", "Cancel"),
                D6KChannelSettings::bankChoice(sheet.m_bank->currentData().toString(),
                                               sheet.m_bankChannel->value())};
            prompt.destructive = true;
            return prompt;
        },
        [bank = m_bank->currentData().toString()](D6KChannelSettingsSheet& sheet, bool yes) {
            if (!yes)
                return;
            if (const std::optional<D6KChannel> c = sheet.channel())
                sheet.m_manager.writes().setBankChannel(*c, bank, sheet.m_bankChannel->value());
        });
}

// Switches encryption to the opposite of its present state. Without a channel there is no state to
// reverse, so no prompt opens.
void D6KChannelSettingsSheet::confirmEncryption()
{
    const std::optional<D6KChannel> c = channel();
    if (!c)
        return;
    // The state is kept from the moment of asking and used for both the button text and the write.
    // If it reads on, the button says "Turn off" and false is sent, even when a report changes the
    // state while the prompt is open; reading it again could do the opposite of what was agreed
    // to.
    const bool on = c->encryption == true;
    ConfirmPrompt::open(
        this,
        [on](const D6KChannelSettingsSheet&) {
            ConfirmPrompt prompt{
                L("Muuta krüpteeringut?", "Change encryption?"),
                L("Saatja ja vastuvõtja krüpteering peavad ühtima – muidu tuleb AES 256 Error. Tee pärast "
                  "Sync.",
                  "Transmitter and receiver encryption must match – otherwise an AES 256 Error occurs. Sync "
                  "afterwards."),
                L("Tühista", "Cancel"), on ? L("Lülita välja", "Turn off") : L("Lülita sisse", "Turn on")};
            prompt.destructive = true;
            return prompt;
        },
        [on](D6KChannelSettingsSheet& sheet, bool yes) {
            if (!yes)
                return;
            if (const std::optional<D6KChannel> now = sheet.channel())
                sheet.m_manager.writes().setEncryption(*now, !on);
        });
}
