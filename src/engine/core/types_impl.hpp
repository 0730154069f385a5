/*
 * Builds the run-time description of a C++ type when it is first asked for. Types::get adds an
 * entry to the table, then passes it, wrapped in a TypeBuilder, to the type's own describe or to
 * its Description. The builder's calls append fields and operations to that entry as type-erased
 * callables, which receive an untyped object pointer and turn it back into a T through self.
 * Values are converted by the FieldKind that kindOf gives for their type. Enumerations need no
 * builder and go straight to setEnum.
 */
#pragma once
// Template parts of the type tables; included from types.hpp only.

#include <concepts>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace zel {

/// Describes a type that cannot carry a `describe` of its own (the maths structs).
template <class T>
struct Description;

namespace detail {
template <class T>
concept SelfDescribed = requires(TypeBuilder<T>& b) {
    T::describe(b);
};
// Description is only declared above, so for a type without a specialisation this is false rather
// than a compile error.
template <class T>
concept Described = SelfDescribed<T> || requires(TypeBuilder<T>& b) {
    Description<T>::describe(b);
};
}  // namespace detail

template <class T>
const TypeInfo& Types::get() {
    // The lambda runs once per T, on the first call. The entry must keep its address while the
    // table grows, because this pointer and create_ both hold on to it.
    static TypeInfo* info = [] {
        // An entry that is already there is returned as it is, so its fields are not appended
        // twice.
        if (const TypeInfo* existing = find(std::type_index(typeid(T)))) return const_cast<TypeInfo*>(existing);
        TypeInfo& ti = add(readableTypeName(typeid(T)), typeid(T), typeid(T));
        if constexpr (std::is_base_of_v<Entity, T>) {
            if (ti.family_ == TypeFamily::Record) ti.family_ = TypeFamily::Entity;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                ti.create_ = [&ti]() -> Entity* {
                    T* made = new T();
                    // The type is set after the constructor has run, so a constructor cannot rely
                    // on it.
                    detail::setEntityType(*made, &ti);
                    return made;
                };
            }
        }
        if constexpr (detail::SelfDescribed<T>) {
            TypeBuilder<T> builder(ti);
            T::describe(builder);
        } else if constexpr (detail::Described<T>) {
            TypeBuilder<T> builder(ti);
            Description<T>::describe(builder);
        }
        return &ti;
    }();
    return *info;
}

template <class E>
void Types::enumeration(std::vector<std::pair<std::string, long long>> values, EnumRange range) {
    static_assert(std::is_enum_v<E>);
    setEnum(typeid(E), EnumInfo{std::move(values), range});
}

template <class E>
void Types::enumeration(std::initializer_list<const char*> namesFromZero, EnumRange range) {
    std::vector<std::pair<std::string, long long>> values;
    long long v = 0;
    // The position in the list is the value: {"Restart", "Yoyo"} gives 0 and 1. The enumerators
    // must therefore run from zero without gaps, in the same order.
    for (const char* n : namesFromZero) values.emplace_back(n, v++);
    enumeration<E>(std::move(values), range);
}

// For an entity type the untyped pointer must have been made from an Entity*, not from a T*. Going
// back through Entity lets the compiler adjust the address where the two differ.
template <class T>
T* TypeBuilder<T>::self(void* p) {
    if constexpr (std::is_base_of_v<Entity, T>)
        return static_cast<T*>(static_cast<Entity*>(p));
    else
        return static_cast<T*>(p);
}

template <class T>
const T* TypeBuilder<T>::self(const void* p) {
    if constexpr (std::is_base_of_v<Entity, T>)
        return static_cast<const T*>(static_cast<const Entity*>(p));
    else
        return static_cast<const T*>(p);
}

