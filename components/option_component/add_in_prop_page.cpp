// The property page of the option component.
#include "components/option_component/add_in_prop_page.h"

#include "components/option_component/enabled_option.h"
#include "components/protocol/slots.h"
#include "platform/com/bstring.h"
#include "platform/com/window_handles.h"

#include <QCheckBox>
#include <QWidget>

namespace components::option_component {

using protocol::guardedSlot;

namespace {

// Shows the flag of the given objects in a check box and writes it back to them. SetObjects and
// Activate may come in either order: both end in fill, which has an effect once there is a box and
// an object that answers IEnabledOption. A toggle sets m_dirty, which IsPageDirty reports and
// Apply clears. The form lives from Activate to Deactivate, and the QPointer members turn null
// with it, which is why the other methods test them.
constexpr LONG kWidth = 349;
constexpr LONG kHeight = 161;

} // namespace

// The parent widget may have deleted the form already; the QPointer is then null, and deleting
// null does nothing.
TAddInPropPage::~TAddInPropPage()
{
    delete m_form.data();
}

HRESULT TAddInPropPage::Activate(WindowHandle parent, const RECT *rect, BOOL)
{
    return guardedSlot([&] {
        auto *parentWidget = qobject_cast<QWidget *>(windowOfHandle(parent));
        if (!parentWidget)
            return E_FAIL;
        // A repeated call replaces the earlier form, but only once the new parent is known to be
        // usable.
        delete m_form.data();
        m_form = new QWidget(parentWidget);
        m_form->setObjectName(QStringLiteral("AddInPropPage"));
        m_form->setWindowTitle(QStringLiteral("Страница свойств ВК"));
        m_form->setFont(QFont(QStringLiteral("MS Sans Serif")));
        m_form->resize(kWidth, kHeight);
        if (rect)
            m_form->move(rect->left, rect->top);
        m_isEnabled = new QCheckBox(QStringLiteral("ВК включена"), m_form);
        m_isEnabled->setObjectName(QStringLiteral("IsEnabled"));
        m_isEnabled->setGeometry(6, 8, 145, 17);
        fill();
        // Connected after fill, so the first value does not count as an edit. With m_form as the
        // context, the connection ends together with the form.
        QObject::connect(m_isEnabled, &QCheckBox::toggled, m_form, [this] { m_dirty = true; });
        return S_OK;
    });
}

HRESULT TAddInPropPage::Deactivate()
{
    return guardedSlot([&] {
        delete m_form.data();
        return S_OK;
    });
}

HRESULT TAddInPropPage::GetPageInfo(PROPPAGEINFO *info)
{
    return guardedSlot([&] {
        if (!info)
            return E_FAIL;
        info->title = BString(QStringLiteral("Страница свойств ВК")).detach();
        info->width = kWidth;
        info->height = kHeight;
        return S_OK;
    });
}

HRESULT TAddInPropPage::SetObjects(ULONG count, IUnknown **objects)
{
    return guardedSlot([&] {
        // A null array is accepted with a count of 0, which simply empties the list.
        if (count > 0 && !objects)
            return E_FAIL;
        m_objects.clear();
        for (ULONG i = 0; i < count; ++i)
            m_objects.push_back(ComPtr<IUnknown>::retain(objects[i]));
        fill();
        return S_OK;
    });
}

HRESULT TAddInPropPage::Show(BOOL show)
{
    return guardedSlot([&] {
        if (m_form)
            m_form->setVisible(show != 0);
        return S_OK;
    });
}

HRESULT TAddInPropPage::Move(const RECT *rect)
{
    return guardedSlot([&] {
        if (!rect)
            return E_FAIL;
        if (m_form)
            m_form->move(rect->left, rect->top);
        return S_OK;
    });
}

HRESULT TAddInPropPage::IsPageDirty()
{
    return m_dirty ? S_OK : S_FALSE;
}

HRESULT TAddInPropPage::Apply()
{
    return guardedSlot([&] {
        if (!m_isEnabled)
            return S_OK;
        // The box knows only two states, so applying the page turns a flag of 5 into 1.
        const LONG value = m_isEnabled->isChecked() ? 1 : 0;
        for (const ComPtr<IUnknown> &object : m_objects)
            if (const ComPtr<IEnabledOption> option = object.query<IEnabledOption>())
                option->SetEnabled(value);
        m_dirty = false;
        return S_OK;
    });
}

// The box shows the flag of the first object that has one.
void TAddInPropPage::fill()
{
    if (!m_isEnabled)
        return;
    for (const ComPtr<IUnknown> &object : m_objects) {
        LONG value = 0;
        if (const ComPtr<IEnabledOption> option = object.query<IEnabledOption>(); option && option->GetEnabled(&value) == S_OK) {
            // Without the blocker, a refill by SetObjects would emit toggled and mark the page as
            // edited.
            const QSignalBlocker quiet(m_isEnabled);
            m_isEnabled->setChecked(value != 0);
            m_dirty = false;
            return;
        }
    }
}

} // namespace components::option_component
