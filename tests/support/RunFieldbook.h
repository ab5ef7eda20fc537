// Runs the fieldbook program in its scripted mode, as the screens' tests and
// content authors do, and reads the dumps it writes.
#pragma once

#include "tests/support/RunCli.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <string>
#include <vector>

namespace fb::test {

// The path of the built fieldbook program.
std::string fieldbookProgram();

// fieldbook on the sample library with its state in documentsDir, on Qt's
// off-screen platform; args follow (--size, --open, --step...).
CliResult runFieldbook(const std::string& documentsDir, const std::vector<std::string>& args);

// A dump written by a "dump:FILE" step; empty when the file holds no JSON object.
QJsonObject readDump(const std::string& path);

// The first element of a dump with this object name; empty when none.
QJsonObject elementNamed(const QJsonObject& dump, const QString& objectName);

} // namespace fb::test
