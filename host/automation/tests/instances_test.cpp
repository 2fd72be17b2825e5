// Several host instances in one process, as the synchroniser has them: two
// application objects on the two example bases, each with its own data and
// main window, and two on one base, each seeing what the other wrote,
// neither taking the number of a document the other wrote first nor writing
// back a copy of a document or element the other has written since.
#include "host_calls.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

using namespace host_test;
using common::CallMember;
using common::HostValue;
using common::PutMember;
using common::ValueInt;
using common::ValueText;

namespace {

// Fixture for tests that hold two hosts at once. It keeps no host of its own: each helper that
// reads or writes a base takes the host as an argument, so a call always shows which instance it
// goes through.
class Instances : public testing_host::HostTest {
protected:
    // Creates a catalog object on each call, so two callers on one host do not share a position or
    // unsaved changes.
    static HostValue persons(const HostValue &host)
    {
        return CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.ФизЛица"));
    }
    // The name of the person with this code, read through a new catalog object.
    static QString nameOf(const HostValue &host, const QString &code)
    {
        // The lookup goes through an object of its own, so the answer does not depend on where the
        // test's other catalog objects stand.
        const HostValue c = persons(host);
        // A result of zero or less means that no element has the code. The marker text returned
        // then lets a table of cases expect absence in the same way as a name.
        if (ValueInt(CallMember(c, QStringLiteral("НайтиПоКоду"), code, 0)) <= 0)
            return QStringLiteral("(нет)");
        return ValueText(CallMember(c, QStringLiteral("Наименование")));
    }
    static void addPerson(const HostValue &host, const QString &code, const QString &name)
    {
        // The order matters: the new element is begun first, then filled, and the write comes last
        // so that it carries both the code and the name.
        const HostValue c = persons(host);
        CallMember(c, QStringLiteral("Новый"));
        PutMember(c, QStringLiteral("Код"), code);
        PutMember(c, QStringLiteral("Наименование"), name);
        CallMember(c, QStringLiteral("Записать"));
    }
    static QStringList hostCaptions()
    {
        // Finds the live hosts by their main windows. A host that was released must have lost its
        // window to drop out of this list, and two hosts on one base give two equal entries, since
        // duplicates are kept.
        QStringList captions;
        // Menus, dialogs and popups can be top-level widgets too, so both the window class and the
        // start of the title are checked.
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<const QMainWindow *>(w) && w->windowTitle().startsWith(u"Velmora"))
                captions << w->windowTitle();
        // Qt promises no order for top-level widgets, so the list is sorted before it is compared.
        // A test that expects two captions must list them in sorted order as well.
        captions.sort();
        return captions;
    }
    // Drops the two characters in front of the folder. What is left must be the folder alone,
    // because it is compared with the end of a window caption.
    static QString folderOf(const QString &commandLine) { return commandLine.mid(2); }
};

// Interleaves the work on two bases, then releases one host and reads both, so that any state
// shared by the instances would show as a value from the wrong base.
TEST_F(Instances, TwoBasesInOneProcessKeepTheirOwnData)
{
    const QString referenceLine = testing_host::freshBase();
    const QString targetLine = testing_host::freshTargetBase();
    HostValue reference = connect(referenceLine);
    HostValue target = connect(targetLine);
    // The reference is listed first, so the comparison relies on its folder sorting before the
    // target's folder.
    EXPECT_EQ(hostCaptions(), (QStringList{QStringLiteral("Velmora - ") + folderOf(referenceLine),
                                           QStringLiteral("Velmora - ") + folderOf(targetLine)}));

    // Both catalog objects stand on code 3; writes go in turn to each base.
    HostValue inReference = persons(reference);
    HostValue inTarget = persons(target);
    // The code is given as a number here and as text in nameOf; both forms find the same element.
    CallMember(inReference, QStringLiteral("НайтиПоКоду"), 3, 0);
    CallMember(inTarget, QStringLiteral("НайтиПоКоду"), 3, 0);
    // Both names are set before either is written. If the two objects shared one edit buffer, the
    // name set second would end up in both bases.
    PutMember(inTarget, QStringLiteral("Наименование"), QStringLiteral("Сидоров (копия)"));
    PutMember(inReference, QStringLiteral("Наименование"), QStringLiteral("Сидоров (эталон)"));
    CallMember(inTarget, QStringLiteral("Записать"));
    CallMember(inReference, QStringLiteral("Записать"));
    addPerson(reference, QStringLiteral("20"), QStringLiteral("Только в эталоне"));
    addPerson(target, QStringLiteral("21"), QStringLiteral("Только в копии"));

    // Releasing one host leaves the other and its objects working.
    inReference = HostValue();
    // The catalog object was let go just before, so the test holds nothing of the reference host
    // once this assignment is done.
    reference = HostValue();
    // The window has to be gone by the time the assignment returns; the test does not wait for it.
    EXPECT_EQ(hostCaptions(), QStringList{QStringLiteral("Velmora - ") + folderOf(targetLine)});
    EXPECT_EQ(ValueText(CallMember(inTarget, QStringLiteral("Наименование"))), u"Сидоров (копия)");

    // Each base, opened again, holds its own writes and none of the other's.
    reference = connect(referenceLine);
    // Only the reference was connected again. The target is still the host opened at the start,
    // read through new catalog objects by nameOf.
    struct Case {
        const char *what;
        // A reference to the local variable, not another handle, so the rows must not outlive the
        // two hosts.
        const HostValue &host;
        QString code;
        QString name;
    } cases[] = {
        {"reference: renamed", reference, "3", "Сидоров (эталон)"},
        {"reference: added", reference, "20", "Только в эталоне"},
        {"reference: not the target's", reference, "21", "(нет)"},
        {"target: renamed", target, "3", "Сидоров (копия)"},
        {"target: added", target, "21", "Только в копии"},
        {"target: not the reference's", target, "20", "(нет)"},
    };
    // Codes 20 and 21 were each added to one base only. Looking up each code in both bases checks
    // that the write arrived and that it did not leak.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nameOf(c.host, c.code), c.name);
    }
}

