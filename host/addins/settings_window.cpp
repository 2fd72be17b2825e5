// The settings window and the property pages it holds.
#include "host/addins/settings_window.h"

#include "host/ui/window_handler.h"

#include "platform/com/activation.h"
#include "platform/com/bstring.h"
#include "platform/com/taskmem.h"
#include "platform/com/window_handles.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace host::addins {

using namespace platform::com;
using host::ui::runWindowHandler;

namespace {

// The class identifiers of an object's property pages.
std::vector<CLSID> pagesOf(IUnknown *object)
{
    // An object that does not offer ISpecifyPropertyPages leaves this pointer null. The result is
    // then an empty vector, which showComponent reports as a component without pages.
    const ComPtr<ISpecifyPropertyPages> specify = ComPtr<IUnknown>::retain(object).query<ISpecifyPropertyPages>();
    std::vector<CLSID> pages;
    // The null pointer here keeps the call to taskMemFree below well defined when GetPages is
    // never called.
    CAUUID list{0, nullptr};
    if (specify && specify->GetPages(&list) == S_OK && list.elements)
        pages.assign(list.elements, list.elements + list.count);
    // By COM's rule the callee allocates the array and the caller frees it, so this comes after
    // the copy into `pages`.
    taskMemFree(list.elements);
    return pages;
}

} // namespace

// The widgets get this window as parent, so Qt deletes them with it. The component host is held by
// reference and has to outlive the window.
SettingsWindow::SettingsWindow(ComponentHost &components, QWidget *parent)
    : QDialog(parent), m_components(components), m_list(new QListWidget(this)), m_registered(new QComboBox(this)),
      m_pages(new QTabWidget(this)),
      m_note(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this))
{
    setObjectName(QStringLiteral("ComponentSettings"));
    setWindowTitle(QStringLiteral("Параметры"));
    m_list->setObjectName(QStringLiteral("ComponentList"));
    m_pages->setObjectName(QStringLiteral("PropertyPages"));
    m_note->setObjectName(QStringLiteral("ComponentNote"));
    m_registered->setObjectName(QStringLiteral("RegisteredComponents"));
    auto *load = new QPushButton(QStringLiteral("Загрузить"), this);
    load->setObjectName(QStringLiteral("LoadComponent"));
    m_note->setWordWrap(true);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    m_buttons->button(QDialogButtonBox::Apply)->setText(QStringLiteral("Применить"));

    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Внешние компоненты:"), this));
    left->addWidget(m_list);
    auto *loading = new QHBoxLayout;
    loading->addWidget(m_registered, 1);
    loading->addWidget(load);
    left->addLayout(loading);
    // Stretch 1 here against 2 for the page side gives the pages about two thirds of the width, as
    // far as minimum sizes allow.
    lists->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_pages, 1);
    right->addWidget(m_note);
    lists->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(m_buttons);
    resize(640, 320);

    // A failure here leaves the box of registered components empty but does not stop the window
    // from opening; loadChosen does nothing on an empty choice.
    try {
        m_registered->addItems(ComponentHost::registeredComponents());
    } catch (const ComponentFailure &failure) {
        m_note->setText(failure.text);
    }
    // A component's page or loader may fail in ways it does not name; such an
    // error ends the handler with the host's warning box, not the program.
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { runWindowHandler(this, [&] { showComponent(row); }); });
    connect(load, &QPushButton::clicked, this, [this] { runWindowHandler(this, [&] { loadChosen(); }); });
    // The window closes only when the handler reports success, so an error thrown while applying
    // leaves it open with its pages.
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        if (runWindowHandler(this, [&] { applyPages(); }))
            accept();
    });
    // Cancel applies nothing, but it does not take back what an earlier press of Apply wrote.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            [this] { runWindowHandler(this, [&] { applyPages(); }); });
    // This comes after the listing above because fillList looks at the note: with no component
    // loaded, a failure text already there is kept.
    fillList(0);
}

