// DispatchObject: an IDispatch object written as a table of members. Names
// are matched without regard to letter case (QString::toUpper, Cyrillic
// included); a member is a method or readable property (one handler serves
// both) and may have a handler for assignment. Header only.
//
//   class Counter : public DispatchObject<Counter> {
//   public:
//       Counter() : DispatchObject(table()) {}
//   private:
//       static const DispatchTable<Counter> &table()
//       {
//           static const DispatchTable<Counter> t{
//               {u"Значение", &Counter::value, &Counter::setValue},
//               {u"Увеличить", &Counter::increase},
//           };
//           return t;
//       }
//       Variant value(DispatchArgs &) { return Variant(m_value); }
//       void setValue(const Variant &v) { m_value = DispatchArgs::integerOf(v); }
//       Variant increase(DispatchArgs &args) { m_value += args.integer(0); return {}; }
//       LONG m_value = 0;
//   };
//
// A handler reports a rejected call by throwing DispatchError (the caller
// gets DISP_E_EXCEPTION and the description); the argument accessors throw
// DispatchStatus for a missing or mistyped argument. Table members get the
// identifiers 1..N; names outside the table and DISPID_VALUE go to the
// virtual extraMemberId / invokeExtra, which a class may override.
#pragma once

#include "platform/com/member_names.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

#include <QHash>
#include <QString>
#include <initializer_list>
#include <new>
#include <optional>
#include <exception>
#include <vector>

namespace platform::com {

// A call the object rejects, with the description the caller shows.
struct DispatchError {
    QString description;
    HRESULT status = E_FAIL;
};

// A call that fails with a status of its own; `argument` is the position (in
// call order, from 0) of the argument at fault, or -1.
struct DispatchStatus {
    HRESULT status;
    int argument = -1;
};

// The arguments of one call, in call order (argument 0 is the first).
class DispatchArgs {
public:
    // `skip` leading entries of params->args are not arguments (the value
    // of a property put).
    explicit DispatchArgs(const DISPPARAMS *params, UINT skip = 0)
        : m_args(params ? params->args + skip : nullptr),
          m_count(params && params->argCount > skip ? int(params->argCount - skip) : 0) {}

