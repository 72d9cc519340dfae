#pragma once
// A reference-counted set for the dispatch tables, counted without atomics (the framework runs on
// the main thread only). A send keeps the key's set as its snapshot by taking a reference; a
// change made while a snapshot is held copies the set first, so the snapshot never changes and
// no send copies anything unless the table changes under it.
#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <utility>  // std::in_place

namespace Quillon::Core {

template <class T>
class SharedBox {
public:
    template <class... A>
    explicit SharedBox(std::in_place_t, A&&... args) : value(std::forward<A>(args)...) {}
    SharedBox(const SharedBox& other) : value(other.value) {}
    SharedBox& operator=(const SharedBox&) = delete;

    T value;

    friend void intrusive_ptr_add_ref(SharedBox* box) { ++box->_refs; }
    friend void intrusive_ptr_release(SharedBox* box) {
        if (--box->_refs == 0) delete box;
    }
    bool Shared() const { return _refs > 1; }

private:
    int _refs = 0;
};

template <class T>
using SharedPtr = boost::intrusive_ptr<SharedBox<T>>;

template <class T, class... A>
SharedPtr<T> MakeShared(A&&... args) {
    return SharedPtr<T>(new SharedBox<T>(std::in_place, std::forward<A>(args)...));
}

// The value to change in place: copied first when a snapshot shares it.
template <class T>
T& Writable(SharedPtr<T>& box) {
    if (box->Shared()) box = SharedPtr<T>(new SharedBox<T>(*box));
    return box->value;
}

}  // namespace Quillon::Core
