#include "app/ScaleSettings.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <array>
#include <cmath>
#include <cstdio>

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

} // namespace

std::string scaleSettingProblem(std::string_view name, std::string_view value)
{
    const QByteArray text(value.data(), qsizetype(value.size()));
    const std::string quoted = "« " + std::string(value) + " »";
    if (name == "QT_SCALE_FACTOR_ROUNDING_POLICY") {
        if (usableRoundingPolicy(text))
            return {};
        return "mensolin : arrondi d'échelle " + quoted +
               " ignoré (QT_SCALE_FACTOR_ROUNDING_POLICY : Round, Ceil, Floor, "
               "RoundPreferFloor ou PassThrough).";
    }
    if (name == "QT_SCREEN_SCALE_FACTORS" ? usableScreenFactors(text) : usableFactor(text))
        return {};
    return "mensolin : facteur d'échelle " + quoted + " ignoré (" + std::string(name) +
           " : un nombre de 0.5 à 4).";
}

void dropUnusableScaleSettings()
{
    for (const char *name : kSettings) {
        // Set but empty is Qt's unset.
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        const std::string problem = scaleSettingProblem(name, value.toStdString());
        if (problem.empty())
            continue;
        std::fprintf(stderr, "%s\n", problem.c_str());
        qunsetenv(name);
    }
}
