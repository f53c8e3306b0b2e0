#include "commands/progressBar.h"

#include <string>

#include <unistd.h>

namespace arcwell::app {

namespace {
constexpr std::chrono::milliseconds quietTime{500};
constexpr std::size_t barWidth = 40;
}  // namespace

bool stderrIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

ProgressBar::ProgressBar(std::ostream& out, std::size_t total, bool enabled)
    : out_(out), total_(total), enabled_(enabled), start_(std::chrono::steady_clock::now())
{
}

ProgressBar::~ProgressBar()
{
    if (drawn_) {
        out_ << '\r' << std::string(barWidth + 40, ' ') << '\r' << std::flush;
    }
}

void ProgressBar::show(std::size_t done)
{
    if (!enabled_ || total_ == 0 || std::chrono::steady_clock::now() - start_ < quietTime) {
        return;
    }
    const std::size_t filled = done * barWidth / total_;
    out_ << "\r[" << std::string(filled, '#') << std::string(barWidth - filled, ' ') << "] " << done
         << '/' << total_ << " shots" << std::flush;
    drawn_ = true;
}

}  // namespace arcwell::app
