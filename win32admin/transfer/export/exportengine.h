// The export's writers: the seven sections of a ".rif" file, each object
// with its properties, attribute instances, pools and the administrator
// rights, read from the server through a table of functions (the real
// requests in the program, a table of fixtures in tests). Portable.
//
// Database and pool errors of single objects and properties are logged in
// export.log, counted in gExportErrorCount and skipped; so are values the
// file cannot carry (over 256 bytes, lines over 611 characters, properties
// over 35,840 bytes, object, property and account names that would read
// back as another name or line).
// Write failures of the file are logged only.
#pragma once
#include "model/attrproperty.h"
#include "model/dict.h"
#include "rif/rifwriter.h"

// Errors of the current export run.
extern i32 gExportErrorCount;

// What a pool read gives: its description and its ranges as stored
// (8-byte PoolRanges in ascending order) in the caller's buffer.
struct ExportPoolData {
    char description[256];
    u8* ranges;
    u32 rangesCapacity;
    u32 rangeBytes;
};

// The step of a pool read that failed.
enum ExportPoolStep : u16 {
    kExportPoolContext = 1,  // no pool store (memory)
    kExportPoolSelect,       // the pool is not there or cannot be loaded
    kExportPoolDescription,
    kExportPoolRanges,       // the description was read
};

// The server as the export reads it. Every function returns 0 or a status.
struct ExportSource {
    void* context;
    // DbCount of one object.
    u16 (*count)(void* context, const char* className, const char* object, u16* count);
    // The names below className (object NULL: its objects, read inside the
    // edit lock) or below className/object (its properties, without the
    // lock), each with its NUL, then an empty name; freed with freeNames.
    u16 (*loadNames)(void* context, const char* className, const char* object, char** list);
    void (*freeNames)(void* context, char* list);
    // *length in: the most bytes to take; out: the bytes received.
    u16 (*getProperty)(void* context, const char* className, const char* object, const char* property,
                       void* buffer, u16* length);
    // The accounts of an access type holding level, after `after`.
    u16 (*listAccess)(void* context, u16 type, u16 level, void* buffer, u16* length, const char* after,
                      u16* more);
    // The pool's description and ranges; on failure *failedStep says where.
    u16 (*readPool)(void* context, const char* className, const char* pool, ExportPoolData* data,
                    u16* failedStep);
};

// The progress dialog as the export drives it.
struct ExportProgress {
    void* context;
    void (*setSection)(void* context, u16 titleId);  // a section title's string id
    // The name being exported (OEM bytes) and the objects written so far.
    void (*showName)(void* context, const char* name, u32 objects);
    void (*pump)(void* context);  // lets the windows paint
};

// The property buffer: one byte more than the largest stored property,
// so a property too large to be one is seen, and its NUL.
constexpr u32 kExportBufferSize = kAttrPropertyMax + 2;

// One export run.
struct ExportJob {
    const ExportSource* source;
    const ExportProgress* progress;
    RifOutput* out;
    const DictAttrTable* attrs;  // the master dictionary
    const DictValueTable* values;
    u8* buffer;    // kExportBufferSize bytes
    u32 objects;   // objects written, plus the Access lists and names
};

// The selected texts of the seven lists: each a NUL-separated list in the
// order to export (the users and pools with "\t" and their letter), ended
// by an empty text; NULL for none.
struct ExportSelection {
    const char* clients;
    const char* users;
    const char* profiles;
    const char* proxies;
    const char* tunnels;
    const char* otherData;  // "Access", "Configuration", "Messages"
    const char* pools;
};

// The seven sections in their order, each after its title.
void ExportWriteSections(ExportJob* job, const ExportSelection* selection);

// The selected objects of one class: a text with "\t" and a letter only
// when the letter is the class's; each object that still exists, after
// the class line before the first of them.
u16 ExportSelectedObjects(ExportJob* job, const char* selected, const char* className);
// Every object of "Messages" or "Policy" but the scratch object.
u16 ExportWholeClass(ExportJob* job, const char* className);
// The class line "Access" and one line per account with full rights.
u16 ExportAccessRights(ExportJob* job);
// The Other Data items: "Messages", "Access", "Configuration" ("Policy").
u16 ExportOtherData(ExportJob* job, const char* selected);

// The object line and the object's properties (a pool: from the pool
// store). 0 when the object was written.
u16 ExportObject(ExportJob* job, const char* className, const char* object);
u16 ExportProperty(ExportJob* job, const char* className, const char* object, const char* property);
u16 ExportPool(ExportJob* job, const char* className, const char* pool);

// The instances of an attribute property's value (bytes received, a NUL
// after them): one attribute line each, a type-6 instance carrying its
// 4-byte salt in front of its length bytes. The walk never passes the
// bytes received; a value that ends inside an instance is logged.
void ExportInstances(ExportJob* job, const char* className, const char* object, const char* property,
                     const u8* value, u32 received);

// Logs a value or line that the writer refused (statuses 220, 221) and
// counts it; 110 (logged by the writer) and 0 pass. Returns status.
u16 ExportCheckWrite(u16 status, const char* className, const char* object, const char* property);

// True when an object line holding name reads back as that name: not
// empty, no "=", CR, LF or Ctrl-Z, no leading blank, short enough for its
// line.
bool ExportNameReadsBack(const char* name);

// True when a property line of name reads back under that name: no "=",
// CR or LF, no leading blank and no "[[[" (which makes an attribute line);
// in an attribute line (attributeLine) no "[" at all, since the reader
// takes the first "[" for the bracket.
bool ExportPropertyNameReadsBack(const char* name, bool attributeLine);
