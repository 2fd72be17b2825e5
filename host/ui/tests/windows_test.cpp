// The host's windows on the example base: the selection windows driven by
// their controls' names, the main window's message window and status line,
// and the chooser script.
#include "host/engine/base.h"
#include "host/ui/catalog_selection_window.h"
#include "host/ui/document_selection_window.h"
#include "host/ui/main_window.h"
#include "host/ui/message_list.h"
#include "host/ui/scripted_choice.h"
#include "host/ui/window_handler.h"
#include "testing/host_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <sqlite3.h>

using namespace host;

namespace {

// Opens the example base anew for each test and drives the host's windows over it without a
// person: controls are found by object name, clicked or keyed, and the listed rows or the chosen
// record are compared with literal data from that base. The windows are locals of the tests, so
// the base, held by the fixture, outlives them. Modal boxes need an answer prepared before the
// step that opens them. The last test uses no window and checks the queue of scripted choices
// alone.
class HostWindows : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        QString reason;
        base = engine::Base::open(testing_host::prepareHost().exampleBase, &reason);
        // A fatal failure here keeps the test body from running, so the bodies may dereference the
        // base without a check of their own.
        ASSERT_TRUE(base) << reason.toStdString();
    }
    // The result of the lookup is dereferenced at once, so the kind must exist in the base's
    // configuration.
    const config::CatalogDef &catalog(const char *kind) { return *base->configuration().catalog(QString::fromUtf8(kind)); }
    qint64 elementId(const char *kind, const char *code)
    {
        // The code must exist in the catalog, since front() needs at least one match; with several
        // matches the first one counts.
        return base->store().elementsByCode(QString::fromUtf8(kind), QString::fromUtf8(code), true).front().id;
    }
    std::shared_ptr<engine::Base> base;
};

// The texts of the items below `parent` (the top level for null): column 0,
// and column 1 after " ".
QStringList rows(const QTreeWidget *tree, const QTreeWidgetItem *parent = nullptr)
{
    QStringList lines;
    // Only direct children are counted, so rows of an expanded group do not turn up in the listing
    // of the level above it.
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *item = parent ? parent->child(i) : tree->topLevelItem(i);
        QStringList cells;
        // Every column goes in, so a list that gains a column, such as the owner's name, changes
        // the expected text: "4 | Минск" becomes "4 | Минск | Беларусь".
        for (int c = 0; c < tree->columnCount(); ++c)
            cells << item->text(c);
        lines << cells.join(u" | ");
    }
    return lines;
}

// Searches column 0 at every depth, collapsed branches included, but only among items the tree
// already holds. Null when nothing matches.
QTreeWidgetItem *itemWithCode(QTreeWidget *tree, const QString &code)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(code, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.front();
}

