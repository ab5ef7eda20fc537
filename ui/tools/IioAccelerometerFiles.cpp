/*
 * Finds an industrial-I/O accelerometer among the device directories under a root and reads it as
 * a sample in g. find sorts the directories named "iio:device…" and builds an object for each; the
 * constructor reads the mount matrix once, and the first device whose read succeeds is returned.
 * read takes each axis's raw count, adds its offset and multiplies by its scale, each taken from
 * the axis's own file, else the shared one, else a default. It then divides by standard gravity
 * and turns the result by the matrix. Every axis file is read again on each call: only the path
 * and the matrix are kept.
 */
#include "ui/tools/IioAccelerometerFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fb {
namespace {

// The divisor that turns m/s^2 into g, so 9.80665 m/s^2 reads as 1.0.
constexpr double standardGravity = 9.80665;

// The whole file as one string; nothing only when the file cannot be opened.
std::optional<std::string> readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<double> readNumber(const std::filesystem::path& path)
{
    const auto text = readText(path);
    if (!text)
        return std::nullopt;
    const char* p = text->data();
    const char* end = p + text->size();
    // from_chars does not skip leading whitespace, so spaces are skipped here; anything after the
    // number, such as a trailing newline, is left unread and ignored.
    while (p < end && *p == ' ')
        ++p;
    double number = 0;
    const auto [next, ec] = std::from_chars(p, end, number);
    // Text that does not start with a number, and an infinite or NaN number, count as no reading.
    if (ec != std::errc() || next == p || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A shared file of the axes ("in_accel_scale") or the axis's own
// ("in_accel_x_scale"), or the fallback when there is neither.
double axisSetting(const std::filesystem::path& device, char axis, const char* what, double fallback)
{
    // The axis's own file wins over the shared one: for the x scale, in_accel_x_scale is tried
    // first, then in_accel_scale, and only if neither parses is the fallback used.
    const std::string name = std::string("in_accel_") + axis + "_" + what;
    if (const auto own = readNumber(device / name))
        return *own;
    return readNumber(device / (std::string("in_accel_") + what)).value_or(fallback);
}

// "x1, y1, z1; x2, y2, z2; x3, y3, z3", or nothing.
std::optional<std::array<double, 9>> parseMountMatrix(std::string text)
{
    // Semicolons become commas, so the three rows split into nine parts in one pass.
    std::replace(text.begin(), text.end(), ';', ',');
    std::array<double, 9> matrix{};
    std::istringstream in(text);
    std::string part;
    std::size_t i = 0;
    while (std::getline(in, part, ',')) {
        const auto first = part.find_first_not_of(" \n");
        // A tenth part or a blank part rejects the whole matrix; "1, 0, 0; 0, 1, 0; 0, 0, 1" gives
        // exactly nine numbers.
        if (i == matrix.size() || first == std::string::npos)
            return std::nullopt;
        const auto [next, ec] = std::from_chars(part.data() + first, part.data() + part.size(), matrix[i]);
        if (ec != std::errc() || !std::isfinite(matrix[i]))
            return std::nullopt;
        ++i;
    }
    // Fewer than nine numbers also reject it, so a matrix is either whole or absent.
    if (i != matrix.size())
        return std::nullopt;
    return matrix;
}

} // namespace

IioAccelerometerFiles::IioAccelerometerFiles(std::filesystem::path device) : device_(std::move(device))
{
    // The two names are tried in order and the first that parses wins; if neither does, the
    // identity matrix from the member's initializer stays.
    for (const char* name : {"in_accel_mount_matrix", "mount_matrix"})
        if (const auto text = readText(device_ / name))
            if (const auto matrix = parseMountMatrix(*text)) {
                mountMatrix_ = *matrix;
                break;
            }
}

std::optional<IioAccelerometerFiles> IioAccelerometerFiles::find(const std::filesystem::path& root)
{
    std::error_code ec;
    std::vector<std::filesystem::path> devices;
    // The error-code overload is used, so a missing or unreadable root yields no entries and find
    // returns nothing instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.path().filename().string().starts_with("iio:device"))
            devices.push_back(entry.path());
    // Directory order is the file system's: the first device is the lowest number.
    std::sort(devices.begin(), devices.end());
    for (const auto& device : devices) {
        IioAccelerometerFiles files(device);
        // A device is chosen only if a full sample of all three axes can be read from it now.
        if (files.read())
            return files;
    }
    return std::nullopt;
}

std::optional<Acceleration> IioAccelerometerFiles::read() const
{
    std::array<double, 3> chip{};
    for (int i = 0; i < 3; ++i) {
        const char axis = char('x' + i);
        // A missing or unparsable raw file for any axis makes the whole sample nothing.
        const auto raw = readNumber(device_ / (std::string("in_accel_") + axis + "_raw"));
        if (!raw)
            return std::nullopt;
        const double scale = axisSetting(device_, axis, "scale", 1);
        const double offset = axisSetting(device_, axis, "offset", 0);
        // For example, raw 512, offset 0 and scale 0.019154 give 9.8068 m/s^2, which is 1.0000 g.
        chip[std::size_t(i)] = (*raw + offset) * scale / standardGravity;
    }
    // The kernel's axes, once turned by the mount matrix, are the device's,
    // with gravity along -y upright, as the readings expect.
    const auto& m = mountMatrix_;
    // Row-major: each device axis is one row of the matrix multiplied by the chip's x, y and z.
    return Acceleration{m[0] * chip[0] + m[1] * chip[1] + m[2] * chip[2],
                        m[3] * chip[0] + m[4] * chip[1] + m[5] * chip[2],
                        m[6] * chip[0] + m[7] * chip[1] + m[8] * chip[2]};
}

} // namespace fb
