/*
 * Builds the coordination screen: a bar of numbered steps above one exchangeable step widget, the
 * spectrum chart, back and forward buttons and a deploy footer. State lives in the model: the
 * buttons call it, and its signals come back through sync(), which refreshes widgets in place, or
 * rebuildStep(), which replaces the step widget and then syncs. The screen is made either as a
 * scrolling page, which can take over the model and result table of the page before it, or inside
 * a modal dialog. In a takeover the old screen must drop its connections and give up its table
 * before the new one is constructed on the same model.
 */
#include "ui/frequency/coordination/CoordinationView.h"

#include "coordination/hub/FrequencyHub.h"
#include "coordination/screen/CoordinationModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/coordination/CoordResultTable.h"
#include "ui/frequency/coordination/CoordRulesSection.h"
#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/frequency/coordination/ExternalDevicesSheet.h"
#include "ui/frequency/scans/ScanImportSheet.h"
#include "ui/frequency/wizard/CoordDeployFooter.h"
#include "ui/frequency/wizard/CoordDeployStep.h"
#include "ui/frequency/wizard/CoordScanStep.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/PageScroll.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationIdentity.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// One capsule of the step bar: the number in a circle and the title.
class CoordStepButton : public QPushButton
{
public:
    CoordStepButton(CoordStep step, QWidget* parent)
        : QPushButton(parent)
        , m_step(step)
    {
        setObjectName(QStringLiteral("step%1").arg(step.rawValue()));
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }
    // The current step's title is set in a heavier weight, so its width changes along with the
    // look: updateGeometry() makes the row ask for sizeHint() again, and update() repaints the
    // capsule and circle.
    void setCurrent(bool current)
    {
        m_current = current;
        updateGeometry();
        update();
    }
    [[nodiscard]] bool isCurrent() const { return m_current; }

    // Must match the offsets paintEvent() uses, or the title is cut. At scale 1 a title 60 px wide
    // needs 8 + 18 + 6 + 60 + 8 = 100 px; the height is the taller of circle and text plus 4 px
    // above and below, so 26 px while the text is no taller than 18.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(titleFont());
        const int circle = UIScale::px(this, 18);
        return {UIScale::px(this, 8) * 2 + circle + UIScale::px(this, 6) +
                    fm.horizontalAdvance(m_step.title()),
                std::max(circle, fm.height()) + UIScale::px(this, 4) * 2};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = KitLook::accent(this);
        const QColor text = palette().color(QPalette::WindowText);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_current) {
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(accent, 0.12));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        const double circle = UIScale::pt(this, 18);
        const QRectF dot(r.left() + UIScale::pt(this, 8), r.center().y() - circle / 2, circle, circle);
        p.setPen(Qt::NoPen);
        p.setBrush(m_current ? accent : KitColors::withAlpha(KitColors::secondary(palette()), 0.25));
        p.drawEllipse(dot);
        p.setPen(m_current ? QColor(Qt::white) : text);
        p.setFont(UIScale::textFont(this, UIScale::kCaption, QFont::Bold));
        p.drawText(dot, Qt::AlignCenter, QString::number(m_step.rawValue()));
        p.setPen(text);
        p.setFont(titleFont());
        const QRectF title(dot.right() + UIScale::pt(this, 6), r.top(), r.right() - dot.right(), r.height());
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, m_step.title());
    }

private:
    // Shared by sizeHint() and paintEvent(), so the title is measured in the same weight it is
    // drawn in.
    [[nodiscard]] QFont titleFont() const
    {
        return UIScale::textFont(this, 1.0, m_current ? QFont::DemiBold : QFont::Normal);
    }

    CoordStep m_step;
    bool m_current = false;
};

