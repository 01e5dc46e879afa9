#include "ui/families/network/DanteClockPanel.h"

#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteDeviceRules.h"
#include "links/dante/network/DanteManager.h"
#include "ui/families/network/DantePageParts.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double kClockCallout = 12.0 / 13.0;

QLabel* clockCell(const QString& text, QFont::Weight weight, double size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, size, weight);
    return label;
}

} // namespace

DanteClockPanel::DanteClockPanel(DanteManager& dante, SystemAccess access, QWidget* parent)
    : QWidget(parent)
    , m_dante(dante)
    , m_access(access)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    DantePageParts::insets(content, column, 20, 20, 12);

    auto* note =
        new QLabel(L("Kella olek (Leader / Follower, sünkroonimine) ei ole selles versioonis saadaval – seda "
                     "saadavad seadmed "
                     "ainult Audinate'i dokumenteerimata protokollis. Vaata kella olekut Dante Controlleris.",
                     "Clock status (Leader / Follower, sync) is not available in this version – the devices "
                     "only report it "
                     "over an undocumented Audinate protocol. See clock status in Dante Controller."),
                   content);
    note->setWordWrap(true);
    UIScale::track(note, [note] { note->setMaximumWidth(UIScale::px(note, 640)); });
    UIScale::followText(note, kClockCallout);
    KitLook::followSecondary(note);
    column->addWidget(note);

    m_known = new QWidget(content);
    auto* known = new QVBoxLayout(m_known);
    DantePageParts::insets(m_known, known, 0, 0, 12);
    auto* heading = new QLabel(
        L("Mis on teada (mDNS ja kanalite lugemine):", "What is known (mDNS and channel reading):"), m_known);
    UIScale::followText(heading, 1.0, QFont::Bold);
    known->addWidget(heading);
    auto* gridHolder = new QWidget(m_known);
    m_grid = new QGridLayout(gridHolder);
    m_grid->setContentsMargins(0, 0, 0, 0);
    UIScale::track(gridHolder, [this, gridHolder] {
        m_grid->setHorizontalSpacing(UIScale::px(gridHolder, 16));
        m_grid->setVerticalSpacing(UIScale::px(gridHolder, 6));
    });
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(gridHolder);
    gridRow->addStretch(1);
    known->addLayout(gridRow);
    m_warning = new QLabel(L("Seadmetel on erinev diskreetimissagedus – need ei saa omavahel heli vahetada.",
                             "Devices use different sample rates – they cannot exchange audio."),
                           m_known);
    m_warning->setWordWrap(true);
    UIScale::followText(m_warning, kClockCallout);
    KitLook::setSignalColor(m_warning, KitColors::orange());
    auto* warningRow = new QHBoxLayout;
    UIScale::track(m_known, [this, warningRow] { warningRow->setSpacing(UIScale::px(m_known, 6)); });
    m_mark =
        new ShellSymbol(QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(), 14, m_known);
    warningRow->addWidget(m_mark);
    warningRow->addWidget(m_warning, 1);
    known->addLayout(warningRow);
    column->addWidget(m_known);

    m_controller = new QPushButton(L("Ava Dante Controller", "Open Dante Controller"), content);
    SymbolButton::set(m_controller, QStringLiteral("arrow.up.forward.app"), 16);
    connect(m_controller, &QPushButton::clicked, this, [] { DanteManager::openDanteController(); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_controller);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    column->addStretch(1);

    connect(&m_dante, &DanteManager::devicesChanged, this, &DanteClockPanel::refresh);
    connect(&m_dante, &DanteManager::routingChanged, this, &DanteClockPanel::refresh);
    refresh();
}

void DanteClockPanel::setAccess(SystemAccess access)
{
    m_access = access;
    refresh();
}

void DanteClockPanel::refresh()
{
    const QList<DanteDevice>& devices = m_dante.devices();
    const bool show = m_access != SystemAccess::offline && !devices.isEmpty();
    m_known->setVisible(show);
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!show)
        return;
    QWidget* holder = m_grid->parentWidget();
    const QStringList titles{L("Seade", "Device"), L("Diskreetimissagedus", "Sample rate"),
                             L("Latentsus", "Latency")};
    for (int c = 0; c < titles.size(); ++c) {
        QLabel* title = clockCell(titles.at(c), QFont::Bold, UIScale::kCaption, holder);
        KitLook::followSecondary(title);
        m_grid->addWidget(title, 0, c);
    }
    int row = 1;
    for (const DanteDevice& device : devices) {
        const QStringList texts{device.id,
                                DanteDevice::rateText(DanteDeviceRules::rate(device, m_dante.routing())),
                                device.latencyText()};
        for (int c = 0; c < texts.size(); ++c) {
            QLabel* cell =
                clockCell(texts.at(c), c == 0 ? QFont::DemiBold : QFont::Normal, kClockCallout, holder);
            if (!DanteDeviceRules::isOnline(device)) {
                auto* half = new QGraphicsOpacityEffect(cell);
                half->setOpacity(0.5);
                cell->setGraphicsEffect(half);
            }
            m_grid->addWidget(cell, row, c);
        }
        ++row;
    }
    const bool mixed = DanteDeviceRules::mixedRates(devices, m_dante.routing());
    m_warning->setVisible(mixed);
    m_mark->setVisible(mixed);
}

QList<QStringList> DanteClockPanel::gridTexts() const
{
    QList<QStringList> rows;
    if (m_known->isHidden())
        return rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            QLayoutItem* item = m_grid->itemAtPosition(r, c);
            if (auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr)
                texts.append(label->text());
        }
        if (!texts.isEmpty())
            rows.append(texts);
    }
    return rows;
}
