#include "zadezavu/shell/window/SidebarItem.h"

QString SidebarItem::payloadText() const
{
    switch (m_kind) {
    case Kind::section: return AppSection(AppSection::Value(m_code)).rawValue();
    case Kind::other: return OtherSystemKind(OtherSystemKind::Value(m_code)).rawValue();
    case Kind::freq: return FreqPage(FreqPage::Value(m_code)).rawValue();
    case Kind::hub: return HubPage(HubPage::Value(m_code)).rawValue();
    case Kind::station: return m_station.toString(QUuid::WithoutBraces);
    }
    return {};
}
