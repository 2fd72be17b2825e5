// ValueText (and trimmed), ValueInt and IsEmptyValue: the Russian-locale
// forms, the conversion errors with their texts, and what counts as no
// object.
#include "common/error.h"
#include "common/host/host_value.h"
#include "probe_fixture.h"

using namespace common;
using namespace platform::com;

namespace {

using HostValues = ProbeTest;

TEST_F(HostValues, ValueTextUsesTheUserLocaleAndObjectsTheirDefaultValue)
{
    EXPECT_EQ(ValueText(HostValue(12.5)), QStringLiteral("12,5"));
    EXPECT_EQ(ValueText(HostValue(LONG(-3))), QStringLiteral("-3"));
    // An empty value converts to an empty text without an error, unlike Null, which has no text
    // form and throws.
    EXPECT_EQ(ValueText(HostValue()), QString());
    EXPECT_EQ(ValueText(probe), QString::fromUtf16(test_component::kProbeDefaultText));
    EXPECT_EQ(TrimmedText(HostValue(QStringLiteral("  Москва \t"))), QStringLiteral("Москва"));
}

TEST_F(HostValues, ValueIntReadsNumbersAndNumericText)
{
    struct Case {
        const char *name;
        HostValue value;
        // The integer expected after conversion. Blanks around a text are ignored, "2,6" is read
        // with the locale's decimal comma and rounds up to 3, and an empty value counts as 0.
        int expected;
    } cases[] = {
        {"integer", HostValue(LONG(7)), 7},
        {"numeric text, as multiplied by 1", HostValue(QStringLiteral(" 12 ")), 12},
        {"fraction rounds", HostValue(QStringLiteral("2,6")), 3},
        {"true", HostValue::fromBool(true), -1},
        {"false", HostValue::fromBool(false), 0},
        {"empty", HostValue(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueInt(c.value), c.expected);
    }
}

TEST_F(HostValues, ConversionFailuresSayWhatCouldNotBeConverted)
{
    struct Case {
        const char *name;
        std::function<void()> convert;
        // The whole message. A value with a text form is quoted, an object by its default value;
        // Null and an error code have none and are named by type. 3000000000 is a number but
        // exceeds 2147483647, so only that row gets the out-of-range ending.
        QString text;
    } cases[] = {
        {"text that is no number", [] { ValueInt(HostValue(QStringLiteral("abc"))); },
         QStringLiteral("Не удалось преобразовать \"abc\" в целое число")},
        {"out of range", [] { ValueInt(HostValue(QStringLiteral("3000000000"))); },
         QStringLiteral("Не удалось преобразовать \"3000000000\" в целое число: вне допустимого диапазона")},
        {"null to integer", [] { ValueInt(HostValue::null()); },
         QStringLiteral("Не удалось преобразовать значение типа Null в целое число")},
        {"object whose default value is text", [this] { ValueInt(probe); },
         QStringLiteral("Не удалось преобразовать \"%1\" в целое число").arg(QString::fromUtf16(test_component::kProbeDefaultText))},
        {"null to text", [] { ValueText(HostValue::null()); },
         QStringLiteral("Не удалось преобразовать значение типа Null в строку")},
        {"error to text", [] { ValueText(HostValue::fromError(E_FAIL)); },
         QStringLiteral("Не удалось преобразовать значение типа Ошибка в строку")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.convert();
            // Records the failure without leaving the test, so the remaining rows are still tried;
            // FAIL() would return at the first one.
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), c.text);
        }
    }
}

TEST_F(HostValues, IsEmptyValueMeansNoValueOrNoObject)
{
    // Declared before the table because one row holds a reference to its variant, which must still
    // exist when the loop reads it.
    HostValue empty;
    struct Case {
        const char *name;
        HostValue value;
        // An empty text, a zero and Null are values, so they are not empty here. An object
        // reference with a null pointer is empty although its type says object.
        bool empty;
    } cases[] = {
        {"empty", HostValue(), true},
        {"no object", HostValue::fromObject(static_cast<IDispatch *>(nullptr)), true},
        {"reference to empty", HostValue::referenceTo(&empty.raw()), true},
        {"object", probe, false},
        {"empty text", HostValue(QString()), false},
        {"zero", HostValue(LONG(0)), false},
        {"null", HostValue::null(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsEmptyValue(c.value), c.empty);
    }
}

} // namespace
