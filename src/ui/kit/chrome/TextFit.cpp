#include "ui/kit/chrome/TextFit.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace {

constexpr char kTextCutsProperty[] = "cvair.textCuts";
constexpr char kShorteningAllowedProperty[] = "cvair.shorteningAllowed";
constexpr char kOwnTextProperty[] = "cvair.drawsOwnText";
bool textFitRecording = false;

void textFitNote(const QWidget* owner, int place, const QString& text, const QString& shown, qreal width,
                 qreal need, TextFit::Shortening shortening)
{
    if (!textFitRecording || !owner)
        return;
    QVariantMap cuts = owner->property(kTextCutsProperty).toMap();
    const QString key = QString::number(place);
    const bool cut = shown != text && shortening == TextFit::Shortening::never;
    if (!cut && !cuts.contains(key))
        return;
    if (cut)
        cuts.insert(key, QVariantList{text, int(std::floor(width)), int(std::ceil(need))});
    else
        cuts.remove(key);
    // A record beside the widget, not a part of what it shows.
    const_cast<QWidget*>(owner)->setProperty(kTextCutsProperty, cuts);
}

} // namespace

namespace TextFit {

QString elided(const QWidget* owner, int place, const QFontMetricsF& metrics, const QString& text,
               qreal width, Shortening shortening, Qt::TextElideMode mode)
{
    const QString shown = metrics.elidedText(text, mode, width);
    if (textFitRecording)
        textFitNote(owner, place, text, shown, width, metrics.horizontalAdvance(text), shortening);
    return shown;
}

QString elided(const QWidget* owner, int place, const QFontMetrics& metrics, const QString& text, int width,
               Shortening shortening, Qt::TextElideMode mode)
{
    const QString shown = metrics.elidedText(text, mode, width);
    if (textFitRecording)
        textFitNote(owner, place, text, shown, width, metrics.horizontalAdvance(text), shortening);
    return shown;
}

QString whole(const QWidget* owner, int place, const QString& text)
{
    if (textFitRecording)
        textFitNote(owner, place, text, text, 0, 0, Shortening::never);
    return text;
}

void setRecording(bool on)
{
    textFitRecording = on;
}

bool recording()
{
    return textFitRecording;
}

QList<Cut> cuts(const QWidget* owner)
{
    QList<Cut> found;
    if (!owner)
        return found;
    const QVariantMap cuts = owner->property(kTextCutsProperty).toMap();
    for (const QVariant& entry : cuts) {
        const QVariantList parts = entry.toList();
        if (parts.size() == 3)
            found.append({parts.at(0).toString(), parts.at(1).toInt(), parts.at(2).toInt()});
    }
    return found;
}

void allowShortening(QWidget* widget)
{
    widget->setProperty(kShorteningAllowedProperty, true);
}

bool shorteningAllowed(const QWidget* widget)
{
    return widget && widget->property(kShorteningAllowedProperty).toBool();
}

void drawsOwnText(QWidget* widget)
{
    widget->setProperty(kOwnTextProperty, true);
}

bool drawnOwnText(const QWidget* widget)
{
    return widget && widget->property(kOwnTextProperty).toBool();
}

} // namespace TextFit
