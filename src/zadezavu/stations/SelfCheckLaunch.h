#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class StationTabs;

/// What a self-check launch hands its harness. The station manager tries
/// the switches at start-up (restore()) and hands the first one set to its
/// runner; the self-checks read the launch without the manager's header.
struct SelfCheckLaunch
{
    QString switchName; ///< the environment variable that started it
    QString value;      ///< its value: the report folder (a file for the page-scroll check)
    /// The rubber-band check on real pages: the family and its test space.
    std::optional<OtherSystemKind> system;
    QString space;

    /// The self-check switches, in the order the station manager tries
    /// them: the application's and each registered family's
    /// (FamilyFacts::selfChecks).
    [[nodiscard]] static QStringList switches();
};

/// Where the station manager hands a launch (app/ sets the self-check
/// table's): its open tabs, which the table passes on to the harness
/// inside its shell context.
using SelfCheckRunner = std::function<void(StationTabs&, const SelfCheckLaunch&)>;
