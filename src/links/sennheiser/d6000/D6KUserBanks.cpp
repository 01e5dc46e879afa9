/*
 * Keeps the bank tables that receivers report and writes frequency plans into their user banks.
 * requestBank() only sends a question; the answer comes back through banksReported(), which stores
 * it by receiver and channel and signals the manager, and bankChannels() reads from that store.
 * writeUserBank() goes through the manager's write gate, tallies the result for each receiver and
 * puts one summary into the last message and a toast. It does not touch the stored tables, so they
 * show a written plan only once a receiver reports it.
 */
#include "links/sennheiser/d6000/D6KUserBanks.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"

#include <algorithm>

D6KUserBanks::D6KUserBanks(D6000Manager& manager)
    : m_manager(manager)
{
}

void D6KUserBanks::banksReported(const QString& receiverId, int channel, const JSONValue& banks)
{
    // The index operator makes an empty table at the channel's first report and hands the existing
    // one to readBanks() afterwards. The key has to be spelled as in bankChannels(), or the table
    // is never found.
    D6KCodec::readBanks(banks, m_bankTables[receiverId + QStringLiteral("/rx") + QString::number(channel)]);
    Q_EMIT m_manager.bankTablesChanged();
}

void D6KUserBanks::requestBank(const D6KChannel& channel, const QString& bank)
{
    // The device may be unknown or its link down; in both cases the question is dropped and not
    // queued, so the caller has to ask again later.
    D6KDevice* device = m_manager.deviceOf(channel.receiverId);
    if (!device || !device->linked())
        return;
    const QString name = bank.toLower();
    if (name.isEmpty() || name == u"--")
        return;
    device->send(JSONValue(D6KCodec::leafTree(
        {{QStringLiteral("rx") + QString::number(channel.index), QStringLiteral("freq"), name}})));
}

QList<std::pair<qint64, qint64>> D6KUserBanks::bankChannels(const D6KChannel& channel,
                                                            const QString& bank) const
{
    const QString key = channel.receiverId + QStringLiteral("/rx") + QString::number(channel.index);
    // value() returns an empty map for an unknown channel or bank and adds no entry, so a bank not
    // yet reported looks the same as an empty one.
    const QMap<qint64, qint64> table = m_bankTables.value(key).value(bank.toLower());
    QList<std::pair<qint64, qint64>> list;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() > 0)
            list.append({it.key(), it.value()});
    }
    return list; // the map keeps the channel numbers in order
}

bool D6KUserBanks::userBankWritable() const
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::d6000) &&
           systems.access(OtherSystemKind::d6000) == SystemAccess::online;
}

std::optional<QString> D6KUserBanks::userBankReceiver(const QString& channelId) const
{
    const QStringList parts = channelId.split(u'/', Qt::SkipEmptyParts);
    // "d6000/A/rx1" splits into three parts and gives "A". A shorter id such as "A/rx1" gives
    // nothing, because its second part would be the channel.
    if (parts.size() < 3)
        return std::nullopt;
    return parts[1];
}

void D6KUserBanks::writeUserBank(const QStringList& receivers, const QString& bank,
                                 const QList<qint64>& frequencies)
{
    const QString name = bank.toLower();
    if (!name.startsWith(u'u') || frequencies.isEmpty())
        return;
    JSONValue::Object table;
    // Frequencies past the bank size are dropped. The cap also keeps the channel names at two
    // digits: index 0 becomes "00" and index 99 becomes "99".
    const qsizetype written = std::min(kBankSize, frequencies.size());
    for (qsizetype i = 0; i < written; ++i)
        table.insert(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), JSONValue(frequencies.at(i)));
    QStringList refused;
    bool anyConnected = false;
    int done = 0;
    for (const QString& id : receivers) {
        // Remembered apart from the write results, so that the summary can tell "no receiver is
        // connected" from "connected, but refused".
        anyConnected = anyConnected || m_manager.hasLink(id);
        bool all = true;
        for (const char* rx : {"rx1", "rx2"}) {
            JSONValue::Object tree;
            SSC::insert({QString::fromLatin1(rx), QStringLiteral("freq"), name}, JSONValue(table), tree);
            // write() stands to the left of && on purpose: after a refusal for rx1 the tree for
            // rx2 is still sent. Swapped, the short circuit would skip it. The receiver counts as
            // done only when both were accepted.
            all = m_manager.writes().write(id, JSONValue(tree)) && all;
        }
        if (all) {
            ++done;
            continue;
        }
        // The name comes from the record while the manager has one, otherwise from the names it
        // remembers for the id.
        const std::optional<D6KReceiver> receiver = m_manager.receiver(id);
        refused.append(receiver ? receiver->name : m_manager.knownName(id));
    }

    // The summary says what reached the receivers, never more.
    const QString upper = name.toUpper();
    QString text;
    // An empty receiver list ends here too, since neither counter nor flag was ever touched.
    if (done == 0 && !anyConnected) {
        text =
            L(QStringLiteral("Ühtegi Digital 6000 vastuvõtjat pole ühendatud – panka ") + upper +
                  QStringLiteral(" ei kirjutatud midagi"),
              QStringLiteral("No Digital 6000 receiver is connected – nothing was written to bank ") + upper);
    } else if (done == 0) {
        text = L(QStringLiteral("Panka ") + upper + QStringLiteral(" ei kirjutatud midagi – keeldus: "),
                 QStringLiteral("Nothing was written to bank ") + upper + QStringLiteral(" – refused: ")) +
               refused.join(QStringLiteral(", "));
    } else {
        // A list of 40 reads "40"; one of 120 is cut and reads "100 of 120".
        const QString count = written == frequencies.size()
                                  ? QString::number(frequencies.size())
                                  : L(QStringLiteral("%1/%2").arg(written).arg(frequencies.size()),
                                      QStringLiteral("%1 of %2").arg(written).arg(frequencies.size()));
        text = count + L(" sagedust kirjutati panka ", " frequencies written to bank ") + upper;
        if (!refused.isEmpty())
            text += L(" – kirjutamata: ", " – not written: ") + refused.join(QStringLiteral(", "));
    }
    m_manager.setLastMessage(text);
    ToastCenter::shared().show(text);
}
