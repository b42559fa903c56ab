// What an export of a store followed by an import into an empty server
// must give: the store itself, apart from the differences the file format
// has. Each difference is one rule in roundtrip_expect.cpp:
//
// Left out by the export, logged in export.log and counted:
//  - an object name that would not read back as itself (empty, a leading
//    blank, "=", CR, LF or Ctrl-Z, a line over 611 characters);
//  - a property name that would not read back as itself: "=", "[[[", CR,
//    LF, Ctrl-Z or a leading blank in any, "[" in one written as attribute
//    lines;
//  - an administrator's account name holding CR, LF or Ctrl-Z;
//  - a scalar value or an attribute instance over 256 bytes (a type-6
//    instance's salt counted), a pool's ranges over 256 bytes.
// Left out by the import, logged in import.log and counted:
//  - an object named like the scratch object in another case, an object
//    name over 253 characters;
//  - an instance with data of the types 3, 4, 7, 8, 9 or above 20, a
//    type-6 instance without masked bytes (its value 4 bytes or fewer), an
//    instance over 253 bytes.
// Left out without a word:
//  - the scratch object itself (no list offers it), an empty scalar
//    value, an attribute property without instances, a pool's properties
//    other than its description and ranges, an account without full rights.
// Changed:
//  - a text written as text (types 0 and 16, the texts of "Messages", a
//    client's "Product", a pool name of types 18 and 20 that does not
//    begin with "^"): its bytes up to the first NUL and one NUL, when it
//    holds no CR, LF or Ctrl-Z before that NUL and nothing but NULs after
//    it, and its property's name does not end in "^" (otherwise it is
//    written in hex and comes back as stored);
//  - a pool's description: the pool store's text and one NUL, and its
//    ranges even when it has none (empty);
//  - a type-17 instance: no data;
//  - an account: full rights (the only ones exported).
#pragma once
#include <string>
#include <vector>

#include "testing/memory_database.h"

struct RoundTripExpectation {
    std::map<std::string, MemoryDatabase::Class> classes;
    std::map<std::string, u16> access[2];
    u32 exportRefusals = 0;      // values and names the export logs and counts
    u32 importRefusals = 0;      // instance lines of imported objects the import logs and counts
    u32 refusedObjects = 0;      // objects the import refuses
    std::vector<std::string> notes;  // each refusal, for the failure messages
};

RoundTripExpectation ExpectRoundTrip(const MemoryDatabase& store);

// A name or bytes as a failure message shows them: escapes for CR, LF and
// bytes outside ASCII, long runs shortened.
std::string Shown(const std::string& text);
