#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

class SelfCheckTable;

/// The unattended check of the tinySA path ("TELLARION_TINYSA_TEST" names
/// the report file): connects, sweeps the test range ("TINYSA_MIN" to
/// "TINYSA_MAX" MHz, 470 to 490 by default) twice, LNA off and then on,
/// writes a short report with the manager's log and quits. GUI thread.
namespace TinySACheck {

inline const QString kSwitch = QStringLiteral("TELLARION_TINYSA_TEST");

/// Works on TinySAManager::shared(); `quit` ends the application
/// (QCoreApplication::quit once the event loop runs when empty).
QCoro::Task<> run(QString reportPath, std::function<void()> quit = {});

/// The value of a range variable in MHz, or the fallback when it is absent
/// or not a finite number.
[[nodiscard]] double rangeMHz(const QString& variable, double fallback);

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table);

} // namespace TinySACheck
