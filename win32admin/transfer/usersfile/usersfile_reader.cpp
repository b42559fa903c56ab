// The users file's record reader (see usersfile.h): lines from the bytes,
// one line kept in memory ahead of the reader, and the record grammar.
#include <cstring>

#include "server/dbrequests.h"
#include "shared/importcount.h"
#include "usersfile/usersfile.h"

namespace {

constexpr int kEnd = -1;
constexpr int kCtrlZ = 0x1A;

int RawByte(UsersFileReader* r, bool consume) {
    if (r->ended) return kEnd;
    if (r->position >= r->fill) {
        r->fill = r->input.read ? r->input.read(r->input.context, r->block, kUsersFileBlockSize) : 0;
        if (r->fill > kUsersFileBlockSize) r->fill = 0;
        r->position = 0;
        if (r->fill == 0) {
            r->ended = true;
            return kEnd;
        }
    }
    return consume ? r->block[r->position++] : r->block[r->position];
}

// The next character as a text-mode file hands it over: CR LF as one LF,
// the end at a Ctrl-Z.
int NextChar(UsersFileReader* r) {
    const int c = RawByte(r, true);
    if (c == kCtrlZ) {
        r->ended = true;
        return kEnd;
    }
    if (c == '\r' && RawByte(r, false) == '\n') {
        ++r->position;
        return '\n';
    }
    return c;
}

// One line into out; false at the end of the file with nothing read. A
// NUL byte ends the line's text (what follows it up to the LF is dropped).
bool ReadLine(UsersFileReader* r, UsersFileLine* out) {
    out->length = 0;
    out->hasLf = false;
    out->cut = false;
    bool any = false;
    for (int c = NextChar(r); c != kEnd; c = NextChar(r)) {
        any = true;
        if (c == '\n') {
            out->hasLf = true;
            break;
        }
        if (out->length < kUsersFileLineMax) out->text[out->length++] = char(c);
        else out->cut = true;
    }
    out->text[out->length] = '\0';
    out->length = u32(strnlen(out->text, out->length));
    return any;
}

// The line ahead, read when it is not in memory yet; NULL at the end.
const UsersFileLine* Ahead(UsersFileReader* r) {
    if (!r->haveAhead) r->haveAhead = ReadLine(r, &r->ahead);
    return r->haveAhead ? &r->ahead : nullptr;
}

// Hands out the next line (counted); false at the end of the file.
bool TakeLine(UsersFileReader* r) {
    if (r->haveAhead) {
        r->line = r->ahead;
        r->haveAhead = false;
    } else if (!ReadLine(r, &r->line)) {
        return false;
    }
    ++r->lineCounter;
    return true;
}

// The line handed out last becomes the line ahead again, and is counted
// again when it is taken.
void GiveBack(UsersFileReader* r) {
    r->ahead = r->line;
    r->haveAhead = true;
    --r->lineCounter;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool Indented(const UsersFileLine& line) { return line.length > 0 && IsBlank(line.text[0]); }

// Refuses the record: its text is dropped (it is never parsed). false when
// it was refused already, so that only the first reason is logged.
bool RefuseOnce(UsersFileRecord* record) {
    if (record->refused) return false;
    record->refused = true;
    record->length = 0;
    record->text[0] = '\0';
    return true;
}

// Refuses the record once, with the reason logged as a parse error.
void Refuse(UsersFileRecord* record, const char* what, u32 limit, u32 line) {
    if (RefuseOnce(record))
        ImportLogError("Parse Error: %s longer than %lu characters at line %lu \n", what, (unsigned long)limit,
                       (unsigned long)line);
}

// Appends length characters to the record's text, or refuses the record
// when they would not fit.
void Append(UsersFileRecord* record, const char* text, u32 length, u32 line) {
    if (record->refused) return;
    if (record->length + length > kUsersFileRecordMax) {
        Refuse(record, "User record", kUsersFileRecordMax, line);
        return;
    }
    std::memcpy(record->text + record->length, text, length);
    record->length += length;
    record->text[record->length] = '\0';
}

// The user's line: the name, then the check items with the line's LF.
// false when nothing follows the name (the record is dropped).
bool BeginRecord(UsersFileReader* r, UsersFileRecord* record) {
    const UsersFileLine& line = r->line;
    record->refused = false;
    record->length = 0;
    record->text[0] = '\0';
    u32 n = 0;
    while (n < line.length && !IsBlank(line.text[n])) ++n;
    const u32 kept = n < kUsersFileNameMax ? n : kUsersFileNameMax;
    std::memcpy(record->userName, line.text, kept);
    record->userName[kept] = '\0';
    u32 rest = n;
    while (rest < line.length && IsBlank(line.text[rest])) ++rest;
    if (rest == line.length && !line.cut) {
        ImportLogLine("Warning: Missing mandatory password for user '%s' at line %lu \n", record->userName,
                      (unsigned long)r->lineCounter);
        return false;
    }
    if (n > kUsersFileNameMax) {
        Refuse(record, "User name", kUsersFileNameMax, r->lineCounter);
    } else if (DbIsScratchObjectName(record->userName)) {
        // The save by rename would delete, fill and rename the scratch
        // object onto itself, and the next save of a user delete it.
        RefuseOnce(record);
        ImportLogError("Error: Reserved user name '%s' not imported at line %lu \n", record->userName,
                       (unsigned long)r->lineCounter);
    }
    if (line.cut) Refuse(record, "Line", kUsersFileLineMax, r->lineCounter);
    Append(record, line.text + rest, line.length - rest, r->lineCounter);
    if (line.hasLf) Append(record, "\n", 1, r->lineCounter);
    if (line.hasLf && line.length > rest && line.text[line.length - 1] == ',')
        ImportLogLine("Warning: Trailing comma on check attribute line at line. %lu \n", (unsigned long)r->lineCounter);
    return true;
}

// The lines after the user's line, until the record ends.
void ReadReplyLines(UsersFileReader* r, UsersFileRecord* record) {
    for (;;) {
        if (UsersFilePeekEnd(r)) {
            ImportLogLine("Warning: Premature end of file encountered. \n");
            return;
        }
        TakeLine(r);
        const UsersFileLine& line = r->line;
        if (Indented(line)) {
            u32 start = 0, end = line.length;
            while (start < end && IsBlank(line.text[start])) ++start;
            while (end > start && IsBlank(line.text[end - 1])) --end;
            if (start == end) return;  // an indented empty line
            if (line.cut) Refuse(record, "Line", kUsersFileLineMax, r->lineCounter);
            Append(record, line.text + start, end - start, r->lineCounter);
            if (line.text[end - 1] == ',') continue;
            if (UsersFilePeekIndented(r) != 0) return;
            Append(record, ",", 1, r->lineCounter);
            continue;
        }
        if (line.length > 0 && line.text[0] == '#') continue;
        if (line.length == 0) return;
        GiveBack(r);  // it starts the next record
        return;
    }
}

}  // namespace

void UsersFileRewind(UsersFileReader* reader) {
    if (reader->input.rewind) reader->input.rewind(reader->input.context);
    reader->fill = reader->position = 0;
    reader->ended = false;
    reader->lineCounter = 0;
    reader->haveAhead = false;
    reader->line.length = 0;
    reader->line.text[0] = '\0';
}

int UsersFilePeekEnd(UsersFileReader* reader) { return Ahead(reader) ? 0 : 1; }

int UsersFilePeekIndented(UsersFileReader* reader) {
    const UsersFileLine* next = Ahead(reader);
    return next && Indented(*next) ? 0 : 1;
}

int UsersFileReadRecord(UsersFileReader* reader, UsersFileRecord* record) {
    while (TakeLine(reader)) {
        const UsersFileLine& line = reader->line;
        if (line.length == 0 || line.text[0] == '#' || IsBlank(line.text[0])) continue;
        if (!BeginRecord(reader, record)) continue;
        ReadReplyLines(reader, record);
        return 0;
    }
    return -1;
}
