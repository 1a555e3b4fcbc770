#pragma once
// Room for a list read from outside that may run to hundreds of MB (a script's steps, the
// values of a JSON text). Where the system offers transparent huge pages on request, the room
// is backed by them: filling it then takes one page fault per 2 MB instead of one per 4 KB,
// which was half the time of reading a 64 MB script. Pages are still handed out only as they
// are first written, so room reserved beyond what is used costs nothing.
#include <cstddef>

namespace engine {

// Asks for huge pages over the whole huge pages inside [data, data + bytes); nothing for a
// smaller range, and nothing where the system does not have them.
void AdviseHugePages(const void* data, size_t bytes);

// Reserves room for `count` elements of a vector or string, as above.
template <class Container>
void ReserveLarge(Container& c, size_t count) {
    c.reserve(count);
    AdviseHugePages(c.data(), c.capacity() * sizeof(*c.data()));
}

}  // namespace engine
