#include "ui/families/d6000/D6KWalkTestPanel.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"
#include "platform/Clock.h"
#include "ui/families/d6000/D6KInspectorKit.h"
#include "ui/kit/charts/SpanLineChart.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kD6WLabelColumn = 110;

/// One summary row: the label in its column, the value selectable.
QLabel* d6wLine(QWidget* parent, QVBoxLayout* column, const QString& key, const QString& label,
                const QString& tip = {})
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(row, line, 8);
    auto* caption = d6iText(row, label, kD6ICaption);
    d6iSecondary(caption);
    // The column is 110 points, or as wide as the longest label in the desktop's font.
    UIScale::track(caption, [caption] {
        caption->setFixedWidth(
            std::max(UIScale::px(caption, kD6WLabelColumn),
                     caption->fontMetrics().horizontalAdvance(QStringLiteral("Min RF (diversity)")) + 4));
    });
    line->addWidget(caption, 0, Qt::AlignTop);
    auto* value = d6iText(row, {}, kD6ICaption);
    value->setObjectName(QStringLiteral("d6w_") + key);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(value);
    line->addStretch(1);
    if (!tip.isEmpty())
        ShellTip::set(row, tip);
    column->addWidget(row);
    return value;
}

QWidget* d6wChart(QWidget* parent, const QString& caption, SpanLineChart*& chart, double height,
                  const QString& tip)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(box, column, 2);
    column->addWidget(d6iText(box, caption, kD6ICaption, QFont::Bold));
    chart = new SpanLineChart(box);
    chart->setPlotHeight(height);
    chart->setLabels(L("Aeg (s)", "Time (s)"), {});
    column->addWidget(chart);
    ShellTip::set(box, tip);
    return box;
}

} // namespace

