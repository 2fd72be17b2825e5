// The main window of document_editor: the connect row, the document row
// (kind, number, date, posting, new document), the header group with the
// city and the comment, and the table-line group with the line number, the
// count, the line operations and the six line fields. Every edit is written
// to the host at once and the document is then read again, so the window
// shows what the host holds.
#pragma once

#include "document_editor/payment_document.h"

#include "common/host/host_value.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dialogs {
class TDlg_Select_ElemFromRef;
class TDlg_Select_ValueOfEnum;
} // namespace dialogs

namespace document_editor {

class SpinEdit;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    const common::HostValue &Connection() const { return m_connection; }
    const common::HostValue &DocObject() const { return m_docObject; }
    const common::HostValue &CurrentDoc() const { return m_currentDoc; }

    // The program's pickers, created after this window, for the city, the
    // person and the two enumerations.
    void UsePickers(dialogs::TDlg_Select_ValueOfEnum &valuePicker, dialogs::TDlg_Select_ElemFromRef &elementPicker);

public slots:
    void Button1Click();        // connect
    void SpeedButton1Click();   // open the document kind, then find
    void SpeedButton9Click();   // find by number
    void SE_NumDocChange();     // every change of the number finds again
    void SE_NumLineChange();    // show the line of that number
    void SpeedButton2Click();   // header city
    void SpeedButton3Click();   // header comment
    void SpeedButton4Click();   // ФизЛицо
    void SpeedButton5Click();   // СуммаНачислено
    void SpeedButton6Click();   // СуммаУдержано
    void SpeedButton7Click();   // СуммаВыплачено
    void SpeedButton8Click();   // ВидВыплат
    void SpeedButton10Click();  // СпособВыплаты
    void SpeedButton12Click();  // new line
    void SpeedButton13Click();  // delete the shown line
    void SpeedButton15Click();  // delete all lines
    void SpeedButton11Click();  // post
    void SpeedButton14Click();  // new document

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What the line number addresses: nothing to show (blank or not above
    // 0), no line of the current document, or a line, which is then the
    // current line of DocObject.
    enum class LineTest { NoNumber, NotALine, Line };
    LineTest TestLine();
    // The valid-line test: a current document and a line of it.
    bool LineIsValid() { return TestLine() == LineTest::Line; }
    // Line number white, the six line fields "???".
    void BlankLine();
    // Find, then the line number set back to what it was.
    void ReRead();
    // Writes the document and reads it again.
    void WriteAndReRead();
    // Whether the document kind is open; "Документ не открыт" when not.
    bool KindOpen();
    // Whether the last Find found a document. Every operation but a new
    // document needs one: without it the object would still stand on the
    // document it found before, which the window no longer shows.
    bool HasCurrentDocument() const;
    // The header edits' checks: the kind open, and a document found or
    // "Такой документ не существует в базе данных".
    bool HeaderEditable();
    // The edit of a field of the shown line: a person through the element
    // picker, a sum through a text input box, an enumeration value through
    // the enumeration picker; written to the line on a choice or OK.
    void EditLineField(size_t field);

    common::HostValue m_connection;
    common::HostValue m_docObject;
    common::HostValue m_currentDoc;
    dialogs::TDlg_Select_ValueOfEnum *m_valuePicker = nullptr;
    dialogs::TDlg_Select_ElemFromRef *m_elementPicker = nullptr;

    QToolButton *Button1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;
    QToolButton *SpeedButton1;
    QLineEdit *Edit_DocName;
    QToolButton *SpeedButton9;
    SpinEdit *SE_NumDoc;
    QLabel *Label1;
    QLineEdit *Edit_DateDoc;
    QToolButton *SpeedButton11;
    QToolButton *SpeedButton14;
    QGroupBox *GroupBox_Head;
    QToolButton *SpeedButton2;
    QLineEdit *Edit_Gorod;
    QToolButton *SpeedButton3;
    QLineEdit *Edit_Comment;
    QGroupBox *GroupBox1;
    QLabel *Label3;
    SpinEdit *SE_NumLine;
    QLabel *Label4;
    QLineEdit *Edit_CountLine;
    QToolButton *SpeedButton12;
    QToolButton *SpeedButton13;
    QToolButton *SpeedButton15;
    // The buttons and boxes of the six line fields, in the order of
    // kLineFields: SpeedButton4 Edit_FizLico, SpeedButton5 Edit_SumPlus,
    // SpeedButton6 Edit_SumMinus, SpeedButton7 Edit_SumTake, SpeedButton8
    // Edit_VidVyplat, SpeedButton10 Edit_SposVyplat.
    std::array<QToolButton *, kLineFields.size()> m_fieldButtons{};
    std::array<QLineEdit *, kLineFields.size()> m_fieldBoxes{};
};

} // namespace document_editor
