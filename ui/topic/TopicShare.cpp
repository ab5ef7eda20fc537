#include "ui/topic/TopicShare.h"

#include "ui/base/AlertView.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

namespace fb {
namespace {

QSet<QString>& exportedFiles()
{
    static QSet<QString> files;
    return files;
}

// Written beside the target and renamed over it once whole, so that a
// failed save leaves a file of the same name as it was.
void copyTo(const QString& path, const QString& target, QWidget* parent)
{
    if (target == path)
        return;
    QFile source(path);
    QSaveFile saved(target);
    const bool written = source.open(QIODevice::ReadOnly) && saved.open(QIODevice::WriteOnly)
                         && saved.write(source.readAll()) == source.size() && saved.commit();
    if (!written)
        showShareError(parent, QObject::tr("The PDF file could not be saved as %1.").arg(target));
}

// Qt's own dialog, opened without blocking: it is a window of the program,
// so that the keyboard, a screen reader and the scripted mode reach it as
// they reach the rest of the screen.
void saveAs(const QString& path, QWidget* parent)
{
    auto* dialog = new QFileDialog(parent, QObject::tr("Save PDF As"), QDir::homePath(),
                                   QObject::tr("PDF files (*.pdf)"));
    dialog->setObjectName("saveDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix("pdf");
    dialog->selectFile(QFileInfo(path).fileName());
    // Within the window, as far as the dialog can shrink: at phone size its
    // buttons would lie off the window's edge.
    dialog->resize(dialog->sizeHint().boundedTo(parent->window()->size()));
    QObject::connect(dialog, &QFileDialog::fileSelected, parent,
                     [path, parent](const QString& target) { copyTo(path, target, parent); });
    dialog->open();
}

} // namespace

QMenu* showShareMenu(const QString& path, QWidget* anchor, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName("shareMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(menu->addAction(QObject::tr("Save PDF As…")), &QAction::triggered, parent,
                     [path, parent] { saveAs(path, parent); });
    QObject::connect(menu->addAction(QObject::tr("Open")), &QAction::triggered, parent, [path, parent] {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            showShareError(parent, QObject::tr("No program could open the PDF file."));
    });
    QObject::connect(menu->addAction(QObject::tr("E-mail…")), &QAction::triggered, parent, [path, parent] {
        if (!QProcess::startDetached("xdg-email", {"--attach", path}))
            showShareError(parent, QObject::tr("No mail program could be started."));
    });
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : parent->mapToGlobal(QPoint());
    menu->popup(at);
    return menu;
}

void removeAtQuit(const QString& path)
{
    static const bool connected = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            for (const QString& file : std::as_const(exportedFiles()))
                QFile::remove(file);
            exportedFiles().clear();
        });
        return true;
    }();
    (void)connected;
    exportedFiles().insert(path);
}

void showShareError(QWidget* parent, const QString& message)
{
    new AlertView(parent->window(), QObject::tr("Share Error"), message, {{QObject::tr("OK"), {}, true}});
}

} // namespace fb
