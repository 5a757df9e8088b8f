/*
 * Drains the host's waiting high score before a deadline.
 */
#include "keeping/highscoreretry.h"

#include <thread>

namespace kipkip {
namespace {

constexpr std::chrono::milliseconds kPoll{20};

}  // namespace

void HighScoreRetry::Finish(std::chrono::milliseconds patience)
{
    const auto end = std::chrono::steady_clock::now() + patience;
    // Each failed try sleeps 20 ms; the deadline is checked only after a failure.
    while (!host_.RetryWrite()) {
        if (std::chrono::steady_clock::now() >= end) {
            host_.AbandonWrite();
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace kipkip
