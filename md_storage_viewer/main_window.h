// The viewer's window TForm1: the storage tree of a compound file, the text
// of the selected stream, a search by element name, and saving the text to
// a file or the clipboard. The file is opened only while a handler runs.
#pragma once

#include "common/ui/file_dialog.h"
#include "md_storage_viewer/storage_tree.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace md_storage_viewer {

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    const QString &CurrentFile() const { return m_currentFile; }

public slots:
    void Button1Click();
    void SpeedButton1Click();
    void TreeView1Change();
    void TreeView1Click();
    void N1Click();
    void Clipboard1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    // A click anywhere in the tree, on a node or beside the nodes, shows the
    // selected node again (TreeView1Click).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void FormCreate();
    bool FormCloseQuery();
    void AddStorageChildren(QTreeWidgetItem *node, const StorageNode &storage);
    void ShowSelectedStream();
    QStringList MemoLines() const;
    void CopyLinesToClipboard(const QStringList &lines);

    QWidget *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Clipboard1 = nullptr;
    common::ui::FileDialog OD1;
    common::ui::FileDialog SaveDialog1;

    QString m_currentFile;
    // Changes whenever the tree is refilled, so that a search that let
    // other handlers run stops instead of visiting nodes that are gone.
    int m_treeGeneration = 0;
    // Whether the pane holds lines: a stream of one line break shows one
    // empty line, which save and copy write, while an emptied pane has none;
    // the pane's document alone cannot tell the two apart.
    bool m_paneHasLines = false;
};

} // namespace md_storage_viewer
