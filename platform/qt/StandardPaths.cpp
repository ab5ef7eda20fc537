#include "platform/qt/StandardPaths.h"

#include <QDir>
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

} // namespace fb
