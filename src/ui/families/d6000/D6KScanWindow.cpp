/*
 * Follows the scan that the shared D6000Manager runs and draws it beside a finished result, owning
 * neither. The signals connected in the constructor lead to sync(), which reads the manager, the
 * settings and the tabs afresh and sets the changing widgets from them. Results are remembered by
 * id only: m_startedWith is the one that was newest at opening, m_resultId the one to show, and
 * shownResult() looks up the data when it is needed. Saving works on a copy taken before the file
 * panel opens, so later changes in the manager do not reach the file.
 */
#include "ui/families/d6000/D6KScanWindow.h"

#include "coordination/screen/CoordPlanTexts.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/SafeSave.h"
#include "platform/UserDefaults.h"
#include "records/coordination/CoordinatorSettings.h"
#include "shell/AppModel.h"
#include "ui/families/d6000/CoordD6KScanCard.h"
#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

// Widgets first, then the connections, then one sync(): that call uses the labels, buttons and
// chart through their member pointers, so each must exist by then. What is visible or enabled at
// the start is decided there, not here.
D6KScanWindow::D6KScanWindow(StationTabs& tabs, AppModel& app, QWidget* parent)
    : QDialog(parent)
    , m_tabs(tabs)
    , m_app(app)
{
    setObjectName(QStringLiteral("d6kScanWindow"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(L("Digital 6000 skaneering", "Digital 6000 scan"));
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(L("Digital 6000 skaneering", "Digital 6000 scan"), this);
    UIScale::followText(title, 17.0 / 13.0, QFont::Bold);
    header->addWidget(title);
    header->addStretch(1);
    m_stop = new QPushButton(L("Peata", "Stop"), this);
    m_stop->setObjectName(QStringLiteral("stop"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. The other buttons of this window are set the same way.
    m_stop->setAutoDefault(false);
    connect(m_stop, &QPushButton::clicked, this, [] { D6000Manager::shared().scans().stop(); });
    header->addWidget(m_stop);
    column->addLayout(header);

    auto* status = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    status->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    // The line contains the receiver's name; as plain text, characters such as "<" are shown as
    // they are and not read as markup.
    m_status->setTextFormat(Qt::PlainText);
    status->addWidget(m_status, 1);
    column->addLayout(status);

    m_panel = new CoordSpectrumPanel(this);
    m_panel->setPanelHeight(360);
    column->addWidget(m_panel);
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lastMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    UIScale::followText(m_message, UIScale::kCaption);
    m_message->setForegroundRole(QPalette::PlaceholderText);
    bottom->addWidget(m_message, 1);
    m_save = new QPushButton(L("Salvesta CSV…", "Save CSV…"), this);
    m_save->setObjectName(QStringLiteral("saveCSV"));
    m_save->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &D6KScanWindow::saveCSV);
    bottom->addWidget(m_save);
    m_open = new QPushButton(L("Ava Coordinationis →", "Open in Coordination →"), this);
    m_open->setObjectName(QStringLiteral("openCoordination"));
    m_open->setAutoDefault(false);
    ShellTip::set(m_open, L("Avab Frequency Scan vaate ja Coordinationi; see skaneering on seal valitud",
                            "Opens the Frequency Scan view and Coordination; this scan is selected there"));
    connect(m_open, &QPushButton::clicked, this, &D6KScanWindow::openInCoordination);
    bottom->addWidget(m_open);
    m_close = new QPushButton(L("Sulge", "Close"), this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(m_close);
    column->addLayout(bottom);

    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 10));
        setMinimumSize(UIScale::px(this, 900), UIScale::px(this, 560));
    });
    resize(UIScale::px(this, 1100), UIScale::px(this, 600));

    D6000Manager& d6k = D6000Manager::shared();
    if (!d6k.scans().results().isEmpty())
        m_startedWith = d6k.scans().results().first().id;
    // Captured by value in a mutable lambda, so the handler keeps its own copy between calls. It
    // tells a new first result from a signal that left the first one as it was.
    std::optional<QString> newest = m_startedWith;
    connect(&d6k, &D6000Manager::scanResultsChanged, this, [this, newest]() mutable {
        const QList<D6KScanResult>& results = D6000Manager::shared().scans().results();
        const std::optional<QString> first =
            results.isEmpty() ? std::nullopt : std::optional(results.first().id);
        if (first == newest)
            return;
        newest = first;
        // With A newest at opening, a finished B becomes first and is shown. If B is then removed
        // and A is first again, m_resultId stays B, the lookup finds nothing and the window shows
        // no result instead of the old A.
        if (first && first != m_startedWith)
            m_resultId = first;
        sync();
    });
    connect(&d6k, &D6000Manager::scanStateChanged, this, &D6KScanWindow::sync);
    connect(&d6k, &D6000Manager::receiversChanged, this, &D6KScanWindow::sync);
    connect(&d6k, &D6000Manager::lastMessageChanged, this, &D6KScanWindow::sync);
    connect(&m_tabs, &StationTabs::stationsChanged, this, &D6KScanWindow::sync);
    connect(&m_tabs, &StationTabs::activeIdChanged, this, &D6KScanWindow::sync);
    if (const ReadTab active = m_tabs.activeTab())
        StationChanges::hear(*active.read, StationFact::State, this, [this] { sync(); });
    sync();
}

