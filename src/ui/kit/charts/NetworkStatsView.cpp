/*
 * Shows network load as a scrolling page of summary rows, three charts, a table of targets and a
 * list of station ports. The constructor builds the fixed frame once, with empty titles and grids;
 * refresh() then fills it, and runs again on either statistics signal and when setStation() gets a
 * different station. The charts stay and are given new points, while the rows of the three grids
 * are deleted and made anew on each pass that shows them. The stored station decides whether the
 * response time, its chart and the ports appear.
 */
#include "ui/kit/charts/NetworkStatsView.h"

#include "foundation/net/NetworkStats.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "ui/kit/charts/TimeLineChart.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Factors for the relative text sizes used below, where 1.0 is the size of the section titles:
// 15/13 is about 1.15 times that and 10/13 about 0.77.
constexpr double kTitle3 = 15.0 / 13.0;
constexpr double kCaption = 10.0 / 13.0;

QString tip(const QString& text)
{
    return KitLook::shownTip(text);
}

// Plain format matters because QLabel by default guesses whether a text is rich: a target or port
// name that contains tags would be laid out as markup instead of being shown as it is.
QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont digits(const QWidget* w, double relative, QFont::Weight weight = QFont::Normal)
{
    return KitText::steadyDigits(UIScale::textFont(w, relative, weight));
}

