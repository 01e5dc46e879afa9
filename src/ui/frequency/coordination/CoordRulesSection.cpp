/*
 * Shows the coordination rules as a grid of controls and keeps them in step with the model. Data
 * runs in a loop: a stepper, checkbox or mode choice copies the model's current settings, changes
 * one field and hands the whole set back, and the model's changed signal leads to sync(), which
 * writes the values into the controls. The steppers and checkboxes are bound to their field by a
 * pointer to member, so one piece of code serves many rules. The TV channel text takes its own
 * path: typing passes the text to the model, and Enter applies it.
 */
#include "ui/frequency/coordination/CoordRulesSection.h"

#include "coordination/screen/CoordPlanTexts.h"
#include "coordination/screen/CoordinationModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

/// One numeric rule: its label (title, value, unit) and a − / + pair that
/// moves it by one step and stops at the ends of its range.
class CoordNumberStepper : public QWidget
{
public:
    // Filled by position in the constructor of the section, so the order of the members must match
    // the braces there.
    struct Spec
    {
        QString title;
        // Says which setting is edited, not its value: it is combined with a settings object at
        // each read and write, so no copy here can go stale.
        double CoordinatorSettings::*field;
        double lo;
        double hi;
        double step;
        QString unit;
        // Must be enough to show one step: with a step of 0.025, going from 0.1 to 0.125 needs
        // three decimals, while the 0.1 steps need one.
        int decimals;
        QString tip;
    };

    // Takes over the spec before anything reads it. The model is kept by reference and must
    // outlive the widget.
    CoordNumberStepper(CoordinationModel& model, Spec spec, const char* name, QWidget* parent)
        : QWidget(parent)
        , m_model(model)
        , m_spec(std::move(spec))
    {
        setObjectName(QLatin1String(name));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 6)); });
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("label"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(KitText::steadyDigits(m_label->font()));
        row->addWidget(m_label);
        m_down = stepButton(QStringLiteral("−"), QStringLiteral("down"), -1);
        m_up = stepButton(QStringLiteral("+"), QStringLiteral("up"), +1);
        row->addWidget(m_down);
        row->addWidget(m_up);
        row->addStretch(1);
        ShellTip::set(this, m_spec.tip);
        // Has to come after the label and both buttons are made, since sync() uses all three
        // without a null check.
        sync();
    }

    // Reads the value afresh from the model and enables each button only while there is room on
    // its side. With a range of 0 to 3, a value of 0 leaves only + enabled and 3 leaves only −. A
    // stored value beyond an end, say 5, still leaves the button leading back enabled.
    void sync()
    {
        const double value = m_model.settings().*m_spec.field;
        m_label->setText(CoordPlanTexts::stepperLabel(m_spec.title, value, m_spec.decimals, m_spec.unit));
        m_down->setEnabled(value > m_spec.lo);
        m_up->setEnabled(value < m_spec.hi);
    }

private:
    // Makes one of the two buttons; direction is −1 or +1 and gives the sign of the step.
    QToolButton* stepButton(const QString& text, const QString& name, int direction)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        // Holding the button down repeats clicked, so each repeat sends a full set of settings to
        // the model. Once sync() disables the button at the end of the range, the repeating stops.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, direction] {
            // Copied at the moment of the click, not when the button is made; otherwise a click
            // would put back old values of the rules changed since.
            CoordinatorSettings next = m_model.settings();
            next.*m_spec.field =
                CoordPlanTexts::stepped(next.*m_spec.field, m_spec.step, direction, m_spec.lo, m_spec.hi);
            m_model.setSettings(next);
        });
        return button;
    }

    CoordinationModel& m_model;
    Spec m_spec;
    QLabel* m_label = nullptr;
    QToolButton* m_down = nullptr;
    QToolButton* m_up = nullptr;
};

// Makes a checkbox bound to one bool setting. The box starts unchecked whatever the model holds,
// and gets its real state from the section's sync(). The model is captured by reference and must
// outlive the box.
QCheckBox* coordRuleToggle(CoordinationModel& model, const QString& title, bool CoordinatorSettings::*field,
                           const QString& tip, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(title, parent);
    box->setObjectName(QLatin1String(name));
    ShellTip::set(box, tip);
    // toggled also fires when code calls setChecked(), not only on a click, which is why sync()
    // blocks the signals of the box while it writes.
    QObject::connect(box, &QCheckBox::toggled, parent, [&model, field](bool on) {
        CoordinatorSettings next = model.settings();
        next.*field = on;
        model.setSettings(next);
    });
    return box;
}

} // namespace

