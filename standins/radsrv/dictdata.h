// The dictionaries the stand-in serves: attributes and named values as the
// dictionary service (5) sends them, and the master dictionary of the
// standard RADIUS attributes (RFC 2865, RFC 2866). Portable.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace radsrv {

struct DictAttrDef {
    std::string name;
    uint32_t number;
    uint32_t type;   // value-type code
    uint16_t flags;  // lists the attribute may appear in (0x01 check, 0x04 return, ...)
};

struct DictValueDef {
    std::string attrName;
    std::string valueName;
    uint32_t number;
    uint16_t flags;
};

// One dictionary, in the order the service sends it (each attribute's
// values together).
struct DictionaryDef {
    std::vector<DictAttrDef> attrs;
    std::vector<DictValueDef> values;
};

// How the dictionary service answers; tests change these switches.
struct DictionarySettings {
    DictionarySettings();  // the master dictionary, batches of 16, ended by tag 8

    // By file name; "" is the master dictionary (asked for without a file
    // name). Operation 6 lists the other names.
    std::map<std::string, DictionaryDef> files;
    uint16_t batch;           // entries per reply; 0: all in one
    bool endByEmptyBatch;     // end with a count-0 batch instead of tag 8 after the last entries
    uint16_t refuseStatus;    // header status of a refused request
    int refuseTimes;          // requests of service 5 to refuse: that many, or -1 every one
    bool omitCount;           // batch replies leave out the count (tag 15)
};

// The standard attributes with their value types, lists and named values.
DictionaryDef MasterDictionary();

}  // namespace radsrv
