// The main window of person_editor: the shared editor head over the catalog
// "ФизЛица", and one row per fixed attribute, each edited its own way: an
// input box for the date of birth, the union membership and the home
// address, the enumeration picker for the marital status, the element picker
// over "ГородаСтранМира" for the city, the long-string editor for the
// additional information. An edit reads back only its own row.
#pragma once

#include "dialogs/catalog_editor_form.h"

class QPlainTextEdit;

namespace dialogs {
class TDlg_Edit_AttrString0;
class TDlg_Select_ElemFromRef;
class TDlg_Select_ValueOfEnum;
} // namespace dialogs

namespace person_editor {

class TForm1 : public dialogs::CatalogEditorForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    // The program's dialogs, created after this window; set before the
    // window is shown.
    void setDialogs(dialogs::TDlg_Select_ValueOfEnum &valuePicker, dialogs::TDlg_Select_ElemFromRef &elementPicker,
                    dialogs::TDlg_Edit_AttrString0 &stringEditor);

public slots:
    void SpeedButton2Click();  // "ДатаРождения"
    void SpeedButton3Click();  // "СостоитВПрофсоюзе"
    void SpeedButton4Click();  // "ДомашнийАдрес"
    void SpeedButton5Click();  // "СемейноеПоложение"
    void SpeedButton6Click();  // "ГородПроживания"
    void SpeedButton8Click();  // "ДополнительнаяИнформация"

protected:
    void clearAttributeBoxes() override;
    QList<dialogs::BoxText> attributeBoxes() override;

private:
    // An attribute the host converts from the text typed in an input box
    // titled with the row's button caption.
    void editAsText(const QString &attribute, const QPushButton *button, QLineEdit *box);

    dialogs::TDlg_Select_ValueOfEnum *m_valuePicker = nullptr;
    dialogs::TDlg_Select_ElemFromRef *m_elementPicker = nullptr;
    dialogs::TDlg_Edit_AttrString0 *m_stringEditor = nullptr;

    QPushButton *SpeedButton2;
    QLineEdit *Edit_DR;
    QPushButton *SpeedButton3;
    QLineEdit *Edit_Prof;
    QPushButton *SpeedButton4;
    QLineEdit *Edit_Addr;
    QPushButton *SpeedButton5;
    QLineEdit *Edit_Fam;
    QPushButton *SpeedButton6;
    QLineEdit *Edit_Gorod;
    QPushButton *SpeedButton8;
    QPlainTextEdit *Memo1;
};

} // namespace person_editor
