// Writing and reading the text form of values.
#include "host/language/value_text.h"

#include "host/language/dispatch_bridge.h"
#include "host/language/script_error.h"
#include "host/language/text_rules.h"
#include "host/language/value_list.h"

namespace host::language {

namespace {

QString quoted(const QString &text)
{
    // The length is worked out before the text is built: а"б has 3 characters, 1 quote to double
    // and 2 around it, so 6.
    checkTextLength(text.size() + qint64(text.count(u'"')) + 2);
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString form(const QString &letter, const QString &field)
{
    // A number gives {"N","12.5"}.
    return u'{' + quoted(letter) + u',' + quoted(field) + u'}';
}

[[noreturn]] void malformed()
{
    throw ScriptError(QStringLiteral("Неверный формат строки значения"));
}

// Lists within lists are written and read by recursion; deeper nesting is
// refused both ways, so that whatever is written can be read back.
constexpr int kMaxListNesting = 100;

void checkNesting(int depth)
{
    if (depth > kMaxListNesting)
        throw ScriptError(QStringLiteral("Слишком глубокая вложенность списков значений (более %1 уровней)").arg(kMaxListNesting));
}

// A recursive descent reader: value() reads one braced item and calls list() for "L", which calls
// value() again for each element. It keeps references to the text and the host, so both must
// outlive it.
class Reader {
public:
    Reader(const QString &text, HostContext &host) : m_text(text), m_host(host) {}

    Value whole()
    {
        Value v = value();
        skipBlanks();
        // Only blanks may follow the value.
        if (m_pos != m_text.size())
            malformed();
        return v;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
    }

    bool accept(QChar ch)
    {
        // Blanks are skipped even when the character turns out to be another one.
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == ch) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void expect(QChar ch)
    {
        if (!accept(ch))
            malformed();
    }

    QString string()
    {
        // Blanks before the opening quote are skipped, but from here on each character is taken as
        // it is, blanks and line breaks included.
        expect(u'"');
        QString result;
        for (;;) {
            if (m_pos >= m_text.size())
                malformed();
            const QChar ch = m_text[m_pos++];
            if (ch == u'"') {
                // A quote followed by another is one quote of the text; a single one ends the
                // string. So "а""б" reads as а"б.
                if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
                    ++m_pos;
                } else {
                    return result;
                }
            }
            result += ch;
        }
    }

    QString field()
    {
        expect(u',');
        return string();
    }

    Value value()
    {
        expect(u'{');
        // Lowers the depth again on leaving, so items side by side do not add up; only those
        // inside one another do.
        const Nesting nesting(m_depth);
        const QString letter = string();
        Value v;
        // "U" has no field, and the value is already empty.
        if (letter == u"U") {
        } else if (letter == u"N") {
            const std::optional<Decimal> n = parseNumber(field());
            if (!n)
                malformed();
            v = Value(*n);
        } else if (letter == u"S") {
            v = Value(field());
        } else if (letter == u"D") {
            const QString digits = field();
            const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
            // An empty field is the empty date; anything else must be a real calendar day.
            if (!digits.isEmpty() && !date.isValid())
                malformed();
            v = Value::fromDate(date);
        } else if (letter == u"O") {
            v = m_host.objectFromText(field());
        } else if (letter == u"L") {
            v = list();
        } else {
            malformed();
        }
        expect(u'}');
        return v;
    }

    Value list()
    {
        platform::com::ComPtr<ValueList> list = platform::com::makeObject<ValueList>();
        while (accept(u',')) {
            // Read in a statement of its own, because C++ does not fix the order in which
            // arguments are evaluated and the value stands before its presentation in the text.
            const Value item = value();
            // An empty presentation comes back as a null text, so a list of bare values is read
            // back without storing presentations.
            list->append(toVariant(item), field());
        }
        // The result takes its own reference before the local one is released.
        return Value(ObjectRef::retain(list.get()));
    }

    struct Nesting {
        explicit Nesting(int &depth) : d(depth) { checkNesting(++d); }
        ~Nesting() { --d; }
        int &d;
    };

    const QString &m_text;
    HostContext &m_host;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

// `depth` counts the value itself and the lists around it, as the reader does.
QString written(const Value &v, HostContext &host, int depth)
{
    // A value on its own has depth 1 and a list's items one more than the list, so 99 lists around
    // a number are accepted and 100 are refused.
    checkNesting(depth);
    switch (v.kind()) {
    case Value::Kind::Empty: return QStringLiteral("{\"U\"}");
    case Value::Kind::Number: return form(QStringLiteral("N"), formatNumber(v.number()));
    case Value::Kind::String: return form(QStringLiteral("S"), v.string());
    case Value::Kind::Date:
        // The empty date becomes {"D",""}, which the reader accepts.
        return form(QStringLiteral("D"), v.date().isValid() ? v.date().toString(QStringLiteral("yyyyMMdd")) : QString());
    case Value::Kind::Object: break;
    }
    // Value lists are written here; other objects are left to the host.
    if (const ValueList *list = ValueList::of(v.object().get())) {
        QString text = QStringLiteral("{\"L\"");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const QString value = written(fromVariant(list->value(i).raw()), host, depth + 1);
            const QString presentation = quoted(list->presentation(i));
            // The 3 stands for two commas and the closing brace. Checking at each item stops a
            // text that grows too long before it is built.
            checkTextLength(text.size() + qint64(value.size()) + presentation.size() + 3);
            text += u',' + value + u',' + presentation;
        }
        return text + u'}';
    }
    const QString hostText = host.objectToText(v.object().get());
    // The host signals with an empty text that it has no text form for the object.
    if (hostText.isEmpty())
        throw ScriptError(QStringLiteral("Значение этого типа нельзя представить строкой"));
    return form(QStringLiteral("O"), hostText);
}

} // namespace

QString valueToText(const Value &v, HostContext &host)
{
    return written(v, host, 1);
}

Value valueFromText(const QString &text, HostContext &host)
{
    return Reader(text, host).whole();
}

} // namespace host::language
