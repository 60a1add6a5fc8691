#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// A function that something runs later (a juggler's tween, a timer, a sound channel, another
// object's listener list) and that says how it holds the object it works on:
//
//   weak(owner, fn)    runs fn(owner, args...) only while the owner is alive; once the owner
//                      is freed the call is dropped. For work that may simply not happen.
//   strong(owner, fn)  keeps the owner alive until the callback itself is let go, so fn always
//                      runs on a live object. For work that must still happen.
//   unowned(fn)        refers to no object that can be freed before it runs.
//
// fn is a member function of the owner or a function taking the owner first; it never needs
// to capture `this`. There is no conversion from a plain lambda: the hold is always spelled out.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Owner, class Fn>
    static Callback weak(const std::shared_ptr<Owner>& owner, Fn fn) {
        return Callback([held = std::weak_ptr<Owner>(owner), fn = std::move(fn)](Args... args) {
            if (std::shared_ptr<Owner> alive = held.lock()) std::invoke(fn, *alive, std::forward<Args>(args)...);
        });
    }
    // The owner must already be held by a std::shared_ptr (not from its constructor).
    template <class Owner, class Fn>
    static Callback weak(Owner* owner, Fn fn) {
        return weak(shared(owner), std::move(fn));
    }

    template <class Owner, class Fn>
    static Callback strong(std::shared_ptr<Owner> owner, Fn fn) {
        return Callback([held = std::move(owner), fn = std::move(fn)](Args... args) {
            std::invoke(fn, *held, std::forward<Args>(args)...);
        });
    }
    template <class Owner, class Fn>
    static Callback strong(Owner* owner, Fn fn) {
        return strong(shared(owner), std::move(fn));
    }

    template <class Fn>
    static Callback unowned(Fn fn) {
        return Callback(std::function<void(Args...)>(std::move(fn)));
    }

    explicit operator bool() const { return static_cast<bool>(mFn); }
    void operator()(Args... args) const { mFn(std::forward<Args>(args)...); }

private:
    explicit Callback(std::function<void(Args...)> fn) : mFn(std::move(fn)) {}

    // Throws std::bad_weak_ptr when nothing owns the object yet.
    template <class Owner>
    static std::shared_ptr<Owner> shared(Owner* owner) {
        return std::static_pointer_cast<Owner>(owner->shared_from_this());
    }

    std::function<void(Args...)> mFn;
};
