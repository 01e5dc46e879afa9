#include "ui/frequency/scans/FrequencyScanView.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/rfplanning/TVChannel.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/ScanRFDrafts.h"
#include "coordination/scans/ScanZoomTexts.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/frequency/hub/HubLibraryBar.h"
#include "ui/frequency/scans/ScanChart.h"
#include "ui/frequency/scans/ScanImportSheet.h"
#include "ui/frequency/scans/ScanLegend.h"
#include "ui/frequency/scans/ScanToolbar.h"
#include "ui/frequency/scans/ZoomableSpectrum.h"
#include "ui/kit/chrome/PageScroll.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

/// The round colour dot of the footer's verdict legend.
class ScanLegendDot : public QWidget
{
public:
    ScanLegendDot(QColor color, QWidget* parent)
        : QWidget(parent)
        , m_color(std::move(color))
    {
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 8), UIScale::px(this, 8)); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

/// The library row's strip of trace chips: as wide as its chips where the
/// row has room, narrower where not (scrolled sideways, without bars), so
/// many chips never widen the page.
class ScanChipStrip : public QScrollArea
{
public:
    explicit ScanChipStrip(QWidget* parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
    }
    [[nodiscard]] QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

/// A note over the chart in the tip colours. It paints its own box: style
/// sheets know no tip roles, and a box of the palette's colours follows a
/// live change between light and dark.
class ScanNoteBox final : public QLabel
{
public:
    ScanNoteBox(QWidget* parent, double radiusPt, double marginPt)
        : QLabel(parent)
        , m_radiusPt(radiusPt)
    {
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAlignment(Qt::AlignCenter);
        setForegroundRole(QPalette::ToolTipText);
        // The 1-pixel border lies inside the margin.
        UIScale::track(this, [this, marginPt] { setMargin(UIScale::px(this, marginPt) + 1); });
        hide();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(palette().color(QPalette::Mid), 1));
            p.setBrush(palette().color(QPalette::ToolTipBase));
            const double r = UIScale::px(this, m_radiusPt);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
        }
        QLabel::paintEvent(event);
    }

private:
    double m_radiusPt;
};

} // namespace

// ---- chart area -------------------------------------------------------------------------------------------

FrequencyScanChartArea::FrequencyScanChartArea(FrequencyScanModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_spectrum = new ZoomableSpectrum(QString::fromLatin1(kGateId), m_model.zoom(), this);
    layout->addWidget(m_spectrum);
    m_spectrum->setTips(&ScanZoomTexts::tips);
    m_spectrum->setInfo([this](double mhz, double tolerance) { return m_model.hoverInfo(mhz, tolerance); });
    m_spectrum->setBuilder([this](double lowMHz, double highMHz) {
        ScanChartInput in = m_model.chartInput();
        in.minMHz = lowMHz;
        in.maxMHz = highMHz;
        return in;
    });
    m_status = new ScanNoteBox(m_spectrum->chart(), 8, 12);
    m_spectrum->chart()->installEventFilter(this);
    // The chart itself, under the zoom bar, keeps its least height; the page scrolls around it.
    UIScale::track(this, [this] { m_spectrum->chart()->setMinimumHeight(UIScale::px(this, 380)); });
    ShellTip::set(m_spectrum->chart(), FrequencyScanView::chartTip());
    connect(&m_model, &FrequencyScanModel::changed, this, &FrequencyScanChartArea::sync);
    sync();
}

ScanChart* FrequencyScanChartArea::chart() const
{
    return m_spectrum->chart();
}

void FrequencyScanChartArea::sync()
{
    QList<double> marks;
    if (StationRead* store = m_model.store()) {
        for (const RFChannel& c : store->rfChannels()) {
            if (const std::optional<double> f = c.frequencyMHz())
                marks.append(*f);
        }
    }
    m_spectrum->setMarkers(marks);
    m_spectrum->rebuild();
    const std::optional<QString> status = m_model.statusMessage();
    m_status->setVisible(status.has_value());
    if (status)
        m_status->setText(*status);
    placeStatus();
}

