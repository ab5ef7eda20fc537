// The platform's folders for the user's documents and for temporary files.
#pragma once

#include <string>

namespace fb {

// The per-user data folder, created when missing.
std::string documentsFolder();
std::string temporaryFolder();

// The library read when the command line names none: the one installed with
// the program, at installedRelative from the program's own folder (so that
// an install moved elsewhere still finds it), else fallback, the sample of
// the build tree the program was built in. Needs the application object.
std::string defaultResourceFolder(const std::string& installedRelative, const std::string& fallback);

} // namespace fb
