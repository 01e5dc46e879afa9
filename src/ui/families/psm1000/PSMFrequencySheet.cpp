#include "ui/families/psm1000/PSMFrequencySheet.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/screen/PSMFrequencyRules.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr OtherSystemKind::Value kFrequencyKind = OtherSystemKind::psm1000;

/// Writing needs the family on and online.
bool psmFrequencyWritable()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(kFrequencyKind) && systems.access(kFrequencyKind) == SystemAccess::online;
}

PSMFrequencyRules::Problem psmFrequencyProblem(const QString& channelId)
{
    const std::optional<PSMChannel> channel = PSM1000Manager::shared().channel(channelId);
    if (!channel)
        return {};
    return [channel = *channel](int kHz) {
        return PSM1000Manager::shared().bandRules().frequencyProblem(channel, kHz);
    };
}

QLabel* psmFrequencyCaption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    UIScale::followText(label, UIScale::kCaption);
    return label;
}

} // namespace

PSMFrequencySheet::PSMFrequencySheet(const QString& channelId, QWidget* parent)
    : QDialog(parent)
    , m_channelId(channelId)
{
    setObjectName(QStringLiteral("psmFrequencySheet"));
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 12));
        setFixedWidth(UIScale::px(this, 420));
    });

    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("psmFrequencyTitle"));
    UIScale::followText(m_title, 15.0 / 13.0, QFont::Bold);
    column->addWidget(m_title);

    m_nowRow = new QWidget(this);
    auto* now = new QHBoxLayout(m_nowRow);
    now->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_nowRow, now, 4);
    auto* nowLabel = new QLabel(L("Praegu:", "Now:"), m_nowRow);
    PSMViewKit::setSecondary(nowLabel);
    now->addWidget(nowLabel);
    m_now = new NumberEntryText(m_nowRow);
    m_now->setObjectName(QStringLiteral("psmFrequencyNow"));
    m_now->setRange(470, 960);
    m_now->setStep(0.025);
    m_now->setAllowsRelative(false);
    connect(m_now, &NumberEntryText::committed, this, [this](double mhz, bool) { frequencyEntered(mhz); });
    now->addWidget(m_now);
    m_tv = PSMViewKit::plainLabel(QString(), m_nowRow);
    PSMViewKit::setSecondary(m_tv);
    now->addWidget(m_tv);
    now->addStretch(1);
    ShellTip::set(m_nowRow,
                  L("Topeltklõps sagedusel: sisesta uus väärtus (Enter → küsib kinnitust)",
                    "Double-click the frequency to enter a new value (Return → asks for confirmation)"));
    column->addWidget(m_nowRow);

    auto* entry = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("psmFrequencyField"));
    m_field->setPlaceholderText(QStringLiteral("MHz"));
    UIScale::track(m_field, [this] { m_field->setFixedWidth(UIScale::px(this, 140)); });
    connect(m_field, &QLineEdit::textChanged, this, &PSMFrequencySheet::refresh);
    entry->addWidget(m_field);
    entry->addWidget(new QLabel(QStringLiteral("MHz"), this));
    entry->addStretch(1);
    column->addLayout(entry);

    m_preview = new QLabel(this);
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setObjectName(QStringLiteral("psmFrequencyPreview"));
    UIScale::followText(m_preview, 12.0 / 13.0);
    column->addWidget(m_preview);

    QLabel* note = psmFrequencyCaption(this);
    note->setText(
        L("P10R vastuvõtja tuleb seejärel samale sagedusele seada (Sync). Sagedus peab jääma saatja "
          "ribasse.",
          "Then set the P10R receiver to the same frequency (sync). The frequency must be within the "
          "transmitter’s band."));
    PSMViewKit::setSecondary(note);
    column->addWidget(note);

    m_power = psmFrequencyCaption(this);
    m_power->setObjectName(QStringLiteral("psmFrequencyPowerWarning"));
    PSMViewKit::setTextColor(m_power, KitColors::orange());
    column->addWidget(m_power);

    m_lock = new QWidget(this);
    m_lock->setObjectName(QStringLiteral("psmFrequencyLock"));
    auto* lock = new QHBoxLayout(m_lock);
    lock->setContentsMargins(0, 0, 0, 0);
    auto* lockSymbol = new QToolButton(m_lock);
    lockSymbol->setAutoRaise(true);
    lockSymbol->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
    SymbolButton::set(lockSymbol, QStringLiteral("lock"), 11);
    lock->addWidget(lockSymbol);
    m_lockText = psmFrequencyCaption(m_lock);
    PSMViewKit::setTextColor(m_lockText, KitColors::orange());
    lock->addWidget(m_lockText, 1);
    column->addWidget(m_lock);

    const SheetButtons foot = SheetButtons::make(
        this, {L("Tühista", "Cancel"), L("Muuda…", "Change…"),
               L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)"),
               L("Küsib kinnitust ja saadab uue sageduse saatjasse",
                 "Asks for confirmation and sends the new frequency to the transmitter"),
               QStringLiteral("psmFrequencyCancel"), QStringLiteral("psmFrequencyChange"),
               false}); // no keyboard default: a radio change needs a click
    m_change = foot.action;
    connect(m_change, &QPushButton::clicked, this, &PSMFrequencySheet::askToChange);
    column->addLayout(foot.row);

    if (const std::optional<PSMChannel> channel = PSM1000Manager::shared().channel(m_channelId);
        channel && channel->frequencyKHz)
        m_field->setText(PSMFrequencyRules::fieldText(*channel->frequencyKHz));
    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSMFrequencySheet::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &PSMFrequencySheet::refresh);
    refresh();
}

