/*
 * Keeps the initials, a cursor and an idle count. Handle applies one command and resets the idle
 * count. Tick, called after each tick's commands, ends the entry after kTimeout idle ticks.
 */
#include "menu/initialsentry.h"

#include "records/record.h"

namespace kipkip {
namespace {

constexpr int kLetters = 26;

}  // namespace

// Offered initials that fail validation fall back to kFirstOffer.
InitialsEntry::InitialsEntry(std::string_view offered, std::int32_t score)
    : initials_(Record::ValidInitials(offered) ? offered : kFirstOffer), score_(score)
{}

std::optional<MenuSound> InitialsEntry::Handle(MenuCommand command)
{
    // Once done, commands change nothing and make no sound.
    if (done_) {
        return std::nullopt;
    }
    // Any command resets the idle timer, even one that changes nothing.
    idleTicks_ = 0;
    switch (command) {
        case MenuCommand::Up:
            Turn(1);
            return MenuSound::Move;
        case MenuCommand::Down:
            Turn(-1);
            return MenuSound::Move;
        case MenuCommand::Left:
            return Move(-1);
        case MenuCommand::Right:
            return Move(1);
        case MenuCommand::Choose:
            done_ = true;
            return MenuSound::Choose;
        case MenuCommand::Back:
        // Back and Close fall through to the empty result: no change, no sound.
        case MenuCommand::Close:
            break;
    }
    return std::nullopt;
}

void InitialsEntry::Tick()
{
    if (!done_ && ++idleTicks_ >= kTimeout) {
        done_ = true;
    }
}

// Up goes on through the alphabet (A to B), as a counter's digit turns up.
void InitialsEntry::Turn(int step)
{
    char& letter = initials_[cursor_];
    // Adding kLetters keeps the operand non-negative when stepping down: 'A' with -1 gives (0 - 1
    // + 26) % 26 = 25, 'Z'.
    letter = static_cast<char>('A' + (letter - 'A' + step + kLetters) % kLetters);
}

std::optional<MenuSound> InitialsEntry::Move(int step)
{
    // Signed arithmetic, so 0 - 1 is -1 and is refused rather than wrapping the unsigned cursor.
    const long long to = static_cast<long long>(cursor_) + step;
    if (to < 0 || to >= static_cast<long long>(initials_.size())) {
        return std::nullopt;
    }
    cursor_ = static_cast<std::size_t>(to);
    return MenuSound::Move;
}

}  // namespace kipkip
