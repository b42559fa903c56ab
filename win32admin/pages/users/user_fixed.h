// The fixed properties of a user object beside its attribute properties:
// "--Password" and "--User-Profile" (one instance in the stored attribute
// layout: u16 count 1, u16 0, u16 type, u16 length, u16 flags, then the
// data at offset 10) and "--User-Usage-Limit" (an i32, -1 for no limit);
// setting and checking a password; the usage limit as typed. Portable;
// every read stays within the bytes a value holds.
#pragma once
#include "base/types.h"

constexpr const char kUserPasswordProperty[] = "--Password";
constexpr const char kUserProfileProperty[] = "--User-Profile";
constexpr const char kUserLimitProperty[] = "--User-Usage-Limit";

// The record's buffers for "--Password" and "--User-Profile".
constexpr u32 kUserFixedSize = 395;
constexpr u32 kUserFixedHeadSize = 10;  // count, reserved, type, length, flags
constexpr u32 kUserPasswordDataOffset = 10;  // the salt (type 6) or the digest (type 5)
constexpr u32 kUserPasswordFixedPart = 14;  // written with length + 14 bytes

constexpr u16 kUserPasswordFlags = 0x11;
constexpr u16 kUserProfileFlags = 0x01;
constexpr i32 kUserNoLimit = -1;

struct UserFixedHeader {
    u16 count;
    u16 reserved;
    u16 type;
    u16 length;
    u16 flags;
};

UserFixedHeader UserFixedGetHeader(const u8* value);
void UserFixedSetHeader(u8* value, u16 type, u16 length, u16 flags);  // count 1, reserved 0

// ---- "--Password" ----

// {1, 0, 6, 0, 0x11}: no password; the data bytes are zeroed.
void UserPasswordSetNone(u8* value);

// Bytes of the value to write: length + 14, at most kUserFixedSize.
u16 UserPasswordWriteSize(const u8* value);

// How many masked bytes may be unmasked from a value of which received
// bytes are held: the length field, at most 128 and at most what follows
// the salt in the received bytes.
u32 UserPasswordUnmaskCount(const u8* value, u32 received);

// Type 6: the 132 bytes from offset 10 zeroed, the text (at most 127
// characters) and its NUL masked with salt over maskedLength (128 or 32)
// bytes, length := maskedLength. The header is {1, 0, 6, N, 0x11}.
// Returns the bytes the value now holds (14 + N).
u32 UserPasswordSetMasked(u8* value, const char* text, u32 salt, u32 maskedLength);

// Type 5: the MD5 digest of the text (without its NUL) at offset 10, four
// zero bytes after it, length 16. Returns the bytes held (30).
u32 UserPasswordSetDigest(u8* value, const char* text);

// Whether typed is the stored password of a value holding received bytes:
// type 5 compares digests (16 bytes from offset 10, when that many were
// received); any other type unmasks UserPasswordUnmaskCount bytes and
// compares the text up to its first NUL. Clear copies are wiped.
bool UserPasswordMatches(const u8* value, u32 received, const char* typed);

// The stored text of a type-6 password (UserPasswordUnmaskCount bytes) into
// textOut (textSize bytes, always terminated).
void UserPasswordText(const u8* value, u32 received, char* textOut, u32 textSize);

// ---- "--User-Profile" ----

// {1, 0, 0, n + 1, 0x01} followed by name and its NUL (name cut to what
// the buffer holds).
void UserProfileSet(u8* value, const char* name);

// After a read of received bytes into value (kUserFixedSize bytes): the
// name is ended at the received bytes (and inside the buffer), and the
// length field becomes its length + 1. Fewer than 11 bytes hold no name.
void UserProfileTakeReceived(u8* value, u32 received);

// The name of a value (always terminated inside the buffer).
const char* UserProfileName(const u8* value);

// Bytes of the value to write: length + 10, at most kUserFixedSize.
u16 UserProfileWriteSize(const u8* value);

// ---- "--User-Usage-Limit" ----

// A typed limit: 1 to 10 decimal digits and nothing else, at most
// 2,147,483,647 (the stored i32; -1 is "no limit"). false otherwise.
bool UserParseUsageLimit(const char* text, i32* limit);
