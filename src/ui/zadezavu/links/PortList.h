#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class BigDisclosureHeader;
class Pill;
class QLabel;
class QVBoxLayout;
class ResourceEditor;
class StationRead;
class StationWrites;

/// The outputs (MIC side) or inputs (IEM side) of a base station, one
/// entry per port: its number and the link that uses it ("Link #3") or
/// "free"; one entry at a time opens into the editor of the port's record,
/// which writes through the store ("inputId", "outputId" and "id" stay read
/// only). Follows the store's mirror; an open editor keeps the user's edits
/// across updates. GUI thread.
class PortList : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    PortList(StationWrites* writes, bool isInput, QWidget* parent = nullptr);
    ~PortList() override;

    [[nodiscard]] bool isInput() const { return m_isInput; }
    /// The open port, nothing while all are closed.
    [[nodiscard]] std::optional<qint64> expanded() const { return m_expanded; }
    /// Opens that port (closing any other) or, with nothing, closes all.
    void setExpanded(std::optional<qint64> portId);
    [[nodiscard]] QList<qint64> portIds() const;
    [[nodiscard]] BigDisclosureHeader* header(qint64 portId) const;
    /// "Link #3" or "free".
    [[nodiscard]] QString linkText(qint64 portId) const;
    [[nodiscard]] ResourceEditor* editor(qint64 portId) const;
    /// The "no data" line shown without ports.
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }

public Q_SLOTS:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Entry
    {
        QWidget* box = nullptr;
        BigDisclosureHeader* header = nullptr;
        QLabel* title = nullptr;
        Pill* pill = nullptr;
        QLabel* free = nullptr;
        QPointer<ResourceEditor> editor;
    };
    void rebuild(const QList<qint64>& ids);
    void syncEntries();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    bool m_isInput;
    std::optional<qint64> m_expanded;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_empty = nullptr;
    QList<qint64> m_ids;
    QHash<qint64, Entry> m_entries;
};
