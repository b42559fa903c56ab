// The round trip's comparison: the server after the import against the
// expectation, each difference as one message naming the class, object,
// property and instance, with the bytes stored, expected and found and the
// lines the export wrote for it; the server's own faults; and the errors
// counted against the values left out.
#pragma once
#include <string>
#include <vector>

#include "roundtrip_expect.h"

std::vector<std::string> RoundTripDifferences(const MemoryDatabase& store, const RoundTripExpectation& expected,
                                              const MemoryDatabase& server, const std::string& file);

// The errors the export and the import pass counted against the values
// the expectation leaves out (the notes say which they are).
void CheckRoundTripCounts(const RoundTripExpectation& expected, u32 exportErrors, u32 importErrors,
                          std::vector<std::string>* problems);

// The file's lines, one a line, as Shown shows them.
std::string ShownLines(const std::string& file);