template <class T>
template <class C, class V>
requires std::is_base_of_v<C, T> TypeBuilder<T>
&TypeBuilder<T>::field(std::string name, V C::*member) {
    // Only the step from the object to its field depends on the member; the accessors around it are the same
    // for every plain field and are made once, in types.cpp, so that a described type compiles quickly.
    static_assert(sizeof(member) == sizeof(detail::FieldPlace::member));
    detail::FieldPlace place;
    place.at = [](const detail::FieldPlace& where, void* s) -> void* {
        V C::*m;
        std::memcpy(&m, where.member, sizeof m);
        return &(self(s)->*m);
    };
    // Only the lambda above still knows the member pointer's type, so the bytes are copied in here
    // and copied out there.
    std::memcpy(place.member, &member, sizeof member);
    info_.fields_.push_back(detail::plainField(std::move(name), kindOf<V>(), place));
    return *this;
}

template <class T>
template <class G, class S>
TypeBuilder<T>& TypeBuilder<T>::property(std::string name, G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    static_assert(!std::is_base_of_v<RefBase, V>, "references must be plain fields, so that copies remap them");
    const FieldKind& k = kindOf<V>();
    FieldInfo f;
    f.name = std::move(name);
    f.kind = &k;
    f.read = [getter, setter, &k](void* s, const DataNode& n, ReadContext& c) {
        // Starts from the current value, so whatever the kind's read leaves untouched goes back to
        // the setter unchanged. The cast to const picks the const self, since V was deduced from a
        // getter called on a const T.
        V value = std::invoke(getter, *self(static_cast<const void*>(s)));
        k.read(&value, n, c);
        std::invoke(setter, *self(s), value);
    };
    f.copy = [getter, setter](void* d, const void* s, const CopyContext&) {
        std::invoke(setter, *self(d), std::invoke(getter, *self(s)));
    };
    f.get = [getter, &k](const void* s) {
        V value = std::invoke(getter, *self(s));
        return k.get(&value);
    };
    f.set = [getter, setter, &k](void* s, const Value& v) {
        V value = std::invoke(getter, *self(static_cast<const void*>(s)));
        // A value the kind refuses never reaches the setter, and the object stays as it was.
        if (!k.set(&value, v)) return false;
        std::invoke(setter, *self(s), value);
        return true;
    };
    f.write = [getter, &k](const void* s, const WriteContext& c, std::string& out) {
        V value = std::invoke(getter, *self(s));
        return k.write(&value, c, out);
    };
    info_.fields_.push_back(std::move(f));
    return *this;
}

template <class T>
template <class C, class R, class... P>
requires std::is_base_of_v<C, T> &&
    (sizeof...(P) <= 1) TypeBuilder<T>& TypeBuilder<T>::operation(std::string name, R (C::*fn)(P...)) {
    if constexpr (sizeof...(P) == 0) {
        info_.operations_.push_back({std::move(name), nullptr, [fn](void* s, const Value&) { (self(s)->*fn)(); }});
    } else {
        // The pack holds exactly one type here. Decaying it lets a const std::string& parameter be
        // held as a std::string of its own during the call.
        return operationWith<std::decay_t<P>...>(std::move(name), [fn](T& t, std::decay_t<P>... p) { (t.*fn)(p...); });
    }
    return *this;
}

template <class T>
template <class P, class F>
TypeBuilder<T>& TypeBuilder<T>::operationWith(std::string name, F fn) {
    const FieldKind& k = kindOf<P>();
    info_.operations_.push_back({std::move(name), &k, [fn, &k](void* s, const Value& v) {
                                     P argument{};
                                     // The conversion comes before the call, so a value of the
                                     // wrong kind throws without fn having run.
                                     if (!k.set(&argument, v))
                                         throw std::invalid_argument("cannot pass " + v.str() + " as " + k.name());
                                     fn(*self(s), argument);
                                 }});
    return *this;
}

// Takes a callable that needs nothing but the object. The null kind marks an operation without an
// argument, and the value passed to it is ignored.
template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::operation(std::string name, F fn) requires std::is_invocable_v<F, T&> {
    info_.operations_.push_back({std::move(name), nullptr, [fn](void* s, const Value&) { fn(*self(s)); }});
    return *this;
}

}  // namespace zel

#include "engine/core/field_kinds.hpp"