QLabel* coordStepChevron(QWidget* parent)
{
    auto* chevron = new QLabel(parent);
    chevron->setObjectName(QStringLiteral("stepChevron"));
    // The symbol is made for a size in pixels, so it is shown from a tracked callback rather than
    // once; the colour is passed as a function of the palette for the same reason, to be worked
    // out when the symbol is shown.
    UIScale::track(chevron, "symbol", [chevron] {
        SymbolGlyph::show(
            chevron, QStringLiteral("chevron.right"),
            [](const QPalette& palette) { return KitColors::withAlpha(KitColors::secondary(palette), 0.7); },
            UIScale::px(chevron, 10));
    });
    return chevron;
}

} // namespace

// ---- step bar --------------------------------------------------------------------------------

CoordStepBar::CoordStepBar(CoordinationModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("coordStepBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 6)); });
    for (const CoordStep step : CoordStep::allCases()) {
        // The chevron goes in front of its step, and the scan step gets none, so the row starts
        // with a button and chevrons only stand between steps.
        if (step != CoordStep::scan)
            row->addWidget(coordStepChevron(this));
        auto* button = new CoordStepButton(step, this);
        // A click only tells the model. The highlight moves when sync() reads the step back, so
        // the bar can't show a step the model did not go to.
        connect(button, &QPushButton::clicked, this, [this, step] { m_model.setStep(step); });
        row->addWidget(button);
        m_buttons << button;
    }
    row->addStretch(1);
    sync();
}

void CoordStepBar::sync()
{
    // Pairs buttons and steps by index, which holds because the constructor appends one button per
    // entry of allCases() in that order. The cast relies on the same loop putting nothing but
    // CoordStepButton into the list.
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        static_cast<CoordStepButton*>(m_buttons[i])->setCurrent(CoordStep::allCases()[i] == m_model.step());
}

// ---- screen ----------------------------------------------------------------------------------

CoordinationView::CoordinationView(CoordinationModel* model, QWidget* parent, CoordResultTable* kept)
    : QWidget(parent)
    , m_model(model)
    , m_kept(kept)
{
    setObjectName(QStringLiteral("coordinationScreen"));
    // The screen owns the model from here on. When a later screen is constructed on the same
    // model, this line moves the ownership there, so deleting the old screen no longer deletes the
    // model.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(L("Sageduste koordineerimine", "Frequency coordination"), this);
    title->setObjectName(QStringLiteral("title"));
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    header->addWidget(title);
    header->addStretch(1);
    m_spinner = new ActivitySpinner(12, this);
    header->addWidget(m_spinner);
    m_outcomeText = new QLabel(this);
    m_outcomeText->setObjectName(QStringLiteral("outcomeText"));
    KitText::followDigits(m_outcomeText, UIScale::kCaption);
    m_outcomeText->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(m_outcomeText);
    // Made without a title: sync() sets the text, the tip and whether it can be pressed from the
    // model's state.
    m_calculate = new QPushButton(this);
    m_calculate->setObjectName(QStringLiteral("calculate"));
    connect(m_calculate, &QPushButton::clicked, this, [this] { m_model->compute(); });
    header->addWidget(m_calculate);
    // Only a screen in a dialog can be closed by itself. Button and Escape both just emit
    // closeRequested, which sheet() turns into a reject of the dialog.
    if (!m_model->embedded()) {
        auto* close = new QPushButton(L("Sulge", "Close"), this);
        close->setObjectName(QStringLiteral("close"));
        connect(close, &QPushButton::clicked, this, &CoordinationView::closeRequested);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &CoordinationView::closeRequested);
        header->addWidget(close);
    }
    column->addLayout(header);

    m_stepBar = new CoordStepBar(*m_model, this);
    column->addWidget(m_stepBar);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    m_stepHolder = new QVBoxLayout;
    m_stepHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_stepHolder);

    // The chart takes the column's stretch, so spare height goes to it and not to the step widget
    // above.
    m_chart = new CoordSpectrumPanel(this);
    column->addWidget(m_chart, 1);

    m_irHint = new QLabel(L("Sünkrooni vööpakid/saatjad IR-iga, et need võtaksid uue sageduse.",
                            "Sync the bodypacks/transmitters via IR so they pick up the new frequency."),
                          this);
    m_irHint->setObjectName(QStringLiteral("irHint"));
    m_irHint->setWordWrap(true);
    UIScale::followText(m_irHint, 12.0 / 13.0, QFont::Bold);
    KitLook::setSignalColor(m_irHint, KitColors::orange());
    column->addWidget(m_irHint);

    auto* navigation = new QHBoxLayout;
    m_back = new QPushButton(QStringLiteral("‹ ") + L("Tagasi", "Back"), this);
    m_back->setObjectName(QStringLiteral("back"));
    connect(m_back, &QPushButton::clicked, this, [this] { m_model->goBack(); });
    navigation->addWidget(m_back);
    navigation->addStretch(1);
    m_forward = new QPushButton(this);
    m_forward->setObjectName(QStringLiteral("forward"));
    m_forward->setDefault(true);
    connect(m_forward, &QPushButton::clicked, this, [this] { m_model->goForward(); });
    navigation->addWidget(m_forward);
    column->addLayout(navigation);
    m_footer = new CoordDeployFooter(*m_model, this);
    column->addWidget(m_footer);

    auto* hint = new QLabel(L("Reeglid põhinevad tootjate (Shure, Sennheiser) avalikel juhistel. Kriitiliste "
                              "ürituste puhul kontrolli tulemust Wireless Workbenchis / WSM-is.",
                              "The rules are based on public manufacturer guidance (Shure, Sennheiser). For "
                              "critical shows, verify the result in Wireless Workbench / WSM."),
                            this);
    hint->setObjectName(QStringLiteral("rulesHint"));
    hint->setWordWrap(true);
    UIScale::followText(hint, UIScale::kCaption);
    hint->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(hint);

    // Sizes follow the scaled root the screen sits in, also when it is put
    // there after it was built.
    UIScale::track(this, [this, column, header] {
        // Uses m_chart, so it is set up after the chart exists. The chart height is set here for
        // the scale and again in rebuildStep(), because it depends on the step too.
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 10));
        header->setSpacing(UIScale::px(this, 10));
        setMinimumWidth(UIScale::px(this, m_model->embedded() ? 900 : 1000));
        m_chart->setPanelHeight(chartHeight());
    });

    // The two signals differ in cost: changed refreshes what stands, stepChanged throws the step
    // widget away and builds another.
    connect(m_model, &CoordinationModel::changed, this, &CoordinationView::sync);
    connect(m_model, &CoordinationModel::stepChanged, this, &CoordinationView::rebuildStep);
    connect(m_model, &CoordinationModel::importRequested, this, [this] { ScanImportSheet::present(this); });
    connect(m_model, &CoordinationModel::externalRequested, this,
            [this] { ExternalDevicesSheet::present(this); });
    connect(m_model, &CoordinationModel::confirmationRequested, this, &CoordinationView::askToDeploy);
    connect(m_model, &CoordinationModel::bankConfirmationRequested, this, &CoordinationView::askToWriteBank);

    // Runs after the connections are made, so what the model emits while loading reaches the
    // screen. sync() can already run without step content: the cast of a null pointer gives null
    // and the scan step is skipped.
    m_model->firstLoad();
    m_model->startPolling();
    if (m_kept && KeptWork::rebuilding()) {
        // The table handed over comes in once the window's pages stand: the
        // step shows nothing until then, and nothing paints before.
        KeptWork::afterRebuild(this, [this] {
            // A step change may have built the content before this callback comes; building it
            // again would throw that widget away.
            if (!m_stepContent)
                rebuildStep();
            m_kept.clear();
        });
        return;
    }
    rebuildStep();
    // A table handed over for another step goes with the screen it came from.
    m_kept.clear();
}

