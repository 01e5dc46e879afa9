#pragma once

#include <QList>
#include <QString>
#include <QTest>

/// The kit's rows of pending writes, which the kit's own test runs against
/// PendingWrites and a family's test runs against its device: writes of two
/// keys ("name", "gain") against a device whose values are "Dev" and "0"
/// until a read-back or a confirmation sets them. Tokens: "w:key=value"
/// issues a write (ids 1, 2, … in order), "send" hands out the unsent ones,
/// "rb:key=value" a read-back, "ok:N" / "fail:N" the N-th write's own
/// answer. A row gives what is shown of each key at the end, what was handed
/// out, in order, and how many writes are left.
struct PendingWriteRow
{
    const char* title;
    const char* script;
    const char* name;
    const char* gain;
    const char* sent;
    int left;
};

[[nodiscard]] inline const QList<PendingWriteRow>& pendingWriteRows()
{
    static const QList<PendingWriteRow> rows{
        {"a write shows until read back", "w:name=A", "A", "0", "", 1},
        {"its read-back ends it", "w:name=A send rb:name=A", "A", "0", "name=A", 0},
        {"an older read-back never lands after a newer write", "w:name=A w:name=B send rb:name=A", "B", "0",
         "name=A name=B", 1},
        {"the newest read back ends the older too", "w:name=A w:name=B rb:name=B", "B", "0", "", 0},
        {"another value read back leaves the write", "w:name=A rb:name=X", "A", "0", "", 1},
        {"a failed write: the older pending shows again", "w:name=A w:name=B fail:2", "A", "0", "", 1},
        {"a failed write: the device's value shows", "w:name=A fail:1", "Dev", "0", "", 0},
        {"sent in the order issued, each once", "w:name=A w:gain=3 w:name=B send w:gain=4 send send", "B",
         "4", "name=A gain=3 name=B gain=4", 4},
        {"keys stay apart", "w:name=A w:gain=3 rb:gain=3", "A", "3", "", 1},
        {"one value twice: the oldest is confirmed first", "w:name=A w:name=B w:name=A rb:name=A rb:name=B",
         "A", "0", "", 1},
        {"its own answer ends it and the older", "w:name=A w:name=B ok:2", "B", "0", "", 0},
        {"an older one's answer leaves the newer", "w:name=A w:name=B ok:1", "B", "0", "", 1},
        {"unknown ids change nothing", "w:name=A ok:7 fail:7", "A", "0", "", 1},
    };
    return rows;
}

/// The rows as a test's data: script, name, gain, sent, left.
inline void addPendingWriteRows()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("left");
    for (const PendingWriteRow& row : pendingWriteRows())
        QTest::newRow(row.title) << QString::fromUtf8(row.script) << QString::fromUtf8(row.name)
                                 << QString::fromUtf8(row.gain) << QString::fromUtf8(row.sent) << row.left;
}
