#include "selfcheck/analysers/TinySACheck.h"

#include "coordination/analysers/TinySAManager.h"
#include "foundation/settings/DevTest.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "selfcheck/SelfCheckTable.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace TinySACheck {

double rangeMHz(const QString& variable, double fallback)
{
    bool ok = false;
    const double value =
        QLocale::c().toDouble(Environment::value(variable).value_or(QString()).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : fallback;
}

QCoro::Task<> run(QString reportPath, std::function<void()> quit)
{
    TinySAManager& manager = TinySAManager::shared();
    co_await manager.connect();
    QStringList report;
    report << QStringLiteral("model=") +
                  (manager.model() ? TinySAManager::modelText(*manager.model()) : QStringLiteral("-")) +
                  QStringLiteral(" name=") + manager.modelName() + QStringLiteral(" version=") +
                  manager.version();
    manager.setResolutionRaw(int(TinySAManager::Resolution::fast));
    const double minMHz = rangeMHz(QStringLiteral("TINYSA_MIN"), 470);
    const double maxMHz = rangeMHz(QStringLiteral("TINYSA_MAX"), 490);

    for (const bool lna : {false, true}) {
        manager.setLna(lna);
        manager.start(minMHz, maxMHz);
        while (manager.sweeps() <= 1 && manager.scanning())
            co_await Clock::shared().sleep(100);
        manager.stop();
        co_await Clock::shared().sleep(500);

        const ScanResult& result = manager.result();
        QList<double> rms = result.rms;
        std::sort(rms.begin(), rms.end());
        const double median = rms.isEmpty() ? 0.0 : rms[rms.size() / 2];
        report << QString::asprintf("LNA %s: sweeps=%d n=%d median(noise) %.1f dBm", lna ? "on" : "off",
                                    manager.sweeps(), int(result.rms.size()), median);
        if (!result.peak.isEmpty()) {
            const auto top = std::max_element(result.peak.cbegin(), result.peak.cend());
            const qsizetype index = top - result.peak.cbegin();
            report << QString::asprintf("   peak %.3f MHz %.1f dBm",
                                        result.startMHz + double(index) * result.incMHz, *top);
        }
    }
    manager.setLna(true);
    report << QStringLiteral("log:\n") + manager.log().join(u'\n');

    DevTest::finishReport(reportPath, report.join(u'\n'), quit);
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch, [](const ShellContext&, const SelfCheckLaunch& launch,
                          const SelfCheckTable::Quit& quit) { run(launch.value, quit); });
}

} // namespace TinySACheck
