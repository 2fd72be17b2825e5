// The Qt dialogs behind the seam, driven the only way a real modal dialog can
// be: by a timer that acts on the modal window once it is open. Tools' tests
// never need this; they script the seam instead.
#include "common/ui/application_title.h"
#include "common/ui/file_dialog.h"
#include "common/ui/form_testing.h"
#include "common/ui/widget_interaction.h"
#include "testing/qt_printers.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using common::ui::FileDialog;
using common::ui::WidgetInteraction;

namespace {

// Runs `act` on the next modal window of type W once it is shown.
template <class W>
void whenModalOpens(std::function<void(W &)> act)
{
    // The timer has no parent and removes itself after its one match. Arm it before the call that
    // opens the dialog: that call blocks in its own event loop, and the timer acts from inside
    // that loop.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // A modal window of another type on top gives null here and the poll goes on, so a wait
        // for QMessageBox passes over an open QFileDialog. W = QDialog matches message, input and
        // file boxes alike.
        auto *modal = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        // Stopped before `act` runs, because `act` may itself enter an event loop, where a running
        // timer would fire a second time. deleteLater is needed since this code runs inside the
        // timer's own signal.
        poll->stop();
        poll->deleteLater();
        act(*modal);
    });
    poll->start(5);
}

// Clicks the button as a user would, which ends the box's exec(). The box must have been built
// with this button, as button() returns null for one it lacks.
void pressButton(QMessageBox &box, QMessageBox::StandardButton which)
{
    box.button(which)->click();
}

// The texts of a dialog's buttons, in the order of the layout.
QStringList buttonTexts(const QDialogButtonBox &buttons)
{
    QStringList texts;
    for (const QAbstractButton *button : buttons.buttons())
        texts << button->text();
    return texts;
}

} // namespace

// Both calls block until the handler has pressed OK, so `seen` is filled by the time they return
// and can be captured by reference. The error box differs from the message box only in its icon.
TEST(WidgetInteraction, MessageAndErrorBoxesShowTheTextUnderTheApplicationTitle)
{
    common::ui::setApplicationTitle(QStringLiteral("Structure of DB (Ostrel)"));
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon;
    };
    for (const bool error : {false, true}) {
        Seen seen{};
        whenModalOpens<QMessageBox>([&seen](QMessageBox &box) {
            seen = {box.windowTitle(), box.text(), box.icon()};
            pressButton(box, QMessageBox::Ok);
        });
        WidgetInteraction qtDialogs;
        if (error)
            qtDialogs.error(QStringLiteral("Unable to write to /x"));
        else
            qtDialogs.message(QStringLiteral("Нет соединения с Ostrel"));
        EXPECT_EQ(seen.title, QStringLiteral("Structure of DB (Ostrel)"));
        EXPECT_EQ(seen.text, error ? QStringLiteral("Unable to write to /x")
                                   : QStringLiteral("Нет соединения с Ostrel"));
        EXPECT_EQ(seen.icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
    }
}

// Each round arms a new handler and opens a new box. The expected answer is worked out from the
// button: Ok gives true, Cancel gives false.
TEST(WidgetInteraction, ConfirmationIsTrueOnlyForOk)
{
    for (const auto button : {QMessageBox::Ok, QMessageBox::Cancel}) {
        QString text;
        whenModalOpens<QMessageBox>([&text, button](QMessageBox &box) {
            text = box.text();
            pressButton(box, button);
        });
        EXPECT_EQ(WidgetInteraction().confirm(QStringLiteral("Удалить строку ?")), button == QMessageBox::Ok);
        EXPECT_EQ(text, QStringLiteral("Удалить строку ?"));
    }
}

