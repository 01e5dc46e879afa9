/*
 * Builds the RF Explorer row and keeps it in step with the analyser object it owns. The
 * constructor wires the controls to requests on that object, and the handlers here leave the
 * widgets alone. What the row shows is written in sync(), which runs once at the end of
 * construction and again on each changed signal, rereading the whole state. Controls and display
 * therefore meet only through the analyser.
 */
#include "ui/frequency/analysers/HubRFExplorerPanel.h"

#include "coordination/hub/HubAnalysers.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/analysers/HubAnalyserRow.h"
#include "ui/kit/scale/KitLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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

    m_idle = HubAnalyserRow::idleRow(this, QStringLiteral("rfeConnect"));
    connect(m_idle.connect, &QPushButton::clicked, this, [this] { m_rfe->connectDevice(); });
    row->addWidget(m_idle.widget, 1);

    const HubAnalyserRow::ConnectedRow on = HubAnalyserRow::connectedRow(this, QStringLiteral("rfeStep"));
    m_connected = on.widget;
    m_model = on.model;
    m_step = on.step;
    // The items carry just their kHz number as data. Their text is written in sync(), so it
    // follows the language in force at that moment.
    for (const int kHz : kSteps)
        m_step->addItem(QString(), kHz);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so sync() can
    // select the analyser's step without sending it back as a request.
    connect(m_step, &QComboBox::activated, this,
            [this](int index) { m_rfe->setStepKHz(m_step->itemData(index).toInt()); });
    m_sweep = HubAnalyserRow::addSweepControls(on.layout, m_connected, QStringLiteral("rfe"));
    HubAnalyserRow::connectSweep(m_sweep, this, m_hub, *m_rfe);
    connect(m_sweep.saveLibrary, &QPushButton::clicked, this, [this] { m_rfe->saveToLibrary(); });
    m_disconnect = HubAnalyserRow::disconnectButton(m_connected, QStringLiteral("rfeDisconnect"));
    connect(m_disconnect, &QPushButton::clicked, this, [this] { m_rfe->disconnectDevice(); });
    on.layout->addWidget(m_disconnect);
    row->addWidget(m_connected);
    row->addStretch(0);

    HubAnalyserRow::trackSpacing(this, {row, m_idle.layout, on.layout});
    connect(m_rfe.get(), &HubRFExplorer::changed, this, &HubRFExplorerPanel::sync);
    sync();
}

HubRFExplorerPanel::~HubRFExplorerPanel() = default;

void HubRFExplorerPanel::sync()
{
    const HubRFExplorer& r = *m_rfe;
    // Having a model name is what counts as connected; without one the idle row is shown.
    const std::optional<QString> model = r.modelName();
    HubAnalyserRow::syncConnection(
        m_idle, m_connected, model.has_value(), r.message(),
        L("Otsib USB-ga ühendatud RF Exploreri (500 000 bit/s, CP210x). Draiverit pole "
          "veel päris seadmega proovitud.",
          "Looks for a USB-connected RF Explorer (500,000 bit/s, CP210x). The driver "
          "has not been tried with a real device yet."));

    m_model->setText(model.value_or(QString()));
    const bool scanning = r.scanning();
    for (int i = 0; i < m_step->count(); ++i)
        m_step->setItemText(i, L("samm ", "step ") + QString::number(m_step->itemData(i).toInt()) +
                                   QStringLiteral(" kHz"));
    const qint64 step = r.stepKHz();
    // The step is 64 bits wide but the item data is int. Without the range check 4294967321 would
    // narrow to 25 and select the wrong item. Out of range gives -1, and so does findData() for a
    // step not offered, such as 75: the picker then shows no choice.
    m_step->setCurrentIndex(step >= INT_MIN && step <= INT_MAX ? m_step->findData(int(step)) : -1);
    m_step->setEnabled(!scanning);

    HubAnalyserRow::syncSweep(m_sweep, scanning, r.progress(), r.sweeps(), r.result());
    KitLook::setTip(m_sweep.scan,
                    L("Skaneerib valitud ala järjest uuesti lõikude kaupa; graafikul oranž joon "
                      "(tipuhoid)",
                      "Scans the selected range repeatedly in segments; orange line on the "
                      "chart (peak hold)"));
    m_sweep.saveLibrary->setText(L("Salvesta teeki", "Save to library"));
    m_disconnect->setText(L("Lahuta", "Disconnect"));
}
