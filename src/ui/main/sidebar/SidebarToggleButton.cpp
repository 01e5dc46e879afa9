#include "ui/main/sidebar/SidebarToggleButton.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationManager.h"

#include <QKeySequence>

SidebarToggleButton::SidebarToggleButton(StationManager& manager, QWidget* parent)
    : QToolButton(parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("sidebarToggle"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setText(L("Külgriba", "Sidebar"));
    UIScale::track(this, [this] {
        const int side = UIScale::px(this, 14);
        setIconSize(QSize(side, side));
        setIcon(SymbolGlyph::icon(QStringLiteral("sidebar.left"), QPalette::ButtonText));
    });
    connect(this, &QToolButton::clicked, &m_manager, &StationManager::toggleSidebar);
    connect(&m_manager, &StationManager::sidebarVisibilityChanged, this, &SidebarToggleButton::refresh);
    refresh();
}

QString SidebarToggleButton::tipText(const StationManager& manager)
{
    const QString keys = QKeySequence(Qt::CTRL | Qt::META | Qt::Key_S).toString(QKeySequence::NativeText);
    if (manager.sidebarVisibility() == StationManager::SidebarVisibility::detailOnly)
        return L("Näita külgriba (%1)", "Show the sidebar (%1)").arg(keys);
    return L("Peida külgriba – rohkem ruumi sisule (%1)", "Hide the sidebar – more room for content (%1)")
        .arg(keys);
}

void SidebarToggleButton::refresh()
{
    ShellTip::set(this, tipText(m_manager));
}
