#include "ui/frequency/hub/lists/HubFrequencyList.h"

#include "ui/kit/chrome/PeerName.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/stores/CoordLocks.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QToolButton* freqListSymbolButton(const QString& symbol, const QColor& color, double points, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    UIScale::track(b, [b, symbol, color, points] {
        const int side = UIScale::px(b, points);
        b->setIcon(SymbolGlyph::icon(symbol, color, side, b->devicePixelRatioF()));
        b->setIconSize({side, side});
    });
    return b;
}

QString freqListMHz(const std::optional<qint64>& kHz)
{
    return (kHz ? HubSpectrumModel::mhzText(*kHz) : QStringLiteral("–")) + QStringLiteral(" MHz");
}

} // namespace

// ---- list ----------------------------------------------------------------------------------

HubFrequencyList::HubFrequencyList(HubSpectrumModel& model, QWidget* parent)
    : HubDisclosureList(model, HubSpectrumModel::Switch::freqList, parent)
{
    m_empty = new QLabel(L("Kanaleid pole – lülita süsteem sisse ja lisa seadmed",
                           "No channels – turn on a system and add devices"),
                         bodyWidget());
    UIScale::followText(m_empty, UIScale::kCaption);
    KitLook::followSecondary(m_empty);
    body()->addWidget(m_empty);
    m_cells = new QWidget(bodyWidget());
    m_grid = new HubGridLayout(270, 10, 4, m_cells);
    body()->addWidget(m_cells);

    connect(&m_model, &HubSpectrumModel::changed, this, &HubFrequencyList::sync);
    sync();
}

void HubFrequencyList::sync()
{
    const QList<CoordChannel> channels = HubSpectrumModel::frequencyOrder(m_model.shownChannels());
    const QSet<QString>& locked = CoordLocks::shared().ids();
    qsizetype lockedCount = 0;
    for (const CoordChannel& c : channels)
        lockedCount += locked.contains(c.id) ? 1 : 0;
    showHeader(L("Sagedused (", "Frequencies (") + QString::number(channels.size()) + QStringLiteral(") · ") +
                   QString::number(lockedCount) + L(" lukus", " locked"),
               L("Lukustatud sagedusi koordineerimine ei muuda (ka Coordination lehel). Lukk "
                 "jääb meelde.",
                 "Coordination does not change locked frequencies (on the Coordination page "
                 "either). The lock is remembered."));
    m_empty->setVisible(channels.isEmpty());
    m_cells->setVisible(!channels.isEmpty());

    // Rebuilt only when a row would look different, so an open choice and
    // the button under the pointer survive the page's periodic refresh.
    QString built = AppLanguage::current() == AppLanguage::et ? QStringLiteral("et") : QStringLiteral("en");
    for (const CoordChannel& c : channels) {
        built += QLatin1Char('\n') + c.id + QLatin1Char('|') + c.name + QLatin1Char('|') +
                 QString::number(c.currentKHz.value_or(-1)) + QLatin1Char('|') + c.systemTitle() +
                 QLatin1Char('|') + QString::number(int(c.writable)) +
                 QString::number(int(bool(c.externalGroup))) + QString::number(int(locked.contains(c.id))) +
                 QLatin1Char('|') + (c.writable ? QString() : HubSpectrumModel::readOnlyReason(c).first);
    }
    if (built != m_built) {
        m_built = built;
        rebuild(channels);
    }
    syncPopover();
}

