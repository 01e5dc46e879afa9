#pragma once

#include "zadezavu/shell/audioio/InterfaceStripRules.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class IfaceStatusIcon;
class QLabel;
class WarningTip;
class StationRead;

/// One line with the state of the station's audio interfaces: Dante,
/// MADI 1, MADI 2 and Word Clock, each a status symbol whose bubble
/// explains the state, its name, its channel count and its clock where
/// known. With an open action a click on a symbol runs it and every bubble
/// says so. Only reads: follows the store's interface documents and
/// routing and the Dante Secondary setting. GUI thread.
class InterfaceStatusStrip : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned; onOpen: what a click on a symbol does (empty: not clickable).
    InterfaceStatusStrip(StationRead* store, std::function<void()> onOpen, QWidget* parent = nullptr);

    /// What the strip shows now, in order (empty without a store).
    [[nodiscard]] QList<InterfaceStrip::Item> items() const { return m_items; }
    [[nodiscard]] IfaceStatusIcon* icon(int item) const { return m_parts.at(item).icon; }
    /// The bubble of an item's symbol.
    [[nodiscard]] QString bubbleText(int item) const;
    [[nodiscard]] QLabel* titleLabel(int item) const { return m_parts.at(item).title; }
    [[nodiscard]] QLabel* countLabel(int item) const { return m_parts.at(item).count; }
    /// The clock's row (symbol and text); its text is clockText().
    [[nodiscard]] QWidget* clockLabel(int item) const { return m_parts.at(item).clock; }
    [[nodiscard]] QString clockText(int item) const;

public Q_SLOTS:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Parts
    {
        QWidget* row = nullptr;
        IfaceStatusIcon* icon = nullptr;
        WarningTip* tip = nullptr;
        QLabel* title = nullptr;
        QLabel* count = nullptr;
        QWidget* clock = nullptr;
        QLabel* clockSymbol = nullptr;
        QLabel* clockText = nullptr;
    };
    Parts makeParts();
    void applyMetrics();

    WeakStationRead m_store;
    std::function<void()> m_onOpen;
    QList<Parts> m_parts;
    QList<QLabel*> m_dividers;
    QList<InterfaceStrip::Item> m_items;
};
