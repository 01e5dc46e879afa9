/*
 * Turns the fixes that RFConfigModel finds for a channel into a button or a menu, and the chosen
 * one into a station write. setChannel refreshes the fixes and the lock state; a click or menu
 * item then goes through choose, which passes the fix to the handler or asks first. A yes leads to
 * apply, which checks the lock again before it writes.
 */
#include "ui/zadezavu/rf/RFViolationFixButton.h"

#include "ui/kit/scale/KitText.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitLook.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QMenu>

RFViolationFixButton::RFViolationFixButton(StationWrites* writes, QWidget* parent)
    : QToolButton(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("rfViolationFixButton"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_fixes.size() == 1)
            choose(m_fixes.first());
    });
    // Stays hidden until setChannel finds a fix.
    hide();
}

void RFViolationFixButton::setChannel(const RFChannel& channel)
{
    m_channel = channel;
    const QList<RFViolationFix> fixes =
        m_store ? RFConfigModel::fixes(*m_store, channel) : QList<RFViolationFix>{};
    const std::optional<QString> locked = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    setText(L("Paranda…", "Fix…"));
    setEnabled(!locked);
    // The menu is rebuilt when the fixes differ or when its presence no longer matches their
    // number, so a refresh with the same fixes leaves an open menu alone.
    if (fixes != m_fixes || (fixes.size() > 1) != (menu() != nullptr)) {
        m_fixes = fixes;
        if (QMenu* old = menu()) {
            setMenu(nullptr);
            // Deleted later because an action of this very menu may have led here.
            old->deleteLater();
        }
        if (m_fixes.size() > 1) {
            auto* list = new QMenu(this);
            for (const RFViolationFix& fix : std::as_const(m_fixes))
                list->addAction(KitText::buttonText(fix.actionText()), this, [this, fix] { choose(fix); });
            setMenu(list);
            setPopupMode(QToolButton::InstantPopup);
        }
    }
    const QString tip = m_fixes.size() == 1 ? RFConfigModel::fixButtonTip(m_fixes.first(), locked)
                                            : RFConfigModel::fixMenuTip(locked);
    setToolTip(KitLook::shownTip(tip));
    setVisible(!m_fixes.isEmpty());
}

void RFViolationFixButton::choose(const RFViolationFix& fix)
{
    if (!m_store || StationNotices::readOnlyReason(*m_store))
        return;
    if (m_handler) {
        m_handler(fix);
        return;
    }
    // Copied because setChannel may replace m_channel while the question is open.
    const RFChannel channel = m_channel;
    const QString message = RFConfigModel::fixMessage(*m_store, channel, fix);
    ConfirmPrompt::open(
        this,
        [channel, fix, message](const RFViolationFixButton& button) {
            ConfirmPrompt prompt;
            prompt.title = RFConfigModel::fixTitle(channel, fix);
            // Worded from the store's present state; the text made at opening stands in once the
            // store is gone.
            prompt.message =
                button.m_store ? RFConfigModel::fixMessage(*button.m_store, channel, fix) : message;
            prompt.cancelText = L("Tühista", "Cancel");
            prompt.confirmText = L("Muuda", "Change");
            // Return must not change the station.
            prompt.destructive = true;
            return prompt;
        },
        [channel, fix](RFViolationFixButton& button, bool yes) {
            if (yes)
                button.apply(channel.id, fix);
        });
}

QCoro::Task<> RFViolationFixButton::apply(qint64 channelId, RFViolationFix fix)
{
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store)
        co_return;
    // The lock may have come on between the question and the answer.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(*store)) {
        writes->path().setLastError(reason);
        co_return;
    }
    co_await writes->rf().setRFChannel(channelId, fix.memberKey(), JSONValue(fix.value()));
}
