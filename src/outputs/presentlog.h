// outputs/presentlog.h
// `--present-log FILE`: one JSON line per refresh of the display, for tests and tools:
// {"refresh":N,"time":S,"tick":T,"between":F}, the refresh counted from 0, its time in seconds
// since the first tick, the newest tick run, and how far the picture was drawn from the tick
// before it (0) to it (1). docs/formats.md has the fields.
#pragma once

#include <fstream>
#include <string>

#include "run/ticklistener.h"

namespace kipkip {

class PresentLog : public TickListener {
public:
    // False when the file cannot be created.
    bool Open(const std::string& path);
    void Refresh(const RefreshMoment& moment) override;
    // Whether a line could not be written.
    bool Failed() const { return out_.is_open() && !out_.good(); }

private:
    std::ofstream out_;
};

}  // namespace kipkip
