#include "links/shure/axient/AxientFamily.h"

#include "links/family/FamilyRegistry.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/common/ShureReceiverDescriptor.h"

namespace {

FamilyFacts axientFacts()
{
    FamilyFacts facts;
    facts.raw = QStringLiteral("axient");
    facts.title = FamilyText::same(QStringLiteral("Axient Digital"));
    facts.fullTitle = FamilyText::same(QStringLiteral("Shure Axient Digital"));
    facts.welcomeHint = {QStringLiteral("Shure AD4D / AD4Q vastuvõtjad, AD/ADX saatjad"),
                         QStringLiteral("Shure AD4D / AD4Q receivers, AD/ADX transmitters")};
    facts.icon = QStringLiteral("mic.badge.xmark");
    facts.group = FamilyGroup::shure;
    facts.manualAnchor = QStringLiteral("axient.app");
    facts.manualSystem = {QStringLiteral("axient"), QStringLiteral("Shure")};
    facts.sessionKeyPrefixes = {QStringLiteral("axient.")};
    facts.selfChecks = {{QStringLiteral("TELLARION_AXIENT_TEST"), true}};
    return facts;
}

ShureReceiverFacts axientReceivers()
{
    return {
        .chipName = QStringLiteral("Axient Digital"),
        // Its carriers take the default orange.
        .spectrumSwitchKey = QStringLiteral("hub.showAxient"),
        .coordinationRank = 3,
        .liveFeedRank = 3,
        .backupsRank = 3,
        .planningRank = 3,
        .plannableModels = {{QStringLiteral("AD4D"), 2}, {QStringLiteral("AD4Q"), 4}},
        .addButtonEt = QStringLiteral("Lisa vastuvõtjaid…"),
        .addButtonEn = QStringLiteral("Add receivers…"),
        .importSeries = {QStringLiteral("axientdigital"), QStringLiteral("ad4"), QStringLiteral("adx")},
        // Imported rows get two-channel receivers.
        .importModel = QStringLiteral("AD4D"),
        .defaultModel = AXRecordTable::product,
        .removalModel = QStringLiteral("AD4"),
        .unknownTransmitter = QStringLiteral("UNKNOWN"),
    };
}

} // namespace

namespace AxientFamily {

void registerIn(FamilyRegistry& registry)
{
    registry.add(shureReceiverDescriptor(OtherSystemKind::axient, axientFacts(), axientReceivers()),
                 []() -> Family& { return AxientManager::shared(); });
}

} // namespace AxientFamily
