// The main window of catalog_editor: the shared editor head over the catalog
// "СправочникСНеопределеннымиРеквизитами", and the rows of its three
// attributes of open type and its note. The open-type buttons run the shared
// open-type operations undated, each followed by a new search.
#pragma once

#include "dialogs/catalog_editor_form.h"

namespace dialogs {
class TDlg_Select_ElemFromRef;
class TDlg_Select_ValueOfEnum;
struct OpenTypeContext;
} // namespace dialogs

namespace catalog_editor {

class TForm1 : public dialogs::CatalogEditorForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    // The program's pickers, created after this window; set before the
    // window is shown.
    void setDialogs(dialogs::TDlg_Select_ValueOfEnum &valuePicker, dialogs::TDlg_Select_ElemFromRef &elementPicker);

public slots:
    // "Реквизит_Неопределенный": the value, edited as its present type asks.
    void SpeedButton2Click();
    // "Реквизит_Неопределенный": a type assigned.
    void SpeedButton6Click();
    // "Реквизит_СправочникНеопределенный": a catalog kind and an element.
    void SpeedButton3Click();
    // "Реквизит_ДокументНеопределенный": a document kind and a document.
    void SpeedButton4Click();
    // "Примечание": a new text, shown as the object's property reads it.
    void SpeedButton5Click();

protected:
    void clearAttributeBoxes() override;
    QList<dialogs::BoxText> attributeBoxes() override;

private:
    // Runs one open-type operation while the found flag allows an edit.
    void runOpenTypeOperation(void (*operation)(const dialogs::OpenTypeContext &, const QString &),
                              const QString &attribute);

    dialogs::TDlg_Select_ValueOfEnum *m_valuePicker = nullptr;
    dialogs::TDlg_Select_ElemFromRef *m_elementPicker = nullptr;

    QPushButton *SpeedButton2;
    QPushButton *SpeedButton6;
    QLineEdit *Edit_N;
    QPushButton *SpeedButton3;
    QLineEdit *Edit_NR;
    QPushButton *SpeedButton4;
    QLineEdit *Edit_ND;
    QPushButton *SpeedButton5;
    QLineEdit *Edit_Prim;
};

} // namespace catalog_editor
