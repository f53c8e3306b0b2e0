// Times for logs: ISO 8601 in UTC to the millisecond, so that lines from
// different machines and sessions sort and compare as text.
#pragma once

#include <chrono>
#include <string>

namespace arcwell::app {

// "2027-01-02T15:04:05.123Z"
std::string isoTime(std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace arcwell::app
