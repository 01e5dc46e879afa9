#include "links/shure/ulxd/ULXDFamily.h"

#include "links/family/FamilyRegistry.h"
#include "links/shure/common/ShureReceiverDescriptor.h"
#include "links/shure/ulxd/ULXDManager.h"

namespace {

FamilyFacts ulxdFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("ulxd");
    facts.title = FamilyText::same(QStringLiteral("ULX-D"));
    facts.fullTitle = FamilyText::same(QStringLiteral("Shure ULX-D"));
    facts.welcomeHint = {QStringLiteral("Shure ULXD4 / 4D / 4Q vastuvõtjad"),
                         QStringLiteral("Shure ULXD4 / 4D / 4Q receivers")};
    facts.icon = QStringLiteral("mic.circle");
    facts.group = FamilyGroup::shure;
    // Its pages are explained in the Shure chapter.
    facts.manualAnchor = QStringLiteral("axient.ulxd");
    facts.sessionKeyPrefixes = {QStringLiteral("ulxd.")};
    facts.selfChecks = {{QStringLiteral("TELLARION_ULXD_TEST"), true}};
    return facts;
}

ShureReceiverFacts ulxdReceivers()
{
    return {
        .chipName = QStringLiteral("ULX-D"),
        .carrierColor = QColor::fromRgbF(0.85f, 0.2f, 0.45f),
        .spectrumSwitchKey = QStringLiteral("hub.showULXD"),
        .coordinationRank = 4,
        .liveFeedRank = 2,
        .backupsRank = 4,
        .planningRank = 4,
        .plannableModels = {{QStringLiteral("ULXD4"), 1},
                            {QStringLiteral("ULXD4D"), 2},
                            {QStringLiteral("ULXD4Q"), 4}},
        .addButtonEt = QStringLiteral("Vastuvõtjad…"),
        .addButtonEn = QStringLiteral("Receivers…"),
        .importSeries = {QStringLiteral("ulxd"), QStringLiteral("ulx")},
        .importModel = QStringLiteral("ULXD4D"),
        .defaultModel = ULXRecordTable::product,
        .removalModel = QStringLiteral("ULXD4"),
        .unknownTransmitter = QStringLiteral("UNKN"),
    };
}

} // namespace

namespace ULXDFamily {

void registerIn(FamilyRegistry& registry)
{
    registry.add(shureReceiverDescriptor(OtherSystemKind::ulxd, ulxdFacts(), ulxdReceivers()),
                 []() -> Family& { return ULXDManager::shared(); });
}

} // namespace ULXDFamily
