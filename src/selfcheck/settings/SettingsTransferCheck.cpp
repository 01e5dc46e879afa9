/*
 * Exports the settings, summarises the exported bytes again and turns the outcome into one report
 * line, in one synchronous pass from the registered switch through run and line to the report
 * writer.
 */
#include "selfcheck/settings/SettingsTransferCheck.h"

#include "foundation/settings/AppPaths.h"
#include "foundation/settings/DevTest.h"
#include "foundation/settings/SelfCheckTexts.h"
#include "foundation/settings/SettingsTransfer.h"
#include "selfcheck/SelfCheckTable.h"

namespace SettingsTransferCheck {

QString line(const std::expected<QByteArray, QString>& exported)
{
    if (!exported)
        return QStringLiteral("error=") + exported.error();
    const auto summary = SettingsTransfer::summary(*exported);
    if (!summary)
        return QStringLiteral("error=") + SettingsTransfer::errorText(summary.error());
    // The two numbers go in first, then the three texts in a single arg call, so a percent sign
    // followed by a digit in a file or user name is not taken for a placeholder.
    return QStringLiteral("bytes=%1 settings=%2 files=%3 user=%4 passwords=%5")
        .arg(exported->size())
        .arg(summary->settingsCount)
        .arg(SelfCheckTexts::list(summary->files), summary->user,
             SelfCheckTexts::flag(summary->hasPasswords));
}

void run(const QString& reportPath, const QString& supportFolder, const std::function<void()>& quit)
{
    DevTest::finishReport(reportPath, line(SettingsTransfer::exportSettings(true, QString(), supportFolder)),
                          quit);
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch,
              [](const ShellContext&, const SelfCheckLaunch& launch, const SelfCheckTable::Quit& quit) {
                  run(launch.value, AppPaths::support(), quit);
              });
}

} // namespace SettingsTransferCheck
