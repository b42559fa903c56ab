// libFuzzer target of the round trip: a store of objects of every class
// with values of every type, built from the input (roundtrip_store.h), is
// exported by the export's writers with every object selected, read back
// as the import reads its file (as text: CR LF comes as LF, a Ctrl-Z ends
// the file) by the scan and the import pass into an empty server that
// checks every write (testing/memory_database.h), and must come back equal
// apart from the differences of roundtrip_expect.h, with the values left
// out counted as errors in export.log or import.log. A difference prints
// the class, object, property and instance, the bytes stored, expected and
// found, and the lines written, then traps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/typedlist.h"
#include "rif/rifforms.h"
#include "roundtrip_compare.h"
#include "roundtrip_expect.h"
#include "roundtrip_store.h"
#include "testing/fuzz_input.h"
#include "testing/transfer_memory.h"

namespace {

const char kHeader[] = "Radius Import Export Version 1.0";

struct NoProgress {
    static void Section(void*, u16) {}
    static void Show(void*, const char*, u32) {}
    static void Pump(void*) {}
};
const ExportProgress kNoProgress = {nullptr, NoProgress::Section, NoProgress::Show, NoProgress::Pump};

// One class's names as the export dialog lists them: the scratch object
// left out, a user's or a pool's name followed by "\t" and its letter.
void AddListed(const MemoryDatabase& db, const char* className, std::set<std::string>* texts) {
    auto k = db.classes.find(className);
    if (k == db.classes.end()) return;
    const char letter = TypedNameFindLetter(className);
    for (const auto& o : k->second) {
        if (o.first == kScratchObjectName) continue;
        texts->insert(letter ? o.first + '\t' + letter : o.first);
    }
}

std::string Listed(const std::set<std::string>& texts) {
    std::string list;
    for (const std::string& t : texts) list += t + '\0';
    return list + '\0';
}

std::string Selected(const MemoryDatabase& db, std::initializer_list<const char*> classes) {
    std::set<std::string> texts;
    for (const char* c : classes) AddListed(db, c, &texts);
    return Listed(texts);
}

std::string SelectedUsers(const MemoryDatabase& db) {
    std::set<std::string> texts;
    for (const TypedNameLetter* row = TypedNameUserLetters; row->className; ++row)
        AddListed(db, row->className, &texts);
    return Listed(texts);
}

std::string ExportEverything(MemoryDatabase* store, i32* errors) {
    static std::vector<u8> buffer(kExportBufferSize);
    std::fill(buffer.begin(), buffer.end(), 0);  // each input from the same start
    MemoryOutput file;
    RifWriteText(&file.out, kHeader);
    RifWriteLineEnd(&file.out);
    const ExportSource source = store->Source();
    ExportJob job{&source, &kNoProgress, &file.out, RoundTripAttrs(), RoundTripValues(), buffer.data(), 0};
    const std::string clients = Selected(*store, {kRifClientClass}), users = SelectedUsers(*store),
                      profiles = Selected(*store, {kRifProfileClass}), proxies = Selected(*store, {kRifProxyClass}),
                      tunnels = Selected(*store, {kRifTunnelClass}),
                      pools = Selected(*store, {kRifIpPoolClass, kRifIpxPoolClass});
    const char otherData[] = "Access\0Configuration\0Messages\0";
    const ExportSelection selection = {clients.data(), users.data(), profiles.data(), proxies.data(),
                                       tunnels.data(), otherData,       pools.data()};
    gExportErrorCount = 0;
    ExportWriteSections(&job, &selection);
    *errors = gExportErrorCount;
    return file.bytes;
}

// The file as a text-mode read gives it to the import.
std::string ReadAsText(const std::string& file) {
    std::string text;
    for (size_t i = 0; i < file.size() && file[i] != '\x1a'; ++i)
        if (!(file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')) text.push_back(file[i]);
    return text;
}

// The selection dialog with everything the scan listed selected, and the
// Import Status dialog, whose question an empty server never needs.
struct SelectAllUi {
    std::map<u16, std::vector<std::string>> lists;
    std::vector<std::string> questions;
    bool asking = false;

    static SelectAllUi* Of(void* c) { return static_cast<SelectAllUi*>(c); }
    static void Reset(void* c, u16 list) { Of(c)->lists[list].clear(); }
    static void Add(void* c, u16 list, const char* text) { Of(c)->lists[list].push_back(text); }
    static bool Selected(void* c, u16 list, const char* text) {
        for (const std::string& t : Of(c)->lists[list])
            if (TextCompareNoCase(t.c_str(), text) == 0) return true;
        return false;
    }
    static void AddUnique(void* c, u16 list, const char* text) {
        if (!Selected(c, list, text)) Add(c, list, text);
    }
    static void Nothing(void*) {}
    static bool StatusOpen(void*) { return true; }
    static void Importing(void*, const char*, const char*) {}
    static void Ask(void* c, const char* cls, const char* obj) {
        Of(c)->questions.push_back(std::string(cls) + " : " + obj);
        Of(c)->asking = true;
    }
    static bool Pump(void* c) {
        if (Of(c)->asking) ImportChoice = kImportReplace;
        Of(c)->asking = false;
        return true;
    }
    ImportUi Ui() { return {this, Reset, Add, AddUnique, Selected, Nothing, StatusOpen, Nothing, Importing, Ask, Pump}; }
};

// The scan and the import pass of everything listed; the import pass's
// error count.
u16 ImportEverything(const std::string& file, MemoryDatabase* server, SelectAllUi* ui) {
    static std::vector<u8> work(kImportWorkBlockSize);
    std::fill(work.begin(), work.end(), 0);
    static RifReader reader;
    const std::string text = ReadAsText(file);
    FuzzInput input{reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0, 97};
    reader = RifReader{};
    reader.input = {&input, FuzzRead, FuzzRewind};
    const ImportTarget target = server->Target();
    const ImportUi dialogs = ui->Ui();
    ImportJob job{};
    job.target = &target;
    job.ui = &dialogs;
    job.work = work.data();
    job.reader = &reader;
    ImportScanRif(&job);
    gImportErrorCount = gImportWarningCount = 0;
    ImportChoice = kImportNoAnswer;
    bool anySelected = false;
    RifImportObjects(&job, &anySelected);
    server->CheckFinished();
    return gImportErrorCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes in(data, size);
    MemoryDatabase store;
    BuildRoundTripStore(in, &store);
    i32 exportErrors = 0;
    const std::string file = ExportEverything(&store, &exportErrors);

    MemoryDatabase server;
    server.attrs = RoundTripAttrs();
    server.values = RoundTripValues();
    SelectAllUi ui;
    const u16 importErrors = ImportEverything(file, &server, &ui);

    const RoundTripExpectation expected = ExpectRoundTrip(store);
    std::vector<std::string> problems = RoundTripDifferences(store, expected, server, file);
    for (const std::string& q : ui.questions) problems.push_back("a Replace question in an empty server: " + q);
    CheckRoundTripCounts(expected, u32(exportErrors), importErrors, &problems);
    if (problems.empty()) return 0;
    std::fprintf(stderr, "\nround trip: %zu difference(s)\n", problems.size());
    for (const std::string& p : problems) std::fprintf(stderr, "- %s\n", p.c_str());
    if (file.size() < 6000) std::fprintf(stderr, "the file written:\n%s", ShownLines(file).c_str());
    __builtin_trap();
}
