/*
 * Draws a graticule for any viewport. graticuleStep turns the zoom into a round step in degrees,
 * and graticuleLines walks the parallels up from the bottom edge and the meridians right from the
 * left edge at that step. degreeLabel prints each line with as many decimals as the step has.
 * Positions come back in view points.
 */
#include "ui/tools/MapGraticule.h"

#include "core/value/NumberText.h"

#include <cmath>

namespace fb {

double graticuleStep(const MapViewport& view, double minSpacing)
{
    // The world's width spans 360° of longitude, so this is points per degree east-west; at zoom 0
    // the world is 256 points, about 0.71 points per degree.
    const double pointsPerDegree = view.worldSize() / 360;
    // Tries 1, 2 and 5 times each power of ten from 1e-6 upward and returns the first that clears
    // minSpacing. With 10 points per degree and minSpacing 40, 1° gives 10 and 2° gives 20, but 5°
    // gives 50, so the step is 5. When no tried step is wide enough, the answer is 30.
    for (double power = 1e-6; power <= 10; power *= 10)
        for (double factor : {1.0, 2.0, 5.0})
            if (factor * power * pointsPerDegree >= minSpacing)
                return factor * power;
    return 30;
}

std::string degreeLabel(double degrees, bool latitude, double step)
{
    // Step 0.5 gives ceil(0.301) = 1 decimal, and step 0.02 gives 2. The small epsilon keeps an
    // exact power such as 0.1 at 1 decimal instead of rounding up to 2.
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    const double magnitude = std::fabs(degrees);
    std::string text = formatC("%.*f", decimals, magnitude);
    // A value that prints as zero, such as -0.001 at 2 decimals, is labelled "0.00°", with no
    // minus sign and no hemisphere.
    if (std::stod(text) == 0)
        return formatC("%.*f°", decimals, 0.0);
    const char* hemisphere = latitude ? (degrees > 0 ? "N" : "S") : (degrees > 0 ? "E" : "W");
    return text + "°" + hemisphere;
}

std::vector<GraticuleLine> graticuleLines(const MapViewport& view, double minSpacing)
{
    std::vector<GraticuleLine> lines;
    // A view with no area gets no lines.
    if (view.width <= 0 || view.height <= 0)
        return lines;
    const double step = graticuleStep(view, minSpacing);

    const MapCoordinate topLeft = view.coordinateAt(0, 0);
    const MapCoordinate bottomRight = view.coordinateAt(view.width, view.height);
    // Starts at the lowest multiple of the step at or above the bottom edge. Parallels past the
    // Mercator limit are skipped.
    for (double lat = std::ceil(bottomRight.latitude / step) * step; lat <= topLeft.latitude; lat += step) {
        if (std::fabs(lat) > kMaxMercatorLatitude)
            continue;
        double x = 0, y = 0;
        // Only y is used, so any longitude will do here.
        view.viewPointFor({lat, 0}, x, y);
        lines.push_back({false, y, degreeLabel(lat, true, step)});
    }
    // Longitudes run on across the date line, so count them from the left
    // edge in unwrapped degrees.
    const double westEdge = view.worldPointAt(0, 0).x * 360 - 180;
    const double eastEdge = view.worldPointAt(view.width, 0).x * 360 - 180;
    const double pointsPerDegree = view.worldSize() / 360;
    // Meridians are counted in unwrapped degrees. With westEdge 170, eastEdge 190 and step 10, the
    // lines fall at 170, 180 and 190. The one at 190 wraps to -170 and is labelled "170°W", at x =
    // 20 · pointsPerDegree.
    for (double lon = std::ceil(westEdge / step) * step; lon <= eastEdge; lon += step) {
        double wrapped = std::fmod(lon + 180, 360);
        if (wrapped < 0)
            wrapped += 360;
        lines.push_back({true, (lon - westEdge) * pointsPerDegree, degreeLabel(wrapped - 180, false, step)});
    }
    return lines;
}

} // namespace fb
