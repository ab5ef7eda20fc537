/*
 * Points services_ at this object's own Qt members and copies in the library's resource folder and
 * image credits once.
 */
#include "app/cli/ReportServices.h"

#include "core/tape/ImageCredits.h"
#include "core/library/Library.h"

namespace fb::cli {

ReportServices::ReportServices(Library* library)
{
    services_.measurer = &measurer_;
    services_.images = &images_;
    services_.pdfWriter = &pdfWriter_;
    services_.resourceDir = library->environment().resourceDir;
    services_.attribution = imageCredits(library);
}

} // namespace fb::cli
