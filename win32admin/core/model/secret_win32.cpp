// Masked secrets on the program's connection state: GetTickCount for the
// salt, gCompatFlags for the masked length, gServerCaps for showing.
#include "model/secret_win32.h"

#include <windows.h>

#include "wire/connection.h"

void SecretMask(const char* text, MaskedSecret* secret) {
    SecretMaskSalted(text, secret, GetTickCount(), SecretMaskedLength());
}

u32 SecretMaskedLength() { return SecretMaskedLengthFor(gCompatFlags & kCompatShortSecrets); }

u16 SecretStoredLength() { return static_cast<u16>(4 + SecretMaskedLength()); }

bool SecretMayShow(const MaskedSecret* secret) {
    return (gServerCaps & kCapShowSecret) != 0 && SecretIsStored(secret);
}

bool PasswordMayShow(u16 entryType, u16 length) {
    return (gServerCaps & kCapShowPassword) != 0 && PasswordIsShowable(entryType, length);
}
