// tests/support/failingcalls.h
// System calls a test can make fail once, to show what a failure at that step leaves behind. A
// test program that links failingcalls.cpp takes these calls in place of the C library's; each
// fails once with the error set here (0: it does not fail), then works as before.
#pragma once

namespace kipkip::test {

extern int failNextFsync;
extern int failNextRename;

}  // namespace kipkip::test
