#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>

/// What a family's probe passes learnt of its targets, by target key: when
/// each was last asked and the last useful answer. A target is due again
/// once more than its wait has passed since it was asked: the longer wait
/// while it holds an answer, the shorter while it does not.
///
///     TargetProbes<Candidate> probes{15000, 60000};
///     if (probes.due(target.key, now)) … ask it …
///     probes.asked(target.key, now);               // answered or not
///     probes.answered(target.key, candidate);      // a useful answer
///     probes.askAgain(key);                        // due at the next pass
///
/// A target that goes loses its answer (forgetAnswer()); when it was asked
/// stays until askAllAgain() or clear(). Times are the Clock's. Not
/// thread-safe.
template<class Result> class TargetProbes
{
public:
    TargetProbes(qint64 unansweredWaitMs, qint64 answeredWaitMs)
        : m_unansweredWaitMs(unansweredWaitMs)
        , m_answeredWaitMs(answeredWaitMs)
    {
    }

    /// The target was asked at `at` (its answer, if any, is told apart).
    void asked(const QString& key, const QDateTime& at) { m_askedAt.insert(key, at); }
    [[nodiscard]] std::optional<QDateTime> askedAt(const QString& key) const
    {
        const auto it = m_askedAt.constFind(key);
        return it == m_askedAt.cend() ? std::nullopt : std::optional(it.value());
    }
    /// Never asked, asked again on request, or its wait has passed.
    [[nodiscard]] bool due(const QString& key, const QDateTime& now) const
    {
        const std::optional<QDateTime> at = askedAt(key);
        return !at || at->msecsTo(now) > (m_answers.contains(key) ? m_answeredWaitMs : m_unansweredWaitMs);
    }
    /// Due at the next pass, whenever it was asked.
    void askAgain(const QString& key) { m_askedAt.remove(key); }
    void askAllAgain() { m_askedAt.clear(); }

    /// The target's last useful answer, in place of an earlier one.
    void answered(const QString& key, Result result) { m_answers.insert(key, std::move(result)); }
    void forgetAnswer(const QString& key) { m_answers.remove(key); }
    [[nodiscard]] const QMap<QString, Result>& answers() const { return m_answers; }

    /// Forgets every time and answer.
    void clear()
    {
        m_askedAt.clear();
        m_answers.clear();
    }

private:
    qint64 m_unansweredWaitMs;
    qint64 m_answeredWaitMs;
    QMap<QString, QDateTime> m_askedAt;
    QMap<QString, Result> m_answers;
};
