#pragma once

#include "links/shure/common/PSMFound.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

/// Whether a host found by discovery or typed in is a device of the asking
/// Shure family: opens TCP 2202, asks for the device name and model, and
/// decides by the family's model check (PSM 1000: a "P10T").
///
///     → "< GET DEVICE_NAME >\r\n< GET MODEL >\r\n"
///     ← "< REP DEVICE_NAME {Monitor 3} >"
///     ← "< REP MODEL {P10T} >"                   found, named "Monitor 3"
///     ← "< REP MODEL {AD4Q} >"                   none: another device
///
/// Only a host whose model the family accepts counts (a family's commands
/// sent to other devices are unsafe): found once both answers are in, or
/// with an empty name when the name has not come kAnswerMs after
/// connecting. Another model, no model within kAnswerMs, refused,
/// unreachable, not connected within kConnectTimeoutMs or nothing decided
/// within kDeadlineMs: none. Bytes are counted under the family's target.
/// The caller sets `viaSLP` and `shureHint`. Times on the shared Clock; GUI
/// thread.
namespace PSMProbe {

static constexpr quint16 kPort = 2202;
static constexpr qint64 kConnectTimeoutMs = 1000;
static constexpr qint64 kDeadlineMs = 2000;
static constexpr qint64 kAnswerMs = 1200;
/// An unfinished answer longer than this is dropped.
static constexpr qsizetype kBufferLimitChars = 65536;

/// Whether a model names a device of the family; it gets the MODEL value
/// with blanks trimmed and in upper case ("P10T-G10").
using ModelCheck = std::function<bool(const QString& model)>;

/// Who asks: the family's traffic target and its model check, and how its
/// devices name themselves.
struct Asker
{
    QString statsTarget;
    ModelCheck accepts;
    /// The key a device answers its name under (Axient Digital: "DEVICE_ID").
    QString nameKey = QStringLiteral("DEVICE_NAME");
    /// Found only once the name came: no empty name kAnswerMs after connecting.
    bool nameRequired = false;
};

/// What the answers read so far tell.
struct Reading
{
    /// The name value (case and inner blanks kept), once it came.
    std::optional<QString> name;
    /// A MODEL answer the family accepts came.
    bool accepted = false;
    /// That answer's value as received.
    QString model;
};

/// What a device of the family told about itself.
struct Answer
{
    QString model; ///< as received
    QString name;  ///< empty when none came (only when the name is not required)

    friend bool operator==(const Answer&, const Answer&) = default;
};

/// What a probe's answers decide.
enum class Verdict : quint8 {
    open,     ///< not decided yet: the answer timer decides
    found,    ///< an accepted model and the name are in
    rejected, ///< a model the family does not accept
};

/// The probe's reading of the device's answers, with no socket: cuts the
/// complete messages out of `buffer` (PSMParse::extract) and reads
/// DEVICE_NAME and MODEL answers into `reading`, in order, until the
/// verdict is no longer open; what follows stays unread. Other messages and
/// text outside messages are skipped, and an unfinished message longer
/// than kBufferLimitChars is dropped. Never fails.
///
///     QString buffer = u"< REP MODEL {P10T} >< REP DEVICE_NAME {Stage} >"_s;
///     PSMProbe::Reading reading;
///     readName(buffer, reading, check);   // Verdict::found, reading.name "Stage"
[[nodiscard]] Verdict readName(QString& buffer, Reading& reading, const ModelCheck& accepts,
                               const QString& nameKey = QStringLiteral("DEVICE_NAME"));

/// Starts one probe; `done` runs once, unless `context` is destroyed first.
void start(const QString& host, quint16 port, const Asker& asker, QObject* context,
           std::function<void(std::optional<PSMFound>)> done);

/// The same as a coroutine.
[[nodiscard]] QCoro::Task<std::optional<PSMFound>> run(QString host, quint16 port, Asker asker);

/// One probe asking model and name; `done` runs once with what the device
/// told, unless `context` is destroyed first.
void ask(const QString& host, quint16 port, const Asker& asker, QObject* context,
         std::function<void(std::optional<Answer>)> done);
/// The same as a coroutine.
[[nodiscard]] QCoro::Task<std::optional<Answer>> askModel(QString host, quint16 port, Asker asker);

} // namespace PSMProbe
