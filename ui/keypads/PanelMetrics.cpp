/*
 * Holds one program-wide PanelMetrics in a function-local static, which current reads and
 * setCurrent replaces.
 */
#include "ui/keypads/PanelMetrics.h"

namespace fb {
namespace {

PanelMetrics& shared()
{
    static PanelMetrics metrics;
    return metrics;
}

} // namespace

const PanelMetrics& PanelMetrics::current() { return shared(); }
void PanelMetrics::setCurrent(const PanelMetrics& metrics) { shared() = metrics; }

} // namespace fb
