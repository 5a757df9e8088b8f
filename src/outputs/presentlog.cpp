/*
 * Writes one line per display refresh to the file that Open made. Refresh does nothing until that
 * file is open, so a log never opened costs only a check.
 */
#include "outputs/presentlog.h"

#include <cstdio>

namespace kipkip {

bool PresentLog::Open(const std::string& path)
{
    out_.open(path, std::ios::binary | std::ios::trunc);
    return out_.is_open();
}

void PresentLog::Refresh(const RefreshMoment& moment)
{
    if (!out_.is_open()) {
        return;
    }
    char line[128];
    std::snprintf(line, sizeof line,
                  "{\"refresh\":%llu,\"time\":%.6f,\"tick\":%llu,\"between\":%.6f}\n",
                  static_cast<unsigned long long>(moment.refresh), moment.seconds,
                  static_cast<unsigned long long>(moment.tick), double(moment.between));
    out_ << line;
}

}  // namespace kipkip
