// libFuzzer target of the ".rif" reader: any bytes read as a file, in the
// scan pass and then the import pass as the import reads them (levels, each
// line parsed, the class of every object line matched, the levels below an
// object cleared), with the reader's bounds checked after every line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "rif/rifforms.h"
#include "rif/rifreader.h"
#include "testing/fuzz_input.h"
#include "testing/transfer_memory.h"

namespace {

// A master dictionary with a few named values, for the import pass.
const DictValueTable* Values() {
    static TestDictionary dictionary;
    if (dictionary.values->count == 0)
        dictionary.Value("Service-Type", "Framed-User", 2).Value("Framed-Protocol", "PPP", 1).Value("X", "Y", 0xFFFFFFFF);
    return dictionary.values;
}

void CheckLevels(const RifReader& r) {
    FuzzCheck(r.level < kRifLevelCount);
    FuzzCheck(r.lineLength < kRifLineSize && r.line[r.lineLength] == '\0');
    const RifLevel& l = r.levels[r.level];
    FuzzCheck(l.name >= l.copy && l.name < l.copy + kRifCopySize);
    if (r.attributeLine) {
        FuzzCheck(r.level == 2);
        FuzzCheck(l.valueLength >= 10 && l.valueLength <= kRifEntrySize);
        const u32 length = u32(r.entry[6] | (r.entry[7] << 8));
        FuzzCheck(l.valueLength == 10 + length || l.valueLength == 14 + length);
    } else if (l.value) {
        FuzzCheck(l.value > l.copy && l.value + l.valueLength <= l.copy + kRifCopySize);
    } else {
        FuzzCheck(l.valueLength == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input{data, size, 0, 97};  // blocks that end inside lines and CR LF pairs
    static RifReader reader;
    reader = RifReader{};
    reader.input = {&input, FuzzRead, FuzzRewind};
    reader.values = Values();
    for (int scanOnly = 1; scanOnly >= 0; --scanOnly) {
        RifReaderRewind(&reader);
        RifReadLine(&reader);
        while (RifReadLine(&reader)) {
            RifUpdateLevel(&reader);
            RifParseLine(&reader, scanOnly);
            CheckLevels(reader);
            if (reader.level != 1) continue;
            RifLevel& object = reader.levels[1];
            u16 page = 0;
            const u16 list = RifMatchClass(&reader, reader.levels[0].name, object.name,
                                           u32(object.copy + kRifCopySize - object.name), &page);
            FuzzCheck(std::strlen(object.copy) < kRifCopySize);
            FuzzCheck((list == 0) == (page == 0));
            if (reader.isAccess) RifAccessTypeCode(object.name);
            RifClearDeeperLevels(&reader);
        }
    }
    return 0;
}