// Cuts this screen off from a model that goes on living in another one; without it the old widgets
// would go on reacting to the model's signals until they are deleted. Connections to lambdas go
// too, since their context object counts as the receiver.
void CoordinationView::letGo()
{
    disconnect(m_model, nullptr, this, nullptr);
    // Only the table itself hears the model, never the thousands of parts of
    // its rows, which go on in the screen it is handed to.
    QList<QObject*> parts = children();
    // Walks the tree with a list instead of recursion. Each part is disconnected before its type
    // is looked at, so the table loses its own connections as well, but its children are not added
    // to the list and keep theirs.
    while (!parts.isEmpty()) {
        QObject* part = parts.takeLast();
        disconnect(m_model, nullptr, part, nullptr);
        if (auto* table = qobject_cast<CoordResultTable*>(part))
            table->stopBuilding();
        else
            parts.append(part->children());
    }
}

// Gives the table up if the current step shows one, else returns null. Clearing m_stepContent
// makes this screen forget it, but the table is still a child widget here, so the taker has to
// carry it over before this screen is deleted.
CoordResultTable* CoordinationView::handTable()
{
    auto* table = qobject_cast<CoordResultTable*>(m_stepContent.data());
    if (table)
        m_stepContent.clear();
    return table;
}

void CoordinationView::rebuildStep()
{
    // deleteLater() leaves the old widget alive until control is back in the event loop, as the
    // step change may come from a signal still being handled inside it. Hiding it at once keeps it
    // from sharing the layout with its successor in the meantime.
    if (m_stepContent) {
        m_stepContent->hide();
        m_stepContent->deleteLater();
    }
    m_stepContent = makeStepContent();
    m_stepHolder->addWidget(m_stepContent);
    m_chart->setPanelHeight(chartHeight());
    // Comes last, so the new step widget and the chart get the state of the step just entered.
    sync();
}

