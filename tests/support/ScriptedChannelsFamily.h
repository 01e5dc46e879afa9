#pragma once

#include "links/family/Family.h"

#include <functional>

/// A stand-in family whose coordination channels and sends are scripted (a
/// test's fake) while its user bank and its devices' scans stay the real
/// family's, so their own rules, writes and messages run over the scripted
/// channels. The real family is asked for on every call (a test may reset
/// the shared manager behind it); without the role it offers nothing. Put it
/// in place of the family with ScopedFamilyProvider.
///
///     ScriptedChannelsFamily standIn(fake, []() -> Family& { return D6000Manager::shared(); });
///     ScopedFamilyProvider scoped(OtherSystemKind::d6000, standIn);
class ScriptedChannelsFamily final : public Family,
                                     public FamilyCoordinationRole,
                                     public FamilyUserBankRole,
                                     public FamilyScansRole
{
public:
    ScriptedChannelsFamily(FamilyCoordinationRole& channels, std::function<Family&()> real)
        : m_channels(channels)
        , m_real(std::move(real))
    {
    }

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override
    {
        return m_channels.coordinationChannels();
    }
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override
    {
        return m_channels.deployFrequency(std::move(id), kHz);
    }
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override
    {
        return m_channels.liveChannels();
    }

    [[nodiscard]] bool userBankWritable() const override
    {
        const auto* bank = m_real().as<FamilyUserBankRole>();
        return bank && bank->userBankWritable();
    }
    [[nodiscard]] std::optional<QString> userBankReceiver(const QString& channelId) const override
    {
        const auto* bank = m_real().as<FamilyUserBankRole>();
        return bank ? bank->userBankReceiver(channelId) : std::nullopt;
    }
    void writeUserBank(const QStringList& receivers, const QString& bank,
                       const QList<qint64>& frequencies) override
    {
        if (auto* real = m_real().as<FamilyUserBankRole>())
            real->writeUserBank(receivers, bank, frequencies);
    }

    [[nodiscard]] QList<DeviceScanResult> deviceScans() const override
    {
        const auto* scans = m_real().as<FamilyScansRole>();
        return scans ? scans->deviceScans() : QList<DeviceScanResult>{};
    }
    QMetaObject::Connection connectScansChanged(QObject* context, std::function<void()> onChange) override
    {
        auto* scans = m_real().as<FamilyScansRole>();
        return scans ? scans->connectScansChanged(context, std::move(onChange)) : QMetaObject::Connection();
    }

private:
    FamilyCoordinationRole& m_channels;
    std::function<Family&()> m_real;
};
