#include "ui/main/banners/RoutingIssueBar.h"

#include "shell/AppModel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationRouting.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

RoutingIssueBar::RoutingIssueBar(std::shared_ptr<StationRead> station, AppModel* app, QWidget* parent)
    : ShellBanner(QStringLiteral("exclamationmark.triangle.fill"), KitColors::red(), KitColors::red(), 0.14,
                  8, parent)
    , m_station(std::move(station))
    , m_app(app)
{
    setInsets(16, 8);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    // At most three lines of the message, at the text size in force.
    UIScale::track(m_text,
                   [text = m_text] { text->setMaximumHeight(text->fontMetrics().lineSpacing() * 3); });
    row()->addWidget(m_text, 1);
    m_open = new QPushButton(this);
    row()->addWidget(m_open, 0, Qt::AlignVCenter);
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_app)
            m_app->setSection(AppSection::audioIO);
    });
    StationChanges::hear(*m_station, StationRouting::routingKinds(), this, [this] { refresh(); });
    if (m_app)
        connect(m_app, &AppModel::navigationChanged, this, &RoutingIssueBar::refresh);
    refresh();
}

QString RoutingIssueBar::text() const
{
    return m_text->text();
}

void RoutingIssueBar::setSource(RoutingIssueText::Source source)
{
    m_source = std::move(source);
    refresh();
}

void RoutingIssueBar::refresh()
{
    const QList<MobileDevice> devices =
        m_source ? m_source(*m_station) : RoutingIssueText::affectedDevices(*m_station);
    setVisible(!devices.isEmpty());
    if (devices.isEmpty())
        return;
    m_text->setText(RoutingIssueText::message(devices));
    m_open->setText(RoutingIssueText::openAudioIOLabel());
    m_open->setVisible(!m_app || m_app->section() != AppSection::audioIO);
}
