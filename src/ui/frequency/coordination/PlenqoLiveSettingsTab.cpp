/*
 * Shows and edits the settings of one PlenqoLive, which holds the state; the tab itself keeps only
 * the key being typed. The constructor lays out the widgets without words, then retranslate()
 * writes the fixed texts and ends in refresh(), which fills in what depends on the state. User
 * actions go to PlenqoLive, and its changed signal leads back to refresh(), which reads everything
 * again. Signals are blocked or compared on the way, so that filling a field is not taken for the
 * user's edit.
 */
#include "ui/frequency/coordination/PlenqoLiveSettingsTab.h"

#include "coordination/live/PlenqoLive.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// The body text is 13 points; callout and caption are the smaller sizes
/// of secondary lines.
constexpr double kCallout = 12.0 / 13.0;

/// The filled 8-point circle before the feed's status.
class PlenqoStatusDot final : public QWidget
{
public:
    explicit PlenqoStatusDot(QWidget* parent)
        : QWidget(parent)
    {
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 8), UIScale::px(this, 8)); });
    }
    void setGreen(bool green)
    {
        // refresh() calls this at every change of the feed; without the check each call would
        // repaint the dot.
        if (green == m_green)
            return;
        m_green = green;
        update();
    }
    [[nodiscard]] bool isGreen() const { return m_green; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The muted colour is worked out from the palette at each paint, so it is not stuck at the
        // one in force when the dot was made.
        p.setBrush(m_green ? KitColors::green() : KitColors::secondary(palette()));
        p.drawEllipse(QRectF(rect()));
    }

private:
    bool m_green = false;
};

// Plain text, because the status and the event's name come from outside the tab and are to be
// shown letter for letter, not read as markup.
QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Passes the colour as a function of the palette, not as a fixed value, so that the ink can be
// worked out anew.
QLabel* secondaryLabel(QWidget* parent)
{
    QLabel* label = plainLabel(parent);
    KitLook::followInk(label, KitColors::secondary);
    return label;
}

// Counts only space and tab as blank: an empty text and " \t" give true, " a" gives false, and so
// does a no-break space.
bool blankOnly(const QString& text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t')
            return false;
    }
    return true;
}

} // namespace

// The PlenqoLive is kept by reference, not owned, so it has to outlive the tab.
PlenqoLiveSettingsTab::PlenqoLiveSettingsTab(PlenqoLive& live, QWidget* parent)
    : QWidget(parent)
    , m_live(live)
{
    setObjectName(QStringLiteral("plenqoLiveSettings"));
    auto* layout = new QVBoxLayout(this);

    auto* feedSection = new QGroupBox(this);
    auto* feed = new QVBoxLayout(feedSection);
    m_switch = new QCheckBox(feedSection);
    m_explanation = secondaryLabel(feedSection);
    feed->addWidget(m_switch);
    feed->addWidget(m_explanation);
    layout->addWidget(feedSection);

    m_keySection = new QGroupBox(this);
    auto* key = new QVBoxLayout(m_keySection);
    auto* keyRow = new QHBoxLayout;
    m_keyField = new QLineEdit(m_keySection);
    m_keyField->setEchoMode(QLineEdit::Password);
    m_keyField->setObjectName(QStringLiteral("plenqoKeyField"));
    m_save = new QPushButton(m_keySection);
    m_remove = new QPushButton(m_keySection);
    keyRow->addWidget(m_keyField, 1, Qt::AlignVCenter);
    keyRow->addWidget(m_save, 0, Qt::AlignVCenter);
    keyRow->addWidget(m_remove, 0, Qt::AlignVCenter);
    key->addLayout(keyRow);
    m_howTo = secondaryLabel(m_keySection);
    key->addWidget(m_howTo);
    auto* serverRow = new QHBoxLayout;
    m_serverLabel = new QLabel(m_keySection);
    m_server = new QLineEdit(m_keySection);
    m_server->setObjectName(QStringLiteral("plenqoServerField"));
    m_serverLabel->setBuddy(m_server);
    serverRow->addWidget(m_serverLabel);
    serverRow->addWidget(m_server, 1);
    key->addLayout(serverRow);
    layout->addWidget(m_keySection);

    m_statusSection = new QGroupBox(this);
    auto* status = new QVBoxLayout(m_statusSection);
    auto* statusRow = new QHBoxLayout;
    m_dot = new PlenqoStatusDot(m_statusSection);
    m_status = plainLabel(m_statusSection);
    statusRow->addWidget(m_dot, 0, Qt::AlignVCenter);
    statusRow->addWidget(m_status, 1, Qt::AlignVCenter);
    status->addLayout(statusRow);
    m_event = plainLabel(m_statusSection);
    m_lastSent = secondaryLabel(m_statusSection);
    status->addWidget(m_event);
    status->addWidget(m_lastSent);
    layout->addWidget(m_statusSection);
    layout->addStretch(1);

    // m_status is left out on purpose of size: it keeps the widget's ordinary font, while these
    // four lines are smaller.
    UIScale::track(this, [this] {
        m_explanation->setFont(UIScale::textFont(m_explanation, kCallout));
        m_howTo->setFont(UIScale::textFont(m_howTo, UIScale::kCaption));
        m_lastSent->setFont(UIScale::textFont(m_lastSent, UIScale::kCaption));
        m_event->setFont(UIScale::textFont(m_event, kCallout));
    });

    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        // Passes on only a real difference, so a switch set to what the feed already holds does
        // not write it again.
        if (on != m_live.enabled())
            m_live.setEnabled(on);
    });
    connect(m_keyField, &QLineEdit::textChanged, this, &PlenqoLiveSettingsTab::updateSave);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The field is read before it is cleared. Clearing fires textChanged, and updateSave()
        // then disables Save until something new is typed.
        m_live.setKey(m_keyField->text());
        m_keyField->clear();
    });
    // Removing goes through the same setter as saving, with a null string for the key.
    connect(m_remove, &QPushButton::clicked, this, [this] { m_live.setKey(QString()); });
    // textEdited is sent for the user's typing but not for setText(), so refresh() can fill the
    // field without calling setServer(). It fires at every keystroke, not at the end of the edit.
    connect(m_server, &QLineEdit::textEdited, this, [this](const QString& text) { m_live.setServer(text); });
    connect(&m_live, &PlenqoLive::changed, this, &PlenqoLiveSettingsTab::refresh);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& changedKey) {
        // The signal names the key that changed; those other than the language need no new words
        // here.
        if (changedKey == QLatin1String("language"))
            retranslate();
    });
    // Fills the whole tab for the first time: until here the labels and buttons have no text and
    // the switch has no state.
    retranslate();
}

