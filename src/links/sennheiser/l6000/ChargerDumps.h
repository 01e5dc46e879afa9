#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSC.h"
#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <functional>
#include <stop_token>

class ChargerManager;

/// The L 6000 schema dumps: written once per charger by itself when it
/// first answers (until the defaults are read again), again when the user
/// asks, and shown in the file manager. A manager that goes ends the dumps
/// under way. Owned by the manager. GUI thread.
class ChargerDumps
{
public:
    /// The schema dump of a charger (ChargerSSC::writeDump); tests replace it.
    using Dumper =
        std::function<QCoro::Task<bool>(SSCEndpoint, QString fileId, JSONValue identity, std::stop_token)>;

    explicit ChargerDumps(ChargerManager& chargers);
    ~ChargerDumps();
    ChargerDumps(const ChargerDumps&) = delete;
    ChargerDumps& operator=(const ChargerDumps&) = delete;

    /// What a dump tells of the charger it reads.
    [[nodiscard]] static JSONValue identity(const ChargerInfo& info);
    /// The charger's first dump, unless one was started for it since the
    /// defaults were read, however many targets reach it.
    void dumpOnce(const SSCEndpoint& endpoint, const ChargerInfo& info);
    /// Writes the charger's schema dump again; reports in lastMessage.
    void dumpAgain(const ChargerInfo& info);
    /// Shows the dump files in the file manager, else opens their folder.
    static void revealDataFolder();
    /// Every charger gets its first dump again.
    void forgetDumped() { m_dumped.clear(); }
    /// Ends the dumps under way.
    void stopAll() { m_stop.request_stop(); }
    void setDumper(Dumper dumper) { m_dumper = std::move(dumper); }

private:
    QCoro::Task<> dump(SSCEndpoint endpoint, QString fileId, JSONValue identity, bool report);

    ChargerManager& m_chargers;
    Dumper m_dumper;
    /// Chargers whose automatic dump was started since the defaults were read.
    QSet<QString> m_dumped;
    std::stop_source m_stop;
};
