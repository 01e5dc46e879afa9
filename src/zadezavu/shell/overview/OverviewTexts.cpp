#include "zadezavu/shell/overview/OverviewTexts.h"

#include "foundation/settings/AppLanguage.h"

namespace OverviewTexts {

namespace {

const QString& overviewDash()
{
    static const QString dash(QChar(0x2013));
    return dash;
}

} // namespace

qint64 pendingCount(const JSONValue& value)
{
    if (const std::optional<JSONValue::Array> array = value.arrayValue())
        return array->size();
    const std::optional<JSONValue::Object> object = value.objectValue();
    if (!object)
        return 0;
    for (auto it = object->cbegin(); it != object->cend(); ++it) {
        const JSONValue& member = it.value();
        if (const std::optional<JSONValue::Array> array = member.arrayValue())
            return array->size();
        if (member.isNumber() || member.isString())
            if (const std::optional<qint64> count = member.intValue())
                return *count;
    }
    return 0;
}

QString setupFileName(const QString& stationName, const QDate& utcDay)
{
    QString name = stationName;
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    for (qsizetype i = 0; i < name.size() && name.at(i) == u'.'; ++i)
        name[i] = u'_';
    return name + u'_' + utcDay.toString(Qt::ISODate) + QStringLiteral(".zadezavu");
}

QString connectedCount(const QList<MobileDevice>& devices)
{
    qsizetype online = 0;
    for (const MobileDevice& device : devices)
        if (device.json["state"].value_or(JSONValue()).isString() && device.hasRadioContact())
            ++online;
    return QString::number(online) + QStringLiteral(" / ") + QString::number(devices.size()) +
           L(" ühendatud", " connected");
}

QString memberText(const std::optional<JSONValue>& resource, const char* key)
{
    if (!resource)
        return overviewDash();
    const std::optional<JSONValue> member = (*resource)[key];
    return member ? member->displayString() : overviewDash();
}

QString aoIpVersion(const std::optional<JSONValue>& firmware)
{
    if (firmware && (*firmware)["aoIpVersion"])
        return memberText(firmware, "aoIpVersion");
    return memberText(firmware, "danteVersion");
}

QList<qint64> visibleOrder(const QList<MobileDevice>& devices, const QList<DeviceGroup>& groups,
                           const QSet<QString>& collapsed)
{
    QList<qint64> order;
    if (groups.isEmpty()) {
        for (const MobileDevice& device : devices)
            order.append(device.id);
        return order;
    }
    for (const DeviceGroupSection& section : deviceGroupSections(devices, groups)) {
        if (collapsed.contains(section.key()))
            continue;
        for (const MobileDevice& device : section.devices)
            order.append(device.id);
    }
    return order;
}

std::optional<qint64> renameStep(const QList<qint64>& visibleOrder, qint64 from, int by)
{
    const qsizetype at = visibleOrder.indexOf(from);
    if (at < 0)
        return std::nullopt;
    const qsizetype next = at + by;
    if (next < 0 || next >= visibleOrder.size())
        return std::nullopt;
    return visibleOrder.at(next);
}

} // namespace OverviewTexts

namespace RFChannelCardTexts {

QString title(const RFChannel& channel)
{
    return QStringLiteral("RF ") + QString::number(channel.id + 1);
}

bool isActive(const RFChannel& channel)
{
    return channel.rfState() == u"RfActive";
}

QString stateText(const RFChannel& channel)
{
    return isActive(channel) ? L("Aktiivne", "Active") : channel.rfState();
}

QString stateTip(const RFChannel& channel)
{
    if (isActive(channel))
        return title(channel) + L(" on Active – raadio saadab ja võtab vastu",
                                  " is Active – the radio is transmitting and receiving");
    return title(channel) + L(" olek: ", " state: ") + channel.rfState() +
           L(" – raadio ei tööta; kontrolli RF Configuration vaadet",
             " – the radio is not running; check RF Configuration");
}

QString frequencyText(const RFChannel& channel)
{
    const std::optional<double> mhz = channel.frequencyMHz();
    return mhz ? QString::asprintf("%.3f", *mhz) : QString(QChar(0x2013));
}

QString bandwidthText(const RFChannel& channel)
{
    const std::optional<double> mhz = channel.bandwidthMHz();
    return mhz ? JSONValue::format(*mhz) + L(" MHz laius", " MHz wide") : QString();
}

QString slotsLabel(qint64 used)
{
    return L("Ajapilud: ", "Time slots: ") + QString::number(used) + QStringLiteral(" / ") +
           QString::number(kSlotCapacity);
}

QString slotsTip(qint64 used)
{
    if (used <= kSlotCapacity)
        return slotsLabel(used) + L(" – iga seade ja Link Mode kasutab osa RF Channeli mahust",
                                    " – every device and Link Mode uses part of the RF Channel capacity");
    return slotsLabel(used) + L(" – RF Channel on üle koormatud; vii seadmeid teisele RF Channelile või vali "
                                "väiksema kuluga Link Mode",
                                " – the RF Channel is overloaded; move devices to another RF Channel or pick "
                                "a cheaper Link Mode");
}

QString powerText(const RFChannel& channel)
{
    return L("Saatevõimsus ", "RF Power ") + channel.txPower();
}

qint64 deviceCount(const QList<MobileDevice>& devices, qint64 channelId)
{
    qint64 count = 0;
    for (const MobileDevice& device : devices)
        if (device.rfChannel() == channelId)
            ++count;
    return count;
}

QString devicesText(qint64 count)
{
    return QString::number(count) + L(" seadet", " devices");
}

QString violationText()
{
    return L("Litsentsi/RF piirangu rikkumine", "License/RF restriction violation");
}

QString violationTip(const QString& reasons)
{
    return reasons + u'\n' + L("Klõps avab RF Configuration vaate", "Click to open RF Configuration");
}

} // namespace RFChannelCardTexts
