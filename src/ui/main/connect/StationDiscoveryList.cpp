#include "ui/main/connect/StationDiscoveryList.h"

#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/connect/StationDiscoveryRow.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace StationDiscoveryListModel;

namespace {
QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void setSecondary(QLabel* label)
{
    KitLook::followInk(label, KitColors::secondary);
}
} // namespace

StationDiscoveryList::StationDiscoveryList(StationDiscovery& discovery, StationManager* manager,
                                           QStringList known, std::function<void(const QString&)> onPick,
                                           OpenExisting onOpenExisting, const StationRead* excluding,
                                           QWidget* parent)
    : QWidget(parent)
    , m_discovery(discovery)
    , m_manager(manager)
    , m_known(std::move(known))
    , m_onPick(std::move(onPick))
    , m_onOpenExisting(std::move(onOpenExisting))
    , m_excluding(excluding)
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* glyph = new ShellSymbol(QStringLiteral("antenna.radiowaves.left.and.right"),
                                  KitColors::secondary(palette()), 16, this);
    auto* title = new QLabel(headerTitle(), this);
    m_spinner = new ActivitySpinner(12, this);
    KitLook::setTip(m_spinner, progressTip());
    header->addWidget(glyph);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(m_spinner);
    layout->addLayout(header);
    layout->addWidget(divider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsHost = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(m_rowsHost);
    layout->addWidget(m_scroll);

    m_empty = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    m_emptyHeading = new QLabel(m_empty);
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setWordWrap(true);
    setSecondary(m_emptyText);
    emptyLayout->addWidget(m_emptyHeading);
    emptyLayout->addWidget(m_emptyText);
    layout->addWidget(m_empty);

    m_message = new QLabel(this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    setSecondary(m_message);
    layout->addWidget(m_message);
    layout->addWidget(divider(this));

    auto* footer = new QHBoxLayout;
    m_count = new QLabel(this);
    setSecondary(m_count);
    m_stop = new QPushButton(stopLabel(), this);
    KitLook::setTip(m_stop, stopTip());
    connect(m_stop, &QPushButton::clicked, this, [this] { m_discovery.stop(); });
    m_again = new QPushButton(searchAgainLabel(), this);
    m_again->setIcon(
        ShellSymbol::icon(QStringLiteral("arrow.clockwise"), palette().color(QPalette::ButtonText), 14));
    KitLook::setTip(m_again, searchAgainTip());
    connect(m_again, &QPushButton::clicked, this, [this] { m_discovery.begin(kSearchMs); });
    footer->addWidget(m_count);
    footer->addStretch(1);
    footer->addWidget(m_stop);
    footer->addWidget(m_again);
    layout->addLayout(footer);

    UIScale::track(this, [this, layout, header, title, emptyLayout] {
        const int pad = UIScale::px(this, 14);
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(UIScale::px(this, 10));
        header->setSpacing(UIScale::px(this, 8));
        m_rowsLayout->setSpacing(UIScale::px(this, 4));
        emptyLayout->setContentsMargins(0, UIScale::px(this, 6), 0, UIScale::px(this, 6));
        emptyLayout->setSpacing(UIScale::px(this, 6));
        title->setFont(UIScale::textFont(this, 1.0, QFont::Bold));
        m_emptyHeading->setFont(UIScale::textFont(this, 12.0 / 13.0, QFont::DemiBold));
        m_emptyText->setFont(UIScale::textFont(this, 10.0 / 13.0));
        m_message->setFont(UIScale::textFont(this, 10.0 / 13.0));
        m_count->setFont(UIScale::textFont(this, 10.0 / 13.0));
        setFixedWidth(UIScale::px(this, 460));
        m_message->setMaximumHeight(m_message->fontMetrics().lineSpacing() * 3);
        m_scroll->setMaximumHeight(UIScale::px(this, 520));
        fitRows();
    });
    connect(&m_discovery, &StationDiscovery::resultsChanged, this, &StationDiscoveryList::refresh);
    connect(&m_discovery, &StationDiscovery::runningChanged, this, &StationDiscoveryList::refresh);
    connect(&m_discovery, &StationDiscovery::lastMessageChanged, this, &StationDiscoveryList::refresh);
    if (m_manager)
        connect(m_manager, &StationManager::stationsChanged, this, &StationDiscoveryList::refresh);
    refresh();
}

void StationDiscoveryList::setKnown(const QStringList& known)
{
    m_known = known;
    refresh();
}

void StationDiscoveryList::refresh()
{
    const bool running = m_discovery.running();
    m_spinner->setVisible(running);
    m_stop->setVisible(running);

    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_openCaption = nullptr;
    const QList<DiscoveredStation>& results = m_discovery.results();
    const Groups groups = group(results, m_known, m_manager, m_excluding);
    const auto addRow = [this](const Row& row) {
        const DiscoveredStation station = row.station;
        auto* w = new StationDiscoveryRow(
            row, [this, station] { pick(station, m_manager, m_excluding, m_onPick, m_onOpenExisting); },
            m_rowsHost);
        m_rowsLayout->addWidget(w);
    };
    for (const Row& row : groups.found)
        addRow(row);
    if (!groups.open.isEmpty()) {
        m_openCaption = new QLabel(alreadyInAppCaption(), m_rowsHost);
        setSecondary(m_openCaption);
        UIScale::track(m_openCaption, "font", [caption = m_openCaption, below = !groups.found.isEmpty()] {
            caption->setFont(UIScale::textFont(caption, 10.0 / 13.0, QFont::DemiBold));
            caption->setContentsMargins(UIScale::px(caption, 8), below ? UIScale::px(caption, 8) : 0, 0, 0);
        });
        m_rowsLayout->addWidget(m_openCaption);
        for (const Row& row : groups.open)
            addRow(row);
    }
    m_rowsLayout->addStretch(1);
    m_scroll->setVisible(!results.isEmpty());
    fitRows();

    m_empty->setVisible(results.isEmpty());
    m_emptyHeading->setText(StationDiscoveryListModel::emptyHeading(running));
    m_emptyText->setText(emptyExplanation());
    const std::optional<QString> message = m_discovery.lastMessage();
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
    m_count->setText(StationDiscoveryListModel::countText(results.size()));
    adjustSize();
}

void StationDiscoveryList::fitRows()
{
    int height = 0;
    for (int i = 0; i < m_rowsLayout->count(); ++i) {
        if (const QWidget* w = m_rowsLayout->itemAt(i)->widget())
            height += w->sizeHint().height() + m_rowsLayout->spacing();
    }
    m_scroll->setFixedHeight(std::min(height, UIScale::px(this, 520)));
}

QString StationDiscoveryList::countText() const
{
    return m_count->text();
}

QList<StationDiscoveryRow*> StationDiscoveryList::rows() const
{
    QList<StationDiscoveryRow*> out;
    for (int i = 0; i < m_rowsLayout->count(); ++i) {
        if (auto* row = qobject_cast<StationDiscoveryRow*>(m_rowsLayout->itemAt(i)->widget()))
            out << row;
    }
    return out;
}

QString StationDiscoveryList::emptyHeading() const
{
    return m_emptyHeading->text();
}