// A double click is a press and release, then a second press that Qt
// delivers as the double click.
void doubleClick(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // The rectangle is in viewport coordinates, which is why the events go to the viewport and not
    // to the tree. The item must be laid out in a shown tree, under expanded parents, to have a
    // place to click.
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Relies on the window holding a button box with an OK button; both selection windows are driven
// through it.
QPushButton *okButton(QDialog &window)
{
    return window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// A group can be opened but not taken: the OK button follows the current item, and only an element
// enables it.
TEST_F(HostWindows, CatalogWindowListsLevelsAndTakesOnlyElements)
{
    ui::CatalogSelectionWindow window(*base, catalog("ФизЛица"), 0, QStringLiteral("Выберите элемент справочника"));
    EXPECT_EQ(window.windowTitle(), u"Выберите элемент справочника");
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("Elements"));
    ASSERT_TRUE(tree);
    // ФизЛица lists its groups first.
    EXPECT_EQ(rows(tree), (QStringList{"100 | Сотрудники", "200 | Уволенные", "300 | Совместители",
                                       "1 | Иванов Иван Иванович", "6 | Морозов Дмитрий Олегович",
                                       "А7 | Смирнов Олег Павлович"}));

    // Code 100 belongs to a group, so making it current must leave OK disabled.
    QTreeWidgetItem *group = itemWithCode(tree, QStringLiteral("100"));
    tree->setCurrentItem(group);
    EXPECT_FALSE(okButton(window)->isEnabled());
    // The children are compared only after the expansion, because a level is read when its group
    // opens.
    group->setExpanded(true);
    EXPECT_EQ(rows(tree, group), (QStringList{"2 | Петрова Мария Сергеевна", "3 | Сидоров Пётр Алексеевич",
                                              "8 | Волкова Елена Викторовна", "10 | Новиков Сергей Андреевич"}));

    // Child 1 is the second row under group 100, the element with code 3 that the last check
    // expects.
    tree->setCurrentItem(group->child(1));
    ASSERT_TRUE(okButton(window)->isEnabled());
    okButton(window)->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_TRUE(window.chosen());
    EXPECT_EQ(window.chosen()->code, u"3");
}

// The same window class must order by the catalog's own setting, so this uses a catalog where
// groups do not come first.
TEST_F(HostWindows, CatalogWindowOrderFollowsTheGroupsFirstFlag)
{
    // Подразделения keeps groups and elements in code order.
    ui::CatalogSelectionWindow window(*base, catalog("Подразделения"), 0, QStringLiteral("Выберите элемент справочника"));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("Elements"));
    QTreeWidgetItem *management = itemWithCode(tree, QStringLiteral("4"));
    management->setExpanded(true);
    EXPECT_EQ(rows(tree, management), (QStringList{"5 | Бухгалтерия", "6 | Отделы"}));
    // Checked after the expansion to show that opening a group adds nothing to the top level.
    EXPECT_EQ(rows(tree), (QStringList{"1 | Производство", "4 | Управление"}));
}

