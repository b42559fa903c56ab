// Save by rename: the one way an editor writes a whole object. The object
// is built in the scratch object of its class and then renamed onto its own
// name, all inside the edit lock, so the object is never seen half written.
#pragma once
#include "base/types.h"

// Writes the object's properties into the scratch object (className,
// scratchName) and returns 0, or the status of the first write that failed.
typedef u16 (*DbSaveWriter)(const char* className, const char* scratchName, void* context);

// A failed delete of a leftover scratch object ends the save (the pool
// store needs this; the other writers ignore that status).
constexpr u16 kDbSaveStopOnScratchDelete = 0x1;

// Takes the edit lock (its failure ends the save at once); deletes and
// creates the scratch object; lets the writer fill it; renames it onto
// objectName (replacing the object or creating it); releases the lock
// whatever happened after it was taken. Returns the status of the step that
// ended the save: the rename's on success. The lock's release status is not
// reported. The object itself is not touched before the rename.
u16 DbSaveByRename(const char* className, const char* objectName, DbSaveWriter writer, void* context, u16 flags);

// The end of a save whose scratch object the caller took the lock for,
// created and partly filled (AttrSaveLists(0, 0) does so): the writer adds
// the remaining properties, the rename replaces the object, and the lock is
// released whatever happened. Returns the status of the step that ended the
// save: the rename's on success.
u16 DbFinishSaveByRename(const char* className, const char* objectName, DbSaveWriter writer, void* context);
