#include "ui/frequency/hub/lists/HubExclusionList.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/stores/ManualExclusions.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

HubExclusionList::HubExclusionList(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_header = new QLabel(this);
    hubFont(m_header, 1.0, QFont::DemiBold);
    column->addWidget(m_header);
    auto* rows = new QWidget(this);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rows);
    UIScale::track(this, [this, column] {
        column->setSpacing(UIScale::px(this, 3));
        m_rows->setSpacing(UIScale::px(this, 3));
    });
    connect(&ManualExclusions::shared(), &ManualExclusions::itemsChanged, this, &HubExclusionList::sync);
    sync();
}

void HubExclusionList::sync()
{
    const QList<ManualExclusion>& items = ManualExclusions::shared().items();
    setVisible(!items.isEmpty());
    m_header->setText(L("Käsitsi välistused (", "Manual exclusions (") + QString::number(items.size()) +
                      QLatin1Char(')'));
    KitLook::setTip(m_header,
                    L("Kehtivad ka Coordination lehel. Lisa: „Joonista välistus“ ja lohista graafikul.",
                      "They apply on the Coordination page too. Add: “Draw exclusion” and drag on the "
                      "chart."));
    QList<QUuid> ids;
    for (const ManualExclusion& e : items)
        ids.append(e.id);
    const QString language =
        AppLanguage::current() == AppLanguage::et ? QStringLiteral("et") : QStringLiteral("en");
    // A reason edit changes only that reason: the rows (and the field being
    // typed in) stay; only a new order, an added or a removed one rebuilds.
    if (ids != m_ids || language != m_language) {
        m_language = language;
        rebuild();
    }
    for (const ManualExclusion& e : items) {
        QLineEdit* field = m_reasons.value(e.id);
        if (field && field->text() != e.reason && !field->hasFocus()) {
            const QSignalBlocker quiet(field);
            field->setText(e.reason);
        }
    }
}

void HubExclusionList::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater(); // the remove button may be the one that asked
        }
        delete item;
    }
    m_ids.clear();
    m_ranges.clear();
    m_reasons.clear();
    m_removes.clear();
    QWidget* parent = m_rows->parentWidget();
    for (const ManualExclusion& e : ManualExclusions::shared().items()) {
        const QUuid id = e.id;
        QWidget* line = hubListRow(parent, [&](QHBoxLayout* row) {
            QWidget* owner = row->parentWidget();
            row->addWidget(new HubGlyph(QStringLiteral("nosign"), KitColors::orange(), 13, owner));
            auto* range = new QLabel(HubSpectrumModel::mhzText(e.lowKHz) + QStringLiteral("–") +
                                         HubSpectrumModel::mhzText(e.highKHz) + QStringLiteral(" MHz"),
                                     owner);
            hubFont(range, kHubCallout, QFont::Normal, true);
            UIScale::track(range, [range] { range->setFixedWidth(UIScale::px(range, 170)); });
            row->addWidget(range);
            m_ranges.insert(id, range);
            auto* reason = new QLineEdit(e.reason, owner);
            reason->setPlaceholderText(L("Põhjus (nt TV saatja, teise tiimi intercom)",
                                         "Reason (e.g. TV transmitter, other team's intercom)"));
            hubFont(reason, kHubCallout);
            UIScale::track(reason, [reason] { reason->setMaximumWidth(UIScale::px(reason, 360)); });
            connect(reason, &QLineEdit::textEdited, this,
                    [id](const QString& text) { ManualExclusions::shared().setReason(id, text); });
            row->addWidget(reason, 1);
            m_reasons.insert(id, reason);
            auto* remove = new QToolButton(owner);
            remove->setAutoRaise(true);
            UIScale::track(remove, [remove] {
                const int side = UIScale::px(remove, 13);
                remove->setIcon(SymbolGlyph::icon(QStringLiteral("trash"), QPalette::PlaceholderText));
                remove->setIconSize({side, side});
            });
            KitLook::setTip(remove, L("Eemalda välistus", "Remove the exclusion"));
            connect(remove, &QToolButton::clicked, this, [id] { ManualExclusions::shared().remove(id); });
            row->addWidget(remove);
            m_removes.insert(id, remove);
            row->addStretch(0);
        });
        m_rows->addWidget(line);
        m_ids.append(id);
    }
}

QString HubExclusionList::headerText() const
{
    return m_header->text();
}

QString HubExclusionList::rangeText(const QUuid& id) const
{
    const QLabel* label = m_ranges.value(id);
    return label ? label->text() : QString();
}
