/*
 * Lays out the spectrum page as three numbered work blocks, a chart and two result lists around a
 * HubSpectrumModel that it owns. Control runs in a circle: clicks and chart selections call the
 * model, its changed signal runs sync(), and sync() writes the model's state back into the
 * widgets. The widgets therefore hold no state of their own worth reading. A clock timer drives
 * the model's tick while the page is shown, and changes reach deploy() only through
 * confirmDeploy().
 */
#include "ui/frequency/FrequencyHubSpectrumView.h"

#include "coordination/hub/HubAnalysers.h"
#include "foundation/families/AppSection.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "ui/frequency/ExternalDevicesSheet.h"
#include "ui/frequency/HubLibraryBar.h"
#include "ui/frequency/HubRFExplorerPanel.h"
#include "ui/frequency/HubRangeBar.h"
#include "ui/frequency/HubSystemsBar.h"
#include "ui/frequency/HubTinySAPanel.h"
#include "ui/frequency/ScanImportSheet.h"
#include "ui/frequency/ZoomableSpectrum.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/stations/StationManager.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Interval of the timer that calls advanceTick(); it runs only between showEvent() and
// hideEvent().
constexpr qint64 kHubTickMs = 2000;

// Uses a palette role instead of a fixed colour, so the grey follows a change of the palette.
QLabel* hubCaptionLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    KitMetrics::follow(label, KitMetrics::kCaption);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

// ---- work block ----------------------------------------------------------------------------

HubWorkBlock::HubWorkBlock(int number, const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    auto* badge = new QLabel(QString::number(number), this);
    badge->setAlignment(Qt::AlignCenter);
    KitMetrics::follow(badge, KitMetrics::kCaption, QFont::Bold);
    // Only the digit is the label's own; paintEvent() draws the disc behind it.
    badge->setStyleSheet(QStringLiteral("color: white;"));
    // paintEvent() finds the badge by this name. If the two strings differ, the disc is silently
    // left out and the white digit stands alone.
    badge->setObjectName(QStringLiteral("hubBlockNumber"));
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* heading = new QLabel(title, this);
    KitMetrics::follow(heading, 1.0, QFont::Bold);
    column->addWidget(heading);
    if (content) {
        // The block takes the content over from whatever parent it was built with. A null content
        // gives a block with just its heading.
        content->setParent(this);
        column->addWidget(content);
    }
    row->addLayout(column, 1);
    UIScale::track(this, [this, row, column, badge] {
        const int m = UIScale::px(this, 10);
        row->setContentsMargins(m, m, m, m);
        row->setSpacing(UIScale::px(this, 10));
        column->setSpacing(UIScale::px(this, 8));
        // Equal sides, because the ellipse drawn over this rectangle has to come out as a circle.
        badge->setFixedSize(UIScale::px(this, 20), UIScale::px(this, 20));
    });
}

// Qt paints a widget before its children, so the tint and the disc end up beneath the heading, the
// content and the digit.
void HubWorkBlock::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double r = UIScale::pt(this, 8);
    // A faint layer of the text colour darkens a light theme and lightens a dark one, so no second
    // colour is needed.
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.04f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), r, r);
    if (const QWidget* badge = findChild<QWidget*>(QStringLiteral("hubBlockNumber"))) {
        p.setBrush(KitPoints::accent(this));
        // geometry() is in the parent's coordinates. That fits here because the badge is a direct
        // child of the block.
        p.drawEllipse(QRectF(badge->geometry()));
    }
}

// ---- page ----------------------------------------------------------------------------------

FrequencyHubSpectrumView::FrequencyHubSpectrumView(StationManager& manager, QWidget* parent)
    : FrequencyHubSpectrumView(manager, HubSpectrumModel::Sources::standard(), {}, parent)
{
}