// An OK on an empty field must give an optional that holds an empty string, while Cancel must give
// no value at all. Callers rely on that difference to tell "clear it" from "leave it".
TEST(WidgetInteraction, InputBoxTellsCancelFromAnEmptyAnswer)
{
    struct Case {
        const char *name;
        bool ok;
        QString typed;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"OK with a text", true, QStringLiteral("Иванов"), QStringLiteral("Иванов")},
        {"OK with nothing", true, QString(), QString()},
        {"Cancel", false, QStringLiteral("не то"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString title, label, start;
        whenModalOpens<QInputDialog>([&, c](QInputDialog &dialog) {
            title = dialog.windowTitle();
            label = dialog.labelText();
            start = dialog.textValue();
            // Typed in the Cancel case too, so that the test shows the text "не то" being dropped
            // and not returned.
            dialog.setTextValue(c.typed);
            c.ok ? dialog.accept() : dialog.reject();
        });
        EXPECT_EQ(WidgetInteraction().input(QStringLiteral("Наименование"), QStringLiteral("Новое значение"),
                                            QStringLiteral("Петров")),
                  c.expected);
        EXPECT_EQ(title, QStringLiteral("Наименование"));
        EXPECT_EQ(label, QStringLiteral("Новое значение"));
        EXPECT_EQ(start, QStringLiteral("Петров"));
    }
}

// The text has to fit within three quarters of the screen's width, since the input box widens its
// field no further than that for the text.
TEST(WidgetInteraction, InputBoxShowsALongPresentTextWhole)
{
    const QString present = QStringLiteral("Заработная плата за январь по ведомости бухгалтерии, с премией");
    bool whole = false;
    // `whole` starts as false, so a dialog without a QLineEdit fails the test as well. The
    // measuring has to happen here, while the dialog is open and laid out; after input() returns
    // it no longer exists.
    whenModalOpens<QInputDialog>([&whole](QInputDialog &dialog) {
        if (const auto *field = dialog.findChild<QLineEdit *>())
            whole = common::ui::showsWholeText(field);
        dialog.reject();
    });
    WidgetInteraction().input(QStringLiteral("Комментарий"), QStringLiteral("Введите новое значение"), present);
    EXPECT_TRUE(whole);
}

// A box is wider than its caption (which the title bar shows beside the
// window's buttons) and than its prompt, so that neither is cut off.
TEST(WidgetInteraction, BoxesAreAsWideAsTheirCaptionAndPrompt)
{
    const QString caption = QStringLiteral("Поиск элемента в дереве структуры конфигурации базы данных");
    // Measures in the font of the widget itself, so the comparison holds whatever font the test
    // machine gives its dialogs.
    const auto advance = [](const QWidget &w, const QString &text) {
        return QFontMetrics(w.font()).horizontalAdvance(text);
    };
    int boxWidth = 0;
    int captionAdvance = 0;
    common::ui::setApplicationTitle(caption);
    whenModalOpens<QMessageBox>([&](QMessageBox &box) {
        boxWidth = box.width();
        captionAdvance = advance(box, box.windowTitle());
        pressButton(box, QMessageBox::Ok);
    });
    // The message is kept very short so that its own length cannot widen the box; only the caption
    // can.
    WidgetInteraction().message(QStringLiteral("Нет"));
    EXPECT_GT(boxWidth, captionAdvance + 100);

    const QString prompt = QStringLiteral("Часть наименования, которую надо найти в дереве структуры");
    int promptAdvance = 0;
    // Overwrites boxWidth and captionAdvance from the message box. The start text is short here,
    // so the width has to come from the caption and the prompt.
    whenModalOpens<QInputDialog>([&](QInputDialog &dialog) {
        boxWidth = dialog.width();
        captionAdvance = advance(dialog, dialog.windowTitle());
        promptAdvance = advance(dialog, prompt);
        dialog.reject();
    });
    WidgetInteraction().input(caption, prompt, QStringLiteral("Иванов"));
    EXPECT_GT(boxWidth, captionAdvance + 100);
    EXPECT_GT(boxWidth, promptAdvance);
}

TEST(WidgetInteraction, SaveDialogOffersTheDeclaredFilterAndAddsTheDefaultExtension)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // filterIndex counts from 1: 2 offers the INI filter, and the handler's switch to the third
    // entry must come back as 3. The file name has no extension, which lets the default one be
    // added.
    FileDialog save{.kind = FileDialog::Kind::Save,
                    .filter = QStringLiteral("Тектовые файлы|*.txt|INI-файлы|*.ini|Все файлы|*.*"),
                    .filterIndex = 2,
                    .defaultExt = QStringLiteral("TXT"),
                    .initialDir = folder.path(),
                    .fileName = QStringLiteral("ole_Brevant_str"),
                    .overwritePrompt = true};
    QString offeredFilter, offeredDir;
    bool confirmsOverwrite = false;
    whenModalOpens<QFileDialog>([&](QFileDialog &dialog) {
        offeredFilter = dialog.selectedNameFilter();
        offeredDir = dialog.directory().absolutePath();
        confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        // The string has to equal the entry as the dialog lists it, description and pattern in
        // brackets, because the new index is found by looking that text up.
        dialog.selectNameFilter(QStringLiteral("Все файлы (*.*)"));
        static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept() is protected
    });
    ASSERT_TRUE(WidgetInteraction().chooseFile(save));
    EXPECT_EQ(offeredFilter, QStringLiteral("INI-файлы (*.ini)"));
    EXPECT_EQ(offeredDir, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(confirmsOverwrite);
    // The default extension is added in the case it was declared in, "TXT", even though the
    // filters are written in lower case.
    EXPECT_EQ(save.fileName, folder.filePath(QStringLiteral("ole_Brevant_str.TXT")));
    EXPECT_EQ(save.filterIndex, 3);
}

TEST(WidgetInteraction, CancelledOpenDialogLeavesTheDeclarationAsItWas)
{
    FileDialog open{.filter = QStringLiteral("Файлы Brevant.MD|Brevant.MD|Все файлы|*.*"),
                    .fileName = QStringLiteral("Brevant.MD"),
                    .fileMustExist = true};
    // The whole request is compared with this copy, so a change to any field that takes part in
    // its equality shows. chooseFile writes the name and the filter index back only after an
    // accepted choice.
    const FileDialog before = open;
    // Starts at a mode other than the expected one, so the check passes only if the handler has
    // seen the dialog.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    whenModalOpens<QFileDialog>([&mode](QFileDialog &dialog) {
        mode = dialog.fileMode();
        dialog.reject();
    });
    EXPECT_FALSE(WidgetInteraction().chooseFile(open));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(open, before);
}