void FrequencyScanChartArea::placeStatus()
{
    // Centred over the plot and no wider than it, so the level scale beside
    // it stays in view; a status longer than that wraps.
    const QRectF plot = m_spectrum->chart()->plot();
    m_status->setWordWrap(false);
    const int natural = m_status->sizeHint().width();
    const int width = std::max(1, std::min(natural, int(plot.width()) - 2 * UIScale::px(this, 12)));
    m_status->setWordWrap(width < natural);
    m_status->resize(width, m_status->heightForWidth(width) > 0 ? m_status->heightForWidth(width)
                                                                : m_status->sizeHint().height());
    m_status->move(int(plot.center().x()) - m_status->width() / 2,
                   int(plot.center().y()) - m_status->height() / 2);
    m_status->raise();
}

void FrequencyScanChartArea::hoverAt(std::optional<QPointF> position)
{
    if (position)
        m_spectrum->hoverAt(*position);
    else
        m_spectrum->hoverAt(std::optional<double>());
}

bool FrequencyScanChartArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_spectrum->chart() && event->type() == QEvent::Resize)
        placeStatus();
    return QWidget::eventFilter(watched, event);
}

// ---- page
// ------------------------------------------------------------------------------------------------------

FrequencyScanView::FrequencyScanView(WriteTab tab, StationTabs& tabs, QWidget* parent)
    : QWidget(parent)
    , m_model(new FrequencyScanModel(std::move(tab), &tabs, this))
    , m_tabs(tabs)
{
    // At small windows (or large interface scales) the rows and the chart's
    // least height outgrow the column: the page scrolls up and down rather
    // than pushing its rows into each other.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    frame->addWidget(PageScroll::vertical(content, this));
    auto* page = new QVBoxLayout(content);
    page->setAlignment(Qt::AlignTop);
    UIScale::track(this, [this, page] {
        const int m = UIScale::px(this, 20);
        page->setContentsMargins(m, m, m, m);
        page->setSpacing(UIScale::px(this, 12));
        if (m_traceChips)
            rebuildTraceChips();
    });

    m_header = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    UIScale::track(m_title, [this] { m_title->setFont(UIScale::font(m_title, 17, QFont::Bold)); });
    m_header->addWidget(m_title);
    m_conflict = new QToolButton(this);
    m_conflict->setAutoRaise(true);
    m_conflict->setFocusPolicy(Qt::NoFocus);
    m_conflict->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    UIScale::track(m_conflict, [this] {
        m_conflict->setFont(UIScale::textFont(m_conflict, 12.0 / 13.0, QFont::Bold) /* callout */);
        QPalette palette = m_conflict->palette();
        palette.setColor(QPalette::ButtonText, KitColors::red());
        m_conflict->setPalette(palette);
        const int icon = UIScale::px(m_conflict, 13);
        m_conflict->setIconSize(QSize(icon, icon));
        m_conflict->setIcon(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle.fill"),
                                              KitColors::red(), icon, m_conflict->devicePixelRatioF()));
    });
    m_conflict->hide();
    m_header->addWidget(m_conflict);
    m_header->addStretch(1);
    page->addLayout(m_header);

    m_toolbar = new ScanToolbar(*m_model, this);
    page->addWidget(m_toolbar);
    m_model->setSaveChooser([view = QPointer<FrequencyScanView>(this)](
                                const QString& proposed, std::function<void(const QString&)> chosen) {
        if (!view)
            return;
        FilePanel::open(
            view.data(),
            [path = QDir::home().filePath(proposed)] {
                return FilePanel{FilePanel::Kind::save, QString(), {QStringLiteral("CSV (*.csv)")}, {}, path};
            },
            [chosen = std::move(chosen)](FrequencyScanView&, const QStringList& files) {
                chosen(files.value(0));
            });
    });

    // The library row: the scans menu, saving the sweep, importing, a chip
    // per extra trace and the coordination sheet.
    auto* library = new QHBoxLayout;
    HubLibraryBar::Source source;
    source.shownTraces = [this] { return m_model->visibleTraces().size(); };
    source.deviceScansListed = [this] {
        return !(m_model->store() && StationIdentity::isOffline(*m_model->store()));
    };
    source.deviceScans = [] { return HubSpectrumModel::Sources::standard().d6kScans(); };
    source.shownDeviceScans = [this] { return m_model->shownD6K(); };
    source.setDeviceScanShown = [this](const QString& id, bool shown) { m_model->setD6KShown(id, shown); };
    source.importFailed = [writes = QPointer<StationWrites>(m_model->writes())](const QStringList& failures) {
        if (writes)
            writes->path().setLastError(failures.join(u'\n'));
    };
    source.importTip =
        L("Impordi skaneering CSV/TXT failist (Wireless Workbench, Sennheiser WSM, RF Explorer, "
          "selle programmi Save .csv)",
          "Import a scan from a CSV/TXT file (Wireless Workbench, Sennheiser WSM, RF Explorer, "
          "this app's Save .csv)");
    m_libraryBar = new HubLibraryBar(
        std::move(source), m_model, &FrequencyScanModel::changed, [this] { openLibrary(); }, this);
    library->addWidget(m_libraryBar);
    m_saveToLibrary = new QPushButton(L("Salvesta teeki", "Save to library"), this);
    connect(m_saveToLibrary, &QPushButton::clicked, this, [this] { m_model->saveToLibrary(); });
    static_cast<QHBoxLayout*>(m_libraryBar->layout())->insertWidget(1, m_saveToLibrary);
    auto* chips = new QWidget;
    m_traceChips = new QHBoxLayout(chips);
    m_traceChips->setContentsMargins(0, 0, 0, 0);
    m_chipStrip = new ScanChipStrip(this);
    m_chipStrip->setWidget(chips);
    m_chipStrip->hide();
    library->addWidget(m_chipStrip);
    m_coordinate = new QPushButton(L("Koordineeri…", "Coordinate…"), this);
    ShellTip::set(m_coordinate,
                  L("Arvutab PSM 1000 ja Digital 6000 sagedused Zadezavu RF-kanalite, litsentsi ja "
                    "skaneeringute järgi (IMD kontroll)",
                    "Calculates PSM 1000 and Digital 6000 frequencies around the Zadezavu RF "
                    "Channels, licence and scans (IMD check)"));
    connect(m_coordinate, &QPushButton::clicked, this, &FrequencyScanView::openCoordination);
    library->addWidget(m_coordinate);
    library->addStretch(1);
    page->addLayout(library);

    page->addWidget(new ScanLegend(*m_model, this));

    m_area = new FrequencyScanChartArea(*m_model, this);
    page->addWidget(m_area, 1);

    // The draft editor; without one, the channels' frequencies as a row.
    m_channels = new QHBoxLayout;
    page->addLayout(m_channels);
    buildEditor();

    auto* footer = new QHBoxLayout;
    auto* help = new QLabel(helpText(), this);
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    UIScale::followText(help, UIScale::kCaption);
    help->setForegroundRole(QPalette::PlaceholderText);
    footer->addWidget(help, 1);
    for (const double dBm : {-100.0, -80.0, -60.0}) {
        const TVChannel::Verdict v = TVChannel::verdict(dBm);
        auto* item = new QHBoxLayout;
        // The gap before each item is its left margin, so it follows the scale.
        UIScale::track(help, [help, item] {
            item->setContentsMargins(UIScale::px(help, 10), 0, 0, 0);
            item->setSpacing(UIScale::px(help, 4));
        });
        item->addWidget(new ScanLegendDot(v.color, this));
        auto* word = new QLabel(v.text, this);
        UIScale::followText(word, UIScale::kCaption);
        word->setForegroundRole(QPalette::PlaceholderText);
        item->addWidget(word);
        footer->addLayout(item);
    }
    page->addLayout(footer);

    connect(m_model, &FrequencyScanModel::changed, this, &FrequencyScanView::sync);
    connect(m_model, &FrequencyScanModel::coordinationRequested, this, &FrequencyScanView::openCoordination);
    sync();
    keepDrafts();
}

