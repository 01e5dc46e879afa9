#include "ui/zadezavu/audioio/FixButtons.h"

#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/ThreeWayPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/shell/audioio/FixButtonTexts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/RFMoves.h"

#include <QColor>
#include <QPainter>

namespace {
constexpr double kFixButtonWidth = 18;
constexpr double kFixButtonHeight = 22;
} // namespace

RoutingFixButton::RoutingFixButton(StationWrites* writes, const MobileDevice& device, QColor color,
                                   QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_device(device)
    , m_color(std::move(color))
{
    AudioIOLook::fixSize(this, kFixButtonWidth, kFixButtonHeight);
}

void RoutingFixButton::setTip(const QString& text, bool clickable)
{
    m_clickable = clickable;
    delete m_tip;
    // The tip tells why something cannot be done, so it shows whatever the tooltip setting.
    m_tip =
        WarningTip::attach(this, text, clickable ? std::function<void()>([this] { activate(); }) : nullptr);
}

QString RoutingFixButton::tipText() const
{
    return m_tip ? m_tip->text() : QString();
}

void RoutingFixButton::activate()
{
    if (m_clickable && m_store)
        confirmAndFix();
}

void RoutingFixButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    SymbolGlyph::paint(p, QStringLiteral("exclamationmark.triangle.fill"),
                       QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_color);
}

StereoIssueButton::StereoIssueButton(StationWrites* writes, const MobileDevice& device, StereoPairIssue issue,
                                     QWidget* parent)
    : RoutingFixButton(writes, device, KitColors::orange(), parent)
    , m_issue(std::move(issue))
{
    setObjectName(QStringLiteral("stereoIssueButton"));
    const std::optional<QString> readOnly =
        writes ? StationNotices::readOnlyReason(writes->read()) : std::nullopt;
    setTip(StereoIssueTexts::tip(m_issue, readOnly), !StereoIssueTexts::blocked(m_issue, readOnly));
}

void StereoIssueButton::confirmAndFix()
{
    const QString name = m_device.name();
    const StereoPairIssue issue = m_issue;
    const qint64 id = m_device.id;
    ConfirmPrompt::open(
        this,
        [name, issue](const StereoIssueButton&) {
            ConfirmPrompt prompt;
            prompt.title = StereoIssueTexts::title(name);
            prompt.message = StereoIssueTexts::message(issue);
            prompt.cancelText = RFMismatchTexts::cancelButton();
            prompt.confirmText = StereoIssueTexts::fixButton();
            return prompt;
        },
        [id](StereoIssueButton& button, bool yes) {
            if (yes && button.m_store)
                button.m_writes->inEar().fixStereoPairIssue(id);
        });
}

RFLinkMismatchButton::RFLinkMismatchButton(StationWrites* writes, const MobileDevice& device,
                                           RFLinkMismatch issue, QWidget* parent)
    : RoutingFixButton(writes, device, KitColors::red(), parent)
    , m_issue(std::move(issue))
{
    setObjectName(QStringLiteral("rfLinkMismatchButton"));
    const std::optional<QString> readOnly =
        writes ? StationNotices::readOnlyReason(writes->read()) : std::nullopt;
    setTip(RFMismatchTexts::tip(m_issue, device.name(), readOnly), !readOnly);
}

void RFLinkMismatchButton::confirmAndFix()
{
    const QString name = m_device.name();
    const RFLinkMismatch issue = m_issue;
    const qint64 id = m_device.id;
    ThreeWayPrompt::open(
        this,
        [name, issue](const RFLinkMismatchButton&) {
            ThreeWayPrompt prompt;
            prompt.title = RFMismatchTexts::title(name);
            prompt.message = issue.text();
            prompt.firstText = RFMismatchTexts::moveButton(issue, name).value_or(QString());
            prompt.secondText = RFMismatchTexts::removeButton();
            prompt.cancelText = RFMismatchTexts::cancelButton();
            // Return must not change the station: Cancel is the default.
            prompt.defaultAnswer = ThreeWayPrompt::Answer::cancel;
            return prompt;
        },
        [id, issue](RFLinkMismatchButton& button, ThreeWayPrompt::Answer answer) {
            if (!button.m_store || answer == ThreeWayPrompt::Answer::cancel)
                return;
            if (answer == ThreeWayPrompt::Answer::first && !issue.commonLinkRF)
                return;
            button.m_writes->moves().fixRFLinkMismatch(id, answer == ThreeWayPrompt::Answer::first);
        });
}