// Makes all the controls first, then connects to the model and fills them in, because sync()
// touches every one of them.
CoordRulesSection::CoordRulesSection(CoordinationModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("rules"));
    auto* grid = new QGridLayout(this);
    // Places a stepper and lists it for sync(); one added to the grid by other means would keep
    // showing its first value.
    const auto stepper = [&](int row, int col, CoordNumberStepper::Spec spec, const char* name) {
        auto* s = new CoordNumberStepper(m_model, std::move(spec), name, this);
        grid->addWidget(s, row, col);
        m_steppers << s;
    };
    // Keeps the box together with its field, so that sync() knows which setting to read for it.
    const auto toggle = [&](int row, int col, const QString& title, bool CoordinatorSettings::*field,
                            const QString& tip, const char* name) {
        QCheckBox* box = coordRuleToggle(m_model, title, field, tip, name, this);
        grid->addWidget(box, row, col);
        m_toggles.append({box, field});
    };
    const QString mhz = QStringLiteral("MHz");
    stepper(0, 0,
            {L("Skaneeringu lävi", "Scan threshold"), &CoordinatorSettings::thresholdDBm, -120, -40, 1,
             QStringLiteral("dBm"), 0,
             L("Sellest tugevam skaneeringu signaal loetakse hõivatuks",
               "A scan signal stronger than this counts as occupied")},
            "thresholdDBm");
    stepper(0, 1,
            {L("Zadezavu kaitsevahe", "Zadezavu guard"), &CoordinatorSettings::zadezavuGuardMHz, 0, 3, 0.1,
             mhz, 1,
             L("Vahe Zadezavu RF-kanali riba servast", "Distance from the edge of a Zadezavu RF Channel")},
            "zadezavuGuardMHz");
    toggle(0, 2, L("Piira litsentsi aladega", "Limit to licence zones"),
           &CoordinatorSettings::useLicenseZones,
           L("Sagedused ainult aktiivse baasjaama litsentsi lubatud aladest",
             "Frequencies only from the allowed licence zones of the active base station"),
           "useLicenseZones");
    stepper(1, 0,
            {L("Analoog min vahe", "Analog min spacing"), &CoordinatorSettings::analogSpacingMHz, 0.1, 2.0,
             0.025, mhz, 3,
             L("PSM 1000 (analoog-FM) kandjate vähim vahe",
               "Minimum spacing between PSM 1000 (analog FM) carriers")},
            "analogSpacingMHz");
    stepper(1, 1,
            {L("Analoog ↔ IMD", "Analog ↔ IMD"), &CoordinatorSettings::analogIMDSpacingMHz, 0, 1.0, 0.025,
             mhz, 3,
             L("Analoogkandja vähim kaugus IMD produktist",
               "Minimum distance of an analog carrier from an IMD product")},
            "analogIMDSpacingMHz");
    toggle(1, 2, L("IMD5 kontroll", "IMD5 check"), &CoordinatorSettings::imd5,
           L("Arvesta ka 5. järgu produkte (3f1−2f2, 2f1+f2−2f3)",
             "Also consider 5th-order products (3f1−2f2, 2f1+f2−2f3)"),
           "imd5");
    stepper(
        2, 0,
        {L("Digitaalne min vahe", "Digital min spacing"), &CoordinatorSettings::digitalSpacingMHz, 0.1, 2.0,
         0.025, mhz, 3,
         L("Eri süsteemide digitaalsete kandjate vähim vahe (sama pere seadmete vahel kehtib tootja reegel)",
           "Minimum spacing between digital carriers of different systems (the manufacturer rule applies "
           "within one family)")},
        "digitalSpacingMHz");
    stepper(2, 1,
            {L("Digitaalne ↔ analoog-IMD", "Digital ↔ analog IMD"),
             &CoordinatorSettings::digitalIMDSpacingMHz, 0, 1.0, 0.025, mhz, 3,
             L("Digitaalse kandja vähim kaugus analoog-IMD produktist",
               "Minimum distance of a digital carrier from an analog IMD product")},
            "digitalIMDSpacingMHz");
    stepper(
        2, 2,
        {L("Ajaeelarve", "Time budget"), &CoordinatorSettings::timeBudget, 0.5, 5.0, 0.5, QStringLiteral("s"),
         1, L("Kui kaua arvutus parimat lahendust otsib", "How long the search looks for the best solution")},
        "timeBudget");

    auto* modeRow = new QWidget(this);
    auto* modeLayout = new QHBoxLayout(modeRow);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    modeLayout->addWidget(new QLabel(L("Digital 6000 režiim", "Digital 6000 mode"), modeRow));
    m_mode = new QComboBox(modeRow);
    m_mode->setObjectName(QStringLiteral("d6000LinkDensity"));
    // The order of the two entries matters: sync() picks index 0 for false and 1 for true. The
    // handler reads the attached bool instead, so both must agree.
    m_mode->addItem(QStringLiteral("LR (Long Range) · 400 kHz"), false);
    m_mode->addItem(QStringLiteral("LD (Link Density) · 200 kHz"), true);
    m_mode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated fires only when the user picks an entry, not on setCurrentIndex(), so sync() can
    // set the mode without sending settings back.
    connect(m_mode, &QComboBox::activated, this, [this](int index) {
        CoordinatorSettings next = m_model.settings();
        next.d6000LinkDensity = m_mode->itemData(index).toBool();
        m_model.setSettings(next);
    });
    modeLayout->addWidget(m_mode);
    modeLayout->addStretch(1);
    ShellTip::set(modeRow,
                  L("Sennheiser: Digital 6000 seadmed omavahel võrdse vahega võrgus – LR 400 kHz, LD 200 "
                    "kHz. Režiimi ei saa vastuvõtjalt lugeda – vali see, mis on vastuvõtja menüüs System → "
                    "Transmission Mode.",
                    "Sennheiser: Digital 6000 units among themselves on an equidistant grid – LR 400 kHz, "
                    "LD 200 kHz. The mode cannot be read from the receiver – choose what its System → "
                    "Transmission Mode menu shows."));
    grid->addWidget(modeRow, 3, 0, 1, 3);

    auto* avoidRow = new QWidget(this);
    auto* avoidLayout = new QHBoxLayout(avoidRow);
    avoidLayout->setContentsMargins(0, 0, 0, 0);
    avoidLayout->addWidget(new QLabel(L("Väldi TV-kanaleid", "Avoid TV channels"), avoidRow));
    m_avoid = new QLineEdit(avoidRow);
    m_avoid->setObjectName(QStringLiteral("avoidTV"));
    m_avoid->setPlaceholderText(QStringLiteral("21, 35"));
    // textEdited is silent on setText(), so only typing reaches the model from here, not the text
    // written by sync().
    connect(m_avoid, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.setAvoidText(text); });
    connect(m_avoid, &QLineEdit::returnPressed, this, [this] { m_model.applyAvoid(); });
    avoidLayout->addWidget(m_avoid);
    avoidLayout->addStretch(1);
    ShellTip::set(avoidRow, L("Komadega eraldatud TV-kanalid (21…69), kuhu sagedusi ei panda. Enter rakendab",
                              "Comma-separated TV channels (21…69) that get no frequencies. Enter applies"));
    // Spans two columns, leaving the third in this row to the defaults button.
    grid->addWidget(avoidRow, 4, 0, 1, 2);
    auto* defaults = new QPushButton(L("Vaikeseaded", "Defaults"), this);
    defaults->setObjectName(QStringLiteral("defaults"));
    ShellTip::set(defaults, L("Taastab kõik koordineerimise reeglid vaikeväärtustele",
                              "Restores all coordination rules to their defaults"));
    // Leaves the controls alone; they take the restored values through sync().
    connect(defaults, &QPushButton::clicked, this, [this] { m_model.restoreDefaultSettings(); });
    grid->addWidget(defaults, 4, 2, Qt::AlignLeft);
    // Column 3 holds no widget and takes the spare width, so the three columns of rules stay
    // together at the left.
    grid->setColumnStretch(3, 1);

    connect(&m_model, &CoordinationModel::changed, this, &CoordRulesSection::sync);
    // Gives the checkboxes, the mode and the TV channel text their first values, without waiting
    // for a change in the model.
    sync();
    UIScale::track(this, [this, grid] {
        grid->setContentsMargins(0, UIScale::px(this, 4), 0, UIScale::px(this, 4));
        grid->setHorizontalSpacing(UIScale::px(this, 18));
        grid->setVerticalSpacing(UIScale::px(this, 6));
        m_avoid->setFixedWidth(UIScale::px(this, 160));
    });
}

// Brings every control to the model's state, whichever control or other source changed it. It must
// not write to the model, as that could lead straight back here.
void CoordRulesSection::sync()
{
    // The cast holds because the constructor's stepper helper puts nothing but CoordNumberStepper
    // objects in this list; another kind of widget added to it would be undefined behaviour.
    for (QWidget* s : std::as_const(m_steppers))
        static_cast<CoordNumberStepper*>(s)->sync();
    const CoordinatorSettings& settings = m_model.settings();
    for (const auto& [box, field] : std::as_const(m_toggles)) {
        // Without the blocker, a box whose state changes here would call setSettings() in the
        // middle of the loop, as if the user had clicked it.
        const QSignalBlocker block(box);
        box->setChecked(settings.*field);
    }
    m_mode->setCurrentIndex(settings.d6000LinkDensity ? 1 : 0);
    // setText() moves the cursor to the end and clears the undo history, so equal text is left
    // alone. Someone inserting a digit in the middle of "21, 35" thus keeps their place while the
    // model holds the same text.
    if (m_avoid->text() != m_model.avoidText())
        m_avoid->setText(m_model.avoidText());
}
