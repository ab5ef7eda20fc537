// The names of the PDF files the share actions write into the temporary
// folder. Titles come from the user (a tape's) and from the content, so
// every name is reduced to one plain file name inside that folder.
#pragma once

#include <string>

namespace fb {

// "Library - Tape.pdf". Path separators and control characters become "_",
// as do leading dots, so the name neither leaves the folder nor hides.
std::string tapeExportFileName(const std::string& libraryTitle, const std::string& tapeTitle);

// "Library - Topic" trimmed, with everything but letters and digits
// removed, then ".pdf": Field Guide and Run Times give FieldGuideRunTimes.pdf.
std::string topicExportFileName(const std::string& libraryTitle, const std::string& topicTitle);

// The file in the folder; an empty folder means the working folder.
std::string exportPath(const std::string& folder, const std::string& fileName);

} // namespace fb
