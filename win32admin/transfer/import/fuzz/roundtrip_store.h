// The store of the round-trip fuzz target: objects of every class the
// export writes, with values of every stored type, built from the fuzz
// input byte by byte (the same bytes always give the same store), and the
// master dictionary that both directions use. Values are built as the
// program stores them: numbers and addresses at their type's length,
// attribute properties whole, texts of any bytes with or without their
// NUL, octets no longer than their text line can carry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/dict.h"
#include "testing/memory_database.h"

// The fuzz input read one byte at a time; 0 past its end.
class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_at < m_size; }
    u8 Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    u16 Word() { return u16(Byte() | (Byte() << 8)); }
    std::string Raw(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s.push_back(char(Byte()));
        return s;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The master dictionary of the round trip (attributes of every value type,
// a few with named values).
const DictAttrTable* RoundTripAttrs();
const DictValueTable* RoundTripValues();

// Fills db (empty) with the store the input describes: at most 12 objects
// or administrator accounts, each object with at most 5 properties.
void BuildRoundTripStore(FuzzBytes& in, MemoryDatabase* db);
