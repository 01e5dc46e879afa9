#include "ui/families/network/DanteRoutingMatrix.h"

#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteManager.h"
#include "ui/families/network/DanteMatrixGrid.h"
#include "ui/families/network/DantePageParts.h"
#include "ui/kit/chrome/ColorSwatch.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QLineEdit* drFilterField(const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    UIScale::track(field, [field] {
        field->setMinimumWidth(UIScale::px(field, 90));
        field->setMaximumWidth(UIScale::px(field, 160));
    });
    return field;
}

} // namespace

DanteRoutingMatrix::DanteRoutingMatrix(DanteManager& dante, QWidget* parent)
    : QWidget(parent)
    , m_dante(dante)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout;
    DantePageParts::insets(this, bar, 20, 6, 10);
    bar->addWidget(DantePageParts::caption(QStringLiteral("TX"), true, this));
    m_txFilter = drFilterField(L("Saatjate filter", "Transmitter filter"), this);
    bar->addWidget(m_txFilter);
    bar->addWidget(DantePageParts::caption(QStringLiteral("RX"), true, this));
    m_rxFilter = drFilterField(L("Vastuvõtjate filter", "Receiver filter"), this);
    bar->addWidget(m_rxFilter);
    m_onlySubscribed = new QCheckBox(L("Ainult tellitud", "Subscribed only"), this);
    KitLook::setTip(m_onlySubscribed,
                    L("Näita ainult tellimusega vastuvõtukanaleid ja tellitud saatekanaleid",
                      "Show only receive channels with a subscription and transmit channels in use"));
    bar->addWidget(m_onlySubscribed);
    bar->addStretch(1);
    m_collapseAll = new QPushButton(L("Ahenda kõik", "Collapse all"), this);
    m_expandAll = new QPushButton(L("Laienda kõik", "Expand all"), this);
    bar->addWidget(m_collapseAll);
    bar->addWidget(m_expandAll);
    column->addLayout(bar);
    column->addWidget(DantePageParts::divider(this));

    m_body = new QStackedLayout;
    auto* nothing = new QWidget(this);
    auto* nothingColumn = new QVBoxLayout(nothing);
    DantePageParts::insets(nothing, nothingColumn, 20, 20);
    auto* nothingText = new QLabel(
        L("Kuvamiseks pole kanaleid (kontrolli filtreid).", "No channels to show (check the filters)."),
        nothing);
    UIScale::followText(nothingText, 12.0 / 13.0);
    KitLook::followSecondary(nothingText);
    nothingColumn->addWidget(nothingText);
    nothingColumn->addStretch(1);
    m_body->addWidget(nothing);

    auto* shown = new QWidget(this);
    auto* shownColumn = new QVBoxLayout(shown);
    shownColumn->setContentsMargins(0, 0, 0, 0);
    shownColumn->setSpacing(0);
    m_grid = new DanteMatrixGrid(shown);
    shownColumn->addWidget(m_grid, 1);
    shownColumn->addWidget(DantePageParts::divider(shown));
    auto* status = new QHBoxLayout;
    DantePageParts::insets(shown, status, 20, 6, 8);
    m_status = DantePageParts::caption(QString(), false, shown);
    m_status->setMinimumWidth(1);
    status->addWidget(m_status, 1);
    const QList<std::pair<QColor, QString>> legend{{KitColors::green(), L("tellitud", "subscribed")},
                                                   {KitColors::yellow(), L("seadistamisel", "in progress")},
                                                   {KitColors::red(), L("viga", "error")}};
    for (const auto& [color, word] : legend) {
        auto* item = new QHBoxLayout;
        // The gap before the entry is its own left margin, so it follows the scale.
        UIScale::track(shown, [shown, item] {
            item->setContentsMargins(UIScale::px(shown, 10), 0, 0, 0);
            item->setSpacing(UIScale::px(shown, 3));
        });
        item->addWidget(new ColorSwatch(color, 10, ColorSwatch::Shape::RoundedSquare, shown));
        item->addWidget(DantePageParts::caption(word, false, shown));
        status->addLayout(item);
    }
    shownColumn->addLayout(status);
    m_body->addWidget(shown);
    column->addLayout(m_body, 1);

    connect(m_txFilter, &QLineEdit::textChanged, this, &DanteRoutingMatrix::rebuild);
    connect(m_rxFilter, &QLineEdit::textChanged, this, &DanteRoutingMatrix::rebuild);
    connect(m_onlySubscribed, &QCheckBox::toggled, this, &DanteRoutingMatrix::rebuild);
    connect(m_collapseAll, &QPushButton::clicked, this, [this] {
        // Every device with channels, also those a filter hides now.
        m_collapsedTx = QSet<QString>(m_model.allTx.cbegin(), m_model.allTx.cend());
        m_collapsedRx = QSet<QString>(m_model.allRx.cbegin(), m_model.allRx.cend());
        rebuild();
    });
    connect(m_expandAll, &QPushButton::clicked, this, [this] {
        m_collapsedTx.clear();
        m_collapsedRx.clear();
        rebuild();
    });
    connect(m_grid, &DanteMatrixGrid::txHeaderClicked, this, &DanteRoutingMatrix::toggleTx);
    connect(m_grid, &DanteMatrixGrid::rxHeaderClicked, this, &DanteRoutingMatrix::toggleRx);
    connect(m_grid, &DanteMatrixGrid::hoverChanged, this, &DanteRoutingMatrix::showHover);
    connect(&m_dante, &DanteManager::devicesChanged, this, &DanteRoutingMatrix::rebuild);
    connect(&m_dante, &DanteManager::routingChanged, this, &DanteRoutingMatrix::rebuild);
    rebuild();
}

void DanteRoutingMatrix::toggleTx(const QString& device)
{
    if (!m_collapsedTx.remove(device))
        m_collapsedTx.insert(device);
    rebuild();
}

void DanteRoutingMatrix::toggleRx(const QString& device)
{
    if (!m_collapsedRx.remove(device))
        m_collapsedRx.insert(device);
    rebuild();
}

void DanteRoutingMatrix::rebuild()
{
    m_model = DanteMatrixModel::build(m_dante.devices(), m_dante.routing(), m_collapsedTx, m_collapsedRx,
                                      m_txFilter->text(), m_rxFilter->text(), m_onlySubscribed->isChecked());
    ++m_builds;
    const bool empty = m_model.columns.isEmpty() || m_model.rows.isEmpty();
    m_body->setCurrentIndex(empty ? 0 : 1);
    m_grid->setModel(&m_model);
    showHover();
}

void DanteRoutingMatrix::showHover()
{
    m_status->setText(m_model.hoverText(m_grid->hoverRow(), m_grid->hoverCol()));
}

QString DanteRoutingMatrix::statusText() const
{
    return m_status->text();
}

bool DanteRoutingMatrix::showsNothing() const
{
    return m_body->currentIndex() == 0;
}
