/*
 * Collects two raw meter averages and a typed level and turns them into one calibration for the
 * P10T channels. Taking a point only stores the average in the sheet; PSMCalibrationRules then
 * judges both points, the level text and the chosen scale together. refresh brings the widgets up
 * to date after a point is taken, when the level or scale changes and on the manager's changed
 * signal. The sheet changes the stored calibration only in save and removeCalibration, and both
 * close it.
 */
#include "ui/families/psm1000/PSMMeterCalibrationSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/screen/PSMCalibrationRules.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The labels and tips name the 2 seconds in fixed text, so a new value here needs those texts
// changed as well.
constexpr double kCalibrationAverageSeconds = 2;

// Plain text keeps QLabel from guessing at markup, and wrapping lets long sentences fit the
// sheet's fixed width.
QLabel* calibrationWrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* calibrationBold(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    UIScale::followText(label, 1.0, QFont::Bold);
    return label;
}

} // namespace

PSMMeterCalibrationSheet::PSMMeterCalibrationSheet(const QString& channelId, QWidget* parent)
    : QDialog(parent)
    , m_channelId(channelId)
{
    setObjectName(QStringLiteral("psmMeterCalibrationSheet"));
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 12));
        // With the width fixed, adjustSize has only the height left to settle.
        setFixedWidth(UIScale::px(this, 520));
        adjustSize();
    });

    m_title = new QLabel(this);
    // The title will hold the channel's name, so characters such as < and & must be shown as they
    // are.
    m_title->setTextFormat(Qt::PlainText);
    UIScale::followText(m_title, 15.0 / 13.0, QFont::Bold);
    column->addWidget(m_title);

    m_instructions = calibrationWrapped(
        L("P10T võrgu mõõdiku (AUDIO_IN_LVL_L/_R) skaala pole Shure dokumentides kirjas. 1) Vaigista sisend "
          "ja vajuta "
          "„Salvesta vaikus“. 2) Anna sisendisse püsiv signaal, loe P10T esipaneeli mõõdikult tase (nt −20 "
          "dB), "
          "kirjuta see allpool ja vajuta „Salvesta viide“. Kalibreering kehtib kõigile P10T kanalitele.",
          "The scale of the P10T network meter (AUDIO_IN_LVL_L/_R) is not documented by Shure. 1) Silence "
          "the input "
          "and press “Save silence”. 2) Feed a steady signal, read the level on the P10T front-panel meter "
          "(e.g. "
          "−20 dB), type it below and press “Save reference”. The calibration applies to all P10T channels."),
        this);
    UIScale::followText(m_instructions, 12.0 / 13.0);
    PSMViewKit::setSecondary(m_instructions);
    column->addWidget(m_instructions);

    column->addWidget(buildLiveRow());

    m_noData = calibrationWrapped(QStringLiteral("⚠ ") +
                                      L("Mõõdik ei saada praegu andmeid (saatja ühendamata?)",
                                        "The meter is not sending data (transmitter not connected?)"),
                                  this);
    m_noData->setObjectName(QStringLiteral("psmCalibrationNoData"));
    // m_noData is declared as a plain QWidget; the cast is valid because calibrationWrapped has
    // just made it a QLabel.
    PSMViewKit::setTextColor(static_cast<QLabel*>(m_noData), KitColors::orange());
    column->addWidget(m_noData);

    column->addLayout(buildScaleRow());

    column->addLayout(buildPointsGrid());

    m_result = calibrationWrapped(QString(), this);
    m_result->setObjectName(QStringLiteral("psmCalibrationResult"));
    column->addWidget(m_result);
    m_current = calibrationWrapped(QString(), this);
    m_current->setObjectName(QStringLiteral("psmCalibrationCurrent"));
    UIScale::followText(m_current, UIScale::kCaption);
    PSMViewKit::setSecondary(m_current);
    column->addWidget(m_current);

    column->addLayout(buildButtons());

    // This has to follow all the builders: refresh writes to labels and buttons from every row
    // without null checks.
    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSMMeterCalibrationSheet::refresh);
    refresh();
}

