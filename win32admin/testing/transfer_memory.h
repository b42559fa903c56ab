// Test helpers of the transfer commands that need no test framework, for
// the tests and the fuzz targets alike: the reader's input and the writer's
// output over memory, a small master dictionary, bytes in hex. Portable.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/dict.h"
#include "rif/rifreader.h"
#include "rif/rifwriter.h"

// A RifOutput into a string; failAfter bytes may be taken before every
// further write comes up short (-1: never).
struct MemoryOutput {
    std::string bytes;
    long failAfter = -1;
    RifOutput out{this, Write};

    static u32 Write(void* context, const void* data, u32 length) {
        MemoryOutput* self = static_cast<MemoryOutput*>(context);
        if (self->failAfter >= 0 && long(self->bytes.size() + length) > self->failAfter) return 0;
        self->bytes.append(static_cast<const char*>(data), length);
        return length;
    }
};

// A RifInput over a string, handed out in pieces of at most chunk bytes.
struct MemoryInput {
    std::string bytes;
    size_t position = 0;
    size_t chunk = 4096;
    RifInput in{this, Read, Rewind};

    static u32 Read(void* context, u8* buffer, u32 size) {
        MemoryInput* self = static_cast<MemoryInput*>(context);
        size_t n = self->bytes.size() - self->position;
        if (n > size) n = size;
        if (n > self->chunk) n = self->chunk;
        std::memcpy(buffer, self->bytes.data() + self->position, n);
        self->position += n;
        return u32(n);
    }
    static bool Rewind(void* context) {
        static_cast<MemoryInput*>(context)->position = 0;
        return true;
    }
};

// A small master dictionary: attributes and named values added by the test.
struct TestDictionary {
    static constexpr u32 kCapacity = 64;
    DictAttrTable* attrs = static_cast<DictAttrTable*>(std::calloc(1, DictAttrTableSize(kCapacity)));
    DictValueTable* values = static_cast<DictValueTable*>(std::calloc(1, DictValueTableSize(kCapacity)));
    ~TestDictionary() {
        std::free(attrs);
        std::free(values);
    }
    TestDictionary() = default;
    TestDictionary(const TestDictionary&) = delete;
    TestDictionary& operator=(const TestDictionary&) = delete;

    TestDictionary& Attr(const char* name, u32 number, u32 type, u16 flags = 0x05) {
        DictAttr& a = attrs->entries[attrs->count++];
        std::snprintf(a.name, sizeof a.name, "%s", name);
        a.number = number;
        a.type = type;
        a.flags = flags;
        DictMarkValuedAttrs(attrs, values);
        return *this;
    }
    TestDictionary& Value(const char* attr, const char* name, u32 number) {
        DictValue& v = values->entries[values->count++];
        std::snprintf(v.attrName, sizeof v.attrName, "%s", attr);
        std::snprintf(v.valueName, sizeof v.valueName, "%s", name);
        v.number = number;
        DictMarkValuedAttrs(attrs, values);
        return *this;
    }
};

// Bytes written out in hex pairs, blanks between bytes ("0a 0b").
inline std::string HexOf(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char two[4];
        std::snprintf(two, sizeof two, "%s%02x", i ? " " : "", unsigned(u8(bytes[i])));
        out += two;
    }
    return out;
}