void FrequencyScanView::keepDrafts()
{
    // A switch that makes the window anew keeps the channel frequencies
    // being tried out, not yet sent.
    const StationRead* station = m_model->store();
    if (!station)
        return;
    static const QString name = QStringLiteral("drafts");
    const KeptWork::Key key{KeptWork::Page::stationScan, StationIdentity::id(*station).toString()};
    const KeptWork::Handed handed = KeptWork::take(key);
    KeptWork::offer(this, key, nullptr, [this] {
        QVariantMap drafts;
        const QMap<qint64, double>& now = m_model->drafts().drafts();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            drafts.insert(QString::number(it.key()), it.value());
        return QVariantMap{{name, drafts}};
    });
    QMap<qint64, double> drafts;
    const QVariantMap kept = handed.state.value(name).toMap();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        drafts.insert(it.key().toLongLong(), it.value().toDouble());
    if (!drafts.isEmpty())
        m_model->drafts().restore(drafts);
    KeptWork::restoreView(this, handed);
}

FrequencyScanView::~FrequencyScanView()
{
    m_model->disappear();
}

QString FrequencyScanView::helpText()
{
    const QString ctrl = KeyNames::control();
    const QString alt = KeyNames::alt();
    return L(
        QStringLiteral("Lohista graafikul vahemiku suumimiseks · G / H või ") + ctrl +
            QStringLiteral(" + kerimine = suum · ") + alt +
            QStringLiteral(" + lohista, keskmise nupuga lohistamine või kahe sõrmega külgsuunas = nihuta · "
                           "topeltklõps või ") +
            ctrl + QStringLiteral("0 = Default"),
        QStringLiteral("Drag on the chart to zoom into a range · G / H or ") + ctrl +
            QStringLiteral(" + scroll = zoom · ") + alt +
            QStringLiteral(
                " + drag, middle-button drag or two-finger sideways scroll = pan · double-click or ") +
            ctrl + QStringLiteral("0 = Default"));
}

