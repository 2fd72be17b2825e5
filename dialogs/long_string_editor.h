// The long-string editor (unit spEditString0): a modal dialog that shows a
// multi-line text under two heading lines and lets the user change it, for
// attributes of string type without length limit.
//
// A program creates one editor at start, after its main window, and hands it
// to the windows that use it. On true the caller reads the edited text and
// passes it on to the host at once:
//
//   if (editor.EditText("ФизЛица", "Примечание", oldText))
//       CallMember(Catalog, "УстановитьАтрибут", "Примечание", editor.Text());
//
// The dialog is shown through the interaction seam (common::ui::runModal), so
// a test drives it by its objectName "Dlg_Edit_AttrString0" and fills Memo1.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dialogs {

class TDlg_Edit_AttrString0 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_Edit_AttrString0(QWidget *parent = nullptr);

    // Shows the two headings and the text (its line breaks kept) modally;
    // true when the dialog was closed with OK. The text is neither trimmed
    // nor checked.
    bool EditText(const QString &firstHeading, const QString &secondHeading, const QString &text);

    // What Memo1 holds: the edited text, its lines joined by "\n". It keeps
    // the last call's text until the next call.
    QString Text() const;

private:
    QLabel *Label_idRef;
    QLabel *Label_idAttr;
    QPlainTextEdit *Memo1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

} // namespace dialogs
