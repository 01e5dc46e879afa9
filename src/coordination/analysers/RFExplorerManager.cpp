#include "coordination/analysers/RFExplorerManager.h"

#include "coordination/analysers/RFExplorerPort.h"
#include "coordination/analysers/RFExplorerProtocol.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <cmath>

/// The running loop's handle and its fixed grid: stop() cancels it.
struct RFExplorerManager::Sweep
{
    bool cancelled = false;
    qint64 lo = 0;
    qint64 hi = 0;
    qint64 step = 0;
    qint64 points = 0;
    qint64 total = 0;
};

namespace {

/// kHz of a bound in MHz cut toward zero, held inside what any device can
/// sweep so the grid arithmetic cannot overflow; nothing when not finite.
std::optional<qint64> rfeKHz(double mHz)
{
    const double kHz = std::trunc(mHz * 1000.0);
    if (std::isnan(kHz))
        return std::nullopt;
    return qint64(std::clamp(kHz, -1e12, 1e12));
}

} // namespace

RFExplorerManager::RFExplorerManager(QObject* parent)
    : QObject(parent)
{
}

RFExplorerManager::~RFExplorerManager()
{
    // The loop owns the port: without the interrupt it would wait out its read
    // time-out, and forever on a clock that no longer moves. Closing first makes
    // whatever the loop still sends on its way out fail at once.
    if (m_task)
        m_task->cancelled = true;
    if (m_port) {
        m_port->closePort();
        m_port->interrupt();
    }
}

RFExplorerManager& RFExplorerManager::shared()
{
    return SharedInstance<RFExplorerManager>::get();
}

qint64 RFExplorerManager::stepKHz() const
{
    const UserDefaults& d = UserDefaults::standard();
    const QString key = QString::fromLatin1(kStepKey);
    return d.contains(key) ? d.integer(key) : 100;
}

void RFExplorerManager::setStepKHz(qint64 kHz)
{
    UserDefaults::standard().set(QString::fromLatin1(kStepKey), kHz);
}

QCoro::Task<> RFExplorerManager::connect()
{
    QPointer<RFExplorerManager> self(this);
    m_message.reset();
    Q_EMIT changed();
    const QStringList paths = RFExplorerPort::candidatePorts();
    if (paths.isEmpty()) {
        m_message =
            L("RF Explorerit ei leitud – ühenda USB kaabel (CP210x ajur) ja lülita seade sisse",
              "No RF Explorer found – connect the USB cable (CP210x driver) and switch the device on");
        Q_EMIT changed();
        co_return;
    }
    for (const QString& path : paths) {
        auto port = std::make_shared<RFExplorerPort>(path);
        const bool opened = co_await port->open();
        if (!self)
            co_return;
        if (!opened)
            continue;
        co_await port->clear();
        co_await port->write(RFExplorerProtocol::configRequest());
        const std::optional<RFExplorerProtocol::Config> config =
            co_await port->read<RFExplorerProtocol::Config>(2.5, [](const QByteArray& buffer) {
                const std::optional<RFExplorerProtocol::Config> c = RFExplorerProtocol::parseConfig(buffer);
                return c ? std::optional(std::pair(*c, buffer.size())) : std::nullopt;
            });
        if (!self)
            co_return;
        if (!config) {
            port->closePort();
            continue;
        }
        m_port = port;
        m_modelName = config->model;
        m_loKHz = config->minKHz;
        m_hiKHz = config->maxKHz;
        m_points = config->points;
        Q_EMIT changed();
        co_return;
    }
    m_message = L("RF Explorer ei vastanud – kontrolli, et seade on spektrianalüsaatori režiimis",
                  "The RF Explorer did not answer – check that it is in spectrum analyser mode");
    Q_EMIT changed();
}

void RFExplorerManager::disconnect()
{
    stop();
    if (m_port)
        m_port->closePort();
    m_port.reset();
    m_modelName.reset();
    Q_EMIT changed();
}

void RFExplorerManager::stop()
{
    if (const std::shared_ptr<Sweep> task = std::exchange(m_task, nullptr)) {
        task->cancelled = true;
        if (m_port)
            m_port->interrupt();
    }
    m_scanning = false;
    m_progress = 0;
    Q_EMIT changed();
}

