#pragma once

#include "platform/Clock.h"
#include "ui/families/shure/ShureStripFooter.h"
#include "ui/families/shure/ShureStripParts.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/meters/StripBadge.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QVBoxLayout>
#include <optional>

/// The strip of one Shure receiver's channel on the strip kit's frame:
/// title, alert, status dot and tip, the transmitter's symbol, dimmed while
/// the receiver is not online; then the frequency, the family's rows, and
/// the footer with the battery or "No transmitter", the family's badges
/// and "MUTE". It edits and sends nothing: the page and the tiles place it
/// and hand it the channel. Updated in place; a new meter value only
/// repaints its meter. All strips of a size keep one height
/// ("<word>.<size>"). The family (`State`: the strip's state with of();
/// `Device`: its receiver record)
/// builds its rows into column() and its badges into footer(), then calls
/// finish(); it shows its own part of a state in showOwn() and follows a
/// new size in applyOwnSize(). GUI thread.
template<class State, class Device> class ShureStrip : public ChannelStripFrame
{
public:
    /// Shows the channel with its receiver (none when no longer listed) as
    /// of the shared Clock's now.
    void setChannel(const typename Device::Channel& channel, const std::optional<Device>& receiver)
    {
        m_channelId = channel.id;
        showState(State::of(channel, receiver, Clock::shared().now()));
    }
    void showState(const State& state)
    {
        if (m_shown && state == m_state)
            return;
        const bool first = !m_shown;
        const State before = m_state;
        m_shown = true;
        m_state = state;
        ShureStripParts::showHead(*this, m_frequency, state, first ? nullptr : &before);
        showOwn(state, first ? nullptr : &before);
        ShureStripParts::showTransmitter(m_footer, state, first ? nullptr : &before);
        m_mute->setVisible(state.mute);
    }
    void setStripSize(StripSize size)
    {
        if (size == this->size())
            return;
        setSize(size);
        setHeightKey(ShureStripParts::heightKey(m_word, size));
        resized();
        applySize();
        if (m_shown) {
            m_shown = false;
            showState(m_state);
        }
    }

    [[nodiscard]] const QString& channelId() const { return m_channelId; }
    [[nodiscard]] const State& state() const { return m_state; }
    [[nodiscard]] QLabel* frequencyLabel() const { return m_frequency; }
    [[nodiscard]] ShureStripFooter* footer() const { return m_footer; }
    [[nodiscard]] StripBadge* muteBadge() const { return m_mute; }

protected:
    /// A strip of the family whose height groups are named after `word`.
    ShureStrip(QString word, StripSize size, QWidget* parent)
        : ChannelStripFrame(QString(), size, parent)
        , m_word(std::move(word))
        , m_content(new QWidget)
        , m_column(new QVBoxLayout(m_content))
        , m_frequency(new QLabel)
        , m_footer(new ShureStripFooter(size))
    {
        m_column->setContentsMargins(0, 0, 0, 0);
        m_frequency->setTextFormat(Qt::PlainText);
        m_frequency->setAlignment(Qt::AlignCenter);
        m_column->addWidget(m_frequency);
    }

    /// The column under the title: the frequency, then the family's rows.
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }
    /// Ends the building: "MUTE" after the family's badges, the footer
    /// under its rows, the height group and the scale followed.
    void finish()
    {
        m_mute = m_footer->addBadge(QStringLiteral("MUTE"), KitLook::kRed);
        m_column->addWidget(m_footer);
        setContent(m_content);
        setHeightKey(ShureStripParts::heightKey(m_word, size()));
        UIScale::track(m_content, [this] { applySize(); });
    }

    /// The family's part of a state, against the one shown before (none: all anew).
    virtual void showOwn(const State& state, const State* before) = 0;
    /// The family's widgets at the strip's size and scale.
    virtual void applyOwnSize() {}
    /// The strip took a new size; its state is shown anew after applyOwnSize().
    virtual void resized() {}

private:
    void applySize()
    {
        m_column->setSpacing(UIScale::px(this, size() == StripSize::compact ? 4 : 6));
        m_frequency->setFont(UIScale::font(this, size().bodyFontPt(), QFont::Bold));
        m_footer->setSize(size());
        applyOwnSize();
    }

    QString m_word;
    QString m_channelId;
    State m_state;
    /// A state was shown since the strip was made or took a new size.
    bool m_shown = false;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_frequency = nullptr;
    ShureStripFooter* m_footer = nullptr;
    StripBadge* m_mute = nullptr;
};
