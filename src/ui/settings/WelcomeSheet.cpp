/*
 * Puts three pages in a stack inside a fixed-size, window-modal sheet and writes each answer
 * straight into the WelcomeModel, which also holds the current step. Back and Next ask the model
 * to move or finish; its stepChanged signal then runs showStep(), which brings the page, the bars
 * and the buttons in line. The pages and button texts are made in the language callback at the end
 * of the constructor, so a language change can drop the pages and build them again from the model.
 */
#include "ui/settings/WelcomeSheet.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/settings/AppLanguage.h"
#include "shell/AppModel.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The size is a factor on the base font, worked out again on a scale change: a base of 10 points
// with a scale of 1.6 gives 16 points.
QLabel* welcomeText(const QString& text, QWidget* parent, double scale = 1.0, bool bold = false,
                    bool secondary = false)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps a title or hint containing angle brackets from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    UIScale::track(label, [label, scale, bold] {
        label->setFont(UIScale::font(label, UIScale::baseFont().pointSizeF() * scale,
                                     bold ? QFont::Bold : QFont::Normal));
    });
    // A palette role, not a fixed colour, so the text follows the palette when it changes.
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

/// The layout's margins (left, top, right, bottom) and spacing in points of
/// `owner`, set again after a scale change.
void welcomeInsets(QWidget* owner, QBoxLayout* layout, QMarginsF margins, double spacing)
{
    // The layout is captured as a bare pointer, so it has to live as long as `owner`; the callers
    // pass the widget the layout ends up in.
    UIScale::track(owner, [owner, layout, margins, spacing] {
        layout->setContentsMargins(UIScale::px(owner, margins.left()), UIScale::px(owner, margins.top()),
                                   UIScale::px(owner, margins.right()), UIScale::px(owner, margins.bottom()));
        layout->setSpacing(UIScale::px(owner, spacing));
    });
}

/// A system's check box: the symbol, then its title over the hint.
QWidget* systemBox(const QString& symbol, const QString& title, const QString& hint, bool checked,
                   std::function<void(bool)> toggled, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    welcomeInsets(row, layout, {}, 10);
    auto* box = new QCheckBox(row);
    // Set before the connection below, so the starting state is not reported to `toggled` as a
    // user's change.
    box->setChecked(checked);
    QObject::connect(box, &QCheckBox::toggled, row, std::move(toggled));
    layout->addWidget(box);
    layout->addWidget(new ShellSymbol(symbol, ShellSymbol::accent, 18, row));
    auto* texts = new QVBoxLayout;
    welcomeInsets(row, texts, {}, 1);
    auto* name = welcomeText(title, row);
    name->setBuddy(box);
    texts->addWidget(name);
    texts->addWidget(welcomeText(hint, row, 0.85, false, true));
    // The texts take the width left over, which gives the hint room to wrap.
    layout->addLayout(texts, 1);
    row->setObjectName(QStringLiteral("system"));
    // The box carries no text of its own, since the title is a separate label; assistive tools get
    // its name from here.
    box->setAccessibleName(title);
    return row;
}

} // namespace

