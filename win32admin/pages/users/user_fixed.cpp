// The fixed properties of a user (see user_fixed.h).
#include "users/user_fixed.h"

#include <cstring>

#include "model/md5.h"
#include "model/secret.h"

namespace {

u16 Get16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }
void Put16(u8* p, u16 v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}

constexpr u32 kProfileNameMax = kUserFixedSize - kUserFixedHeadSize - 1;

// The MaskedSecret at offset 10 (salt and masked area; inside the buffer).
MaskedSecret SecretOf(const u8* value) {
    MaskedSecret secret;
    std::memcpy(&secret, value + kUserPasswordDataOffset, sizeof secret);
    return secret;
}

}  // namespace

UserFixedHeader UserFixedGetHeader(const u8* value) {
    return {Get16(value), Get16(value + 2), Get16(value + 4), Get16(value + 6), Get16(value + 8)};
}

void UserFixedSetHeader(u8* value, u16 type, u16 length, u16 flags) {
    Put16(value, 1);
    Put16(value + 2, 0);
    Put16(value + 4, type);
    Put16(value + 6, length);
    Put16(value + 8, flags);
}

void UserPasswordSetNone(u8* value) {
    std::memset(value, 0, kUserFixedSize);
    UserFixedSetHeader(value, kPasswordMasked, 0, kUserPasswordFlags);
}

u16 UserPasswordWriteSize(const u8* value) {
    const u32 size = u32(UserFixedGetHeader(value).length) + kUserPasswordFixedPart;
    return static_cast<u16>(size < kUserFixedSize ? size : kUserFixedSize);
}

u32 UserPasswordUnmaskCount(const u8* value, u32 received) {
    u32 count = UserFixedGetHeader(value).length;
    if (count > kSecretMaskedSize) count = kSecretMaskedSize;
    const u32 held = received > kUserPasswordFixedPart ? received - kUserPasswordFixedPart : 0;
    return count < held ? count : held;
}

u32 UserPasswordSetMasked(u8* value, const char* text, u32 salt, u32 maskedLength) {
    MaskedSecret secret;
    SecretMaskSalted(text, &secret, salt, maskedLength);
    std::memcpy(value + kUserPasswordDataOffset, &secret, sizeof secret);
    SecretWipe(&secret, sizeof secret);
    UserFixedSetHeader(value, kPasswordMasked, static_cast<u16>(maskedLength), kUserPasswordFlags);
    return kUserPasswordFixedPart + maskedLength;
}

u32 UserPasswordSetDigest(u8* value, const char* text) {
    std::memset(value + kUserPasswordDataOffset, 0, sizeof(MaskedSecret));
    Md5Digest(value + kUserPasswordDataOffset, text, static_cast<u32>(std::strlen(text)));
    UserFixedSetHeader(value, kPasswordDigest, kMd5DigestSize, kUserPasswordFlags);
    return kUserPasswordFixedPart + kMd5DigestSize;
}

bool UserPasswordMatches(const u8* value, u32 received, const char* typed) {
    if (UserFixedGetHeader(value).type == kPasswordDigest) {
        if (received < kUserPasswordDataOffset + kMd5DigestSize) return false;
        return PasswordDigestMatches(value + kUserPasswordDataOffset, typed);
    }
    MaskedSecret secret = SecretOf(value);
    const bool matches = SecretMatches(&secret, UserPasswordUnmaskCount(value, received), typed);
    SecretWipe(&secret, sizeof secret);
    return matches;
}

void UserPasswordText(const u8* value, u32 received, char* textOut, u32 textSize) {
    MaskedSecret secret = SecretOf(value);
    SecretUnmask(&secret, UserPasswordUnmaskCount(value, received), textOut, textSize);
    SecretWipe(&secret, sizeof secret);
}

void UserProfileSet(u8* value, const char* name) {
    std::memset(value, 0, kUserFixedSize);
    const u32 length = static_cast<u32>(strnlen(name, kProfileNameMax));
    std::memcpy(value + kUserFixedHeadSize, name, length);
    UserFixedSetHeader(value, 0, static_cast<u16>(length + 1), kUserProfileFlags);
}

void UserProfileTakeReceived(u8* value, u32 received) {
    if (received > kUserFixedSize) received = kUserFixedSize;
    u32 end = received > kUserFixedHeadSize ? received : kUserFixedHeadSize;
    if (end > kUserFixedSize - 1) end = kUserFixedSize - 1;
    std::memset(value + end, 0, kUserFixedSize - end);
    const u32 length = static_cast<u32>(strnlen(reinterpret_cast<const char*>(value + kUserFixedHeadSize),
                                                end - kUserFixedHeadSize));
    // The layout is fixed; a short or odd header is not written back.
    UserFixedSetHeader(value, 0, static_cast<u16>(length + 1), kUserProfileFlags);
}

const char* UserProfileName(const u8* value) {
    return reinterpret_cast<const char*>(value + kUserFixedHeadSize);
}

u16 UserProfileWriteSize(const u8* value) {
    const u32 size = u32(UserFixedGetHeader(value).length) + kUserFixedHeadSize;
    return static_cast<u16>(size < kUserFixedSize ? size : kUserFixedSize);
}

bool UserParseUsageLimit(const char* text, i32* limit) {
    u32 digits = 0;
    std::uint64_t value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9' || ++digits > 10) return false;
        value = value * 10 + std::uint64_t(*p - '0');
    }
    if (digits == 0 || value > 2147483647u) return false;
    *limit = static_cast<i32>(value);
    return true;
}
