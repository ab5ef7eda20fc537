// Short-lived record objects built from the content tree whenever needed.
// Each keeps a non-owning pointer to the Library that made it.
#pragma once

#include "core/base/PropertyTree.h"

#include <string>
#include <vector>

namespace fb {

class Library;

class Book {
public:
    // An unknown id describes the first book; without any book, bookId is "???".
    Book(const std::string& bookId, Library* library);

    std::string bookId, title, desc, iconFile;
    ArrayRef chapters;

    // The book's chapter ids in order, keeping those that have a chapter record.
    std::vector<std::string> chapterIds() const;

private:
    Library* library_;
};

class Chapter {
public:
    Chapter(const std::string& chapterId, Library* library);

    std::string chapterId, title, section, desc, iconFile;
    // A copy of the record's list; absent when the record has none.
    ArrayRef topics;

    // The chapter's topic ids that have a topic record (section rows included).
    std::vector<std::string> topicIds() const;
    std::size_t topicCount() const;
    void cleanup();

private:
    Library* library_;
};

class CopyrightSource {
public:
    CopyrightSource(const std::string& sourceId, Library* library);

    std::string sourceId, title, sourceFile, sourceURL, type, otherTitle, otherURL;
    bool isDefault = false;
};

class ImageSource {
public:
    ImageSource(const std::string& imageFile, Library* library);

    std::string imageFile, sourceId, attribution, sourceURL;
    bool sourceChanged = false;
};

} // namespace fb
