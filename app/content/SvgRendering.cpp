/*
 * Turns SVG drawings into raster images by running the external rsvg-convert program and, for JPEG
 * targets, re-encodes its PNG output with Qt. renderSvg reports failure as a message and answers
 * an empty string on success.
 */
#include "app/content/SvgRendering.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace fb::content {
namespace {

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isJpeg(const std::string& name)
{
    return endsWith(name, ".jpg") || endsWith(name, ".jpeg");
}

// Runs rsvg-convert without a shell; answers its exit status, or -1 when it
// could not be started.
int runRsvgConvert(const std::string& svgPath, const std::string& pngPath)
{
    std::vector<std::string> args{"rsvg-convert", "--format=png", "--output", pngPath, svgPath};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks the program up on PATH and passes the current environment; the arguments
    // reach it unparsed, so paths need no quoting.
    if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    // A child ended by a signal also answers -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string reencodeAsJpeg(const std::string& pngPath, const std::string& jpegPath)
{
    QImage drawing;
    if (!drawing.load(QString::fromStdString(pngPath), "PNG"))
        return "cannot read the rendered drawing";
    // The drawing is painted over white because JPEG has no alpha channel, so transparent areas
    // come out white.
    QImage flat(drawing.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, drawing);
    }
    if (!flat.save(QString::fromStdString(jpegPath), "JPG", 90))
        return "cannot write " + jpegPath;
    return "";
}

} // namespace

std::string renderedImageName(const std::string& svgName)
{
    // Drops the last four characters, the ".svg": "a.jpeg.svg" keeps "a.jpeg".
    std::string base = svgName.substr(0, svgName.size() - 4);
    if (endsWith(base, ".png") || isJpeg(base))
        return base;
    return base + ".png";
}

std::string renderSvg(const std::string& svgPath, const std::string& outPath)
{
    const bool jpeg = isJpeg(outPath);
    // For a JPEG target rsvg-convert writes the sibling file "<out>.png", which is removed after
    // re-encoding whether or not that succeeded.
    const std::string pngPath = jpeg ? outPath + ".png" : outPath;
    const int status = runRsvgConvert(svgPath, pngPath);
    if (status == -1)
        return "rsvg-convert could not be run (it comes with librsvg2-bin)";
    if (status != 0)
        return "rsvg-convert failed on the drawing";
    if (!jpeg)
        return "";
    std::string error = reencodeAsJpeg(pngPath, outPath);
    std::remove(pngPath.c_str());
    return error;
}

} // namespace fb::content
