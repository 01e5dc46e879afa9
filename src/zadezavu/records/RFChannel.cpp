#include "zadezavu/records/RFChannel.h"

#include "records/zadezavu/RecordFields.h"

std::optional<double> RFChannel::frequencyMHz() const
{
    return RecordFields::megahertz(json, "frequency");
}

std::optional<double> RFChannel::bandwidthMHz() const
{
    return RecordFields::megahertz(json, "bandwidthMode");
}

QString RFChannel::txPower() const
{
    const auto member = json["txPower"];
    return member ? member->displayString() : QStringLiteral("\u2013");
}

QString RFChannel::rfState() const
{
    return RecordFields::text(json, "rfState", QStringLiteral("?"));
}

bool RFChannel::restrictionViolation() const
{
    const auto member = json["rfRestrictionViolation"];
    return member && member->boolValue().value_or(false);
}
