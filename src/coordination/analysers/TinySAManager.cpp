/*
 * Finds a tinySA among the serial ports, sweeps a frequency range with it and turns the finished
 * passes into a trace that can be saved or written as CSV. connect() probes the ports one after
 * another and keeps the first that identifies itself; start() needs that port and launches a
 * detached loop. Manager and loop share a Sweep object, through which stop() cancels the loop, and
 * the loop reports back through a weak pointer. Completed passes go to the trace, whose peak
 * saveToLibrary() stores.
 */
#include "coordination/analysers/TinySAManager.h"

#include "coordination/analysers/TinySAPort.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QLocale>
#include <QPointer>
#include <climits>
#include <cmath>
#include <limits>

/// The running loop's handle: stop() cancels it.
struct TinySAManager::Sweep
{
    // Set by the manager and read by the loop after its waits. The other fields are fixed at
    // start(), so a changed resolution applies from the next start only.
    bool cancelled = false;
    TinySAModel model = TinySAModel::basic;
    double maxMHz = 0;
    qint64 startKHz = 0;
    qint64 step = 0;
    qint64 points = 0;
};

namespace {

/// Whole kHz of a frequency in MHz, cut toward zero; nothing when it is not
/// finite or does not fit comfortably in 64 bits.
std::optional<qint64> tinySAKHz(double mHz)
{
    // Cuts rather than rounds: 470.1259 MHz becomes 470125 kHz. The limit below keeps the cast to
    // qint64 defined.
    const double kHz = std::trunc(mHz * 1000.0);
    if (!std::isfinite(kHz) || std::abs(kHz) > 1e15)
        return std::nullopt;
    return qint64(kHz);
}

QString tinySAMHzText(double mHz)
{
    // The shortest text of the double, always with a point (470 as 470.0).
    QString text = QString::number(mHz, 'g', QLocale::FloatingPointShortest);
    // Exponent forms, "nan" and "inf" are recognised by their letters and get no ".0".
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

TinySAManager::TinySAManager(QObject* parent)
    : QObject(parent)
{
}

TinySAManager::~TinySAManager()
{
    // The loop owns the port: without the interrupt it would wait out its scan
    // time-out, and forever on a clock that no longer moves. Closing first makes
    // whatever the loop still sends on its way out fail at once.
    if (m_task)
        m_task->cancelled = true;
    if (m_port) {
        m_port->closePort();
        m_port->interrupt();
    }
}

TinySAManager& TinySAManager::shared()
{
    return SharedInstance<TinySAManager>::get();
}

QString TinySAManager::modelText(TinySAModel model)
{
    return model == TinySAModel::ultra ? QStringLiteral("tinySA Ultra") : QStringLiteral("tinySA");
}

// Takes the second word of each line as the level, so "470000000 -9.55e+01" yields -95.5. A line
// without a finite number there adds nothing, which means the list can be shorter than the number
// of points asked for.
QList<double> TinySAManager::scanLevels(const QString& reply)
{
    QList<double> out;
    QString normal = reply;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar c :
         {QChar(u'\r'), QChar(u'\v'), QChar(u'\f'), QChar(0x85), QChar(0x2028), QChar(0x2029)})
        normal.replace(c, u'\n');
    for (const QString& line : normal.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        // The C locale keeps the point as decimal separator whatever the user's language.
        const double v = words.size() >= 2 ? QLocale::c().toDouble(words[1], &ok) : 0.0;
        if (ok && std::isfinite(v))
            out.append(v);
    }
    return out;
}

QList<TinySAManager::Resolution> TinySAManager::resolutions()
{
    return {Resolution::fast, Resolution::normal, Resolution::fine};
}

QString TinySAManager::label(Resolution resolution)
{
    switch (resolution) {
    case Resolution::fast: return L("Kiire (100 kHz)", "Fast (100 kHz)");
    case Resolution::normal: return L("Tavaline (50 kHz)", "Normal (50 kHz)");
    case Resolution::fine: return L("Täpne (25 kHz)", "Fine (25 kHz)");
    }
    return {};
}

// ---- settings ----

int TinySAManager::resolutionRaw() const
{
    const UserDefaults& d = UserDefaults::standard();
    const QString key = QString::fromLatin1(kResolutionKey);
    // Clamped before the cast so that a stored 64-bit value cannot wrap into another int.
    return d.contains(key) ? int(std::clamp<qint64>(d.integer(key), INT_MIN, INT_MAX)) : 50;
}

void TinySAManager::setResolutionRaw(int kHz)
{
    UserDefaults::standard().set(QString::fromLatin1(kResolutionKey), kHz);
}

// Maps the stored number to an enumerator by its integer value, which is the step in kHz. A number
// matching none of them counts as normal here, while resolutionRaw() still returns it unchanged.
TinySAManager::Resolution TinySAManager::resolution() const
{
    const int raw = resolutionRaw();
    for (const Resolution r : resolutions()) {
        if (int(r) == raw)
            return r;
    }
    return Resolution::normal;
}

QString TinySAManager::rbw() const
{
    return UserDefaults::standard().string(QString::fromLatin1(kRbwKey)).value_or(QStringLiteral("100"));
}

void TinySAManager::setRbw(const QString& rbw)
{
    UserDefaults::standard().set(QString::fromLatin1(kRbwKey), rbw);
}

bool TinySAManager::lna() const
{
    const UserDefaults& d = UserDefaults::standard();
    const QString key = QString::fromLatin1(kLnaKey);
    // The key is tested first because an absent setting means on, which a plain false could not
    // tell apart from a stored off.
    return d.contains(key) ? d.boolValue(key) : true;
}

void TinySAManager::setLna(bool on)
{
    UserDefaults::standard().set(QString::fromLatin1(kLnaKey), on);
}

bool TinySAManager::average() const
{
    const UserDefaults& d = UserDefaults::standard();
    const QString key = QString::fromLatin1(kAverageKey);
    return d.contains(key) ? d.boolValue(key) : true;
}

void TinySAManager::setAverage(bool on)
{
    UserDefaults::standard().set(QString::fromLatin1(kAverageKey), on);
}

// ---- connection ----

QCoro::Task<> TinySAManager::connect()
{
    // The manager can be destroyed while this coroutine is suspended, so the weak pointer is
    // tested after a wait before members are touched again.
    QPointer<TinySAManager> self(this);
    m_ports = TinySAPort::candidatePorts();
    // The earlier connection is given up before probing, so an attempt that finds nothing ends
    // with no device connected.
    disconnect();
    if (m_ports.isEmpty()) {
        m_message =
            L("USB-ga ühendatud tinySA-d ei leitud. Lülita tinySA sisse ja kasuta USB-A → USB-C "
              "andmekaablit (C → C / Thunderbolt kaabliga arvuti seadet ei näe). Uue seadme puhul luba "
              "ligipääs jadaportidele (kasutaja grupis „dialout“).",
              "No USB tinySA found. Switch the tinySA on and use a USB-A → USB-C data cable (with a C → "
              "C / Thunderbolt cable the computer does not see it). For a new device, allow access to "
              "serial ports (your user in the “dialout” group).");
        logLine(QStringLiteral("Porte pole"));
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT changed();
    // Loops over a copy, since another connect() running while this one is suspended replaces
    // m_ports.
    const QStringList paths = m_ports;
    for (const QString& path : paths) {
        logLine(QStringLiteral("Proovin ") + path);
        auto port = std::make_shared<TinySAPort>(path);
        const bool opened = co_await port->open();
        if (!self)
            co_return;
        if (!opened) {
            logLine(QStringLiteral("Ei saanud avada (port hõivatud?)"));
            continue;
        }
        // The result of this empty command is ignored; the version reply alone decides whether the
        // port is accepted.
        co_await port->command(QString(), 1.0);
        const std::optional<QString> version = co_await port->command(QStringLiteral("version"), 2.0);
        if (!self)
            co_return;
        const std::optional<VersionReply> identity = version ? readVersion(*version) : std::nullopt;
        if (!identity) {
            logLine(QStringLiteral("Ei vasta nagu tinySA"));
            port->closePort();
            continue;
        }
        // The connection is published before "info" is asked, so listeners see port, version and
        // model while the model name is still empty for up to the two-second time-out.
        m_port = port;
        m_connectedPath = path;
        m_version = identity->version;
        m_model = identity->model;
        Q_EMIT changed();
        // A missing reply becomes empty text, for which readModelName() falls back to the general
        // name of the model.
        const QString info = (co_await port->command(QStringLiteral("info"), 2.0)).value_or(QString());
        if (!self)
            co_return;
        m_modelName = readModelName(info, *m_model);
        m_message.reset();
        logLine(QStringLiteral("Ühendatud: ") + m_modelName + u' ' + m_version);
        Q_EMIT changed();
        co_return;
    }
    // Reached only when none of the paths could be opened and identified.
    m_message =
        L("tinySA port on hõivatud või ei vasta – porti saab korraga kasutada üks programm. Sulge plenqo "
          "(Chrome'is „Katkesta“ või sulge Chrome), QtTinySA või RForAll ja proovi uuesti.",
          "The tinySA port is busy or not answering – only one app can use it at a time. Close plenqo "
          "(“Disconnect” in Chrome or quit Chrome), QtTinySA or RForAll and try again.");
    Q_EMIT changed();
}

void TinySAManager::disconnect()
{
    // Has to run while m_port is still set, because stop() interrupts the pending wait and sends
    // "resume" through it.
    stop();
    if (m_port)
        m_port->closePort();
    m_port.reset();
    m_connectedPath.reset();
    m_model.reset();
    m_version.clear();
    m_modelName.clear();
    Q_EMIT changed();
}

// ---- sweeping ----

void TinySAManager::start(double minMHz, double maxMHz)
{
    if (!m_port || !m_model || m_scanning)
        return;
    const std::optional<qint64> startKHz = tinySAKHz(minMHz);
    const std::optional<qint64> spanKHz = tinySAKHz(maxMHz - minMHz);
    if (!startKHz || !spanKHz || !std::isfinite(maxMHz))
        return;
    const qint64 step = int(resolution());
    // Both ends count: 470 to 480 MHz at 50 kHz gives 10000 / 50 + 1 = 201 points. A span that is
    // no multiple of the step ends below the maximum, and a zero or negative span still gives two
    // points.
    const qint64 points = std::max<qint64>(*spanKHz / step + 1, 2);

    m_trace.restart();
    m_scanning = true;
    QString line = QStringLiteral("Skaneerin ") + tinySAMHzText(minMHz) + u'–' + tinySAMHzText(maxMHz) +
                   QStringLiteral(" MHz, samm ") + QString::number(step) + QStringLiteral(" kHz, ") +
                   QString::number(points) + QStringLiteral(" punkti, RBW ") + rbw();
    if (*m_model == TinySAModel::ultra)
        line += QStringLiteral(", LNA ") + (lna() ? QStringLiteral("sees") : QStringLiteral("väljas"));
    logLine(line);

    // The initialisers follow the field order of Sweep.
    m_task = std::make_shared<Sweep>(Sweep{false, *m_model, maxMHz, *startKHz, step, points});
    Q_EMIT changed();
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its Task object.
    sweepLoop(m_port, this, m_task);
}

// Static, with its arguments taken by value, so the loop can outlive the manager: the shared
// pointers keep port and sweep alive in the coroutine frame, and the manager is tested before each
// use. The device is set up once, then passes repeat until the sweep is cancelled or a scan gets
// no reply.
QCoro::Task<> TinySAManager::sweepLoop(std::shared_ptr<TinySAPort> port, QPointer<TinySAManager> manager,
                                       std::shared_ptr<Sweep> sweep)
{
    const bool ultra = sweep->model == TinySAModel::ultra;
    co_await port->command(QStringLiteral("pause"), 1.0);
    // Only the basic model switches inputs: a maximum of 470 MHz selects the high one, exactly 350
    // MHz still the low one.
    co_await port->command(!ultra && sweep->maxMHz > 350 ? QStringLiteral("mode high input")
                                                         : QStringLiteral("mode low input"),
                           2.0);
    // RBW and LNA are read here once per run, so changing them during a sweep has no effect until
    // the next start.
    co_await port->command(QStringLiteral("rbw ") + (manager ? manager->rbw() : QStringLiteral("100")), 2.0);
    if (ultra) {
        const bool lna = manager ? manager->lna() : true;
        co_await port->command(lna ? QStringLiteral("lna on") : QStringLiteral("lna off"), 2.0);
    }
    // The most points asked for in one scan command; longer ranges are split.
    const qint64 segment = ultra ? 450 : 290;
    while (!sweep->cancelled) {
        // Points for which the device sends no level keep -140.
        QList<double> levels(sweep->points, -140.0);
        qint64 pos = 0;
        while (pos < sweep->points && !sweep->cancelled) {
            // The last segment takes what is left: 1000 points on a basic model are read as 290,
            // 290, 290 and 130.
            const qint64 chunk = std::min(sweep->points - pos, segment);
            const qint64 f0 = (sweep->startKHz + pos * sweep->step) * 1000;
            // The end is the segment's last point, hence chunk - 1; the next segment begins one
            // step further and no frequency is measured twice. From 470000 kHz, 201 points of 50
            // kHz run from 470000000 to 480000000 Hz.
            const qint64 f1 = (sweep->startKHz + (pos + chunk - 1) * sweep->step) * 1000;
            const std::optional<QString> reply =
                co_await port->command(QStringLiteral("scan %1 %2 %3 3").arg(f0).arg(f1).arg(chunk), 30.0);
            if (!reply) {
                // A loop stopped meanwhile leaves the manager to the sweep started after it.
                if (sweep->cancelled)
                    break;
                if (manager)
                    manager->failed(
                        L("tinySA ei vastanud skaneerimisele", "The tinySA did not answer the scan"));
                co_return;
            }
            const QList<double> values = scanLevels(*reply);
            // Bounded on both sides: surplus values are ignored, and a short reply leaves the rest
            // of the segment at the fill level.
            for (qint64 i = 0; i < chunk && i < values.size(); ++i)
                levels[pos + i] = values[i];
            // Advances by the points requested, not by the values received, so a short reply
            // cannot shift later segments or repeat this one.
            pos += chunk;
            // A cancelled loop must not write progress, which may already belong to a newer sweep.
            if (manager && !sweep->cancelled) {
                manager->m_progress = double(pos) / double(sweep->points);
                Q_EMIT manager->changed();
            }
        }
        // A pass cut short is thrown away here, so the trace receives complete passes only.
        if (sweep->cancelled)
            break;
        if (manager)
            manager->finishSweep(levels, sweep->startKHz, sweep->step);
    }
    co_await port->command(QStringLiteral("resume"), 1.0);
}

void TinySAManager::finishSweep(const QList<double>& levels, qint64 startKHz, qint64 stepKHz)
{
    // average() is read for each pass, so switching it during a run takes effect with the next
    // completed pass.
    m_trace.addSweep(levels, startKHz, stepKHz, average());
    m_progress = 0;
    Q_EMIT changed();
}

void TinySAManager::stop()
{
    const std::shared_ptr<Sweep> task = std::exchange(m_task, nullptr);
    if (task) {
        // Set before the interrupt, so the loop, waking without a reply, sees a cancelled sweep
        // and does not report a device failure.
        task->cancelled = true;
        if (m_port)
            m_port->interrupt();
    }
    if (m_scanning && m_port) {
        // The port is passed as a parameter, not captured: captures die with the temporary lambda,
        // while parameters live in the coroutine frame. That also keeps the port alive when
        // disconnect() drops m_port right afterwards.
        [](std::shared_ptr<TinySAPort> port) -> QCoro::Task<> {
            co_await port->command(QStringLiteral("resume"), 1.0);
        }(m_port);
    }
    m_scanning = false;
    Q_EMIT changed();
}

// Ends the run from the loop's side. The port stays connected, so start() can be called again
// without a new connect().
void TinySAManager::failed(const QString& text)
{
    m_message = text;
    logLine(text);
    m_scanning = false;
    m_task.reset();
    Q_EMIT changed();
}

void TinySAManager::resetPeak()
{
    m_trace.resetPeak();
    Q_EMIT changed();
}

// ---- results ----

bool TinySAManager::saveToLibrary(const std::optional<QString>& name, const std::optional<QString>& note)
{
    if (!m_trace.hasPeak())
        return false;
    // A name of blanks only counts as missing and gets the default title.
    QString title = name.value_or(QString()).trimmed();
    if (title.isEmpty())
        title = AnalyserTrace::defaultTitle(QStringLiteral("tinySA"));
    const QString source =
        (m_modelName.isEmpty() ? modelText(m_model.value_or(TinySAModel::basic)) : m_modelName) + u' ' +
        m_version;
    // A note that is empty after trimming is passed on as no note.
    std::optional<QString> cleanNote = note ? std::optional(note->trimmed()) : std::nullopt;
    if (cleanNote && cleanNote->isEmpty())
        cleanNote.reset();
    if (!ScanLibrary::shared().add(title, source, m_trace.peakPoints(), cleanNote))
        return false;
    // Marked only after the library accepted the scan, so a failed add leaves it counted as
    // unsaved.
    m_trace.markSaved();
    ToastCenter::shared().show(
        L("tinySA skaneering salvestati teeki: ", "tinySA scan saved to the library: ") + title);
    Q_EMIT changed();
    return true;
}

std::optional<TinySAManager::VersionReply> TinySAManager::readVersion(const QString& reply)
{
    // Accepts the name anywhere in the reply and in any letter case, whereas the model is judged
    // by the start of the first line: "tinySA4_v1" is an Ultra, "tinySA_v1" a basic one.
    if (!reply.toLower().contains(QLatin1String("tinysa")))
        return std::nullopt;
    VersionReply read;
    read.version = reply.section(u'\n', 0, 0);
    read.model =
        read.version.toLower().startsWith(QLatin1String("tinysa4")) ? TinySAModel::ultra : TinySAModel::basic;
    return read;
}

QString TinySAManager::readModelName(const QString& info, TinySAModel model)
{
    // The first matching line is returned whole and in its own letter case.
    for (const QString& line : info.split(u'\n')) {
        if (line.toLower().startsWith(QLatin1String("tinysa")))
            return line;
    }
    return modelText(model);
}

QString TinySAManager::csvText() const
{
    return csvFor(m_modelName, m_version, rbw(), result());
}

QString TinySAManager::csvFor(const QString& modelName, const QString& version, const QString& rbw,
                              const ScanResult& result)
{
    QStringList lines{QStringLiteral("# tinySA ") + modelName + u' ' + version,
                      QStringLiteral("# RBW ") + rbw, QStringLiteral("Frequency/MHz,RMS/dBm,Peak/dBm")};
    // The longer of the two lists sets the row count; the shorter one leaves its cells empty, so
    // the columns stay aligned.
    const qsizetype rows = std::max(result.rms.size(), result.peak.size());
    for (qsizetype i = 0; i < rows; ++i) {
        const QString rms = i < result.rms.size() ? QString::asprintf("%.1f", result.rms[i]) : QString();
        const QString peak = i < result.peak.size() ? QString::asprintf("%.1f", result.peak[i]) : QString();
        // The frequency is computed from the row index rather than summed up, so rounding errors
        // do not accumulate: start 470, increment 0.05 and row 3 give 470.150.
        lines << QString::asprintf("%.3f", result.startMHz + double(i) * result.incMHz) + u',' + rms + u',' +
                     peak;
    }
    return lines.join(u'\n');
}

void TinySAManager::logLine(const QString& text)
{
    m_log.append(Clock::shared().now().toLocalTime().toString(QStringLiteral("HH:mm:ss")) +
                 QStringLiteral("  ") + text);
    // Drops the oldest lines first.
    if (m_log.size() > kLogLimit)
        m_log.remove(0, m_log.size() - kLogLimit);
}
