#pragma once

#include <QLatin1StringView>
#include <QString>

// The product's and its maker's names.
inline constexpr QLatin1StringView APP_NAME("Tovaly");
inline constexpr QLatin1StringView APP_AUTHOR("Morvane");
// Appended to the localised site address to form the download page.
inline constexpr QLatin1StringView DOWNLOAD_PATH("download/");

// The program's version text (QCoreApplication::applicationVersion(), set
// from the build's project version); empty when none is set.
QString appVersionString();
