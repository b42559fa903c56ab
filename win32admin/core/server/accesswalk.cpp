// The walk over the administrator batches (see accesswalk.h).
#include "server/accesswalk.h"

#include <cstring>
#include <string>

namespace {

// The end of the names of a batch of received bytes, terminated at
// buffer[received]: the first empty name or the end. *last is the last
// name, NULL when there is none.
const char* BatchEnd(const char* buffer, u16 received, const char** last) {
    const char* const end = buffer + received;
    const char* p = buffer;
    *last = nullptr;
    while (p < end && *p) {
        *last = p;
        p += std::strlen(p) + 1;
    }
    return p < end ? p : end;
}

}  // namespace

u16 AccessWalkNames(AccessBatchFn request, void* requestContext, u16 type, u16 level, char* buffer,
                    AccessNameFn onName, void* nameContext) {
    std::string after;
    for (;;) {
        u16 length = kAccessBatchBytes;
        u16 more = 0;
        const u16 status = request(requestContext, type, level, buffer, &length, after.c_str(), &more);
        if (status) return status;
        const u16 received = length < kAccessBatchBytes ? length : kAccessBatchBytes;
        buffer[received] = '\0';
        const char* last = nullptr;
        const char* const end = BatchEnd(buffer, received, &last);
        if (!last) return 0;
        if (!after.empty() && after == last) return 0;
        bool first = true;
        for (const char* name = buffer; name < end; name += std::strlen(name) + 1) {
            if (!onName(nameContext, name, first)) return 0;
            first = false;
        }
        if (!more) return 0;
        after = last;
    }
}
