#pragma once

#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QScrollArea>
#include <QWidget>
#include <functional>

class EWDXManager;
class QHBoxLayout;

/// The two bars under the EW-DX page's header: a chip per added receiver
/// (state, name, model, firmware, the warnings about the receiver as a
/// whole, the password button, a menu to identify, change the password or
/// remove it) and, while there are any, the receivers found on the network
/// and not added yet, each with its add button. They keep no state: each
/// is rebuilt once per turn when the manager's receivers or the search's
/// results change, and hands its requests to the page. GUI thread.
class EWDXReceiverBars : public QWidget
{
    Q_OBJECT
public:
    /// ew and discovery: not owned, outlive the bars.
    EWDXReceiverBars(EWDXManager& ew, EWDXDiscovery& discovery, QWidget* parent = nullptr);

    /// The page's answers to the bars' requests.
    std::function<void(const QString& host)> onAskPassword;
    std::function<void(const EWDXFound& found)> onAddFound;
    std::function<void(const QStringList& hosts)> onRemove;

    /// The chips of the added receivers, in the manager's order (object name = host).
    [[nodiscard]] QList<QWidget*> deviceChips() const;
    /// The found receivers offered, in the search's order (object name = found id).
    [[nodiscard]] QList<QWidget*> foundItems() const;
    /// The found bar (hidden, taking no space, while nothing is offered).
    [[nodiscard]] QWidget* foundBar() const { return m_foundBar; }
    /// The chip's context menu entries, in order: texts and what they run.
    [[nodiscard]] QList<std::pair<QString, std::function<void()>>> chipMenu(const QString& host);

    /// Builds both bars anew now.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshSoon();
    /// Each bar as high as its row of chips as the row's layout counts them now.
    void fitBars();
    QWidget* deviceChip(const EWDXDevice& device, QWidget* parent);
    QWidget* foundItem(const EWDXFound& found, QWidget* parent);

    EWDXManager& m_ew;
    EWDXDiscovery& m_discovery;
    QScrollArea* m_devicesBar = nullptr;
    QWidget* m_devicesRow = nullptr;
    QHBoxLayout* m_devicesLayout = nullptr;
    QScrollArea* m_foundBar = nullptr;
    QWidget* m_foundRow = nullptr;
    QHBoxLayout* m_foundLayout = nullptr;
    bool m_queued = false;
};
