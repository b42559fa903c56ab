// Test helpers of the transfer commands: file choices answered from a queue,
// a fresh working directory for the logs, files read back whole, and the
// reader's input and the writer's output over memory. Portable.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/dict.h"
#include "rif/rifreader.h"
#include "rif/rifwriter.h"

// A file choice answered from the test's queue: the next answer copied
// into file (size bytes), 1, or 0 for "", which cancels. 0 with nothing
// copied and a failure when the queue is empty: no choice was expected.
inline int TakeFileAnswer(std::deque<std::string>* answers, char* file, size_t size) {
    EXPECT_FALSE(answers->empty()) << "a file choice nobody expected";
    if (answers->empty()) return 0;
    const std::string answer = answers->front();
    answers->pop_front();
    std::snprintf(file, size, "%s", answer.c_str());
    return answer.empty() ? 0 : 1;
}

// The current directory moved to a new, empty folder for the test's life.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name) {
        m_previous = std::filesystem::current_path();
        m_path = std::filesystem::temp_directory_path() / ("corvane-" + name);
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// The whole file as bytes; "<missing>" when it cannot be opened.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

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
