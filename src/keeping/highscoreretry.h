// keeping/highscoreretry.h
// A high score that waits while another copy of the game has the data directory is written as
// soon as it can be: tried again before each loop tick, and for a last few seconds when the run
// ends, so that a run never waits for another inside a tick.
#pragma once

#include <chrono>

#include "game/filegamehost.h"
#include "run/ticklistener.h"

namespace kipkip {

class HighScoreRetry : public TickListener {
public:
    explicit HighScoreRetry(FileGameHost& host) : host_(host) {}

    void BeforeTick(std::uint64_t) override { host_.RetryWrite(); }
    // The end of the run: waits up to `patience`; a height still waiting then is given up, and
    // the player told.
    void Finish(std::chrono::milliseconds patience);

private:
    FileGameHost& host_;
};

}  // namespace kipkip
