#include "ui/frequency/hub/lists/HubChangesList.h"

#include "ui/kit/chrome/PeerName.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HubChangesList::HubChangesList(HubSpectrumModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QLabel(
        L("Uued sagedused (katkendjoon graafikul)", "New frequencies (dashed on the chart)"), this);
    hubFont(head, 1.0, QFont::DemiBold);
    column->addWidget(head);
    auto* cells = new QWidget(this);
    m_grid = new HubGridLayout(300, 10, 3, cells);
    column->addWidget(cells);
    UIScale::track(this, [this, column] { column->setSpacing(UIScale::px(this, 3)); });
    connect(&m_model, &HubSpectrumModel::changed, this, &HubChangesList::sync);
    sync();
}

void HubChangesList::sync()
{
    const QList<CoordDeployItem>& changes = m_model.state().changes;
    setVisible(!changes.isEmpty());
    m_grid->clear();
    QWidget* cells = m_grid->parentWidget();
    for (const CoordDeployItem& item : changes) {
        cells->layout()->addWidget(hubListRow(cells, [&](QHBoxLayout* row) {
            QWidget* parent = row->parentWidget();
            auto* name = new QLabel(parent);
            PeerName::show(name, item.name);
            hubFont(name, kHubCallout, QFont::DemiBold);
            row->addWidget(name);
            auto* value = new QLabel(
                (item.fromKHz ? HubSpectrumModel::mhzText(*item.fromKHz) : QStringLiteral("–")) +
                    QStringLiteral(" → ") + HubSpectrumModel::mhzText(item.toKHz) + QStringLiteral(" MHz"),
                parent);
            hubFont(value, kHubCallout, QFont::Normal, true);
            row->addWidget(value);
            if (const auto it = m_model.deployResults().constFind(item.id);
                it != m_model.deployResults().cend()) {
                auto* result = new QLabel(*it, parent);
                result->setTextFormat(Qt::PlainText);
                result->setObjectName(QStringLiteral("result"));
                hubFont(result, kHubCallout);
                KitLook::followSecondary(result);
                row->addWidget(result);
            }
            row->addStretch(1);
        }));
    }
}

QStringList HubChangesList::rowTexts() const
{
    QStringList out;
    for (int i = 0; i < m_grid->count(); ++i) {
        QStringList parts;
        for (const QLabel* label : m_grid->itemAt(i)->widget()->findChildren<QLabel*>())
            parts.append(label->text());
        out.append(parts.join(QLatin1Char(' ')));
    }
    return out;
}