QString FrequencyScanView::chartTip()
{
    const QString ctrl = KeyNames::control();
    const QString alt = KeyNames::alt();
    return L(
        QStringLiteral("Lohista = vali suumitav sagedusvahemik · ") + alt +
            QStringLiteral(
                " + lohista, keskmise nupuga lohistamine või kahe sõrmega külgsuunas kerimine = nihuta · "
                "näpistus või ") +
            ctrl +
            QStringLiteral(" + kerimine = suumi kursori ümber · G = välja, H = sisse · topeltklõps või ") +
            ctrl + QStringLiteral("0 = Default (kogu vahemik)"),
        QStringLiteral("Drag = select a frequency range to zoom into · ") + alt +
            QStringLiteral(" + drag, middle-button drag or two-finger horizontal scroll = pan · pinch or ") +
            ctrl +
            QStringLiteral(" + scroll = zoom around the pointer · G = out, H = in · double-click or ") +
            ctrl + QStringLiteral("0 = Default (full range)"));
}

void FrequencyScanView::sync()
{
    m_title->setText(m_model->title());
    m_coordinate->setVisible(!(m_model->store() && StationIdentity::isOffline(*m_model->store())));
    rebuildTag();
    rebuildChannels();
    const bool sweep = m_model->hasSweep();
    m_saveToLibrary->setEnabled(sweep);
    ShellTip::set(
        m_saveToLibrary,
        sweep ? L("Salvestab praeguse skaneeringu (Peak) skaneeringute teeki – seda saab hiljem graafikul "
                  "näidata ja koordineerimisel kasutada",
                  "Saves the current scan (Peak) to the scan library – it can later be shown on the chart "
                  "and used for coordination")
              : L("Mõõtmisi pole veel – salvestada pole midagi", "No measurements yet – nothing to save"));
    rebuildTraceChips();
    const QString conflict = m_model->conflictWarning();
    m_conflict->setVisible(!conflict.isEmpty());
    m_conflict->setText(conflict);
    ShellTip::set(m_conflict, conflict.isEmpty() ? QString() : m_model->conflictWarningTip());
}