// `model` must not be null: the constructor connects to it and the pages read it. The stack, the
// bars and both buttons have to exist before the language callback at the end, which uses them
// all.
WelcomeSheet::WelcomeSheet(std::unique_ptr<WelcomeModel> model, Starts starts, const SettingsParts& parts,
                           QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
    , m_starts(std::move(starts))
    , m_parts(parts)
{
    setObjectName(QStringLiteral("welcomeSheet"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // the step indicator fills up from the left
    auto* indicator = new QHBoxLayout;
    welcomeInsets(this, indicator, {24, 20, 24, 0}, 6);
    // The loop includes kLastStep, so there is one bar per step and bar i stands for step i in
    // showStep().
    for (int i = 0; i <= WelcomeModel::kLastStep; ++i) {
        auto* bar = new QFrame(this);
        UIScale::track(bar, [bar] { bar->setFixedHeight(UIScale::px(bar, 4)); });
        // The bar has no drawing of its own; it shows as the Window colour that showStep() puts in
        // its palette, and that needs the background filled.
        bar->setAutoFillBackground(true);
        indicator->addWidget(bar, 1);
        m_bars << bar;
    }
    layout->addLayout(indicator);

    m_steps = new QStackedWidget(this);
    // The stack takes the spare height, which keeps the divider and buttons at the bottom on each
    // step.
    layout->addWidget(m_steps, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    layout->addLayout(buildButtons());

    UIScale::track(this, [this] { setFixedSize(UIScale::px(this, kWidth), UIScale::px(this, kHeight)); });
    connect(m_model.get(), &WelcomeModel::stepChanged, this, &WelcomeSheet::showStep);
    // A language chosen from the menu while the welcome is up takes effect in it at once.
    KitText::followLanguage(this, [this] {
        setWindowTitle(L("Tere tulemast", "Welcome"));
        m_back->setText(L("Tagasi", "Back"));
        // A refilled stack starts at its first page, so showStep() must follow to return to the
        // model's step; it also sets the Next button's text in the new language.
        buildSteps();
        showStep(m_model->step());
    });
}

void WelcomeSheet::buildSteps()
{
    // Read before the old pages go, because hiding a page takes the focus away from a field in it.
    const bool focused = isAncestorOf(QApplication::focusWidget());
    // Removing page 0 moves the next one down to index 0, and widget(0) is null once the stack is
    // empty, which ends the loop.
    while (QWidget* old = m_steps->widget(0)) {
        m_steps->removeWidget(old);
        old->hide();
        // removeWidget() does not delete the page. The deferred delete keeps it alive until
        // control is back in the event loop, so a handler still running in it can finish.
        old->deleteLater();
    }
    // The order is the step number: showStep() uses the model's step as the index into this stack.
    m_steps->addWidget(buildNameStep());
    m_steps->addWidget(buildSystemsStep());
    m_steps->addWidget(buildStartStep(m_starts, m_parts));
    // The keys stay in the sheet: the step showing them was made anew.
    if (focused && !isAncestorOf(QApplication::focusWidget()))
        m_next->setFocus();
}

// Each call points m_name at a new field filled from the model. What was typed survives a rebuild
// because each text change is stored there.
QWidget* WelcomeSheet::buildNameStep()
{
    // 0: the name
    auto* nameStep = new QWidget(m_steps);
    auto* nameLayout = new QVBoxLayout(nameStep);
    welcomeInsets(nameStep, nameLayout, {24, 24, 24, 24}, 14);
    nameLayout->addWidget(
        new ShellSymbol(QStringLiteral("waveform.path"), ShellSymbol::accent, 36, nameStep));
    nameLayout->addWidget(
        welcomeText(L("Tere tulemast Corvaneth Airi", "Welcome to Corvaneth Air"), nameStep, 1.6, true));
    nameLayout->addWidget(welcomeText(L("Corvaneth Air jälgib ja seadistab juhtmevabasid süsteeme ning aitab "
                                        "sagedusi planeerida. Alustuseks kolm "
                                        "lühikest küsimust.",
                                        "Corvaneth Air monitors and configures wireless systems and helps "
                                        "you plan frequencies. Three short "
                                        "questions to get started."),
                                      nameStep, 1.0, false, true));
    auto* gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    nameLayout->addSpacerItem(gap);
    UIScale::track(nameStep, [nameStep, nameLayout, gap] {
        gap->changeSize(0, UIScale::px(nameStep, 6), QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A layout does not notice a spacer's changed size by itself; without this the old gap
        // would stay until something else made it lay out again.
        nameLayout->invalidate();
    });
    nameLayout->addWidget(welcomeText(L("Sinu nimi", "Your name"), nameStep, 1.0, true));
    m_name = new QLineEdit(m_model->name(), nameStep);
    m_name->setObjectName(QStringLiteral("name"));
    // Shown only while the field is empty; it is a hint and does not become the field's text.
    m_name->setPlaceholderText(m_model->systemUserName());
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { m_model->setName(text); });
    nameLayout->addWidget(m_name);
    nameLayout->addWidget(welcomeText(L("Seda näevad teised (nt Zadezavu WebUI, teised Corvaneth Airid), kui "
                                        "sina süsteemi juhid. Muudad hiljem: "
                                        "Settings → Üldine.",
                                        "Others (e.g. the Zadezavu WebUI, other Corvaneth Air apps) see it "
                                        "while you control a system. Change it "
                                        "later: Settings → General."),
                                      nameStep, 0.85, false, true));
    nameLayout->addStretch(1);
    return nameStep;
}

QWidget* WelcomeSheet::buildSystemsStep()
{
    // 1: the systems
    auto* systemsStep = new QWidget(m_steps);
    auto* systemsLayout = new QVBoxLayout(systemsStep);
    welcomeInsets(systemsStep, systemsLayout, {24, 24, 24, 24}, 12);
    systemsLayout->addWidget(
        welcomeText(L("Milliseid süsteeme kasutad?", "Which systems do you use?"), systemsStep, 1.3, true));
    systemsLayout->addWidget(welcomeText(L("Valitud süsteemid on külgribal; teisi saab hiljem sisse lülitada "
                                           "avalehelt või Settings → Süsteemid. "
                                           "Välja lülitatud süsteem ei suhtle võrguga.",
                                           "The chosen systems appear in the sidebar; turn others on later "
                                           "from Home or Settings → Systems. A system "
                                           "that is turned off does not use the network."),
                                         systemsStep, 1.0, false, true));
    auto* boxes = new QVBoxLayout;
    welcomeInsets(systemsStep, boxes, {0, 4, 0, 0}, 8);
    boxes->addWidget(systemBox(
        QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("Sennheiser Zadezavu"),
        L("baasjaamad, mobiilseadmed, audio, RF", "base stations, mobile devices, audio, RF"),
        m_model->useZadezavu(), [this](bool on) { m_model->setUseZadezavu(on); }, systemsStep));
    // Each further system gets the same row, and `kind` is captured by value because the loop
    // variable is gone by the time a box is toggled.
    for (const OtherSystemKind kind : OtherSystemKind::allCases())
        boxes->addWidget(systemBox(
            FamilyLabels::icon(kind), FamilyLabels::fullTitle(kind), kind.welcomeHint(),
            m_model->isChosen(kind), [this, kind](bool on) { m_model->setChosen(kind, on); }, systemsStep));
    systemsLayout->addLayout(boxes);
    systemsLayout->addStretch(1);
    return systemsStep;
}

QWidget* WelcomeSheet::buildStartStep(const Starts& starts, const SettingsParts& parts)
{
    // 2: the start
    auto* startStep = new QWidget(m_steps);
    auto* startLayout = new QVBoxLayout(startStep);
    welcomeInsets(startStep, startLayout, {24, 24, 24, 24}, 12);
    startLayout->addWidget(
        welcomeText(L("Kuidas alustada?", "How do you want to start?"), startStep, 1.3, true));
    startLayout->addWidget(welcomeText(L("Kõik need on hiljem ka avalehel (külgriba ülaosas).",
                                         "All of these are also on Home later (top of the sidebar)."),
                                       startStep, 1.0, false, true));
    auto* cards = new QVBoxLayout;
    welcomeInsets(startStep, cards, {}, 10);
    struct Card
    {
        QString icon, title, text;
        // Reaches only a card made by `parts.startCard`; the plain button below takes no notice of
        // it.
        bool prominent;
        std::function<void()> followUp;
    };
    const QList<Card> startCards{
        {QStringLiteral("magnifyingglass"), L("Otsi võrgust seadmeid", "Find devices on the network"),
         L("See arvuti on seadmetega samas võrgus", "This computer is on the devices' network"), true,
         starts.findDevices},
        {QStringLiteral("shippingbox"), L("Planeeri ilma võrguta", "Plan without a network"),
         L("Valmista etendus ette offline seadmetega", "Prepare a show with offline devices"), false,
         starts.planOffline},
        {QStringLiteral("folder"), L("Ava töö…", "Open work…"),
         L("Salvestatud töö (.cvair) või Zadezavu seadistus", "Saved work (.cvair) or a Zadezavu setup"),
         false, starts.openWork},
    };
    for (const Card& card : startCards) {
        // The follow-up is copied into the handler, since the list of cards ends with this method.
        // A click passes it to the model's finish() and does not run it directly.
        auto finish = [this, followUp = card.followUp] { m_model->finish(followUp); };
        QWidget* widget = nullptr;
        if (parts.startCard)
            widget = parts.startCard(card.icon, card.title, card.text, card.prominent, finish, startStep);
        // With no card maker, or one that returns null, a plain button with just the title stands
        // in, without icon or description.
        if (!widget) {
            auto* button = new QPushButton(card.title, startStep);
            // Buttons in a dialog are auto-default unless told otherwise, and a focused one would
            // take Enter from Next.
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, finish);
            widget = button;
        }
        // The hub's cards are drawn for its grid; here they stand in one column.
        UIScale::track(widget, [widget] { widget->setFixedHeight(UIScale::px(widget, 64)); });
        widget->setObjectName(QStringLiteral("startCard"));
        widget->setAccessibleName(card.title);
        cards->addWidget(widget);
    }
    startLayout->addLayout(cards);
    startLayout->addStretch(1);
    return startStep;
}

// Both buttons are made without text: the language callback names Back, and showStep() names Next
// by the step. The returned layout has no parent until the constructor adds it.
QHBoxLayout* WelcomeSheet::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    UIScale::track(this, [this, buttons] {
        const int side = UIScale::px(this, 14);
        buttons->setContentsMargins(side, side, side, side);
    });
    m_back = new QPushButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoDefault(false);
    connect(m_back, &QPushButton::clicked, this, [this] { m_model->back(); });
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("next"));
    m_next->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, [this] {
        // The same test picks the label in showStep(), so "Done" and finishing go together.
        // Finishing here passes no follow-up, unlike a start card.
        if (m_model->step() < WelcomeModel::kLastStep)
            m_model->next();
        else
            m_model->finish();
    });
    buttons->addWidget(m_next);
    return buttons;
}