void HubFrequencyList::rebuild(const QList<CoordChannel>& channels)
{
    // Rows may be rebuilt from a click on one of their own buttons.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_ids.clear();
    m_locks.clear();
    m_replace.clear();
    m_rows.clear();
    const QSet<QString>& locked = CoordLocks::shared().ids();
    for (const CoordChannel& channel : channels) {
        const bool isLocked = locked.contains(channel.id);
        QWidget* row = hubListRow(m_cells, [&](QHBoxLayout* line) {
            QWidget* parent = line->parentWidget();
            QToolButton* lock =
                isLocked
                    ? freqListSymbolButton(QStringLiteral("lock.fill"), KitColors::orange(), 14, parent)
                    : freqListSymbolButton(QStringLiteral("lock.open"), KitLook::secondary(this), 14, parent);
            lock->setObjectName(QStringLiteral("lock"));
            KitLook::setTip(lock, isLocked
                                      ? L("Lukus – koordineerimine ei muuda seda sagedust. Klõps avab luku.",
                                          "Locked – coordination does not change this frequency. Click to "
                                          "unlock.")
                                      : L("Lukusta, et koordineerimine seda sagedust ei muudaks",
                                          "Lock so coordination does not change this frequency"));
            const QString id = channel.id;
            connect(lock, &QToolButton::clicked, this,
                    [id, isLocked] { CoordLocks::shared().set(id, !isLocked); });
            line->addWidget(lock);
            m_locks.insert(id, lock);

            line->addWidget(new HubGlyph(QStringLiteral("circle.fill"),
                                         HubSpectrumModel::systemColor(channel), 7, parent));
            auto* name = new QLabel(parent);
            PeerName::show(name, channel.name.isEmpty() ? QStringLiteral("–") : channel.name);
            hubFont(name, kHubCallout, QFont::DemiBold);
            line->addWidget(name);
            auto* mhz = new QLabel(freqListMHz(channel.currentKHz), parent);
            hubFont(mhz, kHubCallout, QFont::Normal, true);
            line->addWidget(mhz);
            auto* family = new QLabel(channel.systemTitle(), parent);
            hubFont(family, kHubCallout);
            KitLook::followSecondary(family);
            line->addWidget(family);

            if (channel.writable && !channel.externalGroup && !isLocked) {
                QToolButton* replace = freqListSymbolButton(QStringLiteral("arrow.triangle.2.circlepath"),
                                                            KitLook::secondary(this), 13, parent);
                replace->setObjectName(QStringLiteral("replace"));
                KitLook::setTip(
                    replace, L("Probleem selle kanaliga? Leia asendussagedus – teised kanalid jäävad paigale",
                               "Problem with this channel? Find a replacement frequency – the other channels "
                               "stay put"));
                connect(replace, &QToolButton::clicked, this, [this, id] {
                    for (const CoordChannel& c : m_model.shownChannels()) {
                        if (c.id == id) {
                            m_model.findReplacement(c);
                            return;
                        }
                    }
                });
                line->addWidget(replace);
                m_replace.insert(id, replace);
            }
            if (!channel.writable) {
                auto* note = new QLabel(parent);
                note->setObjectName(QStringLiteral("note"));
                UIScale::followText(note, UIScale::kCaption2);
                KitLook::followSecondary(note);
                if (channel.externalGroup) {
                    note->setText(L("väline", "external"));
                    KitLook::setTip(note, L("Käsitsi lisatud väline seade – programm seda ei juhi",
                                            "Manually added external device – the app does not control it"));
                } else {
                    const auto [label, why] = HubSpectrumModel::readOnlyReason(channel);
                    note->setText(label);
                    KitLook::setTip(note, why);
                }
                line->addWidget(note);
            }
            line->addStretch(1);
        });
        m_cells->layout()->addWidget(row);
        m_ids.append(channel.id);
        m_rows.insert(channel.id, row);
    }
}

void HubFrequencyList::syncPopover()
{
    const std::optional<QString> wanted = m_model.replaceFor();
    if (m_popover && (!wanted || *wanted != m_popoverFor)) {
        QFrame* old = m_popover;
        m_popover = nullptr;
        old->close();
    }
    if (!wanted || m_popover || !isVisible())
        return;
    QToolButton* anchor = m_replace.value(*wanted);
    const auto channel = std::find_if(m_model.shownChannels().cbegin(), m_model.shownChannels().cend(),
                                      [&](const CoordChannel& c) { return c.id == *wanted; });
    if (!anchor || channel == m_model.shownChannels().cend()) {
        m_model.dismissReplacement();
        return;
    }
    auto* popover = new HubReplacementPopover(m_model, *channel, this);
    m_popover = popover;
    m_popoverFor = *wanted;
    popover->adjustSize();
    popover->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    popover->show();
}

