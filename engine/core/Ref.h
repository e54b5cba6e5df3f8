#pragma once
// Weak handles. Scenes own objects and objects own components; everything else refers to
// them through Ref<T>, which reads empty once the target has been destroyed.
#include <memory>

namespace hamroll {

class Tracked {
public:
    Tracked() : token_(std::make_shared<Token>(Token{this})) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { token_->target = nullptr; }

    struct Token { Tracked* target; };
    const std::shared_ptr<Token>& TrackToken() const { return token_; }

private:
    std::shared_ptr<Token> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? static_cast<const Tracked*>(target)->TrackToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Works where T is only declared: the pointer is kept from construction, the token only
    // says whether it is still alive.
    T* Get() const { return token_ && token_->target ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { token_.reset(); target_ = nullptr; }

private:
    T* target_ = nullptr;
    std::shared_ptr<Tracked::Token> token_;
};

}  // namespace hamroll