QWidget* PSMMeterCalibrationSheet::buildLiveRow()
{
    auto* liveRow = new QWidget(this);
    auto* live = new QHBoxLayout(liveRow);
    live->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(liveRow, live, 6);
    auto* now = new QLabel(L("Praegu:", "Now:"), liveRow);
    PSMViewKit::setSecondary(now);
    live->addWidget(now);
    m_live = new QLabel(liveRow);
    m_live->setObjectName(QStringLiteral("psmCalibrationLive"));
    live->addWidget(m_live);
    m_average = new QLabel(liveRow);
    m_average->setObjectName(QStringLiteral("psmCalibrationAverage"));
    PSMViewKit::setSecondary(m_average);
    live->addWidget(m_average);
    live->addStretch(1);
    ShellTip::set(liveRow, L("Toorväärtused; salvestamisel kasutatakse viimase 2 sekundi L ja R keskmist",
                             "Raw values; saving uses the average of L and R over the last 2 seconds"));
    return liveRow;
}

QHBoxLayout* PSMMeterCalibrationSheet::buildScaleRow()
{
    // The row has no parent until the constructor adds it to the column, so its widgets are given
    // the sheet as parent here.
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(L("Skaala", "Scale"), this));
    m_dB = new QRadioButton(L("Väärtus on dB", "Value is dB"), this);
    m_linear = new QRadioButton(L("Väärtus on lineaarne (amplituud)", "Value is linear (amplitude)"), this);
    m_linear->setObjectName(QStringLiteral("psmCalibrationLinear"));
    // A button group is exclusive by default, so once one choice is checked, looking at m_linear
    // alone tells the scale.
    auto* scale = new QButtonGroup(this);
    scale->addButton(m_dB);
    scale->addButton(m_linear);
    // By the linear formula in this text, a reference raw value of 1000 read as −20 dB puts a raw
    // value of 100 at 20·log10(0.1) − 20 = −40 dB.
    const QString scaleTip = L("dB: toorväärtus muutub sirgelt dB-ga (kaks punkti määravad skaala). "
                               "Lineaarne: dB = 20·log10(toorväärtus / "
                               "viide) + viite dB; vaikuse punkt ja vaiksem = põhi (−60 dB).",
                               "dB: the raw value changes linearly with dB (two points define the scale). "
                               "Linear: dB = 20·log10(raw / "
                               "reference) + reference dB; the silence point and below = floor (−60 dB).");
    ShellTip::set(m_dB, scaleTip);
    ShellTip::set(m_linear, scaleTip);
    scaleRow->addWidget(m_dB);
    scaleRow->addWidget(m_linear);
    scaleRow->addStretch(1);
    // A stored linear scale is preselected; the points are measured afresh each time.
    const std::optional<PSMMeterCalibration>& stored = PSM1000Manager::shared().meters().calibration();
    (stored && stored->linear.value_or(false) ? m_linear : m_dB)->setChecked(true);
    // Connected after the initial setChecked on purpose: that toggle would otherwise call refresh
    // while the points, result and button widgets are still null.
    connect(scale, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        // Changing the choice toggles two buttons, one off and one on; reacting to the one
        // switched on gives a single refresh.
        if (on)
            refresh();
    });
    return scaleRow;
}

