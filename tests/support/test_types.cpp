/*
 * Gives tests script components whose hooks leave a trace, and describes their fields to the
 * engine's type registry. Recorder's hooks append to one process-wide journal, which tests read as
 * a list or as a single string. registerTestTypes also empties that journal, so it has to run
 * before the hooks a test wants to check.
 */
#include "support/test_types.hpp"

#include "engine/scene/object.hpp"

namespace zel::testing {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::string journalText() {
    std::string s;
    // Only the first entry goes in without a space: "create:a" then "enable:a" gives "create:a
    // enable:a".
    for (auto& line : journal()) s += (s.empty() ? "" : " ") + line;
    return s;
}

void Recorder::describe(TypeBuilder<Recorder>& type) { type.field("label", &Recorder::label); }

std::string Recorder::who() const { return label.empty() ? object().name() : label; }

// The entry is written before the action runs, so hooks the action triggers are journaled after
// it. `hook` must be a string literal, since it is joined to ":" at compile time.
#define ZEL_RECORD(hook, action)           \
    journal().push_back(hook ":" + who()); \
    if (action) action(*this);

void Recorder::onCreate() { ZEL_RECORD("create", onCreateDo) }
void Recorder::onEnable() { ZEL_RECORD("enable", onEnableDo) }
void Recorder::onFirstFrame() { ZEL_RECORD("first", onFirstFrameDo) }
// Updates are counted, not journaled, so the journal's text does not grow with the frames run.
void Recorder::onUpdate() {
    ++updates;
    if (onUpdateDo) onUpdateDo(*this);
}
void Recorder::onDisable() { ZEL_RECORD("disable", onDisableDo) }
void Recorder::onDestroy() { ZEL_RECORD("destroy", onDestroyDo) }

void Inner::describe(TypeBuilder<Inner>& type) {
    type.field("weight", &Inner::weight).field("target", &Inner::target).runTimeField("hits", &Inner::hits);
}

void Holder::describe(TypeBuilder<Holder>& type) {
    type.field("flag", &Holder::flag)
        .field("count", &Holder::count)
        .field("big", &Holder::big)
        .field("speed", &Holder::speed)
        .field("text", &Holder::text)
        .field("offset", &Holder::offset)
        .field("turn", &Holder::turn)
        .field("tint", &Holder::tint)
        .field("mood", &Holder::mood)
        .field("ease", &Holder::ease)
        .field("target", &Holder::target)
        .field("recorder", &Holder::recorder)
        .field("anchor", &Holder::anchor)
        .field("targets", &Holder::targets)
        .field("weights", &Holder::weights)
        .field("inner", &Holder::inner)
        .field("inners", &Holder::inners)
        .field("settings", &Holder::settings)
        .field("colors", &Holder::colors)
        .field("curve", &Holder::curve)
        .field("range", &Holder::range)
        .field("mask", &Holder::mask)
        .field("fired", &Holder::fired)
        .field("amount", &Holder::amount)
        .runTimeField("seen", &Holder::seen)
        .operation("bump", &Holder::bump)
        .operation("setSpeed", &Holder::setSpeed)
        .operation("setText", &Holder::setText);
}

void Tuning::describe(TypeBuilder<Tuning>& type) {
    type.field("gravity", &Tuning::gravity).field("fallback", &Tuning::fallback);
}

void registerTestTypes() {
    Types::enumeration<Mood>({"Calm", "Happy", "Sad"});
    Types::get<Recorder>();
    Types::get<Idle>();
    Types::get<Holder>();
    Types::get<Tuning>();
    // The journal is static and outlives a test; without this, an earlier test's entries would
    // remain.
    journal().clear();
}

}  // namespace zel::testing
