// Registration and activation end to end: regsvr writes a temporary class
// registry, objects are created by ProgID from a dlopen'ed library, and
// every failure on the way names what is missing.
#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "platform/com/guidtext.h"
#include "platform/com/loader.h"
#include "platform/com/registry.h"
#include "platform/com/tests/test_component.h"
#include "platform/com/variant.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::com;
using namespace platform::com::test_component;

namespace {

struct RegsvrRun {
    int exitCode;
    QString out;
    QString err;
};

class Activation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_registry = m_dir.filePath(QStringLiteral("classes.json"));
        qputenv("OSTREL_COM_REGISTRY", QFile::encodeName(m_registry));
    }
    void TearDown() override { qunsetenv("OSTREL_COM_REGISTRY"); }

    static RegsvrRun regsvr(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(REGSVR_PATH), args);
        p.waitForFinished(30000);
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }
    static QString component() { return QFileInfo(QStringLiteral(TEST_COMPONENT_PATH)).canonicalFilePath(); }
    static QString noExports() { return QFileInfo(QStringLiteral(NO_EXPORTS_PATH)).canonicalFilePath(); }

    void registerRecord(const QString &progId, const QString &library)
    {
        QString failure;
        ASSERT_TRUE(registerClass(ClassRecord{guid("{0C0A0B0D-0000-4000-8000-00000000AA01}"), progId, library,
                                              QString(), QString(), {}}, &failure)) << failure.toStdString();
    }
    QString creationFailure(const QString &progId)
    {
        QString failure;
        EXPECT_FALSE(createObject<IDispatch>(progId, &failure));
        return failure;
    }

    QTemporaryDir m_dir;
    QString m_registry;
};

TEST_F(Activation, RegistryPathComesFromTheEnvironment)
{
    EXPECT_EQ(classRegistryPath(), m_registry);
    qunsetenv("OSTREL_COM_REGISTRY");
    EXPECT_TRUE(classRegistryPath().endsWith(QLatin1String("/ostrel/com-classes.json")));
}

TEST_F(Activation, RegsvrRegistersListsAndUnregisters)
{
    const RegsvrRun reg = regsvr({component()});
    ASSERT_EQ(reg.exitCode, 0) << reg.err.toStdString();

    const RegsvrRun list = regsvr({QStringLiteral("--list")});
    ASSERT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out,
              QStringLiteral("ComTest.Probe\t%1\t%2\tProbe of late-bound calls\n"
                             "ComTest.Refusing\t%3\t%2\tA class whose factory fails\n")
                  .arg(guidToString(kProbeClass), component(), guidToString(kRefusingClass)));

    QString failure;
    ComPtr<IDispatch> probe = createObject<IDispatch>(QStringView(kProbeProgId), &failure);
    ASSERT_TRUE(probe) << failure.toStdString();
    EXPECT_TRUE(createObject<IDispatch>(u"comtest.PROBE", &failure)) << "ProgIDs ignore ASCII case";
    EXPECT_EQ(Variant::fromObject(probe).toText(), QString::fromUtf16(kProbeDefaultText));

    const std::optional<ClassRecord> record = findClassByProgId(kProbeProgId, &failure);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->threadingModel, QStringLiteral("Apartment"));

    const RegsvrRun unreg = regsvr({QStringLiteral("-u"), component()});
    ASSERT_EQ(unreg.exitCode, 0) << unreg.err.toStdString();
    EXPECT_EQ(regsvr({QStringLiteral("--list")}).out, QString());
    EXPECT_EQ(creationFailure(QString::fromUtf16(kProbeProgId)),
              QStringLiteral("ProgID \"ComTest.Probe\" не зарегистрирован (реестр классов %1)").arg(m_registry));
    void *object = nullptr;
    EXPECT_EQ(createInstance(kProbeClass, IDispatch::iid, &object, &failure), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(failure, QStringLiteral("класс %1 не зарегистрирован (реестр классов %2)")
                           .arg(guidToString(kProbeClass), m_registry));
}

