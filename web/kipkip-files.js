// The player's files in the page. The game runs in the program's home folder as the desktop's
// launcher runs it: its data directory (the high score, the records) is ~/.local/share/kipkip, its
// settings ~/.config/kipkip/kipkip.conf. That folder is an IndexedDB file system: read once before
// the game starts; after each write that must last (platform/keptfiles calls changed()) it is
// copied back once the game gives the page its turn, so that whatever else that turn wrote or
// removed goes with it, and the game never waits. A write while a copy runs is carried by one more
// copy after it.
//
// Only one page of the game may change the stored files: another page that copied its own,
// older folder back would undo what the first wrote. The first page takes the Web Lock
// "kipkip-files" and holds it until it closes; a later one is the desktop's second copy,
// which never gets the data directory's lock (heldElsewhere()): it reads the files, plays,
// and its high score and records wait. When the first page closes, the waiting page gets
// the lock, reads the files again and from then on keeps its own. A browser without Web
// Locks asks over a BroadcastChannel whether a page already holds the files instead.
"use strict";

(function () {
    const homeFolder = "/home/web_user";
    const keptFolder = homeFolder + "/.local/share/kipkip";
    const filesLock = "kipkip-files";
    // How long a page without Web Locks waits for an answer from a page that holds the files.
    const channelAnswerMs = 300;

    // The files of one page; `showMessage` is the page's (kipkip-page.js). `kept` is what the
    // program asks (Module.keptFiles), `open` readies the files before the game starts.
    window.KipKipFiles = function (showMessage) {
        const keptFiles = {
            held: false,     // this page may change the stored files
            stored: false,   // the home folder is IndexedDB's, read when the page opened
            copying: false,  // a copy back is under way or waits for the page's turn
            again: false,    // something was written since that copy began
            failed: false,   // the player was told that a copy failed
            heldElsewhere() {
                return !this.held;
            },
            changed() {
                if (!this.stored || !this.held) {
                    return;
                }
                if (this.copying) {
                    this.again = true;
                    return;
                }
                this.copying = true;
                setTimeout(() => this.copy(), 0);
            },
            copy() {
                this.again = false;
                Module.FS.syncfs(false, (error) => {
                    if (error && !this.failed) {
                        this.failed = true;
                        showMessage("warning", "Your files could not be kept",
                                    "The browser refused to store them (" + describe(error) +
                                    "). They last while this page is open; each change tries " +
                                    "again.");
                    }
                    if (this.again) {
                        this.copy();
                    } else {
                        this.copying = false;
                    }
                });
            },
        };

        function describe(error) {
            return error && error.message ? error.message : String(error);
        }

        function syncFiles(populate) {
            return new Promise((resolve, reject) =>
                Module.FS.syncfs(populate, (error) => (error ? reject(error) : resolve())));
        }

        // Whether IndexedDB can be opened at all. IDBFS would abort the program without IndexedDB,
        // and report some refusals to open as success.
        function openStorage() {
            return new Promise((resolve, reject) => {
                if (!window.indexedDB) {
                    reject(new Error("this browser offers no IndexedDB"));
                    return;
                }
                const request = window.indexedDB.open(homeFolder);
                request.onsuccess = () => {
                    request.result.close();
                    resolve();
                };
                request.onerror =
                    () => reject(request.error || new Error("IndexedDB did not open"));
            });
        }

        // Resolves true when this page holds the files, false when another page does; `later` is
        // called should it get them when that page closes.
        function takeFilesLock(later) {
            if (navigator.locks) {
                return new Promise((resolve) => {
                    // The lock is held until the page closes: the promise returned never settles.
                    const holdForever = () => new Promise(() => {});
                    navigator.locks.request(filesLock, {ifAvailable: true}, (lock) => {
                        resolve(lock !== null);
                        if (lock === null) {
                            navigator.locks.request(filesLock, () => {
                                later();
                                return holdForever();
                            });
                            return undefined;
                        }
                        return holdForever();
                    });
                });
            }
            if (typeof BroadcastChannel !== "function") {
                return Promise.resolve(true);
            }
            return new Promise((resolve) => {
                const channel = new BroadcastChannel(filesLock);
                let answered = false;
                channel.onmessage = (event) => {
                    answered ||= event.data === "held";
                };
                channel.postMessage("who holds the files?");
                setTimeout(() => {
                    if (answered) {
                        channel.close();
                        resolve(false);
                        return;
                    }
                    keptFiles.channel = channel;  // answers for as long as the page is open
                    channel.onmessage = (event) => {
                        if (event.data === "who holds the files?") {
                            channel.postMessage("held");
                        }
                    };
                    resolve(true);
                }, channelAnswerMs);
            });
        }

        // The other page has closed: what it kept is read again (the game has written nothing
        // of its own meanwhile but settings, which give way), and this page keeps from now on.
        async function takeOverFiles() {
            try {
                if (keptFiles.stored) {
                    await syncFiles(true);
                }
                keptFiles.held = true;
                if (keptFiles.stored) {
                    showMessage("info", "KipKip keeps your files again",
                                "The game's other tab has closed: this one now keeps the high " +
                                "score, the records and the settings.");
                }
            } catch (error) {
                showMessage("warning", "Your files could not be read",
                            "The browser refused them (" + describe(error) + "). This tab keeps " +
                            "nothing; reload it to try again.");
            }
        }

        // Before the game starts: the lock, then the folder from IndexedDB. A browser that refuses
        // storage leaves the files in the page's memory, and the game goes on. A replay keeps
        // nothing and leaves them alone.
        async function open(isReplay) {
            if (isReplay) {
                keptFiles.held = true;  // a lone copy, with its files in memory
                return;
            }
            keptFiles.held = await takeFilesLock(takeOverFiles);
            if (!keptFiles.held) {
                showMessage("warning", "KipKip is open in another tab",
                            "This tab plays, but keeps no high score, records or settings " +
                            "while the other one is open: they are kept there. Once it is " +
                            "closed, this tab keeps them.");
            }
            try {
                await openStorage();
                Module.FS.mount(Module.FS.filesystems.IDBFS, {}, homeFolder);
                try {
                    await syncFiles(true);
                } catch (error) {
                    Module.FS.unmount(homeFolder);
                    throw error;
                }
                keptFiles.stored = true;
            } catch (error) {
                showMessage("warning", "Your files cannot be kept",
                            "The browser refuses to store them (" + describe(error) + "), so " +
                            "the high score, the records and the settings last only while " +
                            "this page is open.");
            }
            Module.FS.mkdirTree(keptFolder);
            // Stored at once: a page that takes the files over later reads the stored folder back
            // whole, which must then hold the data directory its program runs in (a folder that is
            // the program's current one cannot be removed).
            keptFiles.changed();
        }

        return {kept: keptFiles, keptFolder: keptFolder, open: open};
    };
})();
