#pragma once

// What every gallery does around its pictures: saves a widget as
// "<folder>/<name><suffix>.png" and runs the shots once per look, the
// suffix naming it ("-en-light", "-et-dark_150").

#include "foundation/settings/AppAppearance.h"
#include "platform/UserDefaults.h"
#include "ui/kit/scale/UIScale.h"

#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

namespace GalleryShots {

/// Where the pictures go (the first argument, else the working folder).
inline QString g_folder;
/// The look the pictures are taken in, behind each name.
inline QString g_suffix;

inline void setFolder(int argc, char* argv[])
{
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
}

inline void shot(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(60);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

/// Runs `shots` in English and Estonian, light and dark, at 100 % and 150 %.
template<class Shots> void inEveryLook(Shots shots)
{
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(language));
        for (const AppAppearance look :
             {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)}) {
            look.apply();
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                g_suffix = QStringLiteral("-") + QString::fromLatin1(language) + u'-' + look.rawValue() +
                           (scale > 1 ? QStringLiteral("_150") : QString());
                shots();
            }
            UIScaleController::shared().setFactor(1.0);
        }
    }
}

} // namespace GalleryShots
