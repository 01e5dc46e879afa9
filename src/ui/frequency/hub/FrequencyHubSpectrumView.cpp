#include "ui/frequency/hub/FrequencyHubSpectrumView.h"

#include "coordination/hub/HubAnalysers.h"
#include "foundation/families/AppSection.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "ui/frequency/analysers/HubRFExplorerPanel.h"
#include "ui/frequency/analysers/HubTinySAPanel.h"
#include "ui/frequency/coordination/ExternalDevicesSheet.h"
#include "ui/frequency/hub/HubAnalysisBar.h"
#include "ui/frequency/hub/HubCoordBar.h"
#include "ui/frequency/hub/HubLibraryBar.h"
#include "ui/frequency/hub/HubRangeBar.h"
#include "ui/frequency/hub/HubSystemsBar.h"
#include "ui/frequency/hub/lists/HubAnalysisList.h"
#include "ui/frequency/hub/lists/HubBackupList.h"
#include "ui/frequency/hub/lists/HubChangesList.h"
#include "ui/frequency/hub/lists/HubExclusionList.h"
#include "ui/frequency/hub/lists/HubFrequencyList.h"
#include "ui/frequency/scans/ScanImportSheet.h"
#include "ui/frequency/scans/ZoomableSpectrum.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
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

constexpr qint64 kHubTickMs = 2000;

QLabel* hubCaptionLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    UIScale::followText(label, UIScale::kCaption);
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
    UIScale::followText(badge, UIScale::kCaption, QFont::Bold);
    badge->setStyleSheet(QStringLiteral("color: white;"));
    badge->setObjectName(QStringLiteral("hubBlockNumber"));
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* heading = new QLabel(title, this);
    UIScale::followText(heading, 1.0, QFont::Bold);
    column->addWidget(heading);
    if (content) {
        content->setParent(this);
        column->addWidget(content);
    }
    row->addLayout(column, 1);
    UIScale::track(this, [this, row, column, badge] {
        const int m = UIScale::px(this, 10);
        row->setContentsMargins(m, m, m, m);
        row->setSpacing(UIScale::px(this, 10));
        column->setSpacing(UIScale::px(this, 8));
        badge->setFixedSize(UIScale::px(this, 20), UIScale::px(this, 20));
    });
}

