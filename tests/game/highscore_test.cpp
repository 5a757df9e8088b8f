// The high score: its eight-letter file, when it is written, and its survival between runs;
// and the random generator the game draws from.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/crandom.h"
#include "game/filegamehost.h"
#include "game/gamemain.h"
#include "mainmodescene.h"
#include "platform/directorylock.h"
#include "platform/files.h"

namespace kipkip {
namespace {

using HighScore = test::MainModeScene;

// Turns the eight encoded bytes into a string, so a failing expectation prints them as letters.
std::string Text(const std::array<std::uint8_t, TGameMainMode::kScoreSize>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Callers pass exactly kScoreSize letters, and any other length is reported as a test failure
// before the bytes go to DecodeScore.
std::int32_t Decode(std::string_view text)
{
    EXPECT_EQ(text.size(), TGameMainMode::kScoreSize);
    std::array<std::uint8_t, TGameMainMode::kScoreSize> bytes{};
    std::copy_n(text.begin(), bytes.size(), bytes.begin());
    return TGameMainMode::DecodeScore(bytes);
}

// A fresh CRandom must give the values of an unseeded classic C library rand, and Seed(1) must
// restart that same sequence. Seed(0) starts another sequence, whose first value is 0.
TEST(CRandomSequence, IsTheClassicCLibraryOne)
{
    CRandom random;
    const std::int32_t unseeded[] = {16838, 5758, 10113, 17515, 31051};
    for (std::int32_t value : unseeded) {
        EXPECT_EQ(random.Next(), value);
    }
    random.Seed(1);
    EXPECT_EQ(random.Next(), 16838) << "seed 1 is the state before any seed";
    random.Seed(0);
    EXPECT_EQ(random.Next(), 0);
    EXPECT_EQ(random.Next(), 21468);
}

TEST(ScoreLetters, EncodeWithAGivenShift)
{
    struct Case {
        std::int32_t score;
        std::int32_t shift;
        const char* letters;
    };
    // The first four letters are the score in base 26, with A as 0. For example, AAET is 0, 0, 4,
    // 19, so 4*26+19 = 123. Four letters reach at most 26^4-1 = 456975 (ZZZZ), so 500000 is held
    // there and -5 becomes 0. Letters five and six carry the shift, so 675 = 25*26+25 gives ZZ.
    // The last two letters are check letters.
    const Case cases[] = {
        {123, 0, "AAETAAPX"},
        {0, 0, "AAAAAAPA"},
        {456975, 0, "ZZZZAASW"},
        {500000, 0, "ZZZZAASW"},  // held to four digits
        {-5, 0, "AAAAAAPA"},
        {0, 675, "DBIEZZRO"},       // each digit moved on by its own 4 bits
                                    // of the shift
        {456975, 675, "CAHDZZRK"},  // and wrapped past Z
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(TGameMainMode::EncodeScoreWith(c.score, c.shift)), c.letters) << c.score;
    }
}

TEST(ScoreLetters, DecodeChecksTheSumAndTheLetters)
{
    struct Case {
        const char* letters;
        std::int32_t score;
    };
    // Decoding gives 0 when either check letter does not match, or when any byte lies outside A to
    // Z, as the lowercase and control-byte cases show.
    const Case cases[] = {
        {"AAETAAPX", 123},
        {"AAAAAAPA", 0},
        {"ZZZZAASW", 456975},
        {"DBIEZZRO", 0},
        {"CAHDZZRK", 456975},
        {"AAETAAPY", 0},  // a wrong check letter
        {"AAETAAQX", 0},
        {"aAETAAPX", 0},
        {"AAET\x01"
         "APX",
         0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.letters), c.score) << c.letters;
    }
}

TEST_F(HighScore, EveryShiftTheGeneratorGivesDecodesBack)
{
    Make();
    // For each seed, the mode's generator and a reference generator are seeded alike. EncodeScore
    // draws its two shift values from mode->random, so the reference's first two draws mod 26 must
    // reappear as letters five and six. Scores step by 1523 up to 299*1523 = 455377, which stays
    // within the four-letter limit of 456975.
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        mode->random.Seed(seed);
        CRandom reference;
        reference.Seed(seed);
        std::int32_t high = reference.Next() % 26;
        std::int32_t low = reference.Next() % 26;
        std::int32_t score = static_cast<std::int32_t>(seed * 1523);
        std::string letters = Text(mode->EncodeScore(score));
        EXPECT_EQ(letters[4], 'A' + high) << seed;
        EXPECT_EQ(letters[5], 'A' + low) << seed;
        EXPECT_EQ(Decode(letters), score) << seed << " " << letters;
    }
}