// Lists the loaded components and shows the pages of the one at `row`.
void SettingsWindow::fillList(int row)
{
    // clear() and setCurrentRow() would otherwise emit currentRowChanged and run showComponent
    // from inside this method. Signals stay blocked to the end, hence the direct call to
    // showComponent below.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const LoadedComponent &c : m_components.loaded())
        m_list->addItem(QStringLiteral("%1 (%2, версия %3)").arg(c.name, c.progId, c.version));
    // The list is as wide as its longest line, so that no line is cut off.
    m_list->setMinimumWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth()
                            + m_list->verticalScrollBar()->sizeHint().width());
    if (m_list->count() > 0) {
        // With 3 items, row 5 becomes 2 and row -1 becomes 0. The count is tested first because
        // std::clamp needs its lower bound not above its upper one.
        row = std::clamp(row, 0, m_list->count() - 1);
        m_list->setCurrentRow(row);
        showComponent(row);
    } else if (m_note->text().isEmpty()) {
        m_note->setText(QStringLiteral("Внешние компоненты не загружены"));
    }
}

void SettingsWindow::loadChosen()
{
    const QString chosen = m_registered->currentText();
    if (chosen.isEmpty())
        return;
    try {
        m_components.load(chosen);
    } catch (const ComponentFailure &failure) {
        m_note->setText(failure.text);
        return;
    }
    // Reached only after a successful load; a failed one returns above with the current pages
    // still open.
    closePages();
    m_note->clear();
    // The component just loaded comes last.
    fillList(m_components.loaded().size() - 1);
}

SettingsWindow::~SettingsWindow()
{
    // The pages must let go while their frames still exist. Left to the destructors, m_open and
    // m_object would go first and the child widgets after them, in the base class.
    closePages();
}

void SettingsWindow::applyPages()
{
    // Only S_OK means that a page has changes; a clean page answers S_FALSE and is not applied.
    for (const Page &p : m_open)
        if (p.page->IsPageDirty() == S_OK)
            p.page->Apply();
}

void SettingsWindow::closePages()
{
    // The order matters: a page first destroys its own window while the parent frame is alive,
    // then drops its reference to the object, and only then is released. Calling this with nothing
    // open does no harm.
    for (Page &p : m_open) {
        p.page->Deactivate();
        p.page->SetObjects(0, nullptr);
    }
    m_open.clear();
    // removeTab does not delete the widget, so the frame is deleted by hand. The loop goes by tabs
    // because a page that failed to open has a tab but no entry in m_open.
    while (m_pages->count() > 0) {
        QWidget *frame = m_pages->widget(0);
        m_pages->removeTab(0);
        delete frame;
    }
    // A window-owned object is detached here, which stores its settings.
    m_object.reset();
}

void SettingsWindow::showComponent(int row)
{
    closePages();
    m_note->clear();
    // The list reports row -1 when no item is current; the window then stays without pages.
    if (row < 0 || row >= m_components.loaded().size())
        return;
    const LoadedComponent &component = m_components.loaded()[row];
    QString failure;
    m_object = m_components.objectFor(component, &failure);
    if (!m_object) {
        m_note->setText(failure);
        return;
    }
    // This pointer is borrowed: m_object keeps the object alive until closePages resets it.
    IUnknown *object = m_object->component();
    for (const CLSID &clsid : pagesOf(object)) {
        ComPtr<IPropertyPage> page;
        // One page that cannot be created does not stop the others; the note shows the latest
        // failure.
        if (failed(createInstance(clsid, IPropertyPage::iid, page.putVoid(), &failure))) {
            m_note->setText(failure);
            continue;
        }
        PROPPAGEINFO info{nullptr, 0, 0};
        page->GetPageInfo(&info);
        // The page hands over the title string, and adopting it makes BString responsible for
        // freeing it.
        const QString title = BString::adopt(info.title).toQString();
        auto *frame = new QWidget;
        frame->setMinimumSize(info.width, info.height);
        m_pages->addTab(frame, title);
        const RECT rect{0, 0, info.width, info.height};
        IUnknown *objects[] = {object};
        // A page must know its objects before it is activated, and || keeps that order, skipping
        // Activate when SetObjects fails.
        if (page->SetObjects(1, objects) != S_OK || page->Activate(handleOfWindow(frame), &rect, 0) != S_OK) {
            m_note->setText(QStringLiteral("Страница свойств %1 не открылась").arg(title));
            continue;
        }
        page->Show(1);
        // Recorded only once active, so applyPages and closePages never call a page that did not
        // open.
        m_open.push_back({page, frame});
    }
    if (m_pages->count() == 0 && m_note->text().isEmpty())
        m_note->setText(QStringLiteral("У компоненты %1 нет страниц свойств").arg(component.name));
}

} // namespace host::addins
