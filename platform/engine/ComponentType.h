// ComponentType: cheap "is this component a T" tests for the lookups that run every frame (GetComponent<T>,
// the world's lists of a type). Every component class added with AddComponent gets a small number; whether
// a class is a T is learnt once, with one dynamic_cast, and read from a table after that.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace component_type {

int NextClassId();
int NextQueryId();
int ClassIdOf(const Component& component);

// The number of the concrete class T (what AddComponent<T> made).
template <class T>
int ClassId() {
    static const int id = NextClassId();
    return id;
}

// The number of T as something looked up (FindObjectsOfType<T>): the world keeps one list per number.
template <class T>
int QueryId() {
    static const int id = NextQueryId();
    return id;
}

// A Component* as a T*, without a search when T is a plain (non-virtual) base path away from Component.
template <class T>
T* Cast(Component* component) {
    if constexpr (requires(Component * c) { static_cast<T*>(c); })
        return static_cast<T*>(component);
    else
        return dynamic_cast<T*>(component);
}

// Whether the component is a T (T or derived from it).
template <class T>
bool IsA(const Component& component) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        // By class number: -1 not known yet, else 0 or 1.
        static std::vector<std::int8_t> known;
        const int id = ClassIdOf(component);
        if (id < 0)
            return dynamic_cast<const T*>(&component) != nullptr;
        const auto index = static_cast<std::size_t>(id);
        if (index >= known.size())
            known.resize(index + 1, -1);
        if (known[index] < 0)
            known[index] = dynamic_cast<const T*>(&component) != nullptr ? 1 : 0;
        return known[index] == 1;
    }
}

// A component class learnt as a T or not: the world's lists of a type take it from here.
using IsAFunction = bool (*)(const Component&);
template <class T>
bool IsAThunk(const Component& component) {
    return IsA<T>(component);
}

} // namespace component_type
} // namespace engine
