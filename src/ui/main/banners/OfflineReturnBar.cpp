#include "ui/main/banners/OfflineReturnBar.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellColors.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

OfflineReturnBar::OfflineReturnBar(StationManager& manager, std::shared_ptr<StationRead> station,
                                   QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_station(std::move(station))
{
    setObjectName(QStringLiteral("offlineReturnBar"));
    auto* layout = new QHBoxLayout(this);
    m_back = new QToolButton(this);
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setAutoRaise(true);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_back);
    layout->addStretch(1);
    layout->addWidget(m_label);
    UIScale::track(this, [this, layout] {
        layout->setContentsMargins(UIScale::px(this, 12), UIScale::px(this, 5), UIScale::px(this, 12),
                                   UIScale::px(this, 5));
        layout->setSpacing(UIScale::px(this, 10));
        const int side = UIScale::px(this, 12);
        m_back->setIconSize(QSize(side, side));
        m_back->setIcon(SymbolGlyph::icon(QStringLiteral("arrow.left"), QPalette::ButtonText));
        m_label->setFont(UIScale::textFont(this, 10.0 / 13.0));
    });
    KitLook::followInk(m_label, KitColors::secondary);
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (const StationManager::StorePtr target = m_manager.lastOnlineStation())
            m_manager.activate(target);
    });
    connect(&m_manager, &StationManager::stationsChanged, this, &OfflineReturnBar::refresh);
    connect(&m_manager, &StationManager::activeIdChanged, this, &OfflineReturnBar::refresh);
    if (m_station)
        StationChanges::hear(*m_station, {ResourcePaths::kSite}, StationIdentity::nameFacts(), this,
                             [this] { refresh(); });
    refresh();
}

void OfflineReturnBar::refresh()
{
    const StationManager::StorePtr target = m_manager.lastOnlineStation();
    setVisible(target && m_station);
    if (!target || !m_station)
        return;
    const QString name = StationIdentity::displayName(*StationFaces::read(target));
    m_back->setText(L("Tagasi: ", "Back: ") + name);
    const QString next = QKeySequence(Qt::CTRL | Qt::Key_Tab).toString(QKeySequence::NativeText);
    const QString previous =
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab).toString(QKeySequence::NativeText);
    const QString tip = L("Tagasi viimati kasutatud online baasjaama %1 juurde (%2 / %3 vahetavad ka)",
                          "Back to the last used online base station %1 (%2 / %3 also switch)")
                            .arg(name, previous, next);
    ShellTip::set(m_back, tip);
    m_label->setText(L("Offline baasjaam: ", "Offline base station: ") +
                     StationIdentity::displayName(*m_station));
    update();
}

void OfflineReturnBar::paintEvent(QPaintEvent*)
{
    if (!m_station)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), KitColors::withAlpha(ShellColors::offline(*m_station), 0.1));
}
