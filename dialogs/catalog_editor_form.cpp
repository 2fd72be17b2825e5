// The shared part of the catalog element editors' windows.
#include "dialogs/catalog_editor_form.h"

#include "common/host/host_call.h"
#include "common/text/text.h"
#include "common/ui/connect_panel.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace dialogs {

using common::ui::named;

namespace {

// Builds the window shared by the catalog editors and runs its chain of steps: connect, open the
// catalog, search by code, edit the name. Each step needs the result of the one before, held in
// m_connection, m_catalog and m_found, and each resets what depends on it before it starts. A
// derived program takes part through clearAttributeBoxes and attributeBoxes, which the search
// calls, and through MayEdit, which guards its own edits. Boxes are filled by object name, so the
// names given at construction must match those in the search result.
const QString kNoValue = QStringLiteral("???");
// Wide enough for the longest catalog kind and attribute names in their boxes.
constexpr int kWidth = 720;

// Returns the box it was given, so the call can wrap a constructor inside named().
QLineEdit *readOnlyBox(QLineEdit *box)
{
    box->setReadOnly(true);
    common::ui::setBoxColour(box, Qt::white);
    return box;
}

} // namespace

CatalogEditorForm::CatalogEditorForm(const QString &catalogKind, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Редактирование элементов справочника"));

    Button1 = named(new QPushButton(QStringLiteral("Соединить с Ostrel"), this), "Button1");
    Edit1 = named(new QLineEdit(common::kHostServerName, this), "Edit1");
    Label2 = named(new QLabel(QStringLiteral("Строка инициализации = "), this), "Label2");
    Edit2 = named(new QLineEdit(QStringLiteral("/DE:\\Ostrel_example.DB"), this), "Edit2");
    SpeedButton1 = named(new QPushButton(QStringLiteral("Открыть справочник"), this), "SpeedButton1");
    Edit_RefName = named(readOnlyBox(new QLineEdit(catalogKind, this)), "Edit_RefName");
    SpeedButton9 = named(new QPushButton(QStringLiteral("Найти по коду"), this), "SpeedButton9");
    SE_Code = named(new QSpinBox(this), "SE_Code");
    // Without this the spin box would keep its default range of 0 to 99 and clamp larger codes.
    SE_Code->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Set before the handlers are connected below, so the initial code does not start a search
    // while no catalog is open.
    SE_Code->setValue(1);
    SpeedButton7 = named(new QPushButton(QStringLiteral("Наименование"), this), "SpeedButton7");
    Edit_Name = named(new QLineEdit(this), "Edit_Name");
    Edit_Name->setReadOnly(true);
    GroupBox_Attr = named(new QGroupBox(QStringLiteral("Реквизиты : "), this), "GroupBox_Attr");
    m_attributeRows = new QGridLayout(GroupBox_Attr);
    // Button, an optional small button, then the value box, which stretches.
    m_attributeRows->setColumnStretch(2, 1);

    // Connect row, catalog row with the search, name row, then the frame.
    auto *head = new QGridLayout;
    head->addWidget(Button1, 0, 0);
    head->addWidget(Edit1, 0, 1);
    head->addWidget(Label2, 0, 2);
    head->addWidget(Edit2, 0, 3, 1, 2);
    head->addWidget(SpeedButton1, 1, 0);
    head->addWidget(Edit_RefName, 1, 1, 1, 2);
    head->addWidget(SpeedButton9, 1, 3);
    head->addWidget(SE_Code, 1, 4);
    head->addWidget(SpeedButton7, 2, 0);
    head->addWidget(Edit_Name, 2, 1, 1, 4);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(head);
    m_layout->addWidget(GroupBox_Attr);
    m_layout->addStretch(1);

    common::ui::connectHandler(Button1, &QPushButton::clicked, this, &CatalogEditorForm::Button1Click);
    common::ui::connectHandler(SpeedButton1, &QPushButton::clicked, this, &CatalogEditorForm::SpeedButton1Click);
    common::ui::connectHandler(SpeedButton9, &QPushButton::clicked, this, &CatalogEditorForm::SpeedButton9Click);
    common::ui::connectHandler(SE_Code, &QSpinBox::valueChanged, this, &CatalogEditorForm::SE_CodeChange);
    common::ui::connectHandler(SpeedButton7, &QPushButton::clicked, this, &CatalogEditorForm::SpeedButton7Click);
}

QPushButton *CatalogEditorForm::attributeButton(const QString &caption, const char *name)
{
    return named(new QPushButton(caption, GroupBox_Attr), name);
}

