#pragma once

#include "manual/ManualRecords.h"

/// A small manual for the views' tests: a Zadezavu chapter of three
/// sections (the second with a note, a list and a table, the third without
/// page or related sections) and a Digital 6000 chapter the filter hides.
inline ManualBook manualTestBook()
{
    const auto section = [](QString id, QString title, QString body, QStringList related, QStringList links,
                            std::optional<QString> page) {
        return ManualSection{id, u"ET " + title, title, u"ET " + body, body, related, links, page};
    };
    return ManualBook{
        "test.1",
        {ManualChapter{
             "rf",
             "RF",
             "RF",
             "antenna.radiowaves.left.and.right",
             {section("rf.first", "First", "Antenna **carrier** text.", {"rf.second", "d6k.hidden"},
                      {"https://example.org/a", "not an address"}, QString("rf")),
              section("rf.second", "Second",
                      "> A note.\n\n- one\n- two\n\n| A | B | C |\n|---|---|---|\n| 1 | 2 |\n| x |",
                      {"no.such"}, {"https://example.org/a", "https://example.org/b"}, QString("scan")),
              section("rf.third", "Third", "1. a\n2. b\n3. c", {"no.such"}, {}, std::nullopt)}},
         ManualChapter{
             "d6k",
             "D",
             "Digital",
             "dot.radiowaves.left.and.right",
             {section("d6k.hidden", "Hidden carrier", "Receivers.", {"rf.first"}, {}, std::nullopt)}}}};
}
