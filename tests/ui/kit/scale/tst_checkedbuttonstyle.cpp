#include "foundation/settings/AppAppearance.h"
#include "support/TestProfile.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <array>
#include <cmath>
#include <memory>

namespace {

/// How far apart two colours look (CIE 1976 ΔE): about 2 is just seen, from about 20 two colours.
double difference(const QColor& a, const QColor& b)
{
    const auto lab = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const double r = linear(c.redF()), g = linear(c.greenF()), bl = linear(c.blueF());
        const auto f = [](double t) {
            return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
        };
        const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047);
        const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * bl);
        const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883);
        return std::array<double, 3>{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
    };
    const auto x = lab(a);
    const auto y = lab(b);
    return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]);
}

/// A text-less checkable button drawn by `style` (the application's when none).
QImage drawn(bool tool, const QPalette& palette, bool checked, QStyle* style = nullptr)
{
    std::unique_ptr<QAbstractButton> button;
    if (tool)
        button = std::make_unique<QToolButton>();
    else
        button = std::make_unique<QPushButton>();
    if (style)
        button->setStyle(style);
    button->setPalette(palette);
    button->setCheckable(true);
    button->setChecked(checked);
    button->setFixedSize(64, 28);
    return button->grab().toImage();
}

QColor middle(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

/// A checked button (a chosen segment, a toggle that is on) is told apart
/// from an unchecked one at a glance in both appearances.
class TestCheckedButtonStyle : public QObject
{
    Q_OBJECT
    TestProfile m_profile;
    std::unique_ptr<QStyle> m_base;

private Q_SLOTS:
    void initTestCase()
    {
        m_base.reset(QStyleFactory::create(QApplication::style()->name()));
        UIScaleController::shared().install();
    }

    void checkedStandsOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("tool");
        QTest::newRow("segment, dark") << true << false;
        QTest::newRow("tool segment, dark") << true << true;
        QTest::newRow("segment, light") << false << false;
        QTest::newRow("tool segment, light") << false << true;
    }
    void checkedStandsOut()
    {
        QFETCH(bool, dark);
        QFETCH(bool, tool);
        const QPalette palette = dark ? AppAppearance::darkPalette() : AppAppearance::lightPalette();
        const QImage off = drawn(tool, palette, false);
        const QImage on = drawn(tool, palette, true);
        // Unchecked buttons keep the base style's look in both appearances.
        QCOMPARE(off, drawn(tool, palette, false, m_base.get()));
        if (!dark) {
            // The light look's darker checked shade reads and stays as it is.
            QCOMPARE(on, drawn(tool, palette, true, m_base.get()));
            return;
        }
        const QColor offFill = middle(off);
        const QColor onFill = middle(on);
        const QColor baseOn = middle(drawn(tool, palette, true, m_base.get()));
        QVERIFY2(
            difference(onFill, offFill) >= 20,
            qPrintable(QStringLiteral("checked %1, unchecked %2: ΔE %3 (the base style's checked %4: %5)")
                           .arg(onFill.name(), offFill.name())
                           .arg(difference(onFill, offFill), 0, 'f', 1)
                           .arg(baseOn.name())
                           .arg(difference(baseOn, offFill), 0, 'f', 1)));
        // Its label still reads on it.
        const double ratio = KitColors::contrast(palette.color(QPalette::ButtonText), onFill);
        QVERIFY2(ratio >= KitColors::kTextContrast,
                 qPrintable(onFill.name() + u' ' + QString::number(ratio)));
    }
};

QTEST_MAIN(TestCheckedButtonStyle)
#include "tst_checkedbuttonstyle.moc"
