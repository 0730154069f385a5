/*
 * Keeps the entity table in step with object lifetimes: construction claims a slot and destruction
 * releases it under a new generation, so Refs that hold the old pair stop matching, and using one
 * ends in the RefError thrown here.
 */
#include "engine/core/entity.hpp"

#include "engine/core/types.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zel {
namespace detail {

void throwDeadRef(const char* typeName) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    std::string shown = status == 0 && name ? name.get() : typeName;
    // Keeps what follows the last "::", so zel::Text shows as Text.
    if (auto pos = shown.rfind("::"); pos != std::string::npos) shown = shown.substr(pos + 2);
    throw RefError("reference to a destroyed or missing " + shown);
}

}  // namespace detail

Entity::Entity() {
    auto& table = detail::entityTable();
    if (!table.free.empty()) {
        slot_ = table.free.back();
        table.free.pop_back();
    } else {
        slot_ = std::uint32_t(table.slots.size());
        table.slots.push_back({});
    }
    // Taken after the push_back above, which may move the slots.
    auto& s = table.slots[slot_];
    s.entity = this;
    generation_ = s.generation;
}

Entity::~Entity() {
    auto& table = detail::entityTable();
    auto& s = table.slots[slot_];
    s.entity = nullptr;
    if (++s.generation == 0) s.generation = 1;  // zero is reserved for empty refs
    table.free.push_back(slot_);
}

std::string Entity::label() const { return type_ ? type_->name() : std::string("entity"); }

}  // namespace zel
