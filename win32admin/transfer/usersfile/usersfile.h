// Users files: the record reader (a user's line with its check items, the
// indented reply lines joined by commas), the items and values of a record
// read through an import dictionary, and their conversion to this server's
// names and stored forms through the product and master dictionaries.
// Portable: the bytes come from a RifInput, items from a BlockAllocator.
//
// Grammar warnings are logged (counted in the log only); problems with
// items and values are logged and counted as import errors or warnings.
#pragma once
#include "base/blockalloc.h"
#include "model/dict.h"
#include "rif/rifreader.h"

constexpr u32 kUsersFileLineMax = 4095;    // longer lines are refused
constexpr u32 kUsersFileNameMax = kRifObjectNameMax;  // as for a ".rif" object
constexpr u32 kUsersFileRecordMax = 4095;  // the user's line and the joined reply lines
constexpr u32 kUsersFileTokenMax = 255;
constexpr u32 kUsersFileTextValueMax = 252;  // a stored instance holds at most 253 bytes, the NUL included
constexpr u32 kUsersFileBlockSize = 4096;

// One line of the file: its characters without the LF. A CR LF pair is one
// LF and a Ctrl-Z ends the file, as the text-mode file hands them over.
struct UsersFileLine {
    char text[kUsersFileLineMax + 1];
    u32 length;
    bool hasLf;  // the line ended with an LF (not with the end of the file)
    bool cut;    // the line had more than 4095 characters; the rest was dropped
};

// The reader: bytes in blocks, and one line read ahead in memory so that a
// line can be looked at before it is taken and given back after (no seek).
struct UsersFileReader {
    RifInput input;
    u8 block[kUsersFileBlockSize];
    u32 fill;
    u32 position;
    bool ended;        // the end of the file or a Ctrl-Z was met
    u32 lineCounter;   // lines handed out since the rewind; a line given back counts again
    bool haveAhead;
    UsersFileLine ahead;
    UsersFileLine line;  // the line handed out last
};

// One record as the reader gives it.
struct UsersFileRecord {
    char userName[kUsersFileNameMax + 1];
    char text[kUsersFileRecordMax + 1];  // the check items with their LF, then the reply items
    u32 length;
    // The name, a line or the whole record was longer than its limit (a
    // "Parse Error" logged), or the name is the scratch object's in any
    // case (an "Error" logged): the text is empty and the record is never
    // imported.
    bool refused;
};

// Goes back to the file's start and clears the reader; input is kept.
void UsersFileRewind(UsersFileReader* reader);

// The next record: 0, or -1 at the end of the file with no record started.
// Comment, empty and indented lines outside a record are passed over; a
// user's line with nothing after the name is warned about and dropped.
int UsersFileReadRecord(UsersFileReader* reader, UsersFileRecord* record);

// 1 when no further line follows (the end of the file), else 0.
int UsersFilePeekEnd(UsersFileReader* reader);
// 0 when the next line begins with a blank or a tab, else 1 (also at the end).
int UsersFilePeekIndented(UsersFileReader* reader);

// One parsed item (from the global heap in the program).
struct ImportItem {
    char name[32];     // the import dictionary's name, later this server's
    u32 number;        // the attribute's number in the import dictionary
    u32 type;          // AttrValueType from the import dictionary; may become 5, 6 or 18
    u32 valueNumber;   // the number of a named value
    u16 length;        // data bytes in value
    u32 error;         // 1: the item had an error and is not stored
    ImportItem* next;
    u8 value[556];     // the data; a masked password: the u32 salt, then 128 masked bytes
};

// What a record is read with: the dictionaries and the Import Options.
struct UsersFileParse {
    const DictAttrTable* importAttrs;
    const DictValueTable* importValues;
    const DictAttrTable* productAttrs;
    const DictAttrTable* masterAttrs;
    const BlockAllocator* allocator;
    u32 (*salt)();  // the salt of a masked password (the millisecond tick count)
    bool ignoreAttributes;
    bool papOnly;
};

// The password's number in every import dictionary.
constexpr u32 kUsersFilePasswordNumber = 2;
// The fixed property a password is stored in.
constexpr const char kUsersFilePasswordProperty[] = "--Password";

// Reads one token at *cursor into buffer (kUsersFileTokenMax + 1 bytes): a
// quoted one runs to the next quote, LF or the end (its closing quote is
// passed over), any other to the next blank, tab, LF, ",", "=" or the end.
// The cursor is left on the character that ended it. -1 when the token has
// more than 255 characters (buffer then holds its first 255).
int UsersFileReadToken(char* buffer, const char** cursor);

// A new item with the name (cut to 31 characters), number and type; NULL
// when memory runs out.
ImportItem* UsersFileNewItem(const UsersFileParse* parse, const char* name, u32 number, u32 type);
void UsersFileFreeItems(const UsersFileParse* parse, ImportItem* items);

// Parses the items from *cursor up to an LF or the end of the text, which
// the cursor is left on, appending them to *items. 0, or -1 for a missing
// "=", a value type that cannot be read, an overlong token or attribute
// name (logged and counted), or no memory.
int UsersFileParseItems(const UsersFileParse* parse, const char** cursor, ImportItem** items);

// "Mon day year" as 00:00:00 of that day in local standard time (no
// daylight saving), in seconds since 1970. 0 with *seconds; a missing token
// gives 0 and *seconds 0; -1 for a month that matches none of "Jan" ...
// "Dec" (compared case-sensitively) or a year outside 1970-2036.
int UsersFileParseDate(const char* text, u32* seconds);

// Parses a record into its check and reply items and converts both. 0, or
// -1 (both lists freed and NULL) when the record was refused by the reader
// or its items do not parse.
int UsersFileParseRecord(const UsersFileParse* parse, const UsersFileRecord* record, ImportItem** checkItems,
                         ImportItem** replyItems);

// The password becomes "--Password" (type 5, or type 6 masked); every other
// item gets this server's name through the import and product dictionaries.
void UsersFileConvertItems(const UsersFileParse* parse, ImportItem* items);

// Warns about items the master dictionary does not allow in the list
// (listFlag 0x10 check list, 0x20 reply list).
void UsersFileCheckLists(const UsersFileParse* parse, const ImportItem* items, u16 listFlag);
