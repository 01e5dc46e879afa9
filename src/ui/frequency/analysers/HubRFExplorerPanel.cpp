#include "ui/frequency/analysers/HubRFExplorerPanel.h"

#include "coordination/hub/HubAnalysers.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/analysers/HubAnalyserRow.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

HubRFExplorerPanel::HubRFExplorerPanel(HubSpectrumModel& model, std::unique_ptr<HubRFExplorer> rfe,
                                       QWidget* parent)
    : QWidget(parent)
    , m_hub(model)
    , m_rfe(std::move(rfe))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    HubAnalyserRow::addHead(row, this, QStringLiteral("RF Explorer"));

    const HubAnalyserRow::IdleRow idle = HubAnalyserRow::idleRow(this, QStringLiteral("rfeConnect"));
    m_idle = idle.widget;
    m_connect = idle.connect;
    m_message = idle.message;
    QHBoxLayout* idleRow = idle.layout;
    connect(m_connect, &QPushButton::clicked, this, [this] { m_rfe->connectDevice(); });
    row->addWidget(m_idle, 1);

    m_connected = new QWidget(this);
    auto* on = new QHBoxLayout(m_connected);
    on->setContentsMargins(0, 0, 0, 0);
    m_model = HubAnalyserRow::captionLabel(m_connected);
    on->addWidget(m_model);
    m_step = new QComboBox(m_connected);
    m_step->setObjectName(QStringLiteral("rfeStep"));
    m_step->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const int kHz : kSteps)
        m_step->addItem(QString(), kHz);
    connect(m_step, &QComboBox::activated, this,
            [this](int index) { m_rfe->setStepKHz(m_step->itemData(index).toInt()); });
    on->addWidget(m_step);
    m_stop = new QPushButton(QStringLiteral("Stop"), m_connected);
    m_stop->setObjectName(QStringLiteral("rfeStop"));
    SymbolButton::set(m_stop, QStringLiteral("stop.fill"));
    connect(m_stop, &QPushButton::clicked, this, [this] { m_rfe->stop(); });
    on->addWidget(m_stop);
    m_progress = HubAnalyserRow::progressBar(m_connected);
    on->addWidget(m_progress);
    m_sweeps = HubAnalyserRow::captionLabel(m_connected);
    on->addWidget(m_sweeps);
    m_scan = new QPushButton(m_connected);
    m_scan->setObjectName(QStringLiteral("rfeScan"));
    SymbolButton::set(m_scan, QStringLiteral("play.fill"));
    connect(m_scan, &QPushButton::clicked, this, [this] {
        const MHzRange range = m_hub.range();
        m_rfe->start(range.lowMHz, range.highMHz);
    });
    on->addWidget(m_scan);
    m_resetPeak = new QPushButton(m_connected);
    m_resetPeak->setObjectName(QStringLiteral("rfeResetPeak"));
    SymbolButton::set(m_resetPeak, QStringLiteral("arrow.counterclockwise"));
    connect(m_resetPeak, &QPushButton::clicked, this, [this] { m_rfe->resetPeak(); });
    on->addWidget(m_resetPeak);
    m_saveLibrary = new QPushButton(m_connected);
    m_saveLibrary->setObjectName(QStringLiteral("rfeSaveLibrary"));
    SymbolButton::set(m_saveLibrary, QStringLiteral("tray.and.arrow.down"));
    connect(m_saveLibrary, &QPushButton::clicked, this, [this] { m_rfe->saveToLibrary(); });
    on->addWidget(m_saveLibrary);
    m_disconnect = new QPushButton(m_connected);
    m_disconnect->setObjectName(QStringLiteral("rfeDisconnect"));
    connect(m_disconnect, &QPushButton::clicked, this, [this] { m_rfe->disconnectDevice(); });
    on->addWidget(m_disconnect);
    row->addWidget(m_connected);
    row->addStretch(0);

    UIScale::track(this, [this, row, idleRow, on] {
        for (QHBoxLayout* r : {row, idleRow, on})
            r->setSpacing(UIScale::px(this, 8));
    });
    connect(m_rfe.get(), &HubRFExplorer::changed, this, &HubRFExplorerPanel::sync);
    sync();
}

HubRFExplorerPanel::~HubRFExplorerPanel() = default;

void HubRFExplorerPanel::sync()
{
    const HubRFExplorer& r = *m_rfe;
    const std::optional<QString> model = r.modelName();
    m_idle->setVisible(!model);
    m_connected->setVisible(model.has_value());

    m_connect->setText(L("Ühenda USB kaudu", "Connect via USB"));
    KitPoints::setTip(m_connect,
                      L("Otsib USB-ga ühendatud RF Exploreri (500 000 bit/s, CP210x). Draiverit pole "
                        "veel päris seadmega proovitud.",
                        "Looks for a USB-connected RF Explorer (500,000 bit/s, CP210x). The driver "
                        "has not been tried with a real device yet."));
    const std::optional<QString> message = r.message();
    m_message->setVisible(message.has_value());
    m_message->setText(message.value_or(QString()));

    m_model->setText(model.value_or(QString()));
    const bool scanning = r.scanning();
    for (int i = 0; i < m_step->count(); ++i)
        m_step->setItemText(i, L("samm ", "step ") + QString::number(m_step->itemData(i).toInt()) +
                                   QStringLiteral(" kHz"));
    const qint64 step = r.stepKHz();
    m_step->setCurrentIndex(step >= INT_MIN && step <= INT_MAX ? m_step->findData(int(step)) : -1);
    m_step->setEnabled(!scanning);

    m_stop->setVisible(scanning);
    m_progress->setVisible(scanning);
    HubAnalyserRow::setProgress(m_progress, r.progress());
    m_sweeps->setVisible(scanning);
    m_sweeps->setText(HubAnalyserRow::sweepsText(r.sweeps()));
    m_scan->setVisible(!scanning);
    m_scan->setText(L("Skaneeri", "Scan"));
    KitPoints::setTip(m_scan, L("Skaneerib valitud ala järjest uuesti lõikude kaupa; graafikul oranž joon "
                                "(tipuhoid)",
                                "Scans the selected range repeatedly in segments; orange line on the chart "
                                "(peak hold)"));

    const bool result = HubAnalyserRow::hasResult(r.result());
    m_resetPeak->setText(L("Lähtesta tipp", "Reset peak"));
    m_resetPeak->setEnabled(result);
    m_saveLibrary->setText(L("Salvesta teeki", "Save to library"));
    m_saveLibrary->setEnabled(result);
    m_disconnect->setText(L("Lahuta", "Disconnect"));
}
