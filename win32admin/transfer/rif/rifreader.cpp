// Lines, levels and the "=" / "^=" split of the ".rif" reader (see
// rifreader.h).
#include <cstdarg>
#include <cstring>

#include "rif/rifbytes.h"
#include "rif/rifforms.h"
#include "rif/rifreader_internal.h"
#include "server/dbrequests.h"
#include "shared/importcount.h"
#include "shared/transferlog.h"

namespace {

constexpr int kEnd = -1;

// The next byte, refilling the block from the input; kEnd at the end.
int NextByte(RifReader* r) {
    if (r->position >= r->fill) {
        r->fill = r->input.read ? r->input.read(r->input.context, r->block, kRifBlockSize) : 0;
        if (r->fill > kRifBlockSize) r->fill = 0;
        r->position = 0;
        if (r->fill == 0) return kEnd;
    }
    return r->block[r->position++];
}

// Consumes an LF that directly follows a CR: one line end, one line.
void TakeLfAfterCr(RifReader* r) {
    if (r->position >= r->fill) {
        const int c = NextByte(r);
        if (c == kEnd) return;
        --r->position;  // NextByte refilled the block; c stays in it
    }
    if (r->block[r->position] == '\n') {
        ++r->position;
        ++r->lineCounter;
    }
}

void ClearLevel(RifLevel* level) {
    level->copy[0] = '\0';
    level->name = level->copy;
    level->value = nullptr;
    level->valueLength = 0;
}

u32 LeadingBlanks(const char* text) {
    u32 n = 0;
    while (text[n] == ' ') ++n;
    return n;
}

// Decodes hex digit pairs in place from text; stops at the first character
// that is not a hex digit (an odd last digit is dropped). The bytes decoded.
u16 DecodeHexInPlace(char* text) {
    u16 n = 0;
    for (const char* p = text;; p += 2) {
        const int high = RifHexValue(p[0]);
        const int low = high < 0 ? -1 : RifHexValue(p[1]);
        if (low < 0) break;
        text[n++] = char((high << 4) | low);
    }
    return n;
}

// True while the current class line names the Access section.
bool InAccessSection(const RifReader* r) {
    return RifClassRow(r->levels[0].name) == RifClassRow(kRifAccessClass);
}

// Logs an object line whose name no object may take: one longer than a
// selection list holds, or the scratch object's (the save by rename of the
// import would delete, fill and rename the scratch object onto itself,
// and the next save in its class would delete it).
void CheckObjectName(const RifReader* r, const char* name) {
    if (std::strlen(name) > kRifObjectNameMax)
        RifLogError("Error: Object name over %lu characters not imported - Line No. %lu  Class = '%s' Object = "
                    "'%.64s'\r\n",
                    (unsigned long)kRifObjectNameMax, (unsigned long)r->lineCounter, r->levels[0].name, name);
    else if (DbIsScratchObjectName(name))
        RifLogError("Error: Reserved object name not imported - Line No. %lu  Class = '%s' Object = '%s'\r\n",
                    (unsigned long)r->lineCounter, r->levels[0].name, name);
}

}  // namespace

void RifLogError(const char* format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ImportLogError("%s", text);
}

void RifCountError() { ImportCountError(); }

void RifCountWarning() { ImportCountWarning(); }

void RifReaderRewind(RifReader* reader) {
    if (reader->input.rewind) reader->input.rewind(reader->input.context);
    reader->fill = reader->position = 0;
    reader->lineCounter = 0;
    reader->line[0] = '\0';
    reader->lineLength = 0;
    reader->lineCut = false;
    reader->level = 0;
    std::memset(reader->width, 0, sizeof reader->width);
    for (RifLevel& level : reader->levels) ClearLevel(&level);
    reader->attributeLine = false;
    std::memset(reader->entry, 0, sizeof reader->entry);
    reader->className[0] = '\0';
    reader->isClient = reader->isMessages = reader->isPolicy = reader->isAccess = false;
    reader->letter = 0;
}

u32 RifReadLine(RifReader* reader) {
    u32 n = 0;
    bool cut = false;
    for (;;) {
        const int c = NextByte(reader);
        if (c == kEnd) break;
        if (c == '\n') ++reader->lineCounter;
        if (c == '\r') TakeLfAfterCr(reader);
        if (c == '\r' || c == '\n') {
            if (n == 0) continue;  // empty lines vanish
            break;
        }
        if (n < kRifLineSize - 1) reader->line[n++] = char(c);
        else cut = true;
    }
    reader->line[n] = '\0';
    reader->lineLength = n;
    reader->lineCut = cut;
    return n;
}

void RifUpdateLevel(RifReader* reader) {
    const u16 n = u16(LeadingBlanks(reader->line));
    u16& level = reader->level;
    if (n > reader->width[level]) {
        if (level < kRifLevelCount - 1) reader->width[++level] = n;
    } else {
        while (level > 0 && n < reader->width[level]) --level;
    }
}

void RifClearDeeperLevels(RifReader* reader) {
    for (u32 l = reader->level + 1u; l < kRifLevelCount; ++l) ClearLevel(&reader->levels[l]);
}

void RifParseLine(RifReader* reader, int scanOnly) {
    if (reader->level >= kRifLevelCount) return;
    RifLevel* level = &reader->levels[reader->level];
    std::memcpy(level->copy, reader->line, reader->lineLength);
    level->copy[reader->lineLength] = '\0';
    level->name = level->copy + LeadingBlanks(level->copy);
    level->value = nullptr;
    level->valueLength = 0;
    reader->attributeLine = false;

    char* equals = std::strchr(level->name, '=');
    const bool hexForm = equals && equals != level->name && equals[-1] == '^';
    if (equals) {
        *equals = '\0';
        if (hexForm) equals[-1] = '\0';
        level->value = equals + 1;
    }
    // The name alone is logged, never the value (a secret may be there).
    if (reader->lineCut) {
        RifLogError("Syntax Error: Line No. %lu  Line longer than %lu characters - Property = '%.64s' \r\n",
                    (unsigned long)reader->lineCounter, (unsigned long)kRifLineMax, level->name);
    } else if (!equals && (reader->level == 2 || (reader->level == 1 && InAccessSection(reader)))) {
        RifLogError("Syntax Error: Line No. %lu  Property = '%s' \r\n", (unsigned long)reader->lineCounter,
                    level->name);
    } else if (reader->level == 1 && !InAccessSection(reader)) {
        CheckObjectName(reader, level->name);
    }
    if (!equals) return;
    level->valueLength = hexForm ? DecodeHexInPlace(level->value) : u16(std::strlen(level->value) + 1);

    if (reader->level != 2) return;
    char* bracket = std::strchr(level->name, '[');
    if (bracket && std::strncmp(bracket, "[[[", 3) == 0) RifParseAttributeLine(reader, level, bracket, hexForm, scanOnly);
}
