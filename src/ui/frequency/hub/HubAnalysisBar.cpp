#include "ui/frequency/hub/HubAnalysisBar.h"

#include "coordination/hub/HubAnalysisRows.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kHubThresholdMin = -120;
constexpr int kHubThresholdMax = -20;

QLabel* analysisBarText(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

HubAnalysisBar::HubAnalysisBar(HubSpectrumModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    UIScale::followText(this, UIScale::kCaption);
    // Its parts go on in a second row rather than widen a narrow page, as a
    // scan with exclusions makes the row longer than a 1200 px window's page.
    auto* row = new FlowRowLayout(this);
    row->setGaps(10, 4);
    row->setRowAlignment(Qt::AlignVCenter);
    m_show = new QCheckBox(L("Lävend ja välistused", "Threshold and exclusions"), this);
    connect(m_show, &QCheckBox::toggled, this,
            [this](bool on) { m_model.setShown(HubSpectrumModel::Switch::exclusions, on); });
    row->addWidget(m_show);
    m_threshold = new HubStepper(kHubThresholdMin, kHubThresholdMax, this);
    connect(m_threshold, &HubStepper::stepped, this, [this](int value) { m_model.setThresholdDBm(value); });
    row->addWidget(m_threshold);
    m_noise = analysisBarText(this);
    KitLook::followSecondary(m_noise);
    row->addWidget(m_noise);
    m_suggest = new QPushButton(this);
    connect(m_suggest, &QPushButton::clicked, this, [this] {
        if (const auto m =
                HubAnalysisRows::suggestedThreshold(m_model.noiseDBm(), m_model.settings().thresholdDBm))
            m_model.setThresholdDBm(double(*m));
    });
    row->addWidget(m_suggest);
    m_noScan = analysisBarText(this);
    m_noScan->setText(L("skaneeringut pole – skaneeri tinySA-ga või näita teegist",
                        "no scan – scan with the tinySA or show one from the library"));
    KitLook::followSecondary(m_noScan);
    row->addWidget(m_noScan);
    m_own = analysisBarText(this);
    KitLook::setSignalColor(m_own, KitColors::green());
    row->addWidget(m_own);
    m_exclusions = analysisBarText(this);
    row->addWidget(m_exclusions);
    m_missing = analysisBarText(this);
    KitLook::setSignalColor(m_missing, KitColors::orange());
    row->addWidget(m_missing);
    connect(&m_model, &HubSpectrumModel::changed, this, &HubAnalysisBar::sync);
    sync();
}

void HubAnalysisBar::sync()
{
    const ScanAnalysis& analysis = m_model.analysis();
    {
        const QSignalBlocker quiet(m_show);
        m_show->setChecked(m_model.isShown(HubSpectrumModel::Switch::exclusions));
    }
    KitLook::setTip(m_show,
                    L("Näita lävendit (punane katkendjoon) ja selle ületavaid alasid (punakad) graafikul",
                      "Show the threshold (red dashed line) and the areas above it (reddish) on the "
                      "chart"));

    const double threshold = m_model.settings().thresholdDBm;
    const double shown =
        std::clamp(std::trunc(threshold), double(kHubThresholdMin), double(kHubThresholdMax));
    m_threshold->setDisplay(int(shown), L("Lävend ", "Threshold ") + HubAnalysisRows::wholeDBm(threshold) +
                                            QStringLiteral(" dBm"));
    KitLook::setTip(m_threshold,
                    L("Sama lävend kehtib Coordinationis: skaneeringu signaalid sellest kõrgemal "
                      "on keelatud alad",
                      "The same threshold applies in Coordination: scan signals above it are "
                      "forbidden areas"));

    const std::optional<double> noise = m_model.noiseDBm();
    m_noise->setVisible(noise.has_value());
    if (noise) {
        m_noise->setText(L("müra ≈ ", "noise ≈ ") + HubAnalysisRows::wholeDBm(*noise) +
                         QStringLiteral(" dBm"));
        KitLook::setTip(m_noise,
                        L("Hinnang skaneeringust (20. protsentiil). Lävend peaks olema mürast umbes "
                          "10 dB kõrgem, muidu loetakse müratipud signaalideks.",
                          "Estimate from the scan (20th percentile). The threshold should be about 10 "
                          "dB above the noise, otherwise noise peaks count as signals."));
    }
    const std::optional<qint64> suggested = HubAnalysisRows::suggestedThreshold(noise, threshold);
    m_suggest->setVisible(suggested.has_value());
    if (suggested) {
        m_suggest->setText(L("Lävend ", "Threshold ") + QString::number(*suggested) + QStringLiteral(" dBm"));
        KitLook::setTip(m_suggest,
                        L("Sea lävend mürast 10 dB kõrgemale (kehtib ka Coordinationis)",
                          "Set the threshold 10 dB above the noise (applies in Coordination too)"));
    }

    const bool scan = m_model.hasScanPoints();
    m_noScan->setVisible(!scan);
    m_own->setVisible(scan);
    m_exclusions->setVisible(scan);
    const qsizetype own = analysis.own().size();
    m_own->setText(own > 0 ? QString::number(own) + L(" oma seade", " own device") : QString());
    const qsizetype excluded = analysis.signalList.size() - own;
    if (excluded > 0) {
        m_exclusions->setText(QString::number(excluded) + L(" välistust → koordineerimine väldib",
                                                            " exclusions → coordination avoids them"));
        KitLook::setSignalColor(m_exclusions, KitColors::red());
    } else {
        m_exclusions->setText(L("välistusi pole", "no exclusions"));
        KitLook::followInk(m_exclusions, KitColors::secondary);
    }
    m_missing->setVisible(scan && !analysis.missing.isEmpty());
    m_missing->setText(QString::number(analysis.missing.size()) +
                       L(" eetris, aga signaali pole", " on air without signal"));
}