// Both gestures must behave alike, so one scenario runs once with the key and once with the mouse.
TEST_F(HostWindows, CatalogWindowEnterAndDoubleClickOpenGroupsAndTakeElements)
{
    struct Case {
        const char *what;
        bool doubleClick;
    } cases[] = {{"Enter", false}, {"double click", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new window, because a choice ends the dialog and would carry over into
        // the next case.
        ui::CatalogSelectionWindow window(*base, catalog("ФизЛица"), 0, QStringLiteral("Выберите элемент справочника"));
        window.show();
        // The double click is aimed by position, so the window must be on screen and laid out
        // before any event is sent.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("Elements"));
        const auto activate = [&](QTreeWidgetItem *item) {
            // Enter acts on the current item, so the item is made current first; the mouse case
            // finds it by its rectangle instead.
            tree->setCurrentItem(item);
            if (c.doubleClick)
                doubleClick(tree, item);
            else
                QTest::keyClick(tree, Qt::Key_Return);
        };
        // Activating a group toggles it: the first time opens it, the second closes it, and
        // neither chooses anything or closes the window.
        QTreeWidgetItem *group = itemWithCode(tree, QStringLiteral("100"));
        activate(group);
        EXPECT_TRUE(group->isExpanded());
        activate(group);
        EXPECT_FALSE(group->isExpanded());
        EXPECT_FALSE(window.chosen());
        EXPECT_TRUE(window.isVisible());

        // Code 6 is a top-level element, reachable although the group has just been closed again;
        // activating it accepts the dialog.
        activate(itemWithCode(tree, QStringLiteral("6")));
        EXPECT_EQ(window.result(), QDialog::Accepted);
        ASSERT_TRUE(window.chosen());
        EXPECT_EQ(window.chosen()->code, u"6");
    }
}

// A level the base refuses to read ends the expansion with the host's
// warning box, and the window goes on; the error does not leave the handler.
TEST_F(HostWindows, AnErrorWhileReadingALevelShowsTheWarningAndTheWindowGoesOn)
{
    // This test damages the tables, so it works on a base of its own and not on the example base
    // the other tests read. The folder is what follows the first two characters of the returned
    // string.
    const QString folder = testing_host::freshBase().mid(2);
    QString reason;
    const std::shared_ptr<engine::Base> fresh = engine::Base::open(folder, &reason);
    ASSERT_TRUE(fresh) << reason.toStdString();
    ui::CatalogSelectionWindow window(*fresh, *fresh->configuration().catalog(QStringLiteral("ФизЛица")), 0,
                                      QStringLiteral("Выберите элемент справочника"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("Elements"));
    QTreeWidgetItem *group = itemWithCode(tree, QStringLiteral("100"));
    ASSERT_NE(group, nullptr);

    // Another writer takes the elements away under the window's feet.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(folder + QStringLiteral("/Data.db")).constData(), &other), SQLITE_OK);
    // The window has already read its top level, while the group's children are still unread, so
    // the next read to fail is the one the expansion starts.
    EXPECT_EQ(sqlite3_exec(other, "ALTER TABLE elements RENAME TO elements_gone", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    QStringList shown;
    QTimer answer;
    // The warning box runs its own event loop inside setExpanded, so only a timer firing within
    // that loop can answer it. The object name is checked so that no other box is accepted by
    // mistake, and each text is recorded before its box closes.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            box && box->objectName() == QString::fromLatin1(ui::kHandlerErrorBox)) {
            shown << box->text();
            box->accept();
        }
    });
    // Must start before the expansion, which does not return until the box has been answered.
    answer.start(10);
    EXPECT_NO_THROW(group->setExpanded(true));
    // Exactly one box: a single failed expansion must not warn twice.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(), QStringLiteral("Ошибка базы данных: в файле данных нарушена структура таблиц"));
    EXPECT_TRUE(window.isVisible());
    // 0 is also the value of QDialog::Rejected, so this check alone would not tell a cancelled
    // window from an open one; the visibility check before it does.
    EXPECT_EQ(window.result(), 0);

    // Memory running out in a handler is said in the host's words too.
    EXPECT_FALSE(ui::runWindowHandler(&window, [] { throw std::bad_alloc(); }));
    answer.stop();
    // The count goes from one to two, so the out-of-memory text came from a second box and is not
    // the first one read again.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.back(), QStringLiteral("Недостаточно памяти"));
}

// A title of one space and an empty title are both blank, and each falls back to a text built from
// the kind's name.
TEST_F(HostWindows, BlankTitlesNameTheKind)
{
    // The window is a temporary that lives to the end of the full expression, long enough for its
    // title to be read.
    EXPECT_EQ(ui::CatalogSelectionWindow(*base, catalog("ФизЛица"), 0, QStringLiteral(" ")).windowTitle(),
              u"Справочник ФизЛица");
    EXPECT_EQ(ui::DocumentSelectionWindow(*base, *base->configuration().document(QStringLiteral("ВыплатыФизЛицам")),
                                          QString())
                  .windowTitle(),
              u"Журнал документов ВыплатыФизЛицам");
}

TEST_F(HostWindows, CatalogWindowKeepsTheOwnerFilter)
{
    // Code 2 in the owner catalog is the country named in the label below; its id, not its code,
    // goes to the window.
    const qint64 belarus = elementId("СтраныМира", "2");
    ui::CatalogSelectionWindow window(*base, catalog("ГородаСтранМира"), belarus, QStringLiteral("Выберите элемент справочника"));
    // With one owner for the whole list the rows have two columns, and the owner is named once, in
    // the label.
    EXPECT_EQ(rows(window.findChild<QTreeWidget *>(QStringLiteral("Elements"))),
              (QStringList{"4 | Минск", "5 | Гомель"}));
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("OwnerLabel"))->text(), u"Владелец: Беларусь");
}

// Owner id 0 means no filter: elements of all owners are listed, each row gains the owner's name
// as a third column, and the label is not created at all.
TEST_F(HostWindows, CatalogWindowWithoutAnOwnerNamesEachElementsOwner)
{
    ui::CatalogSelectionWindow window(*base, catalog("ГородаСтранМира"), 0, QStringLiteral("Выберите элемент справочника"));
    EXPECT_EQ(rows(window.findChild<QTreeWidget *>(QStringLiteral("Elements"))),
              (QStringList{"1 | Москва | Россия", "2 | Санкт-Петербург | Россия", "3 | Новосибирск | Россия",
                           "4 | Минск | Беларусь", "5 | Гомель | Беларусь", "6 | Алматы | Казахстан"}));
    EXPECT_FALSE(window.findChild<QLabel *>(QStringLiteral("OwnerLabel")));
}

// A cancelled window must be told apart from one with a choice both by its result and by the empty
// chosen value.
TEST_F(HostWindows, CatalogWindowCancelledChoosesNothing)
{
    ui::CatalogSelectionWindow window(*base, catalog("ФизЛица"), 0, QStringLiteral("Выберите элемент справочника"));
    window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.chosen());
}

