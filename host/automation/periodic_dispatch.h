// The periodic object ("Периодический") as the host's automation face shows it.
#pragma once

#include "host/automation/host_object.h"
#include "host/automation/open_base.h"
#include "host/engine/periodic_object.h"
#include "platform/com/dispatch_object.h"

#include <memory>

namespace host::automation {

// Declares the dispatch object that owns one engine periodic object and shares the open base with
// other automation objects. Scripts reach the private methods through the member table, while the
// host uses the IHostObject overrides.
class PeriodicDispatch : public platform::com::DispatchObject<PeriodicDispatch, IHostObject> {
public:
    PeriodicDispatch(OpenBasePtr open, std::unique_ptr<engine::PeriodicObject> object);

    // There is no value cell to hand out, so the result is empty.
    engine::ValueCellPtr valueCell() override { return {}; }
    QString typeName() override;

private:
    using Args = platform::com::DispatchArgs;
    using Variant = platform::com::Variant;
    static const platform::com::DispatchTable<PeriodicDispatch> &table();

    Variant useObject(Args &);
    Variant selectValues(Args &);
    Variant nextValue(Args &);
    Variant date(Args &);
    void setDate(const Variant &);
    Variant value(Args &);
    void setValue(const Variant &);
    Variant document(Args &);
    Variant findValue(Args &);
    Variant remove(Args &);
    Variant write(Args &);

    // Declared before m_object and therefore destroyed after it, so the base is still held while
    // the engine object is torn down.
    OpenBasePtr m_open;
    std::unique_ptr<engine::PeriodicObject> m_object;
};

} // namespace host::automation
