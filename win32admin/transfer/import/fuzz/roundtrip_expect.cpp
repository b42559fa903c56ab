// The differences of a round trip, one rule each (see roundtrip_expect.h).
#include "roundtrip_expect.h"

#include <cstring>

#include "model/attritem.h"
#include "model/attrvalue.h"
#include "rif/rifbytes.h"
#include "rif/rifforms.h"
#include "rif/rifreader.h"
#include "rif/rifwriter.h"
#include "server/dbrequests.h"

namespace {

// Predicts what a store should look like after export and import, without running either pass.
// ExpectRoundTrip hands each object to ObjectBack, which sends pools to PoolBack and other
// properties through the attribute, text or hex rules, then deals with the accounts. Export rules
// come before import rules, so a value the export drops is not counted again as an import refusal.
// The helpers share the expectation through Trip, which pairs it with the path that begins each
// note.
bool Holds(const std::string& s, const char* any) { return s.find_first_of(any) != std::string::npos; }

bool Plain(const std::string& s) { return !Holds(s, "\r\n\x1a"); }

bool ObjectNameWritten(const std::string& name) {
    // The line holds two characters besides the name, so with a 611 limit a name of 609 characters
    // fits and one of 610 does not.
    return !name.empty() && name[0] != ' ' && !Holds(name, "=\r\n\x1a") && 2 + name.size() <= kRifLineMax;
}

bool ObjectNameImported(const std::string& name) {
    // These names do get exported: one of 254 characters fits a line, yet counts as a refused
    // object, not an export refusal.
    return !DbIsScratchObjectName(name.c_str()) && name.size() <= kRifObjectNameMax;
}

enum class Form { Attribute, Text, Hex };

bool PropertyNameWritten(const std::string& name, Form form) {
    if (name.empty() || name[0] == ' ' || Holds(name, "=\r\n\x1a")) return false;
    if (name.find("[[[") != std::string::npos) return false;
    return form != Form::Attribute || name.find('[') == std::string::npos;
}

// A text written as text comes back as its bytes up to the first NUL and
// one NUL; one that text would change is written in hex, and comes back.
std::string TextBack(const std::string& stored) {
    // With no NUL, substr takes the whole string. "ab" and "ab\0\0" both give "ab\0", an empty
    // text gives a lone NUL, and "ab\0c" returns as stored.
    const size_t nul = stored.find('\0');
    const std::string text = stored.substr(0, nul);
    const bool onlyNuls = nul == std::string::npos || stored.find_first_not_of('\0', nul) == std::string::npos;
    if (!Plain(text) || !onlyNuls) return stored;
    return text + '\0';
}

struct Trip {
    RoundTripExpectation* e;
    std::string where;  // "class/object/property" for the notes