TEST_F(HostWindows, DocumentWindowListsNumberDateAndComment)
{
    ui::DocumentSelectionWindow window(*base, *base->configuration().document(QStringLiteral("ВыплатыФизЛицам")),
                                       QStringLiteral("Выберите документ"));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("Documents"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(rows(tree), (QStringList{"1 | 31.01.2024 | Заработная плата за январь",
                                       "2 | 29.02.2024 | Ведомость без строк", "4 | 31.03.2024 | Премия за квартал"}));
    // Rows count from 0, so row 2 is the third one, document number 4. The list has no number 3,
    // so a mix-up of row and number would show.
    tree->setCurrentItem(tree->topLevelItem(2));
    okButton(window)->click();
    ASSERT_TRUE(window.chosen());
    EXPECT_EQ(window.chosen()->number, u"4");
}

TEST_F(HostWindows, MainWindowMessagesAndStatusLine)
{
    ui::MainWindow window(base);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora - ") + QDir::toNativeSeparators(base->folder()));
    // Constructing the window does not show it, and the rest of this test works on it hidden.
    EXPECT_FALSE(window.isVisible());
    window.message(QStringLiteral("Первое \"сообщение\""), QString());
    window.message(QStringLiteral("  Второе\nв две строки"), QStringLiteral("!"));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("MessageWindow"));
    ASSERT_TRUE(list);
    EXPECT_EQ(window.messages(), (QStringList{"Первое \"сообщение\"", "  Второе\nв две строки"}));
    // An empty marker gives a row without an icon; "!" in the second message gives one.
    EXPECT_TRUE(list->item(0)->icon().isNull());
    EXPECT_FALSE(list->item(1)->icon().isNull());
    window.clear();
    EXPECT_TRUE(window.messages().isEmpty());
    // Under the fixture's script a warning does not wait for a person.
    window.warning(QStringLiteral("Внимание"), 0);
    // The list was cleared just before, so the warning must be its only entry.
    EXPECT_EQ(window.messages(), QStringList{"Внимание"});

    window.status(QStringLiteral("Готово"));
    EXPECT_EQ(window.statusText(), u"Готово");
    EXPECT_EQ(window.statusBar()->objectName(), u"StatusLine");
    // A menu's hint covers the text while the menu is open; it comes back.
    QStatusTipEvent hint(QStringLiteral("Подсказка")), noHint{QString()};
    // Sent directly to the window in place of a real menu: the first event carries a hint, the
    // second an empty text, which is how Qt ends a hint.
    QCoreApplication::sendEvent(&window, &hint);
    QCoreApplication::sendEvent(&window, &noHint);
    auto *text = window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), u"Готово");
    // The window was never shown, so isVisible() would be false whatever happened; isVisibleTo()
    // asks whether the label would show along with its window.
    EXPECT_TRUE(text->isVisibleTo(&window));
}

// The window keeps a generous history: past its limit the oldest tenth goes.
TEST_F(HostWindows, MessageWindowDropsTheOldestMessagesPastItsLimit)
{
    ui::MainWindow window(base);
    // Goes one message past the limit, because the message that exceeds it is the one that sets
    // off the trimming.
    for (int i = 1; i <= ui::MessageList::kMaxMessages + 1; ++i)
        window.message(QString::number(i), QString());
    const QStringList messages = window.messages();
    // With a limit of 100000, message 100001 makes the list drop 10000: 90001 remain, running from
    // "10001" to "100001".
    const int dropped = ui::MessageList::kMaxMessages / 10;
    ASSERT_EQ(messages.size(), ui::MessageList::kMaxMessages + 1 - dropped);
    EXPECT_EQ(messages.front(), QString::number(dropped + 1));
    EXPECT_EQ(messages.back(), QString::number(ui::MessageList::kMaxMessages + 1));
}

