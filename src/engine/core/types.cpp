/*
 * Holds the process-wide registry of described types and enumerations and answers lookups on it.
 * Types::add enters a type under its C++ identity and its name, then works out the base links
 * again; searches for fields, operations and ancestry follow those links from derived to base. A
 * shared edit-distance search supplies the nearest known name for one that was not found. Plain
 * fields are described by closures that locate the member inside an object and pass it to its
 * kind.
 */
#include "engine/core/types.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

namespace zel {
namespace {

struct Registry {
    // Owns the descriptions; byCpp and byName only point at them. Holding them by unique_ptr keeps
    // their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::type_index, TypeInfo*> byCpp;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, EnumInfo> enums;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Edit distance without regard to case, kept in a single row. While row i is filled, row[j] still
// holds the value for i - 1, row[j - 1] already the one for i, and prev the diagonal. "Speed"
// against "sped" gives 1.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t prev = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cur = row[j];
            bool same = std::tolower(a[i - 1]) == std::tolower(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, prev + (same ? 0 : 1)});
            prev = cur;
        }
    }
    return row[b.size()];
}

std::string nearestOf(std::string_view name, const std::vector<std::string_view>& candidates) {
    std::string_view best;
    // Accepts up to half the name's length in edits, but at least 3: a 4-letter name allows 3, a
    // 10-letter name 5. The strict comparison below keeps the first of equally near candidates,
    // and the result is empty when none is near enough.
    size_t bestDistance = std::max<size_t>(3, name.size() / 2) + 1;
    for (auto c : candidates) {
        size_t d = editDistance(name, c);
        if (d < bestDistance) bestDistance = d, best = c;
    }
    return std::string(best);
}

/// The nearest registered ancestor, from the compiler's own record of single inheritance.
const TypeInfo* registeredBase(const std::type_info& info) {
    const std::type_info* cur = &info;
    // Climbs one base at a time and skips unregistered classes: if C derives from B and B from A,
    // and only A is registered, C gets A. A class without bases ends the climb.
    while (true) {
        if (auto* si = dynamic_cast<const abi::__si_class_type_info*>(cur)) {
            cur = si->__base_type;
        } else if (auto* vmi = dynamic_cast<const abi::__vmi_class_type_info*>(cur)) {
            if (vmi->__base_count == 0) return nullptr;
            // Of several bases only the first declared one is followed.
            cur = vmi->__base_info[0].__base_type;
        } else {
            return nullptr;
        }
        auto& r = registry();
        if (auto it = r.byCpp.find(std::type_index(*cur)); it != r.byCpp.end()) return it->second;
    }
}

}  // namespace

namespace detail {
void setEntityType(Entity& e, const TypeInfo* info) { e.type_ = info; }

FieldInfo plainField(std::string name, const FieldKind& kind, FieldPlace place) {
    // The closures keep this pointer rather than a copy, so the kind must outlive the field; the
    // static instances from theKind do.
    const FieldKind* k = &kind;
    // Reading through `at` never writes: the const object only has its field's address taken.
    auto in = [place](const void* s) { return static_cast<const void*>(place.at(place, const_cast<void*>(s))); };
    FieldInfo f;
    f.name = std::move(name);
    f.kind = k;
    f.read = [place, k](void* s, const DataNode& n, ReadContext& c) { k->read(place.at(place, s), n, c); };
    f.copy = [place, in, k](void* d, const void* s, const CopyContext& c) { k->copy(place.at(place, d), in(s), c); };
    f.get = [in, k](const void* s) { return k->get(in(s)); };
    f.set = [place, k](void* s, const Value& v) { return k->set(place.at(place, s), v); };
    f.write = [in, k](const void* s, const WriteContext& c, std::string& out) { return k->write(in(s), c, out); };
    return f;
}
}  // namespace detail

// zel::Layers is shown as Layers. A name with template arguments stays whole, since its last "::"
// may lie inside them. If demangling fails, the raw name is used instead.
std::string readableTypeName(const std::type_info& info) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string shown = status == 0 && name ? name.get() : info.name();
    // Drop namespaces, keep template arguments readable enough for a log line.
    if (shown.find('<') == std::string::npos)
        if (auto pos = shown.rfind("::"); pos != std::string::npos) shown = shown.substr(pos + 2);
    return shown;
}

const char* EnumInfo::nameOf(long long v) const {
    for (auto& [n, value] : values)
        if (value == v) return n.c_str();
    return nullptr;
}

// A named value passes in every range. For Flags each set bit must occur in some enumerator: with
// values 1 and 4, 5 passes and 2 does not, while 0 passes even without a name.
bool EnumInfo::admits(long long v) const {
    if (range == EnumRange::Open || nameOf(v)) return true;
    if (range != EnumRange::Flags) return false;
    long long bits = 0;
    for (auto& [n, value] : values) bits |= value;
    return (v & ~bits) == 0;
}