// Plays a game to `metres` and lets the time run out there.
void EndGameAt(HighScore& test, std::int32_t metres)
{
    // The first tick holds button 1 and the second releases it, both before the hero is moved.
    test.Tick({test::kKeyButton1});
    test.Tick();
    // Half a metre above the mark: a hero that was falling when the last game ended starts
    // this one with the speed he had.
    test.PlaceHeroAt(static_cast<float>(-48 * metres - 24));
    // The hero is placed at -48*metres - 24, so a metre is 48 units toward negative positions, and
    // 123 m gives -5928. With 20 left, the next tick runs the time out and ends the game at that
    // height.
    test.mode->timeLeft = 20;
    test.Tick();
    ASSERT_EQ(test.mode->scene, TGameMainMode::kGameOver);
    ASSERT_EQ(test.mode->height, metres);
}

// From the game-over screen back to the title, waiting for the button.
void BackToTitle(HighScore& test)
{
    // One tick passes on the game-over screen first, and PressButton1 must then bring back the
    // title.
    test.Tick();
    test.PressButton1();
    ASSERT_EQ(test.mode->scene, TGameMainMode::kTitle);
}

TEST_F(HighScore, OnlyABetterHeightRewritesTheFileAndAtOnce)
{
    // These letters encode 123 with shift 0, so the first tick loads a high score of 123.
    host.files["kipkip.dat"] = {'A', 'A', 'E', 'T', 'A', 'A', 'P', 'X'};
    Make();
    Tick();
    EXPECT_EQ(mode->hiScore, 123);
    EXPECT_EQ(Shows("hiscore"), 123);

    EndGameAt(*this, 123);
    // A further tick on the game-over screen after an equal height still writes nothing.
    Tick();
    EXPECT_EQ(host.writes, 0) << "an equal height";
    BackToTitle(*this);

    EndGameAt(*this, 124);
    // Nothing is written in the tick the game ends; the write comes in the following tick, and
    // only once.
    EXPECT_EQ(host.writes, 0) << "the score is written by the game-over screen";
    Tick();
    EXPECT_EQ(host.writes, 1);
    EXPECT_EQ(mode->hiScore, 124);
    EXPECT_EQ(Shows("hiscore"), 124);
    EXPECT_EQ(Decode(host.File("kipkip.dat")), 124);
}

TEST_F(HighScore, AMissingShortOrBadFileIsZero)
{
    const std::pair<const char*, std::string> cases[] = {
        {"no file", ""},
        {"seven letters", "AAETAAP"},
        {"a wrong check letter", "AAETAAPY"},
    };
    // hiScore is set to 77 before the loading tick, so the expected 0 shows that each bad case
    // resets it rather than leaving it untouched.
    for (const auto& [what, content] : cases) {
        host.files.clear();
        if (!content.empty()) {
            host.files["kipkip.dat"].assign(content.begin(), content.end());
        }
        Make();
        mode->hiScore = 77;
        Tick();
        EXPECT_EQ(mode->hiScore, 0) << what;
        EXPECT_EQ(Shows("hiscore"), 0) << what;
    }
}

TEST_F(HighScore, SurvivesBetweenRunsInTheDataDirectory)
{
    // After Make(false), the score goes to a real file, which is read back here through
    // ReadWholeFile.
    Make(false);
    Tick();
    EXPECT_EQ(mode->hiScore, 0);
    EndGameAt(*this, 250);
    Tick();
    auto written = ReadWholeFile("kipkip.dat");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->size(), 8u);
    EXPECT_TRUE(std::all_of(written->begin(), written->end(),
                            [](std::uint8_t c) { return c >= 'A' && c <= 'Z'; }));

    // A second Make(false) stands for the next run and must load 250 from the file the first run
    // wrote.
    Make(false);  // the next run
    Tick();
    EXPECT_EQ(mode->hiScore, 250);
    EXPECT_EQ(Shows("hiscore"), 250);
}

TEST_F(HighScore, AnOldFileKeepsWhatLiesBeyondItsFirstEightBytes)
{
    dir.Write("kipkip.dat", "AAAAAAPA and more\n");
    FileGameHost files;
    auto bytes = TGameMainMode::EncodeScoreWith(123, 0);
    // WriteScoreFile overwrites only the first eight bytes of a longer file, and ReadScoreFile
    // with 8 returns just those bytes. A missing file reads as nullopt.
    files.WriteScoreFile("kipkip.dat", bytes);
    auto content = ReadWholeFile("kipkip.dat");
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(std::string(content->begin(), content->end()), "AAETAAPX and more\n");
    auto read = files.ReadScoreFile("kipkip.dat", 8);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(read->begin(), read->end()), "AAETAAPX");
    EXPECT_FALSE(files.ReadScoreFile("missing.dat", 8).has_value());
}

