#include "foundation/settings/AppAppearance.h"

#include "foundation/settings/AppLanguage.h"

#include <QGuiApplication>

namespace {

void setAllGroups(QPalette& p, QPalette::ColorRole role, const QColor& color)
{
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
    p.setColor(QPalette::Disabled, role, color);
}

struct PaletteColors
{
    QColor window, windowText, base, alternateBase, text, button, buttonText;
    QColor light, midlight, mid, dark, shadow;
    QColor highlight, highlightedText, link, linkVisited, toolTipBase, toolTipText;
    QColor placeholder, disabledText, disabledHighlight;
};

QPalette makePalette(const PaletteColors& c)
{
    QPalette p;
    setAllGroups(p, QPalette::Window, c.window);
    setAllGroups(p, QPalette::WindowText, c.windowText);
    setAllGroups(p, QPalette::Base, c.base);
    setAllGroups(p, QPalette::AlternateBase, c.alternateBase);
    setAllGroups(p, QPalette::Text, c.text);
    setAllGroups(p, QPalette::Button, c.button);
    setAllGroups(p, QPalette::ButtonText, c.buttonText);
    setAllGroups(p, QPalette::BrightText, QColor(255, 69, 58));
    setAllGroups(p, QPalette::Light, c.light);
    setAllGroups(p, QPalette::Midlight, c.midlight);
    setAllGroups(p, QPalette::Mid, c.mid);
    setAllGroups(p, QPalette::Dark, c.dark);
    setAllGroups(p, QPalette::Shadow, c.shadow);
    setAllGroups(p, QPalette::Highlight, c.highlight);
    setAllGroups(p, QPalette::HighlightedText, c.highlightedText);
    setAllGroups(p, QPalette::Link, c.link);
    setAllGroups(p, QPalette::LinkVisited, c.linkVisited);
    setAllGroups(p, QPalette::ToolTipBase, c.toolTipBase);
    setAllGroups(p, QPalette::ToolTipText, c.toolTipText);
    setAllGroups(p, QPalette::PlaceholderText, c.placeholder);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, c.disabledHighlight);
    return p;
}

} // namespace

QString AppAppearance::rawValue() const
{
    switch (m_value) {
    case light: return QStringLiteral("light");
    case dark: return QStringLiteral("dark");
    case system: break;
    }
    return QStringLiteral("system");
}

std::optional<AppAppearance> AppAppearance::fromRaw(QStringView raw)
{
    for (const AppAppearance a : allCases()) {
        if (raw == a.rawValue())
            return a;
    }
    return std::nullopt;
}

QString AppAppearance::label() const
{
    switch (m_value) {
    case light: return L("Hele", "Light");
    case dark: return L("Tume", "Dark");
    case system: break;
    }
    return L("Süsteem", "System");
}

void AppAppearance::apply() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    switch (m_value) {
    case light: QGuiApplication::setPalette(lightPalette()); break;
    case dark: QGuiApplication::setPalette(darkPalette()); break;
    case system:
        // A palette with no role of its own resolves entirely against the
        // platform theme (and, with widgets, the style's standard palette).
        QGuiApplication::setPalette(QPalette());
        break;
    }
}

QPalette AppAppearance::lightPalette()
{
    static const QPalette palette = makePalette({
        .window = QColor(236, 236, 236),
        .windowText = QColor(29, 29, 31),
        .base = QColor(255, 255, 255),
        .alternateBase = QColor(244, 245, 245),
        .text = QColor(29, 29, 31),
        .button = QColor(250, 250, 250),
        .buttonText = QColor(29, 29, 31),
        .light = QColor(255, 255, 255),
        .midlight = QColor(244, 244, 244),
        .mid = QColor(190, 190, 190),
        .dark = QColor(160, 160, 160),
        .shadow = QColor(105, 105, 105),
        .highlight = QColor(0, 99, 225),
        .highlightedText = QColor(255, 255, 255),
        .link = QColor(0, 98, 208),
        .linkVisited = QColor(128, 60, 170),
        .toolTipBase = QColor(250, 250, 250),
        .toolTipText = QColor(29, 29, 31),
        .placeholder = QColor(105, 105, 110),
        .disabledText = QColor(165, 165, 168),
        .disabledHighlight = QColor(200, 200, 200),
    });
    return palette;
}

QPalette AppAppearance::darkPalette()
{
    static const QPalette palette = makePalette({
        .window = QColor(50, 50, 52),
        .windowText = QColor(229, 229, 231),
        .base = QColor(30, 30, 30),
        .alternateBase = QColor(40, 40, 42),
        .text = QColor(229, 229, 231),
        .button = QColor(72, 72, 74),
        .buttonText = QColor(229, 229, 231),
        .light = QColor(90, 90, 92),
        .midlight = QColor(70, 70, 72),
        .mid = QColor(45, 45, 47),
        .dark = QColor(24, 24, 26),
        .shadow = QColor(0, 0, 0),
        .highlight = QColor(0, 110, 230),
        .highlightedText = QColor(255, 255, 255),
        .link = QColor(65, 156, 255),
        .linkVisited = QColor(175, 130, 240),
        .toolTipBase = QColor(60, 60, 62),
        .toolTipText = QColor(229, 229, 231),
        .placeholder = QColor(155, 155, 160),
        .disabledText = QColor(120, 120, 124),
        .disabledHighlight = QColor(80, 80, 82),
    });
    return palette;
}
