/*
 * Resolves the program's folders through QStandardPaths and the program's own location. The
 * documents folder is the application data location, or a hidden folder in the home folder when
 * that is empty, and it is created on every call. The resource folder is the installed one only
 * when it holds library.plist; otherwise the given fallback is returned unchanged.
 */
#include "platform/qt/StandardPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fb {

std::string documentsFolder()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty())
        path = QDir::homePath() + "/.fieldbook";
    QDir().mkpath(path);
    return path.toStdString();
}

std::string temporaryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
}

std::string defaultResourceFolder(const std::string& installedRelative, const std::string& fallback)
{
    const QDir installed(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromStdString(installedRelative)));
    if (QFileInfo::exists(installed.filePath("library.plist")))
        return QDir::cleanPath(installed.absolutePath()).toStdString();
    return fallback;
}

} // namespace fb