// Each message gets a row of its own, tall enough for its lines and wide
// enough for its longest one (a long message is scrolled to, not wrapped),
// whether it came before or after the window was shown, and after the
// window is made narrower.
TEST_F(HostWindows, MessageRowsHoldTheirTextWithoutOverlapping)
{
    using Messages = std::vector<std::pair<QString, QString>>;
    // The second case mixes what could upset row sizes: icons, a two-line text, and a text wider
    // than the window followed by a very short one.
    const std::pair<const char *, Messages> cases[] = {
        {"two short messages", {{"Привет, мир", ""}, {"6", ""}}},
        {"lines, markers and a long message",
         {{"Привет, мир", ""},
          {"Две\nстроки", "!"},
          {"Сообщение длиннее, чем окно сообщений в ширину, которое поэтому не переносится на следующую "
           "строку, а прокручивается вбок вместе со всем списком сообщений",
           "i"},
          {"6", ""}}},
    };
    for (const auto &[what, messages] : cases) {
        // Rows are measured when a message comes, so both orders are tried: messages into a hidden
        // window and messages into a shown one.
        for (const bool shownFirst : {false, true}) {
            SCOPED_TRACE(std::string(what) + (shownFirst ? ", shown first" : ", shown after the messages"));
            ui::MainWindow window(base);
            if (shownFirst)
                window.show();
            for (const auto &[text, marker] : messages)
                window.message(text, marker);
            window.show();
            auto *list = window.findChild<QListWidget *>(QStringLiteral("MessageWindow"));
            ASSERT_TRUE(list);
            const QFontMetrics metrics(list->font());
            // The narrower size comes second, so the rows already laid out at 720 are checked
            // again at 300 without new messages.
            for (const QSize size : {QSize(720, 480), QSize(300, 480)}) {
                SCOPED_TRACE(size.width());
                window.resize(size);
                // Lets the pending resize and layout happen before any rectangle is read.
                QCoreApplication::processEvents();
                for (int i = 0; i < list->count(); ++i) {
                    SCOPED_TRACE(list->item(i)->text().toStdString());
                    const QRect row = list->visualItemRect(list->item(i));
                    const QStringList lines = list->item(i)->text().split(u'\n');
                    // A lower bound, since a row may have padding: the two-line message needs at
                    // least twice the font height.
                    EXPECT_GE(row.height(), lines.size() * metrics.height());
                    for (const QString &line : lines)
                        EXPECT_GE(row.width(), metrics.horizontalAdvance(line));
                    if (i > 0) {
                        // QRect::bottom() is top + height - 1, so strictly greater allows rows
                        // that touch: a row 20 high at 0 has bottom 19, and the next may start at
                        // 20.
                        EXPECT_GT(row.top(), list->visualItemRect(list->item(i - 1)).bottom());
                    }
                }
            }
        }
    }
}

// The first menu of the bar holds the catalogs, one action for each of the six kinds, so any
// further action there, even a separator, would change the count.
TEST_F(HostWindows, MainWindowMenusNameTheKinds)
{
    ui::MainWindow window(base);
    const QList<QAction *> menus = window.menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    QStringList catalogs;
    for (const QAction *a : menus[0]->menu()->actions())
        catalogs << a->text();
    EXPECT_EQ(catalogs.size(), 6);
    EXPECT_TRUE(catalogs.contains(u"ФизЛица"));
}

TEST(ScriptedChoice, EntriesAreTakenInOrder)
{
    testing_host::prepareHost();
    // With the variable unset the call gives nullopt, which must stay distinct from the empty
    // entry that cancels a choice.
    qunsetenv(ui::kChoicesVariable);
    EXPECT_FALSE(ui::takeScriptedChoice());
    // Taken step by step: "2" with its blanks trimmed, leaving ";а7"; then an empty entry, leaving
    // "а7"; then "а7", leaving a set but empty variable.
    qputenv(ui::kChoicesVariable, " 2 ;;а7");
    EXPECT_EQ(ui::takeScriptedChoice(), u"2");
    EXPECT_EQ(ui::takeScriptedChoice(), u"");
    EXPECT_EQ(ui::takeScriptedChoice(), u"а7");
    // Used up: every further choice is cancelled.
    EXPECT_EQ(ui::takeScriptedChoice(), u"");
    EXPECT_EQ(ui::takeScriptedChoice(), u"");
    // Back to what the fixture leaves: no window ever waits for a person.
    testing_host::scriptHostChoices({});
}

} // namespace