void PSMFrequencySheet::refresh()
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    const std::optional<PSMChannel> channel = psm.channel(m_channelId);
    const bool writable = psmFrequencyWritable();
    m_title->setText(L("Sagedus – ", "Frequency – ") + (channel ? channel->displayName() : QString()));
    m_nowRow->setVisible(channel.has_value());
    if (channel) {
        m_now->setText(channel->frequencyText());
        m_now->setValue(channel->frequencyKHz ? std::optional<double>(*channel->frequencyKHz / 1000.0)
                                              : std::nullopt);
        m_now->setDisabled(!writable || !channel->frequencyKHz, PSM1000Manager::writeBlockReason());
        const std::optional<QString> tv = channel->tvText(PSMViewKit::tvRaster());
        m_tv->setVisible(tv.has_value());
        m_tv->setText(tv ? QStringLiteral("· ") + *tv : QString());
    }

    const PSMFrequencyRules::Problem problem = psmFrequencyProblem(m_channelId);
    const std::optional<int> kHz = PSMFrequencyRules::parsedKHz(m_field->text(), problem);
    m_preview->setText(PSMFrequencyRules::previewText(m_field->text(), problem, PSMViewKit::tvRaster()));
    if (kHz)
        PSMViewKit::setSecondary(m_preview);
    else
        PSMViewKit::setTextColor(m_preview, KitColors::orange());

    const std::optional<QString> warning =
        channel && kHz ? psm.bandRules().powerWarning(*channel, *kHz, std::nullopt) : std::nullopt;
    m_power->setVisible(warning.has_value());
    m_power->setText(warning.value_or(QString()));

    const std::optional<QString> block = PSM1000Manager::writeBlockReason();
    m_lock->setVisible(block.has_value());
    m_lockText->setText(block.value_or(QString()));
    m_change->setEnabled(kHz && channel && writable);
}

void PSMFrequencySheet::askToChange()
{
    ConfirmPrompt::open(
        this,
        [](const PSMFrequencySheet& sheet) {
            const PSMFrequencyRules::Problem problem = psmFrequencyProblem(sheet.m_channelId);
            ConfirmPrompt prompt;
            prompt.title = L("Muuta sagedust?", "Change the frequency?");
            prompt.message =
                L("Taskuvastuvõtja ei häälestu automaatselt ümber – esineja jääb heliga ühenduseta, kuni "
                  "vastuvõtja sünkroniseeritakse saatja IR-aknas uuesti.",
                  "The bodypack does not retune automatically – the performer has no audio until the "
                  "receiver "
                  "is re-synced at the transmitter’s IR window.") +
                L(" Muuda?", " Change?");
            prompt.cancelText = L("Tühista", "Cancel");
            prompt.confirmText =
                L("Muuda sagedus: ", "Change frequency: ") +
                PSMFrequencyRules::previewText(sheet.m_field->text(), problem, PSMViewKit::tvRaster());
            prompt.destructive = true; // Return cancels
            return prompt;
        },
        [](PSMFrequencySheet& sheet, bool yes) {
            if (yes)
                sheet.change();
        });
}

void PSMFrequencySheet::change()
{
    // The channel as it is now: it may have gone while the question was open.
    const std::optional<PSMChannel> channel = PSM1000Manager::shared().channel(m_channelId);
    const std::optional<int> kHz =
        PSMFrequencyRules::parsedKHz(m_field->text(), psmFrequencyProblem(m_channelId));
    if (channel && kHz && psmFrequencyWritable())
        PSM1000Manager::shared().channelWrites().setFrequency(*channel, *kHz);
    accept();
}

void PSMFrequencySheet::frequencyEntered(double mhz)
{
    const std::optional<int> kHz = PSMFormat::kHz(mhz);
    const std::optional<PSMChannel> channel = PSM1000Manager::shared().channel(m_channelId);
    if (!kHz || !channel)
        return;
    m_field->setText(PSMFrequencyRules::fieldText(*kHz));
    if (channel->frequencyKHz == *kHz)
        return;
    if (const std::optional<QString> reason =
            PSM1000Manager::shared().bandRules().frequencyProblem(*channel, *kHz)) {
        QApplication::beep();
        Q_EMIT beeped();
        ToastCenter::shared().show(*reason);
        return;
    }
    askToChange();
}
