#include "ui/families/shure/ShureStripParts.h"

#include "ui/families/shure/ShureStripFooter.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>

namespace ShureStripParts {

std::optional<StripAlert> alert(const QStringList& warnings, bool severe)
{
    if (warnings.isEmpty())
        return std::nullopt;
    return StripAlert{severe ? 2 : 1, warnings.join(QStringLiteral(", "))};
}

QString statusTip(const QString& receiver, int index, bool online)
{
    QString tip = receiver + QStringLiteral(" · CH ") + QString::number(index);
    if (online)
        tip += QStringLiteral(" – online");
    return tip;
}

QString levelText(const std::optional<double>& value, const char* unit)
{
    return value ? QString::asprintf("%.0f", *value) + QLatin1String(unit) : QStringLiteral("–");
}

QString heightKey(const QString& prefix, StripSize size)
{
    return prefix + u'.' + size.caseName();
}

void showFrame(ChannelStripFrame& strip, const QString& title, const std::optional<StripAlert>& alert,
               bool online, const QString& statusTip)
{
    strip.setTitle(title);
    strip.setStripAlert(alert);
    strip.setStatusDot(online ? KitLook::kGreen : QColor(142, 142, 147));
    strip.setStatusTip(statusTip);
    strip.setDimmed(!online);
}

QLabel* accessoryLabel(const QString& symbol, StripSize size, QWidget* strip)
{
    auto* label = new QLabel;
    // In the strip's ink as it is drawn, again after a switch of the look.
    SymbolGlyph::show(label, symbol, QPalette::WindowText,
                      QFontMetrics(UIScale::font(strip, size.bodyFontPt())).height());
    return label;
}

void showHead(ChannelStripFrame& strip, QLabel* frequency, const ShureStripHead& state,
              const ShureStripHead* before)
{
    showFrame(strip, state.title, state.alert, state.online, state.statusTip);
    if (!before || state.accessory != before->accessory)
        strip.setTitleAccessory(state.accessory ? accessoryLabel(*state.accessory, strip.size(), &strip)
                                                : nullptr);
    if (state.frequency != frequency->text())
        frequency->setText(state.frequency);
}

void showTransmitter(ShureStripFooter* footer, const ShureStripHead& state, const ShureStripHead* before)
{
    if (!before || state.transmitter != before->transmitter ||
        state.batteryPercent != before->batteryPercent || state.runtime != before->runtime)
        footer->setTransmitter(state.transmitter, state.batteryPercent, state.runtime);
}

void showMeter(StripMeter* meter, const ShureMeterState& m, const ShureMeterState* before)
{
    meter->setValue(m.value);
    meter->setActive(m.active);
    if (!before || before->label != m.label)
        meter->setLabel(m.label);
    if (!before || before->tip != m.tip)
        KitLook::setTip(meter, m.tip);
}

} // namespace ShureStripParts