FrequencyHubSpectrumView::FrequencyHubSpectrumView(StationManager& manager, HubSpectrumModel::Sources sources,
                                                   HubSpectrumModel::Engine engine, QWidget* parent)
    : QWidget(parent)
    , m_model(new HubSpectrumModel(manager, std::move(sources), std::move(engine), this))
{
    // Only created here; showEvent() starts it, so a page that is built but not shown doesn't
    // tick.
    m_tick = Clock::shared().createTimer(this);
    connect(m_tick, &ClockTimer::timeout, this, [this] { m_model->advanceTick(); });
    // Has to come before the connection and the first sync(), which uses the widgets made here
    // without checking them for null. The direct sync() call below then shows the starting state
    // without waiting for a signal.
    build();
    connect(m_model, &HubSpectrumModel::changed, this, &FrequencyHubSpectrumView::sync);
    sync();
}

FrequencyHubSpectrumView::~FrequencyHubSpectrumView() = default;

// Both languages are put together around the same two key names, so a gesture changed in one text
// needs the same change in the other.
QString FrequencyHubSpectrumView::gestureHintText()
{
    const QString ctrl = KeyNames::control();
    const QString alt = KeyNames::alt();
    return L(QStringLiteral("Lohista = suumi vahemikku · ") + ctrl +
                 QStringLiteral(" + kerimine / G / H = suum · ") + alt +
                 QStringLiteral(" + lohista = nihuta · topeltklõps = kõik"),
             QStringLiteral("Drag = zoom into a range · ") + ctrl +
                 QStringLiteral(" + scroll / G / H = zoom · ") + alt +
                 QStringLiteral(" + drag = pan · double-click = all"));
}