    int count() const noexcept { return m_count; }
    // Present, and not a missing optional argument.
    bool has(int i) const noexcept
    {
        if (i < 0 || i >= m_count)
            return false;
        const VARIANT &v = raw(i);
        return !(v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
    }
    bool isByRef(int i) const noexcept { return i >= 0 && i < m_count && (raw(i).vt & VT_BYREF); }
    // The type tag of the argument as passed, VT_BYREF kept.
    VARTYPE kind(int i) const { return required(i).vt; }

    // DISP_E_BADPARAMCOUNT unless min <= count() <= max.
    void expectCount(int min, int max) const
    {
        if (m_count < min || m_count > max)
            throw DispatchStatus{DISP_E_BADPARAMCOUNT};
    }

    // A copy of the value (a by-reference argument gives what it points at).
    Variant value(int i) const { return Variant::valueOf(required(i)); }
    QString text(int i) const { return converted(i, VT_BSTR).toText().value_or(QString()); }
    LONG integer(int i) const { return converted(i, VT_I4).raw().lVal; }
    double number(int i) const { return converted(i, VT_R8).raw().dblVal; }
    // The object passed, with a new reference; empty for an empty value.
    ComPtr<IDispatch> object(int i) const
    {
        Variant v = value(i);
        if (v.isEmpty())
            return {};
        ComPtr<IDispatch> o = v.object();
        if (!o && v.type() != VT_DISPATCH && v.type() != VT_UNKNOWN)
            throw DispatchStatus{DISP_E_TYPEMISMATCH, i};
        return o;
    }

    // Writes `result` into a by-reference argument, converted to the type it
    // points at (a variant takes it as it is). A by-value argument cannot
    // carry anything back and is left alone.
    void setOut(int i, const Variant &result) const
    {
        VARIANT &v = const_cast<VARIANT &>(required(i));
        if (!(v.vt & VT_BYREF))
            return;
        // The caller's reference comes from another component: check it.
        if (!v.byref)
            throw DispatchStatus{E_POINTER, i};
        const VARTYPE target = v.vt & ~VT_BYREF;
        if (target == VT_VARIANT) {
            if (failed(variantCopyValue(v.pvarVal, &result.raw())))
                throw DispatchStatus{E_OUTOFMEMORY, i};
            return;
        }
        Variant c;
        if (failed(result.convertTo(target, &c)))
            throw DispatchStatus{DISP_E_TYPEMISMATCH, i};
        VARIANT out = c.detach();
        // The old value the reference points at is owned by the caller's
        // storage, which now owns the new one instead.
        VARIANT old;
        variantInit(&old);
        old.vt = target;
        switch (target) {
        case VT_BSTR: old.bstrVal = *v.pbstrVal; *v.pbstrVal = out.bstrVal; break;
        case VT_DISPATCH: old.pdispVal = *v.ppdispVal; *v.ppdispVal = out.pdispVal; break;
        case VT_UNKNOWN: old.punkVal = *v.ppunkVal; *v.ppunkVal = out.punkVal; break;
        case VT_I2: *v.piVal = out.iVal; break;
        case VT_I4: *v.plVal = out.lVal; break;
        case VT_R8: *v.pdblVal = out.dblVal; break;
        case VT_DATE: *v.pdate = out.date; break;
        case VT_BOOL: *v.pboolVal = out.boolVal; break;
        case VT_DECIMAL: *v.pdecVal = out.decVal; break;
        case VT_ERROR: *v.pscode = out.scode; break;
        case VT_ARRAY | VT_VARIANT: old.parray = *v.pparray; *v.pparray = out.parray; break;
        default:
            variantClear(&out);
            throw DispatchStatus{DISP_E_TYPEMISMATCH, i};
        }
        variantClear(&old);
    }

    // The integer form of a value outside an argument list (a property put).
    static LONG integerOf(const Variant &value)
    {
        Variant c;
        if (failed(value.convertTo(VT_I4, &c)))
            throw DispatchStatus{DISP_E_TYPEMISMATCH};
        return c.raw().lVal;
    }
    static QString textOf(const Variant &value)
    {
        std::optional<QString> t = value.toText();
        if (!t)
            throw DispatchStatus{DISP_E_TYPEMISMATCH};
        return *t;
    }

private:
    const VARIANT &raw(int i) const noexcept { return m_args[m_count - 1 - i]; }
    const VARIANT &required(int i) const
    {
        if (!has(i))
            throw DispatchStatus{DISP_E_PARAMNOTOPTIONAL, i};
        return raw(i);
    }
    Variant converted(int i, VARTYPE type) const
    {
        const VARIANT &v = required(i);
        Variant out;
        const HRESULT status = variantChangeType(out.put(), &v, type);
        if (failed(status))
            throw DispatchStatus{status == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH, i};
        return out;
    }

    const VARIANT *m_args;
    int m_count;
};

template <class Self>
struct DispatchMember {
    const char16_t *name;
    Variant (Self::*call)(DispatchArgs &) = nullptr; // method call or property read
    void (Self::*put)(const Variant &) = nullptr;    // property assignment
};

template <class Self>
class DispatchTable {
public:
    DispatchTable(std::initializer_list<DispatchMember<Self>> members) : m_members(members)
    {
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            const QString key = QString::fromUtf16(m_members[i].name).toUpper();
            Q_ASSERT_X(!m_index.contains(key), "DispatchTable", "member named twice");
            m_index.insert(key, DISPID(i + 1));
        }
    }

