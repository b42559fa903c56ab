// A configuration database in memory that the export reads (as an
// ExportSource) and the import writes (as an ImportTarget), checking every
// write as the server's save by rename wants it: the edit lock held, only
// the scratch object created, filled, deleted and renamed (never onto a
// name that is the scratch name in any case), and every attribute property
// stored whole (its instances filling its bytes exactly). A broken rule is
// kept as a text in faults; no test framework is needed, so fuzz targets
// use it as well as tests. Portable.
#pragma once
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/textcase.h"
#include "export/exportengine.h"
#include "import/importengine.h"
#include "model/attrproperty.h"
#include "rif/rifbytes.h"
#include "rif/rifforms.h"
#include "server/dbrequests.h"

// Why a stored attribute property is not whole, or "" when it is: its
// count, then each instance's 6-byte header and its data (a type-6
// instance's 4-byte salt in front of its length bytes), ending exactly at
// its last byte, at most 35,840 bytes in all.
inline std::string AttrValueFlaw(const std::string& value) {
    const u8* v = reinterpret_cast<const u8*>(value.data());
    const size_t n = value.size();
    if (n > kAttrPropertyMax) return "over 35840 bytes";
    if (n < kAttrPropertyHeadSize) return "shorter than its count and w1";
    const u16 count = RifU16At(v);
    size_t at = kAttrPropertyHeadSize;
    char why[96];
    for (u16 i = 0; i < count; ++i) {
        if (n - at < kAttrInstanceHeadSize) {
            std::snprintf(why, sizeof why, "ends before the header of instance %u of %u", unsigned(i + 1),
                          unsigned(count));
            return why;
        }
        const u16 type = RifU16At(v + at), length = RifU16At(v + at + 2);
        const size_t data = length + (type == 6 ? 4u : 0u);
        if (n - at - kAttrInstanceHeadSize < data) {
            std::snprintf(why, sizeof why, "ends inside instance %u of %u (type %u, length %u%s)", unsigned(i + 1),
                          unsigned(count), unsigned(type), unsigned(length), type == 6 ? " and its salt" : "");
            return why;
        }
        at += kAttrInstanceHeadSize + data;
    }
    if (at != n) {
        std::snprintf(why, sizeof why, "%zu bytes after its %u instances", n - at, unsigned(count));
        return why;
    }
    return "";
}

struct MemoryDatabase {
    using Object = std::map<std::string, std::string>;  // property -> stored bytes
    using Class = std::map<std::string, Object>;
    std::map<std::string, Class> classes;
    std::map<std::string, u16> access[2];  // per access type (0 User, 1 Group): account -> level
    size_t accessBatch = 0;                // accounts per list reply; 0: all in one
    // The master dictionary that a reload gives the import.
    const DictAttrTable* attrs = nullptr;
    const DictValueTable* values = nullptr;
    // Which properties hold an AttrPropertyValue (and are checked whole).
    int (*isAttributeProperty)(const char* className, const char* object, const char* property) =
        RifIsAttributeProperty;

    bool locked = false;
    std::vector<std::string> faults;

    // The rules that hold at the end of an import: the lock released and
    // no scratch object left behind in any class.
    void CheckFinished() {
        if (locked) faults.push_back("the edit lock is still held at the end");
        for (const auto& [cls, objects] : classes)
            if (objects.count(kScratchObjectName)) faults.push_back("the scratch object is left in " + cls);
    }

    ExportSource Source() { return {this, Count, LoadNames, FreeNames, Get, ListAccess, ReadPool}; }
    ImportTarget Target() {
        return {this, CountAny, Create, Remove, Get, Set, Rename, Lock, Unlock, Grant, Reload};
    }

private:
    static MemoryDatabase* Of(void* c) { return static_cast<MemoryDatabase*>(c); }
    static std::string Path(const char* c, const char* o, const char* p = nullptr) {
        return std::string(c) + "/" + o + (p ? std::string("/") + p : "");
    }
    void Fault(const std::string& what) { faults.push_back(what); }
    // A write of the import: under the lock, to the scratch object only.
    bool Writable(const char* what, const char* cls, const char* obj) {
        if (!locked) Fault(std::string(what) + " without the edit lock: " + Path(cls, obj));
        if (std::strcmp(obj, kScratchObjectName) != 0) {
            Fault(std::string(what) + " of an object other than the scratch object: " + Path(cls, obj));
            return false;
        }
        return true;
    }
    const Object* Find(const char* cls, const char* obj) const {
        auto k = classes.find(cls);
        if (k == classes.end()) return nullptr;
        auto o = k->second.find(obj);
        return o == k->second.end() ? nullptr : &o->second;
    }

