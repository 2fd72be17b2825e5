// A document object: the view of one document kind that CreateObject gives.
// It stands on a current document (found by number, chosen, or new) whose
// header and numbered table lines it holds until write(); one line may be the
// current line, which line attributes are read from and written to.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/records.h"
#include "host/engine/value.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace host::engine {

class Base;

class DocumentObject {
public:
    DocumentObject(std::shared_ptr<Base> base, const config::DocumentDef &definition);

    const config::DocumentDef &definition() const { return m_def; }
    const QString &kind() const { return m_def.identifier; }

    // НайтиПоНомеру: a number or a text, compared numerically when the kind
    // has numeric numbers. Clears the current line, also when nothing is found
    // (the object then stays on its document).
    bool findByNumber(const Value &number);
    // Stands on the given document (the choice of a selection window).
    void setCurrent(const Value &document);
    // Новый: a new document with the next free number and today's date; the
    // number is taken again when it is written, should another writer have
    // used it meanwhile.
    void create();

    // True while standing on a document that is stored (Выбран).
    bool selected() const { return m_current && !m_isNew; }
    Value currentDocument() const;
    QString number() const;
    void setNumber(const QString &number);
    QDate date() const;
    void setDate(const Value &date);
    bool posted() const { return m_current && m_current->posted; }

    int lineCount() const { return int(m_lines.size()); }
    // ПолучитьСтрокуПоНомеру: n from 1; false (and no current line) outside.
    bool selectLine(int n);
    // The current line's number, 0 when there is none.
    int currentLine() const { return m_currentLine; }
    // НоваяСтрока: appends a line, which becomes the current one.
    void newLine();
    // УдалитьСтроку: deletes the current line; the lines after it move up.
    void deleteLine();
    void deleteLines();

    // A name resolves among header and common attributes first, then among the
    // table attributes of the current line (refused when there is none).
    ValueCellPtr attribute(const QString &name);
    void setAttribute(const QString &name, const Value &value);

    // Записать: the document with its header and lines, in one transaction.
    // Refused when another writer has written the document since this object
    // read it, whose changes the whole copy written here would undo.
    void write();
    // Провести: writes the document and posts it in the same transaction; a
    // posting rule of the kind writes dated values linked to the document,
    // replacing those of its earlier posting.
    void post();

private:
    struct Field {
        const config::AttributeDef *def = nullptr;
        bool inLine = false;
    };
    // What the data file holds of a document.
    struct Stored {
        DocumentRecord record;
        ValueMap header;
        std::vector<ValueMap> lines;
        friend bool operator==(const Stored &, const Stored &) = default;
    };
    Stored storedState(qint64 id);
    Field field(const QString &name) const;
    void load(const DocumentRecord &record);
    void requirePositioned() const;
    ValueCellPtr &cellOf(const Field &f);
    QString nextNumber();
    void store();
    void writeMovements(qint64 id);

    std::shared_ptr<Base> m_base;
    const config::DocumentDef &m_def;
    std::optional<DocumentRecord> m_current;
    bool m_isNew = false;
    QString m_autoNumber;   // the number Новый gave, while the caller keeps it
    QHash<QString, ValueCellPtr> m_header;                // header and common attributes
    std::vector<QHash<QString, ValueCellPtr>> m_lines;
    int m_currentLine = 0;
    Stored m_read;      // as it was read or last written by this object
    Stored m_written;   // what the write in progress has put in the data file
};

} // namespace host::engine