QGridLayout* PSMMeterCalibrationSheet::buildPointsGrid()
{
    auto* grid = new QGridLayout;
    UIScale::track(grid, this, [this, grid] {
        grid->setHorizontalSpacing(UIScale::px(this, 10));
        grid->setVerticalSpacing(UIScale::px(this, 8));
    });
    grid->addWidget(calibrationBold(L("Vaikus", "Silence"), this), 0, 0);
    m_silenceValue = new QLabel(this);
    m_silenceValue->setObjectName(QStringLiteral("psmCalibrationSilence"));
    UIScale::track(m_silenceValue, [this] { m_silenceValue->setMinimumWidth(UIScale::px(this, 70)); });
    grid->addWidget(m_silenceValue, 0, 1);
    m_saveSilence = new QPushButton(L("Salvesta vaikus", "Save silence"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, so a focused one would take
    // Return away from Save.
    m_saveSilence->setAutoDefault(false);
    ShellTip::set(m_saveSilence,
                  L("Salvestab praeguse keskmise toorväärtuse vaikuse (mõõdiku põhja) punktiks",
                    "Saves the current average raw value as the silence (meter floor) point"));
    connect(m_saveSilence, &QPushButton::clicked, this, &PSMMeterCalibrationSheet::saveSilence);
    grid->addWidget(m_saveSilence, 0, 3);
    grid->addWidget(calibrationBold(L("Viide", "Reference"), this), 1, 0);
    m_referenceValue = new QLabel(this);
    m_referenceValue->setObjectName(QStringLiteral("psmCalibrationReference"));
    UIScale::track(m_referenceValue, [this] { m_referenceValue->setMinimumWidth(UIScale::px(this, 70)); });
    grid->addWidget(m_referenceValue, 1, 1);
    auto* levelBox = new QWidget(this);
    auto* level = new QHBoxLayout(levelBox);
    level->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(levelBox, level, 4);
    // The text is set in the constructor call, before textChanged is connected, so it cannot
    // trigger refresh during the build. It also means a reference can be judged without typing
    // when the panel reads −20.
    m_level = new QLineEdit(QStringLiteral("-20"), levelBox);
    m_level->setObjectName(QStringLiteral("psmCalibrationLevel"));
    m_level->setPlaceholderText(QStringLiteral("-20"));
    UIScale::track(m_level, [this] { m_level->setFixedWidth(UIScale::px(this, 60)); });
    connect(m_level, &QLineEdit::textChanged, this, &PSMMeterCalibrationSheet::refresh);
    level->addWidget(m_level);
    level->addWidget(new QLabel(QStringLiteral("dB"), levelBox));
    ShellTip::set(levelBox, L("P10T esipaneeli mõõdikul näidatud tase sel hetkel (nt −20)",
                              "The level shown on the P10T front-panel meter at that moment (e.g. −20)"));
    grid->addWidget(levelBox, 1, 2);
    m_saveReference = new QPushButton(L("Salvesta viide", "Save reference"), this);
    m_saveReference->setAutoDefault(false);
    ShellTip::set(m_saveReference, L("Salvestab praeguse keskmise toorväärtuse viitepunktiks",
                                     "Saves the current average raw value as the reference point"));
    connect(m_saveReference, &QPushButton::clicked, this, &PSMMeterCalibrationSheet::saveReference);
    grid->addWidget(m_saveReference, 1, 3);
    // Columns 0 to 3 hold the widgets; the empty fifth column takes the spare width, so the points
    // stay together on the left.
    grid->setColumnStretch(4, 1);
    return grid;
}

QHBoxLayout* PSMMeterCalibrationSheet::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    m_remove = new QPushButton(L("Eemalda kalibreering", "Remove calibration"), this);
    m_remove->setAutoDefault(false);
    ShellTip::set(m_remove, L("Tagasi kalibreerimata režiimi (toorväärtus, häireid ei tõsteta)",
                              "Back to uncalibrated mode (raw value, no alarms)"));
    connect(m_remove, &QPushButton::clicked, this, &PSMMeterCalibrationSheet::removeCalibration);
    buttons->addWidget(m_remove);
    // The helper places its buttons in this row, after the remove button; only the confirming one
    // is kept, because refresh has to enable and disable it.
    m_save = SheetButtons::make(
                 this,
                 {L("Tühista", "Cancel"), L("Salvesta", "Save"),
                  L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)"),
                  L("Salvestab kalibreeringu kõigile P10T kanalitele (Enter)",
                    "Saves the calibration for all P10T channels (Return)")},
                 buttons)
                 .action;
    connect(m_save, &QPushButton::clicked, this, &PSMMeterCalibrationSheet::save);
    return buttons;
}

void PSMMeterCalibrationSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The wrapped instructions decide the height at the fixed width.
    const QMargins margins = layout()->contentsMargins();
    // A wrapped label's height depends on its width, so it is worked out for the space between the
    // margins: with a scale of 1 that is 520 − 20 − 20 = 480. The minimum must be set before
    // adjustSize, which then makes room for the whole text.
    m_instructions->setMinimumHeight(
        m_instructions->heightForWidth(width() - margins.left() - margins.right()));
    adjustSize();
}

bool PSMMeterCalibrationSheet::linear() const
{
    return m_linear->isChecked();
}

