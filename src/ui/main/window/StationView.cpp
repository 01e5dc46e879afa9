/*
 * Puts a sidebar and a detail column for one store side by side in a splitter and keeps them in
 * step with the station manager. The constructor does all the wiring: the sidebar's feedback
 * signal is passed on, its visibility follows the manager, and two listeners save the tabs or
 * clear the selected other system. The state listener is set up only when there is a store.
 */
#include "ui/main/window/StationView.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/sidebar/Sidebar.h"
#include "ui/main/window/DetailColumn.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"

#include <QHBoxLayout>
#include <QSplitter>

StationView::StationView(StationManager& manager, std::shared_ptr<ZadezavuStore> store, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("stationView"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_sidebar = new Sidebar(m_manager, m_store, m_splitter);
    m_detail = new DetailColumn(m_manager, m_store, m_splitter);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_detail);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    layout->addWidget(m_splitter);
    UIScale::track(m_sidebar, [this] {
        const int start = UIScale::px(m_sidebar, Sidebar::kStartWidth);
        // The detail share is floored at 1 because the view can be narrower than the sidebar's
        // start width: a width of 100 with a start of 240 would otherwise give -140.
        m_sidebar->setMinimumWidth(UIScale::px(m_sidebar, Sidebar::kLeastWidth));
        m_splitter->setSizes({start, std::max(1, width() - start)});
    });
    connect(m_sidebar, &Sidebar::feedbackRequested, this, &StationView::feedbackRequested);
    connect(&m_manager, &StationManager::sidebarVisibilityChanged, this,
            &StationView::applySidebarVisibility);
    // The connection above acts on later changes only, so the current visibility is applied once
    // here.
    applySidebarVisibility();

    if (m_store) {
        StationChanges::hear(*StationFaces::read(m_store), StationFact::State, this, [this] {
            if (StationFaces::reading(m_store).connection->state().kind() ==
                StationState::ConnectionState::connected)
                m_manager.save();
        });
    }
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this] {
        // Access can change for a kind that is not selected, so the selection is cleared only when
        // its own kind is now disabled.
        if (const std::optional<OtherSystemKind> kind = m_manager.app().otherSystem();
            kind && !OtherSystems::shared().isEnabled(*kind))
            m_manager.app().setOtherSystem(std::nullopt);
    });
}

void StationView::applySidebarVisibility()
{
    m_sidebar->setVisible(m_manager.sidebarVisibility() != StationManager::SidebarVisibility::detailOnly);
}
