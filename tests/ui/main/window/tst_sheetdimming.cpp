// A sheet over the window disables the page beneath it, which dims it: the
// device table's cells that paint in colours of their own (the RF pills, the
// level bars, the parameters' values), the RF usage lines above the table,
// the values of the row that edits all devices and the title's offline badge
// dim with the labels around them, and stand out from their row no more than
// the palette's disabled text does.

#include "foundation/kit/MeterLevel.h"
#include "foundation/settings/AppSettings.h"
#include "shell/AppModel.h"
#include "support/ShellWindowKit.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"
#include "ui/zadezavu/audioio/RFUsageSummary.h"
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"
#include "ui/zadezavu/devices/DeviceTableRow.h"
#include "ui/zadezavu/devices/InlineParam.h"
#include "ui/zadezavu/offline/OfflineBadge.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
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

/// A part of the page that paints in colours of its own, and the row it
/// stands out from.
struct Probe
{
    QString name;
    QWidget* row;
    QWidget* cell;
};

/// The first shown widget of the kind in the window.
template<class Shown> Shown* firstShown(QWidget& window, const QString& name = QString())
{
    for (Shown* widget : window.findChildren<Shown*>(name))
        if (widget->isVisible() && widget->width() > 0)
            return widget;
    return nullptr;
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
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("dark");
        QTest::newRow("feedback sheet, light") << "feedback" << false;
        QTest::newRow("feedback sheet, dark") << "feedback" << true;
        QTest::newRow("connect form, light") << "connect" << false;
        QTest::newRow("new offline station, dark") << "newOffline" << true;
    }
    void tableCellsDimBeneathASheet()
    {
        QFETCH(QString, sheet);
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
        QList<Probe> cells;
        const auto take = [&cells, row]<class Cell>(const char* kind) {
            for (Cell* cell : row->findChildren<Cell*>())
                if (cell->isVisible() && cell->width() > 0)
                    cells.append(
                        {QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(cells.size()), row, cell});
        };
        take.operator()<RFChannelPairButtons>("RF pills");
        take.operator()<LevelBar>("level bar");
        // The mic's gain ("0 dB") and its command switch ("OFF"); the low cut
        // draws its own glyph in the secondary ink, already faint enabled.
        for (const char* key : {"micPreampGain", "commandBehavior"}) {
            InlineParam* param = row->param(QString::fromLatin1(key));
            QVERIFY2(param && param->isVisible() && param->isEnabled(), key);
            cells.append(
                {QStringLiteral("parameter %1 \"%2\"").arg(QLatin1String(key), param->text()), row, param});
        }
        QCOMPARE(cells.size(), 4);
        // The first RF usage line above the table: its title and its share ("0 %").
        auto* usage = firstShown<RFUsageSummary>(window);
        QVERIFY(usage);
        QLabel* share = nullptr;
        for (QLabel* label : usage->findChildren<QLabel*>(QStringLiteral("usageText")))
            if (label->isVisible() && label->text().endsWith(u'%') && !share)
                share = label;
        QVERIFY(share);
        QWidget* line = share->parentWidget();
        for (QLabel* label : line->findChildren<QLabel*>(QStringLiteral("usageText")))
            if (label == share || label->text().startsWith(QStringLiteral("RF")))
                cells.append({QStringLiteral("usage line \"%1\"").arg(label->text()), line, label});
        // The values of the row that edits all devices at once.
        DeviceGroupHeader* all = nullptr;
        for (DeviceGroupHeader* header : window.findChildren<DeviceGroupHeader*>())
            if (header->isVisible() && header->title() == u"Edit all")
                all = header;
        QVERIFY(all && all->inlineContent());
        // Those in the header's room: one waits out of sight until it fits whole.
        const auto inRoom = [](const QWidget* cell) {
            return cell->isVisible() && !cell->visibleRegion().isEmpty();
        };
        for (QLabel* value : all->inlineContent()->findChildren<QLabel*>(QStringLiteral("value")))
            if (inRoom(value) && !value->text().isEmpty())
                cells.append({QStringLiteral("edit all \"%1\"").arg(value->text()), all, value});
        for (QLabel* icon : all->inlineContent()->findChildren<QLabel*>(QStringLiteral("icon")))
            if (inRoom(icon))
                cells.append({QStringLiteral("edit all symbol"), all, icon});
        for (const char* name : {"ledCell", "lowCutCell"})
            if (auto* cell = all->inlineContent()->findChild<QWidget*>(QString::fromLatin1(name));
                cell && inRoom(cell))
                cells.append({QStringLiteral("edit all %1").arg(QLatin1String(name)), all, cell});
        // The title's badge of an offline station.
        auto* badge = firstShown<OfflineBadge>(window);
        QVERIFY(badge);
        cells.append({QStringLiteral("offline badge"), badge->parentWidget(), badge});
        QVERIFY(cells.size() > 7);
        for (const Probe& probe : cells)
            QVERIFY2(probe.cell, qPrintable(probe.name));
        StationView* page = window.rootView()->stationView();
        QVERIFY(page);
        // The row as the page shows it (the sheet lies over the page, not in
        // it), with a level on the bar given just before, so the meters'
        // own refresh cannot take it away first.
        const auto rowShown = [page](const Probe& probe) {
            if (auto* bar = qobject_cast<LevelBar*>(probe.cell))
                bar->setLevel(MeterLevel{-6, -12});
            return page->grab(QRect(probe.row->mapTo(page, QPoint(0, 0)), probe.row->size())).toImage();
        };
        const auto cellIn = [](const QImage& rowPicture, const Probe& probe) {
            return rowPicture.copy(QRect(probe.cell->mapTo(probe.row, QPoint(0, 0)), probe.cell->size()));
        };
        QList<QImage> before;
        for (const Probe& probe : cells)
            before.append(rowShown(probe));

        if (sheet == u"feedback")
            window.rootView()->openFeedback();
        else if (sheet == u"connect")
            manager.setShowAddStation(true);
        else
            manager.setShowNewOffline(true);
        QTRY_VERIFY(!sheetsUp(window).isEmpty());
        QTRY_VERIFY(!row->isEnabled());
        const QPalette palette = row->palette();
        const QColor disabledText = palette.color(QPalette::Disabled, QPalette::WindowText);
        const double fade = KitLook::disabledOpacity(palette);
        QStringList faults;
        for (int i = 0; i < cells.size(); ++i) {
            const Probe& probe = cells.at(i);
            const QImage wasRow = before.at(i);
            const QImage nowRow = rowShown(probe);
            const int was = standOutOf(cellIn(wasRow, probe), backgroundOf(wasRow));
            const int now = standOutOf(cellIn(nowRow, probe), backgroundOf(nowRow));
            // What the page's disabled labels show against the row, one step
            // more for rounding. Anti-aliasing and opacity blend a colour with
            // its ground, so a cell that dims as a label does never lies
            // further out, nor further than its own colour faded as the
            // disabled text is (a white text stands out more than the palette's).
            const int limit = 1 + distanceOf(disabledText.rgb(), backgroundOf(nowRow));
            const int faded = 1 + int(std::lround(was * fade));
            qInfo("%s: %d enabled, %d beneath the sheet, limit %d, faded %d", qPrintable(probe.name), was,
                  now, limit, faded);
            // Enabled, the cell must stand out clearly more (a quarter), or the case says nothing.
            if (4 * was < 5 * limit)
                faults << QStringLiteral("%1: %2 enabled, not clearly above the limit %3")
                              .arg(probe.name)
                              .arg(was)
                              .arg(limit);
            else if (now > std::max(limit, faded))
                faults << QStringLiteral("%1: %2 beneath the sheet (was %3), more than %4")
                              .arg(probe.name)
                              .arg(now)
                              .arg(was)
                              .arg(std::max(limit, faded));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The sheet gone, the cells show as before.
        for (QDialog* shown : sheetsUp(window))
            shown->reject();
        QTRY_VERIFY(row->isEnabled());
        for (int i = 0; i < cells.size(); ++i) {
            const Probe& probe = cells.at(i);
            QVERIFY2(cellIn(rowShown(probe), probe) == cellIn(before.at(i), probe), qPrintable(probe.name));
        }
    }
};

QTEST_MAIN(TestSheetDimming)
#include "tst_sheetdimming.moc"
