// Attribute value entry without its controls: which control takes a value of
// each type and with which prompt, the text in which a current value is
// shown, and the reading of what the administrator typed or chose into an
// instance. Portable: host names are resolved through the caller.
#pragma once
#include "model/attritem.h"
#include "model/attrvalue.h"
#include "model/dict.h"

// The control that takes a value.
enum ValueEntryControl {
    kValueNoControl,  // code 17: no value at all
    kValueNamedList,  // list 7034 of the attribute's named values
    kValueEdit,       // edit 1033
    kValueEditOrPool, // edit 1033, and outside the check list the pool check 1146 and combo 1147
};

// How the entry looks for one attribute.
struct ValueEntryForm {
    ValueEntryControl control;
    u16 prompt;       // string id of prompt 7035; 0 with keepPrompt false: an empty prompt
    bool keepPrompt;  // codes without a prompt of their own leave the prompt as it was
    bool pools;       // the pool check and combo are shown
};

// The form for attr in the list of kind, for a new value or (current) for
// changing the value an instance has. Codes 17, 18 and 20 get their own
// controls even when the dictionary names values for them; other
// attributes with named values get the list.
ValueEntryForm ValueEntryFormFor(const DictAttr& attr, u16 kind, bool current);

// The text the administrator sees and may type, of value by type: texts as
// stored, numbers in unsigned decimal (codes 1, 14, 15), a dotted quad
// (code 2, and the address of an address code 18 value), the hex groups of
// AttrFormatHex (code 10), "%lx" (codes 11-13), the local time
// "%u/%u/%u %2.2u:%2.2u:%2.2u" (code 19), "%08X" (the network number of an
// address code 20 value), or for a code 18 or 20 value that names a pool
// that pool's name. Cut to fit size bytes; always terminated; "" for codes
// without an entry. Every text parses back to the same value.
void ValueEntryCurrentText(u32 type, AttrValue value, char* textOut, u32 size);

// True when a code 18 or 20 value names a pool ({u32 1, name}).
bool ValueEntryIsPool(u32 type, AttrValue value);

// The literal first choice of the IP pool combo: it is stored as a pool name.
constexpr const char kValueRasClientPool[] = "pool associated with RAS Client";

// String ids of the entry's refusals.
constexpr u16 kValueBadDate = 1123;
constexpr u16 kValueNotNumeric = 1124;
constexpr u16 kValueOver65535 = 1132;
constexpr u16 kValueOver255 = 1133;
constexpr u16 kValueBadHexString = 1134;
constexpr u16 kValueBadHexNumber = 1135;
constexpr u16 kValueOverFFFF = 1136;
constexpr u16 kValueOverFF = 1137;
constexpr u16 kValueBadIpx = 1208;
constexpr u16 kValueNoPool = 7549;

// What was entered.
struct ValueEntryInput {
    const DictAttr* attr;
    ValueEntryForm form;
    const char* chosenValue;  // the selected named value, NULL for none
    bool poolChecked;         // box 1146
    const char* chosenPool;   // the selected pool, NULL for none
    const char* text;         // the whole text of edit 1033
    // The value the entry was set up with (Change), NULL for a new value.
    const AttrValue* current = nullptr;
};

// Resolves a host name: 1 and its first address in network order (the
// bytes in text order), or 0 after the resolver reported the failure.
typedef int (*ValueEntryResolveFn)(void* context, const char* hostName, u32* address);

struct ValueEntryResult {
    bool ok;
    u16 message;     // a refusal's string id; 0 for none (nothing chosen, or the resolver's own box)
    bool focusEdit;  // the focus goes back into edit 1033
};

// Reads the entry into item: its value name (named values only), data and
// stored length, the data zeroed past the value. Refused entries leave item
// untouched. Codes 3-9 and above 20 leave item as it is (ok). An edit that
// still holds exactly ValueEntryCurrentText of input.current, a value that
// names no pool with the pool box unchecked, is not read: item, which then
// holds that value, is left as it is (ok), so an untouched OK keeps every
// stored value, also one whose text the entry refuses or reads otherwise
// (a date of 0 west of UTC shows a 1969 time; a date after 2036; the hour
// a change to winter time repeats; a text ending in a blank).
ValueEntryResult ValueEntryParseInput(const ValueEntryInput& input, const DictValueTable* values,
                                      ValueEntryResolveFn resolve, void* context, AttributeItem* item);