void PlenqoLiveSettingsTab::retranslate()
{
    m_switch->setText(L("Saada võrgus olevad seadmed plenqoi", "Send online devices to plenqo"));
    m_explanation->setText(
        L("plenqo näitab siis kanalite juures, kas seade on eetris, kus see asub ja kas sagedus on sama. "
          "Saadetakse sagedus, kanali ja seadme nimi, IP, saatja olek, RF ja aku – iga 5 sekundi järel.",
          "plenqo then shows next to each channel whether the device is on air, where it is and whether the "
          "frequency matches. Sent: frequency, channel and device name, IP, transmitter state, RF and "
          "battery – "
          "every 5 seconds."));
    m_keySection->setTitle(L("Sündmuse võti", "Event key"));
    m_save->setText(L("Salvesta", "Save"));
    m_remove->setText(L("Eemalda", "Remove"));
    m_howTo->setText(L("plenqois: Koordineerimine → linnuke „Võrgus“ → Ühenda Corvaneth Air… → Loo võti. "
                       "Võti kehtib ühe sündmuse jaoks.",
                       "In plenqo: Coordination → tick “Online” → Connect Corvaneth Air… → Create key. "
                       "A key works for one event."));
    m_serverLabel->setText(QStringLiteral("Server"));
    m_statusSection->setTitle(L("Olek", "Status"));
    // Needed after a language switch too: the key field's placeholder and the event and last-sent
    // lines mix words with state, so refresh() writes them.
    refresh();
}

void PlenqoLiveSettingsTab::refresh()
{
    {
        // Keeps setChecked() from sending toggled to the handler that writes to the feed. The
        // inner braces end the block right after this one change, so the user's next click is
        // heard.
        const QSignalBlocker block(m_switch);
        m_switch->setChecked(m_live.enabled());
    }
    // Tells only whether a key is held. The stored key itself is never put into the field, which
    // stays for entering a new one.
    m_keyField->setPlaceholderText(m_live.hasKey() ? L("Võti on salvestatud – kleebi uus, et vahetada",
                                                       "Key saved – paste a new one to replace")
                                                   : PlenqoLive::kKeyPrefix + QStringLiteral("…"));
    m_remove->setVisible(m_live.hasKey());
    // Typing leads through setServer() and may come back here by the changed signal. Replacing the
    // text then would move the cursor to the end, so a focused field is left alone, and so is one
    // that already agrees.
    if (!m_server->hasFocus() && m_server->text() != m_live.server())
        m_server->setText(m_live.server());
    // The constructor makes m_dot as a PlenqoStatusDot, which is what this cast relies on. Another
    // widget there would have to change the casts as well.
    static_cast<PlenqoStatusDot*>(m_dot)->setGreen(m_live.ok());
    m_status->setText(m_live.status());
    const QString event = m_live.eventName();
    m_event->setVisible(!event.isEmpty());
    m_event->setText(event.isEmpty() ? QString() : L("Sündmus: ", "Event: ") + event);
    const std::optional<QDateTime> sent = m_live.lastSent();
    m_lastSent->setVisible(sent.has_value());
    // Local time of day in the system's short form, without the date: a sending at 12:00 UTC shows
    // as 14:00 at UTC+2 on a 24-hour system. The words before it follow the app's language, the
    // time the system's.
    m_lastSent->setText(sent
                            ? L("Viimati saadetud: ", "Last sent: ") +
                                  QLocale::system().toString(sent->toLocalTime().time(), QLocale::ShortFormat)
                            : QString());
    // An untouched field sends no textChanged, so this call is what disables Save when the tab
    // opens.
    updateSave();
}

void PlenqoLiveSettingsTab::updateSave()
{
    m_save->setEnabled(!blankOnly(m_keyField->text()));
}

// This and the methods below read back what the widgets show, not the feed, so they give the state
// as of the last refresh().
QString PlenqoLiveSettingsTab::statusText() const
{
    return m_status->text();
}

bool PlenqoLiveSettingsTab::statusDotGreen() const
{
    return static_cast<const PlenqoStatusDot*>(m_dot)->isGreen();
}

QString PlenqoLiveSettingsTab::eventLine() const
{
    // isVisibleTo(this) asks whether the line would show if the tab did. isVisible() would be
    // false while the tab is not on screen, and the result would then be empty even with an event
    // named.
    return m_event->isVisibleTo(this) ? m_event->text() : QString();
}

QString PlenqoLiveSettingsTab::lastSentLine() const
{
    // Empty until something has been sent, since refresh() hides the label while there is no time
    // to tell.
    return m_lastSent->isVisibleTo(this) ? m_lastSent->text() : QString();
}
