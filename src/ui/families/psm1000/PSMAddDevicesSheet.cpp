/*
 * Runs the dialog that searches for transmitters and adds them by button, by check box or by typed
 * address. The model supplies the rows and the lists of what can be added, the manager does the
 * searching and saving, and the widgets show the result. Changes from the manager, the access
 * settings and the user's input lead to refresh(), which sets the controls and rebuilds the found
 * rows when their content differs. The search is tied to visibility: showing the sheet starts it,
 * hiding or destroying it stops it, and m_searching keeps the two in step.
 */
#include "ui/families/psm1000/PSMAddDevicesSheet.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

PSMAddDevicesSheet::PSMAddDevicesSheet(QWidget* parent)
    : QDialog(parent)
{
    // The controls come first and refresh() last, because refresh() writes to member widgets that
    // have to exist by then.
    setObjectName(QStringLiteral("psmAddDevicesSheet"));
    setWindowTitle(L("Lisa P10T saatjaid", "Add P10T transmitters"));
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 12, QMarginsF(20, 20, 20, 20));
    UIScale::track(this, "size", [this] {
        setFixedWidth(UIScale::px(this, 620));
        setMinimumHeight(UIScale::px(this, 420));
    });

    auto* title = new QLabel(L("Lisa P10T saatjaid", "Add P10T transmitters"), this);
    UIScale::followText(title, 15.0 / 13.0, QFont::Bold);
    column->addWidget(title);

    auto* statusRow = new QHBoxLayout;
    UIScale::trackLayout(this, statusRow, 8);
    m_spinner = new ActivitySpinner(12, this);
    statusRow->addWidget(m_spinner);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("psmAddStatus"));
    UIScale::followText(m_status, 12.0 / 13.0);
    PSMViewKit::setSecondary(m_status);
    statusRow->addWidget(m_status);
    statusRow->addStretch(1);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    UIScale::track(m_progress, "width", [bar = m_progress] { bar->setFixedWidth(UIScale::px(bar, 110)); });
    statusRow->addWidget(m_progress);
    // This button and the scan button below take turns: refresh() shows one while a scan runs and
    // the other while none does.
    m_stop = new QPushButton(L("Katkesta", "Stop"), this);
    m_stop->setObjectName(QStringLiteral("psmScanStop"));
    ShellTip::set(m_stop, L("Lõpetab alamvõrgu skanni (SLP otsing jätkub)",
                            "Stops the subnet scan (the SLP search continues)"));
    connect(m_stop, &QPushButton::clicked, this, [] { PSM1000Manager::shared().subnetScan().cancel(); });
    statusRow->addWidget(m_stop);
    m_scan = new QPushButton(L("Skanni alamvõrku", "Scan subnet"), this);
    m_scan->setObjectName(QStringLiteral("psmScanSubnet"));
    SymbolButton::set(m_scan, QStringLiteral("magnifyingglass"));
    ShellTip::set(m_scan,
                  L("Varuvariant: proovib Maci eelistatud liidese /24 alamvõrgus TCP porti 2202 (Settings → "
                    "General → Võrguliides)",
                    "Fallback: tries TCP port 2202 across the /24 subnet of the Mac’s preferred interface "
                    "(Settings → General → Network adapter)"));
    connect(m_scan, &QPushButton::clicked, this, [] { PSM1000Manager::shared().subnetScan().start(false); });
    statusRow->addWidget(m_scan);
    column->addLayout(statusRow);

    auto* list = new QScrollArea(this);
    list->setObjectName(QStringLiteral("psmFoundList"));
    list->setWidgetResizable(true);
    list->setFrameShape(QFrame::NoFrame);
    UIScale::track(list, "height", [list] {
        list->setMinimumHeight(UIScale::px(list, 200));
        list->setMaximumHeight(UIScale::px(list, 340));
    });
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it. The object name doubles as the stylesheet selector, which limits the background to this
    // widget and spares the rows inside it, so the two strings have to match.
    auto* rowsHost = new QWidget;
    rowsHost->setObjectName(QStringLiteral("psmFoundRows"));
    rowsHost->setAttribute(Qt::WA_StyledBackground);
    UIScale::track(rowsHost, "style", [this, rowsHost] {
        rowsHost->setStyleSheet(
            QStringLiteral("#psmFoundRows{background:%1; border-radius:%2px;}")
                .arg(KitColors::withAlpha(KitColors::secondary(palette()), 0.06).name(QColor::HexArgb))
                .arg(UIScale::px(this, 6)));
    });
    m_rows = new QVBoxLayout(rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // Keeps a few rows together at the top instead of spreading them over the height of the scroll
    // area.
    m_rows->setAlignment(Qt::AlignTop);
    // The placeholder shares the layout with the rows. refresh() takes out only widgets named
    // psmFoundRowBox, so this one survives a rebuild and is merely shown or hidden.
    m_empty = new QLabel(rowsHost);
    m_empty->setObjectName(QStringLiteral("psmFoundEmpty"));
    UIScale::track(m_empty, "margins", [empty = m_empty] {
        const int pad = UIScale::px(empty, 12);
        empty->setContentsMargins(pad, pad, pad, pad);
    });
    PSMViewKit::setSecondary(m_empty);
    m_rows->addWidget(m_empty);
    list->setWidget(rowsHost);
    column->addWidget(list, 1);

    auto* addressRow = new QHBoxLayout;
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("psmAddress"));
    m_address->setPlaceholderText(L("IP-aadress (nt 192.168.1.50)", "IP address (e.g. 192.168.1.50)"));
    const QString addressTip =
        L("Lisa saatja IP-aadressi järgi (Shure juhtport TCP 2202). IP-aadressi näeb P10T "
          "menüüs Util → Network.",
          "Add a transmitter by IP address (Shure control port TCP 2202). The IP is shown "
          "in the P10T menu Util → Network.");
    ShellTip::set(m_address, addressTip);
    connect(m_address, &QLineEdit::returnPressed, this, &PSMAddDevicesSheet::addTyped);
    // The Add IP button is enabled from this text in refresh(), so each edit runs it; the row key
    // there keeps typing from rebuilding the list.
    connect(m_address, &QLineEdit::textChanged, this, [this] { refresh(); });
    addressRow->addWidget(m_address, 1);
    m_addAddress = new QPushButton(L("Lisa IP", "Add IP"), this);
    m_addAddress->setObjectName(QStringLiteral("psmAddAddress"));
    // An auto-default button can be pressed by Enter anywhere in a dialog; together with
    // returnPressed above, one Enter in the field could then run addTyped() twice.
    m_addAddress->setAutoDefault(false);
    ShellTip::set(m_addAddress, addressTip);
    connect(m_addAddress, &QPushButton::clicked, this, &PSMAddDevicesSheet::addTyped);
    addressRow->addWidget(m_addAddress);
    column->addLayout(addressRow);

    auto* note =
        new QLabel(L("Sama porti (TCP 2202) kasutavad ka teised Shure seadmed (nt ULX-D, Axient) – lisa "
                     "ainult P10T saatjad.",
                     "Other Shure devices (e.g. ULX-D, Axient) use the same port (TCP 2202) – add only "
                     "P10T transmitters."),
                   this);
    note->setWordWrap(true);
    UIScale::followText(note, UIScale::kCaption);
    PSMViewKit::setSecondary(note);
    column->addWidget(note);

    auto* buttons = new QHBoxLayout;
    m_addAll = new QPushButton(L("Lisa kõik", "Add all"), this);
    m_addAll->setObjectName(QStringLiteral("psmAddAll"));
    m_addAll->setAutoDefault(false);
    ShellTip::set(m_addAll,
                  L("Lisa kõik leitud ja veel lisamata seadmed (eemaldatuks märgitud jäetakse vahele)",
                    "Add all found devices that are not added yet (ones you removed are skipped)"));
    // Asks the manager for its lists at the moment of the click and does not rely on the rows on
    // screen. The removed ids go in as well, so that the model can pass over those devices.
    connect(m_addAll, &QPushButton::clicked, this, [this] {
        const PSM1000Manager& psm = PSM1000Manager::shared();
        add(PSMAddDevicesModel::addableAll(psm.discovery().visibleFound(), psm.hosts(), psm.removedIds()));
    });
    buttons->addWidget(m_addAll);
    m_addSelected = new QPushButton(this);
    m_addSelected->setObjectName(QStringLiteral("psmAddSelected"));
    m_addSelected->setAutoDefault(false);
    ShellTip::set(m_addSelected, L("Lisa märgitud seadmed", "Add the checked devices"));
    // Unlike the handler for all devices, this call gets no removed ids; it goes by the check
    // marks that the model keeps.
    connect(m_addSelected, &QPushButton::clicked, this, [this] {
        const PSM1000Manager& psm = PSM1000Manager::shared();
        add(m_model.checkedAddable(psm.discovery().visibleFound(), psm.hosts()));
    });
    buttons->addWidget(m_addSelected);
    buttons->addStretch(1);
    auto* done = new QPushButton(L("Valmis", "Done"), this);
    done->setObjectName(QStringLiteral("psmAddDone"));
    done->setAutoDefault(false);
    ShellTip::set(done, L("Sulgeb akna (Esc); otsing peatub", "Closes the window (Esc); the search stops"));
    // Rejecting undoes nothing, since a device is added at the moment its button is clicked. The
    // hide event that follows stops the search.
    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(done);
    column->addLayout(buttons);

    // Has to come before the first refresh(), so that the model knows the hosts saved so far when
    // it makes the rows. showEvent() repeats it when the sheet is shown.
    m_model.appeared(PSM1000Manager::shared().hosts());
    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSMAddDevicesSheet::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &PSMAddDevicesSheet::refresh);
    refresh();
}