void HubWorkBlock::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double r = UIScale::pt(this, 8);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.04f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), r, r);
    if (const QWidget* badge = findChild<QWidget*>(QStringLiteral("hubBlockNumber"))) {
        p.setBrush(KitLook::accent(this));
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
{
    // A switch that makes the window anew keeps the page's calculation,
    // proposals and traces.
    const KeptWork::Key key{KeptWork::Page::spectrum, {}};
    const KeptWork::Handed handed = KeptWork::take(key);
    m_model = qobject_cast<HubSpectrumModel*>(handed.work);
    if (!m_model)
        m_model = new HubSpectrumModel(manager, manager.app(), std::move(sources), std::move(engine), this);
    m_tick = Clock::shared().createTimer(this);
    connect(m_tick, &ClockTimer::timeout, this, [this] { m_model->advanceTick(); });
    build();
    connect(m_model, &HubSpectrumModel::changed, this, &FrequencyHubSpectrumView::sync);
    sync();
    KeptWork::offer(this, key, m_model);
    KeptWork::restoreView(this, handed);
}

FrequencyHubSpectrumView::~FrequencyHubSpectrumView() = default;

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

void FrequencyHubSpectrumView::build()
{
    auto* page = new QVBoxLayout(this);
    page->setAlignment(Qt::AlignTop);

    // Title row.
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(FreqPage(FreqPage::spectrum).title(), this);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    auto* wizard = new LinkButton(L("Samm-sammult viisard…", "Step-by-step wizard…"), this);
    KitLook::setTip(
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
        const QString raw = QString::fromLatin1(value);
        connect(b, &QAbstractButton::clicked, this, [this, raw] { m_model->setScanner(raw); });
        (raw == QLatin1String("rfe") ? m_rfe : m_tiny) = b;
    }
    KitLook::setTip(segments,
                    L("Skanner: tinySA või RF Explorer (USB). Varasemad skaneeringud ja failid: "
                      "Skaneeringud / Impordi.",
                      "Scanner: tinySA or RF Explorer (USB). Earlier scans and files: Scans / Import."));
    scanRow->addWidget(segments);
    m_libraryBar = new HubLibraryBar(
        *m_model, [this] { showLibrarySheet(); }, scan);
    scanRow->addWidget(m_libraryBar, 1);
    auto* scanColumn = new QWidget(this);
    auto* scanStack = new QVBoxLayout(scanColumn);
    scanStack->setContentsMargins(0, 0, 0, 0);
    m_rangeBar = new HubRangeBar(*m_model, scanColumn);
    scanStack->addWidget(m_rangeBar);
    scanStack->addWidget(scan);
    m_tinyPanel = new HubTinySAPanel(*m_model, HubTinySA::standard(), scanColumn);
    scanStack->addWidget(m_tinyPanel);
    m_rfePanel = new HubRFExplorerPanel(*m_model, HubRFExplorer::standard(), scanColumn);
    scanStack->addWidget(m_rfePanel);
    page->addWidget(new HubWorkBlock(1, L("Skaneeri", "Scan"), scanColumn, this));

    // Block 2: the systems bar and the threshold and analysis line.
    auto* analyse = new QWidget(this);
    auto* analyseStack = new QVBoxLayout(analyse);
    analyseStack->setContentsMargins(0, 0, 0, 0);
    m_systemsBar = new HubSystemsBar(
        *m_model, [this] { showExternalSheet(); }, analyse);
    analyseStack->addWidget(m_systemsBar);
    analyseStack->addWidget(new HubAnalysisBar(*m_model, analyse));
    page->addWidget(new HubWorkBlock(2, L("Analüüsi", "Analyse"), analyse, this));

    // Block 3: calculation, backups and sending.
    m_coordBar = new HubCoordBar(*m_model);
    connect(m_coordBar, &HubCoordBar::sendRequested, this, &FrequencyHubSpectrumView::confirmDeploy);
    page->addWidget(new HubWorkBlock(3, L("Koordineeri", "Coordinate"), m_coordBar, this));

    // The chart.
    m_spectrum = new ZoomableSpectrum(QStringLiteral("hubSpectrum"), this);
    m_spectrum->setObjectName(QStringLiteral("hubSpectrum"));
    m_spectrum->setInfo([this](double mhz, double tolerance) { return m_model->hoverInfo(mhz, tolerance); });
    m_spectrum->setOnSelect([this](double lo, double hi) { m_model->addManualExclusion(lo, hi); });
    m_spectrum->setBuilder([this](double lo, double hi) { return m_model->chartInput(lo, hi); });
    page->addWidget(m_spectrum);

    auto* captionRow = new QHBoxLayout;
    m_caption = hubCaptionLabel(this);
    m_hint = hubCaptionLabel(this);
    m_hint->setText(gestureHintText());
    // Beside the range caption the whole hint is wider than a narrow window's
    // page: it wraps there, and takes the spare width of a wider one.
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    captionRow->addWidget(m_caption);
    captionRow->addWidget(m_hint, 1);
    page->addLayout(captionRow);

    // The lists under the chart, each hidden while it has nothing to show.
    page->addWidget(new HubChangesList(*m_model, this));
    page->addWidget(new HubBackupList(*m_model, this));
    page->addWidget(new HubAnalysisList(*m_model, this));
    page->addWidget(new HubExclusionList(this));
    page->addWidget(new HubFrequencyList(*m_model, this));

    UIScale::track(this, [this, page, titleRow, captionRow, scanRow] {
        const int m = UIScale::px(this, 20);
        page->setContentsMargins(m, m, m, m);
        page->setSpacing(UIScale::px(this, 12));
        titleRow->setSpacing(UIScale::px(this, 10));
        scanRow->setSpacing(UIScale::px(this, 10));
        captionRow->setSpacing(UIScale::px(this, 8));
        m_spectrum->setFixedHeight(UIScale::px(this, 460));
    });
}

void FrequencyHubSpectrumView::sync()
{
    const bool rfe = m_model->scanner() == QLatin1String("rfe");
    m_rfe->setChecked(rfe);
    m_tiny->setChecked(!rfe);
    m_rfePanel->setVisible(rfe);
    m_tinyPanel->setVisible(!rfe);

    const MHzRange range = m_model->range();
    m_spectrum->setFullRange(range);
    QList<double> markers;
    for (const ScanCarrierMarker& c : m_model->shownCarriers())
        markers.append(c.mhz);
    m_spectrum->setMarkers(markers);
    m_spectrum->setSelectMode(m_model->drawExclusion());
    m_spectrum->rebuild();
    m_caption->setText(m_model->caption());
}

QPushButton* FrequencyHubSpectrumView::calculateButton() const
{
    return m_coordBar->calculateButton();
}

QPushButton* FrequencyHubSpectrumView::sendButton() const
{
    return m_coordBar->sendButton();
}

void FrequencyHubSpectrumView::confirmDeploy()
{
    // The state of this moment, not of the last rendering.
    const QList<CoordDeployItem> changes = m_model->coordState().changes;
    if (changes.isEmpty())
        return;
    ConfirmPrompt::open(
        this,
        [changes](const FrequencyHubSpectrumView&) {
            ConfirmPrompt prompt{HubSpectrumModel::confirmTitle(changes),
                                 HubSpectrumModel::confirmMessage(changes), L("Tühista", "Cancel"),
                                 L("Saada", "Send")};
            prompt.destructive = true;
            return prompt;
        },
        [changes](FrequencyHubSpectrumView& view, bool yes) {
            if (yes)
                view.m_model->deploy(changes);
        });
}

void FrequencyHubSpectrumView::showLibrarySheet()
{
    ScanImportSheet::present(this);
}

void FrequencyHubSpectrumView::showExternalSheet()
{
    ExternalDevicesSheet::present(this);
}

void FrequencyHubSpectrumView::showEvent(QShowEvent* event)
{
    m_model->appear();
    m_tick->start(kHubTickMs);
    QWidget::showEvent(event);
}

void FrequencyHubSpectrumView::hideEvent(QHideEvent* event)
{
    m_tick->stop();
    QWidget::hideEvent(event);
}