// The host hears of a game over once, in the tick the game ends, whatever the screen does next.
TEST_F(HighScore, TheHostHearsOfEachGameOverOnceInTheTickItEnds)
{
    Make();
    Tick();
    for (int game = 1; game <= 3; ++game) {
        EndGameAt(*this, game);
        EXPECT_EQ(host.gamesOver, game);
        Ticks(5);
        EXPECT_EQ(host.gamesOver, game) << "the game-over screen is no new game over";
        BackToTitle(*this);
    }
}

TEST_F(HighScore, AScoreThatCannotBeWrittenIsToldAndTheOldFileStays)
{
    // A directory under the score file's name makes the write fail. The callback given to
    // FileGameHost receives the file name and the reason.
    std::filesystem::create_directory(dir.Path() / "kipkip.dat");
    std::vector<std::string> failed;
    FileGameHost files([&failed](std::string_view name, std::string_view reason) {
        failed.push_back(std::string(name) + ": " + std::string(reason));
    });
    files.WriteScoreFile("kipkip.dat", TGameMainMode::EncodeScoreWith(123, 0));
    // A folder is never replaced, and the player is told why.
    EXPECT_EQ(failed, std::vector<std::string>{
                          "kipkip.dat: it is not a regular file, so it is left as it is"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "kipkip.dat"));
}

std::int32_t ScoreOnDisk()
{
    // Returns -1 when the file is missing or shorter than kScoreSize; otherwise only its first
    // eight bytes are decoded.
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile("kipkip.dat");
    if (!bytes || bytes->size() < TGameMainMode::kScoreSize) {
        return -1;
    }
    return TGameMainMode::DecodeScore(
        std::span<const std::uint8_t>(*bytes).first<TGameMainMode::kScoreSize>());
}

// Two copies of the game share one data directory: a height is written only when it beats the
// file's at that moment, and waits while the other copy holds the folder.
TEST_F(HighScore, TheFileIsNeverLoweredAndAHeightWaitsForAnotherCopy)
{
    std::vector<std::string> failed;
    FileGameHost files([&failed](std::string_view name, std::string_view reason) {
        failed.push_back(std::string(name) + ": " + std::string(reason));
    });
    files.WriteScoreFile("kipkip.dat", TGameMainMode::EncodeScoreWith(42, 0));
    // Score 8 with shift 3 is below the 42 on disk, so this write leaves the file holding 42.
    files.WriteScoreFile("kipkip.dat", TGameMainMode::EncodeScoreWith(8, 3));
    EXPECT_EQ(ScoreOnDisk(), 42) << "another copy's lower high score";

    // Holding the data directory's lock here stands for another copy of the game.
    std::optional<DirectoryLock> other = DirectoryLock::TryTake(dir.Path().string());
    ASSERT_TRUE(other);
    files.WriteScoreFile("kipkip.dat", TGameMainMode::EncodeScoreWith(50, 0));
    // WriteScoreFile already made the first try, so these retries bring the count to kPatientTicks
    // tries in all. Every try fails while the lock is held, yet only one report reaches the
    // callback.
    for (int tick = 2; tick <= FileGameHost::kPatientTicks; ++tick) {  // the write tried once
        EXPECT_FALSE(files.RetryWrite());
    }
    EXPECT_EQ(ScoreOnDisk(), 42);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("another copy of KipKip"), std::string::npos) << failed[0];
    // Once the lock is released, the next retry succeeds and writes the waiting 50.
    other.reset();
    EXPECT_TRUE(files.RetryWrite());
    EXPECT_EQ(ScoreOnDisk(), 50);

    other = DirectoryLock::TryTake(dir.Path().string());
    files.WriteScoreFile("kipkip.dat", TGameMainMode::EncodeScoreWith(60, 0));
    // AbandonWrite drops the waiting 60, so after the release RetryWrite has nothing left, returns
    // true, and 50 stays on disk. This second round adds one more report.
    files.AbandonWrite();
    other.reset();
    EXPECT_TRUE(files.RetryWrite()) << "nothing waits once given up";
    EXPECT_EQ(ScoreOnDisk(), 50);
    EXPECT_EQ(failed.size(), 2u);
}

}  // namespace
}  // namespace kipkip