TEST_F(Activation, RegsvrNamesTheLibraryAndTheMissingExport)
{
    const QString missing = m_dir.filePath(QStringLiteral("absent.so"));
    struct Case {
        const char *name;
        QStringList args;
        int exitCode;
        QString err;
    } cases[] = {
        {"missing library", {missing}, 1,
         QStringLiteral("regsvr: библиотека компоненты <%1> не найдена\n").arg(missing)},
        {"no DllRegisterServer", {noExports()}, 1,
         QStringLiteral("regsvr: в библиотеке компоненты <%1> нет функции \"DllRegisterServer\"\n").arg(noExports())},
        {"no DllUnregisterServer", {QStringLiteral("-u"), noExports()}, 1,
         QStringLiteral("regsvr: в библиотеке компоненты <%1> нет функции \"DllUnregisterServer\"\n").arg(noExports())},
        {"no arguments", {}, 2, QStringLiteral("usage: regsvr LIBRARY | regsvr -u LIBRARY | regsvr --list\n")},
        {"unknown option", {QStringLiteral("-x"), component()}, 2,
         QStringLiteral("usage: regsvr LIBRARY | regsvr -u LIBRARY | regsvr --list\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegsvrRun r = regsvr(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(Activation, CreationFailuresNameWhatIsMissing)
{
    const QString missing = m_dir.filePath(QStringLiteral("gone.so"));
    const QString notALibrary = m_dir.filePath(QStringLiteral("text.so"));
    {
        QFile f(notALibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a shared object\n");
    }

    registerRecord(QStringLiteral("ComTest.Gone"), missing);
    EXPECT_EQ(creationFailure(QStringLiteral("ComTest.Gone")),
              QStringLiteral("библиотека компоненты <%1> не найдена").arg(missing));

    registerRecord(QStringLiteral("ComTest.NoExports"), noExports());
    EXPECT_EQ(creationFailure(QStringLiteral("ComTest.NoExports")),
              QStringLiteral("в библиотеке компоненты <%1> нет функции \"DllGetClassObject\"").arg(noExports()));

    registerRecord(QStringLiteral("ComTest.Text"), notALibrary);
    EXPECT_TRUE(creationFailure(QStringLiteral("ComTest.Text"))
                    .startsWith(QStringLiteral("не удалось загрузить библиотеку компоненты <%1>: ").arg(notALibrary)));

    ASSERT_EQ(regsvr({component()}).exitCode, 0);
    EXPECT_EQ(creationFailure(QString::fromUtf16(kRefusingProgId)),
              QStringLiteral("не удалось создать объект ComTest.Refusing %1: Неопознанная ошибка (0x80004005)")
                  .arg(guidToString(kRefusingClass)));

    // A class the registry names but the library does not serve.
    QString failure;
    ASSERT_TRUE(registerClass(ClassRecord{guid("{0C0A0B0D-0000-4000-8000-00000000AA02}"), QStringLiteral("ComTest.Stray"),
                                          component(), QString(), QString(), {}}, &failure));
    EXPECT_EQ(creationFailure(QStringLiteral("ComTest.Stray")),
              QStringLiteral("библиотека компоненты <%1> не даёт объекта класса ComTest.Stray "
                             "{0C0A0B0D-0000-4000-8000-00000000AA02}: "
                             "Фабрика классов не может предоставить запрошенный класс (0x80040111)").arg(component()));
}

TEST_F(Activation, DamagedRegistryIsReportedNotIgnored)
{
    QFile f(m_registry);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"classes\": [ {\"clsid\": \"not a guid\"} ]}");
    f.close();
    QString failure;
    EXPECT_FALSE(registeredClasses(&failure));
    EXPECT_EQ(failure, QStringLiteral("реестр классов %1 повреждён: класс без допустимого идентификатора")
                           .arg(m_registry));
    EXPECT_FALSE(registerClass(ClassRecord{kProbeClass, QStringLiteral("X.Y"), component(), {}, {}, {}}, &failure))
        << "a damaged registry is not overwritten";
    const RegsvrRun list = regsvr({QStringLiteral("--list")});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.err, QStringLiteral("regsvr: ") + failure + QLatin1Char('\n'));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"classes\": [");
    f.close();
    EXPECT_FALSE(registeredClasses(&failure));
    EXPECT_EQ(failure, QStringLiteral("реестр классов %1 повреждён: ошибка в тексте JSON на позиции 13").arg(m_registry));
}

TEST_F(Activation, ALibraryIsLoadedOnce)
{
    QString failure;
    void *first = loadComponentLibrary(component(), &failure);
    ASSERT_NE(first, nullptr) << failure.toStdString();
    EXPECT_EQ(loadComponentLibrary(TEST_COMPONENT_PATH, &failure), first);
}

// Every kind of object the runtime and the test library hand out answers
// QueryInterface stably and with one identity.
TEST_F(Activation, EveryObjectKindKeepsTheQueryInterfaceRules)
{
    ASSERT_EQ(regsvr({component()}).exitCode, 0);
    QString failure;
    ComPtr<IDispatch> probe = createObject<IDispatch>(QStringView(kProbeProgId), &failure);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(kProbeClass, IClassFactory::iid, factory.putVoid(), &failure), S_OK);
    ComPtr<IErrorInfo> errorInfo = ComPtr<IErrorInfo>::adopt(createErrorInfo(GUID_NULL, {}, {}));

    struct Case {
        const char *name;
        ComPtr<IUnknown> object;
        std::vector<IID> answered;
    } cases[] = {
        {"probe", probe.query<IUnknown>(), {IDispatch::iid, ISupportErrorInfo::iid}},
        {"class factory", factory.query<IUnknown>(), {IClassFactory::iid}},
        {"error information", errorInfo.query<IUnknown>(), {IErrorInfo::iid}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.object);
        for (const IID &iid : c.answered) {
            ComPtr<IUnknown> a, b;
            ASSERT_EQ(c.object->QueryInterface(iid, a.putVoid()), S_OK);
            ASSERT_EQ(c.object->QueryInterface(iid, b.putVoid()), S_OK);
            EXPECT_EQ(a.get(), b.get());
            EXPECT_EQ(a.query<IUnknown>().get(), c.object.get());
        }
        ComPtr<IUnknown> none;
        EXPECT_EQ(c.object->QueryInterface(guid("{0C0A0B0D-0000-4000-8000-0000000000FF}"), none.putVoid()),
                  E_NOINTERFACE);
    }
}

} // namespace