void RFExplorerManager::start(double minMHz, double maxMHz)
{
    if (!m_port || m_scanning)
        return;
    const std::optional<qint64> from = rfeKHz(minMHz);
    const std::optional<qint64> to = rfeKHz(maxMHz);
    const qint64 lo = from ? std::max(*from, m_loKHz) : 0;
    const qint64 hi = to ? std::min(*to, m_hiKHz) : 0;
    if (!from || !to || lo >= hi) {
        m_message =
            L("Valitud ala on väljaspool seadme vahemikku", "The selected range is outside the device range");
        Q_EMIT changed();
        return;
    }
    const qint64 step = std::max<qint64>(stepKHz(), 10);
    m_trace.restart();
    m_scanning = true;
    m_message.reset();
    m_task = std::make_shared<Sweep>(Sweep{false, lo, hi, step, m_points, (hi - lo) / step + 1});
    Q_EMIT changed();
    sweepLoop(m_port, this, m_task);
}

QCoro::Task<> RFExplorerManager::sweepLoop(std::shared_ptr<RFExplorerPort> port,
                                           QPointer<RFExplorerManager> manager, std::shared_ptr<Sweep> sweep)
{
    using RFExplorerProtocol::parseSweep;
    using Frame = RFExplorerProtocol::Sweep;
    const auto frameParse = [](const QByteArray& buffer) -> std::optional<std::pair<Frame, qsizetype>> {
        std::optional<Frame> f = parseSweep(buffer);
        if (!f)
            return std::nullopt;
        const qsizetype used = f->bytes;
        return std::pair(std::move(*f), used);
    };
    const qint64 step = sweep->step;
    while (!sweep->cancelled) {
        QList<double> row;
        qint64 cur = sweep->lo;
        // Up to and including the upper end, also when it starts a segment of its own.
        while (cur <= sweep->hi && !sweep->cancelled) {
            const __int128 span = __int128(sweep->points - 1) * step;
            const qint64 segEnd = qint64(std::min<__int128>(cur + span, sweep->hi));
            const qint64 reqEnd = std::max(segEnd, cur + 112);
            co_await port->write(RFExplorerProtocol::rangeCommand(cur, reqEnd));
            co_await port->clear();
            QList<double> levels;
            bool retuned = false; // the first frame after a retune is still the old range
            while (true) {
                const std::optional<Frame> frame = co_await port->read<Frame>(15.0, frameParse);
                if (sweep->cancelled)
                    co_return;
                if (!frame) {
                    if (manager) {
                        manager->m_message =
                            L("RF Explorer ei saatnud andmeid", "The RF Explorer sent no data");
                        manager->stop();
                    }
                    co_return;
                }
                // A frame without levels has nothing to put on the grid.
                if (frame->kind == Frame::Kind::skip || frame->levels.isEmpty())
                    continue;
                if (!retuned) {
                    retuned = true;
                    continue;
                }
                levels = frame->levels;
                break;
            }
            const qsizetype n = levels.size();
            const double width = double(std::max<qint64>(1, reqEnd - cur));
            for (qint64 f = cur; f <= segEnd; f += step) {
                const double x = double(f - cur) / width * double(n - 1);
                row.append(levels[std::clamp<qsizetype>(qsizetype(std::llround(x)), 0, n - 1)]);
            }
            cur = segEnd + step;
            if (manager) {
                manager->m_progress = std::min(double(row.size()) / double(sweep->total), 1.0);
                Q_EMIT manager->changed();
            }
        }
        if (sweep->cancelled)
            co_return;
        if (manager)
            manager->finishSweep(row, sweep->lo, step);
    }
}

void RFExplorerManager::finishSweep(const QList<double>& row, qint64 startKHz, qint64 stepKHz)
{
    if (row.isEmpty())
        return;
    m_trace.addSweep(row, startKHz, stepKHz);
    m_progress = 0;
    Q_EMIT changed();
}

void RFExplorerManager::resetPeak()
{
    m_trace.resetPeak();
    Q_EMIT changed();
}

bool RFExplorerManager::saveToLibrary(const std::optional<QString>& name)
{
    if (!m_trace.hasPeak())
        return false;
    QString title = name.value_or(QString());
    if (title.isEmpty())
        title = AnalyserTrace::defaultTitle(QStringLiteral("RF Explorer"));
    if (!ScanLibrary::shared().add(title, m_modelName.value_or(QStringLiteral("RF Explorer")),
                                   m_trace.peakPoints()))
        return false;
    m_trace.markSaved();
    ToastCenter::shared().show(
        L("RF Exploreri skaneering salvestati teeki: ", "RF Explorer scan saved to the library: ") + title);
    Q_EMIT changed();
    return true;
}