// Covers two kinds of data written by one instance and read by the other: plain fields of an
// element, and a dated value written through the periodic object.
TEST_F(Instances, OneBaseTwiceInOneProcessSeesTheOthersWrites)
{
    const QString line = testing_host::freshBase();
    const HostValue first = connect(line);
    const HostValue second = connect(line);
    // Both windows show the same folder, so their captions are equal and only the count tells that
    // there are two.
    EXPECT_EQ(hostCaptions().size(), 2);

    // A catalog object made before the other instance's write reads it when
    // it stands on the element again.
    const HostValue reader = persons(second);
    // The reader stands on the element before the write, so it has had the chance to keep the old
    // name and address.
    CallMember(reader, QStringLiteral("НайтиПоКоду"), 2, 0);
    const HostValue writer = persons(first);
    CallMember(writer, QStringLiteral("НайтиПоКоду"), 2, 0);
    PutMember(writer, QStringLiteral("Наименование"), QStringLiteral("Петрова-Иванова Мария Сергеевна"));
    CallMember(writer, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ДомашнийАдрес"), QStringLiteral("г. Гомель"));
    CallMember(writer, QStringLiteral("Записать"));
    // Finding the same code again is the step that must bring in the new data, even though the
    // object already stands on that element.
    CallMember(reader, QStringLiteral("НайтиПоКоду"), 2, 0);
    EXPECT_EQ(ValueText(CallMember(reader, QStringLiteral("Наименование"))), u"Петрова-Иванова Мария Сергеевна");
    EXPECT_EQ(ValueText(CallMember(reader, QStringLiteral("ДомашнийАдрес"))), u"г. Гомель");

    // A dated value written through one is the present value for the other.
    HostValue person = CallMember(reader, QStringLiteral("ТекущийЭлемент"));
    const HostValue periodic = CallMember(second, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
    // An assertion that ends the test, because an unbound periodic object refuses the writes that
    // follow.
    ASSERT_EQ(ValueInt(CallMember(periodic, QStringLiteral("ИспользоватьОбъект"), QStringLiteral("Должность"),
                                  common::ByRef(person))), 1);
    PutMember(periodic, QStringLiteral("ДатаЗнач"), QStringLiteral("01.01.2021"));
    PutMember(periodic, QStringLiteral("Значение"), QStringLiteral("Главный бухгалтер"));
    CallMember(periodic, QStringLiteral("Записать"));
    // The value is dated 01.01.2021 and the object is set to 01.06.2021. The value in force on a
    // date is the latest one set by then, so the January value is expected in June.
    CallMember(writer, QStringLiteral("ИспользоватьДату"), QStringLiteral("01.06.2021"), 1);
    EXPECT_EQ(ValueText(CallMember(writer, QStringLiteral("Должность"))), u"Главный бухгалтер");
}

// Shows that a number offered to a new document is not reserved, and that a number set by the
// caller is treated differently from an offered one.
TEST_F(Instances, NewDocumentsOfTwoWritersGetTheirOwnNumbers)
{
    const QString line = testing_host::freshBase();
    const HostValue first = connect(line);
    const HostValue second = connect(line);
    const auto newPayment = [](const HostValue &host) {
        HostValue d = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Документ.ВыплатыФизЛицам"));
        CallMember(d, QStringLiteral("Новый"));
        return d;
    };
    // Both are offered the next free number; the one who writes later gets
    // the number after it rather than a refusal.
    const HostValue a = newPayment(first);
    const HostValue b = newPayment(second);
    // Neither document is written yet, so both instances work out the same next number, 5.
    EXPECT_EQ(textOf(a, {{"НомерДок"}}), u"5");
    EXPECT_EQ(textOf(b, {{"НомерДок"}}), u"5");
    CallMember(a, QStringLiteral("УстановитьАтрибут"), QStringLiteral("Комментарий"), QStringLiteral("первый"));
    CallMember(b, QStringLiteral("УстановитьАтрибут"), QStringLiteral("Комментарий"), QStringLiteral("второй"));
    CallMember(a, QStringLiteral("Записать"));
    // By now the first document has taken 5. The second still carries 5 as an offered number, so
    // the write moves it on to 6 and the object shows the new number.
    CallMember(b, QStringLiteral("Записать"));
    EXPECT_EQ(textOf(b, {{"НомерДок"}}), u"6");
    // One object of the first host looks up both documents, so number 6 is also a check that the
    // second host's write is seen here.
    const HostValue found = CallMember(first, QStringLiteral("CreateObject"), QStringLiteral("Документ.ВыплатыФизЛицам"));
    for (const auto &[number, comment] : {std::pair{5, "первый"}, std::pair{6, "второй"}}) {
        // Stops the test when the document is not found, since the comment would then be read from
        // an object that stands on nothing.
        ASSERT_EQ(ValueInt(CallMember(found, QStringLiteral("НайтиПоНомеру"), number, "", "")), 1);
        EXPECT_EQ(textOf(found, {{"ПолучитьАтрибут", {"Комментарий"}}}), QString::fromUtf8(comment));
    }
    // A number the caller gave is kept, and a taken one is refused.
    const HostValue c = newPayment(second);
    // Setting the number makes it the caller's choice. The write must then fail on the taken 6,
    // where the document above was quietly moved from 5 to 6.
    common::PutMember(c, QStringLiteral("НомерДок"), QStringLiteral("6"));
    EXPECT_EQ(errorOf([&] { CallMember(c, QStringLiteral("Записать")); }),
              u"Документ ВыплатыФизЛицам с номером 6 уже есть");
}

// A document is guarded as a whole: one write by another object makes an older copy unwritable,
// even when the two changed different parts of it.
TEST_F(Instances, ADocumentCopyOvertakenByAnotherWriterIsNotWrittenBack)
{
    const QString line = testing_host::freshBase();
    const HostValue first = connect(line);
    const HostValue second = connect(line);
    // Each call reads document 1 into a new object, so it serves both for making the competing
    // copies and for checking what is stored.
    const auto payment = [](const HostValue &host) {
        HostValue d = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Документ.ВыплатыФизЛицам"));
        EXPECT_EQ(ValueInt(CallMember(d, QStringLiteral("НайтиПоНомеру"), 1, "", "")), 1);
        return d;
    };
    const HostValue mine = payment(first);
    // Both copies must be read before the first write below; otherwise neither would be out of
    // date.
    const HostValue theirs = payment(second);
    CallMember(theirs, QStringLiteral("НоваяСтрока"));
    CallMember(theirs, QStringLiteral("УстановитьАтрибут"), QStringLiteral("СуммаНачислено"), QStringLiteral("100"));
    CallMember(theirs, QStringLiteral("Записать"));
    // The same object writes again as often as it likes.
    CallMember(theirs, QStringLiteral("УстановитьАтрибут"), QStringLiteral("СуммаНачислено"), QStringLiteral("200"));
    // After its own write an object has to count as up to date. If it still compared with the
    // state it first read, this second write would be refused.
    CallMember(theirs, QStringLiteral("Записать"));

    // The other copy still has three lines: writing it would drop the fourth.
    CallMember(mine, QStringLiteral("УстановитьАтрибут"), QStringLiteral("Комментарий"), QStringLiteral("Исправлено"));
    EXPECT_EQ(errorOf([&] { CallMember(mine, QStringLiteral("Записать")); }),
              u"Документ ВыплатыФизЛицам номер 1 записан другим пользователем после того, как был прочитан: "
              u"прочитайте его снова");
    // The refusal must leave the base untouched: four lines from the other writer and the old
    // comment. New objects are read, because the refused copy still holds its own changes.
    EXPECT_EQ(intOf(payment(first), {{"КоличествоСтрок"}}), 4);
    EXPECT_EQ(textOf(payment(first), {{"ПолучитьАтрибут", {"Комментарий"}}}), u"Заработная плата за январь");

    // Read again, it writes.
    CallMember(mine, QStringLiteral("НайтиПоНомеру"), 1, "", "");
    // The search loaded the stored document in place of the refused copy, so the comment is set
    // once more before writing.
    CallMember(mine, QStringLiteral("УстановитьАтрибут"), QStringLiteral("Комментарий"), QStringLiteral("Исправлено"));
    CallMember(mine, QStringLiteral("Записать"));
    const HostValue again = payment(second);
    EXPECT_EQ(intOf(again, {{"КоличествоСтрок"}}), 4);
    EXPECT_EQ(textOf(again, {{"ПолучитьАтрибут", {"Комментарий"}}}), u"Исправлено");
}

// Unlike documents, catalog elements accept writes from two older copies as long as they changed
// different fields.
TEST_F(Instances, AnElementKeepsWhatEachWriterChanged)
{
    const QString line = testing_host::freshBase();
    const HostValue first = connect(line);
    const HostValue second = connect(line);
    const HostValue renaming = persons(first);
    const HostValue moving = persons(second);
    CallMember(renaming, QStringLiteral("НайтиПоКоду"), 3, 0);
    CallMember(moving, QStringLiteral("НайтиПоКоду"), 3, 0);
    PutMember(renaming, QStringLiteral("Наименование"), QStringLiteral("Сидоров Пётр (переименован)"));
    CallMember(renaming, QStringLiteral("Записать"));
    // The second writer read the element before the rename and changes only its parent.
    PutMember(moving, QStringLiteral("Родитель"), QString());
    // This copy still has the name from before the rename. The write must store the changed parent
    // only, or the old name would come back.
    CallMember(moving, QStringLiteral("Записать"));

    const HostValue again = persons(first);
    CallMember(again, QStringLiteral("НайтиПоКоду"), 3, 0);
    EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("Наименование"))), u"Сидоров Пётр (переименован)");
    // The parent is checked through its own selected flag, which is 0 when the element has no
    // parent.
    EXPECT_EQ(intOf(again, {{"Родитель"}, {"Выбран"}}), 0);
}