    static u16 Count(void* c, const char* cls, const char* obj, u16* n) {
        *n = Of(c)->Find(cls, obj) ? 1 : 0;
        return 0;
    }
    static u16 CountAny(void* c, const char* cls, const char* obj, const char* prop, u16* n) {
        MemoryDatabase* db = Of(c);
        if (prop && !db->locked) db->Fault("a property test without the edit lock: " + Path(cls, obj, prop));
        const Object* o = db->Find(cls, obj);
        *n = o && (!prop || o->count(prop)) ? 1 : 0;
        return 0;
    }
    static u16 LoadNames(void* c, const char* cls, const char* obj, char** list) {
        MemoryDatabase* db = Of(c);
        std::string names;
        if (!obj) {
            for (const auto& o : db->classes[cls]) names += o.first + '\0';
        } else if (const Object* o = db->Find(cls, obj)) {
            for (const auto& p : *o) names += p.first + '\0';
        } else {
            return kDbStatusRecordNotFound;
        }
        names += '\0';
        *list = new char[names.size()];
        std::memcpy(*list, names.data(), names.size());
        return 0;
    }
    static void FreeNames(void*, char* list) { delete[] list; }
    static u16 Get(void* c, const char* cls, const char* obj, const char* prop, void* buffer, u16* length) {
        const Object* o = Of(c)->Find(cls, obj);
        if (!o || !o->count(prop)) return kDbStatusRecordNotFound;
        const std::string& v = o->at(prop);
        const size_t n = v.size() < *length ? v.size() : *length;
        std::memcpy(buffer, v.data(), n);
        *length = u16(n);
        return 0;
    }
    static u16 ListAccess(void* c, u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more) {
        MemoryDatabase* db = Of(c);
        std::string block;
        size_t taken = 0;
        *more = 0;
        if (type > 1) return kDbStatusRecordNotFound;
        for (const auto& [account, held] : db->access[type]) {
            if (held != level || (after[0] && account <= after)) continue;
            if (db->accessBatch && taken == db->accessBatch) {
                *more = 1;
                break;
            }
            block += account + '\0';
            ++taken;
        }
        if (block.size() > *length) return kDbStatusRecordNotFound;
        std::memcpy(buffer, block.data(), block.size());
        *length = u16(block.size());
        return 0;
    }
    // The pool store over the pool object's two properties: the description
    // up to its NUL (at most 255 characters) and the ranges as stored.
    static u16 ReadPool(void* c, const char* cls, const char* pool, ExportPoolData* data, u16* failedStep) {
        const Object* o = Of(c)->Find(cls, pool);
        if (!o) {
            *failedStep = kExportPoolSelect;
            return kDbStatusRecordNotFound;
        }
        auto desc = o->find(kRifPoolDescProperty);
        const std::string text = desc == o->end() ? "" : desc->second.substr(0, desc->second.find('\0'));
        std::snprintf(data->description, sizeof data->description, "%.255s", text.c_str());
        auto ranges = o->find(kRifPoolRangesProperty);
        const std::string bytes = ranges == o->end() ? "" : ranges->second;
        data->rangeBytes = u32(bytes.size() < data->rangesCapacity ? bytes.size() : data->rangesCapacity);
        std::memcpy(data->ranges, bytes.data(), data->rangeBytes);
        return 0;
    }

    static u16 Create(void* c, const char* cls, const char* obj) {
        MemoryDatabase* db = Of(c);
        if (!db->Writable("a creation", cls, obj)) return kDbStatusRecordNotFound;
        if (db->Find(cls, obj)) {
            db->Fault("the scratch object created while it is there: " + Path(cls, obj));
            return kDbExists;
        }
        db->classes[cls][obj];
        return 0;
    }
    static u16 Remove(void* c, const char* cls, const char* obj) {
        MemoryDatabase* db = Of(c);
        if (!db->Writable("a deletion", cls, obj)) return kDbStatusRecordNotFound;
        auto k = db->classes.find(cls);
        if (k != db->classes.end()) k->second.erase(obj);
        return 0;
    }
    static u16 Set(void* c, const char* cls, const char* obj, const char* prop, const void* data, u16 length) {
        MemoryDatabase* db = Of(c);
        if (!db->Writable("a property write", cls, obj)) return kDbStatusRecordNotFound;
        if (!db->Find(cls, obj)) return kDbStatusRecordNotFound;
        const std::string value(static_cast<const char*>(data), length);
        if (db->isAttributeProperty && db->isAttributeProperty(cls, obj, prop)) {
            const std::string flaw = AttrValueFlaw(value);
            if (!flaw.empty()) db->Fault("stored value not whole (" + flaw + "): " + Path(cls, obj, prop));
        }
        db->classes[cls][obj][prop] = value;
        return 0;
    }
    static u16 Rename(void* c, const char* cls, const char* from, const char* to) {
        MemoryDatabase* db = Of(c);
        if (!db->Writable("a rename", cls, from)) return kDbStatusRecordNotFound;
        if (DbIsScratchObjectName(to)) {
            db->Fault("the scratch object renamed onto the scratch name: " + Path(cls, from) + " -> " + to);
            return kDbExists;
        }
        auto& k = db->classes[cls];
        auto moved = k.find(from);
        if (moved == k.end()) return kDbStatusRecordNotFound;
        Object object = moved->second;
        k.erase(moved);
        k[to] = object;
        return 0;
    }
    static u16 Lock(void* c) {
        MemoryDatabase* db = Of(c);
        if (db->locked) db->Fault("the edit lock taken while it is held");
        db->locked = true;
        return 0;
    }
    static u16 Unlock(void* c) {
        MemoryDatabase* db = Of(c);
        if (!db->locked) db->Fault("the edit lock released while it is not held");
        db->locked = false;
        return 0;
    }
    static u16 Grant(void* c, const char* account, u16 type, u16 level) {
        MemoryDatabase* db = Of(c);
        if (!db->locked) db->Fault(std::string("rights granted without the edit lock: ") + account);
        if (type > 1) return kDbStatusRecordNotFound;
        db->access[type][account] = level;
        return 0;
    }
    static void Reload(void* c, const DictAttrTable** a, const DictValueTable** v) {
        *a = Of(c)->attrs;
        *v = Of(c)->values;
    }

    static constexpr u16 kDbExists = 0x69;
};
