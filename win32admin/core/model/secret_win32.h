// Masked secrets as the program uses them: the salt from the tick count,
// the masked length from the connection's compatibility bit, and the show
// rules from the server's capability bits.
#pragma once
#include "model/secret.h"

// Masks text with a new salt (GetTickCount; 0 becomes 1) over N bytes:
// 32 with an older server (kCompatShortSecrets), else 128.
void SecretMask(const char* text, MaskedSecret* secret);

// N for the current connection: the unmask count and stored length - 4 of
// a shared secret.
u32 SecretMaskedLength();
// The bytes a shared secret is stored in for the current connection: the
// salt and N masked bytes (36 or 132).
u16 SecretStoredLength();

// A stored shared secret may be shown only when the server allows it
// (kCapShowSecret); a password only with kCapShowPassword, entry type 6 and
// a non-zero length field.
bool SecretMayShow(const MaskedSecret* secret);
bool PasswordMayShow(u16 entryType, u16 length);
