// The platform's folders for the user's documents and for temporary files.
#pragma once

#include <string>

namespace fb {

// The per-user data folder, created when missing.
std::string documentsFolder();
std::string temporaryFolder();

} // namespace fb