QStringList HubFrequencyList::listedIds() const
{
    return m_ids;
}

QStringList HubFrequencyList::rowTexts(const QString& id) const
{
    QStringList out;
    if (const QWidget* row = m_rows.value(id)) {
        for (const QLabel* label : row->findChildren<QLabel*>())
            out.append(label->text());
    }
    return out;
}

// ---- replacement choice --------------------------------------------------------------------

HubReplacementPopover::HubReplacementPopover(HubSpectrumModel& model, const CoordChannel& channel,
                                             QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_model(model)
    , m_channelId(channel.id)
{
    setObjectName(QStringLiteral("replacementPopover"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    UIScaleController::shared().addRoot(this, true);
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* title = new QLabel(L("Asendussagedus – ", "Replacement frequency – ") + channel.name, this);
    title->setTextFormat(Qt::PlainText);
    hubFont(title, 1.0, QFont::DemiBold);
    column->addWidget(title);
    const QString now =
        channel.currentKHz ? HubSpectrumModel::mhzText(*channel.currentKHz) : QStringLiteral("–");
    auto* note =
        new QLabel(L(QStringLiteral("Praegu ") + now +
                         QStringLiteral(" MHz. Teised kanalid jäävad paigale; järjestatud vaba ruumi järgi."),
                     QStringLiteral("Now ") + now +
                         QStringLiteral(" MHz. The other channels stay put; sorted by free room.")),
                   this);
    UIScale::followText(note, UIScale::kCaption);
    KitLook::followSecondary(note);
    column->addWidget(note);

    const QList<CoordSuggestion>& options = m_model.replaceOptions();
    if (options.isEmpty()) {
        auto* none = new QLabel(L("Sobivat sagedust ei leitud", "No suitable frequency found"), this);
        none->setObjectName(QStringLiteral("none"));
        KitLook::setSignalColor(none, KitColors::orange());
        column->addWidget(none);
    }
    const CoordChannel target = channel;
    for (const CoordSuggestion& s : options) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("choice"));
        button->setProperty("kHz", s.kHz);
        auto* line = new QHBoxLayout(button);
        auto* mhz = new QLabel(HubSpectrumModel::mhzText(s.kHz) + QStringLiteral(" MHz"), button);
        hubFont(mhz, 1.0, QFont::DemiBold, true);
        mhz->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(mhz);
        line->addStretch(1);
        auto* room =
            new QLabel(L("varu ", "room ") + QString::number(s.roomKHz) + QStringLiteral(" kHz"), button);
        room->setAttribute(Qt::WA_TransparentForMouseEvents);
        KitLook::followSecondary(room);
        line->addWidget(room);
        KitLook::setTip(button, L("Lisab muudatuste hulka – saada „Saada seadmetesse…“ nupuga",
                                  "Adds it to the changes – send with “Send to devices…”"));
        const qint64 kHz = s.kHz;
        connect(button, &QPushButton::clicked, this, [this, target, kHz] {
            m_model.applyReplacement(target, kHz);
            close();
        });
        UIScale::track(button, [button, line] {
            const int m = UIScale::px(button, 6);
            line->setContentsMargins(m, UIScale::px(button, 3), m, UIScale::px(button, 3));
            button->setFixedWidth(UIScale::px(button, 240) + 2 * m);
            button->setMinimumHeight(line->sizeHint().height());
        });
        column->addWidget(button);
    }
    UIScale::track(this, [this, column] {
        const int m = UIScale::px(this, 12);
        column->setContentsMargins(m, m, m, m);
        column->setSpacing(UIScale::px(this, 6));
    });
}

QList<QPushButton*> HubReplacementPopover::choices() const
{
    return findChildren<QPushButton*>(QStringLiteral("choice"));
}

void HubReplacementPopover::hideEvent(QHideEvent* event)
{
    // Dismissed; a choice, or a switch to another channel's choice, has
    // already moved the model on.
    if (m_model.replaceFor() == m_channelId)
        m_model.dismissReplacement();
    QFrame::hideEvent(event);
}
