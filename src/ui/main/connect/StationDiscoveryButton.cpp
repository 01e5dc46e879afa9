#include "ui/main/connect/StationDiscoveryButton.h"

#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/connect/StationDiscoveryList.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"

#include <QFrame>
#include <QVBoxLayout>

using namespace StationDiscoveryListModel;

StationDiscoveryButton::StationDiscoveryButton(StationDiscovery& discovery, StationManager* manager,
                                               std::function<QStringList()> known,
                                               std::function<void(const QString&)> onPick,
                                               OpenExisting onOpenExisting, const StationRead* excluding,
                                               QWidget* parent)
    : QPushButton(parent)
    , m_discovery(discovery)
    , m_manager(manager)
    , m_known(std::move(known))
    , m_onPick(std::move(onPick))
    , m_onOpenExisting(std::move(onOpenExisting))
    , m_excluding(excluding)
{
    KitText::followLanguage(this, [this] {
        setText(buttonLabel());
        KitLook::setTip(this, buttonTip());
    });
    setIcon(ShellSymbol::icon(QStringLiteral("magnifyingglass"), palette().color(QPalette::ButtonText), 14));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, &StationDiscoveryButton::open);
    PopoverOpener::mark(this, [this] { open(); });
}

StationDiscoveryList* StationDiscoveryButton::list() const
{
    return m_list;
}

QFrame* StationDiscoveryButton::popover() const
{
    return m_popover;
}

bool StationDiscoveryButton::isOpen() const
{
    return m_popover && m_popover->isVisible();
}

void StationDiscoveryButton::close()
{
    if (m_popover)
        m_popover->hide();
    m_discovery.stop();
}

void StationDiscoveryButton::open()
{
    if (!m_popover) {
        m_popover = new QFrame(this, Qt::Popup);
        m_popover->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(m_popover);
        layout->setContentsMargins(0, 0, 0, 0);
        const auto pick = [this](const QString& ip) {
            close();
            if (m_onPick)
                m_onPick(ip);
        };
        const auto openExisting = [this](const std::shared_ptr<ZadezavuStore>& tab) {
            close();
            if (m_onOpenExisting)
                m_onOpenExisting(tab);
            else if (m_manager)
                m_manager->switchToExisting(tab, nullptr);
        };
        m_list = new StationDiscoveryList(m_discovery, m_manager, m_known ? m_known() : QStringList(), pick,
                                          openExisting, m_excluding, m_popover);
        layout->addWidget(m_list);
        UIScaleController::shared().addRoot(m_popover, true);
    } else {
        m_list->setKnown(m_known ? m_known() : QStringList());
    }
    // A search still running goes on with its results.
    if (!m_discovery.running())
        m_discovery.begin(kSearchMs);
    m_popover->adjustSize();
    QPoint at = mapToGlobal(QPoint(width() / 2 - m_popover->width() / 2, height()));
    if (const QRect room = PopoverPlacement::room(this, m_popover->size()); room.isValid()) {
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - m_popover->width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - m_popover->height())));
    }
    m_popover->move(at);
    m_popover->show();
}
