#include "io/isoTime.h"

#include <cstdio>
#include <ctime>

namespace arcwell::app {

std::string isoTime(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(milliseconds).count());
    const long fraction = static_cast<long>(milliseconds.count() - seconds * 1000LL);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
    return text;
}

}  // namespace arcwell::app
