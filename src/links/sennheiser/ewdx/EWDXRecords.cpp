/*
 * Derives what the views show from a receiver's or channel's stored values: model, channel count,
 * names, sync differences and firmware advice. Both the channel ids and the fresh channels come
 * from host and index, so the same pair leads to the same id. The firmware part reduces version
 * texts to lists of numbers, compares them, and picks at most one piece of advice from the result.
 * Nothing here changes a record or talks to a device.
 */
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include "foundation/settings/AppLanguage.h"

#include <array>

QString EWDXDevice::model() const
{
    if (product == QLatin1String("EWDX2CHS") || product == QLatin1String("EWDX2CH"))
        return QStringLiteral("EW-DX EM 2");
    if (product == QLatin1String("EWDX2CHDS") || product == QLatin1String("EWDX2CHD"))
        return QStringLiteral("EW-DX EM 2 Dante");
    if (product == QLatin1String("EWDX4CHDS") || product == QLatin1String("EWDX4CHD"))
        return QStringLiteral("EW-DX EM 4 Dante");
    // An unknown product code is shown as it stands; the family name appears only while no product
    // is known.
    return product.isEmpty() ? QStringLiteral("EW-DX") : product;
}

int EWDXDevice::channelCount() const
{
    // "EWDX4CHDS" gives 4. Any other product gives 2, and so does an empty one, so the count can
    // grow once the product is read.
    return product.contains(QLatin1String("4CH")) ? 4 : 2;
}

QString EWDXChannel::makeId(const QString& host, qint64 index)
{
    // Host "offline-1" and index 0 give "offline-1/0". The index counts from 0 here, while
    // displayName() shows the same channel as "CH 1".
    return host + QLatin1Char('/') + QString::number(index);
}

EWDXChannel EWDXChannel::fresh(const QString& host, qint64 index)
{
    EWDXChannel channel;
    channel.id = makeId(host, index);
    channel.deviceId = host;
    channel.index = index;
    return channel;
}

QString EWDXChannel::displayName() const
{
    return name.isEmpty() ? QStringLiteral("CH ") + QString::number(index + 1) : name;
}

QStringList EWDXChannel::syncMismatches() const
{
    // Without transmitter data there is nothing to compare, which counts as no mismatch.
    if (!tx)
        return {};
    static const std::array<std::pair<const char*, const char*>, 5> settings{
        {{"trim", "Trim"},
         {"lowcut", "Low cut"},
         {"cableEmulation", "Cable emulation"},
         {"lock", "Lock"},
         {"led", "LED"}}};
    QStringList labels;
    for (const auto& [key, label] : settings) {
        const QString k = QString::fromLatin1(key);
        // A setting is compared only when both sides report it, so one that is missing does not
        // show as a difference.
        if (syncIgnore.value(k, false) || !sync.contains(k) || !tx->contains(k))
            continue;
        if (sync.value(k) != tx->value(k))
            labels.append(QString::fromLatin1(label));
    }
    if (!syncIgnore.value(QStringLiteral("name"), false)) {
        // The name is compared with the channel's own name, not with the sync object. A missing or
        // empty transmitter name is no mismatch.
        const std::optional<QString> txName = tx->value(QStringLiteral("name")).stringValue();
        if (txName && !txName->isEmpty() && *txName != name)
            labels.append(L("Nimi", "Name"));
    }
    return labels;
}

namespace EWDXFirmware {

namespace {

bool ewdxAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Takes each run of digits as a number and everything else as a separator: "4.0.12-b3" gives 4, 0,
// 12, 3. Text without digits gives an empty list.
QList<qint64> ewdxVersionNumbers(const QString& text)
{
    QList<qint64> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!ewdxAsciiDigit(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && ewdxAsciiDigit(text.at(i)))
            ++i;
        // A run too long for qint64 fails to convert and is left out of the list.
        bool ok = false;
        const qint64 number = text.mid(start, i - start).toLongLong(&ok);
        if (ok)
            numbers.append(number);
    }
    return numbers;
}

} // namespace

int compare(const QString& a, const QString& b)
{
    const QList<qint64> left = ewdxVersionNumbers(a);
    const QList<qint64> right = ewdxVersionNumbers(b);
    // Compares by number, so "3.10" is newer than "3.9". The shorter list is filled with zeros,
    // which makes "4.0" equal to "4.0.0" and an empty text equal to "0".
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        const qint64 l = left.value(i, 0);
        const qint64 r = right.value(i, 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

std::optional<QString> advice(const EWDXDevice& device)
{
    const QString& fw = device.firmware;
    // An empty version would compare as 0 and bring up the warning about old firmware, so unknown
    // firmware gets no advice.
    if (fw.isEmpty())
        return std::nullopt;
    // Tested before the newest version, because firmware this old would pass that test as well and
    // get only the plain update hint, without the word on the unencrypted protocol.
    if (compare(fw, kSecureFirmware) < 0) {
        return L(QStringLiteral("Püsivara ") + fw +
                     QStringLiteral(" kasutab vana kaitsmata protokolli SSCv1. Soovitatav uuendada ") +
                     kNewestFirmware +
                     QStringLiteral("-le (turvaline SSCv2, krüpteeritud ühendus) – Control Cockpiti, Smart "
                                    "Assisti või Firmware Updateriga. Pärast uuendust luba Control Cockpitis "
                                    "„3rd Party Access → Secure“."),
                 QStringLiteral("Firmware ") + fw +
                     QStringLiteral(" uses the old unsecured SSCv1 protocol. Updating to ") +
                     kNewestFirmware +
                     QStringLiteral(" is recommended (secure SSCv2, encrypted connection) – with Control "
                                    "Cockpit, Smart Assist or Firmware Updater. After the update enable “3rd "
                                    "Party Access → Secure” in Control Cockpit."));
    }
    if (compare(fw, kNewestFirmware) < 0) {
        return L(QStringLiteral("Saadaval püsivara ") + kNewestFirmware + QStringLiteral(" (praegu ") + fw +
                     QStringLiteral(") – uuenda Control Cockpiti, Smart Assisti või Firmware Updateriga."),
                 QStringLiteral("Firmware ") + kNewestFirmware + QStringLiteral(" available (now ") + fw +
                     QStringLiteral(") – update with Control Cockpit, Smart Assist or Firmware Updater."));
    }
    return std::nullopt;
}

} // namespace EWDXFirmware
