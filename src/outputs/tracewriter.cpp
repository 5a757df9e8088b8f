/*
 * Builds the trace's JSON lines. Write makes the kernel's fields with JsonLine and, when a main
 * mode is given, splices in the fields that ModeFields returns. Those fields nest the hero, the
 * sounds and the actors as JSON built by the helpers here. Sound and music names pass through
 * SjisToUtf8 before they are quoted. Write does nothing until Open has made the file.
 */
#include "outputs/tracewriter.h"

#include <vector>

#include "game/gamemain.h"
#include "game/gamenames.h"
#include "game/toykipkip.h"
#include "kernel/kernel.h"
#include "outputs/jsonline.h"
#include "platform/sjis.h"
#include "toy/toyactor.h"

namespace kipkip {
namespace {

int Count(const TToyBox& box, std::string_view className)
{
    std::vector<TToyObject*> found;
    // Only the count that SelectObjects returns is kept; the list it fills is thrown away.
    return box.SelectObjects(found, className, "", "");
}

std::string Hero(TToyKipKip& hero)
{
    TToyActor& actor = hero;
    Vector p = actor.GetPosition();
    Vector v = actor.GetVelocity();
    Vector a = actor.GetAcceleration();
    return JsonLine()
        .AddReal("x", p.x)
        .AddReal("y", p.y)
        .AddReal("vx", v.x)
        .AddReal("vy", v.y)
        .AddReal("ax", a.x)
        .AddReal("ay", a.y)
        .Add("airborne", hero.airborne)
        .Add("hurt", hero.hurt)
        .Add("idle", hero.idle)
        .Add("facingRight", hero.facingRight)
        .Add("moving", actor.IsMoving())
        .Add("visible", hero.visible)
        .Add("hurtTime", hero.hurtTime)
        .Add("floorY", hero.floorY)
        .Text();
}

std::string Sounds(const TToyBox& box)
{
    std::string list = "[";
    for (const std::string& name : box.soundLog) {
        // Anything beyond the opening bracket means an element is already there, so a comma goes
        // first.
        if (list.size() > 1) {
            list += ',';
        }
        list += JsonLine::Quoted(SjisToUtf8(name));
    }
    return list + "]";
}

std::string Actors(const TToyBox& box)
{
    std::string list = "[";
    for (const auto& object : box.objects.items) {
        // Objects that are not actors are left out of the list.
        auto* actor = dynamic_cast<TToyActor*>(object.get());
        if (actor == nullptr) {
            continue;
        }
        if (list.size() > 1) {
            list += ',';
        }
        Vector p = actor->GetPosition();
        Vector v = actor->GetVelocity();
        list += JsonLine()
                    .Add("class", actor->className)
                    .AddReal("x", p.x)
                    .AddReal("y", p.y)
                    .AddReal("vx", v.x)
                    .AddReal("vy", v.y)
                    .Text();
    }
    return list + "]";
}

}  // namespace

bool TraceWriter::Open(const std::string& path)
{
    out_.open(path, std::ios::binary | std::ios::trunc);
    return out_.is_open();
}

std::string TraceWriter::ModeFields(const TGameMainMode& mode, bool actors)
{
    // The mode's box and hero must both exist, since they are used without a check.
    const TToyBox& box = *mode.box;
    JsonLine line;
    line.Add("scene", int{mode.scene})
        .Add("state", mode.state)
        .Add("height", mode.height)
        .Add("level", mode.level)
        .Add("timeLeft", mode.timeLeft)
        .Add("timeTarget", mode.timeTarget)
        .Add("hiScore", mode.hiScore)
        .AddJson("hero", Hero(*mode.Hero()))
        .Add("plats", Count(box, gamenames::kClassPlat))
        .Add("coins", Count(box, gamenames::kClassCoin))
        .Add("enemies", Count(box, gamenames::kClassEnemy))
        .Add("objects", box.objects.Count())
        .AddJson("sounds", Sounds(box));
    // A scene without music is written as JSON null, so a tool can tell it from a named track.
    if (box.music.empty()) {
        line.AddNull("music");
    } else {
        line.Add("music", SjisToUtf8(box.music));
    }
    if (actors) {
        line.AddJson("actors", Actors(box));
    }
    std::string text = line.Text();
    // Drops the outer braces, e.g. {"scene":1,...} becomes "scene":1,..., so that Write can append
    // these fields to its own object.
    return text.substr(1, text.size() - 2);
}

void TraceWriter::Write(std::uint64_t tick, std::uint64_t gameTick, const TKernel& kernel,
                        const TGameMainMode* mode, std::string_view menu)
{
    if (!out_.is_open()) {
        return;
    }
    // The tick counters are cast to signed 64-bit, the widest integer JsonLine takes.
    std::string text = JsonLine()
                           .Add("tick", static_cast<std::int64_t>(tick))
                           .Add("gameTick", static_cast<std::int64_t>(gameTick))
                           .Add("ms", kernel.elapsed)
                           .Add("held", kernel.held)
                           .Add("pressed", kernel.pressed)
                           .Add("repeated", kernel.repeated)
                           .Add("lastKey", kernel.lastKey)
                           .Add("menu", menu)
                           .Text();
    if (mode != nullptr) {
        // Replaces the closing brace of the kernel's object with a comma and the mode's fields, so
        // the line stays one flat object.
        text.pop_back();
        text += ',' + ModeFields(*mode, actors_) + '}';
    }
    out_ << text << '\n';
}

}  // namespace kipkip
