// The Configuration page (dialog 301): the order of the authentication
// methods, the four reject messages, the days to keep log files and how a
// tunnel name is taken from a user name. The page writes its objects
// directly, without the edit lock or a scratch object.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "configuration/config_methods.h"
#include "configuration/config_notices.h"
#include "configuration/config_rules.h"

constexpr u16 kConfigurationHelp = 1006;
constexpr const char kPolicyClass[] = "Policy";
constexpr const char kMessagesClass[] = "Messages";

// The reject messages in the order of their radio buttons.
constexpr u32 kRejectMessageCount = 4;
struct RejectMessage {
    int radioId;         // 1181, 1183, 1184, 1185
    const char* object;  // its object of class "Messages"
};
extern const RejectMessage kRejectMessages[kRejectMessageCount];
// The order in which the messages are read and written: Default-Reject-Msg,
// Unknown-User-Msg, Lists-Mismatch-Msg, Invalid-List-Msg.
extern const u32 kRejectMessageOrder[kRejectMessageCount];

// What the page edits, with the saved copies that Reset brings back. Both
// method lists point into one names block.
struct ConfigSettings {
    AuthMethodList methods;
    AuthMethodList savedMethods;
    char* methodNames;
    bool methodsFromServer;  // the method service gave the list; else "Auth-Order"
    u32 logDays;
    u32 savedLogDays;
    u32 tunnelType;  // kTunnelParseNone, ...Prefix, ...Suffix
    u32 savedTunnelType;
    char delimiter[kConfigDelimiterMax + 1];
    char savedDelimiter[kConfigDelimiterMax + 1];
    char messages[kRejectMessageCount][kConfigMessageMax + 1];
    char savedMessages[kRejectMessageCount][kConfigMessageMax + 1];
};
extern ConfigSettings gConfig;
// The page window, NULL before the page exists.
extern HWND gConfigPage;

// ---- Reading and writing (config_store.cpp) ----

// The method list (from the method service when it names active methods,
// else from "Auth-Order" and the offered user classes), then the days, the
// tunnel-name parsing and the delimiter, with their saved copies. A failed
// read of the inactive methods, or memory that cannot be had, shows
// "Error while loading settings" and keeps the list as it was.
void ConfigLoadPolicy();
// The four messages in their order; a failed read shows "Error while
// loading settings" and ends the reading. An absent message object is an
// empty text. The saved copies are taken in every case.
void ConfigLoadMessages();
// The method order, the days, the tunnel type and the delimiter, each write
// ending this step when it fails ("Error while saving settings"); on
// success the saved copies become the current values. 0 or the status.
u16 ConfigSavePolicy();
// The four message objects deleted, then every non-empty text written
// without its NUL; a failed write ends the step with its box. On success
// the saved texts become the current ones. 0 or the status.
u16 ConfigSaveMessages();
// Frees both lists and the names block.
void ConfigFreeMethods();

// ---- The page (config_page.cpp) ----

INT_PTR CALLBACK ConfigurationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
