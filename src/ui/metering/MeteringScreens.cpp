#include "ui/metering/MeteringScreens.h"

#include "devices/LevelHistory.h"
#include "foundation/settings/AppSettings.h"
#include "ui/metering/AudioMeteringView.h"
#include "ui/metering/LevelHistoryPanel.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QStackedWidget>

namespace {

/// The metering section until its tabbed page exists: the audio meters,
/// or the level history panel when another page asked for a device's
/// history (on opening, or while the section is shown).
class MeteringSectionStandIn : public QStackedWidget
{
public:
    MeteringSectionStandIn(std::shared_ptr<ZadezavuStore> store, QWidget* parent)
        : QStackedWidget(parent)
        , m_store(std::move(store))
    {
        setObjectName(QStringLiteral("meteringSection"));
        addWidget(new AudioMeteringView(m_store.get(), AppSettings::shared(), this));
        if (!m_store)
            return;
        connect(&LevelHistory::shared(), &LevelHistory::requestChanged, this, [this] { showRequested(); });
        showRequested();
    }

private:
    void showRequested()
    {
        if (LevelHistory::shared().requestedKeys().isEmpty())
            return;
        if (!m_panel) {
            m_panel = new LevelHistoryPanel(*m_store, this);
            addWidget(m_panel);
        }
        setCurrentWidget(m_panel);
    }

    std::shared_ptr<ZadezavuStore> m_store;
    LevelHistoryPanel* m_panel = nullptr;
};

} // namespace

namespace MeteringScreens {

void install(ShellSlots& slots)
{
    slots.sectionPages.insert(AppSection::metering, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new MeteringSectionStandIn(c.store, parent);
    });
}

} // namespace MeteringScreens
