/*
 * Builds the dialog once, then remakes its found rows whenever the manager reports a change and
 * the found devices or listed hosts differ from those last drawn. Adding a device, by a row's
 * button, a typed address or the simulator, goes straight to the manager; the rows follow from its
 * changed signal, not from the click. The flag m_searching pairs each start of the discovery with
 * one stop. foundTexts() and foundAddButton() read the rows back through the object names and the
 * host property that refresh() sets, so both sides must agree on them.
 */
#include "ui/families/shure/ShureAddSheet.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/ShureLineManager.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// Blanks and tabs around the address; the manager trims more.
bool blank(const QString& text)
{
    // An empty text runs no loop turn and so counts as blank; the first other character ends the
    // scan.
    for (const QChar c : text)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

QString subtitle(const AXFound& f)
{
    // Empty parts are dropped before joining, so a device without a model shows just its host,
    // with no stray dot in front.
    QStringList parts;
    for (const QString& part : {f.model, f.host})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QStringLiteral(" · "));
}

QWidget* addedMark(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("added"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(parent, row, 4);
    auto* check = new QLabel(box);
    const int side = UIScale::px(parent, 12);
    check->setPixmap(
        SymbolGlyph::icon(QStringLiteral("checkmark"), KitLook::kGreen, side, parent->devicePixelRatioF())
            .pixmap(side, side));
    row->addWidget(check);
    QLabel* text = KitText::label(L("Lisatud", "Added"), 1.0, QFont::Normal, false, box);
    // foundTexts() finds the mark by this name and reads its wording from it.
    text->setObjectName(QStringLiteral("addedText"));
    KitLook::setSignalColor(text, KitLook::kGreen);
    row->addWidget(text);
    return box;
}

} // namespace

ShureAddSheet::ShureAddSheet(ShureLineManagerBase& manager, const Texts& texts, QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("shureAddSheet"));
    setWindowTitle(texts.title);
    auto* column = new QVBoxLayout(this);
    column->addWidget(KitText::label(texts.title, UIScale::kTitle2, QFont::Bold, false, nullptr));
    QLabel* note = KitText::label(texts.note, UIScale::kCallout, QFont::Normal, true, nullptr);
    note->setWordWrap(true);
    column->addWidget(note);

    // Made without a parent: adding it to the column hands it to the sheet. The rows' layout
    // belongs to this box, which is how refresh() gets the parent for new rows.
    auto* found = new QGroupBox(L("Leitud", "Found"));
    m_foundRows = new QVBoxLayout(found);
    column->addWidget(found);

    auto* byAddress = new QGroupBox(L("IP-aadressi järgi", "By IP address"));
    auto* addressRow = new QHBoxLayout(byAddress);
    m_address = new QLineEdit;
    m_address->setObjectName(QStringLiteral("address"));
    m_address->setPlaceholderText(texts.addressPlaceholder);
    m_addAddress = new QPushButton(L("Lisa", "Add"));
    // Push buttons in a QDialog are auto-default and would take over Return while focused. Turning
    // that off here, on the simulator button and on each row's Add leaves Done as the one default.
    m_addAddress->setAutoDefault(false);
    // The field starts empty and sends no textChanged for that, so the starting state has to be
    // set by hand.
    m_addAddress->setEnabled(false);
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_addAddress);
    column->addWidget(byAddress);
    connect(m_address, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_addAddress->setEnabled(!blank(text)); });
    connect(m_addAddress, &QPushButton::clicked, this, &ShureAddSheet::addTyped);
    connect(m_address, &QLineEdit::returnPressed, this, &ShureAddSheet::addTyped);

    auto* simulator = new QGroupBox(L("Simulaator", "Simulator"));
    auto* simulatorRow = new QHBoxLayout(simulator);
    QLabel* about = KitText::label(texts.simulator, UIScale::kCallout, QFont::Normal, true, nullptr);
    about->setWordWrap(true);
    m_simulator = new QPushButton(L("Lisa simulaator", "Add simulator"));
    m_simulator->setAutoDefault(false);
    simulatorRow->addWidget(about, 1);
    simulatorRow->addWidget(m_simulator, 0, Qt::AlignVCenter);
    column->addWidget(simulator);
    connect(m_simulator, &QPushButton::clicked, this, [this] { m_manager.addSimulator(); });

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_done = new QPushButton(L("Valmis", "Done"));
    m_done->setDefault(true);
    bottom->addWidget(m_done);
    column->addLayout(bottom);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    // Each size is worked out from its base number, not from the present size, so running this
    // again does not add up.
    UIScale::track(this, [this, column] {
        const int margin = UIScale::px(this, 20);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(UIScale::px(this, 12));
        m_foundRows->setSpacing(UIScale::px(this, 6));
        setFixedWidth(UIScale::px(this, 560));
    });
    // Connected before the first refresh(), which draws what the manager already holds; later news
    // comes through the signal.
    connect(&m_manager, &ShureLineManagerBase::changed, this, &ShureAddSheet::refresh);
    refresh();
}

ShureAddSheet::~ShureAddSheet()
{
    // The search's end is the manager's news; a sheet that goes hears none of it.
    disconnect(&m_manager, nullptr, this, nullptr);
    // Needed for a sheet deleted while still open: by the time ~QDialog runs, the override of
    // done() can no longer be reached. After a normal close this does nothing.
    stopSearch();
}

void ShureAddSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A widget can get several show events while open, for example when its window is restored;
    // only the first may start the search. After done() the flag is down again, so showing the
    // sheet anew searches anew.
    if (m_searching)
        return;
    m_searching = true;
    m_manager.discovery().start();
    refresh();
}