D6KWalkTestPanel::D6KWalkTestPanel(const D6KChannel& channel, QWidget* parent)
    : QWidget(parent)
    , m_channel(channel)
{
    setObjectName(QStringLiteral("d6kWalkTestPanel"));
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 8);

    auto* controls = new QHBoxLayout;
    UIScale::trackLayout(this, controls, 8);
    m_start = new QPushButton(L("Alusta walk testi…", "Start walk test…"), this);
    m_start->setObjectName(QStringLiteral("d6w_start"));
    connect(m_start, &QPushButton::clicked, this, &D6KWalkTestPanel::askStart);
    controls->addWidget(m_start);
    m_stop = new QPushButton(L("Lõpeta", "Stop"), this);
    m_stop->setObjectName(QStringLiteral("d6w_stop"));
    ShellTip::set(m_stop, L("Lõpetab salvestuse ja näitab kokkuvõtet (vastuvõtjale stop-käsku ei saadeta – "
                            "protokoll seda ei kirjelda)",
                            "Stops recording and shows the summary (no stop command is sent – the protocol "
                            "does not describe one)"));
    connect(m_stop, &QPushButton::clicked, this,
            [this] { D6KWalkTest::shared().stop(m_channel.id, std::nullopt); });
    controls->addWidget(m_stop);
    m_recording = new QLabel(this);
    controls->addWidget(m_recording);
    m_elapsed = d6iText(this);
    m_elapsed->setObjectName(QStringLiteral("d6w_elapsed"));
    controls->addWidget(m_elapsed);
    m_clear = new QPushButton(L("Kustuta", "Clear"), this);
    m_clear->setObjectName(QStringLiteral("d6w_clear"));
    ShellTip::set(m_clear, L("Kustutab eelmise testi tulemuse", "Clears the previous test result"));
    connect(m_clear, &QPushButton::clicked, this, [this] { D6KWalkTest::shared().clear(m_channel.id); });
    controls->addWidget(m_clear);
    controls->addStretch(1);
    column->addLayout(controls);

    m_explain =
        d6iNote(this, L("Kõnni saatjaga läbi kogu mänguala; programm salvestab RF A/B taseme ja lingi "
                        "kvaliteedi ning näitab lõpus nõrgimad kohad ja katkestused.",
                        "Walk the whole performance area with the transmitter; the app records RF A/B "
                        "level and link quality and shows the weakest points and dropouts at the end."));
    column->addWidget(m_explain);

    m_result = new QWidget(this);
    auto* result = new QVBoxLayout(m_result);
    result->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_result, result, 8);
    result->addWidget(
        d6wChart(m_result, L("RF tase (dBm)", "RF level (dBm)"), m_rf, 110,
                 L("Antennide A ja B RF tase (/mm); oranž joon −85 dBm = Low Signal piir, punane "
                   "ala = katkestus (LQI 0)",
                   "RF level of antennas A and B (/mm); orange line −85 dBm = Low Signal limit, red "
                   "area = dropout (LQI 0)")));
    m_rf->setLegend(true);
    m_rf->setLabels(L("Aeg (s)", "Time (s)"), QStringLiteral("dBm"));
    m_rf->setRule(-85, KitColors::withAlpha(KitColors::orange(), 0.6));
    result->addWidget(
        d6wChart(m_result, L("Lingi kvaliteet (LQI %)", "Link quality (LQI %)"), m_lqi, 80,
                 L("LQI: 50–100 % puhas, 20–49 % lühike veaparandus, 1–19 % katkestuse oht, 0 % = "
                   "ülekannet pole",
                   "LQI: 50–100 % clean, 20–49 % short error correction, 1–19 % dropout risk, 0 % = "
                   "no transmission")));
    m_lqi->setLabels(L("Aeg (s)", "Time (s)"), QStringLiteral("%"));
    m_lqi->setRule(20, KitColors::withAlpha(KitColors::orange(), 0.6));

    auto* summary = new QWidget(m_result);
    auto* rows = new QVBoxLayout(summary);
    rows->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(summary, rows, 3);
    m_title = d6iText(summary, {}, kD6ICallout, QFont::Bold);
    m_title->setObjectName(QStringLiteral("d6w_title"));
    rows->addWidget(m_title);
    d6wLine(summary, rows, QStringLiteral("duration"), L("Kestus", "Duration"));
    d6wLine(summary, rows, QStringLiteral("minRF"), QStringLiteral("Min RF"),
            L("Iga antenni madalaim RF tase testi ajal", "Lowest RF level of each antenna during the test"));
    d6wLine(summary, rows, QStringLiteral("minRFBest"), QStringLiteral("Min RF (diversity)"),
            L("Madalaim tase, kui igal hetkel arvestada paremat antenni",
              "Lowest level when the better antenna is taken at each moment"));
    d6wLine(summary, rows, QStringLiteral("minLQI"), QStringLiteral("Min LQI"));
    d6wLine(summary, rows, QStringLiteral("dropouts"), L("Katkestused", "Dropouts"),
            L("Katkestus = LQI 0 % (ülekannet pole)", "Dropout = LQI 0 % (no transmission)"));
    m_device = new QWidget(summary);
    auto* device = new QVBoxLayout(m_device);
    UIScale::trackLayout(m_device, device, 3, QMarginsF(0, 2, 0, 0));
    auto* rule = new QFrame(m_device);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    device->addWidget(rule);
    m_deviceCaption = d6iText(m_device, {}, kD6ICaption, QFont::Bold);
    device->addWidget(m_deviceCaption);
    for (const char* key : {"RF A", "RF B", "LQI", "AF"})
        d6wLine(m_device, device, QString::fromLatin1(key), QString::fromLatin1(key));
    rows->addWidget(m_device);
    for (QLabel** note : {&m_deviceNote, &m_message}) {
        *note = d6iText(summary, {}, kD6ICaption);
        (*note)->setWordWrap(true);
        d6iTint(*note, KitColors::orange());
        rows->addWidget(*note);
    }
    m_deviceNote->setObjectName(QStringLiteral("d6w_deviceNote"));
    m_message->setObjectName(QStringLiteral("d6w_message"));
    result->addWidget(summary);
    column->addWidget(m_result);

    UIScale::track(m_recording, [this] { d6iSetDot(m_recording, KitColors::red()); });
    connect(&D6KWalkTest::shared(), &D6KWalkTest::sessionsChanged, this, &D6KWalkTestPanel::refresh);
    refresh();
}

QLabel* D6KWalkTestPanel::summaryValue(const QString& key) const
{
    return key == u"title" ? m_title : findChild<QLabel*>(QStringLiteral("d6w_") + key);
}

void D6KWalkTestPanel::setChannel(const D6KChannel& channel)
{
    m_channel = channel;
    refresh();
}

void D6KWalkTestPanel::askStart()
{
    ConfirmPrompt::open(
        this,
        [index = m_channel.index](const D6KWalkTestPanel&) {
            const QString n = QString::number(index);
            ConfirmPrompt prompt{
                L("Alustada walk testi?", "Start the walk test?"),
                QStringLiteral("RX") + n +
                    L(QStringLiteral(": vastuvõtjale saadetakse walk testi algus (rx") + n +
                          QStringLiteral(
                              "/walktest/start) ja vastuvõtja enda walk testi min/max väärtused algavad "
                              "otsast. Heliseadeid ei muudeta. Kuidas test vastuvõtja ekraani mõjutab, pole "
                              "Sennheiseri protokollis kirjeldatud."),
                      QStringLiteral(": the receiver is told to start a walk test (rx") + n +
                          QStringLiteral("/walktest/start) and its own walk test min/max values start over. "
                                         "Audio settings are not changed. How the test affects the receiver "
                                         "display is not described in Sennheiser’s protocol.")),
                L("Tühista", "Cancel"), L("Alusta", "Start")};
            // Cancel is the default: Return must not start a test.
            prompt.destructive = true;
            return prompt;
        },
        [channel = m_channel](D6KWalkTestPanel& panel, bool yes) {
            if (yes)
                D6KWalkTest::shared().start(channel);
            panel.refresh();
        });
}