// Returns a widget for the model's current step with this screen as parent; rebuildStep() places
// and later deletes it.
QWidget* CoordinationView::makeStepContent()
{
    switch (m_model->step()) {
    case CoordStep::scan: return new CoordScanStep(*m_model, this);
    case CoordStep::review: {
        auto* group = new QWidget(this);
        group->setObjectName(QStringLiteral("reviewStep"));
        auto* layout = new QVBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* toggle = new QToolButton(group);
        toggle->setObjectName(QStringLiteral("rulesToggle"));
        toggle->setText(L("Reeglid", "Rules"));
        UIScale::followText(toggle, 1.0, QFont::DemiBold);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setAutoRaise(true);
        toggle->setCheckable(true);
        auto* rules = new CoordRulesSection(*m_model, group);
        // Sets check mark, arrow and visibility together from one value, so the three can't
        // disagree.
        const auto show = [toggle, rules](bool open) {
            toggle->setChecked(open);
            toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            rules->setVisible(open);
        };
        // Called before toggled is connected, so setting the initial state doesn't write back to
        // the model.
        show(m_model->showSettings());
        // A click goes to the model, whose changed signal brings the value back through show().
        // The circle ends there, because setChecked() with the value already set emits no toggled.
        connect(toggle, &QToolButton::toggled, this, [this](bool open) { m_model->setShowSettings(open); });
        // The toggle is the context object, so the connection ends with this step's widgets. The
        // model outlives them, and with the screen as context the lambda would go on using deleted
        // widgets after a step change.
        connect(m_model, &CoordinationModel::changed, toggle,
                [this, show] { show(m_model->showSettings()); });
        layout->addWidget(toggle, 0, Qt::AlignLeft);
        layout->addWidget(rules);
        return group;
    }
    case CoordStep::assign:
        // The table handed over is used once: the pointer is cleared first, so leaving this step
        // and coming back builds a new table instead of reaching for the old one, which
        // rebuildStep() has disposed of by then.
        if (CoordResultTable* kept = m_kept.data()) {
            m_kept.clear();
            kept->carryOver(this);
            return kept;
        }
        return new CoordResultTable(*m_model, this);
    case CoordStep::deploy: return new CoordDeployStep(*m_model, this);
    }
    // Reached only by a step outside the cases above; the caller still gets a real widget to put
    // in the layout.
    return new QWidget(this);
}

