#include "ui/families/network/DanteRoutingPanel.h"

#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteDeviceRules.h"
#include "links/dante/network/DanteManager.h"
#include "ui/families/network/DantePageParts.h"
#include "ui/families/network/DanteRoutingMatrix.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

DanteRoutingPanel::DanteRoutingPanel(DanteManager& dante, SystemAccess access, QWidget* parent)
    : QWidget(parent)
    , m_dante(dante)
    , m_access(access)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    DantePageParts::insets(this, header, 20, 8, 12);
    m_switch = new QCheckBox(L("Proovi lugeda kanaleid ja ühendusi (eksperimentaalne)",
                               "Try to read channels and subscriptions (experimental)"),
                             this);
    KitLook::setTip(
        m_switch,
        L("Loeb seadmetelt Dante ARC protokolliga kanalite nimed ja tellimused (ainult lugemine, iga "
          "15 s). Protokoll on dokumenteerimata – kõik seadmed ei pruugi vastata.",
          "Reads channel names and subscriptions from the devices with the Dante ARC protocol (read "
          "only, every 15 s). The protocol is undocumented – not every device may answer."));
    header->addWidget(m_switch);
    header->addStretch(1);
    m_spinner = new ActivitySpinner(12, this);
    header->addWidget(m_spinner);
    m_time = DantePageParts::caption(QString(), false, this);
    header->addWidget(m_time);
    m_refresh = new QToolButton(this);
    SymbolButton::set(m_refresh, QStringLiteral("arrow.clockwise"), 16);
    m_refresh->setAutoRaise(true);
    KitLook::setTip(m_refresh, L("Loe kanalid kohe uuesti", "Read the channels again now"));
    header->addWidget(m_refresh);
    column->addLayout(header);
    column->addWidget(DantePageParts::divider(this));

    m_body = new QStackedLayout;
    auto* messageHolder = DantePageParts::message(QString(), 560, this);
    m_message = messageHolder->findChild<QLabel*>(QStringLiteral("danteMessage"));
    m_body->addWidget(messageHolder);
    m_matrixPage = new QWidget(this);
    auto* matrixColumn = new QVBoxLayout(m_matrixPage);
    matrixColumn->setContentsMargins(0, 0, 0, 0);
    matrixColumn->setSpacing(0);
    m_errors = new QWidget(m_matrixPage);
    auto* errorsColumn = new QVBoxLayout(m_errors);
    errorsColumn->setContentsMargins(0, 0, 0, 0);
    errorsColumn->setSpacing(0);
    auto* lines = new QWidget(m_errors);
    m_errorLines = new QVBoxLayout(lines);
    DantePageParts::insets(this, m_errorLines, 20, 6, 2);
    errorsColumn->addWidget(lines);
    errorsColumn->addWidget(DantePageParts::divider(m_errors));
    matrixColumn->addWidget(m_errors);
    m_body->addWidget(m_matrixPage);
    column->addLayout(m_body, 1);

    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) { m_dante.setReadRouting(on); });
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_dante.refreshRouting(); });
    for (const auto signal :
         {&DanteManager::readRoutingChanged, &DanteManager::routingChanged, &DanteManager::routingBusyChanged,
          &DanteManager::routingUpdatedChanged, &DanteManager::devicesChanged})
        connect(&m_dante, signal, this, &DanteRoutingPanel::refresh);
    refresh();
}

void DanteRoutingPanel::setAccess(SystemAccess access)
{
    m_access = access;
    refresh();
}

void DanteRoutingPanel::refresh()
{
    const bool reading = m_dante.readRouting();
    {
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(reading);
    }
    const bool status = m_access != SystemAccess::offline && reading;
    const bool busy = m_dante.routingBusy();
    m_spinner->setVisible(status && busy);
    const auto& updated = m_dante.routingUpdated();
    m_time->setVisible(status && !busy && updated.has_value());
    if (updated)
        m_time->setText(L("Loetud ", "Read ") + DanteDeviceRules::timeOfDay(*updated));
    m_refresh->setVisible(status);
    m_refresh->setEnabled(!busy);

    const auto& routing = m_dante.routing();
    std::optional<QString> text;
    if (m_access == SystemAccess::offline)
        text = L("Dante on Offline – kanaleid ei loeta.", "Dante is offline – channels are not read.");
    else if (!reading)
        text =
            L("Kanalite ja tellimuste lugemine on välja lülitatud. Lülita see üleval sisse, et näha Dante "
              "Controlleri moodi tellimuste maatriksit (ainult vaatamiseks).",
              "Reading channels and subscriptions is off. Turn it on above to see a Dante Controller style "
              "subscription matrix (view only).");
    else if (routing.isEmpty())
        text = m_dante.devices().isEmpty()
                   ? L("Dante seadmeid pole veel leitud.", "No Dante devices found yet.")
                   : L("Loen kanaleid…", "Reading channels…");
    if (text) {
        m_message->setText(*text);
        m_body->setCurrentIndex(0);
        return;
    }

    while (QLayoutItem* item = m_errorLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // QMap keeps the device keys in ascending order.
    for (auto it = routing.cbegin(); it != routing.cend(); ++it) {
        if (!it->error)
            continue;
        auto* line = new QWidget(m_errors);
        auto* row = new QHBoxLayout(line);
        DantePageParts::insets(line, row, 0, 0, 4);
        row->addWidget(
            new ShellSymbol(QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(), 11, line));
        auto* label = new QLabel(it.key() + QStringLiteral(": ") + *it->error, line);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("danteError"));
        UIScale::followText(label, UIScale::kCaption);
        KitLook::setSignalColor(label, KitColors::orange());
        label->setMinimumWidth(1);
        row->addWidget(label, 1);
        m_errorLines->addWidget(line);
    }
    m_errors->setVisible(m_errorLines->count() > 0);
    if (!m_matrix) {
        m_matrix = new DanteRoutingMatrix(m_dante, m_matrixPage);
        m_matrixPage->layout()->addWidget(m_matrix);
    }
    m_body->setCurrentIndex(1);
}

QString DanteRoutingPanel::message() const
{
    return m_body->currentIndex() == 0 ? m_message->text() : QString();
}

QStringList DanteRoutingPanel::errorLines() const
{
    QStringList lines;
    if (m_errors->isHidden())
        return lines;
    for (int i = 0; i < m_errorLines->count(); ++i) {
        if (QWidget* line = m_errorLines->itemAt(i)->widget())
            if (auto* label = line->findChild<QLabel*>(QStringLiteral("danteError")))
                lines.append(label->text());
    }
    return lines;
}