void D6KWalkTestPanel::refresh()
{
    const D6KWalkTest& walk = D6KWalkTest::shared();
    const std::optional<D6KWalkSession> session = walk.session(m_channel.id);
    const bool running = session && session->running();
    m_start->setVisible(!running);
    m_stop->setVisible(running);
    m_recording->setVisible(running);
    m_elapsed->setVisible(running);
    m_clear->setVisible(session && !running);
    if (!running) {
        const std::optional<QString> why = walk.startBlockReason(m_channel);
        m_start->setEnabled(!why);
        const QString n = QString::number(m_channel.index);
        ShellTip::set(m_start, why.value_or(L(QStringLiteral("Kaug-walk test (rx") + n +
                                                  QStringLiteral("/walktest): RF A/B ja LQI graafik ning "
                                                                 "kokkuvõte; küsib enne kinnitust"),
                                              QStringLiteral("Remote walk test (rx") + n +
                                                  QStringLiteral("/walktest): RF A/B and LQI graph plus a "
                                                                 "summary; asks for confirmation first"))));
    }
    m_explain->setVisible(!session);
    m_result->setVisible(session.has_value());
    if (session)
        fill(*session);
}

void D6KWalkTestPanel::fill(const D6KWalkSession& s)
{
    using namespace D6KWalkRules;
    const QDateTime now = Clock::shared().now();
    const double seconds = elapsed(s, now);
    m_elapsed->setText(time(seconds));

    const QList<D6KWalkSample> thinned = buckets(s);
    SpanLineChart::Series a{QStringLiteral("A"), KitColors::blue(), {}};
    SpanLineChart::Series b{QStringLiteral("B"), KitColors::named("purple", palette()), {}};
    SpanLineChart::Series q{QStringLiteral("LQI"), KitColors::green(), {}};
    for (const D6KWalkSample& sample : thinned) {
        if (sample.rfA)
            a.points.append({sample.t, *sample.rfA});
        if (sample.rfB)
            b.points.append({sample.t, *sample.rfB});
        if (sample.lqi)
            q.points.append({sample.t, double(*sample.lqi)});
    }
    QList<SpanLineChart::Series> rf;
    for (const SpanLineChart::Series& series : {a, b})
        if (!series.points.isEmpty())
            rf.append(series);
    const double xMax = span(s, now);
    const QList<std::pair<double, double>> bands = dropoutSpans(s, now);
    const QColor band = KitColors::withAlpha(KitColors::red(), 0.18);
    m_rf->setRanges(xMax, -100, -20);
    m_rf->setSeries(rf);
    m_rf->setBands(bands, band);
    m_lqi->setRanges(xMax, 0, 100);
    m_lqi->setSeries(q.points.isEmpty() ? QList<SpanLineChart::Series>{} : QList<SpanLineChart::Series>{q});
    m_lqi->setBands(bands, band);

    m_title->setText(s.running() ? L("Praegu", "So far") : L("Kokkuvõte", "Summary"));
    summaryValue(QStringLiteral("duration"))->setText(time(seconds));
    summaryValue(QStringLiteral("minRF"))->setText(minRFText(s));
    summaryValue(QStringLiteral("minRFBest"))->setText(dBmText(s.minRFBest));
    summaryValue(QStringLiteral("minLQI"))
        ->setText(s.minLQI ? QString::number(*s.minLQI) + QStringLiteral(" %") : QStringLiteral("–"));
    QLabel* dropouts = summaryValue(QStringLiteral("dropouts"));
    dropouts->setText(dropoutsText(s, now));
    d6iTint(dropouts, s.dropouts.isEmpty() ? palette().color(QPalette::WindowText) : KitColors::red());

    m_device->setVisible(s.deviceInfo.has_value());
    if (const std::optional<D6KWalkDeviceInfo>& info = s.deviceInfo) {
        m_deviceCaption->setText(L("Vastuvõtja walk test (sessioon ", "Receiver walk test (session ") +
                                 QString::number(info->session) + QStringLiteral(")"));
        const auto range = [](double low, double high) {
            return QString::asprintf("%.0f dBm … %.0f dBm", low, high);
        };
        summaryValue(QStringLiteral("RF A"))->setText(range(info->rf1Min, info->rf1Max));
        summaryValue(QStringLiteral("RF B"))->setText(range(info->rf2Min, info->rf2Max));
        summaryValue(QStringLiteral("LQI"))
            ->setText(QString::number(info->lqiMin) + QStringLiteral(" … ") + QString::number(info->lqiMax) +
                      QStringLiteral(" %"));
        summaryValue(QStringLiteral("AF"))
            ->setText(QString::asprintf("%.0f … %.0f dBFS", info->afMin, info->afMax));
    }
    m_deviceNote->setVisible(s.deviceNote.has_value());
    m_deviceNote->setText(s.deviceNote.value_or(QString()));
    m_message->setVisible(s.message.has_value());
    m_message->setText(s.message.value_or(QString()));
}
