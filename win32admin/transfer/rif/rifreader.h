// The ".rif" reader: lines read in 256-byte blocks, their levels from the
// learned indentation widths, and each line parsed into a name and a value
// (text after "=", or the bytes of the hex digits after "^=") or, for an
// attribute line, a one-instance AttrPropertyValue in the entry block;
// the class of an object from its class line. Portable: the bytes come
// from a RifInput the caller gives.
//
// Problems are logged in import.log; each logged problem counts one import
// error (gImportErrorCount) and one logged error.
#pragma once
#include "base/types.h"
#include "model/dict.h"
#include "rif/rifwriter.h"
#include "shared/importcount.h"

// The import's counts of the current pass: shared/importcount.h.

// Where the reader's bytes come from: read returns the bytes it put into
// buffer (0 at the end or on failure); rewind goes back to the first byte.
struct RifInput {
    void* context;
    u32 (*read)(void* context, u8* buffer, u32 size);
    bool (*rewind)(void* context);
};

constexpr u32 kRifBlockSize = 256;
constexpr u32 kRifLineSize = kRifLineMax + 1;   // a line and its NUL
constexpr u32 kRifCopySize = kRifLineSize + 2;  // room for "\t" and a letter
constexpr u32 kRifLevelCount = 4;               // levels 0-3
constexpr u32 kRifEntrySize = 1024;             // the largest one-instance value a line gives
constexpr u32 kRifClassNameSize = 32;
// The longest object name: a 256-byte selection list text holds it with
// "\t" and its letter.
constexpr u32 kRifObjectNameMax = 253;

// The line last read at one level.
struct RifLevel {
    char copy[kRifCopySize];
    char* name;        // in copy, after the indentation
    char* value;       // in copy; NULL when the line has no "="
    u16 valueLength;   // text: characters + 1 (its NUL); hex: bytes decoded
};

struct RifReader {
    RifInput input;
    // The master dictionary's named values, for "#Name" in the import pass.
    const DictValueTable* values;

    u8 block[kRifBlockSize];
    u32 fill;
    u32 position;
    u32 lineCounter;  // LFs consumed; a CR LF pair is one line end
    char line[kRifLineSize];
    u32 lineLength;
    bool lineCut;  // the line had more than 611 characters

    u16 level;
    u16 width[kRifLevelCount];
    RifLevel levels[kRifLevelCount];

    bool attributeLine;
    u8 entry[kRifEntrySize];  // the AttrPropertyValue of an attribute line

    char className[kRifClassNameSize];  // set by RifMatchClass
    bool isClient, isMessages, isPolicy, isAccess;
    char letter;  // the typed-name letter of the current object, or 0
};

// Goes back to the file's start and clears the reader: no buffered bytes,
// level 0 of width 0, line counter 0, every level empty. input and values
// are kept. The caller then reads the header line and passes over it.
void RifReaderRewind(RifReader* reader);

// Reads the next non-empty line into reader->line: its characters (at most
// 611 kept, the rest of a longer line dropped and lineCut set), or 0 at the
// end of the file. A CR, an LF or a CR LF pair ends a line; each LF counts
// one line, so for LF and CR LF files the counter is the line's number.
u32 RifReadLine(RifReader* reader);

// Sets the level from the current line's leading blanks: deeper than the
// level's width opens the next level (never past 3), shallower closes
// levels down to the one it reaches (a width between two open ones joins
// the shallower).
void RifUpdateLevel(RifReader* reader);

// Parses the current line at the current level (nothing above 3). scanOnly
// (the scan pass) leaves named values unlooked-up. A line over 611
// characters, a line without "=" at level 2 or in the Access section, and
// every line the attribute rules refuse are logged as syntax errors; an
// object line (level 1, outside the Access section) whose name has more
// than 253 characters or is the scratch object's in any case, and an
// attribute line whose instance would hold more than 253 bytes, are
// logged as errors, so that the import leaves them out.
void RifParseLine(RifReader* reader, int scanOnly);

// Clears the levels below the current one: no name, no value, length 0.
void RifClearDeeperLevels(RifReader* reader);

// The class of classText (the class line's name), first match in the
// fixed order (clients, profiles, proxies, tunnels, pools, Messages,
// Policy, Access, the 13 user classes): sets className, the flags and the
// letter, upper-cases objectName (letters a-z) for clients, profiles,
// proxies, tunnels, pools and users and appends "\t" and the letter for
// pools and users, as far as objectSize bytes allow. Returns the list id
// of the selection page that lists such objects and its page index (1-7)
// in *page, or 0 (page 0) for Messages, Policy, Access and for a class
// that matches none, which is logged as "Error: Undefined Class". An
// empty classText matches nothing.
u16 RifMatchClass(RifReader* reader, const char* classText, char* objectName, u32 objectSize, u16* page);

// 0 when the shorter text equals the end of the longer one ignoring case;
// 1 otherwise, and always when either is empty.
int RifSuffixMatch(const char* text, const char* className);

// The row of the class order that classText matches first (0-based), or -1.
int RifClassRow(const char* classText);