// Runs through three windows: the file dialog is accepted with a file in a folder that does not
// exist, the refusal box is dismissed, and the file dialog that opens again is cancelled, which
// makes chooseFile return false.
TEST(WidgetInteraction, MissingFolderIsRefusedWhenThePathMustExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileDialog save{.kind = FileDialog::Kind::Save, .initialDir = folder.path(), .pathMustExist = true};
    const QString missing = folder.filePath(QStringLiteral("нет/файл.txt"));
    QString refusal;
    whenModalOpens<QFileDialog>([&](QFileDialog &dialog) {
        // Armed before accept(), because the refusal comes up only after this handler has returned
        // and chooseFile has looked at the folder.
        whenModalOpens<QMessageBox>([&](QMessageBox &box) {
            refusal = box.text();
            pressButton(box, QMessageBox::Ok);
            // Armed only now, after the first file dialog has been accepted; armed at the start,
            // it would act on that first showing. Without it the reopened dialog would wait for
            // ever.
            whenModalOpens<QFileDialog>([](QFileDialog &again) { again.reject(); });
        });
        dialog.selectFile(missing);
        static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept() is protected
    });
    EXPECT_FALSE(WidgetInteraction().chooseFile(save));
    // The refusal names the missing folder, not the file inside it.
    EXPECT_EQ(refusal, QStringLiteral("Путь не существует: ") + folder.filePath(QStringLiteral("нет")));
}

TEST(WidgetInteraction, ProgramDialogRunsModally)
{
    QDialog dialog;
    bool wasModal = false;
    whenModalOpens<QDialog>([&wasModal](QDialog &shown) {
        // Read while exec() is running, as exec() makes the dialog modal only for its own
        // duration.
        wasModal = shown.isModal();
        shown.accept();
    });
    EXPECT_EQ(WidgetInteraction().runModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasModal);
}

TEST(WidgetInteraction, StandardButtonsSpeakTheUsersLanguage)
{
    // `show` opens one box through the seam and blocks until it is closed; `buttons` holds the
    // texts expected on it, in any order.
    struct Case {
        const char *name;
        std::function<void()> show;
        QStringList buttons;
    };
    const Case cases[] = {
        {"message box", [] { WidgetInteraction().message(QStringLiteral("Записано")); }, {"OK"}},
        {"confirmation", [] { WidgetInteraction().confirm(QStringLiteral("Удалить строку ?")); },
         {"OK", "Отмена"}},
        {"input box",
         [] { WidgetInteraction().input(QStringLiteral("Проверка реквизита"), QStringLiteral("Идентификатор"), {}); },
         {"OK", "Отмена"}},
    };
    // Qt's Russian translation keeps "OK" as it is.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList seen;
        // Waits for a plain QDialog because the cases open both message boxes and input dialogs.
        // If no button box is found, `seen` stays empty and the comparison fails.
        whenModalOpens<QDialog>([&seen](QDialog &dialog) {
            const auto *buttons = dialog.findChild<QDialogButtonBox *>();
            if (buttons)
                seen = buttonTexts(*buttons);
            dialog.reject();
        });
        c.show();
        // The order of the buttons depends on the platform's style, so both lists are sorted and
        // only the texts are compared.
        seen.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(seen, expected);
    }
}
