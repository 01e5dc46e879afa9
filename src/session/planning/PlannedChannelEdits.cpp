/*
 * Checks a committed field and writes it to the session's plan. Both setters end in
 * storeChannel(), which passes the edited value and leaves the other one unset.
 */
#include "session/planning/PlannedChannelEdits.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/params/MHzEntry.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"

namespace {

// An unset name or kHz means "leave as stored", so a caller sets just the value it edits. The
// device is looked up anew by id because the one passed in is the view's copy.
PlannedChannelEdits::Outcome storeChannel(OtherSystemKind kind, const SessionDevice& device,
                                          const SessionChannel& channel, const std::optional<QString>& name,
                                          const std::optional<qint64>& kHz)
{
    SessionManager& sessions = SessionManager::shared();
    // The view may still show a device another view removed: setPlanned
    // would create it again.
    if (!sessions.plannedDevice(kind, device.id))
        return PlannedChannelEdits::Outcome::ignored;
    sessions.setPlanned(kind, device.id, device.host, device.product, channel.key, channel.index, name, kHz,
                        std::nullopt);
    return PlannedChannelEdits::Outcome::stored;
}

} // namespace

namespace PlannedChannelEdits {

QString channelLabel(OtherSystemKind kind, qint64 index)
{
    if (const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind))
        return rules->channelLabel(index);
    return QStringLiteral("CH ") + QString::number(index);
}

QString frequencyText(const SessionChannel& channel)
{
    return channel.frequencyKHz ? MHzEntry::mhzText(*channel.frequencyKHz) : QString();
}

Outcome setName(OtherSystemKind kind, const SessionDevice& device, const SessionChannel& channel,
                const QString& name)
{
    // The name is passed as a set value even when empty, which is what lets the user clear it.
    return storeChannel(kind, device, channel, name, std::nullopt);
}

Outcome setFrequency(OtherSystemKind kind, const SessionDevice& device, const SessionChannel& channel,
                     const QString& text)
{
    // Tested before parsing, so leaving a blank field does not raise the toast below.
    if (MHzEntry::isEmpty(text))
        return Outcome::ignored;
    // The entry is in megahertz and the plan holds whole kilohertz: "556.125" is stored as 556125.
    const std::optional<qint64> kHz = MHzEntry::kHz(text);
    if (!kHz) {
        ToastCenter::shared().show(
            L("Sagedus megahertsides, nt 556.125", "Frequency in megahertz, e.g. 556.125"));
        return Outcome::refused;
    }
    return storeChannel(kind, device, channel, std::nullopt, kHz);
}

} // namespace PlannedChannelEdits