// The counterpart of the test before it: here both writers change the same field, so the later
// write is refused instead of merged.
TEST_F(Instances, AnElementFieldOvertakenByAnotherWriterIsNotWrittenBack)
{
    const QString line = testing_host::freshBase();
    const HostValue first = connect(line);
    const HostValue second = connect(line);
    const HostValue mine = persons(first);
    const HostValue theirs = persons(second);
    // The braces copy the handles, not the catalog objects, so the calls position the very objects
    // used below.
    for (const HostValue &c : {mine, theirs}) {
        CallMember(c, QStringLiteral("НайтиПоКоду"), 2, 0);
        // Reads the address in both objects before either changes it, so that each has seen the
        // old value.
        CallMember(c, QStringLiteral("ПолучитьАтрибут"), QStringLiteral("ДомашнийАдрес"));
    }
    CallMember(theirs, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ДомашнийАдрес"), QStringLiteral("г. Гомель"));
    CallMember(theirs, QStringLiteral("Записать"));

    CallMember(mine, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ДомашнийАдрес"), QStringLiteral("г. Брест"));
    // The address was changed to one city by the other writer and to another here. Neither can be
    // kept without losing the other, so the error asks for a new read.
    EXPECT_EQ(errorOf([&] { CallMember(mine, QStringLiteral("Записать")); }),
              u"Элемент справочника ФизЛица с кодом 2 записан другим пользователем после того, как был прочитан: "
              u"прочитайте его снова");
    const HostValue again = persons(first);
    CallMember(again, QStringLiteral("НайтиПоКоду"), 2, 0);
    EXPECT_EQ(textOf(again, {{"ПолучитьАтрибут", {"ДомашнийАдрес"}}}), u"г. Гомель");

    // Read again, it writes.
    CallMember(mine, QStringLiteral("НайтиПоКоду"), 2, 0);
    CallMember(mine, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ДомашнийАдрес"), QStringLiteral("г. Брест"));
    CallMember(mine, QStringLiteral("Записать"));
    // This object last read the other writer's address, so it has to find the element again before
    // it can show the new one.
    CallMember(again, QStringLiteral("НайтиПоКоду"), 2, 0);
    EXPECT_EQ(textOf(again, {{"ПолучитьАтрибут", {"ДомашнийАдрес"}}}), u"г. Брест");
}

} // namespace