// out is written only when the name is found.
bool EnumInfo::valueOf(std::string_view name, long long& out) const {
    for (auto& [n, value] : values)
        if (n == name) return out = value, true;
    return false;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

// The type's own fields come before its base's, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::findField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& op : t->operations_)
            if (op.name == name) return &op;
    return nullptr;
}

// Hides nothing, unlike findField: a name described in both base and derived type is visited
// twice.
void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base_) base_->forEachField(fn);
    for (auto& f : fields_) fn(f);
}

std::string TypeInfo::nearestField(std::string_view name) const {
    std::vector<std::string_view> names;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields_) names.push_back(f.name);
    return nearestOf(name, names);
}

const FieldInfo* TypeInfo::authoredField(std::string_view name, std::string& why) const {
    const FieldInfo* f = findField(name);
    if (f && !f->runTime) return f;
    // Suggestions leave out run-time fields and also the requested name itself, which a base may
    // offer as authored while a derived run-time field hides it.
    std::vector<std::string_view> names;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& other : t->fields_)
            if (!other.runTime && other.name != name) names.push_back(other.name);
    std::string near = nearestOf(name, names);
    why = f ? name_ + "." + std::string(name) + " is set by the game while it runs, not by templates"
            : name_ + " has no field '" + std::string(name) + "'";
    if (!near.empty()) why += "; did you mean '" + near + "'?";
    return nullptr;
}

std::string TypeInfo::nearestOperation(std::string_view name) const {
    std::vector<std::string_view> names;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& op : t->operations_) names.push_back(op.name);
    return nearestOf(name, names);
}

Entity* TypeInfo::create() const { return create_ ? create_() : nullptr; }

TypeInfo& Types::add(std::string name, std::type_index cpp, const std::type_info& info) {
    auto& r = registry();
    // The constructor is private and Types is a friend, so new is called here; make_unique could
    // not reach it.
    auto owned = std::unique_ptr<TypeInfo>(new TypeInfo(std::move(name)));
    TypeInfo& ti = *owned;
    ti.cppInfo_ = &info;
    r.types.push_back(std::move(owned));
    r.byCpp[cpp] = &ti;
    // emplace leaves a name that is already taken with its first owner, whereas the byCpp line
    // above replaces the entry.
    r.byName.emplace(ti.name_, &ti);
    // A base may be described after its derived types: settle every chain again.
    for (auto& t : r.types) {
        // The new type is already in byCpp, so a derived type registered earlier finds it now and
        // its link changes from null or a farther ancestor.
        t->base_ = registeredBase(*t->cppInfo_);
        // Only Record and Entity give way to the base's family; a type already marked Component,
        // Script or Asset keeps its own, and a Record base passes nothing down.
        if (t->base_ && (t->family_ == TypeFamily::Record || t->family_ == TypeFamily::Entity) &&
            t->base_->family_ != TypeFamily::Record)
            t->family_ = t->base_->family_;
    }
    return ti;
}

void Types::rename(TypeInfo& type, std::string name) {
    auto& r = registry();
    // The entry may belong to another type that took the name first, so it is erased only when it
    // points to this one.
    if (auto it = r.byName.find(type.name_); it != r.byName.end() && it->second == &type) r.byName.erase(it);
    type.name_ = std::move(name);
    r.byName.emplace(type.name_, &type);
}

const TypeInfo* Types::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* Types::find(std::type_index cpp) {
    auto& r = registry();
    auto it = r.byCpp.find(cpp);
    return it == r.byCpp.end() ? nullptr : it->second;
}

// Records are left out of the suggestions, although find returns them.
std::string Types::nearest(std::string_view name) {
    std::vector<std::string_view> names;
    for (auto& [n, t] : registry().byName)
        if (t->family_ != TypeFamily::Record) names.push_back(n);
    return nearestOf(name, names);
}

// Lists the types in the order they were registered.
std::vector<const TypeInfo*> Types::all() {
    std::vector<const TypeInfo*> out;
    for (auto& t : registry().types) out.push_back(t.get());
    return out;
}

// Describing an enumeration again overwrites its entry in place, so pointers handed out by
// enumInfo stay valid and see the new values.
void Types::setEnum(std::type_index cpp, EnumInfo info) { registry().enums[cpp] = std::move(info); }

const EnumInfo* Types::enumInfo(std::type_index cpp) {
    auto& r = registry();
    auto it = r.enums.find(cpp);
    return it == r.enums.end() ? nullptr : &it->second;
}

}  // namespace zel
