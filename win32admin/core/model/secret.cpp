// Masking and unmasking of secrets with the MD5 key of their salt, the
// validation compares and the rules for showing a stored secret.
#include "model/secret.h"

#include "model/md5.h"

#include <cstring>

namespace {

// The key is the digest of the four salt bytes as stored (little-endian).
void SaltKey(u32 salt, u8 key[kMd5DigestSize]) {
    const u8 bytes[4] = {static_cast<u8>(salt), static_cast<u8>(salt >> 8),
                         static_cast<u8>(salt >> 16), static_cast<u8>(salt >> 24)};
    Md5Digest(key, bytes, sizeof bytes);
}

}  // namespace

u32 SecretMaskedLengthFor(u32 compatFlags) {
    return (compatFlags & 0x1) ? kSecretShortMaskedSize : kSecretMaskedSize;
}

void SecretMaskSalted(const char* text, MaskedSecret* secret, u32 salt, u32 maskedLength) {
    std::memset(secret, 0, sizeof *secret);
    if (maskedLength > kSecretMaskedSize) maskedLength = kSecretMaskedSize;
    size_t length = text ? strnlen(text, kSecretMaskedSize - 1) : 0;
    if (length) std::memcpy(secret->masked, text, length);
    secret->salt = salt ? salt : 1;
    u8 key[kMd5DigestSize];
    SaltKey(secret->salt, key);
    for (u32 i = 0; i < maskedLength; ++i) secret->masked[i] ^= key[i % kMd5DigestSize];
    // Only the first maskedLength bytes are stored; a longer text must not
    // stay readable behind them.
    SecretWipe(secret->masked + maskedLength, kSecretMaskedSize - maskedLength);
}

void SecretUnmask(const MaskedSecret* secret, u32 count, char* textOut, u32 textSize) {
    if (textSize == 0) return;
    if (count > kSecretMaskedSize) count = kSecretMaskedSize;
    if (count > textSize - 1) count = textSize - 1;
    u8 key[kMd5DigestSize];
    SaltKey(secret->salt, key);
    for (u32 i = 0; i < count; ++i)
        textOut[i] = static_cast<char>(secret->masked[i] ^ key[i % kMd5DigestSize]);
    textOut[count] = '\0';
}

bool SecretMatches(const MaskedSecret* secret, u32 count, const char* typed) {
    char clear[kSecretMaskedSize + 1];
    SecretUnmask(secret, count, clear, sizeof clear);
    bool equal = std::strncmp(typed, clear, kSecretMaskedSize) == 0;
    SecretWipe(clear, sizeof clear);
    return equal;
}

bool PasswordDigestMatches(const u8 storedDigest[16], const char* typed) {
    u8 digest[kMd5DigestSize];
    Md5Digest(digest, typed, static_cast<u32>(std::strlen(typed)));
    return std::memcmp(digest, storedDigest, sizeof digest) == 0;
}

bool SecretIsStored(const MaskedSecret* secret) { return secret->salt != 0; }

bool PasswordIsShowable(u16 entryType, u16 length) {
    return entryType == kPasswordMasked && length != 0;
}

u16 SecretValidationTextId(bool isPassword, bool correct) {
    if (isPassword) return correct ? IDS_CORRECT_PASSWORD : IDS_INCORRECT_PASSWORD;
    return correct ? IDS_CORRECT_SECRET : IDS_INCORRECT_SECRET;
}

void SecretWipe(void* buffer, size_t size) {
    volatile u8* p = static_cast<volatile u8*>(buffer);
    while (size--) *p++ = 0;
}
