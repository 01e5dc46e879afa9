#include "ui/metering/MeteringView.h"

#include "devices/LevelHistory.h"
#include "devices/MonitorViewTexts.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/AudioMeteringView.h"
#include "ui/metering/DeviceMonitoringView.h"
#include "ui/metering/LevelHistoryPanel.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/store/StationFaces.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int meteringTabOf(qint64 stored)
{
    return stored == 0 || stored == 2 ? int(stored) : 1;
}

} // namespace

MeteringView::MeteringView(std::shared_ptr<StationRead> station, QWidget* parent)
    : QWidget(parent)
    , m_station(std::move(station))
{
    setObjectName(QStringLiteral("meteringSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    auto* title = new QLabel(QStringLiteral("Metering"), header);
    UIScale::followText(title, UIScale::kTitle2, QFont::Bold);
    headerRow->addWidget(title);
    headerRow->addStretch(1);
    auto* segments = new QWidget(header);
    segments->setObjectName(QStringLiteral("meteringTabs"));
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    m_tabs = new QButtonGroup(this);
    const QStringList names{QStringLiteral("Audio Metering"), QStringLiteral("Mobile Device Monitoring"),
                            QString()};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(names[i], segments);
        b->setCheckable(true);
        m_tabs->addButton(b, i);
        segmentRow->addWidget(b);
    }
    ShellTip::set(segments, MonitorViewTexts::tip(MonitorViewTexts::Tip::tabs));
    connect(m_tabs, &QButtonGroup::idClicked, this, [](int id) {
        UserDefaults::standard().set(QString::fromLatin1(LevelHistory::kMeteringTabKey), qint64(id));
    });
    headerRow->addWidget(segments);
    headerRow->addStretch(1);
    // As wide as the title, so the tabs sit in the middle.
    auto* balance = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    headerRow->addSpacerItem(balance);
    UIScale::track(header, [header, headerRow, segments, title, balance] {
        headerRow->setContentsMargins(UIScale::px(header, 20), UIScale::px(header, 10),
                                      UIScale::px(header, 20), UIScale::px(header, 10));
        segments->setFixedWidth(UIScale::px(header, 560));
        balance->changeSize(title->sizeHint().width(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        headerRow->invalidate();
    });
    column->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(LevelHistory::kMeteringTabKey))
            follow();
        if (key == u"set.tooltips")
            ShellTip::set(findChild<QWidget*>(QStringLiteral("meteringTabs")),
                          MonitorViewTexts::tip(MonitorViewTexts::Tip::tabs));
    });
    // A new language: the tab's content is made again in it.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key != QLatin1String("language"))
            return;
        retranslate();
        m_tab = -1;
        follow();
    });
    retranslate();
    follow();
}

void MeteringView::retranslate()
{
    m_tabs->button(2)->setText(L("Tasemete ajalugu", "Level History"));
    ShellTip::set(findChild<QWidget*>(QStringLiteral("meteringTabs")),
                  MonitorViewTexts::tip(MonitorViewTexts::Tip::tabs));
}

void MeteringView::follow()
{
    const int tab =
        meteringTabOf(UserDefaults::standard().integer(QString::fromLatin1(LevelHistory::kMeteringTabKey)));
    m_tabs->button(tab)->setChecked(true);
    if (tab == m_tab)
        return;
    m_tab = tab;
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    if (tab == 0)
        m_content = new AudioMeteringView(m_station.get(), AppSettings::shared(), this);
    else if (!m_station)
        m_content = new QWidget(this);
    else if (tab == 2)
        m_content = new LevelHistoryPanel(*m_station, this);
    else
        m_content = new DeviceMonitoringView(*m_station, this);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_content, 1);
}
