#include "ui/frequency/hub/lists/HubDisclosureList.h"

#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QVBoxLayout>

HubDisclosureList::HubDisclosureList(HubSpectrumModel& model, HubSpectrumModel::Switch which, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_switch(which)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerLabel = new QLabel(this);
    hubFont(m_headerLabel, 1.0, QFont::DemiBold);
    m_header = new BigDisclosureHeader(m_headerLabel, this);
    connect(m_header, &BigDisclosureHeader::expandedChanged, this,
            [this](bool open) { m_model.setShown(m_switch, open); });
    column->addWidget(m_header);
    m_body = new QWidget(this);
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    UIScale::track(this, [this] { m_bodyColumn->setContentsMargins(0, UIScale::px(this, 4), 0, 0); });
}

QString HubDisclosureList::headerText() const
{
    return m_headerLabel->text();
}

void HubDisclosureList::showHeader(const QString& title, const QString& tip)
{
    m_headerLabel->setText(title);
    KitLook::setTip(m_header, tip);
    const bool open = m_model.isShown(m_switch);
    m_header->setExpanded(open);
    m_body->setVisible(open);
}
