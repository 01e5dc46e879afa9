// Screenshots of the add-devices wizard's three steps for a visual check
// (not a test), light and dark, at 100 % and 150 %, the properties step
// also in Estonian:
//   ../shared/tools/netless build/planning-gallery <folder>
// Nothing leaves this machine: the session is a fresh profile's.

#include "app/compose/AppFamilies.h"
#include "foundation/settings/AppAppearance.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/AddDevicesWizard.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

QString g_folder;

void shot(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(60);
    const QString path = g_folder + u'/' + name + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

QList<OtherSystemKind> sennheiserKinds()
{
    return {OtherSystemKind::d6000, OtherSystemKind::ewdx};
}

void wizardShots(const QString& suffix)
{
    const QList<OfflineModel> catalog = OfflineModel::catalog(sennheiserKinds());
    {
        AddDevicesWizard wizard(sennheiserKinds());
        AddDevicesPlan& plan = wizard.plan();
        plan.addModel(catalog.at(0), 2);
        plan.addModel(catalog.at(3), 1);
        plan.setListSelection({plan.devices().at(1).id});
        shot(&wizard, QStringLiteral("wizard_choose") + suffix);
        plan.setStep(1);
        plan.setDeviceName(plan.devices().at(2).id, QStringLiteral("Band EM 4"));
        shot(&wizard, QStringLiteral("wizard_allocation") + suffix);
    }
    AddDevicesWizard wizard(sennheiserKinds(), {}, {catalog.at(0), catalog.at(3)}, 2);
    AddDevicesPlan& plan = wizard.plan();
    const AddDevicesPlan::Device second = plan.devices().at(1);
    plan.setChannelName(second.id, 0, QStringLiteral("Lead"));
    plan.setChannelFrequency(second.id, 0, QStringLiteral("556,125"));
    plan.setChannelFrequency(second.id, 1, QStringLiteral("556 MHz"));
    plan.setChannelFrequency(second.id, 2, QStringLiteral("   "));
    shot(&wizard, QStringLiteral("wizard_properties") + suffix);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    TestProfile profile;
    AppFamilies::registerAll(FamilyRegistry::shared());
    UIScaleController::shared().install();
    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const AppAppearance look : looks) {
        look.apply();
        for (const double scale : {1.0, 1.5}) {
            UIScaleController::shared().setFactor(scale);
            const QString tail =
                QLatin1Char('-') + look.rawValue() + (scale > 1 ? QStringLiteral("_150") : QString());
            UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
            wizardShots(tail);
            UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
            wizardShots(QStringLiteral("_et") + tail);
        }
        UIScaleController::shared().setFactor(1.0);
    }
    return 0;
}
