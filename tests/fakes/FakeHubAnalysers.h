#pragma once

#include "coordination/hub/HubAnalysers.h"

/// A tinySA for the spectrum page's panel: published fields set by the
/// test (tell() announces them), settings kept here, operations counted.
class FakeHubTinySA final : public HubTinySA
{
public:
    std::optional<TinySAModel> fakeModel;
    QString fakeModelName;
    QString fakeVersion = QStringLiteral("tinySA_v1.4");
    bool fakeScanning = false;
    double fakeProgress = 0.0;
    int fakeSweeps = 0;
    std::optional<QString> fakeMessage;
    QStringList fakeLog;
    ScanResult fakeResult;
    int fakeResolution = 50;
    QString fakeRbw = QStringLiteral("100");
    bool fakeAverage = true;
    bool fakeLna = true;

    int connects = 0;
    int disconnects = 0;
    int stops = 0;
    int resets = 0;
    QList<std::pair<double, double>> starts;
    QList<std::pair<std::optional<QString>, std::optional<QString>>> saves;

    void tell() { Q_EMIT changed(); }

    std::optional<TinySAModel> model() const override { return fakeModel; }
    QString modelName() const override { return fakeModelName; }
    QString version() const override { return fakeVersion; }
    bool scanning() const override { return fakeScanning; }
    double progress() const override { return fakeProgress; }
    int sweeps() const override { return fakeSweeps; }
    std::optional<QString> message() const override { return fakeMessage; }
    QStringList log() const override { return fakeLog; }
    ScanResult result() const override { return fakeResult; }
    int resolutionRaw() const override { return fakeResolution; }
    void setResolutionRaw(int kHz) override { fakeResolution = kHz; }
    QString rbw() const override { return fakeRbw; }
    void setRbw(const QString& rbw) override { fakeRbw = rbw; }
    bool average() const override { return fakeAverage; }
    void setAverage(bool on) override { fakeAverage = on; }
    bool lna() const override { return fakeLna; }
    void setLna(bool on) override { fakeLna = on; }
    void connectDevice() override { ++connects; }
    void disconnectDevice() override { ++disconnects; }
    void start(double minMHz, double maxMHz) override { starts.append({minMHz, maxMHz}); }
    void stop() override { ++stops; }
    void resetPeak() override { ++resets; }
    bool saveToLibrary(const std::optional<QString>& name, const std::optional<QString>& note) override
    {
        saves.append({name, note});
        return true;
    }
    QString csvText() const override
    {
        return TinySAManager::csvFor(fakeModelName, fakeVersion, fakeRbw, fakeResult);
    }
};

/// An RF Explorer for the spectrum page's panel, as FakeHubTinySA.
class FakeHubRFExplorer final : public HubRFExplorer
{
public:
    std::optional<QString> fakeModelName;
    bool fakeScanning = false;
    double fakeProgress = 0.0;
    int fakeSweeps = 0;
    std::optional<QString> fakeMessage;
    ScanResult fakeResult;
    qint64 fakeStep = 100;

    int connects = 0;
    int disconnects = 0;
    int stops = 0;
    int resets = 0;
    int saves = 0;
    QList<std::pair<double, double>> starts;

    void tell() { Q_EMIT changed(); }

    std::optional<QString> modelName() const override { return fakeModelName; }
    bool scanning() const override { return fakeScanning; }
    double progress() const override { return fakeProgress; }
    int sweeps() const override { return fakeSweeps; }
    std::optional<QString> message() const override { return fakeMessage; }
    ScanResult result() const override { return fakeResult; }
    qint64 stepKHz() const override { return fakeStep; }
    void setStepKHz(qint64 kHz) override { fakeStep = kHz; }
    void connectDevice() override { ++connects; }
    void disconnectDevice() override { ++disconnects; }
    void start(double minMHz, double maxMHz) override { starts.append({minMHz, maxMHz}); }
    void stop() override { ++stops; }
    void resetPeak() override { ++resets; }
    bool saveToLibrary() override
    {
        ++saves;
        return true;
    }
};