// The base destructor can still hide the dialog, but by then the call no longer reaches
// hideEvent() of this class, so a running search has to be stopped here. The connections go first
// because stopping may make the manager report a change, and refresh() must not run on a sheet
// that is being torn down.
PSMAddDevicesSheet::~PSMAddDevicesSheet()
{
    // A sheet deleted while shown gives its search back, and hears nothing of its end.
    disconnect(&PSM1000Manager::shared(), nullptr, this, nullptr);
    disconnect(&OtherSystems::shared(), nullptr, this, nullptr);
    if (m_searching)
        PSM1000Manager::shared().discovery().stop(true);
}

// The flag pairs one start with one stop: a further show event while the search is on returns
// early. The start itself waits for the next turn of the event loop, when the show event has been
// dealt with.
void PSMAddDevicesSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_searching)
        return;
    m_searching = true;
    m_model.appeared(PSM1000Manager::shared().hosts());
    QTimer::singleShot(0, &PSM1000Manager::shared(),
                       [] { PSM1000Manager::shared().discovery().start(true); });
}

// The timer is bound to the manager and not to the sheet; otherwise deleting the sheet right after
// closing it would cancel the stop and leave the search running. The flag is already false by
// then, so the destructor does not stop it a second time.
void PSMAddDevicesSheet::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!m_searching)
        return;
    m_searching = false;
    QTimer::singleShot(0, &PSM1000Manager::shared(), [] { PSM1000Manager::shared().discovery().stop(true); });
}

