#include "manual/ManualRecords.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<ManualSystem>)

namespace {

ManualSection sectionWithLinks(const QString& id, QStringList links)
{
    ManualSection s;
    s.id = id;
    s.titleET = id;
    s.titleEN = id;
    s.sourceURLs = std::move(links);
    return s;
}

} // namespace

class TestManualRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void familyOfChapter_data()
    {
        QTest::addColumn<QString>("chapterId");
        QTest::addColumn<std::optional<ManualSystem>>("family");
        const std::optional<ManualSystem> common;
        QTest::newRow("app") << "app" << common;
        QTest::newRow("gloss") << "gloss" << common;
        QTest::newRow("d6k") << "d6k" << std::optional<ManualSystem>(ManualSystem::d6000);
        QTest::newRow("psm") << "psm" << std::optional<ManualSystem>(ManualSystem::psm1000);
        QTest::newRow("ewdx") << "ewdx" << std::optional<ManualSystem>(ManualSystem::ewdx);
        QTest::newRow("axient") << "axient" << std::optional<ManualSystem>(ManualSystem::axient);
        QTest::newRow("start") << "start" << std::optional<ManualSystem>(ManualSystem::zadezavu);
        QTest::newRow("trouble") << "trouble" << std::optional<ManualSystem>(ManualSystem::zadezavu);
        QTest::newRow("empty") << "" << std::optional<ManualSystem>(ManualSystem::zadezavu);
        QTest::newRow("upper case") << "D6K" << std::optional<ManualSystem>(ManualSystem::zadezavu);
    }
    void familyOfChapter()
    {
        QFETCH(QString, chapterId);
        QFETCH(std::optional<ManualSystem>, family);
        QCOMPARE(ManualSystem::of(chapterId), family);
    }

    void systemRawValues()
    {
        QCOMPARE(ManualSystem::fromRaw(u"psm1000"), std::optional<ManualSystem>(ManualSystem::psm1000));
        QVERIFY(!ManualSystem::fromRaw(u"psm"));
        QVERIFY(!ManualSystem::fromRaw(u"Zadezavu"));
        QStringList raw;
        for (ManualSystem system : ManualSystem::allCases())
            raw.append(system.rawValue());
        QCOMPARE(raw, QStringList({"zadezavu", "d6000", "psm1000", "ewdx", "axient"}));
    }

    void chapterSourcesKeepFirstOccurrence()
    {
        ManualChapter chapter{"rf", "RF", "RF", "antenna", {}};
        QCOMPARE(chapter.sourceURLs(), QStringList());
        chapter.sections = {sectionWithLinks("rf.a", {"a", "b"}), sectionWithLinks("rf.b", {"b", "c"}),
                            sectionWithLinks("rf.c", {"a"})};
        QCOMPARE(chapter.sourceURLs(), QStringList({"a", "b", "c"}));
    }

    void sectionDefaults()
    {
        TestProfile profile;
        setTestLanguage("en");
        const auto least =
            ManualSection::fromJSON(JSONValue::object({{"id", "rf.x"}, {"titleET", "Pealkiri"}}));
        QVERIFY(least.has_value());
        QCOMPARE(least->titleEN, QStringLiteral("Pealkiri"));
        QCOMPARE(least->title(), QStringLiteral("Pealkiri"));
        QVERIFY(least->bodyET.isEmpty() && least->bodyEN.isEmpty());
        QVERIFY(least->related.isEmpty() && least->sourceURLs.isEmpty());
        QVERIFY(!least->appSection);

        const auto estonianBody = ManualSection::fromJSON(
            JSONValue::object({{"id", "rf.x"}, {"titleET", "T"}, {"bodyET", "Tekst"}}));
        QVERIFY(estonianBody.has_value());
        QCOMPARE(estonianBody->bodyEN, QStringLiteral("Tekst"));
    }

    void readingFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        QTest::newRow("chapter without icon") << "chapter"
                                              << R"({"id":"rf","titleET":"RF","titleEN":"RF","sections":[]})";
        QTest::newRow("section without titleET") << "section"
                                                 << R"({"id":"rf.x","titleEN":"X"})";
        QTest::newRow("related of numbers") << "section"
                                            << R"({"id":"rf.x","titleET":"X","related":[1]})";
        QTest::newRow("appSection of a number") << "section"
                                                << R"({"id":"rf.x","titleET":"X","appSection":3})";
        QTest::newRow("bad section in a chapter")
            << "chapter"
            << R"({"id":"rf","titleET":"RF","titleEN":"RF","icon":"i","sections":[{"id":"rf.x"}]})";
        QTest::newRow("book without version") << "book"
                                              << R"({"chapters":[]})";
    }
    void readingFails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        const JSONValue value = *JSONValue::parse(json);
        bool failed = false;
        if (kind == u"chapter")
            failed = !ManualChapter::fromJSON(value).has_value();
        else if (kind == u"section")
            failed = !ManualSection::fromJSON(value).has_value();
        else
            failed = !ManualBook::fromJSON(value).has_value();
        QVERIFY(failed);
    }

    void writingAndReadingBack()
    {
        ManualSection plain = sectionWithLinks("rf.x", {"https://example.org/a"});
        plain.bodyET = "Keha";
        plain.bodyEN = "Body";
        plain.related = {"rf.y", "rf.z"};
        const JSONValue written = plain.toJSON();
        QVERIFY(!written.member("appSection"));
        QCOMPARE(ManualSection::fromJSON(written).value(), plain);

        ManualSection onPage = plain;
        onPage.appSection = "rf";
        QCOMPARE(onPage.toJSON().member("appSection")->stringValue(), std::optional<QString>("rf"));
        QVERIFY(!(onPage == plain));

        const ManualBook book{"1", {ManualChapter{"rf", "RF", "RF", "antenna", {plain, onPage}}}};
        QCOMPARE(ManualBook::fromJSON(book.toJSON()).value(), book);
        QCOMPARE(qHash(ManualBook::fromJSON(book.toJSON()).value()), qHash(book));
    }

    void relatedOrderCounts()
    {
        ManualSection a = sectionWithLinks("rf.x", {});
        ManualSection b = a;
        a.related = {"rf.y", "rf.z"};
        b.related = {"rf.z", "rf.y"};
        QVERIFY(!(a == b));
    }
};

QTEST_GUILESS_MAIN(TestManualRecords)
#include "tst_manualrecords.moc"
