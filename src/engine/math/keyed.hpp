#pragma once
// Finding the keys on either side of a time, shared by gradients and curves. Works on unsorted keys.

#include <cstddef>

namespace zel::detail {

struct KeySpan {
    int before = -1;  ///< Latest key at or before t, or -1.
    int after = -1;   ///< Earliest key after t, or -1.
};

template <typename Key, typename TimeOf>
KeySpan findKeys(const Key* keys, size_t count, float t, TimeOf timeOf) {
    KeySpan span;
    for (size_t i = 0; i < count; ++i) {
        float k = timeOf(keys[i]);
        int index = static_cast<int>(i);
        if (k <= t) {
            if (span.before < 0 || k >= timeOf(keys[span.before])) span.before = index;
        } else if (span.after < 0 || k < timeOf(keys[span.after])) {
            span.after = index;
        }
    }
    return span;
}

}  // namespace zel::detail