// Searches all levels of children, because each row sits inside a box. Null means that no row
// carries this host.
QWidget* PSMAddDevicesSheet::row(const QString& host) const
{
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("psmFoundRow")))
        if (w->property("host").toString() == host)
            return w;
    return nullptr;
}

// The signal goes out with the sound, so that a listener can learn of a refused address too.
void PSMAddDevicesSheet::beep()
{
    QApplication::beep();
    Q_EMIT beeped();
}

// Shared by the buttons for one, all and the selected devices. The model gets the saving step as a
// callback and may return a text to show as a toast. The refresh runs whether or not there was
// one.
void PSMAddDevicesSheet::add(const QStringList& hosts)
{
    if (const std::optional<QString> toast =
            m_model.add(hosts, [](const QString& host) { return PSM1000Manager::shared().addHost(host); }))
        ToastCenter::shared().show(*toast);
    refresh();
}

// The first two results return early and leave the text in the field, so that it can be corrected.
// A host that was added, or was there already, clears the field for the next address.
void PSMAddDevicesSheet::addTyped()
{
    const PSMAddDevicesModel::ManualResult result =
        m_model.addTyped(m_address->text(), PSM1000Manager::shared().hosts(), [](const QString& host) {
            return PSM1000Manager::shared().discovery().addManual(host);
        });
    using Manual = PSMAddDevicesModel::Manual;
    switch (result.kind) {
    case Manual::nothing: return;
    case Manual::beep: beep(); return;
    case Manual::alreadyAdded: ToastCenter::shared().show(*result.toast()); break;
    case Manual::added: break;
    }
    m_address->clear();
    refresh();
}