// Runs once, from the constructor, and adds the parts from top to bottom. What depends on the
// model's state (visibility, enabled buttons, counts, lists) is left to sync().
void FrequencyHubSpectrumView::build()
{
    auto* page = new QVBoxLayout(this);
    // Keeps the parts packed at the top when the page is given more height than they need.
    page->setAlignment(Qt::AlignTop);

    // Title row.
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(FreqPage(FreqPage::spectrum).title(), this);
    KitMetrics::follow(title, 17.0 / 13.0, QFont::Bold);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    auto* wizard = new LinkButton(L("Samm-sammult viisard…", "Step-by-step wizard…"), this);
    KitPoints::setTip(
        wizard, L("Sama koordineerimine samm-sammult (seaded, tabel, CSV eksport). Kõik vajalik on ka siin "
                  "lehel: skaneeri → lävend → lukusta → Arvuta → Saada.",
                  "The same coordination step by step (settings, table, CSV export). Everything you need is "
                  "also on this page: scan → threshold → lock → Calculate → Send."));
    connect(wizard, &QAbstractButton::clicked, this, [this] { m_model->openWizard(); });
    m_wizard = wizard;
    titleRow->addWidget(wizard);
    page->addLayout(titleRow);

    // Block 1: the scanner choice.
    auto* scan = new QWidget(this);
    auto* scanRow = new QHBoxLayout(scan);
    scanRow->setContentsMargins(0, 0, 0, 0);
    // A button group is exclusive by default, so one scanner button stays checked and a click on
    // the checked one can't clear it.
    auto* group = new QButtonGroup(scan);
    auto* segments = new QWidget(scan);
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    for (const auto& [value, label] : {std::pair{"tinysa", "tinySA"}, std::pair{"rfe", "RF Explorer"}}) {
        auto* b = new QToolButton(segments);
        b->setText(QString::fromLatin1(label));
        b->setCheckable(true);
        b->setAutoRaise(false);
        group->addButton(b);
        segmentRow->addWidget(b);
        // This value goes to setScanner() and also decides which member keeps the button. sync()
        // compares with the same "rfe" and takes any other value as tinySA.
        const QString raw = QString::fromLatin1(value);
        // Connected to clicked and not to toggled: sync() calls setChecked(), which emits toggled
        // but not clicked, so showing the state never sets the scanner again.
        connect(b, &QAbstractButton::clicked, this, [this, raw] { m_model->setScanner(raw); });
        (raw == QLatin1String("rfe") ? m_rfe : m_tiny) = b;
    }
    KitPoints::setTip(segments,
                      L("Skanner: tinySA või RF Explorer (USB). Varasemad skaneeringud ja failid: "
                        "Skaneeringud / Impordi.",
                        "Scanner: tinySA or RF Explorer (USB). Earlier scans and files: Scans / Import."));
    scanRow->addWidget(segments);
    // The bar only reports the wish to open the library; the page opens the sheet, since it
    // presents sheets over its window.
    m_libraryBar = new HubLibraryBar(
        *m_model, [this] { showLibrarySheet(); }, scan);
    scanRow->addWidget(m_libraryBar, 1);
    auto* scanColumn = new QWidget(this);
    auto* scanStack = new QVBoxLayout(scanColumn);
    scanStack->setContentsMargins(0, 0, 0, 0);
    // Stands above the scanner row although that row was created first: the order of the
    // addWidget() calls decides.
    m_rangeBar = new HubRangeBar(*m_model, scanColumn);
    scanStack->addWidget(m_rangeBar);
    scanStack->addWidget(scan);
    // Both analyser panels are created once and stay for the life of the page. sync() shows one
    // and hides the other, so switching the scanner destroys neither.
    m_tinyPanel = new HubTinySAPanel(*m_model, HubTinySA::standard(), scanColumn);
    scanStack->addWidget(m_tinyPanel);
    m_rfePanel = new HubRFExplorerPanel(*m_model, HubRFExplorer::standard(), scanColumn);
    scanStack->addWidget(m_rfePanel);
    page->addWidget(new HubWorkBlock(1, L("Skaneeri", "Scan"), scanColumn, this));

    // Block 2: the systems bar; the analysis bars come with the threshold tools.
    auto* analyse = new QWidget(this);
    auto* analyseStack = new QVBoxLayout(analyse);
    analyseStack->setContentsMargins(0, 0, 0, 0);
    m_systemsBar = new HubSystemsBar(
        *m_model, [this] { showExternalSheet(); }, analyse);
    analyseStack->addWidget(m_systemsBar);
    page->addWidget(new HubWorkBlock(2, L("Analüüsi", "Analyse"), analyse, this));

    // Block 3: calculation and sending.
    auto* coord = new QWidget(this);
    auto* coordRow = new QHBoxLayout(coord);
    coordRow->setContentsMargins(0, 0, 0, 0);
    m_calculate = new QPushButton(L("Arvuta", "Calculate"), coord);
    KitPoints::setTip(
        m_calculate,
        L("Leiab lukustamata kanalitele sagedused: skaneeringu välistused (v.a oma seadmed), käsitsi "
          "välistused, Zadezavu RF-kanalid, vahed ja IMD. Seadmetesse ei saadeta enne kinnitust.",
          "Finds frequencies for unlocked channels: scan exclusions (except own devices), manual "
          "exclusions, Zadezavu RF Channels, spacing and IMD. Nothing is sent to the devices before "
          "you confirm."));
    // Nothing is read back here; the outcome shows when the model emits changed and sync() runs.
    connect(m_calculate, &QPushButton::clicked, this, [this] { m_model->compute(); });
    coordRow->addWidget(m_calculate);
    m_coordSummary = hubCaptionLabel(coord);
    coordRow->addWidget(m_coordSummary);
    coordRow->addStretch(1);
    m_send = new QPushButton(L("Saada seadmetesse…", "Send to devices…"), coord);
    m_send->setDefault(true);
    // Goes through the confirmation, not straight to deploy().
    connect(m_send, &QPushButton::clicked, this, &FrequencyHubSpectrumView::confirmDeploy);
    coordRow->addWidget(m_send);
    page->addWidget(new HubWorkBlock(3, L("Koordineeri", "Coordinate"), coord, this));

    // The chart.
    m_spectrum = new ZoomableSpectrum(QStringLiteral("hubSpectrum"), this);
    // The chart gets its hover text and its data through callbacks that ask the model at the time
    // of the call, so no copy of the model's data is kept in the page.
    m_spectrum->setInfo([this](double mhz, double tolerance) { return m_model->hoverInfo(mhz, tolerance); });
    // A range selected on the chart becomes a manual exclusion. sync() passes drawExclusion() on
    // as the chart's select mode.
    m_spectrum->setOnSelect([this](double lo, double hi) { m_model->addManualExclusion(lo, hi); });
    m_spectrum->setBuilder([this](double lo, double hi) { return m_model->chartInput(lo, hi); });
    page->addWidget(m_spectrum);

    auto* captionRow = new QHBoxLayout;
    m_caption = hubCaptionLabel(this);
    m_hint = hubCaptionLabel(this);
    m_hint->setText(gestureHintText());
    captionRow->addWidget(m_caption);
    captionRow->addStretch(1);
    captionRow->addWidget(m_hint);
    page->addLayout(captionRow);

    // The list of changes and the backup list, each only while it has rows.
    const auto list = [this, page](const QString& heading, QLabel*& text) {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        auto* head = new QLabel(heading, box);
        KitMetrics::follow(head, 1.0, QFont::Bold);
        column->addWidget(head);
        // The reference fills the caller's member, so sync() can set the text later. The returned
        // box holds heading and text together, and hiding it hides both.
        text = new QLabel(box);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
        page->addWidget(box);
        return box;
    };
    m_changes = list(L("Uued sagedused (katkendjoon graafikul)", "New frequencies (dashed on the chart)"),
                     m_changesText);
    m_backups = list(L("Varusagedused", "Backup frequencies"), m_backupsText);

    UIScale::track(this, [this, page, titleRow, captionRow, scanRow, coordRow] {
        const int m = UIScale::px(this, 20);
        page->setContentsMargins(m, m, m, m);
        page->setSpacing(UIScale::px(this, 12));
        titleRow->setSpacing(UIScale::px(this, 10));
        scanRow->setSpacing(UIScale::px(this, 10));
        coordRow->setSpacing(UIScale::px(this, 10));
        captionRow->setSpacing(UIScale::px(this, 8));
        // The chart has a fixed height and doesn't share spare room with the other parts; what
        // doesn't fit the window has to be scrolled to.
        m_spectrum->setFixedHeight(UIScale::px(this, 460));
    });
}

