// The scan and the import pass of a users file (see importengine.h): every
// selected record becomes a native user, its items attribute properties,
// its password "--Password" and the chosen profile "--User-Profile".
#include <cstdio>
#include <cstring>

#include "base/textcase.h"
#include "import/importengine.h"
#include "model/attritem.h"
#include "rif/rifbytes.h"
#include "rif/rifforms.h"
#include "server/dbrequests.h"

namespace {

constexpr u32 kEntryHead = 10;  // count, w1 and the instance header

// The list text of a record: the name upper-cased, "\t" and E, with
// "** " in front when marked.
struct UserText {
    char name[kUsersFileNameMax + 1];
    char text[kUsersFileNameMax + 3];
    char marked[kUsersFileNameMax + 6];
    const char* shown;  // the one the scan lists
};

void MakeUserText(const char* userName, bool marked, UserText* t) {
    std::snprintf(t->name, sizeof t->name, "%s", userName);
    TextUpperAscii(t->name);
    std::snprintf(t->text, sizeof t->text, "%s\t%c", t->name, kImportUserLetter);
    std::snprintf(t->marked, sizeof t->marked, "** %s", t->text);
    t->shown = marked ? t->marked : t->text;
}

void LogUser(const char* format, const ImportJob* job) { ImportLogError(format, job->className, job->objectName); }

void EntryFailed(ImportJob* job, const char* property, ImportWriteStep step) {
    const char* format = "";
    switch (step) {
        case kImportWriteCount:
        case kImportWriteSet:
            format = "DataBase Error: Unable to set Property into Database - = '%s' obj = '%s' prop = '%s'\r\n";
            break;
        case kImportWriteGet:
            format = "DataBase Error: Getting/Setting Property - Class = '%s' obj = '%s' prop = '%s'\r\n";
            break;
        case kImportWriteTooLarge:
            format = "Error: Property over 35840 bytes not imported - Class = '%s' obj = '%s' prop = '%s'\r\n";
            break;
    }
    ImportLogError(format, job->className, job->objectName, property);
}

// ImportWriteEntry: the entry part into the property of the scratch object.
void WriteEntry(ImportJob* job, const char* property, u32 size) {
    ImportWriteInstance(job, property, job->work, size, EntryFailed);
}

void WriteItems(ImportJob* job, const ImportItem* items, u16 listFlag) {
    for (const ImportItem* item = items; item; item = item->next) {
        if (item->error) continue;
        WriteEntry(job, item->name, ImportEntryFromItem(item, job->work, listFlag));
    }
}

void WriteProfile(ImportJob* job) {
    u8* entry = job->work;
    const u32 n = u32(strnlen(job->profile, sizeof job->profile - 1));
    std::memset(entry, 0, kEntryHead);
    RifPutU16(entry, 1);
    RifPutU16(entry + 6, n + 1);
    RifPutU16(entry + 8, kAttrFlagInEffect);
    std::memcpy(entry + kEntryHead, job->profile, n);
    entry[kEntryHead + n] = '\0';
    WriteEntry(job, kImportUserProfileProperty, kEntryHead + n + 1);
}

struct Items {
    const UsersFileParse* parse;
    ImportItem* check = nullptr;
    ImportItem* reply = nullptr;
    ~Items() {
        UsersFileFreeItems(parse, check);
        UsersFileFreeItems(parse, reply);
    }
};

// Waits for the answer to the Replace question.
void AwaitAnswer(ImportJob* job, const char* classText) {
    const ImportUi* ui = job->ui;
    ui->askReplace(ui->context, classText, job->objectName);
    while (ImportChoice == kImportNoAnswer)
        if (!ui->pump(ui->context)) ImportChoice = kImportCancel;
}

enum class Done { Next, Cancel };

// One selected record: parsed again, asked about, written by save by rename.
Done ImportRecord(ImportJob* job, const UserText& t) {
    const ImportTarget* target = job->target;
    const ImportUi* ui = job->ui;
    const char* classText = RifClassHeaderName(job->className);
    std::snprintf(job->objectName, sizeof job->objectName, "%s", t.name);
    Items items{&job->parse};
    if (UsersFileParseRecord(&job->parse, job->record, &items.check, &items.reply) != 0) {
        // Never written from what the parse released.
        LogUser("Parse Error: User record not imported - Class = '%s' Object = '%s'\n", job);
        return Done::Next;
    }
    if (ImportChoice != kImportReplaceAll) {
        ImportChoice = kImportNoAnswer;
        u16 exists = 0;
        job->status = target->count(target->context, job->className, job->objectName, nullptr, &exists);
        if (job->status != 0) {
            LogUser("DataBase Error: Unable to process Class - Class = '%s' Object = '%s'\n", job);
            return Done::Next;
        }
        if (exists) AwaitAnswer(job, classText);
    }
    if (ImportChoice == kImportSkip) return Done::Next;
    if (ImportChoice == kImportCancel) return Done::Cancel;

    ui->showImporting(ui->context, classText, job->objectName);
    ui->pump(ui->context);
    job->status = target->lock(target->context);
    if (job->status != 0) {
        LogUser("DataBase Error: Unable to obtain the Database log file -  Class = '%s' object = '%s'\r\n", job);
        return Done::Next;
    }
    job->status = target->remove(target->context, job->className, kScratchObjectName);
    if (job->status != 0) {
        LogUser("DataBase Error: Unable to delete Class - Class = '%s' obj = '%s'\r\n", job);
        target->unlock(target->context);
        return Done::Next;
    }
    job->status = target->create(target->context, job->className, kScratchObjectName);
    if (job->status != 0) {
        LogUser("DataBase Error: Unable to create Class - Class = '%s' obj = '%s'\r\n", job);
        target->unlock(target->context);
        return Done::Next;
    }
    job->objectOpen = true;
    WriteItems(job, items.check, 0x10);
    WriteItems(job, items.reply, 0x20);
    if (job->profile[0]) WriteProfile(job);
    job->line = job->users->lineCounter;
    ImportFinishObject(job);
    return Done::Next;
}

}  // namespace

