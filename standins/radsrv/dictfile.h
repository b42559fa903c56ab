// Named dictionaries in the stand-in's configuration text, beside the
// objects: the import (".dci") and product (".dct") dictionaries that the
// dictionary service offers by file name. Portable.
//
//   dictionary <file name>
//       attr <name> <number> <type> <flags>     flags 0x01 check list, 0x04 return list, ...
//       value <attribute> <value name> <number>
//
// Names take the configuration text's escapes (\x20 for a blank). The
// configuration database's own loader passes over these blocks.
#pragma once
#include <map>
#include <string>

#include "dictdata.h"

namespace radsrv {

// Adds (or replaces) every dictionary of text in *files; on failure *files
// is unchanged and *error names the line.
bool LoadDictionaryText(const std::string& text, std::map<std::string, DictionaryDef>* files, std::string* error);
bool LoadDictionaryFile(const std::string& path, std::map<std::string, DictionaryDef>* files, std::string* error);

// True for the first line of a dictionary block.
bool IsDictionaryLine(const std::string& line);

}  // namespace radsrv