// Writes the whole state into the widgets each time, so it may run any number of times and in any
// state. It calls no setter of the model: one that emits changed would lead straight back here.
void FrequencyHubSpectrumView::sync()
{
    const HubCoordState& state = m_model->state();
    const bool rfe = m_model->scanner() == QLatin1String("rfe");
    m_rfe->setChecked(rfe);
    m_tiny->setChecked(!rfe);
    m_rfePanel->setVisible(rfe);
    m_tinyPanel->setVisible(!rfe);
    // Without channels there is nothing to calculate, and during a calculation the disabled button
    // keeps a second click from starting another.
    m_calculate->setEnabled(m_model->hasChannels() && !m_model->computing());
    m_calculate->setText(m_model->computing() ? L("Arvutan…", "Calculating…") : L("Arvuta", "Calculate"));
    // Shown only while there are changes to send. During sending it stays visible but disabled, so
    // the same list can't be sent twice at once.
    m_send->setVisible(!state.changes.isEmpty());
    m_send->setEnabled(!m_model->deploying());

    QStringList summary;
    // The conflict part is always there, the others only when they count something: 2 conflicts,
    // nothing left out and 5 changes read "2 in conflict · 5 changes".
    summary.append(state.conflicts.isEmpty()
                       ? L("konflikte pole", "no conflicts")
                       : QString::number(state.conflicts.size()) + L(" konfliktis", " in conflict"));
    if (!state.notFit.isEmpty())
        summary.append(QString::number(state.notFit.size()) + L(" ei mahu", " don't fit"));
    if (!state.changes.isEmpty())
        summary.append(QString::number(state.changes.size()) + L(" muudatust", " changes"));
    m_coordSummary->setText(summary.join(QStringLiteral(" · ")));

    const MHzRange range = m_model->range();
    m_spectrum->setFullRange(range);
    QList<double> markers;
    for (const ScanCarrierMarker& c : m_model->shownCarriers())
        markers.append(c.mhz);
    m_spectrum->setMarkers(markers);
    m_spectrum->setSelectMode(m_model->drawExclusion());
    // Comes after the range, the markers and the mode, so the chart is rebuilt with the new values
    // and not with those of the last call.
    m_spectrum->rebuild();
    m_caption->setText(m_model->caption());

    QStringList changeLines;
    for (const CoordDeployItem& item : state.changes) {
        // A channel that had no frequency before shows a dash in place of the old one. The result
        // of sending, looked up by the item's id, is added at the end once there is one.
        QString line = item.name + QStringLiteral("  ") +
                       (item.fromKHz ? HubSpectrumModel::mhzText(*item.fromKHz) : QStringLiteral("–")) +
                       QStringLiteral(" → ") + HubSpectrumModel::mhzText(item.toKHz) + QStringLiteral(" MHz");
        if (const auto it = m_model->deployResults().constFind(item.id);
            it != m_model->deployResults().cend())
            line += QStringLiteral("  ") + *it;
        changeLines.append(line);
    }
    m_changes->setVisible(!changeLines.isEmpty());
    m_changesText->setText(changeLines.join(QLatin1Char('\n')));

    QStringList backupLines;
    // Backups carry MHz as a floating-point number, so the product is rounded to whole kHz:
    // 518299.9999 becomes 518300, where cutting the decimals would show 1 kHz too little.
    for (const ScanCarrierMarker& b : state.backups)
        backupLines.append(b.name + QStringLiteral("  ") +
                           HubSpectrumModel::mhzText(qRound64(b.mhz * 1000.0)) + QStringLiteral(" MHz"));
    m_backups->setVisible(!backupLines.isEmpty());
    m_backupsText->setText(backupLines.join(QLatin1Char('\n')));
}