    void Note(const char* what) { e->notes.push_back(where + ": " + what); }
    void ExportRefuses(const char* what) {
        ++e->exportRefusals;
        Note(what);
    }
};

// The data of one instance after the trip, or false when it is left out.
bool InstanceBack(Trip& trip, u16 type, u16 flags, std::string* data, u32* importRefusals) {
    // Measured on the stored bytes, before a text can gain or lose any, and with the four leading
    // bytes of type 6 included.
    if (data->size() > kRifValueMax) {
        trip.ExportRefuses("an instance over 256 bytes, not exported");
        return false;
    }
    const bool echo = flags & kAttrFlagEcho;
    if (type == kAttrNoValue) {
        data->clear();
    } else if (!echo && (type == kAttrText || type == kAttrTextToo)) {
        *data = TextBack(*data);
    } else if (!echo && (type == kAttrAddressOrPool || type == kAttrIpxOrPool) && data->size() >= 4 &&
               RifNumberOf(reinterpret_cast<const u8*>(data->data()), 4) != 0) {
        // The name follows the four-byte number. One starting with "^" stays as stored, while an
        // empty one becomes a single NUL.
        const std::string name = data->substr(4);
        if (name.empty() || name[0] != '^') *data = data->substr(0, 4) + TextBack(name);
    }
    // What the reader refuses, by what it reads (a text that gained its NUL
    // is one byte longer).
    const size_t length = type == 6 ? data->size() - 4 : data->size();
    const bool refusedType = (type >= 3 && type <= 9 && type != 5 && type != 6) || type > 20;
    const char* refused = nullptr;
    // The length test comes after the text change: 253 characters stored without a NUL become 254
    // bytes and are refused. A type-6 instance of 256 bytes passes, since its length is 252.
    if (refusedType && !data->empty()) refused = "an instance of a refused type";  // none without data
    else if (type == 6 && length == 0) refused = "a type-6 instance without masked bytes";
    else if (length > kAttrValueHeld) refused = "an instance over 253 bytes";
    if (!refused) return true;
    // Goes to the caller's tally, not the expectation, because the object's own name may still be
    // refused.
    ++*importRefusals;
    trip.Note(refused);
    return false;
}

// Low byte first, higher bits dropped: 0x1234 gives the bytes 34 12.
std::string U16(u32 v) { return std::string{char(v), char(v >> 8)}; }

// An attribute property after the trip; false when no instance is left.
bool AttributeBack(Trip& trip, const std::string& stored, std::string* back, u32* importRefusals) {
    // The value must be well formed and at least four bytes long, since the offsets below follow
    // from its own count and lengths.
    const u8* v = reinterpret_cast<const u8*>(stored.data());
    const u16 count = RifU16At(v), w1 = RifU16At(v + 2);
    std::string instances;
    u16 kept = 0;
    size_t at = 4;
    for (u16 i = 0; i < count; ++i) {
        const u16 type = RifU16At(v + at), length = RifU16At(v + at + 2), flags = RifU16At(v + at + 4);
        // The length word of type 6 leaves out four leading bytes, so a length of 10 takes 14
        // bytes here.
        const size_t bytes = length + (type == 6 ? 4u : 0u);
        std::string data = stored.substr(at + 6, bytes);
        // Advances before the instance is judged, so a dropped one does not shift where the next
        // is read.
        at += 6 + bytes;
        if (!InstanceBack(trip, type, flags, &data, importRefusals)) continue;
        // Taken from the data after the trip, as the stored length may no longer match.
        const size_t backLength = type == 6 ? data.size() - 4 : data.size();
        instances += U16(type) + U16(u32(backLength)) + U16(flags) + data;
        ++kept;
    }
    if (kept == 0) return false;
    *back = U16(kept) + U16(w1) + instances;
    return true;
}

Form FormOf(const char* className, const std::string& property) {
    if (RifIsAttributeProperty(className, "", property.c_str())) return Form::Attribute;
    return RifIsTextProperty(className, "", property.c_str()) ? Form::Text : Form::Hex;
}

bool IsPool(const std::string& className) { return className == kRifIpPoolClass || className == kRifIpxPoolClass; }

// A pool comes from the pool store: its description as text, its ranges.
void PoolBack(Trip& trip, const MemoryDatabase::Object& stored, MemoryDatabase::Object* back) {
    // A missing description still yields one NUL, and a long one is cut to 255 characters plus the
    // NUL.
    auto desc = stored.find(kRifPoolDescProperty);
    const std::string text = desc == stored.end() ? "" : desc->second.substr(0, desc->second.find('\0'));
    (*back)[kRifPoolDescProperty] = text.substr(0, 255) + '\0';
    auto ranges = stored.find(kRifPoolRangesProperty);
    const std::string bytes = ranges == stored.end() ? "" : ranges->second;
    // 32 ranges of 8 bytes make exactly 256 and pass; a missing property comes back empty.
    if (bytes.size() <= kRifValueMax) {
        (*back)[kRifPoolRangesProperty] = bytes;
    } else {
        trip.where += std::string("/") + kRifPoolRangesProperty;
        trip.ExportRefuses("ranges over 256 bytes, not exported");
    }
}

void ObjectBack(RoundTripExpectation* e, const std::string& className, const std::string& name,
                const MemoryDatabase::Object& stored) {
    Trip object{e, className + "/" + Shown(name)};
    if (name == kScratchObjectName) return;  // offered by no list
    // Returns before the properties are looked at, so nothing inside an unexported object is
    // counted.
    if (!ObjectNameWritten(name)) return object.ExportRefuses("a name that does not read back, not exported");
    MemoryDatabase::Object back;
    u32 refusedLines = 0;
    if (IsPool(className)) {
        PoolBack(object, stored, &back);
    } else {
        for (const auto& [property, value] : stored) {
            Trip trip{e, object.where + "/" + Shown(property)};
            const Form form = FormOf(className.c_str(), property);
            // Tested before the name, so an empty value under an unwritable name is not counted as
            // a refusal.
            if (value.empty()) continue;
            if (!PropertyNameWritten(property, form)) {
                trip.ExportRefuses("a property name that does not read back, not exported");
                continue;
            }
            // The 256-byte limit applies to each instance, so the whole attribute value may be
            // longer.
            if (form == Form::Attribute) {
                std::string attr;
                if (AttributeBack(trip, value, &attr, &refusedLines)) back[property] = attr;
                continue;
            }
            if (value.size() > kRifValueMax) {
                trip.ExportRefuses("a value over 256 bytes, not exported");
                continue;
            }
            // A text whose name ends in "^" is written in hex, since "name^=" is
            // the hex form's mark, and comes back as stored.
            const bool asText = form == Form::Text && property.back() != '^';
            back[property] = asText ? TextBack(value) : value;
        }
    }
    // Checked after the properties because the export has already counted its refusals among them.
    // The import refusals gathered in refusedLines are dropped with the object.
    if (!ObjectNameImported(name)) {
        ++e->refusedObjects;
        object.Note("a name the import refuses");
        return;
    }
    e->importRefusals += refusedLines;
    // Stored even when no property is left: the object itself is still expected on the server.
    e->classes[className][name] = back;
}

}  // namespace

std::string Shown(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t run = i;
        while (run < text.size() && text[run] == text[i]) ++run;
        // A run of 12 is written out and one of 13 is shortened, so 253 times N shows as N{x253}.
        // The recursive call escapes the repeated byte.
        if (run - i > 12) {
            out += Shown(text.substr(i, 1)) + "{x" + std::to_string(run - i) + "}";
            i = run - 1;
            continue;
        }
        // Unsigned, so that byte 0xE9 prints as \xe9 without sign extension.
        const u8 c = u8(text[i]);
        char esc[8];
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c >= 0x7f) {
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out += char(c);
        }
    }
    return out;
}

RoundTripExpectation ExpectRoundTrip(const MemoryDatabase& store) {
    RoundTripExpectation e;
    for (const auto& [className, objects] : store.classes)
        for (const auto& [name, object] : objects) ObjectBack(&e, className, name, object);
    for (int type = 0; type < 2; ++type) {
        for (const auto& [account, level] : store.access[type]) {
            // Other levels are passed over without a note or a count.
            if (level != 2) continue;
            if (Holds(account, "\r\n\x1a")) {
                Trip{&e, std::string(AccessTypeTable[type].name) + "=" + Shown(account)}.ExportRefuses(
                    "an account name that does not read back, not exported");
                continue;
            }
            e.access[type][account] = 2;
        }
    }
    return e;
}
