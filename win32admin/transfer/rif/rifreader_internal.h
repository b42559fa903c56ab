// Shared between the files of the ".rif" reader: the error count and log,
// and the attribute-line parser that RifParseLine hands level-2 lines to.
#pragma once
#include "rif/rifreader.h"

// Logs one problem in import.log (counted) and counts one import error.
void RifLogError(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Counts one import error or warning without a log line (saturating).
void RifCountError();
void RifCountWarning();

// Parses the level-2 line in level as an attribute line whose name holds
// "[[[" at bracket: the name is cut before it, the entry block receives the
// one-instance AttrPropertyValue and level->valueLength its size.
void RifParseAttributeLine(RifReader* reader, RifLevel* level, char* bracket, bool hexForm, int scanOnly);