void FrequencyScanView::rebuildTraceChips()
{
    const QList<ScanTrace>& traces = m_model->visibleTraces();
    QStringList ids;
    for (const ScanTrace& t : traces)
        ids << t.id + u'|' + t.name + u'|' + t.color.name();
    ids << QString::number(UIScale::px(this, 100)) +
               L(" on graafikul", " is on the chart"); // scale, language
    if (ids == m_traceChipIds)
        return;
    m_traceChipIds = ids;
    // Later: a chip's own click rebuilds the row.
    while (QLayoutItem* item = m_traceChips->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const ScanTrace& t : traces) {
        auto* chip = new QToolButton(this);
        chip->setText(t.name);
        QColor back = t.color;
        back.setAlphaF(0.12f);
        QColor edge = t.color;
        edge.setAlphaF(0.6f);
        UIScale::track(chip, [chip, back, edge, color = t.color] {
            chip->setFont(UIScale::textFont(chip, UIScale::kCaption));
            chip->setStyleSheet(
                QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-left: %3px solid "
                               "%4; border-radius: %5px; padding: %6px %7px; }")
                    .arg(back.name(QColor::HexArgb), edge.name(QColor::HexArgb))
                    .arg(UIScale::px(chip, 2))
                    .arg(color.name())
                    .arg(UIScale::px(chip, 9))
                    .arg(UIScale::px(chip, 2))
                    .arg(UIScale::px(chip, 6)));
        });
        ShellTip::set(chip, t.name + L(" on graafikul – klõps peidab", " is on the chart – click to hide"));
        const QString id = t.id;
        connect(chip, &QToolButton::clicked, this, [this, id] {
            if (id.startsWith(QLatin1String("lib:")))
                ScanLibrary::shared().setVisible(QUuid::fromString(id.mid(4)), false);
            else if (id.startsWith(QLatin1String("d6k:")))
                m_model->setD6KShown(id.mid(4), false);
        });
        m_traceChips->addWidget(chip);
    }
    m_traceChips->setSpacing(UIScale::px(this, 6));
    m_chipStrip->setVisible(!traces.isEmpty());
    m_chipStrip->updateGeometry();
}

void FrequencyScanView::rebuildTag()
{
    const bool wanted = m_model->scanning() && ShellSlots::shared().scanningTag;
    const QString antenna = m_model->antennaId();
    if (m_tag && (!wanted || antenna != m_tagAntenna)) {
        delete m_tag;
        m_tag = nullptr;
    }
    if (wanted && !m_tag) {
        m_tag = ShellSlots::shared().scanningTag(m_model->store(), antenna, this);
        m_tagAntenna = antenna;
        m_header->insertWidget(1, m_tag);
    }
}

void FrequencyScanView::buildEditor()
{
    const ShellSlots::DraftEditorFactory& factory = ShellSlots::shared().rfDraftEditor;
    if (!factory || !m_model->store())
        return;
    m_editor = factory(*m_model, this);
    m_channels->addWidget(m_editor);
    m_channels->addStretch(1);
}

void FrequencyScanView::rebuildChannels()
{
    if (m_editor)
        return;
    QStringList texts;
    if (StationRead* store = m_model->store()) {
        for (const RFChannel& c : store->rfChannels()) {
            if (const std::optional<double> f = c.frequencyMHz())
                texts.append(QStringLiteral("RF ") + QString::number(c.id + 1) + QStringLiteral(" · ") +
                             RFPlanning::decimalText(*f, 3) + QStringLiteral(" MHz"));
        }
    }
    QStringList shown;
    for (int i = 0; i < m_channels->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(m_channels->itemAt(i)->widget()))
            shown.append(label->text());
    }
    if (shown == texts)
        return;
    while (QLayoutItem* item = m_channels->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& text : texts) {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        UIScale::followText(label, UIScale::kCaption);
        m_channels->addWidget(label);
    }
    m_channels->addStretch(1);
}

void FrequencyScanView::present(QDialog* sheet)
{
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window());
}

void FrequencyScanView::openLibrary()
{
    ScanImportSheet::present(this);
}

void FrequencyScanView::openCoordination()
{
    if (m_coordinationSheet)
        return;
    QDialog* sheet = CoordinationView::sheet(m_model->tab().reading(), m_tabs, m_model->currentScanPoints(),
                                             m_model->coordinationScanName(), window());
    m_coordinationSheet = sheet;
    present(sheet);
}

void FrequencyScanView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->appear();
}

void FrequencyScanView::hideEvent(QHideEvent* event)
{
    m_model->disappear();
    QWidget::hideEvent(event);
}

QList<QToolButton*> FrequencyScanView::traceChips() const
{
    QList<QToolButton*> out;
    for (int i = 0; i < m_traceChips->count(); ++i) {
        if (auto* chip = qobject_cast<QToolButton*>(m_traceChips->itemAt(i)->widget()))
            out.append(chip);
    }
    return out;
}