// Runs on each manager change, each edit of the address and each add. It therefore has two halves:
// plain setters that run every time, and the list of rows, which is replaced only when its key
// differs.
void PSMAddDevicesSheet::refresh()
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const OtherSystems& systems = OtherSystems::shared();
    const bool searching = psm.discovery().discovering();
    m_spinner->setVisible(searching);
    m_status->setText(searching ? L("Otsin (Shure SLP, UDP 8427 multicast 239.255.254.253)…",
                                    "Searching (Shure SLP, UDP 8427 multicast 239.255.254.253)…")
                                : L("Otsing ei käi", "Not searching"));
    const bool scanning = psm.subnetScan().scanning();
    m_progress->setVisible(scanning);
    // The bar counts from 0 to 1000, so a progress of 0.25 is set as 250; the clamp holds anything
    // above 1 at 1000.
    m_progress->setValue(int(std::clamp(psm.subnetScan().progress(), 0.0, 1.0) * 1000));
    m_stop->setVisible(scanning);
    m_scan->setVisible(!scanning);
    // Depends on the family's switch and its network access, which is why the sheet also listens
    // to accessChanged.
    m_scan->setEnabled(PSMScreenRules::networkAvailable(systems.isEnabled(OtherSystemKind::psm1000),
                                                        systems.access(OtherSystemKind::psm1000)));
    m_addAddress->setEnabled(!m_address->text().trimmed().isEmpty());

    const QList<PSMFound> visible = psm.discovery().visibleFound();
    const QList<PSMAddDevicesModel::Row> rows = m_model.rows(visible, psm.hosts(), psm.removedIds());
    m_addAll->setEnabled(!PSMAddDevicesModel::addableAll(visible, psm.hosts(), psm.removedIds()).isEmpty());
    // The same call as in the button's click handler, so the number in the label is the number of
    // hosts a click would pass to add() at this moment.
    const QStringList checked = m_model.checkedAddable(visible, psm.hosts());
    m_addSelected->setEnabled(!checked.isEmpty());
    m_addSelected->setText(L("Lisa valitud (", "Add selected (") + QString::number(checked.size()) + u')');
    m_empty->setVisible(rows.isEmpty());
    m_empty->setText(
        searching ? L("Otsin… leitud saatjad ilmuvad siia.", "Searching… found transmitters appear here.")
                  : L("Midagi ei leitud.", "Nothing found."));

    // Rebuilt only when a row shows something else: meter reports publish many times a second.
    QStringList key;
    for (const PSMAddDevicesModel::Row& r : rows)
        key << r.found.host << r.found.name << r.source << r.trailing << QString::number(r.isAdded)
            << QString::number(r.wasBefore) << QString::number(r.removed) << QString::number(r.checked);
    if (key == m_rowsKey)
        return;
    m_rowsKey = key;
    // The call may come from a button inside one of these rows, so they are not deleted on the
    // spot. Hiding takes them off the screen until the deletion runs.
    for (QWidget* old : m_rows->parentWidget()->findChildren<QWidget*>(QStringLiteral("psmFoundRowBox"),
                                                                       Qt::FindDirectChildrenOnly)) {
        m_rows->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    QWidget* host = m_rows->parentWidget();
    for (const PSMAddDevicesModel::Row& r : rows)
        m_rows->addWidget(foundRow(r, host));
}

