#include "ui/shell/TakeControlButton.h"

#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/store/StationUsage.h"

TakeControlButton::TakeControlButton(StationUsage& usage, const QString& other, QWidget* parent)
    : QPushButton(parent)
    , m_usage(usage)
{
    setIcon(ShellSymbol::icon(QStringLiteral("hand.raised.fill"), palette().color(QPalette::ButtonText), 16));
    m_other = other;
    // It outlives a switch of the language where its view rewords in place.
    KitText::followLanguage(this, [this] {
        setText(ControlBannerText::takeControlLabel());
        KitLook::setTip(this, ControlBannerText::takeControlTip(m_other));
    });
    connect(this, &QPushButton::clicked, this, [this] { confirmAndTake(); });
}

void TakeControlButton::setOther(const QString& other)
{
    m_other = other;
    KitLook::setTip(this, ControlBannerText::takeControlTip(other));
}

void TakeControlButton::confirmAndTake()
{
    ConfirmPrompt::open(
        this,
        [](const TakeControlButton& button) {
            ConfirmPrompt prompt;
            prompt.title = ControlBannerText::confirmTitle();
            prompt.message = ControlBannerText::confirmMessage(button.m_usage, button.m_other);
            prompt.cancelText = ControlBannerText::cancelLabel();
            prompt.confirmText = ControlBannerText::takeControlLabel();
            return prompt;
        },
        [](TakeControlButton& button, bool yes) {
            // Not awaited: the question closes at once.
            if (yes)
                button.m_usage.takeControl();
        });
}
