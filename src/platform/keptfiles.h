// platform/keptfiles.h
// What the player keeps (the high score, the records, the settings) lasts on the desktop because
// the disk keeps it. In a browser the program's files live in the page's memory, and the page
// copies the player's folder to the browser's own storage: it is told here after each write that
// must last, and copies the folder soon after, while the game goes on. Of two pages of the game
// open at once only one may change that copy; the other is the second copy of the game, which
// never gets the data directory's lock while the first is open. On the desktop neither applies:
// the write is already on the disk, and copies share the folder through its own lock.
#pragma once

namespace kipkip {

class KeptFiles {
public:
    // A file that must last was written. What was removed in the same turn of the page goes
    // with it; a removal alone waits for the next write.
    static void Changed();
    // Another page of the game holds the player's files: this run may read them but must not
    // change them.
    static bool HeldElsewhere();
};

}  // namespace kipkip
