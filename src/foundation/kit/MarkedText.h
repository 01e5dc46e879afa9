#pragma once

#include <QList>
#include <QString>

/// A text of runs, some of them bold, for the few messages that set
/// someone's name in bold ("controlled by **Anna**"). Each run is shown as
/// the characters it holds, whatever they are: the markup comes from the
/// runs, never from the text, so a name a peer sent ("<b>", "**", "&amp;")
/// reads as it was sent. Plain value, any thread.
///
///     MarkedText().plain(u"Controlled by "_s).bold(name).plain(u"."_s).html()
class MarkedText
{
public:
    MarkedText& plain(const QString& text);
    MarkedText& bold(const QString& text);

    /// The runs one after another, without their marks.
    [[nodiscard]] QString toPlain() const;
    /// Rich text for a label or a tip: each run escaped, the bold ones in
    /// <b>, line breaks and blanks kept.
    [[nodiscard]] QString html() const;
    [[nodiscard]] bool isEmpty() const { return m_runs.isEmpty(); }

    friend bool operator==(const MarkedText&, const MarkedText&) = default;

private:
    struct Run
    {
        QString text;
        bool bold = false;

        friend bool operator==(const Run&, const Run&) = default;
    };
    QList<Run> m_runs;
};