// Builds the row and a thin rule under it in one box, so that refresh() can drop both together.
// The callbacks capture a copy of the host text, because r refers to a list that is gone when
// refresh() returns.
QWidget* PSMAddDevicesSheet::foundRow(const PSMAddDevicesModel::Row& r, QWidget* host)
{
    auto* box = new QWidget(host);
    box->setObjectName(QStringLiteral("psmFoundRowBox"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(0);
    auto* rowWidget = new QWidget(box);
    rowWidget->setObjectName(QStringLiteral("psmFoundRow"));
    // row() finds the widget by this property.
    rowWidget->setProperty("host", r.found.host);
    rowWidget->setProperty("wasBefore", r.wasBefore);
    // The fade covers the whole row. The mark and the trailing text follow the same flag:
    // secondary colour when it is set, green when it is not.
    if (r.wasBefore) {
        auto* fade = new QGraphicsOpacityEffect(rowWidget);
        fade->setOpacity(0.55);
        rowWidget->setGraphicsEffect(fade);
    }
    auto* line = new QHBoxLayout(rowWidget);
    UIScale::trackLayout(rowWidget, line, 8, QMarginsF(10, 6, 10, 6));
    const QString hostText = r.found.host;
    // An added device shows a mark where the others have a check box. Both are 16 wide, so the
    // host texts line up from row to row.
    if (r.isAdded) {
        auto* mark = new QToolButton(rowWidget);
        mark->setObjectName(QStringLiteral("psmFoundAddedMark"));
        mark->setAutoRaise(true);
        UIScale::track(mark, "width", [mark] { mark->setFixedWidth(UIScale::px(mark, 16)); });
        mark->setStyleSheet(
            QStringLiteral("border:none; color:%1;")
                .arg((r.wasBefore ? KitColors::secondary(palette()) : KitColors::green()).name()));
        SymbolButton::set(mark, QStringLiteral("checkmark"), 11);
        line->addWidget(mark);
    } else {
        auto* check = new QCheckBox(rowWidget);
        check->setObjectName(QStringLiteral("psmFoundCheck"));
        UIScale::track(check, "width", [check] { check->setFixedWidth(UIScale::px(check, 16)); });
        // Set before the signal is connected; the other way round, building a checked row would
        // count as a toggle and queue another refresh.
        check->setChecked(r.checked);
        ShellTip::set(check, L("Vali lisamiseks", "Select for adding"));
        // The model learns of the change at once, but the refresh waits a turn: the new check mark
        // alters the row key, and the rebuild would otherwise replace this check box while it is
        // still in its own signal.
        connect(check, &QCheckBox::toggled, this, [this, hostText](bool on) {
            m_model.setChecked(hostText, on);
            QTimer::singleShot(0, this, &PSMAddDevicesSheet::refresh);
        });
        line->addWidget(check);
    }
    line->addWidget(PSMViewKit::plainLabel(hostText, rowWidget));
    if (const std::optional<QString> warning = PSM1000Manager::shared().adapters().subnetWarning(hostText)) {
        auto* mark = new QToolButton(rowWidget);
        mark->setAutoRaise(true);
        mark->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
        SymbolButton::set(mark, QStringLiteral("exclamationmark.triangle.fill"), 11);
        WarningTip::attach(mark, *warning);
        line->addWidget(mark);
    }
    // A device without a name still gets a label, so that the line does not look as if something
    // had failed to load.
    QLabel* name = PSMViewKit::plainLabel(
        r.found.name.isEmpty() ? L("(nimi teadmata)", "(name unknown)") : r.found.name, rowWidget);
    PSMViewKit::setSecondary(name);
    line->addWidget(name);
    if (r.removed) {
        auto* badge = new QLabel(L("eemaldatud", "removed"), rowWidget);
        badge->setObjectName(QStringLiteral("psmFoundRemoved"));
        UIScale::followText(badge, UIScale::kCaption, QFont::Bold);
        PSMViewKit::setTextColor(badge, KitColors::orange());
        ShellTip::set(badge, L("Eemaldasid selle saatja – otsing ei lisa seda ise tagasi. „Lisa“ võtab selle "
                               "uuesti kasutusse.",
                               "You removed this transmitter – discovery won’t add it back by itself. “Add” "
                               "puts it back in use."));
        line->addWidget(badge);
    }
    line->addStretch(1);
    auto* source = new QLabel(r.source, rowWidget);
    source->setTextFormat(Qt::PlainText);
    UIScale::followText(source, UIScale::kCaption);
    // Orange marks a device whose check failed; the other check results share the secondary
    // colour.
    if (r.found.check == PSMFoundCheck::failed)
        PSMViewKit::setTextColor(source, KitColors::orange());
    else
        PSMViewKit::setSecondary(source);
    line->addWidget(source);
    auto* trailing = new QWidget(rowWidget);
    // One width for the last column, whether it holds a label or a button, keeps the source texts
    // before it aligned across the rows.
    UIScale::track(trailing, "width", [trailing] { trailing->setFixedWidth(UIScale::px(trailing, 110)); });
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->addStretch(1);
    if (r.isAdded) {
        auto* added = new QLabel(r.trailing, trailing);
        added->setTextFormat(Qt::PlainText);
        added->setObjectName(QStringLiteral("psmFoundTrailing"));
        UIScale::followText(added, 12.0 / 13.0, QFont::Bold);
        if (r.wasBefore)
            PSMViewKit::setSecondary(added);
        else
            PSMViewKit::setTextColor(added, KitColors::green());
        trailingRow->addWidget(added);
    } else {
        auto* addOne = new QPushButton(L("Lisa", "Add"), trailing);
        addOne->setObjectName(QStringLiteral("psmFoundAdd"));
        addOne->setAutoDefault(false);
        ShellTip::set(addOne,
                      L("Lisa see seade P10T saatjate hulka", "Add this device to the P10T transmitters"));
        // add() ends in refresh(), which may replace this row while its button is still handling
        // the click; the deferred deletion there is what makes that possible.
        connect(addOne, &QPushButton::clicked, this, [this, hostText] { add({hostText}); });
        trailingRow->addWidget(addOne);
    }
    line->addWidget(trailing);
    boxColumn->addWidget(rowWidget);
    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setStyleSheet(
        QStringLiteral("color:%1;").arg(KitColors::withAlpha(KitColors::grey(), 0.3).name(QColor::HexArgb)));
    boxColumn->addWidget(rule);
    return box;
}
