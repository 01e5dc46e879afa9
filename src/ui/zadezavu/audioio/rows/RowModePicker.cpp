/*
 * Lets the user choose the link mode of one device, as a MIC or an IEM row according to m_iem.
 * refresh() works out m_choice from the store and the device and fills the picker from it; the
 * click handlers then act on that same m_choice. When it names a link, a choice changes the link,
 * and otherwise it is stored as a plan under the device's serial. Since m_choice is a snapshot,
 * the owner has to call setDevice() or refresh() when the store changes.
 */
#include "ui/zadezavu/audioio/rows/RowModePicker.h"

#include "foundation/kit/ToastCenter.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/shell/audioio/rows/IEMActions.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QAction>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {

constexpr double kPickerWidth = 160;

} // namespace

RowModePicker::RowModePicker(StationWrites* writes, const MobileDevice& device, bool iem, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_device(device)
    , m_iem(iem)
{
    setObjectName(QStringLiteral("rowModePicker"));
    AudioIOLook::fixWidth(this, kPickerWidth);
    auto* line = new QHBoxLayout(this);
    AudioIOLook::fixLayout(this, line, 0, 0, 0, 0, 4);
    // Created empty; the refresh() at the end of the constructor gives it its modes and selection.
    // The callback may hold this, since the picker is a child and goes with it.
    m_picker = new LinkModePicker(
        std::nullopt, {}, std::nullopt, std::nullopt, false, std::nullopt, {},
        [this](qint64 id) { select(id); }, this);
    // The button stays within the control: a long name is cut short.
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->addWidget(m_picker, 1);
    m_plan = new QLabel(this);
    m_plan->setTextFormat(Qt::PlainText);
    AudioIOLook::fixFont(m_plan, UIScale::kCaption);
    KitLook::followSecondary(m_plan);
    line->addWidget(m_plan);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!m_choice.showsPlan)
            return;
        // Not exec(): the rows are made anew while the menu is up, and the menu goes with its picker.
        auto* menu = new QMenu(this);
        // popup() returns at once, so the menu has to delete itself; otherwise each right click
        // would leave one more child behind.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        connect(menu->addAction(RowModeChoice::clearPlanText()), &QAction::triggered, this,
                &RowModePicker::clearPlan);
        menu->popup(mapToGlobal(at));
    });
    // Has to come last, as it writes to both the picker and the plan label.
    refresh();
}

void RowModePicker::setDevice(const MobileDevice& device)
{
    m_device = device;
    refresh();
}

void RowModePicker::refresh()
{
    if (!m_store)
        return;
    m_choice = RowModeChoice::of(*m_store, m_device, m_iem);
    // The entry and its action are set or withdrawn together, so a picker without a "none" entry
    // holds no leftover handler.
    m_picker->setNone(m_choice.offersNone ? std::optional<QString>(m_choice.noneTitle) : std::nullopt,
                      m_choice.offersNone ? std::function<void()>([this] { selectNone(); }) : nullptr);
    const std::optional<qint64> rf = m_device.rfChannel();
    // A device without an RF channel has no band to count slots in, so no number is passed on.
    m_picker->setFreeSlots(rf ? std::optional<qint64>(StationLinks::freeSlots(*m_store, *rf, m_choice.linkId))
                              : std::nullopt);
    m_picker->update(m_choice.selection, m_choice.modes, rf);
    m_picker->setEnabled(!m_choice.disabled);
    m_plan->setVisible(m_choice.showsPlan);
    m_plan->setText(RowModeChoice::planLabel());
    KitLook::setTip(m_plan, RowModeChoice::planTip());
    KitLook::setTip(this, m_choice.tip);
    KitLook::setTip(m_picker, m_choice.tip);
}

QStringList RowModePicker::contextEntries() const
{
    return m_choice.showsPlan ? QStringList{RowModeChoice::clearPlanText()} : QStringList{};
}

void RowModePicker::select(qint64 modeId)
{
    if (!m_store)
        return;
    // With no link yet, the mode is only remembered, under the serial and in the plan of this
    // section. The refresh shows it at once, as no link changes.
    if (!m_choice.linkId) {
        if (m_iem)
            m_writes->preferences().setPlannedIEMMode(modeId, m_choice.serial);
        else
            m_writes->preferences().setPlannedMode(modeId, m_choice.serial);
        refresh();
        return;
    }
    // Nothing is refreshed here: m_choice keeps the earlier mode until the next refresh() reads
    // the store again.
    m_writes->links().setLinkMode(*m_choice.linkId, modeId);
}

void RowModePicker::selectNone()
{
    if (!m_store)
        return;
    // Without a link, "none" can only mean dropping the plan, and this returns before the
    // read-only check, which guards the removal of a link.
    if (!m_choice.linkId) {
        clearPlan();
        return;
    }
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*m_store)) {
        ToastCenter::shared().show(*reason);
        return;
    }
    // Removing differs by section: an IEM row goes through the shared IEM action, a MIC row clears
    // the device's MIC link directly.
    if (m_iem)
        IEMActions::remove(m_writes, m_device.id);
    else
        m_writes->inEar().clearMIC(m_device.id);
}

void RowModePicker::clearPlan()
{
    if (!m_store)
        return;
    // An empty mode removes the plan of this section only; a plan of the other kind for the same
    // serial is not addressed.
    if (m_iem)
        m_writes->preferences().setPlannedIEMMode(std::nullopt, m_choice.serial);
    else
        m_writes->preferences().setPlannedMode(std::nullopt, m_choice.serial);
    refresh();
}
