// TAddInPropPage, the option component's property page "Страница свойств
// ВК": form `AddInPropPage` with the check box `IsEnabled` ("ВК включена")
// that shows and edits the enabled flag of the objects it is given, through
// their IEnabledOption.
#pragma once

#include "platform/com/object.h"
#include "platform/com/property_interfaces.h"

#include <QPointer>
#include <vector>

class QCheckBox;
class QWidget;

namespace components::option_component {

using namespace platform::com;

class TAddInPropPage : public ComObject<IPropertyPage> {
public:
    ~TAddInPropPage() override;

    HRESULT Activate(WindowHandle parent, const RECT *rect, BOOL modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(PROPPAGEINFO *info) override;
    HRESULT SetObjects(ULONG count, IUnknown **objects) override;
    HRESULT Show(BOOL show) override;
    HRESULT Move(const RECT *rect) override;
    HRESULT IsPageDirty() override;
    HRESULT Apply() override;

private:
    void fill();

    std::vector<ComPtr<IUnknown>> m_objects;
    QPointer<QWidget> m_form;
    QPointer<QCheckBox> m_isEnabled;
    bool m_dirty = false;
};

} // namespace components::option_component
