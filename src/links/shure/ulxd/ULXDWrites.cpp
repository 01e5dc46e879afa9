// The ULX-D manager's own settings writes: group and channel, the
// receiver's name, encryption and a new key, and the bands frequencies are
// checked against. No write changes a record; the receiver's answer does.

#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/ulxd/ULXBands.h"
#include "links/shure/ulxd/ULXReceiver.h"
#include "links/shure/ulxd/ULXWriteLines.h"
#include "platform/UserDefaults.h"

std::optional<AXBand> ULXDManager::band(const QString& id) const
{
    // The reported band wins over one chosen by hand.
    if (const ULXReceiver* rx = findUnit(id)) {
        if (std::optional<AXBand> reported = ULXBands::find(rx->record().band))
            return reported;
    }
    const auto chosen = m_manualBands.constFind(id);
    return chosen == m_manualBands.cend() ? std::nullopt : ULXBands::find(*chosen);
}

void ULXDManager::setManualBand(const std::optional<QString>& code, const QString& id)
{
    if (code)
        m_manualBands.insert(id, *code);
    else
        m_manualBands.remove(id);
    QVariantMap stored;
    for (auto it = m_manualBands.cbegin(); it != m_manualBands.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(kBandsKey, stored);
    Q_EMIT changed();
}

void ULXDManager::setGroupChannel(const ULXChannel& channel, int group, int number)
{
    if (group < 1 || group > 99 || number < 1 || number > 99) {
        ToastCenter::shared().show(L("Grupp ja kanal peavad olema 1…99", "Group and channel must be 1…99"));
        return;
    }
    (void)m_engine.send(Kind::write, channel.deviceId,
                        PSMCommand::set(channel.index, QStringLiteral("GROUP_CHAN"),
                                        PSMCommand::groupChannel(group, number)));
}

void ULXDManager::setDeviceName(const QString& host, const QString& name)
{
    const QString clean = AXProtocol::cleanName(name);
    if (!clean.isEmpty())
        (void)m_engine.send(Kind::write, host,
                            PSMCommand::set(QStringLiteral("DEVICE_ID"),
                                            PSMCommand::name(clean, PSMCommand::NameStyle::braced)));
}

void ULXDManager::setEncryption(const QString& host, const QString& mode)
{
    if (mode != QLatin1String("OFF") && mode != QLatin1String("AUTO") && mode != QLatin1String("MANUAL"))
        return;
    if (m_engine.send(Kind::write, host, PSMCommand::set(QStringLiteral("ENCRYPTION"), mode)))
        needsSync();
}

void ULXDManager::setSwitch(const QString& host, ULXWriteLines::Switch which, bool on)
{
    if (m_engine.send(Kind::write, host, ULXWriteLines::switchLine(which, on)) &&
        which == ULXWriteLines::Switch::highDensity)
        needsSync();
}

void ULXDManager::setMode(const QString& host, ULXWriteLines::Mode which, const QString& mode)
{
    (void)m_engine.send(Kind::write, host, ULXWriteLines::modeLine(which, mode));
}

void ULXDManager::regenerateKey(const QString& host)
{
    const ULXReceiver* rx = findUnit(host);
    if (!rx || rx->record().encryption != QLatin1String("MANUAL")) {
        ToastCenter::shared().show(L("Võtme uuendamiseks vali krüpteerimine MANUAL",
                                     "To regenerate the key choose encryption MANUAL"));
        return;
    }
    (void)m_engine.send(
        Kind::write, host,
        PSMCommand::set(QStringLiteral("ENCRYPTION_REGENERATE_KEY"), QStringLiteral("REQUESTED")));
}

void ULXDManager::needsSync()
{
    ToastCenter::shared().show(L("Sünkroniseeri saatjad IR-ga, et muudatus jõuaks saatjasse",
                                 "IR sync the transmitters so the change reaches them"));
}
