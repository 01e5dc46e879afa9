#pragma once

#include "coordination/external/PlenqoCSV.h"
#include "foundation/families/OtherSystemKind.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

/// One device channel a row of a Plenqo list can be given to: a planned
/// channel of the work session or a channel of a device the family holds.
struct PlenqoImportTarget
{
    /// The channel's key; what a row's choice holds.
    QString id;
    QString deviceId;
    /// Shown in the picker and ordered by.
    QString deviceName;
    /// Written into the session with the channel.
    QString host;
    QString product;
    /// As the family numbers its channels.
    qint64 index = 0;
    /// "RX 1", "CH 1", …
    QString label;
    /// The channel's present name, matched against the rows' channel texts.
    QString currentName;
    /// A planned device ("offline-…").
    bool offline = false;

    friend bool operator==(const PlenqoImportTarget&, const PlenqoImportTarget&) = default;
};

/// Importing a Plenqo technician frequency list into one family's planned
/// channels: the file's rows of the family, the channels they can go to,
/// each row's choice, planned devices for the rows without one, and the
/// writes into the work session (SessionManager::setPlanned), never to a
/// device. A row whose frequency lies outside what the system tunes
/// (25 MHz … 6 GHz) is listed but takes no channel and is never written.
/// Reads the session and the family's devices at each call. GUI thread.
///
///     PlenqoImport import(kind);
///     if (import.readFile(path)) ...       // choices assigned automatically
///     import.choose(row.id, target.id);
///     const int written = import.apply();
class PlenqoImport
{
public:
    static constexpr qint64 kMinKHz = 25'000;
    static constexpr qint64 kMaxKHz = 6'000'000;

    explicit PlenqoImport(OtherSystemKind kind);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }

    // ---- the file --------------------------------------------------------------------------
    /// The file's bytes as text: UTF-8 when they are valid UTF-8, else Latin-1.
    [[nodiscard]] static QString decode(const QByteArray& bytes);
    /// Reads the file and takes it in (load()); false, and nothing changed,
    /// when it cannot be read.
    bool readFile(const QString& path);
    /// Replaces the file, its rows and every choice, then assigns automatically.
    void load(const QString& fileName, const QString& text);
    [[nodiscard]] bool hasFile() const { return m_hasFile; }
    [[nodiscard]] const QString& fileName() const { return m_fileName; }
    [[nodiscard]] const QList<PlenqoRow>& allRows() const { return m_allRows; }

    // ---- rows and targets ------------------------------------------------------------------
    /// The family's rows that have a frequency, in file order.
    [[nodiscard]] QList<PlenqoRow> rows() const;
    /// Whether the row's frequency is one the system can tune.
    [[nodiscard]] static bool inRange(const PlenqoRow& row);
    /// Planned channels first (in the plan's order), then the held devices'
    /// channels, each key once; ordered planned first, then by device name
    /// as people read it and by index.
    [[nodiscard]] QList<PlenqoImportTarget> targets() const;
    /// The family's label of channel `index` ("RX 1", "CH 1").
    [[nodiscard]] QString channelLabel(qint64 index) const;

    // ---- choices ---------------------------------------------------------------------------
    /// The target id chosen for the row; empty: not imported.
    [[nodiscard]] QString choice(qint64 rowId) const { return m_assign.value(rowId); }
    /// Stores the choice as given (empty: not imported).
    void choose(qint64 rowId, const QString& targetId);
    /// The targets the row's picker offers: those no other row has chosen,
    /// in targets() order. Empty for a row out of range.
    [[nodiscard]] QList<PlenqoImportTarget> choices(const PlenqoRow& row) const;
    /// Every choice replaced: a target whose present name equals the row's
    /// channel text exactly first, then the rest in order.
    void autoAssign();
    /// The rows in range without a choice.
    [[nodiscard]] QList<PlenqoRow> unassigned() const;
    /// The rows in range with a choice (what Apply offers to write).
    [[nodiscard]] int assignedCount() const;
    /// Planned two-channel devices for the rows without a choice, per unit,
    /// named after it, and the rows given their channels.
    void createOffline();
    /// Writes each chosen row's channel text and frequency into the session's
    /// plan; returns how many rows were written (a choice whose target is
    /// gone is skipped).
    int apply();

    // ---- texts -----------------------------------------------------------------------------
    /// A picker entry: "◆ " for a planned device, device, " · ", label and
    /// " (present name)" when there is one.
    [[nodiscard]] static QString pickerText(const PlenqoImportTarget& target);
    /// "556.125 MHz · zone" ("–" without a frequency).
    [[nodiscard]] static QString frequencyText(const PlenqoRow& row);
    /// "file.csv: 2 rows (4 total)".
    [[nodiscard]] QString countText() const;
    /// What the list shows when there is no row to show.
    [[nodiscard]] QString emptyText() const;
    /// The toast after Apply.
    [[nodiscard]] static QString appliedText(int count);

private:
    [[nodiscard]] QString familyTitle() const;

    OtherSystemKind m_kind;
    bool m_hasFile = false;
    QString m_fileName;
    QList<PlenqoRow> m_allRows;
    QHash<qint64, QString> m_assign;
};
