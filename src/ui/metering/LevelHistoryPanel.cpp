/*
 * Builds the level history tab: a column of device checkboxes beside a chart, kept in step with
 * the station, the recorder and the settings. LevelHistoryPanelModel holds the selection, and the
 * widgets are redrawn from it. Buttons, station changes and new track information change or
 * re-read the model and end in rebuild(), which recreates the rows and then calls rebuildChart().
 * Ticking a box takes the shorter path through rebuildChart() alone. A request from another page
 * is applied while the panel is visible, or else at its next showEvent(), and is cleared on the
 * next turn of the event loop.
 */
#include "ui/metering/LevelHistoryPanel.h"

#include "ui/kit/chrome/ElidedLabel.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/ColorSwatch.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/LevelHistoryView.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"

#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

LevelHistoryPanel::LevelHistoryPanel(StationRead& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_model(LevelHistory::shared(), StationIdentity::id(store))
{
    setObjectName(QStringLiteral("levelHistoryPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* side = new QWidget(this);
    auto* sideColumn = new QVBoxLayout(side);
    auto* heading = new QLabel(L("Seadmed", "Devices"), side);
    UIScale::followText(heading, 1.0, QFont::DemiBold);
    sideColumn->addWidget(heading);
    auto* buttons = new QHBoxLayout;
    // Its tooltip depends on the number of devices, so rebuild() sets it rather than this
    // constructor.
    m_all = new QPushButton(L("Kõik", "All"), side);
    m_all->setObjectName(QStringLiteral("levelHistoryAll"));
    auto* clear = new QPushButton(L("Tühjenda", "Clear"), side);
    clear->setObjectName(QStringLiteral("levelHistoryClear"));
    ShellTip::set(clear, L("Eemalda kõik rajad vaatest (salvestatud andmed jäävad alles)",
                           "Remove all tracks from the view (recorded data is kept)"));
    buttons->addWidget(m_all);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    sideColumn->addLayout(buttons);
    auto* scroll = new QScrollArea(side);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(list);
    sideColumn->addWidget(scroll, 1);
    row->addWidget(side);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    row->addWidget(divider);

    auto* main = new QWidget(this);
    m_chartColumn = new QVBoxLayout(main);
    m_notice = new QWidget(main);
    auto* noticeRow = new QHBoxLayout(m_notice);
    noticeRow->setContentsMargins(0, 0, 0, 0);
    auto* noticeText = new QLabel(
        L("Tasemete ajaloo salvestamine on välja lülitatud.", "Level history recording is turned off."),
        m_notice);
    noticeText->setObjectName(QStringLiteral("levelHistoryOff"));
    KitLook::setSignalColor(noticeText, KitColors::orange());
    auto* turnOn = new QPushButton(L("Lülita sisse", "Turn on"), m_notice);
    turnOn->setObjectName(QStringLiteral("levelHistoryTurnOn"));
    ShellTip::set(turnOn, L("Hakka uuesti tasemete ajalugu salvestama (Settings → Metering)",
                            "Start recording the level history again (Settings → Metering)"));
    // Changes the setting and nothing else; the notice hides through the AppSettings::changed
    // connection below, the same way as when the setting is switched elsewhere.
    connect(turnOn, &QPushButton::clicked, this, [] { AppSettings::shared().setLevelHistoryEnabled(true); });
    noticeRow->addWidget(noticeText);
    noticeRow->addWidget(turnOn);
    noticeRow->addStretch(1);
    m_chartColumn->addWidget(m_notice);
    // Starts without tracks; the rebuild() at the end of the constructor hands over the first real
    // ones.
    m_chart = new LevelHistoryView({}, main);
    m_chartColumn->addWidget(m_chart, 1);
    auto* note = new QLabel(
        L("Baasjaam annab ainult tasemed (mitte heli): siin on iga seadme MIC ja IEM Peak/RMS ümbriskõver "
          "viimase "
          "tunni jooksul. Andmed kogub see programm taustal, kuni see on lahti.",
          "The base station provides levels only (not audio): this shows the MIC and IEM Peak/RMS envelope "
          "of each "
          "device for the last hour. The app collects the data in the background while it is open."),
        main);
    note->setWordWrap(true);
    UIScale::followText(note, UIScale::kCaption);
    // The secondary ink, not a fainter one: at 70 % of it the note read at 2.7:1.
    KitLook::followSecondary(note);
    m_chartColumn->addWidget(note);
    row->addWidget(main, 1);

    // The callback runs during this call as well as on later scale changes, so m_rows,
    // m_chartColumn and the captured layouts must exist by now. All sizes are given in points and
    // converted here, which is why the layouts above set no spacing of their own beyond zero.
    UIScale::track(this, [this, side, sideColumn, buttons] {
        side->setFixedWidth(UIScale::px(this, 210));
        const int inset = UIScale::px(this, 12);
        sideColumn->setContentsMargins(inset, inset, inset, inset);
        sideColumn->setSpacing(UIScale::px(this, 8));
        buttons->setSpacing(UIScale::px(this, 6));
        m_rows->setSpacing(UIScale::px(this, 4));
        const int outer = UIScale::px(this, 20);
        m_chartColumn->setContentsMargins(outer, outer, outer, outer);
        m_chartColumn->setSpacing(UIScale::px(this, 10));
    });

    // The model changes first, then the rows are made again from it, so the checkboxes are not
    // ticked one by one and no toggled signal is involved.
    connect(m_all, &QPushButton::clicked, this, [this] {
        m_model.selectAll(m_store.devices());
        rebuild();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_model.clear();
        rebuild();
    });
    // A change in pairing or in device order alters which rows exist, or their order and colours,
    // so the whole list is made again.
    StationChanges::hear(m_store, {ResourcePaths::kPaired}, QList{StationFact::DeviceOrder}, this,
                         [this] { rebuild(); });
    connect(&LevelHistory::shared(), &LevelHistory::trackInfoChanged, this, &LevelHistoryPanel::rebuild);
    // A hidden panel leaves the request where it is; showEvent() picks it up later.
    connect(&LevelHistory::shared(), &LevelHistory::requestChanged, this, [this] {
        if (isVisible())
            applyRequest();
    });
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString& key) {
        if (key == LevelHistory::kEnabledKey)
            m_notice->setVisible(!AppSettings::shared().levelHistoryEnabled());
    });
    // The connection above reports later changes only, so the state at opening is read once here.
    m_notice->setVisible(!AppSettings::shared().levelHistoryEnabled());
    rebuild();
}

QCheckBox* LevelHistoryPanel::rowOf(qint64 mtUid) const
{
    // Finds the row by the object name that rebuild() gives it, so both patterns must stay the
    // same. Returns null when no listed device has this id. The pointer lasts until the next
    // rebuild(), which deletes the boxes.
    return findChild<QCheckBox*>(QStringLiteral("levelHistoryDevice%1").arg(mtUid));
}

void LevelHistoryPanel::showEvent(QShowEvent* event)
{
    // The model is told first, so that the rows and tracks built after it already reflect its
    // selection. The pending request is cleared last and from the event loop, with the history
    // object as context, so the clearing happens even if the panel is gone by then.
    QWidget::showEvent(event);
    m_model.shown();
    rebuild();
    if (!LevelHistory::shared().requestedKeys().isEmpty())
        QTimer::singleShot(0, &LevelHistory::shared(), [] { LevelHistory::shared().clearRequest(); });
}

void LevelHistoryPanel::applyRequest()
{
    // Without a change from the model the rows stay as they are and the request is left uncleared.
    if (!m_model.applyRequest())
        return;
    rebuild();
    // Emptied after this update, so the request is not applied twice.
    QTimer::singleShot(0, &LevelHistory::shared(), [] { LevelHistory::shared().clearRequest(); });
}

// Empties the list and fills it from the current devices, then refreshes the chart. Pointers to
// earlier rows or checkboxes are invalid afterwards.
void LevelHistoryPanel::rebuild()
{
    const QList<MobileDevice> devices = m_store.devices();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // The stretch added after the last row comes out here too; it has no widget, and deleting
        // null does nothing.
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const MobileDevice& device = devices[i];
        auto* rowWidget = new QWidget;
        auto* line = new QHBoxLayout(rowWidget);
        line->setContentsMargins(0, 0, 0, 0);
        auto* box = new QCheckBox(rowWidget);
        box->setObjectName(QStringLiteral("levelHistoryDevice%1").arg(device.id));
        // Set before toggled is connected further down, so showing the stored selection does not
        // write it back to the model or redraw the chart for each row.
        box->setChecked(m_model.isSelected(device));
        ShellTip::set(box, m_model.rowTip(device));
        line->addWidget(box);
        // The colour follows the position in the device list, not the device, so a new order
        // recolours the rows.
        line->addWidget(
            new ColorSwatch(LevelHistoryPanelModel::colorAt(i), 8, ColorSwatch::Shape::Round, rowWidget));
        auto* texts = new QVBoxLayout;
        UIScale::trackLayout(rowWidget, texts, 1);
        ElidedLabel* name = PeerName::label(rowWidget);
        name->setFullText(device.name());
        auto* detail =
            new QLabel(device.type() + QStringLiteral(" · ") + m_model.kindsText(device), rowWidget);
        detail->setObjectName(QStringLiteral("levelHistoryKinds"));
        detail->setTextFormat(Qt::PlainText);
        UIScale::followText(detail, UIScale::kCaption2);
        KitLook::followSecondary(detail);
        texts->addWidget(name);
        texts->addWidget(detail);
        line->addLayout(texts, 1);
        // The device is captured by value because the list it comes from ends with rebuild(). The
        // handler refreshes the chart alone: a full rebuild() would delete the very checkbox that
        // is still sending this signal.
        connect(box, &QCheckBox::toggled, this, [this, device](bool on) {
            m_model.setSelected(device, on);
            rebuildChart();
        });
        m_rows->addWidget(rowWidget);
        // Comes after addWidget(), which gives the row its parent; shown without one, it would
        // open as a window of its own.
        rowWidget->show();
    }
    m_rows->addStretch(1);
    ShellTip::set(m_all, LevelHistoryPanelModel::allTip(devices.size()));
    rebuildChart();
}

void LevelHistoryPanel::rebuildChart()
{
    // Reads the devices again, so a tick handled long after the last rebuild() still uses the
    // current list. Passing an unchanged list is cheap, since setTracks() returns at once for it.
    m_chart->setTracks(m_model.tracks(m_store.devices()));
}
