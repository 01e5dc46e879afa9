#include "ui/shell/TakeControlButton.h"

#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/store/StationUsage.h"

TakeControlButton::TakeControlButton(StationUsage& usage, const QString& other, QWidget* parent)
    : QPushButton(parent)
    , m_usage(usage)
{
    setText(ControlBannerText::takeControlLabel());
    setIcon(ShellSymbol::icon(QStringLiteral("hand.raised.fill"), palette().color(QPalette::ButtonText), 16));
    setOther(other);
    connect(this, &QPushButton::clicked, this, [this] { confirmAndTake(); });
}

void TakeControlButton::setOther(const QString& other)
{
    m_other = other;
    KitLook::setTip(this, ControlBannerText::takeControlTip(other));
}

bool TakeControlButton::confirmAndTake()
{
    ConfirmPrompt prompt;
    prompt.title = ControlBannerText::confirmTitle();
    prompt.message = ControlBannerText::confirmMessage(m_usage, m_other);
    prompt.cancelText = ControlBannerText::cancelLabel();
    prompt.confirmText = ControlBannerText::takeControlLabel();
    if (!ConfirmPrompt::ask(this, prompt))
        return false;
    // Not awaited: the question closes at once.
    m_usage.takeControl();
    return true;
}
