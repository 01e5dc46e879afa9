#pragma once

#include <QHash>
#include <QObject>
#include <optional>

/// Whether one row is under the pointer. Notifies only on a real change.
class HoverFlag : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] bool on() const { return m_on; }
    void setOn(bool on);

Q_SIGNALS:
    void onChanged(bool on);

private:
    bool m_on = false;
};

/// Which row of a table is under the pointer, with one flag per row so a
/// move redraws only the row that lost the mark and the one that gained it.
///
/// A row calls set(id) when the pointer enters it and set(nullopt) when it
/// leaves, but only while current() is still its own id: then the order in
/// which leave and enter arrive does not matter.
///
/// Owned by the page; GUI thread only. Flags live as long as the tracker.
class HoverTracker : public QObject
{
    Q_OBJECT
public:
    explicit HoverTracker(QObject* parent = nullptr);

    [[nodiscard]] std::optional<qint64> current() const { return m_current; }
    /// Moves the mark to row id, or clears it for nullopt.
    void set(std::optional<qint64> id);
    /// The flag of row id, created (off) on first demand; always the same object.
    [[nodiscard]] HoverFlag* flag(qint64 id);

private:
    std::optional<qint64> m_current;
    QHash<qint64, HoverFlag*> m_flags;
};
