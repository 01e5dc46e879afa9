#pragma once

#include "coordination/analysers/TinySAManager.h"
#include "coordination/scans/ScanResult.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

/// What the spectrum page's tinySA panel reads of the analyser and asks of
/// it: the manager's published fields, its four sweep settings and its
/// operations. standard() forwards to TinySAManager::shared(); tests give a
/// fake. changed() follows every change of a published field. GUI thread.
class HubTinySA : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] static std::unique_ptr<HubTinySA> standard();

    [[nodiscard]] virtual std::optional<TinySAModel> model() const = 0;
    [[nodiscard]] virtual QString modelName() const = 0;
    [[nodiscard]] virtual QString version() const = 0;
    [[nodiscard]] virtual bool scanning() const = 0;
    [[nodiscard]] virtual double progress() const = 0;
    [[nodiscard]] virtual int sweeps() const = 0;
    [[nodiscard]] virtual std::optional<QString> message() const = 0;
    [[nodiscard]] virtual QStringList log() const = 0;
    [[nodiscard]] virtual ScanResult result() const = 0;

    [[nodiscard]] virtual int resolutionRaw() const = 0;
    virtual void setResolutionRaw(int kHz) = 0;
    [[nodiscard]] virtual QString rbw() const = 0;
    virtual void setRbw(const QString& rbw) = 0;
    [[nodiscard]] virtual bool average() const = 0;
    virtual void setAverage(bool on) = 0;
    [[nodiscard]] virtual bool lna() const = 0;
    virtual void setLna(bool on) = 0;

    /// Starts looking for the analyser; the outcome arrives through changed().
    virtual void connectDevice() = 0;
    virtual void disconnectDevice() = 0;
    virtual void start(double minMHz, double maxMHz) = 0;
    virtual void stop() = 0;
    virtual void resetPeak() = 0;
    virtual bool saveToLibrary(const std::optional<QString>& name, const std::optional<QString>& note) = 0;
    [[nodiscard]] virtual QString csvText() const = 0;

Q_SIGNALS:
    void changed();
};

/// The same for the RF Explorer panel over RFExplorerManager::shared().
class HubRFExplorer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] static std::unique_ptr<HubRFExplorer> standard();

    /// Nothing while not connected.
    [[nodiscard]] virtual std::optional<QString> modelName() const = 0;
    [[nodiscard]] virtual bool scanning() const = 0;
    [[nodiscard]] virtual double progress() const = 0;
    [[nodiscard]] virtual int sweeps() const = 0;
    [[nodiscard]] virtual std::optional<QString> message() const = 0;
    [[nodiscard]] virtual ScanResult result() const = 0;

    [[nodiscard]] virtual qint64 stepKHz() const = 0;
    virtual void setStepKHz(qint64 kHz) = 0;

    virtual void connectDevice() = 0;
    virtual void disconnectDevice() = 0;
    virtual void start(double minMHz, double maxMHz) = 0;
    virtual void stop() = 0;
    virtual void resetPeak() = 0;
    virtual bool saveToLibrary() = 0;

Q_SIGNALS:
    void changed();
};
