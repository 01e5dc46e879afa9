/*
 * Adapts the two process-wide analyser managers to the interfaces the panels hold. Reads and
 * operations go straight to the manager, so the adapters keep no state of their own and two of
 * them show the same device. News comes back through the manager's changed signal, relayed as the
 * adapter's own, while a setter also announces its change itself. The classes sit in an unnamed
 * namespace, so outside code gets them through the standard() factories.
 */
#include "coordination/hub/HubAnalysers.h"

#include "coordination/analysers/RFExplorerManager.h"

namespace {

class SharedHubTinySA final : public HubTinySA
{
public:
    SharedHubTinySA()
    {
        // The shared manager outlives the panel except in tests, which reset it.
        QObject::connect(&m(), &TinySAManager::changed, this, &HubTinySA::changed);
    }
    // Looked up afresh at every call instead of being kept, so no reference to an earlier instance
    // lingers here. The connection made in the constructor does stay with the instance of that
    // moment.
    static TinySAManager& m() { return TinySAManager::shared(); }

    std::optional<TinySAModel> model() const override { return m().model(); }
    QString modelName() const override { return m().modelName(); }
    QString version() const override { return m().version(); }
    bool scanning() const override { return m().scanning(); }
    double progress() const override { return m().progress(); }
    int sweeps() const override { return m().sweeps(); }
    std::optional<QString> message() const override { return m().message(); }
    QStringList log() const override { return m().log(); }
    ScanResult result() const override { return m().result(); }
    int resolutionRaw() const override { return m().resolutionRaw(); }
    void setResolutionRaw(int kHz) override
    {
        // The manager takes the value before the signal goes out, so a slot that reads the setting
        // back during changed() gets what the manager then holds. Only this adapter emits here.
        m().setResolutionRaw(kHz);
        Q_EMIT changed();
    }
    QString rbw() const override { return m().rbw(); }
    void setRbw(const QString& rbw) override
    {
        m().setRbw(rbw);
        Q_EMIT changed();
    }
    bool average() const override { return m().average(); }
    void setAverage(bool on) override
    {
        m().setAverage(on);
        Q_EMIT changed();
    }
    bool lna() const override { return m().lna(); }
    void setLna(bool on) override
    {
        m().setLna(on);
        Q_EMIT changed();
    }
    void connectDevice() override { m().connect(); }
    void disconnectDevice() override { m().disconnect(); }
    void start(double minMHz, double maxMHz) override { m().start(minMHz, maxMHz); }
    void stop() override { m().stop(); }
    void resetPeak() override { m().resetPeak(); }
    bool saveToLibrary(const std::optional<QString>& name, const std::optional<QString>& note) override
    {
        return m().saveToLibrary(name, note);
    }
    QString csvText() const override { return m().csvText(); }
};

class SharedHubRFExplorer final : public HubRFExplorer
{
public:
    SharedHubRFExplorer()
    {
        // Signal to signal, with this adapter as the receiver: Qt drops the link when the adapter
        // is destroyed, so the manager cannot emit into a dead object.
        QObject::connect(&m(), &RFExplorerManager::changed, this, &HubRFExplorer::changed);
    }
    static RFExplorerManager& m() { return RFExplorerManager::shared(); }

    std::optional<QString> modelName() const override { return m().modelName(); }
    bool scanning() const override { return m().scanning(); }
    double progress() const override { return m().progress(); }
    int sweeps() const override { return m().sweeps(); }
    std::optional<QString> message() const override { return m().message(); }
    ScanResult result() const override { return m().result(); }
    qint64 stepKHz() const override { return m().stepKHz(); }
    void setStepKHz(qint64 kHz) override
    {
        m().setStepKHz(kHz);
        Q_EMIT changed();
    }
    void connectDevice() override { m().connect(); }
    void disconnectDevice() override { m().disconnect(); }
    void start(double minMHz, double maxMHz) override { m().start(minMHz, maxMHz); }
    void stop() override { m().stop(); }
    void resetPeak() override { m().resetPeak(); }
    bool saveToLibrary() override { return m().saveToLibrary(); }
};

} // namespace

// The caller owns the adapter. Destroying it ends the relay but neither stops a sweep nor
// disconnects the device.
std::unique_ptr<HubTinySA> HubTinySA::standard()
{
    return std::make_unique<SharedHubTinySA>();
}

std::unique_ptr<HubRFExplorer> HubRFExplorer::standard()
{
    return std::make_unique<SharedHubRFExplorer>();
}
