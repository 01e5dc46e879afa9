#include "zadezavu/shell/offline/OfflineAddForm.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "zadezavu/rules/OfflineDeviceNaming.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/offline/NewOfflineStationForm.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <algorithm>

/// One batch: the devices one after another, then the toast and the notice,
/// whether the form is still there or not.
struct OfflineAddFormBatch
{
    static QCoro::Task<> run(QPointer<OfflineAddForm> form, OfflineAddForm::DeviceAdder adder,
                             std::shared_ptr<ZadezavuStore> target, QString type, QStringList names,
                             QString serial, bool sameStation)
    {
        QStringList created;
        // The target's write face, taken once: the handle keeps it for the batch.
        StationWrites& writes = *WriteTab::of(target).writes;
        for (const QString& name : names) {
            const StoreOutcome outcome = co_await adder(writes, type, name, serial);
            if (!outcome)
                break;
            created.append(name);
        }
        const QString suffix =
            sameStation ? QString()
                        : QStringLiteral(" → ") + StationIdentity::displayName(*StationFaces::read(target));
        if (!created.isEmpty()) {
            ToastCenter::shared().show(OfflineAddForm::toastText(created, suffix));
            OfflineDevicesAdded::shared().post(StationIdentity::id(*StationFaces::read(target)), created);
        }
        if (form)
            form->finishBatch(created, suffix);
    }
};

const QUuid& OfflineAddForm::newStationTag()
{
    static const QUuid tag(QStringLiteral("00000000-0000-0000-0000-000000000001"));
    return tag;
}

OfflineAddForm::OfflineAddForm(StationManager& manager, StationRead* store, QObject* parent)
    : QObject(parent)
    , m_manager(&manager)
    , m_store(store)
    , m_adder([](StationWrites& target, QString type, QString name, QString serial) {
        return target.addOfflineDevice(std::move(type), std::move(name), std::move(serial));
    })
{
}

QString OfflineAddForm::type() const
{
    return UserDefaults::standard().string(kTypeKey).value_or(QString()) == QLatin1String("SKM")
               ? QStringLiteral("SKM")
               : QStringLiteral("SEK");
}

void OfflineAddForm::setType(const QString& type)
{
    UserDefaults::standard().set(kTypeKey, type == QLatin1String("SKM") ? type : QStringLiteral("SEK"));
}

void OfflineAddForm::setQuantity(qint64 quantity)
{
    m_quantity = int(std::clamp<qint64>(quantity, 1, kMaxQuantity));
}

void OfflineAddForm::chooseDefaultTarget()
{
    if (m_targetId)
        return;
    const QList<std::shared_ptr<ZadezavuStore>> offline = offlineStations();
    if (m_store && StationIdentity::isOffline(*m_store))
        m_targetId = StationIdentity::id(*m_store);
    else if (!offline.isEmpty())
        m_targetId = StationIdentity::id(*StationFaces::read(offline.first()));
    else
        m_targetId = newStationTag();
}

QList<std::shared_ptr<ZadezavuStore>> OfflineAddForm::offlineStations() const
{
    QList<std::shared_ptr<ZadezavuStore>> list;
    if (m_manager)
        for (const StationManager::StorePtr& store : m_manager->stations())
            if (StationIdentity::isOffline(*StationFaces::read(store)))
                list.append(store);
    return list;
}

std::shared_ptr<ZadezavuStore> OfflineAddForm::target() const
{
    if (!m_targetId || *m_targetId == newStationTag())
        return nullptr;
    for (const StationManager::StorePtr& store : offlineStations())
        if (StationIdentity::id(*StationFaces::read(store)) == *m_targetId)
            return store;
    return nullptr;
}

QStringList OfflineAddForm::preview() const
{
    QStringList existing;
    if (const std::shared_ptr<ZadezavuStore> station = target())
        for (const MobileDevice& device : StationFaces::read(station)->devices())
            existing.append(device.name());
    return OfflineDeviceNaming::names(name, m_quantity, existing, type());
}

void OfflineAddForm::add()
{
    if (m_busy || !m_targetId || !m_manager)
        return;
    m_busy = true;
    std::shared_ptr<ZadezavuStore> station = target();
    if (*m_targetId == newStationTag()) {
        // The new station is one more tab: the one on screen stays.
        const std::optional<QUuid> active = m_manager->activeId();
        NewOfflineStationForm fields;
        fields.name = newStationName;
        station = fields.create(*m_manager);
        if (active && m_manager->station(*active))
            m_manager->setActiveId(active);
        m_targetId = StationIdentity::id(*StationFaces::read(station));
        newStationName.clear();
    }
    if (!station) {
        m_busy = false;
        Q_EMIT changed();
        return;
    }
    const QStringList names = preview();
    const QString sent = m_quantity == 1 ? serial : QString();
    Q_EMIT changed();
    OfflineAddFormBatch::run(this, m_adder, station, type(), names, sent,
                             m_store && StationIdentity::id(*StationFaces::read(station)) ==
                                            StationIdentity::id(*m_store));
}

void OfflineAddForm::finishBatch(const QStringList& created, const QString& suffix)
{
    m_busy = false;
    if (!created.isEmpty()) {
        m_added = created.join(QStringLiteral(", ")) + suffix;
        name.clear();
        serial.clear();
    }
    Q_EMIT changed();
    Q_EMIT batchDone(!created.isEmpty());
}

QString OfflineAddForm::toastText(const QStringList& created, const QString& suffix)
{
    const QString shortList =
        created.size() == 1 ? created.first() : created.first() + QStringLiteral(" … ") + created.last();
    const QString count = QString::number(created.size());
    return L("Lisatud " + count + " seadet: ", "Added " + count + " devices: ") + shortList + suffix;
}
