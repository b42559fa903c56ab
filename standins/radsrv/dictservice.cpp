// The stand-in's dictionary service (see dictservice.h).
//
// A batch reply: tag 15 (u32) the number of entries in it, then per entry
// the entry's fields closed by an empty tag 14. After the last entries of a
// dictionary comes a tag 8, unless the settings end it with a count-0 batch
// instead. Resume names are matched over their first 31 characters, which
// is all the program keeps of a name.
#include "dictservice.h"

namespace radsrv {

namespace {

constexpr uint16_t kMissingField = 0x66;
constexpr size_t kKeptName = 31;

std::string Kept(const std::string& name) { return name.substr(0, kKeptName); }

// A refused request, while the settings ask for refusals.
bool Refused(DictionarySettings& d, ReplyWriter& out) {
    if (d.refuseTimes == 0) return false;
    if (d.refuseTimes > 0) --d.refuseTimes;
    out.SetHeaderStatus(d.refuseStatus ? d.refuseStatus : kMissingField);
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The dictionary of the request's file name, found ignoring case as the
// server's file system finds its files.
const DictionaryDef* FileOf(const DictionarySettings& d, const WireRequest& in, ReplyWriter& out) {
    const WireField* f = in.Find(6);
    const std::string name = Lower(f ? f->AsText() : "");
    for (const auto& [file, dict] : d.files)
        if (Lower(file) == name) return &dict;
    out.SetHeaderStatus(kDictUnknownFile);
    return nullptr;
}

// Writes entries [start, start + batch) of a part of size entries with
// writeEntry(i), the count first and tag 8 after the part's last entries.
template <class WriteEntry>
void Batch(const DictionarySettings& d, size_t start, size_t size, ReplyWriter& out, WriteEntry writeEntry) {
    size_t n = start < size ? size - start : 0;
    if (d.batch && n > d.batch) n = d.batch;
    if (!d.omitCount) out.U32(15, uint32_t(n));
    for (size_t i = start; i < start + n; ++i) {
        writeEntry(i);
        out.Bytes(14, nullptr, 0);
    }
    if (n && start + n == size && !d.endByEmptyBatch) out.U16(8, 0);
}

void Attributes(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    DictionarySettings& d = s.dictionary;
    if (Refused(d, out)) return;
    const DictionaryDef* dict = FileOf(d, in, out);
    if (!dict) return;
    size_t start = 0;
    if (const WireField* after = in.Find(9)) {
        start = dict->attrs.size();
        for (size_t i = 0; i < dict->attrs.size(); ++i)
            if (Kept(dict->attrs[i].name) == after->AsText()) {
                start = i + 1;
                break;
            }
    }
    Batch(d, start, dict->attrs.size(), out, [&](size_t i) {
        const DictAttrDef& a = dict->attrs[i];
        out.Text(9, a.name);
        out.U32(11, a.number);
        out.U32(12, a.type);
        out.U32(13, a.flags);
    });
}

void Values(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    DictionarySettings& d = s.dictionary;
    if (Refused(d, out)) return;
    const DictionaryDef* dict = FileOf(d, in, out);
    if (!dict) return;
    const WireField* afterAttr = in.Find(9);
    const WireField* afterValue = in.Find(10);
    if (!afterAttr != !afterValue) return out.SetHeaderStatus(kMissingField);
    size_t start = 0;
    if (afterAttr) {
        start = dict->values.size();
        for (size_t i = 0; i < dict->values.size(); ++i) {
            const DictValueDef& v = dict->values[i];
            if (Kept(v.attrName) == afterAttr->AsText() && Kept(v.valueName) == afterValue->AsText()) {
                start = i + 1;
                break;
            }
        }
    }
    Batch(d, start, dict->values.size(), out, [&](size_t i) {
        const DictValueDef& v = dict->values[i];
        out.Text(9, v.attrName);
        out.Text(10, v.valueName);
        out.U32(11, v.number);
        out.U32(13, v.flags);
    });
}

void Files(ServerSettings& s, const WireRequest&, ReplyWriter& out) {
    DictionarySettings& d = s.dictionary;
    if (Refused(d, out)) return;
    for (const auto& f : d.files)
        if (!f.first.empty()) out.Text(6, f.first);
}

}  // namespace

const ServiceEntry kDictionaryServices[] = {
    {5, 2, Attributes},
    {5, 4, Values},
    {5, 6, Files},
};
const size_t kDictionaryServiceCount = sizeof kDictionaryServices / sizeof kDictionaryServices[0];

}  // namespace radsrv
