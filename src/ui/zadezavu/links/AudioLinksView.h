#pragma once

#include "ui/zadezavu/links/CreateLinkSheet.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class BigDisclosureHeader;
class PortList;
class QLabel;
class QPushButton;
class QVBoxLayout;
class StationRead;
class StationWrites;

/// The "Audio Links" page of a base station: "New link" (which opens the
/// create link sheet), the slot use of every RF channel out of 128, the
/// audio changes the station has not applied yet, one row per link (mode,
/// RF channel and slots, the devices using it, its inputs or outputs, and
/// delete after a confirmation), and the outputs and inputs as two port
/// lists that open on request. Everything is drawn from the store's mirror
/// again whenever it changes; the page's only write is the deletion.
/// GUI thread.
class AudioLinksView : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    explicit AudioLinksView(StationWrites* writes, QWidget* parent = nullptr);
    ~AudioLinksView() override;

    [[nodiscard]] QPushButton* newLinkButton() const { return m_newLink; }
    /// The open create link sheet, if any.
    [[nodiscard]] CreateLinkSheet* createSheet() const { return m_sheet.data(); }
    /// One per RF channel, in the store's order.
    [[nodiscard]] QList<QWidget*> capacityBoxes() const { return m_capacityBoxes; }
    /// The pending actions box; nothing while there is nothing to show.
    [[nodiscard]] QWidget* pendingBox() const { return m_pending.data(); }
    /// One per link, in the store's order.
    [[nodiscard]] QList<QWidget*> linkRows() const { return m_linkRows; }
    [[nodiscard]] QWidget* noLinksPlaceholder() const { return m_placeholder.data(); }
    [[nodiscard]] BigDisclosureHeader* portsHeader(bool inputs) const
    {
        return inputs ? m_inputsHeader : m_outputsHeader;
    }
    [[nodiscard]] PortList* portList(bool inputs) const { return inputs ? m_inputs : m_outputs; }

    /// Opens the create link sheet over the window.
    void openCreateSheet();
    /// Asks whether to delete the link and deletes it when confirmed.
    void confirmDelete(qint64 linkId);

public Q_SLOTS:
    /// Draws the page again from the mirror.
    void redraw();

protected:
    void changeEvent(QEvent* event) override;

private:
    void clearDynamic();
    void applyMetrics();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<CreateLinkSheet> m_sheet;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_newLink = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_capacityRow = nullptr;
    QList<QWidget*> m_capacityBoxes;
    QPointer<QWidget> m_pending;
    QWidget* m_linksHolder = nullptr;
    QList<QWidget*> m_linkRows;
    QPointer<QWidget> m_placeholder;
    BigDisclosureHeader* m_outputsHeader = nullptr;
    QLabel* m_outputsTitle = nullptr;
    PortList* m_outputs = nullptr;
    BigDisclosureHeader* m_inputsHeader = nullptr;
    QLabel* m_inputsTitle = nullptr;
    PortList* m_inputs = nullptr;
    bool m_redrawing = false;
};
