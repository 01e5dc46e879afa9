#include "ui/frequency/hub/lists/HubBackupList.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HubBackupList::HubBackupList(HubSpectrumModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QLabel(L("Varusagedused", "Backup frequencies"), this);
    hubFont(head, 1.0, QFont::DemiBold);
    m_heading = head;
    column->addWidget(head);
    auto* cells = new QWidget(this);
    m_grid = new HubGridLayout(230, 10, 3, cells);
    column->addWidget(cells);
    UIScale::track(this, [this, column] { column->setSpacing(UIScale::px(this, 3)); });
    connect(&m_model, &HubSpectrumModel::changed, this, &HubBackupList::sync);
    sync();
}

void HubBackupList::sync()
{
    const QList<HubBackupRow>& rows = m_model.state().backupRows;
    setVisible(!rows.isEmpty());
    KitLook::setTip(
        m_heading,
        L("Valmis sagedused rikke korral (nt kanal saab häiret). Sobivad praeguse plaani ja "
          "üksteisega; ⚠ = ei sobi enam – vajuta „Varud“ uuesti.",
          "Ready frequencies for when something goes wrong (e.g. a channel gets interference). They "
          "fit the current plan and each other; ⚠ = no longer fits – press “Backups” again."));
    m_grid->clear();
    QWidget* cells = m_grid->parentWidget();
    for (const HubBackupRow& b : rows) {
        cells->layout()->addWidget(hubListRow(cells, [&](QHBoxLayout* row) {
            QWidget* parent = row->parentWidget();
            auto* mark =
                b.fits ? new HubGlyph(QStringLiteral("checkmark.circle"), KitColors::green(), 12, parent)
                       : new HubGlyph(QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(),
                                      12, parent);
            row->addWidget(mark);
            auto* family = new QLabel(b.system.title(), parent);
            hubFont(family, kHubCallout);
            KitLook::followSecondary(family);
            row->addWidget(family);
            auto* value = new QLabel(HubSpectrumModel::mhzText(b.kHz) + QStringLiteral(" MHz"), parent);
            hubFont(value, kHubCallout, QFont::Normal, true);
            row->addWidget(value);
            row->addStretch(1);
        }));
    }
}

QStringList HubBackupList::rowTexts() const
{
    QStringList out;
    for (int i = 0; i < m_grid->count(); ++i) {
        const QWidget* cell = m_grid->itemAt(i)->widget();
        const HubGlyph* mark = cell->findChild<HubGlyph*>();
        QStringList parts{mark && mark->symbol() == QLatin1String("checkmark.circle") ? QStringLiteral("✓")
                                                                                      : QStringLiteral("⚠")};
        for (const QLabel* label : cell->findChildren<QLabel*>())
            parts.append(label->text());
        out.append(parts.join(QLatin1Char(' ')));
    }
    return out;
}
