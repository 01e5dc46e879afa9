#pragma once

#include "links/family/Family.h"
#include "links/shure/psm1000/PSMConnResult.h"
#include "links/shure/psm1000/PSMLogLine.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class PSM1000Manager;

/// What the PSM 1000 log sheet shows: the connection log (the newest
/// kLogLimit lines, copied to what views read at the manager's
/// publication) and the connection tests of the transmitters; and what a
/// feedback message tells of the family ("PSM 1000" and its last message;
/// the log stays on the family's page). Owned by the manager. GUI thread.
class PSMDiagnostics final : public FamilyRolePart, public FamilyDiagnosticsRole
{
public:
    static constexpr int kLogLimit = 200;

    explicit PSMDiagnostics(PSM1000Manager& psm);

    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("PSM 1000"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override;

    /// The log as last published, oldest first.
    [[nodiscard]] const QList<PSMLogLine>& log() const { return m_log; }
    /// Appends a line now ("→" sent, "←" received, "•" event, "!" notice),
    /// shown at the manager's next publication (its engine's requestPublish()).
    void append(const QString& host, const QString& dir, const QString& text);
    /// Empties the log and publishes at once (the test results stay).
    void clearLog();
    /// The log changed since the last publication: log() takes it. True when it did.
    bool publishLog();
    /// "HH:mm:ss.SSS  host  dir text" per line, oldest first, LF between.
    [[nodiscard]] QString logText() const;
    /// One log line as the log sheet shows and copies it: "HH:mm:ss.zzz  host  dir text".
    [[nodiscard]] static QString lineText(const PSMLogLine& line);

    /// The connection-test results by host (kept for a host that went).
    [[nodiscard]] const QMap<QString, PSMConnResult>& tests() const { return m_tests; }
    /// Tests every transmitter; while the family is offline says so instead.
    void runTests();
    void runTest(const QString& host);
    void testFinished(const QString& host, const PSMConnResult& result);
    void forgetTests() { m_tests.clear(); }

private:
    PSM1000Manager& m_psm;
    QList<PSMLogLine> m_log;
    QList<PSMLogLine> m_buffer;
    qint64 m_seq = 0;
    bool m_dirty = false;
    QMap<QString, PSMConnResult> m_tests;
};