// Empties a grid for refilling. takeAt() only unhooks the item, so the widget has to be deleted
// too or the old labels would stay visible under the new ones. The widget goes first, since it is
// reached through the item. Deletion is immediate, so no pointer to a cell may be kept from one
// refresh to the next. Column stretches set on the grid survive.
void clearGrid(QGridLayout* grid)
{
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

/// A grid's two spacings in points at the owner's scale, for as long as the grid lives.
void trackGrid(QWidget* owner, QGridLayout* grid, double across, double down)
{
    UIScale::track(grid, owner, [owner, grid, across, down] {
        grid->setHorizontalSpacing(UIScale::px(owner, across));
        grid->setVerticalSpacing(UIScale::px(owner, down));
    });
}

/// The round status dot of a port.
class Dot final : public QWidget
{
public:
    // The colour is fixed for the dot's life; a port whose link changes gets a new dot when
    // refreshPorts() rebuilds its rows.
    Dot(QColor color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        UIScale::track(this, "size", [this] { setFixedSize(UIScale::px(this, 8), UIScale::px(this, 8)); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without a pen the disc has no outline, and its fill reaches the edges of the widget.
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

} // namespace

NetworkStatsView::NetworkStatsView(NetworkStats& stats, QWidget* parent)
    : QScrollArea(parent)
    , m_stats(stats)
{
    UIScale::track(this, "size", [this] { setFixedSize(UIScale::px(this, 520), UIScale::px(this, 640)); });
    // The page follows the viewport's width, as there is no horizontal bar to reach anything
    // beyond it; only its height may exceed the view.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the room for the page constant when the latency or ports
    // block appears or goes and the page's height changes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_page = new QWidget;
    auto* column = new QVBoxLayout(m_page);
    UIScale::trackLayout(this, column, 14, QMarginsF(16, 16, 16, 16));

    m_title = plain({}, m_page);
    UIScale::followText(m_title, kTitle3, QFont::Bold);
    column->addWidget(m_title);

    m_summaryBox = new QWidget(m_page);
    m_summary = new QGridLayout(m_summaryBox);
    m_summary->setContentsMargins(0, 0, 0, 0);
    trackGrid(this, m_summary, 12, 5);
    column->addWidget(m_summaryBox);

    auto* divider = new QFrame(m_page);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QString());
    column->addWidget(divider);

    // The charts start without a parent; chartBlock() puts each into a block's layout, which hands
    // it to that block. All three are made here, but the latency chart joins the column only after
    // the targets table, because the order of the addWidget() calls is the order on the page.
    m_ifChart = new TimeLineChart;
    m_ifChart->setPlotHeight(110);
    m_appChart = new TimeLineChart;
    m_appChart->setPlotHeight(130);
    m_latencyChart = new TimeLineChart;
    m_latencyChart->setPlotHeight(100);
    m_latencyChart->setShowSymbols(true);
    m_ifBlock = chartBlock(m_ifChart, m_ifTitle);
    m_appBlock = chartBlock(m_appChart, m_appTitle);
    column->addWidget(m_ifBlock);
    column->addWidget(m_appBlock);

    // This box is not kept in a member; refreshTargets() finds it again as the grid's parent
    // widget. The same holds for the box of the ports grid.
    auto* targetsBox = new QWidget(m_page);
    m_targets = new QGridLayout(targetsBox);
    m_targets->setContentsMargins(0, 0, 0, 0);
    trackGrid(this, m_targets, 12, 3);
    column->addWidget(targetsBox);

    m_latencyBlock = chartBlock(m_latencyChart, m_latencyTitle);
    column->addWidget(m_latencyBlock);

    m_portsBox = new QWidget(m_page);
    auto* portsColumn = new QVBoxLayout(m_portsBox);
    portsColumn->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, portsColumn, 6);
    m_portsTitle = plain({}, m_portsBox);
    UIScale::followText(m_portsTitle, 1.0, QFont::Bold);
    portsColumn->addWidget(m_portsTitle);
    auto* portsGrid = new QWidget(m_portsBox);
    m_ports = new QGridLayout(portsGrid);
    m_ports->setContentsMargins(0, 0, 0, 0);
    trackGrid(this, m_ports, 12, 4);
    portsColumn->addWidget(portsGrid);
    column->addWidget(m_portsBox);
    // Takes the height left over when the blocks are shorter than the view, so that they stay
    // together at the top.
    column->addStretch(1);

    // The scroll area owns the page from here on, and with it everything built above.
    setWidget(m_page);
    // Both signals lead to the same full rebuild, which adds nothing to earlier results, so two in
    // a row only cost time.
    connect(&m_stats, &NetworkStats::updated, this, &NetworkStatsView::refresh);
    connect(&m_stats, &NetworkStats::lastLatencyChanged, this, &NetworkStatsView::refresh);
    // Must come last: refresh() uses the titles, charts, blocks and grids without checking them
    // for null.
    refresh();
}

// Wraps a chart and a bold title above it in one widget, so that hiding the block or setting its
// tooltip covers both. The title comes back through the reference, which sets the caller's member;
// its text stays empty until refresh(). m_page must exist already.
QWidget* NetworkStatsView::chartBlock(TimeLineChart* chart, QLabel*& title)
{
    auto* block = new QWidget(m_page);
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, col, 4);
    title = plain({}, block);
    UIScale::followText(title, 1.0, QFont::Bold);
    col->addWidget(title);
    col->addWidget(chart);
    return block;
}

void NetworkStatsView::setStation(const NetworkStationInfo& station)
{
    // An unchanged station costs no rebuild. A changed one is stored before refresh(), because the
    // summary, the latency filter and the ports all read m_station.
    if (station == m_station)
        return;
    m_station = station;
    refresh();
}

bool NetworkStatsView::showsLatencyChart() const
{
    // The same test adds the station rows in refreshSummary(), so the chart and those rows come
    // and go together.
    return NetworkStatsText::showsStationRows(m_station);
}

bool NetworkStatsView::showsPorts() const
{
    return !m_station.ports.isEmpty();
}

QList<std::pair<QString, QString>> NetworkStatsView::summaryRows() const
{
    // A copy of the rows as the last refresh made them, not a new reading of the statistics.
    return m_summaryRows;
}

void NetworkStatsView::refresh()
{
    // The clock is read once and passed to all three charts, so they are drawn for the same
    // moment.
    const QDateTime now = Clock::shared().now();
    m_title->setText(L("Võrgukoormus", "Network load"));
    refreshSummary();

    m_ifTitle->setText(L("Mac-i liides (kB/s)", "Mac interface (kB/s)"));
    m_ifChart->setLabels(QStringLiteral("kB/s"), L("Suund", "Direction"));
    m_ifChart->setPoints(m_stats.ifHistory(), now);
    m_ifBlock->setToolTip(
        tip(L("Mac-i võrguliidese liiklus viimase 10 minuti jooksul: ↓ vastu võetud, ↑ saadetud",
              "Mac network interface traffic over the last 10 minutes: ↓ received, ↑ sent")));

    m_appTitle->setText(
        L("Programmi liiklus sihtide kaupa (kB/s, ↓+↑)", "App traffic per target (kB/s, ↓+↑)"));
    m_appChart->setLabels(QStringLiteral("kB/s"), L("Siht", "Target"));
    m_appChart->setPoints(m_stats.appHistory(), now);
    m_appBlock->setToolTip(
        tip(L("Corvaneth Airi enda päringud ja vastused (sh reaalajas voog) iga seadme või süsteemi kohta",
              "Corvaneth Air's own requests and responses (incl. the live stream) per device or system")));

    refreshTargets();

    m_latencyBlock->setVisible(showsLatencyChart());
    // While the block is hidden its chart keeps its old points; they are replaced in the same pass
    // that shows it again.
    if (showsLatencyChart()) {
        QList<NetPoint> mine;
        // The history can hold several hosts, each point naming its own in `series`; only those of
        // the current station are kept. With points for hosts A, B and A and station A, the chart
        // gets two.
        for (const NetPoint& p : m_stats.latencyHistory()) {
            if (p.series == m_station.host)
                mine << p;
        }
        m_latencyTitle->setText(L("Baasjaama vastamisaeg (ms)", "Base station response time (ms)"));
        m_latencyChart->setLabels(QStringLiteral("ms"), QString());
        m_latencyChart->setPoints(mine, now);
        m_latencyBlock->setToolTip(
            tip(L("Mõõdetakse iga 10 s järel tehtava lühikese päringu järgi; järjekorras ootavad päringud "
                  "võivad aega "
                  "pikendada",
                  "Measured from a short request made every 10 s; queued requests can make it longer")));
    }
    refreshPorts();
}

void NetworkStatsView::refreshSummary()
{
    // The rows are collected as text first and the labels made from that list, so summaryRows()
    // returns exactly what is on screen. There are three rows without station data and six with
    // it.
    m_summaryRows.clear();
    m_summaryRows << std::pair(L("Mac-i liides", "Mac interface"),
                               NetworkStatsText::interfaceText(m_stats.macInterface()));
    m_summaryRows << std::pair(L("Liidese liiklus", "Interface traffic"),
                               NetworkStatsText::ratePair(m_stats.ifDown(), m_stats.ifUp()));
    m_summaryRows << std::pair(L("Programmi liiklus", "App traffic"),
                               NetworkStatsText::ratePair(m_stats.appDown(), m_stats.appUp()));
    if (NetworkStatsText::showsStationRows(m_station)) {
        // The map is held in a local because the iterator below points into it.
        const QMap<QString, double> latest = m_stats.lastLatency();
        const auto it = latest.constFind(m_station.host);
        // A host without a measurement is passed on as nullopt, which keeps it apart from a
        // response time of 0 ms.
        m_summaryRows << std::pair(
            L("Baasjaama vastamisaeg", "Base station response"),
            NetworkStatsText::milliseconds(it == latest.constEnd() ? std::nullopt : std::optional(*it)));
        m_summaryRows << std::pair(
            L("Uuesti ühendamisi", "Reconnects"),
            QString::number(NetworkStatsText::reconnects(m_stats.streamOpenCount(m_station.host))));
        m_summaryRows << std::pair(L("Ebaõnnestunud päringuid", "Failed requests"),
                                   QString::number(m_stats.failureCount(m_station.host)));
    }
    clearGrid(m_summary);
    int row = 0;
    for (const auto& [label, value] : std::as_const(m_summaryRows)) {
        auto* l = plain(label, m_summaryBox);
        KitLook::followInk(l, KitColors::secondary);
        auto* v = plain(value, m_summaryBox);
        v->setFont(digits(this, 1.0));
        m_summary->addWidget(l, row, 0, Qt::AlignLeft);
        m_summary->addWidget(v, row, 1, Qt::AlignLeft);
        ++row;
    }
    // Column 2 holds nothing and takes all the spare width, so labels and values stay side by side
    // at the left.
    m_summary->setColumnStretch(2, 1);
    m_summaryBox->setToolTip(tip(L(
        "Liidese liiklus on kogu Mac-i liiklus selles võrguliideses (ka teised programmid); programmi "
        "liiklus on "
        "ainult Corvaneth Airi päringud ja vastused",
        "Interface traffic is all traffic of the Mac on that interface (other apps too); app traffic is only "
        "Corvaneth Air's own requests and responses")));
}

void NetworkStatsView::refreshTargets()
{
    clearGrid(m_targets);
    QWidget* box = m_targets->parentWidget();
    const QStringList headers{L("Siht", "Target"), QStringLiteral("↓"), QStringLiteral("↑"),
                              L("Kokku", "Total")};
    for (int c = 0; c < headers.size(); ++c) {
        auto* h = plain(headers[c], box);
        h->setFont(UIScale::textFont(this, kCaption, QFont::Bold));
        m_targets->addWidget(h, 0, c, Qt::AlignLeft);
    }
    // A row exists for each target that has a rate entry; the totals are looked up per target, so
    // one with totals alone would not be listed.
    const QMap<QString, NetworkStats::Rates> rates = m_stats.targetRates();
    QStringList targets = rates.keys();
    std::sort(targets.begin(), targets.end());
    // Row 0 holds the headers. The cells below follow the same order: name, down, up, and both
    // totals joined in one cell.
    int row = 1;
    for (const QString& target : std::as_const(targets)) {
        const NetworkStats::Rates r = rates.value(target);
        const NetworkStats::Totals t = m_stats.totals(target);
        const QStringList cells{target, NetworkStats::rateText(r.down), NetworkStats::rateText(r.up),
                                QStringLiteral("↓ ") + NetworkStatsText::byteCount(t.received) +
                                    QStringLiteral("  ↑ ") + NetworkStatsText::byteCount(t.sent)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = plain(cells[c], box);
            cell->setFont(digits(this, kCaption));
            // Column 3, the totals, is toned down against the current rates.
            if (c == 3) {
                KitLook::followInk(cell, KitColors::secondary);
            }
            m_targets->addWidget(cell, row, c, Qt::AlignLeft);
        }
        ++row;
    }
    // One past the last of the columns 0 to 3, again only to take up the spare width.
    m_targets->setColumnStretch(4, 1);
}

void NetworkStatsView::refreshPorts()
{
    m_portsBox->setVisible(showsPorts());
    // Returning here leaves the previous rows in the hidden box; they are cleared once a station
    // with ports is set.
    if (!showsPorts())
        return;
    m_portsTitle->setText(L("Baasjaama pordid", "Base station ports"));
    m_portsBox->setToolTip(
        tip(L("Baasjaama Control- ja Dante-portide lingi kiirus (nt 1Gbps) ja aadress",
              "Link speed (e.g. 1Gbps) and address of the base station's Control and Dante ports")));
    clearGrid(m_ports);
    QWidget* box = m_ports->parentWidget();
    int row = 0;
    for (const StationPort& port : std::as_const(m_station.ports)) {
        m_ports->addWidget(new Dot(port.linkUp ? KitColors::green() : KitColors::grey(), box), row, 0,
                           Qt::AlignVCenter);
        m_ports->addWidget(plain(NetworkStatsText::portName(port.name), box), row, 1, Qt::AlignLeft);
        auto* link = plain(port.linkLabel, box);
        link->setFont(digits(this, 1.0));
        m_ports->addWidget(link, row, 2, Qt::AlignLeft);
        // An empty address becomes a dash, so that the column shows there is none.
        auto* address = plain(port.address.isEmpty() ? QStringLiteral("–") : port.address, box);
        address->setFont(KitText::steadyDigits(UIScale::textFont(this, kCaption)));
        KitLook::followInk(address, KitColors::secondary);
        m_ports->addWidget(address, row, 3, Qt::AlignLeft);
        ++row;
    }
    m_ports->setColumnStretch(4, 1);
}
