#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QDialog;
class QVBoxLayout;
class StationRead;
class StationWrites;

/// The overview's card of the station's audio interfaces: one row each for
/// Dante (IO and its two network ports), MADI cards 1 and 2, word clock and
/// the default routing of new devices, each a line of status glyphs that
/// opens to details and settings. Which rows are open is one stored setting
/// for every station's card ("overviewIfOpen"), followed as soon as any card
/// changes it.
///
/// Reads the store's interface documents through InterfaceStatus and
/// redraws when they, the defaults, the read-only reason or the settings it
/// shows change. Its writes: an output clock choice (through the store), the
/// station's default routing (local), "Dante Secondary not used" (a
/// setting). Station texts are plain text. GUI thread; store not owned.
class AudioInterfacesCard : public QWidget
{
    Q_OBJECT
public:
    explicit AudioInterfacesCard(StationWrites* writes, QWidget* parent = nullptr);

    /// The Dante network sheet while it is shown.
    [[nodiscard]] QDialog* danteSheet() const { return m_danteSheet.data(); }

public Q_SLOTS:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Block;
    [[nodiscard]] bool isOpen(const QString& row) const;
    void toggle(const QString& row);
    void openDanteSheet();
    QWidget* blockWidget(QWidget* parent, const Block& block) const;
    QWidget* header(QWidget* parent, const QString& row, const QString& title, const QList<QWidget*>& left,
                    const QList<QWidget*>& right);
    QWidget* detailRow(QWidget* parent, const QString& label, const QStringList& values) const;
    QWidget* columnLine(QWidget* parent);
    QWidget* danteRow(QWidget* parent);
    QWidget* madiRow(QWidget* parent, int card);
    QWidget* wordclockRow(QWidget* parent);
    QWidget* outputClockLine(QWidget* parent, const QString& iface);
    QWidget* defaultsRow(QWidget* parent);
    QWidget* radio(QWidget* parent, int index);
    QWidget* check(QWidget* parent, int index);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QSet<QString> m_open;
    QPointer<QDialog> m_danteSheet;
};