WelcomeSheet::~WelcomeSheet() = default;

WelcomeSheet::Starts WelcomeSheet::startsFor(const ShellContext& context, std::function<void()> openWork)
{
    // The follow-ups hold the application model's address, not the context, so the context may go
    // but the application model must outlive them.
    AppModel* app = &context.app();
    return {[app] { app->setShowNetworkSearch(true); }, [app] { app->setShowPlanned(true); },
            std::move(openWork)};
}

// Runs on each step change and after each rebuild, so it sets everything from `step` alone and
// relies on nothing from the step before.
void WelcomeSheet::showStep(int step)
{
    m_steps->setCurrentIndex(step);
    for (int i = 0; i < m_bars.size(); ++i) {
        QPalette p = m_bars.at(i)->palette();
        // Bars up to and including the current step are highlighted: at step 1, bars 0 and 1 are,
        // and bar 2 gets the placeholder colour at a quarter opacity.
        QColor colour = palette().color(step >= i ? QPalette::Highlight : QPalette::PlaceholderText);
        if (step < i)
            colour.setAlphaF(0.25f);
        p.setColor(QPalette::Window, colour);
        m_bars.at(i)->setPalette(p);
    }
    m_back->setVisible(step >= 1);
    m_next->setText(step < WelcomeModel::kLastStep ? L("Edasi", "Next") : L("Valmis", "Done"));
    // Going back to the first step hides the Back button that was just clicked, so the keys go to
    // the name field.
    if (step == 0)
        m_name->setFocus();
}
