// The scan and the import pass of a ".rif" file (see importengine.h).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "import/importengine.h"
#include "rif/rifforms.h"
#include "server/dbrequests.h"

namespace {

enum class Begun { Next, Open, Cancel };

// The name of a level-1 line as a selection list shows it: upper-cased,
// with "\t" and its letter where the class has one.
struct ListText {
    char text[kRifCopySize];
    char marked[kRifCopySize + 3];  // "** " in front
};

void CopyBounded(char* out, u32 size, const char* text) {
    std::snprintf(out, size, "%s", text);
}

void OtherDataItems(ImportJob* job) {
    const RifReader* r = job->reader;
    const ImportUi* ui = job->ui;
    if (r->isMessages) ui->addListTextUnique(ui->context, kImportOtherDataList, "Messages");
    if (r->isAccess) ui->addListTextUnique(ui->context, kImportOtherDataList, "Access");
    if (r->isPolicy) ui->addListTextUnique(ui->context, kImportOtherDataList, "Configuration");
}

// The scan's end of one object: its name into its page's list.
void ScanFinish(ImportJob* job, u32 errorsAtStart) {
    RifReader* r = job->reader;
    RifLevel& object = r->levels[1];
    u16 page = 0;
    const u16 list = RifMatchClass(r, r->levels[0].name, object.name, u32(object.copy + kRifCopySize - object.name),
                                   &page);
    if (list != 0) {
        ListText t;
        const bool marked = gImportErrorEvents != errorsAtStart;
        std::snprintf(t.marked, sizeof t.marked, "%s%s", marked ? "** " : "", object.name);
        job->ui->addListText(job->ui->context, list, t.marked);
    }
    OtherDataItems(job);
}

// A level-1 line chosen for the import: whether its object (or Access
// entry) is selected in the lists.
bool IsSelected(ImportJob* job, u16 list, const ListText& t) {
    const RifReader* r = job->reader;
    const ImportUi* ui = job->ui;
    if (r->isMessages) return ui->isSelected(ui->context, kImportOtherDataList, "Messages");
    if (r->isAccess) return ui->isSelected(ui->context, kImportOtherDataList, "Access");
    if (r->isPolicy) return ui->isSelected(ui->context, kImportOtherDataList, "Configuration");
    if (list == 0) return false;
    return ui->isSelected(ui->context, list, t.text) || ui->isSelected(ui->context, list, t.marked);
}

void LogObject(const char* format, ImportJob* job) {
    ImportLogError(format, (unsigned long)job->reader->lineCounter, job->classText, job->objectName);
}

// Waits for the answer to the Replace question.
void AwaitAnswer(ImportJob* job) {
    const ImportUi* ui = job->ui;
    ui->askReplace(ui->context, job->classText, job->objectName);
    while (ImportChoice == kImportNoAnswer)
        if (!ui->pump(ui->context)) ImportChoice = kImportCancel;
}

// Steps 1-9 of a level-1 line: parsed, matched, selected, asked about,
// the edit lock taken and the scratch object deleted.
Begun BeginObject(ImportJob* job, bool* anySelected, bool* reloadDictionary) {
    RifReader* r = job->reader;
    const ImportTarget* t = job->target;
    const ImportUi* ui = job->ui;
    const u32 errorsBefore = gImportErrorEvents;
    RifParseLine(r, 0);
    // An object line that does not parse (cut at 611 characters, an Access
    // entry without "=", a name the import refuses) is left out with its
    // lines.
    if (gImportErrorEvents != errorsBefore) return Begun::Next;
    r->isMessages = r->isAccess = r->isPolicy = false;
    ListText text;
    CopyBounded(text.text, sizeof text.text, r->levels[1].name);
    u16 page = 0;
    const u16 list = RifMatchClass(r, r->levels[0].name, text.text, sizeof text.text, &page);
    std::snprintf(text.marked, sizeof text.marked, "** %s", text.text);
    if (!IsSelected(job, list, text)) return Begun::Next;

    if (r->isClient) {
        *reloadDictionary = true;
    } else if (*reloadDictionary) {
        *reloadDictionary = false;
        t->reloadDictionary(t->context, &job->masterAttrs, &job->masterValues);
        r->values = job->masterValues;
    }
    // One name for the existence test, the question and the stored object:
    // the name as the file spells it.
    CopyBounded(job->className, sizeof job->className, r->className);
    CopyBounded(job->classText, sizeof job->classText, r->levels[0].name);
    CopyBounded(job->objectName, sizeof job->objectName, r->levels[1].name);
    job->isAccess = r->isAccess;
    *anySelected = true;

    if (ImportChoice != kImportReplaceAll) {
        ImportChoice = kImportNoAnswer;
        u16 exists = 0;
        if (!job->isAccess) {
            job->status = t->count(t->context, job->className, job->objectName, nullptr, &exists);
            if (job->status != 0) {
                LogObject("DataBase Error: Line No. %lu  Class = '%s' Object = '%s'\r\n", job);
                return Begun::Next;
            }
        }
        if (exists) AwaitAnswer(job);
    }
    if (ImportChoice == kImportSkip) return Begun::Next;
    if (ImportChoice == kImportCancel) return Begun::Cancel;

    ui->showImporting(ui->context, job->classText, job->objectName);
    ui->pump(ui->context);
    job->status = t->lock(t->context);
    if (job->status != 0) {
        LogObject("DataBase Error: Unable to obtain the Database log file - Line No. %lu  Class = '%s' Object = "
                  "'%s'\r\n",
                  job);
        return Begun::Next;
    }
    job->status = t->remove(t->context, job->className, kScratchObjectName);
    if (job->status != 0) {
        LogObject("DataBase Error: Unable to delete from the Database:  Line No. %lu  Class = '%s' Object = '%s'\r\n",
                  job);
        t->unlock(t->context);
        return Begun::Next;
    }
    job->objectOpen = true;
    return Begun::Open;
}

// The object line of an open object: the scratch object created, or the
// Access entry's account given full rights.
void OpenObject(ImportJob* job) {
    RifReader* r = job->reader;
    const ImportTarget* t = job->target;
    RifClearDeeperLevels(r);
    if (!job->isAccess) {
        job->status = t->create(t->context, job->className, kScratchObjectName);
        if (job->status != 0)
            LogObject("DataBase Error: Unable to Add to the Database: Line No. %lu  Class = '%s' Object = '%s'\r\n",
                      job);
        return;
    }
    const RifLevel& entry = r->levels[1];
    const u16 code = RifAccessTypeCode(entry.name);
    if (code == 0xFFFF) {
        ImportLogError("Error: Unable to find Access Type - line %lu  Access Type = '%s' User = '%s'\r\n",
                       (unsigned long)r->lineCounter, entry.name, entry.value);
        return;
    }
    job->status = t->setAccessRights(t->context, entry.value, code, 2);
    if (job->status != 0)
        ImportLogError("Error: Unable to set Access Rights - Line No. %lu  Access Type = '%s' User ='%s'\r\n",
                       (unsigned long)r->lineCounter, entry.name, entry.value);
}

void PropertyFailed(ImportJob* job, const char* property, ImportWriteStep step) {
    const char* format = "";
    switch (step) {
        case kImportWriteCount:
            format = "DataBase Error: Checking Property Existance at line %lu  Class = '%s' Object = '%s' Property = "
                     "'%s'\r\n";
            break;
        case kImportWriteGet:
            format = "DataBase Error: Getting/Setting Property at line %lu  class = '%s' obj = '%s' prop = '%s'\r\n";
            break;
        case kImportWriteTooLarge:
            format = "Error: Property over 35840 bytes not imported - Line No. %lu  Class = '%s' Object = '%s' "
                     "Property = '%s'\r\n";
            break;
        case kImportWriteSet:
            format = "DataBase Error: Unable to set Property into Database - Line No. %lu  Class = '%s' Object = '%s' "
                     "Property = '%s'\r\n";
            break;
    }
    ImportLogError(format, (unsigned long)job->reader->lineCounter, job->classText, job->objectName, property);
}

// A line below the object line of an open object.
void WriteLine(ImportJob* job) {
    RifReader* r = job->reader;
    const ImportTarget* t = job->target;
    const u32 errorsBefore = gImportErrorEvents;
    RifParseLine(r, 0);
    if (gImportErrorEvents != errorsBefore) return;  // the line had an error: left out
    RifClearDeeperLevels(r);
    if (job->isAccess || r->level != 2) return;  // Access sections hold entries only; level 3 holds nothing
    RifLevel& line = r->levels[2];
    if (!line.value) return;
    if (!r->attributeLine) {
        job->status = t->setProperty(t->context, job->className, kScratchObjectName, line.name, line.value,
                                     line.valueLength);
        if (job->status != 0) PropertyFailed(job, line.name, kImportWriteSet);
        return;
    }
    const char* name = line.name;
    if (name[0] != '-' && (name[0] == '\0' || name[1] != '-') && DictFindAttr(name, job->masterAttrs) < 0)
        ImportCountWarning();
    ImportWriteInstance(job, name, r->entry, line.valueLength, PropertyFailed);
}

}  // namespace