QLineEdit *CatalogEditorForm::valueBox(const char *name)
{
    QLineEdit *box = named(readOnlyBox(new QLineEdit(GroupBox_Attr)), name);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

void CatalogEditorForm::stretchAttributeRow(int row)
{
    m_attributeRows->setRowStretch(row, 1);
    // The frame gets the stretch in the outer layout as well, because a stretched row can grow
    // only if the frame around it does.
    m_layout->setStretchFactor(GroupBox_Attr, 1);
    // The space below the frame (the layout's last item) no longer grows.
    m_layout->setStretch(m_layout->count() - 1, 0);
}

void CatalogEditorForm::showEvent(QShowEvent *event)
{
    // Sizing waits for the first show because the derived program adds its attribute rows after
    // this constructor has run, and sizeHint must count them. Later shows keep the size and place
    // the user gave the window.
    if (!m_placed) {
        m_placed = true;
        resize(qMax(kWidth, sizeHint().width()), sizeHint().height());
        common::ui::centreOnScreen(*this);
    }
    QWidget::showEvent(event);
}

void CatalogEditorForm::closeEvent(QCloseEvent *event)
{
    common::ui::runHandler([this] {
        // The catalog object is released before the connection it was created on.
        m_found = false;
        m_catalog.clear();
        m_connection.clear();
    });
    event->accept();
}

void CatalogEditorForm::Button1Click()
{
    // The old state goes first, so a failed attempt leaves the form unconnected and not on the
    // previous connection.
    m_found = false;
    m_catalog.clear();
    m_connection.clear();
    common::ui::showConnectionState({Edit1, Edit_RefName}, false);
    m_connection = common::ConnectHost(Edit1->text(), Edit2->text());
    // On success only Edit1 is marked as connected; Edit_RefName stays unmarked until the catalog
    // is opened again on the new connection.
    if (common::IsEmptyValue(m_connection))
        common::ui::showMessage(common::kNoConnectionMessage);
    else
        common::ui::showConnectionState({Edit1}, true);
}

void CatalogEditorForm::SpeedButton1Click()
{
    common::ui::showConnectionState({Edit_RefName}, false);
    if (common::IsEmptyValue(m_connection)) {
        common::ui::showMessage(common::kNoConnectionMessage);
        return;
    }
    // The new object stands on no element until the search below.
    m_found = false;
    m_catalog = OpenCatalog(m_connection, Edit_RefName->text());
    if (common::IsEmptyValue(m_catalog)) {
        common::ui::showMessage(kCatalogOpenFailedMessage);
        return;
    }
    common::ui::showConnectionState({Edit_RefName}, true);
    // Searches at once for the code already in SE_Code, so the boxes belong to the catalog just
    // opened.
    SpeedButton9Click();
}

void CatalogEditorForm::SE_CodeChange()
{
    SpeedButton9Click();
}

void CatalogEditorForm::SpeedButton9Click()
{
    // Cleared before the host is called, so each early return, and an exception too, leaves
    // editing blocked while the boxes show no element.
    m_found = false;
    Edit_Name->setText(kNoValue);
    clearAttributeBoxes();
    // An earlier search may have found a group and hidden the frame.
    GroupBox_Attr->show();
    // The callback runs only after the catalog object stands on an element that is not a group, so
    // attributeBoxes may read from it directly.
    const ElementShown shown = ShowElementByCode(m_catalog, SE_Code->value(), [this] { return attributeBoxes(); });
    switch (shown.found) {
    case ElementFound::NotOpen:
        common::ui::showMessage(kCatalogNotOpenMessage);
        return;
    case ElementFound::NotFound:
        common::ui::showMessage(ElementNotFoundMessage(SE_Code->text()));
        return;
    // A group has only its name to show. It still counts as found, so the name button can rename
    // it.
    case ElementFound::Group:
        GroupBox_Attr->hide();
        break;
    case ElementFound::Element:
        break;
    }
    fillBoxes(shown.boxes);
    // Set last, once the boxes show the element that edits will write to.
    m_found = true;
}

void CatalogEditorForm::SpeedButton7Click()
{
    // After a failed search the name box shows "???" while the catalog
    // object still stands on the element found before: the name button then
    // gives the same answer as before the catalog is open.
    if (!m_found) {
        common::ui::showMessage(kCatalogNotOpenMessage);
        return;
    }
    const std::optional<QString> answer
        = common::ui::inputText(SpeedButton7->text(), QStringLiteral("Новое значение"), Edit_Name->text());
    // A missing answer ends the edit without a host call; an empty text is still an answer and
    // goes on to be written.
    if (!answer)
        return;
    common::PutMember(m_catalog, QStringLiteral("Наименование"), common::Trim(*answer));
    common::CallMember(m_catalog, QStringLiteral("Записать"));
    // The name is read back from the catalog object, so the box shows what the host now holds and
    // not what was typed.
    Edit_Name->setText(common::TrimmedText(common::CallMember(m_catalog, QStringLiteral("Наименование"))));
}

void CatalogEditorForm::fillBoxes(const QList<BoxText> &boxes)
{
    // Each name is looked up first as a line edit, then as a multi-line edit; a name that matches
    // neither is skipped.
    for (const BoxText &box : boxes) {
        if (auto *line = findChild<QLineEdit *>(box.box))
            line->setText(box.text);
        else if (auto *memo = findChild<QPlainTextEdit *>(box.box))
            memo->setPlainText(box.text);
    }
}

bool CatalogEditorForm::MayEdit(bool tellNotOpen) const
{
    if (common::IsEmptyValue(m_catalog)) {
        if (tellNotOpen)
            common::ui::showMessage(kCatalogNotOpenMessage);
        return false;
    }
    // With the catalog open but the last search failed, the answer is a silent false, because the
    // object may still stand on an earlier element.
    return m_found;
}

} // namespace dialogs
