// Service 1 of the stand-in (see dbservice.h).
#include "dbservice.h"

#include <algorithm>

namespace radsrv {

namespace {

// The request's fields by role; a null pointer means the field was not sent. The order of the
// members must match the list of tags in Answer, which fills them by position.
struct Fields {
    const WireField* cls;
    const WireField* obj;
    const WireField* prop;
    const WireField* value;
    const WireField* length;
    const WireField* max;
};

// Keeps every byte, NULs included, so values stay binary while names go through AsText.
std::string Bytes(const WireField* f) { return std::string(f->data.begin(), f->data.end()); }

// Returns the status. Only get, count and enumerate write to out, including tag 1, and they then
// set *wroteData; for the rest the caller writes the status.
uint16_t Answer(ConfigDb& db, const ServerSettings& settings, const WireRequest& in, ReplyWriter& out,
                bool* wroteData) {
    Fields f = {in.Find(2), in.Find(3), in.Find(4), in.Find(5), in.Find(6), in.Find(7)};
    if (!f.cls) return kDbMissingField;
    const std::string cls = f.cls->AsText();
    std::string obj = f.obj ? f.obj->AsText() : "";
    std::string prop = f.prop ? f.prop->AsText() : "";
    std::string value = f.value ? Bytes(f.value) : "";
    // Null keeps an absent property apart from one sent with an empty name, since prop is empty in
    // both cases.
    const std::string* propOrNull = f.prop ? &prop : nullptr;
    const std::string* valueOrNull = f.value ? &value : nullptr;

    switch (in.operation) {
        case 1:  // set a text
            if (!f.obj || !f.prop || !f.value) return kDbMissingField;
            return db.Set(cls, obj, prop, value);
        case 3: {  // set bytes: field 6 always, field 5 unless the data was NULL; an absent object is made
            if (!f.obj || !f.prop || !f.length) return kDbMissingField;
            size_t n = f.length->AsU16();
            // Field 6 must equal the size of field 5, or be 0 when field 5 is absent: a length of
            // 4 with 3 bytes of data is refused before anything is stored.
            if (f.value ? f.value->data.size() != n : n != 0) return kDbMissingField;
            return db.SetCreating(cls, obj, prop, value);
        }
        case 4: {  // get
            if (!f.obj || !f.prop || !f.max) return kDbMissingField;
            std::string v;
            bool found = false;
            uint16_t status = db.Get(cls, obj, prop, &v, &found);
            if (status) return status;
            size_t max = f.max->AsU16();
            // Field 6 below reports the size after this cut: 256 bytes with a maximum of 100
            // answer 100.
            if (found && v.size() > max && !settings.ignoreMaximum) v.resize(max);
            out.U16(1, 0);
            // Field 5 is left out for an absent property, which tells it from a value of no bytes;
            // field 6 is 0 for both.
            if (found) out.Bytes(5, v.data(), v.size());
            out.U16(6, found ? uint16_t(v.size()) : 0);
            *wroteData = true;
            return 0;
        }
        case 5:
            if (!f.obj) return kDbMissingField;
            // A value sent without a property is ignored, and the request then concerns the object
            // itself.
            return db.Create(cls, obj, propOrNull, f.prop ? valueOrNull : nullptr);
        case 6:
            if (!f.obj) return kDbMissingField;
            return db.Delete(cls, obj, propOrNull, f.prop ? valueOrNull : nullptr);
        case 7: {
            if (!f.obj) return kDbMissingField;
            uint16_t count = 0;
            uint16_t status = db.Count(cls, obj, propOrNull, f.prop ? valueOrNull : nullptr, &count);
            if (status) return status;
            out.U16(1, 0);
            out.U16(8, count);
            *wroteData = true;
            return 0;
        }
        case 8: {  // enumerate: field 5 is the name to continue after
            if (!f.max) return kDbMissingField;
            std::string after = f.value ? f.value->AsText() : "";
            // 0xFFFF is the largest block size that the 16-bit field 6 can report.
            size_t max = settings.ignoreMaximum ? 0xFFFF : f.max->AsU16();
            std::string block;
            bool more = false;
            // Without an object the property is ignored and the class's objects are listed.
            uint16_t status = db.Enumerate(cls, f.obj ? &obj : nullptr, f.obj ? propOrNull : nullptr,
                                           f.value ? &after : nullptr, max, &block, &more);
            if (status) return status;
            out.U16(1, 0);
            out.Bytes(5, block.data(), block.size());
            out.U16(6, uint16_t(block.size()));
            out.U16(8, more ? 1 : 0);
            *wroteData = true;
            return 0;
        }
        case 9:  // rename an object (a property rename is not offered)
            if (!f.obj || !f.value) return kDbMissingField;
            if (f.prop) return kDbUnsupported;
            return db.Rename(cls, obj, f.value->AsText());
    }
    // Reached by operation numbers that have no case above.
    return kDbMissingField;
}

}  // namespace

void AnswerDatabase(ConfigDb& db, const ServerSettings& settings, const WireRequest& in, ReplyWriter& out) {
    bool wroteData = false;
    // Answer writes into a writer of its own, so out receives either a complete data reply or the
    // status alone.
    ReplyWriter reply;
    uint16_t status = Answer(db, settings, in, reply, &wroteData);
    if (wroteData && status == 0) {
        out = reply;
        return;
    }
    out.U16(1, status);
}

}  // namespace radsrv