void UsersFileScan(ImportJob* job) {
    const ImportUi* ui = job->ui;
    ui->disableOtherPages(ui->context);
    UsersFileRewind(job->users);
    while (UsersFileReadRecord(job->users, job->record) == 0) {
        const u32 errorsBefore = gImportErrorEvents;
        Items items{&job->parse};
        const int parsed = UsersFileParseRecord(&job->parse, job->record, &items.check, &items.reply);
        UserText t;
        MakeUserText(job->record->userName, parsed != 0 || gImportErrorEvents != errorsBefore, &t);
        ui->addListText(ui->context, kImportUserList, t.shown);
    }
}

u16 UsersFileImportRecords(ImportJob* job, bool* anySelected) {
    const ImportUi* ui = job->ui;
    std::snprintf(job->className, sizeof job->className, "%s", kImportUserClass);
    std::snprintf(job->classText, sizeof job->classText, "%s", kImportUserClass);
    job->isAccess = false;
    job->objectOpen = false;
    job->status = 0;
    *anySelected = false;
    ImportChoice = kImportNoAnswer;
    if (!ui->statusOpen(ui->context)) return kStatusOutOfMemory;
    UsersFileRewind(job->users);
    while (UsersFileReadRecord(job->users, job->record) == 0) {
        UserText t;
        MakeUserText(job->record->userName, false, &t);
        if (!ui->isSelected(ui->context, kImportUserList, t.text) &&
            !ui->isSelected(ui->context, kImportUserList, t.marked))
            continue;
        *anySelected = true;
        if (ImportRecord(job, t) == Done::Cancel) break;
    }
    ui->statusClose(ui->context);
    return job->status;
}
