// A sheet over the window disables the page beneath it, which dims it: the
// device table's cells that paint in colours of their own (the RF pills, the
// level bars, the parameters' values) dim with the labels around them, and
// stand out from their row no more than the palette's disabled text does.

#include "foundation/kit/MeterLevel.h"
#include "foundation/settings/AppSettings.h"
#include "shell/AppModel.h"
#include "support/ShellWindowKit.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/devices/InlineParam.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"

#include <QDialog>
#include <QHash>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

/// How far two colours lie apart: their widest channel's difference (0–255).
/// A colour painted at opacity a over a ground comes a times as far from it,
/// as the disabled text comes from the window against the text.
int distanceOf(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

/// The colour most of the picture has: a row's background, which its cells
/// and its lines cover only in part.
QRgb backgroundOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x]];
    }
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount || (it.value() == mostCount && it.key() < most)) {
            most = it.key();
            mostCount = it.value();
        }
    return most;
}

/// How far the cell's most standing-out pixel lies from the row's background
/// beneath it.
int standOutOf(const QImage& cell, QRgb background)
{
    const QImage image = cell.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, distanceOf(line[x], background));
    }
    return most;
}

/// The sheets shown over the window.
QList<QDialog*> sheetsUp(QWidget& window)
{
    QList<QDialog*> sheets;
    for (QDialog* dialog : window.findChildren<QDialog*>())
        if (dialog->isVisible())
            sheets.append(dialog);
    return sheets;
}

} // namespace

class TestSheetDimming : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init() { m_env = ShellWindowKit::begin(); }
    void cleanup()
    {
        AppSettings::shared().setAppearance(AppAppearance::light);
        ShellWindowKit::end(m_env);
    }

    void tableCellsDimBeneathASheet_data()
    {
        QTest::addColumn<bool>("feedback");
        QTest::addColumn<bool>("dark");
        QTest::newRow("feedback sheet, light") << true << false;
        QTest::newRow("feedback sheet, dark") << true << true;
        QTest::newRow("connect form, light") << false << false;
    }
    void tableCellsDimBeneathASheet()
    {
        QFETCH(bool, feedback);
        QFETCH(bool, dark);
        AppSettings::shared().setAppearance(dark ? AppAppearance::dark : AppAppearance::light);
        ShellWindowKit::PlanWindow shown;
        QVERIFY(shown.open({"SKM", "SEK"}));
        auto& [manager, window, store] = shown;
        manager.setSection(AppSection::devices);
        const auto firstRow = [&window]() -> DeviceTableRow* {
            for (DeviceTableRow* row : window.findChildren<DeviceTableRow*>())
                if (row->isVisible())
                    return row;
            return nullptr;
        };
        QTRY_VERIFY(firstRow());
        DeviceTableRow* row = firstRow();
        QList<QPair<QString, QWidget*>> cells;
        const auto take = [&cells, row]<class Cell>(const char* kind) {
            for (Cell* cell : row->findChildren<Cell*>())
                if (cell->isVisible() && cell->width() > 0)
                    cells.append({QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(cells.size()), cell});
        };
        take.operator()<RFChannelPairButtons>("RF pills");
        take.operator()<LevelBar>("level bar");
        // The mic's gain ("0 dB") and its command switch ("OFF"); the low cut
        // draws its own glyph in the secondary ink, already faint enabled.
        for (const char* key : {"micPreampGain", "commandBehavior"}) {
            InlineParam* param = row->param(QString::fromLatin1(key));
            QVERIFY2(param && param->isVisible() && param->isEnabled(), key);
            cells.append(
                {QStringLiteral("parameter %1 \"%2\"").arg(QLatin1String(key), param->text()), param});
        }
        QCOMPARE(cells.size(), 4);
        StationView* page = window.rootView()->stationView();
        QVERIFY(page);
        // The row as the page shows it (the sheet lies over the page, not in
        // it), with a level on the bar given just before, so the meters'
        // own refresh cannot take it away first.
        const auto rowShown = [page, row](QWidget* cell) {
            if (auto* bar = qobject_cast<LevelBar*>(cell))
                bar->setLevel(MeterLevel{-6, -12});
            return page->grab(QRect(row->mapTo(page, QPoint(0, 0)), row->size())).toImage();
        };
        const auto cellIn = [row](const QImage& rowPicture, QWidget* cell) {
            return rowPicture.copy(QRect(cell->mapTo(row, QPoint(0, 0)), cell->size()));
        };
        QList<QImage> before;
        for (const auto& [name, cell] : cells)
            before.append(rowShown(cell));

        if (feedback)
            window.rootView()->openFeedback();
        else
            manager.setShowAddStation(true);
        QTRY_VERIFY(!sheetsUp(window).isEmpty());
        QTRY_VERIFY(!row->isEnabled());
        const QPalette palette = row->palette();
        // What the page's disabled labels show against the window, one step
        // more for rounding. Anti-aliasing and opacity blend a colour with its
        // ground, so a cell that dims as a label does never lies further out.
        const int limit = 1 + distanceOf(palette.color(QPalette::Disabled, QPalette::WindowText).rgb(),
                                         palette.color(QPalette::Active, QPalette::Window).rgb());
        QStringList faults;
        for (int i = 0; i < cells.size(); ++i) {
            const auto& [name, cell] = cells.at(i);
            const QImage wasRow = before.at(i);
            const QImage nowRow = rowShown(cell);
            const int was = standOutOf(cellIn(wasRow, cell), backgroundOf(wasRow));
            const int now = standOutOf(cellIn(nowRow, cell), backgroundOf(nowRow));
            qInfo("%s: %d enabled, %d beneath the sheet, limit %d", qPrintable(name), was, now, limit);
            // Enabled, the cell must stand out clearly more (a quarter), or the case says nothing.
            if (4 * was < 5 * limit)
                faults << QStringLiteral("%1: %2 enabled, not clearly above the limit %3")
                              .arg(name)
                              .arg(was)
                              .arg(limit);
            else if (now > limit)
                faults << QStringLiteral("%1: %2 beneath the sheet (was %3), more than %4")
                              .arg(name)
                              .arg(now)
                              .arg(was)
                              .arg(limit);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The sheet gone, the cells show as before.
        for (QDialog* sheet : sheetsUp(window))
            sheet->reject();
        QTRY_VERIFY(row->isEnabled());
        for (int i = 0; i < cells.size(); ++i) {
            QWidget* cell = cells.at(i).second;
            QVERIFY2(cellIn(rowShown(cell), cell) == cellIn(before.at(i), cell),
                     qPrintable(cells.at(i).first));
        }
    }
};

QTEST_MAIN(TestSheetDimming)
#include "tst_sheetdimming.moc"
