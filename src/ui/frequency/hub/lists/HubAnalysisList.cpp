#include "ui/frequency/hub/lists/HubAnalysisList.h"

#include "coordination/hub/HubAnalysisRows.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

std::pair<QString, QColor> analysisRowSymbol(HubAnalysisRow::Kind kind)
{
    switch (kind) {
    case HubAnalysisRow::Kind::missing: return {QStringLiteral("wifi.exclamationmark"), KitColors::orange()};
    case HubAnalysisRow::Kind::weak:
        return {QStringLiteral("checkmark.circle"), KitColors::withAlpha(KitColors::green(), 0.7)};
    case HubAnalysisRow::Kind::own: return {QStringLiteral("checkmark.circle.fill"), KitColors::green()};
    case HubAnalysisRow::Kind::foreignOnOwn:
        return {QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange()};
    case HubAnalysisRow::Kind::unknown: return {QStringLiteral("questionmark.circle.fill"), KitColors::red()};
    }
    return {};
}

} // namespace

HubAnalysisList::HubAnalysisList(HubSpectrumModel& model, QWidget* parent)
    : HubDisclosureList(model, HubSpectrumModel::Switch::analysis, parent)
{
    auto* rows = new QWidget(bodyWidget());
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(rows);
    m_more = new LinkButton(QString(), bodyWidget(), kHubCallout);
    connect(m_more, &QAbstractButton::clicked, this,
            [this] { m_model.setShowAllUnknown(!m_model.showAllUnknown()); });
    body()->addWidget(m_more, 0, Qt::AlignLeft);
    UIScale::track(this, [this] {
        body()->setSpacing(UIScale::px(this, 3));
        m_rows->setSpacing(UIScale::px(this, 3));
    });
    connect(&m_model, &HubSpectrumModel::changed, this, &HubAnalysisList::sync);
    sync();
}

void HubAnalysisList::sync()
{
    const ScanAnalysis& analysis = m_model.analysis();
    const bool shown = HubAnalysisRows::hasList(analysis, m_model.hasScanPoints());
    setVisible(shown);
    if (!shown)
        return;
    showHeader(HubAnalysisRows::label(analysis),
               L("Lävendist kõrgemad signaalid võrreldakse seadmetelt loetud sagedustega. Oma "
                 "eetris olevaid seadmeid koordineerimine ei välista; tundmatud ja võõrad "
                 "signaalid välistatakse.",
                 "Signals above the threshold are compared with the frequencies read from the "
                 "devices. Coordination does not exclude your own devices on air; unknown and "
                 "foreign signals are excluded."));

    const QList<HubAnalysisRow> rows = HubAnalysisRows::rows(analysis, m_model.showAllUnknown());
    const std::optional<QString> more = HubAnalysisRows::moreButton(analysis, m_model.showAllUnknown());
    m_more->setVisible(more.has_value());
    m_more->setText(more.value_or(QString()));

    QString built;
    for (const HubAnalysisRow& r : rows)
        built +=
            r.id + QLatin1Char('|') + r.frequencyText() + r.levelText() + r.description + QLatin1Char('\n');
    if (built == m_built)
        return;
    m_built = built;
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* parent = m_rows->parentWidget();
    for (const HubAnalysisRow& r : rows) {
        QWidget* line = hubListRow(parent, [&](QHBoxLayout* row) {
            QWidget* owner = row->parentWidget();
            const auto [symbol, colour] = analysisRowSymbol(r.kind);
            row->addWidget(new HubGlyph(symbol, colour, 16, owner));
            auto* mhz = new QLabel(r.frequencyText(), owner);
            hubFont(mhz, kHubCallout, QFont::Normal, true);
            UIScale::track(mhz, [mhz] { mhz->setFixedWidth(UIScale::px(mhz, 100)); });
            row->addWidget(mhz);
            auto* level = new QLabel(r.levelText(), owner);
            hubFont(level, kHubCallout, QFont::Normal, true);
            KitLook::followSecondary(level);
            UIScale::track(level, [level] { level->setFixedWidth(UIScale::px(level, 64)); });
            row->addWidget(level);
            auto* text = new QLabel(r.description, owner);
            text->setTextFormat(Qt::PlainText);
            text->setWordWrap(true);
            hubFont(text, kHubCallout);
            row->addWidget(text, 1);
        });
        if (!r.tip.isEmpty())
            KitLook::setTip(line, r.tip);
        m_rows->addWidget(line);
    }
}

QStringList HubAnalysisList::rowTexts() const
{
    QStringList out;
    for (int i = 0; i < m_rows->count(); ++i) {
        QStringList parts;
        for (const QLabel* label : m_rows->itemAt(i)->widget()->findChildren<QLabel*>())
            parts.append(label->text());
        out.append(parts.join(QLatin1Char(' ')));
    }
    return out;
}
