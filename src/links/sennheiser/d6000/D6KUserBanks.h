#pragma once

#include "foundation/data/JSONValue.h"
#include "links/family/Family.h"
#include "links/sennheiser/d6000/D6KRecords.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class D6000Manager;

/// The frequency banks of the Digital 6000 receivers: the tables they
/// reported, asked one bank of one channel at a time, and a coordinated
/// plan written into a user bank ("u1"…"u6") of each listed receiver.
///
///     banks.requestBank(channel, "u1");          // the answer fills bankTables()
///     banks.writeUserBank({"A", "B"}, "U2", frequenciesKHz);
///
/// Writes go through the family's write gate. Owned by the manager. GUI thread.
class D6KUserBanks final : public FamilyRolePart, public FamilyUserBankRole
{
public:
    /// Channel key ("<receiver>/rx1") → bank in lower case → bank channel → kHz.
    using BankTables = QMap<QString, QMap<QString, QMap<qint64, qint64>>>;
    /// A user bank holds this many channels.
    static constexpr qsizetype kBankSize = 100;

    explicit D6KUserBanks(D6000Manager& manager);

    [[nodiscard]] const BankTables& bankTables() const { return m_bankTables; }
    /// A receiver reported the bank tables of one of its channels.
    void banksReported(const QString& receiverId, int channel, const JSONValue& banks);
    /// Asks the channel's receiver for the table of one bank (a read, past
    /// the write gate); nothing without a link or for "" and "--".
    void requestBank(const D6KChannel& channel, const QString& bank);
    /// The known channels of a bank of the channel (any case), by number,
    /// without the empty ones (0 kHz or less): channel number → kHz.
    [[nodiscard]] QList<std::pair<qint64, qint64>> bankChannels(const D6KChannel& channel,
                                                                const QString& bank) const;

    /// Writes at most the first 100 frequencies (kHz) as channels "00", "01", …
    /// of a user bank ("u1"…"u6", any case) on both channels of each listed
    /// receiver, each tree through the write gate, then says in `lastMessage`
    /// and a toast what was written: how many frequencies (of how many when
    /// the list was cut), the receivers that refused, and no success when
    /// none was written. Nothing at all unless the bank starts with "u" and
    /// there are frequencies.
    void writeUserBank(const QStringList& receivers, const QString& bank,
                       const QList<qint64>& frequencies) override;
    /// Switched on and online.
    [[nodiscard]] bool userBankWritable() const override;
    /// "d6000/<receiver>/rx<n>" → the receiver.
    [[nodiscard]] std::optional<QString> userBankReceiver(const QString& channelId) const override;

private:
    D6000Manager& m_manager;
    BankTables m_bankTables;
};
