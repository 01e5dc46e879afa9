// The kit's group header and fields, made at 100 % and switched
// live to 150 %, against the same made fresh at 150 %: every size they set
// follows the new scale without being made anew.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/controls/ChoicePicker.h"
#include "ui/kit/controls/ColorControl.h"
#include "ui/kit/controls/DeviceNameField.h"
#include "ui/kit/controls/FrequencyField.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

namespace {

QWidget* makePart(const QString& part, QWidget& window)
{
    if (part == u"group header")
        return new DeviceGroupHeader(QStringLiteral("Receivers"), QStringLiteral("All devices"),
                                     QColor(Qt::blue), true, false, &window);
    auto* fields = new QWidget(&window);
    auto* line = new QHBoxLayout(fields);
    line->addWidget(new ChoicePicker({}, 120, fields));
    line->addWidget(new DeviceNameField(160, fields));
    line->addWidget(new FrequencyField(fields));
    line->addWidget(new ColorControl(QStringLiteral("Colour"), fields));
    line->addStretch(1);
    return fields;
}

} // namespace

class TestKitLiveScale : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    void initTestCase()
    {
        SharedInstance<AppSettings>::reset();
        UIScaleController::shared().install();
    }
    void cleanup() { UIScaleController::shared().setFactor(1.0); }

    void followsALiveScaleChange_data()
    {
        QTest::addColumn<QString>("part");
        for (const char* part : {"group header", "fields"})
            QTest::newRow(part) << QString::fromLatin1(part);
    }
    void followsALiveScaleChange()
    {
        QFETCH(QString, part);
        LIVE_SWITCH_COMPARE(LiveSwitch::besideFresh([&](QWidget& w) { return makePart(part, w); },
                                                    QSize(900, 700), 50, false));
    }
};

QTEST_MAIN(TestKitLiveScale)
#include "tst_kitlivescale.moc"
