/*
 * Shows the settings of one RF channel as three labelled pickers, and draws a small ring for a
 * usage share. Channel state comes in through setChannel(), which refills every picker through
 * fill(). A user's pick goes through choose(), which may emit a change request but stores nothing
 * itself; the pickers move to a new value only when a later setChannel() delivers it. The ring is
 * independent of the pickers: it keeps one fraction and repaints when that changes.
 */
#include "ui/zadezavu/rf/ChannelDetails.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

ChannelDetails::ChannelDetails(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("channelDetails"));
    auto* grid = new QGridLayout(this);
    // The order matters: setChannel() addresses these rows by position, so a row added or moved
    // here needs the same change there.
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Bandwidth"), QStringLiteral("bandwidthMode")},
        {QStringLiteral("RF Power"), QStringLiteral("txPower")},
        {QStringLiteral("RF Startup"), QStringLiteral("rfStateOnStartup")}};
    for (const auto& [label, key] : rows) {
        Row row{label, key, new QComboBox(this), {}};
        row.box->setObjectName(key);
        auto* text = new QLabel(label, this);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int at = int(m_rows.size());
        grid->addWidget(text, at, 0);
        grid->addWidget(row.box, at, 1, Qt::AlignLeft);
        // The slot captures the row's position, not a reference, because m_rows still grows in
        // this loop and an append may move its elements. The signal activated comes from user
        // picks only, so setting an index in code never ends up in choose().
        connect(row.box, &QComboBox::activated, this,
                [this, at](int index) { choose(m_rows.at(at), index); });
        m_rows.append(row);
    }
    // The empty third column takes the spare width, which keeps labels and pickers together.
    grid->setColumnStretch(2, 1);
    UIScale::track(this, [this, grid] {
        grid->setHorizontalSpacing(UIScale::px(this, 12));
        grid->setVerticalSpacing(UIScale::px(this, 8));
        grid->setContentsMargins(0, UIScale::px(this, 6), 0, UIScale::px(this, 6));
        for (const Row& row : std::as_const(m_rows)) {
            row.box->setMinimumWidth(UIScale::px(this, 120));
            row.box->setMaximumWidth(UIScale::px(this, 180));
        }
    });
}

// Null for a key that no row has.
QComboBox* ChannelDetails::picker(const QString& key) const
{
    for (const Row& row : m_rows) {
        if (row.key == key)
            return row.box;
    }
    return nullptr;
}

void ChannelDetails::setChannel(const RFChannel& channel, const QList<qint64>& bandwidths, bool licenceKnown,
                                const std::optional<QString>& locked)
{
    // All four members must be set before the first fill(), which reads the channel, the lock and
    // the tip's inputs from them.
    m_channel = channel;
    m_bandwidths = bandwidths;
    m_licenceKnown = licenceKnown;
    m_locked = locked;
    fill(m_rows[0], RFConfigModel::bandwidthChoices(channel, bandwidths));
    fill(m_rows[1], RFConfigModel::powerChoices());
    fill(m_rows[2], RFConfigModel::startupChoices());
}

void ChannelDetails::fill(Row& row, const QList<Choice>& choices)
{
    const QSignalBlocker block(row.box);
    // The items are rebuilt only when the choices differ; otherwise just the selection, enabled
    // state and tip are refreshed.
    if (row.choices != choices) {
        row.choices = choices;
        row.box->clear();
        for (const Choice& choice : choices)
            row.box->addItem(choice.label);
    }
    const JSONValue current = RFConfigModel::currentValue(m_channel, row.key);
    // Stays -1 when the channel's value matches none of the choices, and the picker then shows no
    // selection.
    int index = -1;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (choices.at(i).value == current) {
            index = int(i);
            break;
        }
    }
    row.box->setCurrentIndex(index);
    // Any held lock text disables the picker, even an empty one; only nullopt leaves it enabled.
    row.box->setEnabled(!m_locked);
    const QString tip = RFConfigModel::pickerTip(m_channel, row.label, choices, row.key, m_bandwidths,
                                                 m_licenceKnown, m_locked);
    row.box->setToolTip(KitLook::shownTip(tip));
}

void ChannelDetails::choose(const Row& row, int index)
{
    // The index is checked against the row's stored choices, which fill() keeps in step with the
    // picker's items. No request is emitted when the model returns no change.
    if (index >= 0 && index < row.choices.size()) {
        if (const std::optional<RFSettingChange> change = RFConfigModel::request(
                m_channel, row.label, row.choices, row.key, row.choices.at(index).value, m_locked)) {
            Q_EMIT requested(*change);
        }
    }
    // The picker shows the station's value until the station reports the new one.
    for (Row& own : m_rows) {
        if (own.key == row.key)
            fill(own, QList<Choice>(own.choices));
    }
}

// ---- usage ring ----------------------------------------------------------------------------------

UsageRing::UsageRing(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("usageRing"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The layout keeps the size it first asked for until told it changed.
    UIScale::track(this, [this] { updateGeometry(); });
}

void UsageRing::setPercent(double fraction)
{
    if (m_percent == fraction)
        return;
    m_percent = fraction;
    update();
}

QString UsageRing::centreText() const
{
    // Not clamped, unlike the arc: 0.426 reads 43, and 1.2 reads 120 beside a full ring.
    return QString::number(std::llround(m_percent * 100.0));
}

QSize UsageRing::sizeHint() const
{
    const int side = UIScale::px(this, 30);
    return {side, side};
}

void UsageRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double stroke = UIScale::pt(this, 3);
    const double side = std::min(width(), height());
    // The pen is centred on its path, so the circle is inset by half a stroke: side 30 and stroke
    // 3 give a 27 wide circle starting at 1.5, with its outer edge on the widget's edge.
    const QRectF ring(stroke / 2, stroke / 2, side - stroke, side - stroke);
    p.setPen(QPen(KitColors::withAlpha(KitLook::secondary(this), 0.25), stroke));
    p.drawEllipse(ring);
    const double share = std::clamp(m_percent, 0.0, 1.0);
    // The arc starts at twelve o'clock and its negative span runs clockwise: a share of 0.25 gives
    // -1440, a quarter turn.
    if (share > 0) {
        QPen arc(warning() ? KitColors::orange() : KitLook::accent(this), stroke);
        arc.setCapStyle(Qt::RoundCap);
        p.setPen(arc);
        // Qt angles run counter-clockwise from three o'clock, in 1/16 degrees.
        p.drawArc(ring, 90 * 16, -int(std::lround(share * 360.0 * 16)));
    }
    p.setFont(KitText::steadyDigits(UIScale::font(this, 10, QFont::DemiBold)));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, centreText());
}
