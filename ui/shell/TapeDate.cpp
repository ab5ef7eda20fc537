#include "ui/shell/TapeDate.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace fb {
namespace {

// Seconds from 1970 to the reference date, 1 January 2001 UTC.
constexpr qint64 kReferenceEpoch = 978307200;
constexpr double kLatestSeconds = 1e11;

// Qt knows long and short date styles only. The medium style reads as the
// long one without its weekday and with the month's abbreviated name:
// "Jan 1, 2001" in English, "1. Jan. 2001" in German.
QString mediumDatePattern(const QLocale& locale)
{
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*|\\s*,?\\s*d{4}"));
    pattern.remove(weekday);
    pattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return pattern.trimmed();
}

} // namespace

QString tapeDateText(const std::optional<PlistDate>& date)
{
    // A stored date beyond some thousands of years is no moment Qt can show.
    if (!date || !std::isfinite(date->seconds) || std::abs(date->seconds) > kLatestSeconds)
        return {};
    const QLocale locale;
    const QDateTime moment =
        QDateTime::fromMSecsSinceEpoch(qint64((double(kReferenceEpoch) + date->seconds) * 1000.0)).toLocalTime();
    // Some locales' short times carry seconds (C: "HH:mm:ss"); a tape's do not.
    static const QRegularExpression seconds(QStringLiteral("[:.]ss"));
    const QString timePattern = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(moment.date(), mediumDatePattern(locale)) + ' ' + locale.toString(moment.time(), timePattern);
}

} // namespace fb