// Both points and the live row go through this one method, so the average on display is taken the
// same way as the one saved. No value means there is nothing to save, and the callers must handle
// that.
std::optional<double> PSMMeterCalibrationSheet::average() const
{
    return PSM1000Manager::shared().meters().recentRawAverage(m_channelId, kCalibrationAverageSeconds);
}

// Replaces any silence point taken earlier in this sheet. Without an average the old point stays,
// which matters because the data may have stopped since refresh last enabled the button. The
// refresh afterwards re-judges the result and the Save button.
void PSMMeterCalibrationSheet::saveSilence()
{
    if (const std::optional<double> value = average()) {
        m_silence = value;
        refresh();
    }
}

// Works like saveSilence. Only the raw value is stored here; the level is read from the field
// whenever the points are judged, so it can still be corrected after the reference is taken.
void PSMMeterCalibrationSheet::saveReference()
{
    if (const std::optional<double> value = average()) {
        m_reference = value;
        refresh();
    }
}

void PSMMeterCalibrationSheet::save()
{
    // The candidate is made again from the current inputs, not remembered from refresh. If the
    // rules refuse it, nothing is stored and the sheet stays open.
    const std::optional<PSMMeterCalibration> made =
        PSMCalibrationRules::candidate(m_silence, m_reference, m_level->text(), linear());
    if (!made)
        return;
    PSM1000Manager::shared().meters().setCalibration(made);
    accept();
}

// Takes effect at once, without Save, and drops the points taken in this sheet as it closes.
void PSMMeterCalibrationSheet::removeCalibration()
{
    PSM1000Manager::shared().meters().setCalibration(std::nullopt);
    accept();
}

void PSMMeterCalibrationSheet::refresh()
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    // The channel is looked up by its id on each refresh, so the values are current. If it is no
    // longer known, the name is left empty and the raw values are formatted as missing.
    const std::optional<PSMChannel> channel = psm.channel(m_channelId);
    m_title->setText(L("Kalibreeri meeter – ", "Calibrate meter – ") +
                     (channel ? channel->displayName() : QString()));
    m_live->setText(QStringLiteral("L ") + PSMFormat::raw(channel ? channel->meterL : std::nullopt) +
                    QStringLiteral(" · R ") + PSMFormat::raw(channel ? channel->meterR : std::nullopt));
    const std::optional<double> avg = average();
    m_average->setText(L("· keskmine (2 s) ", "· average (2 s) ") + PSMCalibrationRules::averageText(avg));
    // A missing average shows the warning and blocks both point buttons, while points already
    // taken stay and can still be saved.
    m_noData->setVisible(!avg);
    m_saveSilence->setEnabled(avg.has_value());
    m_saveReference->setEnabled(avg.has_value());
    m_silenceValue->setText(PSMFormat::raw(m_silence));
    m_referenceValue->setText(PSMFormat::raw(m_reference));

    const PSMCalibrationRules::ResultLine line =
        PSMCalibrationRules::result(m_silence, m_reference, m_level->text(), linear());
    using Kind = PSMCalibrationRules::ResultLine::Kind;
    m_result->setVisible(line.kind != Kind::none);
    m_result->setText(line.kind == Kind::ok        ? QStringLiteral("✓ ") + line.text
                      : line.kind == Kind::warning ? QStringLiteral("⚠ ") + line.text
                                                   : QString());
    // Everything but ok is coloured orange; for Kind::none that does not show, as the line is
    // hidden.
    PSMViewKit::setTextColor(m_result, line.kind == Kind::ok ? KitColors::green() : KitColors::orange());

    // This is the calibration in use, shown apart from the result above, which describes the
    // points being taken now.
    const std::optional<PSMMeterCalibration>& stored = psm.meters().calibration();
    m_current->setVisible(stored.has_value());
    m_current->setText(stored ? PSMCalibrationRules::currentText(*stored) : QString());
    m_remove->setVisible(stored.has_value());
    // Uses the same arguments as save, so the button is enabled exactly when these inputs give a
    // calibration.
    m_save->setEnabled(
        PSMCalibrationRules::candidate(m_silence, m_reference, m_level->text(), linear()).has_value());
}
