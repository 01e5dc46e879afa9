// The write gate of the Digital 6000 manager and the user banks written
// through it.

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KInternal.h"

#include <algorithm>

bool D6000Manager::write(const QString& receiverId, const JSONValue& message)
{
    if (plannedOnly(receiverId)) {
        ToastCenter::shared().show(
            L("Vastuvõtja pole võrgus – planeerida saab nime ja sagedust",
              "The receiver is not on the network – you can plan its name and frequency"));
        return false;
    }
    if (const auto reason = writeBlockReason(receiverId)) {
        setLastMessage(*reason);
        ToastCenter::shared().show(*reason);
        return false;
    }
    const auto link = m_links.find(receiverId);
    if (link == m_links.end())
        return false;
    noteOwnWrite(receiverId);
    link->second->send(message);
    // Every write is read back on its own; nothing is coalesced.
    repoll(receiverId);
    return true;
}

void D6000Manager::requestBank(const D6KChannel& channel, const QString& bank)
{
    const auto link = m_links.find(channel.receiverId);
    if (link == m_links.end())
        return;
    const QString name = bank.toLower();
    if (name.isEmpty() || name == u"--")
        return;
    link->second->send(JSONValue(D6KInternal::leafTree(
        {{QStringLiteral("rx") + QString::number(channel.index), QStringLiteral("freq"), name}})));
}

QList<std::pair<qint64, qint64>> D6000Manager::bankChannels(const D6KChannel& channel,
                                                            const QString& bank) const
{
    const QString key = channel.receiverId + QStringLiteral("/rx") + QString::number(channel.index);
    const QMap<qint64, qint64> table = m_bankTables.value(key).value(bank.toLower());
    QList<std::pair<qint64, qint64>> list;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() > 0)
            list.append({it.key(), it.value()});
    }
    return list; // the map keeps the channel numbers in order
}

void D6000Manager::writeUserBank(const QStringList& receivers, const QString& bank,
                                 const QList<qint64>& frequencies)
{
    static constexpr qsizetype kBankSize = 100;
    const QString name = bank.toLower();
    if (!name.startsWith(u'u') || frequencies.isEmpty())
        return;
    JSONValue::Object table;
    const qsizetype written = std::min(kBankSize, frequencies.size());
    for (qsizetype i = 0; i < written; ++i)
        table.insert(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), JSONValue(frequencies.at(i)));
    QStringList refused;
    bool anyConnected = false;
    int done = 0;
    for (const QString& id : receivers) {
        anyConnected = anyConnected || hasLink(id);
        bool all = true;
        for (const char* rx : {"rx1", "rx2"}) {
            JSONValue::Object tree;
            SSC::insert({QString::fromLatin1(rx), QStringLiteral("freq"), name}, JSONValue(table), tree);
            all = write(id, JSONValue(tree)) && all;
        }
        if (all) {
            ++done;
            continue;
        }
        QString shown = knownName(id);
        for (const D6KReceiver& receiver : std::as_const(m_receivers)) {
            if (receiver.id == id) {
                shown = receiver.name;
                break;
            }
        }
        refused.append(shown);
    }

    // The summary says what reached the receivers, never more.
    const QString upper = name.toUpper();
    QString text;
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
        const QString count = written == frequencies.size()
                                  ? QString::number(frequencies.size())
                                  : L(QStringLiteral("%1/%2").arg(written).arg(frequencies.size()),
                                      QStringLiteral("%1 of %2").arg(written).arg(frequencies.size()));
        text = count + L(" sagedust kirjutati panka ", " frequencies written to bank ") + upper;
        if (!refused.isEmpty())
            text += L(" – kirjutamata: ", " – not written: ") + refused.join(QStringLiteral(", "));
    }
    setLastMessage(text);
    ToastCenter::shared().show(text);
}
