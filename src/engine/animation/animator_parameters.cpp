// The animator's parameters: triggers that count, bools, floats and ints, by name or hash.
#include "engine/animation/animator.hpp"

#include "engine/core/log.hpp"

namespace zel {

// The set is keyed by hash alone, so once any message has been logged for a name, later ones for
// the same name stay silent even when their text differs.
void Animator::warnOnce(int hash, const std::string& text) const {
    if (warned_.insert(hash).second) Log::write(LogLevel::Warning, text, label());
}

// A linear scan behind sync(), which runs first on every lookup. The name overloads hash the name
// and end up here too, the const one through its const_cast.
Animator::Parameter* Animator::findParameter(int hash) {
    sync();
    for (Parameter& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::parameter(std::string_view name) const {
    return const_cast<Animator*>(this)->findParameter(animatorHash(name));
}

// A wrong type counts as missing: setBool on a Float parameter gets nullptr and a warning, and the
// value stays as it was. `what` only words the message.
Animator::Parameter* Animator::parameter(std::string_view name, AnimatorParameterType type, const char* what) {
    Parameter* p = findParameter(animatorHash(name));
    if (p && p->type == type) return p;
    warnOnce(animatorHash(name), fmt::format("the animator has no {} '{}'", what, name));
    return nullptr;
}

void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger, "trigger")) ++p->pending;
}

// The text can show only the hash, as no name is known here.
void Animator::setTrigger(int hash) {
    if (Parameter* p = findParameter(hash); p && p->type == AnimatorParameterType::Trigger) {
        ++p->pending;
        return;
    }
    warnOnce(hash, fmt::format("the animator has no trigger of hash {}", hash));
}

void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger, "trigger")) p->pending = 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Bool, "bool")) p->value = value ? 1.0f : 0.0f;
}

// Unlike the setters this checks no type and logs nothing; a missing parameter reads as false.
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p && p->value != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Float, "float")) p->value = value;
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p ? p->value : 0;
}

}  // namespace zel
