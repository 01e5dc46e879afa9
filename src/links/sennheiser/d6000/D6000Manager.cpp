#include "links/sennheiser/d6000/D6000Manager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"

D6000Manager& D6000Manager::shared()
{
    return SharedInstance<D6000Manager>::get();
}

QList<CoordChannel> D6000Manager::coordinationChannels() const
{
    return {};
}

QList<LiveChannelReading> D6000Manager::liveChannels() const
{
    return {};
}

QCoro::Task<CoordFamilyLink::DeployResult> D6000Manager::deployFrequency(QString id, qint64 kHz)
{
    Q_UNUSED(kHz);
    Q_UNUSED(id);
    co_return std::unexpected(L("Digital 6000 kanalit ei leitud", "Digital 6000 channel not found"));
}

void D6000Manager::reloadFromDefaults()
{
    m_manualIPs = storedTexts(kManualKey);
    PlannedPlaceholderLink::reloadFromDefaults();
}

void D6000Manager::setSelected(const QString& id, bool selected)
{
    if (selected) {
        m_removedIds.removeAll(id);
        m_placeholders.add(id);
    } else {
        m_placeholders.remove(id);
    }
}

void D6000Manager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(host);
    Q_UNUSED(password);
    setSelected(id, true);
}

void D6000Manager::writeUserBank(const QStringList& receivers, const QString& bank,
                                 const QList<qint64>& frequencies)
{
    Q_UNUSED(receivers);
    if (!bank.startsWith(u'u', Qt::CaseInsensitive) || frequencies.isEmpty())
        return;
    const QString name = bank.toUpper();
    ToastCenter::shared().show(
        L(QStringLiteral("Ühtegi Digital 6000 vastuvõtjat pole ühendatud – panka ") + name +
              QStringLiteral(" ei kirjutatud midagi"),
          QStringLiteral("No Digital 6000 receiver is connected – nothing was written to bank ") + name));
}