// Reads everything afresh from the model and keeps no state of its own, so it may run at any time
// and any number of times.
void CoordinationView::sync()
{
    m_spinner->setVisible(m_model->computing());
    m_outcomeText->setText(m_model->outcomeText());
    m_outcomeText->setVisible(m_model->outcome().has_value());
    m_calculate->setText(m_model->calculateTitle());
    m_calculate->setEnabled(m_model->canCalculate());
    ShellTip::set(m_calculate, m_model->calculateTip());
    m_stepBar->sync();
    m_back->setVisible(m_model->step() != CoordStep::scan);
    m_forward->setVisible(m_model->step() != CoordStep::deploy);
    m_forward->setText(m_model->forwardTitle());
    m_forward->setEnabled(m_model->canGoForward());
    if (auto* scan = qobject_cast<CoordScanStep*>(m_stepContent.data()))
        scan->sync();
    m_footer->setVisible(m_model->step() == CoordStep::deploy);
    // Held in a local because values() returns a new list on each call, and both iterators must
    // come from the same one. A single device in the ok state is enough to show the hint: one ok
    // among five shows it, an empty list hides it.
    const QList<CoordDeployState> states = m_model->deployState().values();
    m_irHint->setVisible(std::any_of(states.cbegin(), states.cend(), [](const CoordDeployState& s) {
        return s.kind == CoordDeployState::Kind::ok;
    }));
    m_chart->setInputs(chartInputs());
}

// Unscaled height: 320 for scan and review, 240 for the other steps, which leaves their content 80
// more.
double CoordinationView::chartHeight() const
{
    return m_model->step() == CoordStep::scan || m_model->step() == CoordStep::review ? 320 : 240;
}

CoordSpectrumPanel::Inputs CoordinationView::chartInputs() const
{
    const CoordinationModel& m = *m_model;
    // The same two steps that get the taller chart also see the full preview range; the later ones
    // see previewRange().
    const bool early = m.step() == CoordStep::scan || m.step() == CoordStep::review;
    CoordSpectrumPanel::Inputs in;
    in.points = m.preview();
    in.thresholdDBm = m.settings().thresholdDBm;
    in.exclusions = m.exclusions();
    // In the scan step carriers and products stay empty, so marks of an earlier result are not
    // drawn there; every later step shows them.
    if (m.step() != CoordStep::scan) {
        in.carriers = m.carrierMarks();
        in.products = m.productMarks();
    }
    in.fullRange = early ? m.fullPreviewRange() : m.previewRange();
    // A live scan without a range is left out, and the field keeps its default.
    if (m.liveScan().range)
        in.live = m.liveScan();
    in.usable = m.usableBands();
    in.avoidTV = m.settings().avoidTV;
    return in;
}

void CoordinationView::askToDeploy()
{
    // With nothing pending there is nothing to ask, so no prompt opens.
    const std::optional<PendingCoordDeploy>& pending = m_model->pending();
    if (!pending)
        return;
    // The model goes over to the screen a rebuild makes: the question stays its own.
    ConfirmPrompt::open(
        this,
        [restore = pending->restore](const CoordinationView& view) {
            // The flag was copied when the question was opened, so title and button don't depend
            // on the pending entry still being there, while the message is read from the view
            // passed in. A yes and a no both go to answerPending().
            ConfirmPrompt prompt{
                restore ? L("Taastada eelmised sagedused?", "Restore the previous frequencies?")
                        : L("Saata uued sagedused seadmetesse?", "Send the new frequencies to the devices?"),
                view.m_model->pendingMessage(), L("Tühista", "Cancel"),
                restore ? L("Taasta", "Restore") : QStringLiteral("Deploy")};
            prompt.destructive = true;
            return prompt;
        },
        [](CoordinationView& view, bool yes) { view.m_model->answerPending(yes); });
}

