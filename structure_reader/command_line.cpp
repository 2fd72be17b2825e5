// Parsing and running the command-line forms; each form runs the same logic
// as the window's button for it.
#include "structure_reader/command_line.h"

#include "structure_reader/clock_text.h"
#include "structure_reader/ini_description.h"
#include "structure_reader/structure_file.h"
#include "structure_reader/structure_location.h"
#include "structure_reader/structure_walk.h"

#include "common/error.h"
#include "common/host/connection.h"
#include "common/text/files.h"
#include "common/text/number.h"
#include "common/text/text.h"

#include <QDir>
#include <QMap>
#include <optional>

namespace structure_reader {
namespace {

// Turns an argument list into one of three jobs and the job's outcome into an exit status.
// RunCommandLine parses the arguments into a map, picks the form whose required options are
// present with no stray ones, and passes the map to Read, ExportIni or LoadAndSave. These report
// trouble by returning a status or by throwing, and RunCommandLine turns the exceptions it catches
// into a message and status 2. IsCommandLineForm and FormReachesHost look at the raw arguments and
// so need no parsing first.
constexpr int kSucceeded = 0;
constexpr int kNotConnected = 1;
constexpr int kFailed = 2;

const QString kUsage = QStringLiteral(
    "usage: structure_reader --read COMMANDLINE [--out FILE] [--no-sysid] [--skip N,N,...]\n"
    "       structure_reader --export-ini STRUCTURE_FILE [--out FILE]\n"
    "       structure_reader --load STRUCTURE_FILE --save FILE");

const QStringList kForms = {QStringLiteral("--read"), QStringLiteral("--export-ini"), QStringLiteral("--load")};
// A name listed here consumes the argument after it; one in kFlags stands alone.
const QStringList kValueOptions = {QStringLiteral("--read"), QStringLiteral("--export-ini"),
                                   QStringLiteral("--load"), QStringLiteral("--out"),
                                   QStringLiteral("--save"), QStringLiteral("--skip")};
const QStringList kFlags = {QStringLiteral("--no-sysid")};

// The options given, each with its value ("" for a flag); nothing when an
// option is unknown, repeated or lacks its value.
std::optional<QMap<QString, QString>> ParseOptions(const QStringList &arguments)
{
    QMap<QString, QString> options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments[i];
        // Values are stepped over together with their option, so this test meets names only; a
        // second --out rejects the whole command line.
        if (options.contains(name))
            return std::nullopt;
        if (kFlags.contains(name)) {
            options.insert(name, QString());
        } else if (kValueOptions.contains(name) && i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like: "--skip 1,2" stores
            // "1,2" under --skip and moves on two places, while a trailing --skip has nothing to
            // take and is refused below.
            options.insert(name, arguments[++i]);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Whether the options fit the form: its required ones present, nothing else.
bool FitsForm(const QMap<QString, QString> &options, const QStringList &required, const QStringList &allowed)
{
    for (const QString &name : required) {
        if (!options.contains(name))
            return false;
    }
    // An option of another form is refused here: --save given with --read is neither required nor
    // allowed.
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (!required.contains(it.key()) && !allowed.contains(it.key()))
            return false;
    }
    return true;
}

// The check list with the given items unticked by the check-list rules;
// nothing when an item is not a number of the list.
std::optional<WalkOptions> OptionsSkipping(const QString &items)
{
    WalkOptions options;
    // An absent --skip and an empty one both arrive as an empty string and leave the default
    // options.
    if (items.isEmpty())
        return options;
    for (const QString &item : items.split(u',')) {
        // The default of -1 sends text that is no integer into the same refusal as a number
        // outside 0 to WalkOptionCount - 1.
        const int index = common::TextToIntDef(item, -1);
        if (index < 0 || index >= WalkOptionCount)
            return std::nullopt;
        options.setTicked(index, false);
    }
    return options;
}

int Read(const QMap<QString, QString> &options, QTextStream &errors)
{
    const std::optional<WalkOptions> checked = OptionsSkipping(options.value(QStringLiteral("--skip")));
    if (!checked) {
        errors << kUsage << Qt::endl;
        return kFailed;
    }
    common::HostValue connection = common::ConnectForCommandLine(
        common::Trim(options.value(QStringLiteral("--read"))), [&](const QString &line) { errors << line << Qt::endl; });
    if (common::IsEmptyValue(connection))
        return kNotConnected;
    SilentProgress progress;
    StructureWalk walk(connection, *checked, !options.contains(QStringLiteral("--no-sysid")), progress);
    const QStringList lines = walk.ReadLines(NowText());
    // The local connection value is replaced before the file is written; the lines are already
    // plain strings and no longer need it.
    connection = common::HostValue();
    const QString out = options.value(QStringLiteral("--out"), StructureFilePath(common::ProgramFolder()));
    writeStructureText(out, lines);
    return kSucceeded;
}

int ExportIni(const QMap<QString, QString> &options)
{
    StructureOutline outline = readStructureOutline(options.value(QStringLiteral("--export-ini")));
    // An empty outline counts as success and writes no file; the output drive is not even checked.
    if (outline.isEmpty())
        return kSucceeded;
    const QString out =
        options.value(QStringLiteral("--out"), QDir::current().filePath(QStringLiteral("ole_Brevant_str.txt")));
    // The window's export quietly writes nothing then; here it is an error.
    if (!common::IsDriveWritable(out))
        throw common::Error(QStringLiteral("Unable to write to ") + out);
    WriteIniDescription(std::move(outline), out);
    return kSucceeded;
}

int LoadAndSave(const QMap<QString, QString> &options)
{
    const StructureTree tree = readStructureFile(options.value(QStringLiteral("--load")));
    writeStructureText(options.value(QStringLiteral("--save")), tree.toLines());
    return kSucceeded;
}

} // namespace

bool IsCommandLineForm(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (kForms.contains(argument))
            return true;
    }
    return false;
}

bool FormReachesHost(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--read"));
}

int RunCommandLine(const QStringList &arguments, QTextStream &errors)
{
    const std::optional<QMap<QString, QString>> options = ParseOptions(arguments);
    const auto fits = [&](const QStringList &required, const QStringList &allowed) {
        // When parsing failed, each form is refused and control falls through to the usage text.
        return options && FitsForm(*options, required, allowed);
    };
    try {
        // Each form requires an option the other forms do not accept, so at most one can fit and
        // the order of these tests does not matter.
        if (fits({QStringLiteral("--read")},
                 {QStringLiteral("--out"), QStringLiteral("--no-sysid"), QStringLiteral("--skip")}))
            return Read(*options, errors);
        if (fits({QStringLiteral("--export-ini")}, {QStringLiteral("--out")}))
            return ExportIni(*options);
        if (fits({QStringLiteral("--load"), QStringLiteral("--save")}, {}))
            return LoadAndSave(*options);
    } catch (const common::Error &error) {
        errors << error.text() << Qt::endl;
        return kFailed;
    } catch (const std::exception &error) {
        errors << QString::fromUtf8(error.what()) << Qt::endl;
        return kFailed;
    }
    errors << kUsage << Qt::endl;
    return kFailed;
}

} // namespace structure_reader
