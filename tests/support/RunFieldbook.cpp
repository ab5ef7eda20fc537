/*
 * Helpers for running the fieldbook app on the sample resources and for reading the JSON dumps it
 * writes. runFieldbook puts --resources and --documents ahead of the caller's args. readDump and
 * elementNamed return an empty object when the file cannot be read or nothing matches.
 */
#include "tests/support/RunFieldbook.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>

#include <cstdlib>

namespace fb::test {

std::string fieldbookProgram()
{
    return FIELDBOOK_APP;
}

CliResult runFieldbook(const std::string& documentsDir, const std::vector<std::string>& args)
{
    // A display of the machine running the tests is never used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> all{"--resources", FIELDBOOK_SAMPLE_DIR, "--documents", documentsDir};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(fieldbookProgram(), all);
}

QJsonObject readDump(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Invalid JSON or a root that is not an object also gives an empty object.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject elementNamed(const QJsonObject& dump, const QString& objectName)
{
    // The first element whose object name matches wins; a dump without an "elements" array matches
    // nothing.
    for (const QJsonValue& element : dump["elements"].toArray())
        if (element["object"].toString() == objectName)
            return element.toObject();
    return {};
}

} // namespace fb::test