void CoordinationView::askToWriteBank()
{
    // Neither function captures this screen: both work on the view they are given, and question
    // and message are read from its model when the prompt is made. The model hears a no as well as
    // a yes.
    ConfirmPrompt::open(
        this,
        [](const CoordinationView& view) {
            ConfirmPrompt prompt{view.m_model->bankQuestion(), view.m_model->bankMessage(),
                                 L("Tühista", "Cancel"), L("Kirjuta", "Write")};
            prompt.destructive = true;
            return prompt;
        },
        [](CoordinationView& view, bool yes) { view.m_model->answerBankWrite(yes); });
}

QWidget* CoordinationView::embeddedPage(StationTabs& tabs, QWidget* parent)
{
    // A switch that makes the window anew keeps the screen where the user
    // left it: its step, result, overrides, typed texts and sources.
    const KeptWork::Key key{KeptWork::Page::coordination,
                            StationIdentity::id(FrequencyHub::shared().store()).toString()};
    // The key holds the page and the station's identity, so work kept for one station isn't picked
    // up by the page of another.
    const KeptWork::Handed handed = KeptWork::take(key);
    auto* model = qobject_cast<CoordinationModel*>(handed.work);
    CoordResultTable* kept = nullptr;
    // The old page is the scroll view this made (offered below): its screen
    // is the view's widget, found without a walk through its thousands of rows.
    const auto* area = qobject_cast<const QScrollArea*>(handed.from.data());
    // Without a model taken over, this is null even if an old page exists, so that page keeps its
    // table and connections.
    if (auto* before = model && area ? qobject_cast<CoordinationView*>(area->widget()) : nullptr) {
        // Has to happen before the new screen is constructed below: its constructor takes the
        // model over and loads it, and the old screen would still react to those signals.
        before->letGo();
        kept = before->handTable();
    }
    if (!model)
        model = new CoordinationModel(FrequencyHub::shared().tab(), tabs, {}, QString(), true);
    // The screen is made without a parent and goes into the scroll area, where the next switch
    // finds it again through area->widget().
    QScrollArea* scroll = PageScroll::vertical(new CoordinationView(model, nullptr, kept), parent);
    scroll->setObjectName(QStringLiteral("coordinationPage"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Offers this page and its model for the next switch, under the same key the top of this
    // function takes from.
    KeptWork::offer(scroll, key, model);
    KeptWork::restoreView(scroll, handed);
    return scroll;
}

// Returns the dialog without showing it; the caller opens it. The model starts with no parent and
// is owned by the screen, which in turn belongs to the dialog, so deleting the dialog frees all
// three.
QDialog* CoordinationView::sheet(ReadTab tab, StationTabs& tabs, const QList<ScanPoint>& zadezavuScan,
                                 const QString& zadezavuScanName, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("coordinationSheet"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(L("Sageduste koordineerimine", "Frequency coordination"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* model = new CoordinationModel(std::move(tab), tabs, zadezavuScan, zadezavuScanName, false);
    auto* screen = new CoordinationView(model, dialog);
    layout->addWidget(screen);
    connect(screen, &CoordinationView::closeRequested, dialog, &QDialog::reject);
    UIScale::track(dialog, "minimumSize",
                   [dialog] { dialog->setMinimumSize(UIScale::px(dialog, 1000), UIScale::px(dialog, 720)); });
    // The starting size is set once, while the minimum above follows the scale. At scale 1.5 the
    // dialog starts at 1725 × 1290 px and can't be made smaller than 1500 × 1080.
    dialog->resize(UIScale::px(dialog, 1150), UIScale::px(dialog, 860));
    return dialog;
}