void ImportScanRif(ImportJob* job) {
    RifReader* r = job->reader;
    const ImportUi* ui = job->ui;
    for (u16 list : {1117, 1109, 1114, 1121, 1108, 2105}) ui->resetList(ui->context, list);
    r->isMessages = r->isAccess = r->isPolicy = false;
    bool pending = false;
    u32 errorsAtStart = gImportErrorEvents;
    RifReaderRewind(r);
    RifReadLine(r);
    while (RifReadLine(r)) {
        RifUpdateLevel(r);
        if (r->level <= 1 && pending) {
            ScanFinish(job, errorsAtStart);
            pending = false;
            errorsAtStart = gImportErrorEvents;
        }
        RifParseLine(r, 1);
        if (r->level == 1) pending = true;
    }
    if (pending) ScanFinish(job, errorsAtStart);
}

u16 RifImportObjects(ImportJob* job, bool* anySelected) {
    RifReader* r = job->reader;
    const ImportUi* ui = job->ui;
    *anySelected = false;
    bool reloadDictionary = true;
    job->objectOpen = false;
    job->status = 0;
    ImportChoice = kImportNoAnswer;
    if (!ui->statusOpen(ui->context)) return kStatusOutOfMemory;
    RifReaderRewind(r);
    r->values = job->masterValues;
    RifReadLine(r);
    while (RifReadLine(r)) {
        RifUpdateLevel(r);
        if (r->level <= 1 && job->objectOpen) {
            job->line = r->lineCounter;
            ImportFinishObject(job);
        }
        if (r->level == 0) {
            RifParseLine(r, 0);
            continue;
        }
        if (r->level == 1) {
            const Begun begun = BeginObject(job, anySelected, &reloadDictionary);
            if (begun == Begun::Cancel) break;
            if (begun == Begun::Open) OpenObject(job);
            continue;
        }
        if (job->objectOpen) WriteLine(job);
    }
    if (job->objectOpen) {
        job->line = r->lineCounter;
        ImportFinishObject(job);
    }
    ui->statusClose(ui->context);
    return job->status;
}
