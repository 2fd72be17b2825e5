// A structure_reader window on the offscreen platform with a scratch program
// folder, driven by its control names; prompts go through a script.
#pragma once

#include "structure_reader/main_window.h"
#include "structure_reader/structure_tree_model.h"
#include "structure_reader/view_file_text_dialog.h"

#include "common/text/files.h"
#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"
#include "file_bytes.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace structure_reader::testing {

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
    {
        m_previousFolder = common::ProgramFolder();
        common::SetProgramFolder(m_dir.path() + u'/');
    }

    ~WindowFixture() override
    {
        m_form.reset();
        common::SetProgramFolder(m_previousFolder);
    }

    // Creates and shows the window and runs its first timer tick.
    void Start()
    {
        m_form = std::make_unique<TForm1>();
        m_form->setViewDialog(&m_view);
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        Tick();
    }

    // One tick of the window's timer: its timeout signal, through the
    // handler's connection, so that an error the tick raises reaches the
    // error box.
    void Tick()
    {
        QMetaObject::invokeMethod(Control<QTimer>("Timer1"), "timeout", Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }

    template <class Widget = QWidget>
    Widget *Control(const char *name) const
    {
        return common::ui::formControl<Widget>(*m_form, name);
    }

    void Click(const char *name) { common::ui::clickControl(*m_form, name); }

    QString Text(const char *name) const { return Control<QLabel>(name)->text(); }

    QTreeView *Tree() const { return Control<QTreeView>("ListStr"); }
    const StructureTree &ShownTree() const
    {
        return static_cast<const StructureTreeModel *>(Tree()->model())->tree();
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    common::ui::ScriptedInteraction m_script;
    TDlg_ViewFileText m_view;
    std::unique_ptr<TForm1> m_form;

private:
    QString m_previousFolder;
};

} // namespace structure_reader::testing
