#include "links/shure/psm1000/PSMDiagnostics.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMConnTest.h"
#include "platform/Clock.h"

#include <QLocale>

PSMDiagnostics::PSMDiagnostics(PSM1000Manager& psm)
    : m_psm(psm)
{
}

std::optional<QString> PSMDiagnostics::diagnosticsMessage() const
{
    return m_psm.lastMessage();
}

// ---- the connection log --------------------------------------------------------------------

void PSMDiagnostics::append(const QString& host, const QString& dir, const QString& text)
{
    ++m_seq;
    m_buffer.append(PSMLogLine{m_seq, Clock::shared().now(), host, dir, text});
    while (m_buffer.size() > kLogLimit)
        m_buffer.removeFirst();
    m_dirty = true;
    m_psm.engine().requestPublish();
}

void PSMDiagnostics::clearLog()
{
    m_buffer.clear();
    m_dirty = true;
    m_psm.publish();
}

bool PSMDiagnostics::publishLog()
{
    if (!m_dirty)
        return false;
    m_dirty = false;
    m_log = m_buffer;
    return true;
}

QString PSMDiagnostics::lineText(const PSMLogLine& line)
{
    return QLocale::c().toString(line.at.toLocalTime(), QStringLiteral("HH:mm:ss.zzz")) +
           QStringLiteral("  ") + line.host + QStringLiteral("  ") + line.dir + QLatin1Char(' ') + line.text;
}

QString PSMDiagnostics::logText() const
{
    QStringList lines;
    lines.reserve(m_buffer.size());
    for (const PSMLogLine& line : m_buffer)
        lines.append(lineText(line));
    return lines.join(QLatin1Char('\n'));
}

// ---- connection tests ----------------------------------------------------------------------

void PSMDiagnostics::runTests()
{
    if (!m_psm.familyActive()) {
        m_psm.setLastMessage(
            L("PSM 1000 on Offline – test on peatatud", "PSM 1000 is offline – the test is stopped"));
        return;
    }
    for (const QString& host : m_psm.hosts())
        runTest(host);
}

void PSMDiagnostics::runTest(const QString& host)
{
    if (!m_psm.familyActive())
        return;
    m_tests.insert(host,
                   PSMConnResult{PSMConnResult::Kind::testing, std::nullopt, {}, Clock::shared().now()});
    Q_EMIT m_psm.changed();
    append(host, QStringLiteral("•"), L("Ühenduse test…", "Connection test…"));
    // The manager is the context: a test still running when it goes ends silently.
    PSMConnTest::start(host, m_psm.engine().setup().port, &m_psm,
                       [this, host](const PSMConnResult& result) { testFinished(host, result); });
}

void PSMDiagnostics::testFinished(const QString& host, const PSMConnResult& result)
{
    m_tests.insert(host, result);
    Q_EMIT m_psm.changed();
    append(host, QStringLiteral("•"), QStringLiteral("Test: ") + result.text());
}
