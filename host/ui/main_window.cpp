// The host's main window.
#include "host/ui/main_window.h"

#include "host/engine/base.h"
#include "host/ui/catalog_selection_window.h"
#include "host/ui/document_selection_window.h"
#include "host/ui/message_list.h"
#include "host/ui/scripted_choice.h"
#include "host/ui/window_handler.h"
#include "platform/shell/caption_width.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

namespace host::ui {
namespace {

// The icon of a message by the marker the language gives it.
QIcon markerIcon(const QStyle *style, const QString &marker)
{
    const QString m = marker.trimmed();
    if (m == u"!!!")
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    if (m == u"!" || m == u"!!")
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    if (m.compare(u"i", Qt::CaseInsensitive) == 0)
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    return {};
}

} // namespace

MainWindow::MainWindow(std::shared_ptr<engine::Base> base, QWidget *parent)
    : QMainWindow(parent), m_base(std::move(base)), m_messages(new MessageList(this))
{
    setObjectName(QStringLiteral("HostMainWindow"));
    setWindowTitle(captionFor(m_base->folder()));
    resize(720, 480);
    m_messages->setObjectName(QStringLiteral("MessageWindow"));
    setCentralWidget(m_messages);
    createMenus();
    // Other processes find the window among the top-level windows even while
    // it is hidden, so it gets its native window at once where there is one.
    if (QGuiApplication::platformName() == u"xcb")
        winId();
}

MainWindow::~MainWindow() = default;

QString MainWindow::captionFor(const QString &folder)
{
    return QStringLiteral("Velmora - ") + QDir::toNativeSeparators(folder);
}

void MainWindow::createMenus()
{
    const config::Configuration &configuration = m_base->configuration();
    QMenu *catalogs = menuBar()->addMenu(QStringLiteral("Справочники"));
    for (const config::CatalogDef &c : configuration.catalogs) {
        const QString kind = c.identifier;
        catalogs->addAction(kind, this, [this, kind] {
            runWindowHandler(this, [&] {
                if (const config::CatalogDef *def = m_base->configuration().catalog(kind))
                    CatalogSelectionWindow(*m_base, *def, 0, QString(), this).exec();
            });
        });
    }
    QMenu *documents = menuBar()->addMenu(QStringLiteral("Документы"));
    for (const config::DocumentDef &d : configuration.documents) {
        const QString kind = d.identifier;
        documents->addAction(kind, this, [this, kind] {
            runWindowHandler(this, [&] {
                if (const config::DocumentDef *def = m_base->configuration().document(kind))
                    DocumentSelectionWindow(*m_base, *def, QString(), this).exec();
            });
        });
    }
    QMenu *messages = menuBar()->addMenu(QStringLiteral("Сообщения"));
    messages->addAction(QStringLiteral("Очистить"), this, &MainWindow::clear);
    QMenu *service = menuBar()->addMenu(QStringLiteral("Сервис"));
    service->addAction(QStringLiteral("Параметры..."), this, &MainWindow::settingsRequested);
}

// The status bar measures the font as it is made, and the first measuring
// loads the system's font database, the greater part of starting a program
// that never shows the window (the host's command-line forms); so the line
// is made when the window is first shown or its text is first set or read.
QLabel *MainWindow::statusLine()
{
    if (!m_status) {
        statusBar()->setObjectName(QStringLiteral("StatusLine"));
        // A text of the line's own, not a passing message: a menu's hints
        // cover it while the menu is open and leave it in place afterwards.
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("StatusText"));
        statusBar()->addWidget(m_status, 1);
    }
    return m_status;
}

void MainWindow::setVisible(bool visible)
{
    if (visible)
        statusLine();
    QMainWindow::setVisible(visible);
}

void MainWindow::message(const QString &text, const QString &marker)
{
    m_messages->append(markerIcon(style(), marker), text);
}

void MainWindow::clear()
{
    m_messages->clear();
}

void MainWindow::warning(const QString &text, int timeoutSeconds)
{
    // Under a script nobody is there to acknowledge the box.
    if (scriptInForce()) {
        message(text, QStringLiteral("!"));
        return;
    }
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("HostWarning"));
    platform::shell::widenToCaption(box);
    if (timeoutSeconds > 0)
        QTimer::singleShot(timeoutSeconds * 1000, &box, &QMessageBox::accept);
    box.exec();
}

void MainWindow::status(const QString &text)
{
    statusLine()->setText(text);
}

QString MainWindow::statusText() const
{
    return m_status ? m_status->text() : QString();
}

QStringList MainWindow::messages() const
{
    QStringList lines;
    for (int i = 0; i < m_messages->count(); ++i)
        lines << m_messages->item(i)->text();
    return lines;
}

} // namespace host::ui