D6KScanWindow* D6KScanWindow::present(StationTabs& tabs, AppModel& app, QWidget* host)
{
    auto* window = new D6KScanWindow(tabs, app);
    window->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(window, true);
    SheetOverlay::present(window, host);
    SheetRenewal::follow(
        window,
        [window, tabs = &tabs, app = &app, host = QPointer<QWidget>(host)]() -> QDialog* {
            // The host is held through a QPointer and may be gone when the window is to be made
            // again; then there is nothing to lie over and no new window. The tabs and the model
            // are plain pointers and must outlive the window.
            if (!host)
                return nullptr;
            D6KScanWindow* next = present(*tabs, *app, host);
            // The new window's constructor took the present newest result as its starting point
            // and knows no result to show. Both ids are therefore carried over, and sync() runs
            // again because the constructor's own call came before them.
            next->m_startedWith = window->m_startedWith;
            next->m_resultId = window->m_resultId;
            next->sync();
            return next;
        },
        [](QDialog*) {});
    return window;
}

// Returns a copy, looked up by id on each call. Empty both before any result has come and after
// the manager has dropped the one that was shown; sync() then disables saving and opening.
std::optional<D6KScanResult> D6KScanWindow::shownResult() const
{
    if (!m_resultId)
        return std::nullopt;
    for (const D6KScanResult& r : D6000Manager::shared().scans().results()) {
        if (r.id == *m_resultId)
            return r;
    }
    return std::nullopt;
}

QList<CoordCarrierMark> D6KScanWindow::carrierMarks()
{
    QList<CoordCarrierMark> marks;
    const QColor colour = FamilyRegistry::shared().descriptor(OtherSystemKind::d6000)->carrierColor();
    for (const D6KStripItem& item : D6000Manager::shared().strips().stripItems()) {
        // A channel whose carrier is not known has no place on the chart, and the dereference
        // below relies on this check.
        if (!item.channel.carrierKHz)
            continue;
        const QString name = item.channel.name.trimmed();
        marks.append({item.channel.id,
                      name.isEmpty() ? QStringLiteral("CH ") + QString::number(item.channel.index) : name,
                      *item.channel.carrierKHz, std::nullopt, colour, QStringLiteral("d6000")});
    }
    return marks;
}

KHzRange D6KScanWindow::fullRange() const
{
    if (const auto live = D6000Manager::shared().scans().liveRangeKHz())
        return {live->first, live->second};
    if (const std::optional<D6KScanResult> r = shownResult()) {
        // The first and last points stand for the ends, so the range is used only when they
        // ascend. An empty result or one with a single point falls through to the fixed range and
        // never gives a chart of zero width.
        if (!r->points.isEmpty() && r->points.first().kHz < r->points.last().kHz)
            return {r->points.first().kHz, r->points.last().kHz};
    }
    return {470000, 698000};
}

QString D6KScanWindow::proposedFileName(const D6KScanResult& result)
{
    QString name = result.receiverName;
    name.replace(u' ', u'_');
    return CoordPlanTexts::cleanFileName(QStringLiteral("D6000_scan_") + name + QStringLiteral(".csv"));
}

