// Masked secrets: shared secrets and passwords are kept on the server XORed
// with the MD5 digest of a salt stored in front of them. This is a format the
// server reads, not encryption: anyone holding the stored bytes can undo it.
// Portable; the tick count and the connection flags come in through
// secret_win32.h.
#pragma once
#include "base/types.h"
#include "resource.h"

#include <cstddef>

constexpr u32 kSecretMaskedSize = 128;      // masked area; texts of up to 127 characters
constexpr u32 kSecretShortMaskedSize = 32;  // with an older server: up to 31 characters
constexpr u32 kSecretStoredSize = 4 + kSecretMaskedSize;            // 132
constexpr u32 kSecretShortStoredSize = 4 + kSecretShortMaskedSize;  // 36

// In memory always 132 bytes. Stored form: the salt (little-endian) and the
// first N masked bytes. A shared secret with salt 0 counts as not stored.
struct MaskedSecret {
    u32 salt;
    u8 masked[kSecretMaskedSize];
};
static_assert(sizeof(MaskedSecret) == kSecretStoredSize, "no padding in MaskedSecret");

// Entry types of a stored password ("--Password").
constexpr u16 kPasswordMasked = 6;  // "Allow PAP or CHAP": a MaskedSecret
constexpr u16 kPasswordDigest = 5;  // "Allow PAP only": the MD5 digest of the text

// Validation results (IDS_CORRECT_SECRET ...) are shown in a box titled
// IDS_VALIDATION_RESULT; the ids are named in resource.h.

// N, the masked length: 32 when compatFlags has bit 0 (kCompatShortSecrets
// of the connection), else 128.
u32 SecretMaskedLengthFor(u32 compatFlags);

// Makes secret from text with the given salt: all 132 bytes zeroed, the text
// (at most 127 characters) and its NUL copied in, the first maskedLength
// bytes XORed with the key, and nothing of the text left past them in clear.
// A salt of 0 would mean "not stored", so it becomes 1.
void SecretMaskSalted(const char* text, MaskedSecret* secret, u32 salt, u32 maskedLength);

// Writes the text of the first count masked bytes (count clamped to 128 and
// to textSize - 1) into textOut and always terminates it (a textSize of 0 writes nothing).
void SecretUnmask(const MaskedSecret* secret, u32 count, char* textOut, u32 textSize);

// Whether typed equals the stored text (at most 128 bytes, up to the first
// NUL). The unmasked copy is wiped before returning.
bool SecretMatches(const MaskedSecret* secret, u32 count, const char* typed);

// Whether the MD5 digest of typed (without its NUL) equals the stored one.
bool PasswordDigestMatches(const u8 storedDigest[16], const char* typed);

// Whether a shared secret is stored at all (salt not 0).
bool SecretIsStored(const MaskedSecret* secret);
// Whether a stored password can be turned back into text: entry type 6 with
// a non-zero length field (a digest never can).
bool PasswordIsShowable(u16 entryType, u16 length);

// The string id of a validation result.
u16 SecretValidationTextId(bool isPassword, bool correct);

// Overwrites a buffer that held a secret in clear; never optimised away.
void SecretWipe(void* buffer, size_t size);
