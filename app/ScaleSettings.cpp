#include "app/ScaleSettings.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr double kSmallest = 0.5;
constexpr double kLargest = 4;

// Qt reads the factors as QByteArray::toDouble does: a dot, never the locale's comma.
bool usableFactor(const QByteArray &text)
{
    bool ok = false;
    const double factor = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(factor) && factor >= kSmallest && factor <= kLargest;
}

// "2;1.5" or "HDMI-1=2;DP-1=1", as Qt reads it: each entry's factor after its last "=".
bool usableScreenFactors(const QByteArray &text)
{
    const QList<QByteArray> entries = text.split(';');
    for (const QByteArray &entry : entries) {
        const qsizetype equals = entry.lastIndexOf('=');
        if (!usableFactor(equals < 0 ? entry : entry.mid(equals + 1)))
            return false;
    }
    return true;
}

bool usableRoundingPolicy(const QByteArray &text)
{
    for (const char *policy : {"Round", "Ceil", "Floor", "RoundPreferFloor", "PassThrough"})
        if (text == policy)
            return true;
    return false;
}

constexpr std::array<const char *, 3> kSettings = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                                   "QT_SCALE_FACTOR_ROUNDING_POLICY"};

// The French line (without its newline) that refuses `value` of the setting `name`, or empty
// when Qt may have it.
std::string scaleSettingProblem(std::string_view name, const QByteArray &value)
{
    const std::string quoted = "« " + value.toStdString() + " »";
    if (name == "QT_SCALE_FACTOR_ROUNDING_POLICY") {
        if (usableRoundingPolicy(value))
            return {};
        return "mensolin : arrondi d'échelle " + quoted +
               " ignoré (QT_SCALE_FACTOR_ROUNDING_POLICY : Round, Ceil, Floor, "
               "RoundPreferFloor ou PassThrough).";
    }
    if (name == "QT_SCREEN_SCALE_FACTORS" ? usableScreenFactors(value) : usableFactor(value))
        return {};
    return "mensolin : facteur d'échelle " + quoted + " ignoré (" + std::string(name) +
           " : un nombre de 0.5 à 4).";
}

} // namespace

void dropUnusableScaleSettings()
{
    for (const char *name : kSettings) {
        // Set but empty is Qt's unset.
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        const std::string problem = scaleSettingProblem(name, value);
        if (problem.empty())
            continue;
        std::fprintf(stderr, "%s\n", problem.c_str());
        qunsetenv(name);
    }
}
