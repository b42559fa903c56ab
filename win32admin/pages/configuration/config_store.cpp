// The Configuration page's reads and writes: the Policy objects, the
// Messages objects and the method service, all without the edit lock.
#include <cstring>
#include <vector>

#include "base/globalblock.h"
#include "configuration/configuration.h"
#include "model/userclass.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/services.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "wire/connection.h"
#include "wire/msgcodec.h"

ConfigSettings gConfig;

const RejectMessage kRejectMessages[kRejectMessageCount] = {
    {IDC_MSG_UNKNOWN_USER, "Unknown-User-Msg"},
    {IDC_MSG_LISTS_MISMATCH, "Lists-Mismatch-Msg"},
    {IDC_MSG_INVALID_LIST, "Invalid-List-Msg"},
    {IDC_MSG_DEFAULT_REJECT, "Default-Reject-Msg"},
};
const u32 kRejectMessageOrder[kRejectMessageCount] = {3, 0, 1, 2};

namespace {

const BlockAllocator* Heap() { return &kGlobalBlockAllocator; }

void ShowLoadError(u16 status) { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status); }
void ShowSaveError(u16 status) { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status); }

// Replaces both lists and the names block by a new list and a copy of it;
// false (everything kept) when the copy cannot be had.
bool TakeNewList(AuthMethodList* list, char* names, bool fromServer) {
    AuthMethodList saved{};
    if (AuthMethodsCopy(Heap(), *list, &saved)) {
        AuthMethodsFree(Heap(), list);
        GlobalBlockFree(names);
        return false;
    }
    ConfigFreeMethods();
    gConfig.methods = *list;
    gConfig.savedMethods = saved;
    gConfig.methodNames = names;
    gConfig.methodsFromServer = fromServer;
    return true;
}

const char* ClassText(u16 textId) { return ResLoadString(textId); }

// From the method service when it names active methods; false when it
// does not (the list then comes from "Auth-Order").
bool LoadFromService() {
    const u8* data = nullptr;
    u16 length = 0;
    if (SrvGetActiveAuthMethods(&data, &length) != 0 || !data || length == 0 || data[0] == '\0') return false;
    // The reply buffer is reused by the next request.
    const std::vector<char> active(data, data + length);
    data = nullptr;
    length = 0;
    const u16 status = SrvGetInactiveAuthMethods(&data, &length);
    if (status) {
        ShowLoadError(status);
        return true;
    }
    AuthMethodList list{};
    char* names = nullptr;
    if (AuthMethodsFromNames(Heap(), active.data(), u32(active.size()), reinterpret_cast<const char*>(data),
                             data ? length : 0, &list, &names) ||
        !TakeNewList(&list, names, true))
        ShowLoadError(kStatusOutOfMemory);
    return true;
}

void LoadFromOrder() {
    u8 order[kAuthOrderReadSize];
    u16 length = sizeof order;
    if (DbGetProperty(kPolicyClass, "Auth-Info", "Auth-Order", order, &length) != 0) length = 0;
    AuthMethodList list{};
    char* names = nullptr;
    if (AuthMethodsFromOrder(Heap(), order, length, gPlatformMask, gServerCaps, ClassText, &list, &names) ||
        !TakeNewList(&list, names, false))
        ShowLoadError(kStatusOutOfMemory);
}

// A property of Policy read into buffer; the bytes received, 0 when the
// read failed.
u32 ReadPolicy(const char* object, const char* property, void* buffer, u16 size) {
    u16 length = size;
    return DbGetProperty(kPolicyClass, object, property, buffer, &length) == 0 ? length : 0;
}

u16 WritePolicy(const char* object, const char* property, const void* data, u16 length) {
    const u16 status = DbSetProperty(kPolicyClass, object, property, data, length);
    if (status) ShowSaveError(status);
    return status;
}

u16 WriteU32(const char* object, const char* property, u32 v) {
    const u8 bytes[4] = {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)};
    return WritePolicy(object, property, bytes, sizeof bytes);
}

u16 SaveMethodOrder() {
    if (gConfig.methodsFromServer) {
        std::vector<char> names(kMsgBufferSize);
        const u32 length = AuthMethodsActiveNames(gConfig.methods, names.data(), u32(names.size()));
        // Names that would not fit a request cannot be sent.
        const u16 status = length ? SrvSetActiveAuthMethods(reinterpret_cast<const u8*>(names.data()), u16(length))
                                  : kStatusUnableToExecute;
        if (status) ShowSaveError(status);
        return status;
    }
    u8 order[2 + 2 * 0xFF];
    const u32 length = AuthMethodsOrderValue(gConfig.methods, order, sizeof order);
    DbDelete(kPolicyClass, "Auth-Info", nullptr, nullptr);
    if (length == 0) {
        ShowSaveError(kStatusUnableToExecute);
        return kStatusUnableToExecute;
    }
    return WritePolicy("Auth-Info", "Auth-Order", order, u16(length));
}

}  // namespace

