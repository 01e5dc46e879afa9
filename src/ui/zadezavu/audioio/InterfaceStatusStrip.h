#pragma once

#include "zadezavu/store/InterfaceStatus.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class ZadezavuStore;

/// One line with the state of the station's audio interfaces (Dante, the
/// fitted MADI cards, word clock), each a coloured dot and its name; the
/// tooltip gives the verdicts and says a click opens the audio interfaces
/// card. Follows the store's interface documents. GUI thread.
class InterfaceStatusStrip : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned; onOpen: what a click does (nothing when empty).
    InterfaceStatusStrip(ZadezavuStore* store, std::function<void()> onOpen, QWidget* parent = nullptr);

    struct Item
    {
        QString name;
        IfaceHealth health = IfaceHealth::gray;
        QString tip;
    };
    [[nodiscard]] QList<Item> items() const { return m_items; }
    [[nodiscard]] QString tipText() const { return m_tip; }
    [[nodiscard]] QSize sizeHint() const override;

public Q_SLOTS:
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<ZadezavuStore> m_store;
    std::function<void()> m_onOpen;
    QList<Item> m_items;
    QString m_tip;
};
