// tests/support/stagelog.h
// A run's stage that notes what the screens over the game ask of it: what it was told, and
// whether the window's own keys are passed on to the keyboard.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headlessloop.h"
#include "run/runstage.h"
#include "support/fakeports.h"

namespace kipkip::test {

class StageLog : public RunStage {
public:
    void ReportSetUpError(const std::string&) override {}
    void Tell(const std::string& message) override { told.push_back(message); }
    bool OpenAudio(AudioPath&) override { return true; }
    bool Open(std::vector<std::string>&) override { return true; }
    FrameLoop& Loop() override { return loop_; }
    InputPort& PlayerInput() override { return keys_; }
    void AddListeners(LoopFanOut&) override {}
    void PassWindowKeys(bool passed) override { windowKeysPassed = passed; }
    int Finish() override { return 0; }

    std::vector<std::string> told;
    bool windowKeysPassed = false;

private:
    HeadlessLoop loop_;
    FakeInput keys_;
};

}  // namespace kipkip::test