void FrequencyHubSpectrumView::confirmDeploy()
{
    // The state of this moment, not of the last rendering.
    const QList<CoordDeployItem> changes = m_model->coordState().changes;
    // The list may have become empty since the button was last drawn; then there is nothing to ask
    // about.
    if (changes.isEmpty())
        return;
    ConfirmPrompt prompt{HubSpectrumModel::confirmTitle(changes), HubSpectrumModel::confirmMessage(changes),
                         L("Tühista", "Cancel"), L("Saada", "Send")};
    prompt.destructive = true;
    // The title, the message and deploy() all use the one list copied above. If the model changes
    // while the prompt is open, what is sent is still what the user confirmed.
    if (ConfirmPrompt::ask(this, prompt))
        m_model->deploy(changes);
}

// The sheet must come from new and must not be used after it closes, because closing deletes it.
// It is registered for scaling before it is presented, so it doesn't first appear at another size.
void FrequencyHubSpectrumView::presentSheet(QDialog* sheet)
{
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window());
}

// The parent is the window and not this page, matching the window that presentSheet() covers.
void FrequencyHubSpectrumView::showLibrarySheet()
{
    presentSheet(new ScanImportSheet(window()));
}

void FrequencyHubSpectrumView::showExternalSheet()
{
    presentSheet(new ExternalDevicesSheet(window()));
}

void FrequencyHubSpectrumView::showEvent(QShowEvent* event)
{
    // Runs at each show event, also when a minimised window is restored, so appear() has to bear
    // repeated calls.
    m_model->appear();
    m_tick->start(kHubTickMs);
    QWidget::showEvent(event);
}

void FrequencyHubSpectrumView::hideEvent(QHideEvent* event)
{
    // Only the tick stops; the model isn't told that the page is hidden, so nothing else is ended
    // from here.
    m_tick->stop();
    QWidget::hideEvent(event);
}
