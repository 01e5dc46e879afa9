// The live parameter grid and the resource editor against a fake writer
// whose answers the test releases one by one.
#include "foundation/params/KnownOptions.h"
#include "foundation/params/ResourceWriter.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "ui/kit/controls/ChoicePicker.h"
#include "ui/kit/controls/ColorControl.h"
#include "ui/kit/controls/FieldControl.h"
#include "ui/kit/controls/LiveParamGrid.h"
#include "ui/kit/controls/ResourceEditor.h"
#include "ui/kit/controls/ValueSlider.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

/// Records every request; each waits until the test answers it (or at once
/// with autoStatus set).
class FakeWriter : public ResourceWriter
{
    Q_OBJECT
public:
    struct Request
    {
        QString method;
        QString path;
        JSONValue body;
    };
    QList<Request> requests;
    std::optional<int> autoStatus;
    /// Runs inside send() before an automatic answer, like an in-process station's events.
    std::function<void(const Request&)> beforeAnswer;

    QCoro::Task<std::optional<int>> send(QString method, QString path,
                                         std::optional<JSONValue> body) override;
    /// status < 0: refused (no answer).
    void answer(int id, int status)
    {
        Q_EMIT answered(id, status < 0 ? std::nullopt : std::optional<int>(status));
    }

Q_SIGNALS:
    void answered(int id, std::optional<int> status);
};

QCoro::Task<std::optional<int>> FakeWriter::send(QString method, QString path, std::optional<JSONValue> body)
{
    const int id = int(requests.size());
    requests.append({method, path, body.value_or(JSONValue())});
    if (autoStatus) {
        if (beforeAnswer)
            beforeAnswer(requests.last());
        co_return *autoStatus;
    }
    for (;;) {
        const auto answer = co_await qCoro(this, &FakeWriter::answered);
        if (std::get<0>(answer) == id)
            co_return std::get<1>(answer);
    }
}

JSONValue::Object object(const char* json)
{
    return *JSONValue::parse(QByteArray(json))->objectValue();
}

} // namespace

class TestParamGridAndEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en")); }

    void gridRowsFollowKeys()
    {
        FakeWriter writer;
        LiveParamGrid grid(&writer);
        grid.setRecord(QStringLiteral("/api/mts/paired/all/3"), object(R"({"a":1,"b":true,"c":"x"})"),
                       {QStringLiteral("c"), QStringLiteral("missing"), QStringLiteral("a")}, {});
        QCOMPARE(grid.rowKeys(), (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
    }

    void oneChangeIsOnePut()
    {
        FakeWriter writer;
        LiveParamGrid grid(&writer);
        const auto json = object(R"({"mtUid":7,"name":"Vox","muted":false,"gain":3})");
        grid.setRecord(QStringLiteral("/api/mts/paired/all/7"), json,
                       {QStringLiteral("muted"), QStringLiteral("gain")},
                       {QStringLiteral("mtUid"), QStringLiteral("type")});
        auto* toggle = qobject_cast<QCheckBox*>(grid.control(QStringLiteral("muted"))->editor());
        QVERIFY(toggle);
        toggle->setChecked(true);
        QCOMPARE(writer.requests.size(), 1);
        QCOMPARE(writer.requests[0].method, QStringLiteral("PUT"));
        QCOMPARE(writer.requests[0].path, QStringLiteral("/api/mts/paired/all/7"));
        QCOMPARE(writer.requests[0].body, JSONValue::object({{"mtUid", 7}, {"muted", true}}));
        QVERIFY(grid.isSpinning(QStringLiteral("muted")));

        // Setting the value the record holds sends nothing.
        grid.writes()->write(QStringLiteral("gain"), JSONValue(3));
        QCOMPARE(writer.requests.size(), 1);
        QVERIFY(!grid.isSpinning(QStringLiteral("gain")));

        // An error answer: the field shows the mirrored value again.
        writer.answer(0, 500);
        QTRY_VERIFY(!grid.isSpinning(QStringLiteral("muted")));
        QCOMPARE(toggle->isChecked(), false);
    }

    void writesOfOneKeyStayInOrder()
    {
        FakeWriter writer;
        LiveParamGrid grid(&writer);
        grid.setRecord(QStringLiteral("/p"), object(R"({"gain":0})"), {QStringLiteral("gain")}, {});
        auto* writes = grid.writes();
        writes->write(QStringLiteral("gain"), JSONValue(1));
        writes->write(QStringLiteral("gain"), JSONValue(2));
        writes->write(QStringLiteral("gain"), JSONValue(3));
        // Only the first is under way; the newest waits behind it.
        QCOMPARE(writer.requests.size(), 1);
        QCOMPARE(writes->value(QStringLiteral("gain")), JSONValue(3));
        writer.answer(0, 204);
        QTRY_COMPARE(writer.requests.size(), 2);
        QCOMPARE(writer.requests[1].body, JSONValue::object({{"gain", 3}}));
        QVERIFY(grid.isSpinning(QStringLiteral("gain")));
        // Back to the mirrored value while a write is under way is sent too.
        writes->write(QStringLiteral("gain"), JSONValue(0));
        writer.answer(1, 204);
        QTRY_COMPARE(writer.requests.size(), 3);
        QCOMPARE(writer.requests[2].body, JSONValue::object({{"gain", 0}}));
        writer.answer(2, 204);
        QTRY_VERIFY(!grid.isSpinning(QStringLiteral("gain")));
    }

    void acceptedValueStaysUntilTheMirrorAnswers()
    {
        FakeWriter writer;
        LiveParamGrid grid(&writer);
        const auto record = object(R"({"gain":0,"battery":80})");
        const QStringList keys{QStringLiteral("gain"), QStringLiteral("battery")};
        grid.setRecord(QStringLiteral("/p"), record, keys, {});
        const QString gain = QStringLiteral("gain");
        grid.writes()->write(gain, JSONValue(5));
        writer.answer(0, 204);
        QTRY_VERIFY(!grid.isSpinning(gain));
        // Answered, but the stream has not brought the value yet: never the old one.
        QCOMPARE(grid.control(gain)->value(), JSONValue(5));
        grid.setRecord(QStringLiteral("/p"), record, keys, {});
        QCOMPARE(grid.control(gain)->value(), JSONValue(5));
        // The station's account, whatever it is, wins once the record changes.
        grid.setRecord(QStringLiteral("/p"), object(R"({"gain":4,"battery":80})"), keys, {});
        QCOMPARE(grid.control(gain)->value(), JSONValue(4));

        // A refused write shows the mirror at once.
        grid.writes()->write(gain, JSONValue(9));
        writer.answer(1, 409);
        QTRY_VERIFY(!grid.isSpinning(gain));
        QCOMPARE(grid.control(gain)->value(), JSONValue(4));
    }

    void synchronousAnswerRebuildsUnderTheEdit()
    {
        // An in-process station answers inside the editor's own signal and
        // its event changes the record: the rows and the editor are rebuilt
        // while the old ones are still on the stack.
        FakeWriter writer;
        writer.autoStatus = 204;
        LiveParamGrid grid(&writer);
        const QStringList keys{QStringLiteral("muted"), QStringLiteral("gain")};
        writer.beforeAnswer = [&grid, &keys](const FakeWriter::Request& r) {
            JSONValue::Object next = *r.body.objectValue();
            next.insert(QStringLiteral("gain"), JSONValue(QStringLiteral("high")));
            grid.setRecord(QStringLiteral("/p"), next, keys, {});
        };
        grid.setRecord(QStringLiteral("/p"), object(R"({"muted":false})"), keys, {});
        QPointer<FieldControl> oldControl = grid.control(QStringLiteral("muted"));
        auto* toggle = qobject_cast<QCheckBox*>(oldControl->editor());
        QVERIFY(toggle);
        QPointer<QCheckBox> oldToggle(toggle);
        toggle->setChecked(true);

        QCOMPARE(grid.rowKeys(), keys);
        FieldControl* muted = grid.control(QStringLiteral("muted"));
        QVERIFY(muted != oldControl);
        QCOMPARE(muted->value(), JSONValue(true));
        QCOMPARE(grid.control(QStringLiteral("gain"))->value(), JSONValue(QStringLiteral("high")));
        QVERIFY(oldControl && oldControl->isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!oldControl);
        QVERIFY(!oldToggle);

        // The same inside one control: its editor kind changes under its signal.
        FieldControl field(QStringLiteral("x"));
        field.setData(JSONValue(false), false, {});
        QPointer<QWidget> oldEditor = field.editor();
        connect(&field, &FieldControl::edited, &field,
                [&field](const JSONValue&) { field.setData(JSONValue(QStringLiteral("text")), false, {}); });
        qobject_cast<QCheckBox*>(field.editor())->setChecked(true);
        QVERIFY(field.editor() != oldEditor);
        QVERIFY(oldEditor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!oldEditor);
        QCOMPARE(field.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }

    void fieldControlsRead()
    {
        // Without a spec: a number gets the number field and a colour key the colour control.
        FieldControl color(QStringLiteral("ledColor"));
        color.setData(JSONValue("#ff0000"), false, {});
        QCOMPARE(color.control(), FieldControlLogic::Control::color);
        QSignalSpy edits(&color, &FieldControl::edited);
        static_cast<ColorControl*>(color.editor())->pick(Qt::red);
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits[0][0].value<JSONValue>(), JSONValue("#FF0000"));

        FieldControl number(QStringLiteral("someNumber"));
        number.setData(JSONValue(2), false, {});
        auto* edit = qobject_cast<QLineEdit*>(number.editor());
        QVERIFY(edit);
        edit->setLocale(QLocale(QLocale::Estonian));
        QSignalSpy numberEdits(&number, &FieldControl::edited);
        edit->setText(QStringLiteral("1,5"));
        Q_EMIT edit->editingFinished();
        QCOMPARE(numberEdits.size(), 1);
        QCOMPARE(numberEdits[0][0].value<JSONValue>(), JSONValue(1.5));
        edit->setText(QStringLiteral("abc"));
        Q_EMIT edit->editingFinished();
        QCOMPARE(numberEdits.size(), 1);

        FieldControl readOnly(QStringLiteral("flag"));
        readOnly.setData(JSONValue(true), true, {});
        QCOMPARE(qobject_cast<QLabel*>(readOnly.editor())->text(), QStringLiteral("jah"));
    }

    void choiceOutsideTheList()
    {
        ChoicePicker picker({{QStringLiteral("one"), JSONValue(1)}, {QStringLiteral("two"), JSONValue(2)}});
        picker.setValue(JSONValue(7));
        QCOMPARE(picker.count(), 3);
        QCOMPARE(picker.itemText(2), QStringLiteral("7"));
        QCOMPARE(picker.currentIndex(), 2);
        QCOMPARE(picker.toolTip(), QStringLiteral("Currently: 7 – click to choose"));
        QSignalSpy chosen(&picker, &ChoicePicker::chosen);
        Q_EMIT picker.activated(1);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<JSONValue>(), JSONValue(2));
        QCOMPARE(picker.count(), 2);
        picker.setValue(JSONValue());
        QCOMPARE(picker.count(), 2);
    }

    void editorGroupsAndHiddenIdentity()
    {
        FakeWriter writer;
        ResourceEditor editor(&writer);
        editor.setResource(QStringLiteral("/api/audio/inputs/1"), object(R"({"b":1,"A":2,"a":3})"));
        QCOMPARE(editor.boxTitles(), QStringList{QStringLiteral("Settings")});
        QCOMPARE(editor.model()->groupedKeys().at(0).keys,
                 (QStringList{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b")}));

        QList<ResourceEditorModel::Group> groups{
            {QStringLiteral("First"), [](const QString& k) { return k.startsWith(u'a'); }},
            {QStringLiteral("Second"), [](const QString& k) { return k.startsWith(u'a') || k == u'b'; }},
            {QStringLiteral("Empty"), [](const QString&) { return false; }}};
        editor.setResource(QStringLiteral("/api/audio/inputs/1"), object(R"({"b":1,"A":2,"a":3,"id":9})"), {},
                           {QStringLiteral("id")}, groups, {QStringLiteral("id")});
        QCOMPARE(editor.boxTitles(),
                 (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Info")}));
        QCOMPARE(editor.model()->groupedKeys().at(1).keys, QStringList{QStringLiteral("b")});
        QVERIFY(!editor.control(QStringLiteral("id")));
        editor.model()->setValue(QStringLiteral("b"), JSONValue(5));
        QCOMPARE(editor.model()->saveBody(), JSONValue::object({{"id", 9}, {"b", 5}}));
    }

    void editorEditsCountAndSave()
    {
        FakeWriter writer;
        ResourceEditor editor(&writer);
        editor.setResource(QStringLiteral("/api/audio/outputs/2"),
                           object(R"({"id":2,"x":1,"y":true,"z":"t"})"), {}, {QStringLiteral("id")});
        QVERIFY(!editor.saveButton()->isEnabled());
        QVERIFY(!editor.discardButton()->isEnabled());
        auto* toggle = qobject_cast<QCheckBox*>(editor.control(QStringLiteral("y"))->editor());
        toggle->setChecked(false);
        QVERIFY(editor.isMarked(QStringLiteral("y")));
        QCOMPARE(editor.countLabel()->text(), QStringLiteral("1 unsaved changes"));
        QVERIFY(editor.saveButton()->isEnabled());
        toggle->setChecked(true); // back to the stored value
        QVERIFY(!editor.isMarked(QStringLiteral("y")));
        QCOMPARE(editor.countLabel()->text(), QString());
        QVERIFY(!editor.saveButton()->isEnabled());
        QCOMPARE(writer.requests.size(), 0);

        toggle->setChecked(false);
        editor.model()->setValue(QStringLiteral("z"), JSONValue("u"));
        editor.saveButton()->click();
        QCOMPARE(writer.requests.size(), 1);
        QCOMPARE(writer.requests[0].body, JSONValue::object({{"id", 2}, {"y", false}, {"z", "u"}}));
        QVERIFY(!editor.saveButton()->isEnabled());
        QVERIFY(!editor.discardButton()->isEnabled());
        writer.answer(0, 500);
        QTRY_VERIFY(editor.saveButton()->isEnabled());
        QCOMPARE(editor.model()->editCount(), 2);
        QVERIFY(editor.discardButton()->isEnabled());

        writer.autoStatus = std::nullopt;
        editor.saveButton()->click();
        writer.answer(1, -1); // refused by the store
        QTRY_VERIFY(!editor.model()->isSaving());
        QCOMPARE(editor.model()->editCount(), 2);

        editor.saveButton()->click();
        writer.answer(2, 204);
        QTRY_COMPARE(editor.model()->editCount(), 0);
        QVERIFY(!editor.isMarked(QStringLiteral("y")));
    }

    void editorPathChangeAndDiscard()
    {
        FakeWriter writer;
        ResourceEditor editor(&writer);
        editor.setResource(QStringLiteral("/a"), object(R"({"x":1})"));
        editor.model()->setValue(QStringLiteral("x"), JSONValue(2));
        editor.setResource(QStringLiteral("/a"), object(R"({"x":4})")); // newer stored value
        QCOMPARE(editor.model()->value(QStringLiteral("x")), JSONValue(2));
        editor.discardButton()->click();
        QCOMPARE(editor.model()->value(QStringLiteral("x")), JSONValue(4));
        editor.model()->setValue(QStringLiteral("x"), JSONValue(5));
        editor.setResource(QStringLiteral("/b"), object(R"({"x":4})"));
        QCOMPARE(editor.model()->editCount(), 0);
    }

private:
    TestProfile m_profile;
};

QTEST_MAIN(TestParamGridAndEditor)
#include "tst_paramgridandeditor.moc"