void ConfigFreeMethods() {
    AuthMethodsFree(Heap(), &gConfig.methods);
    AuthMethodsFree(Heap(), &gConfig.savedMethods);
    GlobalBlockFree(gConfig.methodNames);
    gConfig.methodNames = nullptr;
}

void ConfigLoadPolicy() {
    if (!LoadFromService()) LoadFromOrder();

    u8 bytes[4];
    gConfig.logDays = ConfigLogDaysFromStored(bytes, ReadPolicy("Log-Info", "Log-Max-Days", bytes, sizeof bytes));
    gConfig.tunnelType =
        ConfigTunnelTypeFromStored(bytes, ReadPolicy("Tunnel-Info", "Tunnel-Type", bytes, sizeof bytes));
    char delimiter[kConfigDelimiterMax];
    const u32 received = ReadPolicy("Tunnel-Info", "Tunnel-Delimiter", delimiter, sizeof delimiter);
    ConfigDelimiterFromStored(delimiter, received, gConfig.delimiter, sizeof gConfig.delimiter);
    gConfig.savedLogDays = gConfig.logDays;
    gConfig.savedTunnelType = gConfig.tunnelType;
    std::memcpy(gConfig.savedDelimiter, gConfig.delimiter, sizeof gConfig.delimiter);
}

void ConfigLoadMessages() {
    for (auto& text : gConfig.messages) text[0] = '\0';
    std::vector<char> stored(kConfigMessageMax + 1);
    for (u32 index : kRejectMessageOrder) {
        u16 length = u16(stored.size());
        const u16 status = DbGetProperty(kMessagesClass, kRejectMessages[index].object, "Message-Text",
                                         stored.data(), &length);
        // The page deletes the object of a message it clears.
        if (status == kDbStatusRecordNotFound) continue;
        if (status) {
            ShowLoadError(status);
            break;
        }
        ConfigMessageFromStored(stored.data(), length, gConfig.messages[index], sizeof gConfig.messages[index]);
    }
    std::memcpy(gConfig.savedMessages, gConfig.messages, sizeof gConfig.messages);
}

u16 ConfigSavePolicy() {
    u16 status = SaveMethodOrder();
    if (status == 0) status = WriteU32("Log-Info", "Log-Max-Days", gConfig.logDays);
    if (status == 0) status = WriteU32("Tunnel-Info", "Tunnel-Type", gConfig.tunnelType);
    if (status == 0) {
        // "None" keeps no delimiter: a single NUL.
        const bool parsed = gConfig.tunnelType != kTunnelParseNone;
        const u16 length = parsed ? u16(std::strlen(gConfig.delimiter) + 1) : 1;
        status = WritePolicy("Tunnel-Info", "Tunnel-Delimiter", parsed ? gConfig.delimiter : "", length);
    }
    if (status) return status;
    AuthMethodList saved{};
    if (AuthMethodsCopy(Heap(), gConfig.methods, &saved) == 0) {
        AuthMethodsFree(Heap(), &gConfig.savedMethods);
        gConfig.savedMethods = saved;
    }
    gConfig.savedLogDays = gConfig.logDays;
    gConfig.savedTunnelType = gConfig.tunnelType;
    std::memcpy(gConfig.savedDelimiter, gConfig.delimiter, sizeof gConfig.delimiter);
    return 0;
}

u16 ConfigSaveMessages() {
    for (u32 index : kRejectMessageOrder) DbDelete(kMessagesClass, kRejectMessages[index].object, nullptr, nullptr);
    for (u32 index : kRejectMessageOrder) {
        const char* text = gConfig.messages[index];
        const size_t length = strnlen(text, kConfigMessageMax);
        if (length == 0) continue;
        const u16 status =
            DbSetProperty(kMessagesClass, kRejectMessages[index].object, "Message-Text", text, u16(length));
        if (status) {
            ShowSaveError(status);
            return status;
        }
    }
    std::memcpy(gConfig.savedMessages, gConfig.messages, sizeof gConfig.messages);
    return 0;
}
