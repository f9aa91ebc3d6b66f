// Base of every engine object, and Ref<T>: a handle that knows when its object is gone.
//
// Scene objects and components are owned by the world; everything else refers to them through Ref<T>, which
// answers null once the object was destroyed (at the end of the frame in which Destroy was called, or when
// its scene was unloaded). Never keep a raw pointer to an engine object across frames.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared between an object and every handle to it; outlives the object.
struct ObjectLife {
    Object* object = nullptr;
    bool destroyed = false;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Scene objects and components come from the engine's block pool, which a scene load reuses.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size);

    // Unique for the run of the program, never reused.
    std::uint64_t InstanceId() const { return _instanceId; }
    // True from the moment the object's destruction ran (end of frame), never before.
    bool IsDestroyed() const { return _life->destroyed; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

private:
    std::shared_ptr<ObjectLife> _life;
    std::uint64_t _instanceId;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _life(object ? object->Life() : nullptr), _object(object) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Null when the object was never set or is destroyed.
    T* Get() const { return (_life && !_life->destroyed) ? _object : nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object && "dereferencing a destroyed or unset engine object");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        _life.reset();
        _object = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _object = nullptr;
};

// Casts a handle to a derived type; null when the object is not of that type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

} // namespace engine
