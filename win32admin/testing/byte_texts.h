// Byte texts of the page tests: bytes from numbers, bytes as spaced hex
// digits, and a secret in the stored form the server keeps and back.
#pragma once
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "base/types.h"
#include "model/secret.h"

inline std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(char(v));
    return s;
}

// "0a 00 ff": two lower-case digits a byte, one space between.
inline std::string Hex(const void* data, size_t size) {
    std::string out;
    const u8* p = static_cast<const u8*>(data);
    for (size_t i = 0; i < size; ++i) {
        char two[4];
        std::snprintf(two, sizeof two, "%s%02x", i ? " " : "", p[i]);
        out += two;
    }
    return out;
}

// The stored form of a secret, salt and the first masked bytes, in Hex.
inline std::string SecretHex(const char* text, u32 salt, u32 masked = kSecretMaskedSize) {
    MaskedSecret s;
    SecretMaskSalted(text, &s, salt, masked);
    return Hex(&s, 4 + masked);
}

// The clear text of a stored secret (salt and masked bytes).
inline std::string Unmasked(const std::string& stored) {
    MaskedSecret s{};
    std::memcpy(&s, stored.data(), stored.size() < sizeof s ? stored.size() : sizeof s);
    char text[kSecretMaskedSize + 1];
    SecretUnmask(&s, u32(stored.size() - 4), text, sizeof text);
    return text;
}
