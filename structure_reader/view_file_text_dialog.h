// The dialog that shows a text file, read only: the file's name on top, its
// text below, and OK.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace structure_reader {

class TDlg_ViewFileText : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_ViewFileText(QWidget *parent = nullptr);

    // Shows the file (or "Файл не найден: " and its name) modally; true when
    // the dialog was closed with OK.
    bool ShowFileText(const QString &fileName);

private:
    QLabel *m_fileName;
    QPlainTextEdit *m_text;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace structure_reader
