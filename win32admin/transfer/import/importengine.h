// The import's two passes over a file: the scan that fills the selection
// lists (names with "** " in front where their lines had errors) and the
// import pass that writes every selected object into the server's
// configuration database by save by rename, asking before it replaces an
// existing object. Both file kinds: ".rif" files and users files. Portable:
// the server and the dialogs come in as tables of functions (the real
// requests and windows in the program, fixtures in tests).
//
// Every database failure of an object or property is logged in import.log,
// counted in gImportErrorCount, and the pass goes on with the next line.
#pragma once
#include "base/status.h"
#include "model/dict.h"
#include "rif/rifreader.h"
#include "usersfile/usersfile.h"

// The answer of the Import Status dialog's question.
enum ImportChoiceValue : u16 {
    kImportNoAnswer = 0,
    kImportReplaceAll = 1,
    kImportReplace = 2,
    kImportSkip = 3,
    kImportCancel = 4,
};
// Set by the Import Status dialog's buttons; the pass waits while it is 0.
extern u16 ImportChoice;

// The server as the import writes to it. Every function returns 0 or a
// status; the edit lock is taken and released by the pass itself.
struct ImportTarget {
    void* context;
    // DbCount of an object (property NULL) or of one of its properties.
    u16 (*count)(void* context, const char* className, const char* object, const char* property, u16* count);
    u16 (*create)(void* context, const char* className, const char* object);
    u16 (*remove)(void* context, const char* className, const char* object);
    // *length in: the most bytes to take; out: the bytes received.
    u16 (*getProperty)(void* context, const char* className, const char* object, const char* property,
                       void* buffer, u16* length);
    u16 (*setProperty)(void* context, const char* className, const char* object, const char* property,
                       const void* data, u16 length);
    u16 (*rename)(void* context, const char* className, const char* object, const char* newName);
    u16 (*lock)(void* context);
    u16 (*unlock)(void* context);
    u16 (*setAccessRights)(void* context, const char* account, u16 type, u16 level);
    // Loads the master dictionary again; both NULL when that failed.
    void (*reloadDictionary)(void* context, const DictAttrTable** attrs, const DictValueTable** values);
};

// The selection dialog's lists (by list id) and the Import Status dialog,
// as the passes drive them. Texts are the stored (OEM) bytes.
struct ImportUi {
    void* context;
    void (*resetList)(void* context, u16 listId);
    void (*addListText)(void* context, u16 listId, const char* text);
    void (*addListTextUnique)(void* context, u16 listId, const char* text);
    bool (*isSelected)(void* context, u16 listId, const char* text);
    // The users-file scan: every page but the Users page is disabled.
    void (*disableOtherPages)(void* context);
    // Opens the Import Status dialog; false when it could not be created
    // (the out-of-memory box has then been shown): the pass ends at once,
    // since no question could be answered.
    bool (*statusOpen)(void* context);
    void (*statusClose)(void* context);
    // The class as the file names it (without a leading "++" and its code
    // letter and hyphen) and the object's name.
    void (*showImporting)(void* context, const char* classText, const char* object);
    void (*askReplace)(void* context, const char* classText, const char* object);
    // Handles the waiting messages; false when the program is being ended
    // (a WM_QUIT came), which the question takes as Cancel.
    bool (*pump)(void* context);
};

// The work block: 64 KB from the global heap. The entry part holds the
// property value being written; the merge part a whole property read back
// from the scratch object so that one instance can be appended.
constexpr u32 kImportWorkBlockSize = 0x10000;
constexpr u32 kImportEntrySize = 0x1000;
constexpr u32 kImportMergeOffset = kImportEntrySize;
constexpr u32 kImportMergeSize = 35840;  // kAttrPropertyMax: the largest stored property
static_assert(kImportMergeOffset + kImportMergeSize <= kImportWorkBlockSize, "the merge part fits the block");

// The names of a users-file import.
constexpr const char kImportUserClass[] = "++b-Native-User";
constexpr const char kImportUserProfileProperty[] = "--User-Profile";
constexpr char kImportUserLetter = 'E';

// List ids of the selection pages that the passes fill.
constexpr u16 kImportOtherDataList = 1121;
constexpr u16 kImportUserList = 1109;

// One import: the file's reader, the options, the server and the dialogs.
struct ImportJob {
    const ImportTarget* target;
    const ImportUi* ui;
    u8* work;  // kImportWorkBlockSize bytes

    // ".rif" files.
    RifReader* reader;
    const DictAttrTable* masterAttrs;  // for the attribute-name warning
    const DictValueTable* masterValues;

    // Users files.
    UsersFileReader* users;
    UsersFileRecord* record;
    UsersFileParse parse;  // dictionaries and options
    char profile[240];     // "" for no profile

    // The object being written.
    char className[32];    // the stored class
    char classText[kRifCopySize];  // the class as the file names it, for messages
    char objectName[kRifCopySize]; // the stored name
    bool isAccess;
    bool objectOpen;
    u32 line;     // the line number messages show
    u16 status;   // of the last request
};

// The scan of a ".rif" file: every object's name into its page's list
// (upper-cased, with "\t" and the class's letter where it has one, "** " in
// front when its lines had errors), and "Messages", "Access" and
// "Configuration" into the Other Data list when the file holds them.
void ImportScanRif(ImportJob* job);

// The import pass of a ".rif" file. *anySelected tells whether any object
// of the file was selected. The status of the last request, or
// kStatusOutOfMemory, with nothing read or written, when the Import Status
// dialog could not be opened.
u16 RifImportObjects(ImportJob* job, bool* anySelected);

// The scan of a users file: the other pages disabled, and every record's
// user name (upper-cased, "\t" and E, "** " in front when the record had
// errors) into the Users list.
void UsersFileScan(ImportJob* job);

// The import pass of a users file: each selected user as a native user.
// The status as for RifImportObjects.
u16 UsersFileImportRecords(ImportJob* job, bool* anySelected);

// Renames the scratch object onto job->objectName (not for "Access"), then
// releases the edit lock. The rename's status.
u16 ImportFinishObject(ImportJob* job);

// The one-instance AttrPropertyValue of an item into entry: count 1, w1 0,
// the item's type, length and flags (listFlag, 0x10 for the password,
// with 0x01), then its data (a masked password with its salt). Its size.
u32 ImportEntryFromItem(const ImportItem* item, u8* entry, u16 listFlag);

// Appends the one instance of the entry (entrySize bytes, a one-instance
// AttrPropertyValue) to the property value in merge (*mergeSize bytes, at
// most kImportMergeSize): its header and all its data bytes, the count
// raised by one, the first w1 kept. false, with merge unchanged, when the
// value read back is no property value or the result would not fit.
bool ImportAppendInstance(u8* merge, u32* mergeSize, const u8* entry, u32 entrySize);

// Steps of a property write that can fail.
enum ImportWriteStep : u16 {
    kImportWriteCount,     // the existence test of the property
    kImportWriteGet,       // reading the property back
    kImportWriteTooLarge,  // the property would pass kImportMergeSize bytes
    kImportWriteSet,
};
// Logs the failed step in the pass's own wording and counts it.
typedef void (*ImportWriteFailed)(ImportJob* job, const char* property, ImportWriteStep step);

// Writes the one instance of entry (entrySize bytes) into the scratch
// object's property: set when the property is new, else read back into the
// merge part, appended and set again. false when a step failed.
bool ImportWriteInstance(ImportJob* job, const char* property, const u8* entry, u32 entrySize,
                         ImportWriteFailed failed);
