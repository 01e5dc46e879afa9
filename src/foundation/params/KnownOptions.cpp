#include "foundation/params/KnownOptions.h"

const QHash<QString, QStringList>& KnownOptions::values()
{
    static const QHash<QString, QStringList> table{
        {QStringLiteral("rfState"), {QStringLiteral("RfActive"), QStringLiteral("RfMuted")}},
        {QStringLiteral("micLineSelection"),
         {QStringLiteral("Auto"), QStringLiteral("Mic"), QStringLiteral("Line")}},
        {QStringLiteral("rfStateOnStartup"),
         {QStringLiteral("RfActive"), QStringLiteral("RfMuted"), QStringLiteral("RfLastState")}},
        {QStringLiteral("commandBehavior"),
         {QStringLiteral("Disabled"), QStringLiteral("Momentary"), QStringLiteral("Latching")}},
        {QStringLiteral("cableEmulation"),
         {QStringLiteral("Off"), QStringLiteral("Short"), QStringLiteral("Mid"), QStringLiteral("Long")}},
    };
    return table;
}