void ShureAddSheet::keyPressEvent(QKeyEvent* event)
{
    // Return in the address field adds what it holds (returnPressed); it
    // must not also press Done.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With the focus anywhere else Return goes on to QDialog, which clicks the default button.
    if (enter && focusWidget() == m_address) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShureAddSheet::done(int result)
{
    // Done, Escape and the window's close button all end here, since QDialog's accept() and
    // reject() call done().
    stopSearch();
    QDialog::done(result);
}

void ShureAddSheet::stopSearch()
{
    // Lowers the flag and reads its old value in one step, so done() followed by the destructor
    // stops the discovery once, and a sheet never shown does not stop it at all.
    if (!std::exchange(m_searching, false))
        return;
    m_manager.discovery().stop();
}

void ShureAddSheet::addTyped()
{
    // A refused address stays in the field, so the user can correct it instead of typing it again.
    if (m_manager.addHost(m_address->text()))
        m_address->clear();
}

void ShureAddSheet::refresh()
{
    // Without m_built the first call could return early: with nothing found and no hosts, the
    // empty lists equal the empty members and the searching row would never be made.
    if (m_built && m_manager.discovery().found() == m_shownFound && m_manager.hosts() == m_shownHosts)
        return;
    m_built = true;
    m_shownFound = m_manager.discovery().found();
    m_shownHosts = m_manager.hosts();
    // takeAt() gives up the layout item only; the row widget still belongs to the group box and
    // must be deleted too, or it would stay visible outside the layout.
    while (QLayoutItem* item = m_foundRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* group = m_foundRows->parentWidget();
    bool any = false;
    for (const AXFound& f : std::as_const(m_shownFound)) {
        // A device whose probe has ended without success gets no row. If that holds for all of
        // them, say two found and both failed, any stays false and the searching row appears.
        if (!f.checking && !f.ok)
            continue;
        any = true;
        auto* row = new QWidget(group);
        row->setObjectName(QStringLiteral("found"));
        row->setProperty("host", f.host);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        UIScale::trackLayout(this, texts, 1);
        QLabel* title = KitText::label(QString(), 1.0, QFont::Normal, false, row);
        // A device without a name is titled by its host, which then also stands in the subtitle.
        PeerName::show(title, f.name.isEmpty() ? f.host : f.name);
        title->setObjectName(QStringLiteral("title"));
        QLabel* sub = KitText::label(subtitle(f), UIScale::kCaption, QFont::Normal, true, row);
        sub->setObjectName(QStringLiteral("subtitle"));
        texts->addWidget(title);
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        // The order decides: a host that is both listed and being probed shows the spinner, not
        // the mark. Each row gets exactly one of the three, which foundTexts() relies on.
        if (f.checking) {
            auto* spinner = new ActivitySpinner(12, row);
            spinner->setObjectName(QStringLiteral("checking"));
            line->addWidget(spinner);
        } else if (m_shownHosts.contains(f.host)) {
            line->addWidget(addedMark(row));
        } else {
            auto* add = new QPushButton(L("Lisa", "Add"), row);
            add->setObjectName(QStringLiteral("add"));
            add->setAutoDefault(false);
            // The click comes later, when the list f refers to may have been replaced, so the
            // handler keeps its own copy.
            const QString host = f.host;
            connect(add, &QPushButton::clicked, this, [this, host] { (void)m_manager.addHost(host); });
            line->addWidget(add);
        }
        m_foundRows->addWidget(row);
    }
    if (!any) {
        auto* row = new QWidget(group);
        row->setObjectName(QStringLiteral("searching"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new ActivitySpinner(12, row));
        line->addWidget(KitText::label(L("Otsin…", "Searching…"), 1.0, QFont::Normal, true, row));
        line->addStretch(1);
        m_foundRows->addWidget(row);
    }
}

QStringList ShureAddSheet::foundTexts() const
{
    QStringList out;
    for (int i = 0; i < m_foundRows->count(); ++i) {
        QWidget* row = m_foundRows->itemAt(i)->widget();
        if (!row)
            continue;
        if (row->objectName() == u"searching") {
            out.append(L("Otsin…", "Searching…"));
            continue;
        }
        // Every row but the searching one has both labels, so the lookups are used without a null
        // check; a new kind of row needs them too, or its own branch above.
        const QString title = row->findChild<QLabel*>(QStringLiteral("title"))->text();
        const QString sub = row->findChild<QLabel*>(QStringLiteral("subtitle"))->text();
        QString trailing;
        if (row->findChild<QWidget*>(QStringLiteral("checking")))
            trailing = QStringLiteral("checking");
        else if (auto* added = row->findChild<QLabel*>(QStringLiteral("addedText")))
            trailing = added->text();
        else if (auto* add = row->findChild<QPushButton*>(QStringLiteral("add")))
            trailing = add->text();
        out.append(title + QStringLiteral(" | ") + sub + QStringLiteral(" | ") + trailing);
    }
    return out;
}

QPushButton* ShureAddSheet::foundAddButton(const QString& host) const
{
    for (int i = 0; i < m_foundRows->count(); ++i) {
        QWidget* row = m_foundRows->itemAt(i)->widget();
        // The first row with this host decides. While it shows a spinner or the added mark it has
        // no such button, and findChild() gives null.
        if (row && row->property("host").toString() == host)
            return row->findChild<QPushButton*>(QStringLiteral("add"));
    }
    return nullptr;
}