    // DISPID_UNKNOWN when the table has no such name.
    DISPID find(QStringView name) const
    {
        return m_spellings.lookup(name, [&] { return m_index.value(name.toString().toUpper(), DISPID_UNKNOWN); });
    }
    const DispatchMember<Self> *member(DISPID id) const
    {
        return (id >= 1 && std::size_t(id) <= m_members.size()) ? &m_members[id - 1] : nullptr;
    }

private:
    std::vector<DispatchMember<Self>> m_members;
    QHash<QString, DISPID> m_index;
    mutable MemberNameCache m_spellings;
};

template <class Self, class... Extra>
class DispatchObject : public ComObject<IDispatch, Extra...> {
public:
    HRESULT GetTypeInfoCount(UINT *count) override { return noTypeInfoCount(count); }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo **info) override { return noTypeInfo(info); }
    HRESULT GetIDsOfNames(REFIID, const OLECHAR *const *names, UINT count, LCID,
                          DISPID *ids) override
    {
        if (!names || !ids || count == 0)
            return E_INVALIDARG;
        try {
            const QStringView name(names[0]);
            DISPID id = m_table.find(name);
            if (id == DISPID_UNKNOWN)
                id = extraMemberIdOf(name).value_or(DISPID_UNKNOWN);
            ids[0] = id;
            // Named arguments are not supported: their names are unknown.
            for (UINT i = 1; i < count; ++i)
                ids[i] = DISPID_UNKNOWN;
            return (id == DISPID_UNKNOWN || count > 1) ? DISP_E_UNKNOWNNAME : S_OK;
        } catch (const std::bad_alloc &) {
            return E_OUTOFMEMORY;
        }
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS *params, VARIANT *result,
                   EXCEPINFO *exception, UINT *argError) override
    {
        static const DISPPARAMS noParams{nullptr, nullptr, 0, 0};
        const DISPPARAMS &p = params ? *params : noParams;
        const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        if (p.argCount && !p.args)
            return E_INVALIDARG;
        if (isPut && p.argCount < 1)
            return DISP_E_BADPARAMCOUNT;
        // The only named argument is the value of a property put.
        const bool namedAsExpected = isPut ? p.namedArgCount == 1 && p.namedArgs
                                                 && p.namedArgs[0] == DISPID_PROPERTYPUT
                                           : p.namedArgCount == 0;
        if (!namedAsExpected)
            return DISP_E_NONAMEDARGS;
        if (!isPut && !(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return E_INVALIDARG;
        try {
            DispatchArgs args(&p, isPut ? 1 : 0);
            const Variant putValue = isPut ? Variant::valueOf(p.args[0]) : Variant();
            Variant value;
            const DispatchMember<Self> *member = m_table.member(id);
            Self *self = static_cast<Self *>(this);
            if (!member) {
                value = invokeExtra(id, flags, args, isPut ? &putValue : nullptr);
            } else if (isPut) {
                if (!member->put)
                    return DISP_E_MEMBERNOTFOUND;
                if (args.count() != 0)
                    return DISP_E_BADPARAMCOUNT;
                (self->*member->put)(putValue);
            } else {
                if (!member->call)
                    return DISP_E_MEMBERNOTFOUND;
                value = (self->*member->call)(args);
            }
            if (result) {
                variantClear(result);
                *result = value.detach();
            }
            return S_OK;
        } catch (const DispatchError &e) {
            return fail(exception, e.description, e.status);
        } catch (const DispatchStatus &s) {
            if (argError && s.argument >= 0)
                *argError = UINT(p.argCount - 1 - s.argument);
            return s.status;
        } catch (const std::bad_alloc &) {
            return E_OUTOFMEMORY;
        } catch (const std::exception &e) {
            return fail(exception, QString::fromUtf8(e.what()), E_FAIL);
        } catch (...) {
            return E_UNEXPECTED;
        }
    }

protected:
    explicit DispatchObject(const DispatchTable<Self> &table) : m_table(table) {}

    // Names the table does not hold: an identifier outside 1..N (0x10000 and
    // up is free), or nullopt when the object has no such member.
    virtual std::optional<DISPID> extraMemberId(const QString &name)
    {
        Q_UNUSED(name);
        return std::nullopt;
    }
    // The same for the caller's characters; a class whose extra members
    // can be found without a copy of the name overrides this one instead.
    virtual std::optional<DISPID> extraMemberIdOf(QStringView name) { return extraMemberId(name.toString()); }
    // Calls of those identifiers and of DISPID_VALUE; `putValue` is set for
    // an assignment.
    virtual Variant invokeExtra(DISPID id, WORD flags, DispatchArgs &args, const Variant *putValue)
    {
        Q_UNUSED(id);
        Q_UNUSED(flags);
        Q_UNUSED(args);
        Q_UNUSED(putValue);
        throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
    }

private:
    static HRESULT fail(EXCEPINFO *exception, const QString &description, HRESULT status)
    {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->description = allocString(description);
            exception->scode = status;
        }
        return DISP_E_EXCEPTION;
    }

    const DispatchTable<Self> &m_table;
};

} // namespace platform::com
