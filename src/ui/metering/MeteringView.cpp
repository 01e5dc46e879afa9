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
#include "zadezavu/store/StationRead.h"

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

MeteringView::MeteringView(std::shared_ptr<ZadezavuStore> store, QWidget* parent)
    : QWidget(parent)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("meteringSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 10, 20, 10);
    auto* title = new QLabel(QStringLiteral("Metering"), header);
    QFont big = title->font();
    big.setPixelSize(UIScale::px(this, 17));
    big.setBold(true);
    title->setFont(big);
    headerRow->addWidget(title);
    headerRow->addStretch(1);
    auto* segments = new QWidget(header);
    segments->setObjectName(QStringLiteral("meteringTabs"));
    segments->setFixedWidth(UIScale::px(this, 560));
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    m_tabs = new QButtonGroup(this);
    const QStringList names{QStringLiteral("Audio Metering"), QStringLiteral("Mobile Device Monitoring"),
                            L("Tasemete ajalugu", "Level History")};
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
    headerRow->addSpacing(title->sizeHint().width());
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
    follow();
}

void MeteringView::follow()
{
    const int tab =
        meteringTabOf(UserDefaults::standard().integer(QString::fromLatin1(LevelHistory::kMeteringTabKey)));
    m_tabs->button(tab)->setChecked(true);
    if (tab == m_tab)
        return;
    m_tab = tab;
    if (m_content)
        m_content->deleteLater();
    if (tab == 0)
        m_content = new AudioMeteringView(StationRead::of(m_store), AppSettings::shared(), this);
    else if (!m_store)
        m_content = new QWidget(this);
    else if (tab == 2)
        m_content = new LevelHistoryPanel(*StationRead::of(m_store), this);
    else
        m_content = new DeviceMonitoringView(*StationRead::of(m_store), this);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_content, 1);
}