QString D6KScanWindow::csv(const D6KScanResult& result)
{
    QStringList lines{QStringLiteral("Frequency/MHz,Level/dBm")};
    // asprintf() writes a decimal point whatever the language, so the comma only separates the
    // columns. A point at 470025 kHz with -87.5 dBm becomes "470.025,-87.5". The lines are joined,
    // so no line break follows the last one.
    for (const ScanPoint& p : result.points)
        lines << QString::asprintf("%.3f,%.1f", double(p.kHz) / 1000.0, p.dBm);
    return lines.join(u'\n');
}

void D6KScanWindow::saveCSV()
{
    const std::optional<D6KScanResult> r = shownResult();
    if (!r)
        return;
    // The result as it was asked about: the window may show another once the panel closes.
    FilePanel::open(
        this,
        [proposed = proposedFileName(*r)] {
            return FilePanel{
                FilePanel::Kind::save, QString(), {L("CSV-fail (*.csv)", "CSV file (*.csv)")}, {}, proposed};
        },
        [bytes = csv(*r).toUtf8()](D6KScanWindow&, const QStringList& files) {
            // No file was chosen: nothing is written and no message appears.
            if (files.isEmpty())
                return;
            if (const auto written = SafeSave::write(files.first(), bytes); !written)
                ToastCenter::shared().show(L("CSV salvestamine ebaõnnestus: ", "Saving the CSV failed: ") +
                                           written.error());
        });
}

bool D6KScanWindow::offersCoordination() const
{
    const ReadTab active = m_tabs.activeTab();
    // The order matters: the tab's pointers are followed only once an active tab is known to
    // exist.
    return active && !StationIdentity::isOffline(*active.read) &&
           active.connection->state().kind() == StationState::ConnectionState::connected;
}

void D6KScanWindow::openInCoordination()
{
    // Stored before the section changes, so the flag is already there when the scan section comes
    // up. accept() comes last, as it closes the window and, with delete-on-close set by present(),
    // ends its life.
    UserDefaults::standard().set(QStringLiteral("openCoordination"), true);
    m_app.setSection(AppSection::scan);
    accept();
}

// Sets each changing part from the present state and can be called at any time, in any order of
// signals. A running scan takes precedence in the status line, while an earlier result stays on
// the chart beneath the live points.
void D6KScanWindow::sync()
{
    const D6000Manager& d6k = D6000Manager::shared();
    const bool scanning = d6k.scans().receiverId().has_value();
    const std::optional<D6KScanResult> r = shownResult();
    m_stop->setVisible(scanning);
    m_progress->setVisible(scanning);
    if (scanning) {
        // The bar counts in thousandths: 0.4567 gives 457. A missing progress counts as 0, and the
        // clamp keeps values outside 0 to 1 within the bar's range.
        m_progress->setValue(
            int(std::lround(std::clamp(d6k.scans().progress().value_or(0.0), 0.0, 1.0) * 1000)));
        m_status->setText(CoordD6KScanCard::scanningText());
        m_status->setForegroundRole(QPalette::WindowText);
    } else if (r) {
        m_status->setText(L("Valmis: ", "Done: ") + r->receiverName + QStringLiteral(" · ") +
                          QString::number(r->points.size()) + L(" punkti · ", " points · ") +
                          QLocale().toString(r->date.toLocalTime().time(), QLocale::ShortFormat));
        m_status->setForegroundRole(QPalette::PlaceholderText);
    } else {
        m_status->clear();
    }

    CoordSpectrumPanel::Inputs in;
    if (r)
        in.points = r->points;
    in.thresholdDBm = CoordinatorSettings::load().thresholdDBm;
    in.carriers = carrierMarks();
    in.fullRange = fullRange();
    if (scanning) {
        std::optional<KHzRange> range;
        if (const auto live = d6k.scans().liveRangeKHz())
            range = KHzRange{live->first, live->second};
        in.live = CoordLiveScan{d6k.scans().livePoints(), range, d6k.scans().livePositionKHz()};
    }
    m_panel->setInputs(in);

    // The manager's last message is held back during a scan and returns with the first sync()
    // after it.
    const bool showMessage = d6k.lastMessage() && !scanning;
    m_message->setText(showMessage ? *d6k.lastMessage() : QString());
    m_save->setEnabled(r.has_value());
    // Two separate conditions: the station decides whether the button is there at all, the result
    // whether it can be pressed.
    m_open->setVisible(offersCoordination());
    m_open->setEnabled(r.has_value());
    ShellTip::set(m_close, scanning ? L("Skaneerimine jätkub taustal", "The scan continues in the background")
                                    : QString());
}
